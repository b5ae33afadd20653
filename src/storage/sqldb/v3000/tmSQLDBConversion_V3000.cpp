/*
 * Turns the rows of one table's query into records of the workbook tree, and answers for the
 * opposite direction without writing. The table type picks a row converter, a shared walk runs the
 * query, and rows of the item tables look up their owner among the records already loaded. Sheets
 * therefore have to be read before the tables that hang on them, ports before their charges, and
 * itemised charges before the fixed ones. A row that fails to convert leaves its reason in the
 * global error record, and the rows converted before it stay in the tree.
 */
#include "storage/sqldb/v3000/tmSQLDBConversion_V3000.h"

#include "common/runtime/tmError.h"
#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"
#include "storage/sqldb/tmSQLConnection.h"
#include "storage/sqldb/tmSQLQuery.h"

using V3000Table = tmSQLDBTables_V3000::TtmeTableNameType;
using V3000 = TtmSQLDBConversion_V3000_V3000;

namespace {

// The failure of one row, in the global error record: the load stops rather than
// carry a workbook with a row missing into the current format.
void ReportV3000Row(const TtmSQLQuery& AQuery, V3000Table ATable, int ARow) {
  QString key;
  // An unreadable identity column leaves the key empty, so that it does not hide the failure being
  // reported.
  try {
    key = AQuery.FieldByName(tmSQLDBTables_V3000::IdentityColumn(ATable)).AsString();
  } catch (const TtmSQLException&) {
  }
  QString reason = TtmSQLDBConversion_V3000_Base::LastError();
  if (reason.isEmpty()) reason = QStringLiteral("the row does not fit the table.");
  // The three texts go in with one call: a percent sign with a digit inside the key or the reason
  // is then not taken for a placeholder.
  GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError,
                       QStringLiteral("The data cannot be read: row %1 of table %2 (%3) "
                                      "cannot be converted. %4")
                           .arg(ARow)
                           .arg(tmSQLDBTables_V3000::TableName(ATable), key, reason));
}

// Opens the query and converts every row with ARow; the first row that fails ends the
// table with False.
template <typename F>
bool ReadV3000Rows(TtmSQLQuery& AQuery, V3000Table ATable, F ARow) {
  try {
    AQuery.Open();
    AQuery.First();
    for (int row = 1; !AQuery.Eof(); ++row) {
      if (!ARow()) {
        // Reported before Close, because the message reads the identity column of the row that is
        // still current.
        ReportV3000Row(AQuery, ATable, row);
        AQuery.Close();
        return false;
      }
      AQuery.Next();
    }
    // An empty table arrives here without a single conversion and counts as success.
    AQuery.Close();
    return true;
  } catch (const TtmSQLException&) {
    // Besides a failing statement, a result without the SHEET_IDX or PORT_ID column ends here,
    // since the owner look-up raises for it.
    AQuery.Close();
    return false;
  }
}

// Fills a new record outside the list and moves it in only after the conversion succeeded, so a
// failed row never leaves a half-filled record behind.
template <typename T, typename Make, typename Convert>
bool AppendV3000Row(std::vector<T>& AList, Make AMake, Convert AConvert) {
  T record = AMake();
  if (!AConvert(&record)) return false;
  AList.push_back(std::move(record));
  return true;
}

// Gives the link column as text, the form in which the readers store a UID: a SHEET_IDX of 7
// becomes "7" and matches the sheet whose identity column held 7.
QString V3000ParentUID(const TtmSQLQuery& AQuery, const char* AColumn) {
  return AQuery.FieldByName(QLatin1String(AColumn)).AsString();
}

// The sheet of the current row (by SHEET_IDX, any letter case); nullptr when that sheet
// was not loaded.
TtmrSheetData* V3000OwnerSheet(TtmrWorkBookData& AData, const TtmSQLQuery& AQuery) {
  const int index = tmDataUtility::IndexOfUID(AData.SheetList, V3000ParentUID(AQuery, "SHEET_IDX"));
  return index < 0 ? nullptr : &AData.SheetList[std::size_t(index)];
}

// Searches for PORT_ID only within the row's own sheet: with SHEET_IDX 2 and PORT_ID 5, a port "5"
// under another sheet is no match. The pointer goes into a vector, so it must not be kept once
// ports or sheets are added; the callers look it up anew for each row.
TtmrPortItemData* OwnerPort(TtmrWorkBookData& AData, const TtmSQLQuery& AQuery) {
  TtmrSheetData* sheet = V3000OwnerSheet(AData, AQuery);
  if (!sheet) return nullptr;
  auto& ports = sheet->PortSectionData.List;
  const int index = tmDataUtility::IndexOfUID(ports, V3000ParentUID(AQuery, "PORT_ID"));
  return index < 0 ? nullptr : &ports[std::size_t(index)];
}

}  // namespace

