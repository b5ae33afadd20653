#pragma once

// The base of every view model and the abstract interfaces that windows,
// presenters and handlers hold. A view model changes its data model only inside
// an update bracket (tmViewModelHandler.h) and never tells its observers
// synchronously: its subject collapses every notification made before the event
// loop turns into one call per observer on that turn.
//
// Also here: the undo record that travels with an undo point (the focused cell and
// a hint), and the event through which the window fills it in.

#include "common/runtime/tmObserver.h"
#include "ui/viewitems/core/tmGridCellPoint.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "ui/viewitems/sheet/tmWorkbookViewType.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class TtmViewModel : public QObject {
 public:
  explicit TtmViewModel(QObject* AOwner = nullptr);
  ~TtmViewModel() override;

  TtmViewModel(const TtmViewModel&) = delete;
  TtmViewModel& operator=(const TtmViewModel&) = delete;

  // Notifications made with AIsUpdated True since construction.
  std::int32_t UpdateCount() const { return FUpdateCount; }
  bool IsActivated() const { return GetIsActivated(); }

  virtual bool GetIsActivated() const = 0;
  virtual bool Activate() = 0;
  virtual bool Deactivate(bool AIsSave) = 0;
  virtual bool Apply() = 0;
  virtual void Refresh(bool ACalculate) = 0;
  virtual void AttachObserver(const TtmPullObserver& AObserver);
  virtual void DetachObserver(const TtmPullObserver& AObserver);
  // Counts the notification when AIsUpdated and asks the subject to notify (on the
  // next turn of the event loop).
  virtual void NotifyObservers(bool AIsUpdated);
  virtual bool BeginUpdate() = 0;
  virtual bool EndUpdate(bool AIsCommit) = 0;

  template <class T>
  void AttachObserver(T* AObject, void (T::*AMethod)()) {
    AttachObserver(TtmPullObserver(AObject, AMethod));
  }
  template <class T>
  void DetachObserver(T* AObject, void (T::*AMethod)()) {
    DetachObserver(TtmPullObserver(AObject, AMethod));
  }

 protected:
  // Sets the count back to what it was before changes that turned out to change
  // nothing.
  void RestoreUpdateCount(std::int32_t ACount) { FUpdateCount = ACount; }

 private:
  TtmPullSubject* FSubject;  // child of this object, asynchronous
  std::int32_t FUpdateCount = 0;
};

class TtmPortModel;
class TtmVesselModel;
class TtmWorkBookModel;
class TtmOptionModel;
class TtmSystemModel;
class TtmProgress;

// The view model of one open workbook: new, load, save, the sheet list, number
// formats and author texts from the options, and the workbook result.
class TtmWorkbookCustomViewModel : public TtmViewModel {
 public:
  using TtmViewModel::TtmViewModel;

  virtual int GetSheetCount() = 0;
  virtual TtmPortModel* GetPortModel() const = 0;
  virtual TtmVesselModel* GetVesselModel() const = 0;
  virtual TtmWorkBookModel* GetWorkbookModel() const = 0;
  virtual void SetPortModel(TtmPortModel* AValue) = 0;
  virtual void SetVesselModel(TtmVesselModel* AValue) = 0;
  virtual void SetWorkbookModel(TtmWorkBookModel* AValue) = 0;
  virtual QString GetCurrencyFormat() const = 0;
  virtual QString GetEditFormat() const = 0;
  virtual int GetDecimalPlace() const = 0;
  virtual TtmrApprovalInfoViewSet GetApprovalInfo() const = 0;
  virtual TtmrPersonalInfoViewSet GetPersonalInfo() const = 0;
  virtual TtmrSheetViewSet GetSheetViewSet(int AIndex) = 0;
  virtual int GetActiveSheetIndex() = 0;
  virtual void SetActiveSheetIndex(int AValue) = 0;
  virtual TtmOptionModel* GetOptionModel() const = 0;
  virtual void SetOptionModel(TtmOptionModel* AValue) = 0;
  virtual TtmrWorkBookResultViewSet GetWorkbookResult() = 0;
  virtual QString GetLoadFile() const = 0;
  virtual bool GetIsLoaded() const = 0;
  virtual bool GetIsUsable() = 0;
  virtual TtmSystemModel* GetSystemModel() const = 0;
  virtual void SetSystemModel(TtmSystemModel* AValue) = 0;
  virtual TtmProgress* GetProgressComponent() const = 0;
  virtual void SetProgressComponent(TtmProgress* AValue) = 0;
  virtual bool New(int AInitialSheetCount) = 0;
  virtual TtmeWorkbookLoadStatus Load(const QString& AFilePath) = 0;
  virtual bool Save(const QString& AFilePath, const QString& AHistoryPath) = 0;
  virtual bool ApplyEUSulphurDirective() = 0;
  virtual bool AddSheet() = 0;
  virtual bool InsertSheet(int AIndex) = 0;
  virtual bool DeleteSheet(int AIndex) = 0;
  virtual bool MoveSheet(int AIndex1, int AIndex2) = 0;
  virtual bool CopySheet(int ASrcIndex, int ATgtIndex) = 0;
  virtual int SheetIndexByUID(const QString& ASheetUID) = 0;
  // The program's own version (for example 3218), which files are stamped with.
  virtual int ProgramVersion() const = 0;
};


