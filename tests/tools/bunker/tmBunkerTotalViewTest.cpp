// The bunker simulator's total view: the daily hire as its one input and its
// keyboard entry point, the bound keys, the summary and the look of the totals.

#include "tmBunkerViewFixture.h"

#include "tools/bunker/tmBunkerTotalView.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridTableModel.h"

#include <QBrush>
#include <QLabel>

namespace tmtoolstest {
namespace {

class BunkerTotalViewTest : public BunkerViewTest {
 protected:
  void SetUp() override {
    BunkerViewTest::SetUp();
    view = new TtmBunkerTotalView(&window);
    TtmrBunkerSimulatorTotalViewItemSet& set = view->ItemSet;
    set.DailyHirage.SetFloat(12000);
    // Full speed 20 days, economic 22; hire 12,000 a day.
    const double full[] = {20, 240000, 600, 360000, 600000, 15000};
    const double eco[] = {22, 264000, 500, 300000, 564000, -1200};
    TtmrViewSet* fullCells[] = {&set.FullSpeedTotal.Duration, &set.FullSpeedTotal.TotalHirage,
                                &set.FullSpeedTotal.Consumption, &set.FullSpeedTotal.ConsumptionExpense,
                                &set.FullSpeedTotal.TotalExpense, &set.FullSpeedTotal.DailyCbase};
    TtmrViewSet* ecoCells[] = {&set.EcoSpeedTotal.Duration, &set.EcoSpeedTotal.TotalHirage,
                               &set.EcoSpeedTotal.Consumption, &set.EcoSpeedTotal.ConsumptionExpense,
                               &set.EcoSpeedTotal.TotalExpense, &set.EcoSpeedTotal.DailyCbase};
    for (int r = 0; r < 6; ++r) {
      fullCells[r]->SetFloat(full[r]);
      ecoCells[r]->SetFloat(eco[r]);
    }
    set.FullSpeedTotal.DailyCbase.Effects.Include(TtmeViewEffect::tmeVeSpecial);
    set.EcoSpeedTotal.DailyCbase.Effects.Include(TtmeViewEffect::tmeVeHighlight);
    set.Summary.SetString("* C/Base : Full speed is better.");
    view->OnChangeItemSet = [this](const TtmrBunkerSimulatorTotalViewItemSet& ASet) { raised << ASet; };
    view->SetOnBoundKey([this](int& Key, Qt::KeyboardModifiers Shift, int r, int i) {
      bound << Key;
      EXPECT_EQ(Shift, Qt::NoModifier);
      EXPECT_EQ(r, 0);
      EXPECT_EQ(i, 0);
      // The window's handler swallows a plain Tab from the total view.
      if (Key == 9) Key = 0;
    });
    view->Refresh();
    ShowWindow(*view);
  }
  TtmToolCurrencyEdit* Edit() const { return view->Frame()->DailyHireEdit(); }
  void EnterView() {
    int key = 9;
    view->FocusCell(key, Qt::NoModifier, 0, 0);
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Edit()->hasFocus(); }, 2000));
  }

  TtmBunkerTotalView* view = nullptr;
  QList<TtmrBunkerSimulatorTotalViewItemSet> raised;
  QList<int> bound;
};

TEST_F(BunkerTotalViewTest, EnteringPutsTheCaretIntoTheDailyHireAndTabAndUpRaiseBoundKeys) {
  EnterView();
  // Tab: the focus trap hands the caret back, the window hears Tab.
  Key(Qt::Key_Tab);
  Turn();
  EXPECT_TRUE(Edit()->hasFocus());
  EXPECT_EQ(bound, QList<int>{9});
  // Up: the window hears Up (its handler moves on to the price view).
  Key(Qt::Key_Up);
  EXPECT_EQ(bound, (QList<int>{9, 38}));
  // Neither raised a change: the hire was not touched.
  EXPECT_TRUE(raised.isEmpty());
  // The grid answers its shape.
  EXPECT_EQ(view->GetRowCount(), 6);
  EXPECT_EQ(view->GetColumnCount(), 4);
}

