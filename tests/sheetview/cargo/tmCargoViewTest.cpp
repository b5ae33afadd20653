// The cargo view driven with keys and clicks on the real data module: the
// Enter shortcuts, the row buttons and their reserved focus, the port cells
// (search, unknown names, the refused discharging port), the percent and
// tip texts, the history buttons and the render at 2 and 20 rows.

#include "model/tmSheetModel.h"
#include "ui/grid/tmGridDecorations.h"
#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmGridDelegate.h"

#include "tmCargoFixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QToolButton>

using namespace tmcargotest;
namespace CargoCol = tmCargoColumn;

namespace {

class CargoUnsyncTest : public CargoTest {
 protected:
  bool IsSync() const override { return false; }
};

}  // namespace

TEST_F(CargoTest, NewSheetShowsTwoNumberedRows) {
  ASSERT_EQ(view->ItemCount(), 2);
  EXPECT_EQ(view->GetRowCount(), 2);
  EXPECT_EQ(view->GetColumnCount(), 19);
  EXPECT_EQ(Shown(0, CargoCol::No), "1");
  EXPECT_EQ(Shown(1, CargoCol::No), "2");
  // Hidden columns keep the item indexes: ID, cargo UID, port UIDs.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Grid()->isColumnHidden(i)) << i;
  EXPECT_EQ(Grid()->model()->index(1, CargoCol::ID).data(Qt::EditRole).toInt(), 1);
  EXPECT_FALSE(Grid()->model()->index(0, CargoCol::CargoUID).data(Qt::EditRole).toString().isEmpty());
  EXPECT_GE(view->width(), TtmCargoFrame::kMinWidth);
}

TEST_F(CargoTest, EnterInQuantityGoesToFreightAndInFreightToAddressCommission) {
  ClickCell(0, CargoCol::Quantity);
  ASSERT_EQ(Focus(), QPoint(0, CargoCol::Quantity));
  Type("1500");
  Key(Qt::Key_Return);
  EXPECT_EQ(Focus(), QPoint(0, CargoCol::Freight));
  Settle();
  EXPECT_DOUBLE_EQ(Cargo(0).Quantity.GetFloat(), 1500);
  // The raised row marks only the edited cell.
  ASSERT_FALSE(changes.isEmpty());
  EXPECT_TRUE(changes.last().Quantity.IsChanged);
  EXPECT_FALSE(changes.last().Freight.IsChanged);
  EXPECT_FALSE(changes.last().LoadingPort.IsChanged);
  EXPECT_EQ(Focus(), QPoint(0, CargoCol::Freight));
  Type("12");
  Key(Qt::Key_Return);
  EXPECT_EQ(Focus(), QPoint(0, CargoCol::AddComm));
  Settle();
  EXPECT_DOUBLE_EQ(Cargo(0).Freight.GetFloat(), 12);
  // Revenue = 1,500 x 12 = 18,000.
  EXPECT_EQ(Shown(0, CargoCol::Revenue), "18,000.00");
}

TEST_F(CargoTest, EnterInTheLinerTermOfTheLastRowAppendsUpToTwentyRows) {
  GrowTo(19);
  ASSERT_EQ(view->ItemCount(), 19);
  ClickCell(18, CargoCol::LinerTerm);
  ASSERT_EQ(Focus(), QPoint(18, CargoCol::LinerTerm));
  Type("5");
  Key(Qt::Key_Return);
  Settle();
  ASSERT_EQ(view->ItemCount(), 20);
  EXPECT_EQ(Focus(), QPoint(19, CargoCol::Account));
  EXPECT_DOUBLE_EQ(Cargo(18).LinerTerm.GetFloat(), 5);
  EXPECT_TRUE(popups.Shown.isEmpty()) << popups.Shown.join("|").toStdString();

  // At 20 rows Enter appends nothing.
  ClickCell(19, CargoCol::LinerTerm);
  Type("7");
  Key(Qt::Key_Return);
  Settle();
  EXPECT_EQ(view->ItemCount(), 20);
  EXPECT_TRUE(popups.Shown.isEmpty());
}

