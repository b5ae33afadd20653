// The bunker simulator window driven as a user drives it, over the sample
// sheet's five ports: a supply typed into the grid and applied at closing as
// one undo step, the bound keys as real key events between the real views, the
// port column kept by the simulator's own refreshes and rebuilt by the sheet's,
// and the window's render.

#include "sheetview/tmSectionGrid.h"
#include "sheetview/vessel/tmVesselParticularView.h"
#include "tools/bunker/tmBunkerPriceView.h"
#include "tools/bunker/tmBunkerSupplyView.h"
#include "tools/bunker/tmBunkerTotalView.h"
#include "tools/frame/tmToolFrame.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/helpers/tmSmoothResizer.h"

#include "tmBunkerSimulatorFormFixture.h"
#include "tmPaintedRegion.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <functional>
#include <vector>

namespace tmtoolstest {
namespace {

using SupplyColumn = TtmBunkerSupplyFrame;
using PriceColumn = TtmBunkerPriceFrame;

// The sheet's data and its port items, as an undo must give them back.
struct SheetSnapshot {
  TtmrSheetData Data;
  std::vector<TtmrPortItemData> Ports;
  bool operator==(const SheetSnapshot&) const = default;
};

class BunkerSimulatorWindowTest : public BunkerSimulatorFormTest {
 protected:
  SheetSnapshot Snapshot() const {
    const TtmSheetModel& sheet = *module->tmSheetModel();
    SheetSnapshot snapshot{sheet.Data(), {}};
    for (int i = 0; i < sheet.PortItemListCount(); ++i) snapshot.Ports.push_back(sheet.GetPortItemData(i));
    return snapshot;
  }
  // Opens the window and makes it the active one (the offscreen platform
  // activates only the first window it shows).
  void OpenActive() {
    Open();
    ASSERT_TRUE(form);
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    Turn();
  }
  void Settle() {
    for (int i = 0; i < 100 && form->Resizer->TargetHeight() != -1; ++i) QTest::qWait(30);
  }
  QString SupplyText(int ARecord, int AColumn) const {
    return form->SupplyView->Frame()->Grid()->model()->index(ARecord, AColumn).data().toString();
  }
  // Where the keyboard focus is: the view holding the focused widget and its
  // focused cell ("supply 4,7"), "total hire" for the daily-hire edit.
  QString Focus() const {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !form) return QStringLiteral("none");
    const auto cell = [](const char* AName, const TtmGridView* AView) {
      return QStringLiteral("%1 %2,%3")
          .arg(QLatin1String(AName))
          .arg(AView->GetFocusedRecordIndex())
          .arg(AView->GetFocusedItemIndex());
    };
    TtmVesselParticularView* vessel = form->VesselParticularView;
    if (vessel->VesselSpeedView()->isAncestorOf(focus)) return cell("speed", vessel->VesselSpeedView());
    if (vessel->VesselFoConsView()->isAncestorOf(focus)) return cell("fo", vessel->VesselFoConsView());
    if (vessel->VesselDoConsView()->isAncestorOf(focus)) return cell("do", vessel->VesselDoConsView());
    if (form->SupplyView->isAncestorOf(focus)) return cell("supply", form->SupplyView);
    if (form->PriceView->isAncestorOf(focus)) return cell("price", form->PriceView);
    if (focus == form->TotalView->Frame()->DailyHireEdit() || form->TotalView->Frame()->DailyHireEdit()->isAncestorOf(focus)) {
      return QStringLiteral("total hire");
    }
    return QStringLiteral("elsewhere: ") + focus->metaObject()->className();
  }
};

TEST_F(BunkerSimulatorWindowTest, ASupplyTypedAtTheSecondPortIsAppliedAsOneUndoStep) {
  const SheetSnapshot before = Snapshot();
  ASSERT_GE(before.Ports.size(), 2u);
  const int undoPoints = module->tmSheetModel()->UndoStorageCount();
  OpenActive();

  // The second port's F.O record: four records a port.
  ASSERT_TRUE(form->SupplyView->Frame()->Controller().TryFocus(4, SupplyColumn::kSupplyQuantityColumn));
  Type("500");
  Key(Qt::Key_Return);
  Turn();
  EXPECT_EQ(SupplyText(4, SupplyColumn::kSupplyQuantityColumn), "500.00");
  EXPECT_TRUE(form->IsModified());
  // Nothing reaches the sheet while the window is open.
  EXPECT_TRUE(Snapshot() == before);

  modal.ThenAnswer(QDialog::Accepted);
  QTest::mouseClick(form->CloseButton, Qt::LeftButton);
  Turn();
  EXPECT_FALSE(form);
  ASSERT_EQ(modal.Shown.size(), 1);
  EXPECT_TRUE(modal.Shown[0].startsWith("Simulated values will not apply to Estimation"));
  const SheetSnapshot applied = Snapshot();
  EXPECT_DOUBLE_EQ(applied.Ports[1].Supply.FuelOil.Quantity, 500);
  EXPECT_NE(before.Ports[1].Supply.FuelOil.Quantity, 500);
  EXPECT_EQ(module->tmSheetModel()->UndoStorageCount(), undoPoints + 1);

  // One undo point, labelled with the caption; undoing it gives the sheet back.
  ASSERT_TRUE(vm->GetIsEnableUndo());
  TtmrSheetUndoItem item;
  item.Init();
  ASSERT_TRUE(vm->ExecuteUndo(item));
  EXPECT_EQ(item.UndoHint, "[V1] Bunker Simulator");
  Turn();
  const SheetSnapshot undone = Snapshot();
  EXPECT_DOUBLE_EQ(undone.Ports[1].Supply.FuelOil.Quantity, before.Ports[1].Supply.FuelOil.Quantity);
  EXPECT_TRUE(undone.Ports == before.Ports);
  EXPECT_TRUE(undone.Data.BunkerPriceSectionData == before.Data.BunkerPriceSectionData);
  EXPECT_TRUE(undone.Data.Bunker == before.Data.Bunker);
  EXPECT_TRUE(undone.Data.BunkerExpenseSectionData == before.Data.BunkerExpenseSectionData);
  EXPECT_TRUE(undone.Data.ResultSectionData == before.Data.ResultSectionData);
  EXPECT_EQ(module->tmSheetModel()->UndoStorageCount(), undoPoints);
}

TEST_F(BunkerSimulatorWindowTest, ClosingWithoutAChangeOrAfterOnlyAnImportLeavesTheSheetAndItsUndoStackAlone) {
  const SheetSnapshot before = Snapshot();
  const int undoPoints = module->tmSheetModel()->UndoStorageCount();
  OpenActive();
  QTest::mouseClick(form->CloseButton, Qt::LeftButton);
  Turn();
  EXPECT_FALSE(form);
  EXPECT_TRUE(modal.Shown.isEmpty());
  EXPECT_TRUE(Snapshot() == before);
  EXPECT_EQ(module->tmSheetModel()->UndoStorageCount(), undoPoints);

  // The sheet's unit prices imported (Yes): the Start ROB rows show them; Escape
  // right after closes without an undo point or a notice.
  SetSheetUnitPrices(450, 600, 500, 650);
  const SheetSnapshot priced = Snapshot();
  const int pricedPoints = module->tmSheetModel()->UndoStorageCount();
  OpenActive();
  modal.ThenPress(QStringLiteral("Yes"));
  QTest::mouseClick(form->ImportButton, Qt::LeftButton);
  Turn();
  ASSERT_EQ(modal.Shown.size(), 1);
  const QAbstractItemModel* prices = form->PriceView->Frame()->Grid()->model();
  const char* expected[] = {"450.00", "600.00", "500.00", "650.00"};
  EXPECT_EQ(prices->index(0, PriceColumn::kItemColumn).data().toString(), "Start ROB");
  for (int fuel = 0; fuel < 4; ++fuel) {
    EXPECT_EQ(prices->index(fuel, PriceColumn::kUnitPriceColumn).data().toString(), expected[fuel]) << fuel;
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  Turn();
  EXPECT_FALSE(form);
  EXPECT_EQ(modal.Shown.size(), 1);
  EXPECT_TRUE(Snapshot() == priced);
  EXPECT_EQ(module->tmSheetModel()->UndoStorageCount(), pricedPoints);
}

TEST_F(BunkerSimulatorWindowTest, TheBoundKeysMoveTheFocusBetweenTheViews) {
  OpenActive();
  TtmVesselParticularView* vessel = form->VesselParticularView;
  TtmVesselGridView* vesselDo = vessel->VesselDoConsView();
  const int doLastRecord = vesselDo->GetRowCount() - 1;
  const int doLastItem = vesselDo->GetColumnCount() - 1;
  // The window opens with the focus in the first cell of the speeds.
  EXPECT_EQ(Focus(), "speed 0,0");

  struct Step {
    std::function<void()> Place;  // puts the focus where the key is pressed (none: where it is)
    int KeyCode;
    Qt::KeyboardModifiers Shift;
    QString Expected;
  };
  // A click on a cell, as a user puts the focus there.
  const auto click = [](QTableView* AGrid, int ARecord, int AItem) {
    return [AGrid, ARecord, AItem] {
      const QRect cell = AGrid->visualRect(AGrid->model()->index(ARecord, AItem));
      ASSERT_TRUE(cell.isValid());
      QTest::mouseClick(AGrid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    };
  };
  QTableView* supply = form->SupplyView->Frame()->Grid();
  QTableView* price = form->PriceView->Frame()->Grid();
  const int supplyLast = form->SupplyView->GetRowCount() - 1;
  const QString doLast = QStringLiteral("do %1,%2").arg(doLastRecord).arg(doLastItem);
  // The first open cell of the supply view: the first port's (the ballast
  // port's) F.O supply quantity; of the price view: the Start ROB F.O quantity.
  const QString supplyFirst = QStringLiteral("supply 0,%1").arg(int(SupplyColumn::kSupplyQuantityColumn));
  const QString priceFirst = QStringLiteral("price 0,%1").arg(int(PriceColumn::kQuantityColumn));
  const QString priceLast = QStringLiteral("price 3,%1").arg(int(PriceColumn::kUnitPriceColumn));
  const Step steps[] = {
      // Shift+Tab at the vessel view's first cell: swallowed, the focus stays.
      {{}, Qt::Key_Backtab, Qt::ShiftModifier, QStringLiteral("speed 0,0")},
      // Tab from the DO consumptions' last cell: the supply view's first open cell.
      {click(vesselDo->Grid()->Grid(), doLastRecord, doLastItem), Qt::Key_Tab, Qt::NoModifier, supplyFirst},
      // Shift+Tab there: back to the DO consumptions' last cell.
      {{}, Qt::Key_Backtab, Qt::ShiftModifier, doLast},
      // Tab out of the supply view's last open cell: the price view's first.
      {click(supply, supplyLast, SupplyColumn::kSupplyUnitPriceColumn), Qt::Key_Tab, Qt::NoModifier, priceFirst},
      // Shift+Tab there: the supply view's last open cell.
      {{}, Qt::Key_Backtab, Qt::ShiftModifier,
       QStringLiteral("supply %1,%2").arg(supplyLast).arg(int(SupplyColumn::kSupplyUnitPriceColumn))},
      // Tab from the price view's last open cell (the Start ROB L.S.D.O unit
      // price): the daily-hire edit.
      {click(price, 3, PriceColumn::kUnitPriceColumn), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("total hire")},
      // Tab in the total view stays in the daily-hire edit.
      {{}, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("total hire")},
      // Up in the total view enters the price view at its current cell.
      {{}, Qt::Key_Up, Qt::NoModifier, priceLast},
      // Down below the price view's last open record enters the total view.
      {{}, Qt::Key_Down, Qt::NoModifier, QStringLiteral("total hire")},
      // Up in the supply view's first record enters the vessel view at its
      // current cell: where the focus last was in it.
      {click(supply, 0, SupplyColumn::kSupplyQuantityColumn), Qt::Key_Up, Qt::NoModifier, doLast},
      // Enter in the editor of the supply view's last open cell (the first
      // Enter opens it), as Tab: the price view's first open cell.
      {[&] {
         click(supply, supplyLast, SupplyColumn::kSupplyUnitPriceColumn)();
         Key(Qt::Key_Return);
       },
       Qt::Key_Return, Qt::NoModifier, priceFirst},
      // Right past the second port's last open cell enters the price view at
      // its current cell (where the Enter above left it).
      {click(supply, 4, SupplyColumn::kSupplyUnitPriceColumn), Qt::Key_Right, Qt::NoModifier, priceFirst},
      // Left out of the price view's first column enters the supply view at its current cell.
      {click(price, 0, PriceColumn::kQuantityColumn), Qt::Key_Left, Qt::NoModifier,
       QStringLiteral("supply 4,%1").arg(int(SupplyColumn::kSupplyUnitPriceColumn))},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.Expected.toStdString());
    if (s.Place) s.Place();
    Turn();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key(s.KeyCode), s.Shift);
    Turn();
    EXPECT_EQ(Focus(), s.Expected);
  }
}

TEST_F(BunkerSimulatorWindowTest, TheSimulatorsOwnRefreshKeepsThePortColumnASheetNotificationRebuildsIt) {
  OpenActive();
  ASSERT_TRUE(SupplyText(0, SupplyColumn::kPortColumn).startsWith("[A] "));
  // The port table's display names change (another time zone, say).
  ports.Prefix = QStringLiteral("[B] ");
  ASSERT_TRUE(form->SupplyView->Frame()->Controller().TryFocus(4, SupplyColumn::kSupplyQuantityColumn));
  Type("300");
  Key(Qt::Key_Return);
  Turn();
  EXPECT_EQ(SupplyText(4, SupplyColumn::kSupplyQuantityColumn), "300.00");
  EXPECT_TRUE(SupplyText(0, SupplyColumn::kPortColumn).startsWith("[A] "));
  EXPECT_TRUE(form->IsPortsCurrent());

  // An edit of the sheet (its remark) notifies: the port column is rebuilt.
  EditSheet(&TtmrSheetViewSet::Remark, QStringLiteral("fixture changed"));
  for (int r = 0; r < form->SupplyView->ItemCount(); ++r) {
    const QString port = SupplyText(4 * r, SupplyColumn::kPortColumn);
    if (!port.isEmpty()) {
      EXPECT_TRUE(port.startsWith("[B] ")) << r << ": " << port.toStdString();
    }
  }
  // The simulator's own edit is still shown.
  EXPECT_EQ(SupplyText(4, SupplyColumn::kSupplyQuantityColumn), "300.00");
  EXPECT_TRUE(form->IsPortsCurrent());
}

TEST_F(BunkerSimulatorWindowTest, AnEditPaintsAnewOnlyTheCellsWhoseFiguresChanged) {
  OpenActive();
  Settle();
  TtmBunkerSupplyFrame* frame = form->SupplyView->Frame();
  TtmControlledTableView* grid = frame->Grid();
  // The F.O supply at the second port, set as the grid's delegate sets it.
  ASSERT_TRUE(frame->Controller().TryFocus(4, SupplyColumn::kSupplyQuantityColumn));
  Turn();
  const QModelIndex edited = grid->model()->index(4, SupplyColumn::kSupplyQuantityColumn);
  const QRect editedCell = grid->visualRect(edited);
  tmtest::PaintedRegion painted(grid->viewport());
  ASSERT_TRUE(grid->model()->setData(edited, QStringLiteral("300"), Qt::EditRole));
  Turn();
  Turn();
  ASSERT_EQ(SupplyText(4, SupplyColumn::kSupplyQuantityColumn), "300.00");
  EXPECT_TRUE(painted.Region.intersects(editedCell));
  // What the F.O supply at the second port leaves as it was: the ports, the
  // fuel names, the legs' weather factors and the D.O figures.
  const struct {
    int Record;
    int Column;
  } unchanged[] = {{0, SupplyColumn::kPortColumn},          {4, SupplyColumn::kPortColumn},
                   {1, SupplyColumn::kFuelColumn},          {5, SupplyColumn::kWeatherFactorColumn},
                   {1, SupplyColumn::kArrivalROBColumn},    {5, SupplyColumn::kDepartureROBColumn},
                   {9, SupplyColumn::kSupplyQuantityColumn}, {13, SupplyColumn::kSeaConsColumn}};
  for (const auto& cell : unchanged) {
    const QRect rect = grid->visualRect(grid->model()->index(cell.Record, cell.Column));
    ASSERT_FALSE(rect.isEmpty()) << cell.Record << "," << cell.Column;
    EXPECT_FALSE(painted.Region.intersects(rect)) << "record " << cell.Record << ", column " << cell.Column;
  }
}

TEST_F(BunkerSimulatorWindowTest, TheWindowRendersOverFivePorts) {
  OpenActive();
  EXPECT_EQ(form->SupplyView->ItemCount(), 5);
  Settle();
  const int settled = form->height();
  EXPECT_EQ(settled, form->WantedHeight());
  // Every view and button on the panel of the views, which fills the window.
  const auto expectInside = [this] {
    EXPECT_EQ(form->Panels->size(), form->size());
    for (QWidget* child : form->Panels->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!child->isVisible()) continue;
      EXPECT_TRUE(form->Panels->rect().contains(child->geometry()))
          << child->objectName().toStdString() << " ends at " << child->geometry().bottom() << " of "
          << form->Panels->height();
    }
  };
  // The designed client height, as the window opens, and its width: the
  // designed 1116 or wider where the price view's figures need it.
  ASSERT_GE(form->width(), 1116);
  form->Panels->resize(form->WantedWidth(), TtmBunkerSimulatorForm::kClientHeight);
  Turn();
  ASSERT_EQ(form->height(), 703);
  expectInside();
  tmtest::ExpectCleanRender(*form, QStringLiteral("BunkerSimulatorForm"));
  // Settled to the height of its views.
  form->Panels->resize(form->WantedWidth(), settled);
  Turn();
  expectInside();
  tmtest::ExpectCleanRender(*form, QStringLiteral("BunkerSimulatorFormSettled"));
}

