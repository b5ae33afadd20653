#pragma once

// Creation, copy, reset, status propagation, comparison and search of the model
// records, one class of static operations per record type (TtmSheetDataUtility for
// TtmrSheetData, ...).
//
// Records are values, so:
// - NewData(source) is a copy, which is deep and keeps every UID of the source;
// - NewData() / NewData(count) make an empty record with fresh status blocks;
// - DisposeData leaves the empty record a zeroed record is (no UID, no owned parts),
//   DisposeItemList an empty list;
// - ClearData replaces a record by an empty one that keeps the old UID and create log,
//   with the modify time now and the state rule of SetModifyStatus.

#include "model/tmModelDataType.h"

#include <QString>

#include <vector>

// Status-block operations and the tolerant comparisons of value records.
namespace tmDataUtility {

// A cleared block with a new UID, state tmeStInsert and create and modify time now.
TtmrStatus NewStatus();
// A copy of the block with the modify log set to the user and now.
TtmrStatus StampModifyLog(const TtmrStatus& AStatus, const QString& AUser);
// StampModifyLog, with the state following the source: default, insert and empty give
// insert; update and delete give update.
TtmrStatus SetModifyStatus(const TtmrStatus& ASource, const QString& AUser);

// Same user (exactly) and times within one millisecond.
bool IsEqualLog(const TtmrLog& A, const TtmrLog& B);
// Same UID, state, create log and modify log.
bool IsEqualStatus(const TtmrStatus& A, const TtmrStatus& B);

// Field by field with the amount tolerance.
bool IsEqualLocation(const TtmrLocation& A, const TtmrLocation& B);
bool IsEqualExpense(const TtmrExpense& A, const TtmrExpense& B);
bool IsEqualHire(const TtmrHire& A, const TtmrHire& B);
bool IsEqualResult(const TtmrResult& A, const TtmrResult& B);

// Index of the last record whose status UID equals AUID exactly; -1 when none.
template <typename T>
int IndexOfUID(const std::vector<T>& AList, const QString& AUID) {
  for (int i = int(AList.size()) - 1; i >= 0; --i) {
    if (AList[std::size_t(i)].Status.UID == AUID) return i;
  }
  return -1;
}

}  // namespace tmDataUtility

// Records with one status block and no owned parts.
template <typename T>
class TtmFlatDataUtility {
 public:
  static T NewData() {
    T data{};
    data.Status = tmDataUtility::NewStatus();
    return data;
  }
  static T NewData(const T& ASource) { return ASource; }
  static void DisposeData(T& AData) { AData = T{}; }
  static void ClearData(T& AData) {
    T fresh = NewData();
    SetModifyStatusData(AData, fresh);
    AData = std::move(fresh);
  }
  static void SetModifyStatusData(const T& AOriginData, T& AModifyData) {
    AModifyData.Status = tmDataUtility::SetModifyStatus(AOriginData.Status, QString());
  }
};

class TtmVesselSectionDataUtility : public TtmFlatDataUtility<TtmrVesselSectionData> {};
class TtmLinerTermDataUtility : public TtmFlatDataUtility<TtmrLinerTermData> {};
class TtmLayTimeDataUtility : public TtmFlatDataUtility<TtmrLayTimeData> {};
class TtmBrokerageDataUtility : public TtmFlatDataUtility<TtmrBrokerageData> {};
class TtmCEVDataUtility : public TtmFlatDataUtility<TtmrCEVData> {};
class TtmBunkerPriceSectionDataUtility : public TtmFlatDataUtility<TtmrBunkerPriceSectionData> {
};
class TtmLoadableQuantityDataUtility : public TtmFlatDataUtility<TtmrLoadableQuantityData> {};
class TtmPropertyDataUtility : public TtmFlatDataUtility<TtmrPropertyData> {};

class TtmBunkerExpenseSectionDataUtility
    : public TtmFlatDataUtility<TtmrBunkerExpenseSectionData> {
 public:
  // The four fuel blocks and Total.
  static bool IsEqualData(const TtmrBunkerExpenseSectionData& AData1,
                          const TtmrBunkerExpenseSectionData& AData2, bool AIsStatusCompare);
};

class TtmResultSectionDataUtility : public TtmFlatDataUtility<TtmrResultSectionData> {
 public:
  // Hire, CBase, Operation and Total; Daily is not compared.
  static bool IsEqualData(const TtmrResultSectionData& AData1,
                          const TtmrResultSectionData& AData2, bool AIsStatusCompare);
};

