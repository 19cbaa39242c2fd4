/*
 * Checks what registering the file types leaves behind: class keys, read through the registry
 * classes and from the ini file that holds them, and the desktop's MIME package and launcher
 * entry. The tests compare exact values, repeat the registration to see that nothing changes, and
 * make the key file unwritable to see the error.
 */
#include "foundation/object/EDisplaingException.h"
#include "platform/TRegistryPath.h"
#include "shell/filetypes/FileTypes.h"
#include "shell/filetypes/TDesktopFileTypes.h"
#include "shell/filetypes/TWindowsFileType.h"
#include "tests/shell/ShellTestSupport.h"

#include <QSettings>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

QString ClassesValue(const QString& key)
{
    // The default makes an absent key show up as "<missing>" in a failure, distinct from an empty
    // value.
    return TRegistryPath{TRegistryRoot::ClassesRoot, key, QString()}.ReadString(QStringLiteral("<missing>"));
}

QString ClassesHive()
{
    return RegistryFolder() + QStringLiteral("/HKEY_CLASSES_ROOT.ini");
}

class FileTypesTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so this object lives exactly as long as one
    // test.
    const TPrivateUserFolders FFolders;
};

} // namespace

TEST_F(FileTypesTest, RegisteringWritesTheClassesKeysTheSameEachTime)
{
    // The space in the path makes the quotes in the expected values matter.
    const QString program = QStringLiteral("/opt/Dokalis 6/Dokalis");
    RegisterFileTypes(program);
    const struct
    {
        const char* key;
        QString value;
    } cases[] = {
        {"\\DokalisDocument", QStringLiteral("Elektronické podání")},
        {"\\DokalisDocument\\DefaultIcon", QStringLiteral("\"/opt/Dokalis 6/Dokalis\",1")},
        {"\\DokalisDocument\\shell\\open\\command", QStringLiteral("\"/opt/Dokalis 6/Dokalis\" \"%1\"")},
        {"\\.dkp", QStringLiteral("DokalisDocument")},
        {"\\DokalisArchive", QStringLiteral("Záloha dat programu Dokalis")},
        {"\\DokalisArchive\\DefaultIcon", QStringLiteral("\"/opt/Dokalis 6/Dokalis\",2")},
        {"\\DokalisArchive\\shell\\open\\command", QStringLiteral("\"/opt/Dokalis 6/Dokalis\" \"%1\"")},
        {"\\.dka", QStringLiteral("DokalisArchive")},
    };
    for (const auto& item : cases)
        EXPECT_EQ(ClassesValue(QString::fromLatin1(item.key)), item.value) << item.key;
    // The count catches any value written beyond the eight in the table.
    EXPECT_EQ(QSettings(ClassesHive(), QSettings::IniFormat).allKeys().size(), static_cast<qsizetype>(std::size(cases)));

    const QByteArray hive = ReadFile(ClassesHive());
    const TDesktopFileTypes desktop(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    const QByteArray package = ReadFile(desktop.MimePackageFile());
    const QByteArray entry = ReadFile(desktop.DesktopEntryFile());
    // A second registration must leave all three files the same byte for byte.
    RegisterFileTypes(program);
    EXPECT_EQ(ReadFile(ClassesHive()), hive);
    EXPECT_EQ(ReadFile(desktop.MimePackageFile()), package);
    EXPECT_EQ(ReadFile(desktop.DesktopEntryFile()), entry);
    EXPECT_TRUE(package.contains("<glob pattern=\"*.dkp\"/>")) << package.toStdString();
    EXPECT_TRUE(package.contains("<comment>Záloha dat programu Dokalis</comment>")) << package.toStdString();
    EXPECT_TRUE(entry.contains("Exec=\"/opt/Dokalis 6/Dokalis\" %f\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("MimeType=application/x-dokalis-document;application/x-dokalis-archive;\n"));
}

TEST_F(FileTypesTest, AnExtensionIsOneKeyWithOrWithoutItsDot)
{
    for (const QString& extension : {QStringLiteral(".dkp"), QStringLiteral("dkp"), QStringLiteral(" dkp ")}) {
        // The file is removed in each round, so the key list shows only what this spelling wrote.
        QFile::remove(ClassesHive());
        EXPECT_EQ(TWindowsFileType::ExtensionKey(extension), QStringLiteral("\\.dkp"));
        TWindowsFileType(QStringLiteral("DokalisDocument")).AddExtension(extension);
        EXPECT_EQ(QSettings(ClassesHive(), QSettings::IniFormat).allKeys(), QStringList{QStringLiteral(".dkp")});
        EXPECT_EQ(ClassesValue(QStringLiteral("\\.dkp")), QStringLiteral("DokalisDocument"));
    }
}

TEST_F(FileTypesTest, TheEntrysCommandQuotesTheProgram)
{
    // Two layers of escaping add up. Quoting puts a backslash before a dollar, backtick, quote or
    // backslash, and then every backslash is doubled: a dollar ends up behind two backslashes, and
    // a single backslash becomes four. A percent sign is doubled, so that it is not read as a
    // field code such as %f.
    const struct
    {
        const char* program;
        const char* exec;
    } cases[] = {
        {"/opt/dokalis/Dokalis", "\"/opt/dokalis/Dokalis\" %f"},
        {"/opt/a b/Dokalis", "\"/opt/a b/Dokalis\" %f"},
        {"/opt/$x`y\"z/Dokalis", "\"/opt/\\\\$x\\\\`y\\\\\"z/Dokalis\" %f"},
        {"/opt/back\\slash/100%/Dokalis", "\"/opt/back\\\\\\\\slash/100%%/Dokalis\" %f"},
    };
    for (const auto& item : cases)
        EXPECT_EQ(TDesktopFileTypes::ExecLine(QString::fromUtf8(item.program)), QString::fromUtf8(item.exec)) << item.program;
}

TEST_F(FileTypesTest, ARegistryThatRefusesWritesIsADisplayableError)
{
    // A folder at the path of the key file makes writing that file fail.
    ASSERT_TRUE(QDir().mkpath(ClassesHive()));
    try {
        RegisterFileTypes(QStringLiteral("/opt/dokalis/Dokalis"));
        // Reached only when registering raised nothing; the test would otherwise pass in silence.
        ADD_FAILURE() << "no error";
    } catch (const EDisplaingException& error) {
        EXPECT_TRUE(error.FriendlyText().contains(QStringLiteral("Při registraci typů souborů došlo k chybě.")));
        EXPECT_TRUE(error.Details().contains(QStringLiteral("HKEY_CLASSES_ROOT"))) << error.Details().toStdString();
    }
}
