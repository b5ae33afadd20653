// The port rotation presenter on the real sheet view model: the questions
// before a line goes, undo points, the time unit as an option, the history
// entry of a synchronised line, and the (S)ECA distance query.

#include "tmPortRotationFixture.h"

#include "ui/controls/tmcxControls.h"
#include "ui/viewitems/sheet/tmCargoViewType.h"

using namespace tmporttest;

namespace {

// The tests call the port rotation presenter, or click the frame's option buttons, and then read
// the result back from the view, the scripted dialogs, the undo count and the history. Most run on
// the plain fixture; this one switches on the synchronisation of ports and cargoes, so that
// entering the ports of a cargo gives the port table its lines. Where a question is expected, its
// answer is queued with ThenPress before the call that asks. NextTurn() comes after an edit and
// before the view is read again.
class SyncedPortRotationTest : public PortRotationTest {
 protected:
  bool SyncsPortsAndCargoes() const override { return true; }
  // Cargo 0 loads at ROTTERDAM and discharges at SINGAPORE.
  void EnterCargoPorts() {
    TtmrCargoViewItem cargo;
    cargo.Init();
    vm->GetCargoItem(0, cargo);
    cargo.LoadingPort.Data.SetPort(table.Find("ROTTERDAM"));
    cargo.LoadingPort.IsChanged = true;
    vm->SetCargoItem(0, cargo);
    // Cargo 0 is read again before the second write, so that the discharging port is added to what
    // the model holds after taking the loading port, not to the older local copy.
    vm->GetCargoItem(0, cargo);
    cargo.DischargingPort.Data.SetPort(table.Find("SINGAPORE"));
    cargo.DischargingPort.IsChanged = true;
    vm->SetCargoItem(0, cargo);
    NextTurn();
  }
  // Searches from the top by the bare port name, "ROTTERDAM" and not "ROTTERDAM [NL]", and returns
  // the first match. The result is -1 when no line has the port, so callers assert that it is at
  // least 0 before using it as an index.
  int RowOf(const char* AName) {
    for (int r = 0; r < view->ItemCount(); ++r) {
      if (view->ItemAt(r)->Port.Data.GetName() == QLatin1String(AName)) return r;
    }
    return -1;
  }
};

}  // namespace

