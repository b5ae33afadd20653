/*
 * Keeps the option tree in memory and copies it field by field to and from the flat TtmrOption
 * record. Loading lays the defaults down and lets the service overwrite them with stored values,
 * while saving hands over the tree as it stands. Both need the service and the system model to be
 * set beforehand. The setters change only the tree, so a change outlasts the run only after
 * SaveOptionData.
 */
#include "storage/option/tmOptionModel.h"

#include "storage/option/tmOptionDataUtility.h"
#include "storage/option/tmOptionService.h"
#include "storage/option/tmSystemModel.h"

#include <cmath>
#include <limits>

namespace {

// Drops the fraction toward zero and clamps to the 32-bit range, because converting a double
// outside that range to an integer is undefined in C++. So 99.9 gives 99, -2.7 gives -2, 1e12
// gives 2147483647 and NaN gives 0.
qint32 TruncateToInteger(double value) {
  if (std::isnan(value)) return 0;
  const double whole = std::trunc(value);
  if (whole <= double(std::numeric_limits<qint32>::min())) return std::numeric_limits<qint32>::min();
  if (whole >= double(std::numeric_limits<qint32>::max())) return std::numeric_limits<qint32>::max();
  return qint32(whole);
}

}  // namespace

// The tree starts zero-filled, not with the built-in defaults; those arrive with LoadOptionData.
TtmOptionModel::TtmOptionModel(QObject* AOwner)
    : TtmServiceModel(AOwner), data_(TtmOptionDataUtility::NewData()) {}

// A service once set can be exchanged but not taken away with null, whereas SetSystem accepts
// null. The QPointer turns null by itself when the service is destroyed.
void TtmOptionModel::SetService(TtmOptionService* AService) {
  if (AService) service_ = AService;
}

// Fields not named here, such as Weather or the author texts, keep what AData holds; in a new
// model that is zero or empty.
void TtmOptionModel::SetDefaultOptionData(TtmrOptionData& AData) {
  AData.Default.WorkBook.Count = 3;

  TtmrSheetDefaultOptionData& sheet = AData.Default.Sheet;
  sheet.Navigation.NavigationType = TtmeNavigationType::tmeNtGreatCircleLine;
  sheet.Navigation.Point = 100.0;
  sheet.IsSync = true;
  sheet.Speed = 13.0;
  sheet.RouteType = TtmeRouteType::tmeRtJWLA022;
  sheet.Canal = TtmrCanal{true, true, false};
  sheet.ECA = TtmrECA{true, true, false};

  TtmrStatusOptionData& status = AData.Status;
  status.IsShowTooltip = true;
  status.ShowNotice.IsECA = true;
  status.ShowNotice.IsCanal = true;
  status.ShowNotice.IsBunker = true;
  status.ShowNotice.IsFreightSimulator = true;
  status.ShowNotice.IsLsBunkerValue = true;
  // Stay times are fractions of a day: 5 hours are 5/24, about 0.2083, and 21 hours are 21/24 =
  // 0.875.
  status.Canal.Suez = TtmrInsertCanal{true, 5.0 / 24.0};  // 5 hours
  status.Canal.Panama = TtmrInsertCanal{true, 0.875};     // 21 hours
  status.Canal.Kiel = TtmrInsertCanal{true, 0.125};       // 3 hours
  status.IsDoverTSS = true;
  status.ShowPortName.IsTimeZone = true;
  status.Decimal = 3;
  status.TimeType = TtmeTimeType::tmeTtDAYS;
}

