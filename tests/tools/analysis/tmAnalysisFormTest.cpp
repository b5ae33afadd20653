// The estimation analyzer on the built-in sample (10,000 t at 100 and
// 20,000 t at 200, 117 days, daily hire 1,000 less 1 % commission, operation
// expense 3,437,300): the three tables around the sheet's own figures, the
// interval box, the break-even button, the stored tab, the interactive
// calculator, the print and hint, the answers of Close and Escape, and the
// render of each tab.
//
// The sample's figures by hand: revenue 1,000,000 + 4,000,000 = 5,000,000 on
// 30,000 t, a freight of 5,000,000 / 30,000 = 166.67; total hire
// 117 x 1,000 x 0.99 = 115,830; profit 5,000,000 - 3,437,300 - 115,830 =
// 1,446,870; C/Base (5,000,000 - 3,437,300) / 117 = 13,356.41.

#include "tmToolShellFakes.h"
#include "tmToolsFixture.h"

#include "tools/analysis/Analysis.h"
#include "tools/analysis/tmAnalysisView.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/viewitems/core/tmRegistry.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "viewmodel/tools/tmAnalysisViewModel.h"
#include "viewmodel/tools/tmInteractiveCalculatorViewModel.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace tmtoolstest {
namespace {

class AnalysisShell : public FakeToolShell {
 public:
  bool HasAnalysisPrint() const override { return true; }
  void PreviewAnalysisPrint(TtmDMWorkbook* AWorkbook, QWidget* AOwner) override {
    Previews << AWorkbook;
    Owners << AOwner;
  }
  QList<TtmDMWorkbook*> Previews;
  QList<QWidget*> Owners;
};

class AnalysisFormTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    LoadSampleSheet();
  }

  static TtmAnalysisFrame& Frame(TtmAnalysisForm& AForm) { return *AForm.tmAnalysisView->Frame(); }
  // The text a grid cell shows.
  static QString Cell(TtmAnalysisForm& AForm, int ARow, int AColumn) {
    QAbstractItemModel* model = Frame(AForm).cxgGrid->model();
    return model->index(ARow, AColumn).data(Qt::DisplayRole).toString();
  }
  static QStringList Column(TtmAnalysisForm& AForm, int AColumn) {
    QStringList texts;
    for (int r = 0; r < 15; ++r) texts << Cell(AForm, r, AColumn);
    return texts;
  }
  static double Number(const QString& AText) { return QString(AText).remove(QLatin1Char(',')).toDouble(); }
  // A click on the tab, where a user clicks it.
  static void ClickTab(TtmAnalysisForm& AForm, int AIndex) {
    QTabBar* bar = Frame(AForm).cxpcAnalysis->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(AIndex).center());
    Turn();
  }
  double SheetProfit() { return vm->GetResultDataSet().ProfitLoss.GetFloat(); }
};

