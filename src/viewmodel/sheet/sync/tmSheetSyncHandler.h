#pragma once

// Keeps the ports of the cargo rows and the port rotation consistent.
//
// Always: a port entered in a cargo row creates or updates its linked Loading or
// Discharging row of the rotation (the link is a fresh GUID in both), clearing a
// cargo's port or the whole cargo clears the linked row, a cargo quantity is copied
// into the laytime quantity of the linked rows.
//
// Synchronised mode (the sheet's IsSync, "Sync with Port Rotation"): ports edited in
// the rotation are copied back into the cargo rows, a loading row cannot be moved
// below a discharging row, and a discharging port needs a loading port. The mode is
// switched on only after a trial found a one-to-one match of cargo ports and rows.
//
// The handler's own writes to the other list raise events again; a re-entrancy flag
// makes those events pass untouched, so a change never bounces back.

#include "ui/viewitems/sheet/tmCargoViewType.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "viewmodel/tmViewModelHandler.h"

class TtmSheetCustomViewModel;
class TtmSheetViewDB;
class TtmSheetCargoHandler;
class TtmSheetPortRotationHandler;
struct TtmrPortViewItem;
struct TtmrPortItem;

// What every rule needs: the view model and both row handlers.
class TtmSheetSyncRule : public TtmViewModelHandler {
 public:
  TtmSheetSyncRule(TtmSheetCustomViewModel* AViewModel, TtmSheetViewDB* AViewDB,
                   TtmSheetCargoHandler* ACargoHandler, TtmSheetPortRotationHandler* APortHandler);

 protected:
  TtmSheetCustomViewModel* FViewModel;
  TtmSheetViewDB* FViewDB;
  TtmSheetCargoHandler* FCargoHandler;
  TtmSheetPortRotationHandler* FPortHandler;
};

// Cargo edits in both modes: the linked rows follow the cargo's ports and quantity.
class TtmSheetCargoSyncHandlerForASync : public TtmSheetSyncRule {
 public:
  using TtmSheetSyncRule::TtmSheetSyncRule;

  virtual void ProcessCargoItemChange(TtmrCargoViewItem& AItem, bool& CanChange);
  // Clears the linked loading row, then the linked discharging row.
  void ProcessCargoItemClear(int ACargoIndex, bool& CanClear);

 protected:
  // The rotation row linked to the stored cargo port, when both its key and name
  // are present.
  bool LinkedRow(const TtmrPortItem& AStored, bool ALoading, int& APortIndex) const;
  // Clears the linked row (none: success); on success empties the port cell and
  // its link key in AItem.
  bool ClearLinkedPort(TtmrCargoViewItem& AItem, bool ALoading);
  // Finds or prepares the linked row, gives the cargo port a fresh link key and
  // writes the row.
  bool SetLinkedPort(TtmrCargoViewItem& AItem, bool ALoading);
  bool MakeRoom();
  int LinkedPosition(int ACargoIndex, bool ALoading) const;
  void CopyQuantity(const TtmrCargoViewItem& AItem);
};

// Synchronised mode: an emptied loading port empties the discharging port; a
// discharging port needs room and a loading port (copied from the cargo above).
class TtmSheetCargoSyncHandlerForSync : public TtmSheetCargoSyncHandlerForASync {
 public:
  using TtmSheetCargoSyncHandlerForASync::TtmSheetCargoSyncHandlerForASync;

  void ProcessCargoItemChange(TtmrCargoViewItem& AItem, bool& CanChange) override;
};

// Synchronised mode: port edits in the rotation reach the linked cargo.
class TtmSheetPortSyncHandlerForSync : public TtmSheetSyncRule {
 public:
  using TtmSheetSyncRule::TtmSheetSyncRule;

  void ProcessPortItemChange(TtmrPortViewItem& AItem, bool& CanChange);
  void ProcessPortItemClear(int APortIndex, bool& CanClear);
  void ProcessPortItemMove(int APortIndex1, int APortIndex2, bool& CanMove);

 protected:
  // The cargo linked to the stored port row, and whether the row is its loading port.
  bool LinkedCargo(int APortIndex, int& ACargoIndex, bool& AIsLoading) const;
  // A port entered into a row without type takes the type its place suggests.
  void SetExpectedPortType(TtmrPortViewItem& AItem);
};

// Other mode: only the expected port type of a row without type.
class TtmSheetPortSyncHandlerForASync : public TtmSheetPortSyncHandlerForSync {
 public:
  using TtmSheetPortSyncHandlerForSync::TtmSheetPortSyncHandlerForSync;

  void ProcessPortItemChange(TtmrPortViewItem& AItem, bool& CanChange);
};

class TtmSheetSyncHandler : public TtmViewModelHandler {
 public:
  TtmSheetSyncHandler(TtmSheetCustomViewModel* AViewModel, TtmSheetViewDB* AViewDB,
                      TtmSheetCargoHandler* ACargoHandler, TtmSheetPortRotationHandler* APortHandler);

  // Whether the cargo ports and the port rows match one to one; changes nothing.
  TtmrSyncTryDataSet TrySynchronize() const;
  // Copies the cargo ports (and quantities where asked) into the matched rows.
  bool Synchronize(const TtmrSyncTryDataSet& ASyncTrySet);

  void ProcessCargoItemChange(TtmrCargoViewItem& AItem, bool& CanChange);
  void ProcessCargoItemClear(int ACargoIndex, bool& CanClear);
  void ProcessPortItemChange(TtmrPortViewItem& AItem, bool& CanChange);
  void ProcessPortItemClear(int APortIndex, bool& CanClear);
  void ProcessPortItemMove(int APortIndex1, int APortIndex2, bool& CanMove);

  bool IsChanging() const { return FIsChanging; }

 private:
  bool IsSync() const;

  TtmSheetCustomViewModel* FViewModel;
  TtmSheetViewDB* FViewDB;
  TtmSheetCargoHandler* FCargoHandler;
  TtmSheetPortRotationHandler* FPortHandler;
  bool FIsChanging = false;
  TtmSheetCargoSyncHandlerForASync* FCargoSyncHandlerForAsync;
  TtmSheetCargoSyncHandlerForSync* FCargoSyncHandlerForSync;
  TtmSheetPortSyncHandlerForSync* FPortSyncHandlerForSync;
  TtmSheetPortSyncHandlerForASync* FPortSyncHandlerForASync;
};
