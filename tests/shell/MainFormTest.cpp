/*
 * Drives a real main window against a test database holding two companies and one default user,
 * and checks what the window shows, which rows reach Submissions and what is written to disk. The
 * fixture builds and shows the window before each test body and replaces the filing window with a
 * stub that only notes how it was asked for. Dialogs are answered by handlers armed with
 * WhenWindowShown, so a test arms its handlers first, then triggers the action, then checks.
 * Dialogs, statistics and the update client are reached through replaceable services that outlive
 * a single test, so what a test or fixture registers has to be taken back. A second fixture adds
 * the new-form dialog and one extra kind on top of the first.
 */
#include "filing/editor/ApplicationUpgrade.h"
#include "filing/editor/FilingDialogs.h"
#include "foundation/system/TCommandLineParams.h"
#include "platform/TAppInstance.h"
#include "filing/mfds/TMfdsKind.h"
#include "shell/dialogs/TSelectKindDlg.h"
#include "shell/dialogs/TSelectKindTree.h"
#include "shell/dialogs/TUserDlg.h"
#include "shell/dialogs/TUserSetupCommand.h"
#include "shell/general/TGeneralMessagePresenter.h"
#include "shell/listing/ListingRules.h"
#include "shell/listing/TDumpEmptyPanel.h"
#include "shell/listing/TDumpFrame.h"
#include "shell/listing/TDumpListModel.h"
#include "shell/listing/TDumpListView.h"
#include "shell/main/HelpLinks.h"
#include "shell/main/MainFormPlacement.h"
#include "shell/main/MainFormServices.h"
#include "shell/main/TPromptsFrame.h"
#include "shell/main/TUserSwitchCommand.h"
#include "shell/main/TMainForm.h"
#include "shell/navigation/TSummaryFrame.h"
#include "shell/navigation/TSummaryModel.h"
#include "shell/navigation/TSummaryTree.h"
#include "shell/setup/TAppPaths.h"
#include "shell/setup/TAppSetup.h"
#include "shell/subjects/TSubjectSelectDlg.h"
#include "shell/submission/TMessageFrame.h"
#include "shell/submission/TSubmissionForm.h"
#include "shell/users/TUsersManager.h"
#include "tests/support/gui/ChooseFile.h"
#include "tests/support/gui/EventCounter.h"
#include "tests/shell/ShellDatabaseTest.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/shell/TestJehlaCreator.h"
#include "tests/store/TestAppPaths.h"
#include "tests/store/TestChannels.h"
#include "tests/store/TestKinds.h"
#include "tests/store/TestStatistics.h"
#include "tests/support/TestPki.h"
#include "tests/support/gui/WizardScript.h"
#include "tests/support/kinds/SupportKinds.h"
#include "ui/html/THtmlLabel.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QThread>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// The objects handed to the window are declared before FForm, so C++ destroys them after it. Keep
// FForm behind them when adding members.
class MainFormTest : public ShellDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base comes first because the companies added below need its database.
        ShellDatabaseTest::SetUp();
        for (const PureRef<TTestKind>& kind : {FFiling.TaxKind, FFiling.SocialKind})
            kind->CreateResponseHook = [] { return PureRef<YReceivedData>(PureNew<TTestResponse>()); };
        // The ids come back in the order of the names: FIds[0] is Alfa and FIds[1] is Beta. The
        // company dialog lists them in the same order, so a row passed to ChooseCompany is also an
        // index into FIds.
        FIds = AddSubjects({{QStringLiteral("Alfa"), 0}, {QStringLiteral("Beta"), 0}});
        FSetup.SetUsers(FUsers.get());
        FSetup.SetFolder(FFolders.File(QStringLiteral("setup")));
        FUsers->CreateDefaultUser();
        // Stands in for the filing window: it keeps the flags of each request and opens nothing.
        // In these tests a loaded document arrives with 2 and a newly filled form with 1.
        SubmissionDialogService.Set([this](YPvsSubmission*, std::uint8_t flags) {
            FDialogFlags.append(flags);
            return SubmissionDialogKeep;
        });
        // The companies, the user and the stub have to exist by now, because showing the window
        // logs in and loads the companies.
        FForm = PureNew<TMainForm>(ReferenceCountedOwner(), FSetup, *FUsers, FPaths, FParams);
        FForm->show();
        // Runs what showing has queued so far. Steps on a timer may still be outstanding, which is
        // why the update test pumps events for longer.
        QCoreApplication::processEvents();
    }

    // Takes things down in the reverse order: the window closes, which logs out and saves its
    // placement, while the setup, the users and the database are still there.
    void TearDown() override
    {
        FForm->close();
        FForm = nullptr;
        // The stub captures this fixture, so it must not stay registered once the fixture is gone.
        SubmissionDialogService.Set(nullptr);
        ShellDatabaseTest::TearDown();
    }

    // Each call rewrites the same form.xml and returns the same path. A test needing two separate
    // documents has to copy the file between calls, as the hand-over test does.
    QString Form() const
    {
        const QString fileName = FFolders.File(QStringLiteral("form.xml"));
        WriteFile(fileName, "<DPHDP3 period=\"2025\"/>");
        return fileName;
    }

    // Chooses the company of the given row when asked under which one to file.
    static void ChooseCompany(int row)
    {
        // Only arms the answer, so it has to be called before the action that asks. The row is
        // captured by value because the handler runs after this function has returned.
        WhenWindowShown<TSubjectSelectDlg>([row](TSubjectSelectDlg& dialog) {
            dialog.findChild<QListWidget*>(QStringLiteral("Listing"))->setCurrentRow(row);
            dialog.Accept();
        });
    }

    // Gives one inner list per filing with the company id as text, so one filing under Beta reads
    // {{"<id of Beta>"}}. The query has no ordering, so compare it with at most one row or add
    // one.
    QList<QStringList> FiledUnder() { return Rows(QStringLiteral("SELECT SubjectId FROM Submissions")); }

    const TPrivateUserFolders FFolders;
    TTestFilingServices FFiling;
    const TTestChannelServices FChannels;
    QList<int> FIds;
    PureRef<TUsersManager> FUsers = PureNew<TUsersManager>();
    TAppSetup FSetup;
    TAppPaths FPaths;
    // Holds the program name alone, so the window starts without any arguments.
    TCommandLineParams FParams{QStringList{QStringLiteral("dokalis")}};
    // One entry per request for the filing window, in order. An empty list proves that it was not
    // asked for.
    QList<int> FDialogFlags;
    PureRef<TMainForm> FForm;
};

