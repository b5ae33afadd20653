/*
 * Holds one sheet for editing: getters hand out copies, and changes run as functions passed to
 * EditData, which return False to refuse. Several getters leave out lists or nested records, and
 * the matching setters keep the stored ones, so a copy can be read, changed and written back
 * without losing them. PushModifyData first finds the items linked to calculators again and then
 * hands the sheet to the tools whose active flag is off; results return through the Apply
 * handlers, which edit the sheet the same way. Undo and redo swap whole-sheet snapshots kept in
 * storages looked up by the sheet's UID.
 */
#include "model/tmSheetModel.h"

#include "model/tmModelDataType.h"

#include <utility>

namespace {

// Accepts 0 to ACount - 1. No index passes for an empty list, so both the 0 and the -1 that the
// First and Last index methods give for one are refused here.
bool IsInList(int AIndex, std::size_t ACount) { return AIndex >= 0 && std::size_t(AIndex) < ACount; }

// AIndex may equal the size, which appends: for a list of 3 items, index 3 is valid and 4 is
// refused.
template <typename TItem>
bool InsertItem(std::vector<TItem>& AList, int AIndex, TItem AItem) {
  if (AIndex < 0 || std::size_t(AIndex) > AList.size()) return false;
  AList.insert(AList.begin() + AIndex, std::move(AItem));
  return true;
}

// ANewIndex is the position the item has after the move, and both indexes must exist beforehand.
// Moving 0 to 2 in A, B, C gives B, C, A; equal indexes leave the order as it was and still return
// True.
template <typename TItem>
bool MoveItem(std::vector<TItem>& AList, int ACurrentIndex, int ANewIndex) {
  if (!IsInList(ACurrentIndex, AList.size()) || !IsInList(ANewIndex, AList.size())) return false;
  TItem item = std::move(AList[std::size_t(ACurrentIndex)]);
  AList.erase(AList.begin() + ACurrentIndex);
  // The list is one shorter here, so the highest accepted ANewIndex equals its size and inserts at
  // the end.
  AList.insert(AList.begin() + ANewIndex, std::move(item));
  return true;
}

template <typename TItem>
bool DeleteItem(std::vector<TItem>& AList, int AIndex) {
  if (!IsInList(AIndex, AList.size())) return false;
  AList.erase(AList.begin() + AIndex);
  return true;
}

// Copies AData over AStored, keeping the stored status block.
template <typename TSection>
void WriteKeepingStatus(TSection& AStored, const TSection& AData) {
  // Taken out first, because the assignment below overwrites the whole record, UID and logs
  // included.
  TtmrStatus status = std::move(AStored.Status);
  AStored = AData;
  AStored.Status = std::move(status);
}

// Finds the route functions by a cast across to a second base class, so only an object that also
// implements ItmDistanceRoute qualifies. The plain object does not, and a missing object stays
// null through the cast; callers must test the result. The sheet keeps ownership of the object.
ItmDistanceRoute* RouteOf(const TtmrSheetData& AData) {
  return dynamic_cast<ItmDistanceRoute*>(AData.PortSectionData.Distance.get());
}

}  // namespace

// Both dictionaries exist from here to the destructor, so the undo and redo methods use them
// without a null test.
TtmSheetModel::TtmSheetModel(QObject* AOwner)
    : TtmRecordDataModel(AOwner),
      FUndoStorageDictionary(std::make_unique<TtmStorageDictionary>()),
      FRedoStorageDictionary(std::make_unique<TtmStorageDictionary>()) {}

TtmSheetModel::~TtmSheetModel() {
  FUndoStorageDictionary.reset();
  FRedoStorageDictionary.reset();
}

// ---------------------------------------------------------------------------------
// Model protocol

bool TtmSheetModel::SetUpdateData(const TtmrSheetData* AData, int AVersion) {
  // The push stops at the first tool that is missing or refuses. Tools further down then keep what
  // they had, although those before it have already been refreshed.
  if (!AData) return false;
  // A tool whose flag is on is passed over, since it works on its own copy and a push would
  // replace that working data.
  if (!FIsActiveLoadableQuantity) {
    if (!FLoadableQuantity || !FLoadableQuantity->SetApplyData(&AData->LoadableQuantityData, AVersion))
      return false;
  }
  // Index -1 means that no cargo is linked, and then even a missing tool is no failure. A linked
  // index outside the list does fail the push.
  if (!FIsActiveLinerTerm && FActiveCargoItemIndex.Index != -1) {
    const auto& list = AData->CargoSectionData.List;
    const int index = FActiveCargoItemIndex.Index;
    if (!FLinerTerm || !IsInList(index, list.size()) ||
        !FLinerTerm->SetApplyData(&list[std::size_t(index)], AVersion))
      return false;
  }
  // Lay time and port charge each have their own link into the same port list, so the two can
  // stand on different ports.
  if (!FIsActiveLayTime && FActivePortItemIndex_LayTime.Index != -1) {
    const auto& list = AData->PortSectionData.List;
    const int index = FActivePortItemIndex_LayTime.Index;
    if (!FLayTime || !IsInList(index, list.size()) ||
        !FLayTime->SetApplyData(&list[std::size_t(index)], AVersion))
      return false;
  }
  if (!FIsActivePortCharge && FActivePortItemIndex_PortCharge.Index != -1) {
    const auto& list = AData->PortSectionData.List;
    const int index = FActivePortItemIndex_PortCharge.Index;
    if (!FPortCharge || !IsInList(index, list.size()) ||
        !FPortCharge->SetApplyData(&list[std::size_t(index)], AVersion))
      return false;
  }
  if (!FIsActiveOtherExpense) {
    if (!FOtherExpense ||
        !FOtherExpense->SetApplyData(&AData->OperationExpenseSectionData.OtherExpenseData,
                                     AVersion))
      return false;
  }
  // These five take the whole sheet and need no linked item. One that is null while its flag is
  // off fails the push, just as in the blocks above.
  const std::pair<ItmSheetToolModel*, bool> sheetTools[] = {
      {FAnalysis, FIsActiveAnalysis},
      {FBunkerSimulator, FIsActiveBunkerSimulator},
      {FFreightSimulator, FIsActiveFreightSimulator},
      {FCBaseSimulator, FIsActiveCBaseSimulator},
      {FInteractionSimulator, FIsActiveInteractionSimulator}};
  for (const auto& [tool, isActive] : sheetTools) {
    if (isActive) continue;
    if (!tool || !tool->SetApplyData(AData, AVersion)) return false;
  }
  return true;
}

