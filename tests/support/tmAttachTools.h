#pragma once

// Attaches a set of ten tool models (real ones or stand-ins, any struct with the
// members named after the sheet model's tool properties) to a sheet model, as the
// workbook's data module does: each attachment registers the sheet model's handler
// and feeds the tool.

#include "model/tmSheetModel.h"

namespace tmtest {

template <typename TTools>
void AttachTools(TTools& ATools, TtmSheetModel& AModel) {
  AModel.SetLoadableQuantity(&ATools.LoadableQuantity);
  AModel.SetLinerTerm(&ATools.LinerTerm);
  AModel.SetLayTime(&ATools.LayTime);
  AModel.SetPortCharge(&ATools.PortCharge);
  AModel.SetOtherExpense(&ATools.OtherExpense);
  AModel.SetAnalysis(&ATools.Analysis);
  AModel.SetBunkerSimulator(&ATools.BunkerSimulator);
  AModel.SetFreightSimulator(&ATools.FreightSimulator);
  AModel.SetCBaseSimulator(&ATools.CBaseSimulator);
  AModel.SetInteractionSimulator(&ATools.InteractionSimulator);
}

}  // namespace tmtest
