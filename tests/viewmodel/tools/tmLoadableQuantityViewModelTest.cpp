// The loadable-quantity view model on sheet 0 of a new workbook whose vessel (ID 77)
// is in the shared vessel list.

#include "model/tmSheetModel.h"
#include "ui/viewitems/tools/tmLoadableQuantityViewType.h"

#include "tmToolsFixture.h"

namespace tmtest {
namespace {

// Checks how vessel figures travel from the sheet and the list entry into the tool's record, and
// from there to the view cells and back. Most tests call Open, read a view set, mark cells as a
// user's edit would, write the set back, and then compare the record or a newly read set. The
// record holds cubic metres, metres and tonnes per metre whatever unit a cell shows, so many
// expected numbers differ between the two sides by a conversion factor. Activation is what first
// fills the record, so Open has to come before reading or writing.
class LoadableQuantityTest : public ToolsTest {
 protected:
  // The sheet's vessel: ID 77, DWT 50,000 t, draft 12 m. The list's entry has other
  // DWT and draft figures, which the sheet's replace.
  void Open() {
    NewAndActivate();
    TtmrVesselSectionData section = sheet.VesselSectionData();
    section.ID = 77;
    section.MV = "Ocean Star";
    section.DWT = 50000;
    // The draft is a value with a unit code: 12 with code 18, which the view shows as "M".
    section.Draft = {12, 18};
    ASSERT_TRUE(sheet.SetVesselSectionData(section));
    TmvVesselData& entry = vesselList.Vessel;
    entry.ID = 77;
    entry.MV = "Ocean Star";
    entry.DWT = 48000;
    entry.Draft = 11;
    entry.DraftType = "M";
    entry.Grain = 60000;
    entry.Bale = 55000;
    entry.GrainType = "CBM";
    entry.TPCTPI = 50;
    entry.TPCTPIType = "TPC";
    entry.Constant = 300;
    vesselList.LookupCount = 0;  // the sheet view model looks vessels up too
    // A failed ASSERT here returns from Open only; the calling test still runs on, so later
    // failures in it may merely follow from this one.
    ASSERT_TRUE(loadable.Activate()) << GlobalError.GetMessage().toStdString();
  }

  // Each call starts from a new set, so change marks put on an earlier copy are not carried into
  // the next write.
  TtmrLoadableQuantityViewItemSet Read() {
    TtmrLoadableQuantityViewItemSet set;
    loadable.GetLoadableQuantitySet(set);
    return set;
  }

  // The whole set goes back on a write, including cells nobody touched, so the flag has to be set
  // along with the value to tell an edit from a figure merely read.
  static void Mark(TtmrViewSet& ACell, double AValue) {
    ACell.SetFloat(AValue);
    ACell.IsChanged = true;
  }
  static void MarkText(TtmrViewSet& ACell, const QString& AText) {
    ACell.SetString(AText);
    ACell.IsChanged = true;
  }
  static void MarkMT(TtmrViewSet& ACell) {
    ACell.SetQuantityType(TtmeQuantityType::tmeQtMT);
    ACell.IsChanged = true;
  }

