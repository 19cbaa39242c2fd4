/*
 * Keeps plain values by name by putting each into a box object and storing that in the inherited
 * dictionary. The setters end in SetObject, and a NULL value arrives there as nil. The getters
 * look the box up and cast it to the interface of the wanted type: the required ones go through
 * GetRequired, which raises when nothing is found, the others through Optional, which lets them
 * answer a NULL.
 */
#include "foundation/collections/TPureObjectsByString.h"

#include "foundation/data/TPureData.h"
#include "foundation/object/TPureClass.h"
#include "foundation/system/VexCommon.h"

// Whether case counts in names is settled here by the comparator; capacity and default value are
// left to the base class.
TPureObjectsByString::TPureObjectsByString(bool ignoreCase)
    : TPureDictionaryByString(std::nullopt, CreateStringComparator(ignoreCase).get(), std::nullopt)
{
}

PureRef<YPureObject> TPureObjectsByString::GetObject(const QString& name)
{
    return GetValue(name);
}

void TPureObjectsByString::SetObject(const QString& name, YPureObject* value)
{
    SetValue(name, value);
}

PureRef<YPureTypedGetters> TPureObjectsByString::Getters()
{
    // The view is this same dictionary under another interface, not a snapshot, so later changes
    // show through it.
    return PureRef<YPureTypedGetters>(this);
}

PureRef<YPureTypedSetters> TPureObjectsByString::Setters()
{
    return PureRef<YPureTypedSetters>(this);
}

PureRef<YPureObjectsByString> TPureObjectsByString::ShallowCloneTyped()
{
    return ShallowClone()->As<YPureObjectsByString>();
}

PureRef<YPureObject> TPureObjectsByString::GetRequired(const QString& name)
{
    PureRef<YPureObject> value = GetObject(name);
    // The required getters all come through here, so an absent name raises before any cast is
    // tried. Absence is recognised by nil alone.
    if (!value)
        throw EPureError(PureFormat(QStringLiteral("%s: Non nullable value \"%s\" not exists in dictionary %o."),
                                    ClassName(), name, this));
    return value;
}

// Setters

void TPureObjectsByString::SetString(const QString& name, const QString& value)
{
    // Compared by content, so a text equal to NullString cannot be stored and takes the name out
    // instead.
    if (value == NullString)
        SetObject(name, nullptr);
    else
        SetObject(name, PureNew<TPureString>(value).get());
}

void TPureObjectsByString::SetInteger(const QString& name, int value)
{
    // One int is given up as the NULL mark: setting it removes the name, and GetIntegerOrNull
    // answers the same number for a name that is absent.
    if (value == NullInteger)
        SetObject(name, nullptr);
    else
        SetObject(name, PureNew<TPureInteger>(value).get());
}

void TPureObjectsByString::SetNullBoolean(const QString& name, TNullBoolean value)
{
    if (value == nbNull)
        SetObject(name, nullptr);
    else
        SetBoolean(name, NullBooleanToBoolean(value));
}

void TPureObjectsByString::SetBoolean(const QString& name, bool value)
{
    // False gets a box just as true does, which lets GetNullBoolean tell a stored false from
    // nbNull.
    SetObject(name, PureNew<TPureBoolean>(value).get());
}

void TPureObjectsByString::SetExtended(const QString& name, double value)
{
    if (IsNullExtended(value))
        SetObject(name, nullptr);
    else
        SetObject(name, PureNew<TPureExtended>(value).get());
}

void TPureObjectsByString::SetDateTime(const QString& name, TDateTime value)
{
    // A date whose value is exactly 0 counts as no date and cannot be stored; GetDateTimeOrZero
    // answers 0 in turn.
    if (value == 0)
        SetObject(name, nullptr);
    else
        SetObject(name, PureNew<TPureDateTime>(value).get());
}

void TPureObjectsByString::SetClass(const QString& name, const TPureObjectClass* value)
{
    // No test is made here, so whether a null class removes the name rests on ClassValueOf
    // answering nil for it.
    SetObject(name, ClassValueOf(value).get());
}

