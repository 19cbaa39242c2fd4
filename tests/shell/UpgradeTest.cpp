/*
 * Tests how the program prepares and controls runs of its upgrade module: the check of product
 * data, the schedule of the silent check, the context file, the lock file and the messages from a
 * running agent. The fixture gives each test private user folders and a manager with valid product
 * data, and tests then change single fields. Most tests are tables whose rows run through the same
 * steps, so state left by one row is reset before the next. The last tests go through the public
 * start calls and look for side effects: files, child processes and windows.
 */
#include "foundation/text/DateTimeText.h"
#include "platform/TRegistryPath.h"
#include "shell/upgrade/TOrboUpgradePromotionDlg.h"
#include "shell/upgrade/TProductSetup.h"
#include "shell/upgrade/TRunningFileLock.h"
#include "shell/upgrade/TUpgradeManager.h"
#include "shell/upgrade/TXmlBuilder.h"
#include "tests/shell/ShellTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QPushButton>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

const QString AgentKey = TProductSetup::KeyOf(QStringLiteral("CZ"), QStringLiteral("Dokalis"));

// Writes one value under the current user's agent key, the place the schedule test and the start
// test set up the agent's settings.
void WriteAgentValue(const char* name, const QString& text)
{
    TRegistryPath{TRegistryRoot::CurrentUser, AgentKey, QString::fromLatin1(name)}.WriteString(text);
}

// The children the test's process has started, from the kernel's lists.
QStringList ChildProcesses()
{
    // Linux lists a child under the thread that started it, so the lists of all threads are
    // joined. The lists hold process numbers separated by spaces; empty parts are dropped so that
    // a thread without children adds nothing.
    QStringList children;
    QDirIterator tasks(QStringLiteral("/proc/self/task"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (tasks.hasNext())
        children += QString::fromLatin1(ReadFile(tasks.next() + QStringLiteral("/children"))).split(u' ', Qt::SkipEmptyParts);
    return children;
}

class UpgradeTest : public ::testing::Test
{
protected:
    // Leaves the manager with data that CheckProduct accepts, so a test that expects a refusal has
    // to spoil one field itself. The context folder is created here because tests look into it or
    // expect files in it.
    UpgradeTest()
    {
        FManager.ProductName = QStringLiteral("Dokalis");
        FManager.ProductVersion = {6, 11, 201};
        FManager.ContextFolder = FFolders.File(QStringLiteral("context"));
        QDir().mkpath(FManager.ContextFolder);
    }

    // Declared before the manager, so the folders exist when the constructor asks for a path and
    // are removed only after the manager is gone.
    const TPrivateUserFolders FFolders;
    TUpgradeManager FManager;
};

} // namespace

TEST_F(UpgradeTest, TheProductIsCheckedBeforeEveryStart)
{
    // The rows mark the limits of the version: 98.99.9999 passes, while 99.0.0, 1.100.0 and
    // 1.0.10000 are each one step too high in one part, and 0.0.0 is refused. The language is
    // case-sensitive, so "cz" fails. The last row is wrong in all three fields and expects the
    // language to be reported, which fixes the order of the checks.
    const struct
    {
        const char* language;
        const char* name;
        TProductVersion version;
        // Null marks a row that must pass; otherwise this is the text expected after the common
        // Czech prefix.
        const char* reason;
    } cases[] = {
        {"CZ", "Dokalis", {6, 11, 201}, nullptr},
        {"SK", "Dokalis", {1, 0, 0}, nullptr},
        {"CZ", "Dokalis", {98, 99, 9999}, nullptr},
        {"EN", "Dokalis", {6, 11, 201}, "Language identifier \"EN\" is not valid."},
        {"cz", "Dokalis", {6, 11, 201}, "Language identifier \"cz\" is not valid."},
        {"CZ", "", {6, 11, 201}, "Product name \"\" is not valid."},
        {"CZ", "Dokalis", {0, 0, 0}, "Product version \"0.0.0\" is not valid."},
        {"CZ", "Dokalis", {99, 0, 0}, "Product version \"99.0.0\" is not valid."},
        {"CZ", "Dokalis", {1, 100, 0}, "Product version \"1.100.0\" is not valid."},
        {"CZ", "Dokalis", {1, 0, 10000}, "Product version \"1.0.10000\" is not valid."},
        {"EN", "", {0, 0, 0}, "Language identifier \"EN\" is not valid."},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.reason ? item.reason : "valid");
        FManager.Language = QString::fromLatin1(item.language);
        FManager.ProductName = QString::fromLatin1(item.name);
        FManager.ProductVersion = item.version;
        try {
            FManager.CheckProduct();
            // Reached only when nothing was thrown, so a row with a reason fails here.
            EXPECT_EQ(item.reason, nullptr);
        } catch (const EUpgradeManagerError& error) {
            // Stops the test if a valid row is refused, before the null reason is used as text.
            ASSERT_NE(item.reason, nullptr);
            EXPECT_EQ(error.Message(), QString(QStringLiteral("Chybné údaje o produktu: ") + QString::fromUtf8(item.reason)));
        }
    }
}