class TtmNavigationDataUtility : public TtmFlatDataUtility<TtmrNavigationData> {
 public:
  using TtmFlatDataUtility::NewData;
  // With AIsCopy the copy's status is SetModifyStatus of the source's (same UID,
  // modify time now, state rule) instead of the source's status unchanged.
  static TtmrNavigationData NewData(const TtmrNavigationData& ASource, bool AIsCopy);
};

class TtmItemDataUtility : public TtmFlatDataUtility<TtmrItemData> {
 public:
  // ViewProperty and Name exactly, Cost with the amount tolerance.
  static bool IsEqualData(const TtmrItemData& AData1, const TtmrItemData& AData2,
                          bool AIsStatusCompare);
};

// A list of name-and-cost items.
class TtmItemListUtility {
 public:
  static std::vector<TtmrItemData> NewItemList(int ACount);
  static std::vector<TtmrItemData> NewItemList(const std::vector<TtmrItemData>& ASource);
  static void DisposeItemList(std::vector<TtmrItemData>& AList);
  // Same count and the items pairwise equal.
  static bool IsEqualItemList(const std::vector<TtmrItemData>& AList1,
                              const std::vector<TtmrItemData>& AList2, bool AIsStatusCompare);
  // Pairwise up to the length of the shorter list.
  static void SetModifyStatusItmeList(const std::vector<TtmrItemData>& AOriginList,
                                      std::vector<TtmrItemData>& AModifyList);
};

// Embedded in a port item: its status and its charge items.
class TtmPortChargeDataUtility {
 public:
  static void SetModifyStatusData(const TtmrPortChargeData& AOriginData,
                                  TtmrPortChargeData& AModifyData);
};

class TtmCargoItemDataUtility {
 public:
  // Fresh status blocks for the item and its liner-term data.
  static TtmrCargoItemData NewData();
  static TtmrCargoItemData NewData(const TtmrCargoItemData& ASource) { return ASource; }
  static void DisposeData(TtmrCargoItemData& AData) { AData = TtmrCargoItemData{}; }
  static void ClearData(TtmrCargoItemData& AData);
  static void SetModifyStatusData(const TtmrCargoItemData& AOriginData,
                                  TtmrCargoItemData& AModifyData);
};

class TtmPortItemDataUtility {
 public:
  static TtmrPortItemData NewData() { return NewData(0); }
  // Fresh status blocks for the item, its laytime and its port-charge data, and that
  // many charge items.
  static TtmrPortItemData NewData(int AChargeItemCount);
  static TtmrPortItemData NewData(const TtmrPortItemData& ASource) { return ASource; }
  static void DisposeData(TtmrPortItemData& AData) { AData = TtmrPortItemData{}; }
  static void ClearData(TtmrPortItemData& AData);
  static void SetModifyStatusData(const TtmrPortItemData& AOriginData,
                                  TtmrPortItemData& AModifyData);
};

class TtmCargoSectionDataUtility {
 public:
  static TtmrCargoSectionData NewData() { return NewData(0); }
  static TtmrCargoSectionData NewData(int AItemCount);
  static TtmrCargoSectionData NewData(const TtmrCargoSectionData& ASource) { return ASource; }
  static void DisposeData(TtmrCargoSectionData& AData) { AData = TtmrCargoSectionData{}; }
  static std::vector<TtmrCargoItemData> NewItemList(int ACount);
  static std::vector<TtmrCargoItemData> NewItemList(const std::vector<TtmrCargoItemData>& ASource);
  static void DisposeItemList(std::vector<TtmrCargoItemData>& AList);
  static int IndexOfUID(const std::vector<TtmrCargoItemData>& AList, const QString& AUID);
  static void SetModifyStatusData(const TtmrCargoSectionData& AOriginData,
                                  TtmrCargoSectionData& AModifyData);
  static void SetModifyStatusItmeList(const std::vector<TtmrCargoItemData>& AOriginList,
                                      std::vector<TtmrCargoItemData>& AModifyList);
};

