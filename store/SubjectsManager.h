#pragma once

#include "store/TSubjectList.h"

#include <utility>

// What the stored model needs of the shell's subjects manager: the list of
// all subjects as a transaction sees them. The shell registers its manager at
// start, before anything is loaded; the database layer only asks for it, so
// the dependency between the libraries keeps pointing downwards.
class YSubjectsManager : public virtual YPureObject
{
    PURE_INTERFACE("{C85EDF31-41F5-4329-AED8-28C4B21C8CAF}")
public:
    // Frozen, sorted with CompareSubjectNames.
    virtual PureRef<YImmutableSubjectList> GetSubjects(YDbaseTransaction* transaction) = 0;
};

inline PureRef<YSubjectsManager>& RegisteredSubjectsManager()
{
    static PureRef<YSubjectsManager> manager;
    return manager;
}

// Nil unregisters (the shell, when it ends).
inline void RegisterSubjectsManager(PureRef<YSubjectsManager> manager)
{
    RegisteredSubjectsManager() = std::move(manager);
}

// Raises EPureError when no manager is registered.
inline const PureRef<YSubjectsManager>& SubjectsManager()
{
    const PureRef<YSubjectsManager>& manager = RegisteredSubjectsManager();
    if (!manager)
        throw EPureError(QStringLiteral("No subjects manager is registered."));
    return manager;
}
