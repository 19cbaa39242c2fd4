/*
 * Boxes a class descriptor pointer as a value to store, compare and hash. Equals and Hash both use
 * the pointer and not the name, so two descriptors sharing a name stay different values.
 */
#include "foundation/object/TPureClass.h"

#include <QtGlobal>

void TPureClass::Store(YPureStorageWriter* writer)
{
    writer->WriteClass(FValue);
}

void TPureClass::Restore(YPureStorageReader* reader)
{
    FValue = reader->ReadClass();
}

QString TPureClass::ToString()
{
    if (!FValue)
        return QStringLiteral("NULL (waiting for Restore)");
    return FValue->Name();
}

bool TPureClass::Equals(YPureObject* other)
{
    if (!other)
        return false;
    const PureRef<YPureClass> value = other->TryAs<YPureClass>();
    return value && value->GetValue() == FValue;
}

int TPureClass::Hash()
{
    // Clearing the sign bit keeps the hash from being negative.
    return static_cast<int>(reinterpret_cast<quintptr>(FValue) & 0x7FFFFFFF);
}

const TPureObjectClass* ClassOfValue(YPureObject* value)
{
    return value ? value->As<YPureClass>()->GetValue() : nullptr;
}

PureRef<YPureObject> ClassValueOf(const TPureObjectClass* value)
{
    // Nil gives no box at all, which ClassOfValue turns back into nil.
    if (!value)
        return {};
    return PureNew<TPureClass>(value);
}
