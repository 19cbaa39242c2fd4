/*
 * Keeps certificates as files in one folder per store and, in "MY", their private keys beside
 * them. Certificates reads the folder and pairs a certificate file with a PKCS#12 file by the base
 * name they share. Add and AddWithPrivateKey name what they write by a hash of the certificate, so
 * that the pairing holds, and write it through WriteOwnerFile. The constructor only checks the
 * name and works out the folder: nothing is created on disk until something is added, and no list
 * is cached, so a later call sees changed files.
 */
#include "channels/certificates/TCertificateFolderStore.h"

#include "foundation/log/TPureLog.h"
#include "foundation/text/PureFormat.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <openssl/pem.h>

namespace {

const QString PersonalStore = QStringLiteral("MY");
const QStringList CertificateSuffixes{QStringLiteral("pem"), QStringLiteral("crt"), QStringLiteral("cer"),
                                      QStringLiteral("der")};
const QString KeySuffix = QStringLiteral("p12");
constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A store name from the settings must not lead out of the stores' folder.
bool IsPlainName(const QString& name)
{
    // Only ASCII letters, digits and "_" pass, so "../x" fails at its first dot. An empty name
    // must fail too, as it would stand for the stores' folder itself.
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
    });
}

void MakeOwnerFolder(const QString& folder)
{
    // mkpath succeeds for a folder that exists already, and its permissions are then set again.
    // The owner's execute right is needed to enter the folder at all.
    if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, OwnerOnly | QFileDevice::ExeOwner))
        throw ECryptoApiError(PureFormat(QStringLiteral("Folder \"%s\" cannot be created."), folder));
}

// Written beside the target with the owner's permissions from the start, then
// renamed over it, so that the file is never readable by others nor half written.
void WriteOwnerFile(const QString& fileName, const QByteArray& bytes)
{
    const QString temporary = fileName + QStringLiteral(".new");
    // A file left by an interrupted write would make the NewOnly open below fail.
    QFile::remove(temporary);
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerOnly))
        throw ECryptoApiError(
            PureFormat(QStringLiteral("File \"%s\" cannot be created: %s"), temporary, file.errorString()));
    // A short write or a failed flush counts as failure, so an incomplete file is never renamed
    // over a good one.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    // std::rename replaces an existing target, which QFile::rename refuses to do. The file is
    // closed before it is moved.
    if (!written ||
        std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(fileName).constData()) != 0) {
        QFile::remove(temporary);
        throw ECryptoApiError(PureFormat(QStringLiteral("File \"%s\" cannot be written."), fileName));
    }
}

QByteArray CertificatePem(X509* certificate)
{
    const TBioPtr bio = MemoryBio();
    if (!PEM_write_bio_X509(bio.get(), certificate))
        throw ECryptoApiError::FromOpenSsl(QStringLiteral("The certificate cannot be written."));
    return BioBytes(bio.get());
}

} // namespace

TCertificateFolderStore::TCertificateFolderStore(const QString& storeName) : FStoreName(storeName.toUpper())
{
    // Checked before the name becomes part of a path. FStoreName is in upper case by now, so "my"
    // and "MY" lead to the same folder.
    if (!IsPlainName(storeName))
        throw ECryptoApiError(PureFormat(QStringLiteral("\"%s\" is no certificate store name."), storeName));
    FFolder = QDir(CertificateStoresFolderService.Get()()).filePath(FStoreName);
}

