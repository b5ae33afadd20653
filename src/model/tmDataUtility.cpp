/*
 * Makes, clears, compares and re-stamps the records of a workbook, from single cost items up to
 * whole workbooks and the summary list of a folder. The functions are static or free and share no
 * state; those of a container call those of its parts. Identity lives in the status: a new record
 * gets its own UID, a copied list keeps the UIDs of its source, and status propagation carries the
 * identity of an origin record over to its modified counterpart. Clearing builds on both, as it
 * makes a new record, gives it the old one's status and then moves it into place.
 */
#include "tmDataUtility.h"

#include "common/text/mvUtils.h"
#include "common/system/tmSystemUtility.h"

#include <algorithm>

namespace {

using tmSystemUtility::IsSameDateTime;
using tmSystemUtility::IsSameValue;

// The maker runs once per item instead of one item being copied, so records that get a UID when
// made each have their own.
template <typename T, typename MakeOne>
std::vector<T> MakeList(int ACount, MakeOne makeOne) {
  std::vector<T> list;
  // A negative count has to stop here: cast to std::size_t, -1 becomes the largest value there is
  // and reserve would throw.
  if (ACount <= 0) return list;
  list.reserve(std::size_t(ACount));
  for (int i = 0; i < ACount; ++i) list.push_back(makeOne());
  return list;
}

// Applies the item utility's status propagation to the items at the same positions,
// up to the length of the shorter list.
template <typename T, typename Apply>
void PairwiseStatus(const std::vector<T>& AOriginList, std::vector<T>& AModifyList,
                    Apply apply) {
  // Items are paired by position, not by UID, so both lists must be in the same order. With 3
  // origin and 5 modified items, positions 0 to 2 take the origin's identity, and 3 and 4 keep the
  // status they have.
  const std::size_t n = std::min(AOriginList.size(), AModifyList.size());
  for (std::size_t i = 0; i < n; ++i) apply(AOriginList[i], AModifyList[i]);
}

// The value counts even when neither side is a lump sum: two switched-off records with 10 and 20
// are different.
bool IsEqualLumpSum(const TtmrLumpSum& A, const TtmrLumpSum& B) {
  return A.IsLumpSum == B.IsLumpSum && IsSameValue(A.Value, B.Value);
}

}  // namespace

// ---------------------------------------------------------------------------------

