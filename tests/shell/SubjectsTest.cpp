/*
 * Exercises the company side of the shell against a test database: the cached company list,
 * merging, the dialogs for naming, joining, sending setup and selection, and the commands that
 * open them. A test fills the database with AddSubjects, runs a command or dialog, and reads the
 * outcome back through CommittedSubjects or SQL in Rows. Modal windows are answered by handlers
 * given to WhenShown or WhenWindowShown. A handler must be set before the call that opens its
 * window, since that call returns only after the window is closed. Table-driven tests build a new
 * dialog for each case, so typed text and check marks do not carry over.
 */
#include "shell/subjects/SelectSubject.h"
#include "shell/subjects/SubjectCommands.h"
#include "shell/subjects/TSendSetupForm.h"
#include "shell/subjects/TSubjectNameDlg.h"
#include "shell/subjects/TSubjectSelectDlg.h"
#include "shell/subjects/TSubjectsJoinDlg.h"
#include "store/TIsdsLogin.h"
#include "store/TSubject.h"
#include "tests/database/DbaseTestSupport.h"
#include "tests/shell/ShellDatabaseTest.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/gui/WhenDialogShown.h"
#include "ui/commands/TMenuMapper.h"
#include "ui/commands/TUserCommandList.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Adds nothing to ShellDatabaseTest; it only gives these tests a suite name of their own.
class SubjectsTest : public ShellDatabaseTest
{
};

TEST_F(SubjectsTest, UnchangedCountersReadNoCompanies)
{
    // Inserted as beta, Alfa, so finding Alfa at index 0 below shows that the list is ordered by
    // name and not by insertion.
    AddSubjects({{QStringLiteral("beta"), 0}, {QStringLiteral("Alfa"), 0}});
    // Recording starts after the first insert, so the first counted select is the one made by the
    // read below.
    const TDbaseLogRecorder log;
    // Reads the log anew on each call, so the count is cumulative: 1 after the first read, still 1
    // after the cached one, 2 once an insert has made the list stale.
    const auto selects = [&log] { return log.Lines().filter(QStringLiteral("FROM Subjects")).size(); };
    const PureRef<YImmutableSubjectList> first = CommittedSubjects();
    ASSERT_EQ(first->GetCount(), 2);
    EXPECT_EQ(first->GetItem(0)->GetName(), QStringLiteral("Alfa"));
    EXPECT_EQ(selects(), 1);
    // Compares addresses, not contents: an unchanged table must give back the very same list.
    // While first holds its reference, a new list cannot turn up at the old address and pass by
    // chance.
    EXPECT_EQ(CommittedSubjects().get(), first.get());
    EXPECT_EQ(selects(), 1);
    AddSubjects({{QStringLiteral("Gama"), 0}});
    EXPECT_EQ(CommittedSubjects()->GetCount(), 3);
    EXPECT_EQ(selects(), 2);
}

TEST_F(SubjectsTest, ReadingTheCompaniesLogsNoDataBoxLogin)
{
    const PureRef<TSubject> company = PureNew<TSubject>();
    company->SetName(QStringLiteral("Schránka s.r.o."));
    const PureRef<YIsdsLogin> login = TIsdsLogin::Create(QStringLiteral("uzivatel1"), QStringLiteral("Heslo123"));
    company->SetIsdsLogin(login.get());
    // Saved and committed before the recorder exists, so the records examined below come from
    // reading the company, not from writing it.
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    company->Save(transaction.get());
    transaction->Commit();

    const TDbaseLogRecorder log(TPureLogLevel::Trace);
    ASSERT_TRUE(CommittedSubjects()->FindById(company->GetId()));
    const QStringList records = log.Lines().filter(QStringLiteral("Record[")).filter(company->GetName());
    // Has to be an ASSERT, because records.first() below may not be called on an empty list.
    ASSERT_EQ(records.size(), 1);
    EXPECT_TRUE(records.first().contains(QStringLiteral("<secret"))) << records.first().toStdString();
    // The masked record alone would not be enough: the encoded login is searched for in every
    // recorded line, so it may not slip out through another kind of message either.
    EXPECT_TRUE(log.Lines().filter(EncodeIsdsLogin(login.get())).isEmpty());
}

