/*
 * Scrambles byte strings with a repeating XOR key, writes the result as text, and reverses this.
 * SimpleEncrypt puts a checksum in front, XORs the whole and encodes it in the chosen form;
 * SimpleDecrypt undoes these steps in the opposite order and answers data only when the checksum
 * matches. The functions share no state, so the caller must pass the same key and form both ways.
 * Malformed hexadecimal text raises an exception, while the Simple64 decoder skips characters it
 * does not know.
 */
#include "foundation/data/VexCryptoUtils.h"

#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"

#include <cstdint>
#include <string>

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";
constexpr char Simple64Alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz+/";
constexpr char Simple64Fill = '=';
constexpr int Simple64FillValue = 64;

// XOR undoes itself, so both directions share this loop: 0x41 with key byte 0x0F gives 0x4E, and
// 0x4E with 0x0F gives 0x41. An empty key is refused even for empty data, since the key index is
// taken modulo its length.
QByteArray XorWithKey(const QByteArray& key, const QByteArray& data, const char* operation)
{
    if (key.isEmpty())
        throw ESimpleCryptoError(PureFormat(QStringLiteral("%s: Key has zero length."), operation));
    QByteArray result(data.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < data.size(); ++i)
        result[i] = static_cast<char>(data[i] ^ key[i % key.size()]);
    return result;
}

// Plain range tests, independent of the locale: accented letters of code page 1250 lie above 127
// and do not count as alphanumeric.
bool IsAsciiAlphanumeric(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A hexadecimal digit's value, -1 for any other character.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::uint32_t ByteSum(const QByteArray& data)
{
    std::uint32_t sum = 0;
    // Without the cast a byte such as 0xFF would count as -1 where char is signed, and the sum
    // would differ between platforms.
    for (const char c : data)
        sum += static_cast<std::uint8_t>(c);
    return sum;
}

int Simple64Value(char c)
{
    if (c == Simple64Fill)
        return Simple64FillValue;
    // The length 64 leaves out the literal's closing zero, so a zero byte answers -1 instead of
    // 64, which is the fill value.
    const char* found = std::char_traits<char>::find(Simple64Alphabet, 64, c);
    return found ? static_cast<int>(found - Simple64Alphabet) : -1;
}

} // namespace

QByteArray EncodeXor(const QByteArray& key, const QByteArray& data)
{
    return XorWithKey(key, data, "EncodeXor");
}

QByteArray DecodeXor(const QByteArray& key, const QByteArray& data)
{
    return XorWithKey(key, data, "DecodeXor");
}

QByteArray StrToHexStr(const QByteArray& data)
{
    return data.toHex().toUpper();
}

QByteArray HexStrToStr(const QByteArray& text)
{
    if (text.size() % 2 != 0)
        throw ESimpleCryptoError(QStringLiteral("HexStrToStr: Error in source format."));
    QByteArray result(text.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < result.size(); ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            throw ESimpleCryptoError(QStringLiteral("HexStrToStr: Error in source format."));
        result[i] = static_cast<char>(high * 16 + low);
    }
    return result;
}

QByteArray AddTrivialCheckSum(const QByteArray& data)
{
    // "AB" sums to 65 + 66 = 131, hexadecimal 83, giving "00000083AB". A 32-bit sum never needs
    // more than eight digits, so the field has a fixed width that VerifyTrivialCheckSum can cut
    // off.
    return QByteArray::number(ByteSum(data), 16).toUpper().rightJustified(8, '0') + data;
}

QByteArray VerifyTrivialCheckSum(const QByteArray& text)
{
    const QByteArray field = text.left(8);
    if (field.isEmpty())
        throw ESimpleCryptoError(QStringLiteral("VerifyTrivialCheckSum: Error in source format"));
    std::uint32_t checkSum = 0;
    for (const char c : field) {
        const int digit = HexValue(c);
        if (digit < 0)
            throw ESimpleCryptoError(QStringLiteral("VerifyTrivialCheckSum: Error in source format"));
        checkSum = checkSum * 16 + static_cast<std::uint32_t>(digit);
    }
    QByteArray data = text.mid(8);
    if (ByteSum(data) != checkSum)
        throw ESimpleCryptoError(QStringLiteral("VerifyTrivialCheckSum: CheckSum not correct"));
    return data;
}

QByteArray SimpleEncrypt(const QByteArray& key, const QByteArray& data, TSimpleTextForm form)
{
    // The checksum goes in before the XOR, so it is scrambled too, and decrypting with a different
    // key normally fails its check.
    const QByteArray scrambled = EncodeXor(key, AddTrivialCheckSum(data));
    switch (form) {
    case stfHex:
        return StrToHexStr(scrambled);
    case stfSimple64:
        return EncodeSimple64(scrambled);
    case stfEscaped:
        return EscapeNonAlphanumeric(scrambled, '!');
    default:
        return scrambled;
    }
}

