#include "model/tools/tmCalculatorModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TtmrPortItemData FactorHolidayItem() {
  TtmrPortItemData item = TtmPortItemDataUtility::NewData(2);
  auto& laytime = item.LayTimeData;
  laytime.Charter.Quantity = 14000;
  laytime.LayTimeCalculator.Rate.Actual.Rate = 1000;
  laytime.LayTimeCalculator.HoliDay.HoliDayType = TtmeHoliDayType::tmeHtFactor;
  laytime.LayTimeCalculator.HoliDay.Factor = 1;
  laytime.LayTimeCalculator.HoliDay.Day = 5;
  return item;
}

// The handler the sheet model registers: records what it is given.
struct RecordingHandler {
  int Calls = 0;
  bool LastIsApply = false;
  TtmrPortItemData LastData;
  TtmLayTimeModelEvent Event() {
    return [this](const TtmrPortItemData* AData, bool AIsApply) {
      ++Calls;
      LastIsApply = AIsApply;
      if (AData) LastData = *AData;
      return true;
    };
  }
};

TEST(CalculatorModel, ApplyNeedsAFeedingAndGoesThroughTheHandler) {
  TtmLayTimeModel model;
  RecordingHandler handler;
  EXPECT_FALSE(model.SetModelEvent(nullptr));
  ASSERT_TRUE(model.SetModelEvent(handler.Event()));
  EXPECT_FALSE(model.Apply(true));
  EXPECT_EQ(handler.Calls, 0);
  EXPECT_FALSE(model.SetModelEvent(nullptr));  // the stored handler stays

  const TtmrPortItemData fed = FactorHolidayItem();
  ASSERT_TRUE(model.SetApplyData(&fed, 3151));
  TtmrPortItemData edited = model.Data();
  edited.Rate = 42;
  model.SetData(edited);
  ASSERT_TRUE(model.Apply(true));
  EXPECT_EQ(handler.Calls, 1);
  EXPECT_TRUE(handler.LastIsApply);
  EXPECT_EQ(handler.LastData.Rate, 42);
}

TEST(CalculatorModel, WithoutHandlerApplyRebasesOrRestores) {
  TtmLayTimeModel model;
  const TtmrPortItemData fed = FactorHolidayItem();
  ASSERT_TRUE(model.SetApplyData(&fed, 3100));
  TtmrPortItemData edited = model.Data();
  edited.Rate = 42;
  model.SetData(edited);
  // Back to the origin: the edit is gone.
  ASSERT_TRUE(model.Apply(false));
  EXPECT_EQ(model.Data().Rate, 0);
  // Re-based on the edit: applying False afterwards keeps it.
  model.SetData(edited);
  ASSERT_TRUE(model.Apply(true));
  ASSERT_TRUE(model.Apply(false));
  EXPECT_EQ(model.Data().Rate, 42);
  // The version fed first stays when a feeding gives none.
  EXPECT_EQ(model.Version(), 3100);
}

TEST(CalculatorModel, WritesKeepTheStatusBlockAndCommit) {
  TtmLayTimeModel model;
  const TtmrPortItemData fed = FactorHolidayItem();
  ASSERT_TRUE(model.SetApplyData(&fed, 3151));
  const int count = model.UpdateCount();
  TtmrPortItemData other = TtmPortItemDataUtility::NewData();
  other.Rate = 7;
  other.Status.Create.User = "someone";
  ASSERT_NE(other.Status.UID, fed.Status.UID);
  model.SetData(other);
  EXPECT_EQ(model.Data().Rate, 7);
  EXPECT_EQ(model.Data().Status, fed.Status);
  EXPECT_EQ(model.UpdateCount(), count + 1);
}

TEST(CalculatorModel, BracketCommitsOnceAtItsEnd) {
  TtmLayTimeModel model;
  const TtmrPortItemData fed = FactorHolidayItem();
  ASSERT_TRUE(model.SetApplyData(&fed, 3151));
  const int count = model.UpdateCount();
  ASSERT_TRUE(model.BeginUpdate());
  TtmrPortItemData edited = model.Data();
  edited.Rate = 1;
  model.SetData(edited);
  edited.Charge = 2;
  model.SetData(edited);
  EXPECT_TRUE(model.Update(true));
  EXPECT_EQ(model.UpdateCount(), count);
  EXPECT_EQ(model.Data().Charge, 2);
  ASSERT_TRUE(model.EndUpdate(true));
  EXPECT_EQ(model.UpdateCount(), count + 1);
  EXPECT_EQ(model.Data().Rate, 1);

  // A bracket closed without committing drops its edits.
  ASSERT_TRUE(model.BeginUpdate());
  edited.Rate = 99;
  model.SetData(edited);
  EXPECT_TRUE(model.EndUpdate(false));
  EXPECT_EQ(model.Data().Rate, 1);
  EXPECT_EQ(model.UpdateCount(), count + 1);
}

TEST(CalculatorModel, CalculatesByTheFedDataVersion) {
  TtmLayTimeModel model;
  const TtmrPortItemData fed = FactorHolidayItem();
  ASSERT_TRUE(model.SetApplyData(&fed, 3151));
  const int count = model.UpdateCount();
  // No service: nothing calculated, nothing committed.
  EXPECT_FALSE(model.CalculateData());
  EXPECT_EQ(model.UpdateCount(), count);
  EXPECT_EQ(model.Data(), fed);

  TtmLayTimeService service;
  model.SetService(&service);
  ASSERT_TRUE(model.CalculateData());
  EXPECT_DOUBLE_EQ(model.Data().LayTimeData.LayTimeCalculator.HoliDay.Day, 2);

  TtmLayTimeModel v3000;
  v3000.SetService(&service);
  ASSERT_TRUE(v3000.SetApplyData(&fed, 3000));
  ASSERT_TRUE(v3000.CalculateData());
  EXPECT_DOUBLE_EQ(v3000.Data().LayTimeData.LayTimeCalculator.HoliDay.Day, 5);
}

