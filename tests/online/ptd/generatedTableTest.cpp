// The port table that the build generates from the World Port Index extract
// and the supplement under data/.

#include "online/geo/mvPGNFile.h"
#include "online/geo/tmPGN.h"
#include "online/ptd/mvPTDFile.h"
#include "online/ptd/tmPTD.h"
#include "common/text/tmFoldAccents.h"
#include "online/ptd/mvPTDNames.h"
#include "ptdTradeNameCases.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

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
  // A typed index name names no entry of the drop-down list in either
  // setting: no entry is the name, bare or with its country ("ST JOHN'S" only
  // begins with "ST JOHN").
  for (const bool fullCountry : {false, true}) {
    file_.SetShowFullCountryName(fullCountry);
    for (const ptdtest::TTradeNameCase& c : ptdtest::kTradeNameCases) {
      const QString typed = tmFoldAccents::Fold(QString::fromUtf8(c.Typed)).trimmed().toUpper();
      if (QString::fromLatin1(c.Name).startsWith(typed)) continue;
      for (const QString& text : file_.SortedPortList()) {
        const QString entry = text.toUpper();
        ASSERT_FALSE(entry == typed || entry.startsWith(typed + QStringLiteral(" ("))) << c.Case << ": " << qPrintable(text);
      }
    }
  }
  file_.SetShowFullCountryName(false);
  // No port is found by a bare name that equal harbours share, nor by an
  // index name that such harbours share; no list entry begins with the latter.
  for (const ptdtest::TTradeNameCase& c : ptdtest::kSharedBaseCases) {
    EXPECT_EQ(ptd.GetPort(QString::fromLatin1(c.Typed)).NameType, 0) << c.Case;
  }
  for (const char* typed : ptdtest::kSharedIndexNames) {
    const _PTD_PORT port = ptd.GetPort(QString::fromLatin1(typed));
    EXPECT_EQ(port.NameType, 0) << typed;
    EXPECT_EQ(port.ID, 0) << typed;
    for (const bool fullCountry : {false, true}) {
      file_.SetShowFullCountryName(fullCountry);
      for (const QString& text : file_.SortedPortList())
        EXPECT_FALSE(text.startsWith(QLatin1String(typed), Qt::CaseInsensitive)) << typed << ": " << qPrintable(text);
    }
    file_.SetShowFullCountryName(false);
  }
}

