/*
 * Runs the sheet's distance commands and carries its navigation, route and ECA options between the
 * sheet model and their view sets. Get Distance and From Distance are chains of steps that end at
 * the first one returning false. Both take the route from the sheet model as a list of port names,
 * write the names the rotation lacks as rows through the port handler, and then have the model
 * calculate the distances. The names are matched with the rows by position, so the rows must be
 * compacted first. FIsInsertingCanal is raised while such rows are written, so that other code can
 * tell these writes from a user's edit.
 */
#include "viewmodel/sheet/distance/tmSheetPortDistanceHandler.h"

#include "common/runtime/tmError.h"
#include "common/types/tmmvType.h"
#include "model/tmSheetModel.h"
#include "platform/tmAnsiCodePage.h"
#include "ui/viewitems/core/tmPortViewType.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "viewmodel/sheet/portrows/tmPortRowsShared.h"
#include "viewmodel/sheet/speed/tmSheetVesselSpeedHandler.h"
#include "viewmodel/sheet/tmSheetCargoHandler.h"
#include "viewmodel/sheet/tmSheetPortRotationHandler.h"
#include "viewmodel/tmViewModel.h"

#include <cstring>

using namespace tmPortRows;

namespace {

// Whether a flag is raised and cleared again whatever happens in between.
class TInsertingCanalScope {
 public:
  // The destructor writes false instead of restoring an earlier value, so two scopes on the same
  // flag must not nest: the inner one would clear it too early. InsertCanalItems and
  // FillEmptyRotation each open one, and neither calls the other.
  explicit TInsertingCanalScope(bool& AFlag) : FFlag(AFlag) { FFlag = true; }
  ~TInsertingCanalScope() { FFlag = false; }
  // A copy would clear the flag when it is destroyed, while the first scope is still open.
  TInsertingCanalScope(const TInsertingCanalScope&) = delete;
  TInsertingCanalScope& operator=(const TInsertingCanalScope&) = delete;

 private:
  bool& FFlag;
};

QString TableName(const _PTD_PORT& APort) {
  // The search is bounded by the field: a name that fills all of it has no closing zero, and its
  // length is then the size of the field.
  const void* end = std::memchr(APort.Name, 0, sizeof(APort.Name));
  const qsizetype length =
      end ? qsizetype(static_cast<const char*>(end) - APort.Name) : qsizetype(sizeof(APort.Name));
  return tmplatform::AnsiToString(QByteArrayView(APort.Name, length));
}

// Only case is ignored; a different space or bracket makes two names differ, and InsertCanalItems
// would then insert a row.
bool SameName(const QString& A, const QString& B) {
  return A.compare(B, Qt::CaseInsensitive) == 0;
}

// A row item that writes nothing until cells are marked changed.
TtmrPortViewItem NewRowItem(int AIndex) {
  TtmrPortViewItem row;
  row.Init(AIndex);
  return row;
}

}  // namespace

// The text is built at the first call and kept, so the returned reference stays valid after the
// call. The two names below work the same way.
const QString& TtmSheetPortDistanceHandler::SuezCanalName() {
  static const QString name = QStringLiteral("SUEZ CANAL (RP)");
  return name;
}

const QString& TtmSheetPortDistanceHandler::PanamaCanalName() {
  static const QString name = QStringLiteral("PANAMA CANAL (RP)");
  return name;
}

const QString& TtmSheetPortDistanceHandler::KielCanalName() {
  static const QString name = QStringLiteral("KIEL CANAL (RP)");
  return name;
}

// The pointers are kept without taking ownership and are used without a null test, so the view
// model and the three handlers must exist for as long as commands run.
TtmSheetPortDistanceHandler::TtmSheetPortDistanceHandler(
    TtmSheetCustomViewModel* AViewModel, TtmSheetVesselSpeedHandler* AVesselSpeedHandler,
    TtmSheetCargoHandler* ACargoHandler, TtmSheetPortRotationHandler* APortHandler)
    : TtmViewModelHandler(AViewModel),
      FViewModel(AViewModel),
      FVesselSpeedHandler(AVesselSpeedHandler),
      FCargoHandler(ACargoHandler),
      FPortHandler(APortHandler) {}

// Any speed type other than economic counts as full speed.
bool TtmSheetPortDistanceHandler::IsEconomicSpeedMode() const {
  return FViewModel->GetSheetModel()->VesselSectionData().SpeedType ==
         TtmeSpeedType::tmeStEconomic;
}

