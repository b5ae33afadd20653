// The port table that the build generates from the World Port Index extract
// and the supplement under data/.

#include "online/geo/mvPGNFile.h"
#include "online/geo/tmPGN.h"
#include "online/ptd/mvPTDFile.h"
#include "online/ptd/tmPTD.h"
#include "common/text/tmFoldAccents.h"
#include "online/ptd/mvPTDNames.h"
#include "ptdTradeNameCases.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// The rows of a data file whose column ALatitude holds a position: records
// (a supplement row without one sets the time zone of an index record).
int DataRows(const QString& AName, int ALatitude) {
  QFile file(QStringLiteral(TM_SOURCE_DIR "/data/ports/") + AName);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return -1;
  QTextStream in(&file);
  in.readLine();  // header
  int rows = 0;
  while (!in.atEnd()) {
    const QStringList fields = in.readLine().split(',');
    if (fields.size() > ALatitude && !fields[ALatitude].isEmpty()) ++rows;
  }
  return rows;
}

class GeneratedTableTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(file_.LoadFromFile(QStringLiteral(TM_PROGRAM_DIR "/ports.ptd"), false)); }
  TmvPTDFile file_;
};

TEST_F(GeneratedTableTest, HoldsOneRecordPerRowOfExtractAndSupplement) {
  const int extract = DataRows("world-ports.csv", 3);
  const int supplement = DataRows("ports-supplement.csv", 4);
  ASSERT_GT(extract, 3000);
  EXPECT_EQ(file_.RecordCount(), extract + supplement);
}

TEST_F(GeneratedTableTest, KnownPortsAndCanals) {
  const _PTD_PORT* rotterdam = file_.GetPort("ROTTERDAM");
  ASSERT_NE(rotterdam, nullptr);
  EXPECT_NEAR(rotterdam->Latitude, 51.9, 1e-9);
  EXPECT_NEAR(rotterdam->Longitude, 4.483333, 1e-9);
  EXPECT_STREQ(rotterdam->CountryCode2, "NL");
  // The standard time of the Netherlands (CET), not the longitude's band.
  EXPECT_EQ(double(rotterdam->TimeZone), 1.0);

  for (const char* canal : {"SUEZ CANAL (RP)", "PANAMA CANAL (RP)", "KIEL CANAL (RP)"}) {
    const _PTD_PORT* point = file_.GetPort(canal);
    ASSERT_NE(point, nullptr) << canal;
    EXPECT_EQ(point->NameType, 'R') << canal;
    EXPECT_STREQ(point->CountryName, "Routing Points") << canal;
    EXPECT_TRUE(file_.IsRoutingPoint(point->WPID)) << canal;
  }
  EXPECT_EQ(file_.RoutingPointCount(), 3);

  TtmPTD ptd;
  ptd.SetPTD(&file_);
  const _PTD_PORT busan = ptd.GetPort("BUSAN (KR)");
  EXPECT_EQ(ptd.GetDisplayPortName(busan, true, false), "BUSAN (KR) [+09:00]");
  EXPECT_TRUE(ptd.IsCanal("Kiel Canal (RP)"));
}

TEST_F(GeneratedTableTest, CountryNamesFollowTheAliasRules) {
  for (const char* alias : {"U.S.A", "UK", "Korea", "UAE"}) {
    const _PTD_COUNTRY* country = file_.GetCountry(alias);
    ASSERT_NE(country, nullptr) << alias;
    EXPECT_GT(country->PortCount, 0) << alias;
  }
  EXPECT_EQ(file_.GetCountry("U.S.A")->Code2, "US");
  EXPECT_GT(file_.GetCountry("U.S.A - Alaska")->PortCount, 0);
  EXPECT_EQ(file_.GetCountry("Netherlands")->Code2, "NL");
}

