/*
 * Implements the cell value, the cell around it, the time-zone cell and the descriptor that writes
 * them to the log. Setters and getters of a value go through one TtmrValue, so a later set
 * replaces whatever kind was held before. Figures with a unit are divided by a factor on the way
 * in and multiplied by the same factor on the way out, which means the caller must pass the same
 * unit to both calls. The descriptor reduces each vocabulary type to a text and leaves the layout
 * to AppendField of its base.
 */
#include "ui/viewitems/core/tmViewType.h"

#include "common/runtime/tmTimeUtils.h"
#include "ui/viewitems/core/tmPortViewType.h"
#include "ui/viewitems/tools/tmLoadableQuantityViewType.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace {

constexpr double kCubicFeetInCubicMetres = 0.028316846592;
constexpr double kFeetInMetres = 0.3048;
constexpr double kCentimetresPerMetre = 100.0;
constexpr double kInchesPerMetre = 39.370078740157480313;
// Only these unit codes cause a conversion; with another code the figure is kept as given.
constexpr std::uint16_t kUnitCubicFeet = 51;
constexpr std::uint16_t kUnitFeet = 17;
constexpr std::uint16_t kUnitTonnesPerCentimetre = 257;
constexpr std::uint16_t kUnitTonnesPerInch = 258;

// This variant holds a nullptr: isNull() is true, yet isValid() is true as well, unlike a
// default-constructed QVariant.
QVariant NullVariant() { return QVariant::fromValue(nullptr); }

}  // namespace

// TtmViewData ---------------------------------------------------------------------

TtmViewData::TtmViewData() { SetNull(); }

void TtmViewData::SetNull() { FValue.FValue = NullVariant(); }
bool TtmViewData::IsEmpty() const { return FValue.IsBlank(); }

void TtmViewData::SetBoolean(bool AValue) { FValue.SetBoolean(AValue); }
bool TtmViewData::GetBoolean() const { return FValue.AsBoolean(); }
void TtmViewData::SetInteger(std::int32_t AValue) { FValue.SetInteger(AValue); }
std::int32_t TtmViewData::GetInteger() const { return FValue.AsInteger(); }
void TtmViewData::SetFloat(double AValue) { FValue.SetFloat(AValue); }
double TtmViewData::GetFloat() const { return FValue.AsFloat(); }
void TtmViewData::SetString(const QString& AValue) { FValue.SetString(AValue); }
// The bytes are read as UTF-8, and a null pointer is stored as an empty string.
void TtmViewData::SetPChar(const char* AValue) {
  FValue.SetString(AValue ? QString::fromUtf8(AValue) : QString());
}
QString TtmViewData::GetString() const { return FValue.AsString(); }
void TtmViewData::SetVariant(const QVariant& AValue) { FValue.SetVariant(AValue); }
QVariant TtmViewData::GetVariant() const { return FValue.AsVariant(); }
void TtmViewData::SetDateTime(TDateTime AValue) { FValue.SetDateTime(AValue); }
void TtmViewData::SetTime(TDateTime AValue) { FValue.SetDateTime(AValue); }
TDateTime TtmViewData::GetTime() const { return FValue.AsDateTime(); }

// Zero is tested before the offset is added, so a missing date stays blank instead of showing the
// bare offset. An offset of 0.375 moves the shown time nine hours ahead and leaves the stored date
// alone.
QString TtmViewData::GetDateTimeText(double AOffset) const {
  const TDateTime date = FValue.AsDateTime();
  if (date == 0) return {};
  const TDateTime shown = date + AOffset;
  const QDateTime value = tmDateTime::ToQDateTimeUtc(shown);
  // Catches a sum that is infinite or not a number as well as one QDateTime cannot represent.
  if (!std::isfinite(shown) || !value.isValid()) return QStringLiteral("Invalid Date");
  return QLocale().toString(value, TtmTimeUtils::GetSystemDateTimeFormat());
}

void TtmViewData::SetPercent(double AValue) { SetScaled(AValue, 0.01); }
double TtmViewData::GetPercent() const { return GetScaled(0.01); }