// The focused cell and the label of an undo point.
struct TtmrSheetUndoItem {
  TtmrGridCellPoint GridCellPoint;
  QString UndoHint;

  void Init() {
    GridCellPoint.Init(-1, -1, -1, -1);
    UndoHint.clear();
  }
  // "UndoHint: <hint> / CellPoint <cell point text>".
  QString ToString() const {
    return QStringLiteral("UndoHint: %1 / CellPoint %2").arg(UndoHint, GridCellPoint.ToString());
  }
};

// The window fills in the focused cell when an undo point is pushed.
using TtmOnGetUndoItem = std::function<void(TtmrSheetUndoItem& AUndoItem)>;

class TtmSheetModel;
class ItmVLS;
struct TtmrCanal;
struct TtmrResultViewSet;
struct TtmrBunkerExpenseViewSet;
struct TtmrBunkerExpenseDetailViewSet;
struct TtmrOperationExpenseViewSet;
struct TtmrCargoResultViewSet;
struct TtmrCargoViewItem;
struct TtmrPortViewItem;
struct TtmrLoadableQuantityViewSet;

// The view model of the sheet active in a workbook window: what windows,
// presenters, tool windows and print forms hold. Every read and write goes to the
// sheet model's working copy inside an update bracket; a committed write
// recalculates the sheet (unless said otherwise) and tells the observers on the
// next turn of the event loop. Failures return False (or leave the value as it
// was) with the reason in the global error record.
class TtmSheetCustomViewModel : public TtmViewModel {
 public:
  using TtmViewModel::TtmViewModel;

  virtual TtmSheetModel* GetSheetModel() const = 0;
  virtual void SetSheetModel(TtmSheetModel* AValue) = 0;
  virtual TtmWorkbookCustomViewModel* GetWorkbookViewModel() const = 0;
  virtual void SetWorkbookViewModel(TtmWorkbookCustomViewModel* AValue) = 0;
  // The shared vessel list; none while it is not linked.
  virtual ItmVLS* GetVLS() const = 0;
  virtual void SetVLS(ItmVLS* AValue) = 0;

  // Undo and redo points of the sheet (at most 20 undo points).
  virtual bool GetIsEnableUndo() const = 0;
  virtual bool GetIsEnableRedo() const = 0;
  virtual TtmOnGetUndoItem GetOnGetUndoItem() const = 0;
  virtual void SetOnGetUndoItem(const TtmOnGetUndoItem& AValue) = 0;
  virtual bool PushUndoPoint(const QString& AUndoHint) = 0;
  virtual bool PopUndoPoint() = 0;
  // Takes the newest undo point back when the sheet is still what it holds:
  // the change handed over after it changed nothing (a figure committed a
  // second time, Delete on an empty cell, a window's OK with nothing changed),
  // so every undo step undoes something. Only a point pushed since the last
  // step on the undo history is taken back; the redo history it emptied and the
  // count of changes (the workbook's mark) are as they were before the push.
  // True when it was taken back.
  virtual bool PopUnchangedUndoPoint() = 0;
  virtual bool ClearUndoPoints() = 0;
  virtual bool ExecuteUndo(TtmrSheetUndoItem& AUndoItem) = 0;
  virtual bool ExecuteRedo(TtmrSheetUndoItem& AUndoItem) = 0;