TEST_F(GeneratedTableTest, AtBerthIdsOnlyInAtBerthCountries) {
  const QSet<int> ids = {33714, 33765, 33806, 33719, 37235, 33771, 33755,
                         33770, 39890, 33761, 39695, 33805, 42328, 33748};
  const QSet<QString> countries = {"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR",
                                   "DE", "GR", "HU", "IE", "IT", "LV", "LT", "LU", "MT", "NL",
                                   "PL", "PT", "RO", "SK", "SI", "ES", "SE", "TR", "GB"};
  QSet<int> seen;
  for (int i = 0; i < file_.RecordCount(); ++i) {
    const _PTD_PORT* port = file_.GetRecord(i);
    EXPECT_FALSE(seen.contains(port->ID)) << "id used twice: " << port->ID;
    seen.insert(port->ID);
    if (ids.contains(port->ID)) {
      EXPECT_TRUE(countries.contains(QString::fromLatin1(port->CountryCode2)))
          << port->Name << " " << port->ID;
    }
  }
}

// The names a chartering user types find the one port meant, at the index's
// position (figures quoted from world-ports.csv).
TEST_F(GeneratedTableTest, TradeNamesFindThePortMeant) {
  TtmPTD ptd;
  ptd.SetPTD(&file_);
  const struct {
    const char* Typed;
    const char* Code;
    double Latitude, Longitude;
  } cases[] = {
      {"Singapore", "SG", 1.283333, 103.85},         // KEPPEL - (EAST SINGAPORE)
      {"Qingdao", "CN", 36.033333, 120.266667},      // QINGDAO GANG
      {"Yokohama", "JP", 35.45, 139.583333},         // YOKOHAMA KO
      {"Valparaiso", "CL", -33.033333, -71.616667},  // BAHIA DE VALPARAISO
      {"New York", "US", 40.7, -74.016667},          // NEW YORK CITY
      {"Shanghai", "CN", 31.216667, 121.5},
      {"Busan", "KR", 35.1, 129.033333},             // PUSAN
      {"Rotterdam", "NL", 51.9, 4.483333},
      {"Santos", "BR", -23.95, -46.3},
      {"Newcastle (AU)", "AU", -32.916667, 151.783333},
      {"SYDNEY (AU)", "AU", -33.866667, 151.2},
      {"sydney", "AU", -33.866667, 151.2},
      {"KINGSTON (JM)", "JM", 17.966667, -76.783333},
      {"Sydney (CA)", "CA", 46.15, -60.2},           // the one Canadian SYDNEY, "SYDNEY (NS)"
      {"Kingston (ON)", "CA", 44.233333, -76.5},
      {"Victoria (MY)", "MY", 5.283333, 115.233333},
      {"Toledo (PH)", "PH", 10.366667, 123.633333},
      // A group that names no country is dropped: a state, an older name.
      {"Newcastle (NSW)", "AU", -32.916667, 151.783333},
      {"Chennai (Madras)", "IN", 13.1, 80.3},
      // Typed accents are folded.
      {"Gdańsk", "PL", 54.35, 18.666667},
      {"Constanța", "RO", 44.166667, 28.65},
      {"Paranaguá", "BR", -25.5, -48.516667},
      {"GDAŃSK (PL)", "PL", 54.35, 18.666667},
      // DUNKERQUE PORT EST, named DUNKIRK.
      {"Dunkirk (FR)", "FR", 51.05, 2.383333},
  };
  for (const auto& c : cases) {
    const _PTD_PORT port = ptd.GetPort(QString::fromUtf8(c.Typed));
    EXPECT_EQ(port.NameType, 'P') << c.Typed;
    EXPECT_STREQ(port.CountryCode2, c.Code) << c.Typed;
    EXPECT_NEAR(port.Latitude, c.Latitude, 0.01) << c.Typed;
    EXPECT_NEAR(port.Longitude, c.Longitude, 0.01) << c.Typed;
  }
  // A group that names a country finds only a port of that country: Belgium
  // has no DUNKIRK, Great Britain no NEWCASTLE, Australia no VICTORIA (the
  // table's are those of France and the United States, Australia and
  // Canada). Nothing found is a record holding only the typed name, accents
  // folded.
  for (const char* typed : {"Dunkirk (BE)", "Newcastle (GB)", "Victoria (AU)", "Victoria (Australia)"}) {
    const _PTD_PORT port = ptd.GetPort(QString::fromLatin1(typed));
    EXPECT_EQ(port.NameType, 0) << typed;
    EXPECT_EQ(port.ID, 0) << typed;
    EXPECT_STREQ(port.Name, typed);
  }
  EXPECT_STREQ(ptd.GetPort(QStringLiteral("Łódź")).Name, "Lodz");
  // The Sydney of Australia lies in no emission control area; the Sydney of
  // Nova Scotia lies in the North American one.
  TmvPGNFile pgnFile;
  TtmPGN pgn;
  pgn.SetECAPGN(&pgnFile);
  ASSERT_TRUE(pgn.CreatePGNData(TM_PROGRAM_DIR));
  EXPECT_FALSE(pgn.IsPortInECA(ptd.GetPort("SYDNEY (AU)"), TtmrECA{true, false, false}));
  EXPECT_TRUE(pgn.IsPortInECA(ptd.GetPort("SYDNEY (NS)"), TtmrECA{true, false, false}));
}

