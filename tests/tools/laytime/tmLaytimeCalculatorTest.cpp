// The laytime calculator on a real sheet and its view model: the defaults of a
// port line without laytime, the figures as the user types them (worked by
// hand below), OK against Cancel, Escape and the close box, the holiday
// refusal, the term layouts with their Enter paths, the formats, the Tab walk,
// a port line no longer valid and the holiday link.

#include "tmToolsFixture.h"
#include "tmToolShellFakes.h"

#include "tools/laytime/LaytimeCalculator.h"
#include "tools/laytime/tmLaytimeCalculatorView.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/controls/mvToolTips.h"
#include "ui/controls/mvcxMemo.h"
#include "ui/controls/tmcxControls.h"
#include "ui/viewitems/sheet/tmCargoViewType.h"
#include "viewmodel/tools/tmLaytimeViewModel.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace tmtoolstest {
namespace {

using TLaytimeFrame = TtmLaytimeCalculatorFrame;

class LaytimeTest : public ToolsTest {
 protected:
  LaytimeTest() {
    rig.PortService.SetPTD(&ports);
    rig.Ports.SetService(&rig.PortService);
  }
  void SetUp() override {
    ToolsTest::SetUp();
    EnterPort(1, "BUSAN");
    EnterPort(2, "SINGAPORE");
    Turn();
  }
  void EnterPort(int ARow, const QString& AName) {
    TtmrPortViewItem row;
    vm->GetPortItem(ARow, row);
    row.Port.Data.Assign(ports.GetPort(AName), true);
    row.Port.IsChanged = true;
    vm->SetPortItem(ARow, row);
  }
  TtmrPortViewItem PortRow(int ARow) {
    TtmrPortViewItem row;
    vm->GetPortItem(ARow, row);
    return row;
  }
  static TLaytimeFrame* Frame(TtmLaytimeCalculatorForm& AForm) { return AForm.tmLaytimeCalculatorView->Frame(); }
  // A click into the editor (its text selected), the figure, Enter.
  static void EnterFigure(QLineEdit* AEdit, const QString& AText) {
    QTest::mouseClick(AEdit, Qt::LeftButton);
    ASSERT_TRUE(AEdit->hasFocus()) << AEdit->objectName().toStdString();
    Type(AText);
    Key(Qt::Key_Return);
    Turn();
  }
  // Opens the window on the port line; AActs runs on it.
  int Open(TtmLaytimeCalculatorForm& AForm, const TtmrPortViewItem& APort,
           const std::function<void(TLaytimeFrame&)>& AActs) {
    ThenShow([&](QDialog&) { AActs(*Frame(AForm)); });
    return AForm.ShowModal(module.get(), owner.get(), APort);
  }