bool TtmSheetModel::PushModifyData() {
  // Edits may have moved or deleted items since the last push, and SetUpdateData picks items by
  // index alone, so the links are brought up to date first.
  FollowActiveItems();
  return SetUpdateData(FModifyData.get(), FVersion);
}

bool TtmSheetModel::Assign(const TtmSheetModel* ASource) {
  if (!ASource || !ASource->FModifyData) return false;
  // Copied before this model is changed, so the source is read in full even when it is this model
  // itself.
  TtmrSheetData copy = TtmSheetDataUtility::NewData(*ASource->FModifyData);
  NewUpdateData();
  // The sheet keeps its own identity; a model without a sheet gives the copy a new one.
  const TtmrStatus own = FUpdateData ? FUpdateData->Status : tmDataUtility::NewStatus();
  // Replaces the status that came with the copy. Undo and redo storages are looked up by
  // Status.UID, so the source's UID would cut this sheet off from the snapshots filed under its
  // own.
  copy.Status = tmDataUtility::SetModifyStatus(own, QString());
  return SetApplyData(&copy, 0);
}

bool TtmSheetModel::CalculateData() {
  if (!FService) return false;
  return CalculateUpdate(
      [this](TtmrSheetData& AData) { return FService->CalculateData(AData, FVersion); });
}

// ---------------------------------------------------------------------------------
// Sections

TtmrSheetData TtmSheetModel::Data() const {
  const TtmrSheetData* d = ReadData();
  if (!d) return {};
  return TtmSheetDataUtility::CopyWithoutSections(*d);
}

bool TtmSheetModel::SetData(const TtmrSheetData& AData) {
  return EditData([&](TtmrSheetData& s) {
    TtmSheetDataUtility::WriteWithoutSections(s, AData);
    return true;
  });
}

TtmrVesselSectionData TtmSheetModel::VesselSectionData() const {
  const TtmrSheetData* d = ReadData();
  return d ? d->VesselSectionData : TtmrVesselSectionData{};
}

// The status in AData is ignored: a caller may pass an edited copy or a newly built record, and
// the section keeps its UID and logs. The other setters built on WriteKeepingStatus follow the
// same rule.
bool TtmSheetModel::SetVesselSectionData(const TtmrVesselSectionData& AData) {
  return EditData([&](TtmrSheetData& s) {
    WriteKeepingStatus(s.VesselSectionData, AData);
    return true;
  });
}

TtmrCargoSectionData TtmSheetModel::CargoSectionData() const {
  const TtmrSheetData* d = ReadData();
  if (!d) return {};
  TtmrCargoSectionData copy = d->CargoSectionData;
  // An empty list in the result says nothing about the sheet; the items are read with
  // CargoItemListCount and GetCargoItemData.
  copy.List.clear();
  return copy;
}

bool TtmSheetModel::SetCargoSectionData(const TtmrCargoSectionData& AData) {
  return EditData([&](TtmrSheetData& s) {
    auto& stored = s.CargoSectionData;
    TtmrCargoSectionData n = AData;
    n.Status = std::move(stored.Status);
    // Without this line, writing back what CargoSectionData returned would delete the sheet's
    // cargoes, because that copy has an empty list.
    n.List = std::move(stored.List);
    stored = std::move(n);
    return true;
  });
}

TtmrPortSectionData TtmSheetModel::PortSectionData() const {
  const TtmrSheetData* d = ReadData();
  if (!d) return {};
  TtmrPortSectionData copy = d->PortSectionData;
  // Only the list is left out. The route object is copied along with the section, so changes to
  // the returned one do not reach the sheet.
  copy.List.clear();
  return copy;
}

bool TtmSheetModel::SetPortSectionData(const TtmrPortSectionData& AData) {
  return EditData([&](TtmrSheetData& s) {
    auto& stored = s.PortSectionData;
    TtmrPortSectionData n = AData;
    n.Status = std::move(stored.Status);
    n.List = std::move(stored.List);
    // A route in AData is dropped; the route is changed through the distance methods further down,
    // not through this setter.
    n.Distance = std::move(stored.Distance);
    stored = std::move(n);
    return true;
  });
}

TtmrOperationExpenseSectionData TtmSheetModel::OperationExpenseSectionData() const {
  const TtmrSheetData* d = ReadData();
  if (!d) return {};
  TtmrOperationExpenseSectionData copy = d->OperationExpenseSectionData;
  // The three nested records are blanked here and kept by the setter, so these blanks never
  // overwrite the sheet. Brokerage and CEV have their own getters and setters, while the other
  // expenses come in through ApplyOtherExpenseData.
  copy.BrokerageData = {};
  copy.CEVData = {};
  copy.OtherExpenseData = {};
  return copy;
}

bool TtmSheetModel::SetOperationExpenseSectionData(const TtmrOperationExpenseSectionData& AData) {
  return EditData([&](TtmrSheetData& s) {
    auto& stored = s.OperationExpenseSectionData;
    TtmrOperationExpenseSectionData n = AData;
    n.Status = std::move(stored.Status);
    n.BrokerageData = std::move(stored.BrokerageData);
    n.CEVData = std::move(stored.CEVData);
    n.OtherExpenseData = std::move(stored.OtherExpenseData);
    stored = std::move(n);
    return true;
  });
}

TtmrBrokerageData TtmSheetModel::OperationExpenseSectionBrokerageData() const {
  const TtmrSheetData* d = ReadData();
  return d ? d->OperationExpenseSectionData.BrokerageData : TtmrBrokerageData{};
}

