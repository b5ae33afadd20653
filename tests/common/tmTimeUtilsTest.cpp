#include "common/text/mvUtils.h"
#include "common/runtime/tmTimeUtils.h"

#include "tmScopedSettings.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include <ctime>

namespace {

TDateTime At(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
  TDateTime value = 0;
  EXPECT_TRUE(tmDateTime::TryEncode(y, mo, d, h, mi, s, ms, value));
  return value;
}

struct Parts {
  int year, month, day, hour, minute, second, msec;
};

TEST(TimeUtils, DecodeAndEncodeUtcAcrossMidnightAndTheDateLine) {
  struct Case {
    TDateTime utc;
    double gap;
    Parts local;
  } const cases[] = {
      // UTC+9: the next day.
      {At(2017, 1, 1, 23, 30), 0.375, {2017, 1, 2, 8, 30, 0, 0}},
      // UTC-3:30: the previous evening.
      {At(2017, 1, 1, 2, 15), -210.0 / 1440, {2016, 12, 31, 22, 45, 0, 0}},
      // Both sides of the date line at the same moment, across a year end.
      {At(2016, 12, 31, 11, 0), 13.0 / 24, {2017, 1, 1, 0, 0, 0, 0}},
      {At(2016, 12, 31, 11, 0), -11.0 / 24, {2016, 12, 31, 0, 0, 0, 0}},
      // A leap day, with seconds and milliseconds kept.
      {At(2024, 2, 28, 20, 0, 59, 250), 5.5 / 24, {2024, 2, 29, 1, 30, 59, 250}},
      {At(2017, 6, 1, 12, 0), 0, {2017, 6, 1, 12, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    quint16 y, mo, d, h, mi, s, ms;
    TtmTimeUtils::DecodeUtc(c.utc, y, mo, d, h, mi, s, ms, c.gap);
    EXPECT_EQ(y, c.local.year) << c.gap;
    EXPECT_EQ(mo, c.local.month);
    EXPECT_EQ(d, c.local.day) << c.gap;
    EXPECT_EQ(h, c.local.hour) << c.gap;
    EXPECT_EQ(mi, c.local.minute) << c.gap;
    EXPECT_EQ(s, c.local.second);
    EXPECT_EQ(ms, c.local.msec);

    const TDateTime back = TtmTimeUtils::EncodeUtc(
        c.local.year, c.local.month, c.local.day, c.local.hour, c.local.minute, c.local.second,
        c.local.msec, c.gap);
    EXPECT_NEAR(back, c.utc, 1E-9) << c.gap;
  }
  EXPECT_THROW(TtmTimeUtils::EncodeUtc(2017, 2, 29, 0, 0, 0, 0, 0), EConvertError);
  EXPECT_THROW(TtmTimeUtils::EncodeUtc(2017, 1, 1, 24, 0, 0, 0, 0), EConvertError);
}

TEST(TimeUtils, TheWatcherTableHoldsTheShortZonesInDays) {
  const QList<TtmrTimeZone>& list = TtmTimeUtils::GetTimeZoneList();
  ASSERT_EQ(list.size(), 35);
  EXPECT_EQ(list[0].TimeZoneName, "GMT-12:00");
  EXPECT_DOUBLE_EQ(list[0].TimeZoneGap, -0.5);
  EXPECT_EQ(list[10].TimeZoneName, "GMT-03:30");
  EXPECT_DOUBLE_EQ(list[10].TimeZoneGap, -210.0 / 1440);
  EXPECT_EQ(list[14].TimeZoneName, "GMT");
  EXPECT_EQ(list[14].TimeZoneGap, 0);
  EXPECT_EQ(list[28].TimeZoneName, "GMT+09:00");
  EXPECT_DOUBLE_EQ(list[28].TimeZoneGap, 0.375);
}

TEST(TimeUtils, PcZoneIsMatchedToTheTable) {
  tmtest::ScopedTimeZone zone("Asia/Tokyo");
  TtmTimeProcessor watcher;
  EXPECT_EQ(watcher.PCTimeZone().TimeZoneName, "GMT+09:00");
  EXPECT_EQ(watcher.PCTimeZone().TimeZoneGap, 0.375);

  // A fixed offset of minus three and a half hours (POSIX counts west as positive).
  zone.Set("<-0330>3:30");
  watcher.CheckPCTimeZone();
  EXPECT_EQ(watcher.PCTimeZone().TimeZoneName, "GMT-03:30");
  EXPECT_DOUBLE_EQ(watcher.PCTimeZone().TimeZoneGap, -210.0 / 1440);

  // An offset the table lacks gives an empty entry.
  zone.Set("Pacific/Marquesas");
  watcher.CheckPCTimeZone();
  EXPECT_EQ(watcher.PCTimeZone().TimeZoneName, "");
  EXPECT_EQ(watcher.PCTimeZone().TimeZoneGap, 0);

  // From there to UTC, whose gap equals the empty entry's 0.
  zone.Set("UTC");
  watcher.CheckPCTimeZone();
  EXPECT_EQ(watcher.PCTimeZone().TimeZoneName, "GMT");
}

TEST(TimeUtils, AChangedSystemZoneShowsWithinASecond) {
  tmtest::ScopedTimeZone zone("Asia/Tokyo");
  // The shared watcher may have been made under another zone: let it settle.
  QElapsedTimer clock;
  clock.start();
  while (TtmTimeUtils::GetPCTimeZone().TimeZoneName != "GMT+09:00" && clock.elapsed() < 2000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  ASSERT_EQ(TtmTimeUtils::GetPCTimeZone().TimeZoneName, "GMT+09:00");

  zone.Set("Asia/Kolkata");
  clock.restart();
  while (TtmTimeUtils::GetPCTimeZone().TimeZoneName != "GMT+05:30" && clock.elapsed() < 1500) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  EXPECT_EQ(TtmTimeUtils::GetPCTimeZone().TimeZoneName, "GMT+05:30");
  EXPECT_LT(clock.elapsed(), 1000);
}

TEST(TimeUtils, UtcNowAndTheStopwatch) {
  tmtest::ScopedTimeZone zone("Asia/Tokyo");
  const QDateTime before = QDateTime::currentDateTimeUtc();
  const QDateTime now = tmDateTime::ToQDateTime(TtmTimeUtils::UtcNow());
  const QDateTime asUtc(now.date(), now.time(), Qt::UTC);
  EXPECT_LE(qAbs(before.msecsTo(asUtc)), 1000);

  const TDateTime start = TtmTimeUtils::StartWatch() - 1.5 / 86400;
  const QString text = TtmTimeUtils::EndWatchStr(start);
  ASSERT_TRUE(text.endsWith(" ms")) << text.toStdString();
  const qint64 ms = text.chopped(3).toLongLong();
  EXPECT_GE(ms, 1500);
  EXPECT_LT(ms, 1600);
}

// The local stamp is UTC plus the zone's offset: Tokyo is 9 hours ahead all year,
// Kolkata 5 hours 30 minutes (no daylight saving in either). A zone change that the
// watcher sees reaches the very next stamp, although the offset is otherwise kept.
TEST(TimeUtils, LocalStampsFollowTheZoneTheWatcherSees) {
  tmtest::ScopedTimeZone zone("Asia/Tokyo");
  TtmTimeProcessor watcher;
  tmDateTime::ForgetLocalOffset();
  auto aheadOfUtcMinutes = [] {
    const double utc = TtmTimeUtils::UtcNow();
    return (tmDateTime::Now() - utc) * 1440.0;
  };
  EXPECT_NEAR(aheadOfUtcMinutes(), 9 * 60, 0.1);
  EXPECT_NEAR(aheadOfUtcMinutes(), 9 * 60, 0.1);  // the kept offset

  zone.Set("Asia/Kolkata");
  watcher.CheckPCTimeZone();
  EXPECT_NEAR(aheadOfUtcMinutes(), 5 * 60 + 30, 0.1);

  // The stamp is the wall clock the C library gives, to the millisecond.
  const QDateTime before = QDateTime::currentDateTime();
  const QDateTime stamp = tmDateTime::ToQDateTime(tmDateTime::Now());
  const QDateTime after = QDateTime::currentDateTime();
  const QDateTime beforeWall(before.date(), before.time(), Qt::UTC);
  const QDateTime afterWall(after.date(), after.time(), Qt::UTC);
  const QDateTime stampWall(stamp.date(), stamp.time(), Qt::UTC);
  EXPECT_LE(beforeWall, stampWall);
  EXPECT_LE(stampWall, afterWall);
  tmDateTime::ForgetLocalOffset();
}

}  // namespace
