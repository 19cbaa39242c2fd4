#pragma once

#include "foundation/text/DateTime.h"

#include <QString>
#include <cstdint>
#include <vector>

// The kinds of a value of the update agent's statistical record, by their
// numbers in the record.
enum class TStatisticalValueKind : std::uint8_t { svkInteger = 0, svkString = 1, svkDateTime = 2, svkDouble = 3 };

// "Integer", "String", "DateTime" or "Double".
QString StatisticalValueKindName(TStatisticalValueKind kind);

// One value of a statistical record: its id and a value of one kind.
class TStatisticalValue
{
public:
    explicit TStatisticalValue(std::uint16_t id) : FId(id) {}

    std::uint16_t Id() const { return FId; }
    TStatisticalValueKind Kind() const { return FKind; }
    int IntegerValue() const { return FInteger; }
    const QString& StringValue() const { return FString; }
    TDateTime DateTimeValue() const { return FDateTime; }
    double DoubleValue() const { return FDouble; }

    void SetInteger(int value);
    // 1 or 0, as an integer.
    void SetBoolean(bool value);
    void SetString(const QString& value);
    void SetDateTime(TDateTime value);
    void SetDouble(double value);

private:
    std::uint16_t FId;
    TStatisticalValueKind FKind = TStatisticalValueKind::svkInteger;
    int FInteger = 0;
    QString FString;
    TDateTime FDateTime = 0;
    double FDouble = 0;
};

using TStatisticalValueList = std::vector<TStatisticalValue>;

// A table of values for the update agent: the table's name and its values in
// the order they were added.
class TStatisticalRecord
{
public:
    explicit TStatisticalRecord(QString tableName) : FTableName(std::move(tableName)) {}

    const QString& TableName() const { return FTableName; }
    const TStatisticalValueList& Values() const { return FValues; }
    // The value of an id, appended as the integer 0 when there is none yet.
    // Valid until the next value is appended.
    TStatisticalValue& GetValue(std::uint16_t id);

private:
    QString FTableName;
    TStatisticalValueList FValues;
};
