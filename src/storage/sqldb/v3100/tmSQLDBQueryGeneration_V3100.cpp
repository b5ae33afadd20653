/*
 * Builds the SQL text for the tables of schema 3100: INSERT, SELECT and DELETE statements, and the
 * statement that trims the history. The entry points at the end pick a generator object for the
 * sub-version code, let it fill a column list (and for INSERT a matching parameter list), and wrap
 * the lists in a statement. Each revision class first runs its parent's method and then appends
 * its own columns, so the blocks come out as leading columns, data columns and one block per later
 * revision. The lists are strings handed by reference through the whole chain, and they must start
 * empty.
 */
#include "storage/sqldb/v3100/tmSQLDBQueryGeneration_V3100.h"

using V3100Table = tmSQLDBTables_V3100::TtmeTableNameType;
using V3100Column = tmSQLDBTables_V3100::TtmSQLColumn;

namespace {

// Extends both lists in the same loop pass, so the n-th column name and the n-th parameter belong
// together. Starting from empty lists, columns A and B give "A , B" and " :A ,  :B". An empty span
// leaves both lists as they were.
void AppendInsertColumns(QString& AColumnQuery, QString& AValueQuery,
                         std::span<const V3100Column> AColumns) {
  for (const V3100Column& column : AColumns) {
    const QLatin1String name(column.Name);
    // The test looks at the text gathered so far and not at the loop position, because the list
    // may already hold the columns of a parent class. A test for the first pass would lose the
    // comma between two blocks.
    if (!AColumnQuery.isEmpty()) AColumnQuery += QLatin1String(" , ");
    AColumnQuery += name;
    if (!AValueQuery.isEmpty()) AValueQuery += QLatin1String(" , ");
    // The parameter is the column name behind a colon, so whoever binds by name must use exactly
    // the column names. Names go in unquoted, which means a column name has to be a plain SQL
    // identifier that also works as a parameter name.
    AValueQuery += QLatin1String(" :") + name;
  }
}

// The SELECT counterpart of AppendInsertColumns, with the same separator rule but no parameters.
// The result columns come in the order in which the classes append their blocks.
void AppendSelectColumns(QString& AColumnQuery, std::span<const V3100Column> AColumns) {
  for (const V3100Column& column : AColumns) {
    if (!AColumnQuery.isEmpty()) AColumnQuery += QLatin1String(" , ");
    AColumnQuery += QLatin1String(column.Name);
  }
}

}  // namespace

// The base step of an INSERT names the leading columns only; the 3100 class runs it before adding
// the data columns. The result is a constant true here, while GetInsertRecordQuery turns a false
// from the method it calls into an empty statement.
bool TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_WorkBookLog(QString& AColumnQuery,
                                                                  QString& AValueQuery) const {
  AppendInsertColumns(AColumnQuery, AValueQuery, LeadingColumns(V3100Table::tmeTntWorkBookLog));
  return true;
}

bool TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_Sheet(QString& AColumnQuery,
                                                                  QString& AValueQuery) const {
  AppendInsertColumns(AColumnQuery, AValueQuery, LeadingColumns(V3100Table::tmeTntSheet));
  return true;
}

bool TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_VesselSection(QString& AColumnQuery,
                                                                  QString& AValueQuery) const {
  AppendInsertColumns(AColumnQuery, AValueQuery, LeadingColumns(V3100Table::tmeTntVesselSection));
  return true;
}

bool TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_LoadableQuantity(QString& AColumnQuery,
                                                                  QString& AValueQuery) const {
  AppendInsertColumns(AColumnQuery, AValueQuery, LeadingColumns(V3100Table::tmeTntLoadableQuantity));
  return true;
}

bool TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_CargoItem(QString& AColumnQuery,
                                                                  QString& AValueQuery) const {
  AppendInsertColumns(AColumnQuery, AValueQuery, LeadingColumns(V3100Table::tmeTntCargoItem));
  return true;
}

bool TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_PortItem(QString& AColumnQuery,
                                                                  QString& AValueQuery) const {
  AppendInsertColumns(AColumnQuery, AValueQuery, LeadingColumns(V3100Table::tmeTntPortItem));
  return true;
}