TEST_F(PortRotationTest, EmptyLineGoesWithoutQuestionAndAPortLineAsksFirst) {
  bool ok = false;
  presenter->AddItem(ok);
  ASSERT_TRUE(ok);
  NextTurn();
  ASSERT_EQ(view->ItemCount(), 7);
  // Row 3 is empty: deleted at once.
  presenter->DeleteItem(3, ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(dialogs.Shown.isEmpty());
  NextTurn();
  EXPECT_EQ(view->ItemCount(), 6);
  // A port line asks the plain question; No keeps it and pushes no undo point.
  PutPort(0, "ROTTERDAM");
  const int undoBefore = 3;  // append, delete, port
  dialogs.ThenPress("No");
  // ok is still true from the deletion above, so finding it false shows that the presenter itself
  // reported the refusal.
  presenter->ClearItem(0, ok);
  EXPECT_FALSE(ok);
  ASSERT_EQ(dialogs.Shown.size(), 1);
  EXPECT_EQ(dialogs.Shown[0], "Are you sure you want to delete the port row, \"ROTTERDAM [NL]\"");
  NextTurn();
  EXPECT_EQ(view->ItemAt(0)->Port.Data.GetName(), "ROTTERDAM");
  EXPECT_EQ(UndoCount(), undoBefore);
}

TEST_F(PortRotationTest, TimeUnitIsAnOptionWithoutUndoPointAndTheZoneIsSheetData) {
  QTest::mouseClick(Frame()->HoursButton(), Qt::LeftButton);
  NextTurn();
  ASSERT_EQ(setChanges.size(), 1);
  EXPECT_TRUE(setChanges[0].TimeUnit.IsChanged);
  EXPECT_EQ(optionForm->Sets, 1);
  // The time unit is stored in the general options, while the zone below is stored in the view's
  // own data set.
  EXPECT_EQ(options.Data().GeneralOption.DefaultTimeType, TtmeTimeType::tmeTtHOURS);
  EXPECT_FALSE(vm->GetIsEnableUndo());
  EXPECT_TRUE(Frame()->HoursButton()->isChecked());

  QTest::mouseClick(Frame()->PortLocalButton(), Qt::LeftButton);
  NextTurn();
  ASSERT_EQ(setChanges.size(), 2);
  EXPECT_TRUE(setChanges[1].TimeZone.IsChanged);
  // Sets is still 1 from the hours button: the zone change did not pass through the option form.
  EXPECT_EQ(optionForm->Sets, 1);
  EXPECT_EQ(view->DataSet.TimeZone.Data.ZoneType, TtmeZoneType::tmeZtPortLocal);
  EXPECT_TRUE(Frame()->PortLocalButton()->isChecked());
  EXPECT_FALSE(Frame()->PCTimeButton()->isChecked());
  // The stack was still empty after the hours button, so this single point belongs to the zone.
  EXPECT_EQ(UndoCount(), 1);
}

TEST_F(PortRotationTest, RefusedAppendLeavesTheUndoStackAsItWas) {
  bool ok = true;
  int appended = 0;
  // The limit of 40 ends the loop even if the sheet never refuses; ok is then still true and the
  // assertion below fails with the number of rows taken.
  while (ok && appended < 40) {
    presenter->AddItem(ok);
    appended += ok ? 1 : 0;
  }
  NextTurn();
  ASSERT_FALSE(ok) << "the sheet took " << appended << " rows";
  // appended counts accepted calls only, so the sum also shows that the refused call added no row.
  EXPECT_EQ(view->ItemCount(), 6 + appended);
  // Every accepted append left one point (at most 20 are kept).
  EXPECT_EQ(UndoCount(), qMin(appended, 20));
}

TEST_F(PortRotationTest, ExistingSecaDistanceIsFound) {
  PutPort(0, "ROTTERDAM");
  PutPort(1, "SINGAPORE");
  EXPECT_FALSE(presenter->IsExistSecaDistance());
  TtmrPortViewItem row;
  ASSERT_TRUE(view->GetItem(1, row));
  // The whole distance is entered before its (S)ECA part, because a part larger than the whole is
  // refused, as the end of this test shows.
  row.Distance.SetFloat(3000);
  row.Distance.IsChanged = true;
  presenter->ChangeItem(row);
  NextTurn();
  ASSERT_TRUE(view->GetItem(1, row));
  row.DistanceInSeca.SetFloat(500);
  row.DistanceInSeca.IsChanged = true;
  presenter->ChangeItem(row);
  NextTurn();
  EXPECT_TRUE(presenter->IsExistSecaDistance());
  // A (S)ECA part above the whole distance is refused and the error recorded;
  // the edit keeps its undo point.
  const int before = 4;
  ASSERT_TRUE(view->GetItem(1, row));
  // 100 is less than the 500 already entered as the (S)ECA part, which makes this edit invalid.
  row.Distance.SetFloat(100);
  row.Distance.IsChanged = true;
  presenter->ChangeItem(row);
  EXPECT_TRUE(GlobalError.IsError());
  // Cleared once it has been seen, so that the recorded error does not stay behind for the steps
  // that follow.
  GlobalError.Clear();
  NextTurn();
  EXPECT_EQ(view->ItemAt(1)->Distance.GetFloat(), 3000);
  EXPECT_EQ(UndoCount(), before + 1);
}

TEST_F(SyncedPortRotationTest, SynchronisedLinesAskWithTheCargoPorts) {
  EnterCargoPorts();
  const int loading = RowOf("ROTTERDAM");
  const int discharging = RowOf("SINGAPORE");
  ASSERT_GE(loading, 0);
  ASSERT_GE(discharging, 0);
  ASSERT_TRUE(view->ItemAt(loading)->IsSynchronized);
  ASSERT_TRUE(vm->GetIsSyncPortAndCargo());
  bool ok = true;
  dialogs.ThenPress("No");
  presenter->DeleteItem(loading, ok);
  EXPECT_FALSE(ok);
  dialogs.ThenPress("No");
  // The index found earlier still fits, because the first deletion was answered with No and
  // removed no line.
  presenter->DeleteItem(discharging, ok);
  ASSERT_EQ(dialogs.Shown.size(), 2);
  // The question for the loading line names both ports of the cargo; the one for the discharging
  // line names only its own port.
  EXPECT_TRUE(dialogs.Shown[0].contains("(ROTTERDAM [NL]) of the Port table, (SINGAPORE [SG])"))
      << dialogs.Shown[0].toStdString();
  EXPECT_TRUE(dialogs.Shown[1].contains("(SINGAPORE [SG]) of the Port table"));
  EXPECT_FALSE(dialogs.Shown[1].contains("ROTTERDAM"));
}

TEST_F(SyncedPortRotationTest, SynchronisedLineRecordsItsCargoInTheHistory) {
  EnterCargoPorts();
  const int loading = RowOf("ROTTERDAM");
  ASSERT_GE(loading, 0);
  TtmrPortViewItem row;
  ASSERT_TRUE(view->GetItem(loading, row));
  ASSERT_FALSE(row.CargoItemUID.GetItemUID().isEmpty());
  const int before = module->WorkbookHistory()->Count();
  // Without a cargo UID nothing is recorded.
  TtmrPortViewItem noCargo = row;
  // Only the copy loses its UID; row keeps the one that links the line to its cargo.
  noCargo.CargoItemUID.SetItemUID(QString());
  noCargo.Port.Data.SetPort(table.Find("ANTWERP"));
  noCargo.Port.IsChanged = true;
  presenter->ChangeItem(noCargo);
  NextTurn();
  EXPECT_EQ(module->WorkbookHistory()->Count(), before);
  ASSERT_TRUE(view->GetItem(loading, row));
  row.Port.Data.SetPort(table.Find("HAMBURG"));
  row.Port.IsChanged = true;
  presenter->ChangeItem(row);
  // Checked without NextTurn(), so the history entry must already exist when ChangeItem returns.
  EXPECT_EQ(module->WorkbookHistory()->Count(), before + 1);
}

TEST_F(SyncedPortRotationTest, PlainQuestionWhenTheSheetStopsSynchronising) {
  EnterCargoPorts();
  // This call turns the synchronisation off but leaves the port lines in place, so ROTTERDAM can
  // still be found and deleted below.
  ASSERT_TRUE(vm->ExecuteASyncPortAndCargo());
  NextTurn();
  ASSERT_FALSE(vm->GetIsSyncPortAndCargo());
  const int loading = RowOf("ROTTERDAM");
  ASSERT_GE(loading, 0);
  bool ok = true;
  dialogs.ThenPress("No");
  presenter->DeleteItem(loading, ok);
  ASSERT_EQ(dialogs.Shown.size(), 1);
  EXPECT_EQ(dialogs.Shown[0], "Are you sure you want to delete the port row, \"ROTTERDAM [NL]\"");
}