TEST_F(CargoTest, AppendAtTheLimitShowsTheCargoLimitAndLeavesNoUndoPoint) {
  GrowTo(20);
  ASSERT_FALSE(vm->GetIsEnableUndo());
  ClickCell(3, CargoCol::Account);
  Frame()->Button(TtmeCargoButton::Append)->click();
  Settle();
  EXPECT_EQ(popups.Shown, QStringList{"Cargo limit is 20 lines!"});
  EXPECT_EQ(view->ItemCount(), 20);
  EXPECT_FALSE(vm->GetIsEnableUndo());
  EXPECT_EQ(Focus(), QPoint(3, CargoCol::Account));
}

TEST_F(CargoTest, RemoveFocusesTheRowAboveOnTheLastRowAndKeepsTheIndexElsewhere) {
  GrowTo(4);
  ClickCell(3, CargoCol::Account);
  Frame()->Button(TtmeCargoButton::Remove)->click();
  Settle();
  ASSERT_EQ(view->ItemCount(), 3);
  EXPECT_EQ(Focus(), QPoint(2, CargoCol::Account));
  ClickCell(1, CargoCol::Freight);
  Frame()->Button(TtmeCargoButton::Remove)->click();
  Settle();
  ASSERT_EQ(view->ItemCount(), 2);
  EXPECT_EQ(Focus(), QPoint(1, CargoCol::Freight));
  // Empty rows go without a question.
  EXPECT_TRUE(popups.Shown.isEmpty());
}

TEST_F(CargoTest, MoveUpOnTheFirstRowRaisesAndShowsNothing) {
  ClickCell(0, CargoCol::CargoName);
  Frame()->Button(TtmeCargoButton::MoveUp)->click();
  Settle();
  EXPECT_EQ(moveUpRaised, 0);
  EXPECT_TRUE(popups.Shown.isEmpty());
  EXPECT_EQ(Focus(), QPoint(0, CargoCol::CargoName));
  EXPECT_FALSE(vm->GetIsEnableUndo());
}

TEST_F(CargoTest, TypedRotInTheLoadingPortPicksTheFirstRotPortAndAddsALinkedPortRow) {
  const int portRows = vm->GetPortItemCount();
  ClickCell(0, CargoCol::LoadingPort);
  Type("ROT");
  Key(Qt::Key_Return);
  Settle();
  EXPECT_EQ(Cargo(0).LoadingPort.Data.GetName(), "ROTA");
  EXPECT_EQ(Shown(0, CargoCol::LoadingPort), "ROTA [ES]");
  // Synchronised: the rotation gained the loading port, linked to the cargo.
  int portIndex = -1;
  EXPECT_TRUE(vm->GetSyncLoadingPortItemIndex(Cargo(0), portIndex));
  EXPECT_GT(vm->GetPortItemCount(), portRows - 1);
  TtmrPortViewItem port;
  port.Init();
  vm->GetPortItem(portIndex, port);
  EXPECT_EQ(port.Port.Data.GetName(), "ROTA");
  // The focus moves on to the discharging port.
  EXPECT_EQ(Focus(), QPoint(0, CargoCol::DischargingPort));
  EXPECT_TRUE(popups.Shown.isEmpty()) << popups.Shown.join("|").toStdString();
}

TEST_F(CargoTest, AnUnknownNameInAnEmptyLoadingPortIsReportedAndDropped) {
  ClickCell(1, CargoCol::LoadingPort);
  Type("XANADU");
  Key(Qt::Key_Return);
  Settle();
  ASSERT_EQ(popups.Shown.size(), 1);
  EXPECT_TRUE(popups.Shown[0].contains("XANADU")) << popups.Shown[0].toStdString();
  EXPECT_EQ(Focus(), QPoint(1, CargoCol::LoadingPort));
  EXPECT_EQ(Shown(1, CargoCol::LoadingPort), "");
  EXPECT_TRUE(Cargo(1).LoadingPort.Data.IsNone());
}

TEST_F(CargoTest, ARefusedDischargingPortIsEmptiedReportedAndTheLoadingPortFocused) {
  // Synchronised and no loading port yet: the view model refuses.
  ClickCell(0, CargoCol::DischargingPort);
  ASSERT_EQ(Focus(), QPoint(0, CargoCol::DischargingPort));
  Type("T");
  EXPECT_FALSE(Grid()->IsEditing());
  Settle();
  EXPECT_EQ(popups.Shown, QStringList{"Please, input the Loading port first."});
  EXPECT_EQ(Focus(), QPoint(0, CargoCol::LoadingPort));
  EXPECT_EQ(Shown(0, CargoCol::DischargingPort), "");
  EXPECT_TRUE(Cargo(0).DischargingPort.Data.IsNone());
}