bool TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_OtherExpenseItem(QString& AColumnQuery,
                                                                  QString& AValueQuery) const {
  AppendInsertColumns(AColumnQuery, AValueQuery, LeadingColumns(V3100Table::tmeTntOtherExpenseItem));
  return true;
}

bool TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_PortChargeItem(QString& AColumnQuery,
                                                                  QString& AValueQuery) const {
  AppendInsertColumns(AColumnQuery, AValueQuery, LeadingColumns(V3100Table::tmeTntPortChargeItem));
  return true;
}

bool TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_WorkBookInfo(QString& AColumnQuery,
                                                                  QString& AValueQuery) const {
  AppendInsertColumns(AColumnQuery, AValueQuery, LeadingColumns(V3100Table::tmeTntWorkBookInfo));
  return true;
}

bool TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_SheetInfo(QString& AColumnQuery,
                                                                  QString& AValueQuery) const {
  AppendInsertColumns(AColumnQuery, AValueQuery, LeadingColumns(V3100Table::tmeTntSheetInfo));
  return true;
}

bool TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_SheetThumb(QString& AColumnQuery,
                                                                  QString& AValueQuery) const {
  AppendInsertColumns(AColumnQuery, AValueQuery, LeadingColumns(V3100Table::tmeTntSheetThumb));
  return true;
}

// Both lists stay untouched, so the first data column that the 3100 class appends starts its list
// without a comma.
bool TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_History(QString&, QString&) const {
  // HISTORY_ID is numbered by SQLite.
  return true;
}

// Takes the same LeadingColumns list as the INSERT step of this table, so the key columns are read
// in the order in which they are written. A change to that list reaches both statements at once.
void TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_WorkBookLog(QString& AColumnQuery) const {
  AppendSelectColumns(AColumnQuery, LeadingColumns(V3100Table::tmeTntWorkBookLog));
}

void TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_Sheet(QString& AColumnQuery) const {
  AppendSelectColumns(AColumnQuery, LeadingColumns(V3100Table::tmeTntSheet));
}

void TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_VesselSection(QString& AColumnQuery) const {
  AppendSelectColumns(AColumnQuery, LeadingColumns(V3100Table::tmeTntVesselSection));
}

void TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_LoadableQuantity(QString& AColumnQuery) const {
  AppendSelectColumns(AColumnQuery, LeadingColumns(V3100Table::tmeTntLoadableQuantity));
}

void TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_CargoItem(QString& AColumnQuery) const {
  AppendSelectColumns(AColumnQuery, LeadingColumns(V3100Table::tmeTntCargoItem));
}

void TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_PortItem(QString& AColumnQuery) const {
  AppendSelectColumns(AColumnQuery, LeadingColumns(V3100Table::tmeTntPortItem));
}

void TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_OtherExpenseItem(QString& AColumnQuery) const {
  AppendSelectColumns(AColumnQuery, LeadingColumns(V3100Table::tmeTntOtherExpenseItem));
}

void TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_PortChargeItem(QString& AColumnQuery) const {
  AppendSelectColumns(AColumnQuery, LeadingColumns(V3100Table::tmeTntPortChargeItem));
}

void TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_WorkBookInfo(QString& AColumnQuery) const {
  AppendSelectColumns(AColumnQuery, LeadingColumns(V3100Table::tmeTntWorkBookInfo));
}

void TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_SheetInfo(QString& AColumnQuery) const {
  AppendSelectColumns(AColumnQuery, LeadingColumns(V3100Table::tmeTntSheetInfo));
}

void TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_SheetThumb(QString& AColumnQuery) const {
  AppendSelectColumns(AColumnQuery, LeadingColumns(V3100Table::tmeTntSheetThumb));
}

// Unlike its INSERT counterpart, this step does name the leading columns, so a read of the history
// also returns the columns that the INSERT step leaves to the database.
void TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_History(QString& AColumnQuery) const {
  AppendSelectColumns(AColumnQuery, LeadingColumns(V3100Table::tmeTntHistory));
}

// Runs the base step first so that the leading columns stand before the data columns. The class
// name in front of the call is needed: without it the method would call itself again without end.
bool TtmSQLDBQueryGeneration_V3100_V3100::GenerateInsertRecordQuery_WorkBookLog(QString& AColumnQuery,
                                                                   QString& AValueQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_WorkBookLog(AColumnQuery, AValueQuery);
  AppendInsertColumns(AColumnQuery, AValueQuery, DataColumns(V3100Table::tmeTntWorkBookLog));
  return true;
}

