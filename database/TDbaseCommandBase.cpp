/*
 * Gives each statement a new GUID as its cursor name, set once when the statement is constructed.
 */
#include "database/TDbaseCommandBase.h"

#include <QUuid>

TFixedIbSql::TFixedIbSql()
{
    SetCursorName(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
}

TDbaseCommandBase::TDbaseCommandBase()
    : FStatement(std::make_unique<TFixedIbSql>())
{
}

QString TDbaseCommandBase::ToString()
{
    return u'"' + FStatement->SQL() + u'"';
}
