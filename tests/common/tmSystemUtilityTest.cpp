/*
 * Checks the functions of tmSystemUtility, mostly with small tables of inputs and expected
 * results: tolerant comparison, time and zone conversions, numbers read from variants and text,
 * file attributes and sizes, and 8-bit text and byte blocks. Each test stands alone. Those that
 * touch files work below a ScopedHome, and the one that needs a decimal comma sets it through
 * ScopedLocale, which puts the C locale back at its end.
 */
#include "common/text/mvUtils.h"
#include "common/system/tmSystemUtility.h"

#include "tmScopedSettings.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

#include <QByteArray>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QLocale>
#include <QVariant>

#include <cstring>
#include <unistd.h>

using namespace tmSystemUtility;

namespace {

struct PairCase {
  double a;
  double b;
  bool same;
};

TEST(SystemUtility, IsSameValueUsesTheToleranceOnSignedValues) {
  // The table brackets the tolerance: a gap of 5.96045E-8 is below it, one of 5.96046E-8 is not.
  // So 3E-8 and -3E-8, which are 6E-8 apart, differ, while 2E-8 and -2E-8, 4E-8 apart, are the
  // same.
  const PairCase cases[] = {
      {1, 1, true},
      {1, 1 + 1E-8, true},
      {1, 1 + 1E-7, false},
      // The tolerance itself is not "smaller than the tolerance".
      {0, 5.96046E-8, false},
      {0, 5.96045E-8, true},
      {0, -5.96045E-8, true},
      // A change of sign is a change, however equal the magnitudes.
      {-1, 1, false},
      {-2, 2, false},
      {3E-8, -3E-8, false},
      // Two values on either side of zero but within the tolerance are the same.
      {2E-8, -2E-8, true},
      {0.0, -0.0, true},
  };
  for (const PairCase& c : cases) {
    // Each pair is tried both ways round, since the result must not depend on the order of the
    // arguments.
    EXPECT_EQ(IsSameValue(c.a, c.b), c.same) << c.a << " vs " << c.b;
    EXPECT_EQ(IsSameValue(c.b, c.a), c.same) << c.b << " vs " << c.a;
  }
}

TEST(SystemUtility, IsSameDateTimeAllowsLessThanOneMillisecond) {
  // A TDateTime counts days, so a millisecond is one part in 86400000.
  const double ms = 1.0 / 86400000.0;
  // Near 45000 neighbouring doubles are about 7E-12 days apart, far finer than the 1.16E-8 of a
  // millisecond, so adding half a millisecond is not lost in rounding.
  const TDateTime t = 45000.5;
  EXPECT_TRUE(IsSameDateTime(t, t + 0.5 * ms));
  EXPECT_FALSE(IsSameDateTime(t, t + 2 * ms));
  EXPECT_TRUE(IsSameDateTime(t, t));
  // 1899-12-28 18:00 and 1899-12-31 06:00 are two different days.
  EXPECT_FALSE(IsSameDateTime(-1.25, 1.25));
}

TEST(SystemUtility, SafeDivideGivesZeroForAZeroDivisorOnly) {
  // Only a true zero, of either sign, gives 0. The divisor 1E-300 is tiny but counts, and 1 /
  // 1E-300 = 1E300 still fits a double.
  struct Case {
    double dividend, divisor, expected;
  } const cases[] = {
      {5, 0, 0}, {5, -0.0, 0}, {0, 5, 0}, {-6, 3, -2}, {1, 4, 0.25}, {1, 1E-300, 1E300},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(SafeDivide(c.dividend, c.divisor), c.expected)
        << c.dividend << " / " << c.divisor;
  }
}

TEST(SystemUtility, HoursMinutesAndDaysUseTheFloorReading) {
  // hours.minutes -> days, worked out by hand: the floor is the hours and the
  // minutes count up from it.
  struct Case {
    // Hours stand before the point and minutes are the two decimals, so 5.30 means 5 h 30 min and
    // not 5.3 hours.
    double hoursMinutes;
    double days;
  } const cases[] = {
      {0, 0},
      {5.30, 330.0 / 1440},    // 5 h 30 min
      {-4.70, -270.0 / 1440},  // -5 h + 30 min
      {-4.30, -230.0 / 1440},  // -5 h + 70 min
      {24.00, 1},
      {-1.00, -60.0 / 1440},
      {0.01, 1.0 / 1440},
  };
  for (const Case& c : cases) {
    // Decimals such as 0.30 have no exact binary form, so a tiny difference is allowed.
    EXPECT_NEAR(HoursMinutesToDays(c.hoursMinutes), c.days, 1E-15) << c.hoursMinutes;
  }
  EXPECT_DOUBLE_EQ(HoursMinutesToDays(-4.70), -0.1875);
  EXPECT_DOUBLE_EQ(DaysToHoursMinutes(330.0 / 1440), 5.30);
  // -0.1875 days are -4.5 hours: the floor is -5, 30 minutes remain above it, and -5 + 0.30 gives
  // -4.70.
  EXPECT_DOUBLE_EQ(DaysToHoursMinutes(-0.1875), -4.70);
  EXPECT_EQ(DaysToHoursMinutes(0), 0);
}

TEST(SystemUtility, HoursMinutesSurviveTheRoundTripThroughDays) {
  // Each value has fewer than 60 minutes above its floor, for example -0.70 = -1 h + 30 min. That
  // is what lets it come back unchanged.
  for (const double x : {7.45, 0.01, 12.59, -4.70, 5.30, -0.70, 23.59, 100.05, -12.00}) {
    // Compared exactly, unlike the days above: the way back must give the very double of the
    // literal, with no residue from the division.
    EXPECT_EQ(DaysToHoursMinutes(HoursMinutesToDays(x)), x) << x;
  }
  // Read from the floor, -4.30 is -5 h + 70 min = -3 h 50 min, and -0.30 is
  // -1 h + 70 min = +10 min: they come back in their regular form.
  EXPECT_DOUBLE_EQ(DaysToHoursMinutes(HoursMinutesToDays(-4.30)), -3.90);
  // +10 min is written 0.10. Likewise -3 h 50 min above has the floor -4 with 10 minutes on top,
  // which gives -3.90.
  EXPECT_DOUBLE_EQ(DaysToHoursMinutes(HoursMinutesToDays(-0.30)), 0.10);
}

// The results follow from adding 7.5, dividing by 15 and cutting toward zero: 7.5 gives 15 / 15 =
// 1, -22.4 gives -14.9 / 15 and so 0, -30 gives -22.5 / 15 = -1.5 and so -1. Zone 0 therefore
// reaches from just above -22.5 to just below 7.5, twice the width of a normal zone.
TEST(SystemUtility, TimeZoneFromLongitudeTruncatesTowardZero) {
  struct Case {
    double longitude;
    double zone;
  } const cases[] = {
      {0, 0},      {7.4, 0},    {7.5, 1},     {30, 2},     {-7.5, 0},  {-22.4, 0},
      {-22.5, -1}, {-30, -1},   {179.9, 12},  {180, 12},   {-179.9, -11}, {-180, -11},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeZoneFromLongitude(c.longitude), c.zone) << c.longitude;
  }
}

