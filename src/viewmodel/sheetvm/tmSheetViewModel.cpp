/*
 * Builds the section handlers of a sheet, routes their row events to one another and serves reads
 * and edits of the sheet model through them. A getter goes through ReadBracket to a handler or to
 * the model; a setter logs, then writes through EditBracket or OperationBracket, and closing the
 * bracket on FSheetUpdater settles whether the changes are kept. The row handlers call back into
 * the Do methods, where the sync, date and margin handlers refuse a change or follow it up.
 * FSheetModel is the shared state: while it is null, bracketed reads return their defaults and
 * bracketed edits do nothing.
 */
#include "viewmodel/sheetvm/tmSheetViewModel.h"

#include "common/runtime/tmLog.h"
#include "common/types/tmmvType.h"
#include "model/tmSheetModel.h"
#include "ui/viewitems/sheet/tmBunkerExpenseDetailViewType.h"
#include "ui/viewitems/sheet/tmCargoViewType.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "ui/viewitems/tools/tmLoadableQuantityViewType.h"
#include "viewmodel/sheet/tmSheetBunkerExpenseHandler.h"
#include "viewmodel/sheet/tmSheetCargoHandler.h"
#include "viewmodel/sheet/tmSheetOperationExpenseHandler.h"
#include "viewmodel/sheet/tmSheetPortRotationHandler.h"
#include "viewmodel/sheet/tmSheetResultHandler.h"
#include "viewmodel/sheet/tmSheetStatusChecker.h"
#include "viewmodel/sheet/tmSheetViewDB.h"
#include "viewmodel/sheet/distance/tmSheetPortDistanceHandler.h"
#include "viewmodel/sheet/rowinit/tmSheetPortItemDateHandler.h"
#include "viewmodel/sheet/rowinit/tmSheetRowInitializers.h"
#include "viewmodel/sheet/speed/tmSheetExpenseLumpSumHandlers.h"
#include "viewmodel/sheet/speed/tmSheetVesselSpeedHandler.h"
#include "viewmodel/sheet/sync/tmSheetSyncHandler.h"
#include "viewmodel/sheet/vessel/tmSheetVesselParticularHandler.h"
#include "viewmodel/sheetvm/tmSampleSheetLoader.h"
#include "viewmodel/sheetvm/tmSheetActivator.h"
#include "viewmodel/sheetvm/tmSheetUpdater.h"

#include <utility>

namespace {
const QString kSheetViewModelSource = QStringLiteral("TtmSheetViewModel");
}  // namespace

