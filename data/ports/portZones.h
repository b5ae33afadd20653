#pragma once

// The standard time of a port from its time zone. The zone of every port is
// looked up once by the port's position in the time-zone boundary data and
// kept in port-zones.csv (written by port-zones.js); this class reads that
// table, checks each zone against the system's zone tables (zone.tab and
// zone1970.tab list the zones of each country) and takes the zone's standard
// offset from the system's time-zone database: the smaller of its offsets in
// mid-January and mid-July 2025, so summer time never counts.

#include <QHash>
#include <QSet>
#include <QString>

class TPortZones {
 public:
  // Reads zone.tab and zone1970.tab from $TZDIR, else from
  // /usr/share/zoneinfo. False, with AError, when neither can be read.
  bool LoadTables(QString& AError);
  // Reads a zone table file of that layout (codes of several countries may
  // share a line, separated by commas).
  bool LoadTableFile(const QString& APath, QString& AError);
  // Reads the port zone table: index number or (for a record of the
  // supplement) name -> zone name. False, with AError, for a malformed row.
  bool LoadPorts(const QString& APath, QString& AError);

  // The zone the port table gives an index record or a supplement record;
  // empty when it has none.
  QString IndexZone(int AIndex) const { return FByIndex.value(AIndex); }
  QString NamedZone(const QString& AName) const { return FByName.value(AName.toUpper()); }

  // True when a zone table lists the zone for the country (two-letter code of
  // the index).
  bool Lists(const QString& ACode, const QString& AZone) const;

  // The standard time of a port of the country in the zone, in hours.minutes
  // (5.30 for +05:30). False, with AError, for a sea zone (Etc/...), a zone
  // that no zone table lists for the country, or one the system does not know.
  bool StandardZone(const QString& ACode, const QString& AZone, double& AHours,
                    QString& AError) const;

  // The standard offset of a zone in seconds east of UTC; False for a zone
  // the system does not know.
  static bool StandardOffset(const QString& AZone, int& ASeconds);
  // Seconds east of UTC in hours.minutes.
  static double HoursMinutes(int ASeconds);

 private:
  QHash<QString, QSet<QString>> FCountries;  // country code -> zones
  QHash<int, QString> FByIndex;
  QHash<QString, QString> FByName;  // upper-case name
};
