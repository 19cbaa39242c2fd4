/*
 * Checks the byte buffer behind YPureData: slicing, appending, Base64 and Base16, text encodings,
 * keyed scrambling, freezing, streams, files and storage. Helpers turn byte arrays into buffers
 * and back, so most results compare as plain bytes, and a thrown Exception is reduced to its
 * message, so refusals compare as exact text. Two small doubles, a log writer and a storage, keep
 * what the library hands them for the test to read afterwards. Each test builds its own buffers
 * and, where it needs files, its own folder. The Base64 test also swaps the writer of the shared
 * log and has to put the former one back.
 */
#include "foundation/data/TPureData.h"
#include "foundation/log/TPureLog.h"
#include "foundation/system/VexCommon.h"
#include "tests/foundation/TMemoryStorage.h"
#include "tests/support/TestFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <climits>
#include <functional>
#include <gtest/gtest.h>

namespace {

PureRef<YPureData> Data(const QByteArray& bytes)
{
    return DataOfByteArray(bytes);
}

QByteArray Bytes(const PureRef<YPureData>& data)
{
    return BytesOfData(data.get());
}

// Byte i holds i * 7 + 3 modulo 256: 3, 10, 17 and so on, with 255 at index 36 and 6 at index 37.
// As 7 shares no factor with 256, the first 256 bytes are all different and the pattern then
// repeats, so swapped, lost or shifted bytes show up in a comparison.
QByteArray Sequence(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + 3);
    return bytes;
}

// Gives a null string when the call throws nothing, so a refusal that did not happen fails the
// comparison with the expected text. Exceptions not derived from Exception pass through and fail
// the test in gtest.
QString MessageOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

// A file that cannot be opened reads like an empty one, so expectations built on this helper need
// content that is not empty.
QByteArray ReadFile(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps the warnings of the library's log while it lives.
class TWarningsOfPure : public TPureObject, public virtual YPureLogWriter
{
    PURE_CLASS(TWarningsOfPure, TPureObject, YPureLogWriter)
public:
    void Write(TPureLogLevel level, quint64, TDateTime, const QString& module, const QString&, int,
               const QString& text) override
    {
        // Other levels and modules are dropped, because the Base64 test compares the whole list
        // and one unrelated line would break it.
        if (level == TPureLogLevel::Warning && module == u"Pure")
            Lines.append(text);
    }
    void WriteSeparator(TPureLogLevel, quint64, const QString&, TDateTime) override {}

    QStringList Lines;
};

// A storage that keeps the one data buffer written to it.
class TDataStorage : public TMemoryStorage
{
public:
    // A second write replaces the first. Reading leaves Stored as it is, so one stored value can
    // be restored repeatedly, and reading before a write loads zero bytes.
    void WriteData(YPureData* data) override { Stored = BytesOfData(data); }
    void ReadData(YPureData* data) override { data->LoadFromBuffer(Stored.constData(), static_cast<int>(Stored.size())); }

    QByteArray Stored;
};

} // namespace

