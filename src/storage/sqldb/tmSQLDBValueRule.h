#pragma once

// How each kind of record value is written into a statement parameter and read back
// from a result column of a schema-3100 file:
//
//   amount, date-time   64-bit floating point
//   Boolean             the integers 1 and 0 (read also as the words TRUE and FALSE)
//   ordinal             the enumeration's ordinal as an integer
//   unit code           the 16-bit unit code as an integer
//   fuel grade          the one-byte fuel-grade code as an integer
//   integer             32-bit signed integer
//   text                text
//   bytes               BLOB (an empty array is an empty BLOB)
//
// A NULL column reads as 0, False, an empty text or an empty array. A value that does
// not convert into its field (a text that is no number, an integer outside the field's
// range, an ordinal that names no value of its enumeration, a missing column or
// parameter) raises TtmSQLException naming the column; the row conversion turns it
// into a False result.

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "common/types/tmType.h"
#include "common/types/tmmvType.h"
#include "model/tmDistanceObject.h"
#include "storage/sqldb/tmSQLConnection.h"

class TtmSQLQuery;

namespace tmSQLDBValueRule {

// The highest ordinal of each enumeration stored by ordinal.
template <typename E>
struct TOrdinalRange;
template <>
struct TOrdinalRange<TtmeRouteType> {
  static constexpr TtmeRouteType Last = TtmeRouteType::tmeRtJWLA022;
};
template <>
struct TOrdinalRange<TtmeTimeType> {
  static constexpr TtmeTimeType Last = TtmeTimeType::tmeTtHOURS;
};
template <>
struct TOrdinalRange<TtmeZoneType> {
  static constexpr TtmeZoneType Last = TtmeZoneType::tmeZtUTC_Time;
};
template <>
struct TOrdinalRange<TtmePriceType> {
  static constexpr TtmePriceType Last = TtmePriceType::tmePtFIFO;
};
template <>
struct TOrdinalRange<TtmeNavigationType> {
  static constexpr TtmeNavigationType Last = TtmeNavigationType::tmeNtRhumbLine;
};
template <>
struct TOrdinalRange<TtmeVesselType> {
  static constexpr TtmeVesselType Last = TtmeVesselType::tmeVtLTC;
};
template <>
struct TOrdinalRange<TtmeSpeedType> {
  static constexpr TtmeSpeedType Last = TtmeSpeedType::tmeStEconomic;
};
template <>
struct TOrdinalRange<TtmeQuantityType> {
  static constexpr TtmeQuantityType Last = TtmeQuantityType::tmeQtMT;
};
template <>
struct TOrdinalRange<TtmeLinerTermType> {
  static constexpr TtmeLinerTermType Last = TtmeLinerTermType::tmeLttBTBT;
};
template <>
struct TOrdinalRange<TtmePortType> {
  static constexpr TtmePortType Last = TtmePortType::tmePtMargin;
};
template <>
struct TOrdinalRange<TtmeLayTimeTermType> {
  static constexpr TtmeLayTimeTermType Last = TtmeLayTimeTermType::tmeLtttOther;
};
template <>
struct TOrdinalRange<TtmeHoliDayType> {
  static constexpr TtmeHoliDayType Last = TtmeHoliDayType::tmeHtDuration;
};

// Reading from the current row of an open query.
double GetFloat(const TtmSQLQuery& AQuery, const char* AColumn);
bool GetBoolean(const TtmSQLQuery& AQuery, const char* AColumn);
// An integer within [AMin, AMax].
std::int64_t GetInteger(const TtmSQLQuery& AQuery, const char* AColumn, std::int64_t AMin,
                        std::int64_t AMax);
QString GetText(const TtmSQLQuery& AQuery, const char* AColumn);
QByteArray GetBytes(const TtmSQLQuery& AQuery, const char* AColumn);

template <typename E>
E GetOrdinal(const TtmSQLQuery& AQuery, const char* AColumn) {
  return static_cast<E>(GetInteger(AQuery, AColumn, 0, static_cast<int>(TOrdinalRange<E>::Last)));
}

// Binding a named parameter of the query's statement.
void SetFloat(TtmSQLQuery& AQuery, const char* AColumn, double AValue);
void SetBoolean(TtmSQLQuery& AQuery, const char* AColumn, bool AValue);
void SetInteger(TtmSQLQuery& AQuery, const char* AColumn, std::int64_t AValue);
void SetText(TtmSQLQuery& AQuery, const char* AColumn, const QString& AValue);
void SetBytes(TtmSQLQuery& AQuery, const char* AColumn, const QByteArray& AValue);

// Reads every column of a row into the fields it is given, by rule.
class TtmRowReader {
 public:
  explicit TtmRowReader(const TtmSQLQuery& AQuery) : FQuery(AQuery) {}

