/*
 * Checks how the settings file of a folder is read, judged by version, set aside when damaged, and
 * written back, plain or enciphered. The fixture ties one TAppSetup to a temporary folder and a
 * users manager, and both must be set before LoadSetup fills them. Most tests write a file by
 * hand, load it and compare users, flags and the files left on disk; those that save read the
 * bytes back, some through a second TAppSetup, so that memory cannot stand in for the disk. The
 * last tests cover the open settings alone: the text of open methods, the choice of the initial
 * folder and the question about deleting a loaded file.
 */
#include "foundation/data/ScramblingKeys.h"
#include "foundation/data/VexCryptoUtils.h"
#include "foundation/xml/MsXml.h"
#include "shell/setup/TAppSetup.h"
#include "shell/users/PasswordHash.h"
#include "shell/users/TUsersManager.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/LogCapture.h"
#include "tests/support/gui/WhenDialogShown.h"
#include "foundation/system/VexCommon.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Wraps the content in a root element that carries the version the tests pretend to run, unless
// another is given. An empty version leaves the attribute out altogether, which is not the same as
// an empty attribute.
QByteArray SetupXml(const QString& rootContent, const QString& version = QStringLiteral("6.11.201.0005"))
{
    const QString versionAttribute = version.isEmpty() ? QString() : QStringLiteral(" Version=\"%1\"").arg(version);
    // Both values go into one arg call, so a percent sign with a digit inside the content is not
    // taken for a placeholder.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DokalisSetup%1>%2</DokalisSetup>")
        .arg(versionAttribute, rootContent)
        .toUtf8();
}

// Bedřich, with Guid {B}, is both the last logged user and the one with AutoLogin, and he stands
// second, so a reader that simply takes the first user does not match.
const QString TwoUsers = QStringLiteral(
    "<UsersSetup LastLoggedUserGuid=\"{B}\"><Users>"
    "<User Name=\"Anna\" Guid=\"{A}\" AutoLogin=\"no\"/><User Name=\"Bedřich\" Guid=\"{B}\" AutoLogin=\"yes\"/>"
    "</Users></UsersSetup>");

// FSetup gets only the bare pointer of the manager held in FUsers. LoadSetup puts the users there,
// which is why UserNames reads FUsers and not FSetup.
class AppSetupTest : public ::testing::Test
{
protected:
    AppSetupTest()
    {
        FSetup.SetFolder(FFolder.Path());
        FSetup.SetUsers(FUsers.get());
    }

    QString File(const QString& name) const { return FFolder.File(name); }
    QStringList UserNames() const
    {
        QStringList names;
        for (int i = 0; i < FUsers->Users().Count(); ++i)
            names.append(FUsers->Users().Items(i).Name());
        return names;
    }

    TestFolder FFolder;
    PureRef<TUsersManager> FUsers = PureNew<TUsersManager>();
    TAppSetup FSetup;
};

