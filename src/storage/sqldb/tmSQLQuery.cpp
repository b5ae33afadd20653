/*
 * Runs one SQL statement with named parameters through the SQLite C API and gives access to its
 * rows. SetSQL collects the parameter names, the caller fills them through ParamByName, Execute
 * prepares the statement if needed, binds and runs it, and cells are then read by column name at
 * the current row. A unidirectional query holds only the row SQLite stands on and steps on with
 * Next; otherwise Execute copies every row into FCells and FBytes. In both modes FRow < FRowCount
 * means that there is a current row. A failing prepare, bind or step raises TtmSQLException.
 */
#include "storage/sqldb/tmSQLQuery.h"

#include "storage/sqldb/tmSQLConnection.h"
#include "storage/sqldb/tmSQLiteApi.h"

#include <cstring>

namespace {

// SQLite takes every character beyond ASCII as part of a name, hence the last test. The scan must
// cut names where SQLite does, or Prepare would not find them again.
bool IsIdentifierChar(QChar c) {
  return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() > 0x7f;
}

// The ":name" parameters of a statement text, skipping quoted texts, quoted
// identifiers and comments.
QStringList ScanParamNames(const QString& ASQL) {
  QStringList names;
  const int n = static_cast<int>(ASQL.size());
  int i = 0;
  while (i < n) {
    const QChar c = ASQL.at(i);
    // A doubled quote needs no case of its own: 'it''s :x' is passed as two quoted texts back to
    // back, so :x is still not taken for a parameter.
    if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') ||
        c == QLatin1Char('[')) {
      const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
      ++i;
      while (i < n && ASQL.at(i) != close) ++i;
      // Steps over the closing character. Without one, i ends at n + 1, which also ends the outer
      // loop.
      ++i;
    } else if (c == QLatin1Char('-') && i + 1 < n && ASQL.at(i + 1) == QLatin1Char('-')) {
      while (i < n && ASQL.at(i) != QLatin1Char('\n')) ++i;
    } else if (c == QLatin1Char('/') && i + 1 < n && ASQL.at(i + 1) == QLatin1Char('*')) {
      const int end = static_cast<int>(ASQL.indexOf(QLatin1String("*/"), i + 2));
      // A block comment left open runs to the end of the text, as it does for SQLite.
      i = end < 0 ? n : end + 2;
    } else if (c == QLatin1Char(':') && i + 1 < n && IsIdentifierChar(ASQL.at(i + 1))) {
      int j = i + 1;
      while (j < n && IsIdentifierChar(ASQL.at(j))) ++j;
      // With ":ID," starting at i = 4, j stops at 7 and mid(5, 2) gives "ID", without the colon.
      const QString name = ASQL.mid(i + 1, j - i - 1);
      bool known = false;
      for (const QString& existing : names)
        if (existing.compare(name, Qt::CaseInsensitive) == 0) known = true;
      // Names that differ only in case count as one parameter, under the spelling met first.
      if (!known) names.append(name);
      i = j;
    } else {
      ++i;
    }
  }
  return names;
}

// AIndex counts from 1, as SQLite does. The statement must be reset before this is called, since
// SQLite refuses to bind to one that is still running.
void Bind(sqlite3_stmt* AStatement, int AIndex, const QVariant& AValue) {
  int rc = SQLITE_OK;
  if (!AValue.isValid() || AValue.isNull()) {
    rc = sqlite3_bind_null(AStatement, AIndex);
  } else {
    switch (AValue.typeId()) {
      case QMetaType::Bool:
        rc = sqlite3_bind_int(AStatement, AIndex, AValue.toBool() ? 1 : 0);
        break;
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::Long:
      case QMetaType::LongLong:
      case QMetaType::Short:
      case QMetaType::UShort:
      case QMetaType::Char:
      case QMetaType::UChar:
        rc = sqlite3_bind_int64(AStatement, AIndex, AValue.toLongLong());
        break;
      case QMetaType::Double:
      case QMetaType::Float:
        rc = sqlite3_bind_double(AStatement, AIndex, AValue.toDouble());
        break;
      case QMetaType::QByteArray: {
        const QByteArray bytes = AValue.toByteArray();
        // An empty array is bound as a BLOB of length zero, so the column receives an empty BLOB
        // and not NULL. SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the
        // local array is gone before the statement runs.
        rc = bytes.isEmpty() ? sqlite3_bind_zeroblob(AStatement, AIndex, 0)
                             : sqlite3_bind_blob(AStatement, AIndex, bytes.constData(),
                                                 static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        break;
      }
      default: {
        // Strings and every type not named above go in as UTF-8 text. The pointer of an empty
        // array is not null, so an empty text stays a text and does not become NULL.
        const QByteArray text = AValue.toString().toUtf8();
        rc = sqlite3_bind_text(AStatement, AIndex, text.constData(), static_cast<int>(text.size()),
                               SQLITE_TRANSIENT);
        break;
      }
    }
  }
  if (rc != SQLITE_OK)
    throw TtmSQLException(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(AStatement))), rc);
}

