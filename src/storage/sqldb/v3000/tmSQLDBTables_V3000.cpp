/*
 * Holds the fixed description of the schema's eight tables and answers questions about it by table
 * value. Each table has a constant array of columns, and its row in kTables joins that array to
 * the table's name, sort order and key clauses. The public functions go through Find, which uses
 * the enumeration value as the index of the row, and give an empty text or span when there is no
 * such row. The data never changes at run time, so the functions need no set-up and no order of
 * calls.
 */
#include "storage/sqldb/v3000/tmSQLDBTables_V3000.h"

namespace tmSQLDBTables_V3000 {

namespace {

// USER_LOG
const TtmSQLColumn kWorkBookLog[] = {
    {"SEQ_ID", " INTEGER NOT NULL"},
    {"USER_ID", " TEXT NULL"},
    {"TYPE_CD", " TEXT NULL"},
    {"COMMIT_DTM", " REAL NULL"},
};

// Vessel_Manager
const TtmSQLColumn kSheet[] = {
    {"SHEET_IDX", " INTEGER NOT NULL"},
    {"SHEET_ORD", " INTEGER NULL"},
    {"TITLE_NM", " TEXT NULL"},
    {"SYNC_CARGO_PORT", " TEXT NULL"},
    {"CREA_USR_ID", " TEXT NULL"},
    {"CREA_DTM", " REAL NULL"},
    {"UPT_USR_ID", " TEXT NULL"},
    {"UPT_DTM", " REAL NULL"},
    {"ANTIPIRACY", " INTEGER NULL DEFAULT 0"},
    {"RMRK", " TEXT NULL"},
    {"SHEET_GB", " TEXT NULL"},
    {"SECA_GB", " TEXT NULL"},
    {"SHOWFULLCOUNTRYNM", " TEXT NULL"},
    {"TALLYMAR_VERSION", " INTEGER NULL DEFAULT 0"},
    {"BUNKER_FO_CHECK", " TEXT NULL"},
    {"BUNKER_DO_CHECK", " TEXT NULL"},
    {"BUNKER_LSFO_CHECK", " TEXT NULL"},
    {"BUNKER_LSDO_CHECK", " TEXT NULL"},
    {"VESSEL_ID", " INTEGER NULL"},
    {"VESSEL_MV", " TEXT NULL"},
    {"VESSEL_MV_ID_Temp", " TEXT NULL"},
    {"VESSEL_TYPE", " TEXT NULL"},
    {"VESSEL_DWT", " REAL NULL DEFAULT 0"},
    {"VESSEL_DRAFT", " REAL NULL DEFAULT 0"},
    {"SPEED_TYPE", " TEXT NULL"},
    {"FULL_SPD_BALLAST", " REAL NULL DEFAULT 0"},
    {"FULL_SPD_LADEN", " REAL NULL DEFAULT 0"},
    {"ECO_SPD_BALLAST", " REAL NULL DEFAULT 0"},
    {"ECO_SPD_LADEN", " REAL NULL DEFAULT 0"},
    {"FO_TYPE", " TEXT NULL"},
    {"FO_IDLE", " REAL NULL DEFAULT 0"},
    {"FO_WORK", " REAL NULL DEFAULT 0"},
    {"FO_BALLAST", " REAL NULL DEFAULT 0"},
    {"FO_LADEN", " REAL NULL DEFAULT 0"},
    {"DO_TYPE", " TEXT NULL"},
    {"DO_IDLE", " REAL NULL DEFAULT 0"},
    {"DO_WORK", " REAL NULL DEFAULT 0"},
    {"DO_SEA", " REAL NULL DEFAULT 0"},
    {"LS_FO_TYPE", " TEXT NULL"},
    {"LS_FO_IDLE", " REAL NULL DEFAULT 0"},
    {"LS_FO_WORK", " REAL NULL DEFAULT 0"},
    {"LS_FO_BALLAST", " REAL NULL DEFAULT 0"},
    {"LS_FO_LADEN", " REAL NULL DEFAULT 0"},
    {"LS_DO_TYPE", " TEXT NULL"},
    {"LS_DO_IDLE", " REAL NULL DEFAULT 0"},
    {"LS_DO_WORK", " REAL NULL DEFAULT 0"},
    {"LS_DO_SEA", " REAL NULL DEFAULT 0"},
    {"ECO_FO_TYPE", " TEXT NULL"},
    {"ECO_FO_IDLE", " REAL NULL DEFAULT 0"},
    {"ECO_FO_WORK", " REAL NULL DEFAULT 0"},
    {"ECO_FO_BALLAST", " REAL NULL DEFAULT 0"},
    {"ECO_FO_LADEN", " REAL NULL DEFAULT 0"},
    {"ECO_DO_TYPE", " TEXT NULL"},
    {"ECO_DO_IDLE", " REAL NULL DEFAULT 0"},
    {"ECO_DO_WORK", " REAL NULL DEFAULT 0"},
    {"ECO_DO_SEA", " REAL NULL DEFAULT 0"},
    {"ECO_LS_FO_TYPE", " TEXT NULL"},
    {"ECO_LS_FO_IDLE", " REAL NULL DEFAULT 0"},
    {"ECO_LS_FO_WORK", " REAL NULL DEFAULT 0"},
    {"ECO_LS_FO_BALLAST", " REAL NULL DEFAULT 0"},
    {"ECO_LS_FO_LADEN", " REAL NULL DEFAULT 0"},
    {"ECO_LS_DO_TYPE", " TEXT NULL"},
    {"ECO_LS_DO_IDLE", " REAL NULL DEFAULT 0"},
    {"ECO_LS_DO_WORK", " REAL NULL DEFAULT 0"},
    {"ECO_LS_DO_SEA", " REAL NULL DEFAULT 0"},
    {"TIMEZONEIDX", " INTEGER NULL"},
    {"XML_Data", " BLOB NULL"},
    {"ILOHC", " REAL NULL DEFAULT 0"},
    {"BAL_BONUS", " REAL NULL DEFAULT 0"},
    {"ROUT_SERV", " REAL NULL DEFAULT 0"},
    {"BRKG_LUMPSUM", " REAL NULL DEFAULT 0"},
    {"BRKG_RATE", " REAL NULL DEFAULT 0"},
    {"BRKG_GB", " TEXT NULL"},
    {"CEV_LUMPSUM", " REAL NULL DEFAULT 0"},
    {"CEV_GB", " TEXT NULL"},
    {"CEV_CALC", " REAL NULL DEFAULT 0"},
    {"FO_PRICE", " REAL NULL DEFAULT 0"},
    {"DO_PRICE", " REAL NULL DEFAULT 0"},
    {"LSFO_PRICE", " REAL NULL DEFAULT 0"},
    {"LSDO_PRICE", " REAL NULL DEFAULT 0"},
    {"BUNKER_AVERAGE_GB", " TEXT NULL"},
    {"START_FO_QTY", " REAL NULL DEFAULT 0"},
    {"START_FO_PRICE", " REAL NULL DEFAULT 0"},
    {"START_DO_QTY", " REAL NULL DEFAULT 0"},
    {"START_DO_PRICE", " REAL NULL DEFAULT 0"},
    {"START_LSFO_QTY", " REAL NULL DEFAULT 0"},
    {"START_LSFO_PRICE", " REAL NULL DEFAULT 0"},
    {"START_LSDO_QTY", " REAL NULL DEFAULT 0"},
    {"START_LSDO_PRICE", " REAL NULL DEFAULT 0"},
    {"DAILY_HIRE", " REAL NULL DEFAULT 0"},
    {"HADD_COMM", " REAL NULL DEFAULT 0"},
    {"RESULT_HIRE", " REAL NULL DEFAULT 0"},
    {"RESULT_CBASE", " REAL NULL DEFAULT 0"},
    {"PROFIT_LOSS", " REAL NULL DEFAULT 0"},
    {"Rhumbline_GB", " TEXT NULL"},
    {"Rhumbline_turning_point", " INTEGER NULL DEFAULT 0"},
    {"DEPARTMENT", " TEXT NULL"},
    {"PRIVACY_TITLE", " TEXT NULL"},
    {"AUTHOR", " TEXT NULL"},
    {"COMPANYNAME", " TEXT NULL"},
    {"PHONE", " TEXT NULL"},
    {"EMAIL", " TEXT NULL"},
    {"FAX", " TEXT NULL"},
};

// LOADABLE_QUANTITY
const TtmSQLColumn kLoadableQuantity[] = {
    {"Sheet_idx", " INTEGER NOT NULL"},
    {"MTLoadableQtyUse", " TEXT NULL"},
    {"BaleUse", " TEXT NULL"},
    {"GBGrainQty", " REAL NULL DEFAULT 0"},
    {"GBBaleQty", " REAL NULL DEFAULT 0"},
    {"GBUnitCBF", " TEXT NULL"},
    {"GBSFQty", " REAL NULL DEFAULT 0"},
    {"SFUnitCBF", " TEXT NULL"},
    {"GBGrainBaleQty", " REAL NULL DEFAULT 0"},
    {"QTUnitCBF", " TEXT NULL"},
    {"MTDWT", " REAL NULL DEFAULT 0"},
    {"MTROBQty", " REAL NULL DEFAULT 0"},
    {"MTUpmpBallastQty", " REAL NULL DEFAULT 0"},
    {"MTFWQty", " REAL NULL DEFAULT 0"},
    {"MTSHQty", " REAL NULL DEFAULT 0"},
    {"MTConstant", " REAL NULL DEFAULT 0"},
    {"MTOthers", " REAL NULL DEFAULT 0"},
    {"MTTotalLoss", " REAL NULL DEFAULT 0"},
    {"MTLoadableQty", " REAL NULL DEFAULT 0"},
    {"LPDraftQty", " REAL NULL DEFAULT 0"},
    {"LPLoadingPortDraftUnitF", " TEXT NULL"},
    {"DPLPDraftQty", " REAL NULL DEFAULT 0"},
    {"DPLoadingPortDraftUnitF", " TEXT NULL"},
    {"LPTPCTPIQty", " REAL NULL DEFAULT 0"},
    {"LPTPIUse", " TEXT NULL"},
    {"LPDraftLossQty", " REAL NULL DEFAULT 0"},
    {"LPLoadableQty", " REAL NULL DEFAULT 0"},
    {"DPDPDraftQty", " REAL NULL DEFAULT 0"},
    {"DPDischgPortDraftUnitF", " TEXT NULL"},
    {"DPTPCTPIQty", " REAL NULL DEFAULT 0"},
    {"DPTPIUse", " TEXT NULL"},
    {"DPLossDraftQty", " REAL NULL DEFAULT 0"},
    {"DPLoadableQty", " REAL NULL DEFAULT 0"},
    {"LPVesselDraft", " REAL NULL DEFAULT 0"},
    {"VesselDraftUnitF", " TEXT NULL"},
    {"DPBunkerConsumption", " REAL NULL DEFAULT 0"},
    {"DPFWConsumption", " REAL NULL DEFAULT 0"},
    {"DPSeaDays", " REAL NULL DEFAULT 0"},
    {"DPConsumQty", " REAL NULL DEFAULT 0"},
};

// CARGO_REVENUE
const TtmSQLColumn kCargoItem[] = {
    {"SHEET_IDX", " INTEGER NOT NULL"},
    {"CARGO_ID", " INTEGER NOT NULL"},
    {"CARGO_ORDER", " INTEGER NULL"},
    {"ACCOUNT_NM", " TEXT NULL"},
    {"CARGO_NM", " TEXT NULL"},
    {"CARGO_LP", " TEXT NULL"},
    {"CARGO_LP_COORD_TZ", " REAL NULL"},
    {"CARGO_DP", " TEXT NULL"},
    {"CARGO_DP_COORD_TZ", " REAL NULL"},
    {"CARGO_QTY", " REAL NULL DEFAULT 0"},
    {"CARGO_QTY_UNIT", " TEXT NULL"},
    {"CARGO_FRT", " REAL NULL DEFAULT 0"},
    {"CARGO_TERM", " TEXT NULL"},
    {"CARGO_RVN", " REAL NULL DEFAULT 0"},
    {"CARGO_ADD_COMM", " REAL NULL DEFAULT 0"},
    {"CARGO_ADD_COMM_VAL", " REAL NULL DEFAULT 0"},
    {"CARGO_BRKG", " REAL NULL DEFAULT 0"},
    {"CARGO_BRKG_VAL", " REAL NULL DEFAULT 0"},
    {"CARGO_FRT_TAX", " REAL NULL DEFAULT 0"},
    {"CARGO_FRT_TAX_VAL", " REAL NULL DEFAULT 0"},
    {"CARGO_EXP_GB", " TEXT NULL"},
    {"LINER_TERMS", " REAL NULL DEFAULT 0"},
    {"LINER_TERMS_GB", " TEXT NULL"},
    {"LINER_TERMS_LP", " REAL NULL DEFAULT 0"},
    {"LINER_TERMS_DP", " REAL NULL DEFAULT 0"},
};

// PORT_ROTATION
const TtmSQLColumn kPortItem[] = {
    {"SHEET_IDX", " INTEGER NOT NULL"},
    {"PORT_ID", " INTEGER NOT NULL"},
    {"PORT_ORD", " INTEGER NULL"},
    {"PORT_TYPE", " TEXT NULL"},
    {"CARGO_NO", " INTEGER NULL DEFAULT 0"},
    {"PORT_CRDN", " TEXT NULL"},
    {"COORD_TZ", " REAL NULL"},
    {"PASSING_PORT", " TEXT NULL"},
    {"ROUTING_POINT_YN", " TEXT NULL"},
    {"PORT_SECA_YN", " TEXT NULL"},
    {"PORT_DIST_ORG", " REAL NULL DEFAULT 0"},
    {"PORT_DIST", " REAL NULL DEFAULT 0"},
    {"PORT_SECA_DIST_ORG", " REAL NULL DEFAULT 0"},
    {"PORT_SECA_DIST", " REAL NULL DEFAULT 0"},
    {"PORT_WF", " REAL NULL DEFAULT 0"},
    {"PORT_SPD", " REAL NULL DEFAULT 0"},
    {"PORT_SEA", " REAL NULL DEFAULT 0"},
    {"PORT_I", " REAL NULL DEFAULT 0"},
    {"PORT_W", " REAL NULL DEFAULT 0"},
    {"LD_RATE_USER", " TEXT NULL"},
    {"PORT_DEM", " REAL NULL DEFAULT 0"},
    {"PORT_DES", " REAL NULL DEFAULT 0"},
    {"PORT_ARVGMT", " REAL NULL"},
    {"PORT_ARVGAP", " REAL NULL"},
    {"PORT_ARV_FLAG", " INTEGER NULL DEFAULT 0"},
    {"PORT_DPTGMT", " REAL NULL"},
    {"PORT_DPTGAP", " REAL NULL"},
    {"PORT_DPT_FLAG", " INTEGER NULL DEFAULT 0"},
    {"FO_ARV", " REAL NULL DEFAULT 0"},
    {"FO_UP", " REAL NULL DEFAULT 0"},
    {"FO_QTY", " REAL NULL DEFAULT 0"},
    {"FO_DEP", " REAL NULL DEFAULT 0"},
    {"DO_ARV", " REAL NULL DEFAULT 0"},
    {"DO_UP", " REAL NULL DEFAULT 0"},
    {"DO_QTY", " REAL NULL DEFAULT 0"},
    {"DO_DEP", " REAL NULL DEFAULT 0"},
    {"LSFO_ARV", " REAL NULL DEFAULT 0"},
    {"LSFO_UP", " REAL NULL DEFAULT 0"},
    {"LSFO_QTY", " REAL NULL DEFAULT 0"},
    {"LSFO_DEP", " REAL NULL DEFAULT 0"},
    {"LSDO_ARV", " REAL NULL DEFAULT 0"},
    {"LSDO_UP", " REAL NULL DEFAULT 0"},
    {"LSDO_QTY", " REAL NULL DEFAULT 0"},
    {"LSDO_DEP", " REAL NULL DEFAULT 0"},
    {"CARGO_QTY", " REAL NULL DEFAULT 0"},
    {"DEM_RATE", " REAL NULL DEFAULT 0"},
    {"DES_RATE", " REAL NULL DEFAULT 0"},
    {"LD_DHD", " TEXT NULL"},
    {"LD_TERMS", " TEXT NULL"},
    {"LD_RATE_RMRK", " TEXT NULL"},
    {"PORT_TIME_GB", " TEXT NULL"},
    {"LD_ACT_RATE", " REAL NULL DEFAULT 0"},
    {"LD_RATE", " REAL NULL DEFAULT 0"},
    {"LD_ACT_DAY", " REAL NULL DEFAULT 0"},
    {"HDPS", " REAL NULL DEFAULT 0"},
    {"HUSED", " REAL NULL DEFAULT 0"},
    {"UUOTHER", " REAL NULL DEFAULT 0"},
    {"WTNC", " REAL NULL DEFAULT 0"},
    {"APPLY_PORTW", " TEXT NULL"},
    {"APIM", " REAL NULL DEFAULT 0"},
    {"APPLY_PORTI", " TEXT NULL"},
    {"ETTBC", " REAL NULL DEFAULT 0"},
    {"APPLY_DEMDES", " TEXT NULL"},
    {"PORT_CHRG", " REAL NULL DEFAULT 0"},
    {"PORT_CHRGL", " REAL NULL DEFAULT 0"},
    {"PORT_CHRGD", " REAL NULL DEFAULT 0"},
    {"PORT_CHARGE_GB", " TEXT NULL"},
};

// OTHER_EXP
const TtmSQLColumn kOtherExpenseItem[] = {
    {"SHEET_IDX", " INTEGER NOT NULL"},
    {"OTHER_EXP_ID", " INTEGER NOT NULL"},
    {"Caption", " TEXT NULL"},
    {"Cost", " REAL NULL"},
};

// port_ITEM_charge
const TtmSQLColumn kPortChargeItem[] = {
    {"SHEET_IDX", " INTEGER NOT NULL"},
    {"PORT_ID", " INTEGER NOT NULL"},
    {"SEQ_ID", " INTEGER NOT NULL"},
    {"ITEM", " TEXT NULL"},
    {"COST", " REAL NULL"},
};

// port_charge
const TtmSQLColumn kPortCharge[] = {
    {"SHEET_IDX", " INTEGER NOT NULL"},
    {"PORT_ID", " INTEGER NOT NULL"},
    {"PILOT", " REAL NULL"},
    {"TUGGAGE", " REAL NULL"},
    {"DOCKAGE", " REAL NULL"},
    {"PORT_DUE", " REAL NULL"},
    {"OTHER", " REAL NULL"},
};

// One row of the catalogue. No field repeats the enumeration value, so a row is tied to its table
// by position alone, and two swapped rows would give one table the statements of the other. The
// rows are filled by position as well: the first three fields are all plain texts, as are the last
// two, and the compiler does not notice when neighbours are exchanged.
struct TtmTable {
  // The spelling that goes into the statements. SQLite ignores letter case in table names, so the
  // summary query can write VESSEL_MANAGER for the table that is called Vessel_Manager here.
  const char* Name;
  // This column need not be unique in the whole table. CARGO_ID, PORT_ID and OTHER_EXP_ID count
  // within a sheet, and SEQ_ID of port_ITEM_charge within one port of a sheet, so a row is found
  // only by the full primary key. For the log, the sheet table and LOADABLE_QUANTITY the identity
  // is the full key.
  const char* Identity;
  // In the tables below the sheet the list starts with the sheet index, which keeps the rows of a
  // sheet together. The order columns may be NULL or repeated, so the identity comes last to
  // settle ties: two cargoes of one sheet that both have CARGO_ORDER 2, with CARGO_ID 9 and 5, are
  // read as 5 and then 9 every time.
  const char* OrderBy;
  // A view of one of the constant arrays above, which live as long as the program. The length is
  // taken from the array, so a column added there reaches the SELECT, INSERT, CREATE and ALTER
  // texts without another change here, provided it stands after the leading ones.
  std::span<const TtmSQLColumn> Columns;
  // How many entries at the front of Columns are leading: the key columns, and the order column
  // where the table has one. CARGO_REVENUE has 3 (SHEET_IDX, CARGO_ID, CARGO_ORDER), so its data
  // starts at ACCOUNT_NM. The count must not exceed the length of the array, because the span
  // functions that use it do not check. It has to be raised when a key or order column is put in
  // front.
  int LeadingCount;
  // Starts with the name of the constraint. Where the key is a single INTEGER column, as in the
  // first three tables, SQLite uses that column as the row number itself.
  const char* PrimaryKey;
  // Four tables refer to the sheet table, and the two port charge tables refer to PORT_ROTATION by
  // port and sheet together, the same pair that forms its primary key. A parent always has a lower
  // enumeration value than its children, so ascending order suits creating and filling, and
  // descending order suits emptying.
  const char* ForeignKey;
};

// In the order of the enumeration. The blanks inside the ORDER BY lists and the key
// clauses are part of the stored texts.
const TtmTable kTables[kTableCount] = {
    {"USER_LOG", "SEQ_ID", "SEQ_ID", kWorkBookLog, 1,
     "PK_USER_LOG          PRIMARY KEY (SEQ_ID ASC)", ""},
    {"Vessel_Manager", "SHEET_IDX", "SHEET_ORD, SHEET_IDX", kSheet, 2,
     "PK_Vessel_Manager    PRIMARY KEY (SHEET_IDX ASC)", ""},
    {"LOADABLE_QUANTITY", "Sheet_idx", "Sheet_idx", kLoadableQuantity, 1,
     "PK_LOADABLE_QUANTITY PRIMARY KEY (Sheet_idx ASC)",
     "FK_LOADABLE_QUANTITY FOREIGN KEY (Sheet_idx) REFERENCES Vessel_Manager (SHEET_IDX)"},
    {"CARGO_REVENUE", "CARGO_ID", "SHEET_IDX, CARGO_ORDER,  CARGO_ID", kCargoItem, 3,
     "PK_CARGO_REVENUE     PRIMARY KEY (CARGO_ID ASC,     SHEET_IDX ASC)",
     "FK_CARGO_REVENUE FOREIGN KEY (SHEET_IDX) REFERENCES Vessel_Manager (SHEET_IDX)"},
    {"PORT_ROTATION", "PORT_ID", "SHEET_IDX, PORT_ORD,     PORT_ID", kPortItem, 3,
     "PK_PORT_ROTATION     PRIMARY KEY (PORT_ID ASC,      SHEET_IDX ASC)",
     "FK_PORT_ROTATION FOREIGN KEY (SHEET_IDX) REFERENCES Vessel_Manager (SHEET_IDX)"},
    {"OTHER_EXP", "OTHER_EXP_ID", "SHEET_IDX, OTHER_EXP_ID", kOtherExpenseItem, 2,
     "PK_OTHER_EXP         PRIMARY KEY (OTHER_EXP_ID ASC, SHEET_IDX ASC)",
     "FK_OTHER_EXP FOREIGN KEY (SHEET_IDX) REFERENCES Vessel_Manager (SHEET_IDX)"},
    {"port_ITEM_charge", "SEQ_ID", "SHEET_IDX, PORT_ID,      SEQ_ID", kPortChargeItem, 3,
     "PK_port_ITEM_charge  PRIMARY KEY (SEQ_ID ASC,       PORT_ID ASC,    SHEET_IDX ASC)",
     "FK_port_ITEM_charge FOREIGN KEY (PORT_ID, SHEET_IDX) REFERENCES PORT_ROTATION (PORT_ID, "
     "SHEET_IDX)"},
    {"port_charge", "PORT_ID", "SHEET_IDX, PORT_ID", kPortCharge, 2,
     "PK_port_charge       PRIMARY KEY (PORT_ID ASC,      SHEET_IDX ASC)",
     "FK_port_charge FOREIGN KEY (PORT_ID, SHEET_IDX) REFERENCES PORT_ROTATION (PORT_ID, "
     "SHEET_IDX)"},
};

// Gives the row for a table value, or null for a value outside the enumeration, which every caller
// has to test. The row belongs to the constant array and must not be freed. For example
// tmeTntPortItem has the value 4 and finds the fifth row, PORT_ROTATION. A new table therefore
// needs its row at the same position as its enumeration value; a row left out at the end would
// still compile and leave an entry with null texts and no columns.
const TtmTable* Find(TtmeTableNameType ATable) {
  return IsTable(ATable) ? &kTables[int(ATable)] : nullptr;
}

}  // namespace

// Both limits are needed because a number cast to the enumeration can be anything: 0 to 7 pass, -1
// and 8 do not. The upper limit is kTableCount and not the last enumeration value, so a ninth
// table is refused until that constant is raised. The log passes too, although it lies before
// kFirstTable.
bool IsTable(TtmeTableNameType ATable) { return int(ATable) >= 0 && int(ATable) < kTableCount; }

// An unknown table gives an empty text, which would leave a gap in a statement; the generators ask
// IsTable first for that reason.
QString TableName(TtmeTableNameType ATable) {
  const TtmTable* table = Find(ATable);
  return table ? QString::fromLatin1(table->Name) : QString();
}

// Gives the bare column name, for example SEQ_ID for port_ITEM_charge. The port and sheet that
// complete the key have to be taken from the row's other leading columns.
QString IdentityColumn(TtmeTableNameType ATable) {
  const TtmTable* table = Find(ATable);
  return table ? QString::fromLatin1(table->Identity) : QString();
}

// The words ORDER BY are not part of the text; the SELECT generator puts them in front. It does so
// without testing for an empty list, so each row of the catalogue needs one.
QString OrderByList(TtmeTableNameType ATable) {
  const TtmTable* table = Find(ATable);
  return table ? QString::fromLatin1(table->OrderBy) : QString();
}

// Gives a view into the catalogue, not a copy, so the result may be kept for as long as the
// program runs. For PORT_ROTATION it holds SHEET_IDX, PORT_ID and PORT_ORD.
std::span<const TtmSQLColumn> LeadingColumns(TtmeTableNameType ATable) {
  const TtmTable* table = Find(ATable);
  return table ? table->Columns.first(std::size_t(table->LeadingCount))
               : std::span<const TtmSQLColumn>();
}

// Gives what LeadingColumns leaves over, so that walking first one and then the other meets each
// column once in array order: for USER_LOG 1 and then 3 columns. Data columns are all declared
// NULL, and a new one must be too, or have a default that is not NULL, because SQLite refuses to
// add any other column to an existing table. Rows already there then read the default, 0 for
// CARGO_QTY, or NULL where none is declared, as for CARGO_NM.
std::span<const TtmSQLColumn> DataColumns(TtmeTableNameType ATable) {
  const TtmTable* table = Find(ATable);
  return table ? table->Columns.subspan(std::size_t(table->LeadingCount))
               : std::span<const TtmSQLColumn>();
}

// For OTHER_EXP the text is PK_OTHER_EXP, blanks, and PRIMARY KEY (OTHER_EXP_ID ASC, SHEET_IDX
// ASC). The create script adds it without a test, so each table of the catalogue must have one.
QString PrimaryKeyClause(TtmeTableNameType ATable) {
  const TtmTable* table = Find(ATable);
  return table ? QString::fromLatin1(table->PrimaryKey) : QString();
}

// An empty text has two meanings here, a table without a parent or an unknown table; only IsTable
// tells them apart. The create script leaves out the whole second constraint when the text is
// empty, since the word CONSTRAINT with nothing after it would be a syntax error.
QString ForeignKeyClause(TtmeTableNameType ATable) {
  const TtmTable* table = Find(ATable);
  return table ? QString::fromLatin1(table->ForeignKey) : QString();
}

}  // namespace tmSQLDBTables_V3000