TEST_F(AppSetupTest, FilesVersionsAndLayoutsGiveTheirState)
{
    const TVersionOverride version(6, 11, 201, 5, false);
    // Serves two rows: whole, and with characters 40 and 41 overwritten by 00. That keeps the
    // length, so the damage has to be found in the content and not by a short file.
    const QByteArray encipheredCurrent =
        SimpleEncrypt(ScramblingKey(TScramblingKey::SetupFile), SetupXml(TwoUsers), stfHex);
    const struct
    {
        const char* name;
        QString file;
        QByteArray content;
        // Also expected true with no file and with a damaged one, since neither gives a version to
        // compare.
        bool firstRun;
        // A file without users, or one that is refused, leaves a single default user, not an empty
        // list.
        QStringList users;
        bool deleteSourceFile;
        QString lastFolder;
        // One bad value refuses the whole file. The row with DeleteSourceFile "1" holds two good
        // users, yet the default user is expected and the folder /d/ is dropped; "Yes" in the
        // other row is accepted, so letter case does not matter.
        bool damaged;
    } cases[] = {
        {"no file", QString(), QByteArray(), true, {QStringLiteral("Výchozí uživatel")}, false, QString(), false},
        {"plain, same version", QStringLiteral("DokalisSetup.xml"), SetupXml(TwoUsers), false,
         {QStringLiteral("Anna"), QStringLiteral("Bedřich")}, false, QString(), false},
        {"enciphered", QStringLiteral("DokalisSetup.enc"), encipheredCurrent, false,
         {QStringLiteral("Anna"), QStringLiteral("Bedřich")}, false, QString(), false},
        {"other build", QStringLiteral("DokalisSetup.xml"), SetupXml(TwoUsers, QStringLiteral("6.11.201.0009")), false,
         {QStringLiteral("Anna"), QStringLiteral("Bedřich")}, false, QString(), false},
        {"lower version", QStringLiteral("DokalisSetup.xml"), SetupXml(TwoUsers, QStringLiteral("6.10.300.0000")),
         true, {QStringLiteral("Anna"), QStringLiteral("Bedřich")}, false, QString(), false},
        {"higher version", QStringLiteral("DokalisSetup.xml"), SetupXml(TwoUsers, QStringLiteral("7.0.0.0")), false,
         {QStringLiteral("Anna"), QStringLiteral("Bedřich")}, false, QString(), false},
        {"no version", QStringLiteral("DokalisSetup.xml"), SetupXml(TwoUsers, QString()), true,
         {QStringLiteral("Anna"), QStringLiteral("Bedřich")}, false, QString(), false},
        {"older layout", QStringLiteral("DokalisSetup.xml"),
         SetupXml(QStringLiteral("<LastDocumentFolder>/home/x/</LastDocumentFolder>"
                                 "<DeleteSourceFile>yes</DeleteSourceFile>")),
         false, {QStringLiteral("Výchozí uživatel")}, true, QStringLiteral("/home/x/"), false},
        {"DeleteSourceFile Yes", QStringLiteral("DokalisSetup.xml"),
         SetupXml(QStringLiteral("<OpenSetup DefaultMethod=\"compose\" DeleteSourceFile=\"Yes\" "
                                 "LastDocumentFolder=\"/d/\"/>")),
         false, {QStringLiteral("Výchozí uživatel")}, true, QStringLiteral("/d/"), false},
        {"DeleteSourceFile 1", QStringLiteral("DokalisSetup.xml"),
         SetupXml(TwoUsers + QStringLiteral("<OpenSetup DefaultMethod=\"Load\" DeleteSourceFile=\"1\" "
                                            "LastDocumentFolder=\"/d/\"/>")),
         true, {QStringLiteral("Výchozí uživatel")}, false, QString(), true},
        {"bad AutoLogin", QStringLiteral("DokalisSetup.xml"),
         SetupXml(QStringLiteral("<UsersSetup><Users><User Name=\"A\" Guid=\"{A}\" AutoLogin=\"maybe\"/></Users>"
                                 "</UsersSetup>")),
         true, {QStringLiteral("Výchozí uživatel")}, false, QString(), true},
        {"damaged plain", QStringLiteral("DokalisSetup.xml"), QByteArray("<DokalisSetup><Users"), true,
         {QStringLiteral("Výchozí uživatel")}, false, QString(), true},
        {"damaged enciphered", QStringLiteral("DokalisSetup.enc"), encipheredCurrent.left(40) + "00" +
                                                                        encipheredCurrent.mid(42),
         true, {QStringLiteral("Výchozí uživatel")}, false, QString(), true},
    };
    // The same FSetup serves the whole table, so a load must also clear what the previous row
    // left. The row "DeleteSourceFile 1" follows two rows that switched the flag on and expects it
    // off.
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // Removes the previous row's file and its set-aside copy, which would otherwise be found
        // by the next load.
        for (const QString& name : QDir(FFolder.Path()).entryList(QDir::Files))
            QFile::remove(File(name));
        if (!item.file.isEmpty())
            WriteFile(File(item.file), item.content);
        // Must exist before LoadSetup, or the line about the unreadable file would be missed.
        const TLogCapture log;
        FSetup.LoadSetup();
        EXPECT_EQ(FSetup.FirstRunOfVersion(), item.firstRun);
        EXPECT_EQ(UserNames(), item.users);
        EXPECT_EQ(FSetup.OpenSetup().DeleteSourceFile, item.deleteSourceFile);
        EXPECT_EQ(FSetup.OpenSetup().LastDocumentFolder, item.lastFolder);
        // Holds even with no file or a damaged one, so callers get a root element to work with
        // after a load.
        EXPECT_TRUE(FSetup.GetRootElement());
        if (item.damaged) {
            // The suffix of the source is kept: DokalisSetup.enc becomes DokalisSetup.damaged.enc.
            // The bytes must be those of the original, so that nothing is lost when the defaults
            // take over.
            const QString aside = File(QStringLiteral("DokalisSetup.damaged.") + QFileInfo(item.file).suffix());
            EXPECT_EQ(FSetup.DamagedFile(), aside);
            EXPECT_EQ(ReadFile(aside), item.content);
            EXPECT_FALSE(log.Lines().filter(QStringLiteral("cannot be read")).isEmpty());
        } else {
            EXPECT_TRUE(FSetup.DamagedFile().isEmpty());
        }
    }
}

