#pragma once

// The route object of a sheet's port rotation, as the records see it: the route text
// (empty means no route) and the origin of that route. The distance subsystem gives
// the full object (legs, canals, exchange with the distance program) by installing a
// factory; without one, a plain object keeps just the text and the type.

#include "common/types/tmmvType.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A point of a route leg as the distance service delivers it: degrees, its sequence
// number and its ECA mark carried along.
struct _WAYPOINT {
  std::int32_t ID = 0;
  QString Name;
  double Longitude = 0;
  double Latitude = 0;
  std::int32_t Seq = 0;
  QString Seca;

  bool operator==(const _WAYPOINT&) const = default;
};
using TmvWayPoints = std::vector<_WAYPOINT>;

// One leg of a route: its end ports (and their ECA names), the service's distances
// and the waypoints from the start port to the end port.
struct _DISTANCE_DATA {
  QString FromPort;
  QString ToPort;
  QString FromPortSECA;
  QString ToPortSECA;
  double Distance = 0;
  double SecaDistance = 0;
  TmvWayPoints WayPoints;

  bool operator==(const _DISTANCE_DATA&) const = default;
};

class TtmDistanceObject {
 public:
  using TFactory = std::function<std::unique_ptr<TtmDistanceObject>()>;

  virtual ~TtmDistanceObject() = default;

  virtual QString GetText() const = 0;
  virtual void SetText(const QString& AText) = 0;
  virtual TtmeDistanceType GetDistanceType() const = 0;
  virtual void SetDistanceType(TtmeDistanceType AType) = 0;

  // The legs of the route read from its text; the plain object holds none.
  virtual int Count() const { return 0; }
  // A copy of leg AIndex; callers check the index against Count first. An empty leg
  // outside the range.
  virtual _DISTANCE_DATA GetItem(int AIndex) const;

  // The stored byte form of the route: what a workbook file keeps in its route
  // column. The distance subsystem's object makes it from the text and reads the text
  // back from it. The plain object does not read routes: it keeps the bytes it was
  // given and gives them back unchanged, so that a route survives a load and a save.
  virtual QByteArray GetByteArray() const { return FByteArray; }
  // Sets the route from stored bytes; an empty array changes nothing. False when the
  // bytes hold no route the object can read; the object then keeps its route.
  virtual bool SetByteArray(const QByteArray& AValue);

  // Copies the source's text, type and kept bytes; False without a source.
  bool Assign(const TtmDistanceObject* ASource);

  // A new object with an empty text and tmeDtDefaultDistance, made by the installed
  // factory.
  static std::unique_ptr<TtmDistanceObject> Create();
  // Installs the factory of the full route object; an empty one restores the plain
  // object. Set once at start-up.
  static void SetFactory(TFactory AFactory);

 protected:
  // The stored bytes as last given to SetByteArray (plain object).
  QByteArray FByteArray;
};

// Owns one route object, or none, with value semantics: a copy is a new object
// assigned from the source (text and type), so that no two records share a route.
class TtmDistanceHandle {
 public:
  TtmDistanceHandle() = default;
  explicit TtmDistanceHandle(std::unique_ptr<TtmDistanceObject> AObject)
      : FObject(std::move(AObject)) {}
  TtmDistanceHandle(const TtmDistanceHandle& AOther);
  TtmDistanceHandle& operator=(const TtmDistanceHandle& AOther);
  TtmDistanceHandle(TtmDistanceHandle&&) noexcept = default;
  TtmDistanceHandle& operator=(TtmDistanceHandle&&) noexcept = default;
  ~TtmDistanceHandle() = default;

  // A handle holding a new empty route object.
  static TtmDistanceHandle New();

  explicit operator bool() const { return FObject != nullptr; }
  TtmDistanceObject* get() const { return FObject.get(); }
  TtmDistanceObject* operator->() const { return FObject.get(); }
  TtmDistanceObject& operator*() const { return *FObject; }
  void reset() { FObject.reset(); }

  // Both none, or both present with the same text and type.
  bool operator==(const TtmDistanceHandle& AOther) const;

 private:
  std::unique_ptr<TtmDistanceObject> FObject;
};
