/*
 * Holds a block of bytes in one QByteArray and converts it to and from text, Base64, hexadecimal
 * digits, files, streams and a keyed byte scrambling. The static factories create an empty object
 * and fill it through the matching load or decode method, so both ways share the same checks and
 * errors. Methods that replace or resize the bytes first call CheckNotFrozen; once Freeze has set
 * the flag, the object can be shared instead of copied. Other implementations of the data
 * interface are read through BytesOfData.
 */
#include "foundation/data/TPureData.h"

#include "foundation/log/TPureLog.h"
#include "foundation/object/NullValues.h"
#include "foundation/system/TSafeSave.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/TPureStringCursor.h"

#include <QFile>
#include <algorithm>
#include <cstring>

namespace {

// Breaks before every character whose index is a positive multiple of the
// line length; a length below 1 (NullInteger among them) means no breaks.
QString WrapLines(const QString& text, int lineLength, const QString& lineBreak)
{
    if (lineLength < 1 || text.size() <= lineLength)
        return text;
    QString wrapped;
    // An upper bound, so that appending need not reallocate: 10 characters in lines of 4 with a
    // 2-character break reserve 10 + 2 * 2 = 14, exactly what is used; 8 characters reserve room
    // for one break more than they get.
    wrapped.reserve(text.size() + (text.size() / lineLength) * lineBreak.size());
    for (qsizetype i = 0; i < text.size(); i += lineLength) {
        if (i > 0)
            wrapped += lineBreak;
        wrapped += QStringView(text).mid(i, lineLength);
    }
    return wrapped;
}

// Accepts "=" as well, since DecodeFromBase64 checks the padding only after everything else has
// been dropped.
bool IsBase64Char(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'+' ||
           u == u'/' || u == u'=';
}

// Answers -1 for anything that is no digit, which lets DecodeFromBase16 skip separators and line
// breaks.
int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// A nil key becomes an empty one, which Encrypt and Decrypt refuse; BytesOfData itself would
// dereference the nil.
QByteArray KeyBytes(YPureImmutableData* key)
{
    return key ? BytesOfData(key) : QByteArray();
}

} // namespace

TPureData::~TPureData() = default;

PureRef<YPureData> TPureData::Create(int size)
{
    // A negative size counts as zero; the bytes start out as zeros.
    return PureNew<TPureData>(QByteArray(std::max(size, 0), '\0'));
}

PureRef<YPureData> TPureData::FromBuffer(const void* buffer, int count)
{
    // The bytes are copied, so the caller keeps its buffer. With a count of zero or less the
    // buffer is not read and may be null.
    return PureNew<TPureData>(count > 0 ? QByteArray(static_cast<const char*>(buffer), count) : QByteArray());
}

PureRef<YPureData> TPureData::FromString(const TEncoding& encoding, TPreambleMode mode, const QString& text)
{
    PureRef<YPureData> data = PureNew<TPureData>();
    data->LoadFromString(encoding, mode, text);
    return data;
}

PureRef<YPureData> TPureData::FromBase64(const QString& text)
{
    PureRef<YPureData> data = PureNew<TPureData>();
    data->DecodeFromBase64(text);
    return data;
}

PureRef<YPureData> TPureData::FromFile(const QString& fileName)
{
    PureRef<YPureData> data = PureNew<TPureData>();
    data->LoadFromFile(fileName);
    return data;
}

// Has to run before the first change to FBytes, so that a refused call leaves the frozen content
// as it was.
void TPureData::CheckNotFrozen()
{
    if (FFrozen)
        throw EPureError(PureFormat(QStringLiteral("Modification frozen %o."), this));
}

// True for a nil or empty other, because an empty prefix fits at the start of any bytes; EndsWith
// follows the same rule.
bool TPureData::StartsWith(YPureImmutableData* other)
{
    const QByteArray prefix = other ? BytesOfData(other) : QByteArray();
    return FBytes.startsWith(prefix);
}

bool TPureData::EndsWith(YPureImmutableData* other)
{
    const QByteArray suffix = other ? BytesOfData(other) : QByteArray();
    return FBytes.endsWith(suffix);
}

PureRef<YPureCopyable> TPureData::Copy()
{
    // Frozen bytes no longer change, so the object can stand for its own copy.
    if (FFrozen)
        return PureRef<YPureCopyable>(this);
    return PureNew<TPureData>(FBytes);
}

