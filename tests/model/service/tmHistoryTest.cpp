/*
 * Follows cargo items from the history model through the history service and TtmDBService into a
 * fake database storage. The model collects items in memory, and a save writes those not yet
 * written and then trims the stored rows to the limit. DBCount ties the two sides together by
 * telling how many of the model's items are already stored. The workbook's file version has to be
 * set before a save, since it decides whether history is written at all.
 */
#include "model/service/tmDBService.h"
#include "model/service/tmHistoryModel.h"
#include "model/service/tmHistoryService.h"
#include "model/tmDataUtility.h"
#include "tmServiceFakes.h"

#include <gtest/gtest.h>

using namespace tmservicetest;

namespace {

TtmrCargoItemData Cargo(const QString& AName) {
  TtmrCargoItemData item = TtmCargoItemDataUtility::NewData();
  item.Name = AName;
  return item;
}

class HistoryTest : public ::testing::Test {
 protected:
  // Wired from the storage upwards. There is no XML storage, because history goes to the database
  // one.
  HistoryTest() {
    db.SetSQLDB(&storage);
    service.SetDB(&db);
    model.SetService(&service);
  }

  // What the workbook model does after a workbook save.
  bool SaveAfterWorkbook(int AFileVersion) {
    // Data() leaves the lists out and SetData() ignores them, so this round trip changes the
    // version and leaves the recorded items alone.
    TtmrHistoryData data = model.Data();
    data.Version = AFileVersion;
    model.SetData(data);
    return model.SaveData(QStringLiteral("/history.db"));
  }

  FakeStorage storage;
  TtmDBService db;
  TtmHistoryService service;
  TtmHistoryModel model;
};

TEST_F(HistoryTest, DataNeverExposesOrReplacesTheModelsLists) {
  model.AddItemData(Cargo(QStringLiteral("Coal")));
  TtmrHistoryData data = model.Data();
  EXPECT_TRUE(data.CargoItemList.empty());
  EXPECT_TRUE(data.HistoryList.empty());

  // The two items offered here are ignored and the count stays 1, while a plain field such as MV
  // is taken over.
  data.CargoItemList = {Cargo(QStringLiteral("Grain")), Cargo(QStringLiteral("Ore"))};
  data.History.MV = QStringLiteral("Mavrel Star");
  model.SetData(data);
  EXPECT_EQ(model.ItemListCount(), 1);
  EXPECT_EQ(model.LastItemData().Name, QStringLiteral("Coal"));
  EXPECT_EQ(model.Data().History.MV, QStringLiteral("Mavrel Star"));
}

TEST_F(HistoryTest, EmptyListHasFirstIndexZeroAndNoLastItem) {
  EXPECT_EQ(model.ItemListCount(), 0);
  EXPECT_EQ(model.FirstItemIndex(), 0);
  // The last index is the count less one, so a loop from first to last does not run on an empty
  // list. Asking for an item then gives a default one.
  EXPECT_EQ(model.LastItemIndex(), -1);
  EXPECT_TRUE(model.FirstItemData() == TtmrCargoItemData{});
  EXPECT_TRUE(model.LastItemData() == TtmrCargoItemData{});

  model.AddItemData(Cargo(QStringLiteral("Coal")));
  model.AddItemData(Cargo(QStringLiteral("Ore")));
  EXPECT_EQ(model.FirstItemData().Name, QStringLiteral("Coal"));
  EXPECT_EQ(model.LastItemData().Name, QStringLiteral("Ore"));
  EXPECT_EQ(model.LastItemIndex(), 1);
}

TEST_F(HistoryTest, EachCargoIsWrittenOnceAcrossSaves) {
  model.AddItemData(Cargo(QStringLiteral("Coal")));
  model.AddItemData(Cargo(QStringLiteral("Ore")));
  ASSERT_TRUE(SaveAfterWorkbook(3210));
  EXPECT_EQ(storage.RowsWritten, 2);
  EXPECT_EQ(model.Data().DBCount, 2);

  // Nothing recorded since: the second save writes nothing.
  ASSERT_TRUE(SaveAfterWorkbook(3210));
  EXPECT_EQ(storage.RowsWritten, 2);

  // Two of the three items are already stored, so just the third is written and the total goes
  // from 2 to 3.
  model.AddItemData(Cargo(QStringLiteral("Grain")));
  ASSERT_TRUE(SaveAfterWorkbook(3210));
  EXPECT_EQ(storage.RowsWritten, 3);
  EXPECT_EQ(storage.HistoryRows.back(), QStringLiteral("Grain"));
}

TEST_F(HistoryTest, XMLFormatWorkbookWritesNoHistory) {
  model.AddItemData(Cargo(QStringLiteral("Coal")));
  EXPECT_FALSE(SaveAfterWorkbook(2999));
  EXPECT_EQ(storage.RowsWritten, 0);
  // A refused save must not move the count, or the item would be passed over by the next save that
  // works.
  EXPECT_EQ(model.Data().DBCount, 0);

  // A service without a database and no service at all both make the save fail instead of
  // crashing.
  TtmHistoryService unwired;
  model.SetService(&unwired);
  EXPECT_FALSE(SaveAfterWorkbook(3210));
  model.SetService(nullptr);
  EXPECT_FALSE(SaveAfterWorkbook(3210));
}

// Nothing in the program sets the limit: the model starts with one, so that a save
// never empties the history, and a record without a limit does not take it away.
TEST_F(HistoryTest, HistoryKeepsItsNewestRowsUpToTheLimit) {
  EXPECT_EQ(model.LimitCount(), 1000);
  // Items "0" to "1004" are five more than the limit, so "0" to "4" are dropped and "5" becomes
  // the oldest row.
  for (int i = 0; i < 1005; ++i) model.AddItemData(Cargo(QString::number(i)));
  ASSERT_TRUE(SaveAfterWorkbook(3210));
  ASSERT_EQ(storage.HistoryRows.size(), 1000u);
  EXPECT_EQ(storage.HistoryRows.front(), QStringLiteral("5"));

  TtmrHistoryData data = model.Data();
  data.LimitCount = 0;
  model.SetData(data);
  // Neither 0 in the record nor a negative number here replaces the limit, which stays at 1000.
  model.SetLimitCount(-3);
  EXPECT_EQ(model.LimitCount(), 1000);
  model.AddItemData(Cargo(QStringLiteral("new")));
  ASSERT_TRUE(SaveAfterWorkbook(3210));
  EXPECT_EQ(storage.HistoryRows.size(), 1000u);
  EXPECT_EQ(storage.HistoryRows.back(), QStringLiteral("new"));

  // A lower limit takes effect at the next save, which cuts the 1000 stored rows to the newest
  // two.
  model.SetLimitCount(2);
  model.AddItemData(Cargo(QStringLiteral("newer")));
  ASSERT_TRUE(SaveAfterWorkbook(3210));
  EXPECT_EQ(storage.HistoryRows, (std::vector<QString>{QStringLiteral("new"), QStringLiteral("newer")}));
}

TEST(HistoryDataUtilityTest, NewDataHoldsFreshCargoItems) {
  const TtmrHistoryData data = TtmHistoryDataUtility::NewData(2);
  ASSERT_EQ(data.CargoItemList.size(), 2u);
  EXPECT_FALSE(data.CargoItemList[0].Status.UID.isEmpty());
  EXPECT_NE(data.CargoItemList[0].Status.UID, data.CargoItemList[1].Status.UID);
  EXPECT_TRUE(data.HistoryList.empty());
}

}  // namespace
