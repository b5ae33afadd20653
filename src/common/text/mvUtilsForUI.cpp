/*
 * Turns coordinates and zone offsets into display text, reads a typed position back, fills a
 * time-zone list from constant tables and edits point and record lists by index. Formatting clamps
 * each coordinate and goes through the degree.minutesecond figure of mvUtils. Parsing cuts the
 * text in two at a direction letter and reads each half on its own, with kInvalidCoordinate as the
 * sign of failure between the steps. Results go to the return value or into the caller's object;
 * an index out of range is answered with False, while a bad number text in StrToFloatDot throws
 * EConvertError.
 */
#include "common/text/mvUtilsForUI.h"

#include "common/text/mvUtils.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace mvUtilsForUI {

namespace {

// The offset stays text, such as "-03.30" for minus 3 h 30 min, and becomes a number through
// StrToFloatDot when a list is filled. The name is read as UTF-8.
struct ZoneRow {
  const char* offset;
  const char* name;
};

// Offsets in hours.minutes with whole hours truncated toward zero.
const ZoneRow kFullZones[] = {
    {"-12.00", "(GMT-12:00) Eniwetok, Kwajalein"},
    {"-11.00", "(GMT-11:00) Midway, Island, Samoa"},
    {"-10.00", "(GMT-10:00) Hawaii"},
    {"-09.00", "(GMT-09:00) Alaska"},
    {"-08.00", "(GMT-08:00) Pacific Time (US & Canada); Tijuana"},
    {"-07.00", "(GMT-07:00) Arizona, Mountain Time (US & Canada)"},
    {"-06.00", "(GMT-06:00) Saskatchewan, Maxico City, Central Time (US & Canada)"},
    {"-05.00", "(GMT-05:00) Bogota, Lima, Eastern Time (US & Canada), Indiana (East)"},
    {"-04.30", "(GMT-04:30) Venezuela"},
    {"-04.00", "(GMT-04:00) Santiago, Caracas, La Paz, Atlantic Time (Canadat)"},
    {"-03.30", "(GMT-03:30) Newfoundland"},
    {"-03.00", "(GMT-03:00) Brasilia, Greenland, Buenos Aires, Georgetown"},
    {"-02.00", "(GMT-02:00) Mid-Atlantic"},
    {"-01.00", "(GMT-01:00) Azores, Cape Verde Is."},
    {"+00.00", "(GMT) Greenwich Mean Time : Dublin, Lisbon, London, Casablanca"},
    {"+01.00", "(GMT+01:00) Sarajevo, Skopje, Sofija, Vilnius, Warsaw, Zagreb"},
    {"+01.00", "(GMT+01:00) Brussels, Copenhagen, Madrid, Paris, Belgrade, Bratislava"},
    {"+01.00", "(GMT+01:00) Budapest, Ljubljana, Prague, Amsterdam, Berlin, Bern"},
    {"+01.00", "(GMT+01:00) Rome, Stockholm, Vienna, West Central Africa"},
    {"+02.00", "(GMT+02:00) Jerusalem, Helsinki, Riga, Tallinn, Harare, Pretoria"},
    {"+02.00", "(GMT+02:00) Cairo, Bucharest, Athens, Istanbul, Minsk"},
    {"+03.00", "(GMT+03:00) Baghdad, Kuwait, Riyadh, Moscow"},
    {"+03.00", "(GMT+03:00) St. Petersburg, Volgograd, Nairobi, Tehran"},
    {"+03.30", "(GMT+03:30) Iran"},
    {"+04.00", "(GMT+04:00) Abu Dhabi, Muscat, Baku, Tbilisi, Yerevan"},
    {"+04.30", "(GMT+04:30) Kabul"},
    {"+05.00", "(GMT+05:00) Ekaterinburg, Islamabad, Karachi, Tashkent"},
    {"+05.30", "(GMT+05:30) Calcutta, Chennai, Mumbai, New Delhi"},
    {"+05.45", "(GMT+05:45) Kathmandu"},
    {"+06.00", "(GMT+06:00) Almaty, Novosibirsk, Astana, Dhaka, Sri Jayawardenepura"},
    {"+06.30", "(GMT+06:30) Rangoon"},
    {"+07.00", "(GMT+07:00) Bangkok, Hanoi, Jakarta, Krasnoyarsk"},
    {"+08.00", "(GMT+08:00) Beijing, Chongging, Hong Kong, Urumqi, Taipei, Perth"},
    {"+08.00", "(GMT+08:00) Irkutsk, Ulaan Bataar, Kuala Lumpur, Singapore"},
    {"+09.00", "(GMT+09:00) Seoul, Osaka, Sapporo, Tokyo, Yakutsk"},
    {"+09.30", "(GMT+09:30) Adelaide, Darwin"},
    {"+10.00", "(GMT+10:00) Vladivostok, Hobart, Brisbane, Canberra"},
    {"+10.00", "(GMT+10:00) Melbourne, Sydney, Guam, Port Moresby"},
    {"+11.00", "(GMT+11:00) Magaden, Solomon Is., New Caledonia"},
    {"+11.30", "(GMT+11:30) Norfolk Island"},
    {"+12.00", "(GMT+12:00) Auckland, Welington, Figi, Kamchatka, Marshall Is."},
    {"+13.00", "(GMT+13:00) Nuku'alofa"},
};

// One row for each offset, where the full table repeats some (+01.00 has four rows there). The
// same list position can therefore mean different zones in the two forms, so match entries by
// offset. An offset added to one table belongs in the other too.
const ZoneRow kShortZones[] = {
    {"-12.00", "GMT-12:00"},
    {"-11.00", "GMT-11:00"},
    {"-10.00", "GMT-10:00"},
    {"-09.00", "GMT-09:00"},
    {"-08.00", "GMT-08:00"},
    {"-07.00", "GMT-07:00"},
    {"-06.00", "GMT-06:00"},
    {"-05.00", "GMT-05:00"},
    {"-04.30", "GMT-04:30"},
    {"-04.00", "GMT-04:00"},
    {"-03.30", "GMT-03:30"},
    {"-03.00", "GMT-03:00"},
    {"-02.00", "GMT-02:00"},
    {"-01.00", "GMT-01:00"},
    {"+00.00", "GMT"},
    {"+01.00", "GMT+01:00"},
    {"+02.00", "GMT+02:00"},
    {"+03.00", "GMT+03:00"},
    {"+03.30", "GMT+03:30"},
    {"+04.00", "GMT+04:00"},
    {"+04.30", "GMT+04:30"},
    {"+05.00", "GMT+05:00"},
    {"+05.30", "GMT+05:30"},
    {"+05.45", "GMT+05:45"},
    {"+06.00", "GMT+06:00"},
    {"+06.30", "GMT+06:30"},
    {"+07.00", "GMT+07:00"},
    {"+08.00", "GMT+08:00"},
    {"+09.00", "GMT+09:00"},
    {"+09.30", "GMT+09:30"},
    {"+10.00", "GMT+10:00"},
    {"+11.00", "GMT+11:00"},
    {"+11.30", "GMT+11:30"},
    {"+12.00", "GMT+12:00"},
    {"+13.00", "GMT+13:00"},
};

// Clamps and rounds a coordinate for display.
double Clean(double value, double limit) {
  // Values beyond the limit are held at it, not wrapped: a longitude of 190 is shown as 180 E.
  value = qBound(-limit, value, limit);
  // A tiny negative remainder becomes plain zero, so it gets the N or E letter rather than S or W.
  return std::fabs(value) <= 1e-7 ? 0 : value;
}

// One coordinate: degrees, U+00BA, minutes, seconds and the hemisphere letter.
QString FormatCoordinate(double value, double limit, QChar positive, QChar negative) {
  // For example 12.5125 degrees becomes 12.3045, that is 12 degrees, 30 minutes, 45 seconds.
  const double converted = mvUtils::DecimalToDegreeMinuteSecond(Clean(value, limit));
  // "000.0000" without its separator: degrees in digits 1-3, minutes in 4-5,
  // seconds in 6-7.
  QString digits = QString::number(std::fabs(converted), 'f', 4).remove(QLatin1Char('.'));
  // Continuing the example, "123045" becomes "0123045", which splits into 012, 30 and 45.
  digits = digits.rightJustified(7, QLatin1Char('0'));
  // Minutes and seconds are counted from the end of the text; whatever stands before the last four
  // digits is degrees. Converting to a number drops the leading zeros.
  const int degrees = digits.left(digits.size() - 4).toInt();
  const QString minutes = digits.mid(digits.size() - 4, 2);
  const QString seconds = digits.right(2);
  return QString::number(degrees) + QChar(0x00BA) + QLatin1Char(' ') + minutes +
         QLatin1String("' ") + seconds + QLatin1Char('"') + QLatin1Char(' ') +
         (converted >= 0 ? positive : negative);
}

// Upper case only: ParseLatLonText raises the text to upper case before asking.
bool IsDirectionLetter(QChar c) {
  return c == QLatin1Char('S') || c == QLatin1Char('N') || c == QLatin1Char('E') ||
         c == QLatin1Char('W');
}

// Degrees, minutes and seconds of one coordinate text; kInvalidCoordinate when
// it cannot be read.
double ParseCoordinate(const QString& part) {
  // Each run of digits and points is one number; degree signs, quotes, blanks and letters only
  // separate. A comma separates as well, so "12,5 N" reads as 12 degrees 5 minutes. A minus sign
  // is passed over, since the direction letter gives the sign.
  static const QRegularExpression kNumber(QStringLiteral("[0-9.]+"));
  QList<double> numbers;
  auto it = kNumber.globalMatch(part);
  while (it.hasNext()) {
    double number = 0;
    // A run such as "1.2.3" or a lone point matches the pattern but is no number, and it makes the
    // whole coordinate invalid.
    if (!mvUtils::TryStrToFloatAnySeparator(it.next().captured(), number)) {
      return kInvalidCoordinate;
    }
    numbers.append(number);
  }
  // Degrees alone, degrees and minutes, or all three.
  if (numbers.isEmpty() || numbers.size() > 3) return kInvalidCoordinate;
  const double degrees = numbers[0];
  // A missing minute or second counts as 0.
  const double minutes = numbers.value(1, 0);
  const double seconds = numbers.value(2, 0);
  if (minutes >= 60) return kInvalidCoordinate;
  // With 12, 30 and 45 this is 12 + (30 + 0.75) / 60 = 12.5125.
  const double value = degrees + (minutes + seconds / 60) / 60;
  // The letter must be the last character; S and W give the negative value.
  const bool positive = part.endsWith(QLatin1Char('N')) || part.endsWith(QLatin1Char('E'));
  return positive ? value : -value;
}

}  // namespace