// Makes a new, modifiable object even when this one is frozen; ImmutableCopy depends on that, as
// Freeze raises an error on a frozen object.
PureRef<YPureData> TPureData::Clone()
{
    return PureNew<TPureData>(FBytes);
}

PureRef<YPureImmutableData> TPureData::ImmutableCopy()
{
    if (FFrozen)
        return PureRef<YPureImmutableData>(this);
    // The clone is frozen, not this object, which stays modifiable.
    return Clone()->Freeze();
}

PureRef<YPureData> TPureData::SubData(int start, int count)
{
    // 64-bit values keep the sums below from overflowing for extreme arguments.
    qint64 from = start;
    qint64 length = count;
    // The part before the first byte is cut off the count: start -2 with count 5 becomes start 0
    // with length 3.
    if (from < 0) {
        length += from;
        from = 0;
    }
    // A range that misses the data gives an empty object, not nil.
    if (length <= 0 || FBytes.isEmpty() || from > FBytes.size() - 1)
        return PureNew<TPureData>();
    // The length is cut at the end of the data: of 10 bytes, start 8 and count 5 give the last 2.
    return PureNew<TPureData>(FBytes.mid(from, std::min<qint64>(FBytes.size() - from, length)));
}

// The buffer must have room for the full size. For empty data it is not touched.
void TPureData::CopyTo(void* buffer)
{
    if (!FBytes.isEmpty())
        std::memcpy(buffer, FBytes.constData(), static_cast<std::size_t>(FBytes.size()));
}

QString TPureData::ToText(const TEncoding& encoding, TPreambleMode mode)
{
    const QByteArray preamble = encoding.GetPreamble();
    // An empty preamble must be ruled out, because startsWith is true for it and pmIfPresent would
    // then add a mark that the bytes never had.
    const bool present = !preamble.isEmpty() && FBytes.startsWith(preamble);
    const qsizetype from = present ? preamble.size() : 0;
    // The preamble is not decoded with the rest: 4 bytes that begin with a preamble of 3 give from
    // 3 and count 1.
    const qsizetype count = FBytes.size() - from;
    QString text = encoding.GetString(FBytes, from, count);
    // The shared UTF-8 encoding replaces malformed bytes instead of refusing them.
    const bool malformed = encoding.GetCodePage() == Utf8Encoding().GetCodePage() &&
                           !QByteArrayView(FBytes).sliced(from).isValidUtf8();
    // An empty text is a failure only when there were bytes to decode.
    if (count > 0 && (text.isEmpty() || malformed))
        throw EPureConversionError(PureFormat(QStringLiteral("Cannot decode %o to string using codepage %u."), this,
                                              encoding.GetCodePage()));
    // The mark was cut off above, so it is put back here as a character; pmAlways adds it even
    // when the bytes had none.
    if (mode == pmAlways || (mode == pmIfPresent && present))
        text.prepend(QChar(0xFEFF));
    return text;
}

void TPureData::LoadFromString(const TEncoding& encoding, TPreambleMode mode, const QString& text)
{
    CheckNotFrozen();
    QByteArray bytes = encoding.GetBytes(text);
    // An encoding failure shows as no bytes for a text that has characters. FBytes is assigned
    // only afterwards, so the old content survives the error.
    if (bytes.isEmpty() && !text.isEmpty())
        throw EPureConversionError(PureFormat(QStringLiteral("Cannot encode string to data using codepage %u."),
                                              encoding.GetCodePage()));
    FBytes = mode == pmAlways ? encoding.GetPreamble() + bytes : std::move(bytes);
}

QString TPureData::EncodeToBase64(int lineLength, const QString& lineBreak)
{
    return WrapLines(QString::fromLatin1(FBytes.toBase64()), lineLength, lineBreak);
}

