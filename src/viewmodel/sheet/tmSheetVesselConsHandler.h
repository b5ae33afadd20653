#pragma once

// The common part of the vessel consumption handlers: one handler per speed mode
// and fuel grade, bound to one bunker record of the working vessel section. A
// figure is read by location (0 sea, 1 ballast, 2 laden, 3 idle, 4 work; sea and
// ballast are the same field), a zero shows only when entered or when a vessel of
// the list is loaded, a figure that differs from the loaded vessel's is
// highlighted, and for low-sulphur grades an empty figure is invalid where the
// voyage spends days inside emission control areas in that condition. Writes log
// a debug line and set the entered flag by the cell's emptiness.

#include "ui/viewitems/core/tmViewType.h"
#include "viewmodel/tmViewModelHandler.h"

struct TtmrBunker;
struct TtmrVesselSectionData;
class TtmSheetCustomViewModel;
class TtmSheetViewDB;

class TtmSheetVesselConsHandlerBase : public TtmViewModelHandler {
 public:
  enum Location { kSea = 0, kBallast = 1, kLaden = 2, kIdle = 3, kWork = 4 };

  TtmSheetVesselConsHandlerBase(TtmSheetCustomViewModel* ASheetViewModel,
                                TtmSheetViewDB* ASheetViewDB);

  virtual TtmeSpeedType GetSpeedType() const = 0;
  virtual bool IsLowSulphur() const = 0;

 protected:
  // The bound bunker record of a vessel section.
  virtual TtmrBunker& Bound(TtmrVesselSectionData& ASection) const = 0;
  virtual const TtmrBunker& Bound(const TtmrVesselSectionData& ASection) const = 0;
  // The grade part of the log texts, "FullFo", "EcoLsdo", ...
  virtual QString LogName() const = 0;
  // Fuel oil or diesel oil entered flags.
  virtual bool IsDieselOil() const = 0;

  TtmViewData TypeCell() const;
  TtmViewEffects TypeEffects() const;
  void WriteType(const TtmViewData& AValue);
  TtmViewData FigureCell(Location ALocation) const;
  TtmViewEffects FigureEffects(Location ALocation) const;
  void WriteFigure(Location ALocation, const TtmViewData& AValue);

 private:
  bool ExistFlag(Location ALocation) const;
  void SetExistFlag(Location ALocation, bool AValue);

  TtmSheetCustomViewModel* FSheetViewModel;
  TtmSheetViewDB* FSheetViewDB;
};
