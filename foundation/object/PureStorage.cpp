/*
 * Names a descriptor's C++ class, falling back to the declared name.
 */
#include "foundation/object/PureStorage.h"

#include "foundation/object/Exception.h"

QString TPureObjectClass::TypeName() const
{
    return FType ? DemangledTypeName(*FType) : FName;
}
