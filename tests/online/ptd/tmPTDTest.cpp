// The port table service: names and coordinates typed by users into port
// records, canals, display names and the conversion to sheet references.

#include "online/ptd/mvPTDFile.h"
#include "online/ptd/tmPTD.h"
#include "online/ptd/tmPortConversion.h"
#include "ptdTestFakes.h"
#include "ptdTestTables.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using ptdtest::Port;

namespace {

class PTDServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    mvPTDFormat::TPTDContent table;
    table.Ports = {Port(1, "BUSAN", "South Korea", "KR", 9, 35.1, 129.04),
                   Port(2, "KIEL CANAL (RP)", "Germany", "DE", 1, 54.1, 9.6, 'R'),
                   Port(3, "ROTTERDAM", "Netherlands", "NL", 0, 51.9, 4.483333)};
    const QString path = dir_.filePath("ports.ptd");
    ASSERT_TRUE(ptdtest::WriteFile(path, ptdtest::FileBytes(table)));
    file_.SetUserInterface(&ui_);
    ASSERT_TRUE(file_.LoadFromFile(path, false));
    ptd_.SetPTD(&file_);
  }

  static QString Name(const _PTD_PORT& APort) { return QString::fromLatin1(APort.Name); }

  QTemporaryDir dir_;
  ptdtest::FakeUserInterface ui_;
  TmvPTDFile file_;
  TtmPTD ptd_;
};

TEST_F(PTDServiceTest, NamesFindTablePortsThroughATrailingGroup) {
  struct Case {
    const char* text;
    int id;  // 0: not a table port
  };
  const Case cases[] = {
      {"BUSAN", 1},
      {"  busan  ", 1},
      {"BUSAN (KR)", 1},
      {"BUSAN (KR) (X)", 1},
      {"Kiel Canal (RP)", 2},
      {"ROTTERDAM (NL) [+00:00]", 0},  // text after the group is not cut
      {"BUSAN KR", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    const _PTD_PORT port = ptd_.GetPort(QString::fromLatin1(c.text));
    if (c.id) {
      EXPECT_EQ(port.ID, c.id) << c.text;
      EXPECT_EQ(double(port.Latitude), c.id == 1 ? 35.1 : 54.1) << c.text;
    } else {
      EXPECT_EQ(port.ID, 0) << c.text;
      EXPECT_EQ(port.NameType, 0) << c.text;
    }
  }
  // A name that is neither a port nor a coordinate is kept as a bare record.
  EXPECT_EQ(Name(ptd_.GetPort("BUSAN KR")), "BUSAN KR");
}

// A table that repeats a name (as a downloaded one may): a plain name gives
// the first record, but a display name, with its country code or its country
// name, gives the record of that country, and a country group finds the one
// record qualified from the name in that country.
TEST(PTDServiceRepeatedNames, DisplayNamesFindTheirOwnRecord) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  mvPTDFormat::TPTDContent table;
  table.Ports = {Port(1, "SYDNEY", "Canada", "CA", -4, 46.15, -60.2),
                 Port(2, "SYDNEY", "Australia", "AU", 10, -33.87, 151.2),
                 Port(3, "KINGSTON", "Canada", "CA", -5, 44.23, -76.5),
                 Port(4, "KINGSTON", "U.S.A - East Coast", "US", -5, 41.93, -73.97),
                 Port(5, "KINGSTON", "Jamaica", "JM", -5, 17.97, -76.78),
                 Port(6, "PORTLAND", "U.S.A - West Coast", "US", -8, 45.52, -122.67),
                 Port(7, "PORTLAND (ME)", "U.S.A - East Coast", "US", -5, 43.67, -70.25),
                 Port(8, "PORTLAND (VIC)", "Australia", "AU", 10, -38.33, 141.6),
                 Port(9, "NEWPORT (RI)", "U.S.A - East Coast", "US", -5, 41.5, -71.33),
                 Port(10, "NEWPORT (OR)", "U.S.A - West Coast", "US", -8, 44.63, -124.05),
                 Port(11, "DJENO TERMINAL", "Congo (Brazzaville)", "CG", 1, -4.9, 11.8)};
  const QString path = dir.filePath("ports.ptd");
  ASSERT_TRUE(ptdtest::WriteFile(path, ptdtest::FileBytes(table)));
  TmvPTDFile file;
  ASSERT_TRUE(file.LoadFromFile(path, false));
  TtmPTD ptd;
  ptd.SetPTD(&file);
  const struct {
    const char* Text;
    int ID;
  } cases[] = {
      {"SYDNEY", 1},  // a plain name: the first record
      {"SYDNEY (AU)", 2},
      {"sydney (au)", 2},
      {"SYDNEY (Australia)", 2},
      {"SYDNEY (CA)", 1},
      {"SYDNEY (XX)", 1},  // no record of that country: the group is dropped
      {"KINGSTON (JM)", 5},
      {"KINGSTON (US)", 4},
      {"KINGSTON (U.S.A - East Coast)", 4},
      {"PORTLAND (AU)", 8},         // the one Australian PORTLAND, qualified
      {"PORTLAND (US)", 6},         // the plain record of that country comes first
      {"PORTLAND (ME) (US)", 7},    // the display name of a qualified record
      {"NEWPORT (US)", 0},          // two qualified records there: neither is meant
      {"DJENO TERMINAL (Congo (Brazzaville))", 11},
  };
  for (const auto& c : cases) EXPECT_EQ(ptd.GetPort(QString::fromLatin1(c.Text)).ID, c.ID) << c.Text;
  for (int i = 0; i < file.RecordCount(); ++i) {
    const _PTD_PORT& port = *file.GetRecord(i);
    for (const bool fullCountry : {false, true}) {
      const QString display = file.GetDisplayPortName(port, false, fullCountry);
      EXPECT_EQ(ptd.GetPort(display).ID, port.ID) << qPrintable(display);
    }
  }
}