  ToolPorts ports;
  FakeToolShell shell;
  RecordingPages pages;
};

TEST_F(LaytimeTest, ALineWithoutLaytimeOpensWithTheDefaultTermsAndTheCaptionOfItsPort) {
  TtmLaytimeCalculatorForm form(owner.get(), &shell, &pages);
  EXPECT_EQ(Open(form, PortRow(1),
                 [&](TLaytimeFrame& f) {
                   EXPECT_EQ(form.windowTitle(), "Laytime Calculator - BUSAN (KR)");
                   EXPECT_TRUE(f.cxcDHD->isChecked());
                   EXPECT_EQ(f.mvcxcbTerms->currentText(), "SHEX EIU");
                   EXPECT_TRUE(f.cxrDays->isChecked());
                   EXPECT_FALSE(f.cxcConstant->isChecked());
                   // Without the constant the stay holidays are typed, the factor not.
                   EXPECT_TRUE(f.mvcxHolidaysDuringPortStay->isEnabled());
                   EXPECT_FALSE(f.mvcxConstant->isEnabled());
                   // "SHEX EIU": no UU rows, excepted time shown only.
                   EXPECT_FALSE(f.mvcxUUOtherTerm->isVisible());
                   EXPECT_FALSE(f.mvcxUUTerm->isVisible());
                   EXPECT_FALSE(f.mvcxExceptedTime->isEnabled());
                   for (QLabel* unit : {f.mvcxlCargoType, f.mvcxlCPCargoType1, f.mvcxlCPCargoType2}) {
                     EXPECT_EQ(unit->text(), "MT");
                   }
                   EXPECT_TRUE(f.mvcxCargoQuantity->isEnabled());
                   // The first editor has the focus, its figure ready to be typed over.
                   EXPECT_TRUE(f.mvcxCargoQuantity->hasFocus());
                   EXPECT_EQ(f.mvcxCargoQuantity->text(), "0.00");
                   EXPECT_EQ(f.mvcxCargoQuantity->selectedText(), "0.00");
                   EXPECT_EQ(f.lblSaveLossLaytime->text(), "Laytime Lost");
                   EXPECT_EQ(f.lblDemDes->text(), "Demurrage");
                   tmtest::ExpectCleanRender(form, QStringLiteral("LaytimeCalculatorForm"));
                   form.close();
                 }),
            mrCancel);
  // 638 x 493 where the font draws 9,999,999.999 in 70 pixels; wider by what
  // the right group's two figure columns need more.
  const TtmLaytimeCalculatorFrame& frame = *form.tmLaytimeCalculatorView->Frame();
  const int figure = frame.mvcxLDRateInCPTotal->width();
  EXPECT_GE(figure, 70);
  EXPECT_GE(figure, frame.mvcxLDRateInCPTotal->WidthFor(TmvcxCurrencyEdit::OrdinaryFigure()));
  EXPECT_EQ(frame.mvcxDemDes->width(), figure);
  EXPECT_EQ(form.size(), QSize(638 + 2 * (figure - 70), 493));

  // The cargo account follows the port after a comma; without one, no comma.
  TtmrPortViewItem line = PortRow(1);
  line.CargoAccount = QStringLiteral("ACC1");
  EXPECT_EQ(form.CaptionFor(line), "Laytime Calculator - BUSAN (KR), ACC1");
  line.CargoAccount.clear();
  EXPECT_EQ(form.CaptionFor(line), "Laytime Calculator - BUSAN (KR)");
  // The time zone when the program shows it, and no port table at all.
  shell.Ports.IsShowTimeZone = true;
  EXPECT_EQ(form.CaptionFor(line), "Laytime Calculator - BUSAN (KR) [+09:00]");
  TtmLaytimeCalculatorForm bare(owner.get());
  EXPECT_EQ(bare.CaptionFor(line), "Laytime Calculator - ");
}

TEST_F(LaytimeTest, ALineOfASynchronisedCargoTakesItsQuantityUnitAndAccount) {
  // A cargo loading at BUSAN, in long tons, on a sheet that keeps cargo
  // ports and port rotation in step.
  TtmrCargoViewItem cargo;
  vm->GetCargoItem(0, cargo);
  cargo.Account.SetString(QStringLiteral("ACC1"));
  cargo.Account.IsChanged = true;
  vm->SetCargoItem(0, cargo);
  vm->GetCargoItem(0, cargo);
  cargo.LoadingPort.Data.Assign(ports.GetPort(QStringLiteral("BUSAN")), true);
  cargo.LoadingPort.IsChanged = true;
  vm->SetCargoItem(0, cargo);
  vm->GetCargoItem(0, cargo);
  cargo.DischargingPort.Data.Assign(ports.GetPort(QStringLiteral("SINGAPORE")), true);
  cargo.DischargingPort.IsChanged = true;
  vm->SetCargoItem(0, cargo);
  vm->GetCargoItem(0, cargo);
  cargo.Quantity.SetFloat(10000);
  cargo.Quantity.IsChanged = true;
  vm->SetCargoItem(0, cargo);
  // A first quantity comes in metric tons; then the long tons.
  vm->GetCargoItem(0, cargo);
  cargo.QuantityUnit.SetUnitType(65);
  cargo.QuantityUnit.IsChanged = true;
  vm->SetCargoItem(0, cargo);
  const TtmrSyncTryDataSet sync = vm->TrySynchonize();
  ASSERT_TRUE(vm->ExecuteSyncPortAndCargo(sync)) << GlobalError.GetMessage().toStdString();
  ASSERT_TRUE(vm->GetIsSyncPortAndCargo());
  Turn();
  int row = -1;
  for (int r = 0; r < vm->GetPortItemCount(); ++r) {
    if (PortRow(r).CargoAccount == "ACC1" && PortRow(r).Port.Data.GetPortName() == "BUSAN") row = r;
  }
  ASSERT_GE(row, 0);
  TtmLaytimeCalculatorForm form(owner.get(), &shell, &pages);
  Open(form, PortRow(row), [&](TLaytimeFrame& f) {
    EXPECT_EQ(form.windowTitle(), "Laytime Calculator - BUSAN (KR), ACC1");
    for (QLabel* unit : {f.mvcxlCargoType, f.mvcxlCPCargoType1, f.mvcxlCPCargoType2}) EXPECT_EQ(unit->text(), "LT");
    EXPECT_FALSE(f.mvcxCargoQuantity->isEnabled());
    EXPECT_EQ(f.mvcxCargoQuantity->text(), "10,000.00");
    EXPECT_TRUE(f.mvcxLDRatieInCP->hasFocus());
    // Tab comes round to the first editor that takes the focus.
    f.CancelButton->setFocus(Qt::OtherFocusReason);
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.mvcxLDRatieInCP);
    form.close();
  });
}

