#pragma once

// The sheet open in a workbook window. The sheet view model and its handlers read
// sections and items from it and write them back inside update brackets; at the
// commit of a bracket the view-model layer has it calculate through the sheet
// service. Every commit hands the sheet on to the calculator and simulator models
// that are not open, which hand their results back through the handlers registered
// with them. It also keeps per-sheet undo and redo stacks and forwards the distance
// operations to the sheet service.
//
// Section and item readers return copies with the owned parts (lists, sub-records)
// cleared; writers copy the given record over the stored one but keep the stored
// owned parts and status block, so that a record read, changed and written back never
// replaces lists, sub-records or identities. Every writer and operation commits (see
// TtmDataModel); all return False, or an empty record, when a precondition fails.

#include "model/tmDataModel.h"
#include "model/tmDataUtility.h"
#include "model/tmModelInterfaces.h"
#include "model/tmStorage.h"

#include <deque>
#include <functional>
#include <optional>

// The owner's handler (the workbook model): takes the sheet back when AIsApply.
using TtmSheetModelEvent = TtmRecordDataModel<TtmrSheetData, TtmSheetDataUtility>::TEvent;

class TtmSheetModel : public TtmRecordDataModel<TtmrSheetData, TtmSheetDataUtility> {
 public:
  explicit TtmSheetModel(QObject* AOwner = nullptr);
  ~TtmSheetModel() override;

  // --- Model protocol

  // Apply, SetApplyData (a positive version becomes the calculation version),
  // SetModelEvent (the workbook model's handler) and ClearData are the base's.

  // Feeds the sheet to the calculator and simulator models that are not open.
  bool SetUpdateData(const TtmrSheetData* AData, int AVersion);
  // Takes over the source's committed sheet; this model's sheet keeps its own UID and
  // create log, the sections keep the source's.
  bool Assign(const TtmSheetModel* ASource);
  // Calculates the working sheet by the calculation version, then commits.
  bool CalculateData() override;

  // --- Sections

  TtmrSheetData Data() const;
  bool SetData(const TtmrSheetData& AData);
  TtmrVesselSectionData VesselSectionData() const;
  bool SetVesselSectionData(const TtmrVesselSectionData& AData);
  TtmrCargoSectionData CargoSectionData() const;
  bool SetCargoSectionData(const TtmrCargoSectionData& AData);
  TtmrPortSectionData PortSectionData() const;
  bool SetPortSectionData(const TtmrPortSectionData& AData);
  TtmrOperationExpenseSectionData OperationExpenseSectionData() const;
  bool SetOperationExpenseSectionData(const TtmrOperationExpenseSectionData& AData);
  TtmrBrokerageData OperationExpenseSectionBrokerageData() const;
  bool SetOperationExpenseSectionBrokerageData(const TtmrBrokerageData& AData);
  TtmrCEVData OperationExpenseSectionCEVData() const;
  bool SetOperationExpenseSectionCEVData(const TtmrCEVData& AData);
  TtmrBunkerExpenseSectionData BunkerExpenseSectionData() const;
  bool SetBunkerExpenseSectionData(const TtmrBunkerExpenseSectionData& AData);
  TtmrResultSectionData ResultSectionData() const;
  bool SetResultSectionData(const TtmrResultSectionData& AData);
  TtmrResultPlusData ResultPlusData() const;
  bool SetResultPlusData(const TtmrResultPlusData& AData);
  TtmrNavigationData NavigationData() const;
  bool SetNavigationData(const TtmrNavigationData& AData);
  TtmrPropertyData PropertyData() const;
  bool SetPropertyData(const TtmrPropertyData& AData);

  // The canals the route passes; all False without a route.
  TtmrCanal PassCanal() const;

  // --- Cargo items

  int CargoItemListCount() const;
  int FirstCargoItemIndex() const;
  int LastCargoItemIndex() const;
  TtmrCargoItemData GetCargoItemData(int AIndex) const;
  TtmrCargoItemData FirstCargoItemData() const;
  TtmrCargoItemData LastCargoItemData() const;
  bool SetCargoItemData(int AIndex, const TtmrCargoItemData& AData);
  bool SetFirstCargoItemData(const TtmrCargoItemData& AData);
  bool SetLastCargoItemData(const TtmrCargoItemData& AData);
  bool AddCargoItemData();
  // 0 to count inclusive; count appends.
  bool InsertCargoItemData(int AIndex);
  bool MoveCargoItemData(int ACurrentIndex, int ANewIndex);
  bool DeleteCargoItemData(int AIndex);
  // The item becomes an empty one with the same UID.
  bool ClearCargoItemData(int AIndex);
  // -1 for an empty UID.
  int GetCargoItemIndexOfUID(const QString& AUID) const;
  bool ClearVesselSectionData();

  // --- Port items