// The interval counts calendar days, not hours. With a visit on 1 March at 10:00 and an interval
// of 7, the check is not due on 7 March at 23:59:59.999 but is due on 8 March at 00:00:01, though
// only 6 days and 14 hours have passed.
TEST_F(UpgradeTest, TheAgentsScheduleDecidesWhenTheSilentCheckIsDue)
{
    const TDateTime march7Late = EncodeDateTime(2025, 3, 7, 23, 59, 59, 999);
    const TDateTime march8Early = EncodeDateTime(2025, 3, 8, 0, 0, 1);
    const TDateTime march8Noon = EncodeDateTime(2025, 3, 8, 12, 0);
    const struct
    {
        const char* name;
        // The registry values of the row. AutoUpgradeInfoEnabled "0" holds back the check with
        // SetupVersion 2 but not with 1. One unreadable number makes the whole setup count as
        // missing, so the "0" beside it no longer matters and the check is due.
        std::initializer_list<std::pair<const char*, const char*>> values;
        TDateTime today;
        bool due;
    } cases[] = {
        {"interval 7, the day before", {{"AutoUpgradeInfoInterval", "7"}, {"UpgradeInfoLastVisit", "01.03.2025-10:00:00.000"}}, march7Late, false},
        {"interval 7, early on the day", {{"AutoUpgradeInfoInterval", "7"}, {"UpgradeInfoLastVisit", "01.03.2025-10:00:00.000"}}, march8Early, true},
        {"interval 7, at noon", {{"AutoUpgradeInfoInterval", "7"}, {"UpgradeInfoLastVisit", "01.03.2025-10:00:00.000"}}, march8Noon, true},
        {"never visited", {{"AutoUpgradeInfoInterval", "30"}, {"UpgradeInfoLastVisit", "NONE"}}, march7Late, true},
        {"no key", {}, march7Late, true},
        {"disabled, setup version 1", {{"SetupVersion", "1"}, {"AutoUpgradeInfoEnabled", "0"}}, march8Noon, true},
        {"disabled, setup version 2", {{"SetupVersion", "2"}, {"AutoUpgradeInfoEnabled", "0"}}, march8Noon, false},
        {"enabled, setup version 2", {{"SetupVersion", "2"}, {"AutoUpgradeInfoEnabled", "1"}}, march8Noon, true},
        {"unreadable, counts as missing", {{"SetupVersion", "2"}, {"AutoUpgradeInfoEnabled", "0"}, {"AutoUpgradeInfoInterval", "x"}}, march8Noon, true},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // Drops the file that holds the current user's registry values, so a row sees only its
        // own. Without this the "no key" row would find the values of the row before it.
        QFile::remove(RegistryFolder() + QStringLiteral("/HKEY_CURRENT_USER.ini"));
        for (const auto& [name, text] : item.values)
            WriteAgentValue(name, QString::fromLatin1(text));
        const TProductSetup setup(QStringLiteral("CZ"), QStringLiteral("Dokalis"));
        // The setup exists when the row wrote any value, except in the unreadable row. That row is
        // recognised by its name, so renaming it in the table means changing this text too.
        EXPECT_EQ(setup.Exists, item.values.size() > 0 && std::string(item.name) != "unreadable, counts as missing");
        EXPECT_EQ(setup.IsCheckDue(item.today), item.due);
    }
}