TEST_F(MainFormTest, ShowingLogsInAndLoadsTheCompanies)
{
    EXPECT_TRUE(FUsers->IsLoggedIn());
    ASSERT_EQ(FForm->Subjects()->GetCount(), 2);
    EXPECT_EQ(FForm->Subjects()->GetItem(1)->GetName(), QStringLiteral("Beta"));
    // The cast compares the pointers as the same interface type, which is how the service hands
    // the window out.
    EXPECT_EQ(MainWindowService.Find().get(), static_cast<YMainWindow*>(FForm.get()));
    // No new-form dialog is registered in this fixture, so the action is off. NewFormTest
    // registers one and expects it on.
    EXPECT_FALSE(FForm->NewAction()->isEnabled());
    EXPECT_TRUE(FForm->LoadAction()->isEnabled());
    EXPECT_TRUE(FForm->windowTitle().startsWith(QStringLiteral("Dokalis")));
    EXPECT_TRUE(FForm->DumpFrame()->GetEmptyPanel()->isVisible());

    // Closing undoes what showing did: the user is logged out and the service is emptied. It also
    // writes the MainFormSetup element, which the next start reads for its placement.
    FForm->close();
    EXPECT_FALSE(FUsers->IsLoggedIn());
    EXPECT_FALSE(MainWindowService.Find());
    EXPECT_TRUE(FSetup.GetRootElement().SelectSingleNode(QStringLiteral("MainFormSetup")));
}

// The start places the window while the database still attaches: placing
// reads nothing and shows nothing; showing logs in where it was placed.
TEST_F(MainFormTest, PlacingLaysTheWindowOutAndOnlyShowingLogsIn)
{
    // Closing has to come before SavePlacement, as closing writes MainFormSetup itself and would
    // replace the stored bounds. It also logs out, which the checks below start from.
    FForm->close();
    const QRect stored(40, 30, 900, 600);
    SavePlacement(FSetup.GetRootElement(), stored, wsNormal);
    for (const QString& state : {QStringLiteral("Normal"), QStringLiteral("Maximized")}) {
        SCOPED_TRACE(state.toStdString());
        // Set anew in each pass, because closing the window at the end of a pass writes the
        // element again.
        FSetup.GetRootElement().SelectSingleNode(QStringLiteral("MainFormSetup")).SetAttribute(QStringLiteral("State"),
                                                                                                 state);
        // The expected place is worked out from the same setup and monitors the window will use,
        // so the test holds on any screen size and does not rely on the stored 900 by 600
        // surviving.
        const TFormPlacement placement =
            RestorePlacement(FSetup.GetRootElement(), FSetup.FirstRunOfVersion(), DesktopMonitors());
        const PureRef<TMainForm> form = PureNew<TMainForm>(ReferenceCountedOwner(), FSetup, *FUsers, FPaths, FParams);
        form->Place();
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(FUsers->IsLoggedIn());
        EXPECT_EQ(form->Subjects()->GetCount(), 0);
        EXPECT_EQ(form->pos(), placement.Bounds.topLeft());
        // The minimum size wins in each direction on its own: bounds of 900 by 600 with a minimum
        // of 1000 by 500 would give 1000 by 600.
        EXPECT_EQ(form->size(), placement.Bounds.size().expandedTo(form->minimumSize()));
        EXPECT_EQ(form->MainMenu()->geometry(), QRect(QPoint(0, 0), form->MainMenu()->sizeHint()));
        // QRect::right() is left plus width minus one, so a listing that reaches the edge of a 900
        // pixel wide window ends at 899.
        EXPECT_EQ(form->DumpFrame()->geometry().right(), form->width() - 1);

        form->ShowPlaced();
        QCoreApplication::processEvents();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->isMaximized(), placement.Maximized);
        EXPECT_TRUE(FUsers->IsLoggedIn());
        EXPECT_EQ(form->Subjects()->GetCount(), 2);
        // Logs out again, so that the second pass also starts with nobody logged in.
        form->close();
    }
}