TEST_F(SubjectsTest, MergeMovesTheFilingsToANewCompanyInOneTransaction)
{
    // Filings are spread 2, 3 and 1, so the merged company must end with 2 + 3 = 5 while C keeps
    // its 1.
    const QList<int> ids = AddSubjects({{QStringLiteral("A"), 2}, {QStringLiteral("B"), 3}, {QStringLiteral("C"), 1}});
    // Joins the first two companies by name, A and B, and ends the transaction either way. The
    // list is read again on each call, and the Id comes from the object in memory, so it can be
    // answered even after a rollback.
    const auto merge = [this](bool commit) {
        const PureRef<YImmutableSubjectList> all = CommittedSubjects();
        const PureRef<TSubjectList> joined = PureNew<TSubjectList>();
        joined->Add(all->GetItem(0).get());
        joined->Add(all->GetItem(1).get());
        const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
        const PureRef<YSubject> created =
            SubjectsManager().JoinSubjects(joined->ToImmutable().get(), QStringLiteral("AB"), transaction.get());
        if (commit)
            transaction->Commit();
        else
            transaction->Rollback();
        return created->GetId();
    };
    const QList<QStringList> before = Rows(QStringLiteral("SELECT Id, SubjectId, Storage FROM Submissions ORDER BY Id"));
    // The rolled-back run goes first. It proves that JoinSubjects does its work only through the
    // transaction it is given: had it committed anything itself, the filings or the count of 3
    // companies would differ here.
    merge(false);
    EXPECT_EQ(Rows(QStringLiteral("SELECT Id, SubjectId, Storage FROM Submissions ORDER BY Id")), before);
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM Subjects")), QList<QStringList>{{QStringLiteral("3")}});

    const int newId = merge(true);
    // The result is a company with a new Id, not A or B under another name; the query below shows
    // that both of those are gone.
    EXPECT_FALSE(ids.contains(newId));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name FROM Subjects ORDER BY Name")),
              (QList<QStringList>{{QStringLiteral("AB")}, {QStringLiteral("C")}}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT SubjectId, COUNT(*) FROM Submissions GROUP BY SubjectId ORDER BY 1")),
              (QList<QStringList>{{QString::number(ids[2]), QStringLiteral("1")},
                                  {QString::number(newId), QStringLiteral("5")}}));
    // The filings keep where they were stored.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Storage FROM Submissions ORDER BY Id")).size(), before.size());
    // Taken from the snapshot made before the merge. Comparing position by position works because
    // both queries order by Id and the merge leaves the Ids of the filings alone.
    QList<QStringList> storages;
    for (const QStringList& row : before)
        storages.append({row[2]});
    EXPECT_EQ(Rows(QStringLiteral("SELECT Storage FROM Submissions ORDER BY Id")), storages);
}

TEST_F(SubjectsTest, NameDialogRefusesWhatCannotBeKept)
{
    // The limit is 50 characters, counted after trimming: 51 times x is refused, while 50 times y
    // between two spaces, 52 characters as typed, is accepted.
    const struct
    {
        QString typed;
        // Part of the expected message; left empty when the name is to be accepted.
        QString refusal;
    } cases[] = {
        {QStringLiteral("   "), QStringLiteral("Název firmy není vyplněn.")},
        {QString(51, u'x'), QStringLiteral("Název firmy je příliš dlouhý.")},
        {QStringLiteral("Firma 名前"), QStringLiteral("obsahuje znaky")},
        {QStringLiteral("  Žluťoučký kůň s.r.o.  "), QString()},
        {QStringLiteral(" %1 ").arg(QString(50, u'y')), QString()},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.typed.toStdString());
        TSubjectNameDlg dialog;
        dialog.findChild<QLineEdit*>(QStringLiteral("edtName"))->setText(item.typed);
        QString shown;
        // Only refused cases get a handler. It fills shown while Accept is still running, which is
        // why shown can be checked right after the call.
        if (!item.refusal.isEmpty())
            WhenShown([&shown](TMessageDialog& message) {
                shown = message.Texts(TMessageDialogText::Message);
                message.done(mrOk);
            });
        dialog.Accept();
        // One comparison covers both directions: the dialog ends with mrOk exactly when no refusal
        // is expected.
        EXPECT_EQ(dialog.ModalResult() == mrOk, item.refusal.isEmpty());
        EXPECT_TRUE(shown.contains(item.refusal)) << shown.toStdString();
        // Name answers the trimmed text after a refusal too, so for the first case it is empty.
        EXPECT_EQ(dialog.Name(), item.typed.trimmed());
    }
}

