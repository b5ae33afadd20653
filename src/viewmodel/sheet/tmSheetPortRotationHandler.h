#pragma once

// The rules of the port rotation rows of the working sheet: row 0 is the fixed
// Ballast row, the last row the fixed margin row, the rows between are movable;
// 6 to 22 rows (21 port lines and the margin row). Rows are inserted, cleared,
// deleted, moved, compacted and padded here, with the events through which the
// sheet view model takes part; leg defaults (speeds by ballast or laden arrival,
// the default weather factor) and vessel speed changes reach every leg. The
// handler writes each change to the working copy at once; the view model's
// bracket decides the commit.
//
// The grid rows (portrows/): every port item becomes a row of
// cells with their values, edit/focus blocks and display effects, plus the
// totals line; both are cached until the sheet model's change count moves (or
// the options or port table they read change), so the reads of one refresh build
// every row once. An edited row is written back cell by cell into its port item
// and flags.

#include "model/tmModelDataType.h"
#include "ui/viewitems/core/tmPortViewType.h"
#include "ui/viewitems/core/tmVesselViewType.h"
#include "viewmodel/tmViewModelHandler.h"

#include <array>
#include <functional>

class TtmSheetCustomViewModel;
class TtmPortItemViewDB;
class TtmSheetCargoHandler;
struct TtmrPortViewDBItem;

using TtmPortInvalidatedEvent = std::function<void()>;
using TtmPortItemGenerateEvent = std::function<void(int APortIndex)>;
using TtmPortItemClearEvent = std::function<void(int APortIndex, bool& CanClear)>;
using TtmPortItemMoveEvent = std::function<void(int APortIndex1, int APortIndex2, bool& CanMove)>;
using TtmPortItemClearedEvent = std::function<void(int APortIndex)>;
using TtmPortItemMovedEvent = std::function<void(int APortIndex1, int APortIndex2)>;
// Before an edited row is written: the receiver may alter the row or veto.
using TtmPortItemChangeEvent = std::function<void(TtmrPortViewItem& AItem, bool& CanChange)>;
// After an edited row was written, with the row as it was passed in.
using TtmPortItemChangedEvent = std::function<void(const TtmrPortViewItem& AItem)>;

struct TtmrPortRotationEvents {
  TtmPortInvalidatedEvent Invalidated;
  TtmPortItemGenerateEvent Generate;
  TtmPortItemClearEvent Clear;
  TtmPortItemMoveEvent Move;
  TtmPortItemClearedEvent Cleared;
  TtmPortItemMovedEvent Moved;
  TtmPortItemChangeEvent Change;
  TtmPortItemChangedEvent Changed;
};

class TtmSheetPortRotationHandler : public TtmViewModelHandler {
 public:
  static constexpr int kMaximumPortCount = 22;  // 21 port lines and the margin row
  static constexpr int kMinimumPortCount = 6;
  static constexpr int kMaximumMovablePorts = 20;
  static constexpr int kCachedRowCount = 100;

  TtmSheetPortRotationHandler(TtmSheetCustomViewModel* AViewModel, TtmPortItemViewDB* APortViewDB,
                              const TtmrPortRotationEvents& AEvents);

  int ItemCount() const;
  // The cargo handler that links cargoes to port rows; none: no row is linked.
  TtmSheetCargoHandler* CargoHandler() const { return FCargoHandler; }
  void SetCargoHandler(TtmSheetCargoHandler* AHandler) { FCargoHandler = AHandler; }

  // A copy of the cached row, rebuilt first when the sheet model changed; an empty
  // row (ItemID -1) for an index outside the list.
  void GetItem(int AIndex, TtmrPortViewItem& AItem);
  // Writes the changed cells of AItem into port item AIndex. Raises
  // EtmViewModelAssertion when AItem's ItemID is not AIndex.
  void SetItem(int AIndex, TtmrPortViewItem AItem);
  // The totals of the last rebuild (reading does not rebuild).
  TtmrPortResultViewSet ResultSet() const { return FViewResult; }
  // Takes the changed time zone and canal flags back into the port section.
  void SetResultSet(const TtmrPortResultViewSet& AValue);
  // Re-evaluates the ECA status of every row that holds a port (custom choices kept).
  void ReloadPortECA();