// The names the trade writes, and the index's names of renamed ports, find
// the port meant; lists and display names show only the table's name.
TEST_F(GeneratedTableTest, TypedTradeAndIndexNamesFindThePort) {
  TtmPTD ptd;
  ptd.SetPTD(&file_);
  EXPECT_GT(file_.IndexNameCount(), 200);
  for (const ptdtest::TTradeNameCase& c : ptdtest::kTradeNameCases) {
    const _PTD_PORT port = ptd.GetPort(QString::fromUtf8(c.Typed));
    EXPECT_EQ(port.ID, c.ID) << c.Case;
    EXPECT_EQ(port.NameType, 'P') << c.Case;
    EXPECT_STREQ(port.Name, c.Name) << c.Case;
    EXPECT_STREQ(port.CountryCode2, c.Code) << c.Case;
    EXPECT_NEAR(port.Latitude, c.Latitude, 1e-6) << c.Case;
    EXPECT_NEAR(port.Longitude, c.Longitude, 1e-6) << c.Case;
    const QString shown = QString::fromLatin1(c.Name).contains(QStringLiteral("(%1)").arg(c.Code))
                              ? QString::fromLatin1(c.Name)
                              : QStringLiteral("%1 (%2)").arg(c.Name, c.Code);
    EXPECT_EQ(ptd.GetDisplayPortName(port, false, false), shown) << c.Case;
  }
  // A typed index name is no entry of the drop-down list in either setting.
  for (const bool fullCountry : {false, true}) {
    file_.SetShowFullCountryName(fullCountry);
    for (const ptdtest::TTradeNameCase& c : ptdtest::kTradeNameCases) {
      const QString typed = tmFoldAccents::Fold(QString::fromUtf8(c.Typed)).trimmed().toUpper();
      if (QString::fromLatin1(c.Name).startsWith(typed)) continue;
      for (const QString& text : file_.SortedPortList())
        ASSERT_FALSE(text.toUpper().startsWith(typed)) << c.Case << ": " << qPrintable(text);
    }
  }
  file_.SetShowFullCountryName(false);
  // No port is found by a bare name that equal harbours share.
  for (const ptdtest::TTradeNameCase& c : ptdtest::kSharedBaseCases) {
    EXPECT_EQ(ptd.GetPort(QString::fromLatin1(c.Typed)).NameType, 0) << c.Case;
  }
}

