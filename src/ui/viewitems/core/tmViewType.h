#pragma once

// The vocabulary shared by view models and views: the cell value (TtmViewData over
// TtmrValue), the cell with its edit/focus blocks and display effects (TtmrViewSet),
// row identifiers, the time-zone cell, the grid event signatures and the descriptor
// that turns view sets into log text. Records are plain values, copied between view
// model, presenter and view; nobody keeps a pointer into another party's record.
//
// A Null value reads as the empty text, 0, False or the none member of an
// enumeration, never as an error. Every getter reads through the value's text.

#include "common/types/tmRecordDescriptor.h"
#include "common/types/tmrValue.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <initializer_list>

class QObject;
class QPoint;

// A set of at most eight enumeration members kept in one byte (bit n = member n).
template <typename E>
class TtmByteSet {
 public:
  constexpr TtmByteSet() = default;
  constexpr TtmByteSet(std::initializer_list<E> AMembers) {
    for (E m : AMembers) Include(m);
  }
  constexpr bool Contains(E AMember) const { return (FBits & Bit(AMember)) != 0; }
  constexpr void Include(E AMember) { FBits = std::uint8_t(FBits | Bit(AMember)); }
  constexpr void Exclude(E AMember) { FBits = std::uint8_t(FBits & ~Bit(AMember)); }
  constexpr bool IsEmpty() const { return FBits == 0; }
  constexpr std::uint8_t Bits() const { return FBits; }
  constexpr bool operator==(const TtmByteSet&) const = default;

 private:
  static constexpr std::uint8_t Bit(E AMember) { return std::uint8_t(1u << unsigned(AMember)); }
  std::uint8_t FBits = 0;
};

enum class TtmeViewControl : std::uint8_t { tmeVcBlockEdit, tmeVcBlockFocus };
using TtmViewControls = TtmByteSet<TtmeViewControl>;

enum class TtmeViewEffect : std::uint8_t { tmeVeHighlight, tmeVeFocus, tmeVeSpecial, tmeVeInvalid };
using TtmViewEffects = TtmByteSet<TtmeViewEffect>;

// Block edit and block focus: a cell that shows a figure the user cannot touch.
inline constexpr TtmViewControls kReadOnlyControls = {TtmeViewControl::tmeVcBlockEdit,
                                                      TtmeViewControl::tmeVcBlockFocus};

enum class TtmePrintViewMode : std::uint8_t { tmePmPortrait, tmePmLandscape };

// Position of a row in the list of its view model; -1 means no item.
struct TtmViewItemID {
  std::int32_t FItemID = -1;

  void Init() { FItemID = -1; }
  void SetItemID(std::int32_t AItemID) { FItemID = AItemID; }
  std::int32_t GetItemID() const { return FItemID; }
  QString ToString() const { return QString::number(FItemID); }
};

// Identifier text of the stored item a row shows; empty for none. IsChanged marks
// an identifier newly assigned or cleared that the receiver must apply.
struct TtmViewItemUID {
  QString FItemUID;
  bool FIsChanged = false;

  void Init() {
    FItemUID.clear();
    FIsChanged = false;
  }
  bool IsEmpty() const { return FItemUID.isEmpty(); }
  void SetItemUID(const QString& AItemUID) { FItemUID = AItemUID; }
  QString GetItemUID() const { return FItemUID; }
  void SetIsChanged(bool AIsChanged) { FIsChanged = AIsChanged; }
  bool GetIsChanged() const { return FIsChanged; }
};

// The cell value. Scaled kinds (duration, volume, length, tonnes per depth, percent)
// store the figure in the unit the user sees and read it back in the model's unit.
struct TtmViewData {
  TtmrValue FValue;

  TtmViewData();

  void SetNull();
  bool IsEmpty() const;

  void SetBoolean(bool AValue);
  bool GetBoolean() const;
  void SetInteger(std::int32_t AValue);
  std::int32_t GetInteger() const;
  void SetFloat(double AValue);
  double GetFloat() const;
  void SetString(const QString& AValue);
  void SetPChar(const char* AValue);
  QString GetString() const;
  void SetVariant(const QVariant& AValue);
  QVariant GetVariant() const;
  TtmrValue GetValue() const { return FValue; }
  void SetDateTime(TDateTime AValue);
  void SetTime(TDateTime AValue);
  // The date when the value holds one, else 0.
  TDateTime GetTime() const;
  // The date plus AOffset days in the system date-time format; "" for no date or 0,
  // "Invalid Date" when the sum is no date.
  QString GetDateTimeText(double AOffset = 0) const;

