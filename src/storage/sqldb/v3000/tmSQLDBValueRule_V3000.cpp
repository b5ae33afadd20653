/*
 * Reads one column of the current query row and turns it into the type the program works with.
 * Number, Integer and Text hand over to the shared tmSQLDBValueRule readers, and the percent,
 * date, zone, letter and Base64 readers build on these. Flag, IsNull and Identity look at the
 * field itself and so settle NULL here.
 */
#include "storage/sqldb/v3000/tmSQLDBValueRule_V3000.h"

#include "common/system/tmSystemUtility.h"
#include "common/text/mvUtils.h"
#include "storage/sqldb/tmSQLDBValueRule.h"
#include "storage/sqldb/tmSQLQuery.h"

#include <cmath>

namespace tmSQLDBValueRule_V3000 {

double Number(const TtmSQLQuery& AQuery, const char* AColumn) {
  return tmSQLDBValueRule::GetFloat(AQuery, AColumn);
}

std::int32_t Integer(const TtmSQLQuery& AQuery, const char* AColumn) {
  // The limits passed on are those of the 32-bit result, which the cast relies on.
  return static_cast<std::int32_t>(
      tmSQLDBValueRule::GetInteger(AQuery, AColumn, INT32_MIN, INT32_MAX));
}

QString Text(const TtmSQLQuery& AQuery, const char* AColumn) {
  return tmSQLDBValueRule::GetText(AQuery, AColumn);
}

double Percent(const TtmSQLQuery& AQuery, const char* AColumn) {
  // The column holds percent units: a stored 2.5 becomes 0.025.
  return Number(AQuery, AColumn) / 100;
}

double DateTime(const TtmSQLQuery& AQuery, const char* AColumn) { return Number(AQuery, AColumn); }

// NULL and unreadable text count as false and raise no error: ' TRUE ' and '2' give true, '0' and
// 'Y' give false. Columns that hold a letter need IsLetterCode.
bool Flag(const TtmSQLQuery& AQuery, const char* AColumn) {
  const QVariant value = AQuery.FieldByName(QLatin1String(AColumn)).Value();
  if (value.isNull()) return false;
  if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double)
    return value.toDouble() != 0;
  const QString text = value.toString().trimmed();
  if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  double number = 0;
  return mvUtils::TryStrToFloatAnySeparator(text, number) && !text.isEmpty() && number != 0;
}

bool IsLetterCode(const TtmSQLQuery& AQuery, const char* AColumn, const char* ACode) {
  return Text(AQuery, AColumn).compare(QLatin1String(ACode), Qt::CaseInsensitive) == 0;
}

double Zone(const TtmSQLQuery& AQuery, const char* AColumn) {
  return tmSystemUtility::HoursMinutesToDays(Number(AQuery, AColumn));
}

QString Base64Text(const TtmSQLQuery& AQuery, const char* AColumn) {
  // The bytes are decoded as a whole before they are read as UTF-8, since one letter may take
  // several: w6k= gives C3 A9, which is é.
  return QString::fromUtf8(mvUtils::DecodeBase64ToBytes(Text(AQuery, AColumn)));
}

bool IsNull(const TtmSQLQuery& AQuery, const char* AColumn) {
  return AQuery.FieldByName(QLatin1String(AColumn)).IsNull();
}

QString Identity(const TtmSQLQuery& AQuery, const QString& AColumn) {
  const QVariant value = AQuery.FieldByName(AColumn).Value();
  if (value.isNull()) return QStringLiteral("0");
  bool ok = false;
  const double number = value.toDouble(&ok);
  // Fractions, numbers beyond 32 bits and other text are refused and not rounded, since a rounded
  // identity could equal that of another row: 7.0 gives 7, while 7.5 raises the exception.
  if (!ok || number != std::trunc(number) || number < INT32_MIN || number > INT32_MAX)
    throw TtmSQLException(QStringLiteral("Column %1 holds '%2', which is no integer.")
                              .arg(AColumn, value.toString().left(40)));
  return QString::number(static_cast<std::int32_t>(number));
}

}  // namespace tmSQLDBValueRule_V3000
