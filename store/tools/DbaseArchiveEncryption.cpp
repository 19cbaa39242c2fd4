#include "store/tools/DbaseArchiveEncryption.h"

#include "foundation/system/TSafeSave.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"

#include <QFile>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstring>
#include <memory>

namespace {

constexpr char ContainerMagic[] = "DKA10";
constexpr qint64 MagicSize = 5;
constexpr qint64 IvSize = 16;
constexpr qint64 DigestSize = 32;
constexpr qint64 DigestOffset = MagicSize + IvSize;
constexpr qint64 StepSize = 65536;

using TKey = std::array<unsigned char, 32>;
using TIv = std::array<unsigned char, IvSize>;
using TDigest = std::array<unsigned char, DigestSize>;

struct TCipherContextFree
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
struct TDigestContextFree
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

void CheckCrypto(int result, const char* step)
{
    if (result != 1)
        throw EPureEncryptionError(
            PureFormat(QStringLiteral("Cryptographic operation %s failed."), QString::fromLatin1(step)));
}

TKey PasswordKey(const QString& password)
{
    const QByteArray bytes = password.toUtf8();
    TKey key;
    CheckCrypto(EVP_Digest(bytes.constData(), size_t(bytes.size()), key.data(), nullptr, EVP_sha256(), nullptr),
                "SHA-256");
    return key;
}

TIv RandomIv()
{
    TIv iv;
    CheckCrypto(RAND_bytes(iv.data(), int(iv.size())), "RAND_bytes");
    return iv;
}

void OpenSource(QFile& file)
{
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(
            PureFormat(QStringLiteral("Cannot open file \"%s\". %s"), file.fileName(), file.errorString()));
}

void WriteBytes(QFileDevice& file, const char* data, qint64 count)
{
    if (file.write(data, count) != count)
        throw EStreamError(PureFormat(QStringLiteral("Stream write error. %s"), file.errorString()));
}

// A data buffer of at most count bytes; shorter only at the end of the file.
qint64 ReadBytes(QFile& file, char* data, qint64 count)
{
    const qint64 read = file.read(data, count);
    if (read < 0)
        throw EStreamError(PureFormat(QStringLiteral("Stream read error. %s"), file.errorString()));
    return read;
}

// Enciphers or deciphers the rest of input into output, 65,536 bytes at a
// time, and hashes the plain side on the way, so that each file is read once.
class TCipherStream
{
public:
    TCipherStream(bool encrypt, const TKey& key, const TIv& iv)
        : FEncrypt(encrypt)
        , FCipher(EVP_CIPHER_CTX_new())
        , FHash(EVP_MD_CTX_new())
    {
        if (!FCipher || !FHash)
            throw std::bad_alloc();
        CheckCrypto(EVP_CipherInit_ex(FCipher.get(), EVP_aes_256_cfb128(), nullptr, key.data(), iv.data(),
                                      encrypt ? 1 : 0),
                    "AES-256-CFB");
        CheckCrypto(EVP_DigestInit_ex(FHash.get(), EVP_sha256(), nullptr), "SHA-256");
    }

    TDigest Run(QFile& input, QFileDevice& output, const TArchiveProgress& progress)
    {
        // CFB is a stream mode: output is exactly as long as input, with no
        // final block to flush.
        std::unique_ptr<unsigned char[]> in(new unsigned char[StepSize]);
        std::unique_ptr<unsigned char[]> out(new unsigned char[StepSize]);
        qint64 processed = 0;
        for (;;) {
            const qint64 count = ReadBytes(input, reinterpret_cast<char*>(in.get()), StepSize);
            if (count == 0)
                break;
            int produced = 0;
            CheckCrypto(EVP_CipherUpdate(FCipher.get(), out.get(), &produced, in.get(), int(count)), "AES-256-CFB");
            const unsigned char* plain = FEncrypt ? in.get() : out.get();
            CheckCrypto(EVP_DigestUpdate(FHash.get(), plain, size_t(count)), "SHA-256");
            WriteBytes(output, reinterpret_cast<const char*>(out.get()), produced);
            // Once per completed step of 65,536 bytes, never for the first
            // partial one.
            const qint64 previousStep = processed / StepSize;
            processed += count;
            if (progress && processed / StepSize != previousStep)
                progress();
        }
        TDigest digest;
        CheckCrypto(EVP_DigestFinal_ex(FHash.get(), digest.data(), nullptr), "SHA-256");
        return digest;
    }

private:
    bool FEncrypt;
    std::unique_ptr<EVP_CIPHER_CTX, TCipherContextFree> FCipher;
    std::unique_ptr<EVP_MD_CTX, TDigestContextFree> FHash;
};

// Runs the work from the opened source into a new file that takes the
// target's name only once the work has finished: neither a failure nor a kill
// leaves a half-written file that looks complete, and a backup written over
// the previous one never costs the user the backup they had.
template <class Work>
void TransformFile(const QString& source, const QString& target, Work work)
{
    QFile input(source);
    OpenSource(input);
    TSafeSave output(target);
    work(input, output.Device());
    output.Commit();
}

} // namespace

void EncryptArchive(const QString& source, const QString& target, const QString& password,
                    const TArchiveProgress& progress)
{
    TransformFile(source, target, [&](QFile& input, QFileDevice& output) {
        const TIv iv = RandomIv();
        const TDigest placeholder{};
        WriteBytes(output, ContainerMagic, MagicSize);
        WriteBytes(output, reinterpret_cast<const char*>(iv.data()), IvSize);
        WriteBytes(output, reinterpret_cast<const char*>(placeholder.data()), DigestSize);
        const TDigest digest = TCipherStream(true, PasswordKey(password), iv).Run(input, output, progress);
        if (!output.seek(DigestOffset))
            throw EStreamError(PureFormat(QStringLiteral("Stream seek error. %s"), output.errorString()));
        WriteBytes(output, reinterpret_cast<const char*>(digest.data()), DigestSize);
    });
}

void DecryptArchive(const QString& source, const QString& target, const QString& password,
                    const TArchiveProgress& progress)
{
    try {
        TransformFile(source, target, [&](QFile& input, QFileDevice& output) {
            char magic[MagicSize];
            if (ReadBytes(input, magic, MagicSize) != MagicSize || memcmp(magic, ContainerMagic, MagicSize) != 0)
                throw EArchiveDecryptionError(QStringLiteral("File does not contain encrypted archive."));
            TIv iv;
            TDigest stored;
            if (ReadBytes(input, reinterpret_cast<char*>(iv.data()), IvSize) != IvSize
                || ReadBytes(input, reinterpret_cast<char*>(stored.data()), DigestSize) != DigestSize)
                throw EArchiveDecryptionError(QStringLiteral("File has bad structure."));
            const TDigest digest = TCipherStream(false, PasswordKey(password), iv).Run(input, output, progress);
            if (digest != stored)
                throw EIncorrectPassword(QStringLiteral("Password is incorrect or archive is corrupted."));
        });
    } catch (...) {
        // Nothing is left under the target's name that could be taken for
        // the content of a container that failed, not even what it held.
        QFile::remove(target);
        throw;
    }
}

bool IsEncryptedArchive(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    char magic[MagicSize];
    return file.read(magic, MagicSize) == MagicSize && memcmp(magic, ContainerMagic, MagicSize) == 0;
}