TEST_F(SubjectsTest, JoinDialogNeedsTwoCompaniesAndAName)
{
    AddSubjects({{QStringLiteral("A"), 0}, {QStringLiteral("B"), 0}, {QStringLiteral("C"), 0}});
    const struct
    {
        // Row numbers in the offered list, which is sorted by name: {0, 2} marks A and C and
        // leaves B out between them.
        QList<int> checked;
        QString name;
        QString refusal;
    } cases[] = {
        {{}, QStringLiteral("AB"), QStringLiteral("Nejsou označeny žádné firmy.")},
        {{1}, QStringLiteral("AB"), QStringLiteral("Máte označenu jen jednu firmu.")},
        {{0, 2}, QStringLiteral("  "), QStringLiteral("Název nové firmy není vyplněn.")},
        {{0, 2}, QString(51, u'n'), QStringLiteral("Název firmy je příliš dlouhý.")},
        {{0, 2}, QStringLiteral(" AC "), QString()},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.refusal.toStdString());
        TSubjectsJoinDlg dialog(CommittedSubjects());
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("vtOfferedSubjects"));
        for (const int row : item.checked)
            list->item(row)->setCheckState(Qt::Checked);
        dialog.findChild<QLineEdit*>(QStringLiteral("edtNewSubjectName"))->setText(item.name);
        QString shown;
        if (!item.refusal.isEmpty())
            WhenShown([&shown](TMessageDialog& message) {
                shown = message.Texts(TMessageDialogText::Message);
                message.done(mrOk);
            });
        dialog.Accept();
        EXPECT_EQ(dialog.ModalResult() == mrOk, item.refusal.isEmpty());
        EXPECT_TRUE(shown.contains(item.refusal)) << shown.toStdString();
        // The accepted case also shows what the caller gets: the name without its outer spaces,
        // and the checked companies without gaps, so C from row 2 becomes item 1.
        if (item.refusal.isEmpty()) {
            EXPECT_EQ(dialog.NewName(), QStringLiteral("AC"));
            const PureRef<YImmutableSubjectList> checked = dialog.CheckedSubjects();
            ASSERT_EQ(checked->GetCount(), 2);
            EXPECT_EQ(checked->GetItem(1)->GetName(), QStringLiteral("C"));
        }
    }
}

TEST_F(SubjectsTest, SendSetupShowsAndWritesTheChoices)
{
    const struct
    {
        // Stored as send channel 1 and shown by the rbCssz buttons; tax is stored as send channel
        // 2 and shown by the rbMfds buttons.
        TSendChannel social;
        TSendChannel tax;
        // Object name of the radio button chosen before OK, or null to confirm the form as it
        // opened. With null even Undecided must survive, so OK may not pick a channel by itself.
        const char* click;
        TSendChannel expectedSocial;
        TSendChannel expectedTax;
    } cases[] = {
        {TSendChannel::Undecided, TSendChannel::Undecided, nullptr, TSendChannel::Undecided, TSendChannel::Undecided},
        {TSendChannel::Isds, TSendChannel::Direct, nullptr, TSendChannel::Isds, TSendChannel::Direct},
        {TSendChannel::Undecided, TSendChannel::Isds, "rbCsszDirect", TSendChannel::Direct, TSendChannel::Isds},
        {TSendChannel::Direct, TSendChannel::Undecided, "rbMfdsIsds", TSendChannel::Direct, TSendChannel::Isds},
    };
    for (const auto& item : cases) {
        const PureRef<TSubject> subject = PureNew<TSubject>();
        subject->SetName(QStringLiteral("A"));
        subject->SetSendChannel1(item.social);
        subject->SetSendChannel2(item.tax);
        subject->SetIsdsLogin(TIsdsLogin::Create(QStringLiteral("user"), QStringLiteral("secret")).get());
        TSendSetupForm form(subject);
        const auto radio = [&form](const char* name) { return form.findChild<QRadioButton*>(QLatin1StringView(name)); };
        // Checked before anything is clicked. Undecided matches neither comparison, so both
        // buttons of that pair have to start unchecked.
        EXPECT_EQ(radio("rbCsszIsds")->isChecked(), item.social == TSendChannel::Isds);
        EXPECT_EQ(radio("rbCsszDirect")->isChecked(), item.social == TSendChannel::Direct);
        EXPECT_EQ(radio("rbMfdsIsds")->isChecked(), item.tax == TSendChannel::Isds);
        EXPECT_EQ(radio("rbMfdsDirect")->isChecked(), item.tax == TSendChannel::Direct);
        EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("edtIsdsPassword"))->text(), QStringLiteral("secret"));
        WhenWindowShown<TSendSetupForm>([&item](TSendSetupForm& shown) {
            if (item.click)
                shown.findChild<QRadioButton*>(QLatin1StringView(item.click))->setChecked(true);
            // Only the user name is edited. It must come back trimmed, while the password that was
            // merely displayed has to be written back unchanged.
            shown.findChild<QLineEdit*>(QStringLiteral("edtIsdsUserName"))->setText(QStringLiteral("  new user "));
            shown.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        });
        ASSERT_TRUE(form.Execute());
        // The form was given the subject itself, so its choices are read from that object, without
        // going through the database.
        EXPECT_EQ(subject->GetSendChannel1(), item.expectedSocial);
        EXPECT_EQ(subject->GetSendChannel2(), item.expectedTax);
        EXPECT_EQ(subject->GetIsdsLogin()->GetUserName(), QStringLiteral("new user"));
        EXPECT_EQ(subject->GetIsdsLogin()->GetPassword(), QStringLiteral("secret"));
    }
}

