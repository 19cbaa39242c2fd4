#include "store/SubjectsManager.h"

#include "database/TDbase.h"
#include "foundation/object/EDisplaingException.h"

PureRef<YImmutableSubject> CurrentSubject(YImmutableSubject* own)
{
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
