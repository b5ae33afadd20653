/*
 * Carries the next port's shown date over the clearing of the first port. ProcessPortItemClear has
 * to run before the clear and ProcessPortItemCleared after it, with the saved row and a flag as
 * the state between them.
 */
#include "viewmodel/sheet/rowinit/tmSheetPortItemDateHandler.h"

#include "viewmodel/sheet/tmSheetPortRotationHandler.h"
#include "viewmodel/tmViewModel.h"

namespace {

bool IsShownDate(const QString& AText) {
  return !AText.isEmpty() && AText != QLatin1String("Invalid Date");
}

}  // namespace

TtmSheetPortItemDateHandler::TtmSheetPortItemDateHandler(TtmSheetCustomViewModel* AViewModel,
                                                         TtmSheetPortRotationHandler* APortHandler)
    : TtmViewModelHandler(AViewModel), FViewModel(AViewModel), FPortHandler(APortHandler) {
  FSavedSecondItem.Init();
}

void TtmSheetPortItemDateHandler::ProcessPortItemClear(int APortIndex, bool&) {
  // Reset first, so a row saved for an earlier clear that never completed is not written back
  // later.
  FRequiredRestoreArrivalTime = false;
  int next = -1;
  if (!FPortHandler->IsFirstValidPort(APortIndex) ||
      !FPortHandler->GetNextValidPortIndex(APortIndex, next)) {
    return;
  }
  TtmrPortViewItem item;
  FPortHandler->GetItem(next, item);
  if (IsShownDate(item.ArrivalString) && IsShownDate(item.DepartureString)) {
    FSavedSecondItem = item;
    FRequiredRestoreArrivalTime = true;
  }
}

void TtmSheetPortItemDateHandler::ProcessPortItemCleared(int) {
  if (!FRequiredRestoreArrivalTime) return;
  FRequiredRestoreArrivalTime = false;
  // Marking a single cell as changed makes SetItem store that date as the entered one.
  if (FSavedSecondItem.PortType.GetPortType() == TtmePortType::tmePtBallast) {
    FSavedSecondItem.Departure.IsChanged = true;
  } else {
    FSavedSecondItem.Arrival.IsChanged = true;
  }
  FPortHandler->SetItem(FSavedSecondItem.ItemID.GetItemID(), FSavedSecondItem);
}