TEST_F(AnalysisFormTest, TheFreightTableStandsAroundTheSheetsFiguresAndTheOtherTablesStepTheirInput) {
  TtmAnalysisForm form(owner.get());
  ThenShow([&](QDialog&) {
    EXPECT_EQ(form.windowTitle(), "Estimation Analyzer");
    EXPECT_EQ(form.size(), QSize(780, 377));
    TtmAnalysisFrame& frame = Frame(form);
    EXPECT_EQ(frame.cxpcAnalysis->currentIndex(), 0);
    EXPECT_TRUE(frame.cxcbInterval->lineEdit()->hasFocus());
    ASSERT_EQ(frame.cxgGrid->model()->rowCount(), 15);
    ASSERT_EQ(frame.cxgGrid->model()->columnCount(), 8);
    QStringList captions;
    for (int c = 0; c < 8; ++c) {
      captions << frame.cxgGrid->model()->headerData(c, Qt::Horizontal).toString();
      EXPECT_EQ(frame.cxgGrid->columnWidth(c), 95);
    }
    EXPECT_EQ(captions, (QStringList{"Freight", "Quantity", "Revenue", "Daily Hire", "Total Hire", "C/Base",
                                     "OP. Expense", "Profit/Loss"}));
    // Row 8: the sheet itself.
    EXPECT_EQ(Cell(form, 7, 0), "166.67");
    EXPECT_EQ(Cell(form, 7, 1), "30,000.00");
    EXPECT_EQ(Cell(form, 7, 2), "5,000,000.00");
    EXPECT_EQ(Cell(form, 7, 4), "115,830.00");
    EXPECT_EQ(Cell(form, 7, 5), "13,356.41");
    EXPECT_EQ(Cell(form, 7, 6), "3,437,300.00");
    EXPECT_EQ(Cell(form, 7, 7), "1,446,870.00");
    // Seven steps of 0.25 each way: 166.667 -/+ 1.75.
    EXPECT_EQ(Cell(form, 0, 0), "164.92");
    EXPECT_EQ(Cell(form, 14, 0), "168.42");
    // One step down takes 0.25 x 30,000 = 7,500 off the revenue and, after
    // the 6 % commission, 7,050 off the profit.
    EXPECT_EQ(Cell(form, 6, 2), "4,992,500.00");
    EXPECT_EQ(Cell(form, 6, 7), "1,439,820.00");
    QStringList presets;
    for (int i = 0; i < frame.cxcbInterval->count(); ++i) presets << frame.cxcbInterval->itemText(i);
    EXPECT_EQ(presets, (QStringList{"0.25", "0.50", "1.00", "1.50", "2.00", "3.00", "5.00"}));
    EXPECT_EQ(frame.cxcbInterval->currentText(), "0.25");
    EXPECT_EQ(frame.cxbBreakEven->text(), "Break Even Point");
    EXPECT_TRUE(frame.cxbBreakEven->isVisible());
    EXPECT_FALSE(frame.cxbReset->isVisible());
    // No print in this shell: the button is there but disabled.
    EXPECT_TRUE(frame.cxbPrint->isVisible());
    EXPECT_FALSE(frame.cxbPrint->isEnabled());

    // The colours of the Freight table: the varied freight orange, what
    // follows from it yellow, the rest white; row 8 light blue throughout.
    EXPECT_EQ(frame.CellColour(0, TtmAnalysisFrame::kFreight), QColor(0xF9, 0xCD, 0xAD));
    EXPECT_EQ(frame.CellColour(0, TtmAnalysisFrame::kProfitLoss), QColor(0xFE, 0xFE, 0xCB));
    EXPECT_FALSE(frame.CellColour(0, TtmAnalysisFrame::kDailyHire).isValid());
    for (int c = 0; c < 8; ++c) EXPECT_EQ(frame.CellColour(7, c), QColor(0xBB, 0xDC, 0xFD)) << c;

    // The Hire table steps the daily hire by 50 around 1,000.
    ClickTab(form, 1);
    EXPECT_EQ(form.tmAnalysisView->PageIndex, 1);
    EXPECT_EQ(frame.cxgGrid->parentWidget(), frame.cxpcAnalysis->widget(1));
    EXPECT_EQ(Cell(form, 0, 3), "650.00");
    EXPECT_EQ(Cell(form, 7, 3), "1,000.00");
    EXPECT_EQ(Cell(form, 14, 3), "1,350.00");
    // 117 x 650 x 0.99 = 75,289.50.
    EXPECT_EQ(Cell(form, 0, 4), "75,289.50");
    EXPECT_EQ(frame.cxcbInterval->itemText(0), "50");
    EXPECT_EQ(frame.cxcbInterval->count(), 9);
    EXPECT_EQ(frame.cxcbInterval->currentText(), "50");
    EXPECT_EQ(frame.CellColour(0, TtmAnalysisFrame::kDailyHire), QColor(0xF9, 0xCD, 0xAD));
    EXPECT_EQ(frame.CellColour(0, TtmAnalysisFrame::kTotalHire), QColor(0xFE, 0xFE, 0xCB));
    EXPECT_FALSE(frame.CellColour(0, TtmAnalysisFrame::kRevenue).isValid());
    EXPECT_TRUE(frame.cxbBreakEven->isVisible());

    // The Quantity table steps by 100 around 30,000; no break-even there.
    ClickTab(form, 2);
    EXPECT_EQ(Cell(form, 0, 1), "29,300.00");
    EXPECT_EQ(Cell(form, 14, 1), "30,700.00");
    EXPECT_EQ(frame.cxcbInterval->currentText(), "100");
    EXPECT_FALSE(frame.cxbBreakEven->isVisible());
    EXPECT_EQ(frame.CellColour(0, TtmAnalysisFrame::kQuantity), QColor(0xF9, 0xCD, 0xAD));
    Key(Qt::Key_Escape);
  });
  EXPECT_EQ(form.ShowModal(module.get(), owner.get()), mrCancel);
  EXPECT_FALSE(module->AnalysisViewModel()->IsActivated());
  EXPECT_FALSE(module->InteractiveCalculatorViewModel()->IsActivated());
  // The last tab is kept.
  EXPECT_EQ(TtmRegistryUtil::EnsureInteger(QStringLiteral("AnalysisPageIndex"), -1), 2);
}

