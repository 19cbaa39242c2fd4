/*
 * Checks the encrypted backup container on real files, through EncryptArchive, DecryptArchive and
 * IsEncryptedArchive. Each test writes a source into a TestFolder, runs the functions and compares
 * the bytes it reads back. The layout they hold to is five bytes of magic, a 16-byte IV, the
 * 32-byte SHA-256 of the plain content and then the enciphered content, as long as the plain one.
 * Beside the round trip, the tests use the openssl tool as an independent judge of the cipher,
 * compare the messages of failed decryption and watch what happens to the target while a run goes
 * on or fails.
 */
#include "foundation/system/VexCommon.h"
#include "store/tools/DbaseArchiveEncryption.h"
#include "tests/support/TestFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Magic 5 + IV 16 + digest 32 = 53 bytes ahead of the enciphered content. The offsets written out
// in the tests follow from this: the IV is mid(5, 16) and the digest mid(21, 32).
constexpr int HeaderSize = 53;

// The generator is seeded, so the same size and seed give the same bytes each time. A test may
// call Content again for the expected value instead of keeping the first result.
QByteArray Content(qsizetype size, quint32 seed = 7)
{
    QRandomGenerator generator(seed);
    QByteArray data(size, Qt::Uninitialized);
    for (char& c : data)
        c = char(generator.bounded(256));
    return data;
}

// ASSERT_ macros return from the function they stand in, so a failure here ends this helper but
// not the test that called it. The file is truncated on opening and closed when the QFile goes out
// of scope, so the bytes are there for whoever opens it next.
void WriteFile(const QString& fileName, const QByteArray& data)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(data), data.size());
}

// The check is an EXPECT_ because ASSERT_ cannot stand in a function that returns a value. A file
// that does not open gives an empty array beside the recorded failure.
QByteArray ReadFile(const QString& fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return file.readAll();
}

// "Class: message" of the failure.
QString DecryptFailure(const QString& source, const QString& target, const QString& password)
{
    // EIncorrectPassword is caught here too, as a kind of EArchiveDecryptionError, and ClassName()
    // then gives the derived name. An exception of another kind passes through and fails the test.
    try {
        DecryptArchive(source, target, password);
    } catch (const EArchiveDecryptionError& e) {
        return e.ClassName() + QStringLiteral(": ") + e.Message();
    }
    return QStringLiteral("no exception");
}

} // namespace

