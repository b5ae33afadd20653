// Which grid shows its selected cell in the selection colour: only the one that
// has the keyboard. Two grids side by side, each with its current cell on the
// same cell, a plain one or one of pale yellow container; the other grid draws
// its selected cell in the neutral grey of an unfocused selection, or, while
// its select-style controller hides the unfocused selection, as an unselected
// cell (white, or the yellow its style gives it). A field of the window with
// the keyboard leaves both grids unfocused.

#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridDecorations.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/grid/tmGridStyler.h"
#include "ui/grid/tmGridTableModel.h"

#include "tmSelectionCells.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <array>
#include <memory>

namespace {

const QColor kSelPaintGreen(194, 218, 194);
const QColor kSelPaintGrey(217, 217, 217);
const QColor kSelPaintYellow(254, 254, 203);

struct SelPaintRow {
  TtmrViewSet Left;
  TtmrViewSet Right;
};

// One grid of two empty columns and two rows; its right column on the pale
// yellow container.
struct SelPaintGrid {
  explicit SelPaintGrid(QWidget* AWindow) {
    rows.Cells = {[](SelPaintRow& r) -> TtmrViewSet& { return r.Left; },
                  [](SelPaintRow& r) -> TtmrViewSet& { return r.Right; }};
    rows.Rows = {SelPaintRow{}, SelPaintRow{}};
    TtmGridColumn column;
    column.Width = 60;
    model = std::make_unique<TtmGridTableModel>(QList<TtmGridColumn>{column, column}, &rows);
    view = new TtmControlledTableView(AWindow);
    view->Setup(model.get(), &controller);
    model->Styler = &styler;
    styler.GridView = view;
    styler.Columns[0] = 1;
    styler.ColumnCellStyleSets[0].DefaultCellStyle.ContainerColor = kSelPaintYellow;
    QPalette palette = view->palette();
    palette.setColor(QPalette::Active, QPalette::Highlight, kSelPaintGreen);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, kSelPaintGrey);
    view->setPalette(palette);
  }
  TtmGridRows<SelPaintRow> rows;
  std::unique_ptr<TtmGridTableModel> model;
  TtmGridController controller;
  TtmGridStyler styler;
  TtmControlledTableView* view = nullptr;
};

// The colour in the middle of a cell as the window shows it.
QColor SelPaintColour(QWidget& AWindow, const TtmControlledTableView* AView, int ARow, int AColumn) {
  const QImage picture = AWindow.grab().toImage();
  const QRect cell = AView->visualRect(AView->model()->index(ARow, AColumn));
  const QPoint middle = AView->viewport()->mapTo(&AWindow, cell.center());
  return picture.pixelColor(middle);
}

struct SelPaintCase {
  const char* Keyboard;  // "left", "right" or "field"
  bool RightHides;       // the right grid hides its unfocused selection
  int Column;            // the current cell of both grids: row 0 of this column
  QColor Left;           // the colour of each grid's current cell
  QColor Right;
};

TEST(GridSelectionPaint, OnlyTheGridWithTheKeyboardShowsTheSelectionColour) {
  QWidget window;
  window.resize(340, 120);
  SelPaintGrid left(&window);
  SelPaintGrid right(&window);
  left.view->setGeometry(5, 5, 150, 90);
  right.view->setGeometry(170, 5, 150, 90);
  auto* field = new QLineEdit(&window);
  field->setGeometry(5, 98, 100, 20);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  TtmGridSelectStyleController rightSelection(right.view);
  const QColor white(Qt::white);

  const SelPaintCase cases[] = {
      {"left", false, 1, kSelPaintGreen, kSelPaintGrey},
      {"right", false, 1, kSelPaintGrey, kSelPaintGreen},
      {"field", false, 1, kSelPaintGrey, kSelPaintGrey},
      {"left", false, 0, kSelPaintGreen, kSelPaintGrey},
      // Hidden, the cell keeps its own look.
      {"left", true, 1, kSelPaintGreen, kSelPaintYellow},
      {"right", true, 1, kSelPaintGrey, kSelPaintGreen},
      {"field", true, 1, kSelPaintGrey, kSelPaintYellow},
      {"left", true, 0, kSelPaintGreen, white},
      {"field", true, 0, kSelPaintGrey, white},
  };
  for (const SelPaintCase& c : cases) {
    const std::string name = std::string(c.Keyboard) + (c.RightHides ? ", right hides" : ", right shows") +
                             ", column " + std::to_string(c.Column);
    for (SelPaintGrid* grid : {&left, &right}) {
      grid->view->setFocus();
      ASSERT_TRUE(grid->controller.TryFocus(0, c.Column)) << name;
    }
    if (c.RightHides) {
      rightSelection.HideInactiveSelection();
    } else {
      rightSelection.ShowInactiveSelection();
    }
    EXPECT_EQ(rightSelection.IsInactiveSelectionShown(), !c.RightHides) << name;
    const QString keyboard = QString::fromLatin1(c.Keyboard);
    QWidget* target = keyboard == "left" ? static_cast<QWidget*>(left.view)
                      : keyboard == "right" ? static_cast<QWidget*>(right.view)
                                            : static_cast<QWidget*>(field);
    target->setFocus();
    ASSERT_TRUE(target->hasFocus()) << name;
    // The current cells did not move with the keyboard.
    ASSERT_EQ(left.view->currentIndex(), left.model->index(0, c.Column)) << name;
    ASSERT_EQ(right.view->currentIndex(), right.model->index(0, c.Column)) << name;
    const QColor leftColour = SelPaintColour(window, left.view, 0, c.Column);
    const QColor rightColour = SelPaintColour(window, right.view, 0, c.Column);
    // The focused grid's cell: the selection colour's hue (the style shades it).
    if (c.Left == kSelPaintGreen) {
      EXPECT_TRUE(tmtest::IsSelectionGreen(leftColour.rgb())) << name << ": " << leftColour.name().toStdString();
    } else {
      EXPECT_EQ(leftColour, c.Left) << name << ": " << leftColour.name().toStdString();
    }
    if (c.Right == kSelPaintGreen) {
      EXPECT_TRUE(tmtest::IsSelectionGreen(rightColour.rgb())) << name << ": " << rightColour.name().toStdString();
    } else {
      EXPECT_EQ(rightColour, c.Right) << name << ": " << rightColour.name().toStdString();
    }
    // A cell that is not selected keeps its own look in every case.
    EXPECT_EQ(SelPaintColour(window, right.view, 1, 1), kSelPaintYellow) << name;
    EXPECT_EQ(SelPaintColour(window, right.view, 1, 0), white) << name;
  }
}

TEST(GridSelectionPaint, AnInactiveWindowShowsNoSelectionColour) {
  QWidget window;
  window.resize(180, 100);
  SelPaintGrid grid(&window);
  grid.view->setGeometry(5, 5, 150, 90);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  grid.view->setFocus();
  ASSERT_TRUE(grid.controller.TryFocus(0, 1));
  EXPECT_TRUE(tmtest::IsSelectionGreen(SelPaintColour(window, grid.view, 0, 1).rgb()));
  // Another window takes the keyboard: the grid keeps its focus within its own
  // window, and its cell turns grey.
  QWidget other;
  other.resize(100, 50);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  ASSERT_EQ(window.focusWidget(), grid.view);
  EXPECT_EQ(SelPaintColour(window, grid.view, 0, 1), kSelPaintGrey);
}

}  // namespace
