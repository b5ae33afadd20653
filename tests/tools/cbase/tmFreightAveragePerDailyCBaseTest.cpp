// The C/Base calculator on the built-in sample (10,000 t at 100 and 20,000 t
// at 200, 117 days, operation expense 3,437,300): the sheet's C/Base and its
// freight average on opening, the average after every keystroke, a close that
// leaves the sheet alone, the place above the clicked point and the render.

#include "tmToolsFixture.h"

#include "tools/cbase/FreightAveragePerDailyCBase.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "viewmodel/tools/tmCbaseSimulatorViewModel.h"

#include <QApplication>
#include <QLabel>

#include <algorithm>

namespace tmtoolstest {
namespace {

class CBaseCalculatorTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    LoadSampleSheet();
  }
  double SheetCBase() { return vm->GetResultDataSet().Cbase.GetFloat(); }
};

TEST_F(CBaseCalculatorTest, OpensOnTheSheetsCBaseAndFollowsEveryKeystroke) {
  // (5,000,000 revenue - 3,437,300 operation expense) / 117 days.
  ASSERT_NEAR(SheetCBase(), 1562700.0 / 117, 0.005);
  const int updates = vm->UpdateCount();
  TtmFreightAveragePerDailyCBaseForm form(owner.get());
  ThenShow([&](QDialog&) {
    EXPECT_EQ(form.windowTitle(), "Freight Average Per Daily C/Base");
    // 343 x 36 where the font draws 9,999,999.999 in the designed 88 and 73
    // pixels; wider by what the two fields need more.
    const QString ordinary = TmvcxCurrencyEdit::OrdinaryFigure();
    EXPECT_GE(form.mvcxceCBase->width(), std::max(88, form.mvcxceCBase->WidthFor(ordinary)));
    EXPECT_GE(form.mvcxceFreightAverage->width(), std::max(73, form.mvcxceFreightAverage->WidthFor(ordinary)));
    EXPECT_EQ(form.size(), QSize(343 + form.mvcxceCBase->width() - 88 + form.mvcxceFreightAverage->width() - 73, 36));
    // In the display format, also while it has the focus.
    EXPECT_EQ(form.mvcxceCBase->text(), "13,356.41");
    // 5,000,000 over 30,000 t.
    EXPECT_EQ(form.mvcxceFreightAverage->text(), "166.67");
    EXPECT_FALSE(form.mvcxceFreightAverage->isEnabled());
    EXPECT_EQ(form.mvcxceCBase->maxLength(), 13);
    EXPECT_TRUE(form.lblCBase->font().bold());
    EXPECT_TRUE(form.mvcxceCBase->hasFocus());
    tmtest::ExpectCleanRender(form, QStringLiteral("FreightAveragePerDailyCBaseForm"));
    // Just above and left of the clicked point (500, 400): the outer left at
    // 499, the outer bottom edge at 399.
    EXPECT_EQ(form.frameGeometry().left(), 499);
    EXPECT_EQ(form.frameGeometry().top() + form.frameGeometry().height(), 399);

    // Each figure as the user types it, after every key:
    // (C/Base x 117 + 3,437,300 - 300,000) / (30,000 t x 0.94).
    const struct {
      const char* Key;
      const char* Average;
    } keys[] = {
        {"2", "111.26"},  // (234 + 3,137,300) / 28,200 = 111.260
        {"0", "111.33"},  // (2,340 + 3,137,300) / 28,200 = 111.335
        {"0", "112.08"},  // (23,400 + 3,137,300) / 28,200 = 112.082
        {"0", "119.55"},  // (234,000 + 3,137,300) / 28,200 = 119.550
        {"0", "194.23"},  // (2,340,000 + 3,137,300) / 28,200 = 194.231
    };
    for (const auto& k : keys) {
      Type(QString::fromLatin1(k.Key));
      Turn();
      EXPECT_EQ(form.mvcxceFreightAverage->text(), k.Average) << form.mvcxceCBase->text().toStdString();
    }
    // The figure was selected on opening: typing replaced it.
    EXPECT_EQ(form.mvcxceCBase->text(), "20000");
    form.mvcxceCBase->selectAll();
    Type("0");
    Turn();
    EXPECT_EQ(form.mvcxceFreightAverage->text(), "111.25");
    // Enter leaves the editor for the form; the figure stays.
    Key(Qt::Key_Return);
    EXPECT_FALSE(form.mvcxceCBase->hasFocus());
    EXPECT_TRUE(form.isVisible());
    Key(Qt::Key_Escape);
  });
  EXPECT_EQ(form.ShowModal(module.get(), QPoint(500, 400)), mrCancel);
  Turn();
  EXPECT_NEAR(SheetCBase(), 1562700.0 / 117, 0.005);
  EXPECT_FALSE(vm->GetIsEnableUndo());
  EXPECT_EQ(vm->UpdateCount(), updates);
  EXPECT_FALSE(module->CbaseSimulatorViewModel()->IsActivated());
}

TEST_F(CBaseCalculatorTest, ARefusedActivationShowsItsErrorOnceAndGivesCancel) {
  TtmCbaseSimulatorViewModel* calculator = module->CbaseSimulatorViewModel();
  calculator->SetSheetViewModel(nullptr);
  TtmFreightAveragePerDailyCBaseForm form(owner.get());
  modal.ThenAnswer(mrOk);
  EXPECT_EQ(form.ShowModal(module.get(), QPoint(500, 400)), mrCancel);
  // The error box only: the window itself never showed.
  ASSERT_EQ(modal.Shown.size(), 1);
  EXPECT_FALSE(modal.Shown[0].isEmpty());
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(GlobalError.IsError());
  calculator->SetSheetViewModel(vm);
  EXPECT_FALSE(calculator->IsActivated());
  EXPECT_NEAR(SheetCBase(), 1562700.0 / 117, 0.005);
}

}  // namespace
}  // namespace tmtoolstest
