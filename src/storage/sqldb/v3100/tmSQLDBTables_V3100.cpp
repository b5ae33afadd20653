/*
 * Holds the fixed description of twelve tables and answers questions about it: table name, group,
 * key and index columns, column lists and constraint text. Static column arrays feed one row per
 * table in Info(), and nearly every accessor just reads a field of that row, found by using the
 * enum value as index. Columns that later revisions add sit in separate arrays that only
 * RevisionColumns hands out, so the leading and data lists always describe revision 3100. Nothing
 * here changes at run time or talks to a database; callers assemble the SQL from these pieces.
 */
#include "storage/sqldb/v3100/tmSQLDBTables_V3100.h"

namespace tmSQLDBTables_V3100 {

namespace {

// TM_WORKBOOK_LOG
const TtmSQLColumn kWorkBookLogLeading[] = {
    {"LOG_INDEX", " INTEGER NOT NULL"},
};
// Each definition starts with a space so that it can be joined directly to the name: TIME gives
// "TIME REAL    NULL". Drop that space in a new entry and a plain join runs name and type
// together. The extra blanks only pad the text and mean nothing to SQL.
const TtmSQLColumn kWorkBookLogData[] = {
    {"USER", " TEXT    NULL"},
    {"TIME", " REAL    NULL"},
    {"VERSION", " INTEGER NULL"},
    {"VIEW_PROPERTY", " TEXT    NULL"},
};
// TM_SHEET
const TtmSQLColumn kSheetLeading[] = {
    {"SHEET_UID", " TEXT    NOT NULL"},
    {"SHEET_INDEX", " INTEGER NULL    "},
};
// Every column in this list is nullable, and so are those in the other data lists. SQLite refuses
// to add a NOT NULL column without a non-null default, so a new entry that breaks this pattern
// could be created in a new table but not added to an existing one. Where DEFAULT 0 is present, an
// insert that omits the column stores 0; where it is absent, as for MODIFY_STATE_TIME, the value
// is NULL and stays distinguishable from a real zero.
const TtmSQLColumn kSheetData[] = {
    {"VOYAGE", " TEXT    NULL              "},
    {"IS_SYNC", " BOOLEAN NULL DEFAULT 0"},
    {"MODIFY_STATE_TIME", " REAL    NULL              "},
    {"ROUTE_TYPE", " INTEGER NULL DEFAULT 0    "},
    {"REMARK", " TEXT    NULL              "},
    {"IS_USE", " BOOLEAN NULL DEFAULT 0"},
    {"IS_BUNKER_FO", " BOOLEAN NULL DEFAULT 0"},
    {"IS_BUNKER_DO", " BOOLEAN NULL DEFAULT 0"},
    {"IS_BUNKER_LSFO", " BOOLEAN NULL DEFAULT 0"},
    {"IS_BUNKER_LSDO", " BOOLEAN NULL DEFAULT 0"},
    {"MV", " TEXT    NULL              "},
    {"CARGO_ACCOUNT", " TEXT    NULL              "},
    {"CARGO_NAME", " TEXT    NULL              "},
    {"CARGO_QUANTITY", " REAL    NULL DEFAULT 0    "},
    {"PORT_TIME_TYPE", " INTEGER NULL DEFAULT 0    "},
    {"PORT_ZONE_TYPE", " INTEGER NULL DEFAULT 0    "},
    {"PORT_ZONE_TIME", " REAL    NULL              "},
    {"PORT_DISTANCE", " BLOB    NULL              "},
    {"OPERATION_EXPENSE_ILOHC", " REAL    NULL DEFAULT 0    "},
    {"OPERATION_EXPENSE_BALLAST", " REAL    NULL DEFAULT 0    "},
    {"OPERATION_EXPENSE_SERVICE", " REAL    NULL DEFAULT 0    "},
    {"OPERATION_EXPENSE_BROKERAGE", " REAL    NULL DEFAULT 0    "},
    {"IS_OPERATION_BROKERAGE_LUMPSUM", " BOOLEAN NULL DEFAULT 0"},
    {"OPERATION_EXPENSE_CEV", " REAL    NULL DEFAULT 0    "},
    {"IS_OPERATION_CEV_LUMPSUM", " BOOLEAN NULL DEFAULT 0"},
    {"OPERATION_EXPENSE_CEV_CALCULATE", " REAL    NULL DEFAULT 0    "},
    {"BUNKER_EXPENSE_FO_UNIT", " REAL    NULL DEFAULT 0    "},
    {"BUNKER_EXPENSE_DO_UNIT", " REAL    NULL DEFAULT 0    "},
    {"BUNKER_EXPENSE_LSFO_UNIT", " REAL    NULL DEFAULT 0    "},
    {"BUNKER_EXPENSE_LSDO_UNIT", " REAL    NULL DEFAULT 0    "},
    {"BUNKER_PRICE_TYPE", " INTEGER NULL DEFAULT 0    "},
    {"BUNKER_PRICE_FO_QUANTITY", " REAL    NULL DEFAULT 0    "},
    {"BUNKER_PRICE_FO_UNIT", " REAL    NULL DEFAULT 0    "},
    {"BUNKER_PRICE_DO_QUANTITY", " REAL    NULL DEFAULT 0    "},
    {"BUNKER_PRICE_DO_UNIT", " REAL    NULL DEFAULT 0    "},
    {"BUNKER_PRICE_LSFO_QUANTITY", " REAL    NULL DEFAULT 0    "},
    {"BUNKER_PRICE_LSFO_UNIT", " REAL    NULL DEFAULT 0    "},
    {"BUNKER_PRICE_LSDO_QUANTITY", " REAL    NULL DEFAULT 0    "},
    {"BUNKER_PRICE_LSDO_UNIT", " REAL    NULL DEFAULT 0    "},
    {"RESULT_HIRE_DAILY", " REAL    NULL DEFAULT 0    "},
    {"RESULT_HIRE_ADDRESS", " REAL    NULL DEFAULT 0    "},
    {"RESULT_CBASE", " REAL    NULL DEFAULT 0    "},
    {"RESULT_TOTAL_PROFIT", " REAL    NULL DEFAULT 0    "},
    {"NAVIGATION_TYPE", " INTEGER NULL DEFAULT 0    "},
    {"NAVIGATION_POINT", " REAL    NULL DEFAULT 0    "},
    {"PROPERTY_DEPARTMENT", " TEXT    NULL              "},
    {"PROPERTY_TITLE", " TEXT    NULL              "},
    {"PROPERTY_AUTHOR", " TEXT    NULL              "},
    {"PROPERTY_COMPANY", " TEXT    NULL              "},
    {"PROPERTY_PHONE", " TEXT    NULL              "},
    {"PROPERTY_EMAIL", " TEXT    NULL              "},
    {"VIEW_PROPERTY", " TEXT    NULL              "},
    {"IS_PORT_SUEZ", " BOOLEAN NULL DEFAULT 0"},
    {"IS_PORT_PANAMA", " BOOLEAN NULL DEFAULT 0"},
};
// TM_VESSEL_SECTION
const TtmSQLColumn kVesselSectionLeading[] = {
    {"SHEET_UID", " TEXT NOT NULL"},
};
// SHEET_UID alone is the primary key of this table, so a sheet has at most one row and both speed
// modes must fit into it side by side. That is why the fuel block appears twice, once for FULL and
// once for ECONOMIC. Within a block FO and LSFO have separate BALLAST and LADEN columns while DO
// and LSDO have a single SEA column, giving 5 + 4 + 5 + 4 = 18 columns per mode.
const TtmSQLColumn kVesselSectionData[] = {
    {"ID", " INTEGER NULL          "},
    {"MV", " TEXT    NULL          "},
    {"VESSEL_TYPE", " INTEGER NULL DEFAULT 0"},
    {"DWT", " REAL    NULL DEFAULT 0"},
    {"DRAFT", " REAL    NULL DEFAULT 0"},
    {"DRAFT_TYPE", " INTEGER NULL DEFAULT 0"},
    {"SPEED_TYPE", " INTEGER NULL DEFAULT 0"},
    {"SPEED_FULL_BALLAST", " REAL    NULL DEFAULT 0"},
    {"SPEED_FULL_LADEN", " REAL    NULL DEFAULT 0"},
    {"SPEED_ECONOMIC_BALLAST", " REAL    NULL DEFAULT 0"},
    {"SPEED_ECONOMIC_LADEN", " REAL    NULL DEFAULT 0"},
    {"BUNKER_FULL_FO_TYPE", " INTEGER NULL DEFAULT 0"},
    {"BUNKER_FULL_FO_IDLE", " REAL    NULL DEFAULT 0"},
    {"BUNKER_FULL_FO_WORK", " REAL    NULL DEFAULT 0"},
    {"BUNKER_FULL_FO_BALLAST", " REAL    NULL DEFAULT 0"},
    {"BUNKER_FULL_FO_LADEN", " REAL    NULL DEFAULT 0"},
    {"BUNKER_FULL_DO_TYPE", " INTEGER NULL DEFAULT 0"},
    {"BUNKER_FULL_DO_IDLE", " REAL    NULL DEFAULT 0"},
    {"BUNKER_FULL_DO_WORK", " REAL    NULL DEFAULT 0"},
    {"BUNKER_FULL_DO_SEA", " REAL    NULL DEFAULT 0"},
    {"BUNKER_FULL_LSFO_TYPE", " INTEGER NULL DEFAULT 0"},
    {"BUNKER_FULL_LSFO_IDLE", " REAL    NULL DEFAULT 0"},
    {"BUNKER_FULL_LSFO_WORK", " REAL    NULL DEFAULT 0"},
    {"BUNKER_FULL_LSFO_BALLAST", " REAL    NULL DEFAULT 0"},
    {"BUNKER_FULL_LSFO_LADEN", " REAL    NULL DEFAULT 0"},
    {"BUNKER_FULL_LSDO_TYPE", " INTEGER NULL DEFAULT 0"},
    {"BUNKER_FULL_LSDO_IDLE", " REAL    NULL DEFAULT 0"},
    {"BUNKER_FULL_LSDO_WORK", " REAL    NULL DEFAULT 0"},
    {"BUNKER_FULL_LSDO_SEA", " REAL    NULL DEFAULT 0"},
    {"BUNKER_ECONOMIC_FO_TYPE", " INTEGER NULL DEFAULT 0"},
    {"BUNKER_ECONOMIC_FO_IDLE", " REAL    NULL DEFAULT 0"},
    {"BUNKER_ECONOMIC_FO_WORK", " REAL    NULL DEFAULT 0"},
    {"BUNKER_ECONOMIC_FO_BALLAST", " REAL    NULL DEFAULT 0"},
    {"BUNKER_ECONOMIC_FO_LADEN", " REAL    NULL DEFAULT 0"},
    {"BUNKER_ECONOMIC_DO_TYPE", " INTEGER NULL DEFAULT 0"},
    {"BUNKER_ECONOMIC_DO_IDLE", " REAL    NULL DEFAULT 0"},
    {"BUNKER_ECONOMIC_DO_WORK", " REAL    NULL DEFAULT 0"},
    {"BUNKER_ECONOMIC_DO_SEA", " REAL    NULL DEFAULT 0"},
    {"BUNKER_ECONOMIC_LSFO_TYPE", " INTEGER NULL DEFAULT 0"},
    {"BUNKER_ECONOMIC_LSFO_IDLE", " REAL    NULL DEFAULT 0"},
    {"BUNKER_ECONOMIC_LSFO_WORK", " REAL    NULL DEFAULT 0"},
    {"BUNKER_ECONOMIC_LSFO_BALLAST", " REAL    NULL DEFAULT 0"},
    {"BUNKER_ECONOMIC_LSFO_LADEN", " REAL    NULL DEFAULT 0"},
    {"BUNKER_ECONOMIC_LSDO_TYPE", " INTEGER NULL DEFAULT 0"},
    {"BUNKER_ECONOMIC_LSDO_IDLE", " REAL    NULL DEFAULT 0"},
    {"BUNKER_ECONOMIC_LSDO_WORK", " REAL    NULL DEFAULT 0"},
    {"BUNKER_ECONOMIC_LSDO_SEA", " REAL    NULL DEFAULT 0"},
    {"VIEW_PROPERTY", " TEXT    NULL          "},
};
// TM_LOADABLE_QUANTITY
const TtmSQLColumn kLoadableQuantityLeading[] = {
    {"SHEET_UID", " TEXT NOT NULL"},
};
// As with the vessel section, the primary key is SHEET_UID alone, so the GRAINBALE and MT values
// of a sheet share one row; QUANTITY_TYPE is stored beside them. Numbers that need a qualifier
// have a companion column with the suffix _TYPE, for example MT_LOADING_DRAFT and
// MT_LOADING_DRAFT_TYPE, and the two should be written together.
const TtmSQLColumn kLoadableQuantityData[] = {
    {"QUANTITY_TYPE", " INTEGER NULL DEFAULT 0"},
    {"GRAINBALE_TYPE", " INTEGER NULL DEFAULT 0"},
    {"GRAINBALE_GRAIN", " REAL    NULL DEFAULT 0"},
    {"GRAINBALE_GRAIN_TYPE", " INTEGER NULL DEFAULT 0"},
    {"GRAINBALE_BALE", " REAL    NULL DEFAULT 0"},
    {"GRAINBALE_BALE_TYPE", " INTEGER NULL DEFAULT 0"},
    {"GRAINBALE_STOWAGER", " REAL    NULL DEFAULT 0"},
    {"GRAINBALE_STOWAGER_TYPE", " INTEGER NULL DEFAULT 0"},
    {"GRAINBALE_QUANTITY_TYPE", " INTEGER NULL DEFAULT 0"},
    {"MT_DWT", " REAL    NULL DEFAULT 0"},
    {"MT_BUNKER", " REAL    NULL DEFAULT 0"},
    {"MT_BALLAST", " REAL    NULL DEFAULT 0"},
    {"MT_WATER", " REAL    NULL DEFAULT 0"},
    {"MT_SAG_HOG", " REAL    NULL DEFAULT 0"},
    {"MT_CONSTANT", " REAL    NULL DEFAULT 0"},
    {"MT_OTHER", " REAL    NULL DEFAULT 0"},
    {"MT_LOADING_DRAFT", " REAL    NULL DEFAULT 0"},
    {"MT_LOADING_DRAFT_TYPE", " INTEGER NULL DEFAULT 0"},
    {"MT_LOADING_TPU", " REAL    NULL DEFAULT 0"},
    {"MT_LOADING_TPU_TYPE", " INTEGER NULL DEFAULT 0"},
    {"MT_DISCHARGING_DRAFT", " REAL    NULL DEFAULT 0"},
    {"MT_DISCHARGING_DRAFT_TYPE", " INTEGER NULL DEFAULT 0"},
    {"MT_DISCHARGING_TPU", " REAL    NULL DEFAULT 0"},
    {"MT_DISCHARGING_TPU_TYPE", " INTEGER NULL DEFAULT 0"},
    {"MT_DRAFT", " REAL    NULL DEFAULT 0"},
    {"MT_DRAFT_TYPE", " INTEGER NULL DEFAULT 0"},
    {"MT_CONSUMING_BUNKER", " REAL    NULL DEFAULT 0"},
    {"MT_CONSUMING_WATER", " REAL    NULL DEFAULT 0"},
    {"MT_CONSUMING_DAY", " REAL    NULL DEFAULT 0"},
    {"VIEW_PROPERTY", " TEXT    NULL          "},
};
// TM_CARGO_ITEM
const TtmSQLColumn kCargoItemLeading[] = {
    {"SHEET_UID", " TEXT    NOT NULL"},
    {"CARGO_UID", " TEXT    NOT NULL"},
    {"CARGO_INDEX", " INTEGER NULL    "},
};
// The name, position and zone time of both ports are stored in the cargo row itself, so it can be
// read without a join. The foreign key of this table covers SHEET_UID only; nothing in the schema
// ties LOADING_PORT_UID or DISCHARGING_PORT_UID to a row of TM_PORT_ITEM, so code that writes them
// has to keep them consistent.
const TtmSQLColumn kCargoItemData[] = {
    {"ACCOUNT", " TEXT    NULL              "},
    {"NAME", " TEXT    NULL              "},
    {"LOADING_PORT_UID", " TEXT    NULL              "},
    {"LOADING_PORT_NAME", " TEXT    NULL              "},
    {"LOADING_PORT_LATITUDE", " REAL    NULL DEFAULT 0    "},
    {"LOADING_PORT_LONGITUDE", " REAL    NULL DEFAULT 0    "},
    {"LOADING_PORT_ZONE_TIME", " REAL    NULL              "},
    {"DISCHARGING_PORT_UID", " TEXT    NULL              "},
    {"DISCHARGING_PORT_NAME", " TEXT    NULL              "},
    {"DISCHARGING_PORT_LATITUDE", " REAL    NULL DEFAULT 0    "},
    {"DISCHARGING_PORT_LONGITUDE", " REAL    NULL DEFAULT 0    "},
    {"DISCHARGING_PORT_ZONE_TIME", " REAL    NULL              "},
    {"QUANTITY", " REAL    NULL DEFAULT 0    "},
    {"QUANTITY_TYPE", " INTEGER NULL DEFAULT 0    "},
    {"FREIGHT", " REAL    NULL DEFAULT 0    "},
    {"TERM_TYPE", " INTEGER NULL DEFAULT 0    "},
    {"REVENUE", " REAL    NULL DEFAULT 0    "},
    {"ADDRESS", " REAL    NULL DEFAULT 0    "},
    {"BROKERAGE", " REAL    NULL DEFAULT 0    "},
    {"TAX", " REAL    NULL DEFAULT 0    "},
    {"LINER_TERM", " REAL    NULL DEFAULT 0    "},
    {"IS_LINER_TERM_LUMPSUM", " BOOLEAN NULL DEFAULT 0"},
    {"LINER_TERM_LOADING_RATE", " REAL    NULL DEFAULT 0    "},
    {"LINER_TERM_DISCHARGING_RATE", " REAL    NULL DEFAULT 0    "},
    {"VIEW_PROPERTY", " TEXT    NULL              "},
};
// TM_PORT_ITEM
const TtmSQLColumn kPortItemLeading[] = {
    {"SHEET_UID", " TEXT    NOT NULL"},
    {"PORT_UID", " TEXT    NOT NULL"},
    {"PORT_INDEX", " INTEGER NULL    "},
};
// The spellings are part of the stored schema, including IS_LATIME_WORKDAY_APPLY and
// IS_LAYTIME_IDLEDAY_APLLY. The add-column scripts look for columns by name, so renaming an entry
// here would make an existing table appear to lack it and gain a second, empty column while the
// old data stayed under the old name. CARGO_PORT_UID is likewise outside the foreign key, which
// names SHEET_UID alone.
const TtmSQLColumn kPortItemData[] = {
    {"PORT_TYPE", " INTEGER NULL DEFAULT 0    "},
    {"CARGO_PORT_UID", " TEXT    NULL              "},
    {"PORT_NAME", " TEXT    NULL              "},
    {"PORT_LATITUDE", " REAL    NULL DEFAULT 0    "},
    {"PORT_LONGITUDE", " REAL    NULL DEFAULT 0    "},
    {"PORT_ZONE_TIME", " REAL    NULL              "},
    {"IS_SECA", " BOOLEAN NULL DEFAULT 0"},
    {"DISTANCE_TOTAL_ORIGIN", " REAL    NULL DEFAULT 0    "},
    {"DISTANCE_TOTAL_MODIFY", " REAL    NULL DEFAULT 0    "},
    {"DISTANCE_SECA_ORIGIN", " REAL    NULL DEFAULT 0    "},
    {"DISTANCE_SECA_MODIFY", " REAL    NULL DEFAULT 0    "},
    {"WEATHER", " REAL    NULL DEFAULT 0    "},
    {"SPEED_FULL", " REAL    NULL DEFAULT 0    "},
    {"SPEED_ECONOMIC", " REAL    NULL DEFAULT 0    "},
    {"DURATION_SEA", " REAL    NULL DEFAULT 0    "},
    {"DURATION_IDLE", " REAL    NULL DEFAULT 0    "},
    {"DURATION_WORK", " REAL    NULL DEFAULT 0    "},
    {"LAYTIME_MONEY", " REAL    NULL DEFAULT 0    "},
    {"ARRIVAL_TIME", " REAL    NULL              "},
    {"DEPARTURE_TIME", " REAL    NULL              "},
    {"SUPPLY_FO_UNIT", " REAL    NULL DEFAULT 0    "},
    {"SUPPLY_FO_QUANTITY", " REAL    NULL DEFAULT 0    "},
    {"SUPPLY_DO_UNIT", " REAL    NULL DEFAULT 0    "},
    {"SUPPLY_DO_QUANTITY", " REAL    NULL DEFAULT 0    "},
    {"SUPPLY_LSFO_UNIT", " REAL    NULL DEFAULT 0    "},
    {"SUPPLY_LSFO_QUANTITY", " REAL    NULL DEFAULT 0    "},
    {"SUPPLY_LSDO_UNIT", " REAL    NULL DEFAULT 0    "},
    {"SUPPLY_LSDO_QUANTITY", " REAL    NULL DEFAULT 0    "},
    {"LAYTIME_CHARTER_QUANTITY", " REAL    NULL DEFAULT 0    "},
    {"LAYTIME_CHARTER_DEMURRAGER", " REAL    NULL DEFAULT 0    "},
    {"LAYTIME_CHARTER_DESPATCH", " REAL    NULL DEFAULT 0    "},
    {"IS_LAYTIME_CHARTER_DHD", " BOOLEAN NULL DEFAULT 0"},
    {"LAYTIME_CHARTER_TERM_TYPE", " INTEGER NULL DEFAULT 0    "},
    {"LAYTIME_REMARK", " TEXT    NULL              "},
    {"LAYTIME_LAYTIME_TIME_TYPE", " INTEGER NULL DEFAULT 0    "},
    {"LAYTIME_LAYTIME_RATE_CHARTER", " REAL    NULL DEFAULT 0    "},
    {"LAYTIME_LAYTIME_RATE_ACTUAL", " REAL    NULL DEFAULT 0    "},
    {"LAYTIME_LAYTIME_HOLIDAY", " REAL    NULL DEFAULT 0    "},
    {"LAYTIME_LAYTIME_HOLIDAY_TYPE", " INTEGER NULL DEFAULT 0    "},
    {"LAYTIME_LAYTIME_HOLIDAY_FACTOR", " REAL    NULL DEFAULT 0    "},
    {"LAYTIME_LAYTIME_HOLIDAY_WORK", " REAL    NULL DEFAULT 0    "},
    {"LAYTIME_LAYTIME_HOLIDAY_COUNTWORKRATE", " REAL    NULL DEFAULT 0    "},
    {"LAYTIME_LAYTIME_WORKDAY_NOTCOUNT", " REAL    NULL DEFAULT 0    "},
    {"IS_LATIME_WORKDAY_APPLY", " BOOLEAN NULL DEFAULT 0"},
    {"LAYTIME_LAYTIME_IDLEDAY_MARGIN", " REAL    NULL DEFAULT 0    "},
    {"IS_LAYTIME_IDLEDAY_APLLY", " BOOLEAN NULL DEFAULT 0"},
    {"LAYTIME_LAYTIME_PORTDAY_NOTCOUNTWORK", " REAL    NULL DEFAULT 0    "},
    {"IS_LAYTIME_LAYTIME_APLLY", " BOOLEAN NULL DEFAULT 0"},
    {"PORT_CHARGE", " REAL    NULL DEFAULT 0    "},
    {"IS_PORT_CHARGE_LUMPSUM", " BOOLEAN NULL DEFAULT 0"},
    {"VIEW_PROPERTY", " TEXT    NULL              "},
};
// TM_OTHER_EXPENSE_ITEM
const TtmSQLColumn kOtherExpenseItemLeading[] = {
    {"SHEET_UID", " TEXT    NOT NULL"},
    {"OTHER_EXPENSE_UID", " TEXT    NOT NULL"},
    {"OTHER_EXPENSE_INDEX", " INTEGER NULL    "},
};
// COST has no default, unlike most amounts in the other tables: an insert that leaves it out
// stores NULL, so readers must expect a missing cost as well as a zero one.
const TtmSQLColumn kOtherExpenseItemData[] = {
    {"NAME", " TEXT NULL"},
    {"COST", " REAL NULL"},
    {"VIEW_PROPERTY", " TEXT NULL"},
};
// TM_PORT_CHARGE_ITEM
const TtmSQLColumn kPortChargeItemLeading[] = {
    {"SHEET_UID", " TEXT    NOT NULL"},
    {"PORT_UID", " TEXT    NOT NULL"},
    {"PORT_CHARGE_UID", " TEXT    NOT NULL"},
    {"PORT_CHARGE_INDEX", " INTEGER NULL    "},
};
// The same three columns as the other expenses, but the rows belong to a port instead of directly
// to a sheet: the leading part carries PORT_UID, and the foreign key goes to TM_PORT_ITEM.
const TtmSQLColumn kPortChargeItemData[] = {
    {"NAME", " TEXT NULL"},
    {"COST", " REAL NULL"},
    {"VIEW_PROPERTY", " TEXT NULL"},
};
// TM_WORKBOOK_INFO
const TtmSQLColumn kWorkBookInfoLeading[] = {
    {"FILE_NAME", " TEXT NOT NULL"},
};
// One row per file, since FILE_NAME is the primary key. TM_SHEET_INFO refers to that row, so with
// foreign keys enforced it has to exist before the sheet rows of the file are inserted.
const TtmSQLColumn kWorkBookInfoData[] = {
    {"MODIFY_STATE_TIME", " REAL NULL"},
};
// TM_SHEET_INFO
const TtmSQLColumn kSheetInfoLeading[] = {
    {"FILE_NAME", " TEXT    NOT NULL"},
    {"SHEET_UID", " TEXT    NOT NULL"},
    {"SHEET_INDEX", " INTEGER NULL    "},
};
// These ten columns also exist in kSheetData, but in a different order: MODIFY_STATE_TIME is third
// there and ninth here. Copying between the tables must therefore go by column name, not by
// position.
const TtmSQLColumn kSheetInfoData[] = {
    {"VOYAGE", " TEXT     NULL              "},
    {"MV", " TEXT     NULL              "},
    {"CARGO_ACCOUNT", " TEXT     NULL              "},
    {"CARGO_NAME", " TEXT     NULL              "},
    {"CARGO_QUANTITY", " REAL     NULL DEFAULT 0    "},
    {"RESULT_CBASE", " REAL     NULL DEFAULT 0    "},
    {"RESULT_HIRE_DAILY", " REAL     NULL DEFAULT 0    "},
    {"RESULT_TOTAL_PROFIT", " REAL     NULL DEFAULT 0    "},
    {"MODIFY_STATE_TIME", " REAL     NULL              "},
    {"IS_USE", " BOOLEAN  NULL DEFAULT 0"},
};
// TM_SHEET
const TtmSQLColumn kSheetThumbLeading[] = {
    {"SHEET_UID", " TEXT    NOT NULL"},
    {"SHEET_INDEX", " INTEGER NULL    "},
};
// Same columns and definitions as kSheetInfoData. The difference lies in the leading part, which
// has no FILE_NAME here, so rows are told apart by SHEET_UID alone. Keep the two lists in step if
// both are to carry the same summary.
const TtmSQLColumn kSheetThumbData[] = {
    {"VOYAGE", " TEXT     NULL              "},
    {"MV", " TEXT     NULL              "},
    {"CARGO_ACCOUNT", " TEXT     NULL              "},
    {"CARGO_NAME", " TEXT     NULL              "},
    {"CARGO_QUANTITY", " REAL     NULL DEFAULT 0    "},
    {"RESULT_CBASE", " REAL     NULL DEFAULT 0    "},
    {"RESULT_HIRE_DAILY", " REAL     NULL DEFAULT 0    "},
    {"RESULT_TOTAL_PROFIT", " REAL     NULL DEFAULT 0    "},
    {"MODIFY_STATE_TIME", " REAL     NULL              "},
    {"IS_USE", " BOOLEAN  NULL DEFAULT 0"},
};
// TM_HISTORY
const TtmSQLColumn kHistoryLeading[] = {
    {"HISTORY_ID", " INTEGER PRIMARY KEY AUTOINCREMENT"},
};
// History rows stand alone: there is no SHEET_UID and no foreign key, and vessel, cargo and port
// details are held as values in the row. Removing a sheet therefore neither blocks on nor changes
// a history row.
const TtmSQLColumn kHistoryData[] = {
    {"VESSEL_ID", " INTEGER NULL          "},
    {"MV", " TEXT    NULL          "},
    {"DWT", " REAL    NULL DEFAULT 0"},
    {"ACCOUNT", " TEXT    NULL          "},
    {"CARGO", " TEXT    NULL          "},
    {"LOADING_PORT_NAME", " TEXT    NULL          "},
    {"LOADING_PORT_LATITUDE", " REAL    NULL DEFAULT 0"},
    {"LOADING_PORT_LONGITUDE", " REAL    NULL DEFAULT 0"},
    {"LOADING_PORT_ZONE_TIME", " REAL    NULL          "},
    {"DISCHARGING_PORT_NAME", " TEXT    NULL          "},
    {"DISCHARGING_PORT_LATITUDE", " REAL    NULL DEFAULT 0"},
    {"DISCHARGING_PORT_LONGITUDE", " REAL    NULL DEFAULT 0"},
    {"DISCHARGING_PORT_ZONE_TIME", " REAL    NULL          "},
    {"QUANTITY", " REAL    NULL DEFAULT 0"},
    {"FREIGHT", " REAL    NULL DEFAULT 0"},
    {"REVENUE", " REAL    NULL DEFAULT 0"},
    {"ADDRESS", " REAL    NULL DEFAULT 0"},
    {"BROKERAGE", " REAL    NULL DEFAULT 0"},
    {"TAX", " REAL    NULL DEFAULT 0"},
    {"LINER_TERM", " REAL    NULL DEFAULT 0"},
    {"LOADING_TIME", " REAL    NULL          "},
    {"DISCHARGING_TIME", " REAL    NULL          "},
    {"MODIFY_TIME", " REAL    NULL          "},
};

// Revision additions, appended to the end of the sheet and port tables.
const TtmSQLColumn kSheet3151[] = {
    {"IS_LOCAL_ECA", " BOOLEAN NULL DEFAULT 0"},
};
// IS_ECA_LOCAL is a different column from IS_LOCAL_ECA of revision 3151. The later revision adds
// to the earlier one without replacing it, so a table at 3169 has both, and code must pick the
// name it means with care.
const TtmSQLColumn kSheet3169[] = {
    {"IS_ECA_GLOBAL", " BOOLEAN NULL DEFAULT 0"},
    {"IS_ECA_LOCAL", " BOOLEAN NULL DEFAULT 0"},
    {"IS_ECA_SELECTIVE", " BOOLEAN NULL DEFAULT 0"},
};
// With this last step a sheet table at revision 3210 ends in 1 + 3 + 1 = 5 added columns after
// those of kSheetData, in revision order. The port table gains nothing in this revision.
const TtmSQLColumn kSheet3210[] = {
    {"IS_PORT_KIEL", " BOOLEAN NULL DEFAULT 0"},
};
// Additions stay in their own array instead of joining kPortItemData, because that list must keep
// matching a table of revision 3100.
const TtmSQLColumn kPortItem3151[] = {
    {"IS_SHORE_CRANE", " BOOLEAN NULL DEFAULT 0"},
};
// The ECA flag and distances are added next to IS_SECA and the DISTANCE_SECA columns of the base
// list, which remain in the table. Existing rows read 0 in all five columns once they are added,
// because each has DEFAULT 0.
const TtmSQLColumn kPortItem3169[] = {
    {"IS_ECA", " BOOLEAN NULL DEFAULT 0"},
    {"IS_LS_OPTION_PORT", " BOOLEAN NULL DEFAULT 0"},
    {"IS_LS_OPTION_DISTANCE", " BOOLEAN NULL DEFAULT 0"},
    {"DISTANCE_ECA_ORIGIN", " REAL    NULL DEFAULT 0"},
    {"DISTANCE_ECA_MODIFY", " REAL    NULL DEFAULT 0"},
};

// One row of the table description. It owns nothing: the strings are literals and the spans point
// at the static arrays above, so a row can be read at any time during the run.
struct TtmTableInfo {
  // Not unique across rows, because two of them describe a table called TM_SHEET.
  const char* Name;
  // Tables with the same number are handled together. The rows hold plain literals while
  // GroupRange switches on the kGroup constants, so the two have to agree for a number from
  // TableGroup to lead back to a range containing the table.
  int Group;
  // A single column even where the primary key is composite. TM_CARGO_ITEM has CARGO_UID here but
  // its key is CARGO_UID with SHEET_UID, so a condition on this column alone is not guaranteed to
  // hit one row.
  const char* KeyColumn;
  // Empty, not null, for tables without an ordering column, such as TM_VESSEL_SECTION; check for
  // that before building an ORDER BY from it.
  const char* IndexColumn;
  // The identifying columns, plus the index column where the table has one. They are kept apart
  // from Data because the create script is built in two parts, the leading one first.
  std::span<const TtmSQLColumn> Leading;
  // Columns of revision 3100 only; later ones come from RevisionColumns.
  std::span<const TtmSQLColumn> Data;
  // Constraint name followed by its clause, without the CONSTRAINT keyword, which whoever builds
  // the statement must supply. Empty when the key is declared in the column itself.
  const char* PrimaryKey;
  // Same form as PrimaryKey; empty for tables that refer to no other.
  const char* ForeignKey;
};

// Keeps the long constraint texts out of the rows in Info(), which pick them up by position.
struct TtmConstraint {
  const char* PrimaryKey;
  const char* ForeignKey;
};

// Entry n belongs to row n of kInfo, so a table inserted in one array must be inserted at the same
// place in the other, and the numeric subscripts there adjusted. Composite foreign keys rely on
// the parent's primary key: TM_PORT_CHARGE_ITEM refers to PORT_UID and SHEET_UID together, the
// pair that is the key of TM_PORT_ITEM. The last entry is empty because HISTORY_ID declares
// PRIMARY KEY AUTOINCREMENT in its column definition, and SQLite rejects a second primary key on
// the same table.
const TtmConstraint kConstraints[kTableCount] = {
    {"PK_TM_WORKBOOK_LOG       PRIMARY KEY (LOG_INDEX ASC)", ""},
    {"PK_TM_SHEET              PRIMARY KEY (SHEET_UID ASC)", ""},
    {"PK_TM_VESSEL_SECTION     PRIMARY KEY (SHEET_UID ASC)", "FK_TM_VESSEL_SECTION     FOREIGN KEY (SHEET_UID)                                            REFERENCES TM_SHEET         (SHEET_UID)          "},
    {"PK_TM_LOADABLE_QUANTITY  PRIMARY KEY (SHEET_UID ASC)", "FK_TM_LOADABLE_QUANTITY  FOREIGN KEY (SHEET_UID)                                            REFERENCES TM_SHEET         (SHEET_UID)          "},
    {"PK_TM_CARGO_ITEM         PRIMARY KEY (CARGO_UID ASC,         SHEET_UID ASC)", "FK_TM_CARGO_ITEM         FOREIGN KEY (SHEET_UID)                                            REFERENCES TM_SHEET         (SHEET_UID)          "},
    {"PK_TM_PORT_ITEM          PRIMARY KEY (PORT_UID ASC,          SHEET_UID ASC)", "FK_TM_PORT_ITEM          FOREIGN KEY (SHEET_UID)                                            REFERENCES TM_SHEET         (SHEET_UID)          "},
    {"PK_TM_OTHER_EXPENSE_ITEM PRIMARY KEY (OTHER_EXPENSE_UID ASC, SHEET_UID ASC)", "FK_TM_OTHER_EXPENSE_ITEM FOREIGN KEY (SHEET_UID)                                            REFERENCES TM_SHEET         (SHEET_UID)          "},
    {"PK_TM_PORT_CHARGE_ITEM   PRIMARY KEY (PORT_CHARGE_UID ASC,   PORT_UID ASC,   SHEET_UID ASC)", "FK_TM_PORT_CHARGE_ITEM   FOREIGN KEY (PORT_UID,              SHEET_UID)                     REFERENCES TM_PORT_ITEM     (PORT_UID, SHEET_UID)"},
    {"PK_TM_WORKBOOK_INFO      PRIMARY KEY (FILE_NAME ASC)", ""},
    {"PK_TM_SHEET_INFO         PRIMARY KEY (FILE_NAME ASC,         SHEET_UID ASC)", "FK_TM_SHEET_INFO         FOREIGN KEY (FILE_NAME)                                            REFERENCES TM_WORKBOOK_INFO (FILE_NAME)          "},
    {"PK_TM_SHEET              PRIMARY KEY (SHEET_UID ASC)", ""},
    {"", ""},
};

// The single lookup behind the accessors below. The reference stays valid for the whole run
// because the array is static.
const TtmTableInfo& Info(TtmeTableNameType ATable) {
  // Rows must follow the order of the TtmeTableNameType values, since the value is the subscript.
  // An extra row would not compile, but a missing one would leave the tail zero-filled with null
  // names. The order also puts a referenced table before those that refer to it: TM_SHEET is row
  // 1, TM_PORT_ITEM row 5 and TM_PORT_CHARGE_ITEM row 7, so walking upwards visits parents first.
  static const TtmTableInfo kInfo[kTableCount] = {
      {"TM_WORKBOOK_LOG", 1, "LOG_INDEX", "", kWorkBookLogLeading, kWorkBookLogData,
       kConstraints[0].PrimaryKey, kConstraints[0].ForeignKey},
      {"TM_SHEET", 1, "SHEET_UID", "SHEET_INDEX", kSheetLeading, kSheetData,
       kConstraints[1].PrimaryKey, kConstraints[1].ForeignKey},
      {"TM_VESSEL_SECTION", 1, "SHEET_UID", "", kVesselSectionLeading, kVesselSectionData,
       kConstraints[2].PrimaryKey, kConstraints[2].ForeignKey},
      {"TM_LOADABLE_QUANTITY", 1, "SHEET_UID", "", kLoadableQuantityLeading, kLoadableQuantityData,
       kConstraints[3].PrimaryKey, kConstraints[3].ForeignKey},
      {"TM_CARGO_ITEM", 1, "CARGO_UID", "CARGO_INDEX", kCargoItemLeading, kCargoItemData,
       kConstraints[4].PrimaryKey, kConstraints[4].ForeignKey},
      {"TM_PORT_ITEM", 1, "PORT_UID", "PORT_INDEX", kPortItemLeading, kPortItemData,
       kConstraints[5].PrimaryKey, kConstraints[5].ForeignKey},
      {"TM_OTHER_EXPENSE_ITEM", 1, "OTHER_EXPENSE_UID", "OTHER_EXPENSE_INDEX",
       kOtherExpenseItemLeading, kOtherExpenseItemData, kConstraints[6].PrimaryKey,
       kConstraints[6].ForeignKey},
      {"TM_PORT_CHARGE_ITEM", 1, "PORT_CHARGE_UID", "PORT_CHARGE_INDEX", kPortChargeItemLeading,
       kPortChargeItemData, kConstraints[7].PrimaryKey, kConstraints[7].ForeignKey},
      {"TM_WORKBOOK_INFO", 2, "FILE_NAME", "", kWorkBookInfoLeading, kWorkBookInfoData,
       kConstraints[8].PrimaryKey, kConstraints[8].ForeignKey},
      {"TM_SHEET_INFO", 2, "SHEET_UID", "SHEET_INDEX", kSheetInfoLeading, kSheetInfoData,
       kConstraints[9].PrimaryKey, kConstraints[9].ForeignKey},
      {"TM_SHEET", 3, "SHEET_UID", "SHEET_INDEX", kSheetThumbLeading, kSheetThumbData,
       kConstraints[10].PrimaryKey, kConstraints[10].ForeignKey},
      {"TM_HISTORY", 4, "HISTORY_ID", "", kHistoryLeading, kHistoryData,
       kConstraints[11].PrimaryKey, kConstraints[11].ForeignKey},
  };
  // There is no range check, so ATable must be a real table value; an integer cast to the enum has
  // to be checked by the caller beforehand.
  return kInfo[static_cast<int>(ATable)];
}

}  // namespace

// Returns TM_SHEET for both tmeTntSheet and tmeTntSheetThumb. The name therefore can't be turned
// back into a table value without knowing the group, and the two tables can't exist in the same
// database.
QString TableName(TtmeTableNameType ATable) { return QLatin1String(Info(ATable).Name); }

// Gives 1 for the eight workbook tables, 2 for the two info tables, 3 for the sheet summary and 4
// for the history.
int TableGroup(TtmeTableNameType ATable) { return Info(ATable).Group; }

// Yields the first and last table of a group, both inclusive, for callers that loop over the enum
// values. This works only while the tables of a group are consecutive in the enum; a new table
// must be placed inside its group's run, or the ends here moved.
bool GroupRange(int AGroup, TtmeTableNameType& AFirst, TtmeTableNameType& ALast) {
  switch (AGroup) {
    case kGroupWorkBook:
      AFirst = TtmeTableNameType::tmeTntWorkBookLog;
      ALast = TtmeTableNameType::tmeTntPortChargeItem;
      return true;
    case kGroupThumb:
      AFirst = TtmeTableNameType::tmeTntWorkBookInfo;
      ALast = TtmeTableNameType::tmeTntSheetInfo;
      return true;
    case kGroupSheetSummary:
      // A group of one table: first and last are equal, so an inclusive loop runs once.
      AFirst = ALast = TtmeTableNameType::tmeTntSheetThumb;
      return true;
    case kGroupHistory:
      AFirst = ALast = TtmeTableNameType::tmeTntHistory;
      return true;
    default:
      // Both output arguments are left as they were, so the caller must test the result before
      // using them.
      return false;
  }
}

// For TM_SHEET_INFO this is SHEET_UID, although the primary key also has FILE_NAME; the same sheet
// may be listed under two files, and a query for one of them needs both columns.
QString KeyColumn(TtmeTableNameType ATable) { return QLatin1String(Info(ATable).KeyColumn); }

// An empty string means that the table has no index column.
QString IndexColumn(TtmeTableNameType ATable) { return QLatin1String(Info(ATable).IndexColumn); }

// The span views static data, so it may be kept and iterated without copying.
std::span<const TtmSQLColumn> LeadingColumns(TtmeTableNameType ATable) {
  return Info(ATable).Leading;
}

std::span<const TtmSQLColumn> DataColumns(TtmeTableNameType ATable) { return Info(ATable).Data; }

// Returns what one revision adds by itself, not the running total. To get all columns of a sheet
// at 3169, a caller needs the leading and data lists, then the result for 3151, then that for
// 3169. Only the sheet and port tables have additions; the summary table tmeTntSheetThumb gets
// none even though it is also called TM_SHEET.
std::span<const TtmSQLColumn> RevisionColumns(TtmeTableNameType ATable, int ASubVersion) {
  if (ATable == TtmeTableNameType::tmeTntSheet) {
    switch (ASubVersion) {
      case kSubVersion3151: return kSheet3151;
      case kSubVersion3169: return kSheet3169;
      case kSubVersion3210: return kSheet3210;
      default: break;
    }
  } else if (ATable == TtmeTableNameType::tmeTntPortItem) {
    // No case for 3210, so the port table falls through to the empty result for that revision.
    switch (ASubVersion) {
      case kSubVersion3151: return kPortItem3151;
      case kSubVersion3169: return kPortItem3169;
      default: break;
    }
  }
  // Reached for tables without additions and for sub-versions that add nothing, revision 3100 and
  // unknown codes included. An empty span lets callers loop without a special case, but it does
  // not tell an unknown code from a known one.
  return {};
}

// Empty for TM_HISTORY, so the caller must leave out the whole constraint, its keyword and
// separating comma included, when there is no text.
QString PrimaryKeyConstraint(TtmeTableNameType ATable) {
  return QLatin1String(Info(ATable).PrimaryKey);
}

// Empty for the workbook log, both TM_SHEET tables, TM_WORKBOOK_INFO and TM_HISTORY, and needs the
// same check as the primary key text.
QString ForeignKeyConstraint(TtmeTableNameType ATable) {
  return QLatin1String(Info(ATable).ForeignKey);
}

}  // namespace tmSQLDBTables_V3100