TEST(DbaseArchiveEncryption, RoundTripKeepsLengthAndReportsProgressPerStep)
{
    struct Case
    {
        qsizetype size;
        int steps;
    };
    // Progress is reported once for each full 65536 bytes and not for the rest: 65535 bytes give 0
    // steps, 65537 give 1, and 1000000 / 65536 = 15.26 gives 15. Size 0 covers a container that is
    // header only.
    const Case cases[] = {{0, 0}, {1, 0}, {65535, 0}, {65536, 1}, {65537, 1}, {1000000, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        TestFolder folder;
        const QByteArray plain = Content(c.size);
        WriteFile(folder.File("plain"), plain);

        int encryptSteps = 0;
        EncryptArchive(folder.File("plain"), folder.File("backup.dka"), QStringLiteral("heslo"),
                       [&] { ++encryptSteps; });
        const QByteArray container = ReadFile(folder.File("backup.dka"));
        // The cipher mode adds no padding, so a single byte of content makes a container of 54
        // bytes.
        EXPECT_EQ(container.size(), HeaderSize + c.size);
        EXPECT_TRUE(container.startsWith("DKA10"));
        // The digest is taken of the plain content, which is what lets decryption notice a wrong
        // password.
        EXPECT_EQ(container.mid(21, 32), QCryptographicHash::hash(plain, QCryptographicHash::Sha256));
        EXPECT_EQ(encryptSteps, c.steps);

        int decryptSteps = 0;
        DecryptArchive(folder.File("backup.dka"), folder.File("restored"), QStringLiteral("heslo"),
                       [&] { ++decryptSteps; });
        EXPECT_EQ(ReadFile(folder.File("restored")), plain);
        EXPECT_EQ(decryptSteps, c.steps);
    }
}

TEST(DbaseArchiveEncryption, ContainersOfTheSameContentDifferOnlyByTheirIv)
{
    TestFolder folder;
    WriteFile(folder.File("plain"), Content(1000));
    EncryptArchive(folder.File("plain"), folder.File("a.dka"), QStringLiteral("heslo"));
    EncryptArchive(folder.File("plain"), folder.File("b.dka"), QStringLiteral("heslo"));
    const QByteArray a = ReadFile(folder.File("a.dka"));
    const QByteArray b = ReadFile(folder.File("b.dka"));

    // Each run has to draw a new IV: with the same password and IV, equal content would give equal
    // enciphered bytes. The digest depends on the content alone and stays the same.
    EXPECT_NE(a.mid(5, 16), b.mid(5, 16));
    EXPECT_EQ(a.mid(21, 32), b.mid(21, 32));
    EXPECT_NE(a.mid(HeaderSize), b.mid(HeaderSize));
}

// The container must stay readable by any AES-256-CFB128 implementation, so
// the enciphered part is checked against the openssl tool in both directions.
TEST(DbaseArchiveEncryption, EncipheredPartIsPlainAes256Cfb128UnderSha256OfUtf8Password)
{
    TestFolder folder;
    const QString password = QStringLiteral("Žluťoučký kůň 2024");
    // The openssl tool takes key and IV in hexadecimal. The password has letters outside ASCII, so
    // hashing it in another encoding than UTF-8 would give another key and fail the test.
    const QByteArray key = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex();
    const QByteArray plain = Content(200000);
    WriteFile(folder.File("plain"), plain);

    EncryptArchive(folder.File("plain"), folder.File("backup.dka"), password);
    const QByteArray container = ReadFile(folder.File("backup.dka"));
    // The openssl tool gets the enciphered part alone, since our header means nothing to it; the
    // IV goes in as an argument.
    WriteFile(folder.File("enciphered"), container.mid(HeaderSize));

    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("enc"), QStringLiteral("-d"), QStringLiteral("-aes-256-cfb"), QStringLiteral("-K"),
                   QString::fromLatin1(key), QStringLiteral("-iv"), QString::fromLatin1(container.mid(5, 16).toHex()),
                   QStringLiteral("-in"), folder.File("enciphered"), QStringLiteral("-out"),
                   folder.File("deciphered")});
    ASSERT_TRUE(openssl.waitForFinished(60000)) << openssl.errorString().toStdString();
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    EXPECT_EQ(ReadFile(folder.File("deciphered")), plain);

    const QByteArray iv = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("enc"), QStringLiteral("-e"), QStringLiteral("-aes-256-cfb"), QStringLiteral("-K"),
                   QString::fromLatin1(key), QStringLiteral("-iv"), QString::fromLatin1(iv.toHex()),
                   QStringLiteral("-in"), folder.File("plain"), QStringLiteral("-out"), folder.File("foreign")});
    ASSERT_TRUE(openssl.waitForFinished(60000));
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    // A container put together by hand from the output of openssl and a fixed IV, so decryption is
    // also checked on bytes that EncryptArchive had no part in.
    WriteFile(folder.File("foreign.dka"), "DKA10" + iv + QCryptographicHash::hash(plain, QCryptographicHash::Sha256)
                                              + ReadFile(folder.File("foreign")));
    DecryptArchive(folder.File("foreign.dka"), folder.File("restored"), password);
    EXPECT_EQ(ReadFile(folder.File("restored")), plain);
}

