#pragma once

#include "common/types/tmDateTime.h"

#include <QtGlobal>

class QByteArrayView;
class QDomDocument;
class QString;
class QVariant;

// Numeric, time-zone and file helpers shared by every subsystem. Amounts are
// doubles. An hours.minutes figure holds hours in its whole part and minutes in
// its first two fraction digits; here the whole part is the floor of the figure
// and the minutes count upwards from it (-4.70 is -5 h + 30 min, that is
// -4 h 30 min), so that days and hours.minutes convert both ways without loss.
// The time-zone offsets of mvUtils use the other reading (whole hours truncated
// toward zero); never mix the two. Nothing here throws unless said so.
namespace tmSystemUtility {

// Two amounts closer than this count as the same.
inline constexpr double kAmountTolerance = 5.96046E-8;
// One millisecond in days: two date-times closer than this count as the same.
inline constexpr double kOneMillisecondDays = 1.1574074074074074E-8;

// True when a equals b or the two differ by less than kAmountTolerance. The
// signed values are compared, so a change of sign is always a change.
bool IsSameValue(double a, double b);
// The same for date-times with a tolerance of one millisecond.
bool IsSameDateTime(TDateTime a, TDateTime b);

// dividend / divisor, and exactly 0 when the divisor is exactly 0. Every
// quotient of the calculations goes through here.
double SafeDivide(double dividend, double divisor);

// Reads a variant as a number. False (value untouched) for a null variant, an
// empty text and anything that does not convert; an invalid (unassigned)
// variant reads as 0. Texts are read with the locale's decimal separator.
bool VariantToExtended(const QVariant& value, double& result);

// A text written with "," or "." as decimal separator. An empty text is 0; a
// text that is no number throws EConvertError (common/mvUtils.h).
double StrToFloatTolerant(const QString& text);

// hours.minutes (floor reading, see above) to days and back; 0 gives 0.
double HoursMinutesToDays(double hoursMinutes);
double DaysToHoursMinutes(double days);

// The whole-hour time zone (as hours.minutes) of a longitude in degrees:
// trunc((longitude + 7.5) / 15). 0 gives 0.
double TimeZoneFromLongitude(double longitude);

// A time-zone offset in the hours.minutes notation of mvUtils (whole hours
// truncated toward zero: -3.30 is -3 h 30 min) in days.
double ZoneOffsetToDays(double zoneHoursMinutes);

// The offset in days of entry index (from 0) of the 35-entry time-zone table
// (mvUtilsForUI::FillTimeZoneList, short names); 0 outside the table.
double GetTimeZoneOffsetDays(int index);

// Windows-style attribute bits of a path (tmplatform::FileAttributes),
// following links; -1 when they cannot be read.
qint32 GetFileAttributesOf(const QString& path);
// Sets them; 0 on success, else the system error code.
qint32 SetFileAttributesOf(const QString& path, qint32 attributes);
// The size of a file: 0 when it does not exist, -1 when it is 2 GiB or larger.
qint32 GetFileSize32(const QString& path);
// Whether the path is an existing directory. An empty path, a missing file or
// folder and an invalid name give False; any other failure to read the
// attributes (access denied, a share that does not answer) gives True.
bool IsDirectoryPath(const QString& path, bool followLinks = true);

// Copies text in the system's 8-bit code page into a zero-terminated character
// field of highIndex + 1 bytes: at most highIndex characters and the zero, never
// beyond the field. Always True.
bool CopyToCharArray(char* destination, int highIndex, const QString& text);

// A new empty XML document, version "1.0", encoding "UTF-8".
QDomDocument NewXMLDocumentFor();

// The byte-sum check of the 24-byte password block of the old file formats:
// the little-endian 32-bit number in bytes 20 to 23 equals the sum of the
// unsigned bytes 0 to 19. False for a block of any other length.
bool IsValidOldFilePassword(QByteArrayView block);

}  // namespace tmSystemUtility
