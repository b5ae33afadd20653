// A workbook window's models driven as the view models drive them: a workbook with
// three sheets, the sample voyage loaded into the active sheet, an edit with
// calculation inside nested brackets, undo and redo, a rolled-back bracket, a copied
// sheet, switching sheets and a liner-term calculator that stays on its cargo while
// the cargo list is rearranged. The sheet is calculated by the real calculation of
// its data version and the tools are the real tool models.

#include "common/runtime/tmObserver.h"
#include "model/tmSheetModel.h"
#include "model/tmVersionMap.h"
#include "model/tmWorkBookModel.h"
#include "tmSheetModelRig.h"

#include <gtest/gtest.h>

namespace {

constexpr double kSampleProfit = 1'446'870;

// The view-model layer's bracket: nested brackets are counted here, the model is
// bracketed only at the outermost level, and observers hear of each commit.
class Updater {
 public:
  explicit Updater(TtmDataModel& AModel) : FModel(AModel), Subject(false) {}

  bool BeginUpdater() {
    if (FCount == 0 && !FModel.BeginUpdate()) return false;
    ++FCount;
    return true;
  }
  bool EndUpdater(bool AIsCommit, bool AIsNeedCalculationWhenCommit) {
    bool result = true;
    if (AIsCommit && AIsNeedCalculationWhenCommit) result = FModel.CalculateData();
    if (FCount == 0) return false;
    if (--FCount == 0) {
      result = FModel.EndUpdate(AIsCommit) && result;
      if (AIsCommit) Subject.NotifyObservers();
    }
    return result;
  }

 private:
  TtmDataModel& FModel;
  int FCount = 0;

