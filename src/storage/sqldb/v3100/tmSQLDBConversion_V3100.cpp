/*
 * Moves one table at a time between a record tree and a query whose statement the caller has set.
 * Each driver method checks its arguments and picks the case of the table, then hands a lambda to
 * ReadV3100Rows for loading, or to WriteList and Execute for saving. A failed conversion leaves
 * its reason in LastError of the base class, and the row driver puts it into the global error
 * record. Child rows look up their parent among the records already in the tree, so parent tables
 * must be loaded first. No method goes on to a second table: the order is up to the caller.
 */
#include "storage/sqldb/v3100/tmSQLDBConversion_V3100.h"

#include <QHash>

#include <algorithm>
#include <memory>

#include "common/runtime/tmError.h"
#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"
#include "storage/sqldb/tmSQLConnection.h"
#include "storage/sqldb/tmSQLDBValueRule.h"
#include "storage/sqldb/v3100/tmSQLDBConversion_V3100_Revision.h"
#include "storage/sqldb/v3100/tmSQLDBTables_V3100.h"
#include "storage/sqldb/tmSQLQuery.h"

using V3100Table = tmSQLDBTables_V3100::TtmeTableNameType;

namespace {

using V3100 = TtmSQLDBConversion_V3100_V3100;
using V3151 = TtmSQLDBConversion_V3100_V3151;
using V3169 = TtmSQLDBConversion_V3100_V3169;
using V3210 = TtmSQLDBConversion_V3100_V3210;

// Short names for the case labels below. The four codes have to differ, because two equal labels
// in one switch would not compile.
constexpr int kV3100 = tmSQLDBTables_V3100::kSubVersion3100;
constexpr int kV3151 = tmSQLDBTables_V3100::kSubVersion3151;
constexpr int kV3169 = tmSQLDBTables_V3100::kSubVersion3169;
constexpr int kV3210 = tmSQLDBTables_V3100::kSubVersion3210;

// ---------------------------------------------------------------------------------
// The revision class of each record kind by sub-version code: the sheet has a class
// per revision, the port item one up to 3169, every other kind the 3100 class.

bool SheetFromQuery(int AVersion, TtmrSheetData* AData, TtmSQLQuery* AQuery) {
  // One call is enough, because each later revision class runs the earlier ones first and then
  // adds its own columns. A new revision needs a case here and in SheetToQuery. The default sets
  // no reason for its False, but the drivers test IsKnownVersion before the first row.
  switch (AVersion) {
    case kV3100: return V3100::ConvertSheetFromQuery(AData, AQuery);
    case kV3151: return V3151::ConvertSheetFromQuery(AData, AQuery);
    case kV3169: return V3169::ConvertSheetFromQuery(AData, AQuery);
    case kV3210: return V3210::ConvertSheetFromQuery(AData, AQuery);
    default: return false;
  }
}

bool SheetToQuery(int AVersion, TtmSQLQuery* AQuery, const TtmrSheetData* AData, int AIndex) {
  // The parameters bound here must be those of the INSERT prepared for the same AVersion, since a
  // revision class binds its own columns and those of the revisions before it. AIndex is the
  // position of the sheet in the list, counted from 0.
  switch (AVersion) {
    case kV3100: return V3100::ConvertSheetToQuery(AQuery, AData, AIndex);
    case kV3151: return V3151::ConvertSheetToQuery(AQuery, AData, AIndex);
    case kV3169: return V3169::ConvertSheetToQuery(AQuery, AData, AIndex);
    case kV3210: return V3210::ConvertSheetToQuery(AQuery, AData, AIndex);
    default: return false;
  }
}

bool PortItemFromQuery(int AVersion, TtmrPortItemData* AData, TtmSQLQuery* AQuery) {
  switch (AVersion) {
    case kV3100: return V3100::ConvertPortItemFromQuery(AData, AQuery);
    case kV3151: return V3151::ConvertPortItemFromQuery(AData, AQuery);
    // Sub-version 3210 brings no port item columns of its own, so both codes share the 3169 class.
    // The sheet is different: there 3210 has a class of its own for one more canal flag.
    case kV3169:
    case kV3210: return V3169::ConvertPortItemFromQuery(AData, AQuery);
    default: return false;
  }
}

bool PortItemToQuery(int AVersion, TtmSQLQuery* AQuery, const TtmrPortItemData* AData,
                     const QString& ASheetUID, int AIndex) {
  switch (AVersion) {
    case kV3100: return V3100::ConvertPortItemToQuery(AQuery, AData, ASheetUID, AIndex);
    case kV3151: return V3151::ConvertPortItemToQuery(AQuery, AData, ASheetUID, AIndex);
    // The codes have to be grouped exactly as in PortItemFromQuery, or a file would be written
    // with other columns than it is read with.
    case kV3169:
    case kV3210: return V3169::ConvertPortItemToQuery(AQuery, AData, ASheetUID, AIndex);
    default: return false;
  }
}

// Asked before a query is opened or a parameter is bound, so an unknown code ends in False without
// touching the database. No error record is written in that case.
bool IsKnownVersion(int AVersion) { return tmSQLDBTables_V3100::IsSubVersion(AVersion); }

// ---------------------------------------------------------------------------------
// Loading

// The failure of one row, in the global error record, for the caller to show: a
// workbook is never loaded with a row missing.
void ReportV3100Row(const TtmSQLQuery& AQuery, V3100Table ATable, int ARow) {
  // The key only helps the reader of the message. If its column cannot be read, the exception is
  // swallowed and the row is still reported, with an empty key between the brackets.
  QString key;
  try {
    key = AQuery.FieldByName(tmSQLDBTables_V3100::KeyColumn(ATable)).AsString();
  } catch (const TtmSQLException&) {
  }
  // The reason belongs to the conversion that failed last on this thread, so it has to be fetched
  // before another conversion runs and clears it. The fixed text stands in when a False came
  // without a reason.
  QString reason = TtmSQLDBConversion_V3100_Base::LastError();
  if (reason.isEmpty()) reason = QStringLiteral("the row does not fit the file's revision.");
  // The three texts go in with a single arg call, which replaces %2, %3 and %4 in one pass. With
  // chained calls, a marker inside the key itself, as in "A%4", would be replaced too.
  ReportFailure(QStringLiteral("TtmSQLDBConversion_V3100"),
                QStringLiteral("row %1 of table %2 (%3) cannot be converted. %4")
                    .arg(ARow)
                    .arg(tmSQLDBTables_V3100::TableName(ATable), key, reason));
}

// Opens the query and converts every row with ARow (the current row -> success). The
// first row that fails ends the table with False.
template <typename F>
bool ReadV3100Rows(TtmSQLQuery* AQuery, V3100Table ATable, F ARow) {
  try {
    // An empty result skips the loop and counts as success. Records added before a failure stay in
    // the tree, so after False the caller holds a partly loaded table and must not go on with it.
    AQuery->Open();
    AQuery->First();
    for (int row = 1; !AQuery->Eof(); ++row) {
      if (!ARow()) {
        // Must come before Close, because the report still reads the key column of the current
        // row.
        ReportV3100Row(*AQuery, ATable, row);
        AQuery->Close();
        return false;
      }
      AQuery->Next();
    }
    AQuery->Close();
    return true;
  } catch (const TtmSQLException& e) {
    ReportFailure(QStringLiteral("TtmSQLDBConversion_V3100"),
                  QStringLiteral("table %1 cannot be read. %2")
                      .arg(tmSQLDBTables_V3100::TableName(ATable), e.Message()));
    AQuery->Close();
    return false;
  }
}

QString V3100ParentUID(const TtmSQLQuery& AQuery, const char* AColumn) {
  // Runs outside the guard of the conversions. A TtmSQLException raised here leaves the row lambda
  // and is handled by ReadV3100Rows as a failure of the whole table, reported without a row
  // number.
  return tmSQLDBValueRule::GetText(AQuery, AColumn);
}

// The index of the last record with the UID, remembering the previous answer: the
// rows of a table come grouped by their parent. The groups come in the order of the
// parents' UID texts, not in list order, so a long list (the sheets of a workbook) is
// indexed by UID once instead of being searched for every group.
template <typename T>
class TtmParentFinder {
 public:
  // Keeps a reference, not a copy, and hands out positions. The list must outlive the finder and
  // must not gain, lose or reorder records between lookups, since neither the remembered answer
  // nor the index is refreshed.
  explicit TtmParentFinder(const std::vector<T>& AList) : FList(AList) {}
  int IndexOf(const QString& AUID) {
    // FValid matters for the first call: FUID starts empty, so a first row with an empty UID would
    // look like a repeat and get the initial -1 without a search. A miss is remembered like a hit.
    // For rows with the parents A, A, A, B the list is searched twice.
    if (!FValid || AUID != FUID) {
      FUID = AUID;
      FIndex = Find(AUID);
      FValid = true;
    }
    return FIndex;
  }

