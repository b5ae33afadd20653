/*
 * Checks the position and time zone texts of mvUtilsForUI, the reading of positions back from
 * text, and the insert and delete helpers for point and vessel arrays. Formatting and parsing are
 * tested apart and then joined in a round trip. The zone lists are compared with a table file,
 * which FullTable reads for both the full and the shortened list. Zone offsets are written as
 * hours and minutes around the point, so 5.45 is 5 hours 45 minutes.
 */
#include "common/text/mvUtils.h"
#include "common/text/mvUtilsForUI.h"

#include "tmScopedSettings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QSet>
#include <QTextStream>

using namespace mvUtilsForUI;

namespace {

// "35º 27' 00" N"
QString Coordinate(int degrees, const char* minutes, const char* seconds, char hemisphere) {
  // The sign is U+00BA, which looks like the degree sign U+00B0 but is another character; swapping
  // them breaks the comparisons. Minutes and seconds arrive as text, so the caller supplies
  // leading zeros.
  return QString::number(degrees) + QChar(0x00BA) + " " + minutes + "' " + seconds + "\" " +
         QChar(hemisphere);
}

TEST(MvUtilsForUI, PositionTextShowsDegreesMinutesSecondsAndHemisphere) {
  struct Case {
    double latitude, longitude;
    QString latitudeText, longitudeText;
  } const cases[] = {
      {35.45, 139.65, Coordinate(35, "27", "00", 'N'), Coordinate(139, "39", "00", 'E')},
      // Out of range values are clamped, tiny ones count as 0 (and as north/east).
      {95, -0.00000005, Coordinate(90, "00", "00", 'N'), Coordinate(0, "00", "00", 'E')},
      {-90.5, 181, Coordinate(90, "00", "00", 'S'), Coordinate(180, "00", "00", 'E')},
      // 0.8688 degrees are 52.128 minutes, 0.128 minutes 7.68 seconds.
      {-33.8688, -151.2093, Coordinate(33, "52", "08", 'S'), Coordinate(151, "12", "33", 'W')},
      {0.5125, 0, Coordinate(0, "30", "45", 'N'), Coordinate(0, "00", "00", 'E')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatPositionText(1, c.latitude, c.longitude), c.latitudeText + " " + c.longitudeText)
        << c.latitude << ", " << c.longitude;
  }
  // The first argument is the number of blanks between latitude and longitude, here three.
  EXPECT_EQ(FormatPositionText(3, 35.45, 139.65),
            Coordinate(35, "27", "00", 'N') + "   " + Coordinate(139, "39", "00", 'E'));
}

// The digits after the point are minutes: -3.3 reads as 3 hours 30, not 3 hours 18. Zero takes a
// plus sign, and the last argument switches the zone part off.
TEST(MvUtilsForUI, PositionWithZoneAppendsTheSignedZone) {
  const QString position = FormatPositionText(1, 35.45, 139.65);
  EXPECT_EQ(FormatPositionWithZone(35.45, 139.65, 9, true), position + " [+09:00]");
  EXPECT_EQ(FormatPositionWithZone(35.45, 139.65, -3.3, true), position + " [-03:30]");
  EXPECT_EQ(FormatPositionWithZone(35.45, 139.65, 5.45, true), position + " [+05:45]");
  EXPECT_EQ(FormatPositionWithZone(35.45, 139.65, 0, true), position + " [+00:00]");
  EXPECT_EQ(FormatPositionWithZone(35.45, 139.65, 12, true), position + " [+12:00]");
  EXPECT_EQ(FormatPositionWithZone(35.45, 139.65, 9, false), position);
}

// The direction letters decide which half is the latitude, so either order and either letter case
// works. Seconds, or minutes and seconds, may be left out, and the last number may have a
// fraction: "35 27.5N" is 35 + 27.5 / 60.
TEST(MvUtilsForUI, ParsePositionInBothOrders) {
  struct Case {
    QString text;
    double longitude, latitude;
  } const cases[] = {
      {"35 27 00N 139 39 00E", 139.65, 35.45},
      {"139 39 00E 35 27 00N", 139.65, 35.45},
      {"35 27 00n 139 39 00e", 139.65, 35.45},
      {"33 52 08S 151 12 33W", -(151 + 12 / 60.0 + 33 / 3600.0), -(33 + 52 / 60.0 + 8 / 3600.0)},
      {"151 12 33W 33 52 08S", -(151 + 12 / 60.0 + 33 / 3600.0), -(33 + 52 / 60.0 + 8 / 3600.0)},
      {"35 27.5N 139E", 139, 35 + 27.5 / 60},
      {"  35 27 00N 139 39 00E  ", 139.65, 35.45},
      // Minutes of 60 or more, two latitudes, no direction, numbers left over.
      {"35 60 00N 139 39 00E", -999, -999},
      {"35 27 00N 139 39 00N", -999, -999},
      {"35 27 00 139 39 00", -999, -999},
      {"35 27 00 1N 139 39 00E", -999, -999},
      {"N 139 39 00E", -999, -999},
      {"", -999, -999},
  };
  for (const Case& c : cases) {
    // Starts at 1, 1 so that a parser leaving the point untouched would be noticed: a text it
    // cannot read must set both fields to -999.
    TGeoPoint point{1, 1};
    ParseLatLonText(c.text, point);
    EXPECT_NEAR(point.Longitude, c.longitude, 1E-9) << c.text.toStdString();
    EXPECT_NEAR(point.Latitude, c.latitude, 1E-9) << c.text.toStdString();
  }
}

TEST(MvUtilsForUI, FormattedPositionsParseBack) {
  for (const auto& [latitude, longitude] :
       {std::pair{35.45, 139.65}, {-33.8688, -151.2093}, {1.2644, 103.8222}, {51.5, -0.1275}}) {
    TGeoPoint point;
    ParseLatLonText(FormatPositionText(1, latitude, longitude), point);
    // Seconds are shown whole: half a second is 1/7200 degree.
    EXPECT_NEAR(point.Latitude, latitude, 1.0 / 7200) << latitude;
    EXPECT_NEAR(point.Longitude, longitude, 1.0 / 7200) << longitude;
  }
}

// The offset stays text because the short list finds duplicates by it and builds its names from
// it.
struct ZoneRow {
  QString offset;
  QString name;
};

// A file that cannot be opened is reported here but does not stop the caller, since ASSERT needs a
// void function. The empty list then fails the size check in each test.
QList<ZoneRow> FullTable() {
  QFile file(QStringLiteral(TM_TEST_DATA_DIR "/time_zones_full.tsv"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  QList<ZoneRow> rows;
  QTextStream in(&file);
  in.setEncoding(QStringConverter::Utf8);
  while (!in.atEnd()) {
    const QStringList parts = in.readLine().split('\t');
    // Lines that are not exactly two fields parted by a tab, such as an empty one, are skipped.
    if (parts.size() == 2) rows.append({parts[0], parts[1]});
  }
  return rows;
}

TEST(MvUtilsForUI, FullTimeZoneListMatchesTheTableRowByRow) {
  const QList<ZoneRow> expected = FullTable();
  ASSERT_EQ(expected.size(), 42);
  QList<TTimeZoneData> list;
  FillTimeZoneList(list, true, QString(), false);
  ASSERT_EQ(list.size(), 42);
  for (int i = 0; i < 42; ++i) {
    EXPECT_EQ(list[i].ZoneName, expected[i].name) << i;
    EXPECT_EQ(list[i].TimeGap, expected[i].offset.toDouble()) << i;
  }
}

TEST(MvUtilsForUI, ShortTimeZoneListHasEachOffsetOnceInTableOrder) {
  // The 35 distinct offsets of the full table, named "GMT" + the offset with
  // ":" for "." and the zero row plain "GMT".
  QList<ZoneRow> expected;
  QSet<QString> seen;
  for (const ZoneRow& row : FullTable()) {
    // The first row with an offset sets its place in the expected list; later zones with the same
    // offset are dropped.
    if (seen.contains(row.offset)) continue;
    seen.insert(row.offset);
    // "+05.45" becomes "GMT+05:45".
    const QString name =
        row.offset == "+00.00" ? "GMT" : "GMT" + QString(row.offset).replace('.', ':');
    expected.append({row.offset, name});
  }
  ASSERT_EQ(expected.size(), 35);

  QList<TTimeZoneData> list;
  FillTimeZoneList(list, false, QString(), false);
  ASSERT_EQ(list.size(), 35);
  for (int i = 0; i < 35; ++i) {
    EXPECT_EQ(list[i].ZoneName, expected[i].name) << i;
    EXPECT_EQ(list[i].TimeGap, expected[i].offset.toDouble()) << i;
  }
  EXPECT_EQ(list[8].ZoneName, "GMT-04:30");
  // Half an hour is written .3, so this is -4.3 and not -4.5.
  EXPECT_EQ(list[8].TimeGap, -4.3);
  EXPECT_EQ(list[23].ZoneName, "GMT+05:45");
}

// Filling appends and leaves entries already in the list alone. The unknown entry comes before the
// zones with offset -99, which makes 35 + 1 = 36 new entries, and the prefix goes before it as
// well.
TEST(MvUtilsForUI, TimeZoneListWithUnknownAndPrefix) {
  // With a decimal comma in force, an offset such as "+05.45" must still be read with its dot.
  tmtest::ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
  QList<TTimeZoneData> list{{"kept", 1}};
  FillTimeZoneList(list, false, "Zone ", true);
  ASSERT_EQ(list.size(), 1 + 36);
  EXPECT_EQ(list[0].ZoneName, "kept");
  EXPECT_EQ(list[1].ZoneName, "Zone Unknown");
  EXPECT_EQ(list[1].TimeGap, -99);
  EXPECT_EQ(list[2].ZoneName, "Zone GMT-12:00");
  EXPECT_EQ(list.last().ZoneName, "Zone GMT+13:00");
  EXPECT_EQ(list.last().TimeGap, 13);
}

TEST(MvUtilsForUI, StrToFloatDotUnderACommaLocale) {
  tmtest::ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(StrToFloatDot("+05.45"), 5.45);
  EXPECT_EQ(StrToFloatDot("-04.30"), -4.3);
  EXPECT_THROW(StrToFloatDot("abc"), EConvertError);
}

// An index from 0 up to the size is valid for inserting, and the size itself appends; deleting
// needs an existing index. Rejected calls return false and leave the array as it was.
TEST(MvUtilsForUI, GeoPointArraysInsertAndDelete) {
  TGeoPoints points;
  EXPECT_TRUE(InsertGeoPoint(points, 0, {1, 10}));  // index 0 of an empty array appends
  EXPECT_TRUE(InsertGeoPoint(points, 1, {3, 30}));
  EXPECT_TRUE(InsertGeoPoint(points, 1, {2, 20}));
  EXPECT_FALSE(InsertGeoPoint(points, 4, {9, 90}));
  EXPECT_FALSE(InsertGeoPoint(points, -1, {9, 90}));
  ASSERT_EQ(points.size(), 3);
  EXPECT_EQ(points[0].Longitude, 1);
  EXPECT_EQ(points[1].Longitude, 2);
  EXPECT_EQ(points[2].Latitude, 30);

  EXPECT_FALSE(DeleteGeoPoint(points, 3));
  EXPECT_TRUE(DeleteGeoPoint(points, 1));
  ASSERT_EQ(points.size(), 2);
  EXPECT_EQ(points[1].Longitude, 3);
  EXPECT_TRUE(DeleteGeoPoint(points, 0));
  EXPECT_TRUE(DeleteGeoPoint(points, 0));
  EXPECT_TRUE(points.isEmpty());
  EXPECT_FALSE(DeleteGeoPoint(points, 0));

  TGeoPointsForSeca seca{{1, 1, false}, {3, 3, false}};
  EXPECT_TRUE(InsertGeoPointForSeca(seca, 1, {2, 2, true}));
  // The array has three entries by now, so index 3 appends; index 5 below lies beyond the four it
  // then holds.
  EXPECT_TRUE(InsertGeoPointForSeca(seca, 3, {4, 4, true}));
  EXPECT_FALSE(InsertGeoPointForSeca(seca, 5, {5, 5, true}));
  ASSERT_EQ(seca.size(), 4);
  EXPECT_TRUE(seca[1].Seca);
  EXPECT_EQ(seca[3].Longitude, 4);
}

// IDs 10, 11 and 12 lose the middle one, and 12 moves up to index 1.
TEST(MvUtilsForUI, VesselRecordsMoveUpWhenOneIsDeleted) {
  _VESSEL_RECORD_ARRAY records(3);
  for (int i = 0; i < 3; ++i) records[i].ID = 10 + i;
  EXPECT_FALSE(DeleteVesselRecord(records, 3));
  EXPECT_FALSE(DeleteVesselRecord(records, -1));
  EXPECT_TRUE(DeleteVesselRecord(records, 1));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].ID, 10);
  EXPECT_EQ(records[1].ID, 12);
  EXPECT_TRUE(DeleteVesselRecord(records, 0));
  EXPECT_TRUE(DeleteVesselRecord(records, 0));
  EXPECT_FALSE(DeleteVesselRecord(records, 0));  // an empty array
}

}  // namespace