TEST(TPureDataTest, BasicsOfABuffer)
{
    const PureRef<YPureData> empty = TPureData::FromBuffer(nullptr, 0);
    // A buffer without bytes answers a null pointer, so callers must go by the size and not by the
    // pointer.
    EXPECT_EQ(empty->GetBuffer(), nullptr);
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_FALSE(empty->HasData());
    EXPECT_EQ(Bytes(TPureData::Create(3)), QByteArray(3, '\0'));
    // This is INT_MAX - 8; sizes are counted in int.
    EXPECT_EQ(empty->MaxSize(), 2147483639);
    EXPECT_EQ(empty->GetStorageKind(), 0);

    const std::uint8_t raw[] = {'a', 'b', 'c'};
    const PureRef<YPureData> abc = DataOfBytes(raw);
    EXPECT_EQ(abc->ToString(), QStringLiteral("<TPureData: Size=3, Preview=[abc]>"));
    EXPECT_TRUE(abc->Equals(Data("abc").get()));
    EXPECT_FALSE(abc->Equals(Data("abd").get()));
    EXPECT_FALSE(abc->Equals(nullptr));
    EXPECT_EQ(abc->Hash(), 3);
    // There is no room for a terminating zero, so the comparison below has to pass the length 3
    // itself.
    char copy[3];
    abc->CopyTo(copy);
    EXPECT_EQ(QByteArray(copy, 3), QByteArray("abc"));

    // The preview stops after 100 bytes: of 101 only 100 are shown, and the dots behind the
    // bracket tell that something was cut.
    EXPECT_EQ(Data(QByteArray(101, 'x'))->ToString(),
              QStringLiteral("<TPureData: Size=101, Preview=[") + QString(100, u'x') + QStringLiteral("]... >"));
    // The explicit length 4 is needed because the second byte is zero and would end the literal
    // early. The bytes 0x00 and 0x7F print as dots, while 0x7E is still the printable tilde.
    EXPECT_EQ(Data(QByteArray("\x41\x00\x7F\x7E", 4))->ToPrintableText(NullInteger, QString(), NullInteger),
              QStringLiteral("A..~"));
    // The last argument limits the bytes taken from the buffer, not the characters produced: five
    // bytes in lines of two give "ab", "cd" and "e", and the separators are not counted.
    EXPECT_EQ(Data("abcdef")->ToPrintableText(2, QStringLiteral("|"), 5), QStringLiteral("ab|cd|e"));
}

TEST(TPureDataTest, SlicesAndAffixes)
{
    const PureRef<YPureData> ten = Data("0123456789");
    // A slice is the range from start to start + count, cut to the buffer. Start -2 with count 5
    // covers -2 to 2, of which 0 to 2 exist, hence "012". INT_MIN + INT_MAX is -1, so that range
    // ends before the first byte. Start 2 with INT_MAX would overflow an int sum, so the end has
    // to be worked out without adding the two as int.
    const struct
    {
        int start;
        int count;
        const char* expected;
    } slices[] = {{-2, 5, "012"}, {8, 5, "89"}, {10, 1, ""}, {0, 0, ""}, {3, 2, "34"}, {-20, 5, ""},
                  {INT_MIN, INT_MAX, ""}, {2, INT_MAX, "23456789"}};
    for (const auto& slice : slices)
        EXPECT_EQ(Bytes(ten->SubData(slice.start, slice.count)), QByteArray(slice.expected))
            << slice.start << " " << slice.count;

    const PureRef<YPureData> empty = Data(QByteArray());
    EXPECT_TRUE(ten->StartsWith(empty.get()));
    EXPECT_TRUE(ten->EndsWith(empty.get()));
    EXPECT_TRUE(empty->StartsWith(empty.get()));
    // A null affix counts as an empty one, and an empty affix matches every buffer, even an empty
    // one.
    EXPECT_TRUE(empty->EndsWith(nullptr));
    EXPECT_TRUE(ten->StartsWith(Data("012").get()));
    EXPECT_FALSE(ten->StartsWith(Data("12").get()));
    EXPECT_TRUE(ten->EndsWith(Data("789").get()));
    EXPECT_FALSE(Data("89")->EndsWith(ten.get()));

    const PureRef<YPureData> grown = Data("ab");
    // Source and target are the same object here: the bytes to copy lie in the buffer that is
    // being enlarged, so the append must not read them through a pointer taken before the growth.
    grown->Append(grown.get());
    grown->Append(nullptr);
    grown->AppendBuffer("xyz", 2);
    grown->AppendBuffer(nullptr, 0);
    EXPECT_EQ(Bytes(grown), QByteArray("ababxy"));
    // Growing keeps the six bytes and fills the new ones with zeros.
    grown->SetSize(8);
    EXPECT_EQ(Bytes(grown), QByteArray("ababxy\0\0", 8));
    grown->SetSize(1);
    // Loading replaces the content instead of adding to it; the byte left by the shrinking above
    // must not survive.
    grown->LoadFromBuffer("q", 1);
    EXPECT_EQ(Bytes(grown), QByteArray("q"));
}