TEST_F(SubjectsTest, TheOnlyCompanyIsNotDeletedAnotherGoesWithItsFilings)
{
    // The angle brackets check that the message treats the name as text: it must appear as
    // &lt;firma&gt; and not be read as markup.
    const QList<int> ids = AddSubjects({{QStringLiteral("Jediná <firma>"), 2}});
    QString shown;
    WhenShown([&shown](TMessageDialog& dialog) {
        shown = dialog.Texts(TMessageDialogText::Message);
        EXPECT_EQ(dialog.Kind(), TMessageDialogKind::Information);
        dialog.done(mrOk);
    });
    // With a single company the command only informs. The company's 2 filings are counted
    // afterwards to show that nothing was removed.
    PureNew<TSubjectDeleteCommand>(CommittedSubjects()->GetItem(0))->Execute();
    EXPECT_TRUE(shown.contains(QStringLiteral("je jediná v programu"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Jediná &lt;firma&gt;"))) << shown.toStdString();
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM Submissions")), QList<QStringList>{{QStringLiteral("2")}});

    AddSubjects({{QStringLiteral("Druhá"), 1}});
    // Cancel has to come first: the second round looks up the same company by ids[0] again, so it
    // must have survived the first.
    for (const TModalResult answer : {mrCancel, mrOk}) {
        WhenShown([&shown, answer](TMessageDialog& dialog) {
            shown = dialog.Texts(TMessageDialogText::Message);
            EXPECT_EQ(dialog.GetButtonCaption(mbOK), QStringLiteral("Smazat"));
            dialog.done(answer);
        });
        PureNew<TSubjectDeleteCommand>(CommittedSubjects()->FindById(ids[0]))->Execute();
        EXPECT_TRUE(shown.contains(QStringLiteral("Opravdu chcete smazat firmu"))) << shown.toStdString();
    }
    // Of 2 + 1 filings only the 1 of Druhá remains, so the deleted company took its own filings
    // along and no others.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name FROM Subjects")), QList<QStringList>{{QStringLiteral("Druhá")}});
    EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM Submissions")), QList<QStringList>{{QStringLiteral("1")}});
}

TEST_F(SubjectsTest, AddRenameAndSelectGoThroughTheirDialogs)
{
    WhenWindowShown<TSubjectNameDlg>([](TSubjectNameDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Nová firma"));
        dialog.findChild<QLineEdit*>(QStringLiteral("edtName"))->setText(QStringLiteral(" Nová "));
        dialog.Accept();
    });
    PureNew<TSubjectNewCommand>(QString())->Execute();
    // The call below relies on exactly one company being stored; with more, SelectSubject opens
    // its dialog, as the end of this test shows.
    ASSERT_EQ(CommittedSubjects()->GetCount(), 1);
    // With one company nothing is asked.
    EXPECT_EQ(SelectSubject()->GetName(), QStringLiteral("Nová"));

    WhenWindowShown<TSubjectNameDlg>([](TSubjectNameDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Přejmenování firmy"));
        EXPECT_EQ(dialog.Name(), QStringLiteral("Nová"));
        dialog.findChild<QLineEdit*>(QStringLiteral("edtName"))->setText(QStringLiteral("Zeta"));
        dialog.Accept();
    });
    PureNew<TSubjectRenameCommand>(CommittedSubjects()->GetItem(0))->Execute();
    // Added after the rename so that the two orders differ: by Id it is Zeta, Alfa, while the
    // selection dialog lists by name as Alfa, Zeta.
    AddSubjects({{QStringLiteral("Alfa"), 0}});
    EXPECT_EQ(Rows(QStringLiteral("SELECT Name FROM Subjects ORDER BY Id")),
              (QList<QStringList>{{QStringLiteral("Zeta")}, {QStringLiteral("Alfa")}}));

    // OK without a checked company only warns; the second row is Zeta.
    WhenWindowShown<TSubjectSelectDlg>([](TSubjectSelectDlg& dialog) {
        // Set from inside the outer handler, because the warning is opened by the first Accept
        // while the selection dialog is still up. That dialog must stay visible, so the second
        // Accept can succeed.
        WhenShown([](TMessageDialog& message) {
            EXPECT_TRUE(message.Texts(TMessageDialogText::Message).contains(QStringLiteral("Není vybrána firma")));
            message.done(mrOk);
        });
        dialog.Accept();
        EXPECT_TRUE(dialog.isVisible());
        dialog.findChild<QListWidget*>(QStringLiteral("Listing"))->setCurrentRow(1);
        dialog.Accept();
    });
    const PureRef<YImmutableSubject> chosen = SelectSubject();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->GetName(), QStringLiteral("Zeta"));
}

TEST_F(SubjectsTest, MergeIsAHiddenCommandAndOptionsHoldTheCompanysCommands)
{
    // Creating the command is enough to read GetHidden; nothing is executed, so no dialog needs
    // answering.
    EXPECT_TRUE(PureNew<TSubjectsJoinCommand>(QString())->GetHidden());
    EXPECT_FALSE(PureNew<TSubjectNewCommand>(QString())->GetHidden());
    AddSubjects({{QStringLiteral("A"), 0}});
    const PureRef<TSubjectOptionsCommand> options = PureNew<TSubjectOptionsCommand>(CommittedSubjects()->GetItem(0));
    EXPECT_EQ(options->GetCaption(), QStringLiteral("A"));
    EXPECT_EQ(options->GetHint(), QStringLiteral("Možnosti firmy"));
    const PureRef<YImmutableUserCommandList> sub = options->GetSubCommands();
    ASSERT_EQ(sub->GetCount(), 3);
    EXPECT_EQ(sub->GetItem(0)->GetCaption(), QStringLiteral("Nastavit odesílání"));
    EXPECT_EQ(sub->GetItem(1)->GetCaption(), QStringLiteral("Přejmenovat"));
    EXPECT_EQ(sub->GetItem(2)->GetCaption(), QStringLiteral("Smazat"));
    EXPECT_EQ(sub->GetItem(2)->GetGroup(), QStringLiteral("Delete"));
}

// In Qt menu texts a single & marks the accelerator and a doubled one shows as a plain character.
// Left single, the & of the name would be dropped from iconText and mnemonic would find a key.
TEST_F(SubjectsTest, CompanyMenuShowsAnAmpersandOfTheNameAndTakesNoAccelerator)
{
    AddSubjects({{QStringLiteral("Novák & syn"), 0}});
    const PureRef<TSubjectOptionsCommand> options = PureNew<TSubjectOptionsCommand>(CommittedSubjects()->GetItem(0));
    QMenu menu;
    TMenuMapper mapper(&menu);
    mapper.MapCommands(&menu, TUserCommandList::CreateSingle(options.get())->FreezeCommands().get());
    ASSERT_EQ(menu.actions().size(), 1);
    const QAction* item = menu.actions().at(0);
    EXPECT_EQ(item->iconText(), QStringLiteral("Novák & syn"));
    EXPECT_TRUE(QKeySequence::mnemonic(item->text()).isEmpty());
}

} // namespace
