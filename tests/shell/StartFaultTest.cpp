/*
 * Checks what a start does when the database is damaged, held by another program or cannot be
 * written. The fixture's tests run the program as a child process on private folders, steer it
 * through environment variables, and judge it by its exit code, the lines it prints and the files
 * left behind. The TDataFault tests stay in this process and check the diagnosis and the message
 * box directly. The usual order is to prepare the files, take a picture of them with DataFiles,
 * run the child to its end and compare.
 */
#include "database/TDbaseConnectionSetup.h"
#include "platform/IBError.h"
#include "shell/setup/TDataFault.h"
#include "store/tools/TDbaseTools.h"
#include "tests/database/DbaseTestSupport.h"
#include "tests/shell/AppChildProcess.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/gui/WhenDialogShown.h"
#include "ui/dialogs/TModalResultList.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Starts of the program whose data cannot be used: the one message they
// show, answered by the test, and what stays on disk.
class StartFaultTest : public ::testing::Test
{
protected:
    // FFolders points XDG_DATA_HOME at its data folder, so this path has to match the place the
    // program uses below that.
    QString DataFolder() const { return FFolders.File(QStringLiteral("data/Orbo/Dokalis")); }
    QString DbaseFolder() const { return DataFolder() + QStringLiteral("/Dbase"); }
    QString Database() const { return DbaseFolder() + QStringLiteral("/Dokalis.fdb"); }

    // A database of the program, made by a start of it.
    QByteArray CreateDatabase()
    {
        // The database is read only after Finish has given the exit code, so the child no longer
        // writes to it.
        TChild child(FFolders, {});
        EXPECT_EQ(child.Finish(), 0) << child.Output().toStdString();
        return ReadFile(Database());
    }

    // The names and contents of every file under the data folder.
    QMap<QString, QByteArray> DataFiles() const
    {
        // Comparing two of these maps shows an added, a removed and a changed file alike. A
        // missing data folder gives an empty map, empty folders are not seen, and a file that
        // cannot be opened counts as one without content.
        QMap<QString, QByteArray> files;
        QDirIterator it(DataFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString name = it.next();
            // The log tells what happened; it is the one file a start writes.
            if (!name.endsWith(QStringLiteral(".log")))
                files.insert(name, ReadFile(name));
        }
        return files;
    }

    // The lines of the message dialog's showings.
    static QStringList Messages(TChild& child) { return child.Lines().filter(QStringLiteral("MESSAGE ")); }

    // A message of the error kind, in Czech, naming the folder.
    static void ExpectFaultMessage(const QString& message, const QString& folder, const QString& cause)
    {
        // These expectations do not stop the calling test. The cause needs to be only a part of
        // the message, so callers pass the words that tell one fault from another.
        EXPECT_TRUE(message.startsWith(QStringLiteral("MESSAGE 1 "))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("Program nemůže pracovat se svými daty."))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("<b>%1</b>").arg(folder))) << message.toStdString();
        EXPECT_TRUE(message.contains(cause)) << message.toStdString();
    }

    // Lives as long as the fixture, so every child a test starts works on the same folders, and a
    // later start finds what an earlier one left.
    const TPrivateUserFolders FFolders;
};

} // namespace