namespace tmDataUtility {

TtmrStatus NewStatus() {
  TtmrStatus status;
  status.UID = mvUtils::CreateGUIDText();
  status.StateType = TtmeStateType::tmeStInsert;
  // The clock is read once, so a new record has equal creation and modification times.
  const TDateTime now = tmDateTime::Now();
  status.Create.Time = now;
  status.Modify.Time = now;
  return status;
}

// Works on a copy and touches the modify log only; UID, state and creation log pass through.
TtmrStatus StampModifyLog(const TtmrStatus& AStatus, const QString& AUser) {
  TtmrStatus result = AStatus;
  result.Modify.User = AUser;
  result.Modify.Time = tmDateTime::Now();
  return result;
}

// Gives the status a record has after a change: same UID and creation log, a new modify log and
// the state that follows from the old one.
TtmrStatus SetModifyStatus(const TtmrStatus& ASource, const QString& AUser) {
  TtmrStatus result = StampModifyLog(ASource, AUser);
  // A record that was an insert stays an insert however often it is changed. One marked as updated
  // or deleted becomes an update, so changing a deleted record takes the deletion mark off.
  switch (ASource.StateType) {
    case TtmeStateType::tmeStUpdate:
    case TtmeStateType::tmeStDelete:
      result.StateType = TtmeStateType::tmeStUpdate;
      break;
    default:
      result.StateType = TtmeStateType::tmeStInsert;
      break;
  }
  return result;
}

// User names are compared exactly, including letter case.
bool IsEqualLog(const TtmrLog& A, const TtmrLog& B) {
  return A.User == B.User && IsSameDateTime(A.Time, B.Time);
}

// The modify log is part of the comparison, so a copy differs from its source once it has been
// re-stamped at another time or for another user.
bool IsEqualStatus(const TtmrStatus& A, const TtmrStatus& B) {
  return A.UID == B.UID && A.StateType == B.StateType && IsEqualLog(A.Create, B.Create) &&
         IsEqualLog(A.Modify, B.Modify);
}

// The total is compared as a stored figure like the others; it is not derived from them here.
bool IsEqualLocation(const TtmrLocation& A, const TtmrLocation& B) {
  return IsSameValue(A.Ballast, B.Ballast) && IsSameValue(A.Laden, B.Laden) &&
         IsSameValue(A.Sea, B.Sea) && IsSameValue(A.Idle, B.Idle) &&
         IsSameValue(A.Work, B.Work) && IsSameValue(A.Port, B.Port) &&
         IsSameValue(A.Total, B.Total);
}

// Covers quantities, money and all three prices, so a changed price shows up even where the
// resulting expense is the same.
bool IsEqualExpense(const TtmrExpense& A, const TtmrExpense& B) {
  return IsEqualLocation(A.Consumption, B.Consumption) && IsEqualLocation(A.Expense, B.Expense) &&
         IsSameValue(A.Price.Price, B.Price.Price) &&
         IsSameValue(A.Price.Average, B.Price.Average) && IsSameValue(A.Price.FIFO, B.Price.FIFO);
}

bool IsEqualHire(const TtmrHire& A, const TtmrHire& B) {
  return IsSameValue(A.Daily, B.Daily) && IsSameValue(A.Address, B.Address) &&
         IsSameValue(A.Net, B.Net) && IsSameValue(A.Total, B.Total);
}

bool IsEqualResult(const TtmrResult& A, const TtmrResult& B) {
  return IsSameValue(A.Revenue, B.Revenue) && IsSameValue(A.Expense, B.Expense) &&
         IsSameValue(A.Profit, B.Profit);
}

}  // namespace tmDataUtility

using namespace tmDataUtility;

// ---------------------------------------------------------------------------------

bool TtmBunkerExpenseSectionDataUtility::IsEqualData(const TtmrBunkerExpenseSectionData& AData1,
                                                     const TtmrBunkerExpenseSectionData& AData2,
                                                     bool AIsStatusCompare) {
  if (!IsEqualExpense(AData1.FuelOil, AData2.FuelOil) ||
      !IsEqualExpense(AData1.DieselOil, AData2.DieselOil) ||
      !IsEqualExpense(AData1.LSFuelOil, AData2.LSFuelOil) ||
      !IsEqualExpense(AData1.LSDieselOil, AData2.LSDieselOil) ||
      !IsSameValue(AData1.Total, AData2.Total)) {
    return false;
  }
  // Without the status comparison equal figures are enough, even if the two records have different
  // UIDs. The other comparisons with this flag follow the same rule.
  return !AIsStatusCompare || IsEqualStatus(AData1.Status, AData2.Status);
}

bool TtmResultSectionDataUtility::IsEqualData(const TtmrResultSectionData& AData1,
                                              const TtmrResultSectionData& AData2,
                                              bool AIsStatusCompare) {
  if (!IsEqualHire(AData1.Hire, AData2.Hire) || !IsSameValue(AData1.CBase, AData2.CBase) ||
      !IsEqualResult(AData1.Operation, AData2.Operation) ||
      !IsEqualResult(AData1.Total, AData2.Total)) {
    return false;
  }
  return !AIsStatusCompare || IsEqualStatus(AData1.Status, AData2.Status);
}

// A plain call duplicates the record with its status unchanged. With AIsCopy the duplicate counts
// as a change of the source: it keeps the UID, but gets the present time, an empty modify user and
// the state that SetModifyStatus derives.
TtmrNavigationData TtmNavigationDataUtility::NewData(const TtmrNavigationData& ASource,
                                                     bool AIsCopy) {
  TtmrNavigationData data = ASource;
  if (AIsCopy) data.Status = SetModifyStatus(ASource.Status, QString());
  return data;
}

