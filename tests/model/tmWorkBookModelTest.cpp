#include "model/tmWorkBookModel.h"

#include "model/tmSheetModel.h"
#include "tmModelFakes.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tmtest;

namespace {

class WorkBookModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tools.AttachTo(sheetModel);
    workbook.SetService(&service);
    workbook.SetOption(&option);
    workbook.SetHistory(&history);
    workbook.SetSheet(&sheetModel);
    ASSERT_TRUE(workbook.CreateData());
  }

  void AddSheets(int ACount) {
    for (int i = 0; i < ACount; ++i) {
      ASSERT_TRUE(workbook.AddSheetData());
      TtmrSheetData data = workbook.LastSheetData();
      data.Voyage = QStringLiteral("voyage %1").arg(workbook.LastSheetIndex());
      ASSERT_TRUE(workbook.SetLastSheetData(data));
    }
  }

  QString SheetUID(int AIndex) const { return workbook.GetSheetData(AIndex).Status.UID; }
  QString Voyage(int AIndex) const { return workbook.GetSheetData(AIndex).Voyage; }

  // An edit in the sheet model, applied back into the workbook.
  bool EditAndApplySheet(const QString& ARemark) {
    TtmrSheetData data = sheetModel.Data();
    data.Remark = ARemark;
    return sheetModel.SetData(data) && sheetModel.Apply(true);
  }

  FakeTools tools;
  FakeWorkBookService service;
  FakeOption option;
  FakeHistoryModel history;
  TtmSheetModel sheetModel;
  TtmWorkBookModel workbook;
};

TEST_F(WorkBookModelTest, SheetListEdges) {
  EXPECT_EQ(workbook.SheetListCount(), 0);
  EXPECT_EQ(workbook.FirstSheetIndex(), 0);
  EXPECT_EQ(workbook.LastSheetIndex(), -1);
  EXPECT_FALSE(workbook.InsertSheetData(0));

  AddSheets(2);
  EXPECT_EQ(workbook.SheetListCount(), 2);
  EXPECT_FALSE(workbook.InsertSheetData(2));  // appending is AddSheetData
  ASSERT_TRUE(workbook.InsertSheetData(1));
  EXPECT_EQ(Voyage(0), "voyage 0");
  EXPECT_TRUE(Voyage(1).isEmpty());
  EXPECT_EQ(Voyage(2), "voyage 1");

  ASSERT_TRUE(workbook.MoveSheetData(0, 2));
  EXPECT_EQ(Voyage(2), "voyage 0");
  EXPECT_FALSE(workbook.MoveSheetData(0, 3));
  ASSERT_TRUE(workbook.DeleteSheetData(1));
  EXPECT_EQ(workbook.SheetListCount(), 2);
  EXPECT_FALSE(workbook.DeleteSheetData(2));

  TtmWorkBookModel bare;
  EXPECT_EQ(bare.FirstSheetIndex(), -1);
  EXPECT_EQ(bare.LastSheetIndex(), -1);
  EXPECT_FALSE(bare.AddSheetData());
}

TEST_F(WorkBookModelTest, CopiedSheetHasANewSheetUID) {
  AddSheets(2);
  ASSERT_TRUE(workbook.CopySheetData(1));  // the last: appended
  ASSERT_TRUE(workbook.CopySheetData(0));  // right after the source
  ASSERT_EQ(workbook.SheetListCount(), 4);
  EXPECT_EQ(Voyage(1), "voyage 0");
  EXPECT_EQ(Voyage(3), "voyage 1");

  workbook.SetIsActiveSheet(3, true);
  const TtmrSheetData copy = tools.Analysis.Last;  // the whole copied sheet as pushed
  workbook.SetIsActiveSheet(3, false);
  workbook.SetIsActiveSheet(2, true);
  const TtmrSheetData source = tools.Analysis.Last;
  EXPECT_NE(copy.Status.UID, source.Status.UID);
  EXPECT_FALSE(copy.Status.UID.isEmpty());
  EXPECT_EQ(copy.Status.StateType, TtmeStateType::tmeStInsert);
  EXPECT_EQ(copy.CargoSectionData.Status.UID, source.CargoSectionData.Status.UID);
  EXPECT_EQ(copy.PortSectionData.Status.UID, source.PortSectionData.Status.UID);
  EXPECT_EQ(workbook.GetSheetIndexOfUID(copy.Status.UID), 3);
}