// Whether a Latin-1 literal names the same column or parameter as a stored name: the
// letters compared without regard to case, as the name look-ups by text do for ASCII.
bool SameName(const QByteArray& AStored, const char* AName) {
  // Most callers spell the name as the statement does: the exact comparison is the fast one.
  return std::strcmp(AStored.constData(), AName) == 0 || qstricmp(AStored.constData(), AName) == 0;
}

}  // namespace

// Copies texts and bytes, so the result stays usable after the query moves on or closes. NULL
// gives an invalid variant, which the getters of TtmSQLField read as 0, False or empty.
QVariant TtmSQLCell::ToVariant() const {
  switch (Kind) {
    case ckInteger: return QVariant(Integer);
    case ckFloat: return QVariant(Float);
    case ckText: return QVariant(QString::fromUtf8(Data, Size));
    case ckBlob: return QVariant(QByteArray(Data, Size));
    default: return QVariant();
  }
}

// A value that does not convert gives 0 here as NULL does, where tmSQLDBValueRule::GetInteger
// would raise.
qint32 TtmSQLField::AsInteger() const { return FValue.isNull() ? 0 : FValue.toInt(); }

qint64 TtmSQLField::AsLargeInt() const { return FValue.isNull() ? 0 : FValue.toLongLong(); }

double TtmSQLField::AsFloat() const { return FValue.isNull() ? 0.0 : FValue.toDouble(); }

QString TtmSQLField::AsString() const { return FValue.isNull() ? QString() : FValue.toString(); }

bool TtmSQLField::AsBoolean() const {
  if (FValue.isNull()) return false;
  if (FValue.typeId() == QMetaType::QString) {
    const QString text = FValue.toString().trimmed();
    if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) return true;
    if (text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const double number = text.toDouble(&ok);
    // A text that is neither a word above nor a number is False; nothing raises.
    return ok && number != 0.0;
  }
  return FValue.toDouble() != 0.0;
}

QByteArray TtmSQLField::AsBytes() const {
  return FValue.isNull() ? QByteArray() : FValue.toByteArray();
}

TtmSQLQuery::TtmSQLQuery() = default;

TtmSQLQuery::~TtmSQLQuery() { Finalize(); }

void TtmSQLQuery::SetConnection(TtmSQLConnection* AConnection) {
  // Setting the same connection again keeps the prepared statement and the open rows.
  if (AConnection == FConnection) return;
  Close();
  Finalize();
  FConnection = AConnection;
}

// Drops the rows, the statement and all parameter values, even when the text is the same. To run a
// statement repeatedly with new values, set the parameters and call Execute again.
void TtmSQLQuery::SetSQL(const QString& AValue) {
  Close();
  Finalize();
  FSQL = AValue;
  FParamNames = ScanParamNames(AValue);
  FParams.clear();
  FParamOrder.clear();
  FParamHint = 0;
  // All entries are inserted before the loop below takes their addresses, since a later insertion
  // could move them. The pointers in FParamOrder and FSlots hold until the next SetSQL.
  for (const QString& name : FParamNames) FParams.insert(name.toUpper(), TtmSQLParam());
  for (const QString& name : FParamNames)
    FParamOrder.push_back({name.toUtf8(), &FParams[name.toUpper()]});
}

// Searches in the statement's order, starting behind the last hit, so a caller that names the
// parameters in that order needs one comparison for each. With three names and a hit on the last,
// the hint becomes 3 and the next search starts at 3 % 3 = 0. Without parameters the loop does not
// run, so there is no division by zero.
TtmSQLParam& TtmSQLQuery::ParamByName(const char* AName) {
  const std::size_t n = FParamOrder.size();
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = (FParamHint + k) % n;
    const TtmParamKey& key = FParamOrder[i];
    if (SameName(key.Name, AName)) {
      FParamHint = i + 1;
      return *key.Param;
    }
  }
  return ParamByName(QString::fromLatin1(AName));
}