// Compares whole files byte by byte, so attribute order, the line break after the declaration and
// the form of empty elements are all fixed. The first file is a wizard run without a record, the
// second a silent run with one.
TEST_F(UpgradeTest, TheContextFileIsTheAgentsKnownText)
{
    // The spaces around the name must not reach the file, where the expected name is "Dokalis".
    FManager.ProductName = QStringLiteral(" Dokalis ");
    FManager.AutoTerminationSupported = true;
    FManager.ExeFilePath = QStringLiteral("/opt/dokalis/Dokalis");
    FManager.InstanceId = 12345;
    const QString wizard = FFolders.File(QStringLiteral("wizard.tmp"));
    // With a null record the file has no LicenceRecord element.
    FManager.WriteUpgradeContext(wizard, TUpgradeWorkingMode::Wizard, nullptr);
    EXPECT_EQ(ReadFile(wizard),
              QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Context Version=\"1.0\">"
                                "<Product Name=\"Dokalis\" Version=\"6.11.201\" AutoTerminationSupported=\"true\" "
                                "ExeFilePath=\"/opt/dokalis/Dokalis\"></Product><Client StartMode=\"Standard\" "
                                "WorkingMode=\"Wizard\" EnabledUpgradeModes=\"InetUpgrade, FolderUpgrade\" "
                                "InstanceId=\"12345\"></Client></Context>"));

    TStatisticalRecord record(QStringLiteral("DOKALIS"));
    record.GetValue(1).SetInteger(5);
    // Covers escaping and non-ASCII text: "&" and "<" become entities, and the letter "á" is
    // written in UTF-8.
    record.GetValue(18).SetString(QStringLiteral("Chyba & <zpráva>"));
    // Seven milliseconds must be written with three digits, as ".007".
    record.GetValue(40).SetDateTime(EncodeDateTime(2025, 3, 1, 10, 0, 0, 7));
    record.GetValue(41).SetDouble(1234.5678);
    // Replaces the 5 set above: the last call wins, and a true is stored as the integer 1, so the
    // file shows Kind "Integer" with value 1.
    record.GetValue(1).SetBoolean(true);
    FManager.AutoTerminationSupported = false;
    // With the folder mode off, EnabledUpgradeModes lists just "InetUpgrade", without a separator.
    FManager.EnabledUpgradeModes.reset(umFolderUpgrade);
    const QString silent = FFolders.File(QStringLiteral("silent.tmp"));
    // Default construction copies the current default locale, which is put back after the write so
    // that later tests do not run in Czech.
    const QLocale locale;
    // Czech writes a decimal comma. The file must show 1234.5678 with a point all the same,
    // whatever the user's locale.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    FManager.WriteUpgradeContext(silent, TUpgradeWorkingMode::Silent, &record);
    QLocale::setDefault(locale);
    EXPECT_EQ(ReadFile(silent),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Context Version=\"1.0\">"
                             "<Product Name=\"Dokalis\" Version=\"6.11.201\" AutoTerminationSupported=\"false\" "
                             "ExeFilePath=\"/opt/dokalis/Dokalis\"></Product><Client StartMode=\"Standard\" "
                             "WorkingMode=\"Silent\" EnabledUpgradeModes=\"InetUpgrade\" InstanceId=\"12345\"></Client>"
                             "<LicenceRecord TableName=\"DOKALIS\"><Value Id=\"1\" Kind=\"Integer\">1</Value>"
                             "<Value Id=\"18\" Kind=\"String\">Chyba &amp; &lt;zpráva&gt;</Value>"
                             "<Value Id=\"40\" Kind=\"DateTime\">01.03.2025-10:00:00.007</Value>"
                             "<Value Id=\"41\" Kind=\"Double\">1234.5678</Value></LicenceRecord></Context>")
                  .toUtf8());
}