// The first list entry of every base name is the same port whether the list
// shows country codes or country names: the owner of the bare name, else the
// namesake of the lowest country code.
TEST_F(GeneratedTableTest, EveryBaseNameListsTheSameFirstPortInBothSettings) {
  QHash<QString, const _PTD_PORT*> first[2];
  for (const bool fullCountry : {false, true}) {
    file_.SetShowFullCountryName(fullCountry);
    for (int i = 0; i < file_.SortedPortList().size(); ++i) {
      const _PTD_PORT* port = file_.GetSortedPort(i);
      const QString base = mvPTDNames::BaseName(QString::fromLatin1(port->Name).trimmed());
      if (!first[fullCountry].contains(base)) first[fullCountry].insert(base, port);
    }
  }
  file_.SetShowFullCountryName(false);
  ASSERT_EQ(first[0].size(), first[1].size());
  for (auto it = first[0].cbegin(); it != first[0].cend(); ++it) {
    ASSERT_EQ(first[1].value(it.key()), it.value()) << qPrintable(it.key());
  }
  for (const ptdtest::TTradeNameCase& c : ptdtest::kSharedBaseCases) {
    const _PTD_PORT* port = first[0].value(QString::fromLatin1(c.Typed).toUpper());
    ASSERT_NE(port, nullptr) << c.Case;
    EXPECT_EQ(port->ID, c.ID) << c.Case;
    EXPECT_STREQ(port->CountryCode2, c.Code) << c.Case;
  }
}