// The order of creation matters: the constructors below receive plain pointers, so a handler
// passed as an argument must already exist. The lambdas are different: they capture this and read
// the member when they are called, so they may name a handler that is created later.
TtmSheetViewModel::TtmSheetViewModel(QObject* AOwner)
    : TtmSheetCustomViewModel(AOwner),
      FSheetViewDB(new TtmSheetViewDB(this)),
      FCargoItemViewDB(new TtmCargoItemViewDB(this)),
      FPortItemViewDB(new TtmPortItemViewDB(this)) {
  // Every row event is bound to a method of this view model; the handlers it
  // forwards to are created below, before any row can change.
  FVesselSpeedHandler = new TtmSheetVesselSpeedHandler(
      this, FSheetViewDB,
      [this](TtmeSpeedType ASpeedType, TtmrVesselSpeedViewSet& ASet, bool& CanChange) {
        // FPortHandler is still null when this lambda is made. It is read on the call, so no
        // vessel speed may change before the port handler exists.
        FPortHandler->ProcessVesselSpeedChange(ASpeedType, ASet, CanChange);
      });
  // Events with a bool& are asked before the change and can refuse it by setting the flag to
  // False. Events without one cannot refuse.
  TtmrCargoEvents cargoEvents;
  cargoEvents.Generate = [this](int AIndex) { DoCargoItemGenerate(AIndex); };
  cargoEvents.Change = [this](TtmrCargoViewItem& AItem, bool& CanChange) {
    DoCargoItemChange(AItem, CanChange);
  };
  cargoEvents.Clear = [this](int AIndex, bool& CanClear) { DoCargoItemClear(AIndex, CanClear); };
  FCargoHandler = new TtmSheetCargoHandler(this, FCargoItemViewDB, cargoEvents);
  TtmrPortRotationEvents portEvents;
  portEvents.Invalidated = [this] { DoPortInvalidated(); };
  portEvents.Generate = [this](int AIndex) { DoPortItemGenerate(AIndex); };
  portEvents.Clear = [this](int AIndex, bool& CanClear) { DoPortItemClear(AIndex, CanClear); };
  portEvents.Move = [this](int AIndex1, int AIndex2, bool& CanMove) {
    DoPortItemMove(AIndex1, AIndex2, CanMove);
  };
  portEvents.Cleared = [this](int AIndex) { DoPortItemCleared(AIndex); };
  portEvents.Change = [this](TtmrPortViewItem& AItem, bool& CanChange) {
    DoPortItemChange(AItem, CanChange);
  };
  portEvents.Changed = [this](const TtmrPortViewItem& AItem) { DoPortItemChanged(AItem); };
  FPortHandler = new TtmSheetPortRotationHandler(this, FPortItemViewDB, portEvents);
  // The two handlers need each other, so neither can get the other in its constructor. They are
  // linked here, once both exist.
  FPortHandler->SetCargoHandler(FCargoHandler);
  FCargoHandler->SetPortHandler(FPortHandler);

  FOperationExpenseHandler = new TtmSheetOperationExpenseHandler(this, FSheetViewDB);
  FBunkerExpenseHandler = new TtmSheetBunkerExpenseHandler(this, FSheetViewDB);
  FResultHandler = new TtmSheetResultHandler(this, FSheetViewDB);
  FSheetStatusChecker = new TtmSheetStatusChecker(this, FPortHandler, FCargoHandler);
  // The vessel handler: a picked vessel and a new speed mode go past the port
  // rotation first; a changed vessel name needs no reaction.
  FVesselHandler = new TtmSheetVesselParticularHandler(
      this, FSheetViewDB, FSheetStatusChecker,
      [this](TtmrVesselSectionData& AVesselData, bool& CanSelect) {
        FPortHandler->ProcessVesselSelect(AVesselData, CanSelect);
      },
      [this](TtmViewData& ASpeedMode, bool& CanChange) {
        FPortHandler->ProcessVesselChangeSpeedMode(ASpeedMode, CanChange);
      },
      [](const QString&) {});

  FBrokerageHandler = new TtmSheetBrokerageHandler(this, FSheetViewDB);
  FCevHandler = new TtmSheetCevHandler(this, FSheetViewDB);
  FSyncHandler = new TtmSheetSyncHandler(this, FSheetViewDB, FCargoHandler, FPortHandler);
  FCargoItemInitializer = new TtmSheetCargoItemInitializer(this);
  FPortItemInitializer = new TtmSheetPortItemInitializer(this);
  FPortMarginHandler = new TtmSheetPortMarginHandler(this, FPortItemViewDB);
  // Created after the port events are bound, which is why DoPortInvalidated tests this pointer for
  // null before using it.
  FPortDistanceHandler =
      new TtmSheetPortDistanceHandler(this, FVesselSpeedHandler, FCargoHandler, FPortHandler);
  FSheetPortItemDateHandler = new TtmSheetPortItemDateHandler(this, FPortHandler);

  FSheetUpdater = new TtmSheetUpdater(this, FSheetViewDB, FSheetStatusChecker);
  // Needs the updater, the status checker and the cargo, port and sync handlers, so it has to stay
  // below them.
  FSheetActivator =
      new TtmSheetActivator(this, FSheetViewDB, FPortItemViewDB, FSheetUpdater,
                            FSheetStatusChecker, FCargoHandler, FPortHandler, FSyncHandler);
  FSampleSheetLoader = new TtmSampleSheetLoader(this, FSheetViewDB, FPortItemViewDB);
}

TtmSheetViewModel::~TtmSheetViewModel() = default;

// Brackets -------------------------------------------------------------------------

template <typename T>
T TtmSheetViewModel::ReadBracket(const T& ADefault, const std::function<T()>& ARead) {
  // Without a sheet no bracket is opened, and the caller gets its default back unchanged.
  if (!FSheetModel) return ADefault;
  FSheetUpdater->BeginUpdater();
  T value = ADefault;
  try {
    value = ARead();
  } catch (...) {
    // The bracket must be closed on the way out of an exception too, or the updater would stay
    // open. The first argument is the commit flag; with False nothing is kept, whatever the other
    // two say.
    FSheetUpdater->EndUpdater(false, true, true);
    throw;
  }
  FSheetUpdater->EndUpdater(false, true, true);
  return value;
}

