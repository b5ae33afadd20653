#pragma once

// The cell value of every view item and of the view DB: one variant. Enumerated
// values are held as their display texts, so that a stored value reads the same in
// the view DB's XML and on screen. A value of an unexpected kind is read through its
// text; a text that cannot be read gives the getter's default (0, False, empty).

#include "common/types/tmDateTime.h"
#include "common/types/tmType.h"

#include <QVariant>

#include <cstdint>

struct TtmrValue {
  QVariant FValue;

  // Unassigned.
  void Clear();
  bool IsEmpty() const;
  bool IsNull() const;
  // Unassigned, or an object reference holding nothing.
  bool IsClear() const;
  // Null, unassigned, clear, or a string equal to the empty text.
  bool IsBlank() const;

  // Empty for Null and unassigned; Booleans as "True"/"False"; numbers with 15
  // significant digits and the locale's decimal separator.
  QString AsString() const;
  void SetString(const QString& AValue);

  QVariant AsVariant() const;
  void SetVariant(const QVariant& AValue);

  // "True", "False" (any case) or a number, 0 being False.
  bool AsBoolean() const;
  void SetBoolean(bool AValue);

  std::int32_t AsInteger() const;
  void SetInteger(std::int32_t AValue);

  // The value's text read back as a number.
  double AsFloat() const;
  void SetFloat(double AValue);

  // The date-time when the value holds a date, otherwise 0.
  TDateTime AsDateTime() const;
  void SetDateTime(TDateTime AValue);

  std::uint16_t AsUnitType() const;
  void SetUnitType(std::uint16_t AValue);
  std::uint8_t AsBunkerType() const;
  void SetBunkerType(std::uint8_t AValue);
  TtmeSpeedType AsSpeedType() const;
  void SetSpeedType(TtmeSpeedType AValue);
  TtmeQuantityType AsQuantityType() const;
  void SetQuantityType(TtmeQuantityType AValue);
  TtmePriceType AsPriceType() const;
  void SetPriceType(TtmePriceType AValue);
  TtmeVesselType AsVesselType() const;
  void SetVesselType(TtmeVesselType AValue);
  TtmeLayTimeTermType AsLayTimeTermType() const;
  void SetLayTimeTermType(TtmeLayTimeTermType AValue);
  TtmeTimeType AsTimeType() const;
  void SetTimeType(TtmeTimeType AValue);
  TtmePortType AsPortType() const;
  void SetPortType(TtmePortType AValue);
  TtmeLinerTermType AsLinerTermType() const;
  void SetLinerTermType(TtmeLinerTermType AValue);
  TtmeNavigationType AsNavigationType() const;
  void SetNavigationType(TtmeNavigationType AValue);
  TtmeRouteType AsRouteType() const;
  void SetRouteType(TtmeRouteType AValue);
  TtmeFreightType AsFreightType() const;
  void SetFreightType(TtmeFreightType AValue);
  TtmeHoliDayType AsHoliDayType() const;
  void SetHoliDayType(TtmeHoliDayType AValue);
  // The port (S)ECA kind (1 to 3).
  std::uint8_t AsSecaPortType() const;
  void SetSecaPortType(std::uint8_t AValue);
};