QByteArray SimpleDecrypt(const QByteArray& key, const QByteArray& text, TSimpleTextForm form)
{
    QByteArray scrambled;
    switch (form) {
    case stfHex:
        scrambled = HexStrToStr(text);
        break;
    case stfSimple64:
        scrambled = DecodeSimple64(text);
        break;
    case stfEscaped:
        scrambled = UnescapeNonAlphanumeric(text, '!');
        break;
    default:
        scrambled = text;
        break;
    }
    return VerifyTrivialCheckSum(DecodeXor(key, scrambled));
}

QByteArray EncodeSimple64(const QByteArray& data)
{
    QByteArray text;
    text.reserve((data.size() + 2) / 3 * 4);
    // The first character takes the low six bits of b1, the next two join the high bits left from
    // one byte to the low bits of the following one, and the last takes the rest of b3. "ABC" (65,
    // 66, 67) gives the values 1, 9, 52 and 16, written "19qG"; "A" alone gives "11==".
    for (qsizetype i = 0; i < data.size(); i += 3) {
        const int b1 = static_cast<std::uint8_t>(data[i]);
        const bool hasB2 = i + 1 < data.size();
        const bool hasB3 = i + 2 < data.size();
        const int b2 = hasB2 ? static_cast<std::uint8_t>(data[i + 1]) : 0;
        const int b3 = hasB3 ? static_cast<std::uint8_t>(data[i + 2]) : 0;
        text += Simple64Alphabet[b1 & 63];
        text += Simple64Alphabet[(b2 & 15) * 4 + (b1 >> 6)];
        text += hasB2 ? Simple64Alphabet[(b2 >> 4) + (b3 & 3) * 16] : Simple64Fill;
        text += hasB3 ? Simple64Alphabet[b3 >> 2] : Simple64Fill;
    }
    return text;
}

// A text that ends inside a group is read as if the group were filled up; a
// single character left over carries no whole byte and is dropped.
QByteArray DecodeSimple64(const QByteArray& text)
{
    QByteArray values;
    values.reserve(text.size());
    // Unknown characters, such as line breaks, are dropped before grouping, so they cannot shift
    // the groups of four.
    for (const char c : text)
        if (const int value = Simple64Value(c); value >= 0)
            values += static_cast<char>(value);
    QByteArray data;
    data.reserve(values.size() / 4 * 3 + 2);
    for (qsizetype i = 0; i + 1 < values.size(); i += 4) {
        const int x1 = values[i];
        const int x2 = values[i + 1];
        const int x3 = i + 2 < values.size() ? values[i + 2] : Simple64FillValue;
        const int x4 = i + 3 < values.size() ? values[i + 3] : Simple64FillValue;
        if (x1 == Simple64FillValue || x2 == Simple64FillValue)
            break;
        // For "19qG", 1 and 9 give 1 + 1 * 64 = 65, then 9 and 52 give 2 + 4 * 16 = 66, and 52 and
        // 16 give 3 + 16 * 4 = 67. A fill value ends the decoding, even if more text follows.
        data += static_cast<char>(x1 + (x2 & 3) * 64);
        if (x3 == Simple64FillValue)
            break;
        data += static_cast<char>((x2 >> 2) + (x3 & 15) * 16);
        if (x4 == Simple64FillValue)
            break;
        data += static_cast<char>((x3 >> 4) + x4 * 4);
    }
    return data;
}

QByteArray EscapeNonAlphanumeric(const QByteArray& data, char escape)
{
    QByteArray text;
    text.reserve(data.size() * 3);
    for (const char c : data) {
        // An alphanumeric escape character must itself be escaped, or the decoder would take it
        // for the start of a sequence. With "!" as escape, "A b" becomes "A!20b".
        if (IsAsciiAlphanumeric(c) && c != escape) {
            text += c;
        } else {
            const auto byte = static_cast<std::uint8_t>(c);
            text += escape;
            text += HexDigits[byte >> 4];
            text += HexDigits[byte & 15];
        }
    }
    return text;
}

QByteArray UnescapeNonAlphanumeric(const QByteArray& text, char escape)
{
    QByteArray data;
    data.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == escape) {
            const QString digits = QString::fromLatin1(text.mid(i + 1, 2));
            // HexToInt would also take a single digit at the end of the text.
            if (digits.size() < 2)
                throw EConvertError(PureFormat(QStringLiteral("'$%s' is not a valid integer value"), digits));
            data += static_cast<char>(HexToInt(digits));
            i += 2;
        } else if (IsAsciiAlphanumeric(c)) {
            data += c;
        }
    }
    return data;
}