bool TtmSheetModel::SetOperationExpenseSectionBrokerageData(const TtmrBrokerageData& AData) {
  return EditData([&](TtmrSheetData& s) {
    WriteKeepingStatus(s.OperationExpenseSectionData.BrokerageData, AData);
    return true;
  });
}

TtmrCEVData TtmSheetModel::OperationExpenseSectionCEVData() const {
  const TtmrSheetData* d = ReadData();
  return d ? d->OperationExpenseSectionData.CEVData : TtmrCEVData{};
}

bool TtmSheetModel::SetOperationExpenseSectionCEVData(const TtmrCEVData& AData) {
  return EditData([&](TtmrSheetData& s) {
    WriteKeepingStatus(s.OperationExpenseSectionData.CEVData, AData);
    return true;
  });
}

TtmrBunkerExpenseSectionData TtmSheetModel::BunkerExpenseSectionData() const {
  const TtmrSheetData* d = ReadData();
  return d ? d->BunkerExpenseSectionData : TtmrBunkerExpenseSectionData{};
}

bool TtmSheetModel::SetBunkerExpenseSectionData(const TtmrBunkerExpenseSectionData& AData) {
  return EditData([&](TtmrSheetData& s) {
    WriteKeepingStatus(s.BunkerExpenseSectionData, AData);
    return true;
  });
}

TtmrResultSectionData TtmSheetModel::ResultSectionData() const {
  const TtmrSheetData* d = ReadData();
  return d ? d->ResultSectionData : TtmrResultSectionData{};
}

bool TtmSheetModel::SetResultSectionData(const TtmrResultSectionData& AData) {
  return EditData([&](TtmrSheetData& s) {
    WriteKeepingStatus(s.ResultSectionData, AData);
    return true;
  });
}

TtmrResultPlusData TtmSheetModel::ResultPlusData() const {
  const TtmrSheetData* d = ReadData();
  return d ? d->ResultPlusData : TtmrResultPlusData{};
}

bool TtmSheetModel::SetResultPlusData(const TtmrResultPlusData& AData) {
  return EditData([&](TtmrSheetData& s) {
    // Written as it comes: nothing of the stored record survives, unlike in the setters that use
    // WriteKeepingStatus.
    s.ResultPlusData = AData;
    return true;
  });
}

TtmrNavigationData TtmSheetModel::NavigationData() const {
  const TtmrSheetData* d = ReadData();
  return d ? d->NavigationData : TtmrNavigationData{};
}

bool TtmSheetModel::SetNavigationData(const TtmrNavigationData& AData) {
  return EditData([&](TtmrSheetData& s) {
    WriteKeepingStatus(s.NavigationData, AData);
    return true;
  });
}

TtmrPropertyData TtmSheetModel::PropertyData() const {
  const TtmrSheetData* d = ReadData();
  return d ? d->PropertyData : TtmrPropertyData{};
}

bool TtmSheetModel::SetPropertyData(const TtmrPropertyData& AData) {
  return EditData([&](TtmrSheetData& s) {
    WriteKeepingStatus(s.PropertyData, AData);
    return true;
  });
}

TtmrCanal TtmSheetModel::PassCanal() const {
  const TtmrSheetData* d = ReadData();
  // Null without a sheet and also for a sheet with the plain route object; both cases give a
  // default TtmrCanal.
  const ItmDistanceRoute* route = d ? RouteOf(*d) : nullptr;
  return route ? route->GetPassCanal() : TtmrCanal{};
}

// ---------------------------------------------------------------------------------
// Cargo items

int TtmSheetModel::CargoItemListCount() const {
  const TtmrSheetData* d = ReadData();
  return d ? int(d->CargoSectionData.List.size()) : 0;
}

// Gives 0 for an empty list too, as long as there is a sheet, so the result is no proof that an
// item exists. GetCargoItemData and SetCargoItemData check it again.
int TtmSheetModel::FirstCargoItemIndex() const { return ReadData() ? 0 : -1; }

int TtmSheetModel::LastCargoItemIndex() const {
  const TtmrSheetData* d = ReadData();
  // An empty list gives 0 - 1 = -1, the same answer as without a sheet.
  return d ? int(d->CargoSectionData.List.size()) - 1 : -1;
}

// An index outside the list gives a default item and no error; callers that must tell the two
// apart compare the index with CargoItemListCount first.
TtmrCargoItemData TtmSheetModel::GetCargoItemData(int AIndex) const {
  const TtmrSheetData* d = ReadData();
  if (!d || !IsInList(AIndex, d->CargoSectionData.List.size())) return {};
  return d->CargoSectionData.List[std::size_t(AIndex)];
}

TtmrCargoItemData TtmSheetModel::FirstCargoItemData() const {
  return GetCargoItemData(FirstCargoItemIndex());
}

TtmrCargoItemData TtmSheetModel::LastCargoItemData() const {
  return GetCargoItemData(LastCargoItemIndex());
}

bool TtmSheetModel::SetCargoItemData(int AIndex, const TtmrCargoItemData& AData) {
  return EditData([&](TtmrSheetData& s) {
    auto& list = s.CargoSectionData.List;
    if (!IsInList(AIndex, list.size())) return false;
    // Keeping the stored UID matters beyond identity: the link of the liner-term calculator finds
    // its cargo by it after the list has changed.
    WriteKeepingStatus(list[std::size_t(AIndex)], AData);
    return true;
  });
}

bool TtmSheetModel::SetFirstCargoItemData(const TtmrCargoItemData& AData) {
  return SetCargoItemData(FirstCargoItemIndex(), AData);
}

bool TtmSheetModel::SetLastCargoItemData(const TtmrCargoItemData& AData) {
  return SetCargoItemData(LastCargoItemIndex(), AData);
}

bool TtmSheetModel::AddCargoItemData() {
  return EditData([](TtmrSheetData& s) {
    s.CargoSectionData.List.push_back(TtmCargoItemDataUtility::NewData());
    return true;
  });
}

bool TtmSheetModel::InsertCargoItemData(int AIndex) {
  return EditData([&](TtmrSheetData& s) {
    return InsertItem(s.CargoSectionData.List, AIndex, TtmCargoItemDataUtility::NewData());
  });
}