class TtmPortSectionDataUtility {
 public:
  static TtmrPortSectionData NewData() { return NewData(0); }
  // Fresh status, that many empty port items and a new empty route object.
  static TtmrPortSectionData NewData(int AItemCount);
  static TtmrPortSectionData NewData(const TtmrPortSectionData& ASource) { return ASource; }
  static void DisposeData(TtmrPortSectionData& AData) { AData = TtmrPortSectionData{}; }
  static std::vector<TtmrPortItemData> NewItemList(int ACount);
  static std::vector<TtmrPortItemData> NewItemList(const std::vector<TtmrPortItemData>& ASource);
  static void DisposeItemList(std::vector<TtmrPortItemData>& AList);
  // A new empty route object, assigned from the source when one is given.
  static TtmDistanceHandle NewDistance(const TtmDistanceHandle* ASource = nullptr);
  static void DisposeDistance(TtmDistanceHandle& ADistance) { ADistance.reset(); }
  // A present route object is replaced by a new empty one.
  static void ClearDistance(TtmDistanceHandle& ADistance);
  static int IndexOfUID(const std::vector<TtmrPortItemData>& AList, const QString& AUID);
  // The same search on the link key of the port items' ports (Port.UID).
  static int IndexOfPortUID(const std::vector<TtmrPortItemData>& AList, const QString& AUID);
  static void SetModifyStatusData(const TtmrPortSectionData& AOriginData,
                                  TtmrPortSectionData& AModifyData);
  static void SetModifyStatusItmeList(const std::vector<TtmrPortItemData>& AOriginList,
                                      std::vector<TtmrPortItemData>& AModifyList);
};

class TtmOtherExpenseDataUtility {
 public:
  static TtmrOtherExpenseData NewData() { return NewData(0); }
  static TtmrOtherExpenseData NewData(int AItemCount);
  static TtmrOtherExpenseData NewData(const TtmrOtherExpenseData& ASource) { return ASource; }
  static void DisposeData(TtmrOtherExpenseData& AData) { AData = TtmrOtherExpenseData{}; }
  static void ClearData(TtmrOtherExpenseData& AData);
  // Equal item lists (in order), then Total.
  static bool IsEqualData(const TtmrOtherExpenseData& AData1, const TtmrOtherExpenseData& AData2,
                          bool AIsStatusCompare);
  static void SetModifyStatusData(const TtmrOtherExpenseData& AOriginData,
                                  TtmrOtherExpenseData& AModifyData);
};

class TtmOperationExpenseSectionDataUtility {
 public:
  // Fresh status blocks for the section and its brokerage, CEV and other-expense data.
  static TtmrOperationExpenseSectionData NewData();
  static TtmrOperationExpenseSectionData NewData(const TtmrOperationExpenseSectionData& ASource) {
    return ASource;
  }
  static void DisposeData(TtmrOperationExpenseSectionData& AData) {
    AData = TtmrOperationExpenseSectionData{};
  }
  // The twelve expense lines, brokerage, CEV and other-expense data.
  static bool IsEqualData(const TtmrOperationExpenseSectionData& AData1,
                          const TtmrOperationExpenseSectionData& AData2, bool AIsStatusCompare);
  static void SetModifyStatusData(const TtmrOperationExpenseSectionData& AOriginData,
                                  TtmrOperationExpenseSectionData& AModifyData);
};

// No status block: a zeroed record.
class TtmResultPlusDataUtility {
 public:
  static TtmrResultPlusData NewData() { return {}; }
  static TtmrResultPlusData NewData(const TtmrResultPlusData& ASource) { return ASource; }
  static void DisposeData(TtmrResultPlusData& AData) { AData = {}; }
};

class TtmLogDataUtility {
 public:
  static TtmrLogData NewData() { return {}; }
  static TtmrLogData NewData(const TtmrLogData& ASource) { return ASource; }
  static void DisposeData(TtmrLogData& AData) { AData = {}; }
};

class TtmWorkBookResultDataUtility {
 public:
  static TtmrWorkBookResultData NewData() { return {}; }
  static TtmrWorkBookResultData NewData(const TtmrWorkBookResultData& ASource) { return ASource; }
  static void DisposeData(TtmrWorkBookResultData& AData) { AData = {}; }
};

class TtmSheetDataUtility {
 public:
  // Fresh status and all eleven sections made empty by their utilities.
  static TtmrSheetData NewData();
  static TtmrSheetData NewData(const TtmrSheetData& ASource) { return ASource; }
  static void DisposeData(TtmrSheetData& AData) { AData = TtmrSheetData{}; }
  static void ClearData(TtmrSheetData& AData);
  // The sheet and every section but the result-plus data, which has no status.
  static void SetModifyStatusData(const TtmrSheetData& AOriginData, TtmrSheetData& AModifyData);
  // A copy of the sheet's own fields with its eleven sections left empty: what
  // models hand out when asked for the sheet record itself.
  static TtmrSheetData CopyWithoutSections(const TtmrSheetData& ASource);
  // Writes the sheet's own fields from AData over AStored; AStored keeps its eleven
  // sections and its status block: what models do when given the sheet record itself.
  static void WriteWithoutSections(TtmrSheetData& AStored, const TtmrSheetData& AData);