TEST(TPureDataTest, Base64)
{
    EXPECT_EQ(Data("abc")->EncodeToBase64(NullInteger, QString()), QStringLiteral("YWJj"));
    // The line length counts encoded characters, so a break may fall inside a group of four. The
    // separator stands between lines only: the next case ends in "ZA==" without a line break.
    EXPECT_EQ(Data("abc")->EncodeToBase64(2, QStringLiteral("|")), QStringLiteral("YW|Jj"));
    EXPECT_EQ(Data("abcd")->EncodeToBase64(4, QStringLiteral("\r\n")), QStringLiteral("YWJj\r\nZA=="));
    // The sizes 0 to 69 pass through all three padding cases. At 48 bytes the text fills one line
    // of 64 characters exactly, and from 49 on it has a second line, so decoding must also skip
    // the line breaks.
    for (int size = 0; size < 70; ++size) {
        const QByteArray bytes = Sequence(size);
        EXPECT_EQ(Bytes(TPureData::FromBase64(Data(bytes)->EncodeToBase64(64, QStringLiteral("\r\n")))), bytes);
    }

    const PureRef<TWarningsOfPure> warnings = PureNew<TWarningsOfPure>();
    // Holding the former writer in a reference keeps it alive while the log uses the other one, so
    // that it can be put back below.
    const PureRef<YPureLogWriter> previous = PureLog()->GetWriter();
    PureLog()->SetWriter(warnings);
    EXPECT_EQ(Bytes(TPureData::FromBase64(QStringLiteral("YW Jj"))), QByteArray("abc"));
    EXPECT_TRUE(warnings->Lines.isEmpty());
    // Three significant characters lack one padding character. With no padding at all the decoder
    // completes it, yields "ab" and warns; a space inside the text, as in the case before, is
    // skipped silently.
    EXPECT_EQ(Bytes(TPureData::FromBase64(QStringLiteral("YWI"))), QByteArray("ab"));
    PureLog()->SetWriter(previous);
    EXPECT_EQ(warnings->Lines, QStringList{QStringLiteral(
                                   "DecodeFromBase64: Padding (1 x \"=\") had to be additionally append before "
                                   "decoding to binary data.")});

    const QString position =
        QStringLiteral("TPureData: Cannot decode Base64 (incorrect count or position of padding char \"=\")");
    // One character carries six bits, too few for a byte. In "Y=Jj" padding comes too early, and
    // in "YW=J" a significant character follows it. "YW=" has one of the two padding characters it
    // needs: padding that was begun but is incomplete is an error, unlike padding left out
    // entirely. "YWJj=" is already a full group and takes none.
    const struct
    {
        const char16_t* text;
        QString message;
    } errors[] = {
        {u"Y", QStringLiteral("TPureData: Cannot decode Base64 (incorrect count of significant chars).")},
        {u"Y=Jj", position},
        {u"YW=J", position},
        {u"YW=", QStringLiteral("TPureData: Cannot decode Base64 (incorrect count of padding char \"=\").")},
        {u"YWJj=", QStringLiteral("TPureData: Cannot decode Base64 (incorrect count of padding char \"=\").")},
    };
    for (const auto& error : errors) {
        // The old content makes the last check meaningful: a failed decoding leaves the buffer
        // empty, neither with its former bytes nor with a decoded part.
        const PureRef<YPureData> data = Data("old");
        EXPECT_EQ(MessageOf([&] { data->DecodeFromBase64(QString::fromUtf16(error.text)); }), error.message)
            << QString::fromUtf16(error.text).toStdString();
        EXPECT_TRUE(data->IsEmpty());
    }
}

