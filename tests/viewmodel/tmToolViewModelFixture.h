#pragma once

// The tool view models of a workbook window over the sheet view model fixture:
// each linked to its real tool model (fed by the real sheet model) and to the sheet
// view model, as the per-workbook data module links them.

#include "model/tools/tmAnalysisModel.h"
#include "model/tools/tmCalculatorModel.h"
#include "model/tools/tmSimulatorModel.h"
#include "viewmodel/tools/tmAnalysisViewModel.h"
#include "viewmodel/tools/tmCbaseSimulatorViewModel.h"
#include "viewmodel/tools/tmFreightSimulatorViewModel.h"
#include "viewmodel/tools/tmInteractiveCalculatorViewModel.h"
#include "viewmodel/tools/tmLaytimeViewModel.h"
#include "viewmodel/tools/tmLinerTermViewModel.h"
#include "viewmodel/tools/tmOtherExpenseViewModel.h"
#include "viewmodel/tools/tmPortChargeViewModel.h"

#include "tmSheetViewModelFixture.h"

namespace tmtest {

class ToolViewModelTest : public SheetViewModelTest {
 protected:
  void SetUp() override {
    SheetViewModelTest::SetUp();
    Relink();
  }

 public:
  // Every tool view model linked to its tool model and the sheet view model.
  void Relink() {
    linerTerm.SetSheetViewModel(&vm);
    linerTerm.SetLinerTermModel(&tools.LinerTerm);
    cbase.SetSheetViewModel(&vm);
    cbase.SetCbaseSimulatorModel(&tools.CBaseSimulator);
    freight.SetSheetViewModel(&vm);
    freight.SetFreightSimulatorModel(&tools.FreightSimulator);
    analysis.SetSheetViewModel(&vm);
    analysis.SetAnalysisModel(&tools.Analysis);
    portCharge.SetSheetViewModel(&vm);
    portCharge.SetPortChargeModel(&tools.PortCharge);
    otherExpense.SetSheetViewModel(&vm);
    otherExpense.SetOtherExpenseModel(&tools.OtherExpense);
    laytime.SetSheetViewModel(&vm);
    laytime.SetLaytimeModel(&tools.LayTime);
    calculator.SetSheetViewModel(&vm);
    calculator.SetInteractiveCalculatorModel(&tools.InteractionSimulator);
  }

  // A new workbook with the sample estimate on the active sheet.
  void SampleSheet() {
    NewAndActivate();
    ASSERT_TRUE(vm.LoadSample());
  }

  TtmLinerTermViewModel linerTerm;
  TtmCbaseSimulatorViewModel cbase;
  TtmFreightSimulatorViewModel freight;
  TtmAnalysisViewModel analysis;
  TtmInteractiveCalculatorViewModel calculator;
  TtmPortChargeViewModel portCharge;
  TtmOtherExpenseViewModel otherExpense;
  TtmLaytimeViewModel laytime;
};

}  // namespace tmtest