bool TtmItemDataUtility::IsEqualData(const TtmrItemData& AData1, const TtmrItemData& AData2,
                                     bool AIsStatusCompare) {
  // The view property and the name must match exactly, while the cost goes through IsSameValue.
  if (AData1.ViewProperty != AData2.ViewProperty || AData1.Name != AData2.Name ||
      !IsSameValue(AData1.Cost, AData2.Cost)) {
    return false;
  }
  return !AIsStatusCompare || IsEqualStatus(AData1.Status, AData2.Status);
}

// ---------------------------------------------------------------------------------

std::vector<TtmrItemData> TtmItemListUtility::NewItemList(int ACount) {
  return MakeList<TtmrItemData>(ACount, [] { return TtmItemDataUtility::NewData(); });
}

// The copies keep their statuses and so their UIDs; a caller that needs independent items has to
// give them new ones.
std::vector<TtmrItemData> TtmItemListUtility::NewItemList(
    const std::vector<TtmrItemData>& ASource) {
  return ASource;
}

// The items are destroyed and the list stays usable as an empty one; the vector may keep its
// capacity.
void TtmItemListUtility::DisposeItemList(std::vector<TtmrItemData>& AList) { AList = {}; }

bool TtmItemListUtility::IsEqualItemList(const std::vector<TtmrItemData>& AList1,
                                         const std::vector<TtmrItemData>& AList2,
                                         bool AIsStatusCompare) {
  // The size test also keeps the index into the second list within range. Order matters: the same
  // items in another sequence are not equal.
  if (AList1.size() != AList2.size()) return false;
  for (std::size_t i = 0; i < AList1.size(); ++i) {
    if (!TtmItemDataUtility::IsEqualData(AList1[i], AList2[i], AIsStatusCompare)) return false;
  }
  return true;
}

void TtmItemListUtility::SetModifyStatusItmeList(const std::vector<TtmrItemData>& AOriginList,
                                                 std::vector<TtmrItemData>& AModifyList) {
  PairwiseStatus(AOriginList, AModifyList, &TtmItemDataUtility::SetModifyStatusData);
}

void TtmPortChargeDataUtility::SetModifyStatusData(const TtmrPortChargeData& AOriginData,
                                                   TtmrPortChargeData& AModifyData) {
  // The status is built from the origin's alone, so whatever status the modified record had is
  // overwritten. The empty user clears the name in the modify log.
  AModifyData.Status = SetModifyStatus(AOriginData.Status, QString());
  TtmItemListUtility::SetModifyStatusItmeList(AOriginData.List, AModifyData.List);
}

// ---------------------------------------------------------------------------------

TtmrCargoItemData TtmCargoItemDataUtility::NewData() {
  TtmrCargoItemData data;
  data.Status = NewStatus();
  // The liner term is a record with a status of its own, so it gets a UID separate from the
  // cargo's.
  data.LinerTermData.Status = NewStatus();
  return data;
}

// Resets the content but keeps the identity: the UID and the creation log of the cargo and its
// liner term survive.
void TtmCargoItemDataUtility::ClearData(TtmrCargoItemData& AData) {
  TtmrCargoItemData fresh = NewData();
  // Has to run while AData still holds the old status; after the move below there would be nothing
  // left to take it from.
  SetModifyStatusData(AData, fresh);
  AData = std::move(fresh);
}

void TtmCargoItemDataUtility::SetModifyStatusData(const TtmrCargoItemData& AOriginData,
                                                  TtmrCargoItemData& AModifyData) {
  AModifyData.Status = SetModifyStatus(AOriginData.Status, QString());
  TtmLinerTermDataUtility::SetModifyStatusData(AOriginData.LinerTermData,
                                               AModifyData.LinerTermData);
}

// The port, its lay time and its port charges each get their own status; the count applies to the
// charge items only.
TtmrPortItemData TtmPortItemDataUtility::NewData(int AChargeItemCount) {
  TtmrPortItemData data;
  data.Status = NewStatus();
  data.LayTimeData.Status = NewStatus();
  data.PortChargeData.Status = NewStatus();
  data.PortChargeData.List = TtmItemListUtility::NewItemList(AChargeItemCount);
  return data;
}