TEST(TPureDataTest, Base16)
{
    const PureRef<YPureData> data = Data("\x0A\xFF");
    EXPECT_EQ(data->EncodeToBase16(false, NullInteger, QString()), QStringLiteral("0aff"));
    EXPECT_EQ(data->EncodeToBase16(true, NullInteger, QString()), QStringLiteral("0AFF"));
    // The break counts digits, not bytes, so a line of three splits the second byte into "F" and
    // "F".
    EXPECT_EQ(data->EncodeToBase16(true, 3, QStringLiteral(" ")), QStringLiteral("0AF F"));

    // The dollar sign, the space, the line break and the dash are all skipped, and digits of
    // either case are accepted.
    data->DecodeFromBase16(QStringLiteral("$0A ff\r\n-"));
    EXPECT_EQ(Bytes(data), QByteArray("\x0A\xFF"));
    const QByteArray bytes = Sequence(300);
    // 300 bytes make 600 digits, which is nine lines of 64 and a last one of 24.
    data->DecodeFromBase16(Data(bytes)->EncodeToBase16(false, 64, QStringLiteral("\n")));
    EXPECT_EQ(Bytes(data), bytes);

    EXPECT_EQ(MessageOf([&] { data->DecodeFromBase16(QStringLiteral("ABC")); }),
              QStringLiteral("TPureData.DecodeFromBase16 error (odd count of encoding hex digits)."));
    // Unlike a failed Base64 decoding, this one keeps what came before the error: "AB" was a
    // complete byte, and the lone "C" raised the exception.
    EXPECT_EQ(Bytes(data), QByteArray("\xAB"));
}

TEST(TPureDataTest, TextThroughTheEncoding)
{
    const TEncoding& utf8 = Utf8Encoding();
    // The first three bytes are the UTF-8 byte order mark. On decoding, pmIfPresent passes it on
    // as U+FEFF when it is there, pmNone drops it, and pmAlways puts it in front even when the
    // bytes have none.
    const PureRef<YPureData> marked = Data("\xEF\xBB\xBF\x41");
    EXPECT_EQ(marked->ToText(utf8, pmIfPresent), QStringLiteral("\uFEFFA"));
    EXPECT_EQ(marked->ToText(utf8, pmNone), QStringLiteral("A"));
    EXPECT_EQ(Data("A")->ToText(utf8, pmIfPresent), QStringLiteral("A"));
    EXPECT_EQ(Data("A")->ToText(utf8, pmAlways), QStringLiteral("\uFEFFA"));
    EXPECT_EQ(Data(QByteArray())->ToText(utf8, pmNone), QString());

    const QString czech = QStringLiteral("Příliš žluťoučký kůň");
    EXPECT_EQ(TPureData::FromString(utf8, pmNone, czech)->ToText(utf8, pmNone), czech);
    EXPECT_EQ(Bytes(TPureData::FromString(utf8, pmAlways, QStringLiteral("A"))), QByteArray("\xEF\xBB\xBF\x41"));
    EXPECT_EQ(Bytes(TPureData::FromString(utf8, pmIfPresent, QStringLiteral("A"))), QByteArray("A"));

    // 0xC3 opens a sequence of two bytes, but 0x28 cannot continue it. Such input raises an error
    // instead of yielding a replacement character, and the preview shows the byte 0xC3 as a dot.
    const PureRef<YPureData> broken = Data("ok \xC3\x28");
    EXPECT_EQ(MessageOf([&] { broken->ToText(utf8, pmNone); }),
              QStringLiteral("Cannot decode <TPureData: Size=5, Preview=[ok .(]> to string using codepage 65001."));
}