// Covers three things in turn: the first contents and width, a company arriving through a change
// notification, and a reload inside a transaction of the caller.
TEST_F(MainFormTest, TheTreeFollowsTheChangesAndTakesItsPreferredWidth)
{
    TSummaryFrame* tree = FForm->SummaryFrame();
    const auto caption = [tree](const QModelIndex& node) { return tree->Model()->ItemOf(node)->GetCaption(); };
    const auto topLevel = [tree, caption] {
        QStringList captions;
        for (int row = 0; row < tree->Model()->rowCount(); ++row)
            captions << caption(tree->Model()->index(row, 0));
        return captions;
    };
    // The drafts node stands above the companies and is the one selected at the start.
    EXPECT_EQ(topLevel(), QStringList({"Rozpracované", "Alfa", "Beta"}));
    EXPECT_EQ(caption(tree->SelectedNode()), QStringLiteral("Rozpracované"));
    // The width is read only after the queued layout work has run. With these short names the tree
    // takes 160 pixels.
    QCoreApplication::processEvents();
    EXPECT_EQ(tree->width(), 160);
    EXPECT_EQ(tree->geometry().top(), 110);

    // A company added through the change notification appears; the tree
    // widens for its name as far as 200 pixels.
    AddSubjects({{QStringLiteral("Společnost s opravdu velmi dlouhým jménem"), 0}});
    // Adding the row alone does not tell the window. NotifyChanges does, inside a transaction the
    // test commits, and the events pumped afterwards let the tree follow.
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    Dbase()->NotifyChanges(transaction.get());
    transaction->Commit();
    QCoreApplication::processEvents();
    EXPECT_EQ(topLevel().size(), 4);
    EXPECT_EQ(tree->width(), 200);

    // Row 1 is Alfa. The reload below does not keep this selection but returns to the drafts node.
    tree->SelectNode(tree->Model()->index(1, 0), false);
    const PureRef<YDbaseTransactionControl> again = Connection()->NewTransaction();
    again->ExecuteSql(QStringLiteral("SELECT Count(*) FROM Subjects"));
    FForm->ReloadSummary(again.get());
    // ReloadSummary reads within the transaction it is given and leaves it open, so committing
    // stays with the caller.
    EXPECT_TRUE(again->InTransaction());
    again->Commit();
    EXPECT_EQ(caption(tree->SelectedNode()), QStringLiteral("Rozpracované"));
}

