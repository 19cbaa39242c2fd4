/*
 * Runs the program in child processes and judges it by its exit code, its printed lines and the
 * files it leaves. The fixture gives a test its own user folders, and the children started in that
 * test share them, so the settings, log, database and instance socket of one run are what the next
 * one finds. Environment variables steer a child, for example to stay open until a file appears.
 * Tests with several children depend on that order: start, wait for the window line, act, then
 * release or signal the child.
 */
#include "foundation/data/ScramblingKeys.h"
#include "foundation/data/VexCryptoUtils.h"
#include "platform/TRegistryPath.h"
#include "shell/setup/TAppPaths.h"
#include "tests/shell/AppChildProcess.h"
#include "tests/shell/ShellTestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Holds the private folders for the length of one test. The helpers name files in the data folder
// a child will use, so a test can prepare them before the start and inspect them afterwards.
class AppRoadsTest : public ::testing::Test
{
protected:
    QString DataFolder() const { return FFolders.File(QStringLiteral("data/Orbo/Dokalis/")); }
    QString DataFile(const QString& name) const { return DataFolder() + name; }
    // Writes the file again on each call, which matters after a run that was told to delete its
    // source.
    QString Form(const QString& name = QStringLiteral("form.xml")) const
    {
        const QString fileName = FFolders.File(name);
        WriteFile(fileName, "<DPHDP3 period=\"2025\" name=\"Firma\"/>");
        return fileName;
    }
    // The planted file serves as a probe: whether it is still there after a run tells if that
    // start removed it.
    void PlantKeyDictionaries() const
    {
        QDir().mkpath(DataFolder());
        WriteFile(DataFile(QStringLiteral("KeyDictionaries.xml")), "<x/>");
    }
    bool Exists(const QString& name) const { return QFileInfo::exists(DataFile(name)); }

    const TPrivateUserFolders FFolders;
};

TEST_F(AppRoadsTest, InstallerCheckComparesTheRecordedVersion)
{
    const struct
    {
        const char* recorded;
        int exitCode;
    } cases[] = {{"7.0.0.0", 1},     {"6.12.0.0", 1},    {"6.11.202.0", 1}, {"6.11.201.0005", 0},
                 {"6.11.201.9", 0},  {"6.10.999.0", 0},  {nullptr, 0},      {"garbage", 0}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.recorded ? item.recorded : "missing");
        // Removes what the previous case recorded, otherwise the "missing" case would still find a
        // version.
        QFile::remove(RegistryFolder() + QStringLiteral("/HKEY_LOCAL_MACHINE.ini"));
        if (item.recorded)
            TAppPaths::GetInstalledVersionValue().WriteString(QString::fromLatin1(item.recorded));
        PlantKeyDictionaries();
        TChild child(FFolders, {QStringLiteral("/checkbeforeinstall")});
        EXPECT_EQ(child.Finish(), item.exitCode) << child.Output().toStdString();
        EXPECT_TRUE(child.Lines().isEmpty());
        // The check must leave the user's data alone, unlike the other starts in these tests,
        // which remove the planted file.
        EXPECT_TRUE(Exists(QStringLiteral("KeyDictionaries.xml")));
        QFile::remove(DataFile(QStringLiteral("KeyDictionaries.xml")));
    }
    QDir(DataFolder()).removeRecursively();
    // Repeats the check in other letter case and without a data folder, which it must not create.
    TChild child(FFolders, {QStringLiteral("/CheckBeforeInstall")});
    EXPECT_EQ(child.Finish(), 0);
    EXPECT_FALSE(QFileInfo::exists(DataFolder()));
}

TEST_F(AppRoadsTest, InstallAndRegisterRecordTheProgram)
{
    PlantKeyDictionaries();
    TChild reg(FFolders, {QStringLiteral("/Register")});
    EXPECT_EQ(reg.Finish(), 0) << reg.Output().toStdString();
    // This process reads back what the child wrote, since both use the same private registry
    // folder.
    const QString program = TAppPaths::GetAppPathValue().ReadString(QString());
    EXPECT_TRUE(program.endsWith(QStringLiteral("/app_child"))) << program.toStdString();
    // Registering records the path but no version. That is left to the installation below, and the
    // installer check relies on it.
    EXPECT_TRUE(TAppPaths::GetInstalledVersionValue().ReadString(QString()).isEmpty());
    EXPECT_FALSE(Exists(QStringLiteral("KeyDictionaries.xml")));

    TChild install(FFolders, {QStringLiteral("/install")});
    EXPECT_EQ(install.Finish(), 0) << install.Output().toStdString();
    EXPECT_EQ(TAppPaths::GetInstalledVersionValue().ReadString(QString()), QStringLiteral("6.11.201.0005"));
    EXPECT_TRUE(install.Lines().filter(QStringLiteral("MESSAGE")).isEmpty()) << install.Output().toStdString();
    EXPECT_FALSE(Exists(QStringLiteral("Dbase")));
}