// The index held for the liner-term calculator is not adjusted here; FollowActiveItems finds the
// cargo again by its UID at the next PushModifyData.
bool TtmSheetModel::MoveCargoItemData(int ACurrentIndex, int ANewIndex) {
  return EditData([&](TtmrSheetData& s) {
    return MoveItem(s.CargoSectionData.List, ACurrentIndex, ANewIndex);
  });
}

bool TtmSheetModel::DeleteCargoItemData(int AIndex) {
  // If the deleted cargo is the one linked to the liner-term calculator, the next PushModifyData
  // finds no item with its UID, drops the link and clears the active flag.
  return EditData([&](TtmrSheetData& s) { return DeleteItem(s.CargoSectionData.List, AIndex); });
}

bool TtmSheetModel::ClearCargoItemData(int AIndex) {
  return EditData([&](TtmrSheetData& s) {
    auto& list = s.CargoSectionData.List;
    if (!IsInList(AIndex, list.size())) return false;
    TtmCargoItemDataUtility::ClearData(list[std::size_t(AIndex)]);
    return true;
  });
}

int TtmSheetModel::GetCargoItemIndexOfUID(const QString& AUID) const {
  const TtmrSheetData* d = ReadData();
  // An empty UID identifies no item, so it is answered with -1 before the search instead of being
  // compared with items that may have none.
  if (AUID.isEmpty() || !d) return -1;
  return TtmCargoSectionDataUtility::IndexOfUID(d->CargoSectionData.List, AUID);
}

bool TtmSheetModel::ClearVesselSectionData() {
  return EditData([](TtmrSheetData& s) {
    TtmVesselSectionDataUtility::ClearData(s.VesselSectionData);
    return true;
  });
}

// ---------------------------------------------------------------------------------
// Port items

int TtmSheetModel::PortItemListCount() const {
  const TtmrSheetData* d = ReadData();
  return d ? int(d->PortSectionData.List.size()) : 0;
}

int TtmSheetModel::FirstPortItemIndex() const { return ReadData() ? 0 : -1; }

int TtmSheetModel::LastPortItemIndex() const {
  const TtmrSheetData* d = ReadData();
  return d ? int(d->PortSectionData.List.size()) - 1 : -1;
}

TtmrPortItemData TtmSheetModel::GetPortItemData(int AIndex) const {
  const TtmrSheetData* d = ReadData();
  if (!d || !IsInList(AIndex, d->PortSectionData.List.size())) return {};
  TtmrPortItemData copy = d->PortSectionData.List[std::size_t(AIndex)];
  // The charge list is left out of the copy, and SetPortItemData keeps the stored one, so writing
  // this copy back does not lose the port's charges.
  copy.PortChargeData.List.clear();
  return copy;
}

TtmrPortItemData TtmSheetModel::FirstPortItemData() const {
  return GetPortItemData(FirstPortItemIndex());
}

TtmrPortItemData TtmSheetModel::LastPortItemData() const {
  return GetPortItemData(LastPortItemIndex());
}

bool TtmSheetModel::SetPortItemData(int AIndex, const TtmrPortItemData& AData) {
  return EditData([&](TtmrSheetData& s) {
    auto& list = s.PortSectionData.List;
    if (!IsInList(AIndex, list.size())) return false;
    auto& stored = list[std::size_t(AIndex)];
    TtmrPortItemData n = AData;
    n.Status = std::move(stored.Status);
    n.PortChargeData.List = std::move(stored.PortChargeData.List);
    // Both Origin values stay as stored, whatever AData holds; the other distance fields are taken
    // from the caller.
    n.Distance.Total.Origin = stored.Distance.Total.Origin;
    n.Distance.ECA.Origin = stored.Distance.ECA.Origin;
    stored = std::move(n);
    return true;
  });
}

bool TtmSheetModel::SetFirstPortItemData(const TtmrPortItemData& AData) {
  return SetPortItemData(FirstPortItemIndex(), AData);
}

bool TtmSheetModel::SetLastPortItemData(const TtmrPortItemData& AData) {
  return SetPortItemData(LastPortItemIndex(), AData);
}

bool TtmSheetModel::AddPortItemData() {
  return EditData([](TtmrSheetData& s) {
    s.PortSectionData.List.push_back(TtmPortItemDataUtility::NewData(0));
    return true;
  });
}

bool TtmSheetModel::InsertPortItemData(int AIndex) {
  return EditData([&](TtmrSheetData& s) {
    return InsertItem(s.PortSectionData.List, AIndex, TtmPortItemDataUtility::NewData(0));
  });
}

// A port can be linked by the lay-time and the port-charge calculator at once; the next
// PushModifyData updates both links by UID.
bool TtmSheetModel::MovePortItemData(int ACurrentIndex, int ANewIndex) {
  return EditData([&](TtmrSheetData& s) {
    return MoveItem(s.PortSectionData.List, ACurrentIndex, ANewIndex);
  });
}

bool TtmSheetModel::DeletePortItemData(int AIndex) {
  return EditData([&](TtmrSheetData& s) { return DeleteItem(s.PortSectionData.List, AIndex); });
}

// ---------------------------------------------------------------------------------
// Distance

bool TtmSheetModel::ClearDistanceData() {
  return EditData([](TtmrSheetData& s) {
    // Puts a new route object in place of the old one, so a pointer obtained earlier through
    // RouteOf or the handle must not be used after this edit.
    s.PortSectionData.Distance = TtmPortSectionDataUtility::NewDistance();
    return true;
  });
}

bool TtmSheetModel::IsExistDistanceData() const {
  const TtmrSheetData* d = ReadData();
  // The order protects the calls: the sheet is tested before its handle, and the handle before the
  // object behind it. A route object with an empty text counts as no route.
  return d && d->PortSectionData.Distance && !d->PortSectionData.Distance->GetText().isEmpty();
}

