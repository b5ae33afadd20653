#pragma once

// The sheet at its limits, made the same way by every benchmark that edits one: 22 port
// rows (a ballast port, 20 called ports, the margin row) and 20 cargoes, filled through
// the sheet view model and its sheet model in one committed bracket.

#include "model/tmSheetModel.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"

#include <QStringList>

namespace tmbench {

// APorts names the 21 ports of the rotation (ballast port first). False unless the sheet
// ends with 22 port rows and 20 cargoes.
inline bool FillToLimits(TtmSheetViewModel& AViewModel, TtmSheetModel& ASheet, const QStringList& APorts) {
  if (APorts.size() < 21 || !AViewModel.Full() || !AViewModel.BeginUpdate()) return false;
  for (int i = 0; i < 21; ++i) {
    TtmrPortItemData item = ASheet.GetPortItemData(i);
    item.Port.Name = APorts[i];
    item.PortType = i == 0 ? TtmePortType::tmePtBallast
                           : (i <= 10 ? TtmePortType::tmePtLoading : TtmePortType::tmePtDischarging);
    item.Distance.Total.Modify = 1000 + 10 * i;
    item.Speed.Full = 13;
    item.Rate = 5000;
    ASheet.SetPortItemData(i, item);
  }
  for (int i = 0; i < 20; ++i) {
    TtmrCargoItemData cargo = ASheet.GetCargoItemData(i);
    cargo.Account = QStringLiteral("ACCOUNT%1").arg(i);
    cargo.Quantity = {1000.0 + i, 66};
    cargo.Freight = 20;
    ASheet.SetCargoItemData(i, cargo);
  }
  return AViewModel.EndUpdate(true) && ASheet.PortItemListCount() == 22 &&
         ASheet.CargoItemListCount() == 20;
}

}  // namespace tmbench
