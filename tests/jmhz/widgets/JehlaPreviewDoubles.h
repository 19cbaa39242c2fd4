#pragma once

#include "jmhz/JehlaShipmentProtocol.h"
#include "jmhz/JehlaSubmission.h"
#include "jmhz/JehlaValidation.h"
#include "jmhz/widgets/JehlaListingCommands.h"
#include "store/widgets/MainWindow.h"
#include "ui/commands/TCustomUserCommand.h"

#include <QStringList>

// Stand-ins for what the preview and the listing take of the rest of the
// channel: the manager, the online check, the submission and the send
// command of the progress window.

// Records what the windows ask of the manager.
class TTestJehlaManager : public TPureObject, public virtual YJehlaManager
{
    PURE_CLASS(TTestJehlaManager, TPureObject, YJehlaManager)
public:
    void Store() override
    {
        Calls << QStringLiteral("Store");
        if (OnStore)
            OnStore();
    }
    void ShowPreview() override { Calls << QStringLiteral("ShowPreview"); }

    QStringList Calls;
    std::function<void()> OnStore;
};

// An online check whose state the test sets; its observer is told as the
// real one tells it.
class TTestJehlaValidation : public TPureObject, public virtual YJehlaValidation
{
    PURE_CLASS(TTestJehlaValidation, TPureObject, YJehlaValidation)
public:
    PureRef<YJehlaValidationObserver> GetObserver() override
    {
        const PureRef<YPureObject> observer = FObserver ? FObserver->GetTarget() : nullptr;
        return observer ? observer->As<YJehlaValidationObserver>() : nullptr;
    }
    void SetObserver(YPureObject* observer) override { FObserver = observer ? observer->GetWeakReference() : nullptr; }
    TJehlaValidationState GetState() override { return State; }
    PureRef<YJehlaValidationProtocol> GetProtocol() override { return Protocol; }
    void Start(YJehlaDocument*) override
    {
        ++Started;
        State = TJehlaValidationState::Validating;
        if (const PureRef<YJehlaValidationObserver> observer = GetObserver())
            observer->ValidationStarted();
    }
    void Cancel() override { ++Cancelled; }

    // Ends the running check as the worker's delivery would.
    void Complete(TJehlaValidationState state)
    {
        State = state;
        if (const PureRef<YJehlaValidationObserver> observer = GetObserver())
            observer->ValidationCompleted();
    }

    TJehlaValidationState State = TJehlaValidationState::NotValidated;
    PureRef<YJehlaValidationProtocol> Protocol;
    int Started = 0;
    int Cancelled = 0;

private:
    PureRef<YPureWeakReference> FObserver;
};

// A submission of fixed reports.
class TTestJehlaSubmission : public TPureObject, public virtual YJehlaSubmission
{
    PURE_CLASS(TTestJehlaSubmission, TPureObject, YJehlaSubmission, YJehlaDbaseStorable)
public:
    PureRef<YJehlaSubmissionProgressObserver> GetProgressObserver() override { return nullptr; }
    void SetProgressObserver(YPureObject*) override {}
    PureRef<YJehlaSubmissionStatusObserver> GetStatusObserver() override { return nullptr; }
    void SetStatusObserver(YPureObject*) override {}
    PureRef<YJehlaSubmissionReport> GetSubmissionReport() override { return Report; }
    PureRef<YJehlaShipmentReportList> GetShipmentReports() override { return Shipments; }
    PureRef<YJehlaQueryReport> GetCurrentQueryReport() override { return CurrentQuery; }
    PureRef<YJehlaQueryReport> GetPreviousQueryReport() override { return PreviousQuery; }
    void StartSubmissionThread() override {}
    void Abort() override {}
    bool IsRunning() override { return false; }
    void Attach(YJehlaHeader*, YJehlaDocument*) override {}

    PureRef<YJehlaSubmissionReport> Report;
    PureRef<YJehlaShipmentReportList> Shipments = PureNew<TJehlaShipmentReportList>();
    PureRef<YJehlaQueryReport> CurrentQuery;
    PureRef<YJehlaQueryReport> PreviousQuery;
};

// The progress window's send command: its caption follows the header's
// state, and executing it runs the call-back before it would post the send.
class TTestJehlaSendCommand : public TCustomUserCommand
{
    PURE_CLASS(TTestJehlaSendCommand, TCustomUserCommand)
public:
    TTestJehlaSendCommand(YJehlaHeader* header, QString group, std::function<void()> beforeSend, QStringList* journal)
        : TCustomUserCommand(header->GetSubmissionState() == TJehlaSubmissionState::ProcessingOngoing
                                 ? QStringLiteral("Zjistit stav")
                                 : QStringLiteral("Odeslat"),
                             QString(), std::move(group), true, false)
        , FBeforeSend(std::move(beforeSend))
        , FJournal(journal)
    {
    }

    void Execute() override
    {
        if (FBeforeSend)
            FBeforeSend();
        *FJournal << QStringLiteral("Send");
    }

private:
    const std::function<void()> FBeforeSend;
    QStringList* const FJournal;
};

// Stands in for the shell's main window: records the reloads of its tree in
// a journal and what it was asked to highlight.
class TTestMainWindow : public TPureObject, public virtual YMainWindow
{
    PURE_CLASS(TTestMainWindow, TPureObject, YMainWindow, YActivityDisplay)
public:
    explicit TTestMainWindow(QStringList* journal = nullptr) : FJournal(journal) {}

    void StartActivity(const QString&) override {}
    void ProcessActivityMessages(YPureObject*) override {}
    void StopActivity() override {}
    void ReloadSummary(YDbaseTransaction* transaction) override
    {
        if (FJournal)
            *FJournal << (transaction ? QStringLiteral("ReloadSummary") : QStringLiteral("ReloadSummary without"));
    }
    void HighlightSubject(YImmutableSubject*) override {}
    void HighlightSummaryItems(TSubmissionStorage storage, YImmutableSubjectList* subjects) override
    {
        QStringList names;
        for (int i = 0; i < subjects->GetCount(); ++i)
            names << subjects->GetItem(i)->GetName();
        Highlights << QStringLiteral("%1:%2").arg(static_cast<int>(storage)).arg(names.join(u','));
    }
    bool InsertNewSubmission(YPvsSubmission*, int) override { return false; }

    QStringList Highlights;

private:
    QStringList* const FJournal;
};

// Registers the double of the send command for the life of the object.
class TTestSendCommandRegistration
{
public:
    TTestSendCommandRegistration()
    {
        JehlaSendCommandService.Set([this](YJehlaHeader* header, YJehlaManager*, const QString& group,
                                           std::function<void()> beforeSend) -> PureRef<YUserCommand> {
            return PureNew<TTestJehlaSendCommand>(header, group, std::move(beforeSend), &Journal);
        });
    }
    ~TTestSendCommandRegistration() { JehlaSendCommandService.Set({}); }
    TTestSendCommandRegistration(const TTestSendCommandRegistration&) = delete;
    TTestSendCommandRegistration& operator=(const TTestSendCommandRegistration&) = delete;

    QStringList Journal;
};
