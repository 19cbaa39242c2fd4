#pragma once

#include "foundation/data/TPureDataStream.h"
#include "foundation/object/Pure.h"
#include "foundation/object/PureStorage.h"

#include <QByteArray>
#include <QFlags>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>

enum TWriteFileOption : std::uint8_t {
    wfoAppend = 1,
    // Through a temporary file beside the target that replaces it only once
    // it is completely written; the append flag is then ignored.
    wfoAtomic = 2,
};
Q_DECLARE_FLAGS(TWriteFileOptions, TWriteFileOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TWriteFileOptions)

// Whether texts carry the encoding's preamble (U+FEFF as a character).
enum TPreambleMode : std::uint8_t { pmNone = 0, pmIfPresent = 1, pmAlways = 2 };

// The largest size that writing through a stream may reach.
inline constexpr int PureDataMaxSize = 0x7FFFFFF7;

// Line lengths and counts given as NullInteger mean no wrapping and no limit.
class YPureImmutableData : public virtual YPureStorable
{
    PURE_INTERFACE("{698956B3-696D-4F9C-A1CC-81A5A2C8426F}")
public:
    virtual int GetSize() = 0;
    // The first byte, nil for an empty buffer; valid until the size changes.
    virtual const char* GetBuffer() = 0;
    virtual int MaxSize() = 0;
    virtual bool IsEmpty() = 0;
    virtual bool HasData() = 0;
    virtual bool IsFrozen() = 0;
    // Always true for an empty (or nil) other buffer.
    virtual bool StartsWith(YPureImmutableData* other) = 0;
    virtual bool EndsWith(YPureImmutableData* other) = 0;
    // A frozen buffer answers itself; otherwise a new unfrozen copy.
    virtual PureRef<YPureCopyable> Copy() = 0;
    virtual PureRef<YPureData> Clone() = 0;
    virtual PureRef<YPureImmutableData> ImmutableCopy() = 0;
    // Count bytes from start, cut to what the buffer holds.
    virtual PureRef<YPureData> SubData(int start, int count) = 0;
    virtual void CopyTo(void* buffer) = 0;
    // Raises EPureConversionError for bytes the encoding cannot read.
    virtual QString ToText(const TEncoding& encoding, TPreambleMode mode) = 0;
    virtual QString EncodeToBase64(int lineLength, const QString& lineBreak) = 0;
    virtual QString EncodeToBase16(bool upperCase, int lineLength, const QString& lineBreak) = 0;
    // The keyed scramble with a trailing checksum byte, and its inverse, which
    // raises EPureEncryptionError when the checksum does not match.
    virtual PureRef<YPureData> Encrypt(YPureImmutableData* key) = 0;
    virtual PureRef<YPureData> Decrypt(YPureImmutableData* key) = 0;
    virtual std::unique_ptr<TPureDataStream> CreateReadStream() = 0;
    virtual void WriteToFile(const QString& fileName, TWriteFileOptions options) = 0;
    // Answers the count the stream took.
    virtual qint64 WriteToStream(QIODevice* stream) = 0;
    // Bytes 32 to 126 as themselves, any other as ".".
    virtual QString ToPrintableText(int lineLength, const QString& lineBreak, int maxCount) = 0;
};

// Every change of a frozen buffer raises EPureError "Modification frozen ...".
class YPureData : public virtual YPureImmutableData
{
    PURE_INTERFACE("{FB6661A7-C376-4FFC-B539-BD3549FF6066}")
public:
    // New bytes are zero.
    virtual void SetSize(int size) = 0;
    virtual void Append(YPureImmutableData* other) = 0;
    virtual void AppendBuffer(const void* buffer, int count) = 0;
    virtual void LoadFromBuffer(const void* buffer, int count) = 0;
    // Raises EPureConversionError for a text the encoding cannot write.
    virtual void LoadFromString(const TEncoding& encoding, TPreambleMode mode, const QString& text) = 0;
    // Characters outside the alphabet are skipped; missing padding is added
    // (with a warning in the log); anything else raises EPureConversionError.
    virtual void DecodeFromBase64(const QString& text) = 0;
    // Characters other than hexadecimal digits are skipped; a digit left over
    // raises EPureConversionError and keeps the bytes decoded before it.
    virtual void DecodeFromBase16(const QString& text) = 0;
    // The buffer's own stream, at position 0; owned by the buffer.
    virtual TPureDataStream* GetWriteStream() = 0;
    virtual void LoadFromFile(const QString& fileName) = 0;
    // From the stream's position to its end.
    virtual void LoadFromStream(QIODevice* stream) = 0;
    virtual void LoadFromStreamPart(QIODevice* stream, int count) = 0;
    virtual PureRef<YPureData> Freeze() = 0;
};