TEST_F(AppRoadsTest, ARegistryThatRefusesWritesIsReported)
{
    // A folder where the machine's registry file should be: it cannot be written.
    ASSERT_TRUE(QDir().mkpath(RegistryFolder() + QStringLiteral("/HKEY_LOCAL_MACHINE.ini")));
    TChild reg(FFolders, {QStringLiteral("/Register")});
    // The failure is told in a message, while the exit code stays 0.
    EXPECT_EQ(reg.Finish(), 0);
    const QStringList messages = reg.Lines().filter(QStringLiteral("MESSAGE"));
    ASSERT_EQ(messages.size(), 1) << reg.Output().toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Při registraci aplikace došlo k chybě.")));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Orbo\\Dokalis")));

    TChild install(FFolders, {QStringLiteral("/Install")});
    EXPECT_EQ(install.Finish(), 0);
    const QStringList installMessages = install.Lines().filter(QStringLiteral("MESSAGE"));
    // Installing meets the same obstacle twice and reports it twice, the second time as a failed
    // installation.
    ASSERT_EQ(installMessages.size(), 2) << install.Output().toStdString();
    EXPECT_TRUE(installMessages[1].contains(QStringLiteral("Chyba při instalaci programu.")));
}

TEST_F(AppRoadsTest, ABackupArgumentOnlyShowsTheNotice)
{
    WriteFile(FFolders.File(QStringLiteral("zaloha.DKA")), "DKA10");
    // The second round adds the switch for filing a document, and the backup notice must still win
    // over it. The upper-case extension has to be recognised too.
    for (const QStringList& arguments :
         {QStringList{FFolders.File(QStringLiteral("zaloha.DKA"))},
          QStringList{FFolders.File(QStringLiteral("zaloha.DKA")), QStringLiteral("/InsertDocumentToSend")}}) {
        // Planted anew in each round because the previous child has removed it.
        PlantKeyDictionaries();
        TChild child(FFolders, arguments);
        EXPECT_EQ(child.Finish(), 0);
        const QStringList messages = child.Lines().filter(QStringLiteral("MESSAGE"));
        ASSERT_EQ(messages.size(), 1) << child.Output().toStdString();
        EXPECT_TRUE(messages[0].contains(QStringLiteral("<b>Záloha dat programu Dokalis.</b>")));
        EXPECT_TRUE(messages[0].contains(QStringLiteral("Údržba » Obnovit data ze zálohy")));
        EXPECT_FALSE(Exists(QStringLiteral("Dbase")));
        EXPECT_FALSE(Exists(QStringLiteral("KeyDictionaries.xml")));
    }
}

TEST_F(AppRoadsTest, ADocumentAloneOpensTheEditorWithoutDatabaseOrSettings)
{
    PlantKeyDictionaries();
    TChild child(FFolders, {Form()});
    EXPECT_EQ(child.Finish(), 0) << child.Output().toStdString();
    // Comparing the whole filtered list also proves that the dialog was opened just once.
    EXPECT_EQ(child.Lines().filter(QStringLiteral("SUBMISSIONDIALOG")), QStringList{QStringLiteral("SUBMISSIONDIALOG 2 DPH")});
    EXPECT_TRUE(Exists(QStringLiteral("DokalisEditor.log")));
    // Neither settings file may appear, plain or encrypted, so opening a document leaves no trace
    // of a full start except the log.
    for (const QString& name : {QStringLiteral("Dbase"), QStringLiteral("DokalisSetup.xml"),
                                QStringLiteral("DokalisSetup.enc"), QStringLiteral("KeyDictionaries.xml")})
        EXPECT_FALSE(Exists(name)) << name.toStdString();
}