// The renames of the sweep over every harbour size: the trade's name and the
// index's own name find the port, under the table's name. Index numbers,
// index names, codes and sizes quoted from world-ports.csv.
TEST_F(GeneratedTableTest, SweptNamesFindThePort) {
  TtmPTD ptd;
  ptd.SetPTD(&file_);
  const struct {
    const char* Typed;
    const char* IndexName;
    int ID;
    const char* Name;
    const char* Code;
  } cases[] = {
      // A word of another language the trade drops.
      {"Vysotsk", "Gavan Vysotsk", 28310, "VYSOTSK", "RU"},
      {"Okhotsk", "Okhotsk iy Reyd", 62540, "OKHOTSK", "RU"},
      {"Gaydamak", "Bukhta Gaydamak", 60720, "GAYDAMAK", "RU"},
      {"Rasa", "Zaliv Rasa", 40980, "RASA", "HR"},
      {"Kos", "Limin Kos", 43250, "KOS", "GR"},
      {"Syros", "Limin Sirou", 42920, "SYROS", "GR"},
      {"Derince", "Derince Burnu", 44610, "DERINCE", "TR"},
      {"Khasab", "Khawr Khasab", 48259, "KHASAB", "OM"},
      {"Das Island", "Jazirat Das", 48277, "DAS ISLAND", "AE"},
      {"Lavan Island", "Jazireh-ye Lavan Oil Terminal", 48480, "LAVAN ISLAND", "IR"},
      {"Sungai Udang", "Pelabuhan Sungai Udang", 49962, "SUNGAI UDANG", "MY"},
      {"Shibushi", "Shibushi Wan", 62224, "SHIBUSHI", "JP"},
      {"Jinzhou", "Jinzhou Wan", 60215, "JINZHOU", "CN"},
      {"Guayacan", "Bahia Herradura Guayacan", 14560, "GUAYACAN", "CL"},
      {"Valdivia", "Bahia de Valdivia", 14340, "VALDIVIA", "CL"},
      {"Fajardo", "Bahia de Fajardo", 11160, "FAJARDO", "PR"},
      {"Praia", "Porto da Praia", 45910, "PRAIA", "CV"},
      {"Ambriz", "Porto do Ambriz", 46550, "AMBRIZ", "AO"},
      {"Propriano", "Port de Propriano", 39090, "PROPRIANO", "FR"},
      {"Roscoff", "Port de Roscoff-Bloscon", 36370, "ROSCOFF", "FR"},
      {"St Pierre", "Port de St Pierre", 1750, "ST PIERRE", "PM"},
      {"Marigot", "Baie du Marigot", 11360, "MARIGOT", "FR"},
      {"Sint Nicolaas", "Sint Nicolaas Baai", 11830, "SINT NICOLAAS", "AW"},
      {"Skrova", "Skrova Havn", 21910, "SKROVA", "NO"},
      {"Nanortalik", "Nanortalik Havn", 560, "NANORTALIK", "GL"},
      {"Kyndby", "Kyndbyvaerkets Havn", 29435, "KYNDBY", "DK"},
      {"Fowey", "Fowey Harbour", 35340, "FOWEY", "GB"},
      {"Poole", "Poole Harbour", 35480, "POOLE", "GB"},
      {"Folkestone", "Folkestone Harbour", 35700, "FOLKESTONE", "GB"},
      {"Legazpi", "Legazpi Port", 58170, "LEGAZPI", "PH"},
      {"Point Lisas", "Point Lisas Port", 11725, "POINT LISAS", "TT"},
      {"Raha", "Raha Roadstead", 52270, "RAHA", "ID"},
      {"Khor al Amaya", "Khawr al Amaya", 48390, "KHOR AL AMAYA", "IQ"},
      // A bay, cape or terminal with the town in brackets; a group of
      // another name dropped.
      {"Bunyu", "Tanjung Arang  (Bunyu)", 51770, "BUNYU", "ID"},
      {"Cumana", "Cumana (Puerto Sucre)", 12220, "CUMANA", "VE"},
      {"Amuay", "Amuay (Bahia de Amuay)", 12070, "AMUAY", "VE"},
      {"Huarmey", "Punta Lobitos (Bahia de Huarmey)", 15000, "HUARMEY", "PE"},
      {"Chicoutimi", "Chicoutimi (Port Saguenay)", 2130, "CHICOUTIMI", "CA"},
      {"Port Alfred", "La Baie (Port Alfred)", 2110, "PORT ALFRED", "CA"},
      {"Kozhikode", "Calicut (Kozhikode)", 49100, "KOZHIKODE", "IN"},
      {"Crinan", "Crinan (Canal)", 33290, "CRINAN", "GB"},
      // A town named with its river or the sea.
      {"Boulogne", "Boulogne-sur-Mer", 35760, "BOULOGNE", "FR"},
      {"Berwick", "Berwick-upon-Tweed", 31860, "BERWICK", "GB"},
      // A renamed harbour whose bare name another record held: the larger
      // keeps it (DOVER HARBOR, S, over Tasmania's DOVER, V; Sint Eustatius's
      // ORANJESTAD, S, over Aruba's PAARDEN BAAI, V), and where the name
      // table qualifies the renamed one, the other keeps its name.
      {"Dover", "Dover Harbor", 35710, "DOVER", "GB"},
      {"Dover (AU)", "Dover (AU)", 54830, "DOVER (AU)", "AU"},
      {"Oranjestad", "Oranjestad", 11390, "ORANJESTAD", "BQ"},
      {"Oranjestad (AW)", "Paarden Baai - (Oranjestad)", 11840, "ORANJESTAD (AW)", "AW"},
      {"San Nicolas", "San Nicolas", 13650, "SAN NICOLAS", "AR"},
      {"San Nicolas (PE)", "Bahia San Nicolas", 14895, "SAN NICOLAS (PE)", "PE"},
      {"Liverpool", "Liverpool", 34690, "LIVERPOOL", "GB"},
      {"Liverpool (NS)", "Liverpool (Brooklyn)", 6410, "LIVERPOOL (NS)", "CA"},
      // ST JOHN of New Brunswick is SAINT JOHN; the other ST names keep
      // their spelling.
      {"Saint John", "St John", 6550, "SAINT JOHN", "CA"},
      {"St John's", "St John's", 1670, "ST JOHN'S", "CA"},
      {"St Johns", "St Johns", 11430, "ST JOHNS", "AG"},
  };
  for (const auto& c : cases) {
    for (const char* typed : {c.Typed, c.IndexName}) {
      const _PTD_PORT port = ptd.GetPort(QString::fromLatin1(typed));
      EXPECT_EQ(port.ID, c.ID) << typed;
      EXPECT_STREQ(port.Name, c.Name) << typed;
      EXPECT_STREQ(port.CountryCode2, c.Code) << typed;
    }
  }
  // The index's names are in no list: none of them is a record's name.
  for (const char* indexName : {"ST JOHN", "KINGSTON UPON HULL", "BUKHTA VANINO", "DOVER HARBOR"})
    EXPECT_EQ(file_.GetPort(QString::fromLatin1(indexName)), nullptr) << indexName;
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

// Index names that keep a word of the list below, each with its reason: the
// word belongs to the place's own name, or dropping it would name no place or
// another port.
constexpr char kTown[] = "the town's own name: the word belongs to it";
constexpr char kPlace[] = "the place's own name (a settlement, bay or harbour so named): the word belongs to it";
constexpr char kSpanishArticle[] = "EL is the Spanish article of the place's own name, not the Arabic one";
constexpr char kTerminalArticle[] = "the terminal's or field's name as the trade writes it, article included";
constexpr char kStation[] = "an Antarctic station's harbour, known by that whole name";
constexpr char kBay[] = "the bay's name: dropping the word leaves no place's name";
constexpr char kNykobing[] = "the island parts two Danish towns named NYKOBING (Nykobing Falster, Nykobing Mors)";

struct TKeptIndexName {
  int Index;
  const char* Name;    // as world-ports.csv has it
  const char* Reason;  // never empty
};

const TKeptIndexName kKeptIndexNames[] = {
    {48165, "AL AHMADI", "the place's name at Hodeidah (Al Ahmadi): AHMADI alone would read as Kuwait's MINA AL AHMADI"},
    {48274, "AL HAMRIYAH LPG TERMINAL", kTerminalArticle},
    {48269, "AL JAZEERA PORT", "the port's own name (Al Jazeera Port, Ras al Khaimah)"},
    {47942, "AL KHAIR OIL TERMINAL", kTerminalArticle},
    {48300, "AL RAYYAN TERMINAL", kTerminalArticle},
    {48298, "AL SHAHEEN TERMINAL", kTerminalArticle},
    {20170, "ALCAN HARBOR", kPlace},
    {63120, "ANDERSEN HARBOR", kStation},
    {56550, "APRA HARBOR", "Guam's harbour: APRA alone names no town"},
    {48202, "ASH SHIHR OIL TERMINAL", kTerminalArticle},
    {8020, "ATLANTIC CITY", kTown},
    {14110, "BAHIA AGUA FRESCA", kBay},
    {13815, "BAHIA BLANCA", kTown},
    {9875, "BAHIA DE LAS MINAS", "the trade writes the refinery's terminal Bahia Las Minas: the bay is its name"},
    {14140, "BAHIA HARRIS", kBay},
    {2015, "BAIE COMEAU", kTown},
    {57325, "BAIE UGUE", kBay},
    {48475, "BANDAR-E PARS TERMINAL", "the terminal's own name at Assaluyeh: PARS alone names no place"},
    {6700, "BAR HARBOR", kTown},
    {6770, "BASS HARBOR", kTown},
    {4400, "BAY CITY", kTown},
    {17050, "BAY CITY", kTown},
    {9590, "BELIZE CITY", "the trade writes Belize City: BELIZE is the country"},
    {20486, "BERNARD HARBOR", kPlace},
    {20498, "BERNARD HARBOR", kPlace},
    {31895, "BIRD PORT", "a terminal of Newport (Wales): BIRD alone names nothing"},
    {62900, "BOLSHAYA PIRYU GUBA", "the bay at Umba: dropping GUBA leaves no place's name"},
    {7040, "BOOTHBAY HARBOR", kTown},
    {6800, "BUCKS HARBOR", kTown},
    {11820, "BULLEN BAAI", "the bay is the terminal's name (Bullen Bay, Curacao): no town of that name"},
    {14095, "CALETA CLARENCIA", kTown},
    {14175, "CALETA MINA ELENA", kTown},
    {4790, "CALUMET HARBOR", kPlace},
    {8595, "CANAVERAL HARBOR", "the trade writes Port Canaveral: CANAVERAL alone is the cape"},
    {18835, "COAL HARBOR", kTown},
    {10025, "COCKBURN HARBOR", kTown},
    {20150, "CONSTANTINE HARBOR", kPlace},
    {5350, "COPPER HARBOR", kTown},
    {16700, "CRESCENT CITY", kTown},
    {7130, "CUNDY HARBOR", kPlace},
    {57642, "DAI HANG", "an oil field's name (Dai Hung), not the Vietnamese word for port"},
    {43430, "DEFTERDAR BURNU", "a point and quarter of Istanbul of that name"},
    {4020, "DEPOT HARBOUR", kPlace},
    {48374, "DOHA HARBOR", "Kuwait's small harbour: DOHA is Qatar's port"},
    {20120, "DUTCH HARBOR", kTown},
    {5360, "EAGLE HARBOR", kTown},
    {9769, "EL BLUFF", kSpanishArticle},
    {11908, "EL BOSQUE", kSpanishArticle},
    {38500, "EL GRAO", kSpanishArticle},
    {12230, "EL GUAMACHE", kSpanishArticle},
    {45175, "EL HAMRA OIL TERMINAL", kTerminalArticle},
    {45795, "EL JADIDA", kTown},
    {45163, "EL MAADIYA", "the article belongs to the town's name (El Maadiya)"},
    {12115, "EL PALITO", kSpanishArticle},
    {16110, "EL SEGUNDO", kSpanishArticle},
    {12037, "EL TABIAZO", kSpanishArticle},
    {47982, "EL TUR HARBOR", "renamed EL TUR: the article belongs to the town's name (El Tor)"},
    {8325, "ELIZABETH CITY", kTown},
    {63070, "ELLEFSEN HARBOR", kStation},
    {56039, "ENGLISH HARBOR", kPlace},
    {19290, "FISHERMANS HARBOR", kPlace},
    {17920, "FRIDAY HARBOR", kTown},
    {20410, "GRANTLEY HARBOR", kPlace},
    {56740, "HAMBURG HARBOR", "a bay of New Ireland: HAMBURG alone would read as Germany's port"},
    {7315, "HYANNIS PORT", kTown},
    {4780, "INDIANA HARBOR", kPlace},
    {61232, "ISIKARI WAN", "the bay of ISHIKARI's new port (index 61245): ISIKARI alone would name that port twice"},
    {7780, "JERSEY CITY", kTown},
    {44605, "KABA BURNU", "the cape's name: no town of that name"},
    {56230, "KAUMALAPAU HARBOR", "Lanai's harbour: KAUMALAPAU names no town"},
    {4060, "KEY HARBOUR", kPlace},
    {62495, "KIN WAN", "the oil terminal is known by the bay (Kin Bay); the town Kin lies inland"},
    {48121, "KING FAHD PORT", "the port's own name (King Fahd Industrial Port)"},
    {56570, "LELE HARBOR", "Kosrae's harbour: LELE alone is not the town's name (Lelu)"},
    {18630, "LYALL HARBOR", kPlace},
    {4520, "MACKINAW CITY", kTown},
    {55230, "MANUKAU HARBOR", "Auckland's western harbour: MANUKAU alone is a city elsewhere on it"},
    {4330, "MARINE CITY", kTown},
    {63110, "MELCHIOR HARBOR", kStation},
    {45180, "MERSA MATRUH", "the town's name is Marsa Matruh"},
    {4750, "MICHIGAN CITY", kTown},
    {18140, "MISSION CITY", kTown},
    {8430, "MOREHEAD CITY", kTown},
    {9000, "MORGAN CITY", kTown},
    {6330, "MUSQUODOBOIT HARBOUR", kTown},
    {18518, "NANOOSE HARBOR", kPlace},
    {20320, "NASH HARBOR", kPlace},
    {7010, "NEW HARBOR", kPlace},
    {48030, "NORTH AIN SUKHNA PORT", "parts it from AIN SUKHNA (index 48055), the terminal south of it"},
    {6710, "NORTHEAST HARBOR", kTown},
    {28720, "NOWY PORT", "Gdansk's port district of that name; GDANSK is a record of its own"},
    {29630, "NYKOBING (FALSTER)", kNykobing},
    {29455, "NYKOBING (MOR)", kNykobing},
    {8170, "OCEAN CITY", kTown},
    {2310, "OKA SUR LE LAC", kTown},
    {55370, "OTAGO HARBOR", "the harbour of Port Chalmers and Dunedin: OTAGO is the region"},
    {8750, "PANAMA CITY", kTown},
    {49830, "PELABUHAN BASS", "a harbour of Langkawi: BASS alone names no place"},
    {11750, "POINT LISAS INDUSTRIAL PORT", "parts it from POINT LISAS (index 11725), the port beside it"},
    {18942, "PORPOISE HARBOR", kPlace},
    {11720, "PORT OF SPAIN", kTown},
    {12910, "PORTO DO FORNO", "the port's own name at Arraial do Cabo; FORNO alone names no place"},
    {14020, "PRINCE OLAV HARBOR", kStation},
    {15570, "PUERTO DE HENCAN", "the port's own name at San Lorenzo: HENCAN alone names no place"},
    {12275, "PUERTO DE HIERRO", "the terminal's own name (Puerto de Hierro, the iron port of Paria)"},
    {38180, "PUERTO DEL ROSARIO", kTown},
    {50441, "PULAU BAAI", kTown},
    {17550, "QUARTERMASTER HARBOR", kPlace},
    {5170, "QUEBEC HARBOUR", "a harbour on Michipicoten Island, not the city QUEBEC"},
    {56945, "QUEEN CAROLA HARBOR", kPlace},
    {16320, "REDWOOD CITY", kTown},
    {11350, "ROAD HARBOR", "Road Town's harbour (Tortola): ROAD alone names nothing"},
    {17940, "ROCHE  HARBOR", kPlace},
    {4500, "ROGERS CITY", kTown},
    {44070, "ROSTOV-NA-DONU", "renamed ROSTOV-ON-DON: the trade writes the river with the town"},
    {35690, "RYE HARBOUR", "the village at Rye's harbour is named Rye Harbour"},
    {20496, "SACHS HARBOR", kTown},
    {3150, "SACKETS HARBOR", kTown},
    {36000, "SAINT PETER PORT", kTown},
    {35790, "SAINT-VALERY-SUR-SOMME", "the river parts it from the other Saint-Valery (en-Caux); the trade writes it whole"},
    {58315, "SANTA CRUZ (MARINDUQUE ISL)", "the group parts it from SANTA CRUZ of the United States (index 16270), an equal harbour: the island names the town"},
    {49995, "SERANGOON HARBOR", "an anchorage of Singapore: SERANGOON alone is a district inland"},
    {19807, "SNUG HARBOR", kPlace},
    {6720, "SOUTHWEST HARBOR", kTown},
    {4580, "ST. JAMES HARBOR", "the harbour of St James on Beaver Island: ST. JAMES alone is no port"},
    {14040, "STROMNESS HARBOR", "a whaling station of South Georgia: STROMNESS is Orkney's port"},
    {53190, "SULOGA HARBOR", kPlace},
    {4430, "TAWAS CITY", kTown},
    {9160, "TEXAS CITY", kTown},
    {4620, "TRAVERSE CITY", kTown},
    {8890, "TRI-CITY PORT", "the port's own name: it serves three cities"},
    {3970, "VICTORIA HARBOUR", kTown},
    {31830, "WARKWORTH HARBOUR", "the harbour's name at Amble: the town Warkworth lies inland"},
    {5490, "WASHINGTON HARBOR", kPlace},
    {53930, "WESTERN PORT", "the bay's name (Western Port, Victoria): no town of that name"},
    {17030, "WILLAPA HARBOR", kBay},
    {6680, "WINTER HARBOR", kTown},
    {48266, "ZIRKUH PETROLEUM PORT", "parts the island's terminal from ZIRKUH OIL FIELD (index 48267)"},
};

// No harbour of any size shows a word of its index name that the trade drops:
// a local word for port, harbour, bay, roads, cove or island in the languages
// of the index, the Arabic article, a group of an older name, a terminal or a
// bay's town, or the river of a town named after it. Each index name that
// keeps such a word is listed above with its reason. Words that belong to the
// names the trade writes are not on the list: capes (RAS, TANJUNG, PUNTA,
// MYS), PUERTO, PORTO or PORT before a name, BAY and TERMINAL after one.
TEST_F(GeneratedTableTest, HarboursOfEverySizeCarryNoWordTheTradeDrops) {
  QFile extract(QStringLiteral(TM_SOURCE_DIR "/data/ports/world-ports.csv"));
  ASSERT_TRUE(extract.open(QIODevice::ReadOnly | QIODevice::Text));
  QTextStream in(&extract);
  in.readLine();
  const QRegularExpression generic(QStringLiteral(
      // Japanese, Chinese and Korean port; Scandinavian, Greek, Croatian and
      // Turkish harbour and cape; Japanese and Chinese bay (WAN), Russian
      // roads and bay, Dutch bay; English harbour, port and roads.
      "( GANG| KO| KOU| HANG| KANG| CITY| PORT EST| PORT OUEST| HAMN| HAVN| LIMANI| LUKA| WAN| REYD| GUBA|"
      " BAAI| BURNU| HARBOU?R| PORT| ROADSTEAD)$|"
      // Spanish, Portuguese, Italian, French, Greek, Russian, Croatian,
      // Arabic, Persian and Malay words for port, bay, roads, cove, creek and
      // island, and the Arabic article.
      "^(BAHIA|PUERTO DE|PUERTO DEL|PORT OF|PORT DE|PORT DU|PORT D'|PORTO DE|PORTO DO|PORTO DA|PORTO DI|"
      "RADE DE|RADA|PLAYA|CALETA|BAIE|ANSE|ORMOS|LIMIN|BUKHTA|GAVAN|ZALIV|KHAWR|MARSA|MERSA|JAZIRAT|"
      "JAZIREH-YE|BANDAR-E|PELABUHAN|BUR|AL|AS|AD|AZ|AR|ASH|EL) |"
      // A town named with its river or the sea; a group after the name.
      "[ -](UPON|SUR|ON|NA)[ -]| - \\(|\\("));
  QHash<int, const TKeptIndexName*> kept;
  for (const TKeptIndexName& entry : kKeptIndexNames) {
    EXPECT_GT(std::strlen(entry.Reason), 0u) << entry.Name << ": no reason";
    EXPECT_FALSE(kept.contains(entry.Index)) << entry.Name << " is listed twice";
    kept.insert(entry.Index, &entry);
  }
  QSet<int> seen;
  int renamed = 0;
  while (!in.atEnd()) {
    const QStringList f = in.readLine().split(',');
    if (f.size() != 6 || !generic.match(f[1]).hasMatch()) continue;
    const int index = f[0].toInt();
    const _PTD_PORT* port = file_.GetPortByID(index);
    ASSERT_NE(port, nullptr) << qPrintable(f[1]);
    // The shared-name rule's country code is no name of the table's.
    const QString name = QString::fromLatin1(port->Name).remove(QStringLiteral(" (%1)").arg(f[2]));
    const bool keepsWord = name == f[1] || generic.match(mvPTDNames::BaseName(name)).hasMatch();
    if (!keepsWord) {
      EXPECT_FALSE(kept.contains(index)) << qPrintable(f[1]) << " is listed but shows as " << port->Name;
      ++renamed;
      continue;
    }
    seen.insert(index);
    const TKeptIndexName* entry = kept.value(index);
    if (!entry) {
      ADD_FAILURE() << index << " " << qPrintable(f[1]) << " (" << qPrintable(f[2]) << ", size "
                    << qPrintable(f[5]) << ") shows as " << port->Name
                    << ": rename it in port-names.csv, or list it here with its reason";
      continue;
    }
    EXPECT_EQ(QString::fromLatin1(entry->Name), f[1]) << index;
  }
  for (const TKeptIndexName& entry : kKeptIndexNames)
    EXPECT_TRUE(seen.contains(entry.Index)) << entry.Name << " is listed but keeps no word of the list";
  // 374 renames before the words of every language and size came in.
  EXPECT_GT(renamed, 250);
}

// Table ports carry the standard time of their place: the zone of their
// position in the time-zone boundary data (port-zones.csv), or a supplement
// row's. Figures are the standard times (hours.minutes) of the places' own
// state, province or region, as their governments keep them.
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
      {"PENSACOLA", -6, nullptr},
      {"JOHNSTON ATOLL", -10, nullptr},  // Hawaii time, set by the supplement
      // Moscow time on the Gulf of Finland and Luga Bay, west of the
      // meridian that Kaliningrad's zone fits better.
      {"PRIMORSK", 3, "PRIMORSK (RU) [+03:00]"},
      {"UST-LUGA", 3, "UST-LUGA (RU) [+03:00]"},
      {"REKA LUGA", 3, "REKA LUGA (RU) [+03:00]"},
      {"ST PETERSBURG", 3, nullptr},
      {"GAVAN VYSOTSK", 3, nullptr},
      // Ports near a state or province border, where the neighbour's zone
      // lies nearer or fits the longitude better.
      {"WEIPA (AU)", 10, "WEIPA (AU) [+10:00]"},                  // Queensland
      {"WYNDHAM (AU)", 8, "WYNDHAM (AU) [+08:00]"},                // Western Australia
      {"UNALASKA (US)", -9, "UNALASKA (US) [-09:00]"},             // Alaska
      {"DUTCH HARBOR (US)", -9, nullptr},                          // Alaska, 4 km away
      {"CALCITE (US)", -5, "CALCITE (US) [-05:00]"},               // Michigan
      {"BUKHTA VANINO (RU)", 10, nullptr},                         // Khabarovsk Krai
      {"SOVETSKAYA GAVAN (RU)", 10, nullptr},                      // 13 km away
      {"TERNATE (ID)", 9, "TERNATE (ID) [+09:00]"},                // North Maluku
      {"SANTAREM (BR)", -3, "SANTAREM (BR) [-03:00]"},             // Para
      // Saint-Martin: Atlantic time, under France's code (a supplement row).
      {"BAIE DU MARIGOT (FR)", -4, nullptr},
      {"JUNEAU (US)", -9, nullptr},                   // Alaska
      {"ADAK NAVAL AIR STATION (US)", -10, nullptr},  // Aleutians west of 169.5 W
      {"DULUTH (US)", -6, nullptr},                   // Minnesota
      {"MICHIGAN CITY (US)", -6, nullptr},            // Indiana's LaPorte County
      {"ST JOSEPH (US)", -5, nullptr},                // Michigan
      {"PORT ST JOE (US)", -5, nullptr},              // Florida's Gulf County coast
      {"PANAMA CITY (US)", -6, nullptr},              // Florida's Bay County
      {"SAN DIEGO (US)", -8, nullptr},
      {"PRINCE RUPERT (CA)", -8, nullptr},            // British Columbia
      {"CORNER BROOK (CA)", -3.30, "CORNER BROOK (CA) [-03:30]"},  // Newfoundland
      {"SEPT ILES (CA)", -5, nullptr},                // Quebec's North Shore
      {"GASPE (CA)", -5, nullptr},                    // Quebec
      {"BLANC SABLON (CA)", -4, nullptr},             // Quebec east of 63 W
      {"PANGNIRTUNG (CA)", -5, nullptr},              // Nunavut's Baffin Island
      {"TUKTOYAKTUK (CA)", -7, nullptr},              // Northwest Territories
      {"KORSAKOV (RU)", 11, nullptr},                 // Sakhalin
      {"PETROPAVLOVSK (RU)", 12, nullptr},            // Kamchatka
      {"PEVEK (RU)", 12, nullptr},                    // Chukotka
      {"DUDINKA (RU)", 7, nullptr},                   // Krasnoyarsk Krai
      {"KALININGRAD (RU)", 2, nullptr},
      {"PORT HEDLAND (AU)", 8, nullptr},              // Western Australia
      {"PORT ADELAIDE (AU)", 9.30, nullptr},          // South Australia
      {"CAIRNS (AU)", 10, nullptr},                   // Queensland
      {"HOBART (AU)", 10, nullptr},                   // Tasmania
      {"MANAUS (BR)", -4, nullptr},                   // Amazonas
      {"BELEM (BR)", -3, nullptr},                    // Para
      {"BALIKPAPAN (ID)", 8, nullptr},                // East Kalimantan
      {"PONTIANAK (ID)", 7, nullptr},                 // West Kalimantan
      {"JAYAPURA (ID)", 9, nullptr},                  // Papua
      {"BITUNG (ID)", 8, nullptr},                    // North Sulawesi
      {"MAZATLAN (MX)", -7, nullptr},                 // Sinaloa
      {"ENSENADA (MX)", -8, nullptr},                 // Baja California
      {"VERACRUZ (MX)", -6, nullptr},
      {"SAN MIGUEL DE COZUMEL (MX)", -5, nullptr},    // Quintana Roo
      {"RADA PUNTA ARENAS (CL)", -3, nullptr},        // Magallanes
      {"PUERTO WILLIAMS (CL)", -3, nullptr},          // Magallanes
      {"PUERTO CHACABUCO (CL)", -3, nullptr},         // Aysen, since 2025
      {"PUERTO CASTRO (CL)", -4, nullptr},            // Los Lagos (Chiloe)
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

// The folder of the system's time-zone database.
QString ZoneFolder() {
  const QString folder = qEnvironmentVariable("TZDIR");
  return folder.isEmpty() ? QStringLiteral("/usr/share/zoneinfo") : folder;
}

// The rows of a CSV file of data/ports (header skipped), split at commas.
QList<QStringList> DataFile(const QString& AName) {
  QList<QStringList> rows;
  QFile file(QStringLiteral(TM_SOURCE_DIR "/data/ports/") + AName);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
  QTextStream in(&file);
  in.readLine();
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (!line.trimmed().isEmpty()) rows.append(line.split(QLatin1Char(',')));
  }
  return rows;
}