TEST_F(CargoUnsyncTest, PercentTextsTipsAndHistoryButtons) {
  ClickCell(0, CargoCol::AddComm);
  Type("2.5");
  Key(Qt::Key_Tab);
  Settle();
  EXPECT_EQ(Shown(0, CargoCol::AddComm), "2.50 %");

  // Quantities: ",0.###" of 1,234,567.891 has 13 characters (more than 12),
  // of 123,456.5 nine.
  TtmrCargoViewItem item = Cargo(0);
  item.Quantity.SetFloat(1234567.891);
  item.Quantity.IsChanged = true;
  presenter->ChangeItem(item);
  item = Cargo(1);
  item.Quantity.SetFloat(123456.5);
  item.Quantity.IsChanged = true;
  presenter->ChangeItem(item);
  Settle();
  TtmrGridToolTipCellHint hint = Frame()->CellHint(0, CargoCol::Quantity);
  EXPECT_EQ(hint.HintType, TtmeGridToolTipCellHintType::tmeGttchtSingleText);
  EXPECT_EQ(hint.TextHint, "1,234,567.891");
  EXPECT_EQ(Frame()->CellHint(1, CargoCol::Quantity).HintType, TtmeGridToolTipCellHintType::tmeGttchtNone);

  // A cargo name brings the history button; the other row has none.
  ClickCell(0, CargoCol::CargoName);
  Type("COAL");
  Key(Qt::Key_Tab);
  Settle();
  ASSERT_NE(Frame()->HistoryButton(0), nullptr);
  EXPECT_EQ(Frame()->HistoryButton(1), nullptr);
  ClickCell(1, CargoCol::CargoHistory);
  EXPECT_TRUE(history.isEmpty());
  Frame()->HistoryButton(0)->click();
  ASSERT_EQ(history.size(), 1);
  EXPECT_EQ(history[0].CargoName.GetString(), "COAL");
  // The edited cargo is in the workbook's history once per edit kind 1.
  EXPECT_GE(module->WorkbookHistory()->Count(), 1);
}

TEST_F(CargoTest, FindPortIsRaisedOnTheNextTurnWithTheFocusedRow) {
  ClickCell(1, CargoCol::LoadingPort);
  Frame()->FindPort();
  EXPECT_TRUE(found.isEmpty());
  Settle();
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(found[0].ItemID.GetItemID(), 1);
  EXPECT_EQ(Focus(), QPoint(1, CargoCol::LoadingPort));
}

TEST_F(CargoTest, RendersCleanlyWithTwoAndTwentyRows) {
  ChangePorts(0, "ROTTERDAM", "SINGAPORE");
  TtmrCargoViewItem item = Cargo(0);
  item.Account.SetString("Pacific Basin");
  item.Account.IsChanged = true;
  presenter->ChangeItem(item);
  Settle();
  tmsheetviewtest::ExpectCleanRender(*view, "cargo-2-rows");
  GrowTo(20);
  EXPECT_EQ(view->height(), TtmCargoFrame::kTopHeight + TtmCargoFrame::kTotalsHeight +
                                Grid()->BandHeaderHeight() + 20 * Grid()->RowHeight());
  tmsheetviewtest::ExpectCleanRender(*view, "cargo-20-rows");
}