  // Ratio kept as a percentage: 0.0125 is stored as 1.25.
  void SetPercent(double AValue);
  double GetPercent() const;
  // Days kept in hours when ATimeType is hours, else in days.
  void SetDuration(TtmeTimeType ATimeType, double ADays);
  double GetDuration(TtmeTimeType ATimeType) const;
  // Cubic metres kept in cubic feet for unit code 51.
  void SetVolume(std::uint16_t AUnitType, double ACubicMetres);
  double GetVolume(std::uint16_t AUnitType) const;
  // Metres kept in feet for unit code 17.
  void SetLength(std::uint16_t AUnitType, double AMetres);
  double GetLength(std::uint16_t AUnitType) const;
  // Tonnes per metre kept per centimetre (257) or per inch (258).
  void SetTonnagePerDepth(std::uint16_t AUnitType, double ATonnesPerMetre);
  double GetTonnagePerDepth(std::uint16_t AUnitType) const;
  // Stores AValue / AFactor; reads value * AFactor.
  void SetScaled(double AValue, double AFactor);
  double GetScaled(double AFactor) const;

  // Enumerations are held as their display texts.
  void SetBunkerType(std::uint8_t AValue);
  std::uint8_t GetBunkerType() const;
  void SetFreightType(TtmeFreightType AValue);
  TtmeFreightType GetFreightType() const;
  void SetHolidayType(TtmeHoliDayType AValue);
  TtmeHoliDayType GetHolidayType() const;
  void SetLayTimeTermType(TtmeLayTimeTermType AValue);
  TtmeLayTimeTermType GetLayTimeTermType() const;
  void SetLinerTermType(TtmeLinerTermType AValue);
  TtmeLinerTermType GetLinerTermType() const;
  void SetNavigationType(TtmeNavigationType AValue);
  TtmeNavigationType GetNavigationType() const;
  // The port's (S)ECA kind.
  void SetPortLsType(std::uint8_t AValue);
  std::uint8_t GetPortLsType() const;
  void SetPortType(TtmePortType AValue);
  TtmePortType GetPortType() const;
  void SetPriceType(TtmePriceType AValue);
  TtmePriceType GetPriceType() const;
  void SetQuantityType(TtmeQuantityType AValue);
  TtmeQuantityType GetQuantityType() const;
  void SetRouteType(TtmeRouteType AValue);
  TtmeRouteType GetRouteType() const;
  void SetSpeedType(TtmeSpeedType AValue);
  TtmeSpeedType GetSpeedType() const;
  void SetTimeType(TtmeTimeType AValue);
  TtmeTimeType GetTimeType() const;
  void SetUnitType(std::uint16_t AValue);
  std::uint16_t GetUnitType() const;
  void SetVesselType(TtmeVesselType AValue);
  TtmeVesselType GetVesselType() const;

  // The value as a number with thousands separators, ADigits decimals and at most
  // 13 significant digits.
  QString GetNumberText(std::int32_t ADigits) const;
};

// One cell: value, blocks, effects and the changed mark. The accessors of
// TtmViewData are repeated here and act on Data.
struct TtmrViewSet {
  TtmViewData Data;
  TtmViewControls Controls;
  TtmViewEffects Effects;
  bool IsChanged = false;

  void Init(TtmViewControls AControls = {}, TtmViewEffects AEffects = {});
  void SetData(const TtmViewData& AData) { Data = AData; }
  // "" when the value's text is empty and AIsEmptyAsNumber is False, else the
  // number text with ADigits decimals.
  QString GetFloatText(std::int32_t ADigits, bool AIsEmptyAsNumber = false) const;
  // The value text, then " (*)" when changed.
  QString ToString() const;

