/*
 * Plays a user through the backup and restore commands and their dialogs, then checks the
 * messages, files and rows that result. The code under test blocks in modal windows, so a test
 * first queues its steps with TUserPlayer and only then makes the blocking call; the steps run
 * from timers inside that call's event loop, while TMessageRecorder notes and dismisses the
 * messages. The first tests need no database. The DbaseBackupRestore fixture registers an open
 * database, a recording main window and private settings as the program's globals, which its tests
 * reach through Run.
 */
#include "store/widgets/TDbaseBackupRestoreCommand.h"
#include "store/widgets/TDbaseBackupSecurityDlg.h"
#include "store/widgets/TDbasePasswordDlg.h"

#include "database/TDbase.h"
#include "database/TDbaseConnectionSetup.h"
#include "foundation/system/VexCommon.h"
#include "foundation/xml/MsXml.h"
#include "store/AppSetup.h"
#include "store/tools/DbaseArchiveEncryption.h"
#include "store/widgets/MainWindow.h"
#include "tests/support/gui/ChooseFile.h"
#include "tests/database/DbaseTestSupport.h"
#include "tests/store/TestKinds.h"
#include "tests/support/TestFolder.h"
#include "ui/dialogs/TMessageDialog.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <zip.h>

namespace {

// A copy taken while the message is up, because one shared dialog object serves every message and
// its kind and text change with the next one.
struct TShownMessage
{
    TMessageDialogKind Kind;
    QString Text;
};

// Every message the program shows while it lives, each answered with OK.
class TMessageRecorder : public QObject
{
public:
    // The filter sits on the one shared message dialog, so a recorder has to exist before the code
    // under test runs; messages shown earlier are not in its list.
    TMessageRecorder() { MessageDialog().installEventFilter(this); }
    ~TMessageRecorder() override { MessageDialog().removeEventFilter(this); }

    QList<TShownMessage> Messages;

    QStringList Texts() const
    {
        QStringList texts;
        for (const TShownMessage& message : Messages)
            texts << message.Text;
        return texts;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The event arrives while the dialog is still being shown. The zero timer puts the answer
        // off until events are processed again, so the dialog is not closed in the middle of its
        // own showing.
        if (event->type() == QEvent::Show) {
            Messages.append({MessageDialog().Kind(), MessageDialog().Texts(TMessageDialogText::Message)});
            QTimer::singleShot(0, this, [] { MessageDialog().done(mrOk); });
        }
        // False passes the event on, so the dialog still handles its own showing.
        return false;
    }
};

// Plays the user's part in the modal windows the code under test opens: each
// expected window is handled once, in the order they come up. A window the
// step leaves open is closed, so that no test can hang.
class TUserPlayer : public QObject
{
public:
    // A step whose window never came leaves its count in FPending, since running out of attempts
    // is otherwise silent. The failure is therefore reported when the player goes out of scope.
    ~TUserPlayer() override { EXPECT_EQ(FPending, 0) << "an expected window was never shown"; }

    // Queues a step and returns at once, so it has to be called before the call that opens the
    // window. Steps for different window types can wait side by side, as each looks for its own
    // type. With 2000 further attempts 5 ms apart a step waits at least 10 seconds before it gives
    // up.
    template <class TWindow>
    void WhenShown(std::function<void(TWindow&)> step)
    {
        ++FPending;
        Poll<TWindow>(std::move(step), 2000);
    }

private:
    // One look at the active modal window per timer shot; when it is not the wanted one, the step
    // moves on into a new shot with one attempt less. A single-shot timer rather than a loop keeps
    // the event loop free to open the window in the meantime.
    template <class TWindow>
    void Poll(std::function<void(TWindow&)> step, int attempts)
    {
        // Passing this as the context drops a waiting shot when the player is destroyed, so no
        // step runs against the locals of a finished test.
        QTimer::singleShot(5, this, [this, step = std::move(step), attempts]() mutable {
            // The cast gives null both when no modal window is up and when another type is in
            // front, such as a message over the dialog; either way the step keeps waiting.
            auto* window = qobject_cast<TWindow*>(QApplication::activeModalWidget());
            if (!window || !window->isVisible()) {
                if (attempts > 0)
                    Poll<TWindow>(std::move(step), attempts - 1);
                return;
            }
            // Counted as handled before the step runs, so a step that stops early at a failed
            // ASSERT is not reported a second time as a window never shown.
            --FPending;
            step(*window);
            // The code under test returns from its modal call only when the window closes, so a
            // step that forgot to close it fails here instead of blocking the whole run.
            if (window->isVisible()) {
                ADD_FAILURE() << "the window is still open";
                window->close();
            }
        });
    }