bool TtmSQLDBConversion_V3000::ConvertWorkBookFromQuery(TtmrWorkBookData* AData,
                                                        TtmSQLQuery* AQuery,
                                                        V3000Table ATable, int AVersion) {
  if (!AData || !AQuery || AVersion != tmSQLDBTables_V3000::kVersionCode) return false;
  TtmrWorkBookData& data = *AData;
  TtmSQLQuery& query = *AQuery;
  switch (ATable) {
    case V3000Table::tmeTntSheet:
      return ReadV3000Rows(query, ATable, [&] {
        return AppendV3000Row(
            data.SheetList, [] { return TtmSheetDataUtility::NewData(); },
            [&](TtmrSheetData* r) { return V3000::ConvertSheetFromQuery(r, AQuery); });
      });
    case V3000Table::tmeTntLoadableQuantity:
      return ReadV3000Rows(query, ATable, [&] {
        TtmrSheetData* sheet = V3000OwnerSheet(data, query);
        // A missing owner yields True, which the walk takes as a row done, so it moves on. The
        // sheet already contains this record, so the row is converted in place and nothing is
        // appended.
        return !sheet || V3000::ConvertLoadableQuantityFromQuery(&sheet->LoadableQuantityData,
                                                                AQuery);
      });
    case V3000Table::tmeTntCargoItem:
      return ReadV3000Rows(query, ATable, [&] {
        TtmrSheetData* sheet = V3000OwnerSheet(data, query);
        return !sheet ||
               AppendV3000Row(
                   sheet->CargoSectionData.List, [] { return TtmCargoItemDataUtility::NewData(); },
                   [&](TtmrCargoItemData* r) { return V3000::ConvertCargoItemFromQuery(r, AQuery); });
      });
    case V3000Table::tmeTntPortItem:
      return ReadV3000Rows(query, ATable, [&] {
        TtmrSheetData* sheet = V3000OwnerSheet(data, query);
        return !sheet ||
               AppendV3000Row(
                   sheet->PortSectionData.List, [] { return TtmPortItemDataUtility::NewData(0); },
                   [&](TtmrPortItemData* r) { return V3000::ConvertPortItemFromQuery(r, AQuery); });
      });
    case V3000Table::tmeTntOtherExpenseItem:
      return ReadV3000Rows(query, ATable, [&] {
        TtmrSheetData* sheet = V3000OwnerSheet(data, query);
        return !sheet ||
               AppendV3000Row(sheet->OperationExpenseSectionData.OtherExpenseData.List,
                         [] { return TtmItemDataUtility::NewData(); },
                         [&](TtmrItemData* r) {
                           return V3000::ConvertOtherExpenseItemFromQuery(r, AQuery);
                         });
      });
    case V3000Table::tmeTntPortChargeItem:
      return ReadV3000Rows(query, ATable, [&] {
        TtmrPortItemData* port = OwnerPort(data, query);
        return !port || AppendV3000Row(
                            port->PortChargeData.List, [] { return TtmItemDataUtility::NewData(); },
                            [&](TtmrItemData* r) {
                              return V3000::ConvertPortChargeItemFromQuery(r, AQuery);
                            });
      });
    case V3000Table::tmeTntPortCharge:
      return ReadV3000Rows(query, ATable, [&] {
        TtmrPortItemData* port = OwnerPort(data, query);
        // The fixed charges become lines only where the port has none, so the itemised table has
        // to come first. A port with three itemised lines then keeps those three; in the reverse
        // order it would get the five fixed lines and the three appended after them, eight in all.
        return !port || V3000::ConvertPortChargeFromQuery(&port->PortChargeData, AQuery);
      });
    default: return false;  // the log is never read
  }
}

bool TtmSQLDBConversion_V3000::ConvertWorkBookInfoFromQuery(TtmrWorkBookInfoData* AData,
                                                            TtmSQLQuery* AQuery, int AVersion) {
  if (!AData || !AQuery || AVersion != tmSQLDBTables_V3000::kVersionCode) return false;
  // The sheet table is named here only for the failure message; the rows come from the summary
  // query that the caller has set.
  return ReadV3000Rows(*AQuery, V3000Table::tmeTntSheet, [&] {
    return AppendV3000Row(
        AData->InfoList, [] { return TtmSheetInfoDataUtility::NewData(); },
        [&](TtmrSheetInfoData* r) { return V3000::ConvertSheetInfoFromQuery(r, AQuery); });
  });
}

bool TtmSQLDBConversion_V3000::ConvertWorkBookToQuery(TtmSQLQuery* AQuery,
                                                      const TtmrWorkBookData* AData,
                                                      V3000Table ATable, int AVersion) {
  if (!AData || !AQuery || AVersion != tmSQLDBTables_V3000::kVersionCode) return false;
  // No record of any kind is ever written in this schema: the table is done only when
  // the workbook holds none of its kind.
  for (const TtmrSheetData& sheet : AData->SheetList) {
    switch (ATable) {
      case V3000Table::tmeTntSheet:
      // One sheet is enough to refuse both tables, since each sheet contains its loadable quantity
      // as a member.
      case V3000Table::tmeTntLoadableQuantity: return false;
      case V3000Table::tmeTntCargoItem:
        if (!sheet.CargoSectionData.List.empty()) return false;
        break;
      case V3000Table::tmeTntPortItem:
      // Each port contains its fixed charges, so any port counts as a record here even without
      // charge lines. For one port with an empty line list this table answers False, while the
      // itemised table below finds nothing to write.
      case V3000Table::tmeTntPortCharge:
        if (!sheet.PortSectionData.List.empty()) return false;
        break;
      case V3000Table::tmeTntOtherExpenseItem:
        if (!sheet.OperationExpenseSectionData.OtherExpenseData.List.empty()) return false;
        break;
      case V3000Table::tmeTntPortChargeItem:
        for (const TtmrPortItemData& port : sheet.PortSectionData.List)
          if (!port.PortChargeData.List.empty()) return false;
        break;
      default: return false;
    }
  }
  // Log entries belong to the workbook rather than to a sheet, so they are checked outside the
  // loop and count against the log table only.
  return AData->LogList.empty() || ATable != V3000Table::tmeTntWorkBookLog;
}
