// The sheet chooser of the workbook print over a workbook module of 3 or 20
// sheets and fake sheet tabs ("Voyage 1", ... with UIDs "uid-1", ...): the
// rows, the checks by focus, click and check-all, what "Print" and "Cancel"
// hand back, and how it renders.
#include "print/preview/WorkbookPrint.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"
#include "tmUITestSupport.h"
#include "tmWorkbookModuleRig.h"

#include "common/runtime/tmError.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridTableModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// Stands in for the real tab strip: it holds only a count and derives each tab's name and UID from
// its index, so index 0 gives "Voyage 1" and "uid-1". An index below 0 or at the count and beyond
// returns false and leaves AItem untouched.
class FakeSheetTabs : public ItmPrintSheetTabs {
 public:
  explicit FakeSheetTabs(int ACount) : Count(ACount) {}
  int Count;
  // Counts the refreshes the chooser asks for; the first test expects exactly one per run.
  int Updates = 0;
  void UpdateItems() override { ++Updates; }
  int ItemCount() const override { return Count; }
  bool GetItem(int ATabIndex, TtmrSheetViewSet& AItem) override {
    if (ATabIndex < 0 || ATabIndex >= Count) return false;
    AItem.Init();
    AItem.VoyageName.SetString(QStringLiteral("Voyage %1").arg(ATabIndex + 1));
    AItem.ItemUID.SetItemUID(QStringLiteral("uid-%1").arg(ATabIndex + 1));
    return true;
  }
};