 private:
  // A list of 15 records is searched one by one for each group; from 16 records on the hash is
  // built, at the first lookup.
  static constexpr std::size_t kIndexFrom = 16;

  int Find(const QString& AUID) {
    // Both ways must pick the same record among duplicate UIDs, namely the last, or the result
    // would change when a list grows from 15 to 16 records.
    if (FList.size() < kIndexFrom) return tmDataUtility::IndexOfUID(FList, AUID);
    if (!FIndexed) {
      // Later records overwrite earlier ones of the same UID: the last one is found.
      FByUID.reserve(qsizetype(FList.size()));
      for (std::size_t i = 0; i < FList.size(); ++i) FByUID.insert(FList[i].Status.UID, int(i));
      FIndexed = true;
    }
    return FByUID.value(AUID, -1);
  }

  const std::vector<T>& FList;
  QString FUID;
  int FIndex = -1;
  bool FValid = false;
  bool FIndexed = false;
  QHash<QString, int> FByUID;
};

// Converts the row into a new record made by AMake and appends it to AList.
template <typename T, typename Make, typename Convert>
bool AppendV3100Row(std::vector<T>& AList, Make AMake, Convert AConvert) {
  // The record is filled as a local and moved into the list only after its conversion succeeded,
  // so a failed row leaves no half-filled entry behind. push_back may relocate the records already
  // in AList, so no pointer to one of them may be kept across this call.
  T record = AMake();
  if (!AConvert(&record)) return false;
  AList.push_back(std::move(record));
  return true;
}

bool LoadWorkBookTable(TtmrWorkBookData& AData, TtmSQLQuery* AQuery, int AVersion,
                       V3100Table ATable) {
  auto& sheets = AData.SheetList;
  // Created for every table but searched only through owner(). The sheet table appends to the very
  // list the finder refers to, which works because its case never asks for an owner.
  TtmParentFinder<TtmrSheetData> finder(sheets);
  // The sheet that owns the current row; nullptr when there is none.
  auto owner = [&]() -> TtmrSheetData* {
    // The pointer stays good for the whole table, because the cases that ask for an owner never
    // add a sheet. The port charge case relies on this when it compares pointers from row to row.
    const int index = finder.IndexOf(V3100ParentUID(*AQuery, "SHEET_UID"));
    return index < 0 ? nullptr : &sheets[std::size_t(index)];
  };
  switch (ATable) {
    case V3100Table::tmeTntWorkBookLog:
      if (!IsKnownVersion(AVersion)) return false;
      return ReadV3100Rows(AQuery, ATable, [&] {
        return AppendV3100Row(
            AData.LogList, [] { return TtmLogDataUtility::NewData(); },
            [&](TtmrLogData* r) { return V3100::ConvertWorkBookLogFromQuery(r, AQuery); });
      });
    case V3100Table::tmeTntSheet:
      if (!IsKnownVersion(AVersion)) return false;
      // Sheets are appended as the rows arrive and no index column is read back, so the order of
      // the SELECT becomes the order of the list.
      return ReadV3100Rows(AQuery, ATable, [&] {
        return AppendV3100Row(
            sheets, [] { return TtmSheetDataUtility::NewData(); },
            [&](TtmrSheetData* r) { return SheetFromQuery(AVersion, r, AQuery); });
      });
    case V3100Table::tmeTntVesselSection:
      if (!IsKnownVersion(AVersion)) return false;
      return ReadV3100Rows(AQuery, ATable, [&] {
        TtmrSheetData* sheet = owner();
        // A sheet has a single vessel section, so the row is converted in place instead of being
        // appended. A row without a sheet has to yield True here, because False would end the
        // whole table.
        return !sheet || V3100::ConvertVesselSectionFromQuery(&sheet->VesselSectionData, AQuery);
      });
    case V3100Table::tmeTntLoadableQuantity:
      if (!IsKnownVersion(AVersion)) return false;
      return ReadV3100Rows(AQuery, ATable, [&] {
        TtmrSheetData* sheet = owner();
        return !sheet ||
               V3100::ConvertLoadableQuantityFromQuery(&sheet->LoadableQuantityData, AQuery);
      });
    case V3100Table::tmeTntCargoItem:
      if (!IsKnownVersion(AVersion)) return false;
      return ReadV3100Rows(AQuery, ATable, [&] {
        TtmrSheetData* sheet = owner();
        // The test of sheet has to stay first: it skips the row and also keeps the lambda from
        // following a null pointer.
        return !sheet ||
               AppendV3100Row(
                   sheet->CargoSectionData.List, [] { return TtmCargoItemDataUtility::NewData(); },
                   [&](TtmrCargoItemData* r) {
                     return V3100::ConvertCargoItemFromCargoItemQuery(r, AQuery);
                   });
      });
    case V3100Table::tmeTntPortItem:
      if (!IsKnownVersion(AVersion)) return false;
      return ReadV3100Rows(AQuery, ATable, [&] {
        TtmrSheetData* sheet = owner();
        return !sheet ||
               AppendV3100Row(
                   sheet->PortSectionData.List, [] { return TtmPortItemDataUtility::NewData(); },
                   [&](TtmrPortItemData* r) { return PortItemFromQuery(AVersion, r, AQuery); });
      });
    case V3100Table::tmeTntOtherExpenseItem:
      if (!IsKnownVersion(AVersion)) return false;
      return ReadV3100Rows(AQuery, ATable, [&] {
        TtmrSheetData* sheet = owner();
        return !sheet || AppendV3100Row(
                             sheet->OperationExpenseSectionData.OtherExpenseData.List,
                             [] { return TtmItemDataUtility::NewData(); },
                             [&](TtmrItemData* r) {
                               return V3100::ConvertOtherExpenseItemFromQuery(r, AQuery);
                             });
      });
    case V3100Table::tmeTntPortChargeItem: {
      if (!IsKnownVersion(AVersion)) return false;
      // Both variables live outside the lambda so that they survive from row to row. A port is
      // searched only within the sheet that owns the row, so a finder serves one sheet and is
      // replaced when the sheet changes: rows of the sheets S1, S1, S2 build two finders. Rows
      // arriving ungrouped would still find their port, at the price of more rebuilding.
      TtmrSheetData* portSheet = nullptr;
      std::unique_ptr<TtmParentFinder<TtmrPortItemData>> portFinder;
      return ReadV3100Rows(AQuery, ATable, [&] {
        TtmrSheetData* sheet = owner();
        if (!sheet) return true;
        if (sheet != portSheet) {
          portSheet = sheet;
          portFinder =
              std::make_unique<TtmParentFinder<TtmrPortItemData>>(sheet->PortSectionData.List);
        }
        // The charge line is added inside a port item. The port list itself does not change, so
        // the positions the finder remembers stay valid.
        const int port = portFinder->IndexOf(V3100ParentUID(*AQuery, "PORT_UID"));
        if (port < 0) return true;
        return AppendV3100Row(
            sheet->PortSectionData.List[std::size_t(port)].PortChargeData.List,
            [] { return TtmItemDataUtility::NewData(); },
            [&](TtmrItemData* r) { return V3100::ConvertPortChargeItemFromQuery(r, AQuery); });
      });
    }
    default: return false;
  }
}

// ---------------------------------------------------------------------------------
// Saving

// Executes the INSERT once the record's parameters are bound.
bool Execute(TtmSQLQuery* AQuery, bool AIsBound) {
  // AIsBound is the result of the binding call written as the argument, so the binding has already
  // run when this function is entered. If it failed, the statement must not run with only part of
  // its parameters bound.
  if (!AIsBound) {
    ReportFailure(QStringLiteral("TtmSQLDBConversion_V3100"),
                  QStringLiteral("a row cannot be written. %1")
                      .arg(TtmSQLDBConversion_V3100_Base::LastError()));
    return false;
  }
  try {
    AQuery->Execute();
    return true;
  } catch (const TtmSQLException& e) {
    ReportFailure(QStringLiteral("TtmSQLDBConversion_V3100"),
                  QStringLiteral("a row cannot be written. %1").arg(e.Message()));
    return false;
  }
}

// Binds and executes every record of a list in order; the first failure stops it.
template <typename T, typename F>
bool WriteList(const std::vector<T>& AList, F AWrite) {
  // The position counts from 0 and goes into the index column where the table has one. Nested
  // calls count afresh: with 3 cargoes on the first sheet and 2 on the second, the indexes are 0,
  // 1, 2 and then 0, 1. An empty list executes nothing and gives True.
  for (std::size_t i = 0; i < AList.size(); ++i)
    if (!AWrite(AList[i], int(i))) return false;
  return true;
}

bool SaveWorkBookTable(TtmSQLQuery* AQuery, const TtmrWorkBookData& AData, int AVersion,
                       V3100Table ATable) {
  if (!IsKnownVersion(AVersion)) return false;
  const auto& sheets = AData.SheetList;
  switch (ATable) {
    case V3100Table::tmeTntWorkBookLog:
      return WriteList(AData.LogList, [&](const TtmrLogData& log, int i) {
        return Execute(AQuery, V3100::ConvertWorkBookLogToQuery(AQuery, &log, i));
      });
    case V3100Table::tmeTntSheet:
      return WriteList(sheets, [&](const TtmrSheetData& sheet, int i) {
        return Execute(AQuery, SheetToQuery(AVersion, AQuery, &sheet, i));
      });
    case V3100Table::tmeTntVesselSection:
      // Each sheet yields exactly one row here. The position is ignored, because the sheet UID is
      // the only key this row gets.
      return WriteList(sheets, [&](const TtmrSheetData& sheet, int) {
        return Execute(AQuery, V3100::ConvertVesselSectionToQuery(AQuery, &sheet.VesselSectionData,
                                                                  sheet.Status.UID));
      });
    case V3100Table::tmeTntLoadableQuantity:
      return WriteList(sheets, [&](const TtmrSheetData& sheet, int) {
        return Execute(AQuery, V3100::ConvertLoadableQuantityToQuery(
                                   AQuery, &sheet.LoadableQuantityData, sheet.Status.UID));
      });
    case V3100Table::tmeTntCargoItem:
      return WriteList(sheets, [&](const TtmrSheetData& sheet, int) {
        return WriteList(sheet.CargoSectionData.List, [&](const TtmrCargoItemData& item, int i) {
          return Execute(
              AQuery, V3100::ConvertCargoItemToCargoItemQuery(AQuery, &item, sheet.Status.UID, i));
        });
      });
    case V3100Table::tmeTntPortItem:
      return WriteList(sheets, [&](const TtmrSheetData& sheet, int) {
        return WriteList(sheet.PortSectionData.List, [&](const TtmrPortItemData& item, int i) {
          return Execute(AQuery, PortItemToQuery(AVersion, AQuery, &item, sheet.Status.UID, i));
        });
      });
    case V3100Table::tmeTntOtherExpenseItem:
      return WriteList(sheets, [&](const TtmrSheetData& sheet, int) {
        return WriteList(sheet.OperationExpenseSectionData.OtherExpenseData.List,
                         [&](const TtmrItemData& item, int i) {
                           return Execute(AQuery, V3100::ConvertOtherExpenseItemToQuery(
                                                      AQuery, &item, sheet.Status.UID, i));
                         });
      });
    case V3100Table::tmeTntPortChargeItem:
      return WriteList(sheets, [&](const TtmrSheetData& sheet, int) {
        // Both owner UIDs go into each charge row, because the load finds the sheet first and then
        // the port inside it. The index restarts for each port.
        return WriteList(sheet.PortSectionData.List, [&](const TtmrPortItemData& port, int) {
          return WriteList(port.PortChargeData.List, [&](const TtmrItemData& item, int i) {
            return Execute(AQuery, V3100::ConvertPortChargeItemToQuery(
                                       AQuery, &item, sheet.Status.UID, port.Status.UID, i));
          });
        });
      });
    default: return false;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------
// Load driver

bool TtmSQLDBConversion_V3100_FromQuery::ConvertWorkBookFromQuery(TtmrWorkBookData* AData,
                                                                  TtmSQLQuery* AQuery, int AVersion,
                                                                  V3100Table ATable) {
  // A null argument gives False without an error record, so the global record may still hold an
  // older failure.
  if (!AData || !AQuery) return false;
  return LoadWorkBookTable(*AData, AQuery, AVersion, ATable);
}

bool TtmSQLDBConversion_V3100_FromQuery::ConverThumbFromQuery(TtmrThumbData* AData,
                                                              TtmSQLQuery* AQuery, int AVersion,
                                                              V3100Table ATable) {
  if (!AData || !AQuery || !IsKnownVersion(AVersion)) return false;
  auto& list = AData->List;
  switch (ATable) {
    case V3100Table::tmeTntWorkBookInfo:
      return ReadV3100Rows(AQuery, ATable, [&] {
        return AppendV3100Row(
            list, [] { return TtmWorkBookInfoDataUtility::NewData(); },
            [&](TtmrWorkBookInfoData* r) {
              return V3100::ConvertWorkBookInfoFromQuery(r, AQuery);
            });
      });
    case V3100Table::tmeTntSheetInfo:
      return ReadV3100Rows(AQuery, ATable, [&] {
        // The parent is a workbook summary, found by its file name and looked up anew for each
        // row. A row whose file is not in the list is passed over, so the workbook summaries have
        // to be loaded before this table.
        const int index =
            TtmThumbDataUtility::IndexOfFileName(list, V3100ParentUID(*AQuery, "FILE_NAME"));
        if (index < 0) return true;
        return AppendV3100Row(
            list[std::size_t(index)].InfoList, [] { return TtmSheetInfoDataUtility::NewData(); },
            [&](TtmrSheetInfoData* r) {
              return V3100::ConvertSheetInfoFromSheetInfoQuery(r, AQuery);
            });
      });
    default: return false;
  }
}

bool TtmSQLDBConversion_V3100_FromQuery::ConvertWorkBookInfoFromQuery(TtmrWorkBookInfoData* AData,
                                                                      TtmSQLQuery* AQuery,
                                                                      int AVersion,
                                                                      V3100Table ATable) {
  if (!AData || !AQuery || !IsKnownVersion(AVersion)) return false;
  if (ATable != V3100Table::tmeTntSheetThumb) return false;
  // No parent is looked up: all rows go to the one summary the caller passed in, in the order they
  // arrive.
  return ReadV3100Rows(AQuery, ATable, [&] {
    return AppendV3100Row(
        AData->InfoList, [] { return TtmSheetInfoDataUtility::NewData(); },
        [&](TtmrSheetInfoData* r) {
          return V3100::ConvertSheetInfoFromSheetThumbQuery(r, AQuery);
        });
  });
}

// ---------------------------------------------------------------------------------
// Save driver

bool TtmSQLDBConversion_V3100_ToQuery::ConvertWorkBookToQuery(TtmSQLQuery* AQuery,
                                                              const TtmrWorkBookData* AData,
                                                              int AVersion,
                                                              V3100Table ATable) {
  if (!AData || !AQuery) return false;
  return SaveWorkBookTable(AQuery, *AData, AVersion, ATable);
}

bool TtmSQLDBConversion_V3100_ToQuery::ConvertThumbToQuery(TtmSQLQuery* AQuery,
                                                           const TtmrThumbData* AData, int AVersion,
                                                           V3100Table ATable) {
  if (!AData || !AQuery || !IsKnownVersion(AVersion)) return false;
  switch (ATable) {
    case V3100Table::tmeTntWorkBookInfo:
      return WriteList(AData->List, [&](const TtmrWorkBookInfoData& info, int) {
        return Execute(AQuery, V3100::ConvertWorkBookInfoToQuery(AQuery, &info));
      });
    case V3100Table::tmeTntSheetInfo:
      return WriteList(AData->List, [&](const TtmrWorkBookInfoData& info, int) {
        // The file name of the owner is bound into each row, since the load uses it to find the
        // workbook summary again.
        return WriteList(info.InfoList, [&](const TtmrSheetInfoData& sheet, int i) {
          return Execute(AQuery,
                         V3100::ConvertSheetInfoToSheetInfoQuery(AQuery, &sheet, info.FileName, i));
        });
      });
    default: return false;
  }
}

bool TtmSQLDBConversion_V3100_ToQuery::ConvertWorkBookInfoToQuery(TtmSQLQuery* AQuery,
                                                                  const TtmrWorkBookInfoData* AData,
                                                                  int AVersion,
                                                                  V3100Table ATable) {
  if (!AData || !AQuery || !IsKnownVersion(AVersion)) return false;
  if (ATable != V3100Table::tmeTntSheetThumb) return false;
  return WriteList(AData->InfoList, [&](const TtmrSheetInfoData& sheet, int i) {
    return Execute(AQuery, V3100::ConvertSheetInfoToSheetThumbQuery(AQuery, &sheet, i));
  });
}

bool TtmSQLDBConversion_V3100_ToQuery::ConvertHistoryToQuery(TtmSQLQuery* AQuery,
                                                             const TtmrHistoryData* AData,
                                                             int AVersion,
                                                             V3100Table ATable) {
  if (!AData || !AQuery || !IsKnownVersion(AVersion)) return false;
  if (ATable != V3100Table::tmeTntHistory) return false;
  // DBCount is raised to at least 0, because a negative value would become a huge unsigned
  // position and skip the whole list. With 5 cargoes and a DBCount of 3, the entries at 3 and 4
  // are written; with a DBCount of 5 or more nothing is, and the result is True. AData is const,
  // so DBCount is not advanced here: a second call with an unchanged record inserts the same
  // entries again.
  const auto& cargoes = AData->CargoItemList;
  // The entries before DBCount were written by an earlier save.
  for (std::size_t i = std::size_t(std::max(AData->DBCount, 0)); i < cargoes.size(); ++i)
    if (!Execute(AQuery, V3100::ConvertCargoItemToHistoryQuery(AQuery, &cargoes[i]))) return false;
  return true;
}

// ---------------------------------------------------------------------------------
// Entry

bool TtmSQLDBConversion_V3100::ConvertWorkBookFromQuery(TtmrWorkBookData* AData,
                                                        TtmSQLQuery* AQuery, int AVersion,
                                                        V3100Table ATable) {
  // The entry methods test nothing themselves. Null pointers, unknown sub-versions and tables of
  // another method are turned into False by the drivers.
  return TtmSQLDBConversion_V3100_FromQuery::ConvertWorkBookFromQuery(AData, AQuery, AVersion,
                                                                      ATable);
}

bool TtmSQLDBConversion_V3100::ConvertWorkBookToQuery(TtmSQLQuery* AQuery,
                                                      const TtmrWorkBookData* AData, int AVersion,
                                                      V3100Table ATable) {
  return TtmSQLDBConversion_V3100_ToQuery::ConvertWorkBookToQuery(AQuery, AData, AVersion, ATable);
}

bool TtmSQLDBConversion_V3100::ConverThumbFromQuery(TtmrThumbData* AData, TtmSQLQuery* AQuery,
                                                    int AVersion, V3100Table ATable) {
  return TtmSQLDBConversion_V3100_FromQuery::ConverThumbFromQuery(AData, AQuery, AVersion, ATable);
}

bool TtmSQLDBConversion_V3100::ConvertThumbToQuery(TtmSQLQuery* AQuery, const TtmrThumbData* AData,
                                                   int AVersion, V3100Table ATable) {
  return TtmSQLDBConversion_V3100_ToQuery::ConvertThumbToQuery(AQuery, AData, AVersion, ATable);
}

bool TtmSQLDBConversion_V3100::ConvertWorkBookInfoFromQuery(TtmrWorkBookInfoData* AData,
                                                            TtmSQLQuery* AQuery, int AVersion,
                                                            V3100Table ATable) {
  return TtmSQLDBConversion_V3100_FromQuery::ConvertWorkBookInfoFromQuery(AData, AQuery, AVersion,
                                                                          ATable);
}

bool TtmSQLDBConversion_V3100::ConvertWorkBookInfoToQuery(TtmSQLQuery* AQuery,
                                                          const TtmrWorkBookInfoData* AData,
                                                          int AVersion, V3100Table ATable) {
  return TtmSQLDBConversion_V3100_ToQuery::ConvertWorkBookInfoToQuery(AQuery, AData, AVersion,
                                                                      ATable);
}

bool TtmSQLDBConversion_V3100::ConvertHistoryToQuery(TtmSQLQuery* AQuery,
                                                     const TtmrHistoryData* AData, int AVersion,
                                                     V3100Table ATable) {
  return TtmSQLDBConversion_V3100_ToQuery::ConvertHistoryToQuery(AQuery, AData, AVersion, ATable);
}
