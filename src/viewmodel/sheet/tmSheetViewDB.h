#pragma once

// The view state of the open sheet: entered-value ("exist") flags of the operation
// expense, bunker price and result sections and the focused cell of the last undo
// point in the sheet record's text; the vessel flags (deadweight, draft, speeds,
// fuel-oil and diesel-oil consumptions) in the vessel section's text; and the
// vessel of the shared vessel list that the sheet names. The indexed vessel flags
// live in arrays and reach the text at Save; only some combinations are kept
// there, the others exist in memory only.
//
// The cargo and port item view DBs read and write one item's flags as a record.

#include "common/types/mvTypesForGEO.h"
#include "model/tmModelDataType.h"
#include "viewmodel/tmViewDB.h"
#include "viewmodel/tmViewModel.h"

#include <array>

class TtmSheetViewDB : public TtmViewDB {
 public:
  // Location index: 0 sea, 1 ballast, 2 laden, 3 idle, 4 work.
  static constexpr int kLocationCount = 5;
  static constexpr int kSpeedTypeCount = 3;

  explicit TtmSheetViewDB(TtmSheetCustomViewModel* AViewModel);

  TtmrSheetUndoItem UndoItem() const;
  void SetUndoItem(const TtmrSheetUndoItem& AItem);
  bool IsLoadedVessel() const { return FIsLoadedVessel; }
  const TmvVesselData& LoadedVessel() const { return FLoadedVessel; }
  const TtmrVesselSectionData& LoadedVesselData() const { return FLoadedVesselData; }
  const TtmrPersonalInfoViewSet& SheetAuthor() const { return FSheetAuthor; }

  // A vessel of the list (shared vessels included) sets every vessel flag True; an
  // unknown id only clears IsLoadedVessel.
  void LoadVessel(int AVesselID);
  // Forgets the vessel; unless AKeepVesselExistFlag, every vessel flag becomes False.
  void ClearVessel(bool AKeepVesselExistFlag);

  // The vessel part of the view state (loaded vessel and every vessel flag), taken
  // before a vessel is loaded on trial and put back when the sheet does not take it.
  struct TtmrVesselState;
  TtmrVesselState SaveVesselState() const;
  void RestoreVesselState(const TtmrVesselState& AState);

  bool ExistVesselDWT() const;
  void SetExistVesselDWT(bool AValue);
  bool ExistVesselDraft() const;
  void SetExistVesselDraft(bool AValue);
  bool ExistCEV() const;
  void SetExistCEV(bool AValue);
  bool ExistILOHC() const;
  void SetExistILOHC(bool AValue);
  bool ExistBallastBonus() const;
  void SetExistBallastBonus(bool AValue);
  bool ExistRoutingService() const;
  void SetExistRoutingService(bool AValue);
  bool ExistOthers() const;
  void SetExistOthers(bool AValue);
  bool ExistFoUnitPrice() const;
  void SetExistFoUnitPrice(bool AValue);
  bool ExistLsfoUnitPrice() const;
  void SetExistLsfoUnitPrice(bool AValue);
  bool ExistDoUnitPrice() const;
  void SetExistDoUnitPrice(bool AValue);
  bool ExistLsdoUnitPrice() const;
  void SetExistLsdoUnitPrice(bool AValue);
  bool ExistHireDay() const;
  void SetExistHireDay(bool AValue);
  bool ExistHireAddComm() const;
  void SetExistHireAddComm(bool AValue);

  bool GetExistVesselSpeed(TtmeSpeedType ASpeedType, int ALocation) const;
  void SetExistVesselSpeed(TtmeSpeedType ASpeedType, int ALocation, bool AValue);
  bool GetExistVesselFoCons(TtmeSpeedType ASpeedType, bool AIsLowSulphur, int ALocation) const;
  void SetExistVesselFoCons(TtmeSpeedType ASpeedType, bool AIsLowSulphur, int ALocation,
                            bool AValue);
  bool GetExistVesselDoCons(TtmeSpeedType ASpeedType, bool AIsLowSulphur, int ALocation) const;
  void SetExistVesselDoCons(TtmeSpeedType ASpeedType, bool AIsLowSulphur, int ALocation,
                            bool AValue);