// Each row makes calls in a wrong order and names the error expected from the last one. A valid
// document after the table shows the exact output.
TEST_F(UpgradeTest, TheXmlBuilderRefusesWhatIsNoXml)
{
    const struct
    {
        const char* name;
        std::function<void(TXmlBuilder&)> steps;
        const char* error;
    } cases[] = {
        {"attribute before the root", [](TXmlBuilder& b) { b.AddAttribute(QStringLiteral("a"), QStringLiteral("1")); },
         "Can not add attribute \"a\" before start or after end of the root element."},
        {"attribute after the root",
         [](TXmlBuilder& b) {
             b.StartElement(QStringLiteral("r"));
             b.EndElement();
             // Once the root has ended, an attribute is refused with the same message as before
             // the root was started.
             b.AddAttribute(QStringLiteral("a"), QString());
         },
         "Can not add attribute \"a\" before start or after end of the root element."},
        {"attribute after the start tag",
         [](TXmlBuilder& b) {
             b.StartElement(QStringLiteral("r"));
             // Text closes the start tag, so from here on the element takes no more attributes.
             b.AddText(QStringLiteral("t"));
             b.AddAttribute(QStringLiteral("a"), QString());
         },
         "Can not add attribute \"a\" after close start tag of element."},
        {"text before the root", [](TXmlBuilder& b) { b.AddText(QStringLiteral("t")); },
         "Can not add text before start or after end of the root element."},
        {"end without start", [](TXmlBuilder& b) { b.EndElement(); }, "Start and end element do not match."},
        {"save without root", [](TXmlBuilder& b) { b.SaveToFile(QStringLiteral("/nonexistent/x")); }, "Root element missing."},
        {"save unended",
         [](TXmlBuilder& b) {
             // Two elements are left open, and the message names the inner one, the last started.
             // The expected error is about the open element and not about the file, so that check
             // has to come before the write.
             b.StartElement(QStringLiteral("r"));
             b.StartElement(QStringLiteral("inner"));
             b.SaveToFile(QStringLiteral("/nonexistent/x"));
         },
         "Element \"inner\" is not ended."},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // A new builder for each row, so that elements opened by a failed row do not carry over.
        TXmlBuilder builder;
        try {
            item.steps(builder);
            // Reached only when the steps threw nothing.
            ADD_FAILURE() << "no error";
        } catch (const EXmlBuilderError& error) {
            EXPECT_EQ(error.Message(), QString::fromLatin1(item.error));
        }
    }
    // Both kinds of quotes are escaped in the attribute value, and an element without content is
    // written as a start and an end tag, not in the short form.
    TXmlBuilder builder;
    builder.StartElement(QStringLiteral("a'b"));
    builder.AddAttribute(QStringLiteral("q"), QStringLiteral("\"'"));
    builder.StartElement(QStringLiteral("empty"));
    builder.EndElement();
    builder.EndElement();
    EXPECT_EQ(builder.Text(), QStringLiteral("<a&apos;b q=\"&quot;&apos;\"><empty></empty></a&apos;b>"));
}