  // Section sets.
  virtual TtmrCanal GetCanalTypes() = 0;
  virtual TtmrResultViewSet GetResultDataSet() = 0;
  virtual void SetResultDataSet(const TtmrResultViewSet& AValue) = 0;
  virtual TtmrBunkerExpenseViewSet GetBunkerExpenseDataSet() = 0;
  virtual void SetBunkerExpenseDataSet(const TtmrBunkerExpenseViewSet& AValue) = 0;
  virtual TtmrBunkerExpenseDetailViewSet GetBunkerExpenseDetailDataSet() = 0;
  // Whether the LSFO (LSDO) unit price is missing: not given (neither entered
  // nor other than 0) while the FO (DO) one is.
  virtual void GetMissingLsUnitPrices(bool& AIsMissingLsfo, bool& AIsMissingLsdo) = 0;
  // Copies FO into LSFO (DO into LSDO) where asked and still missing, and
  // recalculates the sheet; a given price is never overwritten.
  virtual void FillLsUnitPrices(bool AIsMissingLsfo, bool AIsMissingLsdo) = 0;
  virtual TtmrOperationExpenseViewSet GetOperationExpenseDataSet() = 0;
  virtual void SetOperationExpenseDataSet(const TtmrOperationExpenseViewSet& AValue) = 0;
  virtual int GetPortItemCount() = 0;
  virtual bool IsFirstBallastPort(int APortIndex) = 0;
  virtual TtmrCargoResultViewSet GetCargoDataSet() = 0;
  // The cargo totals are calculated: nothing is written.
  virtual void SetCargoDataSet(const TtmrCargoResultViewSet& AValue) = 0;
  virtual void GetCargoItem(int AIndex, TtmrCargoViewItem& AItem) = 0;
  virtual void SetCargoItem(int AIndex, const TtmrCargoViewItem& AItem) = 0;
  virtual int GetCargoItemCount() = 0;
  virtual bool IsCleanCargoSection() = 0;

  // The sheet as a whole.
  virtual TtmrSheetViewSet GetSheetViewSet() = 0;
  virtual void SetSheetViewSet(const TtmrSheetViewSet& AValue) = 0;
  virtual TtmrPersonalInfoViewSet GetAuthorViewSet() = 0;
  virtual void SetAuthorViewSet(const TtmrPersonalInfoViewSet& AValue) = 0;
  virtual TtmrLoadableQuantityViewSet GetLoadableQuantity() = 0;
  virtual bool GetIsSyncPortAndCargo() = 0;
  // The port row as shown, and the cargo line whose loading or discharging port it is.
  virtual void GetPortItem(int AIndex, TtmrPortViewItem& AItem) = 0;
  virtual bool GetSyncCargoItemIndex(const TtmrPortViewItem& APortItem, int& ACargoIndex) = 0;
  // Whether the cargo ports and the port rotation can be put in step (nothing changes).
  virtual TtmrSyncTryDataSet TrySynchonize() = 0;
  virtual bool GetIsEmpty() = 0;
  virtual bool GetIsEnoughPortForGetDistance() = 0;
  virtual bool GetIsValidPortDistance() = 0;
  // Something was committed since the last apply or activation.
  virtual bool GetIsChanged() = 0;

  // The rows last selected by the caller; -1 while that row does not exist.
  virtual int GetActivePortIndex() = 0;
  virtual void SetActivePortIndex(int AValue) = 0;
  virtual int GetActiveCargoIndex() = 0;
  virtual void SetActiveCargoIndex(int AValue) = 0;

  // The built-in sample estimate, applied (so the sheet counts as unchanged).
  virtual bool LoadSample() = 0;
  // Takes over the other view model's sheet.
  virtual bool Duplicate(TtmSheetCustomViewModel* AViewModel) = 0;
};

// --- Tool view models -------------------------------------------------------------
// One abstract class per calculator or simulator window. Each sits on one tool model
// of the sheet model and on the sheet view model; before Activate, Deactivate and
// Apply it checks that both are attached (a missing one is a fatal error). Reading a
// view set never calculates; writing one takes only the cells marked changed,
// recalculates the tool model and tells the observers.

class TtmLinerTermModel;
class TtmFreightSimulatorModel;
class TtmCBaseSimulatorModel;
class TtmAnalysisModel;
class TtmInteractionSimulatorModel;
class TtmPortChargeModel;
class TtmOtherExpenseModel;
class TtmLayTimeModel;
struct TtmrLaytimeViewSet;
struct TtmrPortChargeViewSet;
struct TtmrPortChargeViewItem;
struct TtmrOtherExpenseViewSet;
struct TtmrOtherExpenseViewItem;
struct TtmrLinerTermViewSet;
struct TtmrFreightSimulatorViewSet;
struct TtmrFreightSimulatorViewItem;
struct TtmrFreightAveragePerDailyCBaseViewSet;
struct TtmrAnalysisViewSet;
struct TtmrAnalysisViewItem;
struct TtmrInteractiveCalculatorViewSet;
enum class TtmeAnalysisType : std::uint8_t;

