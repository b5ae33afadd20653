#include "common/types/tmDateTime.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

namespace tmDateTime {

namespace {
const QDate kBase(1899, 12, 30);
}

TDateTime FromDate(const QDate& date) { return double(kBase.daysTo(date)); }

QDate ToDate(TDateTime value) { return kBase.addDays(qint64(std::trunc(value))); }

TDateTime FromQDateTime(const QDateTime& value) {
  const double days = FromDate(value.date());
  const double time = value.time().msecsSinceStartOfDay() / kMSecsPerDay;
  return days >= 0 ? days + time : days - time;
}

namespace {

void SplitRounded(TDateTime value, QDate& date, QTime& time) {
  // Round to the millisecond on the absolute time line first, so that values
  // a hair below midnight do not fall onto the previous day.
  double whole = std::trunc(value);
  qint64 msecs = qint64(std::llround(std::fabs(value - whole) * kMSecsPerDay));
  if (msecs >= qint64(kMSecsPerDay)) {
    msecs -= qint64(kMSecsPerDay);
    whole += value >= 0 ? 1 : -1;
  }
  date = kBase.addDays(qint64(whole));
  time = QTime::fromMSecsSinceStartOfDay(int(msecs));
}

}  // namespace

QDateTime ToQDateTime(TDateTime value) {
  QDate date;
  QTime time;
  SplitRounded(value, date, time);
  return QDateTime(date, time);
}

QDateTime ToQDateTimeUtc(TDateTime value) {
  QDate date;
  QTime time;
  SplitRounded(value, date, time);
  return QDateTime(date, time, Qt::UTC);
}

bool TryEncode(int year, int month, int day, int hour, int minute, int second, int msec,
               TDateTime& value) {
  const QDate date(year, month, day);
  if (!date.isValid() || !QTime::isValid(hour, minute, second, msec)) return false;
  value = FromQDateTime(QDateTime(date, QTime(hour, minute, second, msec)));
  return true;
}

namespace {

// 0001-01-01 and 9999-12-31 24:00 as date-times.
constexpr double kFirstDateTime = -693593.0;
constexpr double kLastDateTime = 2958466.0;
constexpr qint64 kMSecsPerDayInt = 86400000;

qint64 FloorDiv(qint64 a, qint64 b) {
  const qint64 q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

qint64 DateTimeToUnix(TDateTime value) {
  if (std::isnan(value)) return 0;
  value = std::clamp(value, kFirstDateTime, kLastDateTime);
  // Milliseconds on the time line since 1899-12-30: before that day the whole part
  // counts days backwards and the fraction still counts forwards from midnight.
  const double whole = std::trunc(value);
  const qint64 msecs = qint64(whole) * kMSecsPerDayInt +
                       qint64(std::llround(std::fabs(value - whole) * kMSecsPerDay));
  return FloorDiv(msecs - qint64(kUnixEpoch) * kMSecsPerDayInt, 1000);
}

TDateTime UnixToDateTime(qint64 seconds) {
  // Days on the time line since 1899-12-30, split into the day and the time of day.
  const qint64 first = qint64(kFirstDateTime - kUnixEpoch) * 86400;
  const qint64 last = qint64(kLastDateTime - kUnixEpoch) * 86400;
  const qint64 msecs =
      std::clamp(seconds, first, last) * 1000 + qint64(kUnixEpoch) * kMSecsPerDayInt;
  const qint64 day = FloorDiv(msecs, kMSecsPerDayInt);
  const double time = double(msecs - day * kMSecsPerDayInt) / kMSecsPerDay;
  return day >= 0 ? double(day) + time : double(day) - time;
}

namespace {

// The local zone's offset from UTC, kept for a short while: asking the C library for the
// local time looks the zone up again each time (a stat of the zone file), which costs
// far more than the stamp itself, and records take several stamps each. The kept offset
// is used only while it is known to hold: for at most a second, and not across a change
// of daylight saving (the offset a second later must be the same). The time-zone watcher
// forgets it as soon as it sees the zone change.
class TtmLocalOffset {
 public:
  static TtmLocalOffset& Instance() {
    static TtmLocalOffset offset;
    return offset;
  }

  qint64 At(qint64 AUtcMSecs) {
    std::lock_guard<std::mutex> lock(FMutex);
    if (AUtcMSecs >= FFrom && AUtcMSecs < FUntil) return FOffset;
    FOffset = Lookup(AUtcMSecs);
    const bool steady = Lookup(AUtcMSecs + kLifeMSecs) == FOffset;
    FFrom = AUtcMSecs;
    FUntil = steady ? AUtcMSecs + kLifeMSecs : AUtcMSecs;
    return FOffset;
  }

  void Forget() {
    std::lock_guard<std::mutex> lock(FMutex);
    FUntil = std::numeric_limits<qint64>::min();
  }

 private:
  static constexpr qint64 kLifeMSecs = 1000;

  static qint64 Lookup(qint64 AUtcMSecs) {
    return qint64(QDateTime::fromMSecsSinceEpoch(AUtcMSecs).offsetFromUtc()) * 1000;
  }

  std::mutex FMutex;
  qint64 FOffset = 0;
  qint64 FFrom = 0;
  qint64 FUntil = std::numeric_limits<qint64>::min();
};

}  // namespace

TDateTime Now() {
  const qint64 utc = QDateTime::currentMSecsSinceEpoch();
  // The local wall-clock time built as a UTC value: no further zone look-up.
  return FromQDateTime(
      QDateTime::fromMSecsSinceEpoch(utc + TtmLocalOffset::Instance().At(utc), Qt::UTC));
}

void ForgetLocalOffset() { TtmLocalOffset::Instance().Forget(); }

}  // namespace tmDateTime