TEST_F(CargoTest, ThePortColumnsGiveWayUntilTheGridFitsItsWidth) {
  // The other visible columns: No 22, Account 108, history 23, cargo name 89,
  // quantity 90 + unit 30, freight 65, term 50, revenue 95, the commissions
  // 60 + 60 + 57, liner term 83 = 832 pixels. The grid is the view less its
  // 1-pixel left line; the two port columns share the rest, at most 144 each.
  struct Case {
    int ViewWidth;
    int Loading;
    int Discharging;
  };
  const Case cases[] = {
      {1086, 127, 126},  // the least width: 1085 - 832 = 253
      {1096, 132, 131},  // the workbook window's cargo panel: 1095 - 832 = 263
      {1300, 144, 144},  // wider: the ports keep their own width
  };
  ChangePorts(0, "ROTTERDAM", "SINGAPORE");
  for (const Case& c : cases) {
    view->resize(c.ViewWidth, view->height());
    Settle();
    EXPECT_EQ(view->width(), c.ViewWidth);
    EXPECT_EQ(Grid()->columnWidth(CargoCol::LoadingPort), c.Loading) << c.ViewWidth;
    EXPECT_EQ(Grid()->columnWidth(CargoCol::DischargingPort), c.Discharging) << c.ViewWidth;
    EXPECT_EQ(Grid()->horizontalScrollBar()->value(), 0) << c.ViewWidth;
    // Every column, the last one included, lies inside the grid's viewport,
    // and so does every total label inside the view.
    const QRect lastCell = Grid()->visualRect(Grid()->model()->index(1, CargoCol::LinerTerm));
    EXPECT_GE(lastCell.left(), 0) << c.ViewWidth;
    EXPECT_LE(lastCell.right(), Grid()->viewport()->width() - 1) << c.ViewWidth;
    EXPECT_GE(Grid()->visualRect(Grid()->model()->index(0, CargoCol::No)).left(), 0) << c.ViewWidth;
    for (QWidget* total : view->Frame()->Totals()) {
      const QRect inView(total->mapTo(view, QPoint(0, 0)), total->size());
      EXPECT_TRUE(view->rect().contains(inView)) << c.ViewWidth;
    }
  }
  view->resize(1096, view->height());
  Settle();
  tmsheetviewtest::ExpectCleanRender(*view, "cargo-panel-width");
}

TEST_F(CargoTest, RowsArrivingAtTheLeastHeightAreLaidOutInTheGrid) {
  // A view shown without rows already stands at its least height, which
  // holds two rows: 25 + 27 + 19 + 2 x 18 = 107. Two rows then leave the
  // height as it is, yet the grid must grow to show them: 19 + 2 x 18 = 55.
  QWidget host;
  auto* empty = new TtmCargoView(&host);
  empty->MinItemCount = 2;
  empty->MaxItemCount = 20;
  host.resize(empty->width(), 200);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  empty->Refresh();
  ASSERT_EQ(empty->height(), 107);
  TtmCargoView* saved = view;
  view = empty;
  EXPECT_EQ(Grid()->height(), 19);
  empty->AddItem(Cargo(0));
  empty->AddItem(Cargo(1));
  empty->Refresh();
  EXPECT_EQ(empty->height(), 107);
  EXPECT_EQ(Grid()->height(), 55);
  for (int r = 0; r < 2; ++r) {
    const QRect cell = Grid()->visualRect(Grid()->model()->index(r, CargoCol::Account));
    EXPECT_TRUE(Grid()->viewport()->rect().contains(cell)) << r;
  }
  view = saved;
}

TEST_F(CargoTest, PortAndLinerTermButtonsRaiseTheirEventsWithTheRow) {
  QList<TtmrCargoViewItem> info;
  QList<TtmrCargoViewItem> linerTerm;
  view->OnLoadingPortInfoClick = [&](const TtmrCargoViewItem& AItem) { info << AItem; };
  view->OnLinerTermClick = [&](const TtmrCargoViewItem& AItem) { linerTerm << AItem; };
  ChangePorts(0, "ROTTERDAM", nullptr);
  TtmrCargoViewItem item = Cargo(0);
  item.Quantity.SetFloat(1000);
  item.Quantity.IsChanged = true;
  presenter->ChangeItem(item);
  Settle();
  // A table port shows the information button, an empty cell the pencil.
  EXPECT_TRUE(Frame()->IsInfoButton(0, CargoCol::LoadingPort));
  EXPECT_FALSE(Frame()->IsInfoButton(1, CargoCol::LoadingPort));

  ClickCell(0, CargoCol::LoadingPort);
  Key(Qt::Key_F2);
  ASSERT_TRUE(Grid()->IsEditing());
  ASSERT_EQ(Grid()->Editor()->actions().size(), 1);
  Grid()->Editor()->actions()[0]->trigger();
  ASSERT_EQ(info.size(), 1);
  EXPECT_EQ(info[0].LoadingPort.Data.GetName(), "ROTTERDAM");
  Key(Qt::Key_Escape);

  // The liner-term button only where the row has a quantity.
  ClickCell(1, CargoCol::LinerTerm);
  Key(Qt::Key_F2);
  ASSERT_TRUE(Grid()->IsEditing());
  EXPECT_TRUE(Grid()->Editor()->actions().isEmpty());
  Key(Qt::Key_Escape);
  ClickCell(0, CargoCol::LinerTerm);
  Key(Qt::Key_F2);
  ASSERT_TRUE(Grid()->IsEditing());
  ASSERT_EQ(Grid()->Editor()->actions().size(), 1);
  Grid()->Editor()->actions()[0]->trigger();
  ASSERT_EQ(linerTerm.size(), 1);
  EXPECT_DOUBLE_EQ(linerTerm[0].Quantity.GetFloat(), 1000);
}

