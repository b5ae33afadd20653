// Hidden records (a filter over the one model), merged cells over a group of
// records and two band caption rows: the kit's pieces the bunker simulator's
// fuel rows stand on.

#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridBandStrip.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/tmViewMessage.h"
#include "ui/tmViewUtils.h"

#include "tmFakeGridSurface.h"
#include "tmUITestSupport.h"

#include <gtest/gtest.h>

#include <QHeaderView>

namespace {

// Two ports of four fuel records each: 8 records x 3 items, records 4p + fuel.
class HiddenRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetFocusedRecord(-1);
    controller.SetGridView(&grid);
  }
  void TearDown() override { TtmViewMessage::Process(true); }
  QPoint Focus() const { return {controller.FocusedRecordIndex(), controller.FocusedItemIndex()}; }

  FakeGridSurface grid{8, 3};
  TtmGridController controller;
};

TEST_F(HiddenRecordTest, VisibleIndexesAndHeightSkipHiddenRecords) {
  // Fuels 0 and 1 (F.O, D.O) hidden in both ports.
  grid.Hidden = {0, 1, 4, 5};
  struct Case {
    int Visible;
    bool Found;
    int Record;
  };
  const Case cases[] = {{0, true, 2}, {1, true, 3}, {2, true, 6}, {3, true, 7}, {4, false, -1}, {-1, false, -1}};
  for (const Case& c : cases) {
    int record = -1;
    EXPECT_EQ(TtmViewUtils::GetRecordIndexByVisibleIndex(&grid, c.Visible, record), c.Found) << c.Visible;
    if (c.Found) {
      EXPECT_EQ(record, c.Record) << c.Visible;
    }
  }
  // Header 22 + 4 visible records of 20.
  EXPECT_EQ(TtmViewUtils::CalculateGridHeight(&grid, false), 22 + 4 * 20);
  grid.Hidden.clear();
  EXPECT_EQ(TtmViewUtils::CalculateGridHeight(&grid, false), 22 + 8 * 20);
  // A hidden record still answers its controls by record index.
  grid.Hidden = {1};
  const TtmGridViewGetControls blockRecordOne = [](int r, int, TtmViewControls& AControls) {
    if (r == 1) AControls.Include(TtmeViewControl::tmeVcBlockEdit);
  };
  EXPECT_TRUE(TtmViewUtils::GetViewControls(&grid, 1, 0, blockRecordOne).Contains(TtmeViewControl::tmeVcBlockEdit));
  EXPECT_TRUE(TtmViewUtils::GetViewControls(&grid, 2, 0, blockRecordOne).IsEmpty());
}

TEST_F(HiddenRecordTest, WalksPassOverHiddenRecords) {
  grid.Hidden = {1, 2, 4};
  controller.IsLinearTabMoving = true;
  struct Case {
    const char* Name;
    QPoint Start;
    int Key;
    Qt::KeyboardModifiers Shift;
    QPoint Focus;
  };
  const Case cases[] = {
      {"Down skips 1 and 2", {0, 1}, tmGridKey::Down, Qt::NoModifier, {3, 1}},
      {"Down skips 4", {3, 2}, tmGridKey::Down, Qt::NoModifier, {5, 2}},
      {"Up skips 4, 2 and 1", {5, 0}, tmGridKey::Up, Qt::NoModifier, {3, 0}},
      {"Tab at a record's end goes to the next visible one", {0, 2}, tmGridKey::Tab, Qt::NoModifier, {3, 0}},
      {"Shift+Tab at a record's start goes back over hidden ones", {5, 0}, tmGridKey::Tab, Qt::ShiftModifier,
       {3, 2}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(controller.TryFocus(c.Start.x(), c.Start.y())) << c.Name;
    int key = c.Key;
    controller.ProcessKeyDown(key, c.Shift);
    EXPECT_EQ(Focus(), c.Focus) << c.Name;
  }
  // A hidden record cannot be focused, and a refresh falls to the first visible cell.
  EXPECT_FALSE(controller.TryFocus(1, 0));
  grid.Hidden = {0, 1, 2, 3, 4, 5};
  controller.Refresh();
  EXPECT_EQ(Focus(), QPoint(6, 0));
}

// A supply-like grid: column 0 merged per group of four records, column 1 the
// fuel, column 2 a figure; bands in two rows.
struct FuelRow {
  TtmrViewSet Port;
  TtmrViewSet Fuel;
  TtmrViewSet Figure;
};

class MergedRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rows.Cells = {[](FuelRow& r) -> TtmrViewSet& { return r.Port; },
                  [](FuelRow& r) -> TtmrViewSet& { return r.Fuel; },
                  [](FuelRow& r) -> TtmrViewSet& { return r.Figure; }};
    const QStringList fuels = {"F.O", "D.O", "L.S.F.O", "L.S.D.O"};
    for (int r = 0; r < 8; ++r) {
      FuelRow row;
      row.Port.SetString(r < 4 ? "BUSAN" : "KOBE");
      row.Fuel.SetString(fuels[r % 4]);
      row.Figure.SetFloat(r);
      rows.Rows.push_back(row);
    }
    QList<TtmGridColumn> columns(3);
    columns[0].Caption = "Port";
    columns[0].IsMerged = true;
    columns[0].Band = 0;
    columns[0].Width = 90;
    columns[1].Caption = "Fuel";
    columns[1].Band = 0;
    columns[1].Width = 50;
    columns[2].Caption = "Quantity";
    columns[2].Band = 2;
    columns[2].Width = 60;
    model = new TtmGridTableModel(columns, &rows, &window);
    // Band 0 has no second level under it: it fills both rows; band 2 stands under band 1.
    model->SetBands({{"", "", -1}, {"Supply", "", -1}, {"Quantity", "", 1}});
    view = new TtmControlledTableView(&window);
    view->verticalHeader()->setDefaultSectionSize(19);
    view->Setup(model, &controller);
    view->MergeGroup = [](int r) { return r / 4; };
    view->UpdateSpans();
    view->setGeometry(0, 0, 220, 220);
    window.resize(240, 240);
    window.show();
  }
  void TearDown() override { TtmViewMessage::Process(true); }

  TtmGridRows<FuelRow> rows;
  TtmGridController controller;
  QWidget window;
  TtmGridTableModel* model = nullptr;
  TtmControlledTableView* view = nullptr;
};

