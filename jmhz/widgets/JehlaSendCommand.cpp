/*
 * Carries out the command that sends a report to the office or asks for its state. Execute calls
 * the caller's hook, marks the report in one registry shared by the commands, and posts Send as a
 * task. Send obtains the channel submission, runs the modal progress window and then shows the
 * preview. The mark lasts from Execute until Send returns or throws, which stops a second command
 * for the same report from starting another pass.
 */
#include "jmhz/widgets/JehlaSendCommand.h"

#include "foundation/events/TPureAsyncExecutor.h"
#include "jmhz/widgets/TJehlaSubmissionForm.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/windows/TPureWidget.h"

#include <QSet>

namespace {

// The reports whose sending is posted or under way, by manager and, once
// stored, by the Submissions row: the listing makes a new manager for the
// same row at each refresh.
class TSendingReports
{
public:
    bool Contains(TJehlaManager* manager) const
    {
        // Either match is enough. If manager A of row 42 is sending and a refreshed listing asks
        // with manager B of row 42, the pointer differs but the id is found.
        return FManagers.contains(manager) || FIds.contains(IdOf(manager));
    }

    void Insert(TJehlaManager* manager)
    {
        FManagers.insert(manager);
        // An unstored report has no id to share. Were NullInteger inserted, every other unstored
        // report would count as being sent.
        if (const int id = IdOf(manager); id != NullInteger)
            FIds.insert(id);
    }

    void Remove(TJehlaManager* manager)
    {
        FManagers.remove(manager);
        FIds.remove(IdOf(manager));
    }

private:
    static int IdOf(TJehlaManager* manager)
    {
        const PureRef<YJehlaHeader>& header = manager->GetHeader();
        return header && header->IsStored() ? header->GetId() : NullInteger;
    }

    QSet<const TJehlaManager*> FManagers;
    QSet<int> FIds;
};

TSendingReports& SendingReports()
{
    static TSendingReports reports;
    return reports;
}

// Ends the report's sending however the task ends.
class TSendingMark
{
public:
    explicit TSendingMark(TJehlaManager* manager) : FManager(manager) {}
    ~TSendingMark() { SendingReports().Remove(FManager); }
    TSendingMark(const TSendingMark&) = delete;
    TSendingMark& operator=(const TSendingMark&) = delete;

private:
    TJehlaManager* const FManager;
};

} // namespace

TJehlaSendCommand::TJehlaSendCommand(PureRef<YJehlaHeader> header, const QString& group,
                                     std::function<void()> beforeSend, PureRef<TJehlaManager> manager)
    : TCustomUserCommand(QString(), QString(), group, true, false),
      FHeader(std::move(header)),
      FBeforeSend(std::move(beforeSend)),
      FManager(std::move(manager))
{
}

QString TJehlaSendCommand::GetCaption()
{
    return FHeader->GetSubmissionState() == TJehlaSubmissionState::ReadyToSubmit ? QStringLiteral("Odeslat")
                                                                                   : QStringLiteral("Zjistit stav");
}

QString TJehlaSendCommand::GetHint()
{
    return FHeader->GetSubmissionState() == TJehlaSubmissionState::ReadyToSubmit
               ? QStringLiteral("Odeslat formulář úřadu")
               : QStringLiteral("Zjistit stav zpracování na úřadu");
}

QString TJehlaSendCommand::NoChannelText()
{
    return QStringLiteral("Není vybrán kanál podání. Vyberte způsob podání v menu Firmy -> Firma -> Nastavit "
                          "odesílání (Sociální formuláře)");
}

void TJehlaSendCommand::Execute()
{
    // Called ahead of the test below, so the hook runs even when this sending is then refused.
    if (FBeforeSend)
        FBeforeSend();
    if (SendingReports().Contains(FManager.get()))
        return;
    SendingReports().Insert(FManager.get());
    try {
        PostTask(ClassName() + QStringLiteral(".Send"), TPureTaskMethod(this, &TJehlaSendCommand::Send),
                 PureRef<YPureObject>(this));
    } catch (...) {
        // When posting fails, no Send will come to lift the mark, and the report could not be sent
        // again.
        SendingReports().Remove(FManager.get());
        throw;
    }
}

void TJehlaSendCommand::Send(YPureObject*)
{
    // Declared first so that the early return and an exception also lift the mark.
    const TSendingMark mark(FManager.get());
    // The report may have been stored since the task was posted.
    SendingReports().Insert(FManager.get());
    // Without a channel the callback informs the user and returns nil. On a false result neither
    // the progress window nor the preview is shown.
    const bool hasSubmission = FManager->CreateChannelSubmission([] {
        MessageDialog().Execute(NoChannelText(), TMessageDialogKind::Information, mbOK);
        return PureRef<YJehlaChannel>();
    });
    if (!hasSubmission)
        return;
    {
        // The block releases this reference to the window before the preview is shown.
        const PureRef<TJehlaSubmissionForm> form = PureNew<TJehlaSubmissionForm>(ReferenceCountedOwner());
        form->SetPresenter(FManager->CreateSubmissionPresenter()->As<YJehlaSubmissionPresenter>());
        form->ShowModal();
    }
    FManager->ShowPreview();
}
