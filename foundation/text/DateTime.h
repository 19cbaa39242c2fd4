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
// A day and a time of day, free of time-zone rules; 0 for an invalid day.
TDateTime EncodeDateTime(const QDate& date, const QTime& time);
QDate DateOf(TDateTime value);
QTime TimeOf(TDateTime value);
// Whole milliseconds between two values (b - a).
qint64 MilliSecondsBetween(TDateTime a, TDateTime b);
// The platform's date-time formatting: runs of d, m, y, h, n, s and z are the
// fields ("m" right after an hour is the minute), "/" and ":" the locale's date
// and time separators, quoted texts are literal and every other character is
// copied.
QString FormatDateTime(const QString& pattern, TDateTime value);