TEST_F(AppRoadsTest, TheMainApplicationShowsItsWindowAndSavesItsSettings)
{
    PlantKeyDictionaries();
    // An account of earlier settings, with a password, beside the default one.
    WriteFile(DataFile(QStringLiteral("DokalisSetup.xml")),
              "<DokalisSetup Version=\"6.11.201.0005\"><UsersSetup><Users>"
              "<User Name=\"Anna\" Guid=\"{A}\" AutoLogin=\"yes\"><Password EncryptionMethod=\"Simple\">"
              "090108415DC960DC3E520B0D4C</Password></User></Users></UsersSetup></DokalisSetup>");
    TChild child(FFolders, {});
    EXPECT_EQ(child.Finish(), 0) << child.Output().toStdString();
    // Finish has already collected the output, so the line is looked up in it and no waiting takes
    // place.
    EXPECT_EQ(child.WaitForLine(QStringLiteral("MAINWINDOW")), QStringLiteral("MAINWINDOW Dokalis - debug|Firma 1"));
    EXPECT_TRUE(Exists(QStringLiteral("Dbase/Dokalis.fdb")));
    EXPECT_FALSE(Exists(QStringLiteral("KeyDictionaries.xml")));
    const QByteArray settings = ReadFile(DataFile(QStringLiteral("DokalisSetup.xml")));
    // The password was stored with the "Simple" method, and the run must save it again with
    // PBKDF2. The automatic login also has to be recorded as the last one.
    EXPECT_TRUE(settings.contains("EncryptionMethod=\"PBKDF2\"")) << settings.toStdString();
    EXPECT_TRUE(settings.contains("<MainFormSetup")) << settings.toStdString();
    EXPECT_TRUE(settings.contains("LastLoggedUserGuid=\"{A}\"")) << settings.toStdString();
    const QByteArray log = ReadFile(DataFile(QStringLiteral("Dokalis.log")));
    EXPECT_TRUE(log.contains("Dokalis 6.11.201.0005 started")) << log.toStdString();
    // Neither the stored form of the password nor its prompt text may reach the log.
    EXPECT_FALSE(log.contains("090108415DC960DC3E520B0D4C"));
    EXPECT_FALSE(log.contains("Heslo"));
}

TEST_F(AppRoadsTest, TheMainApplicationTakesTheMachineSettingsAndKeepsTheInternetSetup)
{
    const QString machine = FFolders.File(QStringLiteral("machine.ini"));
    // The settings name a roots file that is expected to yield no certificates. The program must
    // report the path as configured and log that the system's authorities are used instead.
    WriteFile(machine, "[Help]\nFaqUrl=https://faq.example\n[Endpoints]\nEpoHost=epo.example:8443\n"
                       "[Channels]\nTrustedRootsFile=/etc/roots.pem\n");
    ASSERT_TRUE(QDir().mkpath(DataFolder()));
    WriteFile(DataFile(QStringLiteral("DokalisSetup.xml")),
              "<DokalisSetup Version=\"6.11.201.0005\"><InternetSetup Version=\"1.0\"><DialUp FromWindows=\"yes\">"
              "<ConnectionName/><Dialling>no</Dialling><HangUp>no</HangUp></DialUp>"
              "<Proxy FromWindows=\"no\"><Protocols><Http Used=\"yes\"><Host>cache.example</Host><Port>3128</Port>"
              "<Authentication Used=\"no\"/></Http></Protocols><Bypass><Mask>*.local</Mask></Bypass></Proxy>"
              "</InternetSetup></DokalisSetup>");
    TChild child(FFolders, {}, {QStringLiteral("CHILD_MACHINE_SETTINGS=") + machine});
    EXPECT_EQ(child.Finish(), 0) << child.Output().toStdString();
    EXPECT_EQ(child.WaitForLine(QStringLiteral("MACHINE")),
              QStringLiteral("MACHINE https://faq.example|epo.example:8443|/etc/roots.pem"));
    const QByteArray log = ReadFile(DataFile(QStringLiteral("Dokalis.log")));
    // The text stops before the reason, which comes from the system and may vary.
    EXPECT_TRUE(log.contains("Trusted roots: the system's authorities only; \"/etc/roots.pem\" of "
                             "\"Channels/TrustedRootsFile\" gives none: "))
        << log.toStdString();
    const QByteArray settings = ReadFile(DataFile(QStringLiteral("DokalisSetup.xml")));
    // The proxy was not changed in this run, so saving the settings must carry its values through
    // unaltered.
    for (const char* kept : {"<Host>cache.example</Host>", "<Port>3128</Port>", "<Mask>*.local</Mask>"})
        EXPECT_TRUE(settings.contains(kept)) << kept << '\n' << settings.toStdString();
}