TEST(TPureDataTest, KeyedScrambleRoundTripsAndChecksItself)
{
    // The keys cover a single byte, a zero byte inside the key, an ordinary word, and a key longer
    // than 256 bytes. The sizes below lie on both sides of 256 for the same reason: an index that
    // wraps at a byte boundary would show there.
    const QByteArray keys[] = {QByteArray("k"), QByteArray("\x00\xFF", 2), QByteArray("klic"), Sequence(300)};
    for (const QByteArray& keyBytes : keys) {
        const PureRef<YPureData> key = Data(keyBytes);
        for (const int size : {0, 1, 2, 3, 255, 256, 257, 600}) {
            const PureRef<YPureData> plain = Data(Sequence(size));
            const PureRef<YPureData> scrambled = plain->Encrypt(key.get());
            // Scrambling adds one checksum byte, except that an empty buffer stays empty.
            EXPECT_EQ(scrambled->GetSize(), size == 0 ? 0 : size + 1);
            EXPECT_TRUE(scrambled->Decrypt(key.get())->Equals(plain.get())) << keyBytes.size() << " " << size;
        }
    }

    const PureRef<YPureData> key = Data("tajny");
    const QByteArray scrambled = Bytes(Data("login:heslo")->Encrypt(key.get()));
    // The 11 plain bytes become 12 scrambled ones, and each is changed to all 255 other values, so
    // 3060 variants have to be refused, including those that alter the checksum byte itself.
    for (qsizetype i = 0; i < scrambled.size(); ++i) {
        for (int delta = 1; delta < 256; ++delta) {
            QByteArray changed = scrambled;
            changed[i] = static_cast<char>(changed[i] + delta);
            EXPECT_EQ(MessageOf([&] { Data(changed)->Decrypt(key.get()); }),
                      QStringLiteral("Decryption error: Invalid checksum"))
                << i << " " << delta;
        }
    }

    // One scrambled byte that carries only the checksum of nothing.
    const char single = static_cast<char>('y' ^ 't');
    // The byte is 0x79 xor 0x74, that is 0x0D, made of the last and the first character of the
    // key. Encrypt does not produce this form, since it gives zero bytes for an empty buffer, yet
    // Decrypt accepts it.
    EXPECT_TRUE(Data(QByteArray(1, single))->Decrypt(key.get())->IsEmpty());

    EXPECT_EQ(MessageOf([] { Data("x")->Encrypt(Data(QByteArray()).get()); }),
              QStringLiteral("Encryption error: Key has zero length"));
    EXPECT_EQ(MessageOf([] { Data("x")->Decrypt(nullptr); }), QStringLiteral("Decription error: Key has zero length"));
}

