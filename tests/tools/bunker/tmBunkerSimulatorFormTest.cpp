// The bunker simulator window over the real per-workbook data module: the
// sample sheet (voyage renamed "V1") with a route as after Get Distance, the
// bunker simulator view model activated as the workbook window activates it.
// Presenters over recording views, then the window: fill, caption, closing
// with and without changes, the notice and its option, the import.

#include "tools/bunker/tmBunkerPriceView.h"
#include "tools/bunker/tmBunkerSimulatorPresenters.h"
#include "tools/bunker/tmBunkerSupplyView.h"
#include "tools/bunker/tmBunkerTotalView.h"
#include "tools/tmToolShell.h"
#include "ui/viewitems/core/tmViewType.h"
#include "ui/controls/tmcxControls.h"
#include "ui/helpers/tmSmoothResizer.h"

#include "tmBunkerSimulatorFormFixture.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

#include <stdexcept>

namespace tmtoolstest {
namespace {

using Fuel = TtmeBunkerSimulatorBunkerViewType;

// A shell with a simulator print that records its calls and may throw.
class PrintingShell : public ItmToolShell {
 public:
  // The fixture's Open hands the port table over in the links, so this shell has none to offer.
  ItmPortViewTable* PortViewTable() override { return nullptr; }
  bool HasBunkerSimulatorPrint() const override { return true; }
  void PreviewBunkerSimulatorPrint(TtmDMWorkbook* AWorkbook, TtmePrintViewMode AMode, QWidget* AOwner) override {
    // Logged before the throw, so a failing print still counts as a call. The first and last
    // numbers only tell whether a workbook and an owner were given, and the middle one is the
    // mode's number: "1 0 1" is both present with mode 0.
    Calls << QStringLiteral("%1 %2 %3").arg(AWorkbook != nullptr).arg(int(AMode)).arg(AOwner != nullptr);
    if (IsThrowing) throw std::runtime_error("no printer");
  }
  QStringList Calls;
  bool IsThrowing = false;
};

// Stands in for the supply view and keeps what the presenter hands over, so the test can read it
// without a window. Decimals starts at -1, a value no format would give, so a presenter that never
// sets the formats is noticed.
class RecordingSupply : public ItmBunkerSupplyPresenterView {
 public:
  void SetFormats(const QString& ACurrency, const QString& AEdit, int ADecimals) override {
    Currency = ACurrency;
    Edit = AEdit;
    Decimals = ADecimals;
  }
  void ClearItems() override { Items.clear(); }
  void AddItem(const TtmrBunkerSimulatorBunkerSupplyViewItem& AItem) override { Items.push_back(AItem); }
  void SetTotalSet(const TtmrBunkerSimulatorBunkerSupplyTotalViewSet&) override {}
  void SetFilterTypes(const TtmeBunkerSimulatorBunkerViewTypes& ATypes) override { Filter = ATypes; }
  // Keeps the flag of every call in order, so one list shows both how often the view was refreshed
  // and with what.
  void Refresh(bool AIsExceptPort) override { Refreshes << AIsExceptPort; }
  QString Currency;
  QString Edit;
  int Decimals = -1;
  std::vector<TtmrBunkerSimulatorBunkerSupplyViewItem> Items;
  TtmeBunkerSimulatorBunkerViewTypes Filter;
  QList<bool> Refreshes;
};

// Holds the last set handed over and a count of refreshes. Formats and filter are dropped here
// because the test checks those on the supply view.
class RecordingPrice : public ItmBunkerPricePresenterView {
 public:
  void SetFormats(const QString&, const QString&, int) override {}
  void SetItemSet(const TtmrBunkerSimulatorBunkerPriceViewItemSet& ASet) override { Set = ASet; }
  void SetFilterTypes(const TtmeBunkerSimulatorBunkerViewTypes&) override {}
  void Refresh() override { ++Refreshes; }
  TtmrBunkerSimulatorBunkerPriceViewItemSet Set;
  int Refreshes = 0;
};

// Two presenters share one view model and no window is opened, so the test activates and
// deactivates the view model itself.
TEST_F(BunkerSimulatorFormTest, PresentersFillRecordingViewsAndWriteBack) {
  ASSERT_TRUE(simulator->Activate()) << GlobalError.GetMessage().toStdString();
  RecordingSupply supplyView;
  TtmBunkerSimulatorBunkerSupplyPresenter supply(&supplyView, simulator);
  supply.Refresh(true);
  // One row per port item of the speed shown, one refresh keeping the port column.
  ASSERT_FALSE(supplyView.Items.empty());
  EXPECT_EQ(int(supplyView.Items.size()), simulator->GetBunkerSupplyItemCount(TtmeSpeedType::tmeStFull));
  // A list of exactly one true proves a single refresh as well as the flag passed through
  // unchanged.
  EXPECT_EQ(supplyView.Refreshes, QList<bool>{true});
  EXPECT_EQ(supplyView.Decimals, 2);
  // Shown at the workbook's two decimals, typed with up to four.
  EXPECT_EQ(supplyView.Currency, ",0.00");
  EXPECT_EQ(supplyView.Edit, "0.0000");
  // A filter change reaches the view model and comes back on the next refresh.
  TtmeBunkerSimulatorBunkerViewTypes fuels;
  fuels.Include(Fuel::tmeBsbvtFO);
  supply.ChangeFilter(fuels);
  EXPECT_EQ(simulator->GetFilterTypes(), fuels);
  supply.Refresh(false);
  EXPECT_EQ(supplyView.Filter, fuels);
  EXPECT_EQ(supplyView.Refreshes.back(), false);

  // Four different prices, so two fuels swapped on the way from the sheet to the view would show
  // up below. They must be in the sheet before the import reads them.
  SetSheetUnitPrices(450, 600, 500, 650);
  RecordingPrice priceView;
  TtmBunkerSimulatorBunkerPricePresenter price(&priceView, simulator);
  ASSERT_TRUE(price.ImportBunkerUnitPrice());
  // The import goes to the view model; the recording view's set is read after this refresh has
  // handed it over.
  price.Refresh();
  EXPECT_EQ(priceView.Refreshes, 1);
  EXPECT_DOUBLE_EQ(priceView.Set.StartROB.FoPrice.UnitPrice.GetFloat(), 450);
  EXPECT_DOUBLE_EQ(priceView.Set.StartROB.DoPrice.UnitPrice.GetFloat(), 600);
  EXPECT_DOUBLE_EQ(priceView.Set.StartROB.LsfoPrice.UnitPrice.GetFloat(), 500);
  EXPECT_DOUBLE_EQ(priceView.Set.StartROB.LsdoPrice.UnitPrice.GetFloat(), 650);
  // An edited start price goes back into the speed shown.
  TtmrBunkerSimulatorBunkerPriceViewItemSet set = priceView.Set;
  // Edited as the price view raises an edit: a copy of the whole set with the one changed cell
  // flagged. 470 differs from the imported 450, so a lost write-back cannot pass.
  set.StartROB.FoPrice.UnitPrice.SetFloat(470);
  set.StartROB.FoPrice.UnitPrice.IsChanged = true;
  price.ChangeItemSet(set);
  price.Refresh();
  EXPECT_DOUBLE_EQ(priceView.Set.StartROB.FoPrice.UnitPrice.GetFloat(), 470);
  // No form exists to do this on closing. TearDown asks GetIsActivated first, so it does not
  // deactivate a second time, yet still cleans up if an assertion ends the test early.
  simulator->Deactivate(false);
}

TEST_F(BunkerSimulatorFormTest, OpensFilledWithTheVoyageCaption) {
  Open();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->windowTitle(), "[V1] Bunker Simulator");
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->isModal());
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // The designed width, or wider where the price view's figures need it.
  EXPECT_EQ(form->width(), form->WantedWidth());
  EXPECT_GE(form->width(), TtmBunkerSimulatorForm::kClientWidth);
  EXPECT_TRUE(form->IsPortsCurrent());
  EXPECT_GT(form->SupplyView->ItemCount(), 0);
  EXPECT_FALSE(form->IsModified());
}

