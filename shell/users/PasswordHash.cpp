/*
 * Turns a password into a self-describing text and checks passwords against such texts. Hashing
 * draws a new salt and joins digest name, iteration count, salt and hash; verifying parses that
 * text and derives again with the salt and count found in it. Both use the same derivation, so a
 * change to how it folds or encodes the password would make stored hashes stop matching.
 */
#include "shell/users/PasswordHash.h"

#include "foundation/object/Exception.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

// Used for new hashes only; stored ones carry their own count, so a change here leaves them
// verifiable.
constexpr int Iterations = 100000;
constexpr int SaltSize = 16;
constexpr int HashSize = 32;
const QString Digest = QStringLiteral("SHA256");

QByteArray Derive(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray folded = password.toCaseFolded().toUtf8();
    QByteArray hash(HashSize, '\0');
    if (PKCS5_PBKDF2_HMAC(folded.constData(), static_cast<int>(folded.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), HashSize, reinterpret_cast<unsigned char*>(hash.data())) != 1)
        throw EPureError(QStringLiteral("The password hash cannot be computed."));
    return hash;
}

struct TParsedHash
{
    int Iterations = 0;
    QByteArray Salt;
    QByteArray Hash;
};

TParsedHash Parse(const QString& text)
{
    // "$" is not in the Base64 alphabet, so a well-formed text gives exactly four parts.
    const QStringList parts = text.split(u'$');
    TParsedHash parsed;
    bool ok = parts.size() == 4 && parts[0] == Digest;
    if (ok)
        parsed.Iterations = parts[1].toInt(&ok);
    if (ok) {
        const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        const auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // The exact hash length matters to VerifyPassword, which compares HashSize bytes without
        // looking at the size.
        ok = salt && hash && parsed.Iterations > 0 && !salt.decoded.isEmpty() && hash.decoded.size() == HashSize;
        if (ok) {
            parsed.Salt = salt.decoded;
            parsed.Hash = hash.decoded;
        }
    }
    if (!ok)
        throw EConvertError(QStringLiteral("A stored password hash is malformed."));
    return parsed;
}

} // namespace

QString HashPassword(const QString& password)
{
    QByteArray salt(SaltSize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), SaltSize) != 1)
        throw EPureError(QStringLiteral("No random bytes for a password hash."));
    return QStringList{Digest, QString::number(Iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(Derive(password, salt, Iterations).toBase64())}
        .join(u'$');
}

bool VerifyPassword(const QString& password, const QString& hash)
{
    const TParsedHash parsed = Parse(hash);
    const QByteArray derived = Derive(password, parsed.Salt, parsed.Iterations);
    // The time taken does not depend on where the first difference lies, unlike with memcmp.
    return CRYPTO_memcmp(derived.constData(), parsed.Hash.constData(), HashSize) == 0;
}

void CheckPasswordHash(const QString& hash)
{
    Parse(hash);
}