    // Steps queued and not yet started; it must be back at zero when the player is destroyed.
    int FPending = 0;
};

// Finds a control by its object name at any depth. ASSERT_NE cannot be used in a function that
// returns a value, so a missing or renamed control is reported by name and null is returned.
template <class TControl>
TControl* Control(QWidget& window, const char* name)
{
    auto* control = window.findChild<TControl*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Both texts are compared as beginnings of the shown message, so the program may add more after
// them.
const QString EmptyPasswordMessage = QStringLiteral("Heslo nemůže být prázdné.");
const QString MismatchMessage = QStringLiteral("Heslo a potvrzení hesla nejsou vyplněny stejně.");

// The messages shown, each reduced to whether it begins with the texts.
QStringList Beginnings(const TMessageRecorder& recorder, const QStringList& candidates)
{
    // Keeps the order of the messages and repeats a text that was shown twice. A message that
    // begins with none of the candidates adds nothing to the result.
    QStringList found;
    for (const QString& text : recorder.Texts())
        for (const QString& candidate : candidates)
            if (text.startsWith(candidate))
                found << candidate;
    return found;
}

} // namespace

// All the cases run in a single showing of the dialog: the step below is queued first and runs
// inside ExecuteBackupSecurityDlg, which returns after the last, valid password is accepted.
TEST(DbaseBackupSecurityDlg, InvalidPasswordsKeepTheDialogOpenWithTheirMessages)
{
    struct Case
    {
        const char* name;
        QString password;
        QString confirmation;
        QStringList messages;
    };
    // A password of blanks counts as empty, yet the comparison does not trim: "Tajné " and "Tajné"
    // differ. The third case expects both messages in this order, so the check for an empty
    // password must not end the validation.
    const Case cases[] = {
        {"empty", QString(), QString(), {EmptyPasswordMessage}},
        {"blanks only", QStringLiteral("   "), QStringLiteral("   "), {EmptyPasswordMessage}},
        {"blank and different", QStringLiteral("  "), QString(), {EmptyPasswordMessage, MismatchMessage}},
        {"letter case differs", QStringLiteral("Tajné"), QStringLiteral("tajné"), {MismatchMessage}},
        {"trailing blank differs", QStringLiteral("Tajné "), QStringLiteral("Tajné"), {MismatchMessage}},
    };
    TMessageRecorder recorder;
    TUserPlayer user;
    user.WhenShown<TDbaseBackupSecurityDlg>([&](TDbaseBackupSecurityDlg& dialog) {
        auto* password = Control<QLineEdit>(dialog, "edtPassword");
        auto* confirmation = Control<QLineEdit>(dialog, "edtPasswordConfirmation");
        // The dialog starts with the plain backup chosen, which keeps both edits disabled until
        // rbCrypted is clicked.
        EXPECT_FALSE(password->isEnabled());
        EXPECT_FALSE(confirmation->isEnabled());
        Control<QRadioButton>(dialog, "rbCrypted")->click();
        EXPECT_TRUE(password->isEnabled());
        EXPECT_TRUE(confirmation->isEnabled());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Leaves each case with its own messages alone; without it the expected list would
            // have to grow from case to case.
            recorder.Messages.clear();
            password->setText(c.password);
            confirmation->setText(c.confirmation);
            // The click returns once the messages it caused have been answered by the recorder, so
            // the list is complete on the next line.
            Control<QPushButton>(dialog, "btnOK")->click();
            EXPECT_EQ(Beginnings(recorder, {EmptyPasswordMessage, MismatchMessage}), c.messages);
            for (const TShownMessage& message : recorder.Messages)
                EXPECT_EQ(message.Kind, TMessageDialogKind::Warning);
            EXPECT_TRUE(dialog.isVisible());
        }
        // The blanks around this password have to survive: the value returned below is compared
        // with them included.
        recorder.Messages.clear();
        password->setText(QStringLiteral(" Tajné heslo "));
        confirmation->setText(QStringLiteral(" Tajné heslo "));
        // Enter in an edit chooses the default button.
        QTest::keyClick(confirmation, Qt::Key_Return);
        EXPECT_TRUE(recorder.Messages.isEmpty());
    });

    QString password;
    // Blocks in the dialog's event loop, where the queued step runs; the password is filled in
    // when it returns.
    EXPECT_TRUE(ExecuteBackupSecurityDlg(password));
    EXPECT_EQ(password, QStringLiteral(" Tajné heslo "));
}

