#pragma once

#include "store/SubjectsManager.h"

// Stands in for the shell's subjects manager with the same reading of the
// Subjects table.
class TTestSubjectsManager : public TPureObject, public virtual YSubjectsManager
{
    PURE_CLASS(TTestSubjectsManager, TPureObject, YSubjectsManager)
public:
    PureRef<YImmutableSubjectList> GetSubjects(YDbaseTransaction* transaction) override
    {
        return FReader.GetSubjects(transaction);
    }

private:
    TSubjectsTableReader FReader;
};