// The library's byte buffer. Clones share the bytes until one of them changes.
class TPureData : public TPureObject,
                  public virtual YPureData,
                  public virtual YPureStorableValue,
                  public virtual YPureCopyable
{
    PURE_CLASS(TPureData, TPureObject, YPureData, YPureImmutableData, YPureStorable, YPureStorableValue, YPureCopyable)
public:
    explicit TPureData(QByteArray bytes = QByteArray()) : FBytes(std::move(bytes)) {}
    ~TPureData() override;

    static PureRef<YPureData> Create(int size);
    static PureRef<YPureData> FromBuffer(const void* buffer, int count);
    static PureRef<YPureData> FromString(const TEncoding& encoding, TPreambleMode mode, const QString& text);
    static PureRef<YPureData> FromBase64(const QString& text);
    static PureRef<YPureData> FromFile(const QString& fileName);

    // The bytes, shared rather than copied.
    const QByteArray& Bytes() const { return FBytes; }

    int GetSize() override { return static_cast<int>(FBytes.size()); }
    const char* GetBuffer() override { return FBytes.isEmpty() ? nullptr : FBytes.constData(); }
    int MaxSize() override { return PureDataMaxSize; }
    bool IsEmpty() override { return FBytes.isEmpty(); }
    bool HasData() override { return !FBytes.isEmpty(); }
    bool IsFrozen() override { return FFrozen; }
    bool StartsWith(YPureImmutableData* other) override;
    bool EndsWith(YPureImmutableData* other) override;
    PureRef<YPureCopyable> Copy() override;
    PureRef<YPureData> Clone() override;
    PureRef<YPureImmutableData> ImmutableCopy() override;
    PureRef<YPureData> SubData(int start, int count) override;
    void CopyTo(void* buffer) override;
    QString ToText(const TEncoding& encoding, TPreambleMode mode) override;
    QString EncodeToBase64(int lineLength, const QString& lineBreak) override;
    QString EncodeToBase16(bool upperCase, int lineLength, const QString& lineBreak) override;
    PureRef<YPureData> Encrypt(YPureImmutableData* key) override;
    PureRef<YPureData> Decrypt(YPureImmutableData* key) override;
    std::unique_ptr<TPureDataStream> CreateReadStream() override;
    void WriteToFile(const QString& fileName, TWriteFileOptions options) override;
    qint64 WriteToStream(QIODevice* stream) override;
    QString ToPrintableText(int lineLength, const QString& lineBreak, int maxCount) override;

    void SetSize(int size) override;
    void Append(YPureImmutableData* other) override;
    void AppendBuffer(const void* buffer, int count) override;
    void LoadFromBuffer(const void* buffer, int count) override;
    void LoadFromString(const TEncoding& encoding, TPreambleMode mode, const QString& text) override;
    void DecodeFromBase64(const QString& text) override;
    void DecodeFromBase16(const QString& text) override;
    TPureDataStream* GetWriteStream() override;
    void LoadFromFile(const QString& fileName) override;
    void LoadFromStream(QIODevice* stream) override;
    void LoadFromStreamPart(QIODevice* stream, int count) override;
    PureRef<YPureData> Freeze() override;

    int GetStorageKind() override { return StorageKindScalar; }
    void Store(YPureStorageWriter* writer) override;
    void Restore(YPureStorageReader* reader) override;

    QString GetDescription() override;
    bool Equals(YPureObject* other) override;
    int Hash() override;

private:
    friend class TPureDataStream;

    void CheckNotFrozen();
    void WriteAtomically(const QString& fileName);

    QByteArray FBytes;
    std::unique_ptr<TPureDataStream> FStream;
    bool FFrozen = false;
};

PureRef<YPureData> DataOfBytes(std::span<const std::uint8_t> bytes);
PureRef<YPureData> DataOfByteArray(const QByteArray& bytes);
QByteArray BytesOfData(YPureImmutableData* data);