  // Calls AVisit once for each of the eleven sections, in the record's order, with that
  // section of every sheet given: AVisit(ASheets.VesselSectionData...), and so on.
  template <typename TVisit, typename... TSheets>
  static void ForEachSection(TVisit&& AVisit, TSheets&... ASheets) {
    AVisit(ASheets.VesselSectionData...);
    AVisit(ASheets.CargoSectionData...);
    AVisit(ASheets.PortSectionData...);
    AVisit(ASheets.OperationExpenseSectionData...);
    AVisit(ASheets.BunkerExpenseSectionData...);
    AVisit(ASheets.ResultSectionData...);
    AVisit(ASheets.BunkerPriceSectionData...);
    AVisit(ASheets.ResultPlusData...);
    AVisit(ASheets.LoadableQuantityData...);
    AVisit(ASheets.NavigationData...);
    AVisit(ASheets.PropertyData...);
  }
};

class TtmWorkBookDataUtility {
 public:
  static TtmrWorkBookData NewData() { return NewData(0, 0); }
  static TtmrWorkBookData NewData(int ASheetCount, int ALogCount);
  static TtmrWorkBookData NewData(const TtmrWorkBookData& ASource) { return ASource; }
  static void DisposeData(TtmrWorkBookData& AData) { AData = TtmrWorkBookData{}; }
  static void ClearData(TtmrWorkBookData& AData);
  static std::vector<TtmrSheetData> NewSheetList(int ACount);
  static std::vector<TtmrSheetData> NewSheetList(const std::vector<TtmrSheetData>& ASource);
  static void DisposeSheetList(std::vector<TtmrSheetData>& AList);
  static std::vector<TtmrLogData> NewLogList(int ACount);
  static std::vector<TtmrLogData> NewLogList(const std::vector<TtmrLogData>& ASource);
  static void DisposeLogList(std::vector<TtmrLogData>& AList);
  static int IndexOfUID(const std::vector<TtmrSheetData>& AList, const QString& AUID);
  static void SetModifyStatusData(const TtmrWorkBookData& AOriginData,
                                  TtmrWorkBookData& AModifyData);
  static void SetModifyStatusSheetList(const std::vector<TtmrSheetData>& AOriginList,
                                       std::vector<TtmrSheetData>& AModifyList);
};

// Sheet summaries: a zeroed record, its status block left empty.
class TtmSheetInfoDataUtility {
 public:
  static TtmrSheetInfoData NewData() { return {}; }
  static TtmrSheetInfoData NewData(const TtmrSheetInfoData& ASource) { return ASource; }
  static void DisposeData(TtmrSheetInfoData& AData) { AData = {}; }
};

class TtmWorkBookInfoDataUtility {
 public:
  static TtmrWorkBookInfoData NewData() { return NewData(0); }
  // That many empty sheet summaries.
  static TtmrWorkBookInfoData NewData(int AItemCount);
  // A copy of the summaries with an empty search list.
  static TtmrWorkBookInfoData NewData(const TtmrWorkBookInfoData& ASource) { return ASource; }
  static void DisposeData(TtmrWorkBookInfoData& AData) { AData = {}; }
  static std::vector<TtmrSheetInfoData> NewInfoList(int ACount);
  static std::vector<TtmrSheetInfoData> NewInfoList(const std::vector<TtmrSheetInfoData>& ASource);
  // Empties the summaries and the search list that refers to them.
  static void DisposeInfoList(TtmrWorkBookInfoData& AData);
  // A new list holding the same references.
  static std::vector<TtmrSheetInfoData*> NewSearchList(
      const std::vector<TtmrSheetInfoData*>& ASource) {
    return ASource;
  }
  // Drops the references; the summaries stay.
  static void DisposeSearchList(std::vector<TtmrSheetInfoData*>& AList) { AList = {}; }
  static void ClearSearchList(std::vector<TtmrSheetInfoData*>& AList) { AList = {}; }
};

class TtmThumbDataUtility {
 public:
  // That many empty workbook summaries.
  static TtmrThumbData NewData(int AItemCount);
  static void DisposeData(TtmrThumbData& AData) { AData = {}; }
  static std::vector<TtmrWorkBookInfoData> NewItemList(int ACount);
  static void DisposeItemList(std::vector<TtmrWorkBookInfoData>& AList) { AList = {}; }
  static void ClearItemList(std::vector<TtmrWorkBookInfoData>& AList) { AList = {}; }
  // Index of the last summary whose FileName matches in any letter case; -1 when none.
  static int IndexOfFileName(const std::vector<TtmrWorkBookInfoData>& AList,
                             const QString& AFileName);
};
