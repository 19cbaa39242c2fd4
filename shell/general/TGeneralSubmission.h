#pragma once

#include "shell/general/TGeneralIsdsSubmitter.h"
#include "store/TGeneralDocumentList.h"
#include "store/TSubmission.h"

// A free-form filing: PDF documents under a subject line, sent from the
// company's data box to any box. Its data-box side is its submitter, whose
// state lives in item 0 of the row's SpecificData.
class YGeneralSubmission : public virtual YSubmission
{
    PURE_INTERFACE("{6E2D9A14-8C3B-4F57-A1E0-2B7C5D94F3A8}")
public:
    // The files of the category "Documents", in order.
    virtual PureRef<YImmutableGeneralDocumentList> GetDocuments() = 0;
    // Before the document before (nil appends).
    virtual void AddDocument(YGeneralDocument* document, YGeneralDocument* before) = 0;
    virtual void RemoveDocument(YGeneralDocument* document) = 0;
    // Nil until sent.
    virtual PureRef<YMessageTab> GetDeliveryTab() = 0;
    virtual QWidget* CreateDeliveryFrame(QWidget* owner) = 0;
    virtual PureRef<YGeneralIsdsSubmitter> GetSubmitter() = 0;
};

class TGeneralSubmission : public TSubmission, public virtual YGeneralSubmission
{
    PURE_CLASS(TGeneralSubmission, TSubmission, YGeneralSubmission, YSubmission)
public:
    static inline const QString DocumentsCategory = QStringLiteral("Documents");

    // A new filing for the data boxes, in state 0, without documents.
    TGeneralSubmission();
    ~TGeneralSubmission() override;

    PureRef<YImmutableGeneralDocumentList> GetDocuments() override;
    void AddDocument(YGeneralDocument* document, YGeneralDocument* before) override;
    void RemoveDocument(YGeneralDocument* document) override;
    PureRef<YMessageTab> GetDeliveryTab() override;
    QWidget* CreateDeliveryFrame(QWidget* owner) override;
    PureRef<YGeneralIsdsSubmitter> GetSubmitter() override { return FSubmitter; }

    bool CanChangeChannel() override { return false; }
    void GetStatus(TSubmissionStatus& status) override;
    void GetContact(TSubmissionContact& contact) override;
    QString GetSendCaption() override;
    void Send() override;
    bool Validate(QString& message) override;
    QWidget* CreateRecipientEditor(QWidget* existing, QWidget* owner) override;
    QWidget* CreateMessageFrame(YDbaseTransaction* transaction, QWidget* owner) override;

protected:
    void AfterLoad() override;
    void BeforeSave() override;

private:
    void SubmitterChanged(YPureObject* sender);
    void AnnounceChange();

    const PureRef<TGeneralIsdsSubmitter> FSubmitter;
};

// Lets stored free-form filings be recreated from their rows; the shell calls
// it at start, before anything is loaded.
void RegisterGeneralSubmissionClass();