void TPureData::DecodeFromBase64(const QString& text)
{
    CheckNotFrozen();
    // Cleared before any check, so a text that is refused leaves the object empty.
    FBytes.clear();
    QByteArray kept;
    kept.reserve(text.size() + 3);
    for (const QChar c : text)
        if (IsBase64Char(c))
            kept += static_cast<char>(c.unicode());
    const TPureFormatArg className = TPureFormatArg::Class(ClassName());
    const QString misplaced = QStringLiteral("%o: Cannot decode Base64 (incorrect count or position of padding char \"=\")");
    const qsizetype padding = kept.indexOf('=');
    // Padding may stand only in the last two places, so the first "=" found decides.
    if (padding >= 0 && padding < kept.size() - 2)
        throw EPureConversionError(PureFormat(misplaced, {className}));
    // The number of characters short of a multiple of four: 6 characters give 2, 7 give 1, and 8
    // give 0 through the outer remainder.
    if (const int missing = static_cast<int>((4 - kept.size() % 4) % 4); missing > 0) {
        // Padding is added only where there was none; a partly padded text such as "QQ=" is
        // refused.
        if (kept.endsWith('='))
            throw EPureConversionError(
                PureFormat(QStringLiteral("%o: Cannot decode Base64 (incorrect count of padding char \"=\")."), {className}));
        // One character is left over here. It carries 6 bits, too few for a byte, so no padding
        // could complete it.
        if (missing == 3)
            throw EPureConversionError(
                PureFormat(QStringLiteral("%o: Cannot decode Base64 (incorrect count of significant chars)."), {className}));
        kept.append(missing, '=');
        PureLog()->WarningFromFmt(this,
                                  QStringLiteral("DecodeFromBase64: Padding (%d x \"=\") had to be additionally append "
                                                 "before decoding to binary data."),
                                  missing);
    }
    auto decoded = QByteArray::fromBase64Encoding(kept, QByteArray::AbortOnBase64DecodingErrors);
    // "=" in the last two places but followed by a significant character.
    if (!decoded)
        throw EPureConversionError(PureFormat(misplaced, {className}));
    FBytes = std::move(*decoded);
}

// The line length counts digits, not bytes: with 4, each full line shows two bytes.
QString TPureData::EncodeToBase16(bool upperCase, int lineLength, const QString& lineBreak)
{
    const QByteArray hex = FBytes.toHex();
    return WrapLines(QString::fromLatin1(upperCase ? hex.toUpper() : hex), lineLength, lineBreak);
}

void TPureData::DecodeFromBase16(const QString& text)
{
    CheckNotFrozen();
    // The most bytes the text can give, at two digits each. Skipped characters leave fewer, and
    // the rest is cut off after the loop.
    FBytes.resize(text.size() / 2);
    char* out = FBytes.data();
    qsizetype written = 0;
    // The high digit waiting for its partner, -1 when there is none. Separators may fall inside a
    // pair: "4 1" keeps 4, skips the space and writes 4 * 16 + 1 = 65.
    int pending = -1;
    const PureRef<YPureStringCursor> cursor = PureNew<TPureStringCursor>(text, false);
    while (cursor->MoveNext()) {
        const int digit = HexDigitValue(cursor->CurrentChar());
        if (digit < 0)
            continue;
        if (pending < 0) {
            pending = digit;
        } else {
            out[written++] = static_cast<char>(pending * 16 + digit);
            pending = -1;
        }
    }
    // Done before the odd-count check, so the complete pairs stay in the object even when the
    // error is raised.
    FBytes.truncate(written);
    if (pending >= 0)
        throw EPureConversionError(
            PureFormat(QStringLiteral("%s.DecodeFromBase16 error (odd count of encoding hex digits)."), ClassName()));
}

// Adds to each byte a key byte and its position, modulo 256, then combines it by XOR with the key
// byte at the mirrored place. One more byte, the sum of the plain bytes modulo 256, is appended
// and treated alike. Data {1} with key {2, 3}: (1 + 2 + 0) XOR 3 = 0, then for the sum (1 + 3 + 1)
// XOR 2 = 7, giving {0, 7}. Decrypt must change together with this method.
PureRef<YPureData> TPureData::Encrypt(YPureImmutableData* key)
{
    const QByteArray k = KeyBytes(key);
    const qsizetype n = k.size();
    if (n == 0)
        throw EPureEncryptionError(QStringLiteral("Encryption error: Key has zero length"));
    const qsizetype length = FBytes.size();
    // Empty data stays empty and gets no checksum byte; Decrypt mirrors this.
    if (length == 0)
        return PureNew<TPureData>();
    QByteArray result(length + 1, Qt::Uninitialized);
    std::uint8_t sum = 0;
    // Runs one step past the data, where the checksum takes the place of a plain byte.
    for (qsizetype i = 0; i <= length; ++i) {
        const qsizetype r = i % n;
        const std::uint8_t plain = i < length ? static_cast<std::uint8_t>(FBytes[i]) : sum;
        result[i] = static_cast<char>(static_cast<std::uint8_t>(plain + static_cast<std::uint8_t>(k[r]) + i) ^
                                      static_cast<std::uint8_t>(k[n - 1 - r]));
        if (i < length)
            sum = static_cast<std::uint8_t>(sum + plain);
    }
    return PureNew<TPureData>(std::move(result));
}

