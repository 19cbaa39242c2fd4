#pragma once

#include "store/TOldSubmissionHeader.h"

#include <optional>

class YKind;
class YOffice;

// The header of an older, form-based submission: its values are the BaseData
// items (kind, subtitle, office name, phase, accepted, correlation id,
// data-box message id and status, delivery time).
class YPvsSubmissionHeader : public virtual YOldSubmissionHeader
{
    PURE_INTERFACE("{A5CE962C-6657-449F-B0FE-A201E6156F9F}")
public:
    // Raises EDocumentError for an identifier no kind has.
    virtual PureRef<YKind> GetKind() = 0;
    virtual void SetKind(YKind* kind) = 0;
    virtual QString GetSubtitle() = 0;
    virtual void SetSubtitle(const QString& value) = 0;
    virtual QString GetOfficeName() = 0;
    virtual void SetOfficeName(const QString& value) = 0;
    virtual TSubmissionPhase GetPhase() = 0;
    virtual void SetPhase(TSubmissionPhase value) = 0;
    virtual bool GetAccepted() = 0;
    virtual void SetAccepted(bool value) = 0;
    virtual QString GetCorrelationId() = 0;
    virtual void SetCorrelationId(const QString& value) = 0;
    virtual QString GetIsdsMessageId() = 0;
    virtual void SetIsdsMessageId(const QString& value) = 0;
    virtual int GetIsdsMessageStatus() = 0;
    virtual void SetIsdsMessageStatus(int value) = 0;
    virtual TDateTime GetDeliveryTime() = 0;
    virtual void SetDeliveryTime(TDateTime value) = 0;
    virtual TSubmissionState GetState() = 0;
    virtual bool IsEditable() = 0;
    virtual bool CanSend() = 0;
};

class TPvsSubmissionHeader : public TOldSubmissionHeader, public virtual YPvsSubmissionHeader
{
    PURE_CLASS(TPvsSubmissionHeader, TOldSubmissionHeader, YPvsSubmissionHeader)
public:
    TPvsSubmissionHeader() = default;

    // An unsaved header of a new submission of the kind, ready to send, in
    // work in progress, timed now; subject and description stay empty.
    static PureRef<TPvsSubmissionHeader> CreateNew(YKind* kind);

    PureRef<YKind> GetKind() override;
    void SetKind(YKind* kind) override;
    QString GetSubtitle() override;
    void SetSubtitle(const QString& value) override;
    QString GetOfficeName() override;
    void SetOfficeName(const QString& value) override;
    TSubmissionPhase GetPhase() override;
    void SetPhase(TSubmissionPhase value) override;
    // A stored text other than "yes" or "no" reads as not accepted.
    bool GetAccepted() override;
    void SetAccepted(bool value) override;
    QString GetCorrelationId() override;
    void SetCorrelationId(const QString& value) override;
    QString GetIsdsMessageId() override;
    void SetIsdsMessageId(const QString& value) override;
    int GetIsdsMessageStatus() override;
    void SetIsdsMessageStatus(int value) override;
    TDateTime GetDeliveryTime() override;
    void SetDeliveryTime(TDateTime value) override;
    TSubmissionState GetState() override;
    bool IsEditable() override;
    bool CanSend() override;

private:
    // Nothing for a text that is neither "yes" nor "no", which is logged once
    // per header.
    std::optional<bool> ReadAccepted();
    // Nil for a kind this program does not know, so that the state of such a
    // row can still be listed.
    PureRef<YOffice> KindOffice();

    bool FUnknownAcceptanceLogged = false;
};