// The lock's name is "RUNNING_FILE_" and the last 200 characters of the program's path, with each
// slash turned into a hyphen. A shorter path is used whole, so its leading slash becomes a hyphen
// too.
TEST_F(UpgradeTest, TheRunningFileLockIsNamedAfterTheProgramsPath)
{
    QString longPath = QStringLiteral("/opt");
    // Builds a path of known length: the loop overshoots 260, the cut leaves 250, "/Dokalis" makes
    // 258 and the "/x" in front makes 260. That is 60 characters more than the name keeps.
    while (longPath.size() < 260)
        longPath += QStringLiteral("/folder");
    longPath = longPath.left(250) + QStringLiteral("/Dokalis");
    ASSERT_EQ(longPath.size(), 258);
    longPath = QStringLiteral("/x") + longPath;
    ASSERT_EQ(longPath.size(), 260);
    QString expected = longPath.right(200);
    expected.replace(u'/', u'-');
    EXPECT_EQ(TRunningFileLock::NameOf(longPath), QString(QStringLiteral("RUNNING_FILE_") + expected));
    EXPECT_EQ(TRunningFileLock::NameOf(QStringLiteral("/opt/dokalis/Dokalis")),
              QStringLiteral("RUNNING_FILE_-opt-dokalis-Dokalis"));

    // The long path is used for a real lock as well: 13 characters of prefix and 200 of path make
    // a file name of 213, within the 255 bytes that common Linux file systems allow.
    const TRunningFileLock lock(longPath);
    ASSERT_TRUE(lock.IsHeld());
    EXPECT_EQ(QFileInfo(lock.FileName()).fileName(), TRunningFileLock::NameOf(longPath));
    EXPECT_TRUE(lock.FileName().startsWith(FFolders.File(QStringLiteral("runtime/"))));
    // Equality, not a mere test of the owner's bits: the folder must give group and others no
    // access.
    EXPECT_EQ(AccessBits(QFileInfo(lock.FileName()).absolutePath()), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A message counts only if its identifier, its instance and its window all match; the first three
// rows each spoil one of them. Command 1 reports that the context was taken, 2 asks whether the
// program may close, and 0 ends the run.
TEST_F(UpgradeTest, OnlyTheRunningAgentsMessagesToTheOwnWindowCount)
{
    QObject window;
    QObject otherWindow;
    FManager.ClientMessage = 0xC101;
    FManager.ProductMessage = 0xC102;
    FManager.OwnWindow = &window;
    int accepted = 0;
    QStringList broadcasts;
    bool closeAnswer = false;
    // This callback and the two after it hold references to locals of the test, so messages may be
    // handled only within its body.
    FManager.OnContextAccepted = [&accepted] { ++accepted; };
    FManager.OnCloseRequest = [&closeAnswer](bool& answer) { answer = closeAnswer; };
    // Writes the message number in hexadecimal, so 0xC102 for instance 77 with a refusal is logged
    // as "c102 77 0".
    FManager.BroadcastProductMessage = [&broadcasts](int message, int instanceId, int answer) {
        broadcasts.append(QStringLiteral("%1 %2 %3").arg(message, 0, 16).arg(instanceId).arg(answer));
    };
    const struct
    {
        const char* name;
        int identifier;
        int instanceId;
        const QObject* window;
        int command;
        bool answerClose;
        bool handled;
        int accepted;
        // The answer expected to be sent out, or null when nothing may be broadcast. A close
        // request is answered whether it is agreed to or refused.
        const char* broadcast;
        int instanceAfter;
    } cases[] = {
        {"another message", 0xC102, 77, &window, 1, false, false, 0, nullptr, 77},
        {"an old instance", 0xC101, 76, &window, 1, false, false, 0, nullptr, 77},
        {"another window", 0xC101, 77, &otherWindow, 1, false, false, 0, nullptr, 77},
        {"context taken", 0xC101, 77, &window, 1, false, true, 1, nullptr, 77},
        {"close refused", 0xC101, 77, &window, 2, false, true, 0, "c102 77 0", 77},
        {"close agreed", 0xC101, 77, &window, 2, true, true, 0, "c102 77 1", 77},
        {"run ended", 0xC101, 77, &window, 0, false, true, 0, nullptr, 0},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // Set again for each row, as a run that ended leaves 0 here and the accepted count and
        // broadcasts come from the row before.
        FManager.InstanceId = 77;
        accepted = 0;
        broadcasts.clear();
        closeAnswer = item.answerClose;
        EXPECT_EQ(FManager.HandleAgentMessage(item.identifier, item.instanceId, item.window, item.command), item.handled);
        EXPECT_EQ(accepted, item.accepted);
        EXPECT_EQ(broadcasts, item.broadcast ? QStringList{QString::fromLatin1(item.broadcast)} : QStringList());
        EXPECT_EQ(FManager.InstanceId, item.instanceAfter);
    }
    // Once the run ended, its messages are ignored.
    EXPECT_FALSE(FManager.HandleAgentMessage(0xC101, 0, &window, 1));
    // The last row left InstanceId at 0 and the message above carries instance 0, so the numbers
    // match and it is refused all the same: 0 stands for no run.
    EXPECT_EQ(accepted, 0);
}

// RunUpgradeModule returns the path of the context file it wrote. Two starts must give two files,
// and the first must keep its own content after the second.
TEST_F(UpgradeTest, AStartWritesAFreshContextForANewRun)
{
    TStatisticalRecord record(QStringLiteral("DOKALIS"));
    record.GetValue(1).SetInteger(3);
    const QString first = FManager.RunUpgradeModule(TUpgradeWorkingMode::Silent, &record);
    // Saved now because the second start assigns InstanceId again, and the first file is checked
    // against this number.
    const int firstInstance = FManager.InstanceId;
    const QString second = FManager.RunUpgradeModule(TUpgradeWorkingMode::Wizard, nullptr);
    EXPECT_NE(first, second);
    for (const QString& file : {first, second}) {
        EXPECT_EQ(QFileInfo(file).absolutePath(), QDir(FManager.ContextFolder).absolutePath());
        // The whole file name must be eight digits and ".tmp".
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}\\.tmp$")).match(QFileInfo(file).fileName()).hasMatch());
    }
    // A run's number starts at 1, since 0 means that no run is active.
    EXPECT_GE(firstInstance, 1);
    EXPECT_GE(FManager.InstanceId, 1);
    EXPECT_TRUE(ReadFile(first).contains(QStringLiteral("InstanceId=\"%1\"").arg(firstInstance).toUtf8()));
    EXPECT_TRUE(ReadFile(first).contains("<Value Id=\"1\" Kind=\"Integer\">3</Value>"));
    EXPECT_TRUE(ReadFile(second).contains("WorkingMode=\"Wizard\""));
}

// Puts a runnable script under the module's name in both folders, the one named in the registry
// and the one in the user's data folder, then tries the silent start and the wizard. Neither may
// start it.
TEST_F(UpgradeTest, AnUpgradeModuleFoundIsNeverStarted)
{
    const QString marker = FFolders.File(QStringLiteral("marker"));
    // Leaves a marker file if it is ever run, which is checked at the end.
    const QByteArray script = "#!/bin/sh\necho started > '" + marker.toUtf8() + "'\n";
    const QString machineFolder = FFolders.File(QStringLiteral("lintra"));
    const QString roamingFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Orbo/Lintra/CZ");
    for (const QString& folder : {machineFolder, roamingFolder}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        WriteFile(folder + QStringLiteral("/Upgrade.exe"), script);
        // Execute permission is set so that a start would succeed; otherwise the missing marker
        // would prove nothing.
        QFile::setPermissions(folder + QStringLiteral("/Upgrade.exe"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    TRegistryPath{TRegistryRoot::LocalMachine, QStringLiteral("Software\\Orbo\\Lintra\\CZ"), QStringLiteral("ModulesFolder")}
        .WriteString(machineFolder);
    // The agent's schedule is due: only the missing trust stops the start.
    WriteAgentValue("UpgradeInfoLastVisit", QStringLiteral("none"));

    EXPECT_TRUE(FManager.FindUpgradeModule().isEmpty());
    EXPECT_EQ(FManager.UpgradeModuleMajor(), 0);
    // The silent start receives a function instead of a finished record. It must not be called
    // when there is no module to start.
    bool recordBuilt = false;
    FManager.StartSilentUpgrade([&recordBuilt] {
        recordBuilt = true;
        return std::make_unique<TStatisticalRecord>(QStringLiteral("DOKALIS"));
    });
    EXPECT_FALSE(recordBuilt);

    // Without a module the wizard shows the promotion dialog, in the language the manager is set
    // to at that moment.
    for (const char* language : {"CZ", "SK"}) {
        FManager.Language = QString::fromLatin1(language);
        QString title;
        // Set up before the wizard is started, because the dialog has to be read and closed while
        // that call is running.
        WhenWindowShown<TOrboUpgradePromotionDlg>([&title](TOrboUpgradePromotionDlg& dialog) {
            title = dialog.TitleLabel()->text() + u'|' + dialog.windowTitle() + u'|' + dialog.LinkLabel()->text() +
                    u'|' + dialog.CloseButton()->text();
            dialog.CloseButton()->click();
        });
        FManager.StartUpgradeWizard();
        EXPECT_EQ(title, FManager.Language == QStringLiteral("CZ")
                             ? QStringLiteral("Orbo Aktualizace|Orbo Aktualizace|Zdarma stáhnout modul Orbo "
                                              "Aktualizace|Zavřít")
                             : QStringLiteral("Orbo Aktualizácia|Orbo Aktualizácia|Zadarmo stiahnuť modul Orbo "
                                              "Aktualizácia|Zavrieť"));
    }
    // Handles events still waiting, so that a start put off to the event loop would show in the
    // checks below.
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFileInfo::exists(marker));
    // Finds a process that was started but has not yet written the marker.
    EXPECT_TRUE(ChildProcesses().isEmpty()) << ChildProcesses().join(u' ').toStdString();
    // No context file may be left either, as none is needed without a run.
    EXPECT_TRUE(QDir(FManager.ContextFolder).isEmpty());
}

// The wizard turns the product error into a message box, made of its own first line and the text
// of CheckProduct. The silent check at the end runs with the same wrong language and must neither
// throw nor open a window.
TEST_F(UpgradeTest, TheWizardWarnsOfWrongProductData)
{
    FManager.Language = QStringLiteral("EN");
    QString shown;
    // Registered before the start, since the box must be accepted for the wizard's call to return.
    WhenWindowShown<QMessageBox>([&shown](QMessageBox& box) {
        shown = box.text();
        box.accept();
    });
    FManager.StartUpgradeWizard();
    EXPECT_EQ(shown, QStringLiteral("Průvodce aktualizací nelze spustit.\r\nChybné údaje o produktu: Language identifier "
                                    "\"EN\" is not valid."));
    // The scheduled check shows nothing.
    FManager.StartSilentUpgrade([] { return std::make_unique<TStatisticalRecord>(QStringLiteral("DOKALIS")); });
}
