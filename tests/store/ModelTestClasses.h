#pragma once

#include "foundation/object/TKnownClasses.h"
#include "store/TGeneralDocument.h"
#include "store/TSubmission.h"

// The smallest concrete submission: what the stored model needs and nothing
// of a real filing.
class TTestSubmission : public TSubmission
{
    PURE_CLASS(TTestSubmission, TSubmission)
public:
    void GetStatus(TSubmissionStatus& status) override { status.Status = Submitted ? 1 : 0; }
    void GetContact(TSubmissionContact& contact) override { contact.Texts[0] = QStringLiteral("Recipient"); }
    QString GetSendCaption() override { return QStringLiteral("Send"); }
    void Send() override { Submitted = true; }
    bool Validate(QString& message) override
    {
        message.clear();
        return true;
    }
    QWidget* CreateRecipientEditor(QWidget*, QWidget*) override { return nullptr; }
    QWidget* CreateMessageFrame(YDbaseTransaction*, QWidget*) override { return nullptr; }

    bool Submitted = false;
    int AfterLoadCalls = 0;

protected:
    void AfterLoad() override { ++AfterLoadCalls; }
};

// A document class of its own, as stored rows name it.
class TTestDocument : public TGeneralDocument
{
    PURE_CLASS(TTestDocument, TGeneralDocument)
public:
    using TGeneralDocument::TGeneralDocument;
};

inline void RegisterModelTestClasses()
{
    KnownClasses()->Register(PureClassOf<TTestSubmission>());
    KnownClasses()->Register(PureClassOf<TTestDocument>());
}