// This text is the common start of the sheet INSERT in all four revisions. A column added to
// DataColumns therefore enters every revision's statement; one that belongs to a later revision
// has to go into that revision's RevisionColumns block.
bool TtmSQLDBQueryGeneration_V3100_V3100::GenerateInsertRecordQuery_Sheet(QString& AColumnQuery,
                                                                   QString& AValueQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_Sheet(AColumnQuery, AValueQuery);
  AppendInsertColumns(AColumnQuery, AValueQuery, DataColumns(V3100Table::tmeTntSheet));
  return true;
}

// No later class defines this method again, so the vessel section INSERT is the same in all four
// revisions. The same holds for every other table except the sheet and the port item.
bool TtmSQLDBQueryGeneration_V3100_V3100::GenerateInsertRecordQuery_VesselSection(QString& AColumnQuery,
                                                                   QString& AValueQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_VesselSection(AColumnQuery, AValueQuery);
  AppendInsertColumns(AColumnQuery, AValueQuery, DataColumns(V3100Table::tmeTntVesselSection));
  return true;
}

bool TtmSQLDBQueryGeneration_V3100_V3100::GenerateInsertRecordQuery_LoadableQuantity(QString& AColumnQuery,
                                                                   QString& AValueQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_LoadableQuantity(AColumnQuery, AValueQuery);
  AppendInsertColumns(AColumnQuery, AValueQuery, DataColumns(V3100Table::tmeTntLoadableQuantity));
  return true;
}

bool TtmSQLDBQueryGeneration_V3100_V3100::GenerateInsertRecordQuery_CargoItem(QString& AColumnQuery,
                                                                   QString& AValueQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_CargoItem(AColumnQuery, AValueQuery);
  AppendInsertColumns(AColumnQuery, AValueQuery, DataColumns(V3100Table::tmeTntCargoItem));
  return true;
}

bool TtmSQLDBQueryGeneration_V3100_V3100::GenerateInsertRecordQuery_PortItem(QString& AColumnQuery,
                                                                   QString& AValueQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_PortItem(AColumnQuery, AValueQuery);
  AppendInsertColumns(AColumnQuery, AValueQuery, DataColumns(V3100Table::tmeTntPortItem));
  return true;
}

bool TtmSQLDBQueryGeneration_V3100_V3100::GenerateInsertRecordQuery_OtherExpenseItem(QString& AColumnQuery,
                                                                   QString& AValueQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_OtherExpenseItem(AColumnQuery, AValueQuery);
  AppendInsertColumns(AColumnQuery, AValueQuery, DataColumns(V3100Table::tmeTntOtherExpenseItem));
  return true;
}

bool TtmSQLDBQueryGeneration_V3100_V3100::GenerateInsertRecordQuery_PortChargeItem(QString& AColumnQuery,
                                                                   QString& AValueQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_PortChargeItem(AColumnQuery, AValueQuery);
  AppendInsertColumns(AColumnQuery, AValueQuery, DataColumns(V3100Table::tmeTntPortChargeItem));
  return true;
}

bool TtmSQLDBQueryGeneration_V3100_V3100::GenerateInsertRecordQuery_WorkBookInfo(QString& AColumnQuery,
                                                                   QString& AValueQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_WorkBookInfo(AColumnQuery, AValueQuery);
  AppendInsertColumns(AColumnQuery, AValueQuery, DataColumns(V3100Table::tmeTntWorkBookInfo));
  return true;
}

bool TtmSQLDBQueryGeneration_V3100_V3100::GenerateInsertRecordQuery_SheetInfo(QString& AColumnQuery,
                                                                   QString& AValueQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_SheetInfo(AColumnQuery, AValueQuery);
  AppendInsertColumns(AColumnQuery, AValueQuery, DataColumns(V3100Table::tmeTntSheetInfo));
  return true;
}

bool TtmSQLDBQueryGeneration_V3100_V3100::GenerateInsertRecordQuery_SheetThumb(QString& AColumnQuery,
                                                                   QString& AValueQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_SheetThumb(AColumnQuery, AValueQuery);
  AppendInsertColumns(AColumnQuery, AValueQuery, DataColumns(V3100Table::tmeTntSheetThumb));
  return true;
}