TEST_F(AnalysisFormTest, TheIntervalBoxSendsEveryTextOnceAndKeepsTheIntervalForNoNumber) {
  TtmAnalysisForm form(owner.get());
  int sent = 0;
  ThenShow([&](QDialog&) {
    TtmAnalysisFrame& frame = Frame(form);
    // Counted on the way to the view model.
    const TtmViewChangeEvent<TtmrAnalysisViewSet> forward = form.tmAnalysisView->OnchangeViewSet;
    form.tmAnalysisView->OnchangeViewSet = [&](const TtmrAnalysisViewSet& ASet) {
      ++sent;
      forward(ASet);
    };
    // The box emptied quietly, then the whole text at once, as a paste.
    const auto typeWhole = [&](const char* AText) {
      {
        const QSignalBlocker quiet(frame.cxcbInterval);
        frame.cxcbInterval->lineEdit()->clear();
      }
      const int before = sent;
      frame.cxcbInterval->lineEdit()->setText(QString::fromLatin1(AText));
      Turn();
      return sent - before;
    };
    TtmrAnalysisViewSet stored;
    // No number, a negative number and the current one keep 0.25, each sent once.
    for (const char* text : {"abc", "-1", "0.25"}) {
      SCOPED_TRACE(text);
      EXPECT_EQ(typeWhole(text), 1);
      module->AnalysisViewModel()->GetDataSet(stored);
      EXPECT_DOUBLE_EQ(stored.Step(TtmeAnalysisType::tmeAtFreight).GetFloat(), 0.25);
      EXPECT_EQ(Cell(form, 0, 0), "164.92");
    }
    // The refresh shows the stored interval in place of the text that was no number.
    EXPECT_EQ(typeWhole("xyz"), 1);
    EXPECT_EQ(frame.cxcbInterval->currentText(), "0.25");
    // A comma as decimal separator: 166.667 - 7 x 1.5 = 156.17.
    EXPECT_EQ(typeWhole("1,5"), 1);
    module->AnalysisViewModel()->GetDataSet(stored);
    EXPECT_DOUBLE_EQ(stored.Step(TtmeAnalysisType::tmeAtFreight).GetFloat(), 1.5);
    EXPECT_EQ(Cell(form, 0, 0), "156.17");
    EXPECT_EQ(frame.cxcbInterval->currentText(), "1,5");
    // The same interval typed otherwise: the text stays as typed.
    EXPECT_EQ(typeWhole("1.5"), 1);
    EXPECT_EQ(frame.cxcbInterval->currentText(), "1.5");
    form.tmAnalysisView->Refresh();
    EXPECT_EQ(frame.cxcbInterval->currentText(), "1.5");
    // Zero is an interval: every row shows the base.
    EXPECT_EQ(typeWhole("0"), 1);
    EXPECT_EQ(Column(form, 0), QStringList(15, QStringLiteral("166.67")));
    // A preset chosen from the list: 166.667 - 7 x 5 = 131.67.
    const int before = sent;
    frame.cxcbInterval->setCurrentIndex(6);
    Turn();
    EXPECT_EQ(sent - before, 1);
    EXPECT_EQ(Cell(form, 0, 0), "131.67");
    // Filling the box on a refresh is no edit.
    const int quiet = sent;
    form.tmAnalysisView->Refresh();
    ClickTab(form, 1);
    ClickTab(form, 0);
    EXPECT_EQ(sent, quiet);
    frame.cxbClose->click();
  });
  EXPECT_EQ(form.ShowModal(module.get(), owner.get()), mrAnalysisClose);
}

