// The vessel particular presenter over the real sheet view model: the speed mode
// chooses the sets, one undo point per change, the vessel history entry, the
// refused ClearVessel, and the low-sulphur gap check and fill.

#include "tmVesselSectionFixture.h"

#include "sheetview/vessel/tmVesselParticularPresenter.h"
#include "sheetview/vessel/tmVesselParticularViewIntf.h"

#include <QCoreApplication>

namespace tmsheetviewtest {
namespace {

// Takes the place of the section's view. Each setter keeps the last set the presenter handed over,
// so a test can copy that set, mark a cell as changed and pass the copy back the way an edit would
// arrive. The sets stay default-constructed until the presenter's Refresh has run.
class RecordingVesselView : public ItmVesselParticularView {
 public:
  void SetFormats(const QString&, const QString&, int) override {}
  void SetInfoDataSet(const TtmrVesselInfoViewSet& ASet) override { Info = ASet; }
  void SetSpeedViewSet(const TtmrVesselSpeedViewSet& ASet) override { Speed = ASet; }
  void SetSpeedMode(const TtmViewData& ASpeedMode) override { SpeedMode = ASpeedMode; }
  void SetFoDataSet(const TtmrVesselFoConsViewSet& ASet) override { Fo = ASet; }
  void SetDoDataSet(const TtmrVesselDoConsViewSet& ASet) override { Do = ASet; }
  void Refresh() override { ++Refreshes; }

  TtmrVesselInfoViewSet Info;
  TtmrVesselSpeedViewSet Speed;
  TtmViewData SpeedMode;
  TtmrVesselFoConsViewSet Fo;
  TtmrVesselDoConsViewSet Do;
  int Refreshes = 0;
};

class VesselPresenterTest : public VesselSectionTest {
 protected:
  int UndoCount() const { return module->tmSheetModel()->UndoStorageCount(); }
  void SetMode(TtmeSpeedType AType) {
    TtmViewData mode;
    mode.SetSpeedType(AType);
    presenter.ChangeSpeedMode(mode);
  }

  RecordingVesselView view;
  // Built without a module because the fixture creates one only in SetUp, where this object is
  // assigned again.
  TtmVesselParticularPresenter presenter{&view, nullptr};
  void SetUp() override {
    VesselSectionTest::SetUp();
    // Must follow the base SetUp: before it module is empty, and the presenter would be given a
    // null pointer.
    presenter = TtmVesselParticularPresenter(&view, module.get());
  }
};

TEST_F(VesselPresenterTest, EcoModeEditsAndShowsTheEconomicSetsOnly) {
  SetMode(TtmeSpeedType::tmeStEconomic);
  presenter.Refresh();
  EXPECT_EQ(view.SpeedMode.GetSpeedType(), TtmeSpeedType::tmeStEconomic);
  TtmrVesselSpeedViewSet speed = view.Speed;
  speed.Laden.SetFloat(11.5);
  speed.Laden.IsChanged = true;
  // Counted after the mode switch, so whatever that switch adds to the undo storage stays out of
  // the sums below.
  const int before = UndoCount();
  presenter.ChangeSpeedViewSet(speed);
  EXPECT_EQ(UndoCount(), before + 1);
  const TtmrVesselSectionData section = module->tmSheetModel()->VesselSectionData();
  EXPECT_EQ(section.Speed.Economic.Laden, 11.5);
  // The full-speed record keeps its zero, which shows that the mode picked the record and the edit
  // was not written to both.
  EXPECT_EQ(section.Speed.Full.Laden, 0.0);

  TtmrVesselFoConsViewSet fo = view.Fo;
  fo.FoIdle.SetFloat(2);
  fo.FoIdle.IsChanged = true;
  presenter.ChangeFoViewSet(fo);
  TtmrVesselDoConsViewSet d = view.Do;
  d.DoSea.SetFloat(0.1);
  d.DoSea.IsChanged = true;
  presenter.ChangeDoViewSet(d);
  // One point each for the speed, fuel oil and diesel oil edits, hence three above the first
  // count.
  EXPECT_EQ(UndoCount(), before + 3);
  const TtmrVesselSectionData after = module->tmSheetModel()->VesselSectionData();
  EXPECT_EQ(after.Bunker.Economic.FuelOil.Idle, 2.0);
  EXPECT_EQ(after.Bunker.Full.FuelOil.Idle, 0.0);
  // The view's single sea cell for diesel oil is read back from the Ballast field of the model's
  // record.
  EXPECT_EQ(after.Bunker.Economic.DieselOil.Ballast, 0.1);

  presenter.Refresh();
  EXPECT_EQ(view.Speed.Laden.GetFloat(), 11.5);
  EXPECT_EQ(view.Fo.FoIdle.GetFloat(), 2.0);
  // Only the two explicit presenter refreshes reached the view; the Change calls in between did
  // not refresh it themselves.
  EXPECT_EQ(view.Refreshes, 2);
}

TEST_F(VesselPresenterTest, AVesselChangeIsRecordedInTheHistoryOnce) {
  TtmWorkbookHistory* history = module->WorkbookHistory();
  ASSERT_EQ(history->Count(), 0);
  presenter.Refresh();
  TtmrVesselInfoViewSet info = view.Info;
  info.VesselDWT.SetFloat(60000);
  info.VesselDWT.IsChanged = true;
  presenter.ChangeInfoViewSet(info);
  EXPECT_EQ(history->Count(), 0);  // a DWT edit is no vessel change

  // Taking the set afresh drops the changed mark left on the DWT cell of the local copy, so the
  // next edit carries the vessel ID alone.
  presenter.Refresh();
  info = view.Info;
  info.VesselID.SetInteger(10);
  info.VesselID.IsChanged = true;
  presenter.ChangeInfoViewSet(info);
  EXPECT_EQ(history->Count(), 1);
  // The edit held only the ID 10; the name comes from the fixture's vessel list.
  EXPECT_EQ(module->tmSheetModel()->VesselSectionData().MV, "SEA BREEZE");
  const auto texts = history->GetHistoryTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].second.isEmpty());  // kind 0: every cargo of the sheet
}

