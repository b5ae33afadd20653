/*
 * Keeps services and models side by side as plain members and links them in one call. AttachTo
 * first gives each model its own service and then hands the models to the sheet model, so no tool
 * is registered there without a service. Everything is passed as the address of a member, so the
 * set has to stay alive and at one place in memory while the sheet model works with the tools.
 */
#pragma once

// The ten tool models of a workbook window with their services, wired to a sheet model
// as the workbook's data module does.

#include "model/tmSheetModel.h"
#include "model/tools/tmAnalysisModel.h"
#include "model/tools/tmCalculatorModel.h"
#include "model/tools/tmSimulatorModel.h"

namespace tmToolTest {

// Services are declared before the models because members are destroyed in reverse order: the
// models go first, while the services they were given still exist.
struct ToolSet {
  TtmLoadableQuantityService LoadableQuantityService;
  TtmLinerTermService LinerTermService;
  TtmLayTimeService LayTimeService;
  TtmPortChargeService PortChargeService;
  TtmOtherExpenseService OtherExpenseService;
  TtmAnalysisService AnalysisService;
  TtmBunkerSimulatorService BunkerSimulatorService;
  TtmFreightSimulatorService FreightSimulatorService;
  TtmCBaseSimulatorService CBaseSimulatorService;
  TtmInteractionSimulatorService InteractionSimulatorService;

  TtmLoadableQuantityModel LoadableQuantity;
  TtmLinerTermModel LinerTerm;
  TtmLayTimeModel LayTime;
  TtmPortChargeModel PortCharge;
  TtmOtherExpenseModel OtherExpense;
  TtmAnalysisModel Analysis;
  TtmBunkerSimulatorModel BunkerSimulator;
  TtmFreightSimulatorModel FreightSimulator;
  TtmCBaseSimulatorModel CBaseSimulator;
  TtmInteractionSimulatorModel InteractionSimulator;

  // A further tool needs a line in both halves: its service here, its registration below.
  void AttachTo(TtmSheetModel& AModel) {
    LoadableQuantity.SetService(&LoadableQuantityService);
    LinerTerm.SetService(&LinerTermService);
    LayTime.SetService(&LayTimeService);
    PortCharge.SetService(&PortChargeService);
    OtherExpense.SetService(&OtherExpenseService);
    Analysis.SetService(&AnalysisService);
    BunkerSimulator.SetService(&BunkerSimulatorService);
    FreightSimulator.SetService(&FreightSimulatorService);
    CBaseSimulator.SetService(&CBaseSimulatorService);
    InteractionSimulator.SetService(&InteractionSimulatorService);
    AModel.SetLoadableQuantity(&LoadableQuantity);
    AModel.SetLinerTerm(&LinerTerm);
    AModel.SetLayTime(&LayTime);
    AModel.SetPortCharge(&PortCharge);
    AModel.SetOtherExpense(&OtherExpense);
    AModel.SetAnalysis(&Analysis);
    AModel.SetBunkerSimulator(&BunkerSimulator);
    AModel.SetFreightSimulator(&FreightSimulator);
    AModel.SetCBaseSimulator(&CBaseSimulator);
    AModel.SetInteractionSimulator(&InteractionSimulator);
  }
};

}  // namespace tmToolTest
