#include "ui/controls/mvToolTips.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridBandStrip.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/tips/tmToolTips.h"
#include "ui/tmViewMessage.h"
#include "ui/tmViewUtils.h"

#include "tmPaintedRegion.h"
#include "tmUITestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

namespace {

// A cargo row: a hidden identifier, loading and discharging port, quantity.
struct CargoRow {
  TtmrViewSet Id;
  TtmrViewSet Loading;
  TtmrViewSet Discharging;
  TtmrViewSet Quantity;
};

// Columns 1 and 2 under the band "Port", column 3 under "Quantity"; column 0
// hidden and in no band.
class BandStripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rows.Cells = {[](CargoRow& r) -> TtmrViewSet& { return r.Id; },
                  [](CargoRow& r) -> TtmrViewSet& { return r.Loading; },
                  [](CargoRow& r) -> TtmrViewSet& { return r.Discharging; },
                  [](CargoRow& r) -> TtmrViewSet& { return r.Quantity; }};
    const char* loading[] = {"Busan", "Kobe"};
    for (int i = 0; i < 2; ++i) {
      CargoRow row;
      row.Id.SetInteger(i);
      row.Loading.SetString(loading[i]);
      row.Discharging.SetString("Rotterdam");
      row.Quantity.SetFloat(50000 + i);
      rows.Rows.push_back(row);
    }
    QList<TtmGridColumn> columns(4);
    columns[0].Hidden = true;
    columns[0].Caption = "ID";
    columns[1].Caption = "Loading";
    columns[1].Band = 0;
    columns[1].Width = 90;
    columns[2].Caption = "Discharging";
    columns[2].Band = 0;
    columns[2].Width = 100;
    columns[3].Caption = "Quantity";
    columns[3].Band = 1;
    columns[3].Width = 70;
    columns[3].DisplayFormat = ",0";
    columns[3].Editor = TtmeGridEditorKind::tmeGekCurrency;
    model = new TtmGridTableModel(columns, &rows, &window);
    model->SetBands({{"Port", "#MSG18"}, {"Quantity", "#MSG20"}});
    view = new TtmControlledTableView(&window);
    view->Setup(model, &controller);
    view->setGeometry(10, 10, 300, 100);
    window.resize(400, 200);
    window.show();
  }
  void TearDown() override { TtmViewMessage::Process(true); }

  TtmGridRows<CargoRow> rows;
  TtmGridController controller;
  QWidget window;
  TtmGridTableModel* model = nullptr;
  TtmControlledTableView* view = nullptr;
};

TEST_F(BandStripTest, ALayoutPassThatMovesNothingPaintsNothingAndOneThatMovesTheRowsPaintsThem) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::processEvents();
  const QRect viewport = view->viewport()->geometry();
  tmtest::PaintedRegion cells(view->viewport());
  tmtest::PaintedRegion captions(view->BandStrip());
  // The table's header reports new geometries (as it does whenever it is laid
  // out, shown or not): the grid lays itself out again and ends where it was.
  emit view->horizontalHeader()->geometriesChanged();
  QApplication::processEvents();
  EXPECT_EQ(view->viewport()->geometry(), viewport);
  EXPECT_TRUE(cells.Region.isEmpty()) << cells.Region.boundingRect().height();
  EXPECT_TRUE(captions.Region.isEmpty());
  // Taller captions move the rows down: rows and captions are painted anew.
  view->SetBandHeaderHeight(24);
  QApplication::processEvents();
  EXPECT_EQ(view->viewport()->y(), viewport.y() + 5);
  EXPECT_EQ(cells.Region.boundingRect(), view->viewport()->rect());
  EXPECT_FALSE(captions.Region.isEmpty());
}