TEST_F(StartFaultTest, ADatabaseThatCannotBeReadIsToldOnceAndLeftAsItWas)
{
    const QByteArray database = CreateDatabase();
    // With more than 8192 bytes, half the file is at least 4096 bytes long and both cuts below
    // really drop data.
    ASSERT_GT(database.size(), 8192);
    QByteArray random(65536, '\0');
    // The fixed seed gives the same bytes in each run, so a failure can be repeated. bounded(256)
    // yields 0 to 255, the whole range of a byte.
    QRandomGenerator generator(50);
    for (char& byte : random)
        byte = static_cast<char>(generator.bounded(256));
    const struct
    {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"empty", QByteArray()},
        {"truncated", database.left(database.size() / 2)},
        {"first page only", database.left(4096)},
        {"random", random},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // Opening for writing only empties the file first, so nothing of the previous case
        // remains. The picture is taken after this, so it holds the damaged content that the start
        // has to leave alone.
        WriteFile(Database(), item.content);
        const QMap<QString, QByteArray> before = DataFiles();
        // The child answers its message with this result. Cancel means quitting, which ends the
        // start with exit code 1.
        TChild child(FFolders, {}, {QStringLiteral("CHILD_ANSWER=%1").arg(mrCancel)});
        EXPECT_EQ(child.Finish(), 1) << child.Output().toStdString();
        const QStringList messages = Messages(child);
        ASSERT_EQ(messages.size(), 1) << child.Output().toStdString();
        ExpectFaultMessage(messages[0], DbaseFolder(),
                           QStringLiteral("je poškozená, nebo to není databáze programu."));
        EXPECT_TRUE(messages[0].contains(QStringLiteral("Obnovit ze zálohy"))) << messages[0].toStdString();
        // The engine's own words stay for experts, under the details.
        EXPECT_TRUE(messages[0].contains(QStringLiteral("</b>. EIBError: "))) << messages[0].toStdString();
        // The child has already ended, so a main window line would be there by now and a wait of 0
        // is enough.
        EXPECT_TRUE(child.WaitForLine(QStringLiteral("MAINWINDOW"), 0).isEmpty());
        // The start must neither mend nor replace the file, not even the empty one, and must leave
        // no new file beside it.
        EXPECT_EQ(DataFiles(), before);
    }
}

// The read-only folder and the full disk are mounts of the child's own, in a
// namespace of its own; where the system allows none, there is nothing to
// show.
TEST_F(StartFaultTest, AFolderThatCannotBeWrittenIsToldOnceWithWhatToDo)
{
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        GTEST_SKIP() << "no unshare";
    // The folder has to exist before it can be mounted over. The Dbase folder below it is not made
    // here, so both cases are first starts without a database.
    ASSERT_TRUE(QDir().mkpath(DataFolder()));
    const QString folder = DataFolder();
    // The folder is first bound onto itself, because the read-only remount needs a mount point to
    // work on. The full disk is a 1 MB tmpfs that dd fills until it fails; the closing true hides
    // that failure, so that the command after it still runs.
    const struct
    {
        const char* name;
        QString mount;
        // The folder the message has to name: the data folder itself when it is read-only, but the
        // Dbase folder below it when the disk is full.
        QString named;
        QString cause;
    } cases[] = {
        {"read-only data folder",
         QStringLiteral("mount --bind '%1' '%1' && mount -o remount,bind,ro '%1'").arg(folder), folder,
         QStringLiteral("nelze zapisovat: je jen pro čtení")},
        {"full disk",
         QStringLiteral("mount -t tmpfs -o size=1m tmpfs '%1' && { dd if=/dev/zero of='%1/fill' bs=64k 2>/dev/null; "
                        "true; }")
             .arg(folder),
         DbaseFolder(), QStringLiteral("nezbylo volné místo")},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // Builds the command put before the program. The option r maps the user to root in a new
        // user namespace and m gives a mount namespace, so the mounts need no real rights and
        // vanish with the child. The text in then is appended to the mount command, and an empty
        // one runs the mounts alone.
        const auto mounted = [&item](const QString& then) {
            return QStringList{QStringLiteral("unshare"), QStringLiteral("-rm"), QStringLiteral("sh"),
                               QStringLiteral("-c"), item.mount + then};
        };
        {
            // Tries the mounts without the program, so that a system that forbids them is not
            // mistaken for a failing start. The skip returns from the whole test, so the cases
            // after it are not run either.
            TChild probe(FFolders, {}, {}, mounted(QString()));
            if (probe.Finish() != 0)
                GTEST_SKIP() << "no mount of the test's own: " << probe.Output().toStdString();
        }
        const QMap<QString, QByteArray> before = DataFiles();
        // With sh -c the first word after the script becomes $0 and the rest $@, so this exec runs
        // the program with its arguments. It takes the shell's place, and the exit code checked
        // below is the program's own.
        TChild child(FFolders, {}, {}, mounted(QStringLiteral(" && exec \"$0\" \"$@\"")));
        EXPECT_EQ(child.Finish(), 1) << child.Output().toStdString();
        const QStringList messages = Messages(child);
        ASSERT_EQ(messages.size(), 1) << child.Output().toStdString();
        ExpectFaultMessage(messages[0], item.named, item.cause);
        // A restore would have to write to the same folder, so the message must not offer one.
        EXPECT_FALSE(messages[0].contains(QStringLiteral("Obnovit ze zálohy"))) << messages[0].toStdString();
        // Read from outside the child's namespace, where its mounts do not exist.
        EXPECT_EQ(DataFiles(), before);
    }
}

