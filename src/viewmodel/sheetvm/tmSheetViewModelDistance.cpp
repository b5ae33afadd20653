// The distance commands and the routing options of the sheet view model.

#include "common/runtime/tmError.h"
#include "common/types/tmUserMessage.h"
#include "model/tmSheetModel.h"
#include "ui/viewitems/core/tmPortViewType.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "viewmodel/sheet/distance/tmSheetPortDistanceHandler.h"
#include "viewmodel/sheet/tmSheetPortRotationHandler.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"

namespace {

// Get Distance and To Distance need a route of at least two ports.
bool HasTwoValidPorts(const TtmSheetPortRotationHandler* APortHandler) {
  // One valid port gives no leg to measure, so counts of 0 and 1 are refused. The reason is left
  // in GlobalError beside the false result.
  if (APortHandler->GetValidPortCount() >= 2) return true;
  GlobalError = ErrFewValidPortCountForGetDistance;
  return false;
}

}  // namespace

// Two checks stand before the distance handler: the number of valid ports, then the malformed-port
// flag. AIsNotEnoughPortItemCapacity is only passed through to the handler, so after an early
// refusal it still holds what the caller put in.
bool TtmSheetViewModel::ExecuteGetDistance(bool& AIsNotEnoughPortItemCapacity) {
  Log(QStringLiteral("Execute GetDistance"));
  return OperationBracket(true, [&] {
    if (!HasTwoValidPorts(FPortHandler)) return false;
    // The totals come with the rows: reading a row brings them up to date.
    TtmrPortViewItem row;
    // The row itself is thrown away. Without this read the flag tested next could still describe
    // the ports as they were before the last edit.
    FPortHandler->GetItem(0, row);
    if (FPortHandler->ResultSet().IsMalformedPort) {
      // Passing the port count is not enough: while the result set is flagged as malformed, the
      // command stops here with a warning.
      GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElWarn,
                           TtmUserMessage::MsgCannotExecuteGetDistanceWithInvalidPort());
      return false;
    }
    return FPortDistanceHandler->ExecuteGetDistance(AIsNotEnoughPortItemCapacity);
  });
}

bool TtmSheetViewModel::ExecuteToDistance() {
  Log(QStringLiteral("Execute ToDistance"));
  return OperationBracket(true, [&] {
    // The short circuit keeps the distance handler from being called with fewer than two valid
    // ports.
    return HasTwoValidPorts(FPortHandler) && FPortDistanceHandler->ExecuteToDistance();
  });
}

bool TtmSheetViewModel::ExecuteFromDistance(const QString& ARDMLPath,
                                            bool& AIsNotEnoughPortItemCapacity) {
  Log(QStringLiteral("Execute FromDistance [%1]").arg(ARDMLPath));
  return OperationBracket(true, [&] {
    // There is no minimum port count here, so this command also runs on a sheet with no valid port
    // yet.
    return FPortDistanceHandler->ExecuteFromDistance(ARDMLPath, AIsNotEnoughPortItemCapacity);
  });
}

TtmrNavigationOptionViewSet TtmSheetViewModel::GetNavigationOptionSet() {
  TtmrNavigationOptionViewSet empty;
  empty.Init();
  // The initialised set is the fallback that the bracket returns when there is no sheet model to
  // read.
  return ReadBracket<TtmrNavigationOptionViewSet>(
      empty, [this] { return FPortDistanceHandler->GetNavigationOptionSet(); });
}

void TtmSheetViewModel::SetNavigationOptionSet(const TtmrNavigationOptionViewSet& AValue) {
  Log(QStringLiteral("Set NavigationOption [%1]").arg(AValue.ToString()));
  EditBracket(true, [&] { FPortDistanceHandler->SetNavigationOptionSet(AValue); });
}

TtmrViewSet TtmSheetViewModel::GetRouteOptionSet() {
  TtmrViewSet empty;
  empty.Init();
  return ReadBracket<TtmrViewSet>(empty,
                                  [this] { return FPortDistanceHandler->GetRouteOptionSet(); });
}

void TtmSheetViewModel::SetRouteOptionSet(const TtmrViewSet& AValue) {
  Log(QStringLiteral("Set RouteOption [%1]").arg(AValue.ToString()));
  EditBracket(true, [&] { FPortDistanceHandler->SetRouteOptionSet(AValue); });
}

TtmrSecaOptionViewSet TtmSheetViewModel::GetSECAOptionSet() {
  TtmrSecaOptionViewSet empty;
  empty.Init();
  return ReadBracket<TtmrSecaOptionViewSet>(
      empty, [this] { return FPortDistanceHandler->GetSECAOptionSet(); });
}

void TtmSheetViewModel::SetSECAOptionSet(const TtmrSecaOptionViewSet& AValue) {
  Log(QStringLiteral("Set SECAOption [%1]").arg(AValue.ToString()));
  // An OperationBracket rather than the EditBracket of the other option setters, because the
  // recalculation can fail and its false has to reach the bracket. The method is void, so the
  // caller does not get that result.
  OperationBracket(true, [&] {
    FPortDistanceHandler->SetSECAOptionSet(AValue);
    // The order matters: the options are stored first, the ports then reload their ECA data under
    // them, and the distances are calculated last.
    FPortHandler->ReloadPortECA();
    // Distances measured against the old zones are recalculated; a failure drops
    // the option change with them.
    if (!FSheetModel->IsExistDistanceData()) return true;
    // A sheet without distance data has already left with true, which keeps the option change.
    return FSheetModel->CalculateDistance();
  });
}