void TtmPortItemDataUtility::ClearData(TtmrPortItemData& AData) {
  // The new record has no charge items, so the propagation finds no pairs there and the old items
  // go together with their statuses.
  TtmrPortItemData fresh = NewData(0);
  SetModifyStatusData(AData, fresh);
  AData = std::move(fresh);
}

// Reaches three levels down: the port, its lay time and port charges, and through the charges the
// single charge items.
void TtmPortItemDataUtility::SetModifyStatusData(const TtmrPortItemData& AOriginData,
                                                 TtmrPortItemData& AModifyData) {
  AModifyData.Status = SetModifyStatus(AOriginData.Status, QString());
  TtmLayTimeDataUtility::SetModifyStatusData(AOriginData.LayTimeData, AModifyData.LayTimeData);
  TtmPortChargeDataUtility::SetModifyStatusData(AOriginData.PortChargeData,
                                                AModifyData.PortChargeData);
}

// ---------------------------------------------------------------------------------

TtmrCargoSectionData TtmCargoSectionDataUtility::NewData(int AItemCount) {
  TtmrCargoSectionData data;
  data.Status = NewStatus();
  // These items are complete records with their own UIDs, ready to be looked up by IndexOfUID.
  data.List = NewItemList(AItemCount);
  return data;
}

std::vector<TtmrCargoItemData> TtmCargoSectionDataUtility::NewItemList(int ACount) {
  return MakeList<TtmrCargoItemData>(ACount, [] { return TtmCargoItemDataUtility::NewData(); });
}

// The copied cargoes keep their UIDs, so a UID taken from the source list finds the same position
// in the copy.
std::vector<TtmrCargoItemData> TtmCargoSectionDataUtility::NewItemList(
    const std::vector<TtmrCargoItemData>& ASource) {
  return ASource;
}

void TtmCargoSectionDataUtility::DisposeItemList(std::vector<TtmrCargoItemData>& AList) {
  AList = {};
}

int TtmCargoSectionDataUtility::IndexOfUID(const std::vector<TtmrCargoItemData>& AList,
                                           const QString& AUID) {
  // The namespace has to be spelled out: inside this class the bare name means this very function,
  // which would call itself without end.
  return tmDataUtility::IndexOfUID(AList, AUID);
}

// Only statuses change; the cargo figures in AModifyData stay as they are.
void TtmCargoSectionDataUtility::SetModifyStatusData(const TtmrCargoSectionData& AOriginData,
                                                     TtmrCargoSectionData& AModifyData) {
  AModifyData.Status = SetModifyStatus(AOriginData.Status, QString());
  SetModifyStatusItmeList(AOriginData.List, AModifyData.List);
}

void TtmCargoSectionDataUtility::SetModifyStatusItmeList(
    const std::vector<TtmrCargoItemData>& AOriginList,
    std::vector<TtmrCargoItemData>& AModifyList) {
  PairwiseStatus(AOriginList, AModifyList, &TtmCargoItemDataUtility::SetModifyStatusData);
}

// ---------------------------------------------------------------------------------

TtmrPortSectionData TtmPortSectionDataUtility::NewData(int AItemCount) {
  TtmrPortSectionData data;
  data.Status = NewStatus();
  data.List = NewItemList(AItemCount);
  // A new section gets a distance object at once, so its users do not start with an empty handle.
  data.Distance = NewDistance();
  return data;
}

std::vector<TtmrPortItemData> TtmPortSectionDataUtility::NewItemList(int ACount) {
  // The ports start without charge items.
  return MakeList<TtmrPortItemData>(ACount, [] { return TtmPortItemDataUtility::NewData(0); });
}

std::vector<TtmrPortItemData> TtmPortSectionDataUtility::NewItemList(
    const std::vector<TtmrPortItemData>& ASource) {
  return ASource;
}

void TtmPortSectionDataUtility::DisposeItemList(std::vector<TtmrPortItemData>& AList) {
  AList = {};
}

// Makes a new distance object in either case. With a source, the content is assigned to that
// object instead of the source's handle being handed out.
TtmDistanceHandle TtmPortSectionDataUtility::NewDistance(const TtmDistanceHandle* ASource) {
  TtmDistanceHandle distance = TtmDistanceHandle::New();
  if (ASource != nullptr) distance->Assign(ASource->get());
  return distance;
}