bool TtmSheetModel::CommunicateDistance() {
  // Both are needed before the edit starts, unlike in FromDistance and ToDistance, which ask for
  // the service alone.
  if (!FService || !FOption) return false;
  const bool isDoverTSS = FOption->GetStatusOptionData().IsDoverTSS;
  return EditData([&](TtmrSheetData& s) {
    TtmPortSectionDataUtility::ClearDistance(s.PortSectionData.Distance);
    return FService->CommunicateDistance(s, isDoverTSS);
  });
}

bool TtmSheetModel::FromDistance(const QString& ARDMLPath) {
  if (!FService) return false;
  return EditData([&](TtmrSheetData& s) { return FService->FromDistance(s, ARDMLPath); });
}

bool TtmSheetModel::ToDistance() {
  if (!FService) return false;
  return EditData([&](TtmrSheetData& s) { return FService->ToDistance(s); });
}

bool TtmSheetModel::InsertCanalDistance(const TtmrCanal& AInsertCanal) {
  return EditData([&](TtmrSheetData& s) {
    ItmDistanceRoute* route = RouteOf(s);
    // Without route functions the edit is refused with False. Only the route object is told to
    // change; CalculateDistance is not called from here.
    return route && route->InsertCanal(AInsertCanal);
  });
}

bool TtmSheetModel::CalculateDistance() {
  if (!FService) return false;
  return EditData([&](TtmrSheetData& s) { return FService->CalculateDistance(s, FVersion); });
}

QStringList TtmSheetModel::GetRoutePortList(const TtmrCanal& AOptions) const {
  if (!FService || !FOption) return {};
  const TtmrSheetData* d = ReadData();
  ItmDistanceRoute* route = d ? RouteOf(*d) : nullptr;
  return route ? route->GetRoutePortList(AOptions) : QStringList();
}

bool TtmSheetModel::TestData() {
  if (!FService) return false;
  return EditData([&](TtmrSheetData& s) { return FService->TestData(s); });
}

// ---------------------------------------------------------------------------------
// Undo and redo

template <typename TEdit>
bool TtmSheetModel::EditStorage(bool ANeedsRedo, const TEdit& AEdit) {
  // Common frame of the methods that change the undo and redo stacks. The storages are looked up
  // before AEdit runs, because UndoData and RedoData move the content out of the sheet, UID
  // included.
  return EditData([&](TtmrSheetData& s) {
    TtmStorage* undo = FUndoStorageDictionary->GetStorage(s.Status.UID);
    TtmStorage* redo = ANeedsRedo ? FRedoStorageDictionary->GetStorage(s.Status.UID) : nullptr;
    // When ANeedsRedo is off, redo is null on purpose and AEdit must not touch it; otherwise a
    // null storage refuses the edit.
    if (!undo || (ANeedsRedo && !redo)) return false;
    // AEdit returns nothing, so an undo with no snapshot left changes no data and still counts as
    // a successful edit.
    AEdit(s, *undo, redo);
    return true;
  });
}

bool TtmSheetModel::StoreData() {
  // Dropped before the edit, so that a refused edit cannot leave the point of an earlier store
  // behind for TakeBackData.
  FStoredPoint.reset();
  return EditStorage(true, [this](TtmrSheetData& s, TtmStorage& undo, TtmStorage* redo) {
    // Pushes a copy, because the sheet itself stays in use and goes on changing.
    undo.Push(TtmSheetDataUtility::NewData(s));
    // A new step ends the old redo chain, so its snapshots leave the redo storage. They are held
    // here, with the UID of their sheet, so that TakeBackData can return them; the empty last
    // field waits for a snapshot dropped by RemoveBottomData.
    FStoredPoint = TStoredPoint{s.Status.UID, redo->TakeAll(), std::nullopt};
  });
}

bool TtmSheetModel::UndoData() {
  FStoredPoint.reset();
  return EditStorage(true, [](TtmrSheetData& s, TtmStorage& undo, TtmStorage* redo) {
    // With an empty stack neither the sheet nor the redo stack changes. Otherwise, a sheet in
    // state C with A and B on the undo stack becomes B, leaving A to undo and C to redo.
    if (std::optional<TtmrSheetData> snapshot = undo.Pop()) {
      // The current state must go to the redo stack before the next line overwrites it; moving it
      // avoids copying a whole sheet.
      redo->Push(std::move(s));
      s = std::move(*snapshot);
    }
  });
}

bool TtmSheetModel::RedoData() {
  FStoredPoint.reset();
  return EditStorage(true, [](TtmrSheetData& s, TtmStorage& undo, TtmStorage* redo) {
    // Mirror of UndoData: with the sheet in state B, A to undo and C to redo, it brings C back and
    // puts B on top of A.
    if (std::optional<TtmrSheetData> snapshot = redo->Pop()) {
      undo.Push(std::move(s));
      s = std::move(*snapshot);
    }
  });
}

bool TtmSheetModel::ExtractData() {
  // Also discards the redo snapshots that StoreData put aside, so unlike after TakeBackData they
  // cannot come back.
  FStoredPoint.reset();
  return EditStorage(true, [](TtmrSheetData&, TtmStorage& undo, TtmStorage* redo) {
    undo.Extract();
    redo->Clear();
  });
}

bool TtmSheetModel::TakeBackData() {
  // The exchange takes the point and empties the member in one step, even if the edit is then
  // refused. A point therefore serves once: a second call finds none and restores nothing.
  std::optional<TStoredPoint> stored = std::exchange(FStoredPoint, std::nullopt);
  return EditStorage(true, [&stored](TtmrSheetData& s, TtmStorage& undo, TtmStorage* redo) {
    undo.Extract();
    redo->Clear();
    // A point stored for another sheet must not be mixed into this one's stacks, so here they stay
    // as the two lines above left them.
    if (!stored || stored->UID != s.Status.UID) return;
    // Goes back to the oldest end, where RemoveBottomData took it from, so the order of the
    // snapshots is kept.
    if (stored->Bottom) undo.PushBottom(std::move(*stored->Bottom));
    // Runs after Clear above, which would otherwise wipe the restored snapshots again.
    redo->PutBack(std::move(stored->Redo));
  });
}