  TtmViewDBDictionary* VesselDictionary() const { return FVesselDictionary; }

 protected:
  void DoOpen() override;
  void DoSave(bool& AResult) override;
  QString GetViewProperty() override;
  void SetViewProperty(const QString& AText) override;

 private:
  using TtmFlags = std::array<std::array<bool, kLocationCount>, kSpeedTypeCount>;

  void SetAllVesselFlags(bool AValue);
  bool SheetFlag(const char* AElement, const char* AAttribute) const;
  void SetSheetFlag(const char* AElement, const char* AAttribute, bool AValue);

  TtmSheetCustomViewModel* FViewModel;
  TtmViewDBDictionary* FVesselDictionary;  // child of this object
  bool FIsLoadedVessel = false;
  TmvVesselData FLoadedVessel;
  TtmrVesselSectionData FLoadedVesselData;
  TtmrPersonalInfoViewSet FSheetAuthor;
  TtmFlags FExistVesselSpeed{};
  std::array<TtmFlags, 2> FExistVesselFoCons{};  // [0] FO, [1] LSFO
  std::array<TtmFlags, 2> FExistVesselDoCons{};  // [0] DO, [1] LSDO
};

struct TtmSheetViewDB::TtmrVesselState {
  bool IsLoadedVessel = false;
  TmvVesselData LoadedVessel;
  TtmrVesselSectionData LoadedVesselData;
  bool ExistDWT = false;
  bool ExistDraft = false;
  TtmFlags ExistVesselSpeed{};
  std::array<TtmFlags, 2> ExistVesselFoCons{};
  std::array<TtmFlags, 2> ExistVesselDoCons{};
};

struct TtmrCargoViewDBItem {
  bool ExistQuantity = false;
  bool ExistFreight = false;
  bool ExistRevenue = false;
  bool ExistAddComm = false;
  bool ExistBrokerage = false;
  bool ExistFreightTax = false;
  bool ExistLinerTerm = false;

  bool operator==(const TtmrCargoViewDBItem&) const = default;
};

struct TtmrPortViewDBItem {
  bool ExistDistance = false;
  bool ExistDistanceInSeca = false;
  bool ExistWeatherFactor = false;
  bool ExistSpeed = false;
  bool ExistSeaDay = false;  // stored as "ExistSeaday"
  bool ExistLDRate = false;
  bool ExistPortIdle = false;
  bool ExistPortWork = false;
  bool ExistDemmurage = false;
  bool ExistDespatch = false;
  bool ExistPortCharge = false;
  bool InvalidDate = false;
  bool IsAutoInsertCanal = false;

  bool operator==(const TtmrPortViewDBItem&) const = default;
};

// Element "Cargo".
class TtmCargoItemViewDB : public TtmItemViewDB<TtmrCargoViewDBItem> {
 public:
  using TtmItemViewDB::TtmItemViewDB;

 protected:
  void LoadItem(const TtmViewDBDictionary& ADictionary, TtmrCargoViewDBItem& AItem) override;
  void SaveItem(TtmViewDBDictionary& ADictionary, const TtmrCargoViewDBItem& AItem) override;
};

// Element "Port".
class TtmPortItemViewDB : public TtmItemViewDB<TtmrPortViewDBItem> {
 public:
  using TtmItemViewDB::TtmItemViewDB;

 protected:
  void LoadItem(const TtmViewDBDictionary& ADictionary, TtmrPortViewDBItem& AItem) override;
  void SaveItem(TtmViewDBDictionary& ADictionary, const TtmrPortViewDBItem& AItem) override;
};