// The write runs before this method returns, so callers can capture their arguments by reference.
// When there is no sheet or the bracket does not open, AWrite is not called and the edit is
// silently left out.
void TtmSheetViewModel::EditBracket(bool AIsNeedCalculation,
                                    const std::function<void()>& AWrite) {
  if (!FSheetModel || !FSheetUpdater->BeginUpdater()) return;
  try {
    AWrite();
  } catch (...) {
    // Closed with commit here too, so what AWrite had written before it threw is kept, and the
    // exception goes on to the caller.
    FSheetUpdater->EndUpdater(true, AIsNeedCalculation, true);
    throw;
  }
  FSheetUpdater->EndUpdater(true, AIsNeedCalculation, true);
}

bool TtmSheetViewModel::OperationBracket(bool AIsNeedCalculation,
                                         const std::function<bool()>& AOperation) {
  // False also stands for an operation that was not tried, because there is no sheet or the
  // bracket did not open.
  if (!FSheetModel || !FSheetUpdater->BeginUpdater()) return false;
  bool result = true;
  try {
    result = AOperation();
  } catch (...) {
    FSheetUpdater->EndUpdater(result, AIsNeedCalculation, result);
    throw;
  }
  // The result of AOperation decides on the commit, but the caller gets the answer of EndUpdater,
  // so a True here speaks for the close of the bracket as well as for the operation.
  return FSheetUpdater->EndUpdater(result, AIsNeedCalculation, result);
}

bool TtmSheetViewModel::IsValid() const { return FSheetStatusChecker->IsValid(true); }

void TtmSheetViewModel::Log(const QString& AText) const { TtmLog::Info(AText, kSheetViewModelSource); }

// TtmViewModel ---------------------------------------------------------------------

bool TtmSheetViewModel::GetIsActivated() const { return FSheetActivator->GetIsActivated(); }

bool TtmSheetViewModel::Activate() {
  Log(QStringLiteral("Activate Sheet"));
  // An open undo point belongs to the sheet that was active.
  FOpenUndoPoint = 0;
  // The undo point is reset before this check, so an activation that fails here leaves no point
  // open either.
  if (!IsValid()) return false;
  return FSheetActivator->Activate(true);
}

bool TtmSheetViewModel::Deactivate(bool AIsSave) {
  Log(QStringLiteral("Deactivate Sheet"));
  FOpenUndoPoint = 0;
  if (!IsValid()) return false;
  return FSheetActivator->Deactivate(AIsSave);
}

bool TtmSheetViewModel::Apply() {
  Log(QStringLiteral("Apply Sheet"));
  bool result = IsValid();
  // The flag goes in by reference and comes back as the outcome of the updater. For an invalid
  // sheet the updater is not called, so the modify time stays as it was.
  if (result) FSheetUpdater->Apply(result);
  return result;
}

void TtmSheetViewModel::Refresh(bool ACalculate) {
  bool result = false;
  if (FSheetModel) {
    // The vessel is loaded before the calculation, so that the calculation works with the reloaded
    // values.
    FSheetViewDB->LoadVessel(FSheetModel->VesselSectionData().ID);
    if (ACalculate) FSheetUpdater->Calculate(result);
  }
  // Observers are told in every case. The value stays False without a sheet or without a
  // calculation; only Calculate can raise it.
  NotifyObservers(result);
}

// Opens a bracket that stays open after the return. A caller that got True has to close it with
// EndUpdate.
bool TtmSheetViewModel::BeginUpdate() { return FSheetModel && FSheetUpdater->BeginUpdater(); }

bool TtmSheetViewModel::EndUpdate(bool AIsCommit) {
  if (!FSheetModel) return false;
  // With AIsCommit False this is the same close that ReadBracket uses.
  return FSheetUpdater->EndUpdater(AIsCommit, true, true);
}

// Handler events -------------------------------------------------------------------

void TtmSheetViewModel::DoPortInvalidated() {
  // The route no longer matches the rotation: its distances are stale. Canal rows
  // being inserted belong to the route just obtained.
  if (FPortDistanceHandler && FPortDistanceHandler->IsInsertingCanal()) return;
  if (FSheetModel) FSheetModel->ClearDistanceData();
}

void TtmSheetViewModel::DoCargoItemGenerate(int ACargoIndex) {
  FCargoItemInitializer->ProcessCargoItemGenerate(ACargoIndex);
}

