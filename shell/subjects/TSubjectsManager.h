#pragma once

#include "store/SubjectsManager.h"
#include "store/TSubject.h"

// The process's companies: the list as last read, read again only when the
// companies' change counter has moved, so that every caller within a
// transaction sees the companies as committed before it. Also merges
// companies.
class TSubjectsManager : public TPureObject, public virtual YSubjectsManager
{
    PURE_CLASS(TSubjectsManager, TPureObject, YSubjectsManager)
public:
    PureRef<YImmutableSubjectList> GetSubjects(YDbaseTransaction* transaction) override;
    // A new company named newName takes the filings of every company of
    // subjects, which are deleted; all in the caller's transaction.
    PureRef<YSubject> JoinSubjects(YImmutableSubjectList* subjects, const QString& newName,
                                   YDbaseTransaction* transaction);

private:
    TSubjectsTableReader FReader;
};

// The manager registered as SubjectsManagerService.
TSubjectsManager& SubjectsManager();
// Makes the shell's manager the stored model's subjects manager.
void RegisterSubjectsManager();