TtmSQLParam& TtmSQLQuery::ParamByName(const QString& AName) {
  // Callers mostly name parameters as the statement does, in upper case.
  auto it = FParams.find(AName);
  // The keys are stored in upper case; the conversion is spared when the name already comes that
  // way.
  if (it == FParams.end()) it = FParams.find(AName.toUpper());
  if (it == FParams.end())
    throw TtmSQLException(QStringLiteral("Parameter '%1' not found").arg(AName));
  return it.value();
}

void TtmSQLQuery::Finalize() {
  if (FStatement) sqlite3_finalize(FStatement);
  FStatement = nullptr;
  // The slots belong to the parameter numbers of this one statement and are built anew by Prepare.
  FSlots.clear();
}

void TtmSQLQuery::Prepare() {
  if (!FConnection || !FConnection->Connected())
    throw TtmSQLException(QStringLiteral("The connection is not open."));
  // A statement belongs to the database handle it was prepared on. When the connection's open
  // count has changed since, the statement is prepared again, otherwise it is reused.
  if (FStatement && FPreparedOpenCount == FConnection->OpenCount()) return;
  Finalize();
  sqlite3* db = FConnection->Handle();
  const QByteArray sql = FSQL.toUtf8();
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &FStatement, &tail);
  if (rc != SQLITE_OK) {
    // The message is copied before Finalize, as further SQLite calls may replace it.
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    Finalize();
    throw TtmSQLException(message, rc);
  }
  if (!FStatement) throw TtmSQLException(QStringLiteral("The statement text is empty."));
  // Whatever follows the statement must be blank or comments: a query runs one
  // statement, a script several.
  if (tail && *tail) {
    // Preparing the rest lets SQLite itself judge it: blanks and comments succeed and leave next
    // null, while a second statement or a syntax error counts as more. Finalizing a null statement
    // does nothing.
    sqlite3_stmt* next = nullptr;
    rc = sqlite3_prepare_v2(db, tail, -1, &next, nullptr);
    const bool more = rc != SQLITE_OK || next != nullptr;
    sqlite3_finalize(next);
    if (more) {
      Finalize();
      throw TtmSQLException(QStringLiteral("A query holds one statement; use a script for more."));
    }
  }
  FPreparedOpenCount = FConnection->OpenCount();
  // Slot i belongs to SQLite's parameter i + 1. SQLite numbers :id and :ID separately, yet both
  // slots then point to the same parameter. A slot without a match stays nullptr and is left NULL
  // by Execute.
  FSlots.assign(std::size_t(sqlite3_bind_parameter_count(FStatement)), nullptr);
  for (std::size_t i = 0; i < FSlots.size(); ++i) {
    const char* name = sqlite3_bind_parameter_name(FStatement, int(i) + 1);
    if (!name || !*name) continue;
    const auto it = FParams.constFind(QString::fromUtf8(name + 1).toUpper());
    if (it != FParams.constEnd()) FSlots[i] = &it.value();
  }
  FFieldNames.clear();
  FFieldIndex.clear();
  FFieldKeys.clear();
  FFieldHint = 0;
  const int columns = sqlite3_column_count(FStatement);
  for (int i = 0; i < columns; ++i) {
    const QString name = QString::fromUtf8(sqlite3_column_name(FStatement, i));
    FFieldNames.append(name);
    // When a result has the same column name twice, the first one keeps it.
    if (!FFieldIndex.contains(name.toUpper())) FFieldIndex.insert(name.toUpper(), i);
  }
  // Keys of repeated names carry the index of the first. For the columns a, b, A they are 0, 1, 0,
  // so the answer of FieldIndex does not depend on where its search starts.
  for (int i = 0; i < columns; ++i)
    FFieldKeys.push_back(
        {FFieldNames[i].toUtf8(), FFieldIndex.value(FFieldNames[i].toUpper())});
}