// With hours the factor is 1/24, so 1.5 days are stored as 36. GetDuration must be given the same
// time type: 36 read back as days would be 36 days, not 1.5.
void TtmViewData::SetDuration(TtmeTimeType ATimeType, double ADays) {
  SetScaled(ADays, ATimeType == TtmeTimeType::tmeTtHOURS ? 1.0 / 24.0 : 1.0);
}
double TtmViewData::GetDuration(TtmeTimeType ATimeType) const {
  return GetScaled(ATimeType == TtmeTimeType::tmeTtHOURS ? 1.0 / 24.0 : 1.0);
}

// 100 cubic metres are stored as about 3531.47 under the cubic feet code and as 100 under another
// code.
void TtmViewData::SetVolume(std::uint16_t AUnitType, double ACubicMetres) {
  SetScaled(ACubicMetres, AUnitType == kUnitCubicFeet ? kCubicFeetInCubicMetres : 1.0);
}
double TtmViewData::GetVolume(std::uint16_t AUnitType) const {
  return GetScaled(AUnitType == kUnitCubicFeet ? kCubicFeetInCubicMetres : 1.0);
}

// 3.048 metres are stored as 10 under the feet code.
void TtmViewData::SetLength(std::uint16_t AUnitType, double AMetres) {
  SetScaled(AMetres, AUnitType == kUnitFeet ? kFeetInMetres : 1.0);
}
double TtmViewData::GetLength(std::uint16_t AUnitType) const {
  return GetScaled(AUnitType == kUnitFeet ? kFeetInMetres : 1.0);
}

namespace {
// Shared by the setter and the getter so that both use the same factor. 5000 tonnes per metre
// become 50 per centimetre or 127 per inch.
double DepthFactor(std::uint16_t AUnitType) {
  if (AUnitType == kUnitTonnesPerCentimetre) return kCentimetresPerMetre;
  if (AUnitType == kUnitTonnesPerInch) return kInchesPerMetre;
  return 1.0;
}
}  // namespace

void TtmViewData::SetTonnagePerDepth(std::uint16_t AUnitType, double ATonnesPerMetre) {
  SetScaled(ATonnesPerMetre, DepthFactor(AUnitType));
}
double TtmViewData::GetTonnagePerDepth(std::uint16_t AUnitType) const {
  return GetScaled(DepthFactor(AUnitType));
}

// AFactor must not be zero, since the value is divided by it. The result goes through SetFloat, so
// the cell afterwards holds a plain number with no trace of the unit.
void TtmViewData::SetScaled(double AValue, double AFactor) { SetFloat(AValue / AFactor); }
// A Null value reads as 0 and therefore stays 0 under a finite factor.
double TtmViewData::GetScaled(double AFactor) const { return GetFloat() * AFactor; }

