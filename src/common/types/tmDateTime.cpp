#include "common/types/tmDateTime.h"

#include <cmath>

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

TDateTime Now() { return FromQDateTime(QDateTime::currentDateTime()); }

}  // namespace tmDateTime