// The interval typed key by key, each key's change taken and the tables
// refreshed before the next key (as at one key a second): the box reads what
// was typed, its caret after the last key, the tables step by that interval,
// and Enter leaves the text as typed. Reviews read 0.255 for "0.5", 25 for
// "2.5", 0.2575 for "0.75", 10050 for "150" and 7005 for "75".
TEST_F(AnalysisFormTest, AnIntervalTypedKeyByKeyStaysAsTypedAndStepsTheTable) {
  struct Case {
    int Tab;
    const char* Typed;
    double Interval;
    int Column;
    // Rows 0 and 6, worked by hand from the base (row 8).
    const char* First;
    const char* BeforeBase;
  };
  const Case cases[] = {
      // 166.667 - 7 x 0.5 = 163.17; 166.667 - 0.5 = 166.17.
      {0, "0.5", 0.5, 0, "163.17", "166.17"},
      // 166.667 - 7 x 2.5 = 149.17; 166.667 - 2.5 = 164.17.
      {0, "2.5", 2.5, 0, "149.17", "164.17"},
      // 166.667 - 7 x 0.75 = 161.42; 166.667 - 0.75 = 165.92.
      {0, "0.75", 0.75, 0, "161.42", "165.92"},
      // The daily hire: 1,000 - 7 x 150 = -50; 1,000 - 150 = 850.
      {1, "150", 150, 3, "-50.00", "850.00"},
      // 1,000 - 7 x 75 = 475; 1,000 - 75 = 925.
      {1, "75", 75, 3, "475.00", "925.00"},
      // The quantity: 30,000 - 7 x 250 = 28,250; 30,000 - 250 = 29,750.
      {2, "250", 250, 1, "28,250.00", "29,750.00"},
  };
  TtmAnalysisForm form(owner.get());
  ThenShow([&](QDialog&) {
    TtmAnalysisFrame& frame = Frame(form);
    QLineEdit* box = frame.cxcbInterval->lineEdit();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Typed);
      ClickTab(form, c.Tab);
      frame.cxcbInterval->setFocus();
      box->selectAll();
      QString typed;
      for (const char key : QByteArray(c.Typed)) {
        QTest::keyClick(QApplication::focusWidget(), key);
        typed += QLatin1Char(key);
        Turn();
        EXPECT_EQ(frame.cxcbInterval->currentText(), typed);
        EXPECT_EQ(box->cursorPosition(), typed.size());
      }
      TtmrAnalysisViewSet stored;
      module->AnalysisViewModel()->GetDataSet(stored);
      EXPECT_DOUBLE_EQ(stored.Step(TtmeAnalysisType(c.Tab + 1)).GetFloat(), c.Interval);
      EXPECT_EQ(Cell(form, 0, c.Column), c.First);
      EXPECT_EQ(Cell(form, 6, c.Column), c.BeforeBase);
      Key(Qt::Key_Return);
      Turn();
      EXPECT_EQ(frame.cxcbInterval->currentText(), typed);
    }
    // Text that is no interval keeps the stored one (250) and, once Enter ends
    // the typing, the box shows it again; until then it shows what was typed.
    frame.cxcbInterval->setFocus();
    box->selectAll();
    for (const char key : QByteArray("x-")) {
      QTest::keyClick(QApplication::focusWidget(), key);
      Turn();
    }
    EXPECT_EQ(frame.cxcbInterval->currentText(), "x-");
    Key(Qt::Key_Return);
    Turn();
    EXPECT_EQ(frame.cxcbInterval->currentText(), "250");
    // The same when the box is left: Tab after "abc" on the Freight tab.
    ClickTab(form, 0);
    EXPECT_EQ(frame.cxcbInterval->currentText(), "0.75");
    frame.cxcbInterval->setFocus();
    box->selectAll();
    for (const char key : QByteArray("abc")) QTest::keyClick(QApplication::focusWidget(), key);
    Turn();
    EXPECT_EQ(frame.cxcbInterval->currentText(), "abc");
    frame.cxbClose->setFocus();
    Turn();
    EXPECT_EQ(frame.cxcbInterval->currentText(), "0.75");
    frame.cxbClose->click();
  });
  EXPECT_EQ(form.ShowModal(module.get(), owner.get()), mrAnalysisClose);
}

