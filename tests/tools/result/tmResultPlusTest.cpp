// The Result Plus window on the built-in sample (10,000 t at 100 and 20,000 t
// at 200: revenue 5,000,000 over 117 days; operation expense 3,437,300 and a
// hire of 1,000 a day less 1 % address commission: total expense 3,553,130):
// its ratios, a recalculation of the sheet repainting them, the opening action
// disabled while it is open, its corner, the close callback and the render.

#include "tmToolsFixture.h"

#include "tools/result/tmResultForms.h"
#include "tools/result/tmResultViews.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>

namespace tmtoolstest {
namespace {

class ResultPlusTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    LoadSampleSheet();
  }
  void TearDown() override {
    delete form.data();
    ToolsTest::TearDown();
  }
  // Opens the window with its outer bottom-right corner on ACorner.
  void Open(const QPoint& ACorner) {
    form = new TtmResultPlusForm(
        owner.get(), [this](QWidget* AWindow) { closed << AWindow; }, &action, module.get());
    form->Show(ACorner);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.data()));
    Turn();
  }
  QString General(int ARow) const { return form->View->Frame()->GeneralTable->Value(ARow); }
  QString Expense(int ARow) const { return form->View->Frame()->ExpenseRateTable->Value(ARow); }
  void HireDay(double AValue) {
    TtmrResultViewSet set = vm->GetResultDataSet();
    set.HireDay.SetFloat(AValue);
    set.HireDay.IsChanged = true;
    vm->SetResultDataSet(set);
    Turn();
  }

  QAction action{QStringLiteral("Result Plus")};
  QPointer<TtmResultPlusForm> form;
  QList<QWidget*> closed;
};

TEST_F(ResultPlusTest, ShowsTheSheetsRatiosAndRepaintsThemAfterARecalculation) {
  Open(QPoint(899, 699));
  EXPECT_EQ(form->windowTitle(), "Result Plus");
  EXPECT_EQ(form->size(), QSize(278, 247));
  EXPECT_FALSE(form->isModal());
  EXPECT_EQ(form->parentWidget(), owner.get());
  // The outer bottom-right corner on the point handed in.
  EXPECT_EQ(form->frameGeometry().bottomRight(), QPoint(899, 699));

  const TtmResultTable& general = *form->View->Frame()->GeneralTable;
  const TtmResultTable& rates = *form->View->Frame()->ExpenseRateTable;
  EXPECT_EQ(general.CaptionLabel()->text(), "General");
  EXPECT_EQ(rates.CaptionLabel()->text(), "Expense Rate");
  const QStringList titles{general.Title(0), general.Title(1), general.Title(2), general.Title(3), general.Title(4),
                           rates.Title(0),   rates.Title(1),   rates.Title(2),   rates.Title(3),   rates.Title(4)};
  EXPECT_EQ(titles, (QStringList{"Profit Rate", "Daily Revenue", "Daily Expense", "Daily Profit", "Unit Profit",
                                 "Bunker Expense Rate", "Port Charge Rate", "Dem/Des Rate", "Hire Rate",
                                 "Others Rate"}));
  struct Expected {
    const char* What;
    QString Shown;
    const char* Figure;
  };
  // Worked out from the sample: profit 5,000,000 - 3,553,130 = 1,446,870.
  const Expected sample[] = {
      {"profit rate", General(0), "28.94 %"},  // 1,446,870 / 5,000,000
      {"daily revenue", General(1), "42,735.04"},  // 5,000,000 / 117
      {"daily expense", General(2), "30,368.63"},  // 3,553,130 / 117
      {"daily profit", General(3), "12,366.41"},   // 1,446,870 / 117
      {"unit profit", General(4), "48.23"},        // 1,446,870 / 30,000 t
      {"bunker rate", Expense(0), "54.37 %"},
      {"hire rate", Expense(3), "3.26 %"},  // 115,830 / 3,553,130
  };
  for (const Expected& e : sample) EXPECT_EQ(e.Shown, e.Figure) << e.What;
  EXPECT_FALSE(general.IsBold(0));
  tmtest::ExpectCleanRender(*form, QStringLiteral("ResultPlusForm"));

  // Hire / Day 2,000 (net 1,980): total expense 3,437,300 + 117 x 1,980 = 3,668,960.
  HireDay(2000);
  const Expected hired[] = {
      {"profit rate", General(0), "26.62 %"},      // 1,331,040 / 5,000,000
      {"daily revenue", General(1), "42,735.04"},  // unchanged
      {"daily expense", General(2), "31,358.63"},  // 3,668,960 / 117
      {"daily profit", General(3), "11,376.41"},   // 1,331,040 / 117
      {"hire rate", Expense(3), "6.31 %"},         // 231,660 / 3,668,960
  };
  for (const Expected& e : hired) EXPECT_EQ(e.Shown, e.Figure) << e.What;
}

TEST_F(ResultPlusTest, KeepsTheOpeningActionDisabledWhileOpenAndReportsItsClosingOnce) {
  ASSERT_TRUE(action.isEnabled());
  Open(QPoint(899, 699));
  EXPECT_FALSE(action.isEnabled());
  // Nothing of the sheet changes while it is open.
  EXPECT_FALSE(vm->GetIsEnableUndo());
  QTest::keyClick(form.data(), Qt::Key_Escape);
  Turn();
  EXPECT_TRUE(action.isEnabled());
  ASSERT_EQ(closed.size(), 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull());
  // Gone, the window no longer follows the sheet.
  HireDay(2000);
  EXPECT_EQ(closed.size(), 1);
}

TEST_F(ResultPlusTest, FreedWithItsOwnerItLetsGoOfTheSheetAndTheAction) {
  Open(QPoint(899, 699));
  owner.reset();
  EXPECT_TRUE(form.isNull());
  EXPECT_TRUE(action.isEnabled());
  // A recalculation after the window went reaches no freed observer.
  HireDay(2000);
  EXPECT_NEAR(vm->GetResultDataSet().DailyExpense.GetFloat(), 3668960.0 / 117, 0.005);
}

TEST(ResultValueTextTest, WritesTheThreeFormats) {
  struct Case {
    double Value;
    TtmeResultFormat Format;
    const char* Currency;
    const char* Text;
  } cases[] = {
      {1234567.891, TtmeResultFormat::Currency, ",0.00", "1,234,567.89"},
      {1234567.891, TtmeResultFormat::Currency, ",0", "1,234,568"},
      {-2500, TtmeResultFormat::Currency, ",0.000", "-2,500.000"},
      {28.9374, TtmeResultFormat::Percent, ",0.00", "28.94 %"},
      {28.9374, TtmeResultFormat::Percent, ",0", "29 %"},
      {2, TtmeResultFormat::Count, ",0.00", "2 EA"},
      {1234, TtmeResultFormat::Count, ",0.000", "1,234 EA"},
  };
  for (const Case& c : cases) {
    TtmViewData value;
    value.SetFloat(c.Value);
    EXPECT_EQ(tmResultValueText(value, c.Format, QString::fromLatin1(c.Currency)), c.Text) << c.Text;
  }
  TtmViewData empty;
  empty.SetNull();
  EXPECT_EQ(tmResultValueText(empty, TtmeResultFormat::Count, ",0.00"), "");
}

}  // namespace
}  // namespace tmtoolstest
