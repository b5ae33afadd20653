// A commit that does not move to another cell of the grid: Enter or Tab that
// the grid's owner leaves where it is (the last editable cell of the sheet's
// result grid, where Tab goes nowhere), or a commit that takes the keyboard to another control of the
// window (a frame focusing OK once the last figure is in). Either closes the
// cell's editor, so that the figure typed next replaces the committed one
// instead of being joined to it.

#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/tmViewMessage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// One figure per row, as the result grid's Hire / Day, H/Add Comm. and Net Hire.
struct GeeFigureRow {
  TtmrViewSet Value;
};

class GridEditorEnterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rows.Cells = {[](GeeFigureRow& r) -> TtmrViewSet& { return r.Value; }};
    rows.Rows.resize(3);
    rows.OnChange = [this](GeeFigureRow ARow) {
      committed << ARow.Value.GetFloat();
      if (OnCommit) OnCommit();
    };
    TtmGridColumn figure;
    figure.Caption = QStringLiteral("Value");
    figure.DisplayFormat = QStringLiteral(",0.00");
    figure.Editor = TtmeGridEditorKind::tmeGekCurrency;
    model = new TtmGridTableModel({figure}, &rows, &window);
    // The last row is calculated: neither editable nor focusable.
    const TtmGridViewGetControls controls = [](int r, int, TtmViewControls& c) {
      if (r == 2) c = {TtmeViewControl::tmeVcBlockEdit, TtmeViewControl::tmeVcBlockFocus};
    };
    model->OnGetControls = controls;
    controller.OnGetControls = controls;
    controller.IsLinearReturnMoving = true;
    // As the workbook window answers Enter at the edge of the result grid.
    // (The sheet's own answer to Tab there uses the key up: DropsTab.)
    controller.OnBoundKey = [this](int& Key, Qt::KeyboardModifiers, int, int) {
      ++boundKeys;
      if (DropsTab && Key == tmGridKey::Tab) Key = 0;
    };
    view = new TtmControlledTableView(&window);
    view->Setup(model, &controller);
    view->setGeometry(0, 0, 200, 90);
    ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setGeometry(0, 100, 80, 24);
    window.resize(220, 140);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  void TearDown() override { TtmViewMessage::Process(true); }

  QLineEdit* Editor() const { return qobject_cast<QLineEdit*>(view->Delegate()->CurrentEditor()); }
  // The view model's answer to a commit: the stored figure, shown by a refill.
  void Refill() {
    if (!committed.isEmpty()) rows.Rows[1].Value.SetFloat(committed.last());
    model->Reload();
    controller.Refresh();
    QCoreApplication::processEvents();
  }
  // Types a figure into the cell (1, 0) from the grid.
  void TypeIntoCell(const char* AFigure) {
    controller.TryFocus(1, 0);
    QTest::keyClick(view, AFigure[0]);
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClicks(Editor(), AFigure + 1);
  }

  TtmGridRows<GeeFigureRow> rows;
  TtmGridController controller;
  QWidget window;
  TtmGridTableModel* model = nullptr;
  TtmControlledTableView* view = nullptr;
  QPushButton* ok = nullptr;
  QList<double> committed;
  int boundKeys = 0;
  std::function<void()> OnCommit;
  bool DropsTab = false;
};

TEST_F(GridEditorEnterTest, ACommitThatStaysInTheCellOrLeavesTheGridClosesTheEditor) {
  struct TCase {
    const char* Name;
    // Commits the typed figure without moving to another cell.
    std::function<void()> Commit;
    bool MovesToOk;
  };
  const TCase cases[] = {
      // (1, 0) is the last focusable cell: the walk ends at the edge, whose
      // handler leaves Enter as it is.
      {"Enter left unchanged at the edge", [this] { QTest::keyClick(Editor(), Qt::Key_Return); }, false},
      // Tab and Shift+Tab find no cell beyond (1, 0) either way.
      {"Tab left unchanged at the edge", [this] { QTest::keyClick(Editor(), Qt::Key_Tab); }, false},
      // The workbook window uses Tab up at the result grid's last figure.
      {"Tab used up at the edge",
       [this] {
         DropsTab = true;
         QTest::keyClick(Editor(), Qt::Key_Tab);
         DropsTab = false;
       },
       false},
      {"Shift+Tab left unchanged at the edge", [this] { QTest::keyClick(Editor(), Qt::Key_Backtab, Qt::ShiftModifier); },
       false},
      // The commit's handler focuses OK (the grid itself commits the editor).
      {"a commit that focuses OK",
       [this] {
         OnCommit = [this] { ok->setFocus(); };
         view->PostEditValue();
         OnCommit = nullptr;
       },
       true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    committed.clear();
    rows.Rows[1].Value.SetNull();
    Refill();
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell("3"));
    c.Commit();
    EXPECT_EQ(committed, QList<double>{3});
    EXPECT_EQ(Editor(), nullptr) << "the editor stays open with the committed figure";
    EXPECT_FALSE(view->IsEditing());
    EXPECT_EQ(QApplication::focusWidget(), c.MovesToOk ? static_cast<QWidget*>(ok) : view);
    EXPECT_EQ(controller.FocusedRecordIndex(), 1);
    // The sheet answers; the next figure typed into the cell replaces 3.
    Refill();
    EXPECT_EQ(model->index(1, 0).data().toString(), "3.00");
    ASSERT_NO_FATAL_FAILURE(TypeIntoCell("4"));
    EXPECT_EQ(Editor()->text(), "4");
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(committed, (QList<double>{3, 4}));
    Refill();
    EXPECT_EQ(model->index(1, 0).data().toString(), "4.00");
  }
  // Each edge case meets the edge twice (its commit and the Enter after 4),
  // the commit that focuses OK once.
  EXPECT_EQ(boundKeys, 9);
}

}  // namespace
