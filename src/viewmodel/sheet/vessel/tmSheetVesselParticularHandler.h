#pragma once

// The vessel particulars of the active sheet: the vessel picked from the shared
// vessel list or typed in, its ownership type, deadweight, draft and draft unit, and
// the speed mode. Cells are read from the working vessel section and highlighted
// where they differ from the vessel loaded from the list (kept in the sheet view
// DB); a zero deadweight or draft shows only when typed or when a vessel is loaded.
//
// Picking a vessel copies its particulars, speeds and consumptions into the sheet
// and sets the sheet's C/E/V, ILOHC and daily hire from it; the port rotation may
// refuse it, and then the sheet and the view DB stay as they were. Clearing the
// vessel undoes those and keeps the speeds that the port rotation already uses.
//
// The handler owns the eight consumption handlers (full and economic speed; FO,
// LSFO, DO, LSDO). It opens no bracket: the sheet view model calls it inside one.

#include "ui/viewitems/core/tmVesselViewType.h"
#include "viewmodel/tmViewModelHandler.h"

#include <functional>

struct TtmrVesselSectionData;
class TtmSheetCustomViewModel;
class TtmSheetViewDB;
class TtmSheetStatusChecker;
class TtmSheetVesselFullFoConsHandler;
class TtmSheetVesselEcoFoConsHandler;
class TtmSheetVesselFullLsfoConsHandler;
class TtmSheetVesselEcoLsfoConsHandler;
class TtmSheetVesselFullDoConsHandler;
class TtmSheetVesselEcoDoConsHandler;
class TtmSheetVesselFullLsdoConsHandler;
class TtmSheetVesselEcoLsdoConsHandler;

// The port rotation's say on a new vessel section (it may adapt the rows or refuse).
using TtmSheetVesselSelectEvent =
    std::function<void(TtmrVesselSectionData& AVesselData, bool& CanSelect)>;
// The port rotation's say on a new speed mode.
using TtmSheetVesselChangeSpeedModeEvent =
    std::function<void(TtmViewData& ASpeedMode, bool& CanChange)>;
using TtmSheetVesselNameChangedEvent = std::function<void(const QString& AName)>;

class TtmSheetVesselParticularHandler : public TtmViewModelHandler {
 public:
  TtmSheetVesselParticularHandler(TtmSheetCustomViewModel* ASheetViewModel,
                                  TtmSheetViewDB* ASheetViewDB,
                                  TtmSheetStatusChecker* ASheetStatusChecker,
                                  const TtmSheetVesselSelectEvent& AVesselSelect,
                                  const TtmSheetVesselChangeSpeedModeEvent& AChangeSpeedMode,
                                  const TtmSheetVesselNameChangedEvent& AVesselNameChanged);

  TtmViewData VesselName() const;
  TtmViewControls VesselNameControls() const { return {}; }
  TtmViewEffects VesselNameEffects() const;
  // The sheet's vessel is no longer the list's: ID 0, the loaded vessel forgotten
  // (its entered flags kept).
  void SetVesselName(const TtmViewData& AValue);

  TtmViewData VesselType() const;
  TtmViewControls VesselTypeControls() const { return {}; }
  TtmViewEffects VesselTypeEffects() const;
  void SetVesselType(const TtmViewData& AValue);

  TtmViewData VesselDWT() const;
  TtmViewControls VesselDWTControls() const { return {}; }
  TtmViewEffects VesselDWTEffects() const;
  void SetVesselDWT(const TtmViewData& AValue);

  // Shown in the draft unit (feet for unit code 17), stored in metres.
  TtmViewData VesselDraft() const;
  TtmViewControls VesselDraftControls() const { return {}; }
  TtmViewEffects VesselDraftEffects() const;
  void SetVesselDraft(const TtmViewData& AValue);

  TtmViewData VesselDraftUnit() const;
  TtmViewControls VesselDraftUnitControls() const;
  TtmViewEffects VesselDraftUnitEffects() const { return {}; }
  void SetVesselDraftUnit(const TtmViewData& AValue);

  TtmViewData SpeedMode() const;
  // The port rotation is asked first; a refusal leaves the speed type as it was.
  void SetSpeedMode(const TtmViewData& AValue);

  TtmeVesselViewState VesselState() const;

  // An ID the list does not know, or a vessel the port rotation refuses, leaves
  // the sheet and the view DB as they were.
  void SelectVessel(int AVesselID);
  // False when the vessel section could not be cleared.
  bool ClearVessel();

  TtmSheetVesselFullFoConsHandler* FullFoCons() const { return FFullFoCons; }
  TtmSheetVesselEcoFoConsHandler* EcoFoCons() const { return FEcoFoCons; }
  TtmSheetVesselFullLsfoConsHandler* FullLsfoCons() const { return FFullLsfoCons; }
  TtmSheetVesselEcoLsfoConsHandler* EcoLsfoCons() const { return FEcoLsfoCons; }
  TtmSheetVesselFullDoConsHandler* FullDoCons() const { return FFullDoCons; }
  TtmSheetVesselEcoDoConsHandler* EcoDoCons() const { return FEcoDoCons; }
  TtmSheetVesselFullLsdoConsHandler* FullLsdoCons() const { return FFullLsdoCons; }
  TtmSheetVesselEcoLsdoConsHandler* EcoLsdoCons() const { return FEcoLsdoCons; }

 private:
  TtmrVesselSectionData Section() const;
  void WriteSection(const TtmrVesselSectionData& AData);
  void LogSetter(const QString& AName, const TtmViewData& AValue) const;
  // The sheet's C/E/V, ILOHC and daily hire, from the loaded vessel or zero.
  void SetVesselExpenses(bool AFromLoadedVessel);

  TtmSheetCustomViewModel* FSheetViewModel;
  TtmSheetViewDB* FSheetViewDB;
  TtmSheetStatusChecker* FSheetStatusChecker;
  TtmSheetVesselSelectEvent FVesselSelect;
  TtmSheetVesselChangeSpeedModeEvent FVesselChangeSpeedMode;
  TtmSheetVesselNameChangedEvent FVesselNameChanged;
  // Owned (children of the sheet view model).
  TtmSheetVesselFullFoConsHandler* FFullFoCons;
  TtmSheetVesselEcoFoConsHandler* FEcoFoCons;
  TtmSheetVesselFullLsfoConsHandler* FFullLsfoCons;
  TtmSheetVesselEcoLsfoConsHandler* FEcoLsfoCons;
  TtmSheetVesselFullDoConsHandler* FFullDoCons;
  TtmSheetVesselEcoDoConsHandler* FEcoDoCons;
  TtmSheetVesselFullLsdoConsHandler* FFullLsdoCons;
  TtmSheetVesselEcoLsdoConsHandler* FEcoLsdoCons;
};