// Runs the statement with the parameter values of this moment; a later change to a parameter takes
// effect at the next Execute only. The first row, if there is one, is current afterwards.
void TtmSQLQuery::Execute() {
  Close();
  Prepare();
  sqlite3_reset(FStatement);
  // A reset alone keeps the old bindings, so they are cleared for the slots that the loop below
  // leaves out.
  sqlite3_clear_bindings(FStatement);
  for (std::size_t i = 0; i < FSlots.size(); ++i)
    if (FSlots[i]) Bind(FStatement, int(i) + 1, FSlots[i]->Value());
  const int columns = sqlite3_column_count(FStatement);
  FColumnCount = columns;
  if (FUniDirectional) {
    FActive = true;
    FRow = 0;
    // Set before the first Step, which clears it again when there is no row; Close relies on it to
    // know that the statement must be reset.
    FStepping = true;
    Step();
    return;
  }
  // Every row is fetched at once, as stored: numbers in the cells, the bytes of texts
  // and BLOBs one after the other in one buffer.
  int rc;
  while ((rc = sqlite3_step(FStatement)) == SQLITE_ROW) {
    for (int c = 0; c < columns; ++c) {
      TtmStoredCell cell;
      cell.Integer = 0;
      switch (sqlite3_column_type(FStatement, c)) {
        case SQLITE_INTEGER:
          cell.Kind = TtmSQLCell::ckInteger;
          cell.Integer = sqlite3_column_int64(FStatement, c);
          break;
        case SQLITE_FLOAT:
          cell.Kind = TtmSQLCell::ckFloat;
          cell.Float = sqlite3_column_double(FStatement, c);
          break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
          const bool text = sqlite3_column_type(FStatement, c) == SQLITE_TEXT;
          // The text first, then its length (the order SQLite asks for).
          const char* data =
              text ? reinterpret_cast<const char*>(sqlite3_column_text(FStatement, c))
                   : static_cast<const char*>(sqlite3_column_blob(FStatement, c));
          cell.Kind = text ? TtmSQLCell::ckText : TtmSQLCell::ckBlob;
          cell.Size = sqlite3_column_bytes(FStatement, c);
          // The place is kept as an offset and not as a pointer, because FBytes may move as it
          // grows with later rows.
          cell.Offset = FBytes.size();
          if (cell.Size > 0) FBytes.append(data, std::size_t(cell.Size));
          break;
        }
        default: break;
      }
      FCells.push_back(cell);
    }
    ++FRowCount;
  }
  if (rc != SQLITE_DONE) {
    const QString message = QString::fromUtf8(sqlite3_errmsg(FConnection->Handle()));
    sqlite3_reset(FStatement);
    // Drops the rows fetched before the failure, so a partial result is never visible.
    Close();
    throw TtmSQLException(message, rc);
  }
  sqlite3_reset(FStatement);
  FActive = true;
  FRow = 0;
}

void TtmSQLQuery::SetUniDirectional(bool AValue) {
  // Closing comes first because CellAt chooses between the statement and the buffer by this flag;
  // rows fetched in one mode cannot be read in the other.
  Close();
  FUniDirectional = AValue;
}

// Fetches one row in unidirectional mode. FRowCount counts the rows met so far: after Execute it
// is 1 with FRow 0; Next raises FRow to 1, and only a further row lifts the count to 2. At the end
// the count stays behind, so there is no current row.
void TtmSQLQuery::Step() {
  const int rc = sqlite3_step(FStatement);
  if (rc == SQLITE_ROW) {
    ++FRowCount;
    return;
  }
  FStepping = false;
  if (rc == SQLITE_DONE) {
    sqlite3_reset(FStatement);
    return;
  }
  const QString message = QString::fromUtf8(sqlite3_errmsg(FConnection->Handle()));
  Close();
  throw TtmSQLException(message, rc);
}

void TtmSQLQuery::First() {
  // SQLite cannot step back, so once the first row is left the statement runs again, with the
  // parameter values as they are now. On the first row nothing needs to be done.
  if (FUniDirectional && FActive && FRow > 0) {
    Execute();
    return;
  }
  FRow = 0;
}

void TtmSQLQuery::Close() {
  // Resetting a half-read statement ends its read of the database. The statement stays prepared,
  // so the next Execute can reuse it.
  if (FStepping && FStatement) sqlite3_reset(FStatement);
  FStepping = false;
  FActive = false;
  FCells.clear();
  FBytes.clear();
  FRowCount = 0;
  FRow = 0;
}

void TtmSQLQuery::Next() {
  // Beyond the last row this does nothing, so FRow never exceeds FRowCount.
  if (FRow >= FRowCount) return;
  ++FRow;
  if (FUniDirectional && FStepping) Step();
}