// One record per name, and every record found again through its display name,
// in either form and any case.
TEST_F(GeneratedTableTest, EveryDisplayNameFindsItsOwnRecord) {
  EXPECT_EQ(file_.PortCount(), file_.RecordCount());  // no name held twice
  // Every record has an entry of its own in the drop-down list, in both forms.
  EXPECT_EQ(file_.SortedPortList().size(), file_.RecordCount());
  file_.SetShowFullCountryName(true);
  EXPECT_EQ(file_.SortedPortList().size(), file_.RecordCount());
  file_.SetShowFullCountryName(false);
  TtmPTD ptd;
  ptd.SetPTD(&file_);
  int checked = 0;
  for (int i = 0; i < file_.RecordCount(); ++i) {
    const _PTD_PORT& port = *file_.GetRecord(i);
    for (const bool fullCountry : {false, true}) {
      const QString display = file_.GetDisplayPortName(port, false, fullCountry);
      for (const QString& typed : {display, display.toLower()}) {
        const _PTD_PORT found = ptd.GetPort(typed);
        ASSERT_EQ(found.ID, port.ID) << qPrintable(typed);
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, 4 * file_.RecordCount());
  EXPECT_EQ(ptd.GetDisplayPortName(ptd.GetPort("SYDNEY (NS)"), false, false), "SYDNEY (NS) (CA)");
}

// Harbours of size L and M whose index name carries a local generic word or a
// qualifier are shown under another name.
TEST_F(GeneratedTableTest, LargeAndMediumHarboursCarryNoGenericWords) {
  QFile extract(QStringLiteral(TM_SOURCE_DIR "/data/ports/world-ports.csv"));
  ASSERT_TRUE(extract.open(QIODevice::ReadOnly | QIODevice::Text));
  QTextStream in(&extract);
  in.readLine();
  // Local words for port, harbour, bay, roads or terminal, the Arabic
  // article, and the groups of older names or terminals.
  const QRegularExpression generic(QStringLiteral(
      "( GANG| KO| KOU| HANG| KANG| CITY| PORT EST| PORT OUEST| HAMN| HAVN| LIMANI)$|"
      "^(BAHIA DE|PUERTO DE|PUERTO DEL|PORT OF|PORT DE|PORT DU|PORT D'|PORTO DE|PORTO DO|RADE DE|"
      "PORTO DI|RADA DI|RADA DE|PLAYA DE|ORMOS|AL|AS|AD|AZ|AR|ASH|EL|BUR|MERSA) | LUKA$| - \\(|\\("));
  int renamed = 0;
  while (!in.atEnd()) {
    const QStringList f = in.readLine().split(',');
    if (f.size() != 6 || (f[5] != "L" && f[5] != "M") || !generic.match(f[1]).hasMatch()) continue;
    // Names of cities of their own.
    if (f[1] == "PORT OF SPAIN" || f[1] == "JERSEY CITY") continue;
    const _PTD_PORT* port = file_.GetPortByID(f[0].toInt());
    ASSERT_NE(port, nullptr) << qPrintable(f[1]);
    // A country code that parts a shared name is no qualifier of the index.
    const QString name = QString::fromLatin1(port->Name).remove(QRegularExpression(" \\([A-Z]{2}\\)$"));
    EXPECT_FALSE(generic.match(name).hasMatch()) << port->Name;
    ++renamed;
  }
  EXPECT_GT(renamed, 50);
}

// Table ports carry the standard time of their place from the system's
// time-zone database, by their country and, of several zones, by their
// position; a supplement row may set it. Figures are the places' standard
// times (hours.minutes).
TEST_F(GeneratedTableTest, PortsCarryTheStandardTimeOfTheirPlace) {
  TtmPTD ptd;
  ptd.SetPTD(&file_);
  const struct {
    const char* Name;
    double Zone;
    const char* Shown;
  } cases[] = {
      {"SANTOS", -3, "SANTOS (BR) [-03:00]"},
      {"HOUSTON", -6, "HOUSTON (US) [-06:00]"},
      {"ROTTERDAM", 1, "ROTTERDAM (NL) [+01:00]"},
      {"SINGAPORE", 8, "SINGAPORE (SG) [+08:00]"},
      {"SYDNEY (AU)", 10, "SYDNEY (AU) [+10:00]"},
      {"MUMBAI", 5.30, "MUMBAI (IN) [+05:30]"},
      {"ST JOHN'S (CA)", -3.30, "ST JOHN'S (CA) [-03:30]"},
      {"DARWIN", 9.30, "DARWIN (AU) [+09:30]"},
      // Where the longitude alone would mislead: west of the zone's meridian,
      // or in a country whose zones run ahead of the sun.
      {"MELBOURNE", 10, nullptr},
      {"RECIFE", -3, nullptr},
      {"BARCELONA", 1, nullptr},
      {"LAS PALMAS", 0, nullptr},
      {"VLADIVOSTOK", 10, nullptr},
      {"MURMANSK", 3, nullptr},
      {"DETROIT", -5, nullptr},
      {"THUNDER BAY", -5, nullptr},
      {"MANZANILLO (MX)", -6, nullptr},
      {"ANCHORAGE", -9, nullptr},
      {"HONOLULU", -10, nullptr},
      // Where the nearest principal place of a zone would mislead, or the
      // meridian of the nearest one.
      {"SEATTLE", -8, nullptr},
      {"NEW ORLEANS", -6, nullptr},
      {"QUEBEC", -5, nullptr},
      {"ODESA", 2, nullptr},
      {"VALPARAISO", -4, nullptr},
      {"PENSACOLA", -6, nullptr},  // set by the supplement
      {"JOHNSTON ATOLL", -10, nullptr},  // set by the supplement
      // Moscow time on the Gulf of Finland and Luga Bay, west of the
      // meridian that Kaliningrad's zone fits better (set by the supplement).
      {"PRIMORSK", 3, "PRIMORSK (RU) [+03:00]"},
      {"UST-LUGA", 3, "UST-LUGA (RU) [+03:00]"},
      {"REKA LUGA", 3, "REKA LUGA (RU) [+03:00]"},
      {"ST PETERSBURG", 3, nullptr},
      {"GAVAN VYSOTSK", 3, nullptr},
  };
  for (const auto& c : cases) {
    const _PTD_PORT port = ptd.GetPort(QString::fromLatin1(c.Name));
    ASSERT_EQ(port.NameType, 'P') << c.Name;
    EXPECT_NEAR(double(port.TimeZone), c.Zone, 1e-9) << c.Name;
    if (c.Shown) {
      EXPECT_EQ(ptd.GetDisplayPortName(port, true, false), c.Shown);
    }
  }
}

}  // namespace
