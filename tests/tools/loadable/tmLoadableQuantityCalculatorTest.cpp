// The loadable quantity calculator on a real sheet and its view model: both
// methods with figures worked by hand, the figure recalculated after every
// digit while the caret stays, the draft sections opening with a loss, the
// units shown in both sections, the vessel question, OK and a refused
// activation, the Enter and Tab paths and the render of both methods.

#include "tmToolsFixture.h"

#include "tools/loadable/LoadableQuantityCalculator.h"
#include "tools/loadable/tmLoadableQuantityCalculatorView.h"
#include "ui/controls/mvToolTips.h"
#include "ui/controls/tmcxControls.h"
#include "ui/viewitems/tools/tmLoadableQuantityViewType.h"
#include "viewmodel/tools/loadable/tmLoadableQuantityViewModel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace tmtoolstest {
namespace {

using TLoadableFrame = TtmLoadableQuantityCalculatorFrame;

class LoadableQuantityTest : public ToolsTest {
 protected:
  static TLoadableFrame* Frame(TtmLoadableQuantityCalculatorForm& AForm) {
    return AForm.tmLoadableQuantityCalculatorView->Frame();
  }
  // A click into the editor (its text selected), then the figure key by key.
  static void TypeInto(QLineEdit* AEdit, const QString& AText) {
    QTest::mouseClick(AEdit, Qt::LeftButton);
    ASSERT_TRUE(AEdit->hasFocus()) << AEdit->objectName().toStdString();
    Type(AText);
    Turn();
  }
  int Open(TtmLoadableQuantityCalculatorForm& AForm, const std::function<void(TLoadableFrame&)>& AActs) {
    ThenShow([&](QDialog&) { AActs(*Frame(AForm)); });
    return AForm.ShowModal(module.get(), owner.get());
  }
  // The MT method with 2,000 MT of bunkers remaining and a DWT of 58,000.
  static void WeightMethod(TLoadableFrame& f) {
    ClickBox(f.cxrMTLoadableQuantity);
    Turn();
    TypeInto(f.mvcxRemainBunkerQuantity, "2000");
    TypeInto(f.mvcxDWT, "58000");
  }
  static QStringList Texts(TLoadableFrame& f) {
    QStringList texts;
    for (QLineEdit* edit : f.findChildren<QLineEdit*>()) texts << edit->objectName() + "=" + edit->text();
    for (QAbstractButton* button : f.findChildren<QAbstractButton*>()) {
      if (button->isCheckable()) texts << button->objectName() + "=" + (button->isChecked() ? "on" : "off");
    }
    return texts;
  }
};

TEST_F(LoadableQuantityTest, GrainVolumeOverTheStowageFactor) {
  TtmLoadableQuantityCalculatorForm form(owner.get());
  EXPECT_EQ(Open(form,
                 [&](TLoadableFrame& f) {
                   // The design's defaults and the first focus.
                   EXPECT_TRUE(f.cxrGrainOrBale->isChecked());
                   EXPECT_TRUE(f.cxrGrain->isChecked());
                   EXPECT_TRUE(f.cxrCBM1->isChecked());
                   EXPECT_TRUE(f.cxrM1->isChecked());
                   EXPECT_TRUE(f.cxrTPC1->isChecked());
                   EXPECT_TRUE(f.mvcxGrainOrBale->hasFocus());
                   EXPECT_FALSE(f.mvcxDWT->isEnabled());
                   EXPECT_FALSE(f.mvcxVesselDraft->isEnabled());
                   EXPECT_EQ(f.lblHint->text(), "Select one between Grain / Bale and MT.\nPlease click vessel icon to "
                                                "import the Vessel Specification.");
                   tmtest::ExpectCleanRender(form, QStringLiteral("LoadableQuantityGrainBale"));
                   // 60,000 m3 of grain at 1.25 m3 a tonne: 60,000 / 1.25 = 48,000 t.
                   TypeInto(f.mvcxGrainOrBale, "60000");
                   Key(Qt::Key_Return);
                   EXPECT_TRUE(f.mvcxStowageFactor->hasFocus());
                   Type("1.25");
                   Turn();
                   EXPECT_EQ(f.mvcxLoadableQuantity->text(), "48,000.00");
                   // Enter in the stowage factor goes to OK.
                   Key(Qt::Key_Return);
                   EXPECT_TRUE(f.OKButton->hasFocus());
                   // The bale block has its own volume.
                   ClickBox(f.cxrBale);
                   Turn();
                   EXPECT_EQ(f.mvcxGrainOrBale->text(), "0.00");
                   EXPECT_EQ(f.mvcxLoadableQuantity->text(), "0.00");
                   ClickBox(f.cxrGrain);
                   Turn();
                   EXPECT_EQ(f.mvcxGrainOrBale->text(), "60,000.00");
                   EXPECT_EQ(f.mvcxLoadableQuantity->text(), "48,000.00");
                   // The volume's unit is one for both blocks: cubic feet chosen on
                   // the bale show the grain's 60,000 m3 as 60,000 / 0.028316846592
                   // = 2,118,880 CBF; the quantity stays.
                   ClickBox(f.cxrBale);
                   Turn();
                   ClickBox(f.cxrCBF1);
                   Turn();
                   EXPECT_TRUE(f.cxrCBF1->isChecked());
                   ClickBox(f.cxrGrain);
                   Turn();
                   EXPECT_TRUE(f.cxrCBF1->isChecked());
                   EXPECT_EQ(f.mvcxGrainOrBale->text(), "2,118,880.00");
                   EXPECT_EQ(f.mvcxLoadableQuantity->text(), "48,000.00");
                   ClickBox(f.cxrCBM1);
                   Turn();
                   form.close();
                 }),
            mrCancel);
  // 731 x 480 where the font draws 9,999,999.999 in the designed 84 pixels;
  // wider by what its two columns of figures need more.
  const TtmToolCurrencyEdit* dwt = form.tmLoadableQuantityCalculatorView->Frame()->mvcxDWT;
  EXPECT_GE(dwt->width(), std::max(84, dwt->WidthFor(TmvcxCurrencyEdit::OrdinaryFigure())));
  EXPECT_EQ(form.size(), QSize(731 + 2 * (dwt->width() - 84), 480));
  EXPECT_EQ(form.windowTitle(), "Loadable Quantity Calculator");
  EXPECT_FALSE(vm->GetIsEnableUndo());
}

TEST_F(LoadableQuantityTest, TheWeightFigureFollowsEveryDigitWhileTheCaretStays) {
  TtmLoadableQuantityCalculatorForm form(owner.get());
  Open(form, [&](TLoadableFrame& f) {
    // Switching to MT: the weight editors open, the volume closes, DWT has the focus.
    ClickBox(f.cxrMTLoadableQuantity);
    Turn();
    EXPECT_TRUE(f.mvcxDWT->hasFocus());
    EXPECT_TRUE(f.mvcxRemainBunkerQuantity->isEnabled());
    EXPECT_FALSE(f.mvcxGrainOrBale->isEnabled());
    EXPECT_FALSE(f.mvcxStowageFactor->isEnabled());
    // No loss yet: the draft sections stay closed.
    EXPECT_FALSE(f.mvcxVesselDraft->isEnabled());
    EXPECT_FALSE(f.mvcxBunkerConsumption->isEnabled());
    TypeInto(f.mvcxRemainBunkerQuantity, "2000");
    EXPECT_EQ(f.mvcxTotalLoss->text(), "2,000.00");
    EXPECT_TRUE(f.mvcxVesselDraft->isEnabled());
    EXPECT_TRUE(f.mvcxBunkerConsumption->isEnabled());
    // DWT digit by digit: 58 less 2,000 is below nothing, so 0; 58,000 less
    // 2,000 is 56,000. The typed text and the caret stay in DWT.
    QTest::mouseClick(f.mvcxDWT, Qt::LeftButton);
    Type("58");
    Turn();
    EXPECT_EQ(f.mvcxMTLodableQuantity->text(), "0.00");
    EXPECT_EQ(f.mvcxDWT->text(), "58");
    Type("000");
    Turn();
    EXPECT_EQ(f.mvcxTotalLoss->text(), "2,000.00");
    EXPECT_EQ(f.mvcxMTLodableQuantity->text(), "56,000.00");
    EXPECT_EQ(f.mvcxLoadingMTLodableQuantity->text(), "56,000.00");
    EXPECT_TRUE(f.mvcxDWT->hasFocus());
    EXPECT_EQ(f.mvcxDWT->text(), "58000");
    EXPECT_EQ(f.mvcxDWT->cursorPosition(), 5);
    // Calculated figures: pale yellow where they count, button face where
    // their method is not the chosen one.
    const auto background = [](QLineEdit* AEdit) { return AEdit->palette().color(QPalette::Disabled, QPalette::Base); };
    EXPECT_EQ(background(f.mvcxTotalLoss), kToolCalculatedColour);
    EXPECT_EQ(background(f.mvcxLoadableQuantity), f.palette().color(QPalette::Button));
    tmtest::ExpectCleanRender(form, QStringLiteral("LoadableQuantityMT"));
    form.close();
  });
}

TEST_F(LoadableQuantityTest, TheDraftsAtTheLoadingAndTheDischargingPort) {
  TtmLoadableQuantityCalculatorForm form(owner.get());
  EXPECT_EQ(Open(form,
                 [&](TLoadableFrame& f) {
                   WeightMethod(f);
                   // Summer draft 12.8 m, 12.0 m at the loading port, 60 t a cm (6,000 t
                   // a metre): 0.8 x 6,000 = 4,800 t lost, 56,000 - 4,800 = 51,200 t.
                   TypeInto(f.mvcxVesselDraft, "12.8");
                   TypeInto(f.mvcxLoadingPortDraft, "12.0");
                   TypeInto(f.mvcxLoadingTonnage, "60");
                   EXPECT_EQ(f.mvcxLoadingDraftLossQuantity->text(), "4,800.00");
                   EXPECT_EQ(f.mvcxLoadingLoadableQuantity->text(), "51,200.00");
                   // 30 t of bunkers and 10 t of water a day for 5 days: 200 t used on
                   // passage; 11.0 m at the discharging port: 1.8 x 6,000 = 10,800 t
                   // lost; 56,000 + 200 - 10,800 = 45,400 t.
                   TypeInto(f.mvcxBunkerConsumption, "30");
                   TypeInto(f.mvcxFreshWaterConsumption, "10");
                   TypeInto(f.mvcxSeaDaysTotal, "5");
                   TypeInto(f.mvcxDischargingPortDraft, "11.0");
                   TypeInto(f.mvcxDischargingTonnage, "60");
                   EXPECT_EQ(f.mvcxConsumingQuantity->text(), "200.00");
                   EXPECT_EQ(f.mvcxDischargingDraftLossQuantity->text(), "10,800.00");
                   EXPECT_EQ(f.mvcxDischargingLoadableQuantity->text(), "45,400.00");
                   // The loading-port draft in feet, in both sections: 12.0 / 0.3048 = 39.37.
                   EXPECT_EQ(f.mvcxDisLoadingPortDraft->text(), "12.00");
                   ClickBox(f.cxrF2);
                   Turn();
                   EXPECT_TRUE(f.cxrF2->isChecked());
                   EXPECT_TRUE(f.cxrF3->isChecked());
                   EXPECT_EQ(f.mvcxLoadingPortDraft->text(), "39.37");
                   EXPECT_EQ(f.mvcxDisLoadingPortDraft->text(), "39.37");
                   // The figures stay as they were.
                   EXPECT_EQ(f.mvcxDischargingLoadableQuantity->text(), "45,400.00");
                   // No to the vessel question changes nothing.
                   const QStringList before = Texts(f);
                   modal.ThenPress(QStringLiteral("No"));
                   QTest::mouseClick(f.mvcxVesselSync, Qt::LeftButton);
                   Turn();
                   EXPECT_EQ(Texts(f), before);
                   QTest::mouseClick(f.OKButton, Qt::LeftButton);
                 }),
            mrOk);
  ASSERT_EQ(modal.Shown.size(), 2);
  EXPECT_EQ(modal.Shown[0], "Loadable Quantity Calculator");
  EXPECT_EQ(modal.Shown[1].simplified(), "Current vessel data will be applied to this calculator. Do you agree?");
  EXPECT_FALSE(module->LoadableQuantityViewModel()->IsActivated());
  // What the workbook window does on OK: the sheet's quantity is the MT
  // method's discharging quantity.
  vm->Refresh(true);
  Turn();
  const TtmrLoadableQuantityViewSet quantity = vm->GetLoadableQuantity();
  EXPECT_EQ(quantity.Value.GetFloatText(2), "45,400.00");
  EXPECT_EQ(quantity.UnitType.GetString(), "MT");
  EXPECT_EQ(tmtest::UndoHints(vm), QList<QString>{"Loadable Quantity Calculator"});
}

TEST_F(LoadableQuantityTest, YesToTheVesselQuestionBringsTheSheetsVesselBack) {
  rig.Vessels.SetService(&rig.VesselService);
  // The sheet's vessel: 52,000 t deadweight on a 12.5 m draft.
  TtmrVesselSectionData vessel = vm->GetSheetModel()->VesselSectionData();
  vessel.DWT = 52000;
  vessel.Draft.UnitType = 18;
  vessel.Draft.Value = 12.5;
  ASSERT_TRUE(vm->GetSheetModel()->SetVesselSectionData(vessel));
  TtmLoadableQuantityCalculatorForm form(owner.get());
  Open(form, [&](TLoadableFrame& f) {
    // The button explains itself in the window's tip.
    auto* tip = form.findChild<TmvToolTips*>(QStringLiteral("mvToolTips"));
    ASSERT_NE(tip, nullptr);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), f.mvcxVesselSync->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.mvcxVesselSync, &move);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->HintLabel()->text(), "Apply vessel data");
    // The calculator opens with the sheet's vessel; the user types over it.
    ClickBox(f.cxrMTLoadableQuantity);
    Turn();
    EXPECT_EQ(f.mvcxDWT->text(), "52000.00");
    EXPECT_EQ(f.mvcxVesselDraft->text(), "12.50");
    TypeInto(f.mvcxRemainBunkerQuantity, "2000");
    QTest::mouseClick(f.mvcxDWT, Qt::LeftButton);
    Key(Qt::Key_End);
    for (int i = 0; i < 8; ++i) Key(Qt::Key_Backspace);
    Type("60000");
    Turn();
    EXPECT_EQ(f.mvcxMTLodableQuantity->text(), "58,000.00");
    // Yes puts the sheet's vessel in again: 52,000 - 2,000 = 50,000.
    modal.ThenPress(QStringLiteral("Yes"));
    QTest::mouseClick(f.mvcxVesselSync, Qt::LeftButton);
    Turn();
    EXPECT_EQ(f.mvcxDWT->text(), "52,000.00");
    EXPECT_EQ(f.mvcxMTLodableQuantity->text(), "50,000.00");
    EXPECT_EQ(f.mvcxVesselDraft->text(), "12.50");
    form.close();
  });
  EXPECT_EQ(modal.Shown.size(), 2);
}