TEST_F(AnalysisFormTest, BreakEvenReadsResetWhileSetAndClosingLeavesTheSheetAsItWas) {
  const double profit = SheetProfit();
  const int updates = vm->UpdateCount();
  TtmAnalysisForm form(owner.get());
  ThenShow([&](QDialog&) {
    TtmAnalysisFrame& frame = Frame(form);
    frame.cxbBreakEven->click();
    Turn();
    EXPECT_TRUE(form.tmAnalysisView->ViewSet.IsFreightBreakEvenPoint);
    EXPECT_EQ(frame.cxbBreakEven->text(), "Reset");
    // Row 8 now holds the freight at which the voyage breaks even.
    EXPECT_LT(std::abs(Number(Cell(form, 7, 7))), 0.005) << Cell(form, 7, 7).toStdString();
    EXPECT_LT(Number(Cell(form, 7, 0)), 166.67);
    // The Hire tab has its own flag.
    ClickTab(form, 1);
    EXPECT_EQ(frame.cxbBreakEven->text(), "Break Even Point");
    ClickTab(form, 0);
    frame.cxbBreakEven->click();
    Turn();
    EXPECT_FALSE(form.tmAnalysisView->ViewSet.IsFreightBreakEvenPoint);
    EXPECT_EQ(frame.cxbBreakEven->text(), "Break Even Point");
    EXPECT_EQ(Cell(form, 7, 0), "166.67");
    ClickTab(form, 3);
    QTest::mouseClick(frame.cxbClose, Qt::LeftButton);
  });
  EXPECT_EQ(form.ShowModal(module.get(), owner.get()), mrAnalysisClose);
  Turn();
  EXPECT_EQ(TtmRegistryUtil::EnsureInteger(QStringLiteral("AnalysisPageIndex"), -1), 3);
  EXPECT_DOUBLE_EQ(SheetProfit(), profit);
  EXPECT_FALSE(vm->GetIsEnableUndo());
  EXPECT_EQ(vm->UpdateCount(), updates);
  EXPECT_FALSE(module->AnalysisViewModel()->IsActivated());
  EXPECT_FALSE(module->InteractiveCalculatorViewModel()->IsActivated());
}