// Latitude comes first, held to 90 degrees, then longitude, held to 180. A negative number of
// blanks counts as none.
QString FormatPositionText(int blanks, double latitude, double longitude) {
  return FormatCoordinate(latitude, 90, QLatin1Char('N'), QLatin1Char('S')) +
         QString(qMax(blanks, 0), QLatin1Char(' ')) +
         FormatCoordinate(longitude, 180, QLatin1Char('E'), QLatin1Char('W'));
}

// The zone is an hours.minutes figure whose digits are shown as they stand: 5.3 gives "[+05:30]"
// and -3.3 gives "[-03:30]". A zone of 0 is shown as "[+00:00]".
QString FormatPositionWithZone(double latitude, double longitude, double zone, bool showZone) {
  QString text = FormatPositionText(1, latitude, longitude);
  if (showZone) {
    // "00.00" keeps the minus sign of a negative zone in front of the digits.
    QString number = QString::number(std::fabs(zone), 'f', 2).rightJustified(5, QLatin1Char('0'));
    number.replace(number.indexOf(QLatin1Char('.')), 1, QLatin1Char(':'));
    text += QStringLiteral(" [") + (zone < 0 ? QLatin1Char('-') : QLatin1Char('+')) + number +
            QLatin1Char(']');
  }
  return text;
}

