// The other expense dialog on a real sheet and its view model: the remembered
// names, the line buttons at the limits, the keyboard path, OK and Cancel.

#include "tmToolsFixture.h"

#include "tools/expense/OtherExpense.h"
#include "tools/expense/tmOtherExpenseView.h"
#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/viewitems/core/tmRegistry.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "viewmodel/tools/tmOtherExpenseViewModel.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace tmtoolstest {
namespace {

using TLineButton = TtmOtherExpenseFrame::TLineButton;
const QString kList = QStringLiteral("OtherExpensesList");

class OtherExpenseTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    ASSERT_TRUE(TtmRegistryUtil::SaveString(kList, QStringLiteral("Agency,\"Port Dues\"")));
  }
  TtmOtherExpenseFrame* Frame(TtmOtherExpenseForm& AForm) { return AForm.tmOtherExpenseView->Frame(); }
  TtmControlledTableView* Grid(TtmOtherExpenseForm& AForm) { return Frame(AForm)->Grid(); }
  QString Cell(TtmOtherExpenseForm& AForm, int ARow, int AColumn) {
    return Grid(AForm)->model()->index(ARow, AColumn).data().toString();
  }
  int Lines(TtmOtherExpenseForm& AForm) { return Grid(AForm)->model()->rowCount(); }
  void Click(TtmOtherExpenseForm& AForm, TLineButton AButton) {
    QTest::mouseClick(Frame(AForm)->LineButton(AButton), Qt::LeftButton);
    Turn();
  }
  // A click on the cell, then the text and Enter, as a user types.
  void EnterCell(TtmOtherExpenseForm& AForm, int ARow, int AColumn, const QString& AText) {
    ASSERT_TRUE(Frame(AForm)->Controller().TryFocus(ARow, AColumn));
    Type(AText);
    Key(Qt::Key_Return);
    Turn();
  }
};

TEST_F(OtherExpenseTest, ASheetWithoutExpensesStartsWithTheRememberedNamesAndTenEmptyLines) {
  TtmOtherExpenseForm form(owner.get());
  ThenShow([&](QDialog&) {
    ASSERT_EQ(Lines(form), 12);
    EXPECT_EQ(Cell(form, 0, 0), "Agency");
    EXPECT_EQ(Cell(form, 1, 0), "Port Dues");
    for (int r = 0; r < 12; ++r) {
      EXPECT_EQ(Cell(form, r, 1), "") << r;
      if (r >= 2) {
        EXPECT_EQ(Cell(form, r, 0), "") << r;
      }
    }
    // The first line's Item cell has the focus; the columns are wide.
    EXPECT_EQ(Grid(form)->currentIndex().row(), 0);
    EXPECT_EQ(Grid(form)->currentIndex().column(), 0);
    EXPECT_EQ(Grid(form)->columnWidth(0), 180);
    EXPECT_EQ(Grid(form)->columnWidth(1), 145);
    EXPECT_EQ(Frame(form)->CostSum()->text(), "0.00");
    tmtest::ExpectCleanRender(form, QStringLiteral("OtherExpenseForm"));
    form.close();
  });
  EXPECT_EQ(form.ShowModal(module.get(), QPoint(300, 600)), mrCancel);
  EXPECT_EQ(form.size(), QSize(340, 345));
  EXPECT_EQ(form.windowTitle(), "Other Expenses");
}

TEST_F(OtherExpenseTest, TheLineButtonsAtTheLimits) {
  TtmOtherExpenseForm form(owner.get());
  ThenShow([&](QDialog&) {
    // At 12 lines Remove empties the line instead of removing it.
    ASSERT_TRUE(Frame(form)->Controller().TryFocus(0, 0));
    Click(form, TLineButton::Remove);
    EXPECT_EQ(Lines(form), 12);
    EXPECT_EQ(Cell(form, 0, 0), "");
    EXPECT_EQ(Cell(form, 1, 0), "Port Dues");
    // 13 lines: the columns narrow for the scroll bar.
    Click(form, TLineButton::Append);
    EXPECT_EQ(Lines(form), 13);
    EXPECT_EQ(Grid(form)->columnWidth(0), 170);
    EXPECT_EQ(Grid(form)->columnWidth(1), 130);
    tmtest::ExpectCleanRender(form, QStringLiteral("OtherExpenseForm13"));
    // Above 12 lines Remove removes.
    ASSERT_TRUE(Frame(form)->Controller().TryFocus(1, 0));
    Click(form, TLineButton::Remove);
    EXPECT_EQ(Lines(form), 12);
    EXPECT_EQ(Cell(form, 0, 0), "");
    EXPECT_EQ(Cell(form, 1, 0), "");
    // Moving the first line up is refused without a word.
    ASSERT_TRUE(Frame(form)->Controller().TryFocus(0, 0));
    Click(form, TLineButton::MoveUp);
    // At 100 lines Append changes nothing and says nothing.
    while (module->OtherExpenseViewModel()->GetOtherExpenseCount() < 100) {
      ASSERT_TRUE(module->OtherExpenseViewModel()->AppendItem());
    }
    Turn();
    ASSERT_EQ(Lines(form), 100);
    Click(form, TLineButton::Append);
    EXPECT_EQ(Lines(form), 100);
    form.close();
  });
  EXPECT_EQ(form.ShowModal(module.get(), QPoint(300, 600)), mrCancel);
  // No box but the dialog itself.
  EXPECT_EQ(modal.Shown, QStringList{"Other Expenses"});
}