TEST_F(AnalysisFormTest, TheInteractiveCalculatorSolvesEachGroupOnItsOwnAndResetStartsAgain) {
  // The stored tab opens the window.
  ASSERT_TRUE(TtmRegistryUtil::SaveInteger(QStringLiteral("AnalysisPageIndex"), 3));
  TtmAnalysisForm form(owner.get());
  ThenShow([&](QDialog&) {
    TtmAnalysisFrame& frame = Frame(form);
    EXPECT_EQ(frame.cxpcAnalysis->currentIndex(), 3);
    EXPECT_FALSE(frame.cxcbInterval->isVisible());
    EXPECT_FALSE(frame.lblInterval->isVisible());
    EXPECT_FALSE(frame.imgHint->isVisible());
    EXPECT_FALSE(frame.cxbPrint->isVisible());
    EXPECT_FALSE(frame.cxbBreakEven->isVisible());
    EXPECT_TRUE(frame.cxbReset->isVisible());
    EXPECT_TRUE(frame.cxbReset->isEnabled());
    QStringList captions;
    for (QGroupBox* group : frame.Groups) captions << group->title();
    EXPECT_EQ(captions,
              (QStringList{"    Freight    ", "    Quantity    ", "    Hire    ", "    Profit    "}));
    // Each group solves its own figure from the sheet's other three.
    EXPECT_EQ(frame.Results[0]->text(), "166.67");
    EXPECT_EQ(frame.Results[1]->text(), "30,000.00");
    EXPECT_EQ(frame.Results[2]->text(), "1,000.00");
    EXPECT_EQ(frame.Results[3]->text(), "1,446,870.00");
    for (TtmToolCurrencyEdit* result : frame.Results) EXPECT_FALSE(result->isEnabled());
    // The Profit group's inputs: freight, quantity, hire.
    EXPECT_EQ(frame.Inputs[3][0]->text(), "166.67");
    EXPECT_EQ(frame.Inputs[3][2]->text(), "1,000.00");

    // Hire 2,000 in the Profit group: 5,000,000 - 3,437,300 - 117 x 2,000 x 0.99.
    frame.Inputs[3][2]->setFocus();
    frame.Inputs[3][2]->selectAll();
    Type("2000");
    Key(Qt::Key_Return);
    Turn();
    EXPECT_EQ(frame.Results[3]->text(), "1,331,040.00");
    // The other groups keep their figures.
    EXPECT_EQ(frame.Results[0]->text(), "166.67");
    EXPECT_EQ(frame.Results[2]->text(), "1,000.00");
    EXPECT_EQ(frame.Inputs[0][1]->text(), "1,000.00");
    // Enter from a group's last input goes on to the next group's first (wrapping round).
    EXPECT_TRUE(frame.Inputs[0][0]->hasFocus());

    frame.cxbReset->click();
    Turn();
    EXPECT_EQ(frame.Results[3]->text(), "1,446,870.00");
    EXPECT_EQ(frame.Inputs[3][2]->text(), "1,000.00");
    Key(Qt::Key_Escape);
  });
  EXPECT_EQ(form.ShowModal(module.get(), owner.get()), mrCancel);
  EXPECT_EQ(TtmRegistryUtil::EnsureInteger(QStringLiteral("AnalysisPageIndex"), -1), 3);
}

TEST_F(AnalysisFormTest, EnterAndTheArrowsWalkTheInputsGroupByGroup) {
  ASSERT_TRUE(TtmRegistryUtil::SaveInteger(QStringLiteral("AnalysisPageIndex"), 3));
  TtmAnalysisForm form(owner.get());
  ThenShow([&](QDialog&) {
    TtmAnalysisFrame& frame = Frame(form);
    const auto at = [&](int g, int p) { return static_cast<QWidget*>(frame.Inputs[g][p]); };
    const struct {
      int FromGroup, FromPlace, Key, ToGroup, ToPlace;
    } walks[] = {
        {0, 0, Qt::Key_Return, 0, 1}, {0, 2, Qt::Key_Return, 1, 0}, {3, 2, Qt::Key_Return, 0, 0},
        {1, 0, Qt::Key_Right, 1, 1},  {1, 2, Qt::Key_Right, 1, 0},  {1, 0, Qt::Key_Left, 1, 2},
        {2, 1, Qt::Key_Down, 3, 1},   {3, 1, Qt::Key_Down, 0, 1},   {0, 2, Qt::Key_Up, 3, 2},
    };
    for (const auto& w : walks) {
      SCOPED_TRACE(QStringLiteral("%1.%2 key %3").arg(w.FromGroup).arg(w.FromPlace).arg(w.Key).toStdString());
      TtmToolCurrencyEdit* from = frame.Inputs[w.FromGroup][w.FromPlace];
      from->setFocus();
      // Left and Right leave an editor only from its first and last place.
      from->setCursorPosition(w.Key == Qt::Key_Left ? 0 : from->text().length());
      Key(w.Key);
      EXPECT_EQ(QApplication::focusWidget(), at(w.ToGroup, w.ToPlace));
    }
    Key(Qt::Key_Escape);
  });
  EXPECT_EQ(form.ShowModal(module.get(), owner.get()), mrCancel);
}