// Accepts the two coordinates in either order, in upper or lower case, each with its direction
// letter at the end, as in "12 30 N 45 10 E". Both fields start as invalid, so every early return
// leaves the point marked unreadable.
void ParseLatLonText(const QString& text, TGeoPoint& point) {
  point.Longitude = kInvalidCoordinate;
  point.Latitude = kInvalidCoordinate;
  const QString upper = text.trimmed().toUpper();
  // Cut after the last direction letter that is not the final character.
  qsizetype cut = -1;
  // The search starts one before the final character, because that letter closes the second
  // coordinate. In "12 30 N 45 10 E" it stops at N. Texts shorter than two characters skip the
  // loop.
  for (qsizetype i = upper.size() - 2; i >= 0; --i) {
    if (IsDirectionLetter(upper[i])) {
      cut = i;
      break;
    }
  }
  if (cut < 0) return;
  const QString first = upper.left(cut + 1).trimmed();
  const QString second = upper.mid(cut + 1).trimmed();
  if (first.isEmpty() || second.isEmpty()) return;
  auto isLatitude = [](const QString& s) {
    return s.endsWith(QLatin1Char('S')) || s.endsWith(QLatin1Char('N'));
  };
  auto isLongitude = [](const QString& s) {
    return s.endsWith(QLatin1Char('E')) || s.endsWith(QLatin1Char('W'));
  };
  QString latitudeText;
  QString longitudeText;
  // One half must be a latitude and the other a longitude; two of the same kind are refused.
  if (isLatitude(first) && isLongitude(second)) {
    latitudeText = first;
    longitudeText = second;
  } else if (isLatitude(second) && isLongitude(first)) {
    latitudeText = second;
    longitudeText = first;
  } else {
    return;
  }
  const double latitude = ParseCoordinate(latitudeText);
  const double longitude = ParseCoordinate(longitudeText);
  // The point is written only when both halves were read, so it never holds one good and one
  // invalid value.
  if (latitude == kInvalidCoordinate || longitude == kInvalidCoordinate) return;
  point.Longitude = longitude;
  point.Latitude = latitude;
}

