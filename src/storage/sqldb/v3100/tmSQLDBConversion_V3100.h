#pragma once

// The row conversion of schema 3100: between the record tree of a workbook, of a folder
// thumbnail or of a history and the rows of the schema's tables.
//
// Loading walks the result of a table's SELECT (already set as the query's statement)
// row by row, makes a record per row and hangs it into the right list of the right
// parent, found by UID (the last sheet or port item with that UID; a row whose parent
// is missing is skipped). Saving walks the record lists and, for each record, binds the
// parameters of the table's INSERT and executes it once; the first failing record stops
// the table. The storage sub-version code (18 to 21: revisions 3100, 3151, 3169, 3210)
// selects the revision class, which reads or binds exactly the columns of that
// revision.
//
// A row that cannot be converted fails the load of its table: nothing is dropped
// quietly (a replace-all save afterwards would delete it from the file for good). The
// global error record then names the table, the row and the reason.

#include <QString>

class TtmSQLQuery;
struct TtmrHistoryData;
struct TtmrThumbData;
struct TtmrWorkBookData;
struct TtmrWorkBookInfoData;

namespace tmSQLDBTables_V3100 {
enum class TtmeTableNameType;
}

// The load driver.
class TtmSQLDBConversion_V3100_FromQuery {
 public:
  using TtmeTableNameType = tmSQLDBTables_V3100::TtmeTableNameType;
  // Tables 0 to 7: the log, the sheets, then their sections and items. The sheets
  // must be loaded before their sections and items, the port items before their
  // charge lines.
  static bool ConvertWorkBookFromQuery(TtmrWorkBookData* AData, TtmSQLQuery* AQuery, int AVersion,
                                       TtmeTableNameType ATable);
  // Tables 8 (workbook summaries) and 9 (their sheet summaries, by file name).
  static bool ConverThumbFromQuery(TtmrThumbData* AData, TtmSQLQuery* AQuery, int AVersion,
                                   TtmeTableNameType ATable);
  // Table 10: the summary columns of a workbook's sheet table.
  static bool ConvertWorkBookInfoFromQuery(TtmrWorkBookInfoData* AData, TtmSQLQuery* AQuery,
                                           int AVersion, TtmeTableNameType ATable);
};

// The save driver.
class TtmSQLDBConversion_V3100_ToQuery {
 public:
  using TtmeTableNameType = tmSQLDBTables_V3100::TtmeTableNameType;
  static bool ConvertWorkBookToQuery(TtmSQLQuery* AQuery, const TtmrWorkBookData* AData,
                                     int AVersion, TtmeTableNameType ATable);
  static bool ConvertThumbToQuery(TtmSQLQuery* AQuery, const TtmrThumbData* AData, int AVersion,
                                  TtmeTableNameType ATable);
  static bool ConvertWorkBookInfoToQuery(TtmSQLQuery* AQuery, const TtmrWorkBookInfoData* AData,
                                         int AVersion, TtmeTableNameType ATable);
  // Table 11: one row per cargo of CargoItemList from position DBCount on.
  static bool ConvertHistoryToQuery(TtmSQLQuery* AQuery, const TtmrHistoryData* AData, int AVersion,
                                    TtmeTableNameType ATable);
};

// The entry used by the schema-3100 load and save steps; each method forwards to the
// driver method of the same name. A table the method does not handle gives False.
class TtmSQLDBConversion_V3100 {
 public:
  using TtmeTableNameType = tmSQLDBTables_V3100::TtmeTableNameType;
  static bool ConvertWorkBookFromQuery(TtmrWorkBookData* AData, TtmSQLQuery* AQuery, int AVersion,
                                       TtmeTableNameType ATable);
  static bool ConvertWorkBookToQuery(TtmSQLQuery* AQuery, const TtmrWorkBookData* AData,
                                     int AVersion, TtmeTableNameType ATable);
  static bool ConverThumbFromQuery(TtmrThumbData* AData, TtmSQLQuery* AQuery, int AVersion,
                                   TtmeTableNameType ATable);
  static bool ConvertThumbToQuery(TtmSQLQuery* AQuery, const TtmrThumbData* AData, int AVersion,
                                  TtmeTableNameType ATable);
  static bool ConvertWorkBookInfoFromQuery(TtmrWorkBookInfoData* AData, TtmSQLQuery* AQuery,
                                           int AVersion, TtmeTableNameType ATable);
  static bool ConvertWorkBookInfoToQuery(TtmSQLQuery* AQuery, const TtmrWorkBookInfoData* AData,
                                         int AVersion, TtmeTableNameType ATable);
  static bool ConvertHistoryToQuery(TtmSQLQuery* AQuery, const TtmrHistoryData* AData, int AVersion,
                                    TtmeTableNameType ATable);
};