TEST_F(MainFormTest, TheWindowStaysWhereItIsWhileAnActivityRuns)
{
    FForm->setGeometry(140, 100, 900, 620);
    QCoreApplication::processEvents();
    // Read back after the events have run instead of comparing with the literals, since the window
    // system may adjust the requested place.
    const QRect placed = FForm->geometry();
    // Changing the flags of a visible window makes Qt hide it until it is shown again. A correct
    // geometry afterwards would not reveal that flicker, so the hide events themselves are
    // counted.
    const TEventCounter hides(FForm.get(), QEvent::Hide);

    FForm->StartActivity(QStringLiteral("Zálohování dat"));
    QCoreApplication::processEvents();
    // The close button is taken away for the length of the activity and comes back when it stops.
    EXPECT_FALSE(FForm->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(FForm->geometry(), placed);
    FForm->StopActivity();
    QCoreApplication::processEvents();
    EXPECT_TRUE(FForm->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(FForm->geometry(), placed);
    EXPECT_TRUE(FForm->isVisible());
    EXPECT_EQ(hides.Count(), 0) << "the window left the screen";
}

TEST_F(MainFormTest, CompaniesMenuOffersTheMergeOnlyForSeveralCompanies)
{
    // Asks for the list on every call, because a list fetched earlier is immutable and would not
    // show a company removed since.
    const auto captions = [this] {
        QStringList result;
        const PureRef<YImmutableUserCommandList> commands = FForm->CompaniesCommands();
        for (int i = 0; i < commands->GetCount(); ++i)
            result.append(commands->GetItem(i)->GetCaption());
        return result;
    };
    // With two companies the merge entry sits between the add entry and the names. With one left
    // below, there is nothing to merge and the entry is gone.
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Přidat firmu..."), QStringLiteral("Sloučit firmy..."),
                                       QStringLiteral("Alfa"), QStringLiteral("Beta")}));
    // The row is deleted behind the window's back, so the notification that follows is needed
    // before the menu can change.
    Execute({QStringLiteral("DELETE FROM Subjects WHERE Name = 'Beta'")});
    const PureRef<YDbaseTransactionControl> transaction = Connection()->NewTransaction();
    Dbase()->NotifyChanges(transaction.get());
    transaction->Commit();
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Přidat firmu..."), QStringLiteral("Alfa")}));
}

TEST_F(MainFormTest, HelpLinksWithoutAnAddressAreDisabled)
{
    QSettings settings(FFolders.File(QStringLiteral("help.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Help/SupportMailbox"), QStringLiteral("podpora@example.cz"));
    // The links are read before the commands are asked for, and this file sets nothing but the
    // mailbox.
    LoadHelpLinks(settings);
    const PureRef<YImmutableUserCommandList> commands = FForm->HelpCommands();
    ASSERT_EQ(commands->GetCount(), 5);
    // Item 0 finds no address in the file and is disabled. Item 4, the version and licence entry,
    // is enabled although the file has nothing for it.
    EXPECT_FALSE(commands->GetItem(0)->GetEnabled());
    EXPECT_EQ(commands->GetItem(4)->GetCaption(), QStringLiteral("Informace o verzi a licenci..."));
    EXPECT_TRUE(commands->GetItem(4)->GetEnabled());
    EXPECT_TRUE(commands->GetItem(2)->GetEnabled());
    EXPECT_EQ(commands->GetItem(2)->GetGroup(), QStringLiteral("MiddleGroup"));
    // A file that does not exist yields no keys, so this empties the shared links again for the
    // tests that follow.
    LoadHelpLinks(QSettings(FFolders.File(QStringLiteral("none.ini")), QSettings::IniFormat));
}

TEST_F(MainFormTest, TheBandSwitchesTheUserOrEndsWithoutOne)
{
    EXPECT_TRUE(FForm->PromptsFrame()->UserName().isEmpty()) << "one user shows no band";
    // The new user lands at index 1, behind the default user from SetUp.
    FUsers->Users().Add().SetName(QStringLiteral("Eva"));
    int asked = 0;
    bool logIn = true;
    // Answers the login in place of the dialog. It captures locals of this test by reference, so
    // it has to be unregistered before the test returns.
    LoginDialogService.Set([&](TUsersManager& users) {
        ++asked;
        // The switch logs the current user out before it asks, so nobody is logged in at this
        // point.
        EXPECT_FALSE(users.IsLoggedIn());
        if (logIn)
            users.Login(1);
        return logIn;
    });
    PureNew<TUserSwitchCommand>(*FUsers)->Execute();
    EXPECT_EQ(FForm->PromptsFrame()->UserName(), QStringLiteral("Eva"));
    ASSERT_TRUE(FForm->PromptsFrame()->UserLabel());
    EXPECT_TRUE(FForm->PromptsFrame()->UserLabel()->toolTip().contains(QStringLiteral("uživatel je Eva.")));
    // Refusing the login leaves no user to go on with, and the window closes instead of returning
    // to the previous one.
    logIn = false;
    PureNew<TUserSwitchCommand>(*FUsers)->Execute();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(FForm->isVisible());
    LoginDialogService.Set(nullptr);
}

namespace {

// A bare receiver whose method has the signature of the change event, used to count notifications.
struct TChangeCounter
{
    void Changed(YPureObject*, YDbaseTransaction*) { ++Count; }
    int Count = 0;
};

} // namespace

TEST_F(MainFormTest, UserSetupSetsTheCertificateWritesTheSettingsAndNotifiesOnce)
{
    // The fixture only names the setup folder. It has to exist before the command can write the
    // settings there.
    ASSERT_TRUE(QDir().mkpath(FSetup.Folder()));
    const TestAppPaths paths;
    TWizardScript wizard;
    // The whole path through the certificate wizard is laid down in advance, one step per dialog
    // class in the order they appear: certificate from a file, the file itself, its password,
    // confirmation, and no installation.
    wizard.Then("TWelcomeInfoDlg", WizardSteps::Press("btnNext"))
        .Then("TSelectStoreTypeDlg", WizardSteps::Choose("rbFile"))
        .Then("QFileDialog", WizardSteps::OpenFile(TTestPki::Instance().User().Pkcs12File))
        .Then("TPrivateKeyPasswordDlg", WizardSteps::EnterPassword(TTestPki::Password()))
        .Then("TConfirmCertificateDlg", WizardSteps::Press("btnNext"))
        .Then("TInstallCertificateDlg", WizardSteps::Choose("rbNotInstall"));
    // The click starts the scripted wizard from within the user dialog, and the dialog is accepted
    // after it, so that the chosen certificate is taken over with the user.
    WhenWindowShown<TUserDlg>([](TUserDlg& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("btnSetup"))->click();
        dialog.Accept();
    });
    TChangeCounter changes;
    Dbase()->GetNotifier()->Subscribe(TDbaseChangeEvent(&changes, &TChangeCounter::Changed));
    PureNew<TUserSetupCommand>(*FUsers, FSetup)->Execute();
    // An event built from the same object and method names the subscription to remove. The counter
    // lives on the stack, so it has to be unsubscribed before the test ends.
    Dbase()->GetNotifier()->Unsubscribe(TDbaseChangeEvent(&changes, &TChangeCounter::Changed));
    // Setting the certificate and saving the user together make one notification, so listeners
    // reload once.
    EXPECT_EQ(changes.Count, 1);
    EXPECT_EQ(FUsers->GetLoggedUser()->SigningCertificate()->GetSubjectName().GetCommonName(),
              QStringLiteral("Jan Novák"));
    // The file is read as raw bytes to check two sides: the certificate element was written, and
    // the password does not appear in plain text.
    const QByteArray settings = ReadFile(FSetup.Folder() + TAppSetup::XmlFileName());
    EXPECT_TRUE(settings.contains("<Certificate")) << settings.toStdString();
    EXPECT_FALSE(settings.contains(TTestPki::Password().toUtf8()));
}

