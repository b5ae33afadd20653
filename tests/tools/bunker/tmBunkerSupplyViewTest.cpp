// The bunker simulator's supply view: four fuel records per port, the fuel
// check boxes and their filter, one flagged cell per edit, the negative and
// Delete rules, the port texts of the two refreshes and the (S)ECA marker.

#include "tmBunkerViewFixture.h"

#include "tools/bunker/tmBunkerSupplyView.h"
#include "ui/controls/mvToolTips.h"
#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/viewitems/core/tmPortViewType.h"

#include <QBrush>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include <cstring>

namespace tmtoolstest {
namespace {

using F = TtmeBunkerSimulatorBunkerViewType;
using S = TtmBunkerSupplyFrame;

// A port table whose display names carry a prefix the test can change.
class PrefixPortTable : public ItmPortViewTable {
 public:
  QString Prefix = "[KR] ";
  QString GetDisplayPortName(const _PTD_PORT& APort) override { return Prefix + QString::fromLatin1(APort.Name); }
  bool IsCanal(const QString&) override { return false; }
};

TtmrPortViewData TablePort(const char* AName) {
  _PTD_PORT port{};
  std::strncpy(port.Name, AName, sizeof(port.Name) - 1);
  port.NameType = 'P';
  TtmrPortViewData data;
  data.Assign(port, true);
  return data;
}

// The flagged cells of a row: its description marks each with "(*)".
int ChangedCount(const TtmrBunkerSimulatorBunkerSupplyViewItem& ARow) {
  return int(ARow.ToString().count(QStringLiteral("(*)")));
}

class BunkerSupplyViewTest : public BunkerViewTest {
 protected:
  void SetUp() override {
    BunkerViewTest::SetUp();
    view = new TtmBunkerSupplyView(&window);
    view->PTD = &ports;
    const char* names[] = {"BUSAN", "SINGAPORE", "ROTTERDAM", "HAMBURG", "NEW YORK"};
    const char* kinds[] = {"", "", "SecaPort", "SecaCustomPortAndDistance", "SecaCustomPort"};
    for (int p = 0; p < 5; ++p) {
      TtmrBunkerSimulatorBunkerSupplyViewItem row;
      row.Init();
      row.ItemID.SetItemID(p);
      row.Port.Data = TablePort(names[p]);
      row.PortLsType.SetString(kinds[p]);
      row.WeatherFactor.SetFloat(5);
      row.Speed.SetFloat(13.5);
      row.Days.SetFloat(3 + p);
      for (int f = 0; f < 4; ++f) {
        TtmrBunkerSimulatorBunkerSupplyViewSet* set[] = {&row.FoSupplyDataSet, &row.DoSupplyDataSet,
                                                         &row.LsfoSupplyDataSet, &row.LsdoSupplyDataSet};
        set[f]->ArrivalROB.SetFloat(100 * (f + 1));
        set[f]->SupplyQuantity.SetFloat(50);
        set[f]->SupplyUnitPrice.SetFloat(600);
        set[f]->SupplyPrice.SetFloat(30000);
        set[f]->DepartureROB.SetFloat(100 * (f + 1) + 50 - 20);
        set[f]->SeaCons.SetFloat(18);
        set[f]->PortCons.SetFloat(2);
      }
      view->AddItem(row);
    }
    view->TotalSet.SeaDays.SetFloat(25);
    view->TotalSet.PortIdleDays.SetFloat(2);
    view->TotalSet.PortWorkDays.SetFloat(4.5);
    view->FilterTypes = {F::tmeBsbvtFO, F::tmeBsbvtDO, F::tmeBsbvtLSFO, F::tmeBsbvtLSDO};
    view->OnChangeItem = [this](const TtmrBunkerSimulatorBunkerSupplyViewItem& ARow) { raised << ARow; };
    view->OnChangeFilter = [this](TtmeBunkerSimulatorBunkerViewTypes AFuels) {
      filters << AFuels;
      // The view model stores the filter and refreshes.
      view->FilterTypes = AFuels;
      view->Refresh();
    };
    view->Refresh();
    ShowWindow(*view);
  }
  TtmControlledTableView* Grid() const { return view->Frame()->Grid(); }
  QString Text(int r, int i) const { return Grid()->model()->index(r, i).data().toString(); }
  void ClickBox(F AFuel) {
    TtmcxCheckbox* box = view->Frame()->FuelBox(AFuel);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }

