/*
 * Serves the list of companies through one object for the whole process and merges companies in
 * the database. Reads go to FReader, whose state all callers of that object share. JoinSubjects
 * works only through the transaction it is given and does not commit it, so the caller decides
 * whether the merge takes effect.
 */
#include "shell/subjects/TSubjectsManager.h"

#include "store/SubjectNames.h"

namespace {

// Each key stands for one cached command, so the two statements need different keys.
const QString JoinUpdateKey = QStringLiteral("{5C6A2D7E-2B4E-4C77-9A0B-47B1E55B2C11}");
const QString JoinDeleteKey = QStringLiteral("{0C3E9B64-6F1D-4E0F-8F0E-2A8F3F1D6B52}");

} // namespace

PureRef<YImmutableSubjectList> TSubjectsManager::GetSubjects(YDbaseTransaction* transaction)
{
    return FReader.GetSubjects(transaction);
}

PureRef<YSubject> TSubjectsManager::JoinSubjects(YImmutableSubjectList* subjects, const QString& newName,
                                                  YDbaseTransaction* transaction)
{
    const PureRef<TSubject> joined = PureNew<TSubject>();
    joined->SetName(newName);
    // Saved before the loop, because the filings are moved to the id of this new row.
    joined->Save(transaction);
    const PureRef<YDbaseCommand> update = transaction->NewCachedCommand(JoinUpdateKey);
    update->SetSql(TDbaseCommandKind::Change,
                   QStringLiteral("UPDATE Submissions SET SubjectId=:NewSubjectId WHERE SubjectId=:JoinedSubjectId"));
    const PureRef<YDbaseCommand> remove = transaction->NewCachedCommand(JoinDeleteKey);
    remove->SetSql(TDbaseCommandKind::Change, QStringLiteral("DELETE FROM Subjects WHERE Id=:Id"));
    // Filings move before their company is deleted, so none is left pointing to a missing row.
    // Merging 3 and 5 into a new 9 moves the filings of 3, deletes 3, then does the same for 5.
    for (int i = 0; i < subjects->GetCount(); ++i) {
        const PureRef<YImmutableSubject> subject = subjects->GetItem(i);
        update->ParamByName(QStringLiteral("NewSubjectId"))->SetAsInteger(joined->GetId());
        update->ParamByName(QStringLiteral("JoinedSubjectId"))->SetAsInteger(subject->GetId());
        update->Execute();
        remove->ParamByName(QStringLiteral("Id"))->SetAsInteger(subject->GetId());
        remove->Execute();
    }
    return joined;
}

TSubjectsManager& SubjectsManager()
{
    // Created on the first call and held by the static reference, so the returned reference stays
    // valid after the function ends.
    static const PureRef<TSubjectsManager> manager = PureNew<TSubjectsManager>();
    return *manager;
}

void RegisterSubjectsManager()
{
    SubjectsManagerService.Set(PureRef<YSubjectsManager>(&SubjectsManager()));
}
