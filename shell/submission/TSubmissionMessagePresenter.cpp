/*
 * Drives the window of one submission: it supplies the header, offers the commands on the right
 * and decides how the window ends. The submission's change emitter calls Changed, which refreshes
 * the header and the message frame. A request to close leads to saving, dropping or staying open.
 * Saving, cancelling and a storage move all end in CloseWindow, and each hands it the transaction
 * it runs in.
 */
#include "shell/submission/TSubmissionMessagePresenter.h"

#include "database/TDbase.h"
#include "shell/submission/TMessageFrame.h"
#include "shell/submission/TSubmissionHeaderFrame.h"
#include "shell/submission/TSubmissionStorageCommand.h"
#include "store/widgets/MainWindow.h"
#include "ui/commands/TMethodUserCommand.h"
#include "ui/commands/TUserCommandList.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"

TSubmissionMessagePresenter::TSubmissionMessagePresenter(PureRef<YSubmission> submission)
    : FSubmission(std::move(submission))
{
    FSubmission->GetChangeEmitter()->Subscribe(TPureNotifyMethod(this, &TSubmissionMessagePresenter::Changed));
}

// The emitter was given a method bound to the bare object, so the same pair of object and method
// has to be withdrawn before the presenter goes; a later change would otherwise call into a
// destroyed object.
TSubmissionMessagePresenter::~TSubmissionMessagePresenter()
{
    FSubmission->GetChangeEmitter()->Unsubscribe(TPureNotifyMethod(this, &TSubmissionMessagePresenter::Changed));
}

QString TSubmissionMessagePresenter::GetCaption()
{
    return QStringLiteral("Podání");
}

QWidget* TSubmissionMessagePresenter::CreateHeaderControl(YDbaseTransaction* transaction, QWidget* owner)
{
    // The QPointer only watches the frame and does not own it. It is null before this call and
    // again once the widget is destroyed, which is why Changed tests it.
    FHeaderFrame = PureNew<TSubmissionHeaderFrame>(FSubmission, owner, transaction).get();
    return FHeaderFrame.data();
}

PureRef<YImmutableUserCommandList> TSubmissionMessagePresenter::GetRightCommands()
{
    if (FSubmission->IsStored()) {
        // The callback holds a counted reference instead of a bare this, so the presenter is still
        // there when the move calls CloseWindow.
        const PureRef<TSubmissionMessagePresenter> self(this);
        return StorageCommandsFor(FSubmission.get(), QString(),
                                  [self](YDbaseTransaction* transaction) { self->CloseWindow(transaction); });
    }
    const PureRef<YUserCommandList> commands = PureNew<TUserCommandList>();
    commands->Add(PureNew<TMethodUserCommand>(PureRef<YPureObject>(this),
                                              TUserCommandMethod(this, &TSubmissionMessagePresenter::SaveToWorkInProgress),
                                              QStringLiteral("do Rozpracovaných"),
                                              QStringLiteral("Uloží podání mezi Rozpracované odkud ho můžete později odeslat"),
                                              QString(), true, false)
                      .get());
    commands->Add(PureNew<TMethodUserCommand>(PureRef<YPureObject>(this),
                                              TUserCommandMethod(this, &TSubmissionMessagePresenter::Cancel),
                                              QStringLiteral("Zrušit"), QStringLiteral("Zruší podání bez uložení"),
                                              QString(), true, false)
                      .get());
    return commands->FreezeCommands();
}

void TSubmissionMessagePresenter::CloseRequest()
{
    // A stored submission goes through the same save as the button, including the check for a
    // company: without one the warning appears and the window stays open.
    if (FSubmission->IsStored()) {
        SaveToWorkInProgress();
        return;
    }
    TMessageDialog& dialog = MessageDialog();
    // The dialog is obtained by reference, not created here, so it is reset before this question's
    // text, kind and buttons are set.
    dialog.Reset();
    dialog.SetMarkup(TMessageDialogText::Message,
                     TAppVisage::ExpandMarkup(QStringLiteral("Chcete podání uložit mezi Rozpracované odkud ho můžete "
                                                             "později odeslat nebo zahodit bez uložení ?")));
    dialog.SetKind(TMessageDialogKind::Question);
    dialog.SetButtons(mbYes | mbNo | mbCancel);
    dialog.SetButtonCaption(mbYes, QStringLiteral("&Uložit do rozpracovaných"));
    dialog.SetButtonCaption(mbNo, QStringLiteral("&Zrušit bez uložení"));
    switch (dialog.ShowModal()) {
    case mrYes:
        SaveToWorkInProgress();
        break;
    case mrNo:
        Cancel();
        break;
    // Cancel, or any other way out of the dialog, closes and saves nothing, so the user is back in
    // the window.
    default:
        break;
    }
}

void TSubmissionMessagePresenter::Changed(YPureObject*)
{
    if (TSubmissionHeaderFrame* header = GetHeaderFrame())
        header->Refresh();
    if (TMessageFrame* frame = GetFrame())
        frame->Refresh();
}

// The company is checked before anything is touched, so a refusal leaves the storage and the
// window as they were. The later steps rely on it too, because the highlighting adds the company
// to a list without testing it for null.
void TSubmissionMessagePresenter::SaveToWorkInProgress()
{
    if (!CheckSender())
        return;
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    // Only a new submission is assigned to work in progress. One already stored in the archive,
    // for instance, keeps that storage, is saved there and is highlighted there at the end.
    if (!FSubmission->IsStored()) {
        FSubmission->SetStorage(TSubmissionStorage::WorkInProgress);
        if (const PureRef<YMainWindow>& window = MainWindowService.Find())
            window->ReloadSummary(transaction.get());
    }
    FSubmission->Save(transaction.get());
    CloseWindow(transaction.get());
    Dbase()->NotifyChanges(transaction.get());
    transaction->Commit();
    // Highlighting follows the commit, so an exception on the way leaves the summary without a
    // highlight for this save.
    if (const PureRef<YMainWindow>& window = MainWindowService.Find()) {
        const PureRef<TSubjectList> companies = PureNew<TSubjectList>();
        companies->Add(FSubmission->GetSubject().get());
        window->HighlightSummaryItems(FSubmission->GetStorage(), companies->ToImmutable().get());
    }
}

void TSubmissionMessagePresenter::Cancel()
{
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    CloseWindow(transaction.get());
    transaction->Commit();
}

void TSubmissionMessagePresenter::CloseWindow(YDbaseTransaction*)
{
    // Tested first because the submission may not be open at this point; Close is called only on
    // an open one.
    if (FSubmission->IsOpen())
        FSubmission->Close();
    if (TMessageFrame* frame = GetFrame())
        if (QWidget* form = frame->GetParentForm())
            form->close();
}

bool TSubmissionMessagePresenter::CheckSender()
{
    if (FSubmission->GetSubject())
        return true;
    MessageDialog().Execute(
        TAppVisage::ExpandMarkup(QStringLiteral("Není vyplněna kolonka <distinct>Od</distinct>.<br><note>Před uložením "
                                                "musíte zvolit firmu pod kterou podání patří.</note>")),
        TMessageDialogKind::Warning, mbOK, 0);
    return false;
}