bool TtmSheetModel::IsSameAsUndoData() const {
  const TtmrSheetData* d = ReadData();
  const TtmStorage* storage = d ? FUndoStorageDictionary->FindStorage(d->Status.UID) : nullptr;
  const TtmrSheetData* top = storage ? storage->Top() : nullptr;
  // Without a snapshot the answer is False, even for an untouched sheet. The comparison is exact
  // and covers the status, so a changed modify time alone makes the two differ.
  return top && *top == *d;
}

bool TtmSheetModel::RemoveBottomData() {
  return EditStorage(false, [this](TtmrSheetData& s, TtmStorage& undo, TtmStorage*) {
    // Trims the oldest snapshot. After D is stored on A, B, C, the trim leaves B, C, D, and A goes
    // into the stored point below.
    std::optional<TtmrSheetData> dropped = undo.PopBottom();
    // Right after StoreData the dropped point is kept for TakeBackData.
    if (FStoredPoint && FStoredPoint->UID == s.Status.UID && !FStoredPoint->Bottom) {
      FStoredPoint->Bottom = std::move(dropped);
    } else {
      // The point has room for one dropped snapshot of one sheet. After a second trim, or a trim
      // for another sheet, it could no longer restore the stacks in full, so it is given up.
      FStoredPoint.reset();
    }
  });
}

// Needs no sheet and returns True in each case, since it goes neither through EditData nor through
// a look-up by UID. The stored point goes too, or TakeBackData could bring back snapshots from
// before the clearing.
bool TtmSheetModel::ClearStorageDictionary() {
  FStoredPoint.reset();
  FUndoStorageDictionary->ClearStorage();
  FRedoStorageDictionary->ClearStorage();
  return true;
}

int TtmSheetModel::UndoStorageCount() const {
  const TtmrSheetData* d = ReadData();
  const TtmStorage* storage = d ? FUndoStorageDictionary->FindStorage(d->Status.UID) : nullptr;
  // A sheet for which no storage is found simply has 0 steps.
  return storage ? storage->Count() : 0;
}

int TtmSheetModel::RedoStorageCount() const {
  const TtmrSheetData* d = ReadData();
  const TtmStorage* storage = d ? FRedoStorageDictionary->FindStorage(d->Status.UID) : nullptr;
  return storage ? storage->Count() : 0;
}

// ---------------------------------------------------------------------------------
// Tool models

void TtmSheetModel::SetLoadableQuantity(ItmLoadableQuantityModel* AModel) {
  // Null only forgets the pointer; the former tool is not told and keeps its handler. This holds
  // for the other tool setters too.
  FLoadableQuantity = AModel;
  if (!AModel) return;
  // The handler captures this model by its bare pointer, so the tool must not raise its event once
  // the model is destroyed.
  AModel->SetModelEvent([this](const TtmrLoadableQuantityData* AData, bool AIsApply) {
    return ApplyLoadableQuantityData(AData, AIsApply);
  });
  // Refreshes the other inactive tools as well, and the result is ignored on purpose of wiring:
  // while tools are set one after another, the push ends at the first one still missing. Without a
  // sheet it does nothing.
  SetUpdateData(FModifyData.get(), FVersion);
}

void TtmSheetModel::SetLinerTerm(ItmLinerTermModel* AModel) {
  FLinerTerm = AModel;
  if (!AModel) return;
  AModel->SetModelEvent([this](const TtmrCargoItemData* AData, bool AIsApply) {
    return ApplyLinerTermData(AData, AIsApply);
  });
  // As long as no cargo is linked, this push passes the new tool by; it gets its data when
  // SetIsActiveLinerTerm opens an item.
  SetUpdateData(FModifyData.get(), FVersion);
}

void TtmSheetModel::SetLayTime(ItmPortItemToolModel* AModel) {
  FLayTime = AModel;
  if (!AModel) return;
  AModel->SetModelEvent([this](const TtmrPortItemData* AData, bool AIsApply) {
    return ApplyLayTimeData(AData, AIsApply);
  });
  SetUpdateData(FModifyData.get(), FVersion);
}

void TtmSheetModel::SetPortCharge(ItmPortItemToolModel* AModel) {
  FPortCharge = AModel;
  if (!AModel) return;
  // The lay-time tool has the same type and record, so the handler is what decides which of the
  // two port links a result is written to.
  AModel->SetModelEvent([this](const TtmrPortItemData* AData, bool AIsApply) {
    return ApplyPortChargeData(AData, AIsApply);
  });
  SetUpdateData(FModifyData.get(), FVersion);
}

void TtmSheetModel::SetOtherExpense(ItmOtherExpenseModel* AModel) {
  FOtherExpense = AModel;
  if (!AModel) return;
  AModel->SetModelEvent([this](const TtmrOtherExpenseData* AData, bool AIsApply) {
    return ApplyOtherExpenseData(AData, AIsApply);
  });
  SetUpdateData(FModifyData.get(), FVersion);
}

void TtmSheetModel::SetAnalysis(ItmSheetToolModel* AModel) {
  FAnalysis = AModel;
  if (!AModel) return;
  AModel->SetModelEvent([this](const TtmrSheetData* AData, bool AIsApply) {
    return ApplyNothing(AData, AIsApply);
  });
  SetUpdateData(FModifyData.get(), FVersion);
}

void TtmSheetModel::SetBunkerSimulator(ItmSheetToolModel* AModel) {
  FBunkerSimulator = AModel;
  if (!AModel) return;
  AModel->SetModelEvent([this](const TtmrSheetData* AData, bool AIsApply) {
    return ApplyBunkerSimulatorData(AData, AIsApply);
  });
  SetUpdateData(FModifyData.get(), FVersion);
}

void TtmSheetModel::SetFreightSimulator(ItmSheetToolModel* AModel) {
  FFreightSimulator = AModel;
  if (!AModel) return;
  AModel->SetModelEvent([this](const TtmrSheetData* AData, bool AIsApply) {
    return ApplyFreightSimulatorData(AData, AIsApply);
  });
  SetUpdateData(FModifyData.get(), FVersion);
}

