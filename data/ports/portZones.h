#pragma once

// The standard time of a port from the port zone table. The zone of every
// port is looked up once by the port's position in the time-zone boundary
// data and kept in port-zones.csv with the zone's standard offset (written by
// port-zones.js: the smaller of the zone's offsets in mid-January and
// mid-July 2025, so summer time never counts). The build reads only that
// table and needs no time-zone database of the system; the tests check the
// table against the system's zone tables and zone files.

#include <QHash>
#include <QString>

struct TPortZone {
  QString Zone;     // IANA name; empty: the table has no row for the port
  int Seconds = 0;  // standard offset, seconds east of UTC
};

class TPortZones {
 public:
  // Reads the port zone table: index number or (for a record of the
  // supplement) name -> zone name and standard offset ("+05:30"). False,
  // with AError, for a malformed row or a port named twice.
  bool LoadPorts(const QString& APath, QString& AError);

  // The row the table gives an index record or a supplement record.
  TPortZone IndexZone(int AIndex) const { return FByIndex.value(AIndex); }
  TPortZone NamedZone(const QString& AName) const { return FByName.value(AName.toUpper()); }

  // The standard time of a port in the zone, in hours.minutes (5.30 for
  // +05:30). False, with AError, for a sea zone (Etc/...): the boundary data
  // answers one past territorial waters, and a supplement row must set the
  // port's time instead.
  static bool StandardZone(const TPortZone& AZone, double& AHours, QString& AError);

  // An offset written "+HH:MM" or "-HH:MM" (minutes below 60), in seconds
  // east of UTC; False for any other text.
  static bool ParseOffset(const QString& AText, int& ASeconds);
  // Seconds east of UTC in hours.minutes.
  static double HoursMinutes(int ASeconds);

 private:
  QHash<int, TPortZone> FByIndex;
  QHash<QString, TPortZone> FByName;  // upper-case name
};