// No number and infinite longitudes have the neutral zone; a huge finite one gives a
// huge zone (1e300 / 15 hours) without overflowing an integer on the way.
TEST(SystemUtility, TimeZoneFromLongitudeOfNoNumberIsNeutral) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double longitude : {std::numeric_limits<double>::quiet_NaN(), inf, -inf})
    EXPECT_EQ(TimeZoneFromLongitude(longitude), 0) << longitude;
  // 1e300 / 15 is about 6.7e298, so the bound leaves room for rounding but would catch a result
  // clamped to an integer range.
  EXPECT_GT(TimeZoneFromLongitude(1e300), 6e298);
  EXPECT_LT(TimeZoneFromLongitude(-1e300), -6e298);
}

TEST(SystemUtility, VariantToExtendedRefusesNullEmptyAndText) {
  double value = 42;
  EXPECT_FALSE(VariantToExtended(QVariant::fromValue(nullptr), value));
  EXPECT_FALSE(VariantToExtended(QVariant(QString()), value));
  EXPECT_FALSE(VariantToExtended(QVariant(QStringLiteral("abc")), value));
  EXPECT_EQ(value, 42);  // untouched by every failure

  // A default QVariant has no type at all, which sets it apart from the null pointer and the null
  // string refused above.
  EXPECT_TRUE(VariantToExtended(QVariant(), value));  // unassigned reads as 0
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(VariantToExtended(QVariant(2.5), value));
  EXPECT_EQ(value, 2.5);
  EXPECT_TRUE(VariantToExtended(QVariant(-7), value));
  EXPECT_EQ(value, -7);
  EXPECT_TRUE(VariantToExtended(QVariant(QStringLiteral("12.25")), value));
  EXPECT_EQ(value, 12.25);
  // Dates become days counted from 1899-12-30: 1900-01-01 is day 2, and noon adds 0.5.
  EXPECT_TRUE(VariantToExtended(QVariant(QDateTime(QDate(1900, 1, 1), QTime(12, 0))), value));
  EXPECT_EQ(value, 2.5);
}

