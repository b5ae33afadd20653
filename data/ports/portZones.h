#pragma once

// The standard time of a port from the system's time-zone database: the zones
// of the port's country as the database's zone table (zone.tab) lists them.
// Of several zones, three simple readings of the table each mislead in their
// own regions: the zone whose offset best fits the longitude (15 degrees an
// hour) puts Spain on Canary time and Melbourne on Adelaide's; the zone whose
// principal place lies nearest puts Seattle on Boise's and Odesa on
// Simferopol's; the zone whose principal place lies on the nearest meridian
// puts Valparaiso on Coyhaique's. The port takes the offset that two of them
// agree on, else that of the nearest meridian; the supplement sets the ports
// where all of them mislead. The standard offset is the smaller of a zone's
// offsets in mid-January and mid-July 2025, so summer time never counts.

#include <QHash>
#include <QList>
#include <QString>

class TPortZones {
 public:
  // Reads zone.tab from $TZDIR, else from /usr/share/zoneinfo. False, with
  // AError, when it cannot be read or a zone it names is unknown to the system.
  bool Load(QString& AError);
  // Reads a zone table file of that layout.
  bool LoadFile(const QString& APath, QString& AError);
  // The standard time of a place in a country (two-letter code), in
  // hours.minutes (5.30 for +05:30). False, with AError, for a country that
  // the table does not know.
  bool StandardZone(const QString& ACode, double ALatitude, double ALongitude, double& AZone,
                    QString& AError) const;

 private:
  struct TZone {
    QString Id;
    double Latitude = 0, Longitude = 0;
    int Offset = 0;  // seconds east of UTC
  };
  QHash<QString, QList<TZone>> FZones;  // country code -> zones
};