// Two outcomes with an empty password are told apart by the result: true means a plain backup,
// false means that the user gave up.
TEST(DbaseBackupSecurityDlg, PlainBackupOrCancelGivesNoPassword)
{
    TMessageRecorder recorder;
    TUserPlayer user;
    // A password typed and then abandoned for the plain backup is not used.
    user.WhenShown<TDbaseBackupSecurityDlg>([](TDbaseBackupSecurityDlg& dialog) {
        Control<QRadioButton>(dialog, "rbCrypted")->click();
        Control<QLineEdit>(dialog, "edtPassword")->setText(QStringLiteral("abc"));
        Control<QRadioButton>(dialog, "rbUncrypted")->click();
        EXPECT_FALSE(Control<QLineEdit>(dialog, "edtPassword")->isEnabled());
        Control<QPushButton>(dialog, "btnOK")->click();
    });
    // Starts with a value so that the check below proves the variable is cleared and not merely
    // left alone.
    QString password = QStringLiteral("previous");
    EXPECT_TRUE(ExecuteBackupSecurityDlg(password));
    EXPECT_EQ(password, QString());

    // The step types a valid, matching password before each way out, so a dialog that accepted
    // instead of cancelling would show up as true with "abc".
    for (const char* way : {"btnCancel", "close", "Escape", "Enter on btnCancel"}) {
        SCOPED_TRACE(way);
        user.WhenShown<TDbaseBackupSecurityDlg>([way](TDbaseBackupSecurityDlg& dialog) {
            Control<QRadioButton>(dialog, "rbCrypted")->click();
            Control<QLineEdit>(dialog, "edtPassword")->setText(QStringLiteral("abc"));
            Control<QLineEdit>(dialog, "edtPasswordConfirmation")->setText(QStringLiteral("abc"));
            const QByteArray action(way);
            if (action == "close") {
                dialog.close();
            } else if (action == "Escape") {
                QTest::keyClick(Control<QLineEdit>(dialog, "edtPassword"), Qt::Key_Escape);
            } else if (action == "Enter on btnCancel") {
                // With the focus on Cancel, Enter must press that button and not the default one,
                // which Enter in an edit chooses.
                Control<QPushButton>(dialog, "btnCancel")->setFocus();
                QTest::keyClick(Control<QPushButton>(dialog, "btnCancel"), Qt::Key_Return);
            } else {
                Control<QPushButton>(dialog, way)->click();
            }
        });
        password = QStringLiteral("previous");
        EXPECT_FALSE(ExecuteBackupSecurityDlg(password));
        EXPECT_EQ(password, QString());
    }
    // Neither the plain choice, made with an unconfirmed password, nor a cancel may run the
    // password checks.
    EXPECT_TRUE(recorder.Messages.isEmpty());
}

TEST(DbasePasswordDlg, RefusesAnEmptyPasswordAndCancelAborts)
{
    TMessageRecorder recorder;
    TUserPlayer user;
    user.WhenShown<TDbasePasswordDlg>([&](TDbasePasswordDlg& dialog) {
        auto* edit = Control<QLineEdit>(dialog, "edtPassword");
        edit->setText(QStringLiteral("  "));
        Control<QPushButton>(dialog, "btnOK")->click();
        // A failed ASSERT leaves just this step; the player then closes the window and the test
        // goes on after the modal call.
        ASSERT_EQ(recorder.Messages.size(), 1);
        EXPECT_EQ(recorder.Messages[0].Kind, TMessageDialogKind::Warning);
        EXPECT_TRUE(recorder.Messages[0].Text.startsWith(EmptyPasswordMessage));
        EXPECT_TRUE(dialog.isVisible());
        edit->setText(QStringLiteral(" Heslo "));
        Control<QPushButton>(dialog, "btnOK")->click();
    });
    QString password;
    EXPECT_TRUE(ExecutePasswordDlg(password));
    EXPECT_EQ(password, QStringLiteral(" Heslo "));

    user.WhenShown<TDbasePasswordDlg>([](TDbasePasswordDlg& dialog) {
        Control<QLineEdit>(dialog, "edtPassword")->setText(QStringLiteral("Heslo"));
        Control<QPushButton>(dialog, "btnCancel")->click();
    });
    // AskRestorePassword turns a cancelled dialog into EAbort, which carries its result out as an
    // exception instead of a false.
    try {
        AskRestorePassword(nullptr, password);
        ADD_FAILURE() << "no abort";
    } catch (const EAbort& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Password request cancelled."));
    }
}

namespace {

// The settings root the shell would register, private to a test.
class TTestAppSetup
{
public:
    TTestAppSetup() : FDocument(TXmlDocument::Create())
    {
        // An empty root, so that the first read finds nothing stored and the exact XML can be
        // compared after a write.
        FDocument.LoadXml(QStringLiteral("<Setup/>"));
        // The getter holds its own TXmlDocument, which refers to the same document as FDocument:
        // what the program writes through the service is seen by Xml().
        AppSetupRootElementService.Set([document = FDocument] { return document.DocumentElement(); });
    }
    // Takes the settings away again, since the service outlives the test and a later one may count
    // on starting without settings.
    ~TTestAppSetup() { AppSetupRootElementService.Set({}); }

    QString Xml() const { return FDocument.DocumentElement().Xml(); }

private:
    TXmlDocument FDocument;
};

} // namespace