TEST_F(AppSetupTest, TestBuildRaisesForADamagedFile)
{
    // The last argument is the only difference from the other tests. With true, a damaged file
    // raises instead of being set aside, so no set-aside path is reported.
    const TVersionOverride version(6, 11, 201, 5, true);
    WriteFile(File(QStringLiteral("DokalisSetup.xml")), "<DokalisSetup");
    EXPECT_ANY_THROW(FSetup.LoadSetup());
    EXPECT_TRUE(FSetup.DamagedFile().isEmpty());
}

TEST_F(AppSetupTest, ReadFileOfReadsTheFileAsItStandsAndChangesNothing)
{
    const TVersionOverride version(6, 11, 201, 5, false);
    // Unlike LoadSetup, a missing file is an error here and no defaults are made up. The folder
    // must stay empty afterwards.
    EXPECT_THROW(TAppSetup::ReadFileOf(FFolder.Path()), EFOpenError);
    EXPECT_TRUE(QDir(FFolder.Path()).entryList(QDir::Files).isEmpty());

    const QByteArray enciphered = SimpleEncrypt(ScramblingKey(TScramblingKey::SetupFile), SetupXml(TwoUsers), stfHex);
    WriteFile(File(QStringLiteral("DokalisSetup.enc")), enciphered);
    // XPath counts from one, so User[2] is Bedřich. Reaching him shows that the text was
    // deciphered before it was parsed.
    EXPECT_EQ(XmlGetText(TAppSetup::ReadFileOf(FFolder.Path()).DocumentElement(),
                         QStringLiteral("UsersSetup/Users/User[2]/@Name")),
              QStringLiteral("Bedřich"));

    const QByteArray damaged("<DokalisSetup><Users");
    WriteFile(File(QStringLiteral("DokalisSetup.enc")), damaged);
    EXPECT_ANY_THROW(TAppSetup::ReadFileOf(FFolder.Path()));
    // The damaged file keeps its name and content. Setting it aside is the work of LoadSetup, not
    // of this reader.
    EXPECT_EQ(QDir(FFolder.Path()).entryList(QDir::Files), QStringList({QStringLiteral("DokalisSetup.enc")}));
    EXPECT_EQ(ReadFile(File(QStringLiteral("DokalisSetup.enc"))), damaged);
}

