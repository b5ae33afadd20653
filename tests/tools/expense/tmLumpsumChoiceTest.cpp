// The brokerage and C.E.V popups on a real sheet: what they load, what their
// OK sends (only the chosen cells), the undo point, the keyboard path and the
// placement at the clicked point.

#include "tmToolsFixture.h"

#include "tools/expense/Brokerage.h"
#include "tools/expense/CEV.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"

#include <QLabel>
#include <QPushButton>

namespace tmtoolstest {
namespace {

// Runs the brokerage and C.E.V dialogs modally against the sheet's view model and reads the sheet
// back once they are closed. A test first stores a known choice through one of the two setters,
// then hands ThenShow the script that plays the user, and only then calls ShowModal. The script
// works inside that call and ends by closing the dialog, so the stored view set and the undo state
// are read after ShowModal returns. The setters clear the undo points, which lets a test tie what
// it finds there to the dialog alone.
class LumpsumChoiceTest : public ToolsTest {
 protected:
  // Writes both cells in one view set, each flagged as changed by hand. The 800 most tests pass
  // here is the figure they later compare with, to see whether OK or a cancel touched it.
  void SetBrokerage(bool AIsLumpsum, double ALumpsum) {
    TtmrBrokerageViewSet set;
    set.Init();
    set.IsLumpsum.SetBoolean(AIsLumpsum);
    set.IsLumpsum.IsChanged = true;
    set.Lumpsum.SetFloat(ALumpsum);
    set.Lumpsum.IsChanged = true;
    vm->SetBrokerageDataSet(set);
    Turn();
    // Comes after the write and the turn of the event loop, so no undo point of this preparation
    // is left to be counted as the dialog's.
    vm->ClearUndoPoints();
  }
  // Same order as SetBrokerage, with a third cell: ACalculate is the amount used when the lump sum
  // is not chosen.
  void SetCev(bool AIsLumpsum, double ALumpsum, double ACalculate) {
    TtmrCEVViewSet set;
    set.Init();
    set.IsLumpsum.SetBoolean(AIsLumpsum);
    set.IsLumpsum.IsChanged = true;
    set.Lumpsum.SetFloat(ALumpsum);
    set.Lumpsum.IsChanged = true;
    set.Calculate.SetFloat(ACalculate);
    set.Calculate.IsChanged = true;
    vm->SetCevDataSet(set);
    Turn();
    vm->ClearUndoPoints();
  }
};

TEST_F(LumpsumChoiceTest, BrokerageUserRateSendsOnlyTheChoiceAndKeepsTheLumpSum) {
  SetBrokerage(true, 800);
  TtmBrokerageForm form(owner.get());
  ThenShow([&](QDialog&) {
    EXPECT_TRUE(form.cxrLumpsum->isChecked());
    EXPECT_TRUE(form.mvcxceLumpsum->isEnabled());
    EXPECT_TRUE(form.mvcxceLumpsum->hasFocus());
    // A figure typed, then the user rate chosen: the editor is off, OK has the focus.
    form.mvcxceLumpsum->selectAll();
    // With the old text selected, the keys replace 800 instead of joining it.
    QTest::keyClicks(form.mvcxceLumpsum, "950");
    // The point (5, 8) is near the left edge; without a point QTest would click the widget's
    // centre.
    QTest::mouseClick(form.cxrUseBrokerageRate, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(form.cxrUseBrokerageRate->isChecked());
    EXPECT_FALSE(form.mvcxceLumpsum->isEnabled());
    EXPECT_TRUE(form.OKButton->hasFocus());
    QTest::mouseClick(form.OKButton, Qt::LeftButton);
  });
  EXPECT_EQ(form.ShowModal(module.get(), QPoint(300, 500)), mrOk);
  const TtmrBrokerageViewSet stored = vm->GetBrokerageDataSet();
  EXPECT_FALSE(stored.IsLumpsum.GetBoolean());
  // The typed 950 was not sent: the lump sum is the one stored before.
  EXPECT_DOUBLE_EQ(stored.Lumpsum.GetFloat(), 800);
  // Exactly one hint: the choice is a single undo step, whatever was typed before it.
  EXPECT_EQ(tmtest::UndoHints(vm), QList<QString>{"Brokerage"});
}

TEST_F(LumpsumChoiceTest, BrokerageShowsTheLumpSumAndTakesEnterThenEnterAsOk) {
  SetBrokerage(true, 800);
  TtmBrokerageForm form(owner.get());
  // Filled inside the script but compared after ShowModal, so it has to outlive the lambda.
  QString shown;
  ThenShow([&](QDialog&) {
    // Shown in the workbook's format once the focus left it.
    form.OKButton->setFocus();
    shown = form.mvcxceLumpsum->text();
    form.mvcxceLumpsum->setFocus();
    form.mvcxceLumpsum->selectAll();
    QTest::keyClicks(form.mvcxceLumpsum, "900");
    // The first Enter only leaves the editor for OK and the dialog stays open; the second, sent to
    // OK, accepts it.
    QTest::keyClick(form.mvcxceLumpsum, Qt::Key_Return);
    EXPECT_TRUE(form.OKButton->hasFocus());
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(form.OKButton, Qt::Key_Return);
  });
  EXPECT_EQ(form.ShowModal(module.get(), QPoint(300, 500)), mrOk);
  EXPECT_EQ(shown, "800.00");
  const TtmrBrokerageViewSet stored = vm->GetBrokerageDataSet();
  EXPECT_TRUE(stored.IsLumpsum.GetBoolean());
  EXPECT_DOUBLE_EQ(stored.Lumpsum.GetFloat(), 900);
}

TEST_F(LumpsumChoiceTest, CancelEscapeAndTheCloseBoxLeaveTheSheetAlone) {
  // Stored once for all three passes. That holds because each pass must leave the sheet as it
  // found it, which the checks at the end of the loop confirm.
  SetBrokerage(false, 800);
  const struct {
    const char* Name;
    std::function<void(TtmBrokerageForm&)> Close;
  } cases[] = {
      {"Cancel", [](TtmBrokerageForm& AForm) { QTest::mouseClick(AForm.CancelButton, Qt::LeftButton); }},
      {"Escape", [](TtmBrokerageForm& AForm) { QTest::keyClick(AForm.OKButton, Qt::Key_Escape); }},
      {"close box", [](TtmBrokerageForm& AForm) { AForm.close(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new form for each way of closing, so the lump sum checked in one pass cannot show up in
    // the next.
    TtmBrokerageForm form(owner.get());
    ThenShow([&](QDialog&) {
      // Loaded as the user rate: the editor off, the first focus on OK.
      EXPECT_TRUE(form.cxrUseBrokerageRate->isChecked());
      EXPECT_FALSE(form.mvcxceLumpsum->isEnabled());
      EXPECT_TRUE(form.OKButton->hasFocus());
      // The arrow key from the user rate checks the lump sum: its editor is on
      // and takes the focus.
      QTest::keyClick(form.OKButton, Qt::Key_Backtab);
      ASSERT_TRUE(form.cxrUseBrokerageRate->hasFocus());
      QTest::keyClick(form.cxrUseBrokerageRate, Qt::Key_Up);
      Turn();
      EXPECT_TRUE(form.cxrLumpsum->isChecked());
      EXPECT_TRUE(form.mvcxceLumpsum->isEnabled());
      EXPECT_TRUE(form.mvcxceLumpsum->hasFocus());
      // Leaves a changed choice and a typed figure pending, so the close has something to discard.
      QTest::keyClicks(form.mvcxceLumpsum, "5");
      c.Close(form);
    });
    EXPECT_EQ(form.ShowModal(module.get(), QPoint(300, 500)), mrCancel);
    EXPECT_FALSE(vm->GetBrokerageDataSet().IsLumpsum.GetBoolean());
    EXPECT_FALSE(vm->GetIsEnableUndo());
  }
}

TEST_F(LumpsumChoiceTest, CevCalculateSendsThePerThirtyDaysAmountAndKeepsTheLumpSum) {
  SetCev(true, 2000, 0);
  TtmCEVForm form(owner.get());
  ThenShow([&](QDialog&) {
    EXPECT_TRUE(form.cxrLumpsum->isChecked());
    EXPECT_FALSE(form.mvcxceCalculate->isEnabled());
    QTest::mouseClick(form.cxrCalculate, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_FALSE(form.mvcxceLumpsum->isEnabled());
    // Unlike the brokerage's user rate, this choice has an editor of its own, so the focus goes
    // there and not to OK.
    EXPECT_TRUE(form.mvcxceCalculate->hasFocus());
    form.mvcxceCalculate->selectAll();
    QTest::keyClicks(form.mvcxceCalculate, "1500");
    QTest::keyClick(form.mvcxceCalculate, Qt::Key_Return);
    EXPECT_TRUE(form.OKButton->hasFocus());
    QTest::keyClick(form.OKButton, Qt::Key_Return);
  });
  EXPECT_EQ(form.ShowModal(module.get(), QPoint(300, 500)), mrOk);
  const TtmrCEVViewSet stored = vm->GetCevDataSet();
  EXPECT_FALSE(stored.IsLumpsum.GetBoolean());
  EXPECT_DOUBLE_EQ(stored.Calculate.GetFloat(), 1500);
  // The lump sum was not the chosen cell, so the 2000 from SetCev is still there.
  EXPECT_DOUBLE_EQ(stored.Lumpsum.GetFloat(), 2000);
  EXPECT_EQ(tmtest::UndoHints(vm), QList<QString>{"C.E.V"});
}

TEST_F(LumpsumChoiceTest, BothOpenWithTheirBottomLeftCornerOnThePointAndRenderAtTheirDesignedSize) {
  // Long figures, so the render check sees the editors well filled.
  SetBrokerage(true, 1234567.89);
  SetCev(false, 2000, 12345678);
  TtmBrokerageForm brokerage(owner.get());
  TtmCEVForm cev(owner.get());
  const auto check = [&](QWidget& AForm, const QSize& ASize, const QString& AName) {
    // ASize and AName are copied because they are parameters of check, which has returned by the
    // time ShowModal runs the script. The forms belong to the test body and can be held by
    // reference.
    ThenShow([&, ASize, AName](QDialog&) {
      // QRect counts its bottom row as inside: a frame ending just above the clicked y of 500 has
      // 499 as its bottom, while top plus height gives 500.
      EXPECT_EQ(AForm.frameGeometry().bottomLeft(), QPoint(300, 499)) << AName.toStdString();
      EXPECT_EQ(AForm.size(), ASize);
      tmtest::ExpectCleanRender(AForm, AName);
      AForm.close();
    });
  };
  check(brokerage, QSize(157, 147), QStringLiteral("BrokerageForm"));
  EXPECT_EQ(brokerage.ShowModal(module.get(), QPoint(300, 500)), mrCancel);
  EXPECT_EQ(brokerage.windowTitle(), "Brokerage");
  check(cev, QSize(168, 166), QStringLiteral("CEVForm"));
  EXPECT_EQ(cev.ShowModal(module.get(), QPoint(300, 500)), mrCancel);
  EXPECT_EQ(cev.windowTitle(), "C.E.V");
  EXPECT_EQ(cev.lblPer30Days->text(), "Per 30 Days");
  EXPECT_EQ(cev.cxrLumpsum->text(), "LumpSum");
}

}  // namespace
}  // namespace tmtoolstest
