// The Workbook Result window over a workbook of two sample sheets and one
// empty sheet: the totals read when it opens (each sample sheet: 117 days,
// revenue 5,000,000, profit 1,446,870), figures that follow the workbook (an
// edit, a sheet deleted or added), a repaint in new formats, the print button
// through the shell, and the render.

#include "tmToolsFixture.h"

#include "tools/result/tmResultForms.h"
#include "tools/result/tmResultViews.h"
#include "tools/tmToolShell.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

#include <stdexcept>

namespace tmtoolstest {
namespace {

// A shell whose workbook result print records its calls (and may throw).
class PrintingShell : public ItmToolShell {
 public:
  ItmPortViewTable* PortViewTable() override { return nullptr; }
  bool HasWorkbookResultPrint() const override { return true; }
  void PreviewWorkbookResultPrint(TtmDMWorkbook* AWorkbook, QWidget* AOwner) override {
    Previews << qMakePair(AWorkbook, AOwner);
    if (Throws) throw std::runtime_error("no page");
  }
  QList<QPair<TtmDMWorkbook*, QWidget*>> Previews;
  bool Throws = false;
};

class WorkbookResultTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    TtmWorkbookViewModel* workbook = module->WorkbookViewModel();
    ASSERT_TRUE(vm->LoadSample());
    ASSERT_TRUE(vm->Deactivate(true));
    ASSERT_TRUE(workbook->AddSheet());
    ASSERT_TRUE(workbook->AddSheet());
    workbook->SetActiveSheetIndex(1);
    ASSERT_TRUE(vm->Activate());
    ASSERT_TRUE(vm->LoadSample());
    ASSERT_TRUE(vm->Deactivate(true));
    workbook->SetActiveSheetIndex(0);
    ASSERT_TRUE(vm->Activate());
    Turn();
    vm->ClearUndoPoints();
  }
  void TearDown() override {
    delete form.data();
    ToolsTest::TearDown();
  }
  void Open(ItmToolShell* AShell) {
    form = new TtmWorkbookResultForm(owner.get(), [this](QWidget* AWindow) { closed << AWindow; }, AShell);
    form->Show(module.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.data()));
    Turn();
  }
  TtmResultTable& Results() const { return *form->View->Frame()->ResultsTable; }
  QStringList Values(const TtmResultTable& ATable) const {
    QStringList values;
    for (int row = 0; row < ATable.RowCount(); ++row) values << ATable.Value(row);
    return values;
  }
  void SetDecimalPlace(int APlaces) {
    TtmrOption option = rig.Options.Data();
    option.GeneralOption.DefaultDecimalPlace = APlaces;
    rig.Options.SetData(option);
  }

  QPointer<TtmWorkbookResultForm> form;
  QList<QWidget*> closed;
};