TEST_F(AppSetupTest, ReleaseBuildRewritesPlainSettingsEncipheredAndReadsThemBack)
{
    const TVersionOverride version(6, 11, 201, 5, false);
    // An old plain file that mixes a folder element directly under the root with a MainFormSetup
    // element, so that one save has to convert the first and carry the second over.
    WriteFile(File(QStringLiteral("DokalisSetup.xml")),
              SetupXml(TwoUsers + QStringLiteral("<LastDocumentFolder>/x/</LastDocumentFolder>"
                                                 "<MainFormSetup Left=\"5\"/>"),
                       QStringLiteral("6.0.0.0")));
    WriteFile(File(QStringLiteral("ApplicationSetup.xml")), "old");
    WriteFile(File(QStringLiteral("SubmissionsSetup.xml")), "old");
    FSetup.LoadSetup();
    ASSERT_TRUE(FSetup.FirstRunOfVersion());
    FSetup.SetEncipher(true);
    FSetup.SaveSetup();

    // After the load and the save only the enciphered file is left. The plain settings and the two
    // older files are gone, so no readable copy stays beside it.
    EXPECT_EQ(QDir(FFolder.Path()).entryList(QDir::Files), QStringList{QStringLiteral("DokalisSetup.enc")});
    // Only the owner may read and write the saved file.
    EXPECT_EQ(AccessBits(File(QStringLiteral("DokalisSetup.enc"))),
              QFile::ReadOwner | QFile::WriteOwner);
    // The root in memory already shows the new state: the current version, and the folder moved
    // from its own element to an attribute of OpenSetup.
    const TXmlNode root = FSetup.GetRootElement();
    EXPECT_EQ(root.GetAttribute(QStringLiteral("Version")), QStringLiteral("6.11.201.0005"));
    EXPECT_FALSE(root.SelectSingleNode(QStringLiteral("LastDocumentFolder")));
    EXPECT_EQ(XmlGetText(root, QStringLiteral("OpenSetup/@LastDocumentFolder")), QStringLiteral("/x/"));

    TAppSetup again;
    const PureRef<TUsersManager> users = PureNew<TUsersManager>();
    again.SetUsers(users.get());
    again.SetFolder(FFolder.Path());
    again.LoadSetup();
    EXPECT_FALSE(again.FirstRunOfVersion());
    EXPECT_EQ(users->Users().Count(), 2);
    EXPECT_EQ(users->LastLoggedUserGuid(), QStringLiteral("{B}"));
    EXPECT_EQ(XmlGetText(again.GetRootElement(), QStringLiteral("MainFormSetup/@Left")), QStringLiteral("5"));
}

// Whatever encoding a file declares and whatever duplicates it holds, what is
// saved reads back whole with the same users.
TEST_F(AppSetupTest, SavedSettingsReadBackAsTheyWereRead)
{
    const TVersionOverride version(6, 11, 201, 5, false);
    const QString hash = HashPassword(QStringLiteral("heslo"));
    // Works on bytes, not QString, because the names must reach the file in the encoding the row
    // declares.
    const auto users = [](const QByteArray& anna, const QByteArray& bedrich) -> QByteArray {
        return QByteArray("<UsersSetup LastLoggedUserGuid=\"{B}\"><Users><User Name=\"") + anna
               + "\" Guid=\"{A}\" AutoLogin=\"no\"/><User Name=\"" + bedrich
               + "\" Guid=\"{B}\" AutoLogin=\"no\"/></Users></UsersSetup>";
    };
    const auto file = [](const QByteArray& encoding, const QByteArray& content) -> QByteArray {
        return QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>\n<DokalisSetup Version=\"6.11.201.0005\">"
               + content + "</DokalisSetup>";
    };
    const QStringList czech = {QStringLiteral("Šárka"), QStringLiteral("Bedřich")};
    // The first four rows spell the same two names differently. Š is byte 8A in windows-1250, A9
    // in ISO-8859-2, the reference &#x160; in ASCII and part of the base64 run +AWAA4Q- in UTF-7,
    // which holds 0160 and 00E1.
    const struct
    {
        const char* Name;
        QByteArray Content;
        QStringList Users;
    } cases[] = {
        {"windows-1250", file("windows-1250", users("\x8A\xE1rka", "Bed\xF8ich")), czech},
        {"ISO-8859-2", file("ISO-8859-2", users("\xA9\xE1rka", "Bed\xF8ich")), czech},
        {"US-ASCII", file("US-ASCII", users("&#x160;&#xE1;rka", "Bed&#x159;ich")), czech},
        {"UTF-7", file("UTF-7", users("+AWAA4Q-rka", "Bed+AVk-ich")), czech},
        // The reader takes the first of two passwords.
        {"two passwords",
         file("UTF-8", "<UsersSetup><Users><User Name=\"Anna\" Guid=\"{A}\" AutoLogin=\"no\"><Password "
                       "EncryptionMethod=\"PBKDF2\">" + hash.toLatin1() + "</Password><Password "
                       "EncryptionMethod=\"PBKDF2\">damaged</Password></User></Users></UsersSetup>"),
         {QStringLiteral("Anna")}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.Name);
        for (const QString& name : QDir(FFolder.Path()).entryList(QDir::Files))
            QFile::remove(File(name));
        WriteFile(File(QStringLiteral("DokalisSetup.xml")), item.Content);
        FSetup.LoadSetup();
        // Stops the test before the save, since comparing a reread file means nothing if the first
        // load already fell back to defaults.
        ASSERT_TRUE(FSetup.DamagedFile().isEmpty());
        ASSERT_EQ(UserNames(), item.Users);
        // Keeps the file plain, so the save replaces the DokalisSetup.xml just read and the
        // message below can print it legibly.
        FSetup.SetEncipher(false);
        FSetup.SaveSetup();

        TAppSetup again;
        const PureRef<TUsersManager> reread = PureNew<TUsersManager>();
        again.SetUsers(reread.get());
        again.SetFolder(FFolder.Path());
        const TLogCapture log;
        again.LoadSetup();
        EXPECT_TRUE(again.DamagedFile().isEmpty()) << ReadFile(File(QStringLiteral("DokalisSetup.xml"))).toStdString();
        EXPECT_FALSE(again.FirstRunOfVersion());
        QStringList names;
        for (int i = 0; i < reread->Users().Count(); ++i)
            names.append(reread->Users().Items(i).Name());
        EXPECT_EQ(names, item.Users);
        // Only the row with two passwords puts one on its user. The hash of "heslo" comes first
        // and "damaged" second, so the check passes only if the first survived the save.
        if (reread->Users().Items(0).HasPassword()) {
            EXPECT_TRUE(reread->Users().Items(0).CheckPassword(QStringLiteral("heslo")));
        }
    }
}

