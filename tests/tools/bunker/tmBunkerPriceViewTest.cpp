// The bunker simulator's price view: sixteen records under the fuel filter,
// the height following the visible records, one flagged cell per edit, the
// price mode buttons and the shortage notice.

#include "tmBunkerViewFixture.h"

#include "common/runtime/tmError.h"
#include "tools/bunker/tmBunkerPriceView.h"
#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridTableModel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

namespace tmtoolstest {
namespace {

using F = TtmeBunkerSimulatorBunkerViewType;
using P = TtmBunkerPriceFrame;

TtmeBunkerSimulatorBunkerViewTypes AllFuels() { return {F::tmeBsbvtFO, F::tmeBsbvtDO, F::tmeBsbvtLSFO, F::tmeBsbvtLSDO}; }

// The flagged cells of a set: its description marks each with "(*)".
int ChangedCount(const TtmrBunkerSimulatorBunkerPriceViewItemSet& ASet) {
  return int(ASet.ToString().count(QStringLiteral("(*)")));
}

class BunkerPriceViewTest : public BunkerViewTest {
 protected:
  void SetUp() override {
    BunkerViewTest::SetUp();
    view = new TtmBunkerPriceView(&window);
    TtmrBunkerSimulatorBunkerPriceViewItemSet& set = view->ItemSet;
    set.PriceMode.SetString("Average");
    // Start ROB: 300 t F.O at 500, 50 t D.O at 700, 100 t L.S.F.O at 600, 20 t L.S.D.O at 800.
    set.StartROB.FoPrice.Quantity.SetFloat(300);
    set.StartROB.FoPrice.UnitPrice.SetFloat(500);
    set.StartROB.FoPrice.Price.SetFloat(150000);
    set.StartROB.DoPrice.Quantity.SetFloat(50);
    set.StartROB.DoPrice.UnitPrice.SetFloat(700);
    set.StartROB.DoPrice.Price.SetFloat(35000);
    set.StartROB.LsfoPrice.Quantity.SetFloat(100);
    set.StartROB.LsfoPrice.UnitPrice.SetFloat(600);
    set.StartROB.LsfoPrice.Price.SetFloat(60000);
    set.StartROB.LsdoPrice.Quantity.SetFloat(20);
    set.StartROB.LsdoPrice.UnitPrice.SetFloat(800);
    set.StartROB.LsdoPrice.Price.SetFloat(16000);
    // 150000 + 35000 + 60000 + 16000
    set.StartROB.TotalPrice.SetFloat(261000);
    view->FilterTypes = AllFuels();
    view->OnChangeItemSet = [this](const TtmrBunkerSimulatorBunkerPriceViewItemSet& ASet) {
      raised << ASet;
      if (!refusal.isEmpty()) {
        GlobalError.SetError(TtmeErrorCode::tmeEcUnknown, TtmeErrorLevel::tmeElError, refusal);
      }
    };
    view->Refresh();
    ShowWindow(*view);
  }
  TtmControlledTableView* Grid() const { return view->Frame()->Grid(); }
  QString Text(int r, int i) const { return Grid()->model()->index(r, i).data().toString(); }