  void SetNull() { Data.SetNull(); }
  bool IsEmpty() const { return Data.IsEmpty(); }
  void SetBoolean(bool AValue) { Data.SetBoolean(AValue); }
  bool GetBoolean() const { return Data.GetBoolean(); }
  void SetInteger(std::int32_t AValue) { Data.SetInteger(AValue); }
  std::int32_t GetInteger() const { return Data.GetInteger(); }
  void SetFloat(double AValue) { Data.SetFloat(AValue); }
  double GetFloat() const { return Data.GetFloat(); }
  void SetString(const QString& AValue) { Data.SetString(AValue); }
  void SetPChar(const char* AValue) { Data.SetPChar(AValue); }
  QString GetString() const { return Data.GetString(); }
  void SetVariant(const QVariant& AValue) { Data.SetVariant(AValue); }
  QVariant GetVariant() const { return Data.GetVariant(); }
  TtmrValue GetValue() const { return Data.GetValue(); }
  void SetDateTime(TDateTime AValue) { Data.SetDateTime(AValue); }
  void SetTime(TDateTime AValue) { Data.SetTime(AValue); }
  TDateTime GetTime() const { return Data.GetTime(); }
  QString GetDateTimeText(double AOffset = 0) const { return Data.GetDateTimeText(AOffset); }
  void SetPercent(double AValue) { Data.SetPercent(AValue); }
  double GetPercent() const { return Data.GetPercent(); }
  void SetDuration(TtmeTimeType AType, double ADays) { Data.SetDuration(AType, ADays); }
  double GetDuration(TtmeTimeType AType) const { return Data.GetDuration(AType); }
  void SetVolume(std::uint16_t AUnit, double AValue) { Data.SetVolume(AUnit, AValue); }
  double GetVolume(std::uint16_t AUnit) const { return Data.GetVolume(AUnit); }
  void SetLength(std::uint16_t AUnit, double AValue) { Data.SetLength(AUnit, AValue); }
  double GetLength(std::uint16_t AUnit) const { return Data.GetLength(AUnit); }
  void SetTonnagePerDepth(std::uint16_t AUnit, double AValue) {
    Data.SetTonnagePerDepth(AUnit, AValue);
  }
  double GetTonnagePerDepth(std::uint16_t AUnit) const { return Data.GetTonnagePerDepth(AUnit); }
  void SetScaled(double AValue, double AFactor) { Data.SetScaled(AValue, AFactor); }
  double GetScaled(double AFactor) const { return Data.GetScaled(AFactor); }
  void SetBunkerType(std::uint8_t AValue) { Data.SetBunkerType(AValue); }
  std::uint8_t GetBunkerType() const { return Data.GetBunkerType(); }
  void SetFreightType(TtmeFreightType AValue) { Data.SetFreightType(AValue); }
  TtmeFreightType GetFreightType() const { return Data.GetFreightType(); }
  void SetHolidayType(TtmeHoliDayType AValue) { Data.SetHolidayType(AValue); }
  TtmeHoliDayType GetHolidayType() const { return Data.GetHolidayType(); }
  void SetLayTimeTermType(TtmeLayTimeTermType AValue) { Data.SetLayTimeTermType(AValue); }
  TtmeLayTimeTermType GetLayTimeTermType() const { return Data.GetLayTimeTermType(); }
  void SetLinerTermType(TtmeLinerTermType AValue) { Data.SetLinerTermType(AValue); }
  TtmeLinerTermType GetLinerTermType() const { return Data.GetLinerTermType(); }
  void SetNavigationType(TtmeNavigationType AValue) { Data.SetNavigationType(AValue); }
  TtmeNavigationType GetNavigationType() const { return Data.GetNavigationType(); }
  void SetPortLsType(std::uint8_t AValue) { Data.SetPortLsType(AValue); }
  std::uint8_t GetPortLsType() const { return Data.GetPortLsType(); }
  void SetPortType(TtmePortType AValue) { Data.SetPortType(AValue); }
  TtmePortType GetPortType() const { return Data.GetPortType(); }
  void SetPriceType(TtmePriceType AValue) { Data.SetPriceType(AValue); }
  TtmePriceType GetPriceType() const { return Data.GetPriceType(); }
  void SetQuantityType(TtmeQuantityType AValue) { Data.SetQuantityType(AValue); }
  TtmeQuantityType GetQuantityType() const { return Data.GetQuantityType(); }
  void SetRouteType(TtmeRouteType AValue) { Data.SetRouteType(AValue); }
  TtmeRouteType GetRouteType() const { return Data.GetRouteType(); }
  void SetSpeedType(TtmeSpeedType AValue) { Data.SetSpeedType(AValue); }
  TtmeSpeedType GetSpeedType() const { return Data.GetSpeedType(); }
  void SetTimeType(TtmeTimeType AValue) { Data.SetTimeType(AValue); }
  TtmeTimeType GetTimeType() const { return Data.GetTimeType(); }
  void SetUnitType(std::uint16_t AValue) { Data.SetUnitType(AValue); }
  std::uint16_t GetUnitType() const { return Data.GetUnitType(); }
  void SetVesselType(TtmeVesselType AValue) { Data.SetVesselType(AValue); }
  TtmeVesselType GetVesselType() const { return Data.GetVesselType(); }
  QString GetNumberText(std::int32_t ADigits) const { return Data.GetNumberText(ADigits); }
};

