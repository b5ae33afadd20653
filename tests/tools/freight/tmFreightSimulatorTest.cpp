// The freight simulator on the built-in sample (10,000 t at 100 and 20,000 t
// at 200, 117 days, operation expense 3,437,300, hire 115,830, profit
// 1,446,870; the third cargo line empty): refused without a route, the
// profits and the two lines with one, the rate buttons, Fixed, the expected
// total, Apply with its question, Close, the keys and the render with 2 and
// 20 lines.

#include "tmToolsFixture.h"
#include "tmFetchedRoute.h"

#include "tools/freight/FreightSimulator.h"
#include "tools/freight/tmFreightSimulatorView.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/tips/tmToolTips.h"
#include "ui/viewitems/sheet/tmCargoViewType.h"
#include "viewmodel/tools/tmFreightSimulatorViewModel.h"

#include <QApplication>
#include <QPushButton>

namespace tmtoolstest {
namespace {

using TFrame = TtmFreightSimulatorFrame;
const QColor kPaleBlue(0xF3, 0xF5, 0xFF);
const QColor kLightYellow(0xFE, 0xFE, 0xCB);

class FreightSimulatorTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    ASSERT_TRUE(vm->LoadSample());
    Turn();
    vm->ClearUndoPoints();
  }
  void TearDown() override {
    TtmDistanceObject::SetFactory({});
    ToolsTest::TearDown();
  }
  // The sample with a route text, as after Get Distance.
  void WithRoute() {
    TtmDistanceObject::SetFactory([] { return std::make_unique<tmtest::FetchedRoute>(); });
    ASSERT_TRUE(vm->LoadSample());
    Turn();
    vm->ClearUndoPoints();
    ASSERT_TRUE(vm->GetIsValidPortDistance());
  }
  int Open(TtmFreightSimulatorForm& AForm, const std::function<void(TFrame&)>& AActs) {
    ThenShow([&](QDialog&) { AActs(*AForm.tmFreightSimulatorView->Frame()); });
    return AForm.ShowModal(module.get(), owner.get());
  }
  static QModelIndex Cell(TFrame& f, int ARow, int AColumn) { return f.Grid()->model()->index(ARow, AColumn); }
  static QString Text(TFrame& f, int ARow, int AColumn) { return Cell(f, ARow, AColumn).data().toString(); }
  static QColor Background(TFrame& f, int ARow, int AColumn) {
    // None given: the grid's own colour.
    const QVariant brush = Cell(f, ARow, AColumn).data(Qt::BackgroundRole);
    return brush.isValid() ? brush.value<QBrush>().color() : QColor();
  }
  static void ClickCell(TFrame& f, int ARow, int AColumn) {
    const QPoint point = f.Grid()->visualRect(Cell(f, ARow, AColumn)).center();
    QTest::mouseClick(f.Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    Turn();
  }
  double SheetFreight(int AIndex) {
    TtmrCargoViewItem item;
    vm->GetCargoItem(AIndex, item);
    return item.Freight.GetFloat();
  }
  // The expected total typed and taken with Enter (which goes on to the grid).
  static void TypeTotalExpected(TFrame& f, const QString& AText) {
    TtmViewUtils::SetFocus(f.TotalExpectedProfitEdit());
    f.TotalExpectedProfitEdit()->selectAll();
    Type(AText);
    Key(Qt::Key_Return);
    Turn();
  }
};

TEST_F(FreightSimulatorTest, WithoutARouteTheMessageShowsOnceAndTheWindowGivesAbort) {
  TtmFreightSimulatorForm form(owner.get());
  modal.ThenAnswer(QDialog::Accepted);
  EXPECT_EQ(form.ShowModal(module.get(), owner.get()), mrAbort);
  EXPECT_EQ(modal.Shown, QStringList{"Please click \"Get Distance\" first."});
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(module->FreightSimulatorViewModel()->IsActivated());
  EXPECT_FALSE(GlobalError.IsError());
  EXPECT_FALSE(vm->GetIsEnableUndo());
}

TEST_F(FreightSimulatorTest, NormalRateAndApplyWriteTheFreightsWithOneUndoPoint) {
  WithRoute();
  TtmFreightSimulatorForm form(owner.get());
  const int result = Open(form, [&](TFrame& f) {
    EXPECT_EQ(form.windowTitle(), "Freight Simulator");
    EXPECT_TRUE(f.DistanceRateButton()->isChecked());
    EXPECT_FALSE(f.NormalRateButton()->isChecked());
    // The expected total has the first focus: its figure in the edit format.
    EXPECT_TRUE(f.TotalExpectedProfitEdit()->hasFocus());
    EXPECT_EQ(f.TotalExpectedProfitEdit()->text(), "1446870.00");
    EXPECT_EQ(f.TotalCurrentProfitEdit()->text(), "1,446,870.00");
    // 1,446,870 over 117 days.
    EXPECT_EQ(f.DailyCurrentProfitEdit()->text(), "12,366.41");
    EXPECT_FALSE(f.DailyCurrentProfitEdit()->isEnabled());
    EXPECT_FALSE(f.TotalCurrentProfitEdit()->isEnabled());
    EXPECT_EQ(f.TotalRevenueEdit()->text(), "5,000,000.00");
    // Three lines, the empty third one hidden: its row keeps index 2.
    ASSERT_EQ(f.Grid()->RecordCount(), 3);
    EXPECT_FALSE(f.Grid()->IsRecordHidden(0));
    EXPECT_FALSE(f.Grid()->IsRecordHidden(1));
    EXPECT_TRUE(f.Grid()->IsRecordHidden(2));
    EXPECT_TRUE(f.Grid()->isColumnHidden(TFrame::cxgcIsHidden));
    // Account and Cargo Name pale blue, Revenue light yellow.
    EXPECT_EQ(Background(f, 0, TFrame::cxgcAccount), kPaleBlue);
    EXPECT_EQ(Background(f, 1, TFrame::cxgcCargoName), kPaleBlue);
    EXPECT_EQ(Background(f, 0, TFrame::cxgcRevenue), kLightYellow);
    // The view takes the height of two rows, the form the view's size.
    EXPECT_EQ(form.size(), form.tmFreightSimulatorView->size());
    tmtest::ExpectCleanRender(form, QStringLiteral("FreightSimulatorTwoLines"));

    // Without regard to distance: 5,000,000 / 30,000 t on both lines.
    ClickBox(f.NormalRateButton());
    Turn();
    EXPECT_TRUE(f.NormalRateButton()->isChecked());
    EXPECT_FALSE(f.DistanceRateButton()->isChecked());
    EXPECT_EQ(Text(f, 0, TFrame::cxgcFreight), "166.67");
    EXPECT_EQ(Text(f, 1, TFrame::cxgcFreight), "166.67");
    // The sheet has not changed yet.
    EXPECT_DOUBLE_EQ(SheetFreight(0), 100);

    // No keeps the window and the sheet.
    modal.ThenPress(QStringLiteral("No"));
    f.ApplyButton()->click();
    Turn();
    EXPECT_TRUE(form.isVisible());
    EXPECT_DOUBLE_EQ(SheetFreight(1), 200);
    modal.ThenPress(QStringLiteral("Yes"));
    f.ApplyButton()->click();
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(modal.Shown.size(), 3);
  EXPECT_EQ(modal.Shown.value(1), "Do you really want to apply simulated freights to the sheet?");
  Turn();
  EXPECT_NEAR(SheetFreight(0), 5000000.0 / 30000, 0.005);
  EXPECT_NEAR(SheetFreight(1), 5000000.0 / 30000, 0.005);
  EXPECT_EQ(tmtest::UndoHints(vm), QList<QString>{"Freight Simulator"});
  EXPECT_FALSE(module->FreightSimulatorViewModel()->IsActivated());
}

TEST_F(FreightSimulatorTest, AFixedLineKeepsItsFreightWhileTheOthersMeetTheExpectedProfit) {
  WithRoute();
  TtmFreightSimulatorForm form(owner.get());
  const int result = Open(form, [&](TFrame& f) {
    ClickBox(f.NormalRateButton());
    Turn();
    ASSERT_EQ(Text(f, 0, TFrame::cxgcFreight), "166.67");
    EXPECT_EQ(Background(f, 0, TFrame::cxgcFreight), QColor());
    ClickCell(f, 0, TFrame::cxgcFixed);
    EXPECT_EQ(Cell(f, 0, TFrame::cxgcFixed).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // Blocked: pale blue, and a click does not focus it.
    EXPECT_EQ(Background(f, 0, TFrame::cxgcFreight), kPaleBlue);
    EXPECT_FALSE(f.Controller().IsFocusable(0, TFrame::cxgcFreight));
    ClickCell(f, 0, TFrame::cxgcFreight);
    EXPECT_NE(f.Controller().FocusedItemIndex(), int(TFrame::cxgcFreight));
    EXPECT_TRUE(f.Controller().IsFocusable(1, TFrame::cxgcFreight));

    // (1,634,870 + 3,553,130 - 300,000 - 0.94 x 1,666,666.67) / (0.94 x 20,000)
    // = 3,321,333.33 / 18,800 = 176.67; the fixed line keeps 166.67.
    TypeTotalExpected(f, QStringLiteral("1634870"));
    EXPECT_EQ(f.TotalExpectedProfitEdit()->text(), "1,634,870.00");
    EXPECT_EQ(Text(f, 1, TFrame::cxgcFreight), "176.67");
    EXPECT_EQ(Text(f, 0, TFrame::cxgcFreight), "166.67");
    // Enter went on to the grid: the first line's freight is blocked, so the
    // second line's.
    EXPECT_TRUE(f.Grid()->hasFocus());
    EXPECT_EQ(f.Controller().FocusedRecordIndex(), 1);
    EXPECT_EQ(f.Controller().FocusedItemIndex(), int(TFrame::cxgcFreight));

    f.CloseButton()->click();
  });
  EXPECT_EQ(result, mrCancel);
  Turn();
  EXPECT_DOUBLE_EQ(SheetFreight(0), 100);
  EXPECT_DOUBLE_EQ(SheetFreight(1), 200);
  EXPECT_FALSE(vm->GetIsEnableUndo());
  EXPECT_FALSE(module->FreightSimulatorViewModel()->IsActivated());
}

TEST_F(FreightSimulatorTest, KeysWalkTheProfitsTheFreightsAndTheRateButtons) {
  WithRoute();
  TtmFreightSimulatorForm form(owner.get());
  const int result = Open(form, [&](TFrame& f) {
    // Enter and Right in the daily figure go to the total; Down to the grid.
    TtmViewUtils::SetFocus(f.DailyExpectedProfitEdit());
    Key(Qt::Key_Right);
    EXPECT_TRUE(f.TotalExpectedProfitEdit()->hasFocus());
    TtmViewUtils::SetFocus(f.DailyExpectedProfitEdit());
    Key(Qt::Key_Return);
    EXPECT_TRUE(f.TotalExpectedProfitEdit()->hasFocus());
    TtmViewUtils::SetFocus(f.DailyExpectedProfitEdit());
    Key(Qt::Key_Down);
    EXPECT_TRUE(f.Grid()->hasFocus());
    EXPECT_EQ(f.Controller().FocusedRecordIndex(), 0);
    EXPECT_EQ(f.Controller().FocusedItemIndex(), int(TFrame::cxgcFreight));
    // Up at the top edge goes back to the daily figure.
    Key(Qt::Key_Up);
    EXPECT_TRUE(f.DailyExpectedProfitEdit()->hasFocus());

    // A freight typed into the first line goes to the view model as that
    // line's, and Enter moves on to the next line's freight; Enter there (the
    // third line is hidden, so it is the last line shown) focuses Distance
    // Rate.
    ClickBox(f.NormalRateButton());
    Turn();
    TtmViewUtils::SetFocus(f.TotalExpectedProfitEdit());
    Key(Qt::Key_Return);
    ASSERT_TRUE(f.Grid()->hasFocus());
    Type("150");
    Key(Qt::Key_Return);
    Turn();
    EXPECT_EQ(f.Controller().FocusedRecordIndex(), 1);
    EXPECT_EQ(f.Controller().FocusedItemIndex(), int(TFrame::cxgcFreight));
    EXPECT_EQ(Text(f, 0, TFrame::cxgcFreight), "150.00");
    TtmrFreightSimulatorViewItem line;
    module->FreightSimulatorViewModel()->GetFreightItem(0, line);
    EXPECT_DOUBLE_EQ(line.Freight.GetFloat(), 150);
    Key(Qt::Key_Return);
    EXPECT_TRUE(f.DistanceRateButton()->hasFocus());
    Key(Qt::Key_Escape);
  });
  EXPECT_EQ(result, mrCancel);
  EXPECT_DOUBLE_EQ(SheetFreight(0), 100);
  EXPECT_FALSE(vm->GetIsEnableUndo());
}

TEST_F(FreightSimulatorTest, TheRateButtonsExplainThemselvesAndTheFreightShowsItsFigure) {
  TtmFreightSimulatorForm form(owner.get());
  TFrame& f = *form.tmFreightSimulatorView->Frame();
  TtmToolTips* tips = form.tmFreightSimulatorView->ToolTips();
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(f.DistanceRateButton()->ToolTips, tips);
  EXPECT_EQ(f.NormalRateButton()->ToolTips, tips);
  EXPECT_EQ(TtmToolTips::PrepareText(f.DistanceRateButton()->AlternateCaption),
            "According to port distance rate, you can calculate your freights.\nIf your distance is long, the "
            "freight is high.");
  EXPECT_EQ(f.NormalRateButton()->AlternateCaption, "You can calculate freight without considering distance.");
  TtmrGridToolTipCellHint hint;
  TtmrFreightSimulatorViewItem item;
  item.Init();
  item.Freight.SetFloat(166.666667);
  item.Revenue.SetFloat(5000000);
  form.tmFreightSimulatorView->AddItem(item);
  form.tmFreightSimulatorView->Refresh();
  f.ToolTipController().OnGetCellHint(0, TFrame::cxgcFreight, hint);
  EXPECT_EQ(hint.HintType, TtmeGridToolTipCellHintType::tmeGttchtSingleFloat);
  EXPECT_DOUBLE_EQ(hint.FloatHint, 166.666667);
  TtmrGridToolTipCellHint none;
  f.ToolTipController().OnGetCellHint(0, TFrame::cxgcAccount, none);
  EXPECT_EQ(none.HintType, TtmeGridToolTipCellHintType::tmeGttchtNone);
}

TEST_F(FreightSimulatorTest, TwentyLinesGrowTheWindowAndARateTypeUnsetChecksNoButton) {
  TtmFreightSimulatorForm form(owner.get());
  TtmFreightSimulatorView& view = *form.tmFreightSimulatorView;
  const int twoLines = [&] {
    for (int i = 0; i < 2; ++i) {
      TtmrFreightSimulatorViewItem item;
      item.Init();
      item.ItemID.SetItemID(i);
      view.AddItem(item);
    }
    view.Refresh();
    return form.height();
  }();
  view.ClearItems();
  for (int i = 0; i < 20; ++i) {
    TtmrFreightSimulatorViewItem item;
    item.Init();
    item.ItemID.SetItemID(i);
    item.Account.Init(kReadOnlyControls);
    item.Account.SetString(QStringLiteral("Account %1").arg(i + 1));
    item.CargoName.Init(kReadOnlyControls);
    item.CargoName.SetString(QStringLiteral("Cargo %1").arg(i + 1));
    item.IsFixed.SetBoolean(i % 3 == 0);
    item.Freight.SetFloat(100 + i);
    item.Revenue.Init(kReadOnlyControls, {TtmeViewEffect::tmeVeHighlight});
    item.Revenue.SetFloat(1000000.0 * (i + 1));
    view.AddItem(item);
  }
  view.ViewSet.RateType.SetNull();
  view.Refresh();
  // Eighteen more rows of 19 pixels.
  EXPECT_EQ(form.height() - twoLines, 18 * 19);
  EXPECT_EQ(form.size(), view.size());
  EXPECT_FALSE(view.Frame()->DistanceRateButton()->isChecked());
  EXPECT_FALSE(view.Frame()->NormalRateButton()->isChecked());
  form.show();
  Turn();
  tmtest::ExpectCleanRender(form, QStringLiteral("FreightSimulatorTwentyLines"));
  form.hide();
}

}  // namespace
}  // namespace tmtoolstest
