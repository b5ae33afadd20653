/*
 * Converts single values between the cells of a query's current row and the fields of records, and
 * refuses a value that does not fit instead of bending it. Each getter takes the cell by column
 * name, switches on the kind SQLite stored in that very cell, not on the column's declared type,
 * and either returns the converted value or ends in Reject, which raises TtmSQLException. The
 * setters go the other way and fill a named parameter, which the query's next Execute binds.
 * Nothing is kept between calls; row, parameters and search position belong to the query.
 */
#include "storage/sqldb/tmSQLDBValueRule.h"

#include <QLocale>
#include <QVariant>
#include <cmath>

#include "storage/sqldb/tmSQLQuery.h"

namespace tmSQLDBValueRule {

namespace {

// Declared as not returning, so a getter can end on it without a value and a case that calls it
// cannot fall into the next one. GetFloat on the text 'abc' ends its message with "holds 'abc',
// which is no number."
[[noreturn]] void Reject(const char* AColumn, const QVariant& AValue, const char* AWhat) {
  const QString shown = AValue.typeId() == QMetaType::QByteArray
                            ? QStringLiteral("%1 bytes").arg(AValue.toByteArray().size())
                            : QStringLiteral("'%1'").arg(AValue.toString().left(40));
  throw TtmSQLException(QStringLiteral("Column %1 holds %2, which is no %3.")
                            .arg(QLatin1String(AColumn), shown, QLatin1String(AWhat)));
}

[[noreturn]] void Reject(const char* AColumn, const TtmSQLCell& ACell, const char* AWhat) {
  Reject(AColumn, ACell.ToVariant(), AWhat);
}

// The column of the current row, as stored. The column maps name their columns in
// the statement's order, so each is found at the first try.
TtmSQLCell CellOf(const TtmSQLQuery& AQuery, const char* AColumn) {
  return AQuery.CellByName(AColumn);
}

// The explicit size keeps zero characters inside a text, and the copy outlives the row the cell
// points into.
QString TextOf(const TtmSQLCell& ACell) { return QString::fromUtf8(ACell.Data, ACell.Size); }

// A number written as text, in the C locale; an empty text is no value.
bool ParseNumber(const QString& AText, double& AValue) {
  const QString text = AText.trimmed();
  // Success with 0, so an empty or blank text reads just as NULL does: 0 for a number, False for a
  // Boolean.
  if (text.isEmpty()) {
    AValue = 0;
    return true;
  }
  bool ok = false;
  AValue = QLocale::c().toDouble(text, &ok);
  return ok;
}

// The reference leads to the query's own parameter, so a value set through it stays there for
// every later Execute until it is set again.
TtmSQLParam& Param(TtmSQLQuery& AQuery, const char* AColumn) {
  return AQuery.ParamByName(AColumn);
}

}  // namespace

double GetFloat(const TtmSQLQuery& AQuery, const char* AColumn) {
  const TtmSQLCell value = CellOf(AQuery, AColumn);
  switch (value.Kind) {
    case TtmSQLCell::ckNull: return 0;
    case TtmSQLCell::ckFloat: return value.Float;
    // Exact up to 2^53 in size; beyond that the nearest double is taken.
    case TtmSQLCell::ckInteger: return double(value.Integer);
    case TtmSQLCell::ckText: {
      double number = 0;
      if (ParseNumber(TextOf(value), number)) return number;
      break;
    }
    default: break;
  }
  Reject(AColumn, value, "number");
}

// Any number but 0 is True, so 2, -1 and 0.5 all are. Of the texts, " true " gives True, "0" and
// "" give False, and "yes" raises.
bool GetBoolean(const TtmSQLQuery& AQuery, const char* AColumn) {
  const TtmSQLCell value = CellOf(AQuery, AColumn);
  switch (value.Kind) {
    case TtmSQLCell::ckNull: return false;
    case TtmSQLCell::ckFloat: return value.Float != 0;
    case TtmSQLCell::ckInteger: return double(value.Integer) != 0;
    case TtmSQLCell::ckText: {
      // Columns declared with a textual Boolean default hold the word itself.
      const QString text = TextOf(value).trimmed();
      if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) return true;
      if (text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) return false;
      double number = 0;
      if (ParseNumber(text, number)) return number != 0;
      break;
    }
    default: break;
  }
  Reject(AColumn, value, "Boolean");
}