// The item is passed by reference, so the sync handler can adjust it as well as refuse it through
// CanChange.
void TtmSheetViewModel::DoCargoItemChange(TtmrCargoViewItem& AItem, bool& CanChange) {
  FSyncHandler->ProcessCargoItemChange(AItem, CanChange);
}

void TtmSheetViewModel::DoCargoItemClear(int ACargoIndex, bool& CanClear) {
  FSyncHandler->ProcessCargoItemClear(ACargoIndex, CanClear);
}

void TtmSheetViewModel::DoPortItemGenerate(int APortIndex) {
  FPortItemInitializer->ProcessPortItemGenerate(APortIndex);
}

void TtmSheetViewModel::DoPortItemChange(TtmrPortViewItem& AItem, bool& CanChange) {
  // The default speed is checked before the sync handler is asked, so this step has run even when
  // the change is then refused.
  FVesselSpeedHandler->CheckAndSetDefaultVesselSpeed();
  FSyncHandler->ProcessPortItemChange(AItem, CanChange);
}

void TtmSheetViewModel::DoPortItemClear(int APortIndex, bool& CanClear) {
  FSyncHandler->ProcessPortItemClear(APortIndex, CanClear);
  // The date handler is asked only after the sync handler has agreed, and it can still refuse. A
  // refusal by the first must not be overwritten by the second.
  if (CanClear) FSheetPortItemDateHandler->ProcessPortItemClear(APortIndex, CanClear);
}

void TtmSheetViewModel::DoPortItemMove(int APortIndex1, int APortIndex2, bool& CanMove) {
  FSyncHandler->ProcessPortItemMove(APortIndex1, APortIndex2, CanMove);
}

// The margin handler takes no row, so the changed item is not needed and stays unnamed.
void TtmSheetViewModel::DoPortItemChanged(const TtmrPortViewItem&) {
  FPortMarginHandler->ProcessPortItemDataChanged();
}

// Runs after the row is cleared, while DoPortItemClear runs before it and can still stop it. The
// margins are processed first, then the dates of this row.
void TtmSheetViewModel::DoPortItemCleared(int APortIndex) {
  FPortMarginHandler->ProcessPortItemDataChanged();
  FSheetPortItemDateHandler->ProcessPortItemCleared(APortIndex);
}

// Section sets ---------------------------------------------------------------------

TtmrCanal TtmSheetViewModel::GetCanalTypes() {
  return ReadBracket<TtmrCanal>(TtmrCanal{}, [this] { return FSheetModel->PassCanal(); });
}

TtmrResultViewSet TtmSheetViewModel::GetResultDataSet() {
  TtmrResultViewSet empty;
  // The default has to be initialized before it goes into the bracket, because it is what the
  // caller receives when there is no sheet.
  empty.Init();
  return ReadBracket<TtmrResultViewSet>(empty, [this] { return FResultHandler->DataSet(); });
}

void TtmSheetViewModel::SetResultDataSet(const TtmrResultViewSet& AValue) {
  Log(QStringLiteral("SetResultDataSet: %1").arg(AValue.ToString()));
  EditBracket(true, [&] { FResultHandler->SetDataSet(AValue); });
}

TtmrBunkerExpenseViewSet TtmSheetViewModel::GetBunkerExpenseDataSet() {
  TtmrBunkerExpenseViewSet empty;
  empty.Init();
  return ReadBracket<TtmrBunkerExpenseViewSet>(empty,
                                               [this] { return FBunkerExpenseHandler->DataSet(); });
}

void TtmSheetViewModel::SetBunkerExpenseDataSet(const TtmrBunkerExpenseViewSet& AValue) {
  Log(QStringLiteral("SetBunkerExpenseViewDataSet: %1").arg(AValue.ToString()));
  EditBracket(true, [&] { FBunkerExpenseHandler->SetDataSet(AValue); });
}

void TtmSheetViewModel::GetMissingLsUnitPrices(bool& AIsMissingLsfo, bool& AIsMissingLsdo) {
  // A read bracket returns one value, so the two flags travel as a pair. Both output arguments are
  // written in every case; without a sheet they become False, whatever they held before.
  const std::pair<bool, bool> missing =
      ReadBracket<std::pair<bool, bool>>({false, false}, [this] {
        std::pair<bool, bool> value{false, false};
        FBunkerExpenseHandler->MissingLsUnitPrices(value.first, value.second);
        return value;
      });
  AIsMissingLsfo = missing.first;
  AIsMissingLsdo = missing.second;
}

