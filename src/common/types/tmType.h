#pragma once

// The small types the whole product shares: the enumerations of voyage-estimation
// terms, the workbook file extensions, the option records and the version and
// system-information records. The value record lives in tmrValue.h and the record
// descriptor in tmRecordDescriptor.h; display texts and code conversions of the
// enumerations are in tmmvType.h.

#include "common/types/mvCommunicateInfo.h"

#include <QString>

#include <array>
#include <cstdint>

// Every enumeration starts with a default member that means "not set" and is stored
// as one byte.

enum class TtmeSpeedType : std::uint8_t { tmeStDefaultSpeed, tmeStFull, tmeStEconomic };

// Which loadable quantity a figure is.
enum class TtmeQuantityType : std::uint8_t {
  tmeQtDefaultQuantity,
  tmeQtGrainBale,
  tmeQtGrain,
  tmeQtBale,
  tmeQtMT
};

// Bunker costing method.
enum class TtmePriceType : std::uint8_t { tmePtDefaultPrice, tmePtAverage, tmePtFIFO };

// Vessel ownership.
enum class TtmeVesselType : std::uint8_t { tmeVtDefaultVessel, tmeVtOwned, tmeVtTCT, tmeVtLTC };

enum class TtmeLayTimeTermType : std::uint8_t {
  tmeLtttDefaultTerm,
  tmeLtttHEX_EIU,
  tmeLtttHEX_UU_HD,
  tmeLtttHEX_UU_FD,
  tmeLtttHEX_UU_Other,
  tmeLtttHINC,
  tmeLtttOther
};

enum class TtmeTimeType : std::uint8_t { tmeTtDefaultTime, tmeTtDAYS, tmeTtHOURS };

enum class TtmePortType : std::uint8_t {
  tmePtDefaultPort,
  tmePtBallast,
  tmePtLoading,
  tmePtDischarging,
  tmePtBunker,
  tmePtCanal,
  tmePtPassing,
  tmePtMargin
};

// In which time zone a time is shown.
enum class TtmeZoneType : std::uint8_t {
  tmeZtDefaultZone,
  tmeZtPortLocal,
  tmeZtPC_Time,
  tmeZtUTC_Time
};

enum class TtmeLinerTermType : std::uint8_t {
  tmeLttDefaultTerm,
  tmeLttFIO,
  tmeLttFILO,
  tmeLttLIFO,
  tmeLttLIO,
  tmeLttBTBT
};

enum class TtmeNavigationType : std::uint8_t {
  tmeNtDefaultNavigation,
  tmeNtGreatCircleLine,
  tmeNtRhumbLine
};

// Anti-piracy routing off Somalia.
enum class TtmeRouteType : std::uint8_t {
  tmeRtDefaultRoute,
  tmeRtShortest,
  tmeRtOuter250,
  tmeRtOuter600,
  tmeRtJWLA015,
  tmeRtJWLA016,
  tmeRtJWLA016_Mumbai,
  tmeRtJWLA016_Max,
  tmeRtJWLA022
};

// The quantity an analysis varies.
enum class TtmeAnalysisType : std::uint8_t {
  tmeAtDefaultAnalysis,
  tmeAtFreight,
  tmeAtHire,
  tmeAtQuantity
};

enum class TtmeFreightType : std::uint8_t { tmeFtDefaultFreight, tmeFtDistance, tmeFtNormal };

// How laytime holidays are counted.
enum class TtmeHoliDayType : std::uint8_t {
  tmeHtDefaultHoliDay,
  tmeHtManual,
  tmeHtFactor,
  tmeHtDuration
};

// Row state of a stored item.
enum class TtmeStateType : std::uint8_t {
  tmeStDefaultState,
  tmeStInsert,
  tmeStUpdate,
  tmeStDelete,
  tmeStEmpty
};

// Workbook file extensions without the dot; the last one is the current format and
// the default extension of save dialogs.
inline constexpr std::array<const char*, 4> WorkbookFileExtensions = {"tmd", "tmdx", "xtmd",
                                                                      "tmd3"};

// Options as the option dialog shows them and the option storage fills them.

struct TtmrGeneralOption {
  bool IsShowTooltips = false;
  bool IsShowCanalNotice = false;
  bool IsShowSecaNotice = false;
  bool IsShowBunkerNotice = false;
  bool IsShowTimeZoneOfPort = false;
  bool IsShowFullCountryName = false;
  bool IsShowLsBunkerValueNotice = false;
  std::int32_t DefaultDecimalPlace = 0;
  std::int32_t DefaultSheetCount = 0;
  bool IsSyncCargoAndPort = false;
  bool IsHideVesselHireCEVILOHC = false;
  double DefaultVesselSpeed = 0;
  double DefaultWeatherFactor = 0;
  TtmeTimeType DefaultTimeType = TtmeTimeType::tmeTtDefaultTime;

  bool operator==(const TtmrGeneralOption&) const = default;
};

struct TtmrPersonalOption {
  QString Department;
  QString Title;
  QString Name;
  QString Company;
  QString Phone;
  QString Email;
  bool IsRemoveAuthorOnSave = false;
  // The approval captions printed on sheets.
  std::array<QString, 4> Approval;

  bool operator==(const TtmrPersonalOption&) const = default;
};

struct TtmrNavigationOption {
  TtmeNavigationType NavigationType = TtmeNavigationType::tmeNtDefaultNavigation;
  std::int32_t VeerPointInterval = 0;
  TtmeRouteType RouteType = TtmeRouteType::tmeRtDefaultRoute;
  bool IsUseDoverTSS = false;
  bool IsUseGlobalSeca = false;
  bool IsUseLocalSeca = false;
  bool IsUseSelectiveSeca = false;

  bool operator==(const TtmrNavigationOption&) const = default;
};

// Canal delay times are in days.
struct TtmrCanalOption {
  bool IsApplySuezCanal = false;
  double SuezCanalDelayTime = 0;
  bool IsApplyPanamaCanal = false;
  double PanamaCanalDelayTime = 0;
  bool IsApplyKielCanal = false;
  double KielCanalDelayTime = 0;
  bool IsPassSuez = false;
  bool IsPassPanama = false;
  bool IsPassKiel = false;

  bool operator==(const TtmrCanalOption&) const = default;
};

struct TtmrOption {
  TtmrGeneralOption GeneralOption;
  TtmrPersonalOption PersonalOption;
  TtmrNavigationOption NavigationOption;
  TtmrCanalOption CanalOption;
  TmvCommunicateInfo NetworkOption;

  bool operator==(const TtmrOption&) const = default;
};

// The version block of the program.
struct TtmrVersionInfo {
  QString CompanyName;
  QString FileDescription;
  QString FileVersion;
  QString InternalName;
  QString LegalCopyright;
  QString LegalTrademarks;
  QString OriginalFilename;
  QString ProductName;
  QString ProductVersion;
  QString PrivateBuild;
  QString SpecialBuild;
  QString Comments;
  std::int32_t FileVersionAsInteger = 0;

  bool operator==(const TtmrVersionInfo&) const = default;
};

// Identity of the installation, sent with every request to the maker's services.
struct TtmrSystemInfo {
  QString CUID;
  QString SubCUID;
  QString ProductCode;
  bool IsAdministration = false;
  TtmrVersionInfo VersionInfo;

  bool operator==(const TtmrSystemInfo&) const = default;
};
