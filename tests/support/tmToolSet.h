/*
 * Keeps each tool model beside the service it works with, so that a test can own them all as one
 * object. Making the object connects nothing: AttachTo gives the models their services and then
 * hands the set to the sheet model. A test that needs just the services can take their addresses
 * and leave AttachTo out.
 */
#pragma once

// The ten real tool models of a workbook window with their services, wired to a sheet
// model as the workbook's data module does.

#include "model/tmSheetModel.h"
#include "model/tools/tmAnalysisModel.h"
#include "model/tools/tmCalculatorModel.h"
#include "model/tools/tmSimulatorModel.h"
#include "tmAttachTools.h"

namespace tmtest {

// Members are destroyed in reverse order, so the services, declared first, outlive the models that
// were given their addresses.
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

  // The models get addresses of members of this same object, so it has to stay in place while they
  // are in use.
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
    AttachTools(*this, AModel);
  }
};

}  // namespace tmtest