TEST_F(BunkerTotalViewTest, TheDailyHireTakesNoMinusAndAtMostFiveCharactersAndClearingRaisesNull) {
  EnterView();
  // Cleared: a null hire, flagged, and nothing else flagged.
  Edit()->selectAll();
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Return);
  ASSERT_EQ(raised.size(), 1);
  EXPECT_TRUE(raised[0].DailyHirage.IsEmpty());
  EXPECT_TRUE(raised[0].DailyHirage.IsChanged);
  EXPECT_FALSE(raised[0].FullSpeedTotal.Duration.IsChanged);
  // The view model stores it and refreshes: no further change.
  view->ItemSet.DailyHirage.SetNull();
  view->Refresh();
  EXPECT_EQ(raised.size(), 1);
  EXPECT_TRUE(Edit()->text().isEmpty());
  // The minus is refused, the sixth character too.
  Type("-1234567");
  EXPECT_EQ(Edit()->text(), "12345");
  Key(Qt::Key_Return);
  ASSERT_EQ(raised.size(), 2);
  EXPECT_DOUBLE_EQ(raised[1].DailyHirage.GetFloat(), 12345);
  EXPECT_TRUE(raised[1].DailyHirage.IsChanged);
  // Enter again without typing is no edit.
  Key(Qt::Key_Return);
  EXPECT_EQ(raised.size(), 2);
}

// Enter commits the hire and the caret stays in the edit: the figure typed
// next replaces the one committed (3, then 4: the hire is 4, never 34).
TEST_F(BunkerTotalViewTest, AHireTypedAfterEnterReplacesTheOneCommitted) {
  EnterView();
  for (const double hire : {3.0, 4.0}) {
    Type(QString::number(hire));
    Key(Qt::Key_Return);
    ASSERT_FALSE(raised.isEmpty());
    EXPECT_DOUBLE_EQ(raised.last().DailyHirage.GetFloat(), hire);
    // The view model stores it and refreshes the view.
    view->ItemSet.DailyHirage.SetFloat(raised.last().DailyHirage.GetFloat());
    view->Refresh();
    EXPECT_TRUE(Edit()->hasFocus());
  }
  EXPECT_EQ(raised.size(), 2);
}

TEST_F(BunkerTotalViewTest, TheSummaryAndTheLookOfTheTotals) {
  TtmBunkerTotalFrame* frame = view->Frame();
  EXPECT_EQ(frame->Summary()->text(), "* C/Base : Full speed is better.");
  const QAbstractItemModel* model = frame->Grid()->model();
  EXPECT_EQ(model->index(2, 0).data().toString(), "Consumption(MT)");
  EXPECT_EQ(model->index(5, 0).data().toString(), "Daily C/Base");
  EXPECT_EQ(model->index(1, 1).data().toString(), "240,000.00");
  // Special in blue, highlight in red; the titles on grey; blocked cells on pale yellow.
  EXPECT_EQ(model->index(5, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));
  EXPECT_EQ(model->index(5, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
  EXPECT_EQ(model->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xD6, 0xD2, 0xCE));
  EXPECT_EQ(model->index(0, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xFE, 0xFE, 0xCB));
  // No better speed: an empty summary.
  view->ItemSet.Summary.SetNull();
  view->Refresh();
  EXPECT_TRUE(frame->Summary()->text().isEmpty());
  // Every cell is blocked: the grid takes no focus.
  EXPECT_FALSE(frame->Controller().TryFocus(0, 1));
  // At its designed width, grid and panels whole.
  EXPECT_EQ(view->width(), 367);
  EXPECT_EQ(frame->Grid()->width(), 367);
  EXPECT_EQ(view->height(), 25 + 19 + 6 * 19 + 2 * frame->Grid()->frameWidth() + 25);
  view->ItemSet.Summary.SetString("* C/Base : Economic speed is better.");
  view->Refresh();
  tmtest::ExpectCleanRender(*view, QStringLiteral("BunkerTotalView"));
}

}  // namespace
}  // namespace tmtoolstest