TEST_F(AppSetupTest, AFailedSaveRaisesAndLeavesTheOldFileWhole)
{
    const TVersionOverride version(6, 11, 201, 5, false);
    const QByteArray old = SimpleEncrypt(ScramblingKey(TScramblingKey::SetupFile), SetupXml(TwoUsers), stfHex);
    WriteFile(File(QStringLiteral("DokalisSetup.enc")), old);
    FSetup.LoadSetup();
    // A folder in the place of the plain file: it cannot be written.
    ASSERT_TRUE(QDir().mkdir(File(QStringLiteral("DokalisSetup.xml"))));
    // Turns the save towards DokalisSetup.xml, where the folder now stands. The load came earlier
    // and took its settings from the enciphered file.
    FSetup.SetEncipher(false);
    EXPECT_ANY_THROW(FSetup.SaveSetup());
    // The old file may go only after the new one is written; removing it first would leave no
    // settings at all here.
    EXPECT_EQ(ReadFile(File(QStringLiteral("DokalisSetup.enc"))), old);
}

// A disk that fills up while the settings are written: the settings of the
// earlier save stay whole, and the error names the file and the cause.
TEST_F(AppSetupTest, AFullDiskKeepsTheEarlierSettings)
{
    const TVersionOverride version(6, 11, 201, 5, false);
    const QByteArray old = SimpleEncrypt(ScramblingKey(TScramblingKey::SetupFile), SetupXml(TwoUsers), stfHex);
    WriteFile(File(QStringLiteral("DokalisSetup.enc")), old);
    FSetup.LoadSetup();
    FSetup.SetEncipher(true);
    try {
        // Lives only inside the try block, so it is already lifted when the handler runs and the
        // checks below work without it. The enciphered settings are longer than 100 bytes, so the
        // write cannot finish.
        const TFileSizeLimit full(100);
        FSetup.SaveSetup();
        // Reached only if the save returned normally; without it a missing error would go
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const EFCreateError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Soubor \"%1\" nelze uložit: soubor by byl větší, než systém dovoluje. "
                                                  "Jeho dosavadní obsah zůstal beze změny.")
                                       .arg(File(QStringLiteral("DokalisSetup.enc"))));
    }
    EXPECT_EQ(ReadFile(File(QStringLiteral("DokalisSetup.enc"))), old);
    // No partly written file may stay beside the old one.
    EXPECT_EQ(QDir(FFolder.Path()).entryList(QDir::Files), QStringList{QStringLiteral("DokalisSetup.enc")});
}

