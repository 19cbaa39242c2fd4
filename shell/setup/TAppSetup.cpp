/*
 * Holds the settings as one XML document and moves them between the file and their owners.
 * LoadSetup starts from an empty document, fills it from the file and hands the root to the users,
 * the connection and the open setup, or gives them defaults when there is no usable file.
 * SaveSetup has them write into the same document and stores it whole, so elements that other
 * owners keep under the root go along. The folder and the owners have to be set before LoadSetup,
 * which skips an owner that is null.
 */
#include "shell/setup/TAppSetup.h"

#include "foundation/data/ScramblingKeys.h"
#include "foundation/data/VexCryptoUtils.h"
#include "foundation/log/TPureLog.h"
#include "foundation/object/Pure.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "foundation/system/TSafeSave.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"
#include "foundation/xml/MsXml.h"
#include "shell/users/TUsersManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString RootElement = QStringLiteral("DokalisSetup");
const QString VersionAttribute = QStringLiteral("Version");

bool IsTestBuild()
{
    return ApplicationVersionInfo()->GetFlags().test(vfDebug);
}

QString RunningVersionText()
{
    // Parts 1, 2, 3 and 4 give "1.02.003.0004"; ReadSections splits the text at the dots again.
    return ApplicationVersionInfo()->GetFileVersion()->FormatVersion(QStringLiteral("%d.%.2d.%.3d.%.4d"));
}

QByteArray ReadWholeFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(PureFormat(QStringLiteral("Cannot open file \"%s\". %s"), fileName, file.errorString()));
    QByteArray content = file.readAll();
    // readAll returns whatever it got before an error, so without this check a partial file would
    // pass as a whole one.
    if (file.error() != QFile::NoError)
        throw EFOpenError(PureFormat(QStringLiteral("Cannot read file \"%s\". %s"), fileName, file.errorString()));
    return content;
}

} // namespace

TAppSetup::TAppSetup()
{
    // Gives the document its root at once, so GetRootElement is usable before LoadSetup.
    NewDocument();
}

void TAppSetup::SetFolder(const QString& folder)
{
    FFolder = IncludeBackslash(folder);
}

void TAppSetup::NewDocument()
{
    FDocument = GlobalMsXml().CreateDocument();
    FDocument.SetDeclaration(QStringLiteral("UTF-8"));
    FDocument.AsNode().AppendChild(FDocument.CreateElement(RootElement));
}

void TAppSetup::LoadSetup()
{
    NewDocument();
    FDamagedFile.clear();
    // Left empty, it tells KeepDamagedFile that the failure came before any file was chosen.
    FReadFile.clear();
    try {
        if (ReadFile()) {
            ReadSections();
        } else {
            FFirstRunOfVersion = true;
            ApplyDefaults();
        }
    } catch (const std::exception& error) {
        if (IsTestBuild())
            throw;
        AppLog()->ErrorFmt(QStringLiteral("The settings file \"%s\" cannot be read, the defaults apply. %s"), FReadFile,
                           ExceptionMessage(error));
        KeepDamagedFile();
        // The other owners rely on the root element.
        if (!GetRootElement())
            NewDocument();
        FFirstRunOfVersion = true;
        // ReadSections may have failed halfway with some owners already loaded, so the defaults go
        // to all of them.
        ApplyDefaults();
    }
    // Comes last because it needs the final root element and both outcomes above can set the flag.
    if (FFirstRunOfVersion)
        RefreshOfficeSetups();
}

bool TAppSetup::ReadFile()
{
    if (!LoadFileOf(FFolder, FDocument, FReadFile))
        return false;
    // The file is written back in UTF-8 whatever encoding it declared: a
    // declaration kept over UTF-8 bytes would misread or refuse them.
    FDocument.SetDeclaration(QStringLiteral("UTF-8"));
    return true;
}

TXmlDocument TAppSetup::ReadFileOf(const QString& folder)
{
    // Loads into a document of its own, leaving the one in use and the record of the file read
    // untouched.
    TXmlDocument document = GlobalMsXml().CreateDocument();
    QString readFile;
    if (!LoadFileOf(IncludeBackslash(folder), document, readFile))
        throw EFOpenError(PureFormat(QStringLiteral("There is no settings file in \"%s\"."), folder));
    return document;
}

