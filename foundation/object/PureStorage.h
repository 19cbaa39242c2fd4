#pragma once

#include "foundation/object/TPureObject.h"
#include "foundation/text/DateTime.h"

#include <QByteArray>
#include <QString>
#include <typeinfo>

class YPureData;
class YPureEnumerator;
class YPurePairEnumerator;

// A class descriptor: the class's declared name and a way to make a new,
// empty instance of it, so that stored objects can be recreated from a name.
// Descriptors live for the whole run; "a class" in stored data and in the
// storage protocol is a pointer to one, nil meaning no class.
class TPureObjectClass
{
public:
    using TFactory = PureRef<YPureObject> (*)();

    TPureObjectClass(QString name, TFactory factory, const std::type_info* type = nullptr)
        : FName(std::move(name)), FFactory(factory), FType(type)
    {
    }
    TPureObjectClass(const TPureObjectClass&) = delete;
    TPureObjectClass& operator=(const TPureObjectClass&) = delete;

    const QString& Name() const { return FName; }
    PureRef<YPureObject> CreateInstance() const { return FFactory(); }
    // The C++ class behind the descriptor ("TDphBlank2025"), which tells two
    // classes declared under one name apart; the declared name when unknown.
    QString TypeName() const;

private:
    QString FName;
    TFactory FFactory;
    const std::type_info* FType;
};

// The one descriptor of class T (made with its plain constructor).
template <class T>
const TPureObjectClass* PureClassOf()
{
    static const TPureObjectClass descriptor(
        T::StaticClassName(), [] { return PureRef<YPureObject>(PureNew<T>()); }, &typeid(T));
    return &descriptor;
}

// What GetStorageKind tells a storage writer about a value.
inline constexpr int StorageKindScalar = 0;
inline constexpr int StorageKindTextKeyedDictionary = 2;
inline constexpr int StorageKindDictionary = 3;
inline constexpr int StorageKindCollection = 4;

class YPureStorable : public virtual YPureObject
{
    PURE_INTERFACE("{5C65AAE7-1F02-44F7-A6FD-21F6BC78FA6E}")
public:
    virtual int GetStorageKind() = 0;
};

class YPureCopyable : public virtual YPureObject
{
    PURE_INTERFACE("{3769CBFD-47E7-4363-AB3F-66D33333A15B}")
public:
    // Immutable values answer themselves.
    virtual PureRef<YPureCopyable> Copy() = 0;
};

// Storables are written to a writer and read back from a reader. No writer or
// reader is built into the library: the program's storage back ends supply
// them. The first eight operations are the scalar values; collections use the
// item and pair operations after them.
class YPureStorageWriter : public virtual YPureObject
{
    PURE_INTERFACE("{FFDF729A-90F1-40D7-9AB9-33F68BD6D0A1}")
public:
    virtual void WriteString(const QString& text) = 0;
    virtual void WriteInteger(int value) = 0;
    virtual void WriteBoolean(bool value) = 0;
    virtual void WriteExtended(double value) = 0;
    virtual void WriteDateTime(TDateTime value) = 0;
    virtual void WriteClass(const TPureObjectClass* value) = 0;
    virtual void WriteEntid(const QByteArray& bytes) = 0;
    virtual void WriteData(YPureData* data) = 0;
    // One item of a list or set; nil allowed.
    virtual void WriteItem(YPureStorable* item) = 0;
    // One pair of a dictionary.
    virtual void WritePair(YPureStorable* key, YPureStorable* value) = 0;
    // One pair of a dictionary with text keys.
    virtual void WriteNamedPair(const QString& key, YPureStorable* value) = 0;
};

class YPureStorageReader : public virtual YPureObject
{
    PURE_INTERFACE("{771E2E9C-D4D2-4213-8F20-31E7F425A308}")
public:
    virtual QString ReadString() = 0;
    virtual int ReadInteger() = 0;
    virtual bool ReadBoolean() = 0;
    virtual double ReadExtended() = 0;
    virtual TDateTime ReadDateTime() = 0;
    virtual const TPureObjectClass* ReadClass() = 0;
    virtual QByteArray ReadEntid() = 0;
    // Fills the given buffer.
    virtual void ReadData(YPureData* data) = 0;
    // How many items or pairs are stored; NullInteger when the reader cannot tell.
    virtual int ReadCount() = 0;
    // The stored items, each created as itemClass and then restored.
    virtual PureRef<YPureEnumerator> ReadItems(const TPureObjectClass* itemClass) = 0;
    // The stored pairs, keys and values created as the classes given.
    virtual PureRef<YPurePairEnumerator> ReadPairs(const TPureObjectClass* keyClass,
                                                   const TPureObjectClass* valueClass) = 0;
    // The stored pairs with text keys (delivered as string boxes).
    virtual PureRef<YPurePairEnumerator> ReadNamedPairs(const TPureObjectClass* valueClass) = 0;
};

// A single stored value (value boxes, class values, data buffers).
class YPureStorableValue : public virtual YPureObject
{
    PURE_INTERFACE("{F6004DB4-A3C2-4AF2-8DEF-7C74EDB568E9}")
public:
    virtual void Store(YPureStorageWriter* writer) = 0;
    virtual void Restore(YPureStorageReader* reader) = 0;
};

// The items of a list or set.
class YPureStorableItems : public virtual YPureObject
{
    PURE_INTERFACE("{BC191B49-468A-4799-B76F-8B3AAB536F3D}")
public:
    virtual void Store(YPureStorageWriter* writer) = 0;
    virtual void Restore(YPureStorageReader* reader) = 0;
};
