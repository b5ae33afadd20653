#pragma once

// The standard time of a port from the system's time-zone database: the zones
// of the port's country as the database's zone table (zone.tab) lists them,
// and of several the one whose principal place lies nearest the port. The
// standard offset is the smaller of a zone's offsets in mid-January and
// mid-July 2025, so summer time never counts, wherever it falls.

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