void TtmViewData::SetBunkerType(std::uint8_t AValue) { FValue.SetBunkerType(AValue); }
std::uint8_t TtmViewData::GetBunkerType() const { return FValue.AsBunkerType(); }
void TtmViewData::SetFreightType(TtmeFreightType AValue) { FValue.SetFreightType(AValue); }
TtmeFreightType TtmViewData::GetFreightType() const { return FValue.AsFreightType(); }
void TtmViewData::SetHolidayType(TtmeHoliDayType AValue) { FValue.SetHoliDayType(AValue); }
TtmeHoliDayType TtmViewData::GetHolidayType() const { return FValue.AsHoliDayType(); }
void TtmViewData::SetLayTimeTermType(TtmeLayTimeTermType AValue) {
  FValue.SetLayTimeTermType(AValue);
}
TtmeLayTimeTermType TtmViewData::GetLayTimeTermType() const { return FValue.AsLayTimeTermType(); }
void TtmViewData::SetLinerTermType(TtmeLinerTermType AValue) { FValue.SetLinerTermType(AValue); }
TtmeLinerTermType TtmViewData::GetLinerTermType() const { return FValue.AsLinerTermType(); }
void TtmViewData::SetNavigationType(TtmeNavigationType AValue) {
  FValue.SetNavigationType(AValue);
}
TtmeNavigationType TtmViewData::GetNavigationType() const { return FValue.AsNavigationType(); }
// The value type knows this kind under the name SecaPortType; setter and getter have to use the
// same pair.
void TtmViewData::SetPortLsType(std::uint8_t AValue) { FValue.SetSecaPortType(AValue); }
std::uint8_t TtmViewData::GetPortLsType() const { return FValue.AsSecaPortType(); }
void TtmViewData::SetPortType(TtmePortType AValue) { FValue.SetPortType(AValue); }
TtmePortType TtmViewData::GetPortType() const { return FValue.AsPortType(); }
void TtmViewData::SetPriceType(TtmePriceType AValue) { FValue.SetPriceType(AValue); }
TtmePriceType TtmViewData::GetPriceType() const { return FValue.AsPriceType(); }
void TtmViewData::SetQuantityType(TtmeQuantityType AValue) { FValue.SetQuantityType(AValue); }
TtmeQuantityType TtmViewData::GetQuantityType() const { return FValue.AsQuantityType(); }
void TtmViewData::SetRouteType(TtmeRouteType AValue) { FValue.SetRouteType(AValue); }
TtmeRouteType TtmViewData::GetRouteType() const { return FValue.AsRouteType(); }
void TtmViewData::SetSpeedType(TtmeSpeedType AValue) { FValue.SetSpeedType(AValue); }
TtmeSpeedType TtmViewData::GetSpeedType() const { return FValue.AsSpeedType(); }
void TtmViewData::SetTimeType(TtmeTimeType AValue) { FValue.SetTimeType(AValue); }
TtmeTimeType TtmViewData::GetTimeType() const { return FValue.AsTimeType(); }
void TtmViewData::SetUnitType(std::uint16_t AValue) { FValue.SetUnitType(AValue); }
std::uint16_t TtmViewData::GetUnitType() const { return FValue.AsUnitType(); }
void TtmViewData::SetVesselType(TtmeVesselType AValue) { FValue.SetVesselType(AValue); }
TtmeVesselType TtmViewData::GetVesselType() const { return FValue.AsVesselType(); }

// Rounds to significant digits first and to decimals second. 12345678901234.56 becomes
// 12345678901230 and, with two decimals in an English locale, shows as 12,345,678,901,230.00.
QString TtmViewData::GetNumberText(std::int32_t ADigits) const {
  double value = GetFloat();
  // At most 13 significant digits, as the number format of the grids shows them.
  if (value != 0 && std::isfinite(value)) value = QString::number(value, 'g', 13).toDouble();
  if (value == 0) value = 0;  // no "-0.00"
  QLocale locale;
  // The default locale may be set to omit group separators. Only this local copy is changed, so
  // other users of the default locale are unaffected.
  locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
  // A negative digit count is treated as no decimals.
  return locale.toString(value, 'f', ADigits < 0 ? 0 : ADigits);
}

// TtmrViewSet ---------------------------------------------------------------------

void TtmrViewSet::Init(TtmViewControls AControls, TtmViewEffects AEffects) {
  // Replaces blocks and effects rather than adding to them, so members left out of the arguments
  // are cleared.
  Data.SetNull();
  Controls = AControls;
  Effects = AEffects;
  IsChanged = false;
}

QString TtmrViewSet::GetFloatText(std::int32_t ADigits, bool AIsEmptyAsNumber) const {
  // The text is tested, not the number, because a Null value also reads as 0. With two decimals a
  // stored 0 shows as a zero figure, while a Null cell stays blank unless AIsEmptyAsNumber asks
  // for that same zero.
  if (!AIsEmptyAsNumber && Data.GetString().isEmpty()) return {};
  return Data.GetNumberText(ADigits);
}

QString TtmrViewSet::ToString() const {
  return IsChanged ? Data.GetString() + QStringLiteral(" (*)") : Data.GetString();
}

// Time zones ----------------------------------------------------------------------

void TtmrTimeZoneViewData::Init() {
  // ZoneType is what marks the default zone; -2.0 alone could equally be an offset of two hours
  // behind UTC.
  ZoneType = TtmeZoneType::tmeZtDefaultZone;
  TimeZoneName.clear();
  GmtTime = -2.0;
}