TEST_F(LaytimeTest, TheFiguresAsTypedAndOkPutsTheDemurrageIntoThePortLine) {
  TtmLaytimeCalculatorForm form(owner.get(), &shell, &pages);
  EXPECT_EQ(Open(form, PortRow(1),
                 [&](TLaytimeFrame& f) {
                   // Quantity 10,000, the charter party's rate 5,000 a day, demurrage
                   // 10,000 a day (DHD: despatch 5,000), Enter from one to the next.
                   EnterFigure(f.mvcxCargoQuantity, "10000");
                   EXPECT_TRUE(f.mvcxLDRatieInCP->hasFocus());
                   Type("5000");
                   Key(Qt::Key_Return);
                   Type("10000");
                   Key(Qt::Key_Return);
                   Turn();
                   EXPECT_TRUE(f.mvcxDespatch->hasFocus());
                   EXPECT_EQ(f.mvcxDespatch->text(), "5000.00");
                   // The actual rate 4,000 a day.
                   EnterFigure(f.mvcxLDRateActualTotal, "4000");
                   // Allowed 10,000 / 5,000 = 2 days; used 10,000 / 4,000 = 2.5 days;
                   // lost 2.5 - 2 = 0.5 day, at 10,000 a day 5,000 demurrage; the stay
                   // is no idle day plus 2.5 working days.
                   EXPECT_EQ(f.mvcxLDRateInCPPerDay->text(), "2.00");
                   EXPECT_EQ(f.mvcxLDRateActualPerDay->text(), "2.50");
                   EXPECT_EQ(f.lblSaveLossLaytime->text(), "Laytime Lost");
                   EXPECT_EQ(f.mvcxSaveLossLaytime->text(), "0.50");
                   EXPECT_EQ(f.lblDemDes->text(), "Demurrage");
                   EXPECT_EQ(f.mvcxDemDes->text(), "5,000.00");
                   EXPECT_EQ(f.mvcxPortStayTotal->text(), "2.50");
                   EXPECT_EQ(f.mvcxLDRateInCPTotal->text(), "5,000.00");
                   // In hours: 2 x 24 = 48, 2.5 x 24 = 60, 0.5 x 24 = 12.
                   ClickBox(f.cxrHours);
                   Turn();
                   EXPECT_EQ(f.mvcxLDRateInCPPerDay->text(), "48.00");
                   EXPECT_EQ(f.mvcxLDRateActualPerDay->text(), "60.00");
                   EXPECT_EQ(f.mvcxSaveLossLaytime->text(), "12.00");
                   ClickBox(f.cxrDays);
                   Turn();
                   // Actual 6,250 a day: 10,000 / 6,250 = 1.6 days, 0.4 day saved, at
                   // the despatch rate of 5,000 a day 2,000 despatch money.
                   EnterFigure(f.mvcxLDRateActualTotal, "6250");
                   EXPECT_EQ(f.lblSaveLossLaytime->text(), "Laytime Saved");
                   EXPECT_EQ(f.mvcxSaveLossLaytime->text(), "0.40");
                   EXPECT_EQ(f.lblDemDes->text(), "Despatch Money");
                   EXPECT_EQ(f.mvcxDemDes->text(), "2,000.00");
                   // Back to 4,000 a day, then OK.
                   EnterFigure(f.mvcxLDRateActualTotal, "4000");
                   EXPECT_EQ(f.mvcxDemDes->text(), "5,000.00");
                   EXPECT_TRUE(f.cxcApply1->isChecked());
                   // "DHD" hands the focus to the terms; the remark is kept as typed.
                   ClickBox(f.cxcDHD);
                   EXPECT_TRUE(f.mvcxcbTerms->hasFocus());
                   ClickBox(f.cxcDHD);
                   QTest::mouseClick(f.cxmRemark, Qt::LeftButton);
                   Type("berth 4");
                   Turn();
                   EXPECT_EQ(f.cxmRemark->toPlainText(), "berth 4");
                   EXPECT_EQ(f.cxmRemark->textCursor().position(), 7);
                   QTest::mouseClick(f.OKButton, Qt::LeftButton);
                 }),
            mrOk);
  EXPECT_FALSE(module->LaytimeViewModel()->IsActivated());
  // What the workbook window does on OK.
  vm->Refresh(true);
  Turn();
  EXPECT_EQ(PortRow(1).Demurrage.GetFloatText(2), "5,000.00");
  EXPECT_EQ(PortRow(1).LDRate.GetFloatText(2), "4,000.00");
  // Only the window itself was shown, and OK left one undo point with its caption.
  EXPECT_EQ(modal.Shown, QStringList{"Laytime Calculator - BUSAN (KR)"});
  EXPECT_EQ(tmtest::UndoHints(vm), QList<QString>{"Laytime Calculator - BUSAN (KR)"});
}