TEST_F(StartFaultTest, TheFaultLeadsToARestoreAndTheProgramGoesOn)
{
    CreateDatabase();
    const QString backup = FFolders.File(QStringLiteral("Zaloha.dka"));
    UseDbaseTestEnvironment();
    {
        // The backup is made by this process while the database is still whole. The block ends the
        // tools' life before the file is overwritten below.
        const auto tools = PureNew<TDbaseTools>();
        tools->SetSetup(PureNew<TDbaseConnectionSetup>(QString(), 0, Database(), QStringLiteral("SYSDBA"), QString()));
        tools->BackupTo(backup, QString());
    }
    WriteFile(Database(), "not a database");

    // No CHILD_ANSWER is given here; the variable names the backup that the child restores from
    // when the fault is shown.
    TChild child(FFolders, {}, {QStringLiteral("CHILD_RESTORE_FILE=") + backup});
    EXPECT_EQ(child.Finish(), 0) << child.Output().toStdString();
    const QStringList messages = Messages(child);
    ASSERT_EQ(messages.size(), 1) << child.Output().toStdString();
    ExpectFaultMessage(messages[0], DbaseFolder(), QStringLiteral("je poškozená"));
    // The same process that told the fault goes on to its main window, and the window's text shows
    // a company, so the restored data were really opened.
    EXPECT_EQ(child.WaitForLine(QStringLiteral("MAINWINDOW")), QStringLiteral("MAINWINDOW Dokalis - debug|Firma 1"));
    EXPECT_NE(ReadFile(Database()), QByteArray("not a database"));
}

// A running program holds the database, and a start with another runtime
// folder (another engine instance, as after a crash) cannot attach: the
// start says the data are in use, offers another try and no restore, and
// the data stay as they were.
TEST_F(StartFaultTest, ADatabaseHeldByAnotherProgramIsInUseNotDamaged)
{
    CreateDatabase();
    const QString stay = FFolders.File(QStringLiteral("stay"));
    // The stay file does not exist yet. The holder keeps running until the test creates it,
    // further down.
    TChild holder(FFolders, {}, {QStringLiteral("CHILD_STAY_FILE=") + stay});
    // Waiting for the main window makes sure that the holder has the database open before the
    // second program starts.
    ASSERT_FALSE(holder.WaitForLine(QStringLiteral("MAINWINDOW")).isEmpty()) << holder.Output().toStdString();
    // Taken while the holder is already running, so the changes made by its own start are not
    // counted against the child.
    const QMap<QString, QByteArray> before = DataFiles();
    // Declared before the children that use it and removed only at the end of the test, so it
    // outlasts them both.
    const TestFolder otherRuntime;

    TChild child(FFolders, {},
                 {QStringLiteral("CHILD_ANSWER=%1").arg(mrCancel),
                  QStringLiteral("XDG_RUNTIME_DIR=") + otherRuntime.Path()});
    EXPECT_EQ(child.Finish(), 1) << child.Output().toStdString();
    const QStringList messages = Messages(child);
    ASSERT_EQ(messages.size(), 1) << child.Output().toStdString();
    ExpectFaultMessage(messages[0], DbaseFolder(), QStringLiteral("právě používá jiný spuštěný program"));
    EXPECT_FALSE(messages[0].contains(QStringLiteral("Obnovit ze zálohy"))) << messages[0].toStdString();
    EXPECT_EQ(DataFiles(), before);

    // Tried again once the other program has ended, the start goes on.
    TChild patient(FFolders, {},
                   {QStringLiteral("CHILD_ANSWER=%1").arg(mrRetry),
                    QStringLiteral("XDG_RUNTIME_DIR=") + otherRuntime.Path()});
    // The message must be seen before the holder is let go. Otherwise the patient start could find
    // the database free at once and the retry would go untested.
    ASSERT_FALSE(patient.WaitForLine(QStringLiteral("MESSAGE ")).isEmpty()) << patient.Output().toStdString();
    // The file's mere existence ends the holder, so it needs no content.
    WriteFile(stay, QByteArray());
    EXPECT_EQ(holder.Finish(), 0) << holder.Output().toStdString();
    // The number of messages is not checked here, since a retry may still meet the database before
    // the holder has let it go.
    EXPECT_EQ(patient.WaitForLine(QStringLiteral("MAINWINDOW")), QStringLiteral("MAINWINDOW Dokalis - debug|Firma 1"))
        << patient.Output().toStdString();
    EXPECT_EQ(patient.Finish(), 0) << patient.Output().toStdString();
}