class TtmLinerTermCustomViewModel : public TtmViewModel {
 public:
  using TtmViewModel::TtmViewModel;

  virtual TtmSheetCustomViewModel* GetSheetViewModel() const = 0;
  virtual void SetSheetViewModel(TtmSheetCustomViewModel* AValue) = 0;
  virtual TtmLinerTermModel* GetLinerTermModel() const = 0;
  virtual void GetLinerTermSet(TtmrLinerTermViewSet& AValue) = 0;
  virtual void SetLinerTermModel(TtmLinerTermModel* AValue) = 0;
  virtual void SetLinerTermSet(const TtmrLinerTermViewSet& AValue) = 0;
};

class TtmFreightSimulatorCustomViewModel : public TtmViewModel {
 public:
  using TtmViewModel::TtmViewModel;

  virtual int GetFreightItemCount() = 0;
  virtual void GetFreightSet(TtmrFreightSimulatorViewSet& AValue) = 0;
  virtual void GetFreightItem(int AIndex, TtmrFreightSimulatorViewItem& AItem) = 0;
  virtual void SetFreightSet(const TtmrFreightSimulatorViewSet& AValue) = 0;
  virtual void SetFreightItem(int AIndex, const TtmrFreightSimulatorViewItem& AItem) = 0;
  virtual TtmFreightSimulatorModel* GetFreightSimulatorModel() const = 0;
  virtual void SetFreightSimulatorModel(TtmFreightSimulatorModel* AValue) = 0;
  virtual TtmSheetCustomViewModel* GetSheetViewModel() const = 0;
  virtual void SetSheetViewModel(TtmSheetCustomViewModel* AValue) = 0;
};

class TtmCbaseSimulatorCustomViewModel : public TtmViewModel {
 public:
  using TtmViewModel::TtmViewModel;

  virtual void GetCbaseSet(TtmrFreightAveragePerDailyCBaseViewSet& AValue) = 0;
  virtual TtmCBaseSimulatorModel* GetCbaseSimulatorModel() const = 0;
  virtual TtmSheetCustomViewModel* GetSheetViewModel() const = 0;
  virtual void SetCbaseSet(const TtmrFreightAveragePerDailyCBaseViewSet& AValue) = 0;
  virtual void SetCbaseSimulatorModel(TtmCBaseSimulatorModel* AValue) = 0;
  virtual void SetSheetViewModel(TtmSheetCustomViewModel* AValue) = 0;
};

class TtmAnalysisCustomViewModel : public TtmViewModel {
 public:
  using TtmViewModel::TtmViewModel;

  virtual TtmAnalysisModel* GetAnalysisModel() const = 0;
  virtual void GetDataSet(TtmrAnalysisViewSet& AValue) = 0;
  virtual void GetAnalysisItem(TtmeAnalysisType AType, int AIndex, TtmrAnalysisViewItem& AItem) = 0;
  virtual int GetAnalysisItemCount(TtmeAnalysisType AType) = 0;
  virtual TtmSheetCustomViewModel* GetSheetViewModel() const = 0;
  virtual void SetAnalysisModel(TtmAnalysisModel* AValue) = 0;
  virtual void SetDataSet(const TtmrAnalysisViewSet& AValue) = 0;
  virtual void SetSheetViewModel(TtmSheetCustomViewModel* AValue) = 0;
};

class TtmInteractiveCalculatorCustomViewModel : public TtmViewModel {
 public:
  using TtmViewModel::TtmViewModel;

  virtual TtmInteractionSimulatorModel* GetInteractiveCalculatorModel() const = 0;
  virtual void GetDataSet(TtmrInteractiveCalculatorViewSet& AValue) = 0;
  virtual TtmSheetCustomViewModel* GetSheetViewModel() const = 0;
  virtual void SetInteractiveCalculatorModel(TtmInteractionSimulatorModel* AValue) = 0;
  virtual void SetDataSet(const TtmrInteractiveCalculatorViewSet& AValue) = 0;
  virtual void SetSheetViewModel(TtmSheetCustomViewModel* AValue) = 0;
  virtual void SetIsReset(bool AIsReset) = 0;
};
class TtmPortChargeCustomViewModel : public TtmViewModel {
 public:
  using TtmViewModel::TtmViewModel;