bool TAppSetup::LoadFileOf(const QString& folder, TXmlDocument& document, QString& readFile)
{
    const QString encFile = folder + EncFileName();
    const QString xmlFile = folder + XmlFileName();
    // The enciphered file wins when both exist.
    if (QFileInfo::exists(encFile)) {
        // Set before reading, so that the caller still knows which file was at fault when an
        // exception leaves this method.
        readFile = encFile;
        const QByteArray plain =
            SimpleDecrypt(ScramblingKey(TScramblingKey::SetupFile), ReadWholeFile(encFile).trimmed(), stfHex);
        if (!document.LoadBytes(plain, encFile))
            CheckXmlParseError(document.ParseError(), QStringLiteral("The settings file is damaged: %s"));
    } else if (QFileInfo::exists(xmlFile)) {
        readFile = xmlFile;
        if (!document.Load(xmlFile))
            CheckXmlParseError(document.ParseError(), QStringLiteral("The settings file is damaged: %s"));
    } else {
        return false;
    }
    // Well-formed XML with another root is refused as well, and LoadSetup then treats it like a
    // damaged file.
    if (!document.DocumentElement() || document.DocumentElement().NodeName() != RootElement)
        throw EConvertError(PureFormat(QStringLiteral("The settings file has no element \"%s\"."), RootElement));
    return true;
}

void TAppSetup::ReadSections()
{
    const TXmlNode root = GetRootElement();
    const TXmlNode version = root.GetAttributeNode(VersionAttribute);
    // A file without the attribute counts as one from an older version; the test also comes first
    // so that no text is asked of a missing node.
    FFirstRunOfVersion = !version || ApplicationVersionInfo()->GetFileVersion()->IsNewerThan(
                                         TPureVersion::CreateFromText(version.Text(), QStringLiteral(".")).get(), 2);
    if (FUsers)
        FUsers->LoadFromXml(root);
    if (FConnection)
        FConnection->LoadFromXml(root);
    FOpenSetup.LoadFromXml(root);
}

void TAppSetup::ApplyDefaults()
{
    if (FUsers)
        FUsers->CreateDefaultUser();
    if (FConnection)
        FConnection->SetDefaults();
    FOpenSetup.SetDefaults();
}

void TAppSetup::RefreshOfficeSetups()
{
    const TOfficeSetupsRefresh& refresh = OfficeSetupsRefreshService.Find();
    if (!refresh)
        return;
    // A carried file that cannot be read must not keep the program from
    // starting: the office's check before sending names what is missing.
    try {
        refresh(GetRootElement());
    } catch (const std::exception& error) {
        AppLog()->ErrorFmt(
            QStringLiteral("The office setups could not take the settings that come with the program. %s"),
            ExceptionMessage(error));
    }
}

void TAppSetup::KeepDamagedFile()
{
    if (FReadFile.isEmpty())
        return;
    const QFileInfo info(FReadFile);
    const QString aside = info.dir().filePath(QStringLiteral("DokalisSetup.damaged.") + info.suffix());
    // QFile::copy does not overwrite, so an earlier copy has to go first. Only the latest damaged
    // file of each suffix is kept, and the original stays in place until SaveSetup.
    QFile::remove(aside);
    if (QFile::copy(FReadFile, aside)) {
        FDamagedFile = aside;
        AppLog()->NoticeFmt(QStringLiteral("The damaged settings file was kept as \"%s\"."), aside);
    } else {
        AppLog()->ErrorFmt(QStringLiteral("The damaged settings file could not be kept as \"%s\"."), aside);
    }
}

QByteArray TAppSetup::FileContent() const
{
    // The bytes must be UTF-8 because both NewDocument and ReadFile declare that encoding.
    const QByteArray xml = FDocument.Xml().toUtf8();
    return FEncipher ? SimpleEncrypt(ScramblingKey(TScramblingKey::SetupFile), xml, stfHex) : xml;
}

void TAppSetup::SaveSetup()
{
    TXmlNode root = GetRootElement();
    root.SetAttribute(VersionAttribute, RunningVersionText());
    if (FUsers)
        FUsers->SaveToXml(root);
    if (FConnection)
        FConnection->SaveToXml(root);
    FOpenSetup.SaveToXml(root);

    const QString target = FFolder + (FEncipher ? EncFileName() : XmlFileName());
    SaveFileSafely(target, FileContent(), QFile::ReadOwner | QFile::WriteOwner);
    // Runs only after the new file is written. A leftover enciphered file would matter most:
    // LoadFileOf prefers it, so after a change to plain XML the next start would read the old
    // settings.
    for (const QString& name : {XmlFileName(), EncFileName(), QStringLiteral("ApplicationSetup.xml"),
                                QStringLiteral("SubmissionsSetup.xml")})
        if (FFolder + name != target)
            QFile::remove(FFolder + name);
}