  void Amount(const char* AColumn, double& AField) { AField = GetFloat(FQuery, AColumn); }
  void DateTime(const char* AColumn, double& AField) { AField = GetFloat(FQuery, AColumn); }
  void Boolean(const char* AColumn, bool& AField) { AField = GetBoolean(FQuery, AColumn); }
  template <typename E>
  void Ordinal(const char* AColumn, E& AField) {
    AField = GetOrdinal<E>(FQuery, AColumn);
  }
  void UnitCode(const char* AColumn, std::uint16_t& AField) {
    AField = static_cast<std::uint16_t>(GetInteger(FQuery, AColumn, 0, UINT16_MAX));
  }
  void FuelGrade(const char* AColumn, std::uint8_t& AField) {
    AField = static_cast<std::uint8_t>(GetInteger(FQuery, AColumn, 0, UINT8_MAX));
  }
  void Integer(const char* AColumn, std::int32_t& AField) {
    AField = static_cast<std::int32_t>(GetInteger(FQuery, AColumn, INT32_MIN, INT32_MAX));
  }
  void Text(const char* AColumn, QString& AField) { AField = GetText(FQuery, AColumn); }
  // The route column: the bytes go to the route object, which reads them; an empty
  // array (a sheet without route, or NULL) leaves the route as it is.
  void Route(const char* AColumn, const TtmDistanceHandle& AField);
  // Summary columns that the record's own conversion writes but never reads.
  void AmountWrittenOnly(const char*, const double&) {}
  void TextWrittenOnly(const char*, const QString&) {}

 private:
  const TtmSQLQuery& FQuery;
};

// Binds the parameter of every column with the field it is given, by rule.
class TtmRowWriter {
 public:
  explicit TtmRowWriter(TtmSQLQuery& AQuery) : FQuery(AQuery) {}

  void Amount(const char* AColumn, const double& AField) { SetFloat(FQuery, AColumn, AField); }
  void DateTime(const char* AColumn, const double& AField) { SetFloat(FQuery, AColumn, AField); }
  void Boolean(const char* AColumn, const bool& AField) { SetBoolean(FQuery, AColumn, AField); }
  template <typename E>
  void Ordinal(const char* AColumn, const E& AField) {
    SetInteger(FQuery, AColumn, static_cast<std::int64_t>(AField));
  }
  void UnitCode(const char* AColumn, const std::uint16_t& AField) {
    SetInteger(FQuery, AColumn, AField);
  }
  void FuelGrade(const char* AColumn, const std::uint8_t& AField) {
    SetInteger(FQuery, AColumn, AField);
  }
  void Integer(const char* AColumn, const std::int32_t& AField) {
    SetInteger(FQuery, AColumn, AField);
  }
  void Text(const char* AColumn, const QString& AField) { SetText(FQuery, AColumn, AField); }
  void Route(const char* AColumn, const TtmDistanceHandle& AField) {
    SetBytes(FQuery, AColumn, AField->GetByteArray());
  }
  void AmountWrittenOnly(const char* AColumn, const double& AField) {
    SetFloat(FQuery, AColumn, AField);
  }
  void TextWrittenOnly(const char* AColumn, const QString& AField) {
    SetText(FQuery, AColumn, AField);
  }

 private:
  TtmSQLQuery& FQuery;
};

}  // namespace tmSQLDBValueRule
