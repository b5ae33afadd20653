#pragma once

// The distances of the development service double: great-circle legs between the
// named ports of a port table, through the canal routing points where the request's
// options allow them. These are not sea routes: a leg crosses land wherever the
// great circle does; the canals are taken by a rough rule of which side of them the
// two ends lie on.

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

class QDomElement;

namespace tmservicedouble {

struct TDoublePort {
  QString Name;  // as the port table spells it (empty for a bare position)
  int ID = 0;
  double Latitude = 0;
  double Longitude = 0;
  QString Code{};     // two-letter country code
  QString Country{};  // country name
};

class TDoublePortTable {
 public:
  // Reads the ports of a port table file; False with AError when it cannot be read.
  bool Load(const QString& AFileName, QString& AError);
  void Add(const TDoublePort& APort);
  int Count() const { return FCount; }
  // A port by name as the program finds it: without regard to case, also with
  // the display additions " (NL)" (the record of that country where a name
  // repeats; none when that country has no such port), a dropped group that
  // names no country (" (NSW)"), " [+01:00]" and a leading "VIA:"; a position name
  // "12.5N 45.25W" gives an unnamed point there. False for an unknown name.
  bool Find(const QString& AName, TDoublePort& APort) const;

 private:
  const TDoublePort* FindOfCountry(const QString& AName, const QString& ACountry) const;

  QMap<QString, QList<TDoublePort>> FPorts;      // upper-case name -> its records
  QMap<QString, QList<TDoublePort>> FQualified;  // upper-case base of "NAME (…)"
  QSet<QString> FCountries;                      // upper-case codes and country names
  int FCount = 0;
};

// The great-circle distance in nautical miles (one minute of arc on a sphere).
double GreatCircleNM(double ALatitude1, double ALongitude1, double ALatitude2, double ALongitude2);

// The options of a distance request that decide the canals.
struct TRouteOptions {
  QString CanalBlock = QStringLiteral("NONE");  // the canals to avoid: NONE, BOTH, SUEZ, PANAMA
  bool KielAllowed = true;
};

// The points of one leg: the start, the via points, the canal routing points the
// rule takes and the end.
QList<TDoublePort> LegPoints(const TDoublePortTable& ATable, const TDoublePort& AFrom,
                             const QList<TDoublePort>& AVia, const TDoublePort& ATo,
                             const TRouteOptions& AOptions);

// The reply to a "GETDIST" request element: code 100 with one leg per pair of
// routing points, 232 above 21 points, and a failure naming the first port that the
// table does not know.
QString DistanceReply(const TDoublePortTable& ATable, const QDomElement& ARequest);

}  // namespace tmservicedouble
