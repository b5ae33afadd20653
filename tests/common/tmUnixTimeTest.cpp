// Unix time beside the day-count date-times: whole seconds since 1970-01-01 00:00,
// no time zone, rounded to the millisecond before the fraction is dropped.

#include "common/types/tmDateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TDateTime UnixAt(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond, int AMSec = 0) {
  TDateTime value = 0;
  EXPECT_TRUE(tmDateTime::TryEncode(AYear, AMonth, ADay, AHour, AMinute, ASecond, AMSec, value));
  return value;
}

TEST(UnixTime, KnownInstants) {
  struct Case {
    TDateTime DateTime;
    qint64 Seconds;
  };
  // 1700000001 s = 19675 days (2023-11-14) + 80001 s (22:13:21).
  const Case cases[] = {
      {UnixAt(2023, 11, 14, 22, 13, 21), 1700000001},
      {UnixAt(1969, 12, 31, 23, 59, 59), -1},
      {UnixAt(1970, 1, 1, 0, 0, 0), 0},
      {UnixAt(1970, 1, 2, 0, 0, 1), 86401},
      // 1899-12-30 is day 0: 25569 days before the epoch.
      {0.0, -25569LL * 86400},
      // Before 1899-12-30 the fraction counts forward: 1899-12-29 06:00.
      {-1.25, -25570LL * 86400 + 6 * 3600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Seconds);
    EXPECT_EQ(tmDateTime::DateTimeToUnix(c.DateTime), c.Seconds);
    EXPECT_EQ(tmDateTime::UnixToDateTime(c.Seconds), c.DateTime);
  }
  EXPECT_EQ(tmDateTime::ToQDateTime(tmDateTime::UnixToDateTime(0)),
            QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
}

TEST(UnixTime, FractionsAreDropped) {
  // Half a second is dropped toward the earlier second, before 1970 too.
  EXPECT_EQ(tmDateTime::DateTimeToUnix(UnixAt(2023, 11, 14, 22, 13, 21, 999)), 1700000001);
  EXPECT_EQ(tmDateTime::DateTimeToUnix(UnixAt(1969, 12, 31, 23, 59, 59, 500)), -1);
  // A hair below a whole second (less than half a millisecond) is that second.
  const TDateTime hair = UnixAt(2023, 11, 14, 22, 13, 21) - 0.0004 / tmDateTime::kMSecsPerDay;
  EXPECT_EQ(tmDateTime::DateTimeToUnix(hair), 1700000001);
}

TEST(UnixTime, ConsecutiveSecondsRoundTrip) {
  // Truncating without rounding first loses about every third second here.
  for (qint64 s = 1700000000; s < 1700000000 + 100000; ++s) {
    const TDateTime value = tmDateTime::UnixToDateTime(s);
    ASSERT_EQ(tmDateTime::DateTimeToUnix(value), s);
  }
}

TEST(UnixTime, OutOfRangeValuesStayDefined) {
  // Year 1 and year 9999 bound the values; nothing overflows.
  const qint64 first = tmDateTime::DateTimeToUnix(-693593.0);
  EXPECT_EQ(tmDateTime::DateTimeToUnix(-1e300), first);
  EXPECT_EQ(tmDateTime::DateTimeToUnix(1e300), tmDateTime::DateTimeToUnix(2958466.0));
  EXPECT_EQ(tmDateTime::DateTimeToUnix(std::nan("")), 0);
  EXPECT_EQ(tmDateTime::UnixToDateTime(std::numeric_limits<qint64>::max()), 2958466.0);
  EXPECT_EQ(tmDateTime::UnixToDateTime(std::numeric_limits<qint64>::min()), -693593.0);
  EXPECT_EQ(tmDateTime::ToQDateTime(-693593.0), QDateTime(QDate(1, 1, 1), QTime(0, 0)));
}

}  // namespace