// The base step adds nothing for this table, so the finished INSERT holds the data columns alone.
bool TtmSQLDBQueryGeneration_V3100_V3100::GenerateInsertRecordQuery_History(QString& AColumnQuery,
                                                                   QString& AValueQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GenerateInsertRecordQuery_History(AColumnQuery, AValueQuery);
  AppendInsertColumns(AColumnQuery, AValueQuery, DataColumns(V3100Table::tmeTntHistory));
  return true;
}

void TtmSQLDBQueryGeneration_V3100_V3100::GetSelectTableQuery_WorkBookLog(QString& AColumnQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_WorkBookLog(AColumnQuery);
  AppendSelectColumns(AColumnQuery, DataColumns(V3100Table::tmeTntWorkBookLog));
}

// Has to append the same blocks in the same order as GenerateInsertRecordQuery_Sheet. A block
// added to only one of the two would be written but not read back, or selected but not filled by a
// save.
void TtmSQLDBQueryGeneration_V3100_V3100::GetSelectTableQuery_Sheet(QString& AColumnQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_Sheet(AColumnQuery);
  AppendSelectColumns(AColumnQuery, DataColumns(V3100Table::tmeTntSheet));
}

void TtmSQLDBQueryGeneration_V3100_V3100::GetSelectTableQuery_VesselSection(QString& AColumnQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_VesselSection(AColumnQuery);
  AppendSelectColumns(AColumnQuery, DataColumns(V3100Table::tmeTntVesselSection));
}

void TtmSQLDBQueryGeneration_V3100_V3100::GetSelectTableQuery_LoadableQuantity(QString& AColumnQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_LoadableQuantity(AColumnQuery);
  AppendSelectColumns(AColumnQuery, DataColumns(V3100Table::tmeTntLoadableQuantity));
}

void TtmSQLDBQueryGeneration_V3100_V3100::GetSelectTableQuery_CargoItem(QString& AColumnQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_CargoItem(AColumnQuery);
  AppendSelectColumns(AColumnQuery, DataColumns(V3100Table::tmeTntCargoItem));
}

void TtmSQLDBQueryGeneration_V3100_V3100::GetSelectTableQuery_PortItem(QString& AColumnQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_PortItem(AColumnQuery);
  AppendSelectColumns(AColumnQuery, DataColumns(V3100Table::tmeTntPortItem));
}

void TtmSQLDBQueryGeneration_V3100_V3100::GetSelectTableQuery_OtherExpenseItem(QString& AColumnQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_OtherExpenseItem(AColumnQuery);
  AppendSelectColumns(AColumnQuery, DataColumns(V3100Table::tmeTntOtherExpenseItem));
}

void TtmSQLDBQueryGeneration_V3100_V3100::GetSelectTableQuery_PortChargeItem(QString& AColumnQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_PortChargeItem(AColumnQuery);
  AppendSelectColumns(AColumnQuery, DataColumns(V3100Table::tmeTntPortChargeItem));
}

void TtmSQLDBQueryGeneration_V3100_V3100::GetSelectTableQuery_WorkBookInfo(QString& AColumnQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_WorkBookInfo(AColumnQuery);
  AppendSelectColumns(AColumnQuery, DataColumns(V3100Table::tmeTntWorkBookInfo));
}

void TtmSQLDBQueryGeneration_V3100_V3100::GetSelectTableQuery_SheetInfo(QString& AColumnQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_SheetInfo(AColumnQuery);
  AppendSelectColumns(AColumnQuery, DataColumns(V3100Table::tmeTntSheetInfo));
}

void TtmSQLDBQueryGeneration_V3100_V3100::GetSelectTableQuery_SheetThumb(QString& AColumnQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_SheetThumb(AColumnQuery);
  AppendSelectColumns(AColumnQuery, DataColumns(V3100Table::tmeTntSheetThumb));
}