// Undoes Encrypt in reverse order, first the XOR and then the subtractions. With key {2, 3}, {0,
// 7} gives (0 XOR 3) - 2 - 0 = 1 and (7 XOR 2) - 3 - 1 = 1; the last value equals the sum, so {1}
// is answered.
PureRef<YPureData> TPureData::Decrypt(YPureImmutableData* key)
{
    const QByteArray k = KeyBytes(key);
    const qsizetype n = k.size();
    if (n == 0)
        throw EPureEncryptionError(QStringLiteral("Decription error: Key has zero length"));
    const qsizetype length = FBytes.size();
    if (length == 0)
        return PureNew<TPureData>();
    QByteArray result(length - 1, Qt::Uninitialized);
    std::uint8_t sum = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const qsizetype r = i % n;
        const auto plain = static_cast<std::uint8_t>(
            (static_cast<std::uint8_t>(FBytes[i]) ^ static_cast<std::uint8_t>(k[n - 1 - r])) -
            static_cast<std::uint8_t>(k[r]) - i);
        if (i == length - 1) {
            // The last byte is compared, not stored. On a mismatch the error is raised before any
            // result is handed out.
            if (plain != sum)
                throw EPureEncryptionError(QStringLiteral("Decryption error: Invalid checksum"));
        } else {
            result[i] = static_cast<char>(plain);
            sum = static_cast<std::uint8_t>(sum + plain);
        }
    }
    return PureNew<TPureData>(std::move(result));
}

std::unique_ptr<TPureDataStream> TPureData::CreateReadStream()
{
    // The stream gets a counted reference, so the data lives at least as long as its reader.
    return std::make_unique<TPureDataStream>(PureRef<YPureData>(this));
}

// One stream, made on first use and owned by this object; the caller must not delete it. Each call
// rewinds it, which also moves the position for anyone who still holds the pointer.
TPureDataStream* TPureData::GetWriteStream()
{
    // A weak reference: a counted one would let the data and the stream it owns keep each other
    // alive.
    if (!FStream)
        FStream = std::make_unique<TPureDataStream>(GetWeakReference());
    FStream->seek(0);
    return FStream.get();
}

