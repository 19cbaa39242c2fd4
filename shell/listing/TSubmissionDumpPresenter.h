#pragma once

#include "foundation/events/TPureNotifyEmitter.h"
#include "store/SubmissionTypes.h"
#include "store/TSubmission.h"
#include "ui/commands/UserCommands.h"

// What a listing row of a new-style submission shows and offers.
class YSubmissionDumpPresenter : public virtual YPureObject
{
    PURE_INTERFACE("{88228F12-BF0B-4753-9D81-80971EC23BA6}")
public:
    virtual int GetId() = 0;
    virtual PureRef<YImmutableSubject> GetSubject() = 0;
    virtual TDateTime GetMasterTime() = 0;
    virtual TSubmissionFlow GetFlow() = 0;
    virtual TSubmissionState GetState() = 0;
    virtual QString GetTitle() = 0;
    virtual QString GetContact() = 0;
    virtual QString GetDescription() = 0;
    // Emits with the presenter whenever its submission changes after this
    // first request.
    virtual PureRef<YPureNotifyEmitter> GetChangeEmitter() = 0;
    virtual PureRef<YUserCommand> GetOpenCommand() = 0;
    // The send command, or the first storage move when there is nothing to
    // send.
    virtual PureRef<YUserCommand> GetDefaultCommand() = 0;
    // "Možnosti": every command as a submenu.
    virtual PureRef<YUserCommand> GetOptionsCommand() = 0;
    // Sending, the storage moves, opening; frozen.
    virtual PureRef<YImmutableUserCommandList> GetAllCommands() = 0;
};

// Turns a submission into the texts and commands of its listing row.
class TSubmissionDumpPresenter : public TPureObject, public virtual YSubmissionDumpPresenter
{
    PURE_CLASS(TSubmissionDumpPresenter, TPureObject, YSubmissionDumpPresenter)
public:
    explicit TSubmissionDumpPresenter(PureRef<YSubmission> submission);
    ~TSubmissionDumpPresenter() override;

    int GetId() override { return FSubmission->GetId(); }
    PureRef<YImmutableSubject> GetSubject() override { return FSubmission->GetSubject(); }
    TDateTime GetMasterTime() override { return FSubmission->GetMasterTime(); }
    TSubmissionFlow GetFlow() override { return FSubmission->GetFlow(); }
    TSubmissionState GetState() override;
    QString GetTitle() override;
    // The second of the contact's texts.
    QString GetContact() override;
    QString GetDescription() override { return FSubmission->GetDescription(); }
    PureRef<YPureNotifyEmitter> GetChangeEmitter() override;
    PureRef<YUserCommand> GetOpenCommand() override;
    PureRef<YUserCommand> GetDefaultCommand() override;
    PureRef<YUserCommand> GetOptionsCommand() override;
    PureRef<YImmutableUserCommandList> GetAllCommands() override;

    const PureRef<YSubmission>& GetSubmission() const { return FSubmission; }

private:
    void Changed(YPureObject* sender);
    // Nil when the submission offers no send action.
    PureRef<YUserCommand> SendCommand();
    PureRef<YImmutableUserCommandList> StorageCommands();
    void Open();
    void Send();
    void SendOrExplain();
    void SaveAndClose();

    const PureRef<YSubmission> FSubmission;
    PureRef<YPureNotifyEmitter> FChangeEmitter;
};