void TtmPortSectionDataUtility::ClearDistance(TtmDistanceHandle& ADistance) {
  // An empty handle stays empty; otherwise the handle gets a newly made distance rather than
  // having the old one emptied in place.
  if (ADistance) ADistance = NewDistance();
}

int TtmPortSectionDataUtility::IndexOfUID(const std::vector<TtmrPortItemData>& AList,
                                          const QString& AUID) {
  // Qualified for the same reason as in the cargo section: the bare name would be this function
  // again.
  return tmDataUtility::IndexOfUID(AList, AUID);
}

// Searches by the UID of the port, which can occur in several items when a port is called at
// twice, and returns the last one. For the ports P, Q, P a search for P gives 2; an unknown UID
// gives -1.
int TtmPortSectionDataUtility::IndexOfPortUID(const std::vector<TtmrPortItemData>& AList,
                                              const QString& AUID) {
  // The index is signed because the loop ends by stepping below 0, which an unsigned one would
  // never do.
  for (int i = int(AList.size()) - 1; i >= 0; --i) {
    if (AList[std::size_t(i)].Port.UID == AUID) return i;
  }
  return -1;
}

// The distance takes no part in this; the modified section keeps its own.
void TtmPortSectionDataUtility::SetModifyStatusData(const TtmrPortSectionData& AOriginData,
                                                    TtmrPortSectionData& AModifyData) {
  AModifyData.Status = SetModifyStatus(AOriginData.Status, QString());
  SetModifyStatusItmeList(AOriginData.List, AModifyData.List);
}

void TtmPortSectionDataUtility::SetModifyStatusItmeList(
    const std::vector<TtmrPortItemData>& AOriginList,
    std::vector<TtmrPortItemData>& AModifyList) {
  PairwiseStatus(AOriginList, AModifyList, &TtmPortItemDataUtility::SetModifyStatusData);
}

// ---------------------------------------------------------------------------------

TtmrOtherExpenseData TtmOtherExpenseDataUtility::NewData(int AItemCount) {
  TtmrOtherExpenseData data;
  data.Status = NewStatus();
  data.List = TtmItemListUtility::NewItemList(AItemCount);
  return data;
}

void TtmOtherExpenseDataUtility::ClearData(TtmrOtherExpenseData& AData) {
  // As with the ports, the record starts with an empty list, so the single expenses vanish and
  // only the status of the whole lives on.
  TtmrOtherExpenseData fresh = NewData(0);
  SetModifyStatusData(AData, fresh);
  AData = std::move(fresh);
}

bool TtmOtherExpenseDataUtility::IsEqualData(const TtmrOtherExpenseData& AData1,
                                             const TtmrOtherExpenseData& AData2,
                                             bool AIsStatusCompare) {
  // The flag is passed on to the items, so a status difference in a single item is enough to make
  // the whole unequal.
  if (!TtmItemListUtility::IsEqualItemList(AData1.List, AData2.List, AIsStatusCompare) ||
      !IsSameValue(AData1.Total, AData2.Total)) {
    return false;
  }
  return !AIsStatusCompare || IsEqualStatus(AData1.Status, AData2.Status);
}

void TtmOtherExpenseDataUtility::SetModifyStatusData(const TtmrOtherExpenseData& AOriginData,
                                                     TtmrOtherExpenseData& AModifyData) {
  AModifyData.Status = SetModifyStatus(AOriginData.Status, QString());
  TtmItemListUtility::SetModifyStatusItmeList(AOriginData.List, AModifyData.List);
}

// Brokerage, CEV and other expenses are records of their own and come from their own utilities,
// not from the default values of the section.
TtmrOperationExpenseSectionData TtmOperationExpenseSectionDataUtility::NewData() {
  TtmrOperationExpenseSectionData data;
  data.Status = NewStatus();
  data.BrokerageData = TtmBrokerageDataUtility::NewData();
  data.CEVData = TtmCEVDataUtility::NewData();
  data.OtherExpenseData = TtmOtherExpenseDataUtility::NewData();
  return data;
}