TEST(SystemUtility, TolerantNumbersReadEitherSeparatorUnderACommaLocale) {
  tmtest::ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(StrToFloatTolerant(QStringLiteral("1,5")), 1.5);
  EXPECT_EQ(StrToFloatTolerant(QStringLiteral("1.5")), 1.5);
  EXPECT_EQ(StrToFloatTolerant(QStringLiteral("-0,25")), -0.25);
  // Empty text reads as 0, while text that is no number throws.
  EXPECT_EQ(StrToFloatTolerant(QString()), 0);
  // A single comma or point is the decimal separator. Text with both is refused in either order,
  // so grouped thousands are not accepted.
  EXPECT_THROW(StrToFloatTolerant(QStringLiteral("1,234.5")), EConvertError);
  EXPECT_THROW(StrToFloatTolerant(QStringLiteral("1.234,5")), EConvertError);
  EXPECT_THROW(StrToFloatTolerant(QStringLiteral("abc")), EConvertError);
}

TEST(SystemUtility, TimeZoneOffsetDaysReadTheTableOffsetsAsLabelled) {
  // Valid indexes run from 0 to 34; -1 and 35 lie just outside and give 0, the same as GMT at
  // index 14. In the half-hour zones the sign covers the minutes too: GMT-04:30 is -270 minutes,
  // not -4 h + 30 min = -210.
  struct Case {
    int index;
    double days;
  } const cases[] = {
      {-1, 0},
      {35, 0},
      {0, -12.0 / 24},           // GMT-12:00
      {8, -(4 * 60 + 30) / 1440.0},  // GMT-04:30
      {10, -(3 * 60 + 30) / 1440.0},  // GMT-03:30
      {14, 0},                   // GMT
      {23, (5 * 60 + 45) / 1440.0},  // GMT+05:45
      {28, 9.0 / 24},            // GMT+09:00
      {34, 13.0 / 24},           // GMT+13:00
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(GetTimeZoneOffsetDays(c.index), c.days) << c.index;
  }
}

