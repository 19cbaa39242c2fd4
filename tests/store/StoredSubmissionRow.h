#pragma once

#include "database/DbaseInterfaces.h"
#include "store/TSubmission.h"
#include "store/TSubmissionHeader.h"

// A filing stored as a submission, recreated from its committed row as the
// listing makes it, in a transaction of its own.
inline PureRef<YSubmission> SubmissionFromRow(YDbaseConnection* connection, int id)
{
    const PureRef<YDbaseTransactionControl> transaction = connection->NewTransaction();
    const PureRef<YDbaseCommand> row = transaction->NewCachedCommand(QString());
    row->SetSql(TDbaseCommandKind::Query, QStringLiteral("SELECT #Fields FROM Submissions WHERE Id=#Id"));
    row->GetLiteral(QStringLiteral("Fields"))->SetRaw(TSubmissionHeader::GetFieldList());
    row->GetLiteral(QStringLiteral("Id"))->SetRaw(QString::number(id));
    row->Execute();
    PureRef<YSubmission> submission = TSubmission::CreateFromRow(row.get(), transaction.get());
    transaction->Commit();
    return submission;
}