// The list has one block more than the history INSERT, namely the leading columns, so the two
// column lists of this table must not be taken as equal.
void TtmSQLDBQueryGeneration_V3100_V3100::GetSelectTableQuery_History(QString& AColumnQuery) const {
  TtmSQLDBQueryGeneration_V3100_Base::GetSelectTableQuery_History(AColumnQuery);
  AppendSelectColumns(AColumnQuery, DataColumns(V3100Table::tmeTntHistory));
}

// Gives three blocks: leading, data and 3151. The revision code passed to RevisionColumns asks for
// the block of this revision, since the earlier columns already came from the parent call; naming
// a column twice in an INSERT would put two parameters on it.
bool TtmSQLDBQueryGeneration_V3100_V3151::GenerateInsertRecordQuery_Sheet(QString& AColumnQuery,
                                                                   QString& AValueQuery) const {
  TtmSQLDBQueryGeneration_V3100_V3100::GenerateInsertRecordQuery_Sheet(AColumnQuery, AValueQuery);
  AppendInsertColumns(AColumnQuery, AValueQuery, RevisionColumns(V3100Table::tmeTntSheet, tmSQLDBTables_V3100::kSubVersion3151));
  return true;
}

void TtmSQLDBQueryGeneration_V3100_V3151::GetSelectTableQuery_Sheet(QString& AColumnQuery) const {
  TtmSQLDBQueryGeneration_V3100_V3100::GetSelectTableQuery_Sheet(AColumnQuery);
  AppendSelectColumns(AColumnQuery, RevisionColumns(V3100Table::tmeTntSheet, tmSQLDBTables_V3100::kSubVersion3151));
}

// The port item is the only table besides the sheet that grows after revision 3100. Its INSERT and
// its SELECT below both ask for the 3151 block, and they have to stay in step.
bool TtmSQLDBQueryGeneration_V3100_V3151::GenerateInsertRecordQuery_PortItem(QString& AColumnQuery,
                                                                   QString& AValueQuery) const {
  TtmSQLDBQueryGeneration_V3100_V3100::GenerateInsertRecordQuery_PortItem(AColumnQuery, AValueQuery);
  AppendInsertColumns(AColumnQuery, AValueQuery, RevisionColumns(V3100Table::tmeTntPortItem, tmSQLDBTables_V3100::kSubVersion3151));
  return true;
}

void TtmSQLDBQueryGeneration_V3100_V3151::GetSelectTableQuery_PortItem(QString& AColumnQuery) const {
  TtmSQLDBQueryGeneration_V3100_V3100::GetSelectTableQuery_PortItem(AColumnQuery);
  AppendSelectColumns(AColumnQuery, RevisionColumns(V3100Table::tmeTntPortItem, tmSQLDBTables_V3100::kSubVersion3151));
}

// Calls the 3151 class and not the 3100 class. Skipping that level would still give a valid
// statement, but the 3151 columns would silently be missing from it. The sheet now has four
// blocks: leading, data, 3151 and 3169.
bool TtmSQLDBQueryGeneration_V3100_V3169::GenerateInsertRecordQuery_Sheet(QString& AColumnQuery,
                                                                   QString& AValueQuery) const {
  TtmSQLDBQueryGeneration_V3100_V3151::GenerateInsertRecordQuery_Sheet(AColumnQuery, AValueQuery);
  AppendInsertColumns(AColumnQuery, AValueQuery, RevisionColumns(V3100Table::tmeTntSheet, tmSQLDBTables_V3100::kSubVersion3169));
  return true;
}

void TtmSQLDBQueryGeneration_V3100_V3169::GetSelectTableQuery_Sheet(QString& AColumnQuery) const {
  TtmSQLDBQueryGeneration_V3100_V3151::GetSelectTableQuery_Sheet(AColumnQuery);
  AppendSelectColumns(AColumnQuery, RevisionColumns(V3100Table::tmeTntSheet, tmSQLDBTables_V3100::kSubVersion3169));
}

// This is also the port item INSERT of revision 3210, because the 3210 class defines no port item
// method and inherits this one.
bool TtmSQLDBQueryGeneration_V3100_V3169::GenerateInsertRecordQuery_PortItem(QString& AColumnQuery,
                                                                   QString& AValueQuery) const {
  TtmSQLDBQueryGeneration_V3100_V3151::GenerateInsertRecordQuery_PortItem(AColumnQuery, AValueQuery);
  AppendInsertColumns(AColumnQuery, AValueQuery, RevisionColumns(V3100Table::tmeTntPortItem, tmSQLDBTables_V3100::kSubVersion3169));
  return true;
}

