// Enter that commits a figure and stays in its cell closes the cell's editor,
// on the real window: in the result's H/Add Comm. (the one cell of the sheet
// whose Enter stays) the figure typed next replaces the committed one, and no
// section grid keeps an editor open after Enter in its last editable cell.
// Undo steps: the Enter that appends a cargo line gives two, each changing
// the sheet, and a commit of what the sheet already holds gives none.

#include "tmWorkbookFormKeysFixture.h"

#include "sheetview/statistics/tmResultView.h"
#include "sheetview/tmSectionGrid.h"
#include "ui/grid/tmGridTableModel.h"

#include "tmGridEnterSweep.h"
#include "tmUndoHints.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QWheelEvent>

#include <utility>

namespace tmworkbooktest {
namespace {

constexpr char kEnterCargoSection[] = "CargoView";
constexpr char kEnterBunkerSection[] = "BunkerExpenseView";

class WorkbookFormEnterTest : public WorkbookFormKeysTest {
 protected:
  TtmSectionGrid* ResultGrid() const {
    return static_cast<TtmResultView*>(form->Sections().Result->View())->Frame()->Grid1();
  }
  QString Result(int ARow) const { return ResultGrid()->Model()->index(ARow, 0).data().toString(); }
  void ClickResult(int ARow) {
    QTest::mouseClick(ResultGrid()->Grid()->viewport(), Qt::LeftButton, {},
                      ResultGrid()->Grid()->visualRect(ResultGrid()->Model()->index(ARow, 0)).center());
    Settle();
  }
  // The cargo lines as the sheet holds them: how many, and the liner term of
  // the second (empty when none was given).
  std::pair<int, QString> CargoState() const {
    TtmrCargoViewItem item;
    item.Init();
    vm->GetCargoItem(1, item);
    return {vm->GetCargoItemCount(), item.LinerTerm.IsEmpty() ? QString() : QString::number(item.LinerTerm.GetFloat())};
  }
  void WheelOverTheSheet() {
    QWidget* viewport = form->ScrollBox()->viewport();
    const QPointF at(viewport->width() - 3, 3);
    QWheelEvent down(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &down);
    Settle();
  }
};

// Hire / Day 15,000, then in H/Add Comm. 3 Enter and 4 Enter: 4 % stands,
// Net Hire = 15,000 x (1 - 0.04) = 14,400 (after 3 %: 15,000 x 0.97 = 14,550).
TEST_F(WorkbookFormEnterTest, AFigureTypedAfterEnterInHireAddCommReplacesTheOneCommitted) {
  ClickResult(0);
  Type("15000");
  Key(Qt::Key_Return);
  Settle();
  ASSERT_EQ(ResultGrid()->Grid()->currentIndex().row(), 1) << "Enter goes on to H/Add Comm.";
  Type("3");
  Key(Qt::Key_Return);
  Settle();
  EXPECT_EQ(Result(1), "3.00 %");
  EXPECT_EQ(Result(2), "14,550.00");
  EXPECT_EQ(ResultGrid()->Grid()->Delegate()->CurrentEditor(), nullptr) << "the editor stays open with 3";
  EXPECT_EQ(QApplication::focusWidget(), ResultGrid()->Grid());
  Type("4");
  Key(Qt::Key_Return);
  Settle();
  EXPECT_EQ(Result(1), "4.00 %");
  EXPECT_EQ(Result(2), "14,400.00");
  EXPECT_EQ(Result(0), "15,000.00");
}

// Every grid of the sheet's sections: a figure typed into its last editable
// cell and Enter leave no editor open in it.
using WorkbookFormEnterSweepTest = WorkbookFormEnterTest;

TEST_F(WorkbookFormEnterSweepTest, EnterInTheLastEditableCellOfEachSectionGridLeavesNoEditorOpen) {
  const QList<TtmControlledTableView*> grids = tmtest::EditableGrids(*form);
  // Vessel info, speed, FO and DO consumption, cargo, port rotation, the
  // operation expenses, the bunker prices and the result's hire.
  EXPECT_EQ(grids.size(), 9);
  for (TtmControlledTableView* grid : grids) {
    const tmtest::TtmrGridEnter enter = tmtest::EnterInLastEditableCell(*grid, QStringLiteral("1"), [this] { Settle(); });
    SCOPED_TRACE(enter.Description.toStdString());
    EXPECT_TRUE(enter.IsTyped);
    EXPECT_FALSE(enter.IsEditorLeftOpen);
  }
}

// Enter in the liner term of the last cargo line appends a line: two undo
// steps, the figure and the line, each changing the sheet, back and forth.
using WorkbookFormUndoStepTest = WorkbookFormEnterTest;

TEST_F(WorkbookFormUndoStepTest, EnterThatAppendsACargoLineGivesTwoStepsThatEachChangeTheSheet) {
  ASSERT_EQ(CargoState(), std::make_pair(2, QString()));
  ClickCell(QString::fromLatin1(kEnterCargoSection), QStringLiteral("LinerTerm"), 1);
  Type("2500");
  Key(Qt::Key_Return);
  Settle();
  ASSERT_EQ(CargoState(), std::make_pair(3, QStringLiteral("2500")));
  const std::pair<int, QString> steps[] = {{2, QStringLiteral("2500")}, {2, QString()}};
  for (const auto& expected : steps) {
    ASSERT_TRUE(vm->GetIsEnableUndo());
    QTest::keyClick(form.data(), Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(CargoState(), expected);
  }
  EXPECT_FALSE(vm->GetIsEnableUndo()) << "a third step changes nothing";
  const std::pair<int, QString> redone[] = {{2, QStringLiteral("2500")}, {3, QStringLiteral("2500")}};
  for (const auto& expected : redone) {
    ASSERT_TRUE(vm->GetIsEnableRedo());
    QTest::keyClick(form.data(), Qt::Key_Y, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(CargoState(), expected);
  }
  EXPECT_FALSE(vm->GetIsEnableRedo());
}

// What the sheet already holds, committed again, leaves no undo point: Delete
// on an empty cell, a figure committed again as the wheel turns over the sheet
// while its editor is open, a price typed again as it stands (a bunker price
// typed is raised even when it equals the one shown).
TEST_F(WorkbookFormUndoStepTest, ACommitOfWhatTheSheetHoldsPushesNoUndoPoint) {
  struct TCase {
    const char* Name;
    std::function<void()> Steps;
    QList<QString> Points;  // the undo points left, newest first (their hints)
  };
  const TCase cases[] = {
      {"Delete on an empty Hire / Day",
       [this] {
         ClickResult(0);
         Key(Qt::Key_Delete);
         Settle();
       },
       {}},
      {"a freight committed as the wheel turns",
       [this] {
         ClickCell(QString::fromLatin1(kEnterCargoSection), QStringLiteral("Freight"), 0);
         Type("12.5");
         WheelOverTheSheet();
         ASSERT_TRUE(CellText(QString::fromLatin1(kEnterCargoSection), QStringLiteral("Freight"), 0).startsWith("12.5"));
       },
       {QString()}},
      {"a unit price typed twice as it stands",
       [this] {
         for (int i = 0; i < 2; ++i) {
           ClickCell(QString::fromLatin1(kEnterBunkerSection), QStringLiteral("Value1"), 3);
           Type("500");
           Key(Qt::Key_Return);
           Settle();
         }
       },
       {QString()}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(vm->ClearUndoPoints());
    c.Steps();
    EXPECT_EQ(tmtest::UndoHints(vm), c.Points);
    Settle();
  }
}

}  // namespace
}  // namespace tmworkbooktest