  int PortItemListCount() const;
  int FirstPortItemIndex() const;
  int LastPortItemIndex() const;
  TtmrPortItemData GetPortItemData(int AIndex) const;
  TtmrPortItemData FirstPortItemData() const;
  TtmrPortItemData LastPortItemData() const;
  // Keeps the stored charge items and the stored Origin distances.
  bool SetPortItemData(int AIndex, const TtmrPortItemData& AData);
  bool SetFirstPortItemData(const TtmrPortItemData& AData);
  bool SetLastPortItemData(const TtmrPortItemData& AData);
  bool AddPortItemData();
  bool InsertPortItemData(int AIndex);
  bool MovePortItemData(int ACurrentIndex, int ANewIndex);
  bool DeletePortItemData(int AIndex);

  // --- Distance

  bool ClearDistanceData();
  bool IsExistDistanceData() const;
  bool CommunicateDistance();
  bool FromDistance(const QString& ARDMLPath);
  bool ToDistance();
  bool InsertCanalDistance(const TtmrCanal& AInsertCanal);
  bool CalculateDistance();
  QStringList GetRoutePortList(const TtmrCanal& AOptions) const;

  // The built-in sample estimate replaces the sheet's content.
  bool TestData();

  // --- Undo and redo (per sheet UID)

  // An undo point: a copy of the working sheet; empties the redo stack. What it
  // emptied is kept until the next step on the stacks, for TakeBackData.
  bool StoreData();
  bool UndoData();
  bool RedoData();
  // Drops the newest undo point unused; empties the redo stack.
  bool ExtractData();
  // Takes the newest undo point back as if its StoreData had not run: the point
  // goes, and the redo points that StoreData emptied and the oldest point that
  // RemoveBottomData dropped right after it come back. When another step on the
  // stacks came after that StoreData, the point goes as ExtractData drops it.
  bool TakeBackData();
  // Whether the sheet is still the newest undo point: what followed the point
  // changed nothing. False without an undo point.
  bool IsSameAsUndoData() const;
  // Drops the oldest undo point (kept for TakeBackData right after StoreData).
  bool RemoveBottomData();
  bool ClearStorageDictionary();
  int UndoStorageCount() const;
  int RedoStorageCount() const;

  // --- References

  ItmSheetService* Service() const { return FService; }
  void SetService(ItmSheetService* AService) { FService = AService; }
  ItmOptionModel* Option() const { return FOption; }
  void SetOption(ItmOptionModel* AOption) { FOption = AOption; }

  // Attaching a tool model registers this model's handler with it and feeds it.
  ItmLoadableQuantityModel* LoadableQuantity() const { return FLoadableQuantity; }
  void SetLoadableQuantity(ItmLoadableQuantityModel* AModel);
  ItmLinerTermModel* LinerTerm() const { return FLinerTerm; }
  void SetLinerTerm(ItmLinerTermModel* AModel);
  ItmPortItemToolModel* LayTime() const { return FLayTime; }
  void SetLayTime(ItmPortItemToolModel* AModel);
  ItmPortItemToolModel* PortCharge() const { return FPortCharge; }
  void SetPortCharge(ItmPortItemToolModel* AModel);
  ItmOtherExpenseModel* OtherExpense() const { return FOtherExpense; }
  void SetOtherExpense(ItmOtherExpenseModel* AModel);
  ItmSheetToolModel* Analysis() const { return FAnalysis; }
  void SetAnalysis(ItmSheetToolModel* AModel);
  ItmSheetToolModel* BunkerSimulator() const { return FBunkerSimulator; }
  void SetBunkerSimulator(ItmSheetToolModel* AModel);
  ItmSheetToolModel* FreightSimulator() const { return FFreightSimulator; }
  void SetFreightSimulator(ItmSheetToolModel* AModel);
  ItmSheetToolModel* CBaseSimulator() const { return FCBaseSimulator; }
  void SetCBaseSimulator(ItmSheetToolModel* AModel);
  ItmSheetToolModel* InteractionSimulator() const { return FInteractionSimulator; }
  void SetInteractionSimulator(ItmSheetToolModel* AModel);

  // --- Open tools: an open tool is fed once when it opens and no longer refreshed.

  bool IsActiveLoadableQuantity() const { return FIsActiveLoadableQuantity; }
  void SetIsActiveLoadableQuantity(bool AValue);
  bool IsActiveOtherExpense() const { return FIsActiveOtherExpense; }
  void SetIsActiveOtherExpense(bool AValue);
  bool IsActiveAnalysis() const { return FIsActiveAnalysis; }
  void SetIsActiveAnalysis(bool AValue);
  bool IsActiveBunkerSimulator() const { return FIsActiveBunkerSimulator; }
  void SetIsActiveBunkerSimulator(bool AValue);
  bool IsActiveFreightSimulator() const { return FIsActiveFreightSimulator; }
  void SetIsActiveFreightSimulator(bool AValue);
  bool IsActiveCBaseSimulator() const { return FIsActiveCBaseSimulator; }
  void SetIsActiveCBaseSimulator(bool AValue);
  bool IsActiveInteractionSimulator() const { return FIsActiveInteractionSimulator; }
  void SetIsActiveInteractionSimulator(bool AValue);