TEST(DbaseBackupLastFolder, FallsBackToTheDesktopWhenUnknownOrGone)
{
    // Has to come before setup is created, as this is the case with no settings root registered at
    // all.
    EXPECT_EQ(GetLastFolder(), DesktopFolder()) << "without settings";

    TTestAppSetup setup;
    EXPECT_EQ(GetLastFolder(), DesktopFolder()) << "nothing stored";

    // Held by pointer so that the folder can be deleted in the middle of the test, while its path
    // stays stored in the settings.
    auto folder = std::make_unique<TestFolder>();
    const QString path = folder->Path();
    SetLastFolder(path);
    EXPECT_EQ(GetLastFolder(), path);
    // Storing the same folder again must replace the attribute and not add a second BackupSetup
    // element, which the exact XML below would reveal.
    SetLastFolder(path);
    EXPECT_EQ(setup.Xml(), QStringLiteral("<Setup><BackupSetup LastFolder=\"%1\"/></Setup>").arg(path));

    // Removes the folder from the disk but not from the settings, so the stored path now leads
    // nowhere.
    folder.reset();
    EXPECT_EQ(GetLastFolder(), DesktopFolder()) << "folder deleted";
}

namespace {

// The main window as the commands see it: its busy indicator and its summary.
class TTestMainWindow : public TPureObject, public virtual YMainWindow
{
    PURE_CLASS(TTestMainWindow, TPureObject, YMainWindow, YActivityDisplay)
public:
    void StartActivity(const QString& title) override { Activities << title; }
    void ProcessActivityMessages(YPureObject*) override {}
    void StopActivity() override { ++Stops; }
    void ReloadSummary(YDbaseTransaction* transaction) override
    {
        // Reads the name through the transaction it was handed, so the list shows both how often
        // the summary was reloaded and which data it saw: the restored or the previous ones.
        SummaryNames << transaction->ExecuteSql(QStringLiteral("SELECT Name FROM Subjects"))->GetAsString();
    }
    void HighlightSummaryItems(TSubmissionStorage, YImmutableSubjectList*) override {}
    void HighlightSubject(YImmutableSubject*) override {}
    bool InsertNewSubmission(YPvsSubmission*, int) override { return false; }

    QStringList Activities;
    // Compared with the number of activities started, to show that the busy indicator is ended
    // after a failure as well.
    int Stops = 0;
    // The first subject's name as each reload of the summary saw it.
    QStringList SummaryNames;
};

// A database of the program's current version as the current connection,
// its one subject renamed so that its content can be told apart; the main
// window and the settings registered.
class DbaseBackupRestore : public ::testing::Test
{
protected:
    // The order matters: the environment comes before any database work, and the connection has to
    // be open before Rename can write through it.
    void SetUp() override
    {
        UseDbaseTestEnvironment();
        const PureRef<YDbaseConnectionSetup> setup = PureNew<TDbaseConnectionSetup>(
            QString(), 0, FFolder.File(QStringLiteral("Dbase/Dokalis.fdb")), QStringLiteral("SYSDBA"), QString());
        const PureRef<YDbaseTools> tools = PureNew<TDbaseTools>();
        tools->SetSetup(setup);
        // The test folder is new and holds no database yet, so this creates one of the current
        // version.
        FConnection = tools->InitialConnect(FFolder.File(QStringLiteral("Archive/")));
        // The commands take the connection and the main window from these globals, not from
        // arguments.
        Dbase()->SetConnection(FConnection.get());
        MainWindowService.Set(FWindow);
        Rename(QStringLiteral("Původní data"));
        FBackups.setPath(FFolder.File(QStringLiteral("Zálohy")));
        ASSERT_TRUE(QDir().mkpath(FBackups.path()));
    }

    // Clears the globals before the fixture's members are destroyed, so that nothing registered
    // outlives its test. The connection may already be closed, as after a reopening that failed,
    // hence the check.
    void TearDown() override
    {
        MainWindowService.Set(nullptr);
        Dbase()->SetConnection(nullptr);
        if (FConnection->IsConnected())
            FConnection->Disconnect();
    }

    // Runs one statement with a single :Value parameter in a transaction of its own and commits
    // it, so a backup made afterwards contains the change. The statements used here have no WHERE
    // and touch every row of their table.
    void Update(const QString& sql, const QString& value)
    {
        const PureRef<YDbaseTransactionControl> transaction = FConnection->NewTransaction();
        const PureRef<YDbaseCommand> update = transaction->NewCachedCommand(QString());
        update->SetSql(TDbaseCommandKind::Change, sql);
        update->ParamByName(QStringLiteral("Value"))->SetAsString(value);
        update->Execute();
        transaction->Commit();
    }

    void Rename(const QString& name) { Update(QStringLiteral("UPDATE Subjects SET Name = :Value"), name); }

    QString SubjectName()
    {
        const PureRef<YDbaseTransactionControl> transaction = FConnection->NewTransaction();
        return transaction->ExecuteSql(QStringLiteral("SELECT Name FROM Subjects"))->GetAsString();
    }

    QString BackupFile(const QString& name) const { return FBackups.filePath(name); }

    // Calls the tools directly, without dialogs or the busy indicator, so that preparing a backup
    // leaves no trace in the recorded messages and activities. An empty password makes an
    // unencrypted backup.
    void MakeBackup(const QString& fileName, const QString& password)
    {
        const PureRef<YDbaseTools> tools = PureNew<TDbaseTools>();
        tools->SetSetup(FConnection->GetSetup());
        tools->BackupTo(fileName, password);
    }