void TtmSheetModel::SetCBaseSimulator(ItmSheetToolModel* AModel) {
  FCBaseSimulator = AModel;
  if (!AModel) return;
  AModel->SetModelEvent([this](const TtmrSheetData* AData, bool AIsApply) {
    return ApplyNothing(AData, AIsApply);
  });
  SetUpdateData(FModifyData.get(), FVersion);
}

void TtmSheetModel::SetInteractionSimulator(ItmSheetToolModel* AModel) {
  FInteractionSimulator = AModel;
  if (!AModel) return;
  AModel->SetModelEvent([this](const TtmrSheetData* AData, bool AIsApply) {
    return ApplyNothing(AData, AIsApply);
  });
  SetUpdateData(FModifyData.get(), FVersion);
}

// The tool gets the current sheet once, with its flag still at the old value, and is
// then frozen (or, when deactivated, refreshed again by the next commit).
void TtmSheetModel::PushWithFlag(bool& AFlag, bool AValue) {
  // The push reaches the other inactive tools too, and its result is not checked: the flag changes
  // even when a tool refused the data.
  SetUpdateData(FModifyData.get(), FVersion);
  AFlag = AValue;
}

void TtmSheetModel::SetIsActiveLoadableQuantity(bool AValue) {
  PushWithFlag(FIsActiveLoadableQuantity, AValue);
}
void TtmSheetModel::SetIsActiveOtherExpense(bool AValue) {
  PushWithFlag(FIsActiveOtherExpense, AValue);
}
void TtmSheetModel::SetIsActiveAnalysis(bool AValue) { PushWithFlag(FIsActiveAnalysis, AValue); }
void TtmSheetModel::SetIsActiveBunkerSimulator(bool AValue) {
  PushWithFlag(FIsActiveBunkerSimulator, AValue);
}
void TtmSheetModel::SetIsActiveFreightSimulator(bool AValue) {
  PushWithFlag(FIsActiveFreightSimulator, AValue);
}
void TtmSheetModel::SetIsActiveCBaseSimulator(bool AValue) {
  PushWithFlag(FIsActiveCBaseSimulator, AValue);
}
void TtmSheetModel::SetIsActiveInteractionSimulator(bool AValue) {
  PushWithFlag(FIsActiveInteractionSimulator, AValue);
}

void TtmSheetModel::SetIsActiveItem(TActiveItem& AItem, bool& AFlag, int AListCount,
                                    const QString& AUID, int AIndex, bool AValue) {
  if (AValue) {
    // An index outside the list opens nothing and leaves an existing link and its flag as they
    // were.
    if (AIndex < 0 || AIndex >= AListCount) return;
    // Opening the calculator on another item while it is open: the tool must receive
    // the new item, or its Apply would write the old item's data into the new one.
    if (AFlag && AItem.Index != AIndex) AFlag = false;
    AItem.Index = AIndex;
    AItem.UID = AUID;
    // The link must be set before this push, which picks the item by AItem.Index, and the flag
    // after it, since a tool already marked active is skipped. Opening the same item again finds
    // the flag still on, so the tool keeps its working data.
    SetUpdateData(FModifyData.get(), FVersion);
    AFlag = true;
  } else {
    // Index -1 closes whatever is open, while another index closes only its own item: a late close
    // for item 2 does not shut the calculator now standing on item 4.
    if (AIndex != -1 && AIndex != AItem.Index) return;
    AItem = TActiveItem{};
    AFlag = false;
  }
}

void TtmSheetModel::SetIsActiveLinerTerm(int AIndex, bool AValue) {
  if (!FModifyData) return;
  const auto& list = FModifyData->CargoSectionData.List;
  // The UID stays empty for an index outside the list. That does no harm, because SetIsActiveItem
  // refuses to open such an index and does not use the UID for closing.
  const QString uid = IsInList(AIndex, list.size()) ? list[std::size_t(AIndex)].Status.UID : QString();
  SetIsActiveItem(FActiveCargoItemIndex, FIsActiveLinerTerm, int(list.size()), uid, AIndex, AValue);
}

void TtmSheetModel::SetIsActiveLayTime(int AIndex, bool AValue) {
  if (!FModifyData) return;
  const auto& list = FModifyData->PortSectionData.List;
  const QString uid = IsInList(AIndex, list.size()) ? list[std::size_t(AIndex)].Status.UID : QString();
  // Uses the lay-time link alone; the port-charge calculator may be open on another port at the
  // same time.
  SetIsActiveItem(FActivePortItemIndex_LayTime, FIsActiveLayTime, int(list.size()), uid, AIndex,
                  AValue);
}

void TtmSheetModel::SetIsActivePortCharge(int AIndex, bool AValue) {
  if (!FModifyData) return;
  const auto& list = FModifyData->PortSectionData.List;
  const QString uid = IsInList(AIndex, list.size()) ? list[std::size_t(AIndex)].Status.UID : QString();
  SetIsActiveItem(FActivePortItemIndex_PortCharge, FIsActivePortCharge, int(list.size()), uid,
                  AIndex, AValue);
}

bool TtmSheetModel::GetIsActiveLinerTerm(int AIndex) const {
  // With -1 the question is whether the calculator is open at all, otherwise whether it is open on
  // that very cargo.
  return FIsActiveLinerTerm && (AIndex == -1 || AIndex == FActiveCargoItemIndex.Index);
}

bool TtmSheetModel::GetIsActiveLayTime(int AIndex) const {
  return FIsActiveLayTime && (AIndex == -1 || AIndex == FActivePortItemIndex_LayTime.Index);
}

bool TtmSheetModel::GetIsActivePortCharge(int AIndex) const {
  return FIsActivePortCharge && (AIndex == -1 || AIndex == FActivePortItemIndex_PortCharge.Index);
}