TEST(CalculatorModel, ClearDataKeepsTheIdentity) {
  TtmLinerTermModel model;
  TtmrCargoItemData fed = TtmCargoItemDataUtility::NewData();
  fed.Name = "ore";
  fed.Quantity.Value = 1000;
  ASSERT_TRUE(model.SetApplyData(&fed, 3151));
  ASSERT_TRUE(model.ClearData());
  EXPECT_TRUE(model.Data().Name.isEmpty());
  EXPECT_EQ(model.Data().Status.UID, fed.Status.UID);
}

// ---------------------------------------------------------------------------------
// Item lists

std::vector<QString> Names(const TtmOtherExpenseModel& AModel) {
  std::vector<QString> names;
  for (int i = 0; i < AModel.ItemListCount(); ++i) names.push_back(AModel.GetItemData(i).Name);
  return names;
}

TEST(ItemListModel, IndexesAndEmptyLists) {
  TtmOtherExpenseModel model;
  EXPECT_EQ(model.FirstItemIndex(), -1);  // nothing fed: no list
  EXPECT_EQ(model.LastItemIndex(), -1);
  const TtmrOtherExpenseData empty = TtmOtherExpenseDataUtility::NewData(0);
  ASSERT_TRUE(model.SetApplyData(&empty, 3151));
  EXPECT_EQ(model.FirstItemIndex(), 0);
  EXPECT_EQ(model.LastItemIndex(), -1);
  EXPECT_EQ(model.FirstItemData(), TtmrItemData{});
  EXPECT_FALSE(model.DeleteItemData(0));
  EXPECT_FALSE(model.InsertItemData(0));
  const int count = model.UpdateCount();
  model.SetLastItemData({{}, {}, "ignored", 1});
  EXPECT_EQ(model.ItemListCount(), 0);
  EXPECT_EQ(model.UpdateCount(), count);
}

TEST(ItemListModel, EditsTheListItemByItem) {
  TtmOtherExpenseModel model;
  TtmrOtherExpenseData fed = TtmOtherExpenseDataUtility::NewData(3);
  fed.List[0].Name = "a";
  fed.List[1].Name = "b";
  fed.List[2].Name = "c";
  ASSERT_TRUE(model.SetApplyData(&fed, 3151));

  EXPECT_FALSE(model.InsertItemData(3));  // at the count: use AddItemData
  EXPECT_EQ(Names(model), (std::vector<QString>{"a", "b", "c"}));
  ASSERT_TRUE(model.MoveItemData(2, 0));
  EXPECT_EQ(Names(model), (std::vector<QString>{"c", "a", "b"}));
  EXPECT_FALSE(model.MoveItemData(0, 3));
  ASSERT_TRUE(model.InsertItemData(1));
  ASSERT_TRUE(model.AddItemData());
  EXPECT_EQ(Names(model), (std::vector<QString>{"c", "", "a", "b", ""}));
  ASSERT_TRUE(model.DeleteItemData(1));
  EXPECT_EQ(Names(model), (std::vector<QString>{"c", "a", "b", ""}));

  // Writing an item keeps its identity; clearing keeps it too.
  const QString uid = model.FirstItemData().Status.UID;
  model.SetFirstItemData({TtmItemDataUtility::NewData().Status, {}, "cargo claims", 250});
  EXPECT_EQ(model.FirstItemData().Status.UID, uid);
  EXPECT_EQ(model.FirstItemData().Cost, 250);
  ASSERT_TRUE(model.ClearItemData(0));
  EXPECT_TRUE(model.FirstItemData().Name.isEmpty());
  EXPECT_EQ(model.FirstItemData().Status.UID, uid);
  EXPECT_FALSE(model.ClearItemData(4));

  // Data hands out no items and a write without items keeps the model's.
  TtmrOtherExpenseData data = model.Data();
  EXPECT_TRUE(data.List.empty());
  data.Total = 12;
  model.SetData(data);
  EXPECT_EQ(model.ItemListCount(), 4);
  EXPECT_EQ(model.Data().Total, 12);
}

TEST(ItemListModel, PortChargesTotalTheNamedItems) {
  TtmPortChargeModel model;
  TtmPortChargeService service;
  model.SetService(&service);
  TtmrPortItemData fed = TtmPortItemDataUtility::NewData(2);
  fed.PortChargeData.List[0] = {fed.PortChargeData.List[0].Status, {}, "Pilotage", 100};
  fed.PortChargeData.List[1].Cost = 40;  // no name: does not count
  ASSERT_TRUE(model.SetApplyData(&fed, 3100));
  EXPECT_TRUE(model.Data().PortChargeData.List.empty());
  ASSERT_TRUE(model.AddItemData());
  model.SetLastItemData({{}, {}, "Agency Fee", 60});
  ASSERT_TRUE(model.CalculateData());
  EXPECT_EQ(model.Data().Charge, 160);
  EXPECT_EQ(model.Data().PortChargeData.Total, 160);
}

}  // namespace