void TtmSQLDBQueryGeneration_V3100_V3169::GetSelectTableQuery_PortItem(QString& AColumnQuery) const {
  TtmSQLDBQueryGeneration_V3100_V3151::GetSelectTableQuery_PortItem(AColumnQuery);
  AppendSelectColumns(AColumnQuery, RevisionColumns(V3100Table::tmeTntPortItem, tmSQLDBTables_V3100::kSubVersion3169));
}

// The longest chain: leading, data, 3151, 3169 and 3210. The statement names every one of these
// columns, so SQLite rejects it when the table lacks one. That is why the schema step, which adds
// missing columns, has to run before the statement is used.
bool TtmSQLDBQueryGeneration_V3100_V3210::GenerateInsertRecordQuery_Sheet(QString& AColumnQuery,
                                                                   QString& AValueQuery) const {
  TtmSQLDBQueryGeneration_V3100_V3169::GenerateInsertRecordQuery_Sheet(AColumnQuery, AValueQuery);
  AppendInsertColumns(AColumnQuery, AValueQuery, RevisionColumns(V3100Table::tmeTntSheet, tmSQLDBTables_V3100::kSubVersion3210));
  return true;
}

void TtmSQLDBQueryGeneration_V3100_V3210::GetSelectTableQuery_Sheet(QString& AColumnQuery) const {
  TtmSQLDBQueryGeneration_V3100_V3169::GetSelectTableQuery_Sheet(AColumnQuery);
  AppendSelectColumns(AColumnQuery, RevisionColumns(V3100Table::tmeTntSheet, tmSQLDBTables_V3100::kSubVersion3210));
}

// Deletes the oldest rows, those with the lowest HISTORY_ID, until at most ALimitCount remain.
// With 120 rows and a limit of 100 the inner count gives 20, so the 20 lowest IDs go. A limit of 0
// empties the table, and so does a negative one, because the count minus a negative number exceeds
// the number of rows.
QString TtmSQLDBQueryGeneration_V3100_Base::GetDeleteTableHistoryQuery(int ALimitCount) {
  // The max(0, ...) is essential. With 80 rows and a limit of 100 the difference is -20, and
  // SQLite reads a negative LIMIT as no limit, so the whole history would be deleted; max turns it
  // into 0 and nothing goes. The blank after the minus sign also matters: it keeps a negative
  // limit from forming "--", which starts an SQL comment.
  return QLatin1String(
             "DELETE FROM   TM_HISTORY WHERE  HISTORY_ID IN (SELECT HISTORY_ID FROM   TM_HISTORY "
             "ORDER  BY HISTORY_ID ASC LIMIT  (SELECT max(0, (count(HISTORY_ID) - ") +
         QString::number(ALimitCount) + QLatin1String("))") +
         QLatin1String("FROM   TM_HISTORY));");
}

namespace {

// Maps a sub-version code to its generator. The four objects are built once, on the first call,
// and live until the program ends, so callers must not delete the result. It is typed as the 3100
// class, the common parent of the later ones; a method has to be virtual for a later revision's
// form to be reached through this pointer.
const TtmSQLDBQueryGeneration_V3100_V3100* RevisionOf(int ASubVersion) {
  static const TtmSQLDBQueryGeneration_V3100_V3100 k3100;
  static const TtmSQLDBQueryGeneration_V3100_V3151 k3151;
  static const TtmSQLDBQueryGeneration_V3100_V3169 k3169;
  static const TtmSQLDBQueryGeneration_V3100_V3210 k3210;
  switch (ASubVersion) {
    case tmSQLDBTables_V3100::kSubVersion3100: return &k3100;
    case tmSQLDBTables_V3100::kSubVersion3151: return &k3151;
    case tmSQLDBTables_V3100::kSubVersion3169: return &k3169;
    case tmSQLDBTables_V3100::kSubVersion3210: return &k3210;
    // An unknown code is not mapped to the nearest revision. Each caller has to test for nullptr,
    // and all three answer with an empty text. A new revision needs a generator object and a case
    // here.
    default: return nullptr;
  }
}

}  // namespace