TEST_F(LaytimeTest, CancelEscapeAndTheCloseBoxLeaveTheSheetAsItWas) {
  const struct {
    const char* Way;
    std::function<void(TtmLaytimeCalculatorForm&, TLaytimeFrame&)> Close;
  } ways[] = {
      {"Cancel", [](TtmLaytimeCalculatorForm&, TLaytimeFrame& f) { QTest::mouseClick(f.CancelButton, Qt::LeftButton); }},
      {"Escape in an editor", [](TtmLaytimeCalculatorForm&, TLaytimeFrame&) { Key(Qt::Key_Escape); }},
      {"close box", [](TtmLaytimeCalculatorForm& AForm, TLaytimeFrame&) { AForm.close(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.Way);
    const qsizetype shownBefore = modal.Shown.size();
    TtmLaytimeCalculatorForm form(owner.get(), &shell, &pages);
    EXPECT_EQ(Open(form, PortRow(1),
                   [&](TLaytimeFrame& f) {
                     EnterFigure(f.mvcxCargoQuantity, "10000");
                     EnterFigure(f.mvcxLDRatieInCP, "5000");
                     EnterFigure(f.mvcxDemurrage, "10000");
                     EnterFigure(f.mvcxLDRateActualTotal, "4000");
                     ASSERT_EQ(f.mvcxDemDes->text(), "5,000.00");
                     // A figure being typed when the window closes.
                     QTest::mouseClick(f.mvcxDespatch, Qt::LeftButton);
                     Type("7");
                     way.Close(form, f);
                   }),
              mrCancel);
    EXPECT_FALSE(module->LaytimeViewModel()->IsActivated());
    vm->Refresh(true);
    Turn();
    // The figure left half typed is dropped without a word: the window alone was shown.
    EXPECT_EQ(modal.Shown.mid(shownBefore), QStringList{"Laytime Calculator - BUSAN (KR)"});
    EXPECT_EQ(PortRow(1).Demurrage.GetFloatText(2), "");
    EXPECT_EQ(PortRow(1).LDRate.GetFloatText(2), "");
    EXPECT_FALSE(vm->GetIsEnableUndo());
  }
}

TEST_F(LaytimeTest, MoreHolidaysToBeWorkedThanDuringTheStayAreRefusedOnce) {
  TtmLaytimeCalculatorForm form(owner.get(), &shell, &pages);
  Open(form, PortRow(1), [&](TLaytimeFrame& f) {
    EnterFigure(f.mvcxHolidaysDuringPortStay, "1");
    EXPECT_TRUE(f.mvcxHolidaysTobeWorked->hasFocus());
    Type("2");
    Key(Qt::Key_Return);
    Turn();
    EXPECT_EQ(f.mvcxHolidaysDuringPortStay->text(), "1.00");
    EXPECT_EQ(f.mvcxHolidaysTobeWorked->text(), "0.00");
    // One worked holiday of one is taken.
    EnterFigure(f.mvcxHolidaysTobeWorked, "1");
    EXPECT_EQ(f.mvcxHolidaysTobeWorked->text(), "1.00");
    form.close();
  });
  EXPECT_EQ(modal.Shown,
            (QStringList{"Laytime Calculator - BUSAN (KR)", "Whole holidays are few than working holidays."}));
}

TEST_F(LaytimeTest, TheTermsDecideTheRowsAndWhereEnterLeads) {
  TtmLaytimeCalculatorForm form(owner.get(), &shell, &pages);
  Open(form, PortRow(1), [&](TLaytimeFrame& f) {
    const auto chooseTerm = [&](int AIndex) {
      QTest::mouseClick(f.mvcxDespatch, Qt::LeftButton);
      Key(Qt::Key_Return);
      ASSERT_TRUE(f.mvcxcbTerms->hasFocus());
      Key(Qt::Key_Home);
      for (int i = 0; i < AIndex; ++i) Key(Qt::Key_Down);
      Turn();
      ASSERT_EQ(f.mvcxcbTerms->currentIndex(), AIndex);
    };
    // "Other": no holiday or UU row, no constant box; the excepted time is
    // typed and kept; Enter from the actual rate lands on the working time.
    chooseTerm(5);
    EXPECT_EQ(f.mvcxcbTerms->currentText(), "Other");
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             f.mvcxlHolidays1, f.mvcxlHolidays2, f.mvcxHolidaysDuringPortStay, f.mvcxHolidaysTobeWorked,
             f.mvcxUUOtherTerm, f.mvcxUUTerm, f.cxcConstant, f.mvcxConstant}) {
      EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    }
    EXPECT_TRUE(f.mvcxExceptedTime->isEnabled());
    tmtest::ExpectCleanRender(form, QStringLiteral("LaytimeCalculatorOther"));
    EnterFigure(f.mvcxLDRateActualTotal, "4000");
    EXPECT_TRUE(f.mvcxWorkingTimeNotCounted->hasFocus());
    Key(Qt::Key_Return);
    EXPECT_TRUE(f.mvcxExceptedTime->hasFocus());
    Type("1.5");
    Key(Qt::Key_Return);
    Turn();
    EXPECT_TRUE(f.mvcxAdditionalPortIdelMargin->hasFocus());
    EXPECT_EQ(f.mvcxExceptedTime->text(), "1.50");

    // "SHEX UU Other": both UU rows; Enter from "to be worked" to the UU rate.
    chooseTerm(3);
    EXPECT_TRUE(f.mvcxUUOtherTerm->isVisible());
    EXPECT_TRUE(f.mvcxUUTerm->isVisible());
    EXPECT_FALSE(f.mvcxExceptedTime->isEnabled());
    tmtest::ExpectCleanRender(form, QStringLiteral("LaytimeCalculatorUUOther"));
    EnterFigure(f.mvcxLDRateActualTotal, "4000");
    EXPECT_TRUE(f.mvcxHolidaysDuringPortStay->hasFocus());
    Key(Qt::Key_Return);
    EXPECT_TRUE(f.mvcxHolidaysTobeWorked->hasFocus());
    Key(Qt::Key_Return);
    EXPECT_TRUE(f.mvcxUUOtherTerm->hasFocus());
    // The UU rate is a percentage shown with " %" at the workbook's places.
    Type("50");
    Key(Qt::Key_Return);
    Turn();
    EXPECT_TRUE(f.mvcxWorkingTimeNotCounted->hasFocus());
    EXPECT_EQ(f.mvcxUUOtherTerm->text(), "50.00 %");
    TtmLaytimeCalculatorView* view = form.tmLaytimeCalculatorView;
    view->Formats = TtmrToolFormats{0, QStringLiteral(",0"), QStringLiteral("0")};
    view->Refresh();
    EXPECT_EQ(f.mvcxUUOtherTerm->text(), "50 %");
    EXPECT_EQ(f.mvcxLDRateActualTotal->text(), "4,000");
    view->Formats = TtmrToolFormats{};
    view->Refresh();

    // "Holiday Constant" swaps the factor and the stay editors at once, and
    // the refresh keeps it so; Enter from the actual rate then goes to the factor.
    ClickBox(f.cxcConstant);
    EXPECT_TRUE(f.mvcxConstant->isEnabled());
    EXPECT_FALSE(f.mvcxHolidaysDuringPortStay->isEnabled());
    Turn();
    EXPECT_TRUE(f.cxcConstant->isChecked());
    EXPECT_TRUE(f.mvcxConstant->isEnabled());
    EXPECT_FALSE(f.mvcxHolidaysDuringPortStay->isEnabled());
    EnterFigure(f.mvcxLDRateActualPerDay, "2");
    EXPECT_TRUE(f.mvcxConstant->hasFocus());
    Key(Qt::Key_Return);
    EXPECT_TRUE(f.mvcxHolidaysTobeWorked->hasFocus());
    ClickBox(f.cxcConstant);
    EXPECT_FALSE(f.mvcxConstant->isEnabled());
    EXPECT_TRUE(f.mvcxHolidaysDuringPortStay->isEnabled());
    form.close();
  });
}