TEST_F(BunkerSimulatorWindowTest, AtItsDefaultSizeTheTotalPriceShowsASevenDigitTotalWhole) {
  // 9,999 t F.O at 999.99 typed into the Start ROB: 9,999 x 999.99 = 9,998,900.01
  // (the sample voyage keeps no bunker at its start). The widest figure of a
  // column is a seven-digit total short of supply: all nines, negative.
  const struct {
    int Decimals;
    const char* Total;
    const char* Widest;
  } cases[] = {
      {2, "9,998,900.01", "-9,999,999.99"},
      {3, "9,998,900.010", "-9,999,999.999"},
      {0, "9,998,900", "-9,999,999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Decimals);
    TtmrOption option = rig.Options.Data();
    option.GeneralOption.DefaultDecimalPlace = c.Decimals;
    rig.Options.SetData(option);
    OpenActive();
    Settle();
    TtmBunkerPriceFrame* frame = form->PriceView->Frame();
    TtmControlledTableView* grid = frame->Grid();
    ASSERT_TRUE(frame->Controller().TryFocus(0, PriceColumn::kQuantityColumn));
    Type("9999");
    Key(Qt::Key_Return);
    Turn();
    ASSERT_TRUE(frame->Controller().TryFocus(0, PriceColumn::kUnitPriceColumn));
    Type("999.99");
    Key(Qt::Key_Return);
    Turn();
    Settle();
    const QModelIndex total = grid->model()->index(0, PriceColumn::kTotalPriceColumn);
    ASSERT_EQ(total.data().toString(), c.Total);

    // The window as it stands: never narrower than designed.
    EXPECT_GE(form->width(), TtmBunkerSimulatorForm::kClientWidth);
    const QFontMetrics metrics(grid->font());
    const int column = grid->columnWidth(PriceColumn::kTotalPriceColumn);
    // The item view keeps a few pixels each side of a cell's text.
    EXPECT_LE(metrics.horizontalAdvance(QString::fromLatin1(c.Total)) + 6, column);
    EXPECT_LE(metrics.horizontalAdvance(QString::fromLatin1(c.Widest)) + 6, column);
    // Drawn in the grid's own font, not made smaller to fit.
    QStyleOptionViewItem cell;
    cell.initFrom(grid->viewport());
    cell.rect = grid->visualRect(total);
    cell.font = grid->font();
    EXPECT_EQ(grid->Delegate()->FittedFont(cell, total), grid->font());
    // And in sight: the cell inside its grid, the grid inside the window.
    EXPECT_TRUE(grid->viewport()->rect().contains(cell.rect));
    const QRect inWindow(grid->viewport()->mapTo(form, cell.rect.topLeft()), cell.rect.size());
    EXPECT_TRUE(form->rect().contains(inWindow)) << inWindow.right() << " of " << form->width();
    tmtest::ExpectCleanRender(*form, QStringLiteral("BunkerSimulatorSevenDigits%1").arg(c.Decimals));

    modal.ThenAnswer(QDialog::Accepted);
    QTest::mouseClick(form->CloseButton, Qt::LeftButton);
    Turn();
    ASSERT_FALSE(form);
  }
}

}  // namespace
}  // namespace tmtoolstest
