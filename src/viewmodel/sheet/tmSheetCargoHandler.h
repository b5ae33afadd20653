#pragma once

// The rules of the cargo rows of the working sheet: 2 to 20 rows, inserted,
// cleared, deleted, moved, compacted and padded here, with the events through
// which the sheet view model takes part; the grid rows built from the cargo items
// (cached until the sheet model commits again; built afresh inside a bracket), the
// totals line, and the write of an edited grid row back into its cargo item and
// entered-value flags. Also the
// questions of the port rotation: which cargo loads or discharges at a port.

#include "model/tmModelDataType.h"
#include "ui/viewitems/sheet/tmCargoViewType.h"
#include "viewmodel/tmViewModelHandler.h"

#include <algorithm>
#include <array>
#include <functional>

class TtmSheetCustomViewModel;
class TtmCargoItemViewDB;
class TtmSheetPortRotationHandler;

using TtmCargoItemGenerateEvent = std::function<void(int ACargoIndex)>;
using TtmCargoItemChangeEvent = std::function<void(TtmrCargoViewItem& Item, bool& CanChange)>;
using TtmCargoItemClearEvent = std::function<void(int ACargoIndex, bool& CanChange)>;
using TtmCargoItemChangedEvent = std::function<void(const TtmrCargoViewItem& ACargoItem)>;
using TtmCargoItemClearedEvent = std::function<void(int ACargoIndex)>;

struct TtmrCargoEvents {
  TtmCargoItemGenerateEvent Generate;
  TtmCargoItemChangeEvent Change;
  TtmCargoItemClearEvent Clear;
  TtmCargoItemChangedEvent Changed;
  TtmCargoItemClearedEvent Cleared;
};

class TtmSheetCargoHandler : public TtmViewModelHandler {
 public:
  static constexpr int kMaximumCargoCount = 20;
  static constexpr int kMinimumCargoCount = 2;
  static constexpr int kCachedRowCount = 100;

  TtmSheetCargoHandler(TtmSheetCustomViewModel* AViewModel, TtmCargoItemViewDB* AViewDB,
                       const TtmrCargoEvents& AEvents);

  int ItemCount() const;
  // The totals; all cells empty while every cargo row is empty.
  TtmrCargoResultViewSet ResultSet() const;
  TtmSheetPortRotationHandler* PortHandler() const { return FPortHandler; }
  void SetPortHandler(TtmSheetPortRotationHandler* AHandler) { FPortHandler = AHandler; }

  bool AppendItem();
  bool InsertItem(int AIndex);
  bool ClearItem(int AIndex);
  bool DeleteItem(int AIndex);
  bool MoveItem(int AIndex1, int AIndex2);
  bool CompactItems(bool AIsEnsureExtraItem);
  bool FullItems();

  bool IsMaximumCargoCount() const { return ItemCount() >= kMaximumCargoCount; }
  bool IsMinimumCargoCount() const { return ItemCount() <= kMinimumCargoCount; }
  bool IsAvailableCargoIndex(int AIndex, bool AIsForInsert) const;
  bool IsEmptyCargo(int ACargoIndex) const;
  bool IsValidCargo(int ACargoIndex) const { return !IsEmptyCargo(ACargoIndex); }
  bool IsAllCargoEmpty() const;

  bool GetPrevValidLoadingCargoIndex(int ACargoIndex, int& APrevIndex) const;
  bool GetNextValidLoadingCargoIndex(int ACargoIndex, int& ANextIndex) const;
  bool GetPrevValidDischargingCargoIndex(int ACargoIndex, int& APrevIndex) const;
  bool GetNextValidDischargingCargoIndex(int ACargoIndex, int& ANextIndex) const;
  // The first row loading (Loading) or discharging (Discharging) at the port with
  // this link key and name; exact, case-sensitive comparison.
  bool GetCargoIndex(const QString& APortUID, TtmePortType APortType, const QString& APortName,
                     int& AIndex) const;

  // Rebuilds the cached rows regardless of the sheet model's update count.
  void Update();
  void GetItem(int AIndex, TtmrCargoViewItem& AItem);
  // Raises EtmViewModelAssertion when AItem's ItemID is not AIndex. False when the
  // index is outside the list or the change event refused the edit.
  bool SetItem(int AIndex, TtmrCargoViewItem AItem);

 private:
  TtmrCargoItemData Item(int AIndex) const;
  bool EnsureExtraItem();
  bool FindValidPortRow(int AFrom, int AStep, bool ALoading, int& AIndex) const;
  bool IsPairedInRotation(const TtmrCargoItemData& AItem, bool AIsSync) const;
  void BuildPortCell(const TtmrPortItem& APort, bool AIsPaired, TtmrPortViewSet& ACell) const;
  void BuildRow(int AIndex, bool AIsSync, TtmrCargoViewItem& ARow);

  // What the cached rows were built from: the sheet model as it stood (its change
  // count) and the port table.
  struct TtmrRowSource {
    const void* Model = nullptr;
    int ChangeCount = -1;
    const void* Ports = nullptr;
    bool operator==(const TtmrRowSource&) const = default;
  };

  TtmSheetCustomViewModel* FViewModel;
  TtmCargoItemViewDB* FViewDB;
  TtmrRowSource FRowSource;
  TtmrCargoEvents FEvents;
  std::array<TtmrCargoViewItem, kCachedRowCount> FViewItems;
  TtmSheetPortRotationHandler* FPortHandler = nullptr;
};
