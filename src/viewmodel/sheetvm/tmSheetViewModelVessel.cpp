// The vessel speed sets, brokerage and C/E/V sets of the sheet view model.

#include "model/tmSheetModel.h"
#include "ui/viewitems/core/tmVesselViewType.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "viewmodel/sheet/speed/tmSheetExpenseLumpSumHandlers.h"
#include "viewmodel/sheet/speed/tmSheetVesselSpeedHandler.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/tmViewModelAssert.h"

namespace {

void CheckSpeedType(TtmeSpeedType ASpeedType) {
  // Only the default value is refused here; other speed types pass, which is wider than the check
  // used for the consumption sets.
  tmViewModelAssert(ASpeedType != TtmeSpeedType::tmeStDefaultSpeed,
                    QStringLiteral("SpeedType is not set!"));
}

}  // namespace

void TtmSheetViewModel::GetVesselSpeedSet(TtmeSpeedType ASpeedType, TtmrVesselSpeedViewSet& ASet) {
  // The check runs before the bracket, so a call without a speed type does not reach the handler.
  CheckSpeedType(ASpeedType);
  TtmrVesselSpeedViewSet empty;
  empty.Init();
  // ASet is replaced as a whole. Without a sheet model the caller gets an initialised empty set,
  // not the values it passed in.
  ASet = ReadBracket<TtmrVesselSpeedViewSet>(
      empty, [&] { return FVesselSpeedHandler->GetSpeedSet(ASpeedType); });
}

void TtmSheetViewModel::SetVesselSpeedSet(TtmeSpeedType ASpeedType,
                                          const TtmrVesselSpeedViewSet& ASet) {
  CheckSpeedType(ASpeedType);
  Log(QStringLiteral("SetVesselSpeedSet: %1").arg(ASet.ToString()));
  // The set goes to the handler complete; no IsChanged flag is tested at this level.
  EditBracket(true, [&] { FVesselSpeedHandler->SetSpeedSet(ASpeedType, ASet); });
}

TtmrBrokerageViewSet TtmSheetViewModel::GetBrokerageDataSet() {
  TtmrBrokerageViewSet empty;
  empty.Init();
  return ReadBracket<TtmrBrokerageViewSet>(empty, [this] { return FBrokerageHandler->DataSet(); });
}

void TtmSheetViewModel::SetBrokerageDataSet(const TtmrBrokerageViewSet& AValue) {
  Log(QStringLiteral("SetBrokerageDataSet: %1").arg(AValue.ToString()));
  // True asks for a calculation at the commit, unlike undo and redo, which restore figures already
  // calculated.
  EditBracket(true, [&] { FBrokerageHandler->SetDataSet(AValue); });
}

TtmrCEVViewSet TtmSheetViewModel::GetCevDataSet() {
  TtmrCEVViewSet empty;
  empty.Init();
  // Like the brokerage set, this one is built from the initialised fallback when no sheet can be
  // read.
  return ReadBracket<TtmrCEVViewSet>(empty, [this] { return FCevHandler->DataSet(); });
}

void TtmSheetViewModel::SetCevDataSet(const TtmrCEVViewSet& AValue) {
  Log(QStringLiteral("SetCEVDataSet: %1").arg(AValue.ToString()));
  EditBracket(true, [&] { FCevHandler->SetDataSet(AValue); });
}