// NULL returns 0 before any range test; 0 lies within each range that GetOrdinal and TtmRowReader
// pass. Floats and texts are accepted when they hold a whole number, so the text "12.0" reads as
// 12.
std::int64_t GetInteger(const TtmSQLQuery& AQuery, const char* AColumn, std::int64_t AMin,
                        std::int64_t AMax) {
  const TtmSQLCell value = CellOf(AQuery, AColumn);
  double number = 0;
  switch (value.Kind) {
    case TtmSQLCell::ckNull: return 0;
    case TtmSQLCell::ckInteger:
      // Compared as 64-bit integers, without the rounding of a double. For a unit code (0 to
      // 65535) 65535 passes and 70000 raises.
      if (value.Integer >= AMin && value.Integer <= AMax) return value.Integer;
      Reject(AColumn, value, "value in range");
    case TtmSQLCell::ckFloat: number = value.Float; break;
    case TtmSQLCell::ckText:
      if (!ParseNumber(TextOf(value), number)) Reject(AColumn, value, "integer");
      break;
    default: Reject(AColumn, value, "integer");
  }
  // The range must be settled before the cast below, since casting a double that the integer type
  // cannot hold is undefined. With the range 0 to 255, 12.0 passes while 12.5, 256 and NaN raise.
  if (!std::isfinite(number) || number != std::trunc(number) || number < double(AMin) ||
      number > double(AMax))
    Reject(AColumn, value, "integer in range");
  return static_cast<std::int64_t>(number);
}

// The one getter that refuses no kind of value: a BLOB is read as UTF-8 and a number is written
// out.
QString GetText(const TtmSQLQuery& AQuery, const char* AColumn) {
  const TtmSQLCell value = CellOf(AQuery, AColumn);
  switch (value.Kind) {
    case TtmSQLCell::ckNull: return QString();
    case TtmSQLCell::ckText:
    case TtmSQLCell::ckBlob: return TextOf(value);
    // A number reads as its text, as the variant gives it.
    default: return value.ToVariant().toString();
  }
}

QByteArray GetBytes(const TtmSQLQuery& AQuery, const char* AColumn) {
  const TtmSQLCell value = CellOf(AQuery, AColumn);
  switch (value.Kind) {
    case TtmSQLCell::ckNull: return QByteArray();
    case TtmSQLCell::ckBlob: return QByteArray(value.Data, value.Size);
    // A text gives its UTF-8 as read back through a text (invalid sequences replaced).
    case TtmSQLCell::ckText: return TextOf(value).toUtf8();
    default: Reject(AColumn, value, "byte array");
  }
}

// An empty array is caught first and never reaches SetByteArray; only bytes that the route object
// itself refuses raise.
void TtmRowReader::Route(const char* AColumn, const TtmDistanceHandle& AField) {
  const QByteArray bytes = GetBytes(FQuery, AColumn);
  if (!bytes.isEmpty() && !AField->SetByteArray(bytes))
    throw TtmSQLException(
        QStringLiteral("Column %1 holds a route that cannot be read.").arg(QLatin1String(AColumn)));
}

void SetFloat(TtmSQLQuery& AQuery, const char* AColumn, double AValue) {
  Param(AQuery, AColumn).SetAsFloat(AValue);
}

void SetBoolean(TtmSQLQuery& AQuery, const char* AColumn, bool AValue) {
  Param(AQuery, AColumn).SetAsBoolean(AValue);
}

// No range is tested on writing; GetInteger does that when the value is read back.
void SetInteger(TtmSQLQuery& AQuery, const char* AColumn, std::int64_t AValue) {
  Param(AQuery, AColumn).SetAsInteger(AValue);
}

void SetText(TtmSQLQuery& AQuery, const char* AColumn, const QString& AValue) {
  Param(AQuery, AColumn).SetAsString(AValue);
}

void SetBytes(TtmSQLQuery& AQuery, const char* AColumn, const QByteArray& AValue) {
  Param(AQuery, AColumn).SetAsBytes(AValue);
}

}  // namespace tmSQLDBValueRule
