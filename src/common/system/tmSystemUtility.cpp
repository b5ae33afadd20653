/*
 * Converts between loosely typed or encoded inputs and plain numbers, and answers questions about
 * paths and old password blocks. The functions share no state, and failures here show in the
 * result (0, -1 or false). The time-zone functions combine the two hours.minutes readings:
 * TimeZoneFromLongitude ends in DaysToHoursMinutes, while GetTimeZoneOffsetDays goes through
 * ZoneOffsetToDays and its truncating reading.
 */
#include "common/system/tmSystemUtility.h"

#include "common/text/mvUtils.h"
#include "common/text/mvUtilsForUI.h"
#include "platform/tmAnsiCodePage.h"
#include "platform/tmFileAttributes.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QDomDocument>
#include <QFileInfo>
#include <QLocale>
#include <QVariant>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace tmSystemUtility {

bool IsSameValue(double a, double b) {
  // Needed for equal infinities: their difference is not a number, and the tolerance test below
  // would call them different.
  if (a == b) return true;
  return std::fabs(a - b) < kAmountTolerance;
}

bool IsSameDateTime(TDateTime a, TDateTime b) {
  if (a == b) return true;
  const double difference = a - b;
  return std::fabs(difference) < kOneMillisecondDays;
}

double SafeDivide(double dividend, double divisor) {
  if (divisor == 0) return 0;
  return dividend / divisor;
}

bool VariantToExtended(const QVariant& value, double& result) {
  const int type = value.metaType().id();
  if (type == QMetaType::Nullptr) return false;
  if (!value.isValid()) {  // unassigned
    result = 0;
    return true;
  }
  switch (type) {
    case QMetaType::QString: {
      const QString text = value.toString();
      if (text.isEmpty()) return false;
      bool ok = false;
      // Blanks around the number are dropped first; a text of blanks alone gets past the empty
      // test and fails here. "inf" and "nan" can convert, so the finite test on the next line
      // turns them away.
      const double number = QLocale().toDouble(text.trimmed(), &ok);
      if (!ok || !std::isfinite(number)) return false;
      result = number;
      return true;
    }
    case QMetaType::QDateTime:
      if (!value.toDateTime().isValid()) return false;
      result = tmDateTime::FromQDateTime(value.toDateTime());
      return true;
    case QMetaType::QDate:
      if (!value.toDate().isValid()) return false;
      result = tmDateTime::FromDate(value.toDate());
      return true;
    default: {
      bool ok = false;
      const double number = value.toDouble(&ok);
      if (!ok) return false;
      result = number;
      return true;
    }
  }
}

double StrToFloatTolerant(const QString& text) { return mvUtils::StrToFloatAnySeparator(text); }

double HoursMinutesToDays(double hoursMinutes) {
  if (hoursMinutes == 0) return 0;
  // Worked in long double (the original's extended precision), so that a
  // figure converted to days and back comes out unchanged.
  const long double x = hoursMinutes;
  // For -4.70 the floor is -5 and the minutes are -470 + 500 = 30, giving -5/24 + 30/1440 =
  // -0.1875 days.
  const long double hours = std::floor(x);
  const long double minutes = x * 100 - hours * 100;
  return double(hours * (1.0L / 24) + minutes * (1.0L / 1440));
}

double DaysToHoursMinutes(double days) {
  if (days == 0) return 0;
  const long double d = days;
  // The small addend lifts a product that rounding left just under a whole hour; without it 3
  // hours could come out as 2.60. Back from -0.1875 days: the floor of -4.5 is -5, the minutes are
  // -270 + 300 = 30, and the result is -5 + 0.30 = -4.70.
  const long double hours = std::floor(d * 24 + kOneMillisecondDays);
  const long double minutes = d * 1440 - hours * 1440 * (1.0L / 24);
  return double(hours + minutes / 100);
}

double TimeZoneFromLongitude(double longitude) {
  // A longitude that is no number (or an infinite one) has the neutral zone.
  if (longitude == 0 || !std::isfinite(longitude)) return 0;
  // Kept in floating point: no integer can overflow, whatever the finite value.
  const double zone = std::trunc((longitude + 7.5) / 15);
  // Longitude 127 gives 134.5 / 15 = 8.97, cut to zone 8, and so 8.00. Dividing by 24 may round,
  // which the addend in DaysToHoursMinutes absorbs.
  return DaysToHoursMinutes(zone / 24);
}

double ZoneOffsetToDays(double zoneHoursMinutes) {
  return mvUtils::HoursMinutesToMinutes(zoneHoursMinutes) / 1440.0;
}

double GetTimeZoneOffsetDays(int index) {
  QList<TTimeZoneData> list;
  mvUtilsForUI::FillTimeZoneList(list, false, QString(), false);
  if (index < 0 || index >= list.size()) return 0;
  return ZoneOffsetToDays(list[index].TimeGap);
}

qint32 GetFileAttributesOf(const QString& path) {
  quint32 attributes = 0;
  int error = 0;
  if (!tmplatform::ReadFileAttributes(path, true, attributes, error)) return -1;
  return qint32(attributes);
}

qint32 SetFileAttributesOf(const QString& path, qint32 attributes) {
  return tmplatform::WriteFileAttributes(path, quint32(attributes));
}

qint32 GetFileSize32(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() || info.isDir()) return 0;
  const qint64 size = info.size();
  // 0x7FFFFFFF is the largest qint32; a larger size would turn negative in the cast below.
  if (size < 0 || size > 0x7FFFFFFF) return -1;
  return qint32(size);
}

bool IsDirectoryPath(const QString& path, bool followLinks) {
  if (path.isEmpty()) return false;
  quint32 attributes = 0;
  int error = 0;
  if (tmplatform::ReadFileAttributes(path, followLinks, attributes, error)) {
    return (attributes & tmplatform::kFileAttributeDirectory) != 0;
  }
  // Missing files and folders and invalid names are no directories; any other
  // failure (no access, a share that does not answer) may well hide one.
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL: return false;
    default: return true;
  }
}

bool CopyToCharArray(char* destination, int highIndex, const QString& text) {
  if (!destination || highIndex < 0) return true;
  const QByteArray bytes = tmplatform::StringToAnsi(text);
  // The limit counts bytes of the converted text, leaving index highIndex free for the zero:
  // "ABCDE" with highIndex 3 is stored as "ABC" and a zero at index 3.
  const qsizetype count = qMin<qsizetype>(bytes.size(), highIndex);
  std::memcpy(destination, bytes.constData(), size_t(count));
  destination[count] = '\0';
  return true;
}

QDomDocument NewXMLDocumentFor() { return mvUtils::NewXMLDocument(); }

bool IsValidOldFilePassword(QByteArrayView block) {
  if (block.size() != 24) return false;
  quint32 sum = 0;
  // The cast to quint8 matters where char is signed: a byte of 0xFF must add 255, not take away 1.
  // The sum is at most 20 * 255 = 5100, so it cannot overflow.
  for (int i = 0; i < 20; ++i) sum += quint8(block[i]);
  // Each byte is widened to unsigned 32 bits before its shift, so the top byte never shifts into a
  // sign bit. A sum of 300 is stored as 2C 01 00 00.
  const quint32 stored = quint32(quint8(block[20])) | quint32(quint8(block[21])) << 8 |
                         quint32(quint8(block[22])) << 16 | quint32(quint8(block[23])) << 24;
  return stored == sum;
}

}  // namespace tmSystemUtility