TEST_F(LaytimeTest, TheArrowKeysSkipTheRowsTheTermHides) {
  TtmLaytimeCalculatorForm form(owner.get(), &shell, &pages);
  Open(form, PortRow(1), [&](TLaytimeFrame& f) {
    const auto walk = [&](QWidget* AFrom, int AKey, QWidget* ATo) {
      AFrom->setFocus(Qt::TabFocusReason);
      Key(AKey);
      EXPECT_EQ(QApplication::focusWidget(), ATo)
          << AFrom->objectName().toStdString() << " -> " << ATo->objectName().toStdString() << ", at "
          << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    };
    // "SHEX EIU" without the constant: down the holiday column, the hidden UU
    // rate and the disabled excepted time passed by; Up comes back the same way.
    walk(f.mvcxLDRateActualPerDay, Qt::Key_Down, f.mvcxHolidaysDuringPortStay);
    walk(f.mvcxHolidaysDuringPortStay, Qt::Key_Up, f.mvcxLDRateActualPerDay);
    walk(f.mvcxHolidaysTobeWorked, Qt::Key_Down, f.mvcxWorkingTimeNotCounted);
    walk(f.mvcxWorkingTimeNotCounted, Qt::Key_Down, f.mvcxAdditionalPortIdelMargin);
    walk(f.mvcxAdditionalPortIdelMargin, Qt::Key_Up, f.mvcxWorkingTimeNotCounted);
    walk(f.mvcxWorkingTimeNotCounted, Qt::Key_Up, f.mvcxHolidaysTobeWorked);
    // Past the end of a figure the left editors lead Right to the actual rate;
    // before its start the right ones lead Left to the despatch rate.
    walk(f.mvcxDemurrage, Qt::Key_Right, f.mvcxLDRateActualTotal);
    f.mvcxHolidaysTobeWorked->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Home);
    Key(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), f.mvcxDespatch);

    // "Other": the holiday rows are gone; the excepted time is in the column.
    f.mvcxcbTerms->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_End);
    Turn();
    ASSERT_EQ(f.mvcxcbTerms->currentText(), "Other");
    walk(f.mvcxLDRateActualTotal, Qt::Key_Down, f.mvcxWorkingTimeNotCounted);
    walk(f.mvcxWorkingTimeNotCounted, Qt::Key_Up, f.mvcxLDRateActualPerDay);
    walk(f.mvcxWorkingTimeNotCounted, Qt::Key_Down, f.mvcxExceptedTime);
    walk(f.mvcxAdditionalPortIdelMargin, Qt::Key_Up, f.mvcxExceptedTime);

    // "SHEX UU Other": the UU rate sits between "to be worked" and the working time.
    f.mvcxcbTerms->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Home);
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Down);
    Turn();
    ASSERT_EQ(f.mvcxcbTerms->currentText(), "SHEX UU Other");
    walk(f.mvcxHolidaysTobeWorked, Qt::Key_Down, f.mvcxUUOtherTerm);
    walk(f.mvcxWorkingTimeNotCounted, Qt::Key_Up, f.mvcxUUOtherTerm);
    walk(f.mvcxAdditionalPortIdelMargin, Qt::Key_Up, f.mvcxWorkingTimeNotCounted);

    // The clicked interval is where Up leads from the charter party's rate row.
    ClickBox(f.cxrHours);
    Turn();
    walk(f.mvcxLDRateInCPTotal, Qt::Key_Up, f.cxrHours);
    walk(f.mvcxLDRateInCPPerDay, Qt::Key_Up, f.cxrHours);
    form.close();
  });
}

