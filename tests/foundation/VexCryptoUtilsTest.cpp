/*
 * Checks the reversible scrambling of stored texts and the keys it works with. SimpleEncrypt puts
 * an eight-digit hexadecimal byte sum before the text, XORs both with the key and writes the
 * result in one of four text forms; SimpleDecrypt goes back the same way and raises an error when
 * the sum does not fit. The tests cover the whole path, its primitives, the error messages and a
 * variant that XORs before it sums. The last test loads keys from settings, which replaces keys
 * shared by the whole process, so it ends by putting the defaults back.
 */
#include "foundation/data/ScramblingKeys.h"
#include "foundation/data/VexCryptoUtils.h"
#include "foundation/object/Pure.h"
#include "tests/support/TestFolder.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {

// Holds the zero byte and the bytes above 127, which a text-minded step would cut or change. The
// counter is an int because a char cannot reach 256 and the loop would not end.
QByteArray AllBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

// Gives the message of the Exception the call raised, or a null string if it raised none. Other
// exception types pass through and fail the test by themselves.
QString MessageOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

} // namespace

TEST(VexCryptoUtilsTest, SimpleSchemeRoundTripsInEveryForm)
{
    // Keys of 1, 15 and 193 bytes. Against the 11 bytes of a summed "abc" the longer two are used
    // only in part; against the 264 bytes of a summed AllBytes() even the longest repeats.
    const QByteArray keys[] = {QByteArray("k"), QByteArray("a key of 15 chr"), ScramblingKey(TScramblingKey::SetupFile)};
    const QByteArray texts[] = {QByteArray(), QByteArray("abc"), QByteArray("heslo \x9A\xE8"), AllBytes()};
    for (const TSimpleTextForm form : {stfRaw, stfHex, stfSimple64, stfEscaped}) {
        for (const QByteArray& key : keys) {
            for (const QByteArray& text : texts) {
                const QByteArray stored = SimpleEncrypt(key, text, form);
                EXPECT_EQ(SimpleDecrypt(key, stored, form), text) << form << " " << text.toHex().toStdString();
                if (form == stfHex) {
                    // Eight sum digits and the text, two hexadecimal digits per byte: "abc" gives
                    // 2 * (8 + 3) = 22.
                    EXPECT_EQ(stored.size(), 2 * (8 + text.size()));
                    EXPECT_EQ(stored, stored.toUpper());
                    EXPECT_EQ(SimpleDecrypt(key, stored.toLower(), form), text);
                }
            }
        }
    }
}

TEST(VexCryptoUtilsTest, PrimitivesFollowTheirDefinition)
{
    // 97 + 98 + 99 = 294, hexadecimal 126, padded with zeros to eight digits.
    EXPECT_EQ(AddTrivialCheckSum("abc"), QByteArray("00000126abc"));
    EXPECT_EQ(StrToHexStr("abc"), QByteArray("616263"));
    EXPECT_EQ(HexStrToStr("61a2FF"), QByteArray("a\xA2\xFF"));
    // The key repeats from its first byte and is used only as far as the data goes.
    EXPECT_EQ(EncodeXor("\x01\x02", "\x10\x10\x10"), QByteArray("\x11\x12\x11"));
    EXPECT_EQ(EncodeXor("\x01\x02\x03\x04", "\x10"), QByteArray("\x11"));
    EXPECT_EQ(DecodeXor("\x01\x02", "\x11\x12\x11"), QByteArray("\x10\x10\x10"));
    // The empty text is stored as the checksum field alone.
    EXPECT_EQ(SimpleEncrypt("k", QByteArray(), stfHex).size(), 16);
    // XOR with a zero byte changes nothing, so this shows the bare layout under the key: the sum
    // first, then the text.
    EXPECT_EQ(SimpleEncrypt(QByteArray(1, 0), "abc", stfRaw), QByteArray("00000126abc"));
}

