#pragma once

// What the port entry controls need of the port table, beside the port cells'
// ItmPortViewTable: the sorted port list that the drop-down list searches, the
// coordinate record that the coordinates dialog returns and the record of a
// typed name. The port table
// implements it; the controls never own it.

#include "common/types/mvTypes.h"

#include <QString>

class ItmPortListTable {
 public:
  virtual ~ItmPortListTable() = default;
  // The sorted port list: the texts in sort order and, for each, the table's
  // record. Records stay valid while the table is loaded.
  virtual int SortedPortCount() const = 0;
  virtual QString SortedPortText(int AIndex) const = 0;
  virtual const _PTD_PORT* SortedPort(int AIndex) const = 0;
  // A coordinate record named "DEC:" with the latitude and longitude, carrying
  // the position and the time zone (hours.minutes).
  virtual _PTD_PORT GetPort(double ATimeZone, double ALongitude, double ALatitude) = 0;
  // The record of a typed name by the table's one look-up (the one that
  // loading a workbook and the distance requests use): a table port, a
  // coordinate record for a position text, else a record holding only the name.
  virtual _PTD_PORT GetPort(const QString& APortName) = 0;
};