TEST_F(LaytimeTest, TabWalksTheWindowInItsOrderAndCycles) {
  TtmLaytimeCalculatorForm form(owner.get(), &shell, &pages);
  Open(form, PortRow(1), [&](TLaytimeFrame& f) {
    QTest::mouseClick(f.mvcxCargoQuantity, Qt::LeftButton);
    ASSERT_TRUE(f.mvcxCargoQuantity->hasFocus());
    const QList<QWidget*> walk = {f.mvcxLDRatieInCP,
                                  f.mvcxDemurrage,
                                  f.mvcxDespatch,
                                  f.mvcxcbTerms,
                                  f.cxrDays,
                                  f.mvcxLDRateInCPTotal,
                                  f.mvcxLDRateInCPPerDay,
                                  f.mvcxLDRateActualTotal,
                                  f.mvcxLDRateActualPerDay,
                                  // the factor is disabled without the constant
                                  f.mvcxHolidaysDuringPortStay,
                                  f.mvcxHolidaysTobeWorked,
                                  // the UU rate is hidden, the excepted time disabled
                                  f.mvcxWorkingTimeNotCounted,
                                  f.mvcxAdditionalPortIdelMargin,
                                  f.cxmRemark,
                                  f.OKButton,
                                  f.CancelButton,
                                  f.mvcxCargoQuantity};
    for (QWidget* next : walk) {
      Key(Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), next)
          << "expected " << next->objectName().toStdString() << ", at "
          << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    }
    // Backwards past a trap: from the first editor to Cancel, from the
    // remark to the last editor of the right group.
    Key(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), f.CancelButton);
    QTest::mouseClick(f.cxmRemark, Qt::LeftButton);
    Key(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), f.mvcxAdditionalPortIdelMargin);
    form.close();
  });
}