QStringList TtmSheetPortDistanceHandler::GetRoutePortList(bool AIsWithCanal) const {
  TtmrCanal filter;
  // The option flags are read at each call, so a changed canal option takes effect with the next
  // list.
  if (AIsWithCanal) {
    const TtmrCanalOption canals = OptionsOf(FViewModel).CanalOption;
    filter.IsSuez = canals.IsApplySuezCanal;
    filter.IsPanama = canals.IsApplyPanamaCanal;
    filter.IsKiel = canals.IsApplyKielCanal;
  }
  // Route names are replaced by the port table's spelling before they are compared with the rows.
  // Without a port model an empty string stands in for each name, so the list keeps its length and
  // its positions.
  const TtmPortModel* ports = PortModelOf(FViewModel);
  QStringList names;
  for (const QString& name : FViewModel->GetSheetModel()->GetRoutePortList(filter)) {
    names << (ports ? TableName(ports->GetPort(name)) : QString());
  }
  return names;
}

// Get Distance -----------------------------------------------------------------------

bool TtmSheetPortDistanceHandler::ExecuteGetDistance(bool& AIsNotEnoughPortItemCapacity) {
  // The order matters: the communicated route decides which canal rows are inserted, and the legs
  // are calculated when those rows stand. The capacity flag is first written in InsertCanalItems,
  // so a failure before that step leaves the caller's value as it was.
  TtmSheetModel* model = FViewModel->GetSheetModel();
  // No empty rows between ports: the request and the canal rows follow the rows.
  if (!FCargoHandler->CompactItems(true)) return false;
  if (!FPortHandler->CompactItems(false)) return false;
  if (!model->CommunicateDistance()) return false;
  if (!InsertCanalItems(AIsNotEnoughPortItemCapacity)) return false;
  if (!model->CalculateDistance()) return false;
  FPortHandler->ValidateItems(false);
  return FPortHandler->CompactItems(true);
}

bool TtmSheetPortDistanceHandler::ExecuteToDistance() {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  // Tested before the compaction, so that without distance data the rows stay as they are and only
  // the error is set.
  if (!model->IsExistDistanceData()) {
    GlobalError = ErrGetDistance;
    return false;
  }
  FCargoHandler->CompactItems(true);
  FPortHandler->CompactItems(true);
  return model->ToDistance();
}

// Canal rows -------------------------------------------------------------------------

bool TtmSheetPortDistanceHandler::InsertCanalItems(bool& AIsNotEnoughPortItemCapacity) {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  // The loop below compares row i with name i, so a gap between ports would shift every later
  // comparison.
  if (!FPortHandler->CompactItems(false)) return false;
  AIsNotEnoughPortItemCapacity = false;
  QStringList names = GetRoutePortList(true);
  // A route of 6 names over 4 valid ports gives 2 rows to add. When the rotation already holds as
  // many ports as the route has names, the result is 0 and no row is written.
  const int addCount = int(names.size()) - FPortHandler->GetValidPortCount();
  if (addCount > 0) {
    if (FPortHandler->IsSufficientPortItemCapacity(addCount)) {
      TInsertingCanalScope inserting(FIsInsertingCanal);
      // List position and row number line up: an empty Ballast row counts as a
      // position.
      if (!FPortHandler->IsValidPort(0)) names.prepend(QString());
      const int count = int(names.size());
      // Rows A, B, C against the names A, SUEZ CANAL (RP), B, C: row 0 matches, row 1 differs and
      // the canal is inserted there. B has then moved to row 2 and C to row 3, where both match.
      // The row name must be read afresh in each pass because of this shift.
      for (int i = 0; i < count; ++i) {
        const QString rowName = model->GetPortItemData(i).Port.Name;
        if (SameName(rowName, names.at(i))) continue;
        if (!InsertCanalItem(i, names.at(i))) return false;
      }
    } else {
      AIsNotEnoughPortItemCapacity = true;
    }
  }
  // Reached also when no row was missing or there was no room for the rows; the model is given the
  // passed canals in each of these cases.
  return model->InsertCanalDistance(model->PassCanal());
}

