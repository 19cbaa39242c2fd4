// The encrypted backup container. Raw bytes read as a container either
// decrypt or fail with the container's own errors. A valid container cut
// short or with a byte flipped always fails so, but for a flip in the IV:
// the digest covers the content, and a short content may decipher the same
// under another IV. What decrypts is the content; a failure leaves no target
// file.
//
// Input: a first byte that is even ("r") for raw bytes, which follow; odd
// ("a") for an altered container: two bytes of position, a byte to flip it
// with, a byte whose odd value cuts the container at the position instead,
// then the plain content.

#include "FuzzSupport.h"

#include "store/tools/DbaseArchiveEncryption.h"

namespace {

const QString Password = QStringLiteral("heslo fuzz");
// Where the IV lies: after the magic "DKA10", 16 bytes.
constexpr int IvStart = 5;
constexpr int IvEnd = 21;

// Decrypts; answers whether it succeeded, after checking that a failure left
// no target behind.
bool Decrypt(const QString& container, const QString& target)
{
    try {
        DecryptArchive(container, target, Password);
        return true;
    } catch (const EArchiveDecryptionError&) {
        if (QFile::exists(target))
            FuzzFailure("a container that fails leaves no target file");
        return false;
    }
}

void ReadRaw(const QByteArray& bytes)
{
    const QString container = WriteFuzzFile(QStringLiteral("raw.dka"), bytes);
    const QString target = QDir(FuzzFolder()).filePath(QStringLiteral("raw.plain"));
    if (IsEncryptedArchive(container) != bytes.startsWith("DKA10"))
        FuzzFailure("a container is known by its magic");
    Decrypt(container, target);
    QFile::remove(target);
}

void ReadAltered(const QByteArray& input)
{
    const int position = static_cast<quint8>(input[1]) | static_cast<quint8>(input[2]) << 8;
    const char flip = input[3];
    const bool cut = input[4] % 2 != 0;
    const QByteArray content = input.mid(5);
    const QString plain = WriteFuzzFile(QStringLiteral("content"), content);
    const QString container = QDir(FuzzFolder()).filePath(QStringLiteral("altered.dka"));
    EncryptArchive(plain, container, Password);

    QFile file(container);
    if (!file.open(QIODevice::ReadOnly))
        FuzzFailure("the container just written opens", file.errorString());
    QByteArray bytes = file.readAll();
    file.close();
    const QByteArray original = bytes;
    const int at = position % (cut ? bytes.size() + 1 : bytes.size());
    if (cut)
        bytes.truncate(at);
    else
        bytes[at] = static_cast<char>(bytes[at] ^ flip);
    WriteFuzzFile(QStringLiteral("altered.dka"), bytes);

    const bool inIv = !cut && at >= IvStart && at < IvEnd;
    const QString target = QDir(FuzzFolder()).filePath(QStringLiteral("altered.plain"));
    const bool decrypted = Decrypt(container, target);
    if ((bytes == original && !decrypted) || (bytes != original && decrypted && !inIv))
        FuzzFailure("a container decrypts when unaltered and fails when altered outside the IV",
                    QString::number(at) + (cut ? QStringLiteral(" cut") : QStringLiteral(" flipped")));
    if (decrypted) {
        QFile result(target);
        if (!result.open(QIODevice::ReadOnly) || result.readAll() != content)
            FuzzFailure("a decrypted container gives back its content");
        result.remove();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = FuzzInput(data, size);
    if (input.isEmpty())
        return 0;
    if (input[0] % 2 == 0)
        ReadRaw(input.mid(1));
    else if (input.size() >= 5)
        ReadAltered(input);
    return 0;
}
