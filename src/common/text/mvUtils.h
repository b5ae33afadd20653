#pragma once

#include "common/types/tmDateTime.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

class QDomDocument;

// A text that should be a number or a well-formed document is not.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Small stateless helpers of the maker's common library: call-back links of the
// maker's web pages, file-name-safe texts, locale-independent numbers, URL
// percent-encoding, Base64 over UTF-8, XML documents, coordinate notations and
// time-zone offsets.
//
// Time-zone offsets here are hours.minutes figures whose whole hours are
// truncated toward zero: 5.30 is +5 h 30 min and -3.30 is -3 h 30 min. The day
// conversions of tmSystemUtility read the figure differently; never mix them.
namespace mvUtils {

// Links and names ------------------------------------------------------------

// Splits a call-back link "...#mls:<Base64 of command[argument]>#". A mailto
// link gives True with both outputs empty; a link without "#mls:" gives False.
bool ParseLinkText(const QString& linkText, QString& command, QString& argument);
// The canals a distance request is to avoid: "BOTH", "SUEZ", "PANAMA", "NONE".
QString GetCanalText(bool passSuez, bool passPanama);
// "\", "/", "?", "*" become blanks, "[" and "]" become "(" and ")".
QString MakeValidFileName(const QString& text);

// Numbers and text -------------------------------------------------------------

// True when a equals b or they differ by less than the tolerance. The signed
// values are compared.
bool IsNearlyEqual(double a, double b, double tolerance);
// A number written with "," or "." as decimal separator, whatever the locale;
// an empty text is 0. Throws EConvertError for a text that is no number.
double StrToFloatAnySeparator(const QString& text);
// The same without throwing: False (value untouched) for a text that is no number.
bool TryStrToFloatAnySeparator(const QString& text, double& value);
// The shortest general form with up to 15 significant digits and "." as the
// decimal separator ("0.1", "1234.5", "1E20", "1.5E-7").
QString FloatToDotStr(double value);
QString PadRight(const QString& text, int length, QChar fill);
QString PadLeft(const QString& text, int length, QChar fill);
// The ASCII letters and digits of the text, at most maxLength of them (at
// least the first one when maxLength is 0 or less).
QString AlphaNumericOnly(const QString& text, int maxLength);
// Key filter: keeps backspace, digits and ASCII letters, turns every other key
// into the null character.
void FilterAlphaNumericKey(QChar& key);
// Percent-encodes UTF-16 code units for a URL query: units below 33, above 128
// and blank " # % & * + < > @ [ ] become "%" and their value in upper-case
// hexadecimal, at least two digits ("é" gives %E9, "€" gives %20AC).
QString URLEncode(const QString& text);
// A new random GUID, 36 upper-case characters without braces.
QString CreateGUIDText();

// Encodings and XML -------------------------------------------------------------

// Base64 of the text's UTF-8 bytes, with CR LF after every 76 output
// characters (also at the end when the length is a multiple of 76).
QByteArray EncodeBase64UTF8(const QString& text);
QString EncodeBase64Text(const QString& text);
// Decodes Base64, skipping every character outside the alphabet.
QByteArray DecodeBase64ToBytes(const QString& base64);
QString DecodeBase64Text(const QString& base64);
// A new empty document whose first node is <?xml version="1.0" encoding="UTF-8"?>.
QDomDocument NewXMLDocument();
// A document parsed from the UTF-8 form of the text, through the bounded entry
// (tmBoundedInput, caps of an ordinary document: depth, length, nodes). Throws
// EConvertError with the reason when the text is not well-formed or passes a cap.
QDomDocument LoadXMLDocumentFromText(const QString& text);
// The same without throwing.
bool TryLoadXMLDocumentFromText(const QString& text, QDomDocument& document,
                                QString* errorMessage = nullptr);

// Coordinates and time zones ----------------------------------------------------

// Decimal degrees and the degree.minute (12.30) and degree.minutesecond
// (12.3045) notations. Each keeps the sign and works on the magnitude.
double DecimalToDegreeMinute(double angle);
double DecimalToDegreeMinuteSecond(double angle);
double DegreeMinuteToDecimal(double degreeMinute);
double DegreeMinuteSecondToDecimal(double degreeMinuteSecond);
// A zone offset in minutes estimated from the longitude by 15-degree bands:
// (0, 15] gives 0, (15, 30] gives 60, [-30, -15) gives -60; exactly 58 gives 240.
double TimeZoneMinutesFromLongitude(double longitude);
// Offset in hours.minutes (truncated hours) to whole minutes and back.
qint32 HoursMinutesToMinutes(double hoursMinutes);
double MinutesToHoursMinutes(qint32 minutes);
// The PC's current offset from UTC in whole minutes, and as hours.minutes.
qint32 GetPCTimeZoneMinutes();
double GetPCTimeZoneHours();
// The current UTC date-time.
TDateTime UtcNowDateTime();
// The UTC date-time shifted by the zone (hours.minutes) and formatted with the
// pattern (QDateTime format letters); with showZone " (GMT+05:30)" is appended.
// A date-time of exactly 0 gives the empty text.
QString FormatDateTimeWithZone(const QString& pattern, bool showZone, TDateTime utcDateTime,
                               double zoneHours);

// Files ---------------------------------------------------------------------------

// True when the file exists and cannot be opened for exclusive reading and
// writing (no permission, or another process holds a lock on it).
bool IsFileInUse(const QString& path);
// The file's size in bytes; 4294967295 when it cannot be opened.
qint64 GetFileSizeOf(const QString& path);
// The version digits ("%d%d%d%d" of major, minor, release, build) of a file's
// version block; empty when the file has none.
QString GetFileVersionDigits(const QString& path);
// Whether the program runs in a remote (terminal) session; always False.
bool IsTerminalSession();

}  // namespace mvUtils