TEST_F(MainFormTest, ALoadedFormIsFiledUnderTheChosenCompany)
{
    const QString form = Form();
    // Two dialogs follow one another here, first the file and then the company, and both answers
    // are armed before loading starts.
    WhenWindowShown<QFileDialog>([&form](QFileDialog& dialog) { ChooseFile(dialog, form); });
    ChooseCompany(1);
    FForm->LoadSubmission();
    EXPECT_EQ(FDialogFlags, QList<int>{2});
    EXPECT_EQ(FiledUnder(), QList<QStringList>{{QString::number(FIds[1])}});
    // The folder of the chosen file is remembered with a trailing slash for the next time.
    EXPECT_EQ(FSetup.OpenSetup().LastDocumentFolder, FFolders.Path() + u'/');
    // A document the user picked stays where it is, unlike one handed over, which is deleted after
    // filing.
    EXPECT_TRUE(QFileInfo::exists(form));
    EXPECT_EQ(FForm->DumpFrame()->GetModel()->ItemCount(), 1);
    EXPECT_FALSE(FForm->DumpFrame()->GetEmptyPanel()->isVisible());
}

TEST_F(MainFormTest, TabLeadsFromTheTreeToTheListingAndMarksItsFocusedRow)
{
    const QString form = Form();
    WhenWindowShown<QFileDialog>([&form](QFileDialog& dialog) { ChooseFile(dialog, form); });
    ChooseCompany(0);
    FForm->LoadSubmission();
    TDumpFrame* dump = FForm->DumpFrame();
    ASSERT_EQ(dump->GetModel()->ItemCount(), 1);
    // Qt gives the keyboard focus only within the active window, so the form is made active before
    // the focus is set.
    QApplication::setActiveWindow(FForm.get());
    FForm->SummaryFrame()->Tree()->setFocus(Qt::OtherFocusReason);
    QStringList passed;
    // At most eight presses of Tab, so a focus chain that never reaches the listing fails the test
    // instead of looping for ever. The widgets passed are collected for the failure message.
    for (int i = 0; i < 8 && !dump->GetListing()->hasFocus(); ++i) {
        QWidget* focused = QApplication::focusWidget();
        passed << (focused ? QString::fromLatin1(focused->metaObject()->className()) : QStringLiteral("-"));
        // With no focused widget the key goes to the window itself, which lets the focus enter the
        // chain.
        QTest::keyClick(focused ? focused : FForm.get(), Qt::Key_Tab);
    }
    ASSERT_TRUE(dump->GetListing()->hasFocus()) << passed.join(u' ').toStdString();
    const int row = dump->FocusedRow();
    ASSERT_TRUE(dump->GetModel()->IsItem(row)) << row;

    // The keyboard's row is framed, not only lighter.
    const TDumpListView* listing = dump->GetListing();
    // The rectangle is in viewport coordinates, and so is the grabbed picture, so the row's middle
    // can be used directly as a pixel position.
    const int middle = listing->visualRect(dump->GetModel()->index(row, lcContact)).center().y();
    const QImage shown = listing->viewport()->grab().toImage();
    const QColor list = listing->palette().color(QPalette::Base);
    // A pixel close to the left edge, where the frame runs. It must differ from the empty list and
    // also from the row's own highlight, otherwise the row would be coloured but not framed.
    const QColor edge = shown.pixelColor(6, middle);
    EXPECT_NE(edge, list);
    EXPECT_NE(edge, RowBackground(true, true, false, list));
}