// Gives the sort order that makes a load repeatable, as SQLite promises no row order without ORDER
// BY. Child tables sort by their parent's key first and then by their own index, so the rows of
// one parent arrive together and in sequence.
QString TtmSQLDBQueryGeneration_V3100::GetOrderByList(V3100Table ATableNameType) {
  switch (ATableNameType) {
    case V3100Table::tmeTntWorkBookLog: return QStringLiteral("LOG_INDEX");
    case V3100Table::tmeTntSheet: return QStringLiteral("SHEET_INDEX");
    // No index column follows here or for the loadable quantity, as the conversions of these two
    // records bind none. Should a sheet have several such rows, their order among themselves is
    // left open.
    case V3100Table::tmeTntVesselSection: return QStringLiteral("SHEET_UID");
    case V3100Table::tmeTntLoadableQuantity: return QStringLiteral("SHEET_UID");
    // The groups follow the text order of SHEET_UID and not SHEET_INDEX, so the sheets may come in
    // another order here than in the select on the sheet table. Rows have to be matched to their
    // sheet by UID and not by position.
    case V3100Table::tmeTntCargoItem: return QStringLiteral("SHEET_UID,   CARGO_INDEX");
    case V3100Table::tmeTntPortItem: return QStringLiteral("SHEET_UID,   PORT_INDEX");
    case V3100Table::tmeTntOtherExpenseItem: return QStringLiteral("SHEET_UID,   OTHER_EXPENSE_INDEX");
    case V3100Table::tmeTntPortChargeItem:
      // A port charge hangs below a port, which hangs below a sheet, so both keys stand before the
      // index. Without PORT_UID the charges of different ports would be mixed, since their index
      // values may repeat from port to port.
      return QStringLiteral("SHEET_UID,   PORT_UID,            PORT_CHARGE_INDEX");
    case V3100Table::tmeTntWorkBookInfo: return QStringLiteral("FILE_NAME");
    case V3100Table::tmeTntSheetInfo: return QStringLiteral("FILE_NAME,   SHEET_INDEX");
    case V3100Table::tmeTntSheetThumb: return QStringLiteral("SHEET_INDEX");
    case V3100Table::tmeTntHistory: return QStringLiteral("HISTORY_ID");
  }
  return QString();
}

// Returns the INSERT with named parameters for one table, or an empty text when the sub-version is
// unknown or no columns came out. One text serves all rows of the table; only the bound values
// change.
QString TtmSQLDBQueryGeneration_V3100::GetInsertRecordQuery(V3100Table ATableNameType, int ASubVersion) {
  const TtmSQLDBQueryGeneration_V3100_V3100* generation = RevisionOf(ASubVersion);
  if (!generation) return QString();
  QString columns;
  QString values;
  // Starts as false so that a table type without a case below ends in the empty result and not in
  // a half-built statement.
  bool ok = false;
  switch (ATableNameType) {
    case V3100Table::tmeTntWorkBookLog: ok = generation->GenerateInsertRecordQuery_WorkBookLog(columns, values); break;
    case V3100Table::tmeTntSheet: ok = generation->GenerateInsertRecordQuery_Sheet(columns, values); break;
    case V3100Table::tmeTntVesselSection: ok = generation->GenerateInsertRecordQuery_VesselSection(columns, values); break;
    case V3100Table::tmeTntLoadableQuantity: ok = generation->GenerateInsertRecordQuery_LoadableQuantity(columns, values); break;
    case V3100Table::tmeTntCargoItem: ok = generation->GenerateInsertRecordQuery_CargoItem(columns, values); break;
    case V3100Table::tmeTntPortItem: ok = generation->GenerateInsertRecordQuery_PortItem(columns, values); break;
    case V3100Table::tmeTntOtherExpenseItem: ok = generation->GenerateInsertRecordQuery_OtherExpenseItem(columns, values); break;
    case V3100Table::tmeTntPortChargeItem: ok = generation->GenerateInsertRecordQuery_PortChargeItem(columns, values); break;
    case V3100Table::tmeTntWorkBookInfo: ok = generation->GenerateInsertRecordQuery_WorkBookInfo(columns, values); break;
    case V3100Table::tmeTntSheetInfo: ok = generation->GenerateInsertRecordQuery_SheetInfo(columns, values); break;
    case V3100Table::tmeTntSheetThumb: ok = generation->GenerateInsertRecordQuery_SheetThumb(columns, values); break;
    case V3100Table::tmeTntHistory: ok = generation->GenerateInsertRecordQuery_History(columns, values); break;
  }
  // Empty lists would give "( ) VALUES ( )", which SQLite does not accept, so the caller gets an
  // empty text that it can test for.
  if (!ok || columns.isEmpty() || values.isEmpty()) return QString();
  // For a table T with columns A and B this gives "INSERT INTO T ( A , B )  VALUES  (  :A ,  :B )
  // ;". The doubled blanks come from joining the pieces and mean nothing in SQL.
  return QLatin1String("INSERT INTO ") + TableName(ATableNameType) + QLatin1String(" ( ") + columns +
         QLatin1String(" ) ") + QLatin1String(" VALUES ") + QLatin1String(" ( ") + values +
         QLatin1String(" ) ") + QLatin1String(" ;");
}