bool TtmOperationExpenseSectionDataUtility::IsEqualData(
    const TtmrOperationExpenseSectionData& AData1, const TtmrOperationExpenseSectionData& AData2,
    bool AIsStatusCompare) {
  const auto& a = AData1;
  const auto& b = AData2;
  // These are the amounts of the section; the records they are entered in, such as the lump sums,
  // are compared after them.
  const bool amounts =
      IsSameValue(a.LayTimeMoney, b.LayTimeMoney) && IsSameValue(a.Address, b.Address) &&
      IsSameValue(a.Brokerage, b.Brokerage) && IsSameValue(a.Tax, b.Tax) &&
      IsSameValue(a.Term, b.Term) && IsSameValue(a.Charge, b.Charge) &&
      IsSameValue(a.Bunker, b.Bunker) && IsSameValue(a.CEV, b.CEV) &&
      IsSameValue(a.ILOHC, b.ILOHC) && IsSameValue(a.Ballast, b.Ballast) &&
      IsSameValue(a.Service, b.Service) && IsSameValue(a.Other, b.Other);
  if (!amounts || !IsEqualLumpSum(a.BrokerageData.LumpSum, b.BrokerageData.LumpSum) ||
      !IsEqualLumpSum(a.CEVData.LumpSum, b.CEVData.LumpSum) ||
      !IsSameValue(a.CEVData.Calculate, b.CEVData.Calculate) ||
      !TtmOtherExpenseDataUtility::IsEqualData(a.OtherExpenseData, b.OtherExpenseData,
                                               AIsStatusCompare)) {
    return false;
  }
  // The other expenses are missing here because their own comparison above has already dealt with
  // their status.
  return !AIsStatusCompare ||
         (IsEqualStatus(a.Status, b.Status) &&
          IsEqualStatus(a.BrokerageData.Status, b.BrokerageData.Status) &&
          IsEqualStatus(a.CEVData.Status, b.CEVData.Status));
}

void TtmOperationExpenseSectionDataUtility::SetModifyStatusData(
    const TtmrOperationExpenseSectionData& AOriginData,
    TtmrOperationExpenseSectionData& AModifyData) {
  // The section comes first and then its three parts, each taking the status of its counterpart in
  // the origin, so no part keeps the UID it was made with.
  AModifyData.Status = SetModifyStatus(AOriginData.Status, QString());
  TtmBrokerageDataUtility::SetModifyStatusData(AOriginData.BrokerageData,
                                               AModifyData.BrokerageData);
  TtmCEVDataUtility::SetModifyStatusData(AOriginData.CEVData, AModifyData.CEVData);
  TtmOtherExpenseDataUtility::SetModifyStatusData(AOriginData.OtherExpenseData,
                                                  AModifyData.OtherExpenseData);
}

// ---------------------------------------------------------------------------------

TtmrSheetData TtmSheetDataUtility::NewData() {
  // The sections are made by their own utilities because a default-constructed one would lack the
  // status that NewStatus gives.
  TtmrSheetData data;
  data.Status = NewStatus();
  data.VesselSectionData = TtmVesselSectionDataUtility::NewData();
  data.CargoSectionData = TtmCargoSectionDataUtility::NewData();
  data.PortSectionData = TtmPortSectionDataUtility::NewData();
  data.OperationExpenseSectionData = TtmOperationExpenseSectionDataUtility::NewData();
  data.BunkerExpenseSectionData = TtmBunkerExpenseSectionDataUtility::NewData();
  data.ResultSectionData = TtmResultSectionDataUtility::NewData();
  data.BunkerPriceSectionData = TtmBunkerPriceSectionDataUtility::NewData();
  data.ResultPlusData = TtmResultPlusDataUtility::NewData();
  data.LoadableQuantityData = TtmLoadableQuantityDataUtility::NewData();
  data.NavigationData = TtmNavigationDataUtility::NewData();
  data.PropertyData = TtmPropertyDataUtility::NewData();
  return data;
}