TEST_F(MergedRecordTest, AGroupsMergedCellKeepsShowingWhenItsFirstRecordIsHidden) {
  EXPECT_EQ(view->rowSpan(0, 0), 4);
  EXPECT_EQ(view->rowSpan(4, 0), 4);
  EXPECT_EQ(view->rowSpan(0, 1), 1);  // the fuel column does not merge
  // F.O and D.O filtered out: each port's cell starts at its L.S.F.O record
  // and covers its two visible records.
  for (int r : {0, 1, 4, 5}) view->SetRecordHidden(r, true);
  view->UpdateSpans();
  EXPECT_EQ(view->rowSpan(2, 0), 2);
  EXPECT_EQ(view->rowSpan(6, 0), 2);
  // Two rows of 19, less the grid line.
  EXPECT_EQ(view->visualRect(model->index(2, 0)).height(), 2 * 19 - 1);
  EXPECT_EQ(model->index(2, 0).data().toString(), "BUSAN");
  EXPECT_EQ(model->index(6, 0).data().toString(), "KOBE");
  // Both port names show, one above the other.
  EXPECT_LT(view->visualRect(model->index(2, 0)).bottom(), view->visualRect(model->index(6, 0)).top());
  // Only one record of a group visible: no span needed; all visible again: the whole group.
  for (int r : {2, 6}) view->SetRecordHidden(r, true);
  view->UpdateSpans();
  EXPECT_EQ(view->rowSpan(3, 0), 1);
  view->ShowAllRecords();
  view->UpdateSpans();
  EXPECT_EQ(view->rowSpan(0, 0), 4);
  EXPECT_EQ(TtmViewUtils::CalculateGridHeight(view, true), 8 * 19);
}

TEST_F(MergedRecordTest, SecondLevelBandsMakeTwoCaptionRows) {
  TtmGridBandStrip* strip = view->BandStrip();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(TtmGridBandStrip::LevelCount(model), 2);
  EXPECT_EQ(view->HeaderHeight(), 2 * 19);
  EXPECT_EQ(strip->height(), 2 * 19);
  EXPECT_EQ(view->DataAreaTop(), view->frameWidth() + 2 * 19);
  // Band 0 (no second level) fills both rows over port and fuel (90 + 50);
  // "Supply" takes the first row over its column, "Quantity" the second.
  EXPECT_EQ(strip->BandRect(0), QRect(0, 0, 140, 38));
  EXPECT_EQ(strip->BandRect(1), QRect(140, 0, 60, 19));
  EXPECT_EQ(strip->BandRect(2), QRect(140, 19, 60, 19));
  EXPECT_EQ(strip->BandAt(QPoint(150, 25)), 2);
  EXPECT_EQ(strip->BandAt(QPoint(150, 5)), 1);
  EXPECT_EQ(TtmViewUtils::CalculateGridHeight(view, false), 38 + 8 * 19);
  EXPECT_TRUE(tmuitest::RenderWindow(*view, "two-band-levels"));
}

}  // namespace