TEST(TPureDataTest, FrozenBufferRefusesEveryChange)
{
    TestFolder folder;
    const QString fileName = folder.File(QStringLiteral("data.bin"));
    // The file exists and the stream below is open and filled, so that the frozen state is the one
    // reason left for the loading calls to fail.
    Data("file")->WriteToFile(fileName, {});
    const PureRef<YPureData> data = Data("abc");
    EXPECT_EQ(data->Freeze(), data);
    EXPECT_TRUE(data->IsFrozen());
    QBuffer source;
    source.setData("stream");
    source.open(QIODevice::ReadOnly);
    const PureRef<TDataStorage> storage = PureNew<TDataStorage>();
    const QString frozen = QStringLiteral("Modification frozen <TPureData: Size=3, Preview=[abc]>.");
    const QString frozenStream = QStringLiteral("Modification frozen <TPureData: Size=3, Preview=[abc]> from access stream.");
    // The lambdas capture by reference and run in the loop below, while the locals they use still
    // live. Changes made through a stream are refused with a text of their own, and freezing twice
    // counts as a change too.
    const struct
    {
        std::function<void()> change;
        QString message;
    } changes[] = {
        {[&] { data->SetSize(1); }, frozen},
        {[&] { data->Append(Data("x").get()); }, frozen},
        {[&] { data->AppendBuffer("x", 1); }, frozen},
        {[&] { data->LoadFromBuffer("x", 1); }, frozen},
        {[&] { data->LoadFromString(Utf8Encoding(), pmNone, QStringLiteral("x")); }, frozen},
        {[&] { data->DecodeFromBase64(QStringLiteral("YWJj")); }, frozen},
        {[&] { data->DecodeFromBase16(QStringLiteral("00")); }, frozen},
        {[&] { data->LoadFromFile(fileName); }, frozen},
        {[&] { data->LoadFromStream(&source); }, frozen},
        {[&] { data->LoadFromStreamPart(&source, 2); }, frozen},
        {[&] { data->Freeze(); }, frozen},
        {[&] { data->As<YPureStorableValue>()->Restore(storage.get()); }, frozen},
        {[&] { data->GetWriteStream()->write("x", 1); }, frozenStream},
        {[&] { data->CreateReadStream()->write("x", 1); }, frozenStream},
        {[&] { data->CreateReadStream()->SetSize(0); }, frozenStream},
    };
    for (std::size_t i = 0; i < std::size(changes); ++i)
        EXPECT_EQ(MessageOf(changes[i].change), changes[i].message) << i;
    EXPECT_EQ(Bytes(data), QByteArray("abc"));

    // A frozen buffer can be shared, so both kinds of copy return the object itself. Clone is the
    // way to a separate buffer that can be changed again.
    EXPECT_EQ(data->Copy(), data->As<YPureCopyable>());
    EXPECT_EQ(data->ImmutableCopy(), data->As<YPureImmutableData>());
    const PureRef<YPureData> clone = data->Clone();
    EXPECT_FALSE(clone->IsFrozen());
    clone->AppendBuffer("d", 1);
    EXPECT_EQ(Bytes(clone), QByteArray("abcd"));
    EXPECT_EQ(Bytes(data), QByteArray("abc"));

    const PureRef<YPureData> open = Data("xy");
    // From an open buffer both calls must make a new object, because later changes to the original
    // would otherwise show in the copy.
    const PureRef<YPureImmutableData> immutable = open->ImmutableCopy();
    EXPECT_TRUE(immutable->IsFrozen());
    EXPECT_FALSE(immutable->IsSameObject(open.get()));
    const PureRef<YPureData> copy = open->Copy()->As<YPureData>();
    EXPECT_FALSE(copy->IsFrozen());
    EXPECT_FALSE(copy->IsSameObject(open.get()));
}

TEST(TPureDataTest, StreamsReadAndWriteInPlace)
{
    const PureRef<YPureData> data = Data("0123456789");
    std::unique_ptr<TPureDataStream> stream = data->CreateReadStream();
    // The second argument picks the origin: 0 is the start, 1 the current position, 2 the end. Two
    // back from the end of ten bytes is 8, so the read of five below delivers just two.
    EXPECT_EQ(stream->Seek(-2, 2), 8);
    char buffer[5];
    EXPECT_EQ(stream->read(buffer, 5), 2);
    EXPECT_EQ(QByteArray(buffer, 2), QByteArray("89"));
    EXPECT_EQ(stream->Seek(-1, 1), 9);
    // Writing at position 9 overwrites the last byte and then extends the buffer from 10 to 12
    // bytes.
    EXPECT_EQ(stream->write("abc", 3), 3);
    EXPECT_EQ(Bytes(data), QByteArray("012345678abc"));
    // Positions are kept between 0 and the size, so seeking beyond either end lands on it.
    // Shrinking below the position pulls it back as well, here from 5 to 3.
    EXPECT_EQ(stream->Seek(100, 0), 12);
    EXPECT_EQ(stream->Seek(-100, 0), 0);
    stream->Seek(5, 0);
    stream->SetSize(3);
    EXPECT_EQ(stream->pos(), 3);
    EXPECT_EQ(Bytes(data), QByteArray("012"));

    // A read stream holds its buffer; the buffer's own stream does not.
    std::unique_ptr<TPureDataStream> holding = Data("kept")->CreateReadStream();
    EXPECT_EQ(holding->readAll(), QByteArray("kept"));

    const PureRef<YPureData> target = Data("old content");
    TPureDataStream* own = target->GetWriteStream();
    own->write("new", 3);
    // The buffer hands out the same stream each time but rewinds it, which is why the position
    // below is 0 and not 3. Writing "new" over "old" leaves the remaining bytes alone.
    EXPECT_EQ(target->GetWriteStream(), own);
    EXPECT_EQ(own->pos(), 0);
    EXPECT_EQ(Bytes(target), QByteArray("new content"));
    // The stream adds no reference to its buffer. If it did, buffer and stream would hold each
    // other and neither would ever be released.
    EXPECT_EQ(target->RefCount(), 1);
    EXPECT_TRUE(own->GetData() == target);

    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    EXPECT_EQ(target->WriteToStream(&sink), 11);
    EXPECT_EQ(Data(QByteArray())->WriteToStream(&sink), 0);
    QBuffer source;
    source.setData("0123456789");
    source.open(QIODevice::ReadOnly);
    // Loading starts at the current position of the source, not at its beginning. A part that asks
    // for more than is left, five bytes at position 8 of ten, takes the two that exist without an
    // error.
    source.seek(4);
    target->LoadFromStream(&source);
    EXPECT_EQ(Bytes(target), QByteArray("456789"));
    source.seek(8);
    target->LoadFromStreamPart(&source, 5);
    EXPECT_EQ(Bytes(target), QByteArray("89"));
}

