#pragma once

// The view model of the port-charge tool of one port call: named charge lines, a lump
// sum that replaces their sum, the canal toll of a canal port and the charges last
// confirmed for each port name (kept in the registry, see TtmRecentPortChargeHandler).
//
// The first opening on a port without lines gives the five lines "Pilotage",
// "Tuggage", "Port Charge", "Agency Fee", "Other" with the lump sum on; a canal port
// instead gets the lump sum off, a "Canal Toll" line at the top and at least 17
// lines. Closing with OK drops the lines without name and cost, applies the port item
// to the sheet and remembers the named lines for the port; a failing registry write
// is logged as a warning and never keeps the charges from the sheet.

#include "viewmodel/tools/tmExpenseLines.h"
#include "viewmodel/tools/tmToolViewModel.h"

#include <vector>

struct TtmrItemData;
struct TtmrPortItemData;
class TtmRegistry;
class TtmViewDBDictionary;

class TtmPortChargeViewDB : public TtmDummyViewDB {
 public:
  using TtmDummyViewDB::TtmDummyViewDB;
};

class TtmPortChargeItemViewDB : public TtmExistCostViewDB {
 public:
  explicit TtmPortChargeItemViewDB(QObject* AOwner = nullptr)
      : TtmExistCostViewDB(QStringLiteral("PortChargeItem"), AOwner) {}
};

// The charges last confirmed per port: one string value per port name under
// "Software\Mavrel\Tallymar\RecentPortCharge\", holding a view DB text with the
// "PortChargeData" attributes "ItemCount", "Lumpsum", "IsLumpsum" and one element
// "PortChargeItem<k>" per named line ("ItemViewProperty", "ItemName", "ItemCost").
// Entries are never removed.
class TtmRecentPortChargeHandler : public TtmViewModelHandler {
 public:
  static constexpr const char* kSubKey = "Software\\Mavrel\\Tallymar\\RecentPortCharge\\";

  explicit TtmRecentPortChargeHandler(QObject* AOwner = nullptr);

  // Stores the named lines and the lump sum of APortItem under its port name.
  bool Save(const TtmrPortItemData& APortItem, const std::vector<TtmrItemData>& ALines);
  bool IsExist(const QString& APortName);
  // Clears every line of the model's port, makes room for the stored lines and fills
  // them; writes the lump sum. False when nothing is stored or the text is damaged.
  bool Load(TtmPortChargeModel* AModel);

 private:
  TtmRegistry* FRegistry;
  TtmViewDBDictionary* FDictionary;
};

class TtmPortChargeUpdater : public TtmToolUpdater {
 public:
  using TtmToolUpdater::TtmToolUpdater;
};

class TtmPortChargeActivator : public TtmToolActivator {
 public:
  static constexpr int kCanalLineCount = 17;

  TtmPortChargeActivator(TtmPortChargeUpdater* AUpdater, TtmPortChargeCustomViewModel* AViewModel,
                         TtmRecentPortChargeHandler* ARecent, TtmPortChargeItemViewDB* AItemViewDB);

  bool CanActivate() override;
  bool GetIsActivated() const override;
  void SetIsActivated(bool Value) override;
  bool DoActivate() override;
  bool DoDeactivate(bool AApply) override;

  // The last line named "Canal Toll" (a new one at the top when there is none) gets
  // that name and, when AHasToll, the toll as an entered cost.
  bool EnsureCanalToll(bool AHasToll, double AToll);

 private:
  int ActivePortIndex() const;

  TtmPortChargeCustomViewModel* FViewModel;
  TtmRecentPortChargeHandler* FRecent;
  TtmPortChargeItemViewDB* FItemViewDB;
};

class TtmPortChargeViewModel : public TtmToolViewModel<TtmPortChargeCustomViewModel> {
 public:
  explicit TtmPortChargeViewModel(QObject* AOwner = nullptr);

  void GetPortChargeItem(int AIndex, TtmrPortChargeViewItem& AItem) override;
  int GetPortChargeItemCount() override;
  void SetPortChargeItem(int AIndex, const TtmrPortChargeViewItem& AItem) override;
  TtmPortChargeModel* GetPortChargeModel() const override { return FModel; }
  void GetPortChargeSet(TtmrPortChargeViewSet& AValue) override;
  TtmSheetCustomViewModel* GetSheetViewModel() const override { return FSheetViewModel; }
  void SetSheetViewModel(TtmSheetCustomViewModel* AValue) override { FSheetViewModel = AValue; }
  void SetPortChargeModel(TtmPortChargeModel* AValue) override { FModel = AValue; }
  void SetPortChargeSet(const TtmrPortChargeViewSet& AValue) override;
  void ClearPortChargeItems() override;
  bool AddOrSetCanalToll(double AToll) override;
  bool LoadRecentData() override;

 protected:
  bool CheckAttached() override;

 private:
  TtmSheetCustomViewModel* FSheetViewModel = nullptr;
  TtmPortChargeModel* FModel = nullptr;
  TtmPortChargeItemViewDB* FItemViewDB;
  TtmRecentPortChargeHandler* FRecent;
  TtmPortChargeActivator* FPortChargeActivator;
};
