#pragma once

// The view model of the other-expenses editor: named cost lines whose sum becomes
// the sheet's other expenses, kept between 12 and 100 lines, with the list commands
// of the editor's grid. The names of the lines confirmed last are remembered in the
// registry ("OtherExpensesList", one comma-separated text) and offered when a sheet
// without other expenses opens the editor.
//
// Closing with OK applies the lines to the sheet first and then remembers the
// names; a failing registry write is logged as a warning and does not undo the OK.

#include "viewmodel/tools/tmExpenseLines.h"
#include "viewmodel/tools/tmToolViewModel.h"

#include <QStringList>

class TtmRegistry;

class TtmOtherExpenseViewDB : public TtmDummyViewDB {
 public:
  using TtmDummyViewDB::TtmDummyViewDB;
};

class TtmOtherExpenseItemViewDB : public TtmExistCostViewDB {
 public:
  explicit TtmOtherExpenseItemViewDB(QObject* AOwner = nullptr)
      : TtmExistCostViewDB(QStringLiteral("OtherExpenseItem"), AOwner) {}
};

class TtmOtherExpenseUpdater : public TtmToolUpdater {
 public:
  using TtmToolUpdater::TtmToolUpdater;
};

class TtmOtherExpenseActivator : public TtmToolActivator {
 public:
  TtmOtherExpenseActivator(TtmOtherExpenseUpdater* AUpdater,
                           TtmOtherExpenseCustomViewModel* AViewModel);

  bool GetIsActivated() const override;
  void SetIsActivated(bool Value) override;

 private:
  TtmOtherExpenseCustomViewModel* FViewModel;
};

// The list steps of the editor; no bracket of its own. The limit failures set no
// error text.
class TtmOtherExpenseItemHandler : public TtmViewModelHandler {
 public:
  static constexpr int kMaxItemCount = 100;
  static constexpr int kMinItemCount = 12;

  TtmOtherExpenseItemHandler(TtmOtherExpenseCustomViewModel* AViewModel,
                             TtmOtherExpenseItemViewDB* AItemViewDB, TtmOtherExpenseViewDB* AViewDB);

  bool AppendItem();
  bool InsertItem(int AIndex);
  bool ClearItem(int AIndex);
  bool DeleteItem(int AIndex);
  bool MoveItem(int AFromIndex, int AToIndex);
  // Deletes every line that shows neither name nor cost, then pads to the minimum.
  bool CompactItems();
  int GetItemCount() const;
  void GetItem(int AIndex, TtmrOtherExpenseViewItem& AItem);
  void SetItem(int AIndex, const TtmrOtherExpenseViewItem& AItem);
  bool EnsureMinimumItems();
  // Appends one named line per remembered name (the list is empty).
  bool LoadItemFromRegistry();
  // The non-empty names of the lines, in order.
  QStringList ItemNames() const;
  bool SaveItemToRegistry(const QStringList& ANames);

  // "OtherExpensesList" text: names with a quote, comma, blank or control
  // character are quoted (inner quotes doubled); joined with ",".
  static QString JoinNames(const QStringList& ANames);
  static QStringList SplitNames(const QString& AText);

 private:
  TtmOtherExpenseModel* Model() const;

  TtmOtherExpenseCustomViewModel* FViewModel;
  TtmOtherExpenseItemViewDB* FItemViewDB;
  TtmOtherExpenseViewDB* FViewDB;
  TtmRegistry* FRegistry;
};

class TtmOtherExpenseViewModel : public TtmToolViewModel<TtmOtherExpenseCustomViewModel> {
 public:
  explicit TtmOtherExpenseViewModel(QObject* AOwner = nullptr);

  // Activation also pads the list to the minimum.
  bool Activate() override;

  int GetMaxItemCount() const override { return TtmOtherExpenseItemHandler::kMaxItemCount; }
  int GetMinItemCount() const override { return TtmOtherExpenseItemHandler::kMinItemCount; }
  void GetOtherExpenseSet(TtmrOtherExpenseViewSet& AValue) override;
  void GetOtherExpenseItem(int AIndex, TtmrOtherExpenseViewItem& AItem) override;
  int GetOtherExpenseCount() override;
  TtmOtherExpenseModel* GetOtherExpenseModel() const override { return FModel; }
  TtmSheetCustomViewModel* GetSheetViewModel() const override { return FSheetViewModel; }
  void SetOtherExpenseItem(int AIndex, const TtmrOtherExpenseViewItem& AItem) override;
  void SetOtherExpenseModel(TtmOtherExpenseModel* AValue) override { FModel = AValue; }
  void SetSheetViewModel(TtmSheetCustomViewModel* AValue) override { FSheetViewModel = AValue; }
  bool ActiveAndLoadDefault() override;
  bool DeactivateAndSaveDefault() override;
  bool AppendItem() override;
  bool InsertItem(int AIndex) override;
  bool ClearItem(int AIndex) override;
  bool DeleteItem(int AIndex) override;
  bool MoveItem(int AFromIndex, int AToIndex) override;
  bool CompactItems() override;

  TtmOtherExpenseItemHandler* ItemHandler() const { return FItemHandler; }

 protected:
  bool CheckAttached() override;

 private:
  // Logs, then runs AStep in a bracket that commits with calculation on success.
  bool ListOperation(const QString& ALogLine, const std::function<bool()>& AStep);

  TtmSheetCustomViewModel* FSheetViewModel = nullptr;
  TtmOtherExpenseModel* FModel = nullptr;
  TtmOtherExpenseItemViewDB* FItemViewDB;
  TtmOtherExpenseItemHandler* FItemHandler;
};
