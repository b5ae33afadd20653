#pragma once

// The route object of a sheet's port rotation. It keeps the route as text (an RDML
// document, or in older data a distance-service reply) with the origin of the route,
// and re-reads the legs from the text whenever it needs them. It answers which canals
// the route passes and which ports and canal routing points it visits, splits legs at
// canal routing points, exchanges the route with the standalone distance program, and
// gives the byte form that workbook files keep: the text in the ANSI code page under
// RC4 with the route key (plain "<?xml version="1.0"" text is read as well).
//
// Install it with TtmDistanceObject::SetFactory(TtmDistance::Factory()) so that the
// records and the storage use it. Texts that are no well-formed XML make the
// operations answer False (or an empty result); nothing is thrown.

#include "model/service/tmOnlineInterfaces.h"
#include "model/tmDistanceObject.h"
#include "model/tmModelInterfaces.h"
#include "online/route/mvDistanceService.h"

#include <QStringList>

class TtmDistance final : public TDistanceData,
                          public TtmDistanceObject,
                          public ItmDistanceExchange,
                          public ItmDistanceRoute {
 public:
  TtmDistance() = default;

  // The factory that makes the records use this object.
  static TtmDistanceObject::TFactory Factory();

  QString GetText() const override { return FText; }
  // The legs are read from the new text when next needed.
  void SetText(const QString& AText) override {
    FText = AText;
    FLegsStale = true;
  }
  TtmeDistanceType GetDistanceType() const override { return FDistanceType; }
  void SetDistanceType(TtmeDistanceType AType) override { FDistanceType = AType; }

  // The legs of the text (read first when the text changed since; none for a text
  // that cannot be read), or the legs an import has filled in since.
  int Count() const override;
  _DISTANCE_DATA GetItem(int AIndex) const override;

  // Empty for an empty text; else the ANSI bytes of the text under RC4.
  QByteArray GetByteArray() const override;
  // An empty array keeps the route. Plain "<?xml version="1.0"" text is taken as it
  // is, other bytes are deciphered; a text without "<RDML>" (a stored service reply)
  // is read into legs at once. False, and the route is kept, when the bytes hold no
  // route.
  bool SetByteArray(const QByteArray& AValue) override;

  // Re-reads the legs from the text; False for an empty text or one that cannot be
  // read (the legs are then kept).
  bool ParseText();

  // ItmDistanceExchange
  bool ChangeDistance() override;
  bool CommunicateDistance() override;
  bool ExportDistance(const QString& ASSOID) override;
  bool ImportDistance(const QString& ARDMLPath) override;

  // ItmDistanceRoute
  TtmrCanal GetPassCanal() const override;
  bool InsertCanal(const TtmrCanal& AInsertCanal) override;
  QStringList GetRoutePortList(const TtmrCanal& AOptions) override;

  // The waypoint names of the canal routing points.
  static const QString& SuezRoutingPoint();
  static const QString& PanamaRoutingPoint();
  static const QString& KielRoutingPoint();

 protected:
  void LegsChanged() override { FLegsStale = false; }

 private:
  // Reads the legs from the text when they are stale.
  void EnsureLegs() const;

  QString FText;
  // The legs do not belong to the text (it was set since they were read).
  bool FLegsStale = false;
  TtmeDistanceType FDistanceType = TtmeDistanceType::tmeDtDefaultDistance;
  QStringList FPortList;
};