// The port zone table that the build reads, checked against the system's zone
// database, which the build does not read: every zone that gives a port its
// time is one that zone.tab or zone1970.tab lists for the port's country (the
// latter lists Bangkok's zone for northern Vietnam), no sea zone, and its
// standard offset is the one the system's zone files give (the smaller of
// mid-January's and mid-July's 2025). A zone the system does not know (an
// older tzdata: no zone file, or no line of the zone tables) is left
// unchecked and named in the skip.
TEST(PortZoneTableTest, EveryZoneIsItsCountrysWithTheStandardOffsetOfTheZoneDatabase) {
  QHash<QString, QSet<QString>> listed;  // country code -> zones
  QSet<QString> tabled;                   // every zone of the tables
  for (const char* name : {"zone.tab", "zone1970.tab"}) {
    QFile file(ZoneFolder() + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
    QTextStream in(&file);
    while (!in.atEnd()) {
      const QStringList f = in.readLine().split(QLatin1Char('\t'));
      if (f.size() < 3 || f[0].startsWith(QLatin1Char('#'))) continue;
      for (const QString& code : f[0].split(QLatin1Char(','))) listed[code].insert(f[2]);
      tabled.insert(f[2]);
    }
  }
  if (listed.isEmpty()) GTEST_SKIP() << "no zone.tab under " << qPrintable(ZoneFolder()) << " (package tzdata)";

  // Country codes of the index records and the supplement's records; the
  // index records whose time a supplement row sets (their zone is not used).
  QHash<QString, QString> codes;  // index number, or the supplement's name
  for (const QStringList& f : DataFile("world-ports.csv")) codes.insert(f[0], f[2]);
  QSet<QString> setBySupplement;
  for (const QStringList& f : DataFile("ports-supplement.csv")) {
    if (f[4].isEmpty()) {
      setBySupplement.insert(f[0]);
    } else {
      codes.insert(f[1], f[2]);
    }
  }
  // Codes of the index that are no ISO country of the zone tables.
  const QHash<QString, QString> zoneCountries = {{"XR", "SJ"}, {"XU", "UM"}, {"QM", "UM"}, {"QW", "UM"}};

  const QDateTime winter(QDate(2025, 1, 15), QTime(12, 0), QTimeZone::utc());
  const QDateTime summer(QDate(2025, 7, 15), QTime(12, 0), QTimeZone::utc());
  const QRegularExpression offsetPattern(QStringLiteral("^([+-])(\\d\\d):(\\d\\d)$"));
  const QList<QStringList> rows = DataFile("port-zones.csv");
  ASSERT_EQ(rows.size(), DataRows("world-ports.csv", 3) + DataRows("ports-supplement.csv", 4));
  QStringList unknown;
  int checked = 0;
  for (const QStringList& f : rows) {
    ASSERT_EQ(f.size(), 5) << qPrintable(f.join(','));
    const QString port = f[0].isEmpty() ? f[1] : f[0];
    if (setBySupplement.contains(f[0])) continue;
    ASSERT_TRUE(codes.contains(port)) << qPrintable(f.join(','));
    const QString code = zoneCountries.value(codes.value(port), codes.value(port));
    const QString zoneName = f[2];
    const QRegularExpressionMatch offset = offsetPattern.match(f[3]);
    ASSERT_TRUE(offset.hasMatch()) << qPrintable(f.join(','));
    const int seconds = (offset.captured(1) == "-" ? -1 : 1) *
                        (offset.captured(2).toInt() * 3600 + offset.captured(3).toInt() * 60);
    const QTimeZone zone(zoneName.toLatin1());
    if (!zone.isValid() || (!tabled.contains(zoneName) && !zoneName.startsWith("Etc/"))) {
      unknown << QStringLiteral("%1 (%2)").arg(zoneName, f[1]);
      continue;
    }
    EXPECT_FALSE(zoneName.startsWith("Etc/")) << qPrintable(f.join(','));
    EXPECT_TRUE(listed.value(code).contains(zoneName))
        << qPrintable(f.join(',')) << ": not a zone of " << qPrintable(code) << " (zone.tab)";
    EXPECT_EQ(seconds, std::min(zone.offsetFromUtc(winter), zone.offsetFromUtc(summer)))
        << qPrintable(f.join(','));
    ++checked;
  }
  EXPECT_GT(checked, 3600 - unknown.size());
  if (!unknown.isEmpty())
    GTEST_SKIP() << "the system's time-zone database (" << qPrintable(ZoneFolder())
                 << ") does not know " << unknown.size() << " zone(s) of the table, left unchecked: "
                 << qPrintable(unknown.join(", ")) << "; tzdata 2025b or later knows them";
}

// Seconds east of UTC of a record's time zone (hours.minutes).
int ZoneSeconds(double AZone) {
  const double hours = std::fabs(AZone);
  const int whole = int(hours), minutes = int(std::lround((hours - whole) * 100));
  return (AZone < 0 ? -1 : 1) * (whole * 3600 + minutes * 60);
}

// The standard offsets (seconds east of UTC, the smaller of mid-January's and
// mid-July's) of every country's zones, as the system's zone table (zone.tab)
// lists them.
QHash<QString, QSet<int>> CountryOffsets() {
  const QString folder = ZoneFolder();
  const QDateTime winter(QDate(2025, 1, 15), QTime(12, 0), QTimeZone::utc());
  const QDateTime summer(QDate(2025, 7, 15), QTime(12, 0), QTimeZone::utc());
  QHash<QString, QSet<int>> offsets;
  QFile file(folder + QStringLiteral("/zone.tab"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return offsets;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QStringList f = in.readLine().split(QLatin1Char('\t'));
    if (f.size() < 3 || f[0].startsWith(QLatin1Char('#'))) continue;
    const QTimeZone zone(f[2].toLatin1());
    if (!zone.isValid()) continue;
    offsets[f[0]].insert(std::min(zone.offsetFromUtc(winter), zone.offsetFromUtc(summer)));
  }
  return offsets;
}

double DistanceKm(const _PTD_PORT& A, const _PTD_PORT& B) {
  constexpr double radian = std::numbers::pi / 180;
  const double dLat = (B.Latitude - A.Latitude) * radian, dLon = (B.Longitude - A.Longitude) * radian;
  const double h = std::pow(std::sin(dLat / 2), 2) + std::cos(A.Latitude * radian) *
                                                         std::cos(B.Latitude * radian) *
                                                         std::pow(std::sin(dLon / 2), 2);
  return 2 * 6371.0088 * std::asin(std::min(1.0, std::sqrt(h)));
}

// Over the whole table: every port keeps a standard time that one of its
// country's zones keeps, and ports of one country close to each other keep
// the same one, but across the zone borders listed here.
TEST_F(GeneratedTableTest, EveryPortKeepsAZoneOfItsCountryAndItsNeighbours) {
  const QHash<QString, QSet<int>> offsets = CountryOffsets();
  // Australia: +08:00, +08:45 (Eucla), +09:30, +10:00, +10:30 (Lord Howe Island).
  ASSERT_EQ(offsets.value("AU"), (QSet<int>{28800, 31500, 34200, 36000, 37800}));
  // Codes of the index that are no ISO country of the zone tables, and
  // records of a territory that the index lists under another country.
  const QHash<QString, QString> codes = {{"XR", "SJ"}, {"XU", "UM"}, {"QM", "UM"}, {"QW", "UM"}};
  const QHash<int, QString> territories = {
      {11360, "MF"},  // BAIE DU MARIGOT: Saint-Martin, under France's code
      {56325, "US"},  // JOHNSTON ATOLL: keeps Hawaii time
  };
  for (int i = 0; i < file_.RecordCount(); ++i) {
    const _PTD_PORT& port = *file_.GetRecord(i);
    QString code = QString::fromLatin1(port.CountryCode2);
    code = territories.value(port.ID, codes.value(code, code));
    EXPECT_TRUE(offsets.value(code).contains(ZoneSeconds(port.TimeZone)))
        << port.Name << " (" << port.CountryCode2 << ") " << double(port.TimeZone);
  }

  // Real zone borders within 60 km (index numbers).
  const struct {
    int First, Second;
    const char* Reason;
  } borders[] = {
      {4740, 4750, "ST JOSEPH, Michigan (Eastern) - MICHIGAN CITY, Indiana's LaPorte County (Central)"},
      {8740, 8750, "PORT ST JOE, Florida's Gulf County coast (Eastern) - PANAMA CITY, Bay County (Central)"},
  };
  QSet<QPair<int, int>> listed;
  for (const auto& b : borders) listed.insert({std::min(b.First, b.Second), std::max(b.First, b.Second)});
  QSet<QPair<int, int>> found;
  for (int i = 0; i < file_.RecordCount(); ++i) {
    const _PTD_PORT& a = *file_.GetRecord(i);
    for (int j = i + 1; j < file_.RecordCount(); ++j) {
      const _PTD_PORT& b = *file_.GetRecord(j);
      if (std::fabs(a.Latitude - b.Latitude) > 0.6 || std::strcmp(a.CountryCode2, b.CountryCode2) != 0 ||
          a.TimeZone == b.TimeZone || DistanceKm(a, b) > 60)
        continue;
      const QPair<int, int> pair{std::min(a.ID, b.ID), std::max(a.ID, b.ID)};
      found.insert(pair);
      EXPECT_TRUE(listed.contains(pair)) << a.Name << " " << double(a.TimeZone) << " and " << b.Name
                                         << " " << double(b.TimeZone) << " (" << a.CountryCode2
                                         << "), " << DistanceKm(a, b) << " km apart";
    }
  }
  // A listed border that the table no longer shows is a stale entry.
  for (const auto& b : borders)
    EXPECT_TRUE(found.contains({std::min(b.First, b.Second), std::max(b.First, b.Second)})) << b.Reason;
}

}  // namespace
