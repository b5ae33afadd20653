#include "storage/sqldb/tmSQLDBValueRule.h"

#include <QLocale>
#include <QVariant>
#include <cmath>
#include <unordered_map>

#include "storage/sqldb/tmSQLQuery.h"

namespace tmSQLDBValueRule {

namespace {

[[noreturn]] void Reject(const char* AColumn, const QVariant& AValue, const char* AWhat) {
  const QString shown = AValue.typeId() == QMetaType::QByteArray
                            ? QStringLiteral("%1 bytes").arg(AValue.toByteArray().size())
                            : QStringLiteral("'%1'").arg(AValue.toString().left(40));
  throw TtmSQLException(QStringLiteral("Column %1 holds %2, which is no %3.")
                            .arg(QLatin1String(AColumn), shown, QLatin1String(AWhat)));
}

// The column names are literals of the column maps: each is made into a text once.
const QString& NameOf(const char* AColumn) {
  thread_local std::unordered_map<const char*, QString> names;
  auto it = names.find(AColumn);
  if (it == names.end()) it = names.emplace(AColumn, QString::fromLatin1(AColumn)).first;
  return it->second;
}

QVariant ValueOf(const TtmSQLQuery& AQuery, const char* AColumn) {
  return AQuery.FieldByName(NameOf(AColumn)).Value();
}

// A number written as text, in the C locale; an empty text is no value.
bool ParseNumber(const QString& AText, double& AValue) {
  const QString text = AText.trimmed();
  if (text.isEmpty()) {
    AValue = 0;
    return true;
  }
  bool ok = false;
  AValue = QLocale::c().toDouble(text, &ok);
  return ok;
}

TtmSQLParam& Param(TtmSQLQuery& AQuery, const char* AColumn) {
  return AQuery.ParamByName(NameOf(AColumn));
}

}  // namespace

double GetFloat(const TtmSQLQuery& AQuery, const char* AColumn) {
  const QVariant value = ValueOf(AQuery, AColumn);
  if (value.isNull()) return 0;
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong: return value.toDouble();
    case QMetaType::QString: {
      double number = 0;
      if (ParseNumber(value.toString(), number)) return number;
      break;
    }
    default: break;
  }
  Reject(AColumn, value, "number");
}

bool GetBoolean(const TtmSQLQuery& AQuery, const char* AColumn) {
  const QVariant value = ValueOf(AQuery, AColumn);
  if (value.isNull()) return false;
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong: return value.toDouble() != 0;
    case QMetaType::QString: {
      // Columns declared with a textual Boolean default hold the word itself.
      const QString text = value.toString().trimmed();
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

std::int64_t GetInteger(const TtmSQLQuery& AQuery, const char* AColumn, std::int64_t AMin,
                        std::int64_t AMax) {
  const QVariant value = ValueOf(AQuery, AColumn);
  if (value.isNull()) return 0;
  double number = 0;
  switch (value.typeId()) {
    case QMetaType::LongLong: {
      const qint64 integer = value.toLongLong();
      if (integer >= AMin && integer <= AMax) return integer;
      Reject(AColumn, value, "value in range");
    }
    case QMetaType::Double: number = value.toDouble(); break;
    case QMetaType::QString:
      if (!ParseNumber(value.toString(), number)) Reject(AColumn, value, "integer");
      break;
    default: Reject(AColumn, value, "integer");
  }
  if (!std::isfinite(number) || number != std::trunc(number) || number < double(AMin) ||
      number > double(AMax))
    Reject(AColumn, value, "integer in range");
  return static_cast<std::int64_t>(number);
}

QString GetText(const TtmSQLQuery& AQuery, const char* AColumn) {
  const QVariant value = ValueOf(AQuery, AColumn);
  if (value.isNull()) return QString();
  if (value.typeId() == QMetaType::QByteArray) return QString::fromUtf8(value.toByteArray());
  return value.toString();
}

QByteArray GetBytes(const TtmSQLQuery& AQuery, const char* AColumn) {
  const QVariant value = ValueOf(AQuery, AColumn);
  if (value.isNull()) return QByteArray();
  switch (value.typeId()) {
    case QMetaType::QByteArray: return value.toByteArray();
    case QMetaType::QString: return value.toString().toUtf8();
    default: Reject(AColumn, value, "byte array");
  }
}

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