void TPureData::WriteToFile(const QString& fileName, TWriteFileOptions options)
{
    // Atomic writing wins over appending when both options are set.
    if (options.testFlag(wfoAtomic)) {
        WriteAtomically(fileName);
        return;
    }
    QFile file(fileName);
    // Appending to a file that does not exist turns into creating it, which also decides the
    // exception raised on failure.
    const bool append = options.testFlag(wfoAppend) && file.exists();
    if (!file.open(append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (append)
            throw EFOpenError(PureFormat(QStringLiteral("Cannot open file \"%s\". %s"), fileName, file.errorString()));
        throw EFCreateError(PureFormat(QStringLiteral("Cannot create file \"%s\". %s"), fileName, file.errorString()));
    }
    // QFile buffers its writes, so the flush brings out errors that would otherwise surface only
    // on closing.
    if (file.write(FBytes) != FBytes.size() || !file.flush())
        throw EPureError(PureFormat(QStringLiteral("Cannot write file \"%s\". %s"), fileName, file.errorString()));
}

void TPureData::WriteAtomically(const QString& fileName)
{
    SaveFileSafely(fileName, FBytes);
}

qint64 TPureData::WriteToStream(QIODevice* stream)
{
    return FBytes.isEmpty() ? 0 : stream->write(FBytes);
}

QString TPureData::ToPrintableText(int lineLength, const QString& lineBreak, int maxCount)
{
    // NullInteger means all bytes and is tested first; being below 1, it would be clamped to none.
    const qsizetype count =
        maxCount == NullInteger || maxCount >= FBytes.size() ? FBytes.size() : std::max(maxCount, 0);
    QString text(count, Qt::Uninitialized);
    for (qsizetype i = 0; i < count; ++i) {
        const auto byte = static_cast<std::uint8_t>(FBytes[i]);
        text[i] = byte >= 32 && byte <= 126 ? QChar(byte) : QChar(u'.');
    }
    return WrapLines(text, lineLength, lineBreak);
}

void TPureData::SetSize(int size)
{
    CheckNotFrozen();
    // Growth is filled with zeros; a smaller size cuts bytes off the end.
    FBytes.resize(std::max(size, 0), '\0');
}

void TPureData::Append(YPureImmutableData* other)
{
    CheckNotFrozen();
    // Nil adds nothing, but on a frozen object the check above still raises an error.
    if (other)
        FBytes.append(BytesOfData(other));
}

void TPureData::AppendBuffer(const void* buffer, int count)
{
    CheckNotFrozen();
    if (count > 0)
        FBytes.append(static_cast<const char*>(buffer), count);
}

void TPureData::LoadFromBuffer(const void* buffer, int count)
{
    CheckNotFrozen();
    FBytes = count > 0 ? QByteArray(static_cast<const char*>(buffer), count) : QByteArray();
}

void TPureData::LoadFromFile(const QString& fileName)
{
    CheckNotFrozen();
    QFile file(fileName);
    // Opening comes before any change, so a file that cannot be opened leaves the old bytes in
    // place.
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(PureFormat(QStringLiteral("Cannot open file \"%s\". %s"), fileName, file.errorString()));
    LoadFromStream(&file);
}

void TPureData::LoadFromStream(QIODevice* stream)
{
    CheckNotFrozen();
    // A sequential device, such as a socket, has no usable size or position and is read for what
    // it can give.
    if (stream->isSequential()) {
        FBytes = stream->readAll();
        return;
    }
    const qint64 remaining = std::max<qint64>(stream->size() - stream->pos(), 0);
    // Checked while the value is still 64 bits wide; the cast to int below could cut it.
    if (remaining > PureDataMaxSize)
        throw EPureError(PureFormat(QStringLiteral("%s cannot hold %d bytes."), ClassName(), remaining));
    LoadFromStreamPart(stream, static_cast<int>(remaining));
}

void TPureData::LoadFromStreamPart(QIODevice* stream, int count)
{
    CheckNotFrozen();
    FBytes.resize(std::max(count, 0));
    const qint64 read = FBytes.isEmpty() ? 0 : stream->read(FBytes.data(), FBytes.size());
    // The buffer was already resized for the read, so it is emptied rather than left with content
    // that was never read.
    if (read < 0) {
        FBytes.clear();
        throw EPureError(PureFormat(QStringLiteral("Cannot read stream. %s"), stream->errorString()));
    }
    // A stream that ends early gives fewer bytes than asked for; that is no error.
    FBytes.truncate(read);
}

// Answers this same object, not a copy. Freezing twice raises an error.
PureRef<YPureData> TPureData::Freeze()
{
    CheckNotFrozen();
    FFrozen = true;
    return PureRef<YPureData>(this);
}

void TPureData::Store(YPureStorageWriter* writer)
{
    writer->WriteData(this);
}

void TPureData::Restore(YPureStorageReader* reader)
{
    CheckNotFrozen();
    reader->ReadData(this);
}

QString TPureData::GetDescription()
{
    QString preview = PureFormat(QStringLiteral("[%s]"), ToPrintableText(NullInteger, QString(), 100));
    if (FBytes.size() > 100)
        preview += QStringLiteral("... ");
    return PureFormat(QStringLiteral("Size=%d, Preview=%s"), GetSize(), preview);
}

bool TPureData::Equals(YPureObject* other)
{
    if (!other)
        return false;
    const PureRef<YPureData> data = other->TryAs<YPureData>();
    // Only the bytes count: a frozen and a modifiable object with the same content are equal.
    return data && BytesOfData(data.get()) == FBytes;
}

int TPureData::Hash()
{
    // Equal data have equal sizes, so they hash alike as Equals requires. Different data of one
    // size share a hash and are told apart by Equals.
    return GetSize() & 0x7FFFFFFF;
}

PureRef<YPureData> DataOfBytes(std::span<const std::uint8_t> bytes)
{
    return TPureData::FromBuffer(bytes.data(), static_cast<int>(bytes.size()));
}

PureRef<YPureData> DataOfByteArray(const QByteArray& bytes)
{
    return PureNew<TPureData>(bytes);
}

// The data must not be nil. A TPureData hands over its array directly; for other implementations
// the bytes are copied out of their buffer.
QByteArray BytesOfData(YPureImmutableData* data)
{
    TPureData* buffer = nullptr;
    if (data->TryAsObject(buffer))
        return buffer->Bytes();
    const int size = data->GetSize();
    return size > 0 ? QByteArray(data->GetBuffer(), size) : QByteArray();
}