bool TtmSheetPortDistanceHandler::InsertCanalItem(int AIndex, const QString& AName) {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  const TtmPortModel* ports = PortModelOf(FViewModel);
  const bool isEconomic = IsEconomicSpeedMode();
  // The port the vessel reaches through the canal; its leg is split in two.
  const TtmrPortItemData reached = model->GetPortItemData(AIndex);
  // The reached port was copied before this call because the insertion moves it from AIndex to
  // AIndex + 1; from here on AIndex is the canal's row.
  if (!FPortHandler->InsertItem(AIndex, false)) return false;

  TtmrPortViewItem portRow = NewRowItem(AIndex);
  if (ports) portRow.Port.Data.Assign(ports->GetPort(AName), true);
  portRow.Port.IsChanged = true;
  // The port is written on its own first. The second item, row, leaves its Port cell unmarked, so
  // the later write adds the other cells without touching the name.
  FPortHandler->SetItem(AIndex, portRow);

  TtmrPortViewItem row = NewRowItem(AIndex);
  row.PortType.SetPortType(FPortHandler->GetExpectedPortType(AIndex, AName));
  row.PortType.IsChanged = true;
  row.Speed.SetFloat(isEconomic ? reached.Speed.Economic : reached.Speed.Full);
  row.Speed.IsChanged = true;
  row.WeatherFactor.SetPercent(reached.Weather);
  row.WeatherFactor.IsChanged = true;
  const TtmrCanalOption canals = OptionsOf(FViewModel).CanalOption;
  bool isApplied = false;
  double delay = 0;
  // Just these three names are tied to a canal option. Any other name the rotation lacked still
  // gets its row, but without the automatic mark and without a delay.
  if (SameName(AName, SuezCanalName())) {
    isApplied = canals.IsApplySuezCanal;
    delay = canals.SuezCanalDelayTime;
  } else if (SameName(AName, PanamaCanalName())) {
    isApplied = canals.IsApplyPanamaCanal;
    delay = canals.PanamaCanalDelayTime;
  } else if (SameName(AName, KielCanalName())) {
    isApplied = canals.IsApplyKielCanal;
    delay = canals.KielCanalDelayTime;
  }
  if (isApplied) {
    row.IsAutoInsertCanal.SetBoolean(true);
    row.IsAutoInsertCanal.IsChanged = true;
    // A delay of 0 leaves the idle cell unmarked, so nothing is written to it.
    if (delay > 0) {
      // Shown (and read back) in the time unit of the rotation's totals.
      FPortHandler->GetItem(AIndex, portRow);  // rebuilds the totals
      // GetItem was called for its side effect: the writes above changed the sheet, so it rebuilds
      // the rows and the totals, and the unit read here is the current one. What it put into
      // portRow is not used.
      const TtmeTimeType unit = FPortHandler->ResultSet().TimeUnit.GetTimeType();
      row.PortIdleDay.SetDuration(unit, delay);
      row.PortIdleDay.IsChanged = true;
    }
  }
  // The reached port keeps its own mark on the second part of the leg; the same mark on the canal
  // row covers the first part.
  if (reached.LSOption.IsDistance) {
    row.PortLsType.SetPortLsType(kSecaCustomPortAndDistance);
    row.PortLsType.IsChanged = true;
  }
  FPortHandler->SetItem(AIndex, row);

  // Both legs through the canal keep the speed and weather factor of the one leg.
  const int next = AIndex + 1;
  // The reached port must now stand right below the canal. If that row is not valid there is no
  // second leg to write, and the insertion counts as failed.
  if (!FPortHandler->IsValidPort(next)) return false;
  TtmrPortViewItem nextRow = NewRowItem(next);
  // The copied cells bring their IsChanged marks along, so they need not be marked again for the
  // write.
  nextRow.Speed = row.Speed;
  nextRow.WeatherFactor = row.WeatherFactor;
  FPortHandler->SetItem(next, nextRow);
  return true;
}

// From Distance ----------------------------------------------------------------------

bool TtmSheetPortDistanceHandler::ExecuteFromDistance(const QString& ARDMLPath,
                                                      bool& AIsNotEnoughPortItemCapacity) {
  const bool result = ApplyFromDistance(ARDMLPath, AIsNotEnoughPortItemCapacity);
  if (!result) {
    GlobalError.SetErrorIfNone(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError,
                               QStringLiteral("Failed to apply distance data."));
  }
  return result;
}

bool TtmSheetPortDistanceHandler::ApplyFromDistance(const QString& ARDMLPath,
                                                    bool& AIsNotEnoughPortItemCapacity) {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  if (!FPortHandler->CompactItems(false)) return false;
  if (!model->FromDistance(ARDMLPath)) return false;
  // With at least one valid port the rows stay and get just the missing route names; with none,
  // the whole route is written as new rows.
  const bool applied = FPortHandler->GetValidPortCount() > 0
                           ? InsertCanalItems(AIsNotEnoughPortItemCapacity)
                           : FillEmptyRotation(AIsNotEnoughPortItemCapacity);
  if (!applied) return false;
  if (!model->CalculateDistance()) return false;
  FVesselSpeedHandler->CheckAndSetDefaultVesselSpeed();
  FPortHandler->ValidateItems(true);
  return FPortHandler->CompactItems(true);
}

