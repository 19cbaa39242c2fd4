#pragma once

#include "database/DbaseInterfaces.h"
#include "store/TSubmissionHeader.h"

#include <gtest/gtest.h>

// What make builds of the Submissions row id as the listing fetches it, in a
// transaction of its own.
template <class F>
auto FromSubmissionRow(YDbaseConnection* connection, int id, F make)
{
    const PureRef<YDbaseTransactionControl> transaction = connection->NewTransaction();
    const PureRef<YDbaseCommand> row = transaction->NewCommand(
        QStringLiteral("SELECT %1 FROM Submissions WHERE Id=%2").arg(TSubmissionHeader::GetFieldList()).arg(id));
    row->Execute();
    EXPECT_FALSE(row->Eof());
    auto made = make(row.get(), transaction.get());
    transaction->Commit();
    return made;
}
