#pragma once

#include "foundation/collections/TPureDictionaryByString.h"
#include "foundation/object/PureStorage.h"

// The classes that stored objects may name: loaders read a class name from a
// stored row, find the class here and create the object through it.
//
// Each module registers its stored classes once during start-up, before
// anything is loaded, e.g. KnownClasses()->Register(PureClassOf<TPdfDocument>()).
// The program's libraries are static, so registration is an explicit call
// from start-up code rather than a static initialiser, which the linker
// would drop together with an otherwise unreferenced object file.
class YKnownClasses : public virtual YPureObject
{
    PURE_INTERFACE("{BAFA837E-0927-41A2-8B7A-177296F28139}")
public:
    // The class registered under exactly this name (letter case counts);
    // nil when there is none.
    virtual const TPureObjectClass* Find(const QString& name) = 0;
    // Under the class's own name; a class registered before under that name
    // is replaced.
    virtual void Register(const TPureObjectClass* value) = 0;
};

class TKnownClasses : public TPureObject, public virtual YKnownClasses
{
    PURE_CLASS(TKnownClasses, TPureObject, YKnownClasses)
public:
    TKnownClasses();

    const TPureObjectClass* Find(const QString& name) override;
    void Register(const TPureObjectClass* value) override;
    QString GetDescription() override;

private:
    PureRef<YPointersByString> FClasses;
};

// The process-wide registry, created empty on first use. GUI thread only.
const PureRef<YKnownClasses>& KnownClasses();