TEST_F(WorkbookResultTest, ShowsTheTotalsOfTheUsedSheetsReadWhenItOpened) {
  Open(nullptr);
  EXPECT_EQ(form->windowTitle(), "Workbook Result");
  EXPECT_EQ(form->size(), QSize(278, 535));
  EXPECT_EQ(form->parentWidget(), owner.get());
  // Centred over its owner.
  EXPECT_LE(std::abs(form->frameGeometry().center().x() - owner->frameGeometry().center().x()), 1);
  EXPECT_LE(std::abs(form->frameGeometry().center().y() - owner->frameGeometry().center().y()), 1);

  EXPECT_EQ(Results().CaptionLabel()->text(), "Results");
  EXPECT_EQ(form->View->Frame()->GeneralTable->CaptionLabel()->text(), "Result Plus - General");
  EXPECT_EQ(form->View->Frame()->ExpenseRateTable->CaptionLabel()->text(), "Expense Rate");
  // Two sheets: 2 x 117 days (2 x 62 at sea, 2 x 55 in port), 5 ports each.
  const QStringList results{"2 EA",         "10 EA",        "234.00",       "124.00",       "110.00",
                            "3,863,600.00", "990.00",       "13,356.41",    "10,000,000.00", "6,874,600.00",
                            "3,125,400.00", "231,660.00",   "2,893,740.00"};
  EXPECT_EQ(Values(Results()), results);
  EXPECT_EQ(Results().Title(12), "Profit / Loss");
  EXPECT_TRUE(Results().IsBold(12));
  EXPECT_FALSE(Results().IsBold(11));
  const QAbstractItemModel* model = Results().Grid()->model();
  EXPECT_TRUE(model->index(12, 1).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_FALSE(model->index(11, 1).data(Qt::FontRole).value<QFont>().bold());
  // 2,893,740 / 10,000,000.
  EXPECT_EQ(form->View->Frame()->GeneralTable->Value(0), "28.94 %");
  // No print without the shell's print.
  EXPECT_FALSE(form->View->Frame()->PrintButton->isEnabled());
  tmtest::ExpectCleanRender(*form, QStringLiteral("WorkbookResultForm"));

  // A notification after the decimal places went to 0 repaints the same figures.
  SetDecimalPlace(0);
  module->WorkbookViewModel()->NotifyObservers(true);
  Turn();
  EXPECT_EQ(Results().Value(12), "2,893,740");
  EXPECT_EQ(Results().Value(0), "2 EA");
  EXPECT_EQ(Results().Value(2), "234");
  EXPECT_EQ(form->View->Frame()->GeneralTable->Value(0), "29 %");
}

// The window follows the workbook: an edit of the sheet shown, a sheet deleted and
// a sheet added repaint its figures; the workbook's mark stays as it was.
TEST_F(WorkbookResultTest, FollowsTheWorkbookAsItChanges) {
  module->SetIsSaved(false);
  Open(nullptr);
  // Reading is no change.
  module->WorkbookViewModel()->NotifyObservers(true);
  Turn();
  EXPECT_FALSE(module->GetIsChanged());
  ASSERT_EQ(Results().Value(11), "231,660.00");
  // Hire/Day 2,000 on the first sheet (1,000 less 1 % before: 1,000 x 117 x 0.99 =
  // 115,830): its hire 2,000 x 117 x 0.99 = 231,660, the workbook's 231,660 +
  // 115,830 = 347,490; profit 3,125,400 - 347,490 = 2,777,910.
  TtmrResultViewSet set = vm->GetResultDataSet();
  set.HireDay.SetFloat(2000);
  set.HireDay.IsChanged = true;
  vm->SetResultDataSet(set);
  Turn();
  EXPECT_EQ(Results().Value(11), "347,490.00");
  EXPECT_EQ(Results().Value(12), "2,777,910.00");

  // The second sample sheet deleted: one voyage, the first sheet's figures alone
  // (operation profit 3,125,400 / 2 = 1,562,700, less 231,660).
  TtmWorkbookViewModel* workbook = module->WorkbookViewModel();
  ASSERT_TRUE(vm->Deactivate(true));
  ASSERT_TRUE(workbook->DeleteSheet(1));
  workbook->SetActiveSheetIndex(0);
  ASSERT_TRUE(vm->Activate());
  Turn();
  EXPECT_EQ(Results().Value(0), "1 EA");
  EXPECT_EQ(Results().Value(12), "1,331,040.00");

  // A sample sheet added again: two voyages, 1,331,040 + 1,446,870.
  ASSERT_TRUE(vm->Deactivate(true));
  ASSERT_TRUE(workbook->AddSheet());
  workbook->SetActiveSheetIndex(workbook->GetSheetCount() - 1);
  ASSERT_TRUE(vm->Activate());
  ASSERT_TRUE(vm->LoadSample());
  Turn();
  EXPECT_EQ(Results().Value(0), "2 EA");
  EXPECT_EQ(Results().Value(12), "2,777,910.00");
}

TEST_F(WorkbookResultTest, ThePrintButtonPreviewsThroughTheShellAndDropsAPrintError) {
  PrintingShell shell;
  Open(&shell);
  QToolButton* print = form->View->Frame()->PrintButton;
  ASSERT_TRUE(print->isEnabled());
  // A drawn printer, not a glyph the desktop's faces may lack.
  EXPECT_FALSE(print->icon().isNull());
  EXPECT_TRUE(print->text().isEmpty());
  QTest::mouseClick(print, Qt::LeftButton);
  ASSERT_EQ(shell.Previews.size(), 1);
  EXPECT_EQ(shell.Previews[0].first, module.get());
  EXPECT_EQ(shell.Previews[0].second, form.data());
  shell.Throws = true;
  QTest::mouseClick(print, Qt::LeftButton);
  EXPECT_EQ(shell.Previews.size(), 2);
  // No box, the window stays.
  EXPECT_TRUE(modal.Shown.isEmpty());
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(GlobalError.IsError());
  form->close();
  Turn();
  EXPECT_EQ(closed.size(), 1);
}

TEST_F(WorkbookResultTest, CountsShowThousandSeparators) {
  TtmWorkbookResultView view;
  view.resize(278, 535);
  view.ViewSet.UsedVoyages.SetInteger(1234);
  view.ViewSet.Positions.SetInteger(0);
  view.Refresh();
  EXPECT_EQ(view.Frame()->ResultsTable->Value(0), "1,234 EA");
  EXPECT_EQ(view.Frame()->ResultsTable->Value(1), "0 EA");
  EXPECT_EQ(view.RefreshSequence(), 1);
}

}  // namespace
}  // namespace tmtoolstest