  virtual void GetPortChargeItem(int AIndex, TtmrPortChargeViewItem& AItem) = 0;
  virtual int GetPortChargeItemCount() = 0;
  virtual void SetPortChargeItem(int AIndex, const TtmrPortChargeViewItem& AItem) = 0;
  virtual TtmPortChargeModel* GetPortChargeModel() const = 0;
  virtual void GetPortChargeSet(TtmrPortChargeViewSet& AValue) = 0;
  virtual TtmSheetCustomViewModel* GetSheetViewModel() const = 0;
  virtual void SetSheetViewModel(TtmSheetCustomViewModel* AValue) = 0;
  virtual void SetPortChargeModel(TtmPortChargeModel* AValue) = 0;
  virtual void SetPortChargeSet(const TtmrPortChargeViewSet& AValue) = 0;
  virtual void ClearPortChargeItems() = 0;
  virtual bool AddOrSetCanalToll(double AToll) = 0;
  virtual bool LoadRecentData() = 0;
};

class TtmOtherExpenseCustomViewModel : public TtmViewModel {
 public:
  using TtmViewModel::TtmViewModel;

  virtual int GetMaxItemCount() const = 0;
  virtual int GetMinItemCount() const = 0;
  virtual void GetOtherExpenseSet(TtmrOtherExpenseViewSet& AValue) = 0;
  virtual void GetOtherExpenseItem(int AIndex, TtmrOtherExpenseViewItem& AItem) = 0;
  virtual int GetOtherExpenseCount() = 0;
  virtual TtmOtherExpenseModel* GetOtherExpenseModel() const = 0;
  virtual TtmSheetCustomViewModel* GetSheetViewModel() const = 0;
  virtual void SetOtherExpenseItem(int AIndex, const TtmrOtherExpenseViewItem& AItem) = 0;
  virtual void SetOtherExpenseModel(TtmOtherExpenseModel* AValue) = 0;
  virtual void SetSheetViewModel(TtmSheetCustomViewModel* AValue) = 0;
  virtual bool ActiveAndLoadDefault() = 0;
  virtual bool DeactivateAndSaveDefault() = 0;
  virtual bool AppendItem() = 0;
  virtual bool InsertItem(int AIndex) = 0;
  virtual bool ClearItem(int AIndex) = 0;
  virtual bool DeleteItem(int AIndex) = 0;
  virtual bool MoveItem(int AFromIndex, int AToIndex) = 0;
  virtual bool CompactItems() = 0;
};
class TtmLaytimeCustomViewModel : public TtmViewModel {
 public:
  using TtmViewModel::TtmViewModel;

  virtual TtmSheetCustomViewModel* GetSheetViewModel() const = 0;
  virtual void SetSheetViewModel(TtmSheetCustomViewModel* AValue) = 0;
  virtual TtmLayTimeModel* GetLaytimeModel() const = 0;
  virtual void GetLaytimeSet(TtmrLaytimeViewSet& AValue) = 0;
  virtual void SetLaytimeModel(TtmLayTimeModel* AValue) = 0;
  virtual void SetLaytimeSet(const TtmrLaytimeViewSet& AValue) = 0;
};
// The loadable-quantity calculator of the active sheet.
class TtmLoadableQuantityModel;
struct TtmrLoadableQuantityViewItemSet;

class TtmLoadableQuantityCustomViewModel : public TtmViewModel {
 public:
  using TtmViewModel::TtmViewModel;

  virtual void SetLoadableQuantityModel(TtmLoadableQuantityModel* AValue) = 0;
  virtual TtmLoadableQuantityModel* GetLoadableQuantityModel() const = 0;
  virtual void GetLoadableQuantitySet(TtmrLoadableQuantityViewItemSet& AValue) = 0;
  virtual TtmSheetCustomViewModel* GetSheetViewModel() const = 0;
  virtual void SetSheetViewModel(TtmSheetCustomViewModel* AValue) = 0;
  virtual void SetLoadableQuantitySet(const TtmrLoadableQuantityViewItemSet& AValue) = 0;
  // Copies the sheet's vessel (with its shared-list entry) into the calculator.
  virtual void VesselSyncToLoadableQuantity() = 0;
};

