#pragma once

#include <QDateTime>

// The program's date-time value: days since 30 December 1899 with the time of
// day as the fraction; 0 means "no date". QDateTime appears only at the edges.
using TDateTime = double;

inline constexpr double MSecsPerDay = 86400000.0;

TDateTime Now();
TDateTime Today();
// Local-time conversions; an invalid QDateTime gives 0 and 0 gives an invalid one.
TDateTime QDateTimeToDateTime(const QDateTime& value);
QDateTime DateTimeToQDateTime(TDateTime value);
TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0);
QDate DateOf(TDateTime value);
QTime TimeOf(TDateTime value);
// Whole milliseconds between two values (b - a).
qint64 MilliSecondsBetween(TDateTime a, TDateTime b);
