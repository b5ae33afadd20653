// The workbook window's result commands: Result Plus and Workbook Result open
// one window each through the opener (Result Plus with its opening action and
// the sheet panel's bottom-right corner), a second command focuses the open
// one, closing empties the slot; Remark opens the remark editor.

#include "tmWorkbookFormActionsFixture.h"

#include "ui/panels/tmPanels.h"

#include <QScrollArea>
#include <QScrollBar>

namespace tmworkbooktest {

namespace {

using Id = TtmWorkbookActionId;

class WorkbookFormResultWindowsTest : public WorkbookFormActionsTest {
 protected:
  void TearDown() override {
    for (QWidget* window : {ResultPlus(), WorkbookResult()})
      if (window) window->close();
    WorkbookFormActionsTest::TearDown();
  }
  QWidget* ResultPlus() const { return form ? form->ResultPlusWindow() : nullptr; }
  QWidget* WorkbookResult() const { return form ? form->WorkbookResultWindow() : nullptr; }
};

TEST_F(WorkbookFormResultWindowsTest, ResultPlusOpensOnceInTheSheetPanelsCornerAndItsSlotEmptiesOnClose) {
  MakeActionWindow();
  ShowActive();
  opener.Modeless = {TtmeWorkbookModeless::ResultPlus};
  // A window too small for the sheet: the scroll box shows its scroll bars.
  form->resize(820, 610);
  Turn();
  ASSERT_TRUE(Action(Id::ResultPlus)->isEnabled());
  Run(Id::ResultPlus);
  Turn();
  QWidget* window = ResultPlus();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(opener.ModelessShown[TtmeWorkbookModeless::ResultPlus], 1);
  const TtmrWorkbookModelessArgs& args = opener.LastModelessArgs;
  EXPECT_EQ(args.Workbook, form->Workbook());
  EXPECT_EQ(args.Action, Action(Id::ResultPlus));
  // Scrolled to the end both ways; the corner is the last visible pixel of
  // the sheet panel, which the scroll box's viewport then ends on.
  QScrollArea* box = form->ScrollBox();
  for (QScrollBar* bar : {box->verticalScrollBar(), box->horizontalScrollBar()}) {
    if (bar->isVisible()) {
      EXPECT_EQ(bar->value(), bar->maximum());
    }
  }
  const QRect viewport(box->viewport()->mapToGlobal(QPoint(0, 0)), box->viewport()->size());
  const QRect panel(form->SheetPanel()->mapToGlobal(QPoint(0, 0)), form->SheetPanel()->size());
  EXPECT_EQ(args.BottomRight, (viewport & panel).bottomRight());

  // Again: the open window, no second one.
  Run(Id::ResultPlus);
  Turn();
  EXPECT_EQ(opener.ModelessShown[TtmeWorkbookModeless::ResultPlus], 1);
  EXPECT_EQ(ResultPlus(), window);

  window->close();
  Turn();
  EXPECT_EQ(ResultPlus(), nullptr);
  Run(Id::ResultPlus);
  Turn();
  EXPECT_EQ(opener.ModelessShown[TtmeWorkbookModeless::ResultPlus], 2);
  EXPECT_NE(ResultPlus(), nullptr);
}

TEST_F(WorkbookFormResultWindowsTest, WorkbookResultOpensOnceAndNothingOpensWithoutTheOpenersWindow) {
  MakeActionWindow();
  ShowActive();
  // Not available: nothing opens.
  Run(Id::WorkbookResult);
  Run(Id::ResultPlus);
  Turn();
  EXPECT_EQ(WorkbookResult(), nullptr);
  EXPECT_EQ(ResultPlus(), nullptr);
  EXPECT_TRUE(opener.ModelessShown.isEmpty());

  opener.Modeless = {TtmeWorkbookModeless::WorkbookResult};
  Run(Id::WorkbookResult);
  Run(Id::WorkbookResult);
  Turn();
  ASSERT_NE(WorkbookResult(), nullptr);
  EXPECT_EQ(opener.ModelessShown[TtmeWorkbookModeless::WorkbookResult], 1);
  EXPECT_EQ(opener.LastModelessArgs.Workbook, form->Workbook());
  WorkbookResult()->close();
  Turn();
  EXPECT_EQ(WorkbookResult(), nullptr);
}

TEST_F(WorkbookFormResultWindowsTest, RemarkFromTheMenuAndTheTabStripOpensTheRemarkEditor) {
  MakeActionWindow();
  ShowActive();
  opener.Results[TtmeWorkbookTool::Remark] = 2;
  Run(Id::Remark);
  Turn();
  ASSERT_EQ(opener.Log.Created, QStringList{QString::number(int(TtmeWorkbookTool::Remark))});
  EXPECT_EQ(opener.Log.LastArgs.Workbook, form->Workbook());
  EXPECT_EQ(opener.Log.LastArgs.Window, form.data());
  EXPECT_EQ(opener.Log.Freed, 1);
  ASSERT_TRUE(form->RemarkAction);
  form->RemarkAction();
  Turn();
  EXPECT_EQ(opener.Log.Created.size(), 2);
}

}  // namespace

}  // namespace tmworkbooktest
