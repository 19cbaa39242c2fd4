#pragma once

#include "database/DbaseInterfaces.h"
#include "platform/IBSQL.h"

// Runs a statement through the engine layer alone, the baseline the
// program's own layers are measured against; hands every row to read.
template <class F>
void ForEachBareRow(YDbaseTransactionControl* transaction, const QString& sql, F read)
{
    if (!transaction->InTransaction())
        transaction->Start();
    TIBSQL statement;
    statement.SetTransaction(transaction->GetTransactionComponent());
    statement.SetSQL(sql);
    statement.ExecQuery();
    for (; !statement.Eof(); statement.Next())
        read(statement.Current());
    statement.Close();
}