TEST_F(LaytimeTest, SelectionsTheApplyBoxesAndTheConstantsTip) {
  TtmLaytimeCalculatorForm form(owner.get(), &shell, &pages);
  EXPECT_EQ(Open(form, PortRow(1),
                 [&](TLaytimeFrame& f) {
                   // A click into "to be worked" or "Working time not counted", even at
                   // the end of the figure, leaves the figure selected to be typed over.
                   for (QLineEdit* edit : {f.mvcxHolidaysTobeWorked, f.mvcxWorkingTimeNotCounted}) {
                     SCOPED_TRACE(edit->objectName().toStdString());
                     QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(edit->width() - 3, 5));
                     ASSERT_TRUE(edit->hasFocus());
                     Turn();
                     EXPECT_EQ(edit->selectedText(), "0.00");
                   }
                   // The despatch figure DHD derives from the demurrage is selected
                   // when the despatch editor shows it.
                   EnterFigure(f.mvcxDemurrage, "8000");
                   EXPECT_TRUE(f.mvcxDespatch->hasFocus());
                   EXPECT_EQ(f.mvcxDespatch->text(), "4000.00");
                   EXPECT_EQ(f.mvcxDespatch->selectedText(), "4000.00");
                   // The "Apply" boxes go to the view model and come back as sent.
                   for (QAbstractButton* box : {f.cxcApply1, f.cxcApply2, f.cxcApply3}) {
                     SCOPED_TRACE(box->objectName().toStdString());
                     const bool was = box->isChecked();
                     ClickBox(box);
                     Turn();
                     EXPECT_EQ(box->isChecked(), !was);
                   }
                   TtmrLaytimeViewSet set;
                   module->LaytimeViewModel()->GetLaytimeSet(set);
                   EXPECT_EQ(set.ResultSet.IsDemDesApply.GetBoolean(), f.cxcApply1->isChecked());
                   EXPECT_EQ(set.ResultSet.IsPortWorkDayApply.GetBoolean(), f.cxcApply2->isChecked());
                   EXPECT_EQ(set.ResultSet.IsPortIdleDayApply.GetBoolean(), f.cxcApply3->isChecked());
                   // "Holiday Constant" explains itself in the window's tip, in two lines.
                   auto* tip = form.findChild<TmvToolTips*>(QStringLiteral("mvToolTips"));
                   ASSERT_NE(tip, nullptr);
                   QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), f.cxcConstant->mapToGlobal(QPointF(5, 5)),
                                    Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                   QApplication::sendEvent(f.cxcConstant, &move);
                   EXPECT_TRUE(tip->isVisible());
                   EXPECT_EQ(tip->HintLabel()->text(),
                             "If you check, Port stay holidays are calculated by this factor. \n"
                             "This factor means holidays per 1 week.");
                   QEvent leave(QEvent::Leave);
                   QApplication::sendEvent(f.cxcConstant, &leave);
                   EXPECT_FALSE(tip->isVisible());
                   form.close();
                 }),
            mrCancel);
}