TEST(VexCryptoUtilsTest, BadInputRaisesTheSchemesMessages)
{
    const QString format = QStringLiteral("VerifyTrivialCheckSum: Error in source format");
    const QString checkSum = QStringLiteral("VerifyTrivialCheckSum: CheckSum not correct");
    const QString hex = QStringLiteral("HexStrToStr: Error in source format.");
    const struct
    {
        std::function<void()> call;
        // Empty stands for either checksum error: under a wrong key the sum field may turn into
        // characters that are no digits or into a number that does not match.
        QString message;
    } cases[] = {
        {[] { EncodeXor(QByteArray(), "a"); }, QStringLiteral("EncodeXor: Key has zero length.")},
        {[] { DecodeXor(QByteArray(), "a"); }, QStringLiteral("DecodeXor: Key has zero length.")},
        {[] { SimpleEncrypt(QByteArray(), "a", stfHex); }, QStringLiteral("EncodeXor: Key has zero length.")},
        {[] { HexStrToStr("ABC"); }, hex},
        {[] { HexStrToStr("AG"); }, hex},
        {[] { HexStrToStr("A "); }, hex},
        {[] { VerifyTrivialCheckSum(QByteArray()); }, format},
        {[] { VerifyTrivialCheckSum("1"); }, checkSum},
        {[] { VerifyTrivialCheckSum("0000012Gabc"); }, format},
        {[] { VerifyTrivialCheckSum("00000127abc"); }, checkSum},
        {[] { SimpleDecrypt("key", "A", stfHex); }, hex},
        {[] { SimpleDecrypt("key", SimpleEncrypt("other", "secret", stfHex), stfHex); }, QString()},
    };
    for (const auto& item : cases) {
        // A call that raises nothing gives an empty message, which fails in both branches.
        const QString message = MessageOf(item.call);
        if (item.message.isEmpty())
            EXPECT_TRUE(message == format || message == checkSum) << message.toStdString();
        else
            EXPECT_EQ(message, item.message);
    }
    // A sum field shorter than eight digits passes if its value fits: "0" is the sum of no data,
    // while "1" above is a readable number that does not match.
    EXPECT_EQ(VerifyTrivialCheckSum("0"), QByteArray());
    EXPECT_EQ(VerifyTrivialCheckSum("00000126abc"), QByteArray("abc"));
}

TEST(VexCryptoUtilsTest, ChangedStoredValueIsNeverReadAsAnotherText)
{
    const QByteArray key = ScramblingKey(TScramblingKey::UserPassword);
    const QByteArray text = "Heslo123";
    const QByteArray stored = SimpleEncrypt(key, text, stfHex);
    for (qsizetype i = 0; i < stored.size(); ++i) {
        for (const char digit : QByteArray("0123456789ABCDEF")) {
            if (digit == stored[i])
                continue;
            QByteArray changed = stored;
            changed[i] = digit;
            try {
                // Only the letter case of a checksum digit can change unnoticed.
                EXPECT_EQ(SimpleDecrypt(key, changed, stfHex), text) << i;
                // One changed digit alters one text byte by less than 256 and never by zero, so
                // the sum cannot stay the same. Digits 0 to 15 are the eight sum characters.
                EXPECT_LT(i, 16) << "a changed data byte always alters the sum";
            } catch (const ESimpleCryptoError& e) {
                EXPECT_TRUE(e.Message().startsWith(QStringLiteral("VerifyTrivialCheckSum: "))) << e.what();
            }
        }
    }
}

TEST(VexCryptoUtilsTest, ProxyCompositionDiffersFromSimple)
{
    const QByteArray key = ScramblingKey(TScramblingKey::ProxyPassword);
    const QByteArray password = "proxy-heslo";
    // The key is applied first here and the sum is taken over the scrambled bytes, so the sum
    // digits stay readable. SimpleDecrypt XORs those digits too and then finds no valid sum.
    const QByteArray stored = StrToHexStr(AddTrivialCheckSum(EncodeXor(key, password)));
    EXPECT_EQ(DecodeXor(key, VerifyTrivialCheckSum(HexStrToStr(stored))), password);
    EXPECT_THROW(SimpleDecrypt(key, stored, stfHex), ESimpleCryptoError);
}