TEST_F(BandStripTest, BandCaptionsStandAboveTheirColumns) {
  TtmGridBandStrip* strip = view->BandStrip();
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(view->horizontalHeader()->isHidden());
  EXPECT_TRUE(strip->isVisible());
  // The strip is 19 high, right above the data rows.
  EXPECT_EQ(strip->height(), 19);
  EXPECT_EQ(strip->geometry().bottom() + 1, view->viewport()->y());
  EXPECT_EQ(view->DataAreaTop(), view->viewport()->y());
  EXPECT_TRUE(view->IsHeaderVisible());
  EXPECT_EQ(view->HeaderHeight(), 19);
  // "Port" spans the loading and discharging columns (90 + 100), "Quantity" its one column (70).
  EXPECT_EQ(strip->BandRect(0), QRect(0, 0, 190, 19));
  EXPECT_EQ(strip->BandRect(1), QRect(190, 0, 70, 19));
  // A column that is hidden leaves its band narrower; a band without shown columns is empty.
  view->setColumnHidden(2, true);
  EXPECT_EQ(strip->BandRect(0), QRect(0, 0, 90, 19));
  view->setColumnHidden(3, true);
  EXPECT_TRUE(strip->BandRect(1).isEmpty());
  view->setColumnHidden(2, false);
  view->setColumnHidden(3, false);
  // Resizing a column moves the next band.
  view->setColumnWidth(1, 60);
  EXPECT_EQ(strip->BandRect(1), QRect(160, 0, 70, 19));
  // The height: 19 for the bands + 2 rows of 20 + the frame.
  view->FitHeight();
  EXPECT_EQ(view->height(), TtmViewUtils::CalculateGridHeight(view, false) + 2 * view->frameWidth());
  EXPECT_EQ(TtmViewUtils::CalculateGridHeight(view, false), 19 + 2 * 20);
  EXPECT_EQ(TtmViewUtils::CalculateGridHeight(view, true), 2 * 20);
  EXPECT_TRUE(tmuitest::RenderWindow(*view, "banded-grid"));
}

TEST_F(BandStripTest, HitTestFindsBandsAndCells) {
  TtmGridBandStrip* strip = view->BandStrip();
  const QPoint inStrip = strip->pos() + QPoint(200, 5);
  TtmrGridPosition hit = view->HitTest(inStrip);
  EXPECT_EQ(hit.PositionType, TtmeGridPositionType::tmeGptBandHeader);
  EXPECT_EQ(hit.Band, 1);
  EXPECT_EQ(view->HitTest(strip->pos() + QPoint(5, 5)).Band, 0);
  // Right of the last band: nothing.
  EXPECT_EQ(view->HitTest(strip->pos() + QPoint(280, 5)).PositionType, TtmeGridPositionType::tmeGptNone);
  // A cell, in the view's coordinates as CellRect gives them.
  const QRect cell = view->CellRect(1, 2);
  hit = view->HitTest(cell.center());
  EXPECT_EQ(hit.PositionType, TtmeGridPositionType::tmeGptCell);
  EXPECT_EQ(hit.RecordIndex, 1);
  EXPECT_EQ(hit.ItemIndex, 2);
  EXPECT_EQ(view->BandAlternateCaption(1), "#MSG20");
  EXPECT_EQ(view->BandAlternateCaption(2), "");
}

TEST_F(BandStripTest, BandTipsFromTheMouse) {
  auto* tipWindow = new TmvToolTips(&window);
  TtmToolTips tips;
  tips.ToolTips = tipWindow;
  TtmGridToolTipController tipController;
  tipController.ToolTips = &tips;
  tipController.WatchView(view);
  TtmGridBandStrip* strip = view->BandStrip();
  tips.CursorPosition = [strip] { return strip->mapToGlobal(QPoint(20, 5)); };
  auto move = [](QWidget* w, QPoint p) {
    QMouseEvent event(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
  };
  move(strip, QPoint(200, 5));
  ASSERT_TRUE(tips.Visible());
  EXPECT_EQ(tipWindow->HintLabel()->text(), "Input the quantity and unit of the cargo.");
  move(strip, QPoint(20, 5));
  EXPECT_EQ(tipWindow->HintLabel()->text(),
            "Input the loading port(s).\nYou can search and select loading port by clicking \"Find Port\".");
  EXPECT_TRUE(tmuitest::RenderWindow(window, "banded-grid-tip"));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(strip, &leave);
  EXPECT_FALSE(tips.Visible());
}

}  // namespace
