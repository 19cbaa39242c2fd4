/*
 * Keeps one process-wide set of extra certificate authorities, read from a PEM file, and adds it
 * to TLS contexts. LoadTrustedRoots hands the path from the settings to SetTrustedRootsFile, which
 * reads the file and replaces path, certificates and problem text together under a mutex.
 * AddTrustedRoots puts the current set into a connection's store, so a new file reaches the
 * contexts prepared after the change. A file that cannot be read raises nothing here; the reason
 * shows up in the text of TrustedRootsInForce.
 */
#include "channels/http/TrustedRoots.h"

#include "channels/crypto/OpenSsl.h"
#include "foundation/text/PureFormat.h"

#include <QFile>
#include <QMutex>
#include <QSettings>
#include <QStringList>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <vector>

namespace {

struct TConfiguredRoots
{
    QMutex Lock;
    QString FileName;
    std::vector<TX509Ptr> Certificates;
    // Why the file gave no certificate.
    QString Problem;
};

TConfiguredRoots& Configured()
{
    static TConfiguredRoots roots;
    return roots;
}

QString CommonName(X509* certificate)
{
    const X509_NAME* subject = X509_get_subject_name(certificate);
    // The -1 starts the search at the first entry; a negative result means that the subject has no
    // common name.
    const int index = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
    unsigned char* text = nullptr;
    const int length =
        index < 0 ? -1 : ASN1_STRING_to_UTF8(&text, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, index)));
    if (length < 0)
        return QStringLiteral("(no common name)");
    QString name = QString::fromUtf8(reinterpret_cast<const char*>(text), length);
    // ASN1_STRING_to_UTF8 allocated the buffer, so it is freed once its text is copied into name.
    OPENSSL_free(text);
    return name;
}

std::vector<TX509Ptr> ReadCertificates(const QString& fileName, QString& problem)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString();
        return {};
    }
    const QByteArray bytes = file.readAll();
    const TBioPtr bio = MemoryBio(bytes);
    std::vector<TX509Ptr> certificates;
    // A null ends the loop, at the end of the data as well as at a certificate that cannot be
    // read. Certificates before such a block are kept, those after it are not reached.
    while (X509* certificate = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr))
        certificates.emplace_back(certificate);
    // The reading ends with the error of the missing next certificate.
    ERR_clear_error();
    if (certificates.empty())
        problem = QStringLiteral("no PEM certificate in it");
    return certificates;
}

} // namespace

QString TrustedRootsSetting()
{
    return QStringLiteral("Channels/TrustedRootsFile");
}

void LoadTrustedRoots(const QSettings& settings)
{
    SetTrustedRootsFile(settings.value(TrustedRootsSetting()).toString().trimmed());
}

QString TrustedRootsFile()
{
    TConfiguredRoots& configured = Configured();
    QMutexLocker locker(&configured.Lock);
    return configured.FileName;
}

void SetTrustedRootsFile(const QString& fileName)
{
    QString problem;
    // Read before the lock is taken, so that other threads do not wait for the disk. An empty name
    // reads nothing and so drops the earlier certificates.
    std::vector<TX509Ptr> certificates = fileName.isEmpty() ? std::vector<TX509Ptr>() : ReadCertificates(fileName, problem);
    TConfiguredRoots& configured = Configured();
    QMutexLocker locker(&configured.Lock);
    configured.FileName = fileName;
    configured.Certificates = std::move(certificates);
    configured.Problem = problem;
}

QString TrustedRootsInForce()
{
    TConfiguredRoots& configured = Configured();
    QMutexLocker locker(&configured.Lock);
    if (configured.FileName.isEmpty())
        return QStringLiteral("Trusted roots: the system's authorities.");
    if (configured.Certificates.empty())
        return PureFormat(QStringLiteral("Trusted roots: the system's authorities only; \"%s\" of \"%s\" gives "
                                         "none: %s."),
                          {configured.FileName, TrustedRootsSetting(), configured.Problem});
    QStringList names;
    for (const TX509Ptr& certificate : configured.Certificates)
        names.append(u'"' + CommonName(certificate.get()) + u'"');
    return PureFormat(QStringLiteral("Trusted roots: the system's authorities and %d of \"%s\": %s."),
                      {static_cast<int>(configured.Certificates.size()), configured.FileName,
                       names.join(QStringLiteral(", "))});
}

void AddTrustedRoots(ssl_ctx_st* context)
{
    X509_STORE* store = SSL_CTX_get_cert_store(context);
    TConfiguredRoots& configured = Configured();
    QMutexLocker locker(&configured.Lock);
    // The store takes its own reference to each certificate, so a later SetTrustedRootsFile can
    // release the list while this context is still in use.
    for (const TX509Ptr& certificate : configured.Certificates)
        X509_STORE_add_cert(store, certificate.get());
}
