#pragma once

#include "store/FilingServices.h"
#include "store/TPvsSubmissionHeader.h"
#include "store/TSubmissionSending.h"

// An older, form-based submission with its document, request and answer.
class YPvsSubmission : public virtual YPureObject
{
    PURE_INTERFACE("{8B761D41-6E13-4E88-A355-A5CA38AC955B}")
public:
    virtual TDateTime GetMasterTime() = 0;
    virtual void SetMasterTime(TDateTime value) = 0;
    virtual TSubmissionPhase GetPhase() = 0;
    virtual void SetPhase(TSubmissionPhase value) = 0;
    virtual bool GetAccepted() = 0;
    virtual void SetAccepted(bool value) = 0;
    virtual PureRef<YImmutableSubject> GetSubject() = 0;
    virtual void SetSubject(YImmutableSubject* value) = 0;
    virtual QString GetDescription() = 0;
    virtual void SetDescription(const QString& value) = 0;
    virtual TSubmissionStorage GetStorage() = 0;
    virtual void SetStorage(TSubmissionStorage value) = 0;
    virtual QString GetIsdsMessageId() = 0;
    virtual void SetIsdsMessageId(const QString& value) = 0;
    virtual int GetIsdsMessageStatus() = 0;
    virtual void SetIsdsMessageStatus(int value) = 0;
    virtual TDateTime GetDeliveryTime() = 0;
    virtual void SetDeliveryTime(TDateTime value) = 0;
    virtual PureRef<YKind> GetKind() = 0;
    virtual QString GetCorrelationId() = 0;
    virtual bool CanSend() = 0;
    virtual bool IsEditable() = 0;
    virtual TSubmissionState GetState() = 0;
    virtual PureRef<YDocument> GetDocument() = 0;
    virtual PureRef<YRequest> GetRequest() = 0;
    virtual PureRef<YReceivedData> GetResponse() = 0;
    virtual void ResetForResend() = 0;
    virtual void PrepareRequest(YGovTalkRequest* request) = 0;
    virtual void ProcessResponse(YGovTalkResponse* reply) = 0;
    // Stores the filing and, with the phase it has after an authority's
    // answer, that its sending ended.
    virtual void Save(YDbaseTransaction* transaction) = 0;
    // In a transaction of its own, just before the filing leaves over the
    // channel; a filing never stored is stored with it. Nothing for a filing
    // without database or company (the document editor's).
    virtual void MarkSending(const QString& channel) = 0;
    // The open sending as the database holds it now.
    virtual TSubmissionSending GetSending() = 0;
};

class TPvsSubmission : public TPureObject, public virtual YPvsSubmission
{
    PURE_CLASS(TPvsSubmission, TPureObject, YPvsSubmission)
public:
    // The document and the answer come from the header's kind, the request
    // from the channels.
    explicit TPvsSubmission(PureRef<YPvsSubmissionHeader> header);

    static PureRef<TPvsSubmission> CreateWithHeader(PureRef<YPvsSubmissionHeader> header);
    // Unsaved; the caller sets the subject before the first save.
    static PureRef<TPvsSubmission> CreateNew(YKind* kind);
    // The listed header is reused while no Submissions row changed since it
    // was read, and read again otherwise.
    static PureRef<TPvsSubmission> Load(YOldSubmissionHeader* header, YDbaseTransaction* transaction);

    const PureRef<YPvsSubmissionHeader>& GetHeader() const { return FHeader; }

    TDateTime GetMasterTime() override { return FHeader->GetMasterTime(); }
    void SetMasterTime(TDateTime value) override { FHeader->SetMasterTime(value); }
    TSubmissionPhase GetPhase() override { return FHeader->GetPhase(); }
    void SetPhase(TSubmissionPhase value) override { FHeader->SetPhase(value); }
    bool GetAccepted() override { return FHeader->GetAccepted(); }
    void SetAccepted(bool value) override { FHeader->SetAccepted(value); }
    PureRef<YImmutableSubject> GetSubject() override { return FHeader->GetSubject(); }
    void SetSubject(YImmutableSubject* value) override { FHeader->SetSubject(value); }
    QString GetDescription() override { return FHeader->GetDescription(); }
    void SetDescription(const QString& value) override { FHeader->SetDescription(value); }
    TSubmissionStorage GetStorage() override { return FHeader->GetStorage(); }
    void SetStorage(TSubmissionStorage value) override { FHeader->SetStorage(value); }
    QString GetIsdsMessageId() override { return FHeader->GetIsdsMessageId(); }
    void SetIsdsMessageId(const QString& value) override { FHeader->SetIsdsMessageId(value); }
    int GetIsdsMessageStatus() override { return FHeader->GetIsdsMessageStatus(); }
    void SetIsdsMessageStatus(int value) override { FHeader->SetIsdsMessageStatus(value); }
    TDateTime GetDeliveryTime() override { return FHeader->GetDeliveryTime(); }
    void SetDeliveryTime(TDateTime value) override { FHeader->SetDeliveryTime(value); }
    PureRef<YKind> GetKind() override { return FHeader->GetKind(); }
    QString GetCorrelationId() override { return FHeader->GetCorrelationId(); }
    bool CanSend() override { return FHeader->CanSend(); }
    bool IsEditable() override { return FHeader->IsEditable(); }
    TSubmissionState GetState() override { return FHeader->GetState(); }
    PureRef<YDocument> GetDocument() override { return FDocument; }
    PureRef<YRequest> GetRequest() override { return FRequest; }
    PureRef<YReceivedData> GetResponse() override { return FResponse; }
    void ResetForResend() override;
    void PrepareRequest(YGovTalkRequest* request) override;
    void ProcessResponse(YGovTalkResponse* reply) override;
    void Save(YDbaseTransaction* transaction) override;
    void MarkSending(const QString& channel) override;
    TSubmissionSending GetSending() override;

private:
    TPvsSubmission(PureRef<YPvsSubmissionHeader> header, YKind* kind);

    // A new empty document when the submission has no attachment of the name.
    TXmlDocument ReadAttachment(YDbaseTransaction* transaction, const QString& name);
    // A nil document deletes the attachment.
    void WriteAttachment(YDbaseTransaction* transaction, const QString& name, const TXmlDocument& document);

    const PureRef<YPvsSubmissionHeader> FHeader;
    const PureRef<YDocument> FDocument;
    const PureRef<YRequest> FRequest;
    const PureRef<YReceivedData> FResponse;
};