  TtmBunkerPriceView* view = nullptr;
  QList<TtmrBunkerSimulatorBunkerPriceViewItemSet> raised;
  QString refusal;
};

TEST_F(BunkerPriceViewTest, TheFuelFilterHidesRecordsAndTheViewFollowsTheVisibleRecords) {
  EXPECT_EQ(view->GetRowCount(), 16);
  const int fullHeight = view->height();
  // 25 + bands 19 + 16 rows of 19 + the grid's frame + 25.
  EXPECT_EQ(fullHeight, 25 + 19 + 16 * 19 + 2 * Grid()->frameWidth() + 25);
  view->FilterTypes = {F::tmeBsbvtFO, F::tmeBsbvtLSFO};
  view->Refresh();
  int visible = 0;
  for (int r = 0; r < 16; ++r) visible += Grid()->IsRecordHidden(r) ? 0 : 1;
  EXPECT_EQ(visible, 8);
  EXPECT_TRUE(Grid()->IsRecordHidden(1));
  EXPECT_FALSE(Grid()->IsRecordHidden(2));
  // Eight records of 19 fewer.
  EXPECT_EQ(view->height(), fullHeight - 8 * 19);
  // The kind labels merge over their two visible records.
  EXPECT_EQ(Grid()->rowSpan(0, P::kItemColumn), 4);
  EXPECT_EQ(Text(4, P::kItemColumn), "Supply");
  // Only the low sulphur fuels: each kind's label starts at its L.S.F.O record.
  view->FilterTypes = {F::tmeBsbvtLSFO, F::tmeBsbvtLSDO};
  view->Refresh();
  EXPECT_EQ(Grid()->rowSpan(2, P::kItemColumn), 2);
  EXPECT_EQ(Grid()->rowSpan(2, P::kTotalPriceColumn), 2);
  EXPECT_EQ(Text(2, P::kItemColumn), "Start ROB");
  EXPECT_EQ(Text(2, P::kTotalPriceColumn), "261,000.00");
  tmtest::ExpectCleanRender(*view, QStringLiteral("BunkerPriceViewLowSulphur"));
  view->FilterTypes = AllFuels();
  view->Refresh();
  EXPECT_EQ(view->height(), fullHeight);
}

TEST_F(BunkerPriceViewTest, AnEditRaisesTheSetWithOnlyThatCellFlaggedAndARefusalShowsOnce) {
  // The D.O unit price of Start ROB: record 1.
  ASSERT_TRUE(view->Frame()->Controller().TryFocus(1, P::kUnitPriceColumn));
  Type("650");
  Key(Qt::Key_Return);
  ASSERT_EQ(raised.size(), 1);
  EXPECT_DOUBLE_EQ(raised[0].StartROB.DoPrice.UnitPrice.GetFloat(), 650);
  EXPECT_TRUE(raised[0].StartROB.DoPrice.UnitPrice.IsChanged);
  EXPECT_EQ(ChangedCount(raised[0]), 1);
  // A refused change: its error shows once, through the modal backend.
  refusal = "Unit price refused.";
  view->Refresh();
  ASSERT_TRUE(view->Frame()->Controller().TryFocus(0, P::kQuantityColumn));
  Type("310");
  Key(Qt::Key_Return);
  Turn();
  ASSERT_EQ(raised.size(), 2);
  EXPECT_DOUBLE_EQ(raised[1].StartROB.FoPrice.Quantity.GetFloat(), 310);
  EXPECT_EQ(modal.Shown.count("Unit price refused."), 1);
  // Delete on a focused unit price: that cell null and flagged.
  refusal.clear();
  ASSERT_TRUE(view->Frame()->Controller().TryFocus(2, P::kUnitPriceColumn));
  Key(Qt::Key_Delete);
  ASSERT_EQ(raised.size(), 3);
  EXPECT_TRUE(raised[2].StartROB.LsfoPrice.UnitPrice.IsEmpty());
  EXPECT_TRUE(raised[2].StartROB.LsfoPrice.UnitPrice.IsChanged);
  EXPECT_EQ(ChangedCount(raised[2]), 1);
  // The results take no edit: blocked records are passed over.
  EXPECT_FALSE(view->Frame()->Controller().TryFocus(5, P::kUnitPriceColumn));
}

TEST_F(BunkerPriceViewTest, ANegativeUnitPriceIsUndone) {
  ASSERT_TRUE(view->Frame()->Controller().TryFocus(1, P::kUnitPriceColumn));
  Type("-5");
  Turn();
  auto* edit = qobject_cast<QLineEdit*>(Grid()->Editor());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text().toDouble(), 700);
}

TEST_F(BunkerPriceViewTest, ThePriceModeButtons) {
  TtmBunkerPriceFrame* frame = view->Frame();
  EXPECT_TRUE(frame->AverageButton()->isChecked());
  // A fill raises nothing.
  view->ItemSet.PriceMode.SetString("FIFO");
  view->Refresh();
  EXPECT_TRUE(frame->FifoButton()->isChecked());
  EXPECT_TRUE(raised.isEmpty());
  // Another text leaves the buttons as they were.
  view->ItemSet.PriceMode.SetString("X");
  view->Refresh();
  EXPECT_TRUE(frame->FifoButton()->isChecked());
  EXPECT_FALSE(frame->AverageButton()->isChecked());
  // A click raises the mode, flagged.
  QTest::mouseClick(frame->AverageButton(), Qt::LeftButton, {}, QPoint(6, frame->AverageButton()->height() / 2));
  ASSERT_EQ(raised.size(), 1);
  EXPECT_EQ(raised[0].PriceMode.GetString(), "Average");
  EXPECT_TRUE(raised[0].PriceMode.IsChanged);
  EXPECT_EQ(ChangedCount(raised[0]), 1);
}

TEST_F(BunkerPriceViewTest, TheShortageNoticeNamesTheShortFuels) {
  const struct {
    std::array<bool, 4> Short;
    const char* Notice;
  } cases[] = {
      {{false, true, false, true}, "* Bunker supply (DO, LSDO) is insufficient."},
      {{true, false, false, false}, "* Bunker supply (FO) is insufficient."},
      {{true, true, true, true}, "* Bunker supply (FO, DO, LSFO, LSDO) is insufficient."},
      {{false, false, false, false}, ""},
  };
  for (const auto& c : cases) {
    TtmrBunkerSimulatorBunkerPriceViewItem& consumption = view->ItemSet.Consumption;
    consumption.FoPrice.IsShortageComplement = c.Short[0];
    consumption.DoPrice.IsShortageComplement = c.Short[1];
    consumption.LsfoPrice.IsShortageComplement = c.Short[2];
    consumption.LsdoPrice.IsShortageComplement = c.Short[3];
    view->Refresh();
    EXPECT_EQ(view->Frame()->Notice()->text(), c.Notice);
  }
  view->ItemSet.Consumption.DoPrice.IsShortageComplement = true;
  view->Refresh();
  // At least its designed width, and each number column as wide as the
  // largest figure in the view's format (",0.00") needs, with the few pixels
  // the item view keeps each side.
  EXPECT_GE(view->width(), 367);
  const QFontMetrics metrics(Grid()->font());
  for (int column : {P::kQuantityColumn, P::kUnitPriceColumn, P::kPriceColumn, P::kTotalPriceColumn}) {
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("-9,999,999.99")) + 6, Grid()->columnWidth(column)) << column;
  }
  EXPECT_LE(Grid()->width(), view->width());
  tmtest::ExpectCleanRender(*view, QStringLiteral("BunkerPriceView"));
}

}  // namespace
}  // namespace tmtoolstest