TEST_F(MainFormTest, AHandedOverDocumentIsFiledAndOnlyThenDeleted)
{
    // Closing the company dialog files nothing, and the handed-over file has to survive that or
    // the document would be lost.
    const QString cancelled = CopyToHandOverFolder(Form());
    WhenWindowShown<TSubjectSelectDlg>([](TSubjectSelectDlg& dialog) { dialog.close(); });
    FForm->ReceiveHandOver(cancelled);
    EXPECT_TRUE(FiledUnder().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(cancelled));

    const QString copy = CopyToHandOverFolder(Form());
    ChooseCompany(0);
    FForm->ReceiveHandOver(copy);
    EXPECT_EQ(FiledUnder(), QList<QStringList>{{QString::number(FIds[0])}});
    // Here the filing was stored under Alfa, so the handed-over copy is no longer needed and is
    // removed.
    EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST_F(MainFormTest, InsertedJmhzReportsAreStoredOrTheirErrorShown)
{
    const TTestJehlaCreator jehla;
    // Both files have the same contents, so only their names can make the test creator store one
    // and fail on the other.
    WriteFile(FFolders.File(QStringLiteral("jmhz.xml")), "<po:jmhz/>");
    WriteFile(FFolders.File(QStringLiteral("broken-jmhz.xml")), "<po:jmhz/>");
    EXPECT_TRUE(FForm->InsertDocumentToSend(FFolders.File(QStringLiteral("jmhz.xml")), true));
    EXPECT_FALSE(FForm->InsertDocumentToSend(FFolders.File(QStringLiteral("broken-jmhz.xml")), true));
    // The manager is made once for both files. The first leads to a store and the second to a
    // shown error, matching the results true and false above.
    EXPECT_EQ(jehla.Events,
              (QStringList{QStringLiteral("manager 1"), QStringLiteral("store jmhz.xml"), QStringLiteral("error shown")}));
    // These reports go past the filing window altogether.
    EXPECT_TRUE(FDialogFlags.isEmpty());
}

// Records how the main window starts the update client.
class TRecordingUpgrade : public TPureObject, public virtual YApplicationUpgrade
{
    PURE_CLASS(TRecordingUpgrade, TPureObject, YApplicationUpgrade)
public:
    void StartWizard() override { Calls.append(QStringLiteral("wizard")); }
    void SilentCheck(YApplicationStatistics* statistics, YDbaseTransaction* transaction) override
    {
        // Writes 1 for a pointer that was passed and 0 for null, so "silent 1 1" means that both
        // the statistics and a transaction were given.
        Calls.append(QStringLiteral("silent %1 %2").arg(statistics != nullptr).arg(transaction != nullptr));
    }
    QStringList Calls;
};

TEST_F(MainFormTest, TheUpdateMenuStartsTheWizardAndTheStartIsReported)
{
    // The fixture's window has done its steps after showing before anything is registered.
    for (int i = 0; i < 10; ++i) {
        // Ten rounds with a pause of 20 ms give the delayed steps of the fixture's window about
        // 200 ms to finish. Otherwise they could reach the recorders below and add entries of
        // their own.
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    const auto upgrade = PureNew<TRecordingUpgrade>();
    ApplicationUpgradeService.Set(upgrade);
    const TTestStatistics statistics;
    // A second window is needed, as the fixture's one started before the recorders were in place.
    const PureRef<TMainForm> form = PureNew<TMainForm>(ReferenceCountedOwner(), FSetup, *FUsers, FPaths, FParams);
    form->show();
    // Waits up to about two seconds for the silent check but stops at the first call, so a fast
    // start is not slowed down.
    for (int i = 0; i < 100 && upgrade->Calls.isEmpty(); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    QAction* update = nullptr;
    for (QAction* action : form->findChildren<QAction*>())
        if (action->text() == QStringLiteral("Aktualizovat program..."))
            update = action;
    ASSERT_NE(update, nullptr);
    EXPECT_TRUE(update->isEnabled());
    update->trigger();
    form->close();
    ApplicationUpgradeService.Set(nullptr);
    // The order matters: the silent check comes from the start of the window, the wizard only from
    // the menu entry triggered afterwards.
    EXPECT_EQ(upgrade->Calls, (QStringList{QStringLiteral("silent 1 1"), QStringLiteral("wizard")}));
    EXPECT_EQ(statistics.Recorder->Events, QList<int>{StatisticsEvent::MainWindowStarted});
}

TEST_F(MainFormTest, FilingsAreCountedWithTheirKindsFamily)
{
    const TTestStatistics statistics;
    const TTestJehlaCreator jehla;
    // Gives the test kind a code that can be recognised in the recorded events.
    FFiling.TaxKind->FamilyCode = 501;
    WhenWindowShown<TSubjectSelectDlg>([](TSubjectSelectDlg& dialog) { dialog.close(); });
    // Declining to choose a company makes the insertion fail, and a filing that did not happen is
    // not counted.
    EXPECT_FALSE(FForm->InsertDocumentToSend(Form(), true));
    EXPECT_TRUE(statistics.Recorder->Events.isEmpty());

    ChooseCompany(0);
    EXPECT_TRUE(FForm->InsertDocumentToSend(Form(), true));
    WriteFile(FFolders.File(QStringLiteral("jmhz.xml")), "<po:jmhz/>");
    EXPECT_TRUE(FForm->InsertDocumentToSend(FFolders.File(QStringLiteral("jmhz.xml")), true));
    // Each filing adds two entries, 8 followed by the code of its family. The tax form brings the
    // 501 set above and the report brings 520.
    EXPECT_EQ(statistics.Recorder->Events, (QList<int>{8, 501, 8, 520}));
}

TEST_F(MainFormTest, NewGeneralSubmissionOpensAFreeFormFilingForTheDataBoxes)
{
    // The class has to be registered before the window is asked for such a filing.
    RegisterGeneralSubmissionClass();
    QString presenter;
    QString channel;
    // The findings are copied into locals while the filing window is open, because they are
    // checked after it has been cancelled.
    WhenWindowShown<TSubmissionForm>([&](TSubmissionForm& window) {
        auto* general = window.GetMessageFrame()->GetPresenter()->AsObject<TGeneralMessagePresenter>();
        presenter = general->ClassName();
        channel = general->GetGeneralSubmission()->GetChannel()->GetId();
        general->Cancel();
    });
    FForm->NewGeneralSubmission();
    EXPECT_EQ(presenter, QStringLiteral("TGeneralMessagePresenter"));
    EXPECT_EQ(channel, QStringLiteral("ISDS"));
    // Cancelling the free-form filing leaves no row behind.
    EXPECT_TRUE(FiledUnder().isEmpty());
}

// A new document that tells whether it was made ready as a new one.
class TNewStatementDocument : public TTestFilingDocument
{
    PURE_CLASS(TNewStatementDocument, TTestFilingDocument)
public:
    using TTestFilingDocument::TTestFilingDocument;

    // The base does the real preparation and the flag is raised after it, so the flag also shows
    // that the base call returned.
    void InitNew() override
    {
        TTestFilingDocument::InitNew();
        InitialisedAsNew = true;
    }

    bool InitialisedAsNew = false;
};

// The main window with the new-form dialog registered, a kind of the control
// statement beside the test kinds, and a filing window that records what it
// opens.
class NewFormTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        // Registered before the base builds the window, so that its action for new forms can be
        // enabled from the start.
        NewFormDialogService.Set(ExecuteSelectKindDlg);
        MfdsResponseService.Set([] { return PureRef<YReceivedData>(PureNew<TTestResponse>()); });
        MainFormTest::SetUp();
        FFiling.List->Kinds.push_back(AdaptedSupportKind(QStringLiteral("MFDS_DPH_2024"), [](TKindRow& row) {
            row.Id = QStringLiteral("MFDS_KOHLA_2024");
            row.Family = TKindFamily::Kohla;
            RetitleRow(row, QStringLiteral("Kontrolní hlášení DPH"), QStringLiteral("Kontrolní hlášení"));
            // The entry shown in the dialog is the title followed by this period, hence the
            // leading space: "Kontrolní hlášení DPH (od 2024)".
            row.Period = QStringLiteral(" (od 2024)");
            // The kind makes documents of the recording class, which the stub below relies on when
            // it reads the flag.
            row.DocumentMaker = [](TKindFactory* kind) { return PureRef<YDocument>(PureNew<TNewStatementDocument>(kind)); };
        }));
        // Replaces the stub of the base fixture, so it has to come after the base SetUp, which
        // registers its own. It treats the document as a TNewStatementDocument and therefore fits
        // only filings of the kind added above.
        SubmissionDialogService.Set([this](YPvsSubmission* submission, std::uint8_t flags) {
            FDialogFlags.append(flags);
            FOpenedKind = submission->GetKind()->GetIdentifier();
            FOpenedAsNew = submission->GetDocument()->AsObject<TNewStatementDocument>()->InitialisedAsNew;
            return SubmissionDialogKeep;
        });
    }

    // The base runs first and closes the window while both services are still registered. It also
    // clears the filing stub, which is why that is not repeated here.
    void TearDown() override
    {
        MainFormTest::TearDown();
        MfdsResponseService.Set({});
        NewFormDialogService.Set({});
    }

    // Picks the entry of the text in the new-form dialog once it shows.
    static void ChooseInNewFormDialog(const QString& entry)
    {
        WhenWindowShown<TSelectKindDlg>([entry](TSelectKindDlg& dialog) {
            auto* tree = dialog.findChild<TSelectKindTree*>(QStringLiteral("TreeView"));
            // Searches from the first top row down through all levels for the exact text. The
            // search stops at one hit, so the count below is 0 or 1 and tells whether the entry
            // exists.
            const QModelIndexList found =
                tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, entry, 1,
                                     Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(found.size(), 1) << entry.toStdString();
            tree->setCurrentIndex(found.front());
            dialog.Accept();
        });
    }

    QString FOpenedKind;
    bool FOpenedAsNew = false;
};

TEST_F(NewFormTest, AFormKindOpensANewFilingInTheFilingWindow)
{
    const TTestStatistics statistics;
    EXPECT_TRUE(FForm->NewAction()->isEnabled());
    // The first tool button leads to the same feature and has to be enabled together with the menu
    // action.
    const QList<QAction*> tools = FForm->findChild<QToolBar*>()->actions();
    ASSERT_FALSE(tools.isEmpty());
    EXPECT_EQ(tools.front()->text(), QStringLiteral("Vyplnit"));
    EXPECT_TRUE(tools.front()->isEnabled());

    ChooseInNewFormDialog(QStringLiteral("Kontrolní hlášení DPH (od 2024)"));
    ChooseCompany(1);
    FForm->NewAction()->trigger();
    // A new form is opened with 1, where a loaded document gets 2.
    EXPECT_EQ(FDialogFlags, QList<int>{1});
    EXPECT_EQ(FOpenedKind, QStringLiteral("MFDS_KOHLA_2024"));
    EXPECT_TRUE(FOpenedAsNew) << "the document was not made ready as a new one";
    EXPECT_EQ(FiledUnder(), QList<QStringList>{{QString::number(FIds[1])}});
    // As with loaded documents there are two entries, but the first says that the filing began as
    // a new form.
    EXPECT_EQ(statistics.Recorder->Events, (QList<int>{StatisticsEvent::NewFormFiled, 515}));
}

TEST_F(NewFormTest, TheGeneralKindOpensANewFreeFormFilingAndCancellingNothing)
{
    RegisterGeneralSubmissionClass();
    QString presenter;
    // No company answer is armed here, because the general kind opens its window without asking
    // for one.
    ChooseInNewFormDialog(QStringLiteral("Obecné podání přes datové schránky"));
    WhenWindowShown<TSubmissionForm>([&](TSubmissionForm& window) {
        auto* general = window.GetMessageFrame()->GetPresenter()->AsObject<TGeneralMessagePresenter>();
        presenter = general->ClassName();
        general->Cancel();
    });
    // This path opens a real TSubmissionForm and not the stubbed filing window, so FDialogFlags
    // stays empty although a window was shown.
    FForm->NewAction()->trigger();
    EXPECT_EQ(presenter, QStringLiteral("TGeneralMessagePresenter"));

    // The second round cancels the choice of the kind itself, after which nothing may open or be
    // stored.
    WhenWindowShown<TSelectKindDlg>([](TSelectKindDlg& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    FForm->NewAction()->trigger();
    EXPECT_TRUE(FDialogFlags.isEmpty()) << "the filing window opened";
    EXPECT_TRUE(FiledUnder().isEmpty());
}

} // namespace