TEST_F(AppRoadsTest, SeveralUsersLogInThroughTheDialog)
{
    ASSERT_TRUE(QDir().mkpath(DataFolder()));
    WriteFile(DataFile(QStringLiteral("DokalisSetup.xml")),
              "<DokalisSetup Version=\"6.11.201.0005\"><UsersSetup><Users>"
              "<User Name=\"Anna\" Guid=\"{A}\" AutoLogin=\"no\"><Password EncryptionMethod=\"Simple\">"
              "090108415DC960DC3E520B0D4C</Password></User><User Name=\"Petr\" Guid=\"{B}\" AutoLogin=\"no\"/>"
              "</Users></UsersSetup></DokalisSetup>");
    // Scripts two attempts on the account at index 0, a wrong password and then the right one.
    // That gives one error message, and the window then shows Anna as logged in.
    TChild child(FFolders, {}, {QStringLiteral("CHILD_LOGIN=0:spatne;0:HESLO")});
    EXPECT_EQ(child.Finish(), 0) << child.Output().toStdString();
    const QStringList lines = child.Lines();
    // value(0) gives an empty string when no such line was printed, so the comparison fails
    // instead of the index.
    EXPECT_EQ(lines.filter(QStringLiteral("LOGIN ")).value(0), QStringLiteral("LOGIN Anna,Petr"));
    EXPECT_EQ(lines.filter(QStringLiteral("Špatné heslo")).size(), 1) << child.Output().toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("BAND ")), QStringList{QStringLiteral("BAND Anna")});
    const QByteArray settings = ReadFile(DataFile(QStringLiteral("DokalisSetup.xml")));
    EXPECT_TRUE(settings.contains("LastLoggedUserGuid=\"{A}\"")) << settings.toStdString();
    // The password typed into the dialog must not be logged either.
    EXPECT_FALSE(ReadFile(DataFile(QStringLiteral("Dokalis.log"))).contains("HESLO"));
}

TEST_F(AppRoadsTest, ReleaseNotesComeOnceAfterAnUpdateAndNotWithADocumentToSend)
{
    const QString missing = QStringLiteral("SYSTEMBOX Soubor s popisem novinek nebyl nalezen.");
    // Runs a child to its end and counts the boxes it showed.
    const auto boxes = [](TChild& child) {
        EXPECT_EQ(child.Finish(), 0) << child.Output().toStdString();
        return child.Lines().filter(QStringLiteral("SYSTEMBOX")).size();
    };
    {
        // A start that files a document shows no notes, even though no earlier settings exist.
        TChild inserting(FFolders, {Form(), QStringLiteral("/InsertDocumentToSend")});
        EXPECT_EQ(boxes(inserting), 0);
    }
    // Drops what the inserting run saved, so that the next start again finds no settings.
    QFile::remove(DataFile(QStringLiteral("DokalisSetup.xml")));
    {
        TChild first(FFolders, {});
        // The notes file does not exist here, so the single box reports that. It still counts as
        // shown, and the second start stays quiet.
        EXPECT_EQ(boxes(first), 1);
        EXPECT_TRUE(first.Lines().contains(missing)) << first.Output().toStdString();
    }
    TChild second(FFolders, {});
    EXPECT_EQ(boxes(second), 0);
}

TEST_F(AppRoadsTest, AFirstStartAppliesTheCarriedCsszCertificate)
{
    TChild child(FFolders, {});
    EXPECT_EQ(child.Finish(), 0) << child.Output().toStdString();
    const QByteArray settings = ReadFile(DataFile(QStringLiteral("DokalisSetup.xml")));
    // The child program lies beside the test program, so this folder is also the child's own.
    const QString carried = QCoreApplication::applicationDirPath() + QStringLiteral("/Certificates/CsszEncrypt.cer");
    const qsizetype office = settings.indexOf("<Office Id=\"CSSZ\">");
    // Without this check a missing office would give -1, and the search below would run over the
    // whole text.
    ASSERT_GE(office, 0) << settings.toStdString();
    EXPECT_TRUE(settings.mid(office).contains(("<Name>" + carried + "</Name>").toUtf8())) << settings.toStdString();
}

TEST_F(AppRoadsTest, StartingBuildsNoKindAndLoadsNoCodeList)
{
    TChild child(FFolders, {}, {QStringLiteral("CHILD_REAL_FILING=1")});
    EXPECT_EQ(child.Finish(), 0) << child.Output().toStdString();
    // The window line proves that the start got through. Without it, a child that failed early
    // would also have built no kind and would pass.
    EXPECT_FALSE(child.WaitForLine(QStringLiteral("MAINWINDOW")).isEmpty()) << child.Output().toStdString();
    EXPECT_TRUE(child.Lines().filter(QStringLiteral("KIND BUILT")).isEmpty()) << child.Output().toStdString();
    const QByteArray log = ReadFile(DataFile(QStringLiteral("Dokalis.log")));
    EXPECT_FALSE(log.contains("Code list")) << log.toStdString();
}