TEST_F(LaytimeTest, APortLineNoLongerValidIsRefusedWithItsMessage) {
  TtmrPortViewItem gone = PortRow(1);
  gone.ItemID.SetItemID(99);
  TtmLaytimeCalculatorForm form(owner.get(), &shell, &pages);
  EXPECT_EQ(form.ShowModal(module.get(), owner.get(), gone), mrAbort);
  // The message alone; the window was never shown.
  EXPECT_EQ(modal.Shown, QStringList{"Port is not active."});
  EXPECT_FALSE(module->LaytimeViewModel()->IsActivated());
  EXPECT_FALSE(vm->GetIsEnableUndo());
  EXPECT_EQ(PortRow(1).Port.Data.GetPortName(), "BUSAN");
}

TEST_F(LaytimeTest, TheHolidayLinksOpenThePortsInformationPage) {
  TtmLaytimeCalculatorForm form(owner.get(), &shell, &pages);
  Open(form, PortRow(1), [&](TLaytimeFrame& f) {
    EXPECT_EQ(f.mvcxlHolidays1->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(f.mvcxlHolidays2->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(f.mvcxlHolidays1->font().underline());
    QTest::mouseClick(f.mvcxlHolidays1, Qt::LeftButton);
    ASSERT_EQ(pages.Requests.size(), 1);
    EXPECT_EQ(pages.Requests[0].Kind, TtmePageKind::PortInfo);
    EXPECT_EQ(pages.Requests[0].PortName, "BUSAN");
    EXPECT_EQ(pages.Requests[0].ClientSize, QSize(700, 500));
    EXPECT_EQ(pages.Requests[0].Owner, &form);
    // A page that does not open: nothing more, the window stays.
    pages.Opens = false;
    QTest::mouseClick(f.mvcxlHolidays2, Qt::LeftButton);
    EXPECT_EQ(pages.Requests.size(), 2);
    EXPECT_TRUE(form.isVisible());
    form.close();
  });
  EXPECT_EQ(modal.Shown, QStringList{"Laytime Calculator - BUSAN (KR)"});
}

}  // namespace
}  // namespace tmtoolstest