// Empties the sheet but leaves it the same sheet: it is still found under its old UID, and the
// sections handled by SetModifyStatusData keep theirs.
void TtmSheetDataUtility::ClearData(TtmrSheetData& AData) {
  TtmrSheetData fresh = NewData();
  SetModifyStatusData(AData, fresh);
  AData = std::move(fresh);
}

TtmrSheetData TtmSheetDataUtility::CopyWithoutSections(const TtmrSheetData& ASource) {
  TtmrSheetData copy = ASource;
  // The lambda is generic because the sections have different types. They are reset to their
  // default values, not made by NewData, so this copy is no complete sheet. Whatever
  // ForEachSection does not visit is copied along.
  ForEachSection([](auto& ASection) { ASection = {}; }, copy);
  return copy;
}

// The counterpart of CopyWithoutSections: takes over the sheet's own fields from AData, while the
// stored status and sections stay. The sections in AData are ignored, so a copy with emptied ones
// can be written back without wiping the stored ones.
void TtmSheetDataUtility::WriteWithoutSections(TtmrSheetData& AStored, const TtmrSheetData& AData) {
  TtmrSheetData merged = AData;
  // The status and the sections have to be moved out of AStored before the last line overwrites
  // it. A status changed in AData is dropped here.
  merged.Status = std::move(AStored.Status);
  // Walks the sections of both sheets in step, so each one goes back to its own place.
  ForEachSection([](auto& AMerged, auto& AKept) { AMerged = std::move(AKept); }, merged, AStored);
  AStored = std::move(merged);
}

// A section that gets a status of its own needs a call here as well; otherwise clearing the sheet
// would leave it with a new UID.
void TtmSheetDataUtility::SetModifyStatusData(const TtmrSheetData& AOriginData,
                                              TtmrSheetData& AModifyData) {
  const auto& o = AOriginData;
  auto& m = AModifyData;
  m.Status = SetModifyStatus(o.Status, QString());
  TtmVesselSectionDataUtility::SetModifyStatusData(o.VesselSectionData, m.VesselSectionData);
  TtmCargoSectionDataUtility::SetModifyStatusData(o.CargoSectionData, m.CargoSectionData);
  TtmPortSectionDataUtility::SetModifyStatusData(o.PortSectionData, m.PortSectionData);
  TtmOperationExpenseSectionDataUtility::SetModifyStatusData(o.OperationExpenseSectionData,
                                                             m.OperationExpenseSectionData);
  TtmBunkerExpenseSectionDataUtility::SetModifyStatusData(o.BunkerExpenseSectionData,
                                                          m.BunkerExpenseSectionData);
  TtmResultSectionDataUtility::SetModifyStatusData(o.ResultSectionData, m.ResultSectionData);
  TtmBunkerPriceSectionDataUtility::SetModifyStatusData(o.BunkerPriceSectionData,
                                                        m.BunkerPriceSectionData);
  TtmLoadableQuantityDataUtility::SetModifyStatusData(o.LoadableQuantityData,
                                                      m.LoadableQuantityData);
  TtmNavigationDataUtility::SetModifyStatusData(o.NavigationData, m.NavigationData);
  TtmPropertyDataUtility::SetModifyStatusData(o.PropertyData, m.PropertyData);
}

// ---------------------------------------------------------------------------------

TtmrWorkBookData TtmWorkBookDataUtility::NewData(int ASheetCount, int ALogCount) {
  // Sheets and log entries are made to the given counts; a count of 0 or less gives an empty list.
  TtmrWorkBookData data;
  data.Status = NewStatus();
  data.ResultData = TtmWorkBookResultDataUtility::NewData();
  data.SheetList = NewSheetList(ASheetCount);
  data.LogList = NewLogList(ALogCount);
  return data;
}

void TtmWorkBookDataUtility::ClearData(TtmrWorkBookData& AData) {
  // Sheets and log are gone afterwards, and fields such as the file and data versions are back at
  // those of a new workbook. Only the workbook's own UID and creation log carry over.
  TtmrWorkBookData fresh = NewData(0, 0);
  SetModifyStatusData(AData, fresh);
  AData = std::move(fresh);
}

std::vector<TtmrSheetData> TtmWorkBookDataUtility::NewSheetList(int ACount) {
  return MakeList<TtmrSheetData>(ACount, [] { return TtmSheetDataUtility::NewData(); });
}