    // The user picks the file in the next file dialog.
    void ChooseInFileDialog(const QString& fileName)
    {
        // The file name is captured by value because the step runs later, when this method has
        // long returned.
        FUser.WhenShown<QFileDialog>([fileName](QFileDialog& dialog) {
            ChooseFile(dialog, fileName);
        });
    }

    void AnswerPassword(const QString& password)
    {
        FUser.WhenShown<TDbasePasswordDlg>([password](TDbasePasswordDlg& dialog) {
            Control<QLineEdit>(dialog, "edtPassword")->setText(password);
            dialog.accept();
        });
    }

    // Returns when the command is finished, including the windows it opened, so every answer has
    // to be queued beforehand.
    void Run(TDbaseBackupRestoreMode mode) { PureNew<TDbaseBackupRestoreCommand>(mode)->Execute(); }

    // Members are destroyed in reverse order: FUser first, which reports steps not played, and
    // this folder last, when the connection to the database inside it has been released.
    TestFolder FFolder;
    QDir FBackups;
    PureRef<YDbaseConnection> FConnection;
    const PureRef<TTestMainWindow> FWindow = PureNew<TTestMainWindow>();
    TTestAppSetup FSetup;
    TMessageRecorder FMessages;
    TUserPlayer FUser;
};

} // namespace

TEST_F(DbaseBackupRestore, BackupWritesTheChosenFileAndRemembersItsFolder)
{
    const QDate today = QDate::currentDate();
    // For 1 March 2024 the proposed name would be "Zaloha 2024-03-01.dka".
    const QString proposed = QStringLiteral("Zaloha %1.dka").arg(today.toString(QStringLiteral("yyyy-MM-dd")));
    FUser.WhenShown<TDbaseBackupSecurityDlg>([](TDbaseBackupSecurityDlg& dialog) {
        // OK without touching the choice leaves the plain backup, which is why the file is
        // expected to be unencrypted.
        Control<QPushButton>(dialog, "btnOK")->click();
    });
    FUser.WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(QFileInfo(dialog.selectedFiles().value(0)).fileName(), proposed);
        EXPECT_EQ(dialog.nameFilters().value(0), QStringLiteral("Záloha dat (*.dka)"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zálohování dat"));
        // Typed without an extension; the file must still appear as "Moje záloha.dka".
        ChooseFile(dialog, BackupFile(QStringLiteral("Moje záloha")));
    });
    Run(TDbaseBackupRestoreMode::Backup);

    const QString written = BackupFile(QStringLiteral("Moje záloha.dka"));
    ASSERT_TRUE(QFileInfo::exists(written));
    EXPECT_FALSE(IsEncryptedArchive(written));
    EXPECT_EQ(GetLastFolder(), FBackups.path());
    EXPECT_EQ(FWindow->Activities, QStringList{QStringLiteral("Zálohování dat...")});
    EXPECT_EQ(FWindow->Stops, 1);
    EXPECT_TRUE(FMessages.Messages.isEmpty());
    // A backup leaves the current connection open, so the program can go on working with it.
    EXPECT_TRUE(FConnection->IsConnected());

    // The next backup starts in that folder and can be encrypted.
    FUser.WhenShown<TDbaseBackupSecurityDlg>([](TDbaseBackupSecurityDlg& dialog) {
        Control<QRadioButton>(dialog, "rbCrypted")->click();
        Control<QLineEdit>(dialog, "edtPassword")->setText(QStringLiteral("Heslo"));
        Control<QLineEdit>(dialog, "edtPasswordConfirmation")->setText(QStringLiteral("Heslo"));
        Control<QPushButton>(dialog, "btnOK")->click();
    });
    FUser.WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.directory().absolutePath(), FBackups.path());
        EXPECT_EQ(QFileInfo(dialog.selectedFiles().value(0)).absolutePath(), FBackups.path());
        ChooseFile(dialog, BackupFile(QStringLiteral("Šifrovaná.dka")));
    });
    Run(TDbaseBackupRestoreMode::Backup);
    EXPECT_TRUE(IsEncryptedArchive(BackupFile(QStringLiteral("Šifrovaná.dka"))));
    EXPECT_TRUE(FMessages.Messages.isEmpty());
}

TEST_F(DbaseBackupRestore, BackupFailureIsShownWithItsCause)
{
    FUser.WhenShown<TDbaseBackupSecurityDlg>([](TDbaseBackupSecurityDlg& dialog) {
        Control<QPushButton>(dialog, "btnOK")->click();
    });
    // The folder goes after it was chosen, so the engine cannot write there.
    FUser.WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        ChooseFile(dialog, BackupFile(QStringLiteral("záloha.dka")));
        FBackups.removeRecursively();
    });
    Run(TDbaseBackupRestoreMode::Backup);

    // The backup's failure must give one message, not a second one for the same cause.
    ASSERT_EQ(FMessages.Messages.size(), 1);
    EXPECT_TRUE(FMessages.Messages[0].Text.startsWith(QStringLiteral("Při zálohování došlo k chybě.")));
    EXPECT_EQ(FWindow->Stops, 1);
    EXPECT_TRUE(FConnection->IsConnected());
}