TEST_F(WorkBookModelTest, RecordReadersAndWritersKeepListsAndIdentity) {
  AddSheets(2);
  TtmrWorkBookData data = workbook.Data();
  EXPECT_TRUE(data.SheetList.empty());
  data.ViewProperty = "view";
  data.Status.UID = "SOMEONE-ELSE";
  data.SheetList.resize(5);
  ASSERT_TRUE(workbook.SetData(data));
  EXPECT_EQ(workbook.Data().ViewProperty, "view");
  EXPECT_NE(workbook.Data().Status.UID, "SOMEONE-ELSE");
  EXPECT_EQ(workbook.SheetListCount(), 2);

  TtmrSheetData sheet = workbook.GetSheetData(1);
  EXPECT_TRUE(sheet.VesselSectionData.Status.UID.isEmpty());  // sections not handed out
  const QString uid = sheet.Status.UID;
  sheet.Status.UID = "SOMEONE-ELSE";
  sheet.Remark = "remark";
  ASSERT_TRUE(workbook.SetSheetData(1, sheet));
  EXPECT_EQ(SheetUID(1), uid);
  EXPECT_EQ(workbook.GetSheetData(1).Remark, "remark");
  EXPECT_TRUE(workbook.GetSheetData(7).Status.UID.isEmpty());
  EXPECT_FALSE(workbook.SetSheetData(7, sheet));

  TtmrWorkBookResultData result;
  result.Result.Total.Profit = 10;
  ASSERT_TRUE(workbook.SetWorkBookResultData(result));
  EXPECT_EQ(workbook.WorkBookResultData().Result.Total.Profit, 10);
}

// The record without its lists: every other field as it is stored.
TEST_F(WorkBookModelTest, DataHandsOutEveryFieldButTheLists) {
  AddSheets(3);
  service.Save = [](TtmrWorkBookData& w) {
    w.LogList.push_back(TtmLogDataUtility::NewData());
    return true;
  };
  ASSERT_TRUE(workbook.SaveData("a.tmd3", "", ""));  // one save-history entry
  TtmrWorkBookResultData result;
  result.Result.Total.Profit = 1234.5;
  result.MV = "SEA LION";
  ASSERT_TRUE(workbook.SetWorkBookResultData(result));
  TtmrWorkBookData fields = workbook.Data();
  fields.DataVersion = 3151;
  fields.FileVersion = 3100;
  fields.ViewProperty = "<ViewDB/>";
  ASSERT_TRUE(workbook.SetData(fields));

  const TtmrWorkBookData data = workbook.Data();
  EXPECT_TRUE(data.SheetList.empty());
  EXPECT_TRUE(data.LogList.empty());
  EXPECT_FALSE(data.Status.UID.isEmpty());
  EXPECT_EQ(data.Status, fields.Status);
  EXPECT_EQ(data.ResultData.Result.Total.Profit, 1234.5);
  EXPECT_EQ(data.ResultData.MV, "SEA LION");
  EXPECT_EQ(data.DataVersion, 3151);
  EXPECT_EQ(data.FileVersion, 3100);
  EXPECT_EQ(data.ViewProperty, "<ViewDB/>");
  EXPECT_EQ(workbook.SheetListCount(), 3);
}