TEST_F(AppSetupTest, OpenMethodsReadInAnyCaseAndRefuseOthers)
{
    // Letter case is ignored, but an unknown word raises and is quoted in the message; it is not
    // replaced by a default method.
    EXPECT_EQ(TextToOpenMethod(QStringLiteral("cOmPoSe")), TOpenMethod::omCompose);
    EXPECT_EQ(TextToOpenMethod(QStringLiteral("LOAD")), TOpenMethod::omLoad);
    try {
        TextToOpenMethod(QStringLiteral("Open"));
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Cannot convert \"Open\" to TOpenMethod."));
    }
}

TEST(OpenSetupTest, InitialFolderIsTheFirstThatExists)
{
    const TPrivateUserFolders folders;
    TOpenSetup openSetup;
    openSetup.LastDocumentFolder = folders.Path();
    EXPECT_EQ(openSetup.GetInitialFolder(), folders.Path() + u'/');
    // The default is static, shared by every TOpenSetup and not by this object alone. Once it
    // names an existing folder it goes before LastDocumentFolder, which exists too. Results end
    // with a slash even when the stored path does not.
    TOpenSetup::SetDefaultDocumentsFolder(folders.File(QStringLiteral("config")));
    EXPECT_EQ(TOpenSetup::GetDefaultDocumentsFolder(), folders.File(QStringLiteral("config")));
    EXPECT_EQ(openSetup.GetInitialFolder(), folders.File(QStringLiteral("config/")));
    // With both configured folders missing, the search falls through to the desktop and then to
    // the home.
    openSetup.LastDocumentFolder = folders.File(QStringLiteral("missing"));
    TOpenSetup::SetDefaultDocumentsFolder(folders.File(QStringLiteral("missing too")));

    // Without a desktop folder the home stands in, never the working directory.
    const TEnvironmentOverride home("HOME", folders.File(QStringLiteral("home")));
    // The home has no Desktop yet, so it is returned itself; as soon as home/Desktop is made, the
    // same call prefers it.
    ASSERT_TRUE(QDir().mkpath(folders.File(QStringLiteral("home"))));
    EXPECT_EQ(openSetup.GetInitialFolder(), folders.File(QStringLiteral("home/")));
    ASSERT_TRUE(QDir().mkpath(folders.File(QStringLiteral("home/Desktop"))));
    EXPECT_EQ(DesktopFolder(), folders.File(QStringLiteral("home/Desktop/")));
    EXPECT_EQ(openSetup.GetInitialFolder(), DesktopFolder());
}

TEST(OpenSetupTest, LoadedFileIsOfferedForDeletionOnlyWhenSwitchedOn)
{
    const TestFolder folder;
    const QString file = folder.File(QStringLiteral("form.xml"));
    WriteFile(file, "<a/>");
    TOpenSetup openSetup;
    // DeleteSourceFile is still at its default, off, so the file stays and no answer to a dialog
    // is prepared.
    AskDeleteSourceFile(openSetup, file);
    EXPECT_TRUE(QFileInfo::exists(file));

    openSetup.DeleteSourceFile = true;
    // Registered before the call that opens the dialog, because that call returns only after the
    // dialog is answered.
    WhenShown([](TMessageDialog& dialog) {
        EXPECT_TRUE(dialog.Texts(TMessageDialogText::Message).contains(QStringLiteral("odstranit soubor")));
        dialog.done(mrYes);
    });
    AskDeleteSourceFile(openSetup, file);
    EXPECT_FALSE(QFileInfo::exists(file));
    // A Yes deletes this one file and leaves the switch on, so the question comes again for the
    // next.
    EXPECT_TRUE(openSetup.DeleteSourceFile);

    // A remembered No switches the question off and is forgotten.
    WriteFile(file, "<a/>");
    MessageDialog().Answers().SetResult(QStringLiteral("DeleteSourceFile"), mrNo);
    AskDeleteSourceFile(openSetup, file);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_FALSE(openSetup.DeleteSourceFile);
    // Clearing the stored No matters: if it stayed, switching DeleteSourceFile on again would at
    // once be answered No and switched off.
    EXPECT_EQ(MessageDialog().Answers().GetResult(QStringLiteral("DeleteSourceFile")), mrNone);
}

} // namespace
