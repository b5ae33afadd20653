// With the route object installed, the route column of an older (schema 3000) workbook
// gives the route's legs, whether it holds the route text under RC4 or in plain form;
// bytes that hold no route fail the load and leave the file as it was.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/crypto/RC4.h"
#include "common/runtime/tmError.h"
#include "model/tmModelDataType.h"
#include "online/route/tmDistance.h"
#include "platform/tmAnsiCodePage.h"
#include "storage/sqldb/tmSQLDBManagement.h"
#include "storage/sqldb/tmSQLiteApi.h"
#include "tmOnlineTestSupport.h"

using namespace tmonlinetest;

namespace {

// A plain schema-3000 file that has only a few columns of its sheet table; loading
// completes the rest. Each route is one sheet's XML_Data.
void MakeOldWorkbook(const QString& APath, const std::vector<QByteArray>& ARoutes) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(APath.toUtf8().constData(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE Vessel_Manager (SHEET_IDX INTEGER NOT NULL, SHEET_ORD INTEGER "
                         "NULL, XML_Data BLOB NULL, CONSTRAINT PK_Vessel_Manager PRIMARY KEY "
                         "(SHEET_IDX));",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO Vessel_Manager VALUES (?, ?, ?);", -1, &insert,
                               nullptr),
            SQLITE_OK);
  for (std::size_t i = 0; i < ARoutes.size(); ++i) {
    sqlite3_bind_int(insert, 1, int(i + 1));
    sqlite3_bind_int(insert, 2, int(i + 1));
    sqlite3_bind_blob(insert, 3, ARoutes[i].constData(), int(ARoutes[i].size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

int TableCount(const QString& APath) {
  sqlite3* db = nullptr;
  int count = -1;
  if (sqlite3_open(APath.toUtf8().constData(), &db) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table';", -1,
                           &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return count;
}

class DistanceStorage3000 : public ::testing::Test {
 protected:
  void SetUp() override {
    TtmDistanceObject::SetFactory(TtmDistance::Factory());
    GlobalError.Clear();
  }
  void TearDown() override { TtmDistanceObject::SetFactory({}); }
  QTemporaryDir dir_;
};

TEST_F(DistanceStorage3000, RouteColumnGivesTheLegs) {
  const std::vector<_DISTANCE_DATA> legs = {
      Leg("ROTTERDAM", "SINGAPORE",
          {Point(1, "ROTTERDAM", 51.95, 4.05), Point(2, "", 36.0, -5.6),
           Point(3, "SINGAPORE", 1.26, 103.83)})};
  const QByteArray ansi = tmplatform::StringToAnsi(RDMLText(legs));
  const QString path = dir_.filePath("old.tmd");
  // Sheet 1 under RC4 with the route key, sheet 2 plain, sheet 3 without a route.
  MakeOldWorkbook(path, {RC4::RC4Crypt("quarnfelbodix!@#872", ansi), ansi, QByteArray()});
  ASSERT_EQ(TtmSQLDBManagement::GetFileVersion(path), 3000);
  TtmrWorkBookData workbook;
  ASSERT_TRUE(TtmSQLDBManagement::LoadData(&workbook, path, 3000))
      << GlobalError.GetMessage().toStdString();
  ASSERT_EQ(workbook.SheetList.size(), 3u);
  for (std::size_t i = 0; i < 2; ++i) {
    auto* route = dynamic_cast<TtmDistance*>(workbook.SheetList[i].PortSectionData.Distance.get());
    ASSERT_NE(route, nullptr);
    ASSERT_TRUE(route->ParseText()) << i;
    ASSERT_EQ(route->Count(), 1) << i;
    EXPECT_EQ(route->GetItem(0), legs[0]) << i;
  }
  EXPECT_EQ(workbook.SheetList[2].PortSectionData.Distance->GetText(), QString());
}

TEST_F(DistanceStorage3000, BytesWithoutARouteFailTheLoad) {
  const QString path = dir_.filePath("broken.tmd");
  // Deciphered, these bytes are no XML at all.
  MakeOldWorkbook(path, {QByteArray(), QByteArrayLiteral("\x01\x02\x03 not a route")});
  TtmrWorkBookData workbook;
  EXPECT_FALSE(TtmSQLDBManagement::LoadData(&workbook, path, 3000));
  EXPECT_TRUE(GlobalError.GetMessage().contains(QLatin1String("Vessel_Manager")));
  EXPECT_TRUE(GlobalError.GetMessage().contains(QLatin1String("row 2")));
  // The completion went with the failed read: the file still has its one table.
  EXPECT_EQ(TableCount(path), 1);
}

}  // namespace