TEST_F(LoadableQuantityTest, EnterAndTabStayInsideTheWindow) {
  TtmLoadableQuantityCalculatorForm form(owner.get());
  Open(form, [&](TLoadableFrame& f) {
    // Grain / Bale: Tab from the stowage factor to OK.
    QTest::mouseClick(f.mvcxStowageFactor, Qt::LeftButton);
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.OKButton);
    // MT without a loss: Enter and Tab past "Others" go to OK.
    ClickBox(f.cxrMTLoadableQuantity);
    Turn();
    for (QLineEdit* edit : {f.mvcxRemainBunkerQuantity, f.mvcxUnpumpableBallast, f.mvcxFreshWater,
                            f.mvcxSAGAndHOG, f.mvcxConstant, f.mvcxOthers}) {
      Key(Qt::Key_Return);
      EXPECT_EQ(QApplication::focusWidget(), edit) << edit->objectName().toStdString();
    }
    Key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.OKButton);
    QTest::mouseClick(f.mvcxOthers, Qt::LeftButton);
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.OKButton);
    // With a loss the drafts come next, and the chain ends on OK.
    TypeInto(f.mvcxOthers, "100");
    Key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.mvcxVesselDraft);
    QTest::mouseClick(f.mvcxOthers, Qt::LeftButton);
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.mvcxVesselDraft);
    for (QLineEdit* edit : {f.mvcxLoadingPortDraft, f.mvcxLoadingTonnage, f.mvcxBunkerConsumption,
                            f.mvcxFreshWaterConsumption, f.mvcxSeaDaysTotal, f.mvcxDischargingPortDraft,
                            f.mvcxDischargingTonnage}) {
      Key(Qt::Key_Return);
      EXPECT_EQ(QApplication::focusWidget(), edit) << edit->objectName().toStdString();
    }
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.OKButton);
    // A weight row's Right neighbour is the discharging editor of its row.
    QTest::mouseClick(f.mvcxDWT, Qt::LeftButton);
    Key(Qt::Key_End);
    Key(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), f.mvcxBunkerConsumption);
    form.close();
  });
}

TEST_F(LoadableQuantityTest, ARefusedActivationGivesNoneAndShowsNothing) {
  TtmLoadableQuantityViewModel* calculator = module->LoadableQuantityViewModel();
  calculator->SetSheetViewModel(nullptr);
  TtmLoadableQuantityCalculatorForm form(owner.get());
  EXPECT_EQ(form.ShowModal(module.get(), owner.get()), mrNone);
  EXPECT_TRUE(modal.Shown.isEmpty());
  EXPECT_FALSE(GlobalError.IsError());
  calculator->SetSheetViewModel(vm);
  EXPECT_FALSE(calculator->IsActivated());
}

}  // namespace
}  // namespace tmtoolstest