void TtmSheetViewModel::FillLsUnitPrices(bool AIsMissingLsfo, bool AIsMissingLsdo) {
  // With both flags False there is nothing to do, so neither a log line nor a bracket is made.
  // With True and False the handler is called and told to fill only the first price.
  if (!AIsMissingLsfo && !AIsMissingLsdo) return;
  Log(QStringLiteral("FillLsUnitPrices: LSFO %1, LSDO %2").arg(AIsMissingLsfo).arg(AIsMissingLsdo));
  // Nothing left to copy drops the bracket: no recalculation, no notice.
  OperationBracket(true, [&] { return FBunkerExpenseHandler->FillLsUnitPrices(AIsMissingLsfo, AIsMissingLsdo); });
}

TtmrBunkerExpenseDetailViewSet TtmSheetViewModel::GetBunkerExpenseDetailDataSet() {
  TtmrBunkerExpenseDetailViewSet empty;
  empty.Init();
  return ReadBracket<TtmrBunkerExpenseDetailViewSet>(
      empty, [this] { return FBunkerExpenseHandler->DetailViewSet(); });
}

TtmrOperationExpenseViewSet TtmSheetViewModel::GetOperationExpenseDataSet() {
  TtmrOperationExpenseViewSet empty;
  empty.Init();
  return ReadBracket<TtmrOperationExpenseViewSet>(
      empty, [this] { return FOperationExpenseHandler->DataSet(); });
}

void TtmSheetViewModel::SetOperationExpenseDataSet(const TtmrOperationExpenseViewSet& AValue) {
  Log(QStringLiteral("SetOperationExpenseViewDataSet: %1").arg(AValue.ToString()));
  EditBracket(true, [&] { FOperationExpenseHandler->SetDataSet(AValue); });
}

int TtmSheetViewModel::GetPortItemCount() {
  return ReadBracket<int>(0, [this] { return FPortHandler->ItemCount(); });
}

bool TtmSheetViewModel::IsFirstBallastPort(int APortIndex) {
  return ReadBracket<bool>(false, [&] { return FPortHandler->IsFirstBallastPort(APortIndex); });
}

TtmrCargoResultViewSet TtmSheetViewModel::GetCargoDataSet() {
  TtmrCargoResultViewSet empty;
  empty.Init();
  return ReadBracket<TtmrCargoResultViewSet>(empty, [this] { return FCargoHandler->ResultSet(); });
}

void TtmSheetViewModel::SetCargoDataSet(const TtmrCargoResultViewSet&) {
  // The cargo totals are calculated from the rows.
}

void TtmSheetViewModel::GetCargoItem(int AIndex, TtmrCargoViewItem& AItem) {
  // The caller's item serves as the default, so without a sheet it keeps its contents. With a
  // sheet a new item is filled and replaces it whole, so no old field shows through.
  AItem = ReadBracket<TtmrCargoViewItem>(AItem, [&] {
    TtmrCargoViewItem item;
    FCargoHandler->GetItem(AIndex, item);
    return item;
  });
}

// The outcome is not handed on. A caller that must know whether the edit was taken has to read the
// row again.
void TtmSheetViewModel::SetCargoItem(int AIndex, const TtmrCargoViewItem& AItem) {
  Log(QStringLiteral("SetCargoItem: %1").arg(AItem.ToString()));
  // A cargo edit that the port links refuse changes nothing.
  OperationBracket(true, [&] { return FCargoHandler->SetItem(AIndex, AItem); });
}

int TtmSheetViewModel::GetCargoItemCount() {
  return ReadBracket<int>(0, [this] { return FCargoHandler->ItemCount(); });
}

bool TtmSheetViewModel::IsCleanCargoSection() {
  // Asked directly, without a bracket. Without a sheet the answer is False, whereas GetIsEmpty
  // answers True in that case.
  return FSheetModel && FSheetStatusChecker->IsEmptyCargoSection();
}

// The sheet as a whole ---------------------------------------------------------------

TtmrSheetViewSet TtmSheetViewModel::GetSheetViewSet() {
  TtmrSheetViewSet set;
  set.Init();
  return ReadBracket<TtmrSheetViewSet>(set, [&] {
    const TtmrSheetData data = FSheetModel->Data();
    // The UID is only shown: SetSheetViewSet does not write this cell back.
    set.ItemUID.SetItemUID(data.Status.UID);
    set.VoyageName.SetString(data.Voyage);
    set.Remark.SetString(data.Remark);
    return set;
  });
}

