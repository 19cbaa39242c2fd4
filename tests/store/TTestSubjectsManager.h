#pragma once

#include "store/SubjectsManager.h"
#include "store/TSubjectList.h"

// Stands in for the shell's subjects manager: every subject, read again only
// when the transaction's change monitor says the subjects changed.
class TTestSubjectsManager : public TPureObject, public virtual YSubjectsManager
{
    PURE_CLASS(TTestSubjectsManager, TPureObject, YSubjectsManager)
public:
    PureRef<YImmutableSubjectList> GetSubjects(YDbaseTransaction* transaction) override
    {
        const PureRef<YDbaseMonitor> monitor = transaction->GetMonitor();
        if (FSubjects && !monitor->HasChanged(FState.get()))
            return FSubjects;
        const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QString());
        command->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT #Fields FROM Subjects"));
        command->GetLiteral(QStringLiteral("Fields"))->SetRaw(TSubject::GetFieldList());
        command->Execute();
        const PureRef<TSubjectList> subjects = PureNew<TSubjectList>();
        for (; !command->Eof(); command->Next()) {
            const PureRef<TSubject> subject = PureNew<TSubject>();
            subject->ReadFields(command.get());
            subjects->Add(subject.get());
        }
        subjects->SortByFunction(CompareSubjectNames);
        FSubjects = subjects->ToImmutable();
        FState = monitor->GetState(TDbaseTopic::SubjectsTable);
        ++Reads;
        return FSubjects;
    }

    int Reads = 0;

private:
    PureRef<YImmutableSubjectList> FSubjects;
    PureRef<YDbaseState> FState;
};
