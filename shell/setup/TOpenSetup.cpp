/*
 * Keeps the user's choices for opening forms and moves them between memory, the settings XML and
 * the value behind TAppPaths. Loading accepts two layouts and saving leaves only the current one,
 * so older settings are converted by the first save. The folder a file dialog starts in is worked
 * out on request from the stored value, the mounted volumes and the last folder used. The question
 * about deleting a source file can change the setup in memory, which lasts only if SaveToXml
 * follows.
 */
#include "shell/setup/TOpenSetup.h"

#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"
#include "foundation/xml/MsXml.h"
#include "shell/setup/TAppPaths.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

const QString OpenSetupElement = QStringLiteral("OpenSetup");
const QString LastFolderName = QStringLiteral("LastDocumentFolder");
const QString DeleteSourceName = QStringLiteral("DeleteSourceFile");
const QString DefaultMethodName = QStringLiteral("DefaultMethod");
// The same text as DeleteSourceName, but a key to the dialog's remembered answers, not a name in
// the XML.
const QString DeleteSourceKey = QStringLiteral("DeleteSourceFile");

// Volumes a user keeps documents on: not the kernel's pseudo file systems,
// not network shares.
bool IsLocalVolume(const QStorageInfo& volume)
{
    static const QList<QByteArray> excluded = {"proc",  "sysfs", "devtmpfs", "devpts", "tmpfs", "cgroup",
                                               "cgroup2", "nfs",  "nfs4",   "cifs",   "smb3",  "smbfs",
                                               "sshfs", "fuse.sshfs", "overlay", "squashfs"};
    // The type has to equal a listed name in full, which is why both "sshfs" and "fuse.sshfs" are
    // listed.
    return volume.isValid() && volume.isReady() && !excluded.contains(volume.fileSystemType());
}

} // namespace

QString OpenMethodToText(TOpenMethod method)
{
    // Every value but omCompose is written as "Load". Both texts have to stay readable by
    // TextToOpenMethod.
    return method == TOpenMethod::omCompose ? QStringLiteral("Compose") : QStringLiteral("Load");
}

TOpenMethod TextToOpenMethod(const QString& text)
{
    if (text.compare(QStringLiteral("Load"), Qt::CaseInsensitive) == 0)
        return TOpenMethod::omLoad;
    if (text.compare(QStringLiteral("Compose"), Qt::CaseInsensitive) == 0)
        return TOpenMethod::omCompose;
    throw EConvertError(PureFormat(QStringLiteral("Cannot convert \"%s\" to TOpenMethod."), text));
}

void TOpenSetup::SetDefaults()
{
    LastDocumentFolder.clear();
    DeleteSourceFile = false;
    DefaultMethod = TOpenMethod::omLoad;
}

void TOpenSetup::LoadFromXml(const TXmlNode& root)
{
    const TXmlNode element = root.SelectSingleNode(OpenSetupElement);
    if (element) {
        // Both values are converted before the first member is assigned, so an exception leaves
        // the setup as it was.
        const TOpenMethod method = TextToOpenMethod(element.GetAttribute(DefaultMethodName));
        const bool deleteSource = YesNoToBool(element.GetAttribute(DeleteSourceName));
        DefaultMethod = method;
        DeleteSourceFile = deleteSource;
        LastDocumentFolder = element.GetAttribute(LastFolderName);
    } else if (root.SelectSingleNode(LastFolderName)) {
        // The last folder's element alone marks the older layout. This branch is lenient: anything
        // but exactly "yes" means no, without an exception, and the method is set to Load.
        LastDocumentFolder = XmlGetText(root, LastFolderName);
        DeleteSourceFile = XmlGetText(root, DeleteSourceName) == QStringLiteral("yes");
        DefaultMethod = TOpenMethod::omLoad;
    } else {
        SetDefaults();
    }
}

void TOpenSetup::SaveToXml(const TXmlNode& root) const
{
    TXmlNode element = XmlSelectNode(root, OpenSetupElement, TXmlSelectMode::Recreate);
    element.SetAttribute(DefaultMethodName, OpenMethodToText(DefaultMethod));
    element.SetAttribute(DeleteSourceName, BoolToYesNo(DeleteSourceFile));
    element.SetAttribute(LastFolderName, LastDocumentFolder);
    // The older elements go once their values are in the new one, so the settings do not hold two
    // versions of the same choice.
    RemoveNode(root, LastFolderName);
    RemoveNode(root, DeleteSourceName);
}

QString TOpenSetup::GetInitialFolder() const
{
    // The list is built before the loop starts, so the documents folder is looked up, and perhaps
    // stored, even when another folder wins.
    for (const QString& folder : {GetDefaultDocumentsFolder(), LastDocumentFolder, DesktopFolder()})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return IncludeBackslash(folder);
    // A file dialog given a missing folder opens in the working directory.
    return IncludeBackslash(QDir::homePath());
}

QString TOpenSetup::GetDefaultDocumentsFolder()
{
    const QString stored = TAppPaths::GetDefaultDocumentsFolderValue().ReadString(QString()).trimmed();
    // A stored folder is returned without a check that it exists. GetInitialFolder makes that
    // check and passes on to the next candidate.
    if (!stored.isEmpty())
        return stored;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!IsLocalVolume(volume))
            continue;
        // For a volume mounted at "/mnt/data" this looks for "/mnt/data/ePodani".
        const QString folder = QDir(volume.rootPath()).filePath(QStringLiteral("ePodani"));
        if (QFileInfo(folder).isDir()) {
            // Storing the find spares later calls the walk over the volumes. When nothing is found
            // nothing is stored, and the next call searches again.
            SetDefaultDocumentsFolder(folder);
            return folder;
        }
    }
    return QString();
}

void TOpenSetup::SetDefaultDocumentsFolder(const QString& folder)
{
    TAppPaths::GetDefaultDocumentsFolderValue().WriteString(folder);
}

void AskDeleteSourceFile(TOpenSetup& openSetup, const QString& fileName)
{
    if (!openSetup.DeleteSourceFile)
        return;
    TMessageDialog& dialog = MessageDialog();
    const TModalResult answer = dialog.ExecuteWithCheckBox(
        QStringLiteral("Chcete nyní odstranit soubor načteného formuláře ?"), TMessageDialogKind::Question,
        mbYes | mbNo, InGrayFont(QStringLiteral("Příště už se neptat")), DeleteSourceKey, mrNone);
    if (answer == mrYes)
        RemoveFile(fileName);
    // A remembered No moves into the setup: DeleteSourceFile goes off and the dialog's answer is
    // cleared. Without the clearing, the old No would still be there when the user switches the
    // question on again. A remembered Yes is left in place.
    if (dialog.Answers().GetResult(DeleteSourceKey) == mrNo) {
        openSetup.DeleteSourceFile = false;
        dialog.Answers().SetResult(DeleteSourceKey, mrNone);
    }
}
