#pragma once

// Rows of a schema-3000 workbook file into the records of the workbook tree (the
// program only reads this schema: every writer answers False and touches nothing).
//
// Value rules of the columns: numbers and date-times are floats (NULL 0), integers
// 32-bit (NULL 0), texts (NULL empty), percentages are divided by 100, flags read
// True/False in any case or a number (non-zero true; any other text, empty or NULL
// false), letter codes compare without regard to case, zones are hours.minutes
// converted to days, code maps go through the common code tables (unknown text 0),
// Base64 texts are decoded and read as UTF-8, the route column goes to the sheet's
// route object. A value that does not convert raises inside a reader and makes it
// answer False; LastError() tells why.
//
// Each reader first sets the record's UID to the decimal text of the table's identity
// column and its state to update (the in-place readers of the loadable quantity and
// the fixed port charges set only the state).

#include "storage/sqldb/v3000/tmSQLDBTables_V3000.h"

#include <QString>

class TtmSQLQuery;
struct TtmrCargoItemData;
struct TtmrItemData;
struct TtmrLoadableQuantityData;
struct TtmrLogData;
struct TtmrPortChargeData;
struct TtmrPortItemData;
struct TtmrSheetData;
struct TtmrSheetInfoData;
struct TtmrWorkBookData;
struct TtmrWorkBookInfoData;

// Identity and state.
class TtmSQLDBConversion_V3000_Base {
 public:
  static bool ConvertSheetFromQuery(TtmrSheetData* AData, TtmSQLQuery* AQuery);
  static bool ConvertSheetInfoFromQuery(TtmrSheetInfoData* AData, TtmSQLQuery* AQuery);
  static bool ConvertLoadableQuantityFromQuery(TtmrLoadableQuantityData* AData,
                                               TtmSQLQuery* AQuery);
  static bool ConvertCargoItemFromQuery(TtmrCargoItemData* AData, TtmSQLQuery* AQuery);
  static bool ConvertPortItemFromQuery(TtmrPortItemData* AData, TtmSQLQuery* AQuery);
  static bool ConvertOtherExpenseItemFromQuery(TtmrItemData* AData, TtmSQLQuery* AQuery);
  static bool ConvertPortChargeItemFromQuery(TtmrItemData* AData, TtmSQLQuery* AQuery);
  static bool ConvertPortChargeFromQuery(TtmrPortChargeData* AData, TtmSQLQuery* AQuery);
  static bool ConvertWorkBookLogFromQuery(TtmrLogData* AData, TtmSQLQuery* AQuery);

  // Schema 3000 is never written: every writer answers False.
  static bool ConvertSheetToQuery(TtmSQLQuery*, const TtmrSheetData*, int) { return false; }
  static bool ConvertLoadableQuantityToQuery(TtmSQLQuery*, const TtmrLoadableQuantityData*, int) {
    return false;
  }
  static bool ConvertCargoItemToQuery(TtmSQLQuery*, const TtmrCargoItemData*, int, int) {
    return false;
  }
  static bool ConvertPortItemToQuery(TtmSQLQuery*, const TtmrPortItemData*, int, int) {
    return false;
  }
  static bool ConvertOtherExpenseItemToQuery(TtmSQLQuery*, const TtmrItemData*, int, int) {
    return false;
  }
  static bool ConvertPortChargeItemToQuery(TtmSQLQuery*, const TtmrItemData*, int, int, int) {
    return false;
  }
  static bool ConvertPortChargeToQuery(TtmSQLQuery*, const TtmrPortChargeData*, int, int) {
    return false;
  }
  static bool ConvertWorkBookLogToQuery(TtmSQLQuery*, const TtmrLogData*, int) { return false; }

  // Why the last reader of this thread failed; empty after a success.
  static QString LastError();

 protected:
  static void SetLastError(const QString& AText);
};

// The column readers. Each calls the base reader of the same name first.
class TtmSQLDBConversion_V3000_V3000 : public TtmSQLDBConversion_V3000_Base {
 public:
  // Needs the port section's route object; bytes it cannot read fail the row.
  static bool ConvertSheetFromQuery(TtmrSheetData* AData, TtmSQLQuery* AQuery);
  static bool ConvertSheetInfoFromQuery(TtmrSheetInfoData* AData, TtmSQLQuery* AQuery);
  static bool ConvertLoadableQuantityFromQuery(TtmrLoadableQuantityData* AData,
                                               TtmSQLQuery* AQuery);
  static bool ConvertCargoItemFromQuery(TtmrCargoItemData* AData, TtmSQLQuery* AQuery);
  static bool ConvertPortItemFromQuery(TtmrPortItemData* AData, TtmSQLQuery* AQuery);
  static bool ConvertOtherExpenseItemFromQuery(TtmrItemData* AData, TtmSQLQuery* AQuery);
  static bool ConvertPortChargeItemFromQuery(TtmrItemData* AData, TtmSQLQuery* AQuery);
  // With no charge lines yet, the five fixed charges become the port's lines; lines
  // already read from the itemised table are kept.
  static bool ConvertPortChargeFromQuery(TtmrPortChargeData* AData, TtmSQLQuery* AQuery);
};

// The table walks. Each row of an item table is tied to its sheet (and port) by
// SHEET_IDX (and PORT_ID); a row whose sheet or port was not loaded is skipped. Any
// other row that cannot be converted fails the whole table, with the table and the
// row named in the global error record: a workbook is never loaded with a row missing.
class TtmSQLDBConversion_V3000 {
 public:
  using TtmeTableNameType = tmSQLDBTables_V3000::TtmeTableNameType;
  // AQuery holds the table's SELECT; it is opened, walked and closed here.
  static bool ConvertWorkBookFromQuery(TtmrWorkBookData* AData, TtmSQLQuery* AQuery,
                                       TtmeTableNameType ATableNameType, int AVersion);
  // AQuery holds the summary query.
  static bool ConvertWorkBookInfoFromQuery(TtmrWorkBookInfoData* AData, TtmSQLQuery* AQuery,
                                           int AVersion);
  // False as soon as the workbook holds one record of the table's kind.
  static bool ConvertWorkBookToQuery(TtmSQLQuery* AQuery, const TtmrWorkBookData* AData,
                                     TtmeTableNameType ATableNameType, int AVersion);
};