// The bunker simulator: full against economic speed. Speed-specific operations take
// tmeStFull or tmeStEconomic; the default speed is a caller's fault.
class TtmBunkerSimulatorModel;
struct TtmrBunkerSimulatorBunkerPriceViewItemSet;
struct TtmrBunkerSimulatorBunkerSupplyViewItem;
struct TtmrBunkerSimulatorBunkerSupplyTotalViewSet;
struct TtmrBunkerSimulatorTotalViewItemSet;
struct TtmrVesselDoConsViewSet;
struct TtmrVesselFoConsViewSet;
struct TtmrVesselInfoViewSet;
struct TtmrVesselSpeedViewSet;
enum class TtmeBunkerSimulatorBunkerViewType : std::uint8_t;
using TtmeBunkerSimulatorBunkerViewTypes = TtmByteSet<TtmeBunkerSimulatorBunkerViewType>;

class TtmBunkersimulatorCustomViewModel : public TtmViewModel {
 public:
  using TtmViewModel::TtmViewModel;

  virtual TtmSheetCustomViewModel* GetSheetViewModel() const = 0;
  virtual void SetSheetViewModel(TtmSheetCustomViewModel* AValue) = 0;
  virtual void GetBunkerPriceSet(TtmeSpeedType ASpeedType,
                                 TtmrBunkerSimulatorBunkerPriceViewItemSet& AValue) = 0;
  virtual void GetBunkerSupplyItem(TtmeSpeedType ASpeedType, int ARow,
                                   TtmrBunkerSimulatorBunkerSupplyViewItem& AItem) = 0;
  virtual int GetBunkerSupplyItemCount(TtmeSpeedType ASpeedType) = 0;
  virtual void GetBunkerSupplyTotalSet(TtmeSpeedType ASpeedType,
                                       TtmrBunkerSimulatorBunkerSupplyTotalViewSet& AValue) = 0;
  virtual void GetTotalSet(TtmrBunkerSimulatorTotalViewItemSet& AValue) = 0;
  virtual void GetVesselDoConsSet(TtmeSpeedType ASpeedType, TtmrVesselDoConsViewSet& AValue) = 0;
  virtual void GetVesselFoConsSet(TtmeSpeedType ASpeedType, TtmrVesselFoConsViewSet& AValue) = 0;
  virtual void GetVesselInfoSet(TtmrVesselInfoViewSet& AValue) = 0;
  virtual TtmViewData GetVesselSpeedMode() = 0;
  virtual void GetVesselSpeedSet(TtmeSpeedType ASpeedType, TtmrVesselSpeedViewSet& AValue) = 0;
  virtual void SetBunkerPriceSet(TtmeSpeedType ASpeedType,
                                 const TtmrBunkerSimulatorBunkerPriceViewItemSet& AValue) = 0;
  virtual void SetBunkerSupplyItem(TtmeSpeedType ASpeedType, int ARow,
                                   const TtmrBunkerSimulatorBunkerSupplyViewItem& AItem) = 0;
  virtual void SetTotalSet(const TtmrBunkerSimulatorTotalViewItemSet& AValue) = 0;
  virtual void SetVesselDoConsSet(TtmeSpeedType ASpeedType,
                                  const TtmrVesselDoConsViewSet& AValue) = 0;
  virtual void SetVesselFoConsSet(TtmeSpeedType ASpeedType,
                                  const TtmrVesselFoConsViewSet& AValue) = 0;
  virtual void SetVesselInfoSet(const TtmrVesselInfoViewSet& AValue) = 0;
  virtual void SetVesselSpeedMode(const TtmViewData& AValue) = 0;
  virtual void SetVesselSpeedSet(TtmeSpeedType ASpeedType,
                                 const TtmrVesselSpeedViewSet& AValue) = 0;
  virtual TtmBunkerSimulatorModel* GetBunkerSimulatorModel() const = 0;
  virtual void SetBunkerSimulatorModel(TtmBunkerSimulatorModel* AValue) = 0;
  // The fuels the window shows and lets the user supply (kept in the registry).
  virtual TtmeBunkerSimulatorBunkerViewTypes GetFilterTypes() = 0;
  virtual void SetFilterTypes(const TtmeBunkerSimulatorBunkerViewTypes& AValue) = 0;
  // The sheet's bunker unit prices become the start prices of both speeds.
  virtual bool ImportBunkerUnitPrice() = 0;
};
// --- End of the tool view models ---------------------------------------------------