TEST_F(VesselPresenterTest, ClearVesselTakesItsUndoPointBackWhenRefused) {
  presenter.Refresh();
  TtmrVesselInfoViewSet info = view.Info;
  info.VesselID.SetInteger(10);
  info.VesselID.IsChanged = true;
  presenter.ChangeInfoViewSet(info);
  // Taken with the vessel already chosen, so the point from that choice is part of the baseline.
  const int before = UndoCount();

  // With the flag set the sheet service reports a failed calculation, and ClearVessel returns
  // false. An unchanged count then means that no undo point is left over for a change that did not
  // happen.
  sheetService.FailCalculation = true;
  EXPECT_FALSE(presenter.ClearVessel());
  EXPECT_EQ(UndoCount(), before);

  sheetService.FailCalculation = false;
  EXPECT_TRUE(presenter.ClearVessel());
  EXPECT_EQ(UndoCount(), before + 1);
  EXPECT_TRUE(module->tmSheetModel()->VesselSectionData().MV.isEmpty());
}

TEST_F(VesselPresenterTest, LowSulphurGapsAreFilledFromTheNormalGradeWithoutUndoPoint) {
  presenter.Refresh();
  TtmrVesselFoConsViewSet fo = view.Fo;
  fo.FoIdle.SetFloat(3.5);
  fo.FoIdle.IsChanged = true;
  presenter.ChangeFoViewSet(fo);

  // Only the normal grade's idle figure was entered, so 3.5 stands against an empty low-sulphur
  // cell. That is the one gap expected; the six untouched pairs must report none.
  TtmrLsConsumptionGap gap;
  presenter.GetLsConsumptionGap(gap);
  EXPECT_TRUE(gap.FoIdle);
  for (bool other : {gap.FoBallast, gap.FoLaden, gap.FoWork, gap.DoSea, gap.DoIdle, gap.DoWork}) {
    EXPECT_FALSE(other);
  }
  ASSERT_TRUE(TtmVesselParticularPresenter::IsAnyLsConsumptionGap(gap));
  const int before = UndoCount();
  presenter.FillLsConsumptionGap(gap);
  EXPECT_EQ(UndoCount(), before);
  EXPECT_EQ(module->tmSheetModel()->VesselSectionData().Bunker.Full.LSFuelOil.Idle, 3.5);

  // Every LS cell matching: no gap, and the fill writes nothing.
  presenter.GetLsConsumptionGap(gap);
  // The same gap object went in with FoIdle still true from the first check, so this also proves
  // that the call resets old flags.
  EXPECT_FALSE(TtmVesselParticularPresenter::IsAnyLsConsumptionGap(gap));
  const TtmrVesselSectionData filled = module->tmSheetModel()->VesselSectionData();
  int notified = 0;
  struct Counter {
    int* Count;
    void Notify() { ++*Count; }
  } counter{&notified};
  // Notifications can be deferred, so both the view messages and the Qt event queue are run before
  // a count is read.
  const auto settle = [] {
    TtmViewMessage::Process(true);
    QCoreApplication::processEvents();
  };
  settle();  // the earlier writes' notifications
  vm->AttachObserver(&counter, &Counter::Notify);
  presenter.FillLsConsumptionGap(gap);
  settle();
  EXPECT_EQ(notified, 0);  // no set was written (a write commits and notifies)
  EXPECT_EQ(module->tmSheetModel()->VesselSectionData(), filled);
  // With one flag forced on, the fill has to write. Without this step a counter that was never
  // called would also pass the zero check above.
  presenter.FillLsConsumptionGap(TtmrLsConsumptionGap{true});  // the counter's control
  settle();
  // The counter is a local object while vm lives on into TearDown, which processes messages again,
  // so it has to be detached before the test ends.
  vm->DetachObserver(&counter, &Counter::Notify);
  EXPECT_GT(notified, 0);
}

}  // namespace
}  // namespace tmsheetviewtest
