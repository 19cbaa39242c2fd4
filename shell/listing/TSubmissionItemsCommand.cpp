/*
 * Holds the items of a command and applies one SQL change to each of their rows. Derived commands
 * supply the statement and a binder for its extra parameters, while ChangeRows() owns the
 * transaction and the loop.
 */
#include "shell/listing/TSubmissionItemsCommand.h"

#include "database/TDbase.h"
#include "foundation/text/PureFormat.h"

TSubmissionItemsCommand::TSubmissionItemsCommand(PureRef<YImmutableSubmissionItemList> items, QString caption,
                                                 QString hint, QString group, bool hidden)
    : TCustomUserCommand(std::move(caption), std::move(hint), std::move(group), true, hidden)
    , FItems(std::move(items))
{
}

QString TSubmissionItemsCommand::GetDescription()
{
    return PureFormat(QStringLiteral("%s, Items=%d"), TCustomUserCommand::GetDescription(), FItems->GetCount());
}

void TSubmissionItemsCommand::ChangeRows(const QString& cacheKey, const QString& sql,
                                         const std::function<void(YDbaseCommand*)>& bind)
{
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    const PureRef<YDbaseCommand> command = transaction->NewCachedCommand(cacheKey);
    command->SetSql(TDbaseCommandKind::Change, sql);
    // The binder runs once, after the SQL that names the parameters is set. Its values serve every
    // execution, and only Id changes: items 4 and 9 give two executions with the same other
    // values.
    bind(command.get());
    const PureRef<YDbaseVariable> id = command->ParamByName(QStringLiteral("Id"));
    const int count = FItems->GetCount();
    for (int i = 0; i < count; ++i) {
        id->SetAsInteger(FItems->GetItem(i)->GetId());
        command->Execute();
    }
    Dbase()->NotifyChanges(transaction.get());
    transaction->Commit();
}