TEST_F(BunkerSimulatorFormTest, ClosingWithoutAChangeLeavesTheSheetAlone) {
  const bool undoBefore = vm->GetIsEnableUndo();
  const QList<QString> hintsBefore = tmtest::UndoHints(vm);
  Open();
  QTest::mouseClick(form->CloseButton, Qt::LeftButton);
  Turn();
  // The form is held by a QPointer, which turns null when the object is destroyed; a window that
  // was merely hidden would fail here.
  EXPECT_FALSE(form);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(simulator->GetIsActivated());
  EXPECT_TRUE(modal.Shown.isEmpty());
  (void)undoBefore;
  // Comparing the whole list catches an added entry as well as a replaced one.
  EXPECT_EQ(tmtest::UndoHints(vm), hintsBefore);
}

TEST_F(BunkerSimulatorFormTest, AFilterChangeIsAppliedAsOneUndoPointAndTheNoticeCanBeSilenced) {
  Open();
  ClickBox(form->SupplyView->Frame()->FuelBox(Fuel::tmeBsbvtDO));
  Turn();
  EXPECT_TRUE(form->IsModified());
  // Queued before the click, because the notice comes up while the close click is being handled.
  // The answer ticks every check box in the dialog, which is how the notice gets silenced, and
  // then accepts.
  modal.Then([](QDialog& ADialog) {
    for (QCheckBox* box : ADialog.findChildren<QCheckBox*>()) box->setChecked(true);
    return QDialog::Accepted;
  });
  QTest::mouseClick(form->CloseButton, Qt::LeftButton);
  Turn();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(simulator->GetIsActivated());
  ASSERT_EQ(modal.Shown.size(), 1);
  EXPECT_TRUE(modal.Shown[0].startsWith("Simulated values will not apply to Estimation"));
  EXPECT_FALSE(options.Option.GeneralOption.IsShowBunkerNotice);
  EXPECT_EQ(options.Saves, 1);

  // Next time: a change again, no notice.
  Open();
  ClickBox(form->SupplyView->Frame()->FuelBox(Fuel::tmeBsbvtDO));
  Turn();
  QTest::mouseClick(form->CloseButton, Qt::LeftButton);
  Turn();
  // Shown runs on over both openings, so a count still at 1 means the second closing brought up no
  // notice.
  EXPECT_EQ(modal.Shown.size(), 1);
  const QList<QString> hints = tmtest::UndoHints(vm);
  // Two closings with a change, so two entries with the window's caption, one for each.
  ASSERT_GE(hints.size(), 2);
  EXPECT_EQ(hints[0], "[V1] Bunker Simulator");
  EXPECT_EQ(hints[1], "[V1] Bunker Simulator");
}

