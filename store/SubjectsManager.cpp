/*
 * Answers what the database now holds about subjects. TSubjectsTableReader caches the whole sorted
 * list together with the change state it belongs to, while CurrentSubject looks up one company
 * through the registered manager in a transaction of its own.
 */
#include "store/SubjectsManager.h"

#include "database/TDbase.h"
#include "foundation/object/EDisplaingException.h"
#include "store/SubjectNames.h"

PureRef<YImmutableSubject> CurrentSubject(YImmutableSubject* own)
{
    // A filing without a subject and a subject never stored both end as NullInteger: they skip the
    // database and meet the same error as a deleted company.
    const int id = own ? own->GetId() : NullInteger;
    PureRef<YImmutableSubject> current;
    if (id != NullInteger) {
        const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
        current = SubjectsManagerService.Get()->GetSubjects(transaction.get())->FindById(id);
        transaction->Commit();
    }
    if (!current)
        throw EDisplaingException::CreateFmtWithDetails(
            QStringLiteral("<b>Podání nelze odeslat.</b><br>Firma tohoto podání již v databázi není."),
            QStringLiteral("The subject %s of the submission is not in the database."),
            {id == NullInteger ? QStringLiteral("(not stored)") : QString::number(id)});
    return current;
}

PureRef<YImmutableSubjectList> TSubjectsTableReader::GetSubjects(YDbaseTransaction* transaction)
{
    const PureRef<YDbaseMonitor> monitor = transaction->GetMonitor();
    // FSubjects is nil on the first call, so the monitor is not asked about a state that was never
    // taken.
    if (FSubjects && !monitor->HasChanged(FState.get()))
        return FSubjects;
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(QString());
    command->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT #Fields FROM Subjects"));
    command->GetLiteral(QStringLiteral("Fields"))->SetRaw(TSubject::GetFieldList());
    command->MarkSecret(QStringLiteral("IsdsLogin"));
    command->Execute();
    const PureRef<TSubjectList> subjects = PureNew<TSubjectList>();
    for (; !command->Eof(); command->Next()) {
        const PureRef<TSubject> subject = PureNew<TSubject>();
        subject->ReadFields(command.get());
        subjects->Add(subject.get());
    }
    subjects->SortByFunction(CompareSubjectNames);
    // Callers receive this same object until the table changes, so it is frozen before it is
    // handed out.
    FSubjects = subjects->ToImmutable();
    FState = monitor->GetState(TDbaseTopic::SubjectsTable);
    return FSubjects;
}
