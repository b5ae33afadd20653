#pragma once

// Display texts of the voyage-estimation enumerations and codes, and the small core
// records beside them. Every text-to-value conversion compares exactly and gives 0
// for an unknown text; every value-to-text conversion gives the empty text for a
// value without a text.

#include "common/types/tmType.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The canals that a route passes or may pass.
struct TtmrCanal {
  bool IsSuez = false;
  bool IsPanama = false;
  bool IsKiel = false;

  bool operator==(const TtmrCanal&) const = default;
};

// Which ECA polygon sets apply to a distance request.
struct TtmrECA {
  bool IsGlobal = false;
  bool IsLocal = false;
  bool IsSelective = false;

  bool operator==(const TtmrECA&) const = default;
};

// State of a route object's legs: not set (or already walked), received from the
// distance service, imported from the standalone distance program, exported to it,
// changed afterwards.
enum class TtmeDistanceType : std::uint8_t {
  tmeDtDefaultDistance,
  tmeDtCommunicateDistance,
  tmeDtFromDistance,
  tmeDtToDistance,
  tmeDtChangeDistance
};

// The signed-in account and its session.
struct TtmrSession {
  QString ID;
  QString Password;
  QString SessionID;

  bool operator==(const TtmrSession&) const = default;
};

// The vessel-list record; declared with the vessel list.
struct TmvVesselData;
using TtmrVesselArray = std::vector<TmvVesselData>;

// A new port-charge list holds exactly these items in this order.
inline constexpr std::array<const char*, 5> PortChargeItemNames = {
    "Pilotage", "Tuggage", "Port Charge", "Agency Fee", "Other"};

namespace tmmvType {

// Unit-of-measure codes (0 = none); the high part groups them by dimension.
std::uint16_t GetUnitCode(const QString& text);
QString GetUnitText(std::uint16_t code);

TtmeSpeedType GetSpeedTypeCode(const QString& text);
QString GetSpeedTypeText(TtmeSpeedType value);

// Fuel-grade codes (0 = none): residual grades 1 to 8, distillates 17 to 21.
std::uint8_t GetFuelGradeCode(const QString& text);
QString GetFuelGradeText(std::uint8_t code);

TtmeQuantityType GetQuantityTypeCode(const QString& text);
QString GetQuantityTypeText(TtmeQuantityType value);

TtmePriceType GetPriceTypeCode(const QString& text);
QString GetPriceTypeText(TtmePriceType value);

TtmeVesselType GetVesselTypeCode(const QString& text);
QString GetVesselTypeText(TtmeVesselType value);

TtmeLayTimeTermType GetLayTimeTermCode(const QString& text);
QString GetLayTimeTermText(TtmeLayTimeTermType value);

TtmeTimeType GetTimeTypeCode(const QString& text);
QString GetTimeTypeText(TtmeTimeType value);

TtmePortType GetPortTypeCode(const QString& text);
QString GetPortTypeText(TtmePortType value);

TtmeLinerTermType GetLinerTermCode(const QString& text);
QString GetLinerTermText(TtmeLinerTermType value);

TtmeNavigationType GetNavigationTypeCode(const QString& text);
QString GetNavigationTypeText(TtmeNavigationType value);

TtmeRouteType GetRouteTypeCode(const QString& text);
QString GetRouteTypeText(TtmeRouteType value);

TtmeFreightType GetFreightTypeCode(const QString& text);
QString GetFreightTypeText(TtmeFreightType value);

TtmeHoliDayType GetHolidayTypeCode(const QString& text);
QString GetHolidayTypeText(TtmeHoliDayType value);

// Port (S)ECA-kind codes (0 = none): 1 "SecaPort", 2 "SecaCustomPort",
// 3 "SecaCustomPortAndDistance".
std::uint8_t GetSecaKindCode(const QString& text);
QString GetSecaKindText(std::uint8_t code);

// True when the extension of the file name (from its last dot on) is one of the
// workbook file extensions, in any letter case.
bool IsWorkbookFileExtension(const QString& fileName);

}  // namespace tmmvType