TEST_F(BunkerSimulatorFormTest, ImportAsksAndIsNotAChange) {
  Open();
  // Changed with the window already open: the new prices must stay out of it until the question is
  // answered with Yes.
  SetSheetUnitPrices(450, 600, 500, 650);
  modal.ThenAnswer(QDialog::Rejected);
  QTest::mouseClick(form->ImportButton, Qt::LeftButton);
  Turn();
  ASSERT_EQ(modal.Shown.size(), 1);
  EXPECT_TRUE(modal.Shown[0].startsWith("Current bunker unit prices of the main sheet will be applied"));
  // After a refusal the start price must not have become the sheet's 450.
  EXPECT_NE(form->PriceView->ItemSet.StartROB.FoPrice.UnitPrice.GetFloat(), 450);

  modal.ThenPress(QStringLiteral("Yes"));
  QTest::mouseClick(form->ImportButton, Qt::LeftButton);
  Turn();
  const TtmrBunkerSimulatorBunkerPriceViewItem& start = form->PriceView->ItemSet.StartROB;
  EXPECT_DOUBLE_EQ(start.FoPrice.UnitPrice.GetFloat(), 450);
  EXPECT_DOUBLE_EQ(start.DoPrice.UnitPrice.GetFloat(), 600);
  EXPECT_DOUBLE_EQ(start.LsfoPrice.UnitPrice.GetFloat(), 500);
  EXPECT_DOUBLE_EQ(start.LsdoPrice.UnitPrice.GetFloat(), 650);
  EXPECT_FALSE(form->IsModified());
  const QList<QString> hintsBefore = tmtest::UndoHints(vm);
  // The empty check comes first, so the first entry is not read from an empty list.
  EXPECT_TRUE(hintsBefore.isEmpty() || hintsBefore[0] != "[V1] Bunker Simulator");
}

TEST_F(BunkerSimulatorFormTest, PrintIsEnabledOnlyWithAPrintAndSurvivesItsException) {
  Open();
  EXPECT_FALSE(form->PrintButton->isEnabled());
  // The first window must be closed and its events run before the next Open, which activates the
  // same view model again and reuses the form pointer.
  form->close();
  Turn();
  PrintingShell shell;
  Open(&shell);
  ASSERT_TRUE(form->PrintButton->isEnabled());
  QTest::mouseClick(form->PrintButton, Qt::LeftButton);
  EXPECT_EQ(shell.Calls, QStringList{"1 0 1"});
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  shell.IsThrowing = true;
  QTest::mouseClick(form->PrintButton, Qt::LeftButton);
  // The second call was logged before it threw. The exception must end inside the window's click
  // handling, leaving the window open and unmodified.
  EXPECT_EQ(shell.Calls.size(), 2);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->IsModified());
}

TEST_F(BunkerSimulatorFormTest, HidingTwoFuelsShrinksTheWindowOnceTheResizerSettles) {
  // Polls until the resizer reports -1 as its target, the value taken here as being at rest. It
  // gives up after 100 waits of 30 ms, about three seconds, so a resize that never ends fails the
  // height checks instead of hanging the test.
  const auto settle = [this] {
    for (int i = 0; i < 100 && form->Resizer->TargetHeight() != -1; ++i) QTest::qWait(30);
  };
  Open();
  // The starting height is measured at rest; taken in the middle of a resize it would spoil the
  // difference below.
  settle();
  EXPECT_EQ(form->height(), form->WantedHeight());
  const int before = form->height();
  ClickBox(form->SupplyView->Frame()->FuelBox(Fuel::tmeBsbvtFO));
  Turn();
  ClickBox(form->SupplyView->Frame()->FuelBox(Fuel::tmeBsbvtDO));
  Turn();
  settle();
  // Two fuels of each of the price view's four kinds, 19 pixels a record.
  EXPECT_EQ(before - form->height(), 152);
  EXPECT_EQ(form->height(), form->WantedHeight());
}

}  // namespace
}  // namespace tmtoolstest
