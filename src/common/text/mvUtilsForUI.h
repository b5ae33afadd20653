#pragma once

#include "common/types/mvTypesForGEO.h"

#include <QList>
#include <QString>

// A geographic point in degrees.
struct TGeoPoint {
  double Longitude = 0;
  double Latitude = 0;
};
using TGeoPoints = QList<TGeoPoint>;

// A route point with its emission-control-area flag.
struct TGeoPointForSeca {
  double Longitude = 0;
  double Latitude = 0;
  bool Seca = false;
};
using TGeoPointsForSeca = QList<TGeoPointForSeca>;

// The two coordinate texts of a typed position.
struct TLatLonStr {
  QString Longitude;
  QString Latitude;
};

// One entry of a time-zone pick list: its display name and its offset in the
// hours.minutes notation of mvUtils (whole hours truncated toward zero).
struct TTimeZoneData {
  QString ZoneName;
  double TimeGap = 0;
};

// Position texts in degrees, minutes and seconds with hemisphere letters, the
// time-zone pick lists, and insert/delete on arrays of geographic points.
namespace mvUtilsForUI {

// Marks a coordinate that could not be read.
inline constexpr double kInvalidCoordinate = -999;
// The TimeGap of the "Unknown" time zone.
inline constexpr double kUnknownTimeGap = -99;

// "35º 27' 00" N" + blanks + "139º 39' 00" E".
QString FormatPositionText(int blanks, double latitude, double longitude);
// FormatPositionText with one blank; with showZone " [+09:00]" is appended.
QString FormatPositionWithZone(double latitude, double longitude, double zone, bool showZone);
// Reads "35 27 00N 139 39 00E" (either coordinate first) into the point; both
// fields hold kInvalidCoordinate when the text cannot be read. Each coordinate
// holds degrees, optionally minutes and seconds; minutes of 60 or more fail.
void ParseLatLonText(const QString& text, TGeoPoint& point);

// Appends the time zones to the list: an optional prefix + "Unknown" entry
// (TimeGap -99), then the 42 entries with full names or the 35 with short
// names ("GMT-03:30", "GMT", "GMT+05:45"), each name prefixed.
void FillTimeZoneList(QList<TTimeZoneData>& list, bool fullNames, const QString& prefix,
                      bool includeUnknown);

// The text with its first "." read as the locale's decimal separator.
// Throws EConvertError (common/mvUtils.h) for a text that is no number.
double StrToFloatDot(const QString& text);

// Array helpers. A violated precondition (index out of range) gives False and
// leaves the array unchanged; the other elements keep their order.
bool InsertGeoPoint(TGeoPoints& points, int index, const TGeoPoint& point);
bool InsertGeoPointForSeca(TGeoPointsForSeca& points, int index, const TGeoPointForSeca& point);
bool DeleteGeoPoint(TGeoPoints& points, int index);
// Removes the vessel-service record at the index; later records move up.
bool DeleteVesselRecord(_VESSEL_RECORD_ARRAY& records, int index);

}  // namespace mvUtilsForUI
