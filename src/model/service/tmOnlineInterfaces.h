#pragma once

// What the model services need of the parts that reach outside the workbook: the
// communication component of the distance client, the signed-in session, the port
// table with its conversions, the ECA polygons, the shared vessel list, the full route
// object and the progress window. The distance client, the vessel list and the shell
// implement these; the service data module wires them; tests give fakes.

#include "common/types/tmType.h"

#include <QString>
#include <QStringList>

struct TmvVesselData;
struct TtmrCanal;
struct TtmrECA;
struct TtmrPortItem;
struct TtmrSession;
struct _PTD_PORT;
class TtmDistanceObject;
class TtmECAPolygonList;

// The communication component of the distance client.
class ItmCommunication {
 public:
  virtual ~ItmCommunication() = default;
  // Sends the distance request for the routing points and fills the route object's
  // legs from the reply; True on a successful reply.
  virtual bool CommunicateDistance(TtmDistanceObject* ADistance, const QStringList& APortList,
                                   TtmeRouteType ARouteType, bool AIsDoverTSS,
                                   const TtmrCanal& APassCanal, bool AIsRhumbLine,
                                   double AVeerInterval) = 0;
  // The single-sign-on id of the signed-in user; "Error: No Login" when nobody is
  // signed in, empty on other failures.
  virtual QString GetSSOID() = 0;
};

// The exchange of a full route object with the distance service and the standalone
// distance program. The plain route object of the records offers none of it.
class ItmDistanceExchange {
 public:
  virtual ~ItmDistanceExchange() = default;
  // With a route text: marks the route as changed and re-reads the text into legs.
  virtual bool ChangeDistance() = 0;
  // Takes the route built from the legs now held as the route text and marks it as
  // received from the distance service.
  virtual bool CommunicateDistance() = 0;
  // Hands the route to the standalone distance program; False for an empty id.
  virtual bool ExportDistance(const QString& ASSOID) = 0;
  // Takes a route file written by the standalone distance program.
  virtual bool ImportDistance(const QString& AFilePath) = 0;
};

// The signed-in session.
class ItmSession {
 public:
  virtual ~ItmSession() = default;
  virtual bool IsSignOn() const = 0;
  // The signed-in user's id and session id.
  virtual TtmrSession SessionData() const = 0;
};

// The port table and the conversion between its records and the model's port
// references.
class ItmPTD {
 public:
  virtual ~ItmPTD() = default;
  // The table's port of that name, a coordinate port parsed from a "DEC:" text, or a
  // record holding only the name.
  virtual _PTD_PORT GetPort(const QString& APortName) = 0;
  // The table's or coordinate record for the record's name, else the given record.
  virtual _PTD_PORT GetPort(const _PTD_PORT& APort) = 0;
  virtual QString GetDisplayPortName(const _PTD_PORT& APort, bool AIsShowTimeZone,
                                     bool AIsShowFullCountryName) = 0;
  virtual bool IsCanal(const QString& APortName) = 0;
  virtual bool IsCoordinate(const QString& APortName) = 0;
  // Name, position and time zone of a record as a port reference (empty UID).
  virtual TtmrPortItem PortItemFromPort(const _PTD_PORT& APort) = 0;
  // A port reference as a record of the table.
  virtual _PTD_PORT PortItemToPort(const TtmrPortItem& APortItem) = 0;
};

// The ECA polygons.
class ItmPGN {
 public:
  virtual ~ItmPGN() = default;
  // The polygons of the choice (global ones, plus the local ones when IsLocal is set);
  // owned by the implementation and refilled at every call; none without polygons.
  virtual const TtmECAPolygonList* GetECAList(const TtmrECA& AECA) = 0;
  virtual bool IsPortInECA(const _PTD_PORT& APort, const TtmrECA& AECA) = 0;
};

// The shared vessel list.
class ItmVLS {
 public:
  virtual ~ItmVLS() = default;
  // The vessel of that id from the user's list (and the shared vessels when asked);
  // an empty record when unknown.
  virtual TmvVesselData GetVessel(int AVesselID, bool AIsSearchSharedVessel) = 0;
  // True when the list marks the vessel read-only for the signed-in user (a vessel
  // shared to the user with read right only). A list without per-user rights marks
  // nothing read-only.
  virtual bool IsReadOnlyVessel(const TmvVesselData& AVessel) const {
    (void)AVessel;
    return false;
  }
};

// A sink of progress percentages (the progress window).
class TtmProgress {
 public:
  virtual ~TtmProgress() = default;
  virtual int GetProgress() const = 0;
  virtual void SetProgress(int AValue) = 0;
  virtual void IncreaseProgress() = 0;
  virtual void CompleteProgress() = 0;
};
