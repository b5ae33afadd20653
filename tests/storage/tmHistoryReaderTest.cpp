// The history rows of a vessel or cargo, read back from a file written by
// SaveHistory: newest first, the name bound (an apostrophe is just a letter),
// encrypted files read too, and a missing or foreign file gives no rows.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"
#include "storage/sqldb/tmHistoryReader.h"
#include "storage/sqldb/tmSQLDBManagement.h"
#include "storage/sqldb/tmSQLiteApi.h"
#include "tmStorageTestSupport.h"

namespace {

TtmrCargoItemData Entry(const QString& AMV, const QString& ACargo, double AModified) {
  TtmrCargoItemData cargo = TtmCargoItemDataUtility::NewData();
  cargo.MV = AMV;
  cargo.Name = ACargo;
  cargo.Account = QStringLiteral("ACME");
  cargo.Address = 0.0125;
  cargo.LoadingPort.Name = QStringLiteral("TOKYO");
  cargo.LoadingPort.ZoneTime = 9.0 / 24;
  cargo.Quantity.Value = 50000;
  cargo.LoadingTime = 41822.4375;  // 2014-07-02 10:30
  cargo.Status.Modify.Time = AModified;
  return cargo;
}

void Save(const QString& APath, const std::vector<TtmrCargoItemData>& AEntries) {
  TtmrHistoryData history;
  history.LimitCount = 1000;
  history.CargoItemList = AEntries;
  ASSERT_TRUE(TtmSQLDBManagement::SaveHistory(APath, &history, 3218));
}

QStringList Cargoes(const std::vector<TtmrHistoryRow>& ARows) {
  QStringList names;
  for (const TtmrHistoryRow& row : ARows) names << row.Cargo;
  return names;
}

TEST(HistoryReader, RowsOfOneNameNewestFirst) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("user.hdb"));
  // Saved in two runs, the newest modification in the middle of the first.
  Save(path, {Entry("O'NEIL", "COAL", 100), Entry("O'NEIL", "GRAIN", 300),
              Entry("ONEIL", "ORE", 400)});
  Save(path, {Entry("O'NEIL", "SUGAR", 200)});

  const std::vector<TtmrHistoryRow> rows =
      TtmHistoryReader::Read(path, TtmeHistoryKind::tmeHkVessel, QStringLiteral("O'NEIL"));
  EXPECT_EQ(Cargoes(rows), (QStringList{"GRAIN", "SUGAR", "COAL"}));
  ASSERT_FALSE(rows.empty());
  const TtmrHistoryRow& first = rows.front();
  EXPECT_EQ(first.MV, "O'NEIL");
  EXPECT_EQ(first.Account, "ACME");
  EXPECT_DOUBLE_EQ(first.Address, 0.0125);
  EXPECT_EQ(first.LoadingPort.Name, "TOKYO");
  EXPECT_DOUBLE_EQ(first.LoadingPort.ZoneTime, 9.0 / 24);
  EXPECT_DOUBLE_EQ(first.Quantity, 50000);
  EXPECT_DOUBLE_EQ(first.LoadingTime, 41822.4375);
  EXPECT_DOUBLE_EQ(first.ModifyTime, 300);

  // By cargo: the rows of every vessel with that cargo.
  EXPECT_EQ(TtmHistoryReader::Read(path, TtmeHistoryKind::tmeHkCargo, QStringLiteral("ORE")).size(),
            1u);
  // A name made to break a pasted statement only matches itself.
  EXPECT_TRUE(TtmHistoryReader::Read(path, TtmeHistoryKind::tmeHkVessel,
                                     QStringLiteral("x' OR '1'='1"))
                  .empty());
}

TEST(HistoryReader, EncryptedFileReads) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("user.hdb"));
  const QString plain = dir.filePath(QStringLiteral("plain.hdb"));
  Save(plain, {Entry("MARU", "COAL", 1)});
  // The same history under the workbook key.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(plain.toUtf8().constData(), &db), SQLITE_OK);
  const QByteArray attach = "ATTACH DATABASE '" + path.toUtf8() + "' AS enc KEY '" +
                            tmstoragetest::WorkBookKey() + "';";
  ASSERT_EQ(sqlite3_exec(db, attach.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "SELECT sqlcipher_export('enc');", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_exec(db, "DETACH DATABASE enc;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  ASSERT_FALSE(tmstoragetest::ReadFile(path).startsWith("SQLite format 3"));
  EXPECT_EQ(Cargoes(TtmHistoryReader::Read(path, TtmeHistoryKind::tmeHkVessel, "MARU")),
            QStringList{"COAL"});
}

TEST(HistoryReader, MissingOrForeignFileGivesNoRows) {
  QTemporaryDir dir;
  EXPECT_TRUE(TtmHistoryReader::Read(dir.filePath("none.hdb"), TtmeHistoryKind::tmeHkVessel, "A")
                  .empty());
  const QString junk = dir.filePath(QStringLiteral("junk.hdb"));
  QFile file(junk);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(4096, 'x'));
  file.close();
  EXPECT_TRUE(TtmHistoryReader::Read(junk, TtmeHistoryKind::tmeHkVessel, "A").empty());
}

}  // namespace