void TtmSheetViewModel::SetSheetViewSet(const TtmrSheetViewSet& AValue) {
  Log(QStringLiteral("Set SheetData [%1]").arg(AValue.ToString()));
  // No recalculation is asked for, since only the voyage name and the remark can change here.
  EditBracket(false, [&] {
    TtmrSheetData data = FSheetModel->Data();
    // Only cells marked as changed are taken. If the user edits just the remark, the voyage name
    // in the model stays, even when the set holds another text for it.
    if (AValue.VoyageName.IsChanged) data.Voyage = AValue.VoyageName.GetString();
    if (AValue.Remark.IsChanged) data.Remark = AValue.Remark.GetString();
    FSheetModel->SetData(data);
  });
}

TtmrPersonalInfoViewSet TtmSheetViewModel::GetAuthorViewSet() {
  TtmrPersonalInfoViewSet set;
  set.Init();
  return ReadBracket<TtmrPersonalInfoViewSet>(set, [&] {
    const TtmrPropertyData data = FSheetModel->PropertyData();
    set.Department.SetString(data.Department);
    set.Title.SetString(data.Title);
    // The Name cell maps to the Author field of the property data; SetAuthorViewSet has to use the
    // same pairing.
    set.Name.SetString(data.Author);
    set.Company.SetString(data.Company);
    set.Phone.SetString(data.Phone);
    set.Email.SetString(data.EMail);
    return set;
  });
}

void TtmSheetViewModel::SetAuthorViewSet(const TtmrPersonalInfoViewSet& AValue) {
  // Only the name of the set is logged, so the person's name, phone and email do not appear in
  // this line.
  Log(QStringLiteral("Set AuthorViewSet"));
  EditBracket(false, [&] {
    TtmrPropertyData data = FSheetModel->PropertyData();
    // A changed cell overwrites the field even with an empty text, which is how a field can be
    // cleared. An unchanged cell leaves the field alone.
    const auto take = [](const TtmrViewSet& ACell, QString& AField) {
      if (ACell.IsChanged) AField = ACell.GetString();
    };
    take(AValue.Department, data.Department);
    take(AValue.Title, data.Title);
    take(AValue.Name, data.Author);
    take(AValue.Company, data.Company);
    take(AValue.Phone, data.Phone);
    take(AValue.Email, data.EMail);
    FSheetModel->SetPropertyData(data);
  });
}

TtmrLoadableQuantityViewSet TtmSheetViewModel::GetLoadableQuantity() {
  TtmrLoadableQuantityViewSet set;
  set.Init();
  return ReadBracket<TtmrLoadableQuantityViewSet>(set, [&] {
    const TtmrUnit quantity = FSheetModel->Data().Quantity;
    // With unit type 0 both cells stay as Init left them, so a quantity is not shown without its
    // unit.
    if (quantity.UnitType != 0) {
      set.Value.SetFloat(quantity.Value);
      set.UnitType.SetString(tmmvType::GetUnitText(quantity.UnitType));
    }
    return set;
  });
}

bool TtmSheetViewModel::GetIsSyncPortAndCargo() {
  return ReadBracket<bool>(false, [this] { return FSheetModel->Data().IsSync; });
}

bool TtmSheetViewModel::GetIsEmpty() {
  // No sheet counts as an empty one, hence the default True.
  return ReadBracket<bool>(true, [this] { return FSheetStatusChecker->IsEmpty(); });
}

bool TtmSheetViewModel::GetIsEnoughPortForGetDistance() {
  return ReadBracket<bool>(false,
                           [this] { return FSheetStatusChecker->IsEnoughPortForGetDistance(); });
}

bool TtmSheetViewModel::GetIsValidPortDistance() {
  // This asks only whether distance data exist. It relies on DoPortInvalidated, which clears them
  // as soon as the rotation no longer matches the route.
  return ReadBracket<bool>(false, [this] { return FSheetModel->IsExistDistanceData(); });
}

bool TtmSheetViewModel::GetIsChanged() {
  // A sheet counts as changed as long as the updater does not report it as applied.
  return ReadBracket<bool>(false, [this] { return !FSheetUpdater->IsApplied(); });
}