TEST_F(CargoUnsyncTest, DeletingACargoNameAsksToClearTheCargoOnTheNextTurn) {
  ClickCell(0, CargoCol::CargoName);
  Type("COAL");
  Key(Qt::Key_Tab);
  Settle();
  ASSERT_EQ(Cargo(0).CargoName.GetString(), "COAL");
  const int undo = module->tmSheetModel()->UndoStorageCount();
  ClickCell(0, CargoCol::CargoName);
  Key(Qt::Key_Delete);
  EXPECT_TRUE(popups.Shown.isEmpty());
  Settle();
  ASSERT_EQ(popups.Shown.size(), 1);
  EXPECT_TRUE(popups.Shown[0].startsWith("Cargo data exist."));
  // No: nothing changes.
  EXPECT_EQ(Cargo(0).CargoName.GetString(), "COAL");
  EXPECT_EQ(module->tmSheetModel()->UndoStorageCount(), undo);

  // Delete on another cell empties it through the change.
  ClickCell(0, CargoCol::Account);
  Type("ACME");
  Key(Qt::Key_Tab);
  Settle();
  ASSERT_EQ(Cargo(0).Account.GetString(), "ACME");
  ClickCell(0, CargoCol::Account);
  // Nothing is copied out of the grid.
  QGuiApplication::clipboard()->setText("before");
  QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
  Key(Qt::Key_Delete);
  Settle();
  EXPECT_TRUE(Cargo(0).Account.IsEmpty());
  EXPECT_TRUE(changes.last().Account.IsChanged);
  EXPECT_FALSE(changes.last().CargoName.IsChanged);
}

TEST_F(CargoTest, ThePortBoxFramesAValidRowsPortCellOnly) {
  view->ShowFocusDischargingPortBox(1);
  EXPECT_TRUE(Frame()->PortBoxer().Visible());
  EXPECT_EQ(Frame()->PortBoxer().RecordIndex(), 1);
  EXPECT_EQ(Frame()->PortBoxer().ItemIndex(), CargoCol::DischargingPort);
  view->ShowFocusLoadingPortBox(2);
  EXPECT_FALSE(Frame()->PortBoxer().Visible());
  view->ShowFocusLoadingPortBox(0);
  EXPECT_TRUE(Frame()->PortBoxer().Visible());
  view->HideFocusPortBox();
  EXPECT_FALSE(Frame()->PortBoxer().Visible());
}

TEST_F(CargoTest, InsertMoveDownAndClearReserveTheirFocus) {
  ClickCell(1, CargoCol::Freight);
  Frame()->Button(TtmeCargoButton::Insert)->click();
  Settle();
  ASSERT_EQ(view->ItemCount(), 3);
  EXPECT_EQ(Focus(), QPoint(1, CargoCol::Freight));
  ClickCell(0, CargoCol::Term);
  Frame()->Button(TtmeCargoButton::MoveDown)->click();
  Settle();
  EXPECT_EQ(Focus(), QPoint(1, CargoCol::Term));
  // Move Down on the last row raises nothing.
  ClickCell(2, CargoCol::Term);
  const int undo = module->tmSheetModel()->UndoStorageCount();
  Frame()->Button(TtmeCargoButton::MoveDown)->click();
  Settle();
  EXPECT_EQ(module->tmSheetModel()->UndoStorageCount(), undo);
  EXPECT_EQ(Focus(), QPoint(2, CargoCol::Term));
  // A clean section of three rows is cleared silently to two; row 0's account.
  Frame()->Button(TtmeCargoButton::Clear)->click();
  Settle();
  EXPECT_EQ(view->ItemCount(), 2);
  EXPECT_EQ(Focus(), QPoint(0, CargoCol::Account));
  EXPECT_TRUE(popups.Shown.isEmpty()) << popups.Shown.join("|").toStdString();
}
