#pragma once

// The models of the four simulators. Each works on its own copy of the sheet and a
// record of its own, calculated through the simulator's service. On Apply the bunker
// simulator hands back its bunker flags, port rotation and bunker prices and the
// freight simulator its cargo section (the sheet model's handlers take them); the
// C/Base and interaction simulators hand back nothing.

#include "model/tools/tmBunkerSimulatorCalculation.h"
#include "model/tools/tmCBaseSimulatorCalculation.h"
#include "model/tools/tmFreightSimulatorCalculation.h"
#include "model/tools/tmInteractionSimulatorCalculation.h"
#include "model/tools/tmSheetToolModel.h"

using TtmBunkerSimulatorModelEvent = ItmSheetToolModel::TEvent;
using TtmFreightSimulatorModelEvent = ItmSheetToolModel::TEvent;
using TtmCBaseSimulatorModelEvent = ItmSheetToolModel::TEvent;
using TtmInteractionSimulatorModelEvent = ItmSheetToolModel::TEvent;

// Besides the sheet it keeps a full-speed and an economic-speed copy, which the
// calculation replaces; the user edits the base copy only. A speed type selects the
// copy: default speed the base, full and economic speed the other two.
class TtmBunkerSimulatorModel
    : public TtmSheetToolRecordModel<TtmrBunkerSimulatorData, TtmBunkerSimulatorDataUtility,
                                     TtmBunkerSimulatorService> {
 public:
  using TtmSheetToolRecordModel::TtmSheetToolRecordModel;

  TtmrBunkerSimulatorData BunkerSimulatorData() const { return ReadToolData(); }
  // Copies the record over the working one and commits.
  void SetBunkerSimulatorData(const TtmrBunkerSimulatorData& AData);

  // Sections of the base copy; a write keeps the stored status block and commits.
  TtmrVesselSectionData VesselSectionData() const;
  void SetVesselSectionData(const TtmrVesselSectionData& AData);
  TtmrResultSectionData ResultSectionData() const;
  void SetResultSectionData(const TtmrResultSectionData& AData);

  TtmrBunkerPriceSectionData GetBunkerPriceSectionData(TtmeSpeedType ASpeedType) const;
  // Only the base copy can be written.
  void SetBunkerPriceSectionData(TtmeSpeedType ASpeedType, const TtmrBunkerPriceSectionData& AData);
  // The port item without its charge items; empty outside the list.
  TtmrPortItemData GetPortItemData(int AIndex, TtmeSpeedType ASpeedType) const;
  // Only the base copy: keeps the item's status block, charge items and origin
  // distances; nothing outside the list.
  void SetPortItemData(int AIndex, TtmeSpeedType ASpeedType, const TtmrPortItemData& AData);
  // -1 when the copy is missing.
  int GetPortItemListCount(TtmeSpeedType ASpeedType) const;
  // The port section without its items.
  TtmrPortSectionData GetPortSectionData(TtmeSpeedType ASpeedType) const;

 protected:
  void NewModifyToolData() override;
  void DisposeModifyToolData() override;
  void NewUpdateToolData() override;
  void DisposeUpdateToolData() override;
  void CommitToolData() override;
  bool CalculateUpdateData() override;

 private:
  const TtmrSheetData* ReadSheet(TtmeSpeedType ASpeedType) const;

  std::unique_ptr<TtmrSheetData> FModifyFullData;
  std::unique_ptr<TtmrSheetData> FUpdateFullData;
  std::unique_ptr<TtmrSheetData> FModifyEconomicData;
  std::unique_ptr<TtmrSheetData> FUpdateEconomicData;
};

// The cargo fixed flags belong to the simulator: they are cleared on every feeding and
// before the cargo section is handed back.
class TtmFreightSimulatorModel
    : public TtmSheetToolRecordModel<TtmrFreightSimulatorData, TtmFreightSimulatorDataUtility,
                                     TtmFreightSimulatorService> {
 public:
  using TtmSheetToolRecordModel::TtmSheetToolRecordModel;

  TtmrFreightSimulatorData FreightSimulatorData() const { return ReadToolData(); }
  void SetFreightSimulatorData(const TtmrFreightSimulatorData& AData);

  // The cargo section without its items; a write keeps the items and the status block.
  TtmrCargoSectionData CargoSectionData() const;
  void SetCargoSectionData(const TtmrCargoSectionData& AData);

  int CargoItemListCount() const;
  int FirstCargoItemIndex() const;
  int LastCargoItemIndex() const;
  // Empty outside the list.
  TtmrCargoItemData GetCargoItemData(int AIndex) const;
  TtmrCargoItemData FirstCargoItemData() const { return GetCargoItemData(FirstCargoItemIndex()); }
  TtmrCargoItemData LastCargoItemData() const { return GetCargoItemData(LastCargoItemIndex()); }
  // Keeps the stored status block; nothing outside the list.
  void SetCargoItemData(int AIndex, const TtmrCargoItemData& AData);
  void SetFirstCargoItemData(const TtmrCargoItemData& AData) {
    SetCargoItemData(FirstCargoItemIndex(), AData);
  }
  void SetLastCargoItemData(const TtmrCargoItemData& AData) {
    SetCargoItemData(LastCargoItemIndex(), AData);
  }

 protected:
  bool CalculateUpdateData() override;
  void PrepareData(TtmrSheetData& AData) override;
};

class TtmCBaseSimulatorModel
    : public TtmSheetToolRecordModel<TtmrCBaseSimulatorData, TtmCBaseSimulatorDataUtility,
                                     TtmCBaseSimulatorService> {
 public:
  using TtmSheetToolRecordModel::TtmSheetToolRecordModel;

  TtmrCBaseSimulatorData CBaseSimulatorData() const { return ReadToolData(); }
  void SetCBaseSimulatorData(const TtmrCBaseSimulatorData& AData);

 protected:
  bool CalculateUpdateData() override;
};

class TtmInteractionSimulatorModel
    : public TtmSheetToolRecordModel<TtmrInteractionSimulatorData,
                                     TtmInteractionSimulatorDataUtility,
                                     TtmInteractionSimulatorService> {
 public:
  using TtmSheetToolRecordModel::TtmSheetToolRecordModel;

  TtmrInteractionSimulatorData InteractionSimulatorData() const { return ReadToolData(); }
  void SetInteractionSimulatorData(const TtmrInteractionSimulatorData& AData);

 protected:
  bool CalculateUpdateData() override;
};