// The main application cuts a full log only once its window is painted, and
// then as the opening would have: the old lines kept are the last megabyte's
// from a line start, the run's own all follow.
TEST_F(AppRoadsTest, AFullLogIsCutOnceTheWindowShows)
{
    ASSERT_TRUE(QDir().mkpath(DataFolder()));
    QByteArray old;
    // Fills the log to 1.5 MiB, half a megabyte above what may remain. The running number makes
    // each record unique, so the last one can be found again.
    for (int i = 0; old.size() < 1536 * 1024; ++i)
        old += "I 10:00:00.000 | an earlier run's record " + QByteArray::number(i) + "\r\n";
    WriteFile(DataFile(QStringLiteral("Dokalis.log")), old);
    // A test build would empty it.
    TChild child(FFolders, {}, {QStringLiteral("CHILD_TEST_BUILD=0")});
    EXPECT_EQ(child.Finish(), 0) << child.Output().toStdString();
    const QByteArray log = ReadFile(DataFile(QStringLiteral("Dokalis.log")));
    // The last old record marks where the old part ends in the new log, since the cut removes
    // lines from the front.
    const QByteArray lastOld = old.mid(old.lastIndexOf("I 10:00", old.size() - 3));
    const qsizetype oldEnd = log.indexOf(lastOld) + lastOld.size();
    // If the record were missing, indexOf would give -1 and the sum would fall below its length. A
    // sum equal to the length would mean that no older line was kept.
    ASSERT_GT(oldEnd, lastOld.size()) << log.left(300).toStdString();
    const QByteArray keptOld = log.left(oldEnd);
    // What was kept must be an unbroken tail of the old log, starting at a full record.
    EXPECT_TRUE(old.endsWith(keptOld));
    EXPECT_TRUE(keptOld.startsWith("I 10:00:00.000 | an earlier run's record ")) << keptOld.left(100).toStdString();
    EXPECT_LE(keptOld.size(), 1048576);
    // A record is at most 48 bytes here, so moving the cut to the next line start loses less than
    // the 128 allowed. The kept part must lie between 1048449 and 1048576 bytes.
    EXPECT_GT(keptOld.size(), 1048576 - 128);
    EXPECT_TRUE(log.mid(oldEnd).contains(" started")) << log.mid(oldEnd, 500).toStdString();
}

// The new-form dialog over what the program itself registers: until the form
// kinds are registered, only the free-form filing.
TEST_F(AppRoadsTest, TheNewFormDialogOffersTheRegisteredKinds)
{
    TChild child(FFolders, {}, {QStringLiteral("CHILD_NEW_FORM=1")});
    EXPECT_EQ(child.Finish(), 0) << child.Output().toStdString();
    EXPECT_EQ(child.Lines().filter(QStringLiteral("NEWFORM")),
              QStringList{QStringLiteral("NEWFORM Obecné: Obecné podání přes datové schránky")})
        << child.Output().toStdString();
}

TEST_F(AppRoadsTest, NobodyLoggedInClosesTheWindowAndStillSaves)
{
    ASSERT_TRUE(QDir().mkpath(DataFolder()));
    // Two accounts without automatic login need the dialog, and no login is scripted for the
    // child, so nobody gets in.
    WriteFile(DataFile(QStringLiteral("DokalisSetup.xml")),
              "<DokalisSetup Version=\"6.11.201.0005\"><UsersSetup><Users>"
              "<User Name=\"A\" Guid=\"{A}\" AutoLogin=\"no\"/><User Name=\"B\" Guid=\"{B}\" AutoLogin=\"no\"/>"
              "</Users></UsersSetup><Mine/></DokalisSetup>");
    TChild child(FFolders, {});
    EXPECT_EQ(child.Finish(), 0) << child.Output().toStdString();
    const QByteArray settings = ReadFile(DataFile(QStringLiteral("DokalisSetup.xml")));
    // An element the program does not know must survive the saving.
    EXPECT_TRUE(settings.contains("<Mine/>")) << settings.toStdString();
    EXPECT_TRUE(settings.contains("<MainFormSetup")) << settings.toStdString();
}

// A desktop logout, a system shutdown or a plain kill ends the program as
// closing its main window does: the settings saved, the instance's socket
// given up.
TEST_F(AppRoadsTest, AnEndSignalClosesTheMainWindow)
{
    // The stay file is never created in this test, so the child can end only through the signal.
    const QString stay = FFolders.File(QStringLiteral("stay"));
    const QString socket = FFolders.File(QStringLiteral("runtime/Orbo/Orbo-Dokalis-MainApplication"));
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        // With the old settings gone, those found after the signal were written by this run.
        QFile::remove(DataFile(QStringLiteral("DokalisSetup.xml")));
        TChild child(FFolders, {}, {QStringLiteral("CHILD_STAY_FILE=") + stay});
        ASSERT_FALSE(child.WaitForLine(QStringLiteral("MAINWINDOW")).isEmpty()) << child.Output().toStdString();
        ASSERT_TRUE(QFileInfo::exists(socket));
        child.Signal(signalNumber);
        // A process killed by the signal itself would give -1, so 0 shows that it closed in an
        // orderly way.
        EXPECT_EQ(child.Finish(30000), 0) << child.Output().toStdString();
        const QByteArray settings = ReadFile(DataFile(QStringLiteral("DokalisSetup.xml")));
        EXPECT_TRUE(settings.contains("<MainFormSetup")) << settings.toStdString();
        const QByteArray log = ReadFile(DataFile(QStringLiteral("Dokalis.log")));
        // The log goes on from round to round, and the signal's number tells this round's line
        // from earlier ones.
        EXPECT_TRUE(log.contains(QStringLiteral("Signal %1: the main window closes.").arg(signalNumber).toUtf8()))
            << log.toStdString();
        EXPECT_FALSE(QFileInfo::exists(socket));
    }
}