// What the folder tells decides the cause, the folder named and whether a
// backup is offered.
TEST(TDataFault, TheFolderAndTheErrorGiveTheCause)
{
    const TestFolder folder;
    // Neither this file nor its Dbase folder is created, so the fault has to go up to the parent
    // to find a folder to name. That is why one expected folder serves all the cases.
    const QString database = folder.File(QStringLiteral("Dbase/Dokalis.fdb"));
    const QString existing = folder.File(QStringLiteral("Dokalis.fdb"));
    WriteFile(existing, "damaged");
    const EPureError engine(QStringLiteral("I/O error during \"open\" operation"));
    const EDbaseIsNewerThanApp newer(QStringLiteral("Database version is 6.12.0 but application only supports "
                                                    "versions to 6.11.202."));
    // What the engine answers while another process holds the database.
    const EIBError otherInstance(-902, 335544344,
                                 QStringLiteral("I/O error during \"lock\" operation for file \"Dokalis.fdb\"\n"
                                                "-Database already opened with engine instance, incompatible with "
                                                "current"),
                                 {335544344, 335545107});
    const EIBError lockConflict(-901, 335544345, QStringLiteral("lock conflict on no wait transaction"));
    const struct
    {
        const char* name;
        QString file;
        // False for the log, whose fault is not about the database and so gives Other and no
        // restore, though the error is the same as for the damaged database.
        bool database;
        // A reference keeps the error's real type for the diagnosis, where a copy into
        // std::exception would lose it. The errors are locals declared above the table and outlive
        // it.
        const std::exception& error;
        TDataFaultCause cause;
        // A restore is offered in the database cases except the two where another program holds
        // the data, which are not damaged then.
        bool restore;
        QString text;
    } cases[] = {
        {"damaged database", existing, true, engine, TDataFaultCause::Damaged, true, QStringLiteral("je poškozená")},
        {"newer database", existing, true, newer, TDataFaultCause::NewerData, true,
         QStringLiteral("novější verze programu")},
        {"database neither opened nor created", database, true, engine, TDataFaultCause::Other, true,
         QStringLiteral("nepodařilo otevřít ani vytvořit")},
        {"log", folder.File(QStringLiteral("Dokalis.log")), false, engine, TDataFaultCause::Other, false,
         QStringLiteral("Protokol programu")},
        {"database of another engine instance", existing, true, otherInstance, TDataFaultCause::InUse, false,
         QStringLiteral("Data nejsou poškozená.")},
        {"database locked", existing, true, lockConflict, TDataFaultCause::InUse, false,
         QStringLiteral("právě používá jiný spuštěný program")},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const TDataFault fault = TDataFault::Diagnose(item.file, item.database, item.error);
        EXPECT_EQ(fault.Cause(), item.cause);
        EXPECT_EQ(fault.RestoreMends(), item.restore);
        // Trying again can help only where the cause may pass by itself, so it is expected for
        // InUse and for no other cause.
        EXPECT_EQ(fault.TryingAgainMends(), item.cause == TDataFaultCause::InUse);
        // A missing folder is named by the nearest one that exists.
        EXPECT_EQ(fault.Folder(), QDir::toNativeSeparators(QDir(folder.Path()).absolutePath()));
        EXPECT_TRUE(fault.Message().contains(item.text)) << fault.Message().toStdString();
        EXPECT_TRUE(fault.Message().contains(QStringLiteral("<b>%1</b>").arg(fault.Folder())));
    }
}