TEST(SystemUtility, FileAttributesRoundTripAndDirectoriesAreMarked) {
  tmtest::ScopedHome home;
  const QString file = home.Path() + "/b.tmd3info";
  {
    // The inner block closes the file before its attributes are read.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  const qint32 readOnly = 0x01, hidden = 0x02, directory = 0x10, normal = 0x80;
  // A file without any flag reads as normal (0x80), not as 0.
  EXPECT_EQ(GetFileAttributesOf(file), normal);
  EXPECT_EQ(SetFileAttributesOf(file, hidden), 0);
  EXPECT_EQ(GetFileAttributesOf(file), hidden);
  EXPECT_EQ(SetFileAttributesOf(file, hidden | readOnly), 0);
  EXPECT_EQ(GetFileAttributesOf(file), hidden | readOnly);
  // Setting replaces all the flags instead of adding to them, so 0 clears both and the file reads
  // as normal again.
  EXPECT_EQ(SetFileAttributesOf(file, 0), 0);
  EXPECT_EQ(GetFileAttributesOf(file), normal);

  QDir(home.Path()).mkdir(".backup");
  // The leading dot alone makes the folder hidden; no attribute was set on it.
  EXPECT_EQ(GetFileAttributesOf(home.Path() + "/.backup"), directory | hidden);
  // -1 has every bit set, so a caller must test for it before looking at single flags.
  EXPECT_EQ(GetFileAttributesOf(home.Path() + "/missing"), -1);
  EXPECT_NE(SetFileAttributesOf(home.Path() + "/missing", hidden), 0);
}

TEST(SystemUtility, FileSize32CapsAtTwoGibibytes) {
  tmtest::ScopedHome home;
  const QString small = home.Path() + "/small";
  const QString empty = home.Path() + "/empty";
  const QString huge = home.Path() + "/huge";
  {
    QFile f(small);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("12345");
    QFile e(empty);
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    QFile h(huge);
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    // 3 GiB needs the 64-bit literal, as 3 << 30 does not fit an int.
    ASSERT_TRUE(h.resize(3LL << 30));  // sparse: takes no disk space
  }
  // A missing file gives the same 0 as an empty one, so the size cannot tell them apart.
  EXPECT_EQ(GetFileSize32(home.Path() + "/missing"), 0);
  EXPECT_EQ(GetFileSize32(empty), 0);
  EXPECT_EQ(GetFileSize32(small), 5);
  // Cut to 32 bits, 3 GiB would read as -1073741824; the expected result is a plain -1.
  EXPECT_EQ(GetFileSize32(huge), -1);
}

TEST(SystemUtility, IsDirectoryPathTreatsUnreadablePathsAsPossibleFolders) {
  tmtest::ScopedHome home;
  const QString file = home.Path() + "/file";
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_FALSE(IsDirectoryPath(QString()));
  EXPECT_TRUE(IsDirectoryPath(home.Path()));
  EXPECT_FALSE(IsDirectoryPath(file));
  EXPECT_FALSE(IsDirectoryPath(home.Path() + "/missing"));
  EXPECT_FALSE(IsDirectoryPath(home.Path() + "/missing/deeper"));
  // A path that leads through a file certainly names no folder, so this failure counts as missing
  // and not as unreadable.
  EXPECT_FALSE(IsDirectoryPath(file + "/below-a-file"));
  // A path whose attributes cannot be read for another reason (here a link
  // loop; on a network an unreachable share) may be a folder.
  ASSERT_EQ(symlink("loop-b", QFile::encodeName(home.Path() + "/loop-a").constData()), 0);
  // The links point at each other, so following them fails with a loop error instead of "not
  // found". Their targets are relative and resolve inside the home folder.
  ASSERT_EQ(symlink("loop-a", QFile::encodeName(home.Path() + "/loop-b").constData()), 0);
  EXPECT_TRUE(IsDirectoryPath(home.Path() + "/loop-a"));
  // Links are followed.
  ASSERT_EQ(symlink(QFile::encodeName(home.Path()).constData(),
                    QFile::encodeName(home.Path() + "/link").constData()),
            0);
  EXPECT_TRUE(IsDirectoryPath(home.Path() + "/link"));
}

TEST(SystemUtility, CopyToCharArrayStopsInsideTheField) {
  // Two char arrays lie next to each other without padding, so a write past Name lands in Next.
  struct PortRecord {
    char Name[50];
    char Next[4];
  } record;
  // Filling with 'X' makes a missing terminator or an overrun visible.
  std::memset(&record, 'X', sizeof(record));
  const QString sixty = QString(60, QLatin1Char('a'));
  // 49 is the number of characters without the terminator, which takes the last byte, index 49, of
  // the 50-byte field.
  EXPECT_TRUE(CopyToCharArray(record.Name, 49, sixty));
  EXPECT_EQ(QByteArray(record.Name, 49), QByteArray(49, 'a'));
  EXPECT_EQ(record.Name[49], '\0');
  EXPECT_EQ(QByteArray(record.Next, 4), QByteArray(4, 'X'));

  // Text goes into the 8-bit code page (windows-1252 by default).
  EXPECT_TRUE(CopyToCharArray(record.Name, 49, QStringLiteral("Sète €Ж")));
  // In windows-1252 è is 0xE8 and € is 0x80, while Ж has no place there and becomes '?'. Reading
  // stops at the first zero, so this also shows that the shorter text is terminated and hides the
  // rest of the old one.
  EXPECT_EQ(QByteArray(record.Name), QByteArray("S\xE8te \x80?"));
}

TEST(SystemUtility, OldFilePasswordBlockChecksItsByteSum) {
  // Bytes 0 to 19 are summed, and bytes 20 and 21 hold the sum, low byte first.
  QByteArray block(24, '\0');
  for (int i = 0; i < 20; ++i) block[i] = char(0xF0 + i % 16);  // bytes above 127 count unsigned
  // 0xF0..0xFF sum to 3960, then 0xF0..0xF3 to 966: 4926 = 0x133E.
  block[20] = char(0x3E);
  block[21] = char(0x13);
  EXPECT_TRUE(IsValidOldFilePassword(block));
  // Raises the sum to 4927 while the stored one stays 4926.
  block[3] = char(block[3] + 1);
  EXPECT_FALSE(IsValidOldFilePassword(block));
  EXPECT_FALSE(IsValidOldFilePassword(QByteArray(23, '\0')));
  EXPECT_TRUE(IsValidOldFilePassword(QByteArray(24, '\0')));
}

TEST(SystemUtility, NewXmlDocumentDeclaresUtf8) {
  QDomDocument doc = NewXMLDocumentFor();
  // The root is appended after the declaration already in the document, so the declaration stays
  // at the start of the text.
  doc.appendChild(doc.createElement("Root"));
  EXPECT_TRUE(doc.toString().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

}  // namespace