template <typename TItem>
int TtmSheetModel::FindLinkedItem(const TActiveItem& AItem, const std::vector<TItem>& AList) {
  // An item without UID can only be followed by its position.
  if (AItem.UID.isEmpty()) return IsInList(AItem.Index, AList.size()) ? AItem.Index : -1;
  // The stored position plays no part here: a cargo linked at 1 and moved to 3 is found at 3, and
  // a deleted one gives -1.
  return tmDataUtility::IndexOfUID(AList, AItem.UID);
}

void TtmSheetModel::FollowActiveItems() {
  if (!FModifyData) return;
  const auto follow = [](TActiveItem& AItem, bool& AFlag, const auto& AList) {
    // Nothing to follow: either no item is linked, or the link has no UID and stays at its
    // position.
    if (AItem.Index == -1 || AItem.UID.isEmpty()) return;
    const int index = FindLinkedItem(AItem, AList);
    if (index >= 0) {
      AItem.Index = index;
    } else {
      // The linked item is gone. Resetting the index to -1 makes SetUpdateData pass this tool by,
      // where an index left beyond the end of the list would fail the whole push.
      AItem = TActiveItem{};
      AFlag = false;
    }
  };
  follow(FActiveCargoItemIndex, FIsActiveLinerTerm, FModifyData->CargoSectionData.List);
  // Both port links are followed separately, so deleting one port closes only the calculators that
  // stood on it.
  follow(FActivePortItemIndex_LayTime, FIsActiveLayTime, FModifyData->PortSectionData.List);
  follow(FActivePortItemIndex_PortCharge, FIsActivePortCharge, FModifyData->PortSectionData.List);
}

// ---------------------------------------------------------------------------------
// Handlers of the tool models

bool TtmSheetModel::ApplyLoadableQuantityData(const TtmrLoadableQuantityData* AData,
                                              bool AIsApply) {
  return EditData([&](TtmrSheetData& s) {
    // Tested before AData, so a tool that reports back without applying may pass null; the sheet's
    // data stay as they are and the edit still succeeds.
    if (!AIsApply) return true;
    if (!AData) return false;
    s.LoadableQuantityData = *AData;
    return true;
  });
}

bool TtmSheetModel::ApplyLinerTermData(const TtmrCargoItemData* AData, bool AIsApply) {
  // Checked before the edit, so with no linked cargo the event is refused even when nothing is to
  // be applied: index -1 is never in the list.
  if (!FModifyData ||
      !IsInList(FActiveCargoItemIndex.Index, FModifyData->CargoSectionData.List.size()))
    return false;
  return EditData([&](TtmrSheetData& s) {
    if (!AIsApply) return true;
    auto& list = s.CargoSectionData.List;
    // The cargo is searched again in the sheet being edited, since it may have moved after the
    // index was last brought up to date. Its data would otherwise land in a neighbouring item.
    const int index = FindLinkedItem(FActiveCargoItemIndex, list);
    if (!AData || index < 0) return false;
    // Replaces the item whole, status included, unlike SetCargoItemData. The record must therefore
    // carry the cargo's own UID, or the link no longer finds it.
    list[std::size_t(index)] = *AData;
    return true;
  });
}

bool TtmSheetModel::ApplyPortItemData(const TActiveItem& AItem, const TtmrPortItemData* AData,
                                      bool AIsApply) {
  // AItem is the link of the calling calculator, so one body serves lay time and port charge while
  // each writes to its own port.
  if (!FModifyData || !IsInList(AItem.Index, FModifyData->PortSectionData.List.size()))
    return false;
  return EditData([&](TtmrSheetData& s) {
    if (!AIsApply) return true;
    auto& list = s.PortSectionData.List;
    const int index = FindLinkedItem(AItem, list);
    if (!AData || index < 0) return false;
    // Takes over the charge list and the Origin distances too, which SetPortItemData would hold
    // back.
    list[std::size_t(index)] = *AData;
    return true;
  });
}

bool TtmSheetModel::ApplyLayTimeData(const TtmrPortItemData* AData, bool AIsApply) {
  return ApplyPortItemData(FActivePortItemIndex_LayTime, AData, AIsApply);
}

bool TtmSheetModel::ApplyPortChargeData(const TtmrPortItemData* AData, bool AIsApply) {
  return ApplyPortItemData(FActivePortItemIndex_PortCharge, AData, AIsApply);
}

bool TtmSheetModel::ApplyOtherExpenseData(const TtmrOtherExpenseData* AData, bool AIsApply) {
  return EditData([&](TtmrSheetData& s) {
    if (!AIsApply) return true;
    if (!AData) return false;
    // Replaces just this nested record; the rest of the operation expense section, its status
    // included, is untouched.
    s.OperationExpenseSectionData.OtherExpenseData = *AData;
    return true;
  });
}

bool TtmSheetModel::ApplyBunkerSimulatorData(const TtmrSheetData* AData, bool AIsApply) {
  return EditData([&](TtmrSheetData& s) {
    if (!AIsApply) return true;
    if (!AData) return false;
    s.Bunker = AData->Bunker;
    // Only the list is taken from the port section, so the sheet's route object and the section's
    // other fields stay. The ports arrive with the UIDs they have in AData, and open port links
    // are followed by those.
    s.PortSectionData.List = AData->PortSectionData.List;
    s.BunkerPriceSectionData = AData->BunkerPriceSectionData;
    return true;
  });
}

bool TtmSheetModel::ApplyFreightSimulatorData(const TtmrSheetData* AData, bool AIsApply) {
  return EditData([&](TtmrSheetData& s) {
    if (!AIsApply) return true;
    if (!AData) return false;
    // Takes the section whole, status and cargoes included. An open liner-term link survives the
    // next PushModifyData only if its UID is found among the new cargoes.
    s.CargoSectionData = AData->CargoSectionData;
    return true;
  });
}

// Handler for the tools whose result is not taken over: analysis, C-base simulator and interaction
// simulator. Both arguments are ignored, but the event still runs as an edit without changes, so
// it passes through EditData like those of the other tools.
bool TtmSheetModel::ApplyNothing(const TtmrSheetData* /*AData*/, bool /*AIsApply*/) {
  return EditData([](TtmrSheetData&) { return true; });
}