void TPureObjectsByString::SetEntid(const QString& name, const QByteArray& value)
{
    if (value.isEmpty())
        SetObject(name, nullptr);
    else
        SetObject(name, PureNew<TPureEntid>(value).get());
}

void TPureObjectsByString::SetData(const QString& name, YPureImmutableData* value)
{
    // Tested first because Copy is called on the value itself.
    if (!value)
        SetObject(name, nullptr);
    else
        SetObject(name, value->Copy().get());
}

// Getters

QString TPureObjectsByString::GetString(const QString& name)
{
    // Nothing is converted: after SetInteger("port", 80), GetString("port") raises, since an
    // integer box is not a YPureString.
    return Required<YPureString>(name)->GetValue();
}

int TPureObjectsByString::GetInteger(const QString& name)
{
    return Required<YPureInteger>(name)->GetValue();
}

bool TPureObjectsByString::GetBoolean(const QString& name)
{
    return Required<YPureBoolean>(name)->GetValue();
}

double TPureObjectsByString::GetExtended(const QString& name)
{
    return Required<YPureExtended>(name)->GetValue();
}

TDateTime TPureObjectsByString::GetDateTime(const QString& name)
{
    return Required<YPureDateTime>(name)->GetValue();
}

const TPureObjectClass* TPureObjectsByString::GetClass(const QString& name)
{
    return Required<YPureClass>(name)->GetValue();
}

QByteArray TPureObjectsByString::GetEntid(const QString& name)
{
    return Required<YPureEntid>(name)->GetValue();
}

PureRef<YPureData> TPureObjectsByString::GetData(const QString& name)
{
    // Copying on the way out as well as in SetData keeps a caller's edits away from a stored
    // buffer that is not frozen.
    return Required<YPureImmutableData>(name)->Copy()->As<YPureData>();
}

QString TPureObjectsByString::GetStringOrNull(const QString& name)
{
    const PureRef<YPureString> value = Optional<YPureString>(name);
    return value ? value->GetValue() : NullString;
}

int TPureObjectsByString::GetIntegerOrNull(const QString& name)
{
    const PureRef<YPureInteger> value = Optional<YPureInteger>(name);
    return value ? value->GetValue() : NullInteger;
}

TNullBoolean TPureObjectsByString::GetNullBoolean(const QString& name)
{
    const PureRef<YPureBoolean> value = Optional<YPureBoolean>(name);
    return value ? BooleanToNullBoolean(value->GetValue()) : nbNull;
}

double TPureObjectsByString::GetExtendedOrNull(const QString& name)
{
    const PureRef<YPureExtended> value = Optional<YPureExtended>(name);
    return value ? value->GetValue() : NullExtended();
}

TDateTime TPureObjectsByString::GetDateTimeOrZero(const QString& name)
{
    const PureRef<YPureDateTime> value = Optional<YPureDateTime>(name);
    return value ? value->GetValue() : 0;
}

const TPureObjectClass* TPureObjectsByString::GetClassOrNil(const QString& name)
{
    const PureRef<YPureClass> value = Optional<YPureClass>(name);
    return value ? value->GetValue() : nullptr;
}

QByteArray TPureObjectsByString::GetEntidOrEmpty(const QString& name)
{
    const PureRef<YPureEntid> value = Optional<YPureEntid>(name);
    return value ? value->GetValue() : QByteArray();
}

PureRef<YPureData> TPureObjectsByString::GetDataOrNil(const QString& name)
{
    const PureRef<YPureImmutableData> value = Optional<YPureImmutableData>(name);
    return value ? value->Copy()->As<YPureData>() : PureRef<YPureData>();
}

// The comparator must be handed on, or the new dictionary could treat case in names differently.
PureRef<TPureDictionary> TPureObjectsByString::CreateSized(int capacity, YPureHashEqualityComparator* keyComparator,
                                                           YPureObject* defaultValue)
{
    return PureNew<TPureObjectsByString>(capacity, keyComparator, defaultValue);
}