// Which clock the times of a view are shown in. GmtTime is the offset in hours;
// the default and port-local zones carry -2.0.
struct TtmrTimeZoneViewData {
  TtmeZoneType ZoneType = TtmeZoneType::tmeZtDefaultZone;
  QString TimeZoneName;
  double GmtTime = -2.0;

  void Init();
  // The computer's zone, name and offset.
  void InitPCTime();
  void InitPortLocal();
  // The first zone of the time-zone table whose offset equals AGmtTime (compared in
  // whole minutes) as a UTC zone; the default zone when none matches.
  void InitByGmtTime(double AGmtTime);
};

struct TtmrTimeZoneViewSet {
  TtmrTimeZoneViewData Data;
  bool IsChanged = false;

  void Init();
  QString GetTimeZoneName() const { return Data.TimeZoneName; }
  // The zone name, then " (*)" when changed.
  QString ToString() const;
};

// Grid event signatures. Record indexes are indexes of the grid's data records,
// item indexes column indexes.
using TtmGridViewAddEvent = std::function<void(bool& IsSuccess)>;
using TtmGridViewDeleteEvent = std::function<void(std::int32_t ARecordIndex, bool& IsSuccess)>;
using TtmGridViewClearEvent = TtmGridViewDeleteEvent;
using TtmGridViewInsertEvent = TtmGridViewDeleteEvent;
using TtmGridViewMoveEvent = TtmGridViewDeleteEvent;
using TtmGridViewClearAllEvent = std::function<void(bool& IsSuccess)>;
using TtmGridViewGetControls = std::function<void(std::int32_t ARecordIndex,
                                                  std::int32_t AItemIndex,
                                                  TtmViewControls& Controls)>;
using TtmGridViewGetEffects = std::function<void(std::int32_t ARecordIndex,
                                                 std::int32_t AItemIndex,
                                                 TtmViewEffects& Effect)>;
// ButtonIconPos is a screen position beside the clicked icon, where the receiver
// opens its window.
using TtmButtonIconClickEvent = std::function<void(QObject* Sender, const QPoint& ButtonIconPos)>;
template <typename T>
using TtmViewChangeEvent = std::function<void(T AItem)>;

struct TtmrPortViewSet;
struct TtmrLoadableQuantityViewSet;

// The record descriptor with one Field overload per vocabulary type.
class TtmViewTypeDescriptor : public TtmRecordDescriptor {
 public:
  using TtmRecordDescriptor::Field;
  void Field(const QString& AName, const TtmViewData& AValue);
  void Field(const QString& AName, const TtmViewItemID& AValue);
  void Field(const QString& AName, const TtmViewItemUID& AValue);
  void Field(const QString& AName, const TtmrViewSet& AValue);
  void Field(const QString& AName, const TtmrPortViewSet& AValue);
  void Field(const QString& AName, const TtmrTimeZoneViewSet& AValue);
  void Field(const QString& AName, const TtmrLoadableQuantityViewSet& AValue);
  // A nested record's description as one field, its lines indented one level more.
  void Nested(const QString& AName, const QString& ADescription);
};

// The description of one record: "{", the fields that AFields writes, "}".
template <typename F>
QString tmDescribeRecord(F AFields) {
  TtmViewTypeDescriptor descriptor;
  descriptor.StartRecord();
  AFields(descriptor);
  descriptor.EndRecord();
  return descriptor.ToString();
}