TEST_F(OtherExpenseTest, EnterWalksTheCellsAndLeavesTheLastCostForOk) {
  TtmOtherExpenseForm form(owner.get());
  ThenShow([&](QDialog&) {
    // Enter in an open editor moves to the next cell.
    EnterCell(form, 2, 0, "Survey");
    EXPECT_EQ(Cell(form, 2, 0), "Survey");
    EXPECT_EQ(Grid(form)->currentIndex().row(), 2);
    EXPECT_EQ(Grid(form)->currentIndex().column(), 1);
    // Enter in the last line's Cost editor: the figure is kept, OK has the focus.
    EnterCell(form, 11, 1, "75");
    EXPECT_TRUE(Frame(form)->OKButton()->hasFocus());
    EXPECT_EQ(Cell(form, 11, 1), "75.00");
    EXPECT_EQ(Frame(form)->CostSum()->text(), "75.00");
    form.close();
  });
  EXPECT_EQ(form.ShowModal(module.get(), QPoint(300, 600)), mrCancel);
}

TEST_F(OtherExpenseTest, OkAppliesTheCostsWithOneUndoPointAndRemembersTheNames) {
  TtmOtherExpenseForm form(owner.get());
  ThenShow([&](QDialog&) {
    EnterCell(form, 0, 1, "500");
    EXPECT_EQ(Cell(form, 0, 1), "500.00");
    QTest::mouseClick(Frame(form)->OKButton(), Qt::LeftButton);
  });
  EXPECT_EQ(form.ShowModal(module.get(), QPoint(300, 600)), mrOk);
  // What the workbook window does on OK.
  vm->Refresh(true);
  Turn();
  EXPECT_EQ(vm->GetOperationExpenseDataSet().Others.GetFloatText(2), "500.00");
  EXPECT_EQ(TtmRegistryUtil::EnsureString(kList, QString()), "Agency,\"Port Dues\"");
  EXPECT_FALSE(module->OtherExpenseViewModel()->IsActivated());
  // Opened again: the sheet's own 12 lines, the cost kept.
  TtmOtherExpenseForm again(owner.get());
  ThenShow([&](QDialog&) {
    EXPECT_EQ(Lines(again), 12);
    EXPECT_EQ(Cell(again, 0, 0), "Agency");
    EXPECT_EQ(Cell(again, 0, 1), "500.00");
    EXPECT_EQ(Cell(again, 1, 0), "Port Dues");
    again.close();
  });
  EXPECT_EQ(again.ShowModal(module.get(), QPoint(300, 600)), mrCancel);
  EXPECT_EQ(tmtest::UndoHints(vm), QList<QString>{"Other Expenses"});
}

TEST_F(OtherExpenseTest, CancelAndEscapeInAnOpenEditorChangeNothing) {
  const double others = vm->GetOperationExpenseDataSet().Others.GetFloat();
  for (const bool isEscape : {false, true}) {
    SCOPED_TRACE(isEscape ? "Escape" : "Cancel");
    TtmOtherExpenseForm form(owner.get());
    ThenShow([&](QDialog&) {
      EnterCell(form, 0, 1, "500");
      EnterCell(form, 3, 0, "Survey");
      if (isEscape) {
        // An editor open with a typed figure: Escape reaches the form first.
        ASSERT_TRUE(Frame(form)->Controller().TryFocus(4, 1));
        Type("9");
        ASSERT_NE(Grid(form)->Editor(), nullptr);
        Key(Qt::Key_Escape);
      } else {
        QTest::mouseClick(Frame(form)->CancelButton(), Qt::LeftButton);
      }
    });
    EXPECT_EQ(form.ShowModal(module.get(), QPoint(300, 600)), mrCancel);
    Turn();
    EXPECT_DOUBLE_EQ(vm->GetOperationExpenseDataSet().Others.GetFloat(), others);
    EXPECT_FALSE(vm->GetIsEnableUndo());
    EXPECT_EQ(TtmRegistryUtil::EnsureString(kList, QString()), "Agency,\"Port Dues\"");
    EXPECT_FALSE(module->OtherExpenseViewModel()->IsActivated());
  }
  // The sheet still has no lines: the next opening offers the names again.
  TtmOtherExpenseForm again(owner.get());
  ThenShow([&](QDialog&) {
    EXPECT_EQ(Cell(again, 0, 0), "Agency");
    EXPECT_EQ(Cell(again, 0, 1), "");
    EXPECT_EQ(Cell(again, 3, 0), "");
    again.close();
  });
  EXPECT_EQ(again.ShowModal(module.get(), QPoint(300, 600)), mrCancel);
}

// The view model of a sheet whose remembered names cannot be read: its
// activation succeeds, then the step that reads the registry key fails, as
// when the key does not open (the registry here always opens its keys).
class UnreadableDefaults : public TtmOtherExpenseViewModel {
 public:
  bool ActiveAndLoadDefault() override { return Activate() && false; }
};

TEST_F(OtherExpenseTest, ARefusedLoadGivesAbortAndLeavesTheToolInactive) {
  UnreadableDefaults tool;
  tool.SetSheetViewModel(vm);
  tool.SetOtherExpenseModel(module->tmOtherExpenseModel());
  TtmOtherExpenseForm form(owner.get());
  EXPECT_EQ(form.ShowModal(&tool, vm, module->WorkbookViewModel(), QPoint(300, 600)), mrAbort);
  EXPECT_FALSE(tool.IsActivated());
  // The dialog never showed.
  EXPECT_FALSE(modal.Shown.contains("Other Expenses"));
  EXPECT_FALSE(vm->GetIsEnableUndo());
}

}  // namespace
}  // namespace tmtoolstest
