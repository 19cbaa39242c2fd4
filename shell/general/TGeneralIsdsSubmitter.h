#pragma once

#include "channels/isds/IsdsMessages.h"
#include "foundation/events/TPureNotifyEmitter.h"
#include "foundation/text/StringTree.h"
#include "store/TSubmission.h"
#include "store/widgets/MessageTab.h"

class QWidget;
class TSnIsdsClient;
class TSubmitterDlg;

// The data-box side of a free-form filing: the recipient and sender boxes,
// the sent message and its last known state. It finds the recipient, sends
// the filing, asks for the message's state and shows the delivery receipt.
class YGeneralIsdsSubmitter : public virtual YPureObject
{
    PURE_INTERFACE("{0B3F2E7C-5A41-4C8E-9D26-7E1F4B93A6D1}")
public:
    virtual QString GetRecipientName() = 0;
    virtual void SetRecipientName(const QString& value) = 0;
    virtual QString GetRecipientId() = 0;
    virtual void SetRecipientId(const QString& value) = 0;
    virtual QString GetTabCaption() = 0;
    virtual QString GetSenderId() = 0;
    virtual QString GetSenderName() = 0;
    // Empty while the filing is not sent.
    virtual QString GetMessageId() = 0;
    // The state in words for the receipt; empty while no state is known.
    virtual QString GetStatusText() = 0;
    virtual TDateTime GetDeliveryTime() = 0;
    virtual TDateTime GetAcceptanceTime() = 0;
    virtual void GetContact(TSubmissionContact& contact) = 0;
    virtual void GetStatus(TSubmissionStatus& status) = 0;
    // Nil once the filing is gone.
    virtual PureRef<YSubmission> GetSubmission() = 0;
    virtual QWidget* CreateRecipientFrame(QWidget* owner) = 0;
    // Children 0 to 7 of node; a state or time that does not read is read
    // as none, with a warning naming the filing.
    virtual void LoadState(YStringTreeNode* node) = 0;
    virtual void SaveState(YStringTreeNode* node) = 0;
    // The submitter as the receipt's tab once the filing is sent, else nil.
    virtual PureRef<YMessageTab> GetDeliveryTab() = 0;
    virtual QWidget* CreateDeliveryFrame(QWidget* owner) = 0;
    // The progress window, which runs Submit.
    virtual void Execute() = 0;
    // Connects, sends when no message is known yet and asks for the state.
    virtual void Submit(TSubmitterDlg& progress) = 0;
    // Fired when the recipient changes.
    virtual PureRef<YPureNotifyEmitter> GetChangeEmitter() = 0;
};

class TGeneralIsdsSubmitter : public TPureObject, public virtual YGeneralIsdsSubmitter, public virtual YMessageTab
{
    PURE_CLASS(TGeneralIsdsSubmitter, TPureObject, YGeneralIsdsSubmitter, YMessageTab)
public:
    // The filing is held weakly, its header strongly.
    TGeneralIsdsSubmitter(YSubmission* submission, PureRef<YSubmissionHeader> header);

    QString GetRecipientName() override { return FRecipientName; }
    void SetRecipientName(const QString& value) override;
    QString GetRecipientId() override { return FRecipientId; }
    void SetRecipientId(const QString& value) override;
    QString GetTabCaption() override;
    QString GetSenderId() override { return FSenderId; }
    QString GetSenderName() override { return FSenderName; }
    QString GetMessageId() override { return FMessageId; }
    QString GetStatusText() override;
    TDateTime GetDeliveryTime() override { return FDeliveryTime; }
    TDateTime GetAcceptanceTime() override { return FAcceptanceTime; }
    void GetContact(TSubmissionContact& contact) override;
    void GetStatus(TSubmissionStatus& status) override;
    PureRef<YSubmission> GetSubmission() override;
    QWidget* CreateRecipientFrame(QWidget* owner) override;
    void LoadState(YStringTreeNode* node) override;
    void SaveState(YStringTreeNode* node) override;
    PureRef<YMessageTab> GetDeliveryTab() override;
    QWidget* CreateDeliveryFrame(QWidget* owner) override;
    void Execute() override;
    void Submit(TSubmitterDlg& progress) override;
    PureRef<YPureNotifyEmitter> GetChangeEmitter() override;

    // YMessageTab
    QString GetCaption() override { return GetTabCaption(); }

    TIsdsNullableMessageStatus GetMessageStatus() const { return FMessageStatus; }
    const PureRef<YSubmissionHeader>& GetHeader() const { return FHeader; }

private:
    PureRef<YIsdsLogin> ReadCompanyLogin();
    void SendMessage(TSnIsdsClient* client, YSubmission* submission, TSubmitterDlg& progress);
    // In a transaction of its own, just before the message leaves.
    void MarkSending(YSubmission* submission);
    // A sending that ended without its answer: when the box holds its
    // message, the filing takes it and is not sent again.
    bool AdoptSentMessage(TSnIsdsClient* client, YSubmission* submission, TSubmitterDlg& progress);
    void QueryState(TSnIsdsClient* client, TSubmitterDlg& progress);
    // The message identifier reaches the database before anything else runs,
    // so that a failure or a crash cannot lead to a second sending.
    void StoreMessageId(YSubmission* submission);
    void EmitChange();

    const PureRef<YPureWeakReference> FSubmission;
    const PureRef<YSubmissionHeader> FHeader;
    QString FSenderName;
    QString FSenderId;
    QString FRecipientName;
    QString FRecipientId;
    QString FMessageId;
    TIsdsNullableMessageStatus FMessageStatus = IsdsStatusNone;
    TDateTime FDeliveryTime = 0;
    TDateTime FAcceptanceTime = 0;
    PureRef<YPureNotifyEmitter> FChangeEmitter;
};
