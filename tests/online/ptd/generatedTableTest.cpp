// The port table that the build generates from the World Port Index extract
// and the supplement under data/.

#include "online/ptd/mvPTDFile.h"
#include "online/ptd/tmPTD.h"

#include <QFile>
#include <QSet>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

int DataRows(const QString& AName) {
  QFile file(QStringLiteral(TM_SOURCE_DIR "/data/ports/") + AName);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return -1;
  QTextStream in(&file);
  in.readLine();  // header
  int rows = 0;
  while (!in.atEnd())
    if (!in.readLine().trimmed().isEmpty()) ++rows;
  return rows;
}

class GeneratedTableTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(file_.LoadFromFile(QStringLiteral(TM_PROGRAM_DIR "/ports.ptd"), false)); }
  TmvPTDFile file_;
};

TEST_F(GeneratedTableTest, HoldsOneRecordPerRowOfExtractAndSupplement) {
  const int extract = DataRows("world-ports.csv");
  const int supplement = DataRows("ports-supplement.csv");
  ASSERT_GT(extract, 3000);
  EXPECT_EQ(file_.RecordCount(), extract + supplement);
}

TEST_F(GeneratedTableTest, KnownPortsAndCanals) {
  const _PTD_PORT* rotterdam = file_.GetPort("ROTTERDAM");
  ASSERT_NE(rotterdam, nullptr);
  EXPECT_NEAR(rotterdam->Latitude, 51.9, 1e-9);
  EXPECT_NEAR(rotterdam->Longitude, 4.483333, 1e-9);
  EXPECT_STREQ(rotterdam->CountryCode2, "NL");
  // trunc((4.483333 + 7.5) / 15) = trunc(0.80) = 0.
  EXPECT_EQ(double(rotterdam->TimeZone), 0.0);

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

}  // namespace