// The buttons offer only what mends, and quitting is the default: a restore
// replaces every filing since the backup, so no key pressed in haste makes one.
TEST(TDataFault, TheMessageOffersWhatMendsWithQuittingAsTheDefault)
{
    const TestFolder folder;
    const QString existing = folder.File(QStringLiteral("Dokalis.fdb"));
    WriteFile(existing, "damaged");
    const EPureError damaged(QStringLiteral("I/O error during \"open\" operation"));
    // The text differs from that of the test above while the codes are the same, and the message
    // has to offer another try again.
    const EIBError inUse(-902, 335544344,
                         QStringLiteral("Database already opened with engine instance, incompatible with current"),
                         {335544344, 335545107});
    const struct
    {
        const char* name;
        const std::exception& error;
        QStringList buttons;
        // Ok stands for the restore, Retry for another try and Cancel for quitting; Show has to
        // turn each into its answer.
        TModalResult pressed;
        TDataFaultAnswer answer;
    } cases[] = {
        {"damaged, quit", damaged, {QStringLiteral("&Obnovit ze zálohy..."), QStringLiteral("&Ukončit")}, mrCancel,
         TDataFaultAnswer::Quit},
        {"damaged, restore", damaged, {QStringLiteral("&Obnovit ze zálohy..."), QStringLiteral("&Ukončit")}, mrOk,
         TDataFaultAnswer::Restore},
        {"in use, try again", inUse, {QStringLiteral("&Zkusit znovu"), QStringLiteral("&Ukončit")}, mrRetry,
         TDataFaultAnswer::TryAgain},
        {"in use, quit", inUse, {QStringLiteral("&Zkusit znovu"), QStringLiteral("&Ukončit")}, mrCancel,
         TDataFaultAnswer::Quit},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const TDataFault fault = TDataFault::Diagnose(existing, true, item.error);
        QStringList buttons;
        QString defaultButton;
        // Has to be set up before Show, which returns only when the dialog is done. The function
        // runs while the dialog is up, so the locals it refers to are still alive.
        WhenShown([&](TMessageDialog& dialog) {
            // The search also finds buttons the dialog keeps hidden, so only the visible ones
            // count as offered.
            for (const QPushButton* button : dialog.findChildren<QPushButton*>())
                if (button->isVisible()) {
                    buttons << button->text();
                    if (button->isDefault())
                        defaultButton = button->text();
                }
            // Ends the dialog with the result as if its button had been pressed. The buttons are
            // read before this, since they are no longer visible afterwards.
            dialog.done(item.pressed);
        });
        EXPECT_EQ(fault.Show(item.error), item.answer);
        // findChildren follows the order of creation, not the place on screen, so both lists are
        // sorted and only the set of buttons is compared.
        buttons.sort();
        QStringList expected = item.buttons;
        expected.sort();
        EXPECT_EQ(buttons, expected);
        EXPECT_EQ(defaultButton, QStringLiteral("&Ukončit"));
    }
}
