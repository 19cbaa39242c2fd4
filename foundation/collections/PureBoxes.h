#pragma once

#include "foundation/collections/PureEnumerators.h"
#include "foundation/object/NullValues.h"
#include "foundation/object/PureStorage.h"
#include "foundation/text/DateTime.h"

#include <QByteArray>
#include <QString>

// Value boxes: one scalar value in a reference-counted object, so that plain
// values can be items, keys and values of the collections. A box never changes
// after creation (Restore on a freshly made box is the only writer), so Copy
// answers the box itself and boxes are shared freely.

// The NULL of a text.
inline const QString NullString = QStringLiteral("{NULLstring}");

class YPureInteger : public virtual YPureStorable
{
    PURE_INTERFACE("{E6035C96-22D8-46C9-92A6-4DC87270B65E}")
public:
    virtual int GetValue() = 0;
    virtual void Store(YPureStorageWriter* writer) = 0;
    virtual void Restore(YPureStorageReader* reader) = 0;
};

class YPureString : public virtual YPureStorable
{
    PURE_INTERFACE("{95C4085B-D40E-499F-A938-C213D3D2D99B}")
public:
    virtual QString GetValue() = 0;
    // A hash that agrees with TextEquals under the same ignoreCase.
    virtual int TextHash(bool ignoreCase) = 0;
    virtual bool TextEquals(YPureObject* other, bool ignoreCase) = 0;
    virtual void Store(YPureStorageWriter* writer) = 0;
    virtual void Restore(YPureStorageReader* reader) = 0;
};

class YPureBoolean : public virtual YPureStorable
{
    PURE_INTERFACE("{ED61BC03-56CF-4B67-B698-7CA67094EBF0}")
public:
    // Raises EConvertError for a NULL box.
    virtual bool GetValue() = 0;
    virtual void Store(YPureStorageWriter* writer) = 0;
    virtual void Restore(YPureStorageReader* reader) = 0;
};

class YPureDateTime : public virtual YPureStorable
{
    PURE_INTERFACE("{0469FE5C-D638-438B-AB7F-DCB26785998B}")
public:
    virtual TDateTime GetValue() = 0;
    virtual void Store(YPureStorageWriter* writer) = 0;
    virtual void Restore(YPureStorageReader* reader) = 0;
};

class YPureExtended : public virtual YPureStorable
{
    PURE_INTERFACE("{E9F3ACC2-F61A-4C6D-B563-087012CFF7B3}")
public:
    virtual double GetValue() = 0;
    virtual void Store(YPureStorageWriter* writer) = 0;
    virtual void Restore(YPureStorageReader* reader) = 0;
};

// An entity identifier: raw bytes, not text.
class YPureEntid : public virtual YPureStorable
{
    PURE_INTERFACE("{A0EF0CF9-8951-4C99-9B5A-CD729E1FED4B}")
public:
    virtual QByteArray GetValue() = 0;
    virtual void Store(YPureStorageWriter* writer) = 0;
    virtual void Restore(YPureStorageReader* reader) = 0;
};

class YPurePointer : public virtual YPureObject
{
    PURE_INTERFACE("{99257BFD-245C-4DD7-BFA3-5E3647272749}")
public:
    virtual void* GetValue() = 0;
};

// What a storable box shares: storage kind 0 and Copy answering itself. The
// printable forms are the bare values, so ToString is overridden instead of
// GetDescription.
class TPureValueBox : public TPureObject,
                      public virtual YPureStorable,
                      public virtual YPureStorableValue,
                      public virtual YPureCopyable
{
    PURE_CLASS(TPureValueBox, TPureObject, YPureStorable, YPureStorableValue, YPureCopyable)
public:
    int GetStorageKind() override { return StorageKindScalar; }
    PureRef<YPureCopyable> Copy() override;

protected:
    // The printable form of a box that holds NULL.
    static QString NullText();
};

class TPureInteger : public TPureValueBox, public virtual YPureInteger
{
    PURE_CLASS(TPureInteger, TPureValueBox, YPureInteger)
public:
    explicit TPureInteger(int value = 0) : FValue(value) {}

    int GetValue() override { return FValue; }
    void Store(YPureStorageWriter* writer) override;
    void Restore(YPureStorageReader* reader) override;
    QString ToString() override;
    bool Equals(YPureObject* other) override;
    int Hash() override;

private:
    int FValue;
};