// The flat groups do not follow the branches of the tree: the general group draws on the status,
// sheet and workbook parts alike. Some tree fields are not copied, among them
// ShowNotice.IsFreightSimulator and IsEUDirectiveECA.
TtmrOption TtmOptionModel::Data() const {
  TtmrOption option;
  const TtmrStatusOptionData& status = data_.Status;
  const TtmrSheetDefaultOptionData& sheet = data_.Default.Sheet;

  TtmrGeneralOption& general = option.GeneralOption;
  general.IsShowTooltips = status.IsShowTooltip;
  general.IsShowCanalNotice = status.ShowNotice.IsCanal;
  general.IsShowSecaNotice = status.ShowNotice.IsECA;
  general.IsShowBunkerNotice = status.ShowNotice.IsBunker;
  general.IsShowTimeZoneOfPort = status.ShowPortName.IsTimeZone;
  general.IsShowFullCountryName = status.ShowPortName.IsFullCountryName;
  general.IsShowLsBunkerValueNotice = status.ShowNotice.IsLsBunkerValue;
  general.DefaultDecimalPlace = status.Decimal;
  general.DefaultSheetCount = data_.Default.WorkBook.Count;
  general.IsSyncCargoAndPort = sheet.IsSync;
  general.IsHideVesselHireCEVILOHC = status.IsHideVesselExpense;
  general.DefaultVesselSpeed = sheet.Speed;
  general.DefaultWeatherFactor = sheet.Weather;
  general.DefaultTimeType = status.TimeType;

  TtmrPersonalOption& personal = option.PersonalOption;
  personal.Department = status.Information.Department;
  personal.Title = status.Information.Title;
  personal.Name = status.Information.Author;
  personal.Company = status.Information.Company;
  personal.Phone = status.Information.Phone;
  personal.Email = status.Information.EMail;
  personal.IsRemoveAuthorOnSave = status.IsHideSheetProperty;
  // The loop runs to the size of the target, and SetData does the same the other way round, so
  // both arrays must have the same length.
  for (size_t i = 0; i < personal.Approval.size(); ++i) personal.Approval[i] = status.Approval[i];

  TtmrNavigationOption& navigation = option.NavigationOption;
  navigation.NavigationType = sheet.Navigation.NavigationType;
  // The record holds whole intervals while the tree holds a double: 100.5 is shown as 100, and a
  // following SetData stores 100.
  navigation.VeerPointInterval = TruncateToInteger(sheet.Navigation.Point);
  navigation.RouteType = sheet.RouteType;
  navigation.IsUseDoverTSS = status.IsDoverTSS;
  navigation.IsUseGlobalSeca = sheet.ECA.IsGlobal;
  navigation.IsUseLocalSeca = sheet.ECA.IsLocal;
  navigation.IsUseSelectiveSeca = sheet.ECA.IsSelective;

  TtmrCanalOption& canal = option.CanalOption;
  canal.IsApplySuezCanal = status.Canal.Suez.IsInsert;
  canal.SuezCanalDelayTime = status.Canal.Suez.StayTime;
  canal.IsApplyPanamaCanal = status.Canal.Panama.IsInsert;
  canal.PanamaCanalDelayTime = status.Canal.Panama.StayTime;
  canal.IsApplyKielCanal = status.Canal.Kiel.IsInsert;
  canal.KielCanalDelayTime = status.Canal.Kiel.StayTime;
  canal.IsPassSuez = sheet.Canal.IsSuez;
  canal.IsPassPanama = sheet.Canal.IsPanama;
  canal.IsPassKiel = sheet.Canal.IsKiel;
  return option;
}

