#pragma once

#include "foundation/events/TPureNotifyEmitter.h"
#include "store/TSubmissionChannelList.h"
#include "store/TSubmissionFiles.h"
#include "store/TSubmissionHeader.h"

#include <array>

class QWidget;

// What a submission tells about its exchange with the authority.
struct TSubmissionStatus
{
    // 0 not submitted yet, 1 submitted and waiting for the outcome, 2 failed,
    // 3 succeeded.
    std::uint8_t Status = 0;
    // The state in words.
    QString Text;
    // 0 when not sent.
    TDateTime SentTime = 0;
    // When the state was reached, such as the delivery; 0 when unknown.
    TDateTime StateTime = 0;
};

// The recipient as the submission window shows it.
struct TSubmissionContact
{
    // The first is empty while no recipient is chosen.
    std::array<QString, 3> Texts;
};

// A new-style submission: its header row and its files. The concrete class
// is stored by name in the row and recreated through the class registry.
class YSubmission : public virtual YPureObject
{
    PURE_INTERFACE("{1CF554FD-4502-463B-A76D-5FF5202218E5}")
public:
    virtual TSubmissionStorage GetStorage() = 0;
    virtual void SetStorage(TSubmissionStorage value) = 0;
    virtual PureRef<YImmutableSubject> GetSubject() = 0;
    virtual void SetSubject(YImmutableSubject* value) = 0;
    virtual QString GetAnnotation() = 0;
    virtual void SetAnnotation(const QString& value) = 0;
    virtual QString GetDescription() = 0;
    virtual void SetDescription(const QString& value) = 0;
    virtual PureRef<YSubmissionChannel> GetChannel() = 0;
    virtual void SetChannel(YSubmissionChannel* value) = 0;
    virtual int GetId() = 0;
    virtual TSubmissionFlow GetFlow() = 0;
    virtual TDateTime GetMasterTime() = 0;

    virtual bool CanChangeStorage() = 0;
    virtual bool CanChangeSubject() = 0;
    virtual PureRef<YImmutableSubjectList> GetSelectableSubjects(YDbaseTransaction* transaction) = 0;
    virtual bool CanChangeAnnotation() = 0;
    virtual bool CanChangeDescription() = 0;
    virtual bool CanChangeChannel() = 0;
    virtual PureRef<YImmutableSubmissionChannelList> GetSelectableChannels() = 0;
    virtual void GetStatus(TSubmissionStatus& status) = 0;
    virtual void GetContact(TSubmissionContact& contact) = 0;
    // Empty when no send action is offered.
    virtual QString GetSendCaption() = 0;
    virtual void Send() = 0;
    // False, with a message in markup, when the submission cannot be sent.
    virtual bool Validate(QString& message) = 0;
    virtual bool CanChangeRecipient() = 0;
    // Updates existing when given, else makes a new editor owned by owner;
    // nil when the recipient has no editor.
    virtual QWidget* CreateRecipientEditor(QWidget* existing, QWidget* owner) = 0;
    virtual QWidget* CreateMessageFrame(YDbaseTransaction* transaction, QWidget* owner) = 0;
    // A second frame beside the main one, or nil.
    virtual QWidget* CreateDetailFrame(QWidget* mainFrame, YDbaseTransaction* transaction, QWidget* owner) = 0;
    // Takes the only subject when there is just one.
    virtual void InitNew(YDbaseTransaction* transaction) = 0;

    // Emitted with the submission whenever a value changes or it is opened.
    virtual PureRef<YPureNotifyEmitter> GetChangeEmitter() = 0;
    virtual bool IsOpen() = 0;
    // The first opening of a stored submission reads its row again and loads
    // its files; openings nest.
    virtual void Open(YDbaseTransaction* transaction) = 0;
    // The last closing of a stored submission drops its files.
    virtual void Close() = 0;
    virtual bool IsStored() = 0;
    // The header, and the files when they are loaded.
    virtual void Save(YDbaseTransaction* transaction) = 0;
};

// The base of the submission classes. A subclass answers the abstract
// operations and may set its own defaults in its constructor.
class TSubmission : public TPureObject, public virtual YSubmission
{
    PURE_CLASS(TSubmission, TPureObject, YSubmission)
public:
    // The submission of the class the row names, read from the row, its files
    // not loaded. row: a command positioned on a record of
    // TSubmissionHeader::GetFieldList. EDbaseError for a class that is not
    // known as a submission class.
    static PureRef<YSubmission> CreateFromRow(YDbaseCommand* row, YDbaseTransaction* transaction);

    TSubmissionStorage GetStorage() override { return FHeader->GetStorage(); }
    void SetStorage(TSubmissionStorage value) override;
    PureRef<YImmutableSubject> GetSubject() override { return FHeader->GetSubject(); }
    void SetSubject(YImmutableSubject* value) override;
    QString GetAnnotation() override { return FHeader->GetAnnotation(); }
    void SetAnnotation(const QString& value) override;
    QString GetDescription() override { return FHeader->GetDescription(); }
    void SetDescription(const QString& value) override;
    PureRef<YSubmissionChannel> GetChannel() override { return FHeader->GetChannel(); }
    void SetChannel(YSubmissionChannel* value) override;
    int GetId() override { return FHeader->GetId(); }
    TSubmissionFlow GetFlow() override { return FHeader->GetFlow(); }
    TDateTime GetMasterTime() override { return FHeader->GetMasterTime(); }

    bool CanChangeStorage() override { return true; }
    bool CanChangeSubject() override { return NotSubmitted(); }
    PureRef<YImmutableSubjectList> GetSelectableSubjects(YDbaseTransaction* transaction) override;
    bool CanChangeAnnotation() override { return NotSubmitted(); }
    bool CanChangeDescription() override { return true; }
    bool CanChangeChannel() override { return NotSubmitted(); }
    PureRef<YImmutableSubmissionChannelList> GetSelectableChannels() override;
    bool CanChangeRecipient() override { return NotSubmitted(); }
    QWidget* CreateDetailFrame(QWidget*, YDbaseTransaction*, QWidget*) override { return nullptr; }
    void InitNew(YDbaseTransaction* transaction) override;

    PureRef<YPureNotifyEmitter> GetChangeEmitter() override;
    bool IsOpen() override { return FOpenCount > 0; }
    void Open(YDbaseTransaction* transaction) override;
    void Close() override;
    bool IsStored() override { return FHeader->IsStored(); }
    void Save(YDbaseTransaction* transaction) override;

    // For the subclasses: the row and the files (nil while a stored
    // submission is not open).
    const PureRef<YSubmissionHeader>& GetHeader() const { return FHeader; }
    const PureRef<YSubmissionFiles>& GetFiles() const { return FFiles; }

protected:
    // A new submission: outgoing, work in progress, unsubmitted, dated now,
    // with no files yet.
    TSubmission();

    // After a stored submission was read.
    virtual void AfterLoad() {}
    // First thing of Save.
    virtual void BeforeSave() {}

private:
    bool NotSubmitted();
    void EmitChange();

    const PureRef<YSubmissionHeader> FHeader;
    PureRef<YSubmissionFiles> FFiles;
    PureRef<YPureNotifyEmitter> FChangeEmitter;
    int FOpenCount = 0;
};
