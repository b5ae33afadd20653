#pragma once

// The three distance commands of a sheet and its routing options.
//   Get Distance   asks the online distance service for the route of the port
//                  rotation, inserts the canal ports the route passes and
//                  recalculates the legs;
//   To Distance    hands the calculated route to the standalone distance program;
//   From Distance  imports a route document written by that program, into the
//                  rotation as it stands or into an empty rotation.
// A canal row takes the speed and weather factor of the leg it splits, so both
// legs through the canal keep them; an applied canal is marked as inserted
// automatically and gets the canal's delay as idle time. Canal rows that would
// push the rotation past its capacity are left out (AIsNotEnoughPortItemCapacity)
// without failing the command. Every step works on the sheet model's working copy;
// the view model's operation bracket commits or drops the whole command.
//
// While canal rows are written IsInsertingCanal is set: the port handler reports
// the rotation as invalidated then, and the view model must keep the route just
// obtained instead of clearing it.

#include "viewmodel/tmViewModelHandler.h"

#include <QStringList>

class TtmSheetCustomViewModel;
class TtmSheetVesselSpeedHandler;
class TtmSheetCargoHandler;
class TtmSheetPortRotationHandler;
struct TtmrNavigationOptionViewSet;
struct TtmrSecaOptionViewSet;
struct TtmrViewSet;

class TtmSheetPortDistanceHandler : public TtmViewModelHandler {
 public:
  // The canal routing point names recognised in a route (compared without case).
  static const QString& SuezCanalName();
  static const QString& PanamaCanalName();
  static const QString& KielCanalName();

  // The speed mode is the sheet's vessel speed type (full or economic), read from
  // the working sheet when a canal row is written.
  TtmSheetPortDistanceHandler(TtmSheetCustomViewModel* AViewModel,
                              TtmSheetVesselSpeedHandler* AVesselSpeedHandler,
                              TtmSheetCargoHandler* ACargoHandler,
                              TtmSheetPortRotationHandler* APortHandler);

  bool IsInsertingCanal() const { return FIsInsertingCanal; }

  bool ExecuteGetDistance(bool& AIsNotEnoughPortItemCapacity);
  // False with "Please click "Get Distance" first." without a route.
  bool ExecuteToDistance();
  // Any failure leaves "Failed to apply distance data." unless an error is set.
  bool ExecuteFromDistance(const QString& ARDMLPath, bool& AIsNotEnoughPortItemCapacity);

  TtmrNavigationOptionViewSet GetNavigationOptionSet() const;
  // Only changed cells are written.
  void SetNavigationOptionSet(const TtmrNavigationOptionViewSet& AValue);
  TtmrViewSet GetRouteOptionSet() const;
  // The one cell is always written.
  void SetRouteOptionSet(const TtmrViewSet& AValue);
  TtmrSecaOptionViewSet GetSECAOptionSet() const;
  // Writes the changed flags; the caller re-evaluates the ports' (S)ECA status.
  void SetSECAOptionSet(const TtmrSecaOptionViewSet& AValue);

  // The port table's names of the ports along the calculated route; with canals the
  // routing points of the canals applied in the options, else none.
  QStringList GetRoutePortList(bool AIsWithCanal) const;

 private:
  bool InsertCanalItems(bool& AIsNotEnoughPortItemCapacity);
  bool InsertCanalItem(int AIndex, const QString& AName);
  bool FillEmptyRotation(bool& AIsNotEnoughPortItemCapacity);
  bool ApplyFromDistance(const QString& ARDMLPath, bool& AIsNotEnoughPortItemCapacity);
  bool IsEconomicSpeedMode() const;

  TtmSheetCustomViewModel* FViewModel;
  TtmSheetVesselSpeedHandler* FVesselSpeedHandler;
  TtmSheetCargoHandler* FCargoHandler;
  TtmSheetPortRotationHandler* FPortHandler;
  bool FIsInsertingCanal = false;
};
