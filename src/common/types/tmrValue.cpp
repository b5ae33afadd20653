/*
 * Implements a cell value around a single QVariant, which is its whole state. The setters store
 * either a native kind (bool, int, double, UTC date-time) or a display text. The number, Boolean
 * and enumeration getters do not look at the stored kind: they turn the value into text with
 * AsString and parse that, so the format AsString writes and the format they read must stay in
 * step. Enumerations go through the tmmvType tables both ways.
 */
#include "common/types/tmrValue.h"

#include "common/types/tmmvType.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QObject>

#include <cmath>

namespace {

// The user's locale without thousands separators, written and read the same way.
QLocale NumberLocale() {
  // Built anew on each call, so a change of the default locale takes effect at once. With an
  // English locale 1234.5 is written "1234.5", and "1,234.5" is refused when read.
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  return locale;
}

bool IsKind(const QVariant& v, QMetaType::Type type) { return v.metaType().id() == type; }

// Leaves value untouched on failure, so the callers set their default beforehand or choose it by
// the result.
bool ReadFloat(const QString& text, double& value) {
  bool ok = false;
  const double v = NumberLocale().toDouble(text.trimmed(), &ok);
  // A text that parses as infinity or NaN counts as unreadable, which keeps such values out of
  // AsFloat and AsBoolean.
  if (!ok || !std::isfinite(v)) return false;
  value = v;
  return true;
}

}  // namespace

void TtmrValue::Clear() { FValue = QVariant(); }

bool TtmrValue::IsEmpty() const { return !FValue.isValid(); }

// Null is a variant that holds nullptr. It is valid in QVariant's sense, so IsEmpty is false for
// it, and after Clear this is false.
bool TtmrValue::IsNull() const { return IsKind(FValue, QMetaType::Nullptr); }

bool TtmrValue::IsClear() const {
  if (IsEmpty()) return true;
  // The flag limits the pointer read to types derived from QObject; other kinds, Null among them,
  // are not clear.
  if (FValue.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
    return FValue.value<QObject*>() == nullptr;
  }
  return false;
}

// Only a string of length zero is blank: a string of spaces, the number 0 and False are not.
bool TtmrValue::IsBlank() const {
  if (IsNull() || IsClear()) return true;
  return IsKind(FValue, QMetaType::QString) && FValue.toString().isEmpty();
}

QString TtmrValue::AsString() const {
  if (IsEmpty() || IsNull()) return {};
  switch (FValue.metaType().id()) {
    case QMetaType::QString:
      return FValue.toString();
    case QMetaType::Bool:
      return FValue.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
      // Fifteen digits hide binary rounding noise: the sum 0.1 + 0.2 is written as 0.3, with the
      // locale's decimal separator.
      return NumberLocale().toString(FValue.toDouble(), 'g', 15);
    case QMetaType::QDateTime: {
      const QDateTime dt = FValue.toDateTime();
      const QLocale locale;
      QString text = locale.toString(dt.date(), QLocale::ShortFormat);
      // At exactly midnight only the date is written, so the text does not tell a plain date from
      // a date-time at midnight.
      if (dt.time().msecsSinceStartOfDay() != 0) {
        text += u' ' + locale.toString(dt.time(), QLocale::LongFormat);
      }
      return text;
    }
    case QMetaType::QDate:
      return QLocale().toString(FValue.toDate(), QLocale::ShortFormat);
    default:
      // Integers come here and are written as plain digits without the locale, which is the form
      // AsInteger parses.
      return FValue.toString();
  }
}

// Storing an empty text makes the value blank but not empty: IsBlank is true, IsEmpty is false.
void TtmrValue::SetString(const QString& AValue) { FValue = QVariant(AValue); }

QVariant TtmrValue::AsVariant() const { return FValue; }

void TtmrValue::SetVariant(const QVariant& AValue) { FValue = AValue; }

// The number is tried first, so "0" is False and "2" is True. A stored bool arrives as "True" or
// "False" and is settled by the text comparison; other words such as "yes" give False.
bool TtmrValue::AsBoolean() const {
  const QString text = AsString();
  double number = 0;
  if (ReadFloat(text, number)) return number != 0;
  return text.trimmed().compare(u"True", Qt::CaseInsensitive) == 0;
}

void TtmrValue::SetBoolean(bool AValue) { FValue = QVariant(AValue); }

// Takes whole decimal numbers only, without rounding: a stored double 12.0 is written "12" and
// gives 12, while 12.5 or a number beyond 32 bits gives 0.
std::int32_t TtmrValue::AsInteger() const {
  bool ok = false;
  const int value = AsString().trimmed().toInt(&ok, 10);
  return ok ? value : 0;
}

void TtmrValue::SetInteger(std::int32_t AValue) { FValue = QVariant(int(AValue)); }

// A stored double also takes the way through the text and comes back rounded to 15 significant
// digits.
double TtmrValue::AsFloat() const {
  double value = 0;
  return ReadFloat(AsString(), value) ? value : 0.0;
}

void TtmrValue::SetFloat(double AValue) { FValue = QVariant(AValue); }