TEST_F(AppRoadsTest, ALaterStartHandsOverToTheFirst)
{
    const QString stay = FFolders.File(QStringLiteral("stay"));
    // The first child keeps its window until the stay file appears, so it is there to receive both
    // later starts.
    TChild first(FFolders, {}, {QStringLiteral("CHILD_STAY_FILE=") + stay});
    ASSERT_FALSE(first.WaitForLine(QStringLiteral("MAINWINDOW")).isEmpty()) << first.Output().toStdString();

    TChild activate(FFolders, {});
    EXPECT_EQ(activate.Finish(), 0);
    // The second start must end without a window of its own, having asked the first to show.
    EXPECT_TRUE(activate.Lines().filter(QStringLiteral("MAINWINDOW")).isEmpty());

    const QString form = Form();
    TChild handOver(FFolders, {form, QStringLiteral("/InsertDocumentToSend"), QStringLiteral("/DeleteSourceFile")});
    EXPECT_EQ(handOver.Finish(), 0) << handOver.Output().toStdString();
    // The source may be deleted by the start that handed it over, while the first instance is
    // still running.
    EXPECT_FALSE(QFileInfo::exists(form));

    // Creating the file releases the first child, which then prints how many submissions it holds.
    // The one counted here came from the other process.
    WriteFile(stay, "");
    EXPECT_EQ(first.WaitForLine(QStringLiteral("SUBMISSIONS")), QStringLiteral("SUBMISSIONS 1")) << first.Output().toStdString();
    EXPECT_EQ(first.Finish(), 0);
    const QByteArray log = ReadFile(DataFile(QStringLiteral("Dokalis.log")));
    EXPECT_TRUE(log.contains("A later start asked for the main window.")) << log.toStdString();
    EXPECT_TRUE(log.contains("A later start handed over")) << log.toStdString();
}

TEST_F(AppRoadsTest, ADocumentThatFailsToBeFiledIsKept)
{
    const QString broken = FFolders.File(QStringLiteral("broken.xml"));
    WriteFile(broken, "<DPHDP3 period=\"2025\" broken=\"structure\"/>");
    TChild child(FFolders, {broken, QStringLiteral("/InsertDocumentToSend"), QStringLiteral("/DeleteSourceFile")});
    EXPECT_EQ(child.Finish(), 0) << child.Output().toStdString();
    EXPECT_EQ(child.Lines().filter(QStringLiteral("MESSAGE")).size(), 1) << child.Output().toStdString();
    EXPECT_EQ(child.WaitForLine(QStringLiteral("SUBMISSIONS")), QStringLiteral("SUBMISSIONS 0"));
    // Deleting was requested, but the document was not filed. Removing the source would lose the
    // user's data.
    EXPECT_TRUE(QFileInfo::exists(broken));

    // The same switches with a sound form do delete the source, so the file above was kept because
    // of the failure.
    const QString form = Form();
    TChild filed(FFolders, {form, QStringLiteral("/InsertDocumentToSend"), QStringLiteral("/DeleteSourceFile")});
    EXPECT_EQ(filed.Finish(), 0) << filed.Output().toStdString();
    EXPECT_EQ(filed.WaitForLine(QStringLiteral("SUBMISSIONS")), QStringLiteral("SUBMISSIONS 1"));
    EXPECT_FALSE(QFileInfo::exists(form));
}

TEST_F(AppRoadsTest, AfterTheFirstWasKilledANewStartIsFirst)
{
    const QString stay = FFolders.File(QStringLiteral("stay"));
    {
        TChild first(FFolders, {}, {QStringLiteral("CHILD_STAY_FILE=") + stay});
        ASSERT_FALSE(first.WaitForLine(QStringLiteral("MAINWINDOW")).isEmpty()) << first.Output().toStdString();
        // SIGKILL gives the program no chance to clean up, so its socket may stay behind. The next
        // start must not take that for a running instance.
        first.Kill();
    }
    TChild next(FFolders, {}, {QStringLiteral("CHILD_STAY_FILE=") + stay});
    EXPECT_FALSE(next.WaitForLine(QStringLiteral("MAINWINDOW")).isEmpty()) << next.Output().toStdString();
    WriteFile(stay, "");
    EXPECT_EQ(next.Finish(), 0);
}