TEST(VexCryptoUtilsTest, TextFormsTwoAndThree)
{
    // The escape character must itself be escaped, "!" as "!21", or decoding would take it for the
    // start of an escape.
    EXPECT_EQ(EscapeNonAlphanumeric("a!b\xFF 9", '!'), QByteArray("a!21b!FF!209"));
    // Spaces and line ends in the text are skipped, and the digits of an escape may be lower case.
    EXPECT_EQ(UnescapeNonAlphanumeric("a b\r\n!41!ff", '!'), QByteArray("abA\xFF"));
    EXPECT_THROW(UnescapeNonAlphanumeric("ab!4", '!'), EConvertError);
    EXPECT_THROW(UnescapeNonAlphanumeric("!ZZ", '!'), EConvertError);

    const QByteArray bytes = AllBytes();
    for (qsizetype size = 0; size <= 7; ++size) {
        const QByteArray data = bytes.mid(200, size);
        const QByteArray text = EncodeSimple64(data);
        // Each started group of three bytes takes four characters: 7 bytes give 9 / 3 * 4 = 12, no
        // bytes give none.
        EXPECT_EQ(text.size(), (size + 2) / 3 * 4);
        EXPECT_EQ(DecodeSimple64(text), data) << size;
    }
    const QByteArray text = EncodeSimple64(bytes);
    QByteArray wrapped;
    // The 256 bytes make 344 characters, so nine lines; the decoder has to skip the line ends.
    for (qsizetype i = 0; i < text.size(); i += 40)
        wrapped += text.mid(i, 40) + "\r\n";
    EXPECT_EQ(DecodeSimple64(wrapped), bytes);
    // A text cut inside a group gives the bytes it holds whole.
    EXPECT_EQ(DecodeSimple64(EncodeSimple64("abc").left(2)), QByteArray("a"));
    EXPECT_EQ(DecodeSimple64(EncodeSimple64("abcd").left(5)), QByteArray("abc"));
}

TEST(ScramblingKeysTest, DefaultsAndConfiguredKeys)
{
    const struct
    {
        TScramblingKey key;
        qsizetype size;
    } defaults[] = {{TScramblingKey::UserPassword, 15},
                    {TScramblingKey::CertificatePassword, 14},
                    {TScramblingKey::SetupFile, 193},
                    {TScramblingKey::ProxyPassword, 12},
                    {TScramblingKey::IsdsLogin, 32}};
    // The default lengths have to be checked before the loads below replace the keys.
    for (const auto& item : defaults)
        EXPECT_EQ(ScramblingKey(item.key).size(), item.size) << ScramblingKeySetting(item.key).toStdString();
    EXPECT_EQ(ScramblingKeySetting(TScramblingKey::UserPassword), QStringLiteral("ScramblingKeys/UserPassword"));
    // Certificate passwords in settings written earlier were scrambled with this key.
    EXPECT_EQ(ScramblingKey(TScramblingKey::CertificatePassword), AnsiEncode(QStringLiteral("k87+61á/w(29ub")));
    // So do the program users' passwords.
    EXPECT_EQ(ScramblingKey(TScramblingKey::UserPassword), AnsiEncode(QStringLiteral("918qmř&žv7xa#b4")));

    TestFolder folder;
    const QByteArray defaultProxy = ScramblingKey(TScramblingKey::ProxyPassword);
    {
        QSettings settings(folder.File(QStringLiteral("keys.ini")), QSettings::IniFormat);
        settings.setValue(ScramblingKeySetting(TScramblingKey::UserPassword), QStringLiteral("00ff10"));
        // An empty setting counts as not set, so the default stays in force.
        settings.setValue(ScramblingKeySetting(TScramblingKey::ProxyPassword), QString());
        LoadScramblingKeys(settings);
        // The key contains a zero byte, so the expected value needs its length given.
        EXPECT_EQ(ScramblingKey(TScramblingKey::UserPassword), QByteArray("\x00\xFF\x10", 3));
        EXPECT_EQ(ScramblingKey(TScramblingKey::ProxyPassword), defaultProxy);

        settings.setValue(ScramblingKeySetting(TScramblingKey::SetupFile), QStringLiteral("secret-not-hex"));
        // The message names the setting but does not repeat its value.
        const QString message = MessageOf([&settings] { LoadScramblingKeys(settings); });
        EXPECT_EQ(message, QStringLiteral("Setting \"ScramblingKeys/SetupFile\" is not hexadecimal text."));
        EXPECT_EQ(ScramblingKey(TScramblingKey::UserPassword), QByteArray("\x00\xFF\x10", 3));
    }
    // Settings without any keys bring the defaults back, so tests run later in this process do not
    // see the key loaded above.
    LoadScramblingKeys(QSettings(folder.File(QStringLiteral("empty.ini")), QSettings::IniFormat));
    EXPECT_EQ(ScramblingKey(TScramblingKey::UserPassword).size(), 15);
}
