/*
 * Drives a TtmSheetModel through its public calls and checks the sheet it holds, the counters it
 * moves and the data it feeds to its tools. The tests share a fixture that loads a sheet of three
 * cargo items and four port items before each test. Edits enter through the model or through a
 * fake tool's Apply; results come back from the getters or, for parts the getters leave empty,
 * from the sheet last fed to the analysis tool. An edit commits by itself unless BeginUpdate and
 * EndUpdate gather several into one commit or drop them.
 */
#include "model/tmSheetModel.h"

#include "tmModelFakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace tmtest;

namespace {

class SheetModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three cargo items and four port items give the indices 0 to 2 and 0 to 3, which the range
    // cases in the tests rely on.
    sheet = MakeSheet(3, 4);
    // Port item 1 with five charge items and distances as obtained and as changed.
    auto& port1 = sheet.PortSectionData.List[1];
    port1.PortChargeData.List = TtmItemListUtility::NewItemList(5);
    // The pair is Origin, then Modify. The two values differ so that a test can tell which of them
    // a port item write replaced.
    port1.Distance.Total = {100, 110};
    port1.Distance.ECA = {10, 11};
    // The tools are attached before the sheet is applied because feeding fails while no analysis
    // is attached and none is marked open.
    tools.AttachTo(model);
    model.SetService(&service);
    model.SetOption(&option);
    // A fatal failure here keeps the test body from running on a model without a sheet. The
    // version 3100 is the one that calculations are later expected to pass to the service.
    ASSERT_TRUE(model.SetApplyData(&sheet, 3100));
  }

  QString CargoName(int AIndex) const { return model.GetCargoItemData(AIndex).Name; }
  QString CargoUID(int AIndex) const { return model.GetCargoItemData(AIndex).Status.UID; }

  // Members are destroyed in reverse order of declaration, so the model goes before the option,
  // the service and the tools it was connected to.
  FakeTools tools;
  FakeSheetService service;
  FakeOption option;
  TtmSheetModel model;
  TtmrSheetData sheet;
};

TEST_F(SheetModelTest, BracketCommitsOnceAndFeedsTheToolsOnce) {
  // Both counts are compared relative to their value after SetUp, so the test does not depend on
  // how many commits or feeds the setup itself caused.
  const int count = model.UpdateCount();
  const int feeds = tools.Analysis.Feeds;

  ASSERT_TRUE(model.BeginUpdate());
  TtmrVesselSectionData vessel = model.VesselSectionData();
  vessel.MV = "Edited";
  EXPECT_TRUE(model.SetVesselSectionData(vessel));
  EXPECT_TRUE(model.AddCargoItemData());
  EXPECT_TRUE(model.CalculateData());
  // Inside the bracket the edits are visible but nothing is committed or fed.
  EXPECT_EQ(model.VesselSectionData().MV, "Edited");
  // The three items of the fixture plus the one just added; the getters read the working copy
  // while the bracket is open.
  EXPECT_EQ(model.CargoItemListCount(), 4);
  EXPECT_EQ(model.UpdateCount(), count);
  EXPECT_EQ(tools.Analysis.Feeds, feeds);
  // The calculation itself runs at once, inside the bracket; what waits for EndUpdate is the
  // commit and the feeding of the tools.
  EXPECT_EQ(service.CalculatedVersion, 3100);

  // The vessel edit, the new cargo item and the calculation together move the update count by one
  // and feed the analysis once.
  ASSERT_TRUE(model.EndUpdate(true));
  EXPECT_EQ(model.UpdateCount(), count + 1);
  EXPECT_EQ(tools.Analysis.Feeds, feeds + 1);
  EXPECT_EQ(tools.Analysis.Last.VesselSectionData.MV, "Edited");
  EXPECT_EQ(tools.Analysis.Last.CargoSectionData.List.size(), 4u);
  EXPECT_EQ(tools.Analysis.Version, 3100);
}

TEST_F(SheetModelTest, EndUpdateFalseDropsTheWorkingCopy) {
  const int count = model.UpdateCount();
  ASSERT_TRUE(model.BeginUpdate());
  TtmrVesselSectionData vessel = model.VesselSectionData();
  vessel.MV = "Dropped";
  model.SetVesselSectionData(vessel);
  model.DeleteCargoItemData(0);
  // Dropping the working copy counts as success: the return value tells that the bracket was
  // closed, not that something was committed.
  EXPECT_TRUE(model.EndUpdate(false));

  EXPECT_EQ(model.UpdateCount(), count);
  EXPECT_EQ(model.VesselSectionData().MV, sheet.VesselSectionData.MV);
  EXPECT_EQ(model.CargoItemListCount(), 3);
  // The next operation outside a bracket is its own commit again.
  EXPECT_TRUE(model.AddPortItemData());
  EXPECT_EQ(model.UpdateCount(), count + 1);
}