TEST_F(DbaseBackupRestore, RestoreReplacesTheDataAndReloadsTheSummary)
{
    // The backup holds "Původní data". Renaming the subject afterwards makes the live database
    // differ, so finding the old name again proves that the rows were replaced.
    MakeBackup(BackupFile(QStringLiteral("záloha.dka")), QStringLiteral("Heslo"));
    Rename(QStringLiteral("Pozdější data"));

    FUser.WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Obnova dat ze zálohy"));
        ChooseFile(dialog, BackupFile(QStringLiteral("záloha.dka")));
    });
    AnswerPassword(QStringLiteral("Heslo"));
    Run(TDbaseBackupRestoreMode::Restore);

    EXPECT_TRUE(FMessages.Messages.isEmpty()) << FMessages.Texts().join(u'\n').toStdString();
    ASSERT_TRUE(FConnection->IsConnected());
    EXPECT_EQ(SubjectName(), QStringLiteral("Původní data"));
    // One entry, with the restored name: the summary is reloaded once and after the data were
    // replaced.
    EXPECT_EQ(FWindow->SummaryNames, QStringList{QStringLiteral("Původní data")});
    EXPECT_EQ(GetLastFolder(), FBackups.path());
}

TEST_F(DbaseBackupRestore, FailedOrCancelledRestoreKeepsThePreviousData)
{
    MakeBackup(BackupFile(QStringLiteral("šifrovaná.dka")), QStringLiteral("Heslo"));
    QFile notBackup(BackupFile(QStringLiteral("poznámky.txt")));
    ASSERT_TRUE(notBackup.open(QIODevice::WriteOnly));
    notBackup.write("Toto není záloha.");
    notBackup.close();
    // Stamps the database with a version above the supported one just long enough to back it up,
    // then puts the supported version back, so that only the backup looks newer.
    Update(QStringLiteral("UPDATE Info SET DbaseVersion = :Value"), QStringLiteral("9.00.000"));
    MakeBackup(BackupFile(QStringLiteral("novější.dka")), QString());
    Update(QStringLiteral("UPDATE Info SET DbaseVersion = :Value"), SupportedDbaseVersion());
    // Comes after all the backups, so a restore that went through by mistake would bring back
    // "Původní data" and be noticed.
    Rename(QStringLiteral("Pozdější data"));

    struct Case
    {
        const char* name;
        QString file;
        // None: no password is asked for; a null text: the request is cancelled.
        std::optional<QString> password;
        // Parts of the one message shown; empty: nothing is shown.
        QStringList shown;
    };
    // The wrong password differs from the right one in letter case alone. QString() makes an
    // optional that holds a null string, which is not the same as std::nullopt: the first expects
    // the password dialog, the second queues no step for it.
    const Case cases[] = {
        {"wrong password", QStringLiteral("šifrovaná.dka"), QStringLiteral("heslo"),
         {QStringLiteral("Nesprávné heslo pro dešifrování zálohy.")}},
        {"cancelled password", QStringLiteral("šifrovaná.dka"), QString(), {}},
        {"no backup", QStringLiteral("poznámky.txt"), std::nullopt,
         {QStringLiteral("Při obnově dat ze souboru"), QStringLiteral("poznámky.txt")}},
        {"newer program", QStringLiteral("novější.dka"), std::nullopt,
         {QStringLiteral("záloha byla vytvořena v novější verzi programu"),
          QStringLiteral("Údržba » Aktualizovat program")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FMessages.Messages.clear();
        FWindow->SummaryNames.clear();
        ChooseInFileDialog(BackupFile(c.file));
        // The null check comes first, because a null text would otherwise be typed in as an empty
        // password instead of cancelling the dialog.
        if (c.password && c.password->isNull())
            FUser.WhenShown<TDbasePasswordDlg>([](TDbasePasswordDlg& dialog) { dialog.reject(); });
        else if (c.password)
            AnswerPassword(*c.password);
        Run(TDbaseBackupRestoreMode::Restore);

        if (c.shown.isEmpty()) {
            // Cancelling is the user's own choice, so it ends without a message.
            EXPECT_TRUE(FMessages.Messages.isEmpty()) << FMessages.Texts().join(u'\n').toStdString();
        } else {
            ASSERT_EQ(FMessages.Messages.size(), 1);
            for (const QString& part : c.shown)
                EXPECT_TRUE(FMessages.Messages[0].Text.contains(part)) << FMessages.Messages[0].Text.toStdString();
            EXPECT_EQ(FMessages.Messages[0].Kind, TMessageDialogKind::Warning);
        }
        // However the restore ended, the connection has to be open again with the previous rows,
        // and the summary reloaded once from them.
        ASSERT_TRUE(FConnection->IsConnected());
        EXPECT_EQ(SubjectName(), QStringLiteral("Pozdější data"));
        EXPECT_EQ(FWindow->SummaryNames, QStringList{QStringLiteral("Pozdější data")});
    }
}

namespace {

// The current connection whose reopening fails, as when the data folder has
// gone away during the restore.
class TUnreopenableConnection : public TPureObject, public virtual YDbaseConnection
{
    // Passes every call on to the real connection except Reconnect, so the restore can close the
    // database normally and fails just when it wants it back.
    PURE_CLASS(TUnreopenableConnection, TPureObject, YDbaseConnection)
public:
    explicit TUnreopenableConnection(PureRef<YDbaseConnection> connection) : FConnection(std::move(connection)) {}

    int GetUserId() override { return FConnection->GetUserId(); }
    int GetSessionId() override { return FConnection->GetSessionId(); }
    PureRef<YDbaseTransactionControl> NewTransaction() override { return FConnection->NewTransaction(); }
    bool IsConnected() override { return FConnection->IsConnected(); }
    PureRef<YImmutableDbaseConnectionSetup> GetSetup() override { return FConnection->GetSetup(); }
    QString GetConnectGuid() override { return FConnection->GetConnectGuid(); }
    bool Connect(YImmutableDbaseConnectionSetup* setup) override { return FConnection->Connect(setup); }
    bool Reconnect() override { throw EDbaseError(QStringLiteral("The data folder is not available.")); }
    TDbaseEnrollResult Enroll(YDbaseTransaction* transaction, int sessionId) override
    {
        return FConnection->Enroll(transaction, sessionId);
    }
    void Disconnect() override { FConnection->Disconnect(); }
    TIBDatabase* GetDatabase() override { return FConnection->GetDatabase(); }
    PureRef<YDbaseCommandsCache> GetCommandsCache() override { return FConnection->GetCommandsCache(); }

private:
    const PureRef<YDbaseConnection> FConnection;
};

} // namespace

TEST_F(DbaseBackupRestore, FailedReopeningIsShownAndNothingReloads)
{
    MakeBackup(BackupFile(QStringLiteral("šifrovaná.dka")), QStringLiteral("Heslo"));
    // The command now sees the wrapper, while FConnection remains the real connection, through
    // which the test checks the state and TearDown cleans up.
    Dbase()->SetConnection(PureNew<TUnreopenableConnection>(FConnection).get());
    ChooseInFileDialog(BackupFile(QStringLiteral("šifrovaná.dka")));
    // A wrong password makes the restore itself fail too, so two separate failures have to be
    // reported.
    AnswerPassword(QStringLiteral("heslo"));
    Run(TDbaseBackupRestoreMode::Restore);

    // The failed reopening is shown first and the cause of the failed restore second; neither may
    // hide the other.
    ASSERT_EQ(FMessages.Messages.size(), 2) << FMessages.Texts().join(u'\n').toStdString();
    EXPECT_TRUE(
        FMessages.Messages[0].Text.startsWith(QStringLiteral("Databázi se po obnově dat nepodařilo znovu otevřít.")));
    EXPECT_TRUE(FMessages.Messages[1].Text.contains(QStringLiteral("Nesprávné heslo pro dešifrování zálohy.")));
    // With no open connection there is nothing to read the summary from, so it must not be
    // reloaded.
    EXPECT_TRUE(FWindow->SummaryNames.isEmpty());
    EXPECT_FALSE(FConnection->IsConnected());
}

namespace {

// A zip file of the old backups: entry names and their contents.
void WriteZip(const QString& fileName, const QList<std::pair<QByteArray, QByteArray>>& entries)
{
    int error = 0;
    // Creates the file, or empties one that already exists, so no old entries remain in it.
    zip_t* zip = zip_open(QFile::encodeName(fileName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr) << error;
    for (const auto& [name, content] : entries) {
        // The last argument, 0, leaves the buffer with the caller, and libzip reads it as late as
        // zip_close. The contents must live until then, which holds because the loop refers to the
        // entries and does not copy them.
        zip_source_t* source = zip_source_buffer(zip, content.constData(), zip_uint64_t(content.size()), 0);
        ASSERT_GE(zip_file_add(zip, name.constData(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    // The file is written here, so a write error shows in this result and not in the calls that
    // added the entries.
    ASSERT_EQ(zip_close(zip), 0);
}

// A backup of the old file-archive versions whose index names filings
// without their content files.
void WriteOldArchiveBackup(const QString& fileName, int unreadableFilings)
{
    // For 2 the index names missing1.xml and missing2.xml, and for 0 it is an empty Archive
    // element. The zip holds nothing but the index, so every filing named in it is unreadable.
    QByteArray index("<Archive>");
    for (int i = 1; i <= unreadableFilings; ++i)
        index += "<Submission DetailsFileName=\"missing" + QByteArray::number(i) + ".xml\"/>";
    index += "</Archive>";
    WriteZip(fileName, {{"Archive/Archive.xml", index}});
}

} // namespace

TEST_F(DbaseBackupRestore, RestoreOfAnOldArchiveNamesTheFilingsItCouldNotRead)
{
    struct Case
    {
        int unreadable;
        QString shown;
    };
    // Czech has three forms for a count: 1 písemnost, 2 to 4 písemnosti, 5 and more písemností.
    // The cases take one number from each, and zero must show no message.
    const Case cases[] = {
        {0, QString()},
        {1, QStringLiteral("Data byla obnovena, ale 1 písemnost ze staré zálohy nebylo možné načíst.")},
        {3, QStringLiteral("Data byla obnovena, ale 3 písemnosti ze staré zálohy nebylo možné načíst.")},
        {5, QStringLiteral("Data byla obnovena, ale 5 písemností ze staré zálohy nebylo možné načíst.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unreadable);
        FMessages.Messages.clear();
        const QString backup = BackupFile(QStringLiteral("stará%1.zip").arg(c.unreadable));
        WriteOldArchiveBackup(backup, c.unreadable);
        ChooseInFileDialog(backup);
        // No password step is queued, as an old zip backup is not encrypted and the command asks
        // for none.
        Run(TDbaseBackupRestoreMode::Restore);

        ASSERT_TRUE(FConnection->IsConnected());
        // The index names no company, so this name is one the conversion supplies for itself.
        EXPECT_EQ(SubjectName(), QStringLiteral("Firma 1"));
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(FMessages.Messages.isEmpty()) << FMessages.Texts().join(u'\n').toStdString();
        } else {
            ASSERT_EQ(FMessages.Messages.size(), 1);
            // An information and not a warning, because the restore succeeded and replaced the
            // data.
            EXPECT_EQ(FMessages.Messages[0].Kind, TMessageDialogKind::Information);
            EXPECT_TRUE(FMessages.Messages[0].Text.startsWith(c.shown)) << FMessages.Messages[0].Text.toStdString();
        }
    }
}

TEST_F(DbaseBackupRestore, RestoreOfAnOldArchiveCountsAFilingWhoseDocumentHoldsAnEntity)
{
    const TTestFilingServices filing;
    // Builds a filing's XML from an optional document type and a company name. The bad filing gets
    // a DOCTYPE that declares the entity n and uses &n; as its name; the good ones have no DOCTYPE
    // and the plain name "Alfa".
    const auto content = [](const QByteArray& doctype, const QByteArray& name) -> QByteArray {
        return doctype + "<Podani><Document><DPHDP3 period=\"2025\" id=\"111\" name=\"" + name +
               "\"/></Document></Podani>";
    };
    QList<std::pair<QByteArray, QByteArray>> entries;
    QByteArray index("<Archive><Folder Name=\"Archiv dokumentů\">");
    // The bad filing stands between two good ones, so that the count below also shows that reading
    // goes on after it.
    for (const QByteArray& id : {QByteArray("good1"), QByteArray("entity"), QByteArray("good2")}) {
        // The three index entries differ in their id alone, so a filing can be left out for
        // nothing but its document.
        index += "<Submission DetailsFileName=\"" + id + ".xml\" Kind=\"DPH\" Status=\"Finished\" ResultCode=\"OK\" "
                 "SubmitTimeStamp=\"05.03.2010-10:00:00.000\" CorrelationId=\"" + id + "\"/>";
        entries.append({"Archive/" + id + ".xml", id == "entity"
                                                      ? content("<!DOCTYPE Podani [<!ENTITY n \"Beta\">]>", "&n;")
                                                      : content(QByteArray(), "Alfa")});
    }
    index += "</Folder></Archive>";
    entries.append({"Archive/Archive.xml", index});
    const QString backup = BackupFile(QStringLiteral("stará.zip"));
    WriteZip(backup, entries);
    ChooseInFileDialog(backup);
    Run(TDbaseBackupRestoreMode::Restore);

    ASSERT_TRUE(FConnection->IsConnected());
    EXPECT_EQ(SubjectName(), QStringLiteral("Alfa"));
    const PureRef<YDbaseTransactionControl> transaction = FConnection->NewTransaction();
    // Two of the three filings are stored; the one with the entity is missing here and is the 1
    // that the message below counts.
    EXPECT_EQ(transaction->ExecuteSql(QStringLiteral("SELECT COUNT(*) FROM Submissions"))->GetAsInteger(), 2);
    transaction->Commit();
    ASSERT_EQ(FMessages.Messages.size(), 1) << FMessages.Texts().join(u'\n').toStdString();
    EXPECT_TRUE(FMessages.Messages[0].Text.startsWith(
        QStringLiteral("Data byla obnovena, ale 1 písemnost ze staré zálohy nebylo možné načíst.")))
        << FMessages.Messages[0].Text.toStdString();
}
