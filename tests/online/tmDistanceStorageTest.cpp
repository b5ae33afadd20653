// With the route object installed, a workbook keeps its route enciphered in the route
// column of the file and reads it back into the same legs.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/crypto/RC4.h"
#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"
#include "online/route/tmDistance.h"
#include "platform/tmAnsiCodePage.h"
#include "storage/sqldb/tmSQLDBManagement.h"
#include "storage/sqldb/tmSQLiteApi.h"
#include "tmOnlineTestSupport.h"

using namespace tmonlinetest;

namespace {

// The route column of the first sheet, read with the SQLite API.
QByteArray StoredRoute(const QString& APath) {
  sqlite3* db = nullptr;
  QByteArray bytes;
  if (sqlite3_open(APath.toUtf8().constData(), &db) == SQLITE_OK) {
    const QByteArray key = TtmSQLDBManagement::EncryptionKey().toUtf8();
    sqlite3_key(db, key.constData(), int(key.size()));
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT PORT_DISTANCE FROM TM_SHEET;", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      bytes = QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                         sqlite3_column_bytes(statement, 0));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return bytes;
}

class DistanceStorage : public ::testing::Test {
 protected:
  void SetUp() override { TtmDistanceObject::SetFactory(TtmDistance::Factory()); }
  void TearDown() override { TtmDistanceObject::SetFactory({}); }
  QTemporaryDir dir_;
};

TEST_F(DistanceStorage, SavedRouteReopensWithTheSameLegs) {
  const std::vector<_DISTANCE_DATA> legs = {
      Leg("ROTTERDAM", "SUEZ CANAL (RP)",
          {Point(1, "ROTTERDAM", 51.95, 4.05), Point(2, "", 36.0, -5.6),
           Point(3, "SUEZ CANAL (RP)", 30.5, 32.35)}),
      Leg("SUEZ CANAL (RP)", "SINGAPORE",
          {Point(3, "SUEZ CANAL (RP)", 30.5, 32.35), Point(5, "SINGAPORE", 1.26, 103.83)})};
  TtmrWorkBookData workbook = TtmWorkBookDataUtility::NewData(1, 0);
  TtmDistanceHandle& distance = workbook.SheetList[0].PortSectionData.Distance;
  ASSERT_NE(dynamic_cast<TtmDistance*>(distance.get()), nullptr);
  distance->SetText(RDMLText(legs));

  const QString path = dir_.filePath("route.tmd3");
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &workbook, 3210));
  // The column holds the ANSI text under RC4 with the route key.
  EXPECT_EQ(RC4::RC4Crypt("quarnfelbodix!@#872", StoredRoute(path)),
            tmplatform::StringToAnsi(RDMLText(legs)));

  TtmrWorkBookData loaded;
  ASSERT_TRUE(TtmSQLDBManagement::LoadData(&loaded, path, 3210));
  ASSERT_EQ(loaded.SheetList.size(), 1u);
  auto* route = dynamic_cast<TtmDistance*>(loaded.SheetList[0].PortSectionData.Distance.get());
  ASSERT_NE(route, nullptr);
  EXPECT_EQ(route->GetText(), RDMLText(legs));
  ASSERT_TRUE(route->ParseText());
  ASSERT_EQ(route->Count(), 2);
  EXPECT_EQ(route->GetItem(0), legs[0]);
  EXPECT_EQ(route->GetItem(1), legs[1]);
}

}  // namespace