// Copied sheets keep the UIDs of their source, so both lists answer to the same ones.
std::vector<TtmrSheetData> TtmWorkBookDataUtility::NewSheetList(
    const std::vector<TtmrSheetData>& ASource) {
  return ASource;
}

void TtmWorkBookDataUtility::DisposeSheetList(std::vector<TtmrSheetData>& AList) { AList = {}; }

std::vector<TtmrLogData> TtmWorkBookDataUtility::NewLogList(int ACount) {
  return MakeList<TtmrLogData>(ACount, [] { return TtmLogDataUtility::NewData(); });
}

std::vector<TtmrLogData> TtmWorkBookDataUtility::NewLogList(
    const std::vector<TtmrLogData>& ASource) {
  return ASource;
}

void TtmWorkBookDataUtility::DisposeLogList(std::vector<TtmrLogData>& AList) { AList = {}; }

int TtmWorkBookDataUtility::IndexOfUID(const std::vector<TtmrSheetData>& AList,
                                       const QString& AUID) {
  // Here too the namespace prevents the function from calling itself.
  return tmDataUtility::IndexOfUID(AList, AUID);
}

// Goes down through the sheets to their sections and items. The log list and the workbook result
// are not touched.
void TtmWorkBookDataUtility::SetModifyStatusData(const TtmrWorkBookData& AOriginData,
                                                 TtmrWorkBookData& AModifyData) {
  AModifyData.Status = SetModifyStatus(AOriginData.Status, QString());
  SetModifyStatusSheetList(AOriginData.SheetList, AModifyData.SheetList);
}

void TtmWorkBookDataUtility::SetModifyStatusSheetList(
    const std::vector<TtmrSheetData>& AOriginList, std::vector<TtmrSheetData>& AModifyList) {
  // A sheet added beyond the end of the origin list has no counterpart and keeps the status it was
  // made with.
  PairwiseStatus(AOriginList, AModifyList, &TtmSheetDataUtility::SetModifyStatusData);
}

// ---------------------------------------------------------------------------------

TtmrWorkBookInfoData TtmWorkBookInfoDataUtility::NewData(int AItemCount) {
  TtmrWorkBookInfoData data;
  data.InfoList = NewInfoList(AItemCount);
  return data;
}

std::vector<TtmrSheetInfoData> TtmWorkBookInfoDataUtility::NewInfoList(int ACount) {
  return MakeList<TtmrSheetInfoData>(ACount, [] { return TtmSheetInfoDataUtility::NewData(); });
}

// Copies the summaries alone. A search list built for the source points into the source's items,
// so it cannot be used with the copy.
std::vector<TtmrSheetInfoData> TtmWorkBookInfoDataUtility::NewInfoList(
    const std::vector<TtmrSheetInfoData>& ASource) {
  return ASource;
}

void TtmWorkBookInfoDataUtility::DisposeInfoList(TtmrWorkBookInfoData& AData) {
  // The search list points into the summaries: it goes with them.
  AData.SearchList = {};
  AData.InfoList = {};
}

TtmrThumbData TtmThumbDataUtility::NewData(int AItemCount) {
  TtmrThumbData data;
  data.List = NewItemList(AItemCount);
  return data;
}

std::vector<TtmrWorkBookInfoData> TtmThumbDataUtility::NewItemList(int ACount) {
  // The entries start without sheet summaries, which are filled in per workbook.
  return MakeList<TtmrWorkBookInfoData>(ACount,
                                        [] { return TtmWorkBookInfoDataUtility::NewData(0); });
}

// Letter case is ignored, so "Trip.x" finds "trip.x". The search runs from the end, so of several
// entries with the same name the last one is returned, and -1 when there is none; callers test for
// that before they index.
int TtmThumbDataUtility::IndexOfFileName(const std::vector<TtmrWorkBookInfoData>& AList,
                                         const QString& AFileName) {
  for (int i = int(AList.size()) - 1; i >= 0; --i) {
    if (AList[std::size_t(i)].FileName.compare(AFileName, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}