// The change count tells readers that build views from the sheet whether what they
// read may have changed: every write moves it (inside a bracket too, where the
// update count stands still), reads never do, and a bracket that drops written work
// moves it again, since readers then see the sheet as it was before.
TEST_F(SheetModelTest, ChangeCountMovesWheneverWhatReadersSeeMayChange) {
  // One step of a sequence run on the same model, so each step starts from what the previous one
  // left and the order matters. The moves flag says whether ChangeCount must differ afterwards.
  struct Step {
    const char* name;
    std::function<void(TtmSheetModel&)> op;
    bool moves;
  };
  const auto rename = [](TtmSheetModel& m, const char* AName) {
    TtmrVesselSectionData vessel = m.VesselSectionData();
    vessel.MV = AName;
    EXPECT_TRUE(m.SetVesselSectionData(vessel));
  };
  // Covers a section, an item and the sheet record, because readers may come in through any of
  // these getters.
  const auto read = [](TtmSheetModel& m) {
    (void)m.VesselSectionData();
    (void)m.GetPortItemData(1);
    (void)m.Data();
  };
  const std::vector<Step> steps = {
      {"reads", read, false},
      {"a write", [&](TtmSheetModel& m) { rename(m, "Written"); }, true},
      {"open a bracket", [](TtmSheetModel& m) { EXPECT_TRUE(m.BeginUpdate()); }, false},
      {"reads inside", read, false},
      {"drop a bracket that wrote nothing", [](TtmSheetModel& m) { m.EndUpdate(false); }, false},
      {"open again", [](TtmSheetModel& m) { EXPECT_TRUE(m.BeginUpdate()); }, false},
      {"a write inside", [&](TtmSheetModel& m) { rename(m, "Inside"); }, true},
      {"reads after it", read, false},
      {"a second write inside", [](TtmSheetModel& m) { EXPECT_TRUE(m.AddCargoItemData()); }, true},
      {"drop the written bracket", [](TtmSheetModel& m) { m.EndUpdate(false); }, true},
      {"reads after the drop", read, false},
      {"a bracket committed",
       [&](TtmSheetModel& m) {
         // The step checks the bracket as a whole: the count has to differ at the end, whichever
         // of the three calls moved it.
         EXPECT_TRUE(m.BeginUpdate());
         rename(m, "Committed");
         EXPECT_TRUE(m.EndUpdate(true));
       },
       true},
      {"a calculation", [](TtmSheetModel& m) { EXPECT_TRUE(m.CalculateData()); }, true},
      {"a new sheet fed", [&](TtmSheetModel& m) { EXPECT_TRUE(m.SetApplyData(&sheet, 3100)); }, true},
      {"undo point", [](TtmSheetModel& m) { EXPECT_TRUE(m.StoreData()); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const int before = model.ChangeCount();
    step.op(model);
    // Compares for inequality instead of an amount, so an operation may move the count by more
    // than one. Readers can rely on a changed value, not on the size of the change.
    EXPECT_EQ(model.ChangeCount() != before, step.moves);
  }
  // What the dropped bracket wrote is gone; the committed write stayed until the feed.
  EXPECT_EQ(model.VesselSectionData().MV, sheet.VesselSectionData.MV);
  // The cargo item added in the sequence went with the dropped bracket, and the sheet fed later
  // has three items as well.
  EXPECT_EQ(model.CargoItemListCount(), 3);
}

// The cases run in order on one model, and the indices follow the growing cargo list. Starting at
// 3 items, the add gives 4 and the insert at index 4 gives 5. An insert at 6 is then past the end,
// a move to 4 reaches the last item, and a move to 5 fails. Clearing an item keeps it in the list,
// so the count ends at 5.
TEST_F(SheetModelTest, EachOperationOutsideABracketIsOneCommitAndAFailedOneNone) {
  struct Case {
    const char* name;
    std::function<bool(TtmSheetModel&)> op;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"add cargo", [](TtmSheetModel& m) { return m.AddCargoItemData(); }, true},
      {"insert cargo at count", [](TtmSheetModel& m) { return m.InsertCargoItemData(4); }, true},
      {"insert cargo past count", [](TtmSheetModel& m) { return m.InsertCargoItemData(6); }, false},
      {"move cargo", [](TtmSheetModel& m) { return m.MoveCargoItemData(0, 4); }, true},
      {"move cargo out of range", [](TtmSheetModel& m) { return m.MoveCargoItemData(0, 5); }, false},
      {"clear cargo", [](TtmSheetModel& m) { return m.ClearCargoItemData(1); }, true},
      {"delete cargo out of range", [](TtmSheetModel& m) { return m.DeleteCargoItemData(-1); }, false},
      {"set port item out of range",
       [](TtmSheetModel& m) { return m.SetPortItemData(4, TtmrPortItemData{}); }, false},
      {"result plus", [](TtmSheetModel& m) { return m.SetResultPlusData(TtmrResultPlusData{}); }, true},
      {"clear vessel", [](TtmSheetModel& m) { return m.ClearVesselSectionData(); }, true},
      {"clear distance", [](TtmSheetModel& m) { return m.ClearDistanceData(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int count = model.UpdateCount();
    const int cargoCount = model.CargoItemListCount();
    EXPECT_EQ(c.op(model), c.ok);
    // A successful operation is exactly one commit; a refused one must leave the update count
    // alone.
    EXPECT_EQ(model.UpdateCount(), count + (c.ok ? 1 : 0));
    if (!c.ok) {
      // A refused operation must also leave the list as long as it was.
      EXPECT_EQ(model.CargoItemListCount(), cargoCount);
    }
  }
  EXPECT_EQ(model.CargoItemListCount(), 5);
}

TEST_F(SheetModelTest, SectionWritesKeepStatusAndOwnedParts) {
  // Stands in for the distance request by writing a text into the sheet's route object, so that
  // later checks can recognise the stored route.
  service.Distance = [](TtmrSheetData& s) {
    s.PortSectionData.Distance->SetText("route A");
    return true;
  };
  ASSERT_TRUE(model.FromDistance("/tmp/route.rdml"));
  EXPECT_EQ(service.Path, "/tmp/route.rdml");

  // Cargo section: the list is not handed out and a written list is ignored.
  TtmrCargoSectionData cargo = model.CargoSectionData();
  EXPECT_TRUE(cargo.List.empty());
  cargo.List = TtmCargoSectionDataUtility::NewItemList(1);
  // The identity of a section belongs to the model: a foreign UID in the written record is
  // ignored, while plain values such as the total are taken.
  cargo.Status.UID = "SOMEONE-ELSE";
  cargo.Total.Quantity = 5;
  ASSERT_TRUE(model.SetCargoSectionData(cargo));
  EXPECT_EQ(model.CargoItemListCount(), 3);
  EXPECT_EQ(model.CargoSectionData().Status.UID, sheet.CargoSectionData.Status.UID);
  EXPECT_EQ(model.CargoSectionData().Total.Quantity, 5);

  // Port section: the route object stays whatever the given record holds.
  TtmrPortSectionData port = model.PortSectionData();
  EXPECT_TRUE(port.List.empty());
  ASSERT_TRUE(port.Distance);
  EXPECT_EQ(port.Distance->GetText(), "route A");
  // Distance is a pointer, so this changes the object the getter returned. The stored route must
  // keep its text both after this call and after the record is written back.
  port.Distance->SetText("bogus");
  port.Option.ZoneTime = 0.25;
  ASSERT_TRUE(model.SetPortSectionData(port));
  EXPECT_EQ(model.PortSectionData().Distance->GetText(), "route A");
  EXPECT_EQ(model.PortSectionData().Option.ZoneTime, 0.25);
  EXPECT_EQ(model.PortItemListCount(), 4);

  // Operation expense: the three sub-records stay.
  TtmrCEVData cev = model.OperationExpenseSectionCEVData();
  cev.LumpSum.IsLumpSum = true;
  cev.LumpSum.Value = 200000;
  cev.Status.UID = "SOMEONE-ELSE";
  ASSERT_TRUE(model.SetOperationExpenseSectionCEVData(cev));
  TtmrOperationExpenseSectionData expense = model.OperationExpenseSectionData();
  EXPECT_EQ(expense.CEVData.LumpSum.Value, 0);  // not handed out
  expense.ILOHC = 1000;
  // Sub-records inside the written expense record are ignored, so this list of two must not reach
  // the sheet. The lump sum written before has to survive too, although this record carries 0 for
  // it.
  expense.OtherExpenseData.List = TtmItemListUtility::NewItemList(2);
  ASSERT_TRUE(model.SetOperationExpenseSectionData(expense));
  EXPECT_EQ(model.OperationExpenseSectionData().ILOHC, 1000);
  EXPECT_EQ(model.OperationExpenseSectionCEVData().LumpSum.Value, 200000);
  EXPECT_EQ(model.OperationExpenseSectionCEVData().Status.UID,
            sheet.OperationExpenseSectionData.CEVData.Status.UID);
  // The expense getter leaves its sub-records empty, so the check looks at what the last commit
  // fed to the tool.
  EXPECT_EQ(tools.OtherExpense.Last.List.size(), 0u);

  // Sheet record: sections and identity stay.
  TtmrSheetData data = model.Data();
  // Data() returns the sheet's own fields with the sections left blank. Writing such a record back
  // must therefore not be taken as a request to blank the sections.
  EXPECT_TRUE(data.VesselSectionData.Status.UID.isEmpty());
  EXPECT_TRUE(data.CargoSectionData.List.empty());
  data.Voyage = "Voyage 7";
  data.Status.UID = "SOMEONE-ELSE";
  data.VesselSectionData.MV = "bogus";
  ASSERT_TRUE(model.SetData(data));
  EXPECT_EQ(model.Data().Voyage, "Voyage 7");
  EXPECT_EQ(model.Data().Status.UID, sheet.Status.UID);
  // The vessel section in the written record had an empty UID and a changed name; neither may
  // replace what is stored.
  EXPECT_EQ(model.VesselSectionData().Status.UID, sheet.VesselSectionData.Status.UID);
  EXPECT_NE(model.VesselSectionData().MV, "bogus");
  EXPECT_EQ(model.CargoItemListCount(), 3);
}

TEST_F(SheetModelTest, ItemListEdges) {
  // Insert at count appends; past count fails without change.
  EXPECT_TRUE(model.InsertCargoItemData(3));
  EXPECT_EQ(model.CargoItemListCount(), 4);
  EXPECT_TRUE(model.GetCargoItemData(3).Name.isEmpty());
  EXPECT_FALSE(model.InsertCargoItemData(5));
  EXPECT_EQ(model.CargoItemListCount(), 4);

  // Moves and deletes.
  ASSERT_TRUE(model.MoveCargoItemData(0, 2));
  // With the empty item appended, the list was cargo 0, cargo 1, cargo 2, empty. Taking out index
  // 0 and putting it back at index 2 gives cargo 1, cargo 2, cargo 0, empty.
  EXPECT_EQ(CargoName(0), "cargo 1");
  EXPECT_EQ(CargoName(2), "cargo 0");
  ASSERT_TRUE(model.DeleteCargoItemData(0));
  EXPECT_EQ(CargoName(0), "cargo 2");

  // Clearing keeps the identity.
  const QString uid = CargoUID(1);
  // After the delete, index 1 holds cargo 0. Clearing it empties the name but leaves the UID, so a
  // lookup by UID still finds the item.
  ASSERT_TRUE(model.ClearCargoItemData(1));
  EXPECT_EQ(CargoUID(1), uid);
  EXPECT_TRUE(CargoName(1).isEmpty());
  EXPECT_EQ(model.GetCargoItemIndexOfUID(uid), 1);
  // An empty UID matches no item, even though other items might have been left without a name.
  EXPECT_EQ(model.GetCargoItemIndexOfUID(QString()), -1);

  // An empty list exists: first index 0, last -1; out of range reads are empty.
  TtmrSheetData empty = MakeSheet(0, 0);
  ASSERT_TRUE(model.SetApplyData(&empty, 0));
  EXPECT_EQ(model.FirstCargoItemIndex(), 0);
  EXPECT_EQ(model.LastCargoItemIndex(), -1);
  EXPECT_TRUE(model.FirstCargoItemData().Status.UID.isEmpty());
  // Index 0 is reported as the first index of an empty list, but no item stands there, so a write
  // to it is refused.
  EXPECT_FALSE(model.SetFirstCargoItemData(TtmrCargoItemData{}));

  // A model without a sheet has no list at all.
  TtmSheetModel bare;
  // The first index tells the two states apart: -1 without a list, 0 with an empty one. The last
  // index is -1 in both.
  EXPECT_EQ(bare.FirstCargoItemIndex(), -1);
  EXPECT_EQ(bare.LastPortItemIndex(), -1);
  EXPECT_EQ(bare.CargoItemListCount(), 0);
  EXPECT_FALSE(bare.AddCargoItemData());
}

// A written port item replaces plain fields and the Modify distances. The charge items, the Origin
// distances and the UID stay as stored, whatever the record holds. For Total, writing {1, 2} over
// {100, 110} gives {100, 2}.
TEST_F(SheetModelTest, PortItemWriteKeepsChargeItemsAndOriginDistances) {
  TtmrPortItemData item = model.GetPortItemData(1);
  EXPECT_TRUE(item.PortChargeData.List.empty());
  item.PortChargeData.List = TtmItemListUtility::NewItemList(2);
  item.Distance.Total = {1, 2};
  item.Distance.ECA = {3, 4};
  item.Status.UID = "SOMEONE-ELSE";
  item.Port.Name = "Rotterdam";
  ASSERT_TRUE(model.SetPortItemData(1, item));

  // GetPortItemData returns an empty charge list, so the stored items can be checked through the
  // fed sheet alone.
  const TtmrSheetData stored = tools.Analysis.Last;  // the committed sheet as fed
  const TtmrPortItemData& port = stored.PortSectionData.List[1];
  EXPECT_EQ(port.PortChargeData.List.size(), 5u);
  EXPECT_EQ(port.Distance.Total.Origin, 100);
  EXPECT_EQ(port.Distance.Total.Modify, 2);
  EXPECT_EQ(port.Distance.ECA.Origin, 10);
  EXPECT_EQ(port.Distance.ECA.Modify, 4);
  EXPECT_EQ(port.Status.UID, sheet.PortSectionData.List[1].Status.UID);
  EXPECT_EQ(port.Port.Name, "Rotterdam");
}

// The stacks run as follows, with undo points oldest first. After the writes: undo A, B with C
// current. Undo makes B current and leaves undo A, redo C. Redo restores C and undo A, B. Dropping
// the oldest leaves undo B, and the next undo makes B current with nothing left to undo.
TEST_F(SheetModelTest, UndoAndRedoPerSheet) {
  auto setMV = [&](const QString& AMV) {
    TtmrVesselSectionData vessel = model.VesselSectionData();
    vessel.MV = AMV;
    return model.SetVesselSectionData(vessel);
  };
  setMV("A");
  ASSERT_TRUE(model.StoreData());
  setMV("B");
  ASSERT_TRUE(model.StoreData());
  setMV("C");
  EXPECT_EQ(model.UndoStorageCount(), 2);

  int count = model.UpdateCount();
  ASSERT_TRUE(model.UndoData());
  EXPECT_EQ(model.VesselSectionData().MV, "B");
  EXPECT_EQ(model.UpdateCount(), count + 1);
  EXPECT_EQ(model.RedoStorageCount(), 1);
  ASSERT_TRUE(model.RedoData());
  EXPECT_EQ(model.VesselSectionData().MV, "C");

  // The oldest point goes first.
  ASSERT_TRUE(model.RemoveBottomData());
  EXPECT_EQ(model.UndoStorageCount(), 1);
  ASSERT_TRUE(model.UndoData());
  EXPECT_EQ(model.VesselSectionData().MV, "B");
  // With the undo stack empty an undo still commits and changes nothing.
  count = model.UpdateCount();
  ASSERT_TRUE(model.UndoData());
  EXPECT_EQ(model.VesselSectionData().MV, "B");
  EXPECT_EQ(model.UpdateCount(), count + 1);

  // A new undo point empties the redo stack; dropping it again leaves both empty.
  EXPECT_EQ(model.RedoStorageCount(), 1);
  ASSERT_TRUE(model.StoreData());
  EXPECT_EQ(model.RedoStorageCount(), 0);
  // Takes the newest undo point off without restoring it, so the sheet itself is not put back.
  ASSERT_TRUE(model.ExtractData());
  EXPECT_EQ(model.UndoStorageCount(), 0);

  // Another sheet has its own stacks; the first sheet's stay under its UID.
  ASSERT_TRUE(model.StoreData());
  // MakeSheet gives this sheet a UID of its own, and that UID is the key under which the stacks
  // are kept.
  TtmrSheetData other = MakeSheet(1, 1);
  ASSERT_TRUE(model.SetApplyData(&other, 0));
  EXPECT_EQ(model.UndoStorageCount(), 0);
  // Applying the first sheet again finds its stack by UID, still holding the point stored before
  // the switch.
  ASSERT_TRUE(model.SetApplyData(&sheet, 0));
  EXPECT_EQ(model.UndoStorageCount(), 1);
  ASSERT_TRUE(model.ClearStorageDictionary());
  EXPECT_EQ(model.UndoStorageCount(), 0);
}

// An undo restores a whole sheet, yet inside a bracket it must behave like any other edit: it
// changes the working copy and leaves the commit to EndUpdate. The deleted item is back
// afterwards, so the count is 3 again.
TEST_F(SheetModelTest, UndoInsideABracketCommitsOnce) {
  ASSERT_TRUE(model.StoreData());
  ASSERT_TRUE(model.DeleteCargoItemData(0));
  const int count = model.UpdateCount();
  ASSERT_TRUE(model.BeginUpdate());
  ASSERT_TRUE(model.UndoData());
  ASSERT_TRUE(model.EndUpdate(true));
  EXPECT_EQ(model.UpdateCount(), count + 1);
  EXPECT_EQ(model.CargoItemListCount(), 3);
  EXPECT_EQ(tools.Analysis.Last.CargoSectionData.List.size(), 3u);
}

TEST_F(SheetModelTest, ASheetWithoutUIDHasNoUndoPoints) {
  TtmrSheetData anonymous = MakeSheet(1, 1);
  // Undo stacks are found by the sheet's UID. With an empty one there is no stack to use, so
  // StoreData fails and both counts read 0, while applying the sheet still works.
  anonymous.Status.UID.clear();
  ASSERT_TRUE(model.SetApplyData(&anonymous, 0));
  EXPECT_FALSE(model.StoreData());
  EXPECT_EQ(model.UndoStorageCount(), 0);
  EXPECT_EQ(model.RedoStorageCount(), 0);
}

TEST_F(SheetModelTest, ActivatingAToolFeedsItOnceThenFreezesIt) {
  int feeds = tools.LoadableQuantity.Feeds;
  model.SetIsActiveLoadableQuantity(true);
  // Activation feeds the tool once so that it opens with current data. After that commits pass it
  // by, which protects what the user is editing in it.
  EXPECT_EQ(tools.LoadableQuantity.Feeds, feeds + 1);
  model.AddCargoItemData();
  EXPECT_EQ(tools.LoadableQuantity.Feeds, feeds + 1);
  // Deactivating pushes with the flag still set; the next commit refreshes the tool.
  model.SetIsActiveLoadableQuantity(false);
  EXPECT_EQ(tools.LoadableQuantity.Feeds, feeds + 1);
  model.AddCargoItemData();
  EXPECT_EQ(tools.LoadableQuantity.Feeds, feeds + 2);

  // An analysis that is not attached makes the feeding fail; once it is marked open
  // the commits count again. The flag is stored even though its feeding failed.
  model.SetAnalysis(nullptr);
  int count = model.UpdateCount();
  EXPECT_FALSE(model.AddCargoItemData());
  // The update count stands for commits whose feeding succeeded. A false return here therefore
  // does not mean that the edit was undone.
  EXPECT_EQ(model.UpdateCount(), count);
  // Three items from the fixture and three added in this test, the last of them by the call that
  // returned false.
  EXPECT_EQ(model.CargoItemListCount(), 6);  // the data is committed all the same
  // An open tool is skipped by the feeding, so the missing analysis is no longer needed for a
  // commit to succeed.
  model.SetIsActiveAnalysis(true);
  EXPECT_TRUE(model.IsActiveAnalysis());
  EXPECT_TRUE(model.AddCargoItemData());
  EXPECT_EQ(model.UpdateCount(), count + 1);
}

TEST_F(SheetModelTest, ItemCalculatorActivation) {
  EXPECT_EQ(tools.LinerTerm.Feeds, 0);  // no item chosen: not fed
  model.SetIsActiveLinerTerm(2, true);
  EXPECT_EQ(tools.LinerTerm.Feeds, 1);
  EXPECT_EQ(tools.LinerTerm.Last.Name, "cargo 2");
  // The index -1 asks whether the calculator is open on some item; any other index asks about that
  // item.
  EXPECT_TRUE(model.GetIsActiveLinerTerm(-1));
  EXPECT_TRUE(model.GetIsActiveLinerTerm(2));
  EXPECT_FALSE(model.GetIsActiveLinerTerm(1));

  // An open calculator is not refreshed by commits.
  TtmrCargoItemData item = model.GetCargoItemData(2);
  item.Name = "renamed";
  model.SetCargoItemData(2, item);
  EXPECT_EQ(tools.LinerTerm.Feeds, 1);

  // Closing names an item, and 5 is not the one the calculator is open on, so the request changes
  // nothing.
  model.SetIsActiveLinerTerm(5, false);
  EXPECT_TRUE(model.GetIsActiveLinerTerm(-1));
  EXPECT_EQ(model.ActiveCargoItemIndex(), 2);
  model.SetIsActiveLinerTerm(2, false);
  EXPECT_FALSE(model.GetIsActiveLinerTerm(-1));
  EXPECT_EQ(model.ActiveCargoItemIndex(), -1);

  // The list has indices 0 to 2, so 3 cannot be linked and the calculator stays closed.
  model.SetIsActiveLinerTerm(3, true);  // outside the list
  EXPECT_FALSE(model.GetIsActiveLinerTerm(-1));
}

// Opening the calculator on another item while it is open hands it the new item, so
// its Apply writes where the user is working.
TEST_F(SheetModelTest, ReactivatingOnAnotherItemFeedsThatItem) {
  model.SetIsActiveLinerTerm(0, true);
  model.SetIsActiveLinerTerm(2, true);
  EXPECT_EQ(tools.LinerTerm.Last.Name, "cargo 2");
  // Last is the data the fake tool holds. Changing it and calling Apply(true) plays the part of a
  // user who edits in the tool and confirms.
  tools.LinerTerm.Last.Account = "from tool";
  ASSERT_TRUE(tools.LinerTerm.Apply(true));
  EXPECT_EQ(model.GetCargoItemData(2).Account, "from tool");
  EXPECT_TRUE(model.GetCargoItemData(0).Account.isEmpty());
}

// Inserting, moving or deleting items keeps a calculator on its item, or closes the
// link when the item goes, so that its Apply never writes into another item.
TEST_F(SheetModelTest, ItemCalculatorsStayOnTheirItems) {
  // Starting from cargo 0, 1, 2 with the calculator on cargo 1, moving index 0 to 2 gives 1, 2, 0
  // and so index 0. Moving index 2 to 0 gives 2, 0, 1 and so index 2. The value -1 means the link
  // was closed.
  struct Case {
    const char* name;
    std::function<bool(TtmSheetModel&)> op;
    int expectedIndex;  // of the liner-term calculator opened on cargo 1
  };
  const std::vector<Case> cases = {
      {"insert before", [](TtmSheetModel& m) { return m.InsertCargoItemData(0); }, 2},
      {"insert after", [](TtmSheetModel& m) { return m.InsertCargoItemData(2); }, 1},
      {"move it down", [](TtmSheetModel& m) { return m.MoveCargoItemData(1, 2); }, 2},
      {"move one over it", [](TtmSheetModel& m) { return m.MoveCargoItemData(0, 2); }, 0},
      {"move one under it", [](TtmSheetModel& m) { return m.MoveCargoItemData(2, 0); }, 2},
      {"delete before", [](TtmSheetModel& m) { return m.DeleteCargoItemData(0); }, 0},
      {"delete it", [](TtmSheetModel& m) { return m.DeleteCargoItemData(1); }, -1},
      {"clear the sheet", [](TtmSheetModel& m) { return m.ClearData(); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loads the sheet afresh, so that each case starts from the same three items regardless of
    // what the previous one did.
    ASSERT_TRUE(model.SetApplyData(&sheet, 0));
    model.SetIsActiveLinerTerm(1, true);
    // Taken before the operation, because afterwards index 1 may hold another item and the UID is
    // what still identifies this one.
    const QString uid = CargoUID(1);
    ASSERT_TRUE(c.op(model));
    EXPECT_EQ(model.ActiveCargoItemIndex(), c.expectedIndex);
    EXPECT_EQ(model.GetIsActiveLinerTerm(-1), c.expectedIndex != -1);

    tools.LinerTerm.Last.Account = "from tool";
    const TtmrSheetData before = tools.Analysis.Last;
    // With the link closed, the handler has no item to write to and reports failure.
    EXPECT_EQ(tools.LinerTerm.Apply(true), c.expectedIndex != -1);
    for (int i = 0; i < model.CargoItemListCount(); ++i) {
      const TtmrCargoItemData item = model.GetCargoItemData(i);
      // Comparing two truth values checks both directions: the linked item must have received the
      // account, and every other item must not.
      EXPECT_EQ(item.Account == "from tool", item.Status.UID == uid) << "item " << i;
    }
    if (c.expectedIndex == -1) {
      // A refused Apply must not feed a changed sheet to the analysis either.
      EXPECT_EQ(tools.Analysis.Last, before);
    }
    model.SetIsActiveLinerTerm(-1, false);
  }
}

TEST_F(SheetModelTest, PortCalculatorsStayOnTheirItems) {
  model.SetIsActiveLayTime(0, true);
  model.SetIsActivePortCharge(2, true);
  const QString layTimeUID = model.GetPortItemData(0).Status.UID;
  const QString chargeUID = model.GetPortItemData(2).Status.UID;

  // The ports 0, 1, 2, 3 become 1, 2, 3, 0. The lay time link follows from 0 to 3, and the port
  // charge link slides from 2 to 1 although its item was not the one moved.
  ASSERT_TRUE(model.MovePortItemData(0, 3));
  EXPECT_EQ(model.ActivePortItemIndex_LayTime(), 3);
  EXPECT_EQ(model.ActivePortItemIndex_PortCharge(), 1);

  tools.LayTime.Last.Rate = 7;
  ASSERT_TRUE(tools.LayTime.Apply(true));
  tools.PortCharge.Last.Charge = 9;
  ASSERT_TRUE(tools.PortCharge.Apply(true));
  EXPECT_EQ(model.GetPortItemData(3).Status.UID, layTimeUID);
  EXPECT_EQ(model.GetPortItemData(3).Rate, 7);
  EXPECT_EQ(model.GetPortItemData(1).Status.UID, chargeUID);
  EXPECT_EQ(model.GetPortItemData(1).Charge, 9);
  // The two ports that have no calculator must still have a rate of 0.
  EXPECT_EQ(model.GetPortItemData(0).Rate + model.GetPortItemData(2).Rate, 0);

  // A rolled-back bracket leaves the links where they were.
  ASSERT_TRUE(model.BeginUpdate());
  // Inside the bracket this insert would push the linked item from 3 to 4; dropping the bracket
  // has to bring the link back together with the list.
  model.InsertPortItemData(0);
  model.EndUpdate(false);
  EXPECT_EQ(model.ActivePortItemIndex_LayTime(), 3);

  // Deleting the linked item closes the lay time link. The port charge link at index 1 lies before
  // it and keeps its place.
  ASSERT_TRUE(model.DeletePortItemData(3));
  EXPECT_EQ(model.ActivePortItemIndex_LayTime(), -1);
  EXPECT_FALSE(model.GetIsActiveLayTime(-1));
  EXPECT_FALSE(tools.LayTime.Apply(true));
  EXPECT_EQ(model.ActivePortItemIndex_PortCharge(), 1);
}

TEST_F(SheetModelTest, ToolHandlersWriteTheirPartOnApplyOnly) {
  // Without apply the handler only commits. (An open tool is not refreshed.)
  model.SetIsActiveLoadableQuantity(true);
  int count = model.UpdateCount();
  tools.LoadableQuantity.Last.MT.DWT = 55000;
  // This commit would overwrite the 55000 in a closed tool. Because the tool is open the value
  // survives, and the next Apply can still write it.
  ASSERT_TRUE(tools.LoadableQuantity.Apply(false));
  EXPECT_EQ(model.UpdateCount(), count + 1);
  EXPECT_EQ(tools.Analysis.Last.LoadableQuantityData.MT.DWT, 0);
  ASSERT_TRUE(tools.LoadableQuantity.Apply(true));
  EXPECT_EQ(tools.Analysis.Last.LoadableQuantityData.MT.DWT, 55000);

  tools.OtherExpense.Last.List = TtmItemListUtility::NewItemList(2);
  tools.OtherExpense.Last.Total = 300;
  ASSERT_TRUE(tools.OtherExpense.Apply(true));
  EXPECT_EQ(tools.Analysis.Last.OperationExpenseSectionData.OtherExpenseData.List.size(), 2u);
  EXPECT_EQ(tools.Analysis.Last.OperationExpenseSectionData.OtherExpenseData.Total, 300);

  // Starts from the sheet the simulator was last fed, so that the parts not edited here hold
  // current values.
  TtmrSheetData freight = tools.FreightSimulator.Last;
  freight.CargoSectionData.List.resize(1);
  freight.CargoSectionData.Total.Freight = 12;
  tools.FreightSimulator.Last = freight;
  ASSERT_TRUE(tools.FreightSimulator.Apply(true));
  EXPECT_EQ(model.CargoItemListCount(), 1);
  EXPECT_EQ(model.CargoSectionData().Total.Freight, 12);

  TtmrSheetData bunker = tools.BunkerSimulator.Last;
  // The bunker simulator's Apply takes the bunker settings, the port list and the bunker prices.
  // The port option and the vessel name are changed as well, to show that they are left out.
  bunker.Bunker.IsFuelOil = true;
  bunker.PortSectionData.List.resize(2);
  bunker.PortSectionData.Option.ZoneTime = 0.5;  // not taken: the section record stays
  bunker.BunkerPriceSectionData.Start.FuelOil.Price = 600;
  bunker.VesselSectionData.MV = "not taken";
  tools.BunkerSimulator.Last = bunker;
  ASSERT_TRUE(tools.BunkerSimulator.Apply(true));
  const TtmrSheetData applied = tools.Analysis.Last;
  EXPECT_TRUE(applied.Bunker.IsFuelOil);
  EXPECT_EQ(applied.PortSectionData.List.size(), 2u);
  EXPECT_EQ(applied.PortSectionData.Option.ZoneTime, 0);
  EXPECT_EQ(applied.BunkerPriceSectionData.Start.FuelOil.Price, 600);
  EXPECT_NE(applied.VesselSectionData.MV, "not taken");

  count = model.UpdateCount();
  // A copy taken before the tool's data is edited; it keeps the voyage that must still be stored
  // afterwards.
  TtmrSheetData analysis = tools.Analysis.Last;
  tools.Analysis.Last.Voyage = "not taken";
  ASSERT_TRUE(tools.Analysis.Apply(true));
  // Even with apply set, the analysis handler writes nothing into the sheet and just commits.
  EXPECT_EQ(model.UpdateCount(), count + 1);
  EXPECT_EQ(model.Data().Voyage, analysis.Voyage);
}

TEST_F(SheetModelTest, CalculationGoesThroughTheServiceAndAlwaysCommits) {
  service.Calculate = [](TtmrSheetData& s) {
    s.ResultSectionData.Total.Profit = 1234;
    return true;
  };
  int count = model.UpdateCount();
  ASSERT_TRUE(model.CalculateData());
  EXPECT_EQ(service.CalculatedVersion, 3100);
  EXPECT_EQ(model.ResultSectionData().Total.Profit, 1234);
  EXPECT_EQ(model.UpdateCount(), count + 1);

  // A failed calculation keeps what it calculated and still commits.
  service.Calculate = [](TtmrSheetData& s) {
    s.ResultSectionData.Total.Profit = 99;
    return false;
  };
  count = model.UpdateCount();
  // The return value reports the service's result, whereas the update count moves in both cases,
  // so a caller cannot infer one from the other.
  EXPECT_FALSE(model.CalculateData());
  EXPECT_EQ(model.ResultSectionData().Total.Profit, 99);
  EXPECT_EQ(model.UpdateCount(), count + 1);

  // Without a service there is nothing to calculate with or to fill a sample sheet from, and both
  // calls report failure.
  model.SetService(nullptr);
  EXPECT_FALSE(model.CalculateData());
  EXPECT_FALSE(model.TestData());
}

// Follow the cargo count: 3, add gives 4, Apply(false) restores 3, add gives 4, Apply(true) makes
// 4 the new base, add gives 5, and Apply(false) returns to 4.
TEST_F(SheetModelTest, ApplyRebasesOrHandsTheSheetToTheOwner) {
  model.AddCargoItemData();
  // Without an owner: restore, then re-base.
  ASSERT_TRUE(model.Apply(false));
  EXPECT_EQ(model.CargoItemListCount(), 3);
  model.AddCargoItemData();
  ASSERT_TRUE(model.Apply(true));
  model.AddCargoItemData();
  ASSERT_TRUE(model.Apply(false));
  EXPECT_EQ(model.CargoItemListCount(), 4);

  // An empty handler is refused, so a false result here means that no owner was set.
  EXPECT_FALSE(model.SetModelEvent(TtmSheetModelEvent()));
  int seenCargo = -1;
  bool seenApply = false;
  ASSERT_TRUE(model.SetModelEvent([&](const TtmrSheetData* AData, bool AIsApply) {
    seenCargo = int(AData->CargoSectionData.List.size());
    seenApply = AIsApply;
    return true;
  }));
  // With an owner set, the handler receives the current sheet and the apply flag.
  ASSERT_TRUE(model.Apply(true));
  EXPECT_EQ(seenCargo, 4);
  EXPECT_TRUE(seenApply);

  TtmSheetModel empty;
  EXPECT_FALSE(empty.Apply(true));
}

TEST_F(SheetModelTest, AssignKeepsTheSheetIdentity) {
  TtmSheetModel source;
  FakeTools sourceTools;
  // The source needs its own tools, since a model without an attached analysis fails when it feeds
  // a commit.
  sourceTools.AttachTo(source);
  TtmrSheetData other = MakeSheet(1, 2);
  other.Voyage = "source voyage";
  ASSERT_TRUE(source.SetApplyData(&other, 0));

  EXPECT_FALSE(model.Assign(nullptr));
  ASSERT_TRUE(model.Assign(&source));
  const TtmrSheetData data = tools.Analysis.Last;
  EXPECT_EQ(data.Status.UID, sheet.Status.UID);
  EXPECT_EQ(data.Status.Create, sheet.Status.Create);
  EXPECT_EQ(data.Voyage, "source voyage");
  // Only the sheet's own UID and creation data are kept; the cargo section arrives with the UID it
  // had in the source.
  EXPECT_EQ(data.CargoSectionData.Status.UID, other.CargoSectionData.Status.UID);
  EXPECT_EQ(data.CargoSectionData.List.size(), 1u);
}

TEST_F(SheetModelTest, SampleSheetAndClearKeepTheSheetUID) {
  service.Sample = [](TtmrSheetData& s) {
    TtmSheetDataUtility::ClearData(s);
    s.Voyage = "Test";
    return true;
  };
  ASSERT_TRUE(model.TestData());
  EXPECT_EQ(model.Data().Voyage, "Test");
  // Filling the sheet with a sample replaces its content but not its UID, so undo points stored
  // under that UID remain reachable.
  EXPECT_EQ(model.Data().Status.UID, sheet.Status.UID);
  ASSERT_TRUE(model.ClearData());
  EXPECT_TRUE(model.Data().Voyage.isEmpty());
  EXPECT_EQ(model.Data().Status.UID, sheet.Status.UID);
  EXPECT_EQ(model.CargoItemListCount(), 0);
}

// A route object that also offers the route functions.
class FakeRoute final : public TtmDistanceObject, public ItmDistanceRoute {
 public:
  QString GetText() const override { return FText; }
  void SetText(const QString& AText) override { FText = AText; }
  TtmeDistanceType GetDistanceType() const override { return FType; }
  void SetDistanceType(TtmeDistanceType AType) override { FType = AType; }
  // The canals are read from the route text itself: "A-SUEZ-B" passes Suez and not Panama.
  // Changing the text is thus enough to change the answer.
  TtmrCanal GetPassCanal() const override {
    TtmrCanal canal;
    canal.IsSuez = FText.contains("SUEZ");
    canal.IsPanama = FText.contains("PANAMA");
    return canal;
  }
  bool InsertCanal(const TtmrCanal& AInsertCanal) override {
    // Without a route there is nothing to insert a canal into. This is how the insert fails once
    // the distance data has been cleared.
    if (FText.isEmpty()) return false;
    if (AInsertCanal.IsPanama) FText += "-PANAMA";
    return true;
  }
  QStringList GetRoutePortList(const TtmrCanal& AOptions) override {
    // Splits at the dashes and drops SUEZ unless the options ask for it: "A-SUEZ-B" gives A and B
    // by default, and A, SUEZ, B when IsSuez is set.
    QStringList ports = FText.split('-', Qt::SkipEmptyParts);
    if (!AOptions.IsSuez) ports.removeAll("SUEZ");
    return ports;
  }

 private:
  QString FText;
  TtmeDistanceType FType = TtmeDistanceType::tmeDtDefaultDistance;
};

class SheetModelDistanceTest : public SheetModelTest {
 protected:
  void SetUp() override {
    // Has to come before the base SetUp, because the sheet built there gets its route object from
    // this factory.
    TtmDistanceObject::SetFactory([] { return std::make_unique<FakeRoute>(); });
    SheetModelTest::SetUp();
  }
  // The factory is shared by the whole process, so it is reset here; otherwise later tests would
  // get a FakeRoute where they expect the plain object.
  void TearDown() override { TtmDistanceObject::SetFactory({}); }
};

TEST_F(SheetModelDistanceTest, DistanceOperations) {
  service.Distance = [](TtmrSheetData& s) {
    if (!s.PortSectionData.Distance) return false;
    s.PortSectionData.Distance->SetText("A-SUEZ-B");
    return true;
  };
  // A route object exists from the start, but its text is empty, and that counts as no distance
  // data.
  EXPECT_FALSE(model.IsExistDistanceData());

  option.Status.IsDoverTSS = true;
  ASSERT_TRUE(model.CommunicateDistance());
  // The option's Dover flag has to be handed on to the service with the request.
  EXPECT_TRUE(service.DoverTSS);
  EXPECT_TRUE(model.IsExistDistanceData());
  EXPECT_TRUE(model.PassCanal().IsSuez);
  EXPECT_FALSE(model.PassCanal().IsPanama);
  EXPECT_EQ(model.GetRoutePortList(TtmrCanal{}), QStringList({"A", "B"}));

  // Appends the canal to the text, which becomes "A-SUEZ-B-PANAMA".
  ASSERT_TRUE(model.InsertCanalDistance(TtmrCanal{false, true, false}));
  EXPECT_TRUE(model.PassCanal().IsPanama);

  // A failed request leaves the committed route as it was.
  service.Distance = [](TtmrSheetData&) { return false; };
  const int count = model.UpdateCount();
  EXPECT_FALSE(model.CommunicateDistance());
  EXPECT_EQ(model.UpdateCount(), count);
  EXPECT_TRUE(model.PassCanal().IsPanama);
  EXPECT_FALSE(model.CalculateDistance());
  EXPECT_EQ(service.CalculatedVersion, 3100);

  ASSERT_TRUE(model.ClearDistanceData());
  EXPECT_FALSE(model.IsExistDistanceData());
  EXPECT_FALSE(model.InsertCanalDistance(TtmrCanal{true, false, false}));

  // The request needs the option for its settings, so without one it fails before any route can be
  // changed.
  model.SetOption(nullptr);
  EXPECT_FALSE(model.CommunicateDistance());
  EXPECT_TRUE(model.GetRoutePortList(TtmrCanal{}).isEmpty());
}

TEST_F(SheetModelTest, PlainRouteObjectOffersNoRouteFunctions) {
  TtmrSheetData routed = sheet;
  routed.PortSectionData.Distance->SetText("A-SUEZ-B");
  ASSERT_TRUE(model.SetApplyData(&routed, 0));
  EXPECT_TRUE(model.IsExistDistanceData());
  // The plain object has a route text but does not implement ItmDistanceRoute. The model then
  // answers with an empty canal record, a refused insert and an empty port list.
  EXPECT_EQ(model.PassCanal(), TtmrCanal{});
  EXPECT_FALSE(model.InsertCanalDistance(TtmrCanal{true, true, true}));
  EXPECT_TRUE(model.GetRoutePortList(TtmrCanal{}).isEmpty());
}

}  // namespace