// The counterpart of Data(). It assigns into the existing tree, so fields that the record does not
// carry keep their values. A new option needs a line in both methods; otherwise reading the
// record, changing it and setting it back loses that option's change.
void TtmOptionModel::SetData(const TtmrOption& AData) {
  TtmrStatusOptionData& status = data_.Status;
  TtmrSheetDefaultOptionData& sheet = data_.Default.Sheet;

  const TtmrGeneralOption& general = AData.GeneralOption;
  status.IsShowTooltip = general.IsShowTooltips;
  status.ShowNotice.IsCanal = general.IsShowCanalNotice;
  status.ShowNotice.IsECA = general.IsShowSecaNotice;
  status.ShowNotice.IsBunker = general.IsShowBunkerNotice;
  status.ShowPortName.IsTimeZone = general.IsShowTimeZoneOfPort;
  status.ShowPortName.IsFullCountryName = general.IsShowFullCountryName;
  status.ShowNotice.IsLsBunkerValue = general.IsShowLsBunkerValueNotice;
  status.Decimal = general.DefaultDecimalPlace;
  data_.Default.WorkBook.Count = general.DefaultSheetCount;
  sheet.IsSync = general.IsSyncCargoAndPort;
  status.IsHideVesselExpense = general.IsHideVesselHireCEVILOHC;
  sheet.Speed = general.DefaultVesselSpeed;
  sheet.Weather = general.DefaultWeatherFactor;
  status.TimeType = general.DefaultTimeType;

  const TtmrPersonalOption& personal = AData.PersonalOption;
  status.Information.Department = personal.Department;
  status.Information.Title = personal.Title;
  status.Information.Author = personal.Name;
  status.Information.Company = personal.Company;
  status.Information.Phone = personal.Phone;
  status.Information.EMail = personal.Email;
  status.IsHideSheetProperty = personal.IsRemoveAuthorOnSave;
  for (size_t i = 0; i < status.Approval.size(); ++i) status.Approval[i] = personal.Approval[i];

  const TtmrNavigationOption& navigation = AData.NavigationOption;
  sheet.Navigation.NavigationType = navigation.NavigationType;
  sheet.Navigation.Point = navigation.VeerPointInterval;
  sheet.RouteType = navigation.RouteType;
  status.IsDoverTSS = navigation.IsUseDoverTSS;
  sheet.ECA.IsGlobal = navigation.IsUseGlobalSeca;
  sheet.ECA.IsLocal = navigation.IsUseLocalSeca;
  sheet.ECA.IsSelective = navigation.IsUseSelectiveSeca;

  const TtmrCanalOption& canal = AData.CanalOption;
  status.Canal.Suez.IsInsert = canal.IsApplySuezCanal;
  status.Canal.Suez.StayTime = canal.SuezCanalDelayTime;
  status.Canal.Panama.IsInsert = canal.IsApplyPanamaCanal;
  status.Canal.Panama.StayTime = canal.PanamaCanalDelayTime;
  status.Canal.Kiel.IsInsert = canal.IsApplyKielCanal;
  status.Canal.Kiel.StayTime = canal.KielCanalDelayTime;
  sheet.Canal.IsSuez = canal.IsPassSuez;
  sheet.Canal.IsPanama = canal.IsPassPanama;
  sheet.Canal.IsKiel = canal.IsPassKiel;
}

TtmrStatusOptionData TtmOptionModel::StatusOptionData() const { return data_.Status; }

void TtmOptionModel::SetStatusOptionData(const TtmrStatusOptionData& AData) { data_.Status = AData; }

TtmrWorkBookDefaultOptionData TtmOptionModel::WorkBookDefaultOptionData() const {
  return data_.Default.WorkBook;
}

// Takes over Count alone, unlike the status and sheet setters, which assign the whole record;
// another field in this record would need its own line.
void TtmOptionModel::SetWorkBookDefaultOptionData(const TtmrWorkBookDefaultOptionData& AData) {
  data_.Default.WorkBook.Count = AData.Count;
}

TtmrSheetDefaultOptionData TtmOptionModel::SheetDefaultOptionData() const {
  return data_.Default.Sheet;
}

void TtmOptionModel::SetSheetDefaultOptionData(const TtmrSheetDefaultOptionData& AData) {
  data_.Default.Sheet = AData;
}

// The text must be one plain whole number: "3100" gives 3100, while an empty text or one with dots
// gives 0. The system model is used unchecked here, so callers test it first.
int TtmOptionModel::ProgramVersion() const {
  bool ok = false;
  const int version = system_->Data().VersionInfo.FileVersion.toInt(&ok);
  return ok ? version : 0;
}

// The defaults have to go in before the service runs, since the readers leave a field alone when
// nothing is stored for it. In the other order they would wipe out what was just read.
bool TtmOptionModel::LoadOptionData() {
  if (!service_ || !system_) return false;
  SetDefaultOptionData(data_);
  return service_->LoadOptionData(data_, ProgramVersion());
}

// Neither defaults nor range checks are applied; the service gets the tree's current values.
bool TtmOptionModel::SaveOptionData() {
  if (!service_ || !system_) return false;
  return service_->SaveOptionData(data_, ProgramVersion());
}
