#pragma once

// TEMPORARY: the least of the core and model types that the option code needs,
// until the branches that own them land. Removed on merge.

#include "common/tmDateTime.h"

#include <QString>

#include <array>

enum class TtmeStateType : quint8 { tmeStDefaultState, tmeStInsert, tmeStUpdate, tmeStDelete, tmeStEmpty };
enum class TtmeNavigationType : quint8 { tmeNtDefaultNavigation, tmeNtGreatCircleLine, tmeNtRhumbLine };
enum class TtmeRouteType : quint8 {
  tmeRtDefaultRoute, tmeRtShortest, tmeRtOuter250, tmeRtOuter600, tmeRtJWLA015,
  tmeRtJWLA016, tmeRtJWLA016_Mumbai, tmeRtJWLA016_Max, tmeRtJWLA022
};
enum class TtmeTimeType : quint8 { tmeTtDefaultTime, tmeTtDAYS, tmeTtHOURS };

struct TtmrCanal {
  bool IsSuez = false;
  bool IsPanama = false;
  bool IsKiel = false;
  bool operator==(const TtmrCanal&) const = default;
};
struct TtmrECA {
  bool IsGlobal = false;
  bool IsLocal = false;
  bool IsSelective = false;
  bool operator==(const TtmrECA&) const = default;
};
struct TtmrLog {
  QString User;
  TDateTime Time = 0;
  bool operator==(const TtmrLog&) const = default;
};
struct TtmrStatus {
  QString UID;
  TtmrLog Create;
  TtmrLog Modify;
  TtmeStateType StateType = TtmeStateType::tmeStDefaultState;
  bool operator==(const TtmrStatus&) const = default;
};
struct TtmrNavigationData {
  TtmrStatus Status;
  TtmeNavigationType NavigationType = TtmeNavigationType::tmeNtDefaultNavigation;
  double Point = 0;
  bool operator==(const TtmrNavigationData&) const = default;
};
struct TtmrPropertyData {
  TtmrStatus Status;
  QString Department, Title, Author, Company, Phone, EMail;
  bool operator==(const TtmrPropertyData&) const = default;
};
struct TtmrInsertCanal {
  bool IsInsert = false;
  TDateTime StayTime = 0;
  bool operator==(const TtmrInsertCanal&) const = default;
};
struct TmvCommunicateInfo {
  bool AlternativeServer = false;
  bool operator==(const TmvCommunicateInfo&) const = default;
};

struct TtmrGeneralOption {
  bool IsShowTooltips = false, IsShowCanalNotice = false, IsShowSecaNotice = false,
       IsShowBunkerNotice = false, IsShowTimeZoneOfPort = false, IsShowFullCountryName = false,
       IsShowLsBunkerValueNotice = false;
  qint32 DefaultDecimalPlace = 0, DefaultSheetCount = 0;
  bool IsSyncCargoAndPort = false, IsHideVesselHireCEVILOHC = false;
  double DefaultVesselSpeed = 0, DefaultWeatherFactor = 0;
  TtmeTimeType DefaultTimeType = TtmeTimeType::tmeTtDefaultTime;
  bool operator==(const TtmrGeneralOption&) const = default;
};
struct TtmrPersonalOption {
  QString Department, Title, Name, Company, Phone, Email;
  bool IsRemoveAuthorOnSave = false;
  std::array<QString, 4> Approval;
  bool operator==(const TtmrPersonalOption&) const = default;
};
struct TtmrNavigationOption {
  TtmeNavigationType NavigationType = TtmeNavigationType::tmeNtDefaultNavigation;
  qint32 VeerPointInterval = 0;
  TtmeRouteType RouteType = TtmeRouteType::tmeRtDefaultRoute;
  bool IsUseDoverTSS = false, IsUseGlobalSeca = false, IsUseLocalSeca = false,
       IsUseSelectiveSeca = false;
  bool operator==(const TtmrNavigationOption&) const = default;
};
struct TtmrCanalOption {
  bool IsApplySuezCanal = false;
  double SuezCanalDelayTime = 0;
  bool IsApplyPanamaCanal = false;
  double PanamaCanalDelayTime = 0;
  bool IsApplyKielCanal = false;
  double KielCanalDelayTime = 0;
  bool IsPassSuez = false, IsPassPanama = false, IsPassKiel = false;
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

struct TtmrVersionInfo {
  QString CompanyName, FileDescription, FileVersion, InternalName, LegalCopyright, LegalTrademarks,
      OriginalFilename, ProductName, ProductVersion, PrivateBuild, SpecialBuild, Comments;
  qint32 FileVersionAsInteger = 0;
  bool operator==(const TtmrVersionInfo&) const = default;
};
struct TtmrSystemInfo {
  QString CUID, SubCUID, ProductCode;
  bool IsAdministration = false;
  TtmrVersionInfo VersionInfo;
  bool operator==(const TtmrSystemInfo&) const = default;
};

inline int GetDBKindType(int v) {
  if (v >= 1 && v <= 2999) return 1;
  if (v >= 3000 && v <= 3099) return 17;
  if (v >= 3100 && v <= 3999) return 18;
  return 0;
}
inline int GetDBSubVersionType(int v) {
  if (v >= 1 && v <= 2) return 1;
  if (v >= 3 && v <= 1998) return 2;
  if (v >= 2000 && v <= 2999) return 3;
  if (v >= 3000 && v <= 3099) return 17;
  if (v >= 3100 && v <= 3150) return 18;
  if (v >= 3151 && v <= 3168) return 19;
  if (v >= 3169 && v <= 3209) return 20;
  if (v >= 3210 && v <= 3999) return 21;
  return 0;
}
inline int GetDBVersionNumber(int code) {
  switch (code) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 2999;
    case 17: return 3000;
    case 18: return 3100;
    case 19: return 3151;
    case 20: return 3169;
    case 21: return 3210;
    default: return 0;
  }
}
inline QString GetMachineCUID() { return QStringLiteral("PENDING-CUID"); }
inline QString GetDiskSerial() { return QStringLiteral("0000-0000"); }
inline bool IsAdministrator() { return false; }
