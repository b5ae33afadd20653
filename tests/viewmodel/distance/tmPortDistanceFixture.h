#pragma once

// The whole sheet view model with the real route object of the distance client
// installed for every sheet, a distance service reply that fills the route's legs,
// a signed-in session and a port table that knows a fixed set of ports and the
// three canal routing points (in upper case, whatever case a route writes).

#include "../tmSheetRowsFixture.h"

#include "model/service/tmOnlineInterfaces.h"
#include "model/service/tmSessionService.h"
#include "model/tmDistanceObject.h"
#include "online/route/tmDistance.h"

#include <QDomDocument>
#include <QSet>

#include <vector>

namespace tmtest {

inline _WAYPOINT WayPoint(int AID, const QString& AName, double ALatitude, double ALongitude) {
  _WAYPOINT p;
  p.ID = AID;
  p.Name = AName;
  p.Latitude = ALatitude;
  p.Longitude = ALongitude;
  return p;
}

inline _DISTANCE_DATA RouteLeg(const QString& AFrom, const QString& ATo, TmvWayPoints APoints) {
  _DISTANCE_DATA leg;
  leg.FromPort = AFrom;
  leg.ToPort = ATo;
  leg.WayPoints = std::move(APoints);
  return leg;
}

// A route document of the legs, as the storage keeps routes.
inline QString RouteText(const std::vector<_DISTANCE_DATA>& ALegs) {
  QString text = QStringLiteral("<?xml version=\"1.0\"?>\r\n<RDML><Header><Title>Route</Title>"
                                "</Header><Body>\r\n");
  for (const _DISTANCE_DATA& leg : ALegs) {
    text += QStringLiteral("<Section><FromPort>%1</FromPort><ToPort>%2</ToPort><WPList>")
                .arg(leg.FromPort, leg.ToPort);
    for (const _WAYPOINT& p : leg.WayPoints) {
      text += QStringLiteral("<WayPoint wpid=\"%1\" name=\"%2\" lon=\"%3\" lat=\"%4\" seca=\"\"/>")
                  .arg(p.ID)
                  .arg(p.Name)
                  .arg(p.Longitude, 0, 'g', 15)
                  .arg(p.Latitude, 0, 'g', 15);
    }
    text += QStringLiteral("</WPList></Section>\r\n");
  }
  return text + QStringLiteral("</Body></RDML>");
}

// One leg per pair of neighbouring names; a canal name becomes a waypoint inside
// the leg that precedes it, so "A", "SUEZ CANAL (RP)", "B" is one leg A-B through
// the canal.
inline std::vector<_DISTANCE_DATA> RouteThrough(const QStringList& ANames) {
  std::vector<_DISTANCE_DATA> legs;
  int id = 1;
  QString from;
  TmvWayPoints points;
  for (const QString& name : ANames) {
    const bool isCanal = name.contains(QStringLiteral("CANAL (RP)"), Qt::CaseInsensitive);
    points.push_back(WayPoint(id, name, 10 + id, 20 + id));
    ++id;
    if (from.isEmpty()) {
      from = name;
    } else if (!isCanal) {
      legs.push_back(RouteLeg(from, name, points));
      from = name;
      points = {points.back()};
    }
  }
  return legs;
}

// The distance service: fills the route object's legs with Legs when it answers.
class LegFillingCommunication : public ItmCommunication {
 public:
  bool CommunicateDistance(TtmDistanceObject* ADistance, const QStringList& APortList,
                           TtmeRouteType, bool, const TtmrCanal&, bool, double) override {
    ++Calls;
    Requested = APortList;
    if (!Reply) return false;
    auto* legs = dynamic_cast<TDistanceData*>(ADistance);
    QDomDocument document;
    if (legs == nullptr || !document.setContent(RouteText(Legs))) return false;
    return legs->ImportResponseRDML(document);
  }
  QString GetSSOID() override { return QStringLiteral("sso-1"); }

  std::vector<_DISTANCE_DATA> Legs;
  bool Reply = true;
  int Calls = 0;
  QStringList Requested;
};

class SignedOnSession : public ItmSession {
 public:
  bool IsSignOn() const override { return true; }
  TtmrSession SessionData() const override { return {}; }
};

// The sheet service with the real Get Distance over the fakes above; the hand-off
// to the standalone distance program is only counted.
class RouteSheetService : public DistanceSheetService {
 public:
  int ToDistanceCalls = 0;
  bool ToDistance(TtmrSheetData&) override {
    ++ToDistanceCalls;
    return true;
  }
};

// Known: the ports of Known and the three canal routing points; any other name is
// no table port (a malformed port when typed).
class RoutePortTable : public CountingPortService {
 public:
  QSet<QString> Known;
  _PTD_PORT GetPort(const QString& AName) override { return Lookup(AName); }
  _PTD_PORT GetPort(const TtmrPortItem& AItem) override { return Lookup(AItem.Name); }
  bool IsCanal(const QString& AName) override { return IsCanalName(AName); }
  static bool IsCanalName(const QString& AName) {
    return AName.compare("SUEZ CANAL (RP)", Qt::CaseInsensitive) == 0 ||
           AName.compare("PANAMA CANAL (RP)", Qt::CaseInsensitive) == 0 ||
           AName.compare("KIEL CANAL (RP)", Qt::CaseInsensitive) == 0;
  }
  _PTD_PORT Lookup(const QString& AName) const {
    if (IsCanalName(AName)) {
      _PTD_PORT port = Record(AName.toUpper());
      port.NameType = 'R';
      return port;
    }
    _PTD_PORT port = Record(AName);
    if (!Known.contains(AName)) port.NameType = 0;
    return port;
  }
};

class PortDistanceTest : public SheetRowsTest {
 protected:
  void SetUp() override {
    TtmDistanceObject::SetFactory(TtmDistance::Factory());
    SheetRowsTest::SetUp();
    routeService.SetCommunication(&communicationService);
    communicationService.SetCommunication(&communication);
    routeService.SetSession(&sessionService);
    sessionService.SetSession(&session);
    sheet.SetService(&routeService);
    sheet.SetOption(&options);  // the Dover TSS choice of a request
    portTable.Known = {"ROTTERDAM", "SINGAPORE", "HAMBURG", "NEW YORK", "TOKYO"};
    for (int i = 1; i <= 25; ++i) portTable.Known.insert(PortName(i));
    ports.SetService(&portTable);
  }
  void TearDown() override {
    SheetRowsTest::TearDown();
    TtmDistanceObject::SetFactory({});
  }

  static QString PortName(int AIndex) { return QStringLiteral("PORT %1").arg(AIndex, 2, 10, QChar('0')); }

  // The port names of the rotation's rows (empty rows as "").
  QStringList Names() {
    QStringList names;
    for (int i = 0; i < sheet.PortItemListCount(); ++i) names << sheet.GetPortItemData(i).Port.Name;
    return names;
  }
  TtmrPortViewDBItem Flags(int AIndex) {
    TtmrPortViewDBItem flags;
    vm.PortItemViewDB()->GetItem(sheet.GetPortItemData(AIndex).ViewProperty, true, flags);
    return flags;
  }
  TtmrPortViewItem Row(int AIndex) {
    TtmrPortViewItem row;
    vm.GetPortItem(AIndex, row);
    return row;
  }

  TtmCommunicationService communicationService;
  LegFillingCommunication communication;
  TtmSessionService sessionService;
  SignedOnSession session;
  RouteSheetService routeService;
  RoutePortTable portTable;
};

}  // namespace tmtest