// A port that the table shows under another name than the index is found by
// the index's name too, typed as users type it (accents, case, a country
// group), but only where no record's own or shown name is the text.
TEST(PTDServiceIndexNames, IndexNamesFindRenamedPortsWhereNoOwnNameDoes) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  mvPTDFormat::TPTDContent table;
  table.Ports = {Port(1, "BUSAN", "South Korea", "KR", 9, 35.1, 129.03),
                 Port(2, "GOTHENBURG", "Sweden", "SE", 1, 57.7, 11.97),
                 Port(3, "DUNKIRK", "France", "FR", 1, 51.05, 2.38),
                 Port(4, "DUNKIRK (US)", "U.S.A - Great Lakes", "US", -5, 42.48, -79.33),
                 Port(5, "DUNKIRK WEST", "France", "FR", 1, 51.07, 2.35),
                 // A record that bears an index name itself keeps it.
                 Port(6, "TARABULUS", "Lebanon", "LB", 2, 34.45, 35.82),
                 Port(7, "TRIPOLI", "Libya", "LY", 2, 32.9, 13.18),
                 Port(8, "MUMBAI", "India", "IN", 5.3, 18.9, 72.83),
                 Port(9, "KOCHI", "Japan", "JP", 9, 33.5, 133.55),
                 Port(10, "COCHIN", "India", "IN", 5.3, 9.97, 76.23)};
  const auto entry = [](std::int32_t AID, const char* AName) {
    mvPTDFormat::TPTDIndexName e;
    e.ID = AID;
    ptdtest::Put(e.Name, sizeof(e.Name), AName);
    return e;
  };
  table.IndexNames = {entry(1, "PUSAN"), entry(2, "GOTEBORG"), entry(3, "DUNKERQUE PORT EST"),
                      entry(5, "DUNKERQUE PORT OUEST"), entry(7, "TARABULUS"), entry(8, "MUMBAI (BOMBAY)"),
                      entry(10, "KOCHI (COCHIN)")};
  const QString path = dir.filePath("ports.ptd");
  ASSERT_TRUE(ptdtest::WriteFile(path, ptdtest::FileBytes(table)));
  TmvPTDFile file;
  ASSERT_TRUE(file.LoadFromFile(path, false));
  TtmPTD ptd;
  ptd.SetPTD(&file);
  const struct {
    const char* Text;  // UTF-8
    int ID;            // 0: no table port
  } cases[] = {
      {"Pusan", 1},
      {"PUSAN (KR)", 1},
      {"Pusan (South Korea)", 1},
      {"Pusan (SE)", 0},  // Sweden has no port of that index name
      {"G\u00f6teborg", 2},
      {" goteborg ", 2},
      {"Dunkerque Port Est", 3},
      {"Dunkerque Port Ouest (FR)", 5},
      {"Dunkirk", 3},
      {"Dunkirk (US)", 4},
      {"Tarabulus", 6},       // the Lebanese record's own name
      {"Tarabulus (LY)", 7},  // Libya has no record of that own name
      {"Mumbai (Bombay)", 8},
      // The whole text is an index name before the group is dropped.
      {"Kochi (Cochin)", 10},
      {"Kochi", 9},
      {"Kochi (JP)", 9},
      {"Dunkerque", 0},
  };
  for (const auto& c : cases) {
    const _PTD_PORT port = ptd.GetPort(QString::fromUtf8(c.Text));
    EXPECT_EQ(port.ID, c.ID) << c.Text;
    if (c.ID) {
      EXPECT_EQ(port.NameType, 'P') << c.Text;
    }
  }
  // A stored record is brought up to date by its index name as well, and its
  // display name is the table's.
  const _PTD_PORT stored = ptd.GetPort(ptd.PortItemToPort(ptd.PortItemFromPort(Port(0, "PUSAN", "", ""))));
  EXPECT_EQ(stored.ID, 1);
  EXPECT_EQ(ptd.GetDisplayPortName(stored, false, false), "BUSAN (KR)");
  EXPECT_FALSE(ptd.IsCoordinate("Pusan"));
}

