/*
 * Chooses the store for a certificate loaded from a file, copies it there, and tells from the
 * file's place whether it is a carried certificate or lies on media that may vanish.
 * InstallStoreName decides by the private key, and InstallCertificate follows that choice both for
 * the store it opens and for the way it adds the certificate.
 */
#include "channels/certificates/CertificateInstallation.h"

#include "channels/certificates/MsCapiCom.h"
#include "channels/certificates/TCertificateFolderStore.h"
#include "store/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <optional>

namespace {

// Compared with the type QStorageInfo reports, ignoring case; it must be listed as the system
// names it, for example "fuse.sshfs".
const QStringList DetachableFileSystems{
    QStringLiteral("nfs"),   QStringLiteral("nfs4"),       QStringLiteral("cifs"),
    QStringLiteral("smb3"),  QStringLiteral("smbfs"),      QStringLiteral("fuse.sshfs"),
    QStringLiteral("9p"),    QStringLiteral("iso9660"),    QStringLiteral("udf"),
};
// The closing slashes keep a folder such as "/mediafiles" from matching.
const QStringList DesktopMountFolders{QStringLiteral("/media/"), QStringLiteral("/run/media/")};

QString FolderOf(const QString& fileName)
{
    // Makes the path absolute and removes "." and ".." parts, so that two spellings of one folder
    // compare equal.
    return QDir::cleanPath(QFileInfo(fileName).absolutePath());
}

// The headline and, as a note, the step that failed.
QString InstallErrorText(const QString& stepPattern, const QString& storeName)
{
    return PureFormat(QStringLiteral("%s|<note>%s</note>"),
                      {QStringLiteral("Při instalaci certifikátu došlo k chybě."),
                       PureFormat(stepPattern, {SystemStoreDisplayName(storeName)})});
}

} // namespace

QString PickerStoreName(TCertificatePurpose purpose)
{
    return purpose == TCertificatePurpose::Encryption ? AddressBookStoreName : PersonalStoreName;
}

QString InstallStoreName(TStoredCertificate* fileCertificate)
{
    return fileCertificate->HasPrivateKey() ? PersonalStoreName : AddressBookStoreName;
}

bool IsCarriedCertificateFile(const QString& fileName)
{
    return FolderOf(fileName).compare(QDir::cleanPath(AppPaths().GetCertificatesFolder()), Qt::CaseInsensitive) == 0;
}

bool IsOnRemovableMedia(const QString& fileName)
{
    // A folder that does not exist gives an invalid storage, and the answer is then false.
    const QStorageInfo storage(FolderOf(fileName));
    if (!storage.isValid())
        return false;
    // The added slash lets a mount point that is "/media" itself match as well.
    const QString mountPoint = storage.rootPath() + u'/';
    return DetachableFileSystems.contains(QString::fromLatin1(storage.fileSystemType()), Qt::CaseInsensitive) ||
           std::any_of(DesktopMountFolders.begin(), DesktopMountFolders.end(),
                       [&mountPoint](const QString& folder) { return mountPoint.startsWith(folder); });
}

PureRef<TCertificate> InstallCertificate(TStoredCertificate* fileCertificate, QString& storeName)
{
    // Set before anything can fail, so the caller has the store's name even when an exception
    // follows.
    storeName = InstallStoreName(fileCertificate);
    // Optional so that opening and adding each have their own try block, and with it their own
    // exception type and note, while the store outlives the first block.
    std::optional<TCertificateFolderStore> store;
    try {
        store.emplace(storeName);
    } catch (const std::exception& e) {
        throw ECertificateStoreOpenError::CreateFromException(
            InstallErrorText(QStringLiteral("Uložiště pro %s nelze otevřít."), storeName), e);
    }
    try {
        // The personal store needs the original file and its password to keep the private key; the
        // other store gets only the certificate.
        return storeName == PersonalStoreName
                   ? store->AddWithPrivateKey(fileCertificate->Location(), fileCertificate->FilePassword())
                   : store->Add(fileCertificate->GetCertificate());
    } catch (const std::exception& e) {
        throw ECertificateStoreAddError::CreateFromException(
            InstallErrorText(QStringLiteral("Certifikát nelze přidat do uložiště pro %s."), storeName), e);
    }
}