  // Returns a copy, so a record taken before a write can be compared with the one after it.
  TtmrLoadableQuantityData Data() { return tools.LoadableQuantity.Data(); }
};

}  // namespace

TEST_F(LoadableQuantityTest, FirstActivationConvertsTheVesselAndFillsTheDefaults) {
  Open();
  EXPECT_EQ(vesselList.LookupCount, 1);
  EXPECT_TRUE(vesselList.LastSearchShared);
  const TtmrLoadableQuantityData data = Data();
  EXPECT_EQ(data.QuantityType, TtmeQuantityType::tmeQtGrainBale);
  EXPECT_EQ(data.GrainBale.GrainBaleType, TtmeQuantityType::tmeQtGrain);
  // The sheet's DWT and draft, not the list's 48,000 t and 11 m.
  EXPECT_DOUBLE_EQ(data.MT.DWT, 50000);
  EXPECT_DOUBLE_EQ(data.MT.Draft.Value, 12);
  EXPECT_EQ(data.MT.Draft.UnitType, 18);
  // Grain, bale and constant come from the list entry; Open sets none of them on the sheet.
  EXPECT_DOUBLE_EQ(data.GrainBale.Grain.Value, 60000);
  EXPECT_DOUBLE_EQ(data.GrainBale.Bale.Value, 55000);
  EXPECT_DOUBLE_EQ(data.MT.Constant, 300);
  // 50 t per cm = 5,000 t per metre.
  EXPECT_DOUBLE_EQ(data.MT.Loading.TPU.Value, 5000);
  // The entry's one unit, "CBM", becomes code 50 for stowage and quantity as well, not just for
  // the two volumes the entry supplies.
  for (std::uint16_t unit : {data.GrainBale.Grain.UnitType, data.GrainBale.Bale.UnitType,
                             data.GrainBale.Stowage.UnitType, data.GrainBale.Quantity.UnitType}) {
    EXPECT_EQ(unit, 50);
  }
  EXPECT_EQ(data.MT.Loading.Draft.UnitType, 18);
  EXPECT_EQ(data.MT.Discharging.Draft.UnitType, 18);
  EXPECT_EQ(data.MT.Loading.TPU.UnitType, 257);
  EXPECT_EQ(data.MT.Discharging.TPU.UnitType, 257);

  const TtmrLoadableQuantityViewItemSet set = Read();
  EXPECT_EQ(set.GrainBaleSet.Grain.Volumn.UnitType.GetString(), "CBM");
  EXPECT_EQ(set.LoadingPortDraftSet.VesselDraft.UnitType.GetString(), "M");
  EXPECT_EQ(set.LoadingPortDraftSet.TonnagePerDepth.UnitType.GetString(), "TPC");
  // Reading turns the stored figure back into the cell's unit: 5,000 t per metre / 100 = 50 t per
  // cm.
  EXPECT_DOUBLE_EQ(set.LoadingPortDraftSet.TonnagePerDepth.Value.GetFloat(), 50);
}

TEST_F(LoadableQuantityTest, ASecondActivationKeepsTheUsersData) {
  Open();
  ASSERT_TRUE(loadable.Deactivate(true));
  // Closed, the tool model is fed from the sheet again: the applied record.
  EXPECT_EQ(Data().QuantityType, TtmeQuantityType::tmeQtGrainBale);
  TtmrVesselSectionData section = sheet.VesselSectionData();
  // Changed while the tool is closed, so a second import of the vessel would show up as 61,000 in
  // the record.
  section.DWT = 61000;
  ASSERT_TRUE(sheet.SetVesselSectionData(section));
  vesselList.LookupCount = 0;
  ASSERT_TRUE(loadable.Activate());
  EXPECT_EQ(vesselList.LookupCount, 0);
  EXPECT_DOUBLE_EQ(Data().MT.DWT, 50000);
}

TEST_F(LoadableQuantityTest, TheQuantityTypeAndTheLossDecideWhichGroupsAreEditable) {
  Open();
  // Reads a new set on each call and tests sample cells of each group; an editable cell has an
  // empty control set.
  auto expectGroups = [this](bool AGrain, bool AWeight, bool ADrafts) {
    const TtmrLoadableQuantityViewItemSet set = Read();
    auto controls = [](bool AEditable) {
      return AEditable ? TtmViewControls{} : kReadOnlyControls;
    };
    EXPECT_EQ(set.GrainBaleSet.Grain.Volumn.Value.Controls, controls(AGrain));
    EXPECT_EQ(set.GrainBaleSet.GrainBaleType.Controls, controls(AGrain));
    EXPECT_EQ(set.WeightSet.DWT.Value.Controls, controls(AWeight));
    EXPECT_EQ(set.LoadingPortDraftSet.LoadingPortDraft.Value.Controls, controls(ADrafts));
    EXPECT_EQ(set.DischargingPortDraftSet.DischargingPortDraft.Value.Controls,
              controls(ADrafts));
  };
  expectGroups(true, false, false);

  // MT with a constant of 300 t from the vessel: the loss is 300, so clear it first.
  TtmrLoadableQuantityViewItemSet set = Read();
  MarkMT(set.LoadableQuantityType);
  Mark(set.WeightSet.Constant.Value, 0);
  loadable.SetLoadableQuantitySet(set);
  ASSERT_EQ(Data().QuantityType, TtmeQuantityType::tmeQtMT);
  ASSERT_DOUBLE_EQ(Data().MT.Loss, 0);
  // Tonnage mode closes the grain group and opens the weights, but with a loss of 0 the drafts
  // stay closed.
  expectGroups(false, true, false);

  // Bunker 100 t: loss 100 > 0 opens both draft groups.
  set = Read();
  Mark(set.WeightSet.RemainBunkerQuantity.Value, 100);
  loadable.SetLoadableQuantitySet(set);
  ASSERT_DOUBLE_EQ(Data().MT.Loss, 100);
  expectGroups(false, true, true);
}

TEST_F(LoadableQuantityTest, SharedCellsFollowTheEditedCopy) {
  Open();
  // Grain volume unit CBM -> CBF with 1,000 CBF: the bale unit follows, and the
  // stored volume is 1,000 x 0.028316846592 = 28.316846592 m3.
  TtmrLoadableQuantityViewItemSet set = Read();
  MarkText(set.GrainBaleSet.Grain.Volumn.UnitType, "CBF");
  // The number counts in the unit typed with it, not in the CBM shown before; otherwise 1,000
  // would be stored.
  Mark(set.GrainBaleSet.Grain.Volumn.Value, 1000);
  loadable.SetLoadableQuantitySet(set);
  TtmrLoadableQuantityData data = Data();
  EXPECT_EQ(data.GrainBale.Grain.UnitType, 51);
  EXPECT_EQ(data.GrainBale.Bale.UnitType, 51);
  EXPECT_NEAR(data.GrainBale.Grain.Value, 28.316846592, 1e-9);
  EXPECT_DOUBLE_EQ(data.GrainBale.Bale.Value, 55000);  // only its unit changed
  set = Read();
  EXPECT_EQ(set.GrainBaleSet.Bale.Volumn.UnitType.GetString(), "CBF");
  // 55,000 m3 / 0.028316846592 = 1,942,307.6 CBF.
  EXPECT_NEAR(set.GrainBaleSet.Bale.Volumn.Value.GetFloat(), 55000 / 0.028316846592, 1e-6);

  // The loading-port draft edited in the discharging group: 10 ft = 3.048 m.
  set = Read();
  MarkText(set.DischargingPortDraftSet.LoadingPortDraft.UnitType, "F");
  // The same draft also sits in the loading group of this set, unmarked and still at its old
  // value; that copy must not overwrite the marked one.
  Mark(set.DischargingPortDraftSet.LoadingPortDraft.Value, 10);
  loadable.SetLoadableQuantitySet(set);
  data = Data();
  EXPECT_EQ(data.MT.Loading.Draft.UnitType, 17);
  EXPECT_NEAR(data.MT.Loading.Draft.Value, 3.048, 1e-12);
  set = Read();
  EXPECT_EQ(set.LoadingPortDraftSet.LoadingPortDraft.UnitType.GetString(), "F");
  EXPECT_NEAR(set.LoadingPortDraftSet.LoadingPortDraft.Value.GetFloat(), 10, 1e-9);
}

TEST_F(LoadableQuantityTest, CalculatedFiguresAreNeverWritten) {
  Open();
  const TtmrLoadableQuantityData before = Data();
  TtmrLoadableQuantityViewItemSet set = Read();
  // These cells are marked like real edits, so only the rule that calculated figures are skipped
  // keeps 999, 12,345 and 777 out of the record.
  Mark(set.WeightSet.TotalLoss.Value, 999);
  Mark(set.WeightSet.MTLoadableQuantity.Value, 12345);
  Mark(set.LoadingPortDraftSet.MTLoadableQuantity.Value, 777);
  loadable.SetLoadableQuantitySet(set);
  EXPECT_DOUBLE_EQ(Data().MT.Loss, before.MT.Loss);
  EXPECT_DOUBLE_EQ(Data().MT.Quantity, before.MT.Quantity);
}

TEST_F(LoadableQuantityTest, VesselSyncCopiesTheVesselAndDefaultsTheImmersionUnit) {
  Open();
  TtmrLoadableQuantityViewItemSet set = Read();
  // Tonnage differs from the grain/bale type set by activation, so a sync that reset the type
  // would be noticed below.
  MarkMT(set.LoadableQuantityType);
  loadable.SetLoadableQuantitySet(set);

  TtmrVesselSectionData section = sheet.VesselSectionData();
  section.DWT = 52000;
  ASSERT_TRUE(sheet.SetVesselSectionData(section));
  // With no unit text the figure is taken as tonnes per cm, hence code 257 and the factor 100
  // below.
  vesselList.Vessel.TPCTPIType.clear();
  vesselList.Vessel.TPCTPI = 45;
  loadable.VesselSyncToLoadableQuantity();

  const TtmrLoadableQuantityData data = Data();
  EXPECT_DOUBLE_EQ(data.MT.DWT, 52000);
  EXPECT_EQ(data.MT.Loading.TPU.UnitType, 257);
  EXPECT_DOUBLE_EQ(data.MT.Loading.TPU.Value, 4500);  // 45 t/cm x 100
  EXPECT_EQ(data.QuantityType, TtmeQuantityType::tmeQtMT);  // kinds untouched
}

TEST_F(LoadableQuantityTest, MissingLinksFailWithTheirNames) {
  struct Case {
    bool HasModel, HasSheet;
    const char* Text;
  };
  for (const Case& c : {Case{false, true, "LoadableQuantityModel is not set"},
                        Case{true, false, "SheetViewModel is not set"}}) {
    // A new view model for each case, with exactly one of its two links left out.
    TtmLoadableQuantityViewModel model;
    if (c.HasModel) model.SetLoadableQuantityModel(&tools.LoadableQuantity);
    if (c.HasSheet) model.SetSheetViewModel(&vm);
    for (int op = 0; op < 3; ++op) {
      // Cleared before each call, so the text and level checked below come from that call and not
      // from the previous one.
      GlobalError.Clear();
      // Deactivate and Apply run here without a successful activation, and must still report the
      // missing link.
      const bool ok = op == 0 ? model.Activate() : op == 1 ? model.Deactivate(true) : model.Apply();
      EXPECT_FALSE(ok);
      EXPECT_EQ(GlobalError.GetMessage(), c.Text);
      EXPECT_EQ(GlobalError.GetLevel(), TtmeErrorLevel::tmeElFatal);
    }
  }
}

}  // namespace tmtest
