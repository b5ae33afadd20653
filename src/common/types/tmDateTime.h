#pragma once

#include <QDateTime>

// Date-times as the stored records and calculations keep them: days since
// 1899-12-30 00:00 as a double, the whole part the date and the fraction the
// time of day. For dates before 1899-12-30 the whole part counts days backwards
// and the fraction still counts the time forward from midnight (-1.25 is
// 1899-12-29 06:00). The value is a wall-clock time: it carries no time zone.
using TDateTime = double;

namespace tmDateTime {

// 1970-01-01 00:00 as a TDateTime.
inline constexpr TDateTime kUnixEpoch = 25569.0;
inline constexpr double kMSecsPerDay = 86400000.0;

// The wall-clock date and time of the value (its time zone is ignored).
TDateTime FromQDateTime(const QDateTime& value);
// The value as a local-time QDateTime, rounded to the millisecond.
QDateTime ToQDateTime(TDateTime value);
// The same wall-clock date and time as a UTC QDateTime: no daylight-saving gap of
// the local zone can move it.
QDateTime ToQDateTimeUtc(TDateTime value);
TDateTime FromDate(const QDate& date);
QDate ToDate(TDateTime value);

// Build a value from parts; false when the parts are out of range.
bool TryEncode(int year, int month, int day, int hour, int minute, int second, int msec,
               TDateTime& value);

// Unix time: whole seconds since 1970-01-01 00:00, without any time-zone
// conversion (the wall-clock value is read as it stands). The value is rounded to
// the millisecond before the fraction of a second is dropped, so that a time
// stored as days converts back to the second it was made from (1700000001 comes
// back as 1700000001, not 1700000000.9999998 truncated). Dropping the fraction
// goes toward the earlier second, also before 1970. Values outside the years 1
// to 9999 are taken at the nearer end of that range.
qint64 DateTimeToUnix(TDateTime value);
// 1970-01-01 00:00 plus the seconds, as a date-time.
TDateTime UnixToDateTime(qint64 seconds);

// The current local wall-clock time. The zone's offset is looked up at most once a
// second (and again at a change of daylight saving).
TDateTime Now();
// Makes the next Now look the local zone's offset up again (the zone has changed).
void ForgetLocalOffset();

}  // namespace tmDateTime