TEST_F(AnalysisFormTest, AnIndexOutsideTheTabsOpensFreightAndEachTabRendersWhole) {
  ASSERT_TRUE(TtmRegistryUtil::SaveInteger(QStringLiteral("AnalysisPageIndex"), 7));
  AnalysisShell shell;
  RecordingPages pages;
  TtmAnalysisForm form(owner.get(), &shell, &pages);
  ThenShow([&](QDialog&) {
    TtmAnalysisFrame& frame = Frame(form);
    EXPECT_EQ(frame.cxpcAnalysis->currentIndex(), 0);
    const char* const names[] = {"AnalysisFreight", "AnalysisHire", "AnalysisQuantity", "AnalysisInteractive"};
    for (int page = 0; page < 4; ++page) {
      ClickTab(form, page);
      EXPECT_EQ(form.size(), QSize(780, 377));
      tmtest::ExpectCleanRender(form, QString::fromLatin1(names[page]));
    }
    ClickTab(form, 0);
    // The print previews the workbook over the analyzer.
    ASSERT_TRUE(frame.cxbPrint->isEnabled());
    frame.cxbPrint->click();
    ASSERT_EQ(shell.Previews.size(), 1);
    EXPECT_EQ(shell.Previews[0], module.get());
    EXPECT_EQ(shell.Owners[0], &form);
    // The hint opens the analyzer's help page.
    QTest::mouseClick(frame.imgHint, Qt::LeftButton);
    ASSERT_EQ(pages.Requests.size(), 1);
    EXPECT_EQ(pages.Requests[0].Kind, TtmePageKind::AnalysisHelp);
    // The pointer over a row focuses it: grey selection, light blue on row 8.
    QWidget* rows = frame.cxgGrid->viewport();
    const auto pointAt = [&](int ARow) {
      const QPoint at = frame.cxgGrid->visualRect(frame.cxgGrid->model()->index(ARow, 3)).center();
      QMouseEvent move(QEvent::MouseMove, at, rows->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(rows, &move);
    };
    pointAt(2);
    EXPECT_EQ(frame.cxgGrid->currentIndex().row(), 2);
    EXPECT_EQ(frame.cxgGrid->currentIndex().column(), 0);
    EXPECT_EQ(frame.cxgGrid->palette().color(QPalette::Inactive, QPalette::Highlight), QColor(0xEE, 0xEE, 0xEE));
    pointAt(7);
    EXPECT_EQ(frame.cxgGrid->currentIndex().row(), 7);
    EXPECT_EQ(frame.cxgGrid->palette().color(QPalette::Active, QPalette::Highlight), QColor(0xBB, 0xDC, 0xFD));
    Key(Qt::Key_Escape);
  });
  EXPECT_EQ(form.ShowModal(module.get(), owner.get()), mrCancel);
}

TEST_F(AnalysisFormTest, ARefusedActivationShowsItsErrorAndLeavesNeitherViewModelActive) {
  TtmAnalysisViewModel* analysis = module->AnalysisViewModel();
  analysis->SetSheetViewModel(nullptr);
  TtmAnalysisForm form(owner.get());
  modal.ThenAnswer(mrOk);
  EXPECT_EQ(form.ShowModal(module.get(), owner.get()), mrAbort);
  ASSERT_EQ(modal.Shown.size(), 1);
  EXPECT_TRUE(modal.Shown[0].contains(QStringLiteral("SheetViewModel is not attached."))) << modal.Shown[0].toStdString();
  EXPECT_FALSE(form.isVisible());
  analysis->SetSheetViewModel(vm);
  EXPECT_FALSE(analysis->IsActivated());
  EXPECT_FALSE(module->InteractiveCalculatorViewModel()->IsActivated());

  // The interactive calculator refusing: the analysis goes again, unapplied.
  TtmInteractiveCalculatorViewModel* interactive = module->InteractiveCalculatorViewModel();
  interactive->SetSheetViewModel(nullptr);
  TtmAnalysisForm second(owner.get());
  modal.ThenAnswer(mrOk);
  EXPECT_EQ(second.ShowModal(module.get(), owner.get()), mrAbort);
  EXPECT_FALSE(second.isVisible());
  interactive->SetSheetViewModel(vm);
  EXPECT_FALSE(analysis->IsActivated());
  EXPECT_FALSE(interactive->IsActivated());
}

}  // namespace
}  // namespace tmtoolstest