 public:
  TtmPullSubject Subject;
};

struct Observer {
  void Changed() { ++Notifications; }
  int Notifications = 0;
};

TEST(ModelScenarioTest, WorkbookWindowEditing) {
  tmtest::SheetModelRig rig;
  TtmSheetModel& sheet = rig.Sheet;
  tmtest::ToolSet& tools = rig.Tools;
  TtmWorkBookModel workbook;
  workbook.SetSheet(&sheet);
  Updater updater(sheet);
  Observer observer;
  updater.Subject.AttachObserver(&observer, &Observer::Changed);

  // A workbook of three sheets, saved by the current program version.
  ASSERT_TRUE(workbook.CreateData());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(workbook.AddSheetData());
  TtmrWorkBookData record = workbook.Data();
  record.DataVersion = 3210;
  ASSERT_TRUE(workbook.SetData(record));
  ASSERT_EQ(workbook.SheetListCount(), 3);
  const QString sheet1UID = workbook.GetSheetData(1).Status.UID;

  // Activate one; load the sample voyage into it.
  ASSERT_TRUE(workbook.SetIsActiveSheet(1, true));
  EXPECT_EQ(sheet.Data().Status.UID, sheet1UID);
  EXPECT_EQ(sheet.Version(), 3210);
  ASSERT_TRUE(sheet.TestData());
  EXPECT_EQ(sheet.Data().Status.UID, sheet1UID);
  EXPECT_EQ(sheet.Data().Voyage, "Test");
  EXPECT_DOUBLE_EQ(sheet.ResultSectionData().Total.Profit, kSampleProfit);
  ASSERT_TRUE(sheet.Apply(true));

  // An undo point, then an edit in nested brackets, calculated at the commit: cargo 1
  // at 110 instead of 100 a tonne (10,000 t) earns 100,000 more, less 6 % commissions;
  // the CEV lump sum 150,000 instead of 200,000 saves 50,000.
  ASSERT_TRUE(sheet.StoreData());
  const int commits = sheet.UpdateCount();
  ASSERT_TRUE(updater.BeginUpdater());
  ASSERT_TRUE(updater.BeginUpdater());
  TtmrCargoItemData cargo = sheet.GetCargoItemData(0);
  cargo.Freight = 110;
  cargo.Modify.CalculationType = TtmeCargoItemModifyType::tmeCimtFreight;
  ASSERT_TRUE(sheet.SetCargoItemData(0, cargo));
  ASSERT_TRUE(updater.EndUpdater(true, true));
  TtmrCEVData cev = sheet.OperationExpenseSectionCEVData();
  cev.LumpSum.Value = 150'000;
  ASSERT_TRUE(sheet.SetOperationExpenseSectionCEVData(cev));
  EXPECT_EQ(observer.Notifications, 0);
  ASSERT_TRUE(updater.EndUpdater(true, true));

  const double editedProfit = kSampleProfit + 100'000 - 6'000 + 50'000;
  EXPECT_DOUBLE_EQ(sheet.ResultSectionData().Total.Profit, editedProfit);
  EXPECT_DOUBLE_EQ(sheet.GetCargoItemData(0).Revenue, 1'100'000);
  EXPECT_EQ(observer.Notifications, 1);
  EXPECT_EQ(sheet.UpdateCount(), commits + 1);

  // Undo and redo, each in a bracket committed without calculation.
  ASSERT_TRUE(updater.BeginUpdater());
  ASSERT_TRUE(sheet.UndoData());
  ASSERT_TRUE(updater.EndUpdater(true, false));
  EXPECT_DOUBLE_EQ(sheet.ResultSectionData().Total.Profit, kSampleProfit);
  EXPECT_EQ(sheet.GetCargoItemData(0).Freight, 100);
  ASSERT_TRUE(updater.BeginUpdater());
  ASSERT_TRUE(sheet.RedoData());
  ASSERT_TRUE(updater.EndUpdater(true, false));
  EXPECT_DOUBLE_EQ(sheet.ResultSectionData().Total.Profit, editedProfit);
  EXPECT_EQ(sheet.OperationExpenseSectionCEVData().LumpSum.Value, 150'000);
  EXPECT_EQ(observer.Notifications, 3);

  // A bracket closed without committing drops its working copy.
  const int before = sheet.UpdateCount();
  ASSERT_TRUE(updater.BeginUpdater());
  cev.LumpSum.Value = 0;
  ASSERT_TRUE(sheet.SetOperationExpenseSectionCEVData(cev));
  ASSERT_TRUE(sheet.DeleteCargoItemData(0));
  ASSERT_TRUE(updater.EndUpdater(false, true));
  EXPECT_EQ(sheet.UpdateCount(), before);
  EXPECT_EQ(sheet.OperationExpenseSectionCEVData().LumpSum.Value, 150'000);
  EXPECT_EQ(sheet.CargoItemListCount(), 3);
  EXPECT_DOUBLE_EQ(sheet.ResultSectionData().Total.Profit, editedProfit);
  EXPECT_EQ(observer.Notifications, 3);

  // The edited sheet goes back into the workbook; a copy of it is a sheet of its own.
  ASSERT_TRUE(sheet.Apply(true));
  ASSERT_TRUE(workbook.CopySheetData(1));
  ASSERT_EQ(workbook.SheetListCount(), 4);
  const QString copyUID = workbook.GetSheetData(2).Status.UID;
  EXPECT_FALSE(copyUID.isEmpty());
  EXPECT_NE(copyUID, sheet1UID);
  EXPECT_EQ(workbook.GetSheetData(2).Voyage, "Test");

  // Activating sheet 2 while sheet 1 is active, then applying, changes sheet 2 only.
  ASSERT_TRUE(workbook.SetIsActiveSheet(2, true));
  EXPECT_EQ(sheet.Data().Status.UID, copyUID);
  EXPECT_DOUBLE_EQ(sheet.ResultSectionData().Total.Profit, editedProfit);
  TtmrSheetData data = sheet.Data();
  data.Voyage = "Copy";
  ASSERT_TRUE(sheet.SetData(data));
  ASSERT_TRUE(sheet.Apply(true));
  EXPECT_EQ(workbook.GetSheetData(2).Voyage, "Copy");
  EXPECT_EQ(workbook.GetSheetData(1).Voyage, "Test");
  EXPECT_EQ(workbook.GetSheetData(1).Status.UID, sheet1UID);

  // A liner-term calculator opened on cargo 2 stays bound to it when the cargo list is
  // rearranged, and its Apply writes into that cargo.
  ASSERT_EQ(sheet.GetCargoItemData(1).Name, "ccc");
  sheet.SetIsActiveLinerTerm(1, true);
  EXPECT_EQ(tools.LinerTerm.Data().Name, "ccc");
  ASSERT_TRUE(sheet.MoveCargoItemData(1, 0));
  ASSERT_TRUE(sheet.MoveCargoItemData(2, 1));
  EXPECT_EQ(sheet.ActiveCargoItemIndex(), 0);
  EXPECT_TRUE(sheet.GetIsActiveLinerTerm(0));
  TtmrCargoItemData term = tools.LinerTerm.Data();
  term.LinerTermData.Loading.Rate = 25;
  tools.LinerTerm.SetData(term);
  ASSERT_TRUE(tools.LinerTerm.Apply(true));
  EXPECT_EQ(sheet.GetCargoItemData(0).Name, "ccc");
  EXPECT_EQ(sheet.GetCargoItemData(0).LinerTermData.Loading.Rate, 25);
  EXPECT_EQ(sheet.GetCargoItemData(2).Name, "bbb");
  EXPECT_EQ(sheet.GetCargoItemData(2).LinerTermData.Loading.Rate, 10);

  // Back on sheet 1, the first edit is still there.
  sheet.SetIsActiveLinerTerm(-1, false);
  ASSERT_TRUE(sheet.Apply(true));
  ASSERT_TRUE(workbook.SetIsActiveSheet(1, true));
  EXPECT_EQ(sheet.Data().Status.UID, sheet1UID);
  EXPECT_DOUBLE_EQ(sheet.ResultSectionData().Total.Profit, editedProfit);
  EXPECT_EQ(sheet.GetCargoItemData(1).Name, "ccc");
}

}  // namespace
