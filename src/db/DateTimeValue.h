#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

// Conversions of date-time values between the program and the engines. The program's date-times are
// local wall-clock times without a zone, as the change date stamps them: they are converted by arithmetic on
// the date and the time of day, never through a time zone.
namespace DateTimeValue {

// A date and time as the program holds it: local time. A wall-clock time that the local zone skips (the hour
// the clocks spring forward) has no local QDateTime; it is kept as stored, in UTC, which skips nothing, so it
// is shown and written back as it was stored instead of being lost.
QDateTime wallClock(const QDate& date, const QTime& time);

// A compact integer for a local date and time (milliseconds since the Julian day epoch), and back.
qint64 encode(const QDateTime& value);
// The same for a date and a time of day given apart: plain arithmetic, no zone lookup of a QDateTime.
qint64 encode(const QDate& date, const QTime& time);
QDateTime decode(qint64 value);
// The same wall-clock time in UTC: for moving a value between the engines, which take only its date and time
// of day, without any look-up in the local zone.
QDateTime zoneless(qint64 value);

// "YYYY-MM-DD HH:MM:SS": what SQLite stores and its date functions read.
QString isoText(const QDateTime& value);
// Reads that text (also with a 'T' or fractions of seconds); an invalid date-time when it is none.
QDateTime fromText(const QString& text);
// A REAL in SQLite: a Julian day number (from 1721425.5, the year 1) or a day count since 1899-12-30.
QDateTime fromNumber(double days);

} // namespace DateTimeValue

} // namespace db