// Works on the stored kind and parses no text, so a string that looks like a date gives 0.
TDateTime TtmrValue::AsDateTime() const {
  if (IsKind(FValue, QMetaType::QDateTime)) {
    return tmDateTime::FromQDateTime(FValue.toDateTime());
  }
  if (IsKind(FValue, QMetaType::QDate)) return tmDateTime::FromDate(FValue.toDate());
  return 0;
}

void TtmrValue::SetDateTime(TDateTime AValue) {
  // Held as UTC so that no daylight-saving gap of the local zone shifts the value.
  FValue = QVariant(tmDateTime::ToQDateTimeUtc(AValue));
}

std::uint16_t TtmrValue::AsUnitType() const { return tmmvType::GetUnitCode(AsString()); }
// A code without a text stores an empty string, which reads back as 0.
void TtmrValue::SetUnitType(std::uint16_t AValue) {
  SetString(tmmvType::GetUnitText(AValue));
}

// The held value is matched as a grade text, not as a code: a held integer 380 gives code 8, while
// a held 8 matches no row and gives 0.
std::uint8_t TtmrValue::AsBunkerType() const { return tmmvType::GetFuelGradeCode(AsString()); }
void TtmrValue::SetBunkerType(std::uint8_t AValue) {
  SetString(tmmvType::GetFuelGradeText(AValue));
}

TtmeSpeedType TtmrValue::AsSpeedType() const { return tmmvType::GetSpeedTypeCode(AsString()); }
void TtmrValue::SetSpeedType(TtmeSpeedType AValue) {
  SetString(tmmvType::GetSpeedTypeText(AValue));
}

TtmeQuantityType TtmrValue::AsQuantityType() const {
  return tmmvType::GetQuantityTypeCode(AsString());
}
void TtmrValue::SetQuantityType(TtmeQuantityType AValue) {
  SetString(tmmvType::GetQuantityTypeText(AValue));
}

TtmePriceType TtmrValue::AsPriceType() const { return tmmvType::GetPriceTypeCode(AsString()); }
void TtmrValue::SetPriceType(TtmePriceType AValue) {
  SetString(tmmvType::GetPriceTypeText(AValue));
}

TtmeVesselType TtmrValue::AsVesselType() const {
  return tmmvType::GetVesselTypeCode(AsString());
}
void TtmrValue::SetVesselType(TtmeVesselType AValue) {
  SetString(tmmvType::GetVesselTypeText(AValue));
}

TtmeLayTimeTermType TtmrValue::AsLayTimeTermType() const {
  return tmmvType::GetLayTimeTermCode(AsString());
}
void TtmrValue::SetLayTimeTermType(TtmeLayTimeTermType AValue) {
  SetString(tmmvType::GetLayTimeTermText(AValue));
}

TtmeTimeType TtmrValue::AsTimeType() const { return tmmvType::GetTimeTypeCode(AsString()); }
void TtmrValue::SetTimeType(TtmeTimeType AValue) {
  SetString(tmmvType::GetTimeTypeText(AValue));
}

TtmePortType TtmrValue::AsPortType() const { return tmmvType::GetPortTypeCode(AsString()); }
void TtmrValue::SetPortType(TtmePortType AValue) {
  SetString(tmmvType::GetPortTypeText(AValue));
}

TtmeLinerTermType TtmrValue::AsLinerTermType() const {
  return tmmvType::GetLinerTermCode(AsString());
}
// Values 4 and 5 share the text "BTBT", so after storing 4 AsLinerTermType gives 5.
void TtmrValue::SetLinerTermType(TtmeLinerTermType AValue) {
  SetString(tmmvType::GetLinerTermText(AValue));
}

TtmeNavigationType TtmrValue::AsNavigationType() const {
  return tmmvType::GetNavigationTypeCode(AsString());
}
void TtmrValue::SetNavigationType(TtmeNavigationType AValue) {
  SetString(tmmvType::GetNavigationTypeText(AValue));
}

TtmeRouteType TtmrValue::AsRouteType() const { return tmmvType::GetRouteTypeCode(AsString()); }
void TtmrValue::SetRouteType(TtmeRouteType AValue) {
  SetString(tmmvType::GetRouteTypeText(AValue));
}

TtmeFreightType TtmrValue::AsFreightType() const {
  return tmmvType::GetFreightTypeCode(AsString());
}
void TtmrValue::SetFreightType(TtmeFreightType AValue) {
  SetString(tmmvType::GetFreightTypeText(AValue));
}

TtmeHoliDayType TtmrValue::AsHoliDayType() const {
  return tmmvType::GetHolidayTypeCode(AsString());
}
void TtmrValue::SetHoliDayType(TtmeHoliDayType AValue) {
  SetString(tmmvType::GetHolidayTypeText(AValue));
}

std::uint8_t TtmrValue::AsSecaPortType() const { return tmmvType::GetSecaKindCode(AsString()); }
void TtmrValue::SetSecaPortType(std::uint8_t AValue) {
  SetString(tmmvType::GetSecaKindText(AValue));
}