void TtmrTimeZoneViewData::InitPCTime() {
  const TtmrTimeZone zone = TtmTimeUtils::GetPCTimeZone();
  ZoneType = TtmeZoneType::tmeZtPC_Time;
  TimeZoneName = zone.TimeZoneName;
  // A gap of 0.375 days gives 9.0 hours.
  GmtTime = zone.TimeZoneGap * 24.0;  // the table keeps days
}

void TtmrTimeZoneViewData::InitPortLocal() {
  ZoneType = TtmeZoneType::tmeZtPortLocal;
  TimeZoneName = QStringLiteral("Port local time");
  GmtTime = -2.0;
}

// Scans the table in order and stops at the first match, so among zones with the same offset the
// earliest one supplies the name. An offset of 5.5 hours is sought as 330 minutes.
void TtmrTimeZoneViewData::InitByGmtTime(double AGmtTime) {
  // The table holds gaps in days and AGmtTime is in hours: both become whole
  // minutes, so that 9 hours and 0.375 days are the same zone.
  const long long wanted = std::llround(AGmtTime * 60.0);
  // Keeps the unrounded figure for the check below. 9.0001 hours are 540.006 minutes, which round
  // to 540 but differ by 0.006 and so match nothing; the tolerance only absorbs floating-point
  // error.
  const double exactWanted = AGmtTime * 60.0;
  for (const TtmrTimeZone& zone : TtmTimeUtils::GetTimeZoneList()) {
    const long long minutes = std::llround(zone.TimeZoneGap * 1440.0);
    // A figure that is not a whole number of minutes matches no zone.
    if (minutes == wanted && std::fabs(exactWanted - double(wanted)) < 1e-6) {
      ZoneType = TtmeZoneType::tmeZtUTC_Time;
      TimeZoneName = zone.TimeZoneName;
      GmtTime = AGmtTime;
      return;
    }
  }
  // Without a match the previous zone is not kept: type, name and offset all fall back to the
  // default.
  Init();
}

void TtmrTimeZoneViewSet::Init() {
  Data.Init();
  IsChanged = false;
}

QString TtmrTimeZoneViewSet::ToString() const {
  return IsChanged ? Data.TimeZoneName + QStringLiteral(" (*)") : Data.TimeZoneName;
}

// Descriptor ----------------------------------------------------------------------

void TtmViewTypeDescriptor::Field(const QString& AName, const TtmViewData& AValue) {
  AppendField(AName, AValue.GetString());
}
void TtmViewTypeDescriptor::Field(const QString& AName, const TtmViewItemID& AValue) {
  AppendField(AName, AValue.ToString());
}
// Only the identifier is written; its changed flag does not appear in the log.
void TtmViewTypeDescriptor::Field(const QString& AName, const TtmViewItemUID& AValue) {
  AppendField(AName, AValue.GetItemUID());
}
// Goes through the cell's ToString, so a changed cell carries its mark into the log, which the
// bare TtmViewData overload cannot show.
void TtmViewTypeDescriptor::Field(const QString& AName, const TtmrViewSet& AValue) {
  AppendField(AName, AValue.ToString());
}
void TtmViewTypeDescriptor::Field(const QString& AName, const TtmrPortViewSet& AValue) {
  AppendField(AName, AValue.ToString());
}
void TtmViewTypeDescriptor::Field(const QString& AName, const TtmrTimeZoneViewSet& AValue) {
  AppendField(AName, AValue.ToString());
}
void TtmViewTypeDescriptor::Field(const QString& AName,
                                  const TtmrLoadableQuantityViewSet& AValue) {
  AppendField(AName, AValue.ToString());
}

void TtmViewTypeDescriptor::Nested(const QString& AName, const QString& ADescription) {
  // Records describe their fields one level deep, so a nested record moves by two
  // blanks.
  QString text = ADescription;
  // Only line breaks written as CR LF are found. The first line stays where it is and each later
  // one, the closing brace included, moves by two blanks. A record nested twice is shifted once
  // per level, because its text passes through here each time.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\r\n  "));
  AppendField(AName, text);
}
