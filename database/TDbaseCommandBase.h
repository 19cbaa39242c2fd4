#pragma once

#include "database/DbaseInterfaces.h"
#include "platform/IBSQL.h"

#include <memory>

// A statement with a cursor name of its own, so that many pooled statements
// can stay prepared on one connection at once.
class TFixedIbSql : public TIBSQL
{
public:
    TFixedIbSql();
};

// Owns one statement for its whole life; what the commands cache pools.
class TDbaseCommandBase : public TPureObject, public virtual YDbaseCommandBase
{
    PURE_CLASS(TDbaseCommandBase, TPureObject, YDbaseCommandBase)
public:
    TDbaseCommandBase();

    TIBSQL* GetStatement() override { return FStatement.get(); }
    // The statement's SQL text between double quotes.
    QString ToString() override;

private:
    const std::unique_ptr<TFixedIbSql> FStatement;
};
