#pragma once

#include "channels/crypto/OpenSsl.h"
#include "foundation/object/TPureObject.h"
#include "foundation/object/TServiceSlot.h"
#include "foundation/text/DateTime.h"

#include <QStringList>
#include <functional>
#include <optional>

// Where the private key of a certificate is: a PKCS#12 file, and its password
// when the program knows it (a certificate file the user chose). Without one
// the user is asked each time the key is needed.
struct TPrivateKeyFile
{
    QString FileName;
    std::optional<QString> Password;
};

// Asks the user for the password of a certificate's private key (the
// certificate named by its display name); false when the user cancels.
// again: the password given before did not open the key. The program's
// windows register their password query at start.
using TPrivateKeyPasswordQuery = std::function<bool(const QString& certificateName, bool again, QString& password)>;
inline TServiceSlot<TPrivateKeyPasswordQuery>
    PrivateKeyPasswordQueryService("No password query for private keys is registered.");

// One X.509 certificate, shared by reference among its holders, and the way
// to its private key when it has one. A key in a store is opened only to
// sign; a key file opened with its password keeps its key, as a file
// imported into a store would.
class TCertificate : public TPureObject
{
    PURE_CLASS(TCertificate, TPureObject)
public:
    // Takes a reference of its own to the certificate.
    TCertificate(X509* certificate, std::optional<TPrivateKeyFile> keyFile);

    // PEM or DER; ECryptoApiError for anything else.
    static PureRef<TCertificate> FromBytes(const QByteArray& bytes);
    // The DER encoding in Base64 (line breaks allowed).
    static PureRef<TCertificate> ImportBase64(const QString& text);
    // A PKCS#12 file (its certificate, with the key reached through the file
    // and the password) or a PEM or DER certificate. ECryptoApiError, which
    // tells a wrong password, when it does not open.
    static PureRef<TCertificate> LoadFromFile(const QString& fileName, const QString& password);

    X509* Handle() const { return FCertificate.get(); }

    // The names as the certificate stores write them: most specific first,
    // "CN=Jan Novák, O="Firma, s.r.o.", C=CZ".
    QString SubjectName() const;
    QString IssuerName() const;
    // Upper-case hexadecimal, most significant byte first, as encoded.
    QString SerialNumber() const;
    // Local time.
    TDateTime ValidFrom() const;
    TDateTime ValidTo() const;
    QByteArray Der() const;
    QString ExportBase64() const;
    // Upper-case hexadecimal pairs separated by blanks.
    QString Sha256Fingerprint() const;
    // The key usages and extended key usages, in Czech.
    QStringList PurposeTexts() const;

    bool HasPrivateKey() const { return FKeyFile.has_value(); }
    // Asks for the password when the program does not know it; ECryptoApiError
    // when the key does not open or the user cancels.
    TPrivateKeyPtr OpenPrivateKey() const;

    QString GetDescription() override;

private:
    TX509Ptr FCertificate;
    std::optional<TPrivateKeyFile> FKeyFile;
    TPrivateKeyPtr FOpenedKey;
};

// Reads a PKCS#12 file into its certificate and key. ECryptoApiError, which
// tells a wrong password, when it does not open.
void ReadPkcs12(const QByteArray& bytes, const QString& password, TX509Ptr& certificate, TPrivateKeyPtr& key);