TEST_F(AppRoadsTest, SimultaneousStartsGiveOneMainWindow)
{
    const QString stay = FFolders.File(QStringLiteral("stay"));
    // The database exists first, so that the starts race only for the instance.
    {
        TChild prepare(FFolders, {});
        ASSERT_EQ(prepare.Finish(), 0);
    }
    std::vector<std::unique_ptr<TChild>> children;
    for (int i = 0; i < 4; ++i)
        children.push_back(std::make_unique<TChild>(FFolders, QStringList{},
                                                    QStringList{QStringLiteral("CHILD_STAY_FILE=") + stay}));
    // Counts the children whose processes have ended.
    const auto ended = [&children] {
        return std::count_if(children.begin(), children.end(), [](const auto& child) { return !child->Running(); });
    };
    QElapsedTimer timer;
    timer.start();
    while (ended() < 3 && timer.elapsed() < 60000) {
        // QProcess learns of an ended child through the event loop. Without this, Running() would
        // keep its old answer and the loop would run to its full minute.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    // The fourth child is the winner, held open by the missing stay file. Releasing it before the
    // others have given up would let one of them become first in turn.
    EXPECT_EQ(ended(), 3);
    WriteFile(stay, "");
    int windows = 0;
    for (const auto& child : children) {
        child->Finish();
        // Counts over all four children, so a loser that opened a window before ending would be
        // noticed too.
        windows += child->Lines().filter(QStringLiteral("MAINWINDOW")).size();
    }
    EXPECT_EQ(windows, 1);
}

} // namespace

TEST_F(AppRoadsTest, RegisteringMakesTheDesktopOpenTheProgramsFiles)
{
    TChild reg(FFolders, {QStringLiteral("/Register")});
    EXPECT_EQ(reg.Finish(), 0) << reg.Output().toStdString();
    EXPECT_TRUE(reg.Lines().filter(QStringLiteral("MESSAGE")).isEmpty()) << reg.Output().toStdString();
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/app_child");
    // The command quotes both the program and the file placeholder, so paths with spaces stay
    // whole.
    EXPECT_EQ(TRegistryPath({TRegistryRoot::ClassesRoot, QStringLiteral("\\DokalisArchive\\shell\\open\\command"),
                             QString()})
                  .ReadString(QString()),
              QString(u'"' + program + QStringLiteral("\" \"%1\"")));

    // The refreshed MIME database names the document type for the pattern.
    const QByteArray globs = ReadFile(FFolders.File(QStringLiteral("data/mime/globs2")));
    // A line of globs2 has the form weight:type:pattern. The leading colon leaves the weight open
    // while pinning the full type name.
    EXPECT_TRUE(globs.contains(":application/x-dokalis-document:*.dkp")) << globs.toStdString();
    EXPECT_TRUE(globs.contains(":application/x-dokalis-archive:*.dka")) << globs.toStdString();
    EXPECT_TRUE(QFileInfo::exists(FFolders.File(QStringLiteral("data/mime/application/x-dokalis-document.xml"))));

    const QString entry = QString::fromUtf8(ReadFile(FFolders.File(QStringLiteral("data/applications/dokalis.desktop"))));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nMimeType=application/x-dokalis-document;application/x-dokalis-archive;\n")))
        << entry.toStdString();
    // Takes the program out of its quotes for comparison, and also requires "%f", by which the
    // desktop passes one file.
    const QRegularExpressionMatch exec = QRegularExpression(QStringLiteral("\nExec=\"([^\"]*)\" %f\n")).match(entry);
    ASSERT_TRUE(exec.hasMatch()) << entry.toStdString();
    EXPECT_EQ(exec.captured(1), program);

    // What the desktop starts for a backup: the program with the file.
    const QString backup = FFolders.File(QStringLiteral("zaloha.dka"));
    WriteFile(backup, "DKA10");
    // Starts the program as that entry would, so registration and the handling of a backup
    // argument are checked together.
    TChild opened(FFolders, {backup});
    EXPECT_EQ(opened.Finish(), 0);
    const QStringList messages = opened.Lines().filter(QStringLiteral("MESSAGE"));
    ASSERT_EQ(messages.size(), 1) << opened.Output().toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("<b>Záloha dat programu Dokalis.</b>")));
}