class WorkbookPrintTest : public ::testing::Test {
 protected:
  // Puts the sheet count into the options before CreateNew, since the new workbook takes its
  // number of sheets from there. The fake tabs get the same count, so module and tabs agree.
  void Make(int ASheets) {
    GlobalError.Clear();
    TtmrOption option = rig.Options.Data();
    option.GeneralOption.DefaultSheetCount = ASheets;
    rig.Options.SetData(option);
    module = rig.CreateNew();
    ASSERT_NE(module, nullptr) << GlobalError.GetMessage().toStdString();
    tabs = std::make_unique<FakeSheetTabs>(ASheets);
  }
  // Runs the chooser; AStep acts on it and closes it (or not).
  int Choose(const std::function<void(TtmWorkbookPrintForm&)>& AStep) {
    // The step is queued before ShowModal, which then runs it on the open dialog. The cast holds
    // because the chooser is the dialog shown here. The step's click sets the dialog's result,
    // which the script hands back; the tests expect 1 from "Print" and 2 from "Cancel".
    modal.Then([AStep](QDialog& ADialog) {
      AStep(static_cast<TtmWorkbookPrintForm&>(ADialog));
      return ADialog.result();
    });
    return form.ShowModal(module.get(), tabs.get(), nullptr, uids);
  }
  // Reads the model and not the painted grid, so it works without showing the form.
  static QString Text(TtmWorkbookPrintForm& AForm, int ARow, int AColumn) {
    return AForm.Model()->index(ARow, AColumn).data(Qt::DisplayRole).toString();
  }
  // What the grid would paint as a check box: an invalid value means no box at all, which differs
  // from Qt::Unchecked, an empty box.
  static QVariant CheckMark(TtmWorkbookPrintForm& AForm, int ARow) {
    return AForm.Model()->index(ARow, TtmWorkbookPrintForm::kCheckColumn).data(Qt::CheckStateRole);
  }
  // Several event rounds let the layout and the events it posts settle. Steps that read geometry
  // or scroll bars, or send keys and clicks, call this first.
  static void Show(TtmWorkbookPrintForm& AForm) {
    AForm.show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  // visualRect answers in viewport coordinates, so the click goes to the viewport; sent to the
  // grid itself, it would be off by the frame and the headings.
  static void ClickCheckCell(TtmWorkbookPrintForm& AForm, int ARow) {
    const QRect cell = AForm.Grid()->visualRect(AForm.Model()->index(ARow, TtmWorkbookPrintForm::kCheckColumn));
    QTest::mouseClick(AForm.Grid()->viewport(), Qt::LeftButton, {}, cell.center());
  }

  // Members are destroyed in reverse order: the form goes before the tabs and the module it was
  // shown with, and the module before the rig that created it.
  tmtest::ScopedHome home;
  tmtest::WorkbookModuleRig rig;
  std::unique_ptr<TtmDMWorkbook> module;
  std::unique_ptr<FakeSheetTabs> tabs;
  tmtest::ScriptedModalBackend modal;
  TtmWorkbookPrintForm form;
  // Passed to ShowModal as input and output, and kept between two runs within one test.
  QStringList uids;
};

TEST_F(WorkbookPrintTest, ThreeSheetsFillFifteenRowsAllCheckedAndPrintHandsTheirUIDsInTabOrder) {
  Make(3);
  int rows = 0;
  QString caption;
  QStringList numbers, voyages;
  QList<QVariant> marks;
  // The step gathers the values while the dialog is up; most are compared after the run, when
  // "Print" has closed it.
  EXPECT_EQ(Choose([&](TtmWorkbookPrintForm& AForm) {
              rows = AForm.Model()->rowCount();
              caption = AForm.windowTitle();
              for (int r = 0; r < rows; ++r) {
                numbers << Text(AForm, r, TtmWorkbookPrintForm::kNoColumn);
                voyages << Text(AForm, r, TtmWorkbookPrintForm::kVoyageColumn);
                marks << CheckMark(AForm, r);
              }
              EXPECT_TRUE(AForm.CheckAll()->isChecked());
              EXPECT_TRUE(AForm.Grid()->isColumnHidden(TtmWorkbookPrintForm::kUIDColumn));
              AForm.PrintButton()->click();
            }),
            1);
  EXPECT_EQ(rows, 15);
  EXPECT_EQ(caption, "Print Multi Sheets - " + module->WorkbookName());
  EXPECT_EQ(tabs->Updates, 1);
  EXPECT_EQ(numbers.mid(0, 3), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(voyages.mid(0, 3), (QStringList{"Voyage 1", "Voyage 2", "Voyage 3"}));
  for (int r = 0; r < 3; ++r) EXPECT_EQ(marks[r].toInt(), int(Qt::Checked)) << r;
  // Rows 4 to 15 only pad the grid. They must have no check value at all, because even an
  // unchecked one would paint a box.
  for (int r = 3; r < 15; ++r) {
    EXPECT_TRUE(numbers[r].isEmpty()) << r;
    EXPECT_TRUE(voyages[r].isEmpty()) << r;
    EXPECT_FALSE(marks[r].isValid()) << "a filler row shows a check box: " << r;
  }
  EXPECT_EQ(uids, (QStringList{"uid-1", "uid-2", "uid-3"}));
}

TEST_F(WorkbookPrintTest, TwentySheetsGiveTwentyRowsThatScroll) {
  Make(20);
  int rows = 0;
  bool scrolls = false;
  Choose([&](TtmWorkbookPrintForm& AForm) {
    Show(AForm);
    rows = AForm.Model()->rowCount();
    // A maximum above 0 means that rows really lie outside the viewport. The vertical bar takes
    // width from the columns, so the next check makes sure that this brings up no horizontal bar.
    scrolls = AForm.Grid()->verticalScrollBar()->isVisible() && AForm.Grid()->verticalScrollBar()->maximum() > 0;
    EXPECT_FALSE(AForm.Grid()->horizontalScrollBar()->isVisible());
    AForm.hide();
    AForm.reject();
  });
  EXPECT_EQ(rows, 20);
  EXPECT_TRUE(scrolls);
}

// Both runs use the same form. The second one's two clicks end with checked rows only if it starts
// checked again; had the cleared state of the first run stayed, they would end cleared.
TEST_F(WorkbookPrintTest, CheckAllClearsAndSetsEverySheetRow) {
  Make(3);
  // Cleared, then "Print": nothing chosen.
  EXPECT_EQ(Choose([&](TtmWorkbookPrintForm& AForm) {
              AForm.CheckAll()->click();
              for (int r = 0; r < 3; ++r) EXPECT_EQ(AForm.RowCheck(r), QVariant(false)) << r;
              // Row index 3 is a filler: check-all must leave it without a value and not set it to
              // false.
              EXPECT_FALSE(AForm.RowCheck(3).isValid());
              AForm.PrintButton()->click();
            }),
            1);
  // "Print" with nothing checked still returns 1, with an empty list.
  EXPECT_TRUE(uids.isEmpty());
  // Cleared and set again: every sheet row checked.
  EXPECT_EQ(Choose([&](TtmWorkbookPrintForm& AForm) {
              AForm.CheckAll()->click();
              AForm.CheckAll()->click();
              for (int r = 0; r < 3; ++r) EXPECT_EQ(AForm.RowCheck(r), QVariant(true)) << r;
              AForm.PrintButton()->click();
            }),
            1);
  EXPECT_EQ(uids, (QStringList{"uid-1", "uid-2", "uid-3"}));
}

TEST_F(WorkbookPrintTest, CancelAfterChangesLeavesTheListAsPassed) {
  Make(3);
  // A value that no tab has, so a list that was cleared or filled on "Cancel" would show.
  uids = QStringList{"kept"};
  EXPECT_EQ(Choose([&](TtmWorkbookPrintForm& AForm) {
              AForm.CheckAll()->click();
              AForm.CancelButton()->click();
            }),
            2);
  EXPECT_EQ(uids, QStringList{"kept"});
}

// Rows start checked with the first one current. Down moves to the second row and clears it; the
// final list therefore lacks "uid-2".
TEST_F(WorkbookPrintTest, FocusAndClicksFlipTheirRowOnce) {
  Make(3);
  QList<QVariant> afterDown, afterClick, afterSecondClick, afterFillerClick;
  EXPECT_EQ(Choose([&](TtmWorkbookPrintForm& AForm) {
              Show(AForm);
              // Taking the focus must not flip the first row by itself: it is still checked after
              // the Down key.
              AForm.Grid()->setFocus();
              QApplication::processEvents();
              QTest::keyClick(AForm.Grid(), Qt::Key_Down);
              for (int r = 0; r < 3; ++r) afterDown << AForm.RowCheck(r);
              // Row 3's check cell while row 2 is focused: flipped once.
              ClickCheckCell(AForm, 2);
              for (int r = 0; r < 3; ++r) afterClick << AForm.RowCheck(r);
              // Its check cell again, now focused: flipped back.
              ClickCheckCell(AForm, 2);
              for (int r = 0; r < 3; ++r) afterSecondClick << AForm.RowCheck(r);
              // A filler row has nothing to flip.
              ClickCheckCell(AForm, 5);
              for (int r = 0; r < 6; ++r) afterFillerClick << AForm.RowCheck(r);
              AForm.PrintButton()->click();
            }),
            1);
  EXPECT_EQ(afterDown, (QList<QVariant>{true, false, true}));
  EXPECT_EQ(afterClick, (QList<QVariant>{true, false, false}));
  EXPECT_EQ(afterSecondClick, (QList<QVariant>{true, false, true}));
  // The empty braces are invalid values: rows 4 to 6 are fillers.
  EXPECT_EQ(afterFillerClick, (QList<QVariant>{true, false, true, {}, {}, {}}));
  EXPECT_EQ(uids, (QStringList{"uid-1", "uid-3"}));
}

TEST_F(WorkbookPrintTest, RendersAtItsClientSizeWithEverythingWhole) {
  Make(3);
  Choose([&](TtmWorkbookPrintForm& AForm) {
    Show(AForm);
    // Sizes in pixels. The grid's 291 of the 329 leave a strip of 38 for the 22 high buttons.
    EXPECT_EQ(AForm.size(), QSize(379, 329));
    EXPECT_EQ(AForm.Grid()->geometry(), QRect(0, 0, 379, 291));
    EXPECT_EQ(AForm.PrintButton()->size(), QSize(88, 22));
    EXPECT_EQ(AForm.CancelButton()->size(), QSize(88, 22));
    EXPECT_LT(AForm.PrintButton()->x(), AForm.CancelButton()->x());
    EXPECT_GE(AForm.PrintButton()->y(), 291);
    EXPECT_EQ(AForm.Grid()->columnWidth(TtmWorkbookPrintForm::kNoColumn), 33);
    EXPECT_EQ(AForm.Grid()->columnWidth(TtmWorkbookPrintForm::kCheckColumn), 32);
    // The check-all box sits on the check column's heading.
    QHeaderView* header = AForm.Grid()->horizontalHeader();
    // Section positions count from the header's own left edge, so the frame width is added and the
    // point mapped to the form, the coordinates in which the check-all box is compared.
    const QRect heading(AForm.Grid()->mapTo(&AForm, QPoint(AForm.Grid()->frameWidth() +
                                                                 header->sectionViewportPosition(1),
                                                             AForm.Grid()->frameWidth())),
                        QSize(header->sectionSize(1), header->height()));
    EXPECT_TRUE(heading.contains(AForm.CheckAll()->geometry().center()))
        << "check-all box at " << AForm.CheckAll()->geometry().x() << "," << AForm.CheckAll()->geometry().y();
    EXPECT_EQ(AForm.Model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Voyage Name");
    tmuitest::ExpectNoClippedText(AForm);
    EXPECT_TRUE(tmuitest::RenderWindow(AForm, "workbook-print-chooser"));
    AForm.hide();
    AForm.reject();
  });
}

}  // namespace