  PrefixPortTable ports;
  TtmBunkerSupplyView* view = nullptr;
  QList<TtmrBunkerSimulatorBunkerSupplyViewItem> raised;
  QList<TtmeBunkerSimulatorBunkerViewTypes> filters;
};

TEST_F(BunkerSupplyViewTest, FourRecordsPerPortAndTheFuelBoxesFilterThem) {
  EXPECT_EQ(view->GetRowCount(), 20);
  EXPECT_EQ(Text(9, S::kFuelColumn), "D.O");
  EXPECT_EQ(Text(8, S::kPortColumn), "[KR] ROTTERDAM");
  ClickBox(F::tmeBsbvtFO);
  ASSERT_EQ(filters.size(), 1);
  ClickBox(F::tmeBsbvtDO);
  ASSERT_EQ(filters.size(), 2);
  EXPECT_EQ(filters[1], TtmeBunkerSimulatorBunkerViewTypes({F::tmeBsbvtLSFO, F::tmeBsbvtLSDO}));
  int visible = 0;
  for (int r = 0; r < 20; ++r) visible += Grid()->IsRecordHidden(r) ? 0 : 1;
  EXPECT_EQ(visible, 10);
  // Each port name still shows once, over its two visible records.
  for (int p = 0; p < 5; ++p) {
    EXPECT_EQ(Grid()->rowSpan(4 * p + 2, S::kPortColumn), 2) << p;
    EXPECT_EQ(Grid()->rowSpan(4 * p + 2, S::kDaysColumn), 2) << p;
  }
  EXPECT_EQ(Text(10, S::kPortColumn), "[KR] ROTTERDAM");
  // Unchecking the last two: the last one checked stays checked and raises nothing.
  ClickBox(F::tmeBsbvtLSFO);
  ASSERT_EQ(filters.size(), 3);
  ClickBox(F::tmeBsbvtLSDO);
  EXPECT_EQ(filters.size(), 3);
  EXPECT_TRUE(view->Frame()->FuelBox(F::tmeBsbvtLSDO)->isChecked());
}

TEST_F(BunkerSupplyViewTest, AnEditRaisesThePortsRowWithOnlyThatCellFlagged) {
  // The third port's L.S.F.O record: 4 x 2 + 2.
  ASSERT_TRUE(view->Frame()->Controller().TryFocus(10, S::kSupplyQuantityColumn));
  Type("120");
  Key(Qt::Key_Return);
  ASSERT_EQ(raised.size(), 1);
  EXPECT_EQ(raised[0].ItemID.GetItemID(), 2);
  EXPECT_DOUBLE_EQ(raised[0].LsfoSupplyDataSet.SupplyQuantity.GetFloat(), 120);
  EXPECT_TRUE(raised[0].LsfoSupplyDataSet.SupplyQuantity.IsChanged);
  EXPECT_EQ(ChangedCount(raised[0]), 1);
  // "-5" typed there: the old value comes back.
  view->Refresh();
  ASSERT_TRUE(view->Frame()->Controller().TryFocus(10, S::kSupplyQuantityColumn));
  Type("-5");
  Turn();
  auto* edit = qobject_cast<QLineEdit*>(Grid()->Editor());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text().toDouble(), 50);
  Key(Qt::Key_Escape);
  // Delete on a unit price: that cell null and flagged.
  const int before = int(raised.size());
  ASSERT_TRUE(view->Frame()->Controller().TryFocus(5, S::kSupplyUnitPriceColumn));
  Key(Qt::Key_Delete);
  ASSERT_EQ(raised.size(), before + 1);
  EXPECT_TRUE(raised.last().DoSupplyDataSet.SupplyUnitPrice.IsEmpty());
  EXPECT_TRUE(raised.last().DoSupplyDataSet.SupplyUnitPrice.IsChanged);
  EXPECT_EQ(ChangedCount(raised.last()), 1);
}

TEST_F(BunkerSupplyViewTest, RefreshExceptPortKeepsThePortTextsAndTheMarkerHints) {
  ports.Prefix = "[NL] ";
  view->RefreshExceptPort();
  EXPECT_EQ(Text(8, S::kPortColumn), "[KR] ROTTERDAM");
  view->Refresh();
  EXPECT_EQ(Text(8, S::kPortColumn), "[NL] ROTTERDAM");
  // The hints by kind, none for a row without port.
  EXPECT_EQ(view->Frame()->MarkerHint(12).TextHint, "Use low sulfur bunker at this port and steaming to this port.");
  EXPECT_EQ(view->Frame()->MarkerHint(8).TextHint, "Use low sulfur bunker at this port.");
  EXPECT_EQ(view->Frame()->MarkerHint(0).TextHint, "This port is not in (S)ECA.");
  EXPECT_EQ(S::MarkerHintText("Unknown"), "This port is not in (S)ECA.");
  TtmrBunkerSimulatorBunkerSupplyViewItem empty;
  empty.Init();
  view->AddItem(empty);
  view->Refresh();
  EXPECT_EQ(view->Frame()->MarkerHint(20).HintType, TtmeGridToolTipCellHintType::tmeGttchtNone);
  EXPECT_FALSE(Grid()->model()->index(20, S::kMarkerColumn).data(Qt::DecorationRole).isValid());
  EXPECT_TRUE(Grid()->model()->index(12, S::kMarkerColumn).data(Qt::DecorationRole).isValid());
}

TEST_F(BunkerSupplyViewTest, TheViewRendersAtItsDesignedWidthWithTheDayTotals) {
  EXPECT_EQ(view->Frame()->TotalEdit(0)->text(), "25.00");
  EXPECT_EQ(view->Frame()->TotalEdit(1)->text(), "");
  EXPECT_EQ(view->Frame()->TotalEdit(3)->text(), "4.50");
  // Tall enough for the five ports.
  view->resize(900, 25 + 38 + 20 * 19 + 2 * Grid()->frameWidth() + 25);
  window.resize(view->width() + 20, view->height() + 20);
  // 715 where the font lets the day totals hold 9,999,999.99 in that width;
  // wider by what they need more.
  EXPECT_EQ(view->width(), view->DesignWidth());
  EXPECT_GE(view->width(), 715);
  const auto* sea = static_cast<const TmvcxCurrencyEdit*>(view->Frame()->TotalEdit(0));
  EXPECT_GE(sea->width(), sea->WidthFor(QStringLiteral("9,999,999.99")));
  Turn();
  // The six totals stand whole inside the view.
  for (int t = 0; t < 6; ++t) {
    const QRect total(view->Frame()->TotalEdit(t)->mapTo(view, QPoint(0, 0)), view->Frame()->TotalEdit(t)->size());
    EXPECT_TRUE(view->rect().contains(total)) << t;
  }
  tmtest::ExpectCleanRender(*view, QStringLiteral("BunkerSupplyView"));
  // A scroll while editing: the value is posted and the cell keeps the focus.
  view->resize(715, 200);
  Turn();
  ASSERT_TRUE(view->Frame()->Controller().TryFocus(1, S::kSupplyQuantityColumn));
  Type("7");
  ASSERT_TRUE(Grid()->IsEditing());
  Grid()->verticalScrollBar()->setValue(Grid()->verticalScrollBar()->maximum());
  Turn();
  ASSERT_FALSE(raised.isEmpty());
  EXPECT_DOUBLE_EQ(raised.last().DoSupplyDataSet.SupplyQuantity.GetFloat(), 7);
  EXPECT_EQ(view->GetFocusedRecordIndex(), 1);
  EXPECT_EQ(view->GetFocusedItemIndex(), int(S::kSupplyQuantityColumn));
}

TEST_F(BunkerSupplyViewTest, TheWalkPassesOverFilteredRecordsAndLeavesTheGridAsABoundKey) {
  QList<int> bound;
  view->SetOnBoundKey([&](int& Key, Qt::KeyboardModifiers, int, int) {
    bound << Key;
    Key = 0;
  });
  TtmGridController& controller = view->Frame()->Controller();
  // Only the supply quantity and unit price are open: Tab walks them record by record.
  ASSERT_TRUE(controller.TryFocus(0, S::kSupplyUnitPriceColumn));
  Key(Qt::Key_Tab);
  EXPECT_EQ(view->GetFocusedRecordIndex(), 1);
  EXPECT_EQ(view->GetFocusedItemIndex(), int(S::kSupplyQuantityColumn));
  // D.O and L.S.D.O filtered out: Down from the first port's F.O goes to its
  // L.S.F.O, then to the second port's F.O.
  view->FilterTypes = {F::tmeBsbvtFO, F::tmeBsbvtLSFO};
  view->Refresh();
  ASSERT_TRUE(controller.TryFocus(0, S::kSupplyQuantityColumn));
  Key(Qt::Key_Down);
  EXPECT_EQ(view->GetFocusedRecordIndex(), 2);
  Key(Qt::Key_Down);
  EXPECT_EQ(view->GetFocusedRecordIndex(), 4);
  // Tab past the last visible record's last open cell leaves the grid.
  ASSERT_TRUE(controller.TryFocus(18, S::kSupplyUnitPriceColumn));
  Key(Qt::Key_Tab);
  EXPECT_EQ(bound, QList<int>{9});
  // An entry from another view lands on the first open cell from the one asked for.
  int key = 9;
  view->FocusCell(key, Qt::NoModifier, 0, 0);
  EXPECT_EQ(view->GetFocusedRecordIndex(), 0);
  EXPECT_EQ(view->GetFocusedItemIndex(), int(S::kSupplyQuantityColumn));
  // The fuel columns take the view's formats at every fill.
  view->CurrencyFormat = ",0";
  view->Refresh();
  EXPECT_EQ(Text(0, S::kArrivalROBColumn), "100");
  EXPECT_EQ(Text(0, S::kSupplyPriceColumn), "30,000");
}

TEST_F(BunkerSupplyViewTest, TheMarkerHintShowsOverTheMarkerColumnAndTheCellsFollowTheirControls) {
  TmvToolTips* tipWindow = new TmvToolTips(&window);
  TtmToolTips tips;
  tips.ToolTips = tipWindow;
  view->SetToolTips(&tips);
  // Tall enough for the five ports.
  view->resize(715, 25 + 38 + 20 * 19 + 2 * Grid()->frameWidth() + 25);
  window.resize(view->width() + 20, view->height() + 20);
  Turn();
  TtmControlledTableView* grid = Grid();
  // The mouse over the fourth port's marker, then over its days, then away.
  const auto moveTo = [&](int r, int i) {
    const QPoint point = grid->visualRect(grid->model()->index(r, i)).center();
    QMouseEvent move(QEvent::MouseMove, point, grid->viewport()->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
  };
  moveTo(12, S::kMarkerColumn);
  ASSERT_TRUE(tips.Visible());
  EXPECT_EQ(tipWindow->HintLabel()->text(), "Use low sulfur bunker at this port and steaming to this port.");
  moveTo(12, S::kDaysColumn);
  EXPECT_FALSE(tips.Visible());
  // A cell the view model blocks takes no focus and shows on pale yellow; a
  // highlighted one shows red text.
  TtmrBunkerSimulatorBunkerSupplyViewItem row;
  ASSERT_TRUE(view->GetItem(0, row));
  view->ClearItems();
  row.FoSupplyDataSet.SupplyQuantity.Controls = kReadOnlyControls;
  row.FoSupplyDataSet.SupplyUnitPrice.Effects.Include(TtmeViewEffect::tmeVeHighlight);
  view->AddItem(row);
  view->Refresh();
  EXPECT_FALSE(view->Frame()->Controller().TryFocus(0, S::kSupplyQuantityColumn));
  EXPECT_TRUE(view->Frame()->Controller().TryFocus(1, S::kSupplyQuantityColumn));
  const QAbstractItemModel* model = grid->model();
  EXPECT_EQ(model->index(0, S::kSupplyQuantityColumn).data(Qt::BackgroundRole).value<QBrush>().color(),
            QColor(0xFE, 0xFE, 0xCB));
  EXPECT_EQ(model->index(0, S::kSupplyUnitPriceColumn).data(Qt::ForegroundRole).value<QBrush>().color(),
            QColor(Qt::red));
  EXPECT_EQ(model->index(0, S::kFuelColumn).data(Qt::BackgroundRole).value<QBrush>().color(),
            QColor(0xD6, 0xD2, 0xCE));
}

}  // namespace
}  // namespace tmtoolstest