// Names each column instead of using "*", so the result does not depend on the physical column
// order. That order can differ between files, because columns added by ALTER TABLE stand at the
// end of an older table.
QString TtmSQLDBQueryGeneration_V3100::GetSelectTableQuery(V3100Table ATableNameType, int ASubVersion) {
  const TtmSQLDBQueryGeneration_V3100_V3100* generation = RevisionOf(ASubVersion);
  if (!generation) return QString();
  QString columns;
  switch (ATableNameType) {
    case V3100Table::tmeTntWorkBookLog: generation->GetSelectTableQuery_WorkBookLog(columns); break;
    case V3100Table::tmeTntSheet: generation->GetSelectTableQuery_Sheet(columns); break;
    case V3100Table::tmeTntVesselSection: generation->GetSelectTableQuery_VesselSection(columns); break;
    case V3100Table::tmeTntLoadableQuantity: generation->GetSelectTableQuery_LoadableQuantity(columns); break;
    case V3100Table::tmeTntCargoItem: generation->GetSelectTableQuery_CargoItem(columns); break;
    case V3100Table::tmeTntPortItem: generation->GetSelectTableQuery_PortItem(columns); break;
    case V3100Table::tmeTntOtherExpenseItem: generation->GetSelectTableQuery_OtherExpenseItem(columns); break;
    case V3100Table::tmeTntPortChargeItem: generation->GetSelectTableQuery_PortChargeItem(columns); break;
    case V3100Table::tmeTntWorkBookInfo: generation->GetSelectTableQuery_WorkBookInfo(columns); break;
    case V3100Table::tmeTntSheetInfo: generation->GetSelectTableQuery_SheetInfo(columns); break;
    case V3100Table::tmeTntSheetThumb: generation->GetSelectTableQuery_SheetThumb(columns); break;
    case V3100Table::tmeTntHistory: generation->GetSelectTableQuery_History(columns); break;
  }
  // Also catches a table type without a case above, so GetOrderByList is not asked for a table it
  // might not know and no statement ends in a bare ORDER BY.
  if (columns.isEmpty()) return QString();
  return QLatin1String("SELECT ") + columns + QLatin1String(" FROM ") + TableName(ATableNameType) +
         QLatin1String(" ORDER BY ") + GetOrderByList(ATableNameType) + QLatin1String(" ;");
}

// Without a WHERE clause every row goes while the table itself stays. The closing semicolon is
// needed because the delete step joins the statements of several tables into one script. No
// revision is asked for, since no column is named.
QString TtmSQLDBQueryGeneration_V3100::GetDeleteTableQuery(V3100Table ATableNameType) {
  return QLatin1String("DELETE FROM ") + TableName(ATableNameType) + QLatin1String(" ;");
}

// The sub-version only decides whether there is a statement at all; its text is the same for all
// four revisions. The history save turns an empty result into an exception, which rolls back the
// rows just appended.
QString TtmSQLDBQueryGeneration_V3100::GetDeleteTableHistoryQuery(int ALimitCount, int ASubVersion) {
  if (!RevisionOf(ASubVersion)) return QString();
  return TtmSQLDBQueryGeneration_V3100_Base::GetDeleteTableHistoryQuery(ALimitCount);
}