// Answers from the columns of the last successful Prepare; no current row is needed.
bool TtmSQLQuery::HasField(const QString& AName) const {
  return FFieldIndex.contains(AName.toUpper());
}

TtmSQLField TtmSQLQuery::FieldByName(const QString& AName) const {
  auto it = FFieldIndex.constFind(AName);
  if (it == FFieldIndex.constEnd()) it = FFieldIndex.constFind(AName.toUpper());
  if (it == FFieldIndex.constEnd())
    throw TtmSQLException(QStringLiteral("Field '%1' not found").arg(AName));
  if (FRow >= FRowCount) throw TtmSQLException(QStringLiteral("There is no current row."));
  return TtmSQLField(CellAt(it.value()).ToVariant());
}

// Same search as ParamByName, over the result columns. Returns -1 for an unknown name and leaves
// raising to CellByName.
int TtmSQLQuery::FieldIndex(const char* AName) const {
  const std::size_t n = FFieldKeys.size();
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = (FFieldHint + k) % n;
    const TtmFieldKey& key = FFieldKeys[i];
    if (SameName(key.Name, AName)) {
      FFieldHint = i + 1;
      return key.Index;
    }
  }
  // A name that is not plain ASCII: the look-up by text decides.
  return FFieldIndex.value(QString::fromLatin1(AName).toUpper(), -1);
}

// Checks neither row nor column; FieldByName and CellByName do so first. The pointers of a text or
// BLOB cell are borrowed: in unidirectional mode they end with the next step or reset, otherwise
// when Close empties the buffer.
TtmSQLCell TtmSQLQuery::CellAt(int AColumn) const {
  if (FUniDirectional) {
    // The current row is the statement's own.
    TtmSQLCell cell;
    switch (sqlite3_column_type(FStatement, AColumn)) {
      case SQLITE_INTEGER:
        cell.Kind = TtmSQLCell::ckInteger;
        cell.Integer = sqlite3_column_int64(FStatement, AColumn);
        break;
      case SQLITE_FLOAT:
        cell.Kind = TtmSQLCell::ckFloat;
        cell.Float = sqlite3_column_double(FStatement, AColumn);
        break;
      case SQLITE_TEXT:
        cell.Kind = TtmSQLCell::ckText;
        cell.Data = reinterpret_cast<const char*>(sqlite3_column_text(FStatement, AColumn));
        cell.Size = sqlite3_column_bytes(FStatement, AColumn);
        break;
      case SQLITE_BLOB:
        cell.Kind = TtmSQLCell::ckBlob;
        cell.Data = static_cast<const char*>(sqlite3_column_blob(FStatement, AColumn));
        cell.Size = sqlite3_column_bytes(FStatement, AColumn);
        if (cell.Size == 0) cell.Data = nullptr;
        break;
      default: break;
    }
    return cell;
  }
  // Cells lie row after row: with 3 columns, column 1 of row 2 is at 2 * 3 + 1 = 7.
  const TtmStoredCell& stored = FCells[FRow * std::size_t(FColumnCount) + std::size_t(AColumn)];
  TtmSQLCell cell;
  cell.Kind = stored.Kind;
  switch (stored.Kind) {
    case TtmSQLCell::ckInteger: cell.Integer = stored.Integer; break;
    case TtmSQLCell::ckFloat: cell.Float = stored.Float; break;
    case TtmSQLCell::ckText:
      // A text is never handed out as a null pointer, even when it is empty.
      cell.Data = FBytes.data() + stored.Offset;
      cell.Size = stored.Size;
      break;
    case TtmSQLCell::ckBlob:
      // SQLite hands out no pointer for an empty BLOB: it reads as a null array.
      cell.Data = stored.Size > 0 ? FBytes.data() + stored.Offset : nullptr;
      cell.Size = stored.Size;
      break;
    default: break;
  }
  return cell;
}

// An unknown column raises before a missing row does, so a misspelt name shows up even on an empty
// result.
TtmSQLCell TtmSQLQuery::CellByName(const char* AName) const {
  const int index = FieldIndex(AName);
  if (index < 0)
    throw TtmSQLException(QStringLiteral("Field '%1' not found").arg(QLatin1String(AName)));
  if (FRow >= FRowCount) throw TtmSQLException(QStringLiteral("There is no current row."));
  return CellAt(index);
}