bool TtmSheetPortDistanceHandler::FillEmptyRotation(bool& AIsNotEnoughPortItemCapacity) {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  // Held until the method returns, so the flag covers FullItems and the final InsertCanalDistance
  // as well as the row writes.
  TInsertingCanalScope inserting(FIsInsertingCanal);
  if (!FPortHandler->FullItems()) return false;
  const int rows = FPortHandler->ItemCount();
  QStringList names = GetRoutePortList(true);
  bool isWithCanal = true;
  // The route must leave at least one row free: with 20 rows, 19 names fit and 20 do not. A route
  // that is too long is tried again without canals, and the command fails if that list does not
  // fit either.
  if (names.size() >= rows) {
    AIsNotEnoughPortItemCapacity = true;
    isWithCanal = false;
    names = GetRoutePortList(false);
    if (names.size() >= rows) return false;
  }
  const TtmPortModel* ports = PortModelOf(FViewModel);
  for (int i = 0; i < int(names.size()); ++i) {
    TtmrPortViewItem row = NewRowItem(i);
    if (ports) row.Port.Data.Assign(ports->GetPort(names.at(i)), true);
    row.Port.IsChanged = true;
    FPortHandler->SetItem(i, row);
  }
  // The shorter list was read without canals, so there are no canal rows for the model to give a
  // distance to.
  if (!isWithCanal) return true;
  return model->InsertCanalDistance(model->PassCanal());
}

// Options ----------------------------------------------------------------------------

TtmrNavigationOptionViewSet TtmSheetPortDistanceHandler::GetNavigationOptionSet() const {
  TtmrNavigationOptionViewSet set;
  set.Init();
  const TtmrNavigationData navigation = FViewModel->GetSheetModel()->NavigationData();
  set.NavigationType.SetNavigationType(navigation.NavigationType);
  // The cell shows a whole number: a stored 12.6 appears as 13. The setter writes the interval
  // just when its cell is marked changed, so editing the other cell keeps the stored 12.6.
  set.VeerPointInterval.SetInteger(qRound(navigation.Point));
  return set;
}

void TtmSheetPortDistanceHandler::SetNavigationOptionSet(const TtmrNavigationOptionViewSet& AValue) {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  // Starts from the stored data, so a field whose cell is not marked changed goes back with its
  // old value.
  TtmrNavigationData navigation = model->NavigationData();
  if (AValue.NavigationType.IsChanged) {
    navigation.NavigationType = AValue.NavigationType.GetNavigationType();
  }
  if (AValue.VeerPointInterval.IsChanged) navigation.Point = AValue.VeerPointInterval.GetFloat();
  model->SetNavigationData(navigation);
}

TtmrViewSet TtmSheetPortDistanceHandler::GetRouteOptionSet() const {
  TtmrViewSet set;
  set.Init();
  set.SetRouteType(FViewModel->GetSheetModel()->Data().RouteType);
  return set;
}

void TtmSheetPortDistanceHandler::SetRouteOptionSet(const TtmrViewSet& AValue) {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  // The whole sheet record is copied, changed in one field and written back; starting from an
  // empty record would wipe the other fields.
  TtmrSheetData data = model->Data();
  data.RouteType = AValue.GetRouteType();
  model->SetData(data);
}

TtmrSecaOptionViewSet TtmSheetPortDistanceHandler::GetSECAOptionSet() const {
  TtmrSecaOptionViewSet set;
  set.Init();
  const TtmrECA eca = FViewModel->GetSheetModel()->Data().ECA;
  set.UseGlobalSeca.SetBoolean(eca.IsGlobal);
  set.UseLocalSeca.SetBoolean(eca.IsLocal);
  set.UseSelectiveSeca.SetBoolean(eca.IsSelective);
  return set;
}

void TtmSheetPortDistanceHandler::SetSECAOptionSet(const TtmrSecaOptionViewSet& AValue) {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  // As with the route option, the full record is read first, so flags without a change mark and
  // the rest of the sheet data survive the write.
  TtmrSheetData data = model->Data();
  if (AValue.UseGlobalSeca.IsChanged) data.ECA.IsGlobal = AValue.UseGlobalSeca.GetBoolean();
  if (AValue.UseLocalSeca.IsChanged) data.ECA.IsLocal = AValue.UseLocalSeca.GetBoolean();
  if (AValue.UseSelectiveSeca.IsChanged) {
    data.ECA.IsSelective = AValue.UseSelectiveSeca.GetBoolean();
  }
  model->SetData(data);
}
