#pragma once

// The port cell and the port rotation rows. A port cell holds a whole port-table
// record and what the user entered is classified as a table port, a coordinate
// position ("DEC:" in the name), a typed name not yet resolved, or a name that
// matches nothing. Display names and the canal test come from the port table
// through ItmPortViewTable, so this layer does not depend on the port table itself.

#include "common/types/mvTypes.h"
#include "ui/viewitems/core/tmViewType.h"

#include <cstdint>

// What the port cells need of the port table.
class ItmPortViewTable {
 public:
  virtual ~ItmPortViewTable() = default;
  // The display text of a record with the table's time-zone and country settings.
  virtual QString GetDisplayPortName(const _PTD_PORT& APort) = 0;
  // True for a name longer than 10 characters ending with "Canal (RP)", any case.
  virtual bool IsCanal(const QString& APortName) = 0;
};

enum class TtmePortViewDataType : std::uint8_t {
  tmePvdtNone,
  tmePvdtPort,
  tmePvdtCoordinate,
  tmePvdtInput,
  tmePvdtMalformed
};

struct TtmrPortViewData {
  TtmePortViewDataType FDataType = TtmePortViewDataType::tmePvdtNone;
  _PTD_PORT FDataValue{};

  void Init();
  // Copies the record and classifies it: none for an empty name not entered by the
  // user, coordinate for a "DEC:" name, port when NameType is set, else malformed.
  void Assign(const _PTD_PORT& APort, bool AIsEntered);
  // A missing record gives Init.
  void SetPort(const _PTD_PORT* APort);
  void SetCoordinate(const _PTD_PORT& APort);
  // A typed name: at most 49 single-byte characters are kept.
  void SetInput(const QString& AText);
  bool IsNone() const { return FDataType == TtmePortViewDataType::tmePvdtNone; }
  bool IsMalformed() const { return FDataType == TtmePortViewDataType::tmePvdtMalformed; }
  bool IsCanal(ItmPortViewTable* APTD) const;
  QString GetName() const;
  // The name of a port or a coordinate, else "".
  QString GetPortName() const;
  // Port or coordinate: the table's display name (none without a table);
  // malformed: the typed name or "Invalid Port"; else "". AIsShort cuts at the
  // first "[" and turns "(" into "-" and drops ")".
  QString GetDisplayName(ItmPortViewTable* APTD, bool AIsShort) const;
  // The record's hours.minutes time zone in days.
  double GetTimeZone() const;
};

struct TtmrPortViewSet {
  TtmrPortViewData Data;
  TtmViewControls Controls;
  TtmViewEffects Effects;
  bool IsChanged = false;

  void Init(TtmViewControls AControls = {}, TtmViewEffects AEffects = {});
  // The stored name, then " (*)" when changed.
  QString ToString() const;
};

struct TtmrPortTypeViewSet : TtmrViewSet {
  // The row's port type is ballast where the sequence of ports expects laden.
  bool IsExpectedBallastButLaden = false;

  void Init(TtmViewControls AControls = {}, TtmViewEffects AEffects = {});
  QString ToString() const;
};

enum class TtmePortComingRouteType : std::uint8_t {
  tmePcrtNone,
  tmePcrtNormal,
  tmePcrtSomeECA,
  tmePcrtFullECA
};

// One row of the port rotation.
struct TtmrPortViewItem {
  TtmViewItemID ItemID;
  TtmViewItemUID ItemUID;
  TtmViewData ItemNo;
  bool IsFixedItem = false;
  TtmrPortTypeViewSet PortType;
  TtmViewItemUID CargoItemUID;
  QString CargoAccount;
  QString CargoName;
  TtmViewItemUID PortUID;
  TtmrPortViewSet Port;
  TtmrViewSet PortLsType, Distance, DistanceInSeca, WeatherFactor, Speed, SeaDay,
      SeaDayInSeca, LDRate, PortIdleDay, PortWorkDay, UseShoreCrane, Demurrage, Despatch,
      PortCharge, Arrival;
  QString ArrivalString;
  TtmrViewSet Departure;
  QString DepartureString;
  bool IsSynchronized = false;
  TtmrViewSet IsAutoInsertCanal;
  TtmePortComingRouteType ComingRouteType = TtmePortComingRouteType::tmePcrtNone;

  void Init();
  void Init(std::int32_t AItemID);
  // Port type, port and the value cells that a user fills are all empty;
  // UseShoreCrane, SeaDayInSeca and PortLsType are not looked at.
  bool IsEmpty() const;
  QString ToString() const;
};

// The totals line under the port rotation.
struct TtmrPortResultViewSet {
  TtmViewData Summary;
  TtmViewData ResultOfDistance;
  bool IsCustomDistance = false;
  bool IsMalformedPort = false;
  TtmViewData ResultOfDistanceInSeca, ResultOfSeaDay, ResultOfSeaDayInSeca, ResultOfPortIdleDay,
      ResultOfPortWorkDay, ResultOfDemurrage, ResultOfDespatch, ResultOfPortCharge,
      ResultOfArrival, ResultOfDeparture;
  TtmrViewSet TimeUnit;
  TtmrTimeZoneViewSet TimeZone;
  TtmrViewSet IsPassSuez, IsPassPanama, IsPassKiel;

  void Init();
  QString ToString() const;
};