TEST(DbaseArchiveEncryption, FailedDecryptionReportsWhyAndLeavesNoTarget)
{
    TestFolder folder;
    WriteFile(folder.File("plain"), Content(100000));
    EncryptArchive(folder.File("plain"), folder.File("backup.dka"), QStringLiteral("Heslo"));
    const QByteArray container = ReadFile(folder.File("backup.dka"));
    QByteArray damagedContent = container;
    // Byte 70000 is byte 70000 - 53 = 69947 of the content, behind the first 65536, so damage past
    // the first progress step has to be noticed too.
    damagedContent[70000] = char(damagedContent[70000] ^ 0x01);
    QByteArray damagedDigest = container;
    // Byte 30 lies in the digest, which takes bytes 21 to 52. The content is whole here and still
    // has to be refused.
    damagedDigest[30] = char(damagedDigest[30] ^ 0x80);

    struct Case
    {
        const char* name;
        QByteArray file;
        QString password;
        QString failure;
    };
    const QString notContainer = QStringLiteral("EArchiveDecryptionError: File does not contain encrypted archive.");
    const QString badStructure = QStringLiteral("EArchiveDecryptionError: File has bad structure.");
    const QString incorrect = QStringLiteral("EIncorrectPassword: Password is incorrect or archive is corrupted.");
    // The messages tell apart a file without the magic, one with the magic but a header shorter
    // than 53 bytes, and a full header whose digest does not match. left(10) keeps the magic and 5
    // bytes of the IV; left(52) lacks the last byte of the digest.
    const Case cases[] = {
        {"wrong password", container, QStringLiteral("heslo"), incorrect},
        {"damaged enciphered part", damagedContent, QStringLiteral("Heslo"), incorrect},
        {"damaged digest", damagedDigest, QStringLiteral("Heslo"), incorrect},
        {"cut inside the IV", container.left(10), QStringLiteral("Heslo"), badStructure},
        {"cut inside the digest", container.left(52), QStringLiteral("Heslo"), badStructure},
        {"three bytes", "DKA", QStringLiteral("Heslo"), notContainer},
        {"plain backup", Content(1000), QStringLiteral("Heslo"), notContainer},
        {"empty file", QByteArray(), QStringLiteral("Heslo"), notContainer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(folder.File("source.dka"), c.file);
        // The target exists beforehand, which shows that a failed decryption removes even an
        // earlier file. Callers must not point it at a file they want to keep.
        WriteFile(folder.File("restored"), "previous content");
        EXPECT_EQ(DecryptFailure(folder.File("source.dka"), folder.File("restored"), c.password), c.failure);
        EXPECT_FALSE(QFile::exists(folder.File("restored")));
    }
}

// While a container is written, and after writing it failed, its target is
// absent or still the earlier backup: never part of a new one.
TEST(DbaseArchiveEncryption, TargetIsReplacedOnlyByAWholeContainer)
{
    struct Case
    {
        const char* name;
        bool earlier;
        bool fails;
    };
    const Case cases[] = {
        {"new target", false, false},
        {"new target, failing", false, true},
        {"earlier backup", true, false},
        {"earlier backup, failing", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const QString target = folder.File("backup.dka");
        // 300000 bytes make four progress steps (4 * 65536 = 262144), so a throw in the second one
        // comes in the middle of the work.
        WriteFile(folder.File("plain"), Content(300000));
        QByteArray earlier;
        if (c.earlier) {
            WriteFile(folder.File("earlier"), Content(1000, 3));
            EncryptArchive(folder.File("earlier"), target, QStringLiteral("heslo"));
            earlier = ReadFile(target);
        }
        // Hidden files are listed too, so a temporary file beside the target would be noticed
        // under any name.
        const QStringList entries = QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden);
        const auto expectAsBefore = [&] {
            EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), entries);
            // Without an earlier backup the expected value is an empty array, and an absent target
            // is read as one too, so one comparison serves both cases.
            EXPECT_EQ(QFile::exists(target) ? ReadFile(target) : QByteArray(), earlier);
        };
        int steps = 0;
        const auto progress = [&] {
            expectAsBefore();
            // Steps are counted in the failing cases only, because && stops at c.fails. The
            // exception has to come out of EncryptArchive with its type kept.
            if (c.fails && ++steps == 2)
                throw EStreamError(QStringLiteral("disk full"));
        };

        if (c.fails) {
            EXPECT_THROW(EncryptArchive(folder.File("plain"), target, QStringLiteral("heslo"), progress),
                         EStreamError);
            expectAsBefore();
        } else {
            EncryptArchive(folder.File("plain"), target, QStringLiteral("heslo"), progress);
            DecryptArchive(target, folder.File("restored"), QStringLiteral("heslo"));
            EXPECT_EQ(ReadFile(folder.File("restored")), Content(300000));
        }
    }
}

TEST(DbaseArchiveEncryption, MissingSourceFailsBeforeTouchingTheTarget)
{
    TestFolder folder;
    // The source has to be opened first: if the target were created before it, an empty file would
    // stay behind under the name of a backup.
    EXPECT_THROW(EncryptArchive(folder.File("missing"), folder.File("backup.dka"), QStringLiteral("x")), EFOpenError);
    EXPECT_FALSE(QFile::exists(folder.File("backup.dka")));
    EXPECT_THROW(DecryptArchive(folder.File("missing"), folder.File("restored"), QStringLiteral("x")), EFOpenError);
    EXPECT_FALSE(QFile::exists(folder.File("restored")));
}

TEST(DbaseArchiveEncryption, IsEncryptedArchiveLooksAtTheMagicOnly)
{
    TestFolder folder;
    WriteFile(folder.File("empty"), QByteArray());
    // "DKA1" is one byte short of the magic and "DKA11" differs in the fifth, so all five bytes
    // have to be there and match. The bare magic counts as an archive although no IV or digest
    // follows it.
    WriteFile(folder.File("short"), "DKA1");
    WriteFile(folder.File("plain"), "DKA11 and more");
    WriteFile(folder.File("magic"), "DKA10");
    EncryptArchive(folder.File("empty"), folder.File("backup.dka"), QStringLiteral("x"));

    // A file that is not there is answered with false, not with an exception.
    EXPECT_FALSE(IsEncryptedArchive(folder.File("missing")));
    EXPECT_FALSE(IsEncryptedArchive(folder.File("empty")));
    EXPECT_FALSE(IsEncryptedArchive(folder.File("short")));
    EXPECT_FALSE(IsEncryptedArchive(folder.File("plain")));
    EXPECT_TRUE(IsEncryptedArchive(folder.File("magic")));
    EXPECT_TRUE(IsEncryptedArchive(folder.File("backup.dka")));
}
