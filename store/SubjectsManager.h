#pragma once

#include "foundation/object/TServiceSlot.h"
#include "store/TSubjectList.h"

// What the stored model needs of the shell's subjects manager: the list of
// all subjects as a transaction sees them. The shell registers its manager at
// start, before anything is loaded; the stored model only asks for it, so
// the dependency between the libraries keeps pointing downwards.
class YSubjectsManager : public virtual YPureObject
{
    PURE_INTERFACE("{C85EDF31-41F5-4329-AED8-28C4B21C8CAF}")
public:
    // Frozen, sorted with CompareSubjectNames.
    virtual PureRef<YImmutableSubjectList> GetSubjects(YDbaseTransaction* transaction) = 0;
};

// Every subject of the Subjects table, sorted with CompareSubjectNames, read
// again only when the transaction's change monitor says the table changed
// since the last reading: what a subjects manager answers.
class TSubjectsTableReader
{
public:
    PureRef<YImmutableSubjectList> GetSubjects(YDbaseTransaction* transaction);

private:
    PureRef<YImmutableSubjectList> FSubjects;
    PureRef<YDbaseState> FState;
};

inline TServiceSlot<PureRef<YSubjectsManager>> SubjectsManagerService("No subjects manager is registered.");

// The company as the database holds it now: the user may have changed its
// settings, or deleted it, since the filing was loaded. A company that is gone
// (or a filing without one) raises the displayable "Firma tohoto podání již v
// databázi není.".
PureRef<YImmutableSubject> CurrentSubject(YImmutableSubject* own);