int TtmSheetViewModel::GetActivePortIndex() {
  const int count = GetPortItemCount();
  // The stored index is checked on reading, since rows may have been deleted after it was set.
  // With 5 rows, index 4 is returned as it is, while 5 gives -1. The stored value is not altered,
  // so it counts again once the rotation has enough rows. Without a sheet the count is 0 and the
  // answer is -1.
  return FActivePortIndex >= 0 && FActivePortIndex < count ? FActivePortIndex : -1;
}

int TtmSheetViewModel::GetActiveCargoIndex() {
  const int count = GetCargoItemCount();
  // The same check as for the ports, against the cargo rows.
  return FActiveCargoIndex >= 0 && FActiveCargoIndex < count ? FActiveCargoIndex : -1;
}

bool TtmSheetViewModel::LoadSample() {
  Log(QStringLiteral("Load Sample"));
  // The bracket is written out here instead of using OperationBracket, because Apply has to follow
  // the close on both ways out.
  if (!FSheetModel || !FSheetUpdater->BeginUpdater()) return false;
  // Starts as False, so that an exception from Load closes the bracket without a commit.
  bool result = false;
  try {
    result = FSampleSheetLoader->Load();
  } catch (...) {
    result = FSheetUpdater->EndUpdater(result, true, result);
    FSheetUpdater->Apply(result);
    throw;
  }
  // The result passes through three steps: Load decides on the commit, EndUpdater returns its own
  // outcome, and Apply takes that by reference. The sheet is stamped only if it is still True by
  // then, and the caller gets what Apply leaves in it.
  result = FSheetUpdater->EndUpdater(result, true, result);
  FSheetUpdater->Apply(result);
  return result;
}

bool TtmSheetViewModel::Duplicate(TtmSheetCustomViewModel* AViewModel) {
  Log(QStringLiteral("Duplicate Sheet"));
  if (!IsValid()) return false;
  // Copies from the given view model into this one, not the other way round. A null argument gives
  // False and leaves this sheet untouched.
  return AViewModel && FSheetModel->Assign(AViewModel->GetSheetModel());
}

// The read bracket is also used by the row operations (tmSheetViewModelRows.cpp).
template bool TtmSheetViewModel::ReadBracket<bool>(const bool&, const std::function<bool()>&);
// The body of ReadBracket stands only in this source file, so other source files can link only to
// the types instantiated here. A new result type used there needs its own line, or the link fails.
// Types read only in this file need none, and neither do the other two brackets, which are not
// templates.
template TtmrPortViewItem TtmSheetViewModel::ReadBracket<TtmrPortViewItem>(
    const TtmrPortViewItem&, const std::function<TtmrPortViewItem()>&);
template TtmrPortResultViewSet TtmSheetViewModel::ReadBracket<TtmrPortResultViewSet>(
    const TtmrPortResultViewSet&, const std::function<TtmrPortResultViewSet()>&);
template TtmrSyncTryDataSet TtmSheetViewModel::ReadBracket<TtmrSyncTryDataSet>(
    const TtmrSyncTryDataSet&, const std::function<TtmrSyncTryDataSet()>&);
template TtmrVesselSpeedViewSet TtmSheetViewModel::ReadBracket<TtmrVesselSpeedViewSet>(
    const TtmrVesselSpeedViewSet&, const std::function<TtmrVesselSpeedViewSet()>&);
template TtmrBrokerageViewSet TtmSheetViewModel::ReadBracket<TtmrBrokerageViewSet>(
    const TtmrBrokerageViewSet&, const std::function<TtmrBrokerageViewSet()>&);
template TtmrCEVViewSet TtmSheetViewModel::ReadBracket<TtmrCEVViewSet>(
    const TtmrCEVViewSet&, const std::function<TtmrCEVViewSet()>&);
// The routing options (tmSheetViewModelDistance.cpp).
template TtmrNavigationOptionViewSet TtmSheetViewModel::ReadBracket<TtmrNavigationOptionViewSet>(
    const TtmrNavigationOptionViewSet&, const std::function<TtmrNavigationOptionViewSet()>&);
template TtmrViewSet TtmSheetViewModel::ReadBracket<TtmrViewSet>(
    const TtmrViewSet&, const std::function<TtmrViewSet()>&);
template TtmrSecaOptionViewSet TtmSheetViewModel::ReadBracket<TtmrSecaOptionViewSet>(
    const TtmrSecaOptionViewSet&, const std::function<TtmrSecaOptionViewSet()>&);