TEST_F(AppRoadsTest, TheRunsCountsStayInTheSettings)
{
    const QString form = Form();
    // Loads a form and sets the result of its submission through the environment, so the counters
    // come out the same in every run of the test.
    TChild child(FFolders, {}, {QStringLiteral("CHILD_LOAD_FILE=") + form, QStringLiteral("CHILD_SUBMISSION_RESULT=131")});
    EXPECT_EQ(child.Finish(), 0) << child.Output().toStdString();
    EXPECT_EQ(child.WaitForLine(QStringLiteral("SUBMISSIONS")), QStringLiteral("SUBMISSIONS 1")) << child.Output().toStdString();
    const QByteArray settings = ReadFile(DataFile(QStringLiteral("DokalisSetup.xml")));
    for (const char* counter : {"<Counter Id=\"1\" Value=\"1\"/>", "<Counter Id=\"9\" Value=\"1\"/>",
                                "<Counter Id=\"501\" Value=\"1\"/>"})
        EXPECT_TRUE(settings.contains(counter)) << counter << "\n" << settings.toStdString();
    // Counter 8 must be absent altogether, not merely zero.
    EXPECT_FALSE(settings.contains("<Counter Id=\"8\"")) << settings.toStdString();

    // The next run counts on from there; no agent takes the record.
    TChild next(FFolders, {});
    EXPECT_EQ(next.Finish(), 0) << next.Output().toStdString();
    const QByteArray nextSettings = ReadFile(DataFile(QStringLiteral("DokalisSetup.xml")));
    // Counter 1 goes up with the second run, while 501 keeps its value because nothing was loaded
    // this time. Both must have been read from the saved settings.
    EXPECT_TRUE(nextSettings.contains("<Counter Id=\"1\" Value=\"2\"/>")) << nextSettings.toStdString();
    EXPECT_TRUE(nextSettings.contains("<Counter Id=\"501\" Value=\"1\"/>")) << nextSettings.toStdString();
}

// The data folder holds the database, the log and the settings of every
// company: other users of the machine see none of it.
TEST_F(AppRoadsTest, TheDataFolderTheLogAndTheSettingsAreTheUsersOnly)
{
    TChild child(FFolders, {});
    EXPECT_EQ(child.Finish(), 0) << child.Output().toStdString();
    // The folder also needs the execute right, without which its owner could not reach the files
    // in it.
    EXPECT_EQ(AccessBits(DataFolder()), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const QString& name : {QStringLiteral("Dokalis.log"), QStringLiteral("DokalisSetup.xml")})
        EXPECT_EQ(AccessBits(DataFile(name)), QFile::ReadOwner | QFile::WriteOwner) << name.toStdString();
}

// Settings that cannot be written when the program ends are reported in
// Czech, and the settings of the earlier run stay as they were.
TEST_F(AppRoadsTest, SettingsThatCannotBeSavedAtTheEndAreReported)
{
    ASSERT_TRUE(QDir().mkpath(DataFolder()));
    // The earlier settings exist only in encrypted form. They are kept in a variable so that the
    // file can be compared byte for byte at the end.
    const QByteArray earlier =
        SimpleEncrypt(ScramblingKey(TScramblingKey::SetupFile),
                      "<DokalisSetup Version=\"6.11.201.0005\"><Earlier/></DokalisSetup>", stfHex);
    WriteFile(DataFile(QStringLiteral("DokalisSetup.enc")), earlier);
    // A folder where the test build writes its plain settings file.
    ASSERT_TRUE(QDir().mkpath(DataFile(QStringLiteral("DokalisSetup.xml"))));
    TChild child(FFolders, {});
    // Unlike a failed registration, lost settings show in the exit code. The window line below
    // proves that the start itself went well.
    EXPECT_EQ(child.Finish(), 1) << child.Output().toStdString();
    EXPECT_FALSE(child.WaitForLine(QStringLiteral("MAINWINDOW")).isEmpty()) << child.Output().toStdString();
    const QStringList messages = child.Lines().filter(QStringLiteral("MESSAGE"));
    ASSERT_EQ(messages.size(), 1) << child.Output().toStdString();
    // The message must state what failed, name the file and give the reason, here that a folder
    // stands in its place.
    for (const QString& part : {QStringLiteral("Nastavení programu se při jeho ukončení nepodařilo uložit. Soubor"),
                                DataFile(QStringLiteral("DokalisSetup.xml")),
                                QStringLiteral("nelze uložit: na místě souboru je složka.")})
        EXPECT_TRUE(messages[0].contains(part)) << messages[0].toStdString();
    EXPECT_EQ(ReadFile(DataFile(QStringLiteral("DokalisSetup.enc"))), earlier);
}
