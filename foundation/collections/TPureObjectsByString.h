#pragma once

#include "foundation/collections/TPureDictionaryByString.h"
#include "foundation/object/NullValues.h"

class YPureData;
class YPureImmutableData;
class YPureObjectsByString;
class YPureTypedGetters;
class YPureTypedSetters;

// Plain values by name, each in its value box. The NULL form of a type
// removes the name.
class YPureTypedSetters : public virtual YPureObject
{
    PURE_INTERFACE("{2B06C051-98B5-411D-A3CB-E33E674ABA26}")
public:
    virtual void SetString(const QString& name, const QString& value) = 0;
    virtual void SetInteger(const QString& name, int value) = 0;
    virtual void SetNullBoolean(const QString& name, TNullBoolean value) = 0;
    // Never removes the name.
    virtual void SetBoolean(const QString& name, bool value) = 0;
    virtual void SetExtended(const QString& name, double value) = 0;
    virtual void SetDateTime(const QString& name, TDateTime value) = 0;
    virtual void SetClass(const QString& name, const TPureObjectClass* value) = 0;
    virtual void SetEntid(const QString& name, const QByteArray& value) = 0;
    // Stores a copy, so later changes of the caller's buffer stay out.
    virtual void SetData(const QString& name, YPureImmutableData* value) = 0;
};

// The required forms raise for a missing name, the others answer the NULL of
// the type. A value of another type raises the interface-cast error.
class YPureTypedGetters : public virtual YPureObject
{
    PURE_INTERFACE("{B2A9D215-5D48-442E-9A26-A0462C8B9C82}")
public:
    virtual QString GetString(const QString& name) = 0;
    virtual int GetInteger(const QString& name) = 0;
    virtual bool GetBoolean(const QString& name) = 0;
    virtual double GetExtended(const QString& name) = 0;
    virtual TDateTime GetDateTime(const QString& name) = 0;
    virtual const TPureObjectClass* GetClass(const QString& name) = 0;
    virtual QByteArray GetEntid(const QString& name) = 0;
    // A copy of the stored buffer (a frozen one is shared).
    virtual PureRef<YPureData> GetData(const QString& name) = 0;
    virtual QString GetStringOrNull(const QString& name) = 0;
    virtual int GetIntegerOrNull(const QString& name) = 0;
    virtual TNullBoolean GetNullBoolean(const QString& name) = 0;
    virtual double GetExtendedOrNull(const QString& name) = 0;
    virtual TDateTime GetDateTimeOrZero(const QString& name) = 0;
    virtual const TPureObjectClass* GetClassOrNil(const QString& name) = 0;
    virtual QByteArray GetEntidOrEmpty(const QString& name) = 0;
    virtual PureRef<YPureData> GetDataOrNil(const QString& name) = 0;
};

class YPureImmutableObjectsByString : public virtual YPureImmutableDictionaryByString
{
    PURE_INTERFACE("{966D7EE9-FE43-4159-A745-0F77591E1B27}")
public:
    // Nil for a missing name.
    virtual PureRef<YPureObject> GetObject(const QString& name) = 0;
    virtual PureRef<YPureTypedGetters> Getters() = 0;
    virtual PureRef<YPureObjectsByString> ShallowCloneTyped() = 0;
};

class YPureObjectsByString : public virtual YPureDictionaryByString, public virtual YPureImmutableObjectsByString
{
    PURE_INTERFACE("{BC2662BB-EAFE-480A-9C22-2F9A79371F99}")
public:
    // Nil removes the name.
    virtual void SetObject(const QString& name, YPureObject* value) = 0;
    virtual PureRef<YPureTypedSetters> Setters() = 0;
};

// Objects by name, and through the typed views a bag of plain values by name
// (settings, request headers, row values).
class TPureObjectsByString : public TPureDictionaryByString,
                             public virtual YPureObjectsByString,
                             public virtual YPureTypedSetters,
                             public virtual YPureTypedGetters
{
    PURE_CLASS(TPureObjectsByString, TPureDictionaryByString, YPureObjectsByString, YPureImmutableObjectsByString,
               YPureTypedSetters, YPureTypedGetters)
public:
    using TPureDictionaryByString::TPureDictionaryByString;
    // With ignoreCase, "Port" and "PORT" are the same name.
    explicit TPureObjectsByString(bool ignoreCase);

    PureRef<YPureObject> GetObject(const QString& name) override;
    void SetObject(const QString& name, YPureObject* value) override;
    PureRef<YPureTypedGetters> Getters() override;
    PureRef<YPureTypedSetters> Setters() override;
    PureRef<YPureObjectsByString> ShallowCloneTyped() override;

    // The value of a name that must be present.
    PureRef<YPureObject> GetRequired(const QString& name);

    void SetString(const QString& name, const QString& value) override;
    void SetInteger(const QString& name, int value) override;
    void SetNullBoolean(const QString& name, TNullBoolean value) override;
    void SetBoolean(const QString& name, bool value) override;
    void SetExtended(const QString& name, double value) override;
    void SetDateTime(const QString& name, TDateTime value) override;
    void SetClass(const QString& name, const TPureObjectClass* value) override;
    void SetEntid(const QString& name, const QByteArray& value) override;
    void SetData(const QString& name, YPureImmutableData* value) override;

    QString GetString(const QString& name) override;
    int GetInteger(const QString& name) override;
    bool GetBoolean(const QString& name) override;
    double GetExtended(const QString& name) override;
    TDateTime GetDateTime(const QString& name) override;
    const TPureObjectClass* GetClass(const QString& name) override;
    QByteArray GetEntid(const QString& name) override;
    PureRef<YPureData> GetData(const QString& name) override;
    QString GetStringOrNull(const QString& name) override;
    int GetIntegerOrNull(const QString& name) override;
    TNullBoolean GetNullBoolean(const QString& name) override;
    double GetExtendedOrNull(const QString& name) override;
    TDateTime GetDateTimeOrZero(const QString& name) override;
    const TPureObjectClass* GetClassOrNil(const QString& name) override;
    QByteArray GetEntidOrEmpty(const QString& name) override;
    PureRef<YPureData> GetDataOrNil(const QString& name) override;

    PureRef<TPureDictionary> CreateSized(int capacity, YPureHashEqualityComparator* keyComparator,
                                         YPureObject* defaultValue) override;

private:
    // The stored value as interface I, nil for a missing name.
    template <class I>
    PureRef<I> Optional(const QString& name)
    {
        const PureRef<YPureObject> value = GetObject(name);
        return value ? value->As<I>() : PureRef<I>();
    }
    template <class I>
    PureRef<I> Required(const QString& name)
    {
        return GetRequired(name)->As<I>();
    }
};
