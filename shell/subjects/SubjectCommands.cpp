/*
 * Carries out the menu commands that add, join, rename, delete and set up companies. Each one asks
 * the user first and opens its writing transaction only after the dialog is confirmed, so
 * cancelling leaves the database untouched. Within that transaction the change comes first, then
 * NotifyChanges, then the commit. Stored companies are immutable here: an edit goes to a mutable
 * copy, which is then saved. Where a company is added, renamed or joined, the navigation tree is
 * told last, once the data is committed.
 */
#include "shell/subjects/SubjectCommands.h"

#include "database/TDbase.h"
#include "foundation/system/VexCommon.h"
#include "shell/subjects/TSendSetupForm.h"
#include "shell/subjects/TSubjectNameDlg.h"
#include "shell/subjects/TSubjectsJoinDlg.h"
#include "shell/subjects/TSubjectsManager.h"
#include "store/widgets/MainWindow.h"
#include "ui/commands/MenuCaption.h"
#include "ui/commands/TUserCommandList.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"
#include "ui/controls/WaitCursor.h"

#include <QApplication>

namespace {

PureRef<YDbaseTransactionControl> NewTransaction()
{
    return Dbase()->GetConnection()->NewTransaction();
}

PureRef<YImmutableSubjectList> CommittedSubjects()
{
    // Committed before the list is returned, so callers can show dialogs over it without holding a
    // transaction open.
    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    PureRef<YImmutableSubjectList> subjects = SubjectsManager().GetSubjects(transaction.get());
    transaction->Commit();
    return subjects;
}

// Saves the company, announces the change and commits, in one transaction.
void SaveSubject(YSubject* subject)
{
    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    // The notification gets the same transaction as the save and has to come before the commit. An
    // exception from either skips the commit.
    subject->Save(transaction.get());
    Dbase()->NotifyChanges(transaction.get());
    transaction->Commit();
}

// Lets the navigation tree mark the company's node, when there is a tree.
void HighlightSubject(YImmutableSubject* subject)
{
    if (const PureRef<YMainWindow> window = MainWindowService.Find())
        window->HighlightSubject(subject);
}

PureRef<YImmutableUserCommandList> OptionsOf(const PureRef<YImmutableSubject>& subject)
{
    const PureRef<YUserCommandList> commands = PureNew<TUserCommandList>();
    // Each command is passed as a raw pointer from a temporary reference that ends with the
    // statement, so the list has to take its own reference in Add.
    commands->Add(PureNew<TSendSetupCommand>(subject).get());
    commands->Add(PureNew<TSubjectRenameCommand>(subject).get());
    commands->Add(PureNew<TSubjectDeleteCommand>(subject).get());
    return commands->FreezeCommands();
}

} // namespace

TSubjectNewCommand::TSubjectNewCommand(const QString& group)
    : TCustomUserCommand(QStringLiteral("Přidat firmu..."), QString(), group, true, false)
{
}

void TSubjectNewCommand::Execute()
{
    QString name;
    if (!TSubjectNameDlg::Execute(QStringLiteral("Nová firma"), name))
        return;
    const PureRef<TSubject> subject = PureNew<TSubject>();
    subject->SetName(name);
    SaveSubject(subject.get());
    // Only after SaveSubject has committed, so the tree is not pointed at a company whose save
    // failed.
    HighlightSubject(subject.get());
}

TSubjectsJoinCommand::TSubjectsJoinCommand(const QString& group)
    : TCustomUserCommand(QStringLiteral("Sloučit firmy..."), QString(), group, true, true)
{
}

void TSubjectsJoinCommand::Execute()
{
    TSubjectsJoinDlg dialog(CommittedSubjects(), QApplication::activeWindow());
    if (dialog.ShowModal() != mrOk)
        return;
    // Created after the dialog closes, so the wait cursor covers only the database work and not
    // the user's thinking.
    TWaitCursor hourglass;
    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    // The dialog is closed but still alive here, and the chosen companies and the new name are
    // read from it.
    const PureRef<YSubject> joined =
        SubjectsManager().JoinSubjects(dialog.CheckedSubjects().get(), dialog.NewName(), transaction.get());
    Dbase()->NotifyChanges(transaction.get());
    transaction->Commit();
    HighlightSubject(joined.get());
}

