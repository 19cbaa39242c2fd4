/*
 * Maps class names to descriptors through a string-keyed dictionary of bare pointers. Register
 * files a descriptor under its own name and Find returns that same pointer, so a registered
 * descriptor must outlive the registry.
 */
#include "foundation/object/TKnownClasses.h"

#include "foundation/collections/PureComparators.h"

namespace {

constexpr int KnownClassesBuckets = 16;

} // namespace

TKnownClasses::TKnownClasses()
    : FClasses(PureNew<TPointersByString>(KnownClassesBuckets, CreateStringComparator(false).get(), nullptr))
{
}

const TPureObjectClass* TKnownClasses::Find(const QString& name)
{
    return static_cast<const TPureObjectClass*>(FClasses->GetPointer(name));
}

// The descriptor is read at once for its name, so nil is not accepted.
void TKnownClasses::Register(const TPureObjectClass* value)
{
    // The dictionary holds untyped pointers; Find gives back the const class.
    FClasses->SetPointer(value->Name(), const_cast<TPureObjectClass*>(value));
}

QString TKnownClasses::GetDescription()
{
    return PureFormat(QStringLiteral("Count=%d"), FClasses->GetCount());
}

const PureRef<YKnownClasses>& KnownClasses()
{
    static const PureRef<YKnownClasses> registry(PureNew<TKnownClasses>());
    return registry;
}