TEST(TPureDataTest, FilesPlainAppendedAndAtomic)
{
    TestFolder folder;
    const QString fileName = folder.File(QStringLiteral("data.bin"));
    Data("first")->WriteToFile(fileName, {});
    Data("+more")->WriteToFile(fileName, wfoAppend);
    EXPECT_EQ(ReadFile(fileName), QByteArray("first+more"));
    Data("new")->WriteToFile(fileName, {});
    EXPECT_EQ(ReadFile(fileName), QByteArray("new"));
    // Atomic writing replaces the whole file, and this holds even together with wfoAppend: the
    // result is "atomic" and not "newatomic".
    Data("atomic")->WriteToFile(fileName, wfoAtomic | wfoAppend);
    EXPECT_EQ(Bytes(TPureData::FromFile(fileName)), QByteArray("atomic"));
    Data("fresh")->WriteToFile(folder.File(QStringLiteral("appended.bin")), wfoAppend);
    EXPECT_EQ(ReadFile(folder.File(QStringLiteral("appended.bin"))), QByteArray("fresh"));

    EXPECT_THROW(TPureData::FromFile(folder.File(QStringLiteral("missing.bin"))), EFOpenError);
    EXPECT_THROW(Data("x")->WriteToFile(folder.File(QStringLiteral("no/folder.bin")), {}), EFCreateError);

    // The temporary name of a target whose name is as long as names may be
    // cannot be made: the target keeps its content, and nothing is left behind.
    const QString longName = folder.File(QString(250, u'n'));
    Data("old")->WriteToFile(longName, {});
    EXPECT_THROW(Data("replacement")->WriteToFile(longName, wfoAtomic), EFCreateError);
    EXPECT_EQ(ReadFile(longName), QByteArray("old"));
    // The three are data.bin, appended.bin and the long name; the failed writes and the missing
    // file add nothing to the folder.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files).size(), 3);
}

TEST(TPureDataTest, StoredAsOneValue)
{
    const PureRef<TDataStorage> storage = PureNew<TDataStorage>();
    Data("stored")->As<YPureStorableValue>()->Store(storage.get());
    EXPECT_EQ(storage->Stored, QByteArray("stored"));
    // Restoring goes into an object that already exists, here a fresh empty one, and fills it
    // through ReadData of the storage.
    const PureRef<YPureData> restored = PureNew<TPureData>();
    restored->As<YPureStorableValue>()->Restore(storage.get());
    EXPECT_EQ(Bytes(restored), QByteArray("stored"));
}