  bool AppendItem();
  bool InsertItem(int AIndex, bool ADoNotCheckFixedBallast);
  bool ClearItem(int AIndex);
  bool DeleteItem(int AIndex);
  bool MoveItem(int AIndex1, int AIndex2);
  bool CompactItems(bool AIsEnsureExtraItem);
  bool FullItems();
  void ValidateItems(bool AEnsureDefaultPortType);

  void ProcessVesselSelect(TtmrVesselSectionData& AVesselData, bool& CanSelect);
  void ProcessVesselChangeSpeedMode(TtmViewData& SpeedMode, bool& CanChange);
  // Raises EtmViewModelAssertion "SpeedType is not set!" for the default type.
  void ProcessVesselSpeedChange(TtmeSpeedType SpeedType, TtmrVesselSpeedViewSet& SpeedSet,
                                bool& CanChange);

  bool IsMaximumPortCount() const { return ItemCount() >= kMaximumPortCount; }
  bool IsMininumPortCount() const { return ItemCount() <= kMinimumPortCount; }
  bool IsAvailablePortIndex(int AIndex, bool AIsForInsert) const;
  bool IsValidPort(int APortIndex) const;
  bool IsEmptyPort(int APortIndex) const;
  bool IsBallastPort(int APortIndex) const;
  bool IsBallastArrivalPort(int APortIndex) const;
  bool IsLadenArrivalPort(int APortIndex) const;
  bool IsFirstValidPort(int APortIndex) const;
  bool IsFirstBallastPort(int APortIndex) const;
  bool IsSufficientPortItemCapacity(int ARequiredPortCount) const;
  int GetValidPortCount() const;
  bool GetPortIndex(const QString& APortUID, TtmePortType APortType, const QString& APortName,
                    int& AIndex) const;
  bool GetPortIndex(const QString& APortUID, TtmePortType APortType, int& AIndex) const;
  bool GetPortIndex(TtmePortType APortType, int& AIndex, bool AIsSearchFromLastIndex) const;
  int GetFirstMovablePortIndex() const { return 1; }
  int GetLastMovablePortIndex() const { return ItemCount() - 2; }
  bool GetFirstValidPortIndex(int& AIndex) const;
  bool GetLastValidPortIndex(int& AIndex, int AFrom) const;
  bool GetPrevValidPortIndex(int APortIndex, int& APrevIndex) const;
  bool GetNextValidPortIndex(int APortIndex, int& ANextIndex) const;
  TtmePortType GetExpectedPortType(int APortIndex, const QString& APortName) const;

  // The leg into row AIndex: speeds by the previous row's kind and the default
  // weather factor; cleared on the first valid row.
  void ApplyLegDefaults(int AIndex, TtmrPortItemData& AItem, TtmrPortViewDBItem& AFlags,
                        bool AIsApply, bool AIsKeepEntered) const;
  void ApplyNextLegDefaults(int AIndex);
  void ResetLegsAround(int AIndex);

 private:
  TtmrPortItemData Item(int AIndex) const;
  bool EnsureExtraItem();
  void ResetLeg(int AIndex);
  void SetLegSpeed(TtmeSpeedType ASpeedType, int AIndex, const TtmViewData& ACell);
  void SetBallastLegSpeeds(TtmeSpeedType ASpeedType, const TtmViewData& ACell);
  void SetLadenLegSpeeds(TtmeSpeedType ASpeedType, const TtmViewData& ACell);

  struct TRebuild;
  void UpdateViewItems();
  void BuildRow(int AIndex, TRebuild& AState, TtmrPortViewItem& ARow);
  void BuildResult(const TRebuild& AState);
  bool WriteCells(int AIndex, const TtmrPortViewItem& ARow, bool& APortSet, bool& APortCleared,
                  bool& ATypeChanged);

  // What the cached rows were built from: the sheet model as it stood (its change
  // count), the options the rows read and the port table.
  struct TtmrRowSource {
    const void* Model = nullptr;
    int ChangeCount = -1;
    TtmeTimeType TimeUnit = TtmeTimeType::tmeTtDefaultTime;
    double DefaultWeatherFactor = 0;
    const void* Ports = nullptr;
    bool operator==(const TtmrRowSource&) const = default;
  };

  TtmSheetCustomViewModel* FViewModel;
  TtmPortItemViewDB* FPortViewDB;
  TtmSheetCargoHandler* FCargoHandler = nullptr;
  TtmrRowSource FRowSource;
  TtmrPortRotationEvents FEvents;
  std::array<TtmrPortViewItem, kCachedRowCount> FViewItems;
  TtmrPortResultViewSet FViewResult;
};
