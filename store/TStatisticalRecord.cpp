/*
 * Names the kinds of statistical values, sets the values and finds them in a record by id. A
 * setter switches the kind along with the field it fills and leaves the fields of the other kinds
 * as they were, so Kind() tells which one counts.
 */
#include "store/TStatisticalRecord.h"

#include <algorithm>

QString StatisticalValueKindName(TStatisticalValueKind kind)
{
    switch (kind) {
    case TStatisticalValueKind::svkInteger:
        return QStringLiteral("Integer");
    case TStatisticalValueKind::svkString:
        return QStringLiteral("String");
    case TStatisticalValueKind::svkDateTime:
        return QStringLiteral("DateTime");
    case TStatisticalValueKind::svkDouble:
        return QStringLiteral("Double");
    }
    return QString();
}

void TStatisticalValue::SetInteger(int value)
{
    FKind = TStatisticalValueKind::svkInteger;
    FInteger = value;
}

void TStatisticalValue::SetBoolean(bool value)
{
    SetInteger(value ? 1 : 0);
}

void TStatisticalValue::SetString(const QString& value)
{
    FKind = TStatisticalValueKind::svkString;
    FString = value;
}

void TStatisticalValue::SetDateTime(TDateTime value)
{
    FKind = TStatisticalValueKind::svkDateTime;
    FDateTime = value;
}

void TStatisticalValue::SetDouble(double value)
{
    FKind = TStatisticalValueKind::svkDouble;
    FDouble = value;
}

// Searches from the front, so an id appears once and keeps its first place: asking an empty record
// for 5, 3 and 5 again leaves two values, 5 and then 3.
TStatisticalValue& TStatisticalRecord::GetValue(std::uint16_t id)
{
    const auto found =
        std::find_if(FValues.begin(), FValues.end(), [id](const TStatisticalValue& value) { return value.Id() == id; });
    return found != FValues.end() ? *found : FValues.emplace_back(id);
}