  // The item calculators open on one item: activating an index of the list stores it
  // and feeds that item; deactivating takes -1 or the active index. The active index
  // stays on its item when items are inserted, moved or deleted, and the link closes
  // when the item goes.
  bool GetIsActiveLinerTerm(int AIndex) const;
  void SetIsActiveLinerTerm(int AIndex, bool AValue);
  bool GetIsActiveLayTime(int AIndex) const;
  void SetIsActiveLayTime(int AIndex, bool AValue);
  bool GetIsActivePortCharge(int AIndex) const;
  void SetIsActivePortCharge(int AIndex, bool AValue);
  int ActiveCargoItemIndex() const { return FActiveCargoItemIndex.Index; }
  int ActivePortItemIndex_LayTime() const { return FActivePortItemIndex_LayTime.Index; }
  int ActivePortItemIndex_PortCharge() const { return FActivePortItemIndex_PortCharge.Index; }

 protected:
  bool PushModifyData() override;

 private:
  // Runs AEdit on the working sheet and the undo and redo stacks of its UID (without
  // the redo stack when ANeedsRedo is False); False when a stack is missing.
  template <typename TEdit>
  bool EditStorage(bool ANeedsRedo, const TEdit& AEdit);
  // An item calculator's link: the item's index in the committed sheet and the UID by
  // which the index is found again after the list changed.
  struct TActiveItem {
    int Index = -1;
    QString UID;
  };

  // The index of the linked item in the list, found by its UID.
  template <typename TItem>
  static int FindLinkedItem(const TActiveItem& AItem, const std::vector<TItem>& AList);
  // Moves the links to where their items are in the modify copy; closes the link of an
  // item that is gone.
  void FollowActiveItems();
  void SetIsActiveItem(TActiveItem& AItem, bool& AFlag, int AListCount, const QString& AUID,
                       int AIndex, bool AValue);
  void PushWithFlag(bool& AFlag, bool AValue);

  // Handlers registered with the tool models.
  bool ApplyLoadableQuantityData(const TtmrLoadableQuantityData* AData, bool AIsApply);
  bool ApplyLinerTermData(const TtmrCargoItemData* AData, bool AIsApply);
  bool ApplyLayTimeData(const TtmrPortItemData* AData, bool AIsApply);
  bool ApplyPortChargeData(const TtmrPortItemData* AData, bool AIsApply);
  bool ApplyPortItemData(const TActiveItem& AItem, const TtmrPortItemData* AData, bool AIsApply);
  bool ApplyOtherExpenseData(const TtmrOtherExpenseData* AData, bool AIsApply);
  bool ApplyBunkerSimulatorData(const TtmrSheetData* AData, bool AIsApply);
  bool ApplyFreightSimulatorData(const TtmrSheetData* AData, bool AIsApply);
  // Analysis, C/Base and interaction simulators: the commit only refreshes the others.
  bool ApplyNothing(const TtmrSheetData* AData, bool AIsApply);

  ItmSheetService* FService = nullptr;
  ItmOptionModel* FOption = nullptr;
  ItmLoadableQuantityModel* FLoadableQuantity = nullptr;
  ItmLinerTermModel* FLinerTerm = nullptr;
  ItmPortItemToolModel* FLayTime = nullptr;
  ItmPortItemToolModel* FPortCharge = nullptr;
  ItmOtherExpenseModel* FOtherExpense = nullptr;
  ItmSheetToolModel* FAnalysis = nullptr;
  ItmSheetToolModel* FBunkerSimulator = nullptr;
  ItmSheetToolModel* FFreightSimulator = nullptr;
  ItmSheetToolModel* FCBaseSimulator = nullptr;
  ItmSheetToolModel* FInteractionSimulator = nullptr;
  TActiveItem FActiveCargoItemIndex;
  TActiveItem FActivePortItemIndex_LayTime;
  TActiveItem FActivePortItemIndex_PortCharge;
  bool FIsActiveLoadableQuantity = false;
  bool FIsActiveLinerTerm = false;
  bool FIsActiveLayTime = false;
  bool FIsActivePortCharge = false;
  bool FIsActiveOtherExpense = false;
  bool FIsActiveAnalysis = false;
  bool FIsActiveBunkerSimulator = false;
  bool FIsActiveFreightSimulator = false;
  bool FIsActiveCBaseSimulator = false;
  bool FIsActiveInteractionSimulator = false;
  std::unique_ptr<TtmStorageDictionary> FUndoStorageDictionary;
  std::unique_ptr<TtmStorageDictionary> FRedoStorageDictionary;
  // What the newest StoreData emptied and the oldest point dropped after it, kept
  // for TakeBackData until another step on the stacks.
  struct TStoredPoint {
    QString UID;
    std::deque<TtmrSheetData> Redo;
    std::optional<TtmrSheetData> Bottom;
  };
  std::optional<TStoredPoint> FStoredPoint;
};