class TPureString : public TPureValueBox, public virtual YPureString
{
    PURE_CLASS(TPureString, TPureValueBox, YPureString)
public:
    explicit TPureString(QString value = QString()) : FValue(std::move(value)) {}

    QString GetValue() override { return FValue; }
    int TextHash(bool ignoreCase) override;
    bool TextEquals(YPureObject* other, bool ignoreCase) override;
    void Store(YPureStorageWriter* writer) override;
    void Restore(YPureStorageReader* reader) override;
    QString ToString() override;
    bool Equals(YPureObject* other) override;
    int Hash() override;

    // The text without a copy, for code that holds the box.
    const QString& Text() const { return FValue; }

private:
    QString FValue;
};

class TPureBoolean : public TPureValueBox, public virtual YPureBoolean
{
    PURE_CLASS(TPureBoolean, TPureValueBox, YPureBoolean)
public:
    // The plain constructor makes a NULL box for a storage reader to restore.
    TPureBoolean() = default;
    explicit TPureBoolean(bool value);

    bool GetValue() override;
    void Store(YPureStorageWriter* writer) override;
    void Restore(YPureStorageReader* reader) override;
    QString ToString() override;
    bool Equals(YPureObject* other) override;
    int Hash() override;

private:
    TNullBoolean FValue = nbNull;
};

class TPureDateTime : public TPureValueBox, public virtual YPureDateTime
{
    PURE_CLASS(TPureDateTime, TPureValueBox, YPureDateTime)
public:
    explicit TPureDateTime(TDateTime value = 0) : FValue(value) {}

    TDateTime GetValue() override { return FValue; }
    void Store(YPureStorageWriter* writer) override;
    void Restore(YPureStorageReader* reader) override;
    QString ToString() override;
    // Equal when less than one millisecond apart.
    bool Equals(YPureObject* other) override;
    int Hash() override;

private:
    TDateTime FValue;
};

class TPureExtended : public TPureValueBox, public virtual YPureExtended
{
    PURE_CLASS(TPureExtended, TPureValueBox, YPureExtended)
public:
    explicit TPureExtended(double value = 0) : FValue(value) {}

    double GetValue() override { return FValue; }
    void Store(YPureStorageWriter* writer) override;
    void Restore(YPureStorageReader* reader) override;
    QString ToString() override;
    bool Equals(YPureObject* other) override;
    int Hash() override;

private:
    double FValue;
};

class TPureEntid : public TPureValueBox, public virtual YPureEntid
{
    PURE_CLASS(TPureEntid, TPureValueBox, YPureEntid)
public:
    explicit TPureEntid(QByteArray value = QByteArray()) : FValue(std::move(value)) {}

    QByteArray GetValue() override { return FValue; }
    void Store(YPureStorageWriter* writer) override;
    void Restore(YPureStorageReader* reader) override;
    QString ToString() override;
    bool Equals(YPureObject* other) override;
    int Hash() override;

private:
    QByteArray FValue;
};

// Not storable: an address means nothing in another run.
class TPurePointer : public TPureObject, public virtual YPurePointer, public virtual YPureCopyable
{
    PURE_CLASS(TPurePointer, TPureObject, YPurePointer, YPureCopyable)
public:
    explicit TPurePointer(void* value = nullptr) : FValue(value) {}

    void* GetValue() override { return FValue; }
    PureRef<YPureCopyable> Copy() override;
    QString ToString() override;
    bool Equals(YPureObject* other) override;
    int Hash() override;

private:
    void* FValue;
};

// The text of a string box, NullString for nil.
QString PureStringText(YPureString* s);
// PureStringText of an item that must be a string box (or nil); another kind
// of item raises the interface-cast error.
QString StringBoxText(YPureObject* item);
// Nil for nil, else the item's Copy; an item that is not copyable raises the
// interface-cast error.
PureRef<YPureObject> CopyOf(YPureObject* value);
// The box of an integer value; nil for NullInteger, which the integer
// dictionaries read for a missing key and take as a removal.
PureRef<YPureObject> NullableIntegerBox(int value);

// Setters that deliver string and integer boxes straight into variables (nil
// gives the NULL of the type).
TPureSetter StringSetter(QString& target);
TPureSetter IntegerSetter(int& target);