TEST_F(PTDServiceTest, CoordinatesBecomeCoordinatePorts) {
  struct Case {
    const char* text;
    bool coordinate;
    const char* name;
    double latitude, longitude, zone;
  };
  const Case cases[] = {
      // Zone: trunc((129.04 + 7.5) / 15) = trunc(9.10) = 9.
      {"DEC:35.1 129.04", true, "DEC:35.1 129.04", 35.1, 129.04, 9},
      {"dec:35.1 129.04", true, "DEC:35.1 129.04", 35.1, 129.04, 9},
      // Zone: trunc((-74.5 + 7.5) / 15) = trunc(-4.47) = -4.
      {"DEC:-33.9\t-74.5", true, "DEC:-33.9 -74.5", -33.9, -74.5, -4},
      // No range check on the "DEC:" form.
      {"DEC:91 0", true, "DEC:91 0", 91, 0, 0},
      // Degree texts: 35 06 00 N = 35.1; 129 02 24 E = 129 + 2/60 + 24/3600 = 129.04.
      {"35 06 00N 129 02 24E", true, "DEC:35.1 129.04", 35.1, 129.04, 9},
      {"129 02 24E 35 06 00N", true, "DEC:35.1 129.04", 35.1, 129.04, 9},
      {"91 00 00N 129 00 00E", false, nullptr, 0, 0, 0},
      {"35 00 00N 181 00 00E", false, nullptr, 0, 0, 0},
      {"DEC:35.1", false, nullptr, 0, 0, 0},
      {"DEC:123.5 10", false, nullptr, 0, 0, 0},
      {"BUSAN", false, nullptr, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromLatin1(c.text);
    EXPECT_EQ(ptd_.IsCoordinate(text), c.coordinate) << c.text;
    if (!c.coordinate) continue;
    const _PTD_PORT port = ptd_.GetPort(text);
    EXPECT_EQ(Name(port), QString::fromLatin1(c.name)) << c.text;
    EXPECT_NEAR(port.Latitude, c.latitude, 1e-9) << c.text;
    EXPECT_NEAR(port.Longitude, c.longitude, 1e-9) << c.text;
    EXPECT_EQ(double(port.TimeZone), c.zone) << c.text;
    EXPECT_EQ(port.ID, 0) << c.text;
    EXPECT_EQ(port.CountryName[0], 0) << c.text;
  }
}

TEST_F(PTDServiceTest, StoredRecordsAreBroughtUpToDateWithTheTable) {
  _PTD_PORT stored = Port(0, "busan (KR)", "", "", 0, 1, 2);
  EXPECT_EQ(ptd_.GetPort(stored).ID, 1);
  _PTD_PORT unknown = Port(77, "ATLANTIS", "Sea", "XX", 3, 10, 20);
  const _PTD_PORT same = ptd_.GetPort(unknown);
  EXPECT_EQ(std::memcmp(&same, &unknown, sizeof(_PTD_PORT)), 0);
}

TEST_F(PTDServiceTest, CanalsAndLongNames) {
  struct Case {
    const char* name;
    bool canal;
  };
  const Case cases[] = {{"Kiel Canal (RP)", true},  {"SUEZ CANAL (RP)", true},
                        {"xcanal (rp)", true},      {"Canal (RP)", false},
                        {"Kiel Canal", false},      {"PANAMA CANAL (RP) ", false}};
  for (const Case& c : cases)
    EXPECT_EQ(ptd_.IsCanal(QString::fromLatin1(c.name)), c.canal) << c.name;

  const QString sixty(60, QLatin1Char('N'));
  const _PTD_PORT port = ptd_.GetPort(sixty);
  EXPECT_EQ(Name(port), QString(49, QLatin1Char('N')));
}

TEST_F(PTDServiceTest, DisplayNamesOfTablePortsAndCoordinates) {
  const _PTD_PORT busan = ptd_.GetPort("BUSAN");
  EXPECT_EQ(ptd_.GetDisplayPortName(busan, true, false), "BUSAN (KR) [+09:00]");
  EXPECT_EQ(ptd_.GetDisplayPortName(busan, false, true), "BUSAN (South Korea)");
  // Asking with other settings leaves the component's own unchanged.
  EXPECT_FALSE(ptd_.IsShowTimeZone());
  EXPECT_FALSE(ptd_.IsShowFullCountryName());
  ptd_.SetIsShowTimeZone(true);
  EXPECT_EQ(ptd_.GetDisplayPortName(busan), "BUSAN (KR) [+09:00]");

  // 35.1 = 35 deg 06'; 129.04 = 129 deg 02' 24".
  const _PTD_PORT coordinate = ptd_.GetPort("DEC:35.1 129.04");
  const QString position = ptd_.GetDisplayPortName(coordinate, false, false);
  EXPECT_TRUE(position.startsWith("35")) << position.toStdString();
  EXPECT_TRUE(position.contains("129")) << position.toStdString();
  EXPECT_FALSE(position.contains("DEC:"));
  EXPECT_EQ(ptd_.GetDisplayPortName(coordinate, true, false), position + " [+09:00]");
  EXPECT_EQ(ptd_.GetDisplayPortName(ptd_.GetPort(""), true, true), "");
}

TEST(PTDServiceWithoutTable, EveryAnswerIsEmpty) {
  TtmPTD ptd;
  EXPECT_EQ(ptd.GetPort("BUSAN").Name[0], 0);
  EXPECT_EQ(ptd.GetPort("DEC:35.1 129.04").Name[0], 0);
  EXPECT_EQ(ptd.GetDisplayPortName(ptdtest::Port(1, "BUSAN", "South Korea", "KR")), "");
  EXPECT_FALSE(ptd.IsCanal("SUEZ CANAL (RP)"));
  EXPECT_FALSE(ptd.IsCoordinate("DEC:35.1 129.04"));
  ptd.SetIsShowTimeZone(true);
  EXPECT_FALSE(ptd.IsShowTimeZone());
  EXPECT_FALSE(ptd.CreatePTDData());
  EXPECT_FALSE(ptd.UpdatePTDData());
}

TEST(PortConversion, ZoneIsKeptInHoursMinutesAndDays) {
  // 5.30 is 5 h 30 min = 330 / 1440 days = 0.2291666...
  const _PTD_PORT port = ptdtest::Port(9, "COCHIN", "India", "IN", 5.30, 9.97, 76.27);
  const TtmrPortItem item = TtmPortConversion::PortItemFromPort(port);
  EXPECT_EQ(item.Name, "COCHIN");
  EXPECT_TRUE(item.UID.isEmpty());
  EXPECT_NEAR(item.ZoneTime, 330.0 / 1440.0, 1e-12);
  EXPECT_EQ(item.Latitude, 9.97);
  const _PTD_PORT back = TtmPortConversion::PortItemToPort(item);
  EXPECT_NEAR(back.TimeZone, 5.30, 1e-9);
  EXPECT_EQ(back.ID, 0);
  EXPECT_EQ(back.CountryCode2[0], 0);
  EXPECT_EQ(double(back.Longitude), 76.27);

  TtmrPortItem longName;
  longName.Name = QString(60, QLatin1Char('x'));
  EXPECT_EQ(QString::fromLatin1(TtmPortConversion::PortItemToPort(longName).Name),
            QString(49, QLatin1Char('x')));
}

}  // namespace