// DataVersion, FileVersion and ViewProperty, each read and written alone: a write is
// an operation like SetData (one commit; inside a bracket the working copy only, which
// EndUpdate(False) drops) and leaves the sheets, result, log and the other fields.
TEST_F(WorkBookModelTest, SingleFieldsAreWrittenAsOneOperation) {
  struct Case {
    const char* Name;
    std::function<bool(TtmWorkBookModel&)> Write;
    // The field as the record gives it and as the field's own reader gives it.
    std::function<QString(const TtmrWorkBookData&)> FromRecord;
    std::function<QString(const TtmWorkBookModel&)> Read;
    QString Written;
  };
  const Case cases[] = {
      {"DataVersion", [](TtmWorkBookModel& m) { return m.SetDataVersion(3218); },
       [](const TtmrWorkBookData& d) { return QString::number(d.DataVersion); },
       [](const TtmWorkBookModel& m) { return QString::number(m.DataVersion()); }, "3218"},
      {"FileVersion", [](TtmWorkBookModel& m) { return m.SetFileVersion(3210); },
       [](const TtmrWorkBookData& d) { return QString::number(d.FileVersion); },
       [](const TtmWorkBookModel& m) { return QString::number(m.FileVersion()); }, "3210"},
      {"ViewProperty", [](TtmWorkBookModel& m) { return m.SetViewProperty("<ViewDB a=\"true\"/>"); },
       [](const TtmrWorkBookData& d) { return d.ViewProperty; },
       [](const TtmWorkBookModel& m) { return m.ViewProperty(); }, "<ViewDB a=\"true\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TtmWorkBookModel model;
    model.SetService(&service);
    ASSERT_TRUE(model.CreateData());
    ASSERT_TRUE(model.AddSheetData());
    ASSERT_TRUE(model.AddSheetData());
    TtmrSheetData sheet = model.GetSheetData(1);
    sheet.Voyage = "kept";
    ASSERT_TRUE(model.SetSheetData(1, sheet));
    TtmrWorkBookResultData result;
    result.Result.Total.Profit = 99;
    ASSERT_TRUE(model.SetWorkBookResultData(result));
    TtmrWorkBookData before = model.Data();
    before.DataVersion = 3100;
    before.FileVersion = 3000;
    before.ViewProperty = "old";
    ASSERT_TRUE(model.SetData(before));
    before = model.Data();

    // Alone: one commit.
    const int commits = model.UpdateCount();
    int changes = model.ChangeCount();
    ASSERT_TRUE(c.Write(model));
    EXPECT_EQ(model.UpdateCount(), commits + 1);
    EXPECT_NE(model.ChangeCount(), changes);
    EXPECT_EQ(c.Read(model), c.Written);
    TtmrWorkBookData after = model.Data();
    EXPECT_EQ(c.FromRecord(after), c.Written);
    EXPECT_EQ(after.Status, before.Status);
    EXPECT_EQ(after.ResultData.Result.Total.Profit, 99);
    EXPECT_EQ(model.SheetListCount(), 2);
    EXPECT_EQ(model.GetSheetData(1).Voyage, "kept");
    // The other fields as they were: putting this one back gives the record before.
    ASSERT_TRUE(model.SetData(before));
    EXPECT_EQ(model.Data(), before);

    // In a bracket: seen at once, committed only at its end; a dropped bracket takes
    // the write back.
    ASSERT_TRUE(model.BeginUpdate());
    changes = model.ChangeCount();
    ASSERT_TRUE(c.Write(model));
    EXPECT_EQ(c.Read(model), c.Written);
    EXPECT_NE(model.ChangeCount(), changes);
    EXPECT_EQ(model.UpdateCount(), commits + 2);  // the SetData above, nothing since
    ASSERT_TRUE(model.EndUpdate(false));
    EXPECT_EQ(c.Read(model), c.FromRecord(before));
    ASSERT_TRUE(model.BeginUpdate());
    ASSERT_TRUE(c.Write(model));
    ASSERT_TRUE(model.EndUpdate(true));
    EXPECT_EQ(model.UpdateCount(), commits + 3);
    EXPECT_EQ(c.Read(model), c.Written);
    EXPECT_EQ(model.GetSheetData(1).Voyage, "kept");

    // Without a workbook: nothing to read or write.
    TtmWorkBookModel bare;
    EXPECT_FALSE(c.Write(bare));
    EXPECT_EQ(c.Read(bare), c.FromRecord(TtmrWorkBookData{}));
  }
}

TEST_F(WorkBookModelTest, EmptyUIDIsNeverFound) {
  service.Load = [](TtmrWorkBookData& w) {
    w.SheetList = TtmWorkBookDataUtility::NewSheetList(2);
    w.SheetList[0].Status.UID.clear();
    return true;
  };
  ASSERT_TRUE(workbook.LoadData("/tmp/a.tmd3"));
  EXPECT_EQ(workbook.GetSheetIndexOfUID(QString()), -1);
  EXPECT_EQ(workbook.GetSheetIndexOfUID(SheetUID(1)), 1);
  EXPECT_EQ(workbook.GetSheetIndexOfUID("NO-SUCH-SHEET"), -1);
}

TEST_F(WorkBookModelTest, ActivationPushesTheSheetIntoTheSheetModel) {
  AddSheets(3);
  ASSERT_TRUE(workbook.SetData([&] {
    TtmrWorkBookData d = workbook.Data();
    d.DataVersion = 3151;
    return d;
  }()));
  ASSERT_TRUE(workbook.SetIsActiveSheet(1, true));
  EXPECT_EQ(sheetModel.Data().Status.UID, SheetUID(1));
  EXPECT_EQ(sheetModel.Version(), 3151);
  EXPECT_TRUE(workbook.GetIsActiveSheet(-1));
  EXPECT_TRUE(workbook.GetIsActiveSheet(1));
  EXPECT_FALSE(workbook.GetIsActiveSheet(0));

  // With a sheet active, workbook commits leave the sheet model alone.
  const int sheetCount = sheetModel.UpdateCount();
  const int feeds = tools.Analysis.Feeds;
  ASSERT_TRUE(workbook.AddSheetData());
  EXPECT_EQ(sheetModel.UpdateCount(), sheetCount);
  EXPECT_EQ(tools.Analysis.Feeds, feeds);

  EXPECT_FALSE(workbook.SetIsActiveSheet(2, false));  // not the active one
  EXPECT_TRUE(workbook.GetIsActiveSheet(-1));
  EXPECT_FALSE(workbook.SetIsActiveSheet(9, true));
  EXPECT_EQ(workbook.ActiveSheetIndex(), 1);
  ASSERT_TRUE(workbook.SetIsActiveSheet(-1, false));
  EXPECT_FALSE(workbook.GetIsActiveSheet(-1));
  EXPECT_EQ(workbook.ActiveSheetIndex(), -1);
  EXPECT_FALSE(sheetModel.Apply(true));  // no active sheet to write into
}

// Switching straight from one active sheet to another hands the sheet model the new
// sheet, so that its apply changes that sheet only.
TEST_F(WorkBookModelTest, ActivatingSheet2ThenApplyingChangesSheet2Only) {
  AddSheets(3);
  ASSERT_TRUE(workbook.SetIsActiveSheet(1, true));
  ASSERT_TRUE(workbook.SetIsActiveSheet(2, true));
  EXPECT_EQ(workbook.ActiveSheetIndex(), 2);
  EXPECT_EQ(sheetModel.Data().Status.UID, SheetUID(2));
  EXPECT_EQ(sheetModel.Data().Voyage, "voyage 2");

  const int count = workbook.UpdateCount();
  ASSERT_TRUE(EditAndApplySheet("edited"));
  EXPECT_EQ(workbook.UpdateCount(), count + 1);
  EXPECT_EQ(workbook.GetSheetData(2).Remark, "edited");
  EXPECT_EQ(workbook.GetSheetData(2).Voyage, "voyage 2");
  EXPECT_TRUE(workbook.GetSheetData(1).Remark.isEmpty());
  EXPECT_EQ(workbook.GetSheetData(1).Voyage, "voyage 1");
  EXPECT_EQ(SheetUID(1) == SheetUID(2), false);

  // Activating the active sheet again keeps the sheet model's edits.
  TtmrSheetData data = sheetModel.Data();
  data.Remark = "pending";
  sheetModel.SetData(data);
  ASSERT_TRUE(workbook.SetIsActiveSheet(2, true));
  EXPECT_EQ(sheetModel.Data().Remark, "pending");
}

// Inserting, moving and deleting sheets keeps the active sheet; deleting it
// deactivates, and the sheet model's apply then writes nothing.
TEST_F(WorkBookModelTest, ActiveSheetFollowsSheetListChanges) {
  AddSheets(3);
  ASSERT_TRUE(workbook.SetIsActiveSheet(1, true));
  ASSERT_TRUE(workbook.InsertSheetData(0));
  EXPECT_EQ(workbook.ActiveSheetIndex(), 2);
  ASSERT_TRUE(workbook.MoveSheetData(2, 0));
  EXPECT_EQ(workbook.ActiveSheetIndex(), 0);
  ASSERT_TRUE(EditAndApplySheet("moved"));
  EXPECT_EQ(Voyage(0), "voyage 1");
  EXPECT_EQ(workbook.GetSheetData(0).Remark, "moved");
  for (int i = 1; i < workbook.SheetListCount(); ++i) EXPECT_TRUE(workbook.GetSheetData(i).Remark.isEmpty());

  ASSERT_TRUE(workbook.DeleteSheetData(0));
  EXPECT_EQ(workbook.ActiveSheetIndex(), -1);
  EXPECT_FALSE(workbook.GetIsActiveSheet(-1));
  EXPECT_FALSE(EditAndApplySheet("lost"));
  for (int i = 0; i < workbook.SheetListCount(); ++i)
    EXPECT_NE(workbook.GetSheetData(i).Remark, "lost");
}

TEST_F(WorkBookModelTest, LoadCommitsOnlyASuccessfulRead) {
  AddSheets(2);
  const QString uid = workbook.Data().Status.UID;
  int count = workbook.UpdateCount();
  service.Load = [](TtmrWorkBookData& w) {
    w.SheetList = TtmWorkBookDataUtility::NewSheetList(5);
    return false;
  };
  EXPECT_FALSE(workbook.LoadData("/tmp/broken.tmd3"));
  EXPECT_EQ(workbook.SheetListCount(), 2);
  EXPECT_EQ(workbook.UpdateCount(), count);

  // Also inside a bracket the failed read leaves the working copy alone.
  ASSERT_TRUE(workbook.BeginUpdate());
  EXPECT_FALSE(workbook.LoadData("/tmp/broken.tmd3"));
  EXPECT_EQ(workbook.SheetListCount(), 2);
  ASSERT_TRUE(workbook.EndUpdate(false));

  QString uidSeenByService;
  service.Load = [&](TtmrWorkBookData& w) {
    uidSeenByService = w.Status.UID;
    EXPECT_TRUE(w.SheetList.empty());  // read into a cleared workbook
    w.SheetList = TtmWorkBookDataUtility::NewSheetList(3);
    w.DataVersion = 3100;
    return true;
  };
  ASSERT_TRUE(workbook.LoadData("/tmp/good.tmd3"));
  EXPECT_EQ(service.LoadPath, "/tmp/good.tmd3");
  EXPECT_EQ(uidSeenByService, uid);
  EXPECT_EQ(workbook.SheetListCount(), 3);
  EXPECT_EQ(workbook.UpdateCount(), count + 1);
  // The origin changes only when the caller applies.
  ASSERT_TRUE(workbook.Apply(false));
  EXPECT_EQ(workbook.SheetListCount(), 0);
}

TEST_F(WorkBookModelTest, SaveStampsAndSavesTheHistoryAfterASuccessfulSave) {
  AddSheets(1);
  history.Record.LimitCount = 500;
  service.Save = [](TtmrWorkBookData& w) {
    w.FileVersion = 3210;
    w.LogList.push_back(TtmLogDataUtility::NewData());
    return true;
  };
  int count = workbook.UpdateCount();
  ASSERT_TRUE(workbook.SaveData("/tmp/new.tmd3", "/tmp/old.tmd3", "/tmp/history.db"));
  EXPECT_EQ(service.SavePath, "/tmp/new.tmd3");
  EXPECT_EQ(service.LoadPath, "/tmp/old.tmd3");
  EXPECT_EQ(workbook.Data().FileVersion, 3210);
  EXPECT_EQ(workbook.UpdateCount(), count + 1);
  ASSERT_EQ(history.SavedPaths, QStringList({"/tmp/history.db"}));
  EXPECT_EQ(history.SavedVersions, std::vector<int>({3210}));
  EXPECT_EQ(history.Record.LimitCount, 500);

  service.Save = [](TtmrWorkBookData& w) {
    w.FileVersion = 1;
    return false;
  };
  count = workbook.UpdateCount();
  EXPECT_FALSE(workbook.SaveData("/tmp/new.tmd3", "/tmp/new.tmd3", "/tmp/history.db"));
  EXPECT_EQ(workbook.UpdateCount(), count);
  EXPECT_EQ(workbook.Data().FileVersion, 3210);
  EXPECT_EQ(history.SavedPaths.size(), 1);

  workbook.SetService(nullptr);
  EXPECT_FALSE(workbook.SaveData("/tmp/new.tmd3", "/tmp/new.tmd3", "/tmp/history.db"));
  EXPECT_FALSE(workbook.LoadData("/tmp/new.tmd3"));
  EXPECT_FALSE(workbook.CalculateData());
}

TEST_F(WorkBookModelTest, EUDirectiveECAOptionNeedsSheetServiceAndOptions) {
  option.Status.IsEUDirectiveECA = true;
  int calls = 0;
  service.ApplyECA = [&](TtmrWorkBookData&) { return ++calls > 0; };
  const int count = workbook.UpdateCount();
  ASSERT_TRUE(workbook.ApplyEUDirectiveECAOption());
  EXPECT_TRUE(service.EUDirectiveECA);
  EXPECT_EQ(workbook.UpdateCount(), count + 1);

  workbook.SetOption(nullptr);
  EXPECT_FALSE(workbook.ApplyEUDirectiveECAOption());
  workbook.SetOption(&option);
  workbook.SetSheet(nullptr);
  EXPECT_FALSE(workbook.ApplyEUDirectiveECAOption());
  EXPECT_EQ(calls, 1);
}

TEST_F(WorkBookModelTest, CalculationAndClearingCommit) {
  AddSheets(2);
  service.Calculate = [](TtmrWorkBookData& w) {
    w.ResultData.Result.Total.Profit = 77;
    return true;
  };
  int count = workbook.UpdateCount();
  ASSERT_TRUE(workbook.CalculateData());
  EXPECT_EQ(workbook.WorkBookResultData().Result.Total.Profit, 77);
  EXPECT_EQ(workbook.UpdateCount(), count + 1);

  const QString uid = workbook.Data().Status.UID;
  ASSERT_TRUE(workbook.ClearData());
  EXPECT_EQ(workbook.SheetListCount(), 0);
  EXPECT_EQ(workbook.Data().Status.UID, uid);
}

}  // namespace