TSubjectRenameCommand::TSubjectRenameCommand(PureRef<YImmutableSubject> subject)
    : TCustomUserCommand(QStringLiteral("Přejmenovat"), QString(), QString(), true, false), FSubject(std::move(subject))
{
}

void TSubjectRenameCommand::Execute()
{
    // The variable goes in with the present name and comes back with the typed one.
    QString name = FSubject->GetName();
    if (!TSubjectNameDlg::Execute(QStringLiteral("Přejmenování firmy"), name))
        return;
    // FSubject itself keeps the old name; only the copy is renamed and saved.
    const PureRef<YSubject> copy = FSubject->CopyMutable();
    copy->SetName(name);
    SaveSubject(copy.get());
    HighlightSubject(copy.get());
}

TSubjectDeleteCommand::TSubjectDeleteCommand(PureRef<YImmutableSubject> subject)
    : TCustomUserCommand(QStringLiteral("Smazat"), QString(), QStringLiteral("Delete"), true, false),
      FSubject(std::move(subject))
{
}

void TSubjectDeleteCommand::Execute()
{
    // Both messages below are markup, so a name such as "A & B" has to be escaped first.
    const QString name = HtmlEscape(FSubject->GetName());
    TMessageDialog& dialog = MessageDialog();
    // Counted anew at each run, because companies may have been added or deleted since the command
    // was made. The last company is refused, so that one always remains to file under.
    if (CommittedSubjects()->GetCount() == 1) {
        // "%s" and "%0:s" both take the first argument, so the single name fills both places.
        dialog.ExecuteFmt(TAppVisage::ExpandMarkup(QStringLiteral(
                              "Firma <distinct>%s</distinct> je jediná v programu, proto ji nelze smazat.<br><note>"
                              "Pokud chcete firmu %0:s smazat musíte nejdříve přidat jinou firmu.</note>")),
                          {name}, TMessageDialogKind::Information, mbOK);
        return;
    }
    dialog.Reset();
    // The template's markup is expanded before the name goes in, so the name is not itself taken
    // for markup to expand.
    dialog.SetMarkup(TMessageDialogText::Message,
                     PureFormat(TAppVisage::ExpandMarkup(QStringLiteral(
                                    "Opravdu chcete smazat firmu <distinct>%s</distinct> ?<br><note>Společně s firmou "
                                    "budou nevratně smazány všechny její formuláře.</note>")),
                                name));
    dialog.SetKind(TMessageDialogKind::Question);
    dialog.SetButtons(mbOK | mbCancel);
    dialog.SetButtonCaption(mbOK, QStringLiteral("Smazat"));
    if (dialog.ShowModal() != mrOk)
        return;
    TWaitCursor hourglass;
    const PureRef<YDbaseTransactionControl> transaction = NewTransaction();
    // The deletion takes the company's forms with it, as the question warned, and runs in one
    // transaction with its notification.
    TSubject::DeleteFromDbase(FSubject.get(), transaction.get());
    Dbase()->NotifyChanges(transaction.get());
    transaction->Commit();
}

TSendSetupCommand::TSendSetupCommand(PureRef<YImmutableSubject> subject)
    : TCustomUserCommand(QStringLiteral("Nastavit odesílání"), QString(), QString(), true, false),
      FSubject(std::move(subject))
{
}

void TSendSetupCommand::Execute()
{
    // The company is read again by its id, since FSubject may be older than the database and
    // saving a copy of it could write old values back. If it has been deleted meanwhile, there is
    // nothing to set up.
    const PureRef<YImmutableSubject> stored = CommittedSubjects()->FindById(FSubject->GetId());
    if (!stored)
        return;
    // The form works on this copy. When it is cancelled the copy is dropped and nothing is
    // written.
    const PureRef<YSubject> copy = stored->CopyMutable();
    TSendSetupForm form(copy, QApplication::activeWindow());
    if (form.Execute())
        SaveSubject(copy.get());
}

// The caption is the company's name as its user typed it, ampersands included.
TSubjectOptionsCommand::TSubjectOptionsCommand(const PureRef<YImmutableSubject>& subject)
    : TContainerUserCommand(MenuCaptionOf(subject->GetName()), OptionsOf(subject), QStringLiteral("Možnosti firmy"),
                            QString(), true)
{
}