std::vector<PureRef<TCertificate>> TCertificateFolderStore::Certificates() const
{
    std::vector<PureRef<TCertificate>> certificates;
    const QDir folder(FFolder);
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Name)) {
        // Leaves out the ".p12" key files as well as a leftover "x.pem.new", whose suffix is
        // "new".
        if (!CertificateSuffixes.contains(file.suffix(), Qt::CaseInsensitive))
            continue;
        QFile content(file.filePath());
        if (!content.open(QIODevice::ReadOnly)) {
            AppLog()->WarningFmt(QStringLiteral("Certificate file \"%s\" cannot be read: %s"), file.filePath(),
                                 content.errorString());
            continue;
        }
        // One bad file costs only its own entry; the rest of the store is still listed.
        try {
            const PureRef<TCertificate> read = TCertificate::FromBytes(content.readAll());
            std::optional<TPrivateKeyFile> keyFile;
            // completeBaseName drops only the last suffix: "a.b.pem" looks for its key in
            // "a.b.p12".
            const QString keyFileName = folder.filePath(file.completeBaseName() + u'.' + KeySuffix);
            // The key file is only named here, not opened. Without a password in it,
            // OpenPrivateKey asks the user when the key is needed.
            if (FStoreName == PersonalStore && QFileInfo::exists(keyFileName))
                keyFile = TPrivateKeyFile{keyFileName, std::nullopt};
            certificates.push_back(PureNew<TCertificate>(read->Handle(), std::move(keyFile)));
        } catch (const ECryptoApiError& e) {
            AppLog()->WarningFmt(QStringLiteral("Certificate file \"%s\" passed over: %s"), file.filePath(),
                                 e.Message());
        }
    }
    return certificates;
}

PureRef<TCertificate> TCertificateFolderStore::Add(const PureRef<TCertificate>& certificate)
{
    // The same certificate gives the same DER bytes and so the same file name, which is why adding
    // it twice leaves one file.
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(certificate->Der(), QCryptographicHash::Sha1).toHex());
    // The parent goes first: mkpath on FFolder alone would create it too, but without restricting
    // it to the owner.
    MakeOwnerFolder(QFileInfo(FFolder).path());
    MakeOwnerFolder(FFolder);
    WriteOwnerFile(QDir(FFolder).filePath(name + QStringLiteral(".pem")), CertificatePem(certificate->Handle()));
    AppLog()->InfoFmt(QStringLiteral("Certificate %o added to store \"%s\"."), certificate.get(), FStoreName);
    return PureNew<TCertificate>(certificate->Handle(), std::nullopt);
}

PureRef<TCertificate> TCertificateFolderStore::AddWithPrivateKey(const QString& pkcs12File, const QString& password)
{
    if (FStoreName != PersonalStore)
        throw ECryptoApiError(
            PureFormat(QStringLiteral("Store \"%s\" keeps no private keys; only \"MY\" does."), FStoreName));
    QFile file(pkcs12File);
    if (!file.open(QIODevice::ReadOnly))
        throw ECryptoApiError(
            PureFormat(QStringLiteral("File \"%s\" cannot be read: %s"), pkcs12File, file.errorString()));
    const QByteArray bytes = file.readAll();
    TX509Ptr certificate;
    TPrivateKeyPtr key;
    // Opened before anything is written, so a wrong password raises and leaves the store as it
    // was.
    ReadPkcs12(bytes, password, certificate, key);
    if (!key)
        throw ECryptoApiError(PureFormat(QStringLiteral("The file \"%s\" holds no private key."), pkcs12File));

    const PureRef<TCertificate> added = PureNew<TCertificate>(certificate.get(), std::nullopt);
    const QString name = QString::fromLatin1(QCryptographicHash::hash(added->Der(), QCryptographicHash::Sha1).toHex());
    MakeOwnerFolder(QFileInfo(FFolder).path());
    MakeOwnerFolder(FFolder);
    const QDir folder(FFolder);
    const QString keyFileName = folder.filePath(name + u'.' + KeySuffix);
    // The key goes first, because Certificates lists by the certificate file. If the second write
    // fails, the store shows no new entry rather than one without its key. The bytes are copied
    // unchanged, so the password of the original file still opens them.
    WriteOwnerFile(keyFileName, bytes);
    WriteOwnerFile(folder.filePath(name + QStringLiteral(".pem")), CertificatePem(certificate.get()));
    AppLog()->InfoFmt(QStringLiteral("Certificate %o added to store \"%s\"."), added.get(), FStoreName);
    return PureNew<TCertificate>(certificate.get(), TPrivateKeyFile{keyFileName, std::nullopt});
}
