/*
 * Checks the conversion between QDateTime and a day number whose whole part counts days from 30
 * December 1899 and whose fraction is the time of day.
 */
#include "common/types/tmDateTime.h"

#include <gtest/gtest.h>

namespace {

struct DateCase {
  TDateTime value;
  QDateTime expected;
};

TEST(DateTime, KnownValuesMatchTheDayCountFrom1899) {
  const DateCase cases[] = {
      {0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
      {1.5, QDateTime(QDate(1899, 12, 31), QTime(12, 0))},
      {25569.0, QDateTime(QDate(1970, 1, 1), QTime(0, 0))},
      {45658.25, QDateTime(QDate(2025, 1, 1), QTime(6, 0))},
      // Before the base date the fraction still counts forward from midnight.
      {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
  };
  // Both directions are checked. For 45658.25 the fraction is a quarter of 24 hours, so 06:00; for
  // -1.25 the day steps back one and 0.25 again means 06:00.
  for (const auto& c : cases) {
    EXPECT_EQ(tmDateTime::ToQDateTime(c.value), c.expected) << c.value;
    EXPECT_DOUBLE_EQ(tmDateTime::FromQDateTime(c.expected), c.value);
  }
}

TEST(DateTime, RoundsToTheMillisecondWithoutSlippingADay) {
  // One tenth of a millisecond before midnight rounds up to the next day.
  const TDateTime almost = 45658.0 - 0.0001 / tmDateTime::kMSecsPerDay;
  EXPECT_EQ(tmDateTime::ToQDateTime(almost), QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
}

TEST(DateTime, EncodeRejectsImpossibleParts) {
  TDateTime v = 0;
  EXPECT_TRUE(tmDateTime::TryEncode(2024, 2, 29, 23, 59, 59, 999, v));
  // The last millisecond of a leap day survives the trip through a double.
  EXPECT_EQ(tmDateTime::ToQDateTime(v), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999)));
  EXPECT_FALSE(tmDateTime::TryEncode(2023, 2, 29, 0, 0, 0, 0, v));
  // Hour 24 is refused, so midnight has to be given as hour 0 of the next day.
  EXPECT_FALSE(tmDateTime::TryEncode(2023, 1, 1, 24, 0, 0, 0, v));
}

}  // namespace
