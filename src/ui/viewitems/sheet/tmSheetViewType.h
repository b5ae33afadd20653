#pragma once

// The view sets of a sheet as a whole: its tab item, the author and approval
// blocks, the navigation and (S)ECA options, and the records of a try to
// synchronise cargoes with the port rotation.

#include "ui/viewitems/core/tmViewType.h"

#include <vector>

struct TtmrSheetViewSet {
  TtmViewItemUID ItemUID;
  TtmrViewSet VoyageName;
  TtmrViewSet Remark;

  void Init();
  QString ToString() const;
  // The voyage name without the characters a file name may not hold.
  QString GetValidFileName() const;
};

struct TtmrPersonalInfoViewSet {
  TtmrViewSet Department, Title, Name, Company, Phone, Email;

  void Init();
  QString ToString() const;
};

struct TtmrApprovalInfoViewSet {
  TtmrViewSet Approval1, Approval2, Approval3, Approval4;

  void Init();
};

struct TtmrNavigationOptionViewSet {
  TtmrViewSet NavigationType;     // display text of the navigation formula
  TtmrViewSet VeerPointInterval;  // integer

  void Init();
  QString ToString() const;
};

struct TtmrSecaOptionViewSet {
  TtmrViewSet UseGlobalSeca, UseLocalSeca, UseSelectiveSeca;

  void Init();
  QString ToString() const;
};

enum class TtmeSyncTryResult : std::uint8_t { tmeStsImpossible, tmeStsAvailable };

struct TtmrSyncTryItem {
  bool IsLoadingPort = false;
  std::int32_t CargoIndex = -1;
  std::int32_t PortIndex = -1;
  bool IsRequiredSyncQuantity = false;

  void Init() { *this = TtmrSyncTryItem{}; }
};

struct TtmrSyncTryDataSet {
  TtmeSyncTryResult TryResult = TtmeSyncTryResult::tmeStsImpossible;
  std::vector<TtmrSyncTryItem> TryItems;
  bool IsRequiredSyncQuantity = false;

  void Init() {
    TryResult = TtmeSyncTryResult::tmeStsImpossible;
    TryItems.clear();
    IsRequiredSyncQuantity = false;
  }
};