// Appends without clearing, so a caller that refills a list must empty it first. The prefix goes
// before every name, "Unknown" included, and that entry comes ahead of the zones.
void FillTimeZoneList(QList<TTimeZoneData>& list, bool fullNames, const QString& prefix,
                      bool includeUnknown) {
  if (includeUnknown) list.append({prefix + QStringLiteral("Unknown"), kUnknownTimeGap});
  auto add = [&](const ZoneRow& row) {
    list.append({prefix + QString::fromUtf8(row.name), StrToFloatDot(QString::fromLatin1(row.offset))});
  };
  if (fullNames) {
    for (const ZoneRow& row : kFullZones) add(row);
  } else {
    for (const ZoneRow& row : kShortZones) add(row);
  }
}

// Expects "." whatever the locale: the first point is swapped for the locale's decimal separator
// and the text is read with that same locale, so "5.30" becomes "5,30" under a comma locale.
// Unlike mvUtils::StrToFloatAnySeparator, an empty text throws here instead of giving 0.
double StrToFloatDot(const QString& text) {
  QString localised = text;
  const qsizetype point = localised.indexOf(QLatin1Char('.'));
  const QLocale locale;
  if (point >= 0) localised.replace(point, 1, locale.decimalPoint());
  QLocale reader = locale;
  // Without this option a thousands separator would be accepted and silently change the value
  // read.
  reader.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  const double value = reader.toDouble(localised.trimmed(), &ok);
  // The reader can also accept texts for infinity or not-a-number, which are refused here like any
  // other bad text.
  if (!ok || !std::isfinite(value)) {
    throw EConvertError(
        QStringLiteral("'%1' is not a valid floating point value").arg(text).toStdString());
  }
  return value;
}

// An index equal to the size is allowed and appends. On False the list is unchanged.
bool InsertGeoPoint(TGeoPoints& points, int index, const TGeoPoint& point) {
  if (index < 0 || index > points.size()) return false;
  points.insert(index, point);
  return true;
}

// Keeps the same index rule as InsertGeoPoint, for the other point type.
bool InsertGeoPointForSeca(TGeoPointsForSeca& points, int index, const TGeoPointForSeca& point) {
  if (index < 0 || index > points.size()) return false;
  points.insert(index, point);
  return true;
}

// Here the index must name an existing point, so the size itself is refused, unlike when
// inserting.
bool DeleteGeoPoint(TGeoPoints& points, int index) {
  if (points.isEmpty() || index < 0 || index >= points.size()) return false;
  points.removeAt(index);
  return true;
}

// Later records move down by one, so indexes held for them must be lowered after a True.
bool DeleteVesselRecord(_VESSEL_RECORD_ARRAY& records, int index) {
  // The size is cast to int to keep the comparison with the index signed.
  if (records.empty() || index < 0 || index >= int(records.size())) return false;
  records.erase(records.begin() + index);
  return true;
}

}  // namespace mvUtilsForUI
