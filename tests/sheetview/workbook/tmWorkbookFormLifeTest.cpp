// The window's life around its workbook: replacing the workbook, a refresh
// that throws, and the option steps that reach the shell.

#include "tmWorkbookFormFixture.h"

#include "model/tmSheetModel.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"

#include <QLabel>

#include <stdexcept>

namespace tmworkbooktest {

namespace {

// Stands in for the vessel list behind the option steps. Calls counts the deletions asked for, and
// Answer = false turns the next one into a refusal.
class FakeVesselList : public ItmVesselExpenseLink {
 public:
  int Calls = 0;
  bool Answer = true;
  bool DeleteVesselExpense() override {
    ++Calls;
    if (!Answer) {
      // The refusal's text travels in GlobalError, beside the false result; the option test looks
      // for this very text in the box shown.
      GlobalError.SetError(TtmeErrorCode::tmeEcUnknown, TtmeErrorLevel::tmeElWarn,
                           QStringLiteral("Vessel list refused."));
    }
    return Answer;
  }
};

// Logs each setter with the value it was given, so a case can check which flag reached the port
// table, with what value and how often.
class FakePortTable : public ItmPortTableFlags {
 public:
  QStringList Calls;
  void SetIsShowTimeZone(bool AValue) override { Calls << QStringLiteral("zone %1").arg(AValue); }
  void SetIsShowFullCountryName(bool AValue) override { Calls << QStringLiteral("country %1").arg(AValue); }
};

}  // namespace

TEST_F(WorkbookFormTest, ReplacingTheWorkbookFreesTheOldOneAndShowsTheNewOne) {
  MakeWindow();
  ShowWindow();
  // A QPointer turns null when its object is deleted, so the old workbook's end can be checked
  // without touching freed memory.
  QPointer<TtmDMWorkbook> old = form->Workbook();
  std::unique_ptr<TtmDMWorkbook> next;
  ASSERT_TRUE(TtmDMWorkbook::CreateNew(next, links));
  // Name and view model are read before the move below, which leaves next empty.
  const QString nextName = next->WorkbookName();
  TtmSheetViewModel* nextViewModel = next->SheetViewModel();
  form->ReplaceWorkbook(std::move(next));
  EXPECT_TRUE(old.isNull());
  EXPECT_EQ(form->windowTitle(), nextName + QStringLiteral(" - Tallymar - [u1] Signed In"));
  // The observers come back with the new show's first-show steps.
  EXPECT_FALSE(form->IsFirstShowDone());
  QTRY_VERIFY(form->IsFirstShowDone());
  // The fixture's vm still points into the workbook just freed, so it must be redirected before
  // the edit below uses it.
  vm = nextViewModel;
  factory.Log.Calls.clear();
  TtmrResultViewSet set = vm->GetResultDataSet();
  set.HireDay.SetFloat(9000);
  set.HireDay.IsChanged = true;
  vm->SetResultDataSet(set);
  Turn();
  EXPECT_EQ(factory.Log.Count(QStringLiteral("result.UpdateView")), 1);
  EXPECT_EQ(form->StatusPanel(1)->text(), QStringLiteral("Modified"));
}

TEST_F(WorkbookFormTest, ARefreshThatThrowsLeavesTheBracketClosedAndTheFlagCleared) {
  MakeWindow();
  ShowWindow();
  factory.DuringVesselUpdate = [] { throw std::runtime_error("view failed"); };
  EXPECT_THROW(form->RefreshSheetViews(), std::runtime_error);
  // Without this reset the refresh that follows the edit below would throw again.
  factory.DuringVesselUpdate = nullptr;
  EXPECT_FALSE(form->IsRefreshing());
  // The bracket is closed: an edit commits, recalculates and notifies again.
  factory.Log.Calls.clear();
  TtmrResultViewSet set = vm->GetResultDataSet();
  set.HireDay.SetFloat(8000);
  set.HireDay.IsChanged = true;
  vm->SetResultDataSet(set);
  Turn();
  EXPECT_DOUBLE_EQ(vm->GetResultDataSet().HireDay.GetFloat(), 8000);
  EXPECT_EQ(factory.Log.Count(QStringLiteral("result.UpdateView")), 1);
}

TEST_F(WorkbookFormTest, ASheetOperationInsideARefreshLeavesTheRefreshBusy) {
  MakeWindow();
  ShowWindow();
  // A sheet selection asked for while the views refresh (a sheet that is not
  // there: nothing moves) ends its own busy state, not the refresh's.
  bool busyAfterInner = false;
  // Both flags start at the opposite of what is expected, so the checks fail if the hook never
  // runs or the selection leaves its result unwritten.
  bool innerSuccess = true;
  factory.DuringVesselUpdate = [&] {
    form->SheetTabSelect(QStringLiteral("no such sheet"), innerSuccess);
    busyAfterInner = form->IsRefreshing();
  };
  form->RefreshSheetViews();
  // The hook holds references to this test's locals and must not outlive them in the factory.
  factory.DuringVesselUpdate = nullptr;
  EXPECT_FALSE(innerSuccess);
  EXPECT_TRUE(busyAfterInner);
  EXPECT_FALSE(form->IsRefreshing());
}

TEST_F(WorkbookFormTest, OptionStepsReachTheVesselListAndThePortTable) {
  FakeVesselList vesselList;
  FakePortTable portTable;
  vesselListLink = &vesselList;
  portTableLink = &portTable;
  MakeWindow();
  ShowWindow();
  int sessionNotices = 0;
  struct Counter {
    int* Count;
    void Bump() { ++*Count; }
  } counter{&sessionNotices};
  session.AttachObserver(TtmPullObserver(&counter, &Counter::Bump));

  TtmrOption option;
  // Starting from the current options makes each later SetOptionData differ in just the one flag
  // set here.
  optionLink->GetOptionData(option);
  option.GeneralOption.IsHideVesselHireCEVILOHC = true;
  vesselList.Answer = false;
  optionLink->SetOptionData(option);
  EXPECT_EQ(vesselList.Calls, 1);
  ASSERT_EQ(modal.Shown.size(), 1);
  EXPECT_TRUE(modal.Shown.last().contains(QStringLiteral("Vessel list refused.")));
  // The refused deletion raises one box, yet the session observers are still told.
  EXPECT_EQ(sessionNotices, 1);
  // Switching it off again deletes nothing but still tells the session observers.
  option.GeneralOption.IsHideVesselHireCEVILOHC = false;
  optionLink->SetOptionData(option);
  EXPECT_EQ(vesselList.Calls, 1);
  EXPECT_EQ(sessionNotices, 2);

  // Flipping the flag, instead of setting a fixed value, makes it a change whatever the default
  // is.
  option.GeneralOption.IsShowTimeZoneOfPort = !option.GeneralOption.IsShowTimeZoneOfPort;
  optionLink->SetOptionData(option);
  EXPECT_EQ(portTable.Calls, QStringList{QStringLiteral("zone %1").arg(option.GeneralOption.IsShowTimeZoneOfPort)});
  // The same options a second time change nothing, so the port table's log stays at one call.
  optionLink->SetOptionData(option);
  EXPECT_EQ(portTable.Calls.size(), 1);
}

}  // namespace tmworkbooktest
