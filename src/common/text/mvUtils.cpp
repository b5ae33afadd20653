#include "common/text/mvUtils.h"

#include "common/text/tmBoundedInput.h"
#include "platform/tmAnsiCodePage.h"
#include "platform/tmFileAttributes.h"
#include "platform/tmRegularFile.h"

#include <QDateTime>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <limits>

namespace mvUtils {

namespace {

// The whole part and the fraction of a non-negative number, split in its
// shortest general decimal text so that 12.3 gives 12 and 0.3 rather than the
// binary neighbours of 0.3.
struct Split {
  double whole = 0;
  double fraction = 0;
};

Split SplitDecimal(double magnitude) {
  Split s;
  const QString text = QString::number(magnitude, 'g', 15);
  const qsizetype point = text.indexOf('.');
  if (text.contains('e')) {
    s.whole = std::trunc(magnitude);
    s.fraction = magnitude - s.whole;
    return s;
  }
  if (point < 0) {
    s.whole = text.toDouble();
    return s;
  }
  s.whole = text.left(point).toDouble();
  s.fraction = (QStringLiteral("0") + text.mid(point)).toDouble();
  return s;
}

// Rounds to at most ten decimals, as the display form "#0.##########" does.
double RoundTo10Decimals(double value) { return QString::number(value, 'f', 10).toDouble(); }

QString TwoDigits(qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

// Links and names ------------------------------------------------------------

bool ParseLinkText(const QString& linkText, QString& command, QString& argument) {
  command.clear();
  argument.clear();
  if (linkText.contains(QLatin1String("mailto:"), Qt::CaseInsensitive)) return true;
  const QLatin1String prefix("#mls:");
  const qsizetype start = linkText.indexOf(prefix, 0, Qt::CaseInsensitive);
  if (start < 0) return false;
  const QString rest = linkText.mid(start + prefix.size());
  const qsizetype end = rest.indexOf('#');
  const QString payload = end < 0 ? QString() : rest.left(end);
  const QString decoded = tmplatform::AnsiToString(DecodeBase64ToBytes(payload));
  const qsizetype bracket = decoded.indexOf('[');
  if (bracket < 0) {
    argument = decoded.left(decoded.size() - 1);
  } else {
    command = decoded.left(bracket);
    argument = decoded.mid(bracket + 1);
    argument.chop(1);
  }
  return true;
}

QString GetCanalText(bool passSuez, bool passPanama) {
  if (passSuez && passPanama) return QStringLiteral("NONE");
  if (passSuez) return QStringLiteral("PANAMA");
  if (passPanama) return QStringLiteral("SUEZ");
  return QStringLiteral("BOTH");
}

QString MakeValidFileName(const QString& text) {
  QString result = text;
  for (QChar& c : result) {
    switch (c.unicode()) {
      case '\\':
      case '/':
      case '?':
      case '*': c = QLatin1Char(' '); break;
      case '[': c = QLatin1Char('('); break;
      case ']': c = QLatin1Char(')'); break;
      default: break;
    }
  }
  return result;
}

// Numbers and text -------------------------------------------------------------

bool IsNearlyEqual(double a, double b, double tolerance) {
  return a == b || std::fabs(a - b) < tolerance;
}

bool TryStrToFloatAnySeparator(const QString& text, double& value) {
  if (text.isEmpty()) {
    value = 0;
    return true;
  }
  // Both separators mean the decimal point; a second one makes the text
  // invalid, and thousands separators are never accepted.
  QString normal = text;
  normal.replace(QLatin1Char(','), QLatin1Char('.'));
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  const double result = c.toDouble(normal.trimmed(), &ok);
  if (!ok || !std::isfinite(result)) return false;
  value = result;
  return true;
}

double StrToFloatAnySeparator(const QString& text) {
  double value = 0;
  if (!TryStrToFloatAnySeparator(text, value)) {
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value")
                            .arg(text)
                            .toStdString());
  }
  return value;
}

QString FloatToDotStr(double value) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  if (value == 0) return QStringLiteral("0");
  const QString text = QString::number(value, 'g', 15);
  const qsizetype e = text.indexOf('e');
  if (e < 0) return text;
  // "1.5e-07" is written "1.5E-7", "1e+20" "1E20".
  return text.left(e) + QLatin1Char('E') + QString::number(text.mid(e + 1).toInt());
}

QString PadRight(const QString& text, int length, QChar fill) {
  return text.size() >= length ? text : text.leftJustified(length, fill);
}

QString PadLeft(const QString& text, int length, QChar fill) {
  return text.size() >= length ? text : text.rightJustified(length, fill);
}

QString AlphaNumericOnly(const QString& text, int maxLength) {
  QString result;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    const bool alnum = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
    if (!alnum) continue;
    result += c;
    if (result.size() >= maxLength) break;
  }
  return result;
}

void FilterAlphaNumericKey(QChar& key) {
  const char16_t u = key.unicode();
  const bool keep = u == 8 || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') ||
                    (u >= 'a' && u <= 'z');
  if (!keep) key = QChar(0);
}

QString URLEncode(const QString& text) {
  // Code units up to 0xFF go through Qt's percent-encoder as Latin-1 bytes:
  // everything from "!" to 0x80 is kept except the listed characters, and every
  // other byte is encoded (upper-case hexadecimal). Units above 0xFF have no
  // byte form: they are written as "%" and their own value (three or four digits).
  static const QByteArray kKeep = [] {
    const QByteArray encoded(" \"#%&*+<>@[]");
    QByteArray keep;
    for (int b = 33; b <= 128; ++b) {
      if (!encoded.contains(char(b))) keep += char(b);
    }
    return keep;
  }();
  QString result;
  result.reserve(text.size() * 3);
  qsizetype runStart = 0;
  auto flushRun = [&](qsizetype end) {
    if (end > runStart) {
      result += QString::fromLatin1(
          text.mid(runStart, end - runStart).toLatin1().toPercentEncoding(kKeep));
    }
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    if (u <= 0xFF) continue;
    flushRun(i);
    result += QLatin1Char('%') + QString::number(u, 16).toUpper();
    runStart = i + 1;
  }
  flushRun(text.size());
  return result;
}

QString CreateGUIDText() {
  const QUuid id = QUuid::createUuid();
  if (id.isNull()) return QString();
  // The 36 characters written in upper case at once: every new record takes several.
  static constexpr char kHex[] = "0123456789ABCDEF";
  const QByteArray bytes = id.toRfc4122();
  QString text(36, Qt::Uninitialized);
  QChar* out = text.data();
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) *out++ = QLatin1Char('-');
    const auto byte = static_cast<unsigned char>(bytes.at(i));
    *out++ = QLatin1Char(kHex[byte >> 4]);
    *out++ = QLatin1Char(kHex[byte & 0x0F]);
  }
  return text;
}

// Encodings and XML -------------------------------------------------------------

QByteArray EncodeBase64UTF8(const QString& text) {
  const QByteArray plain = text.toUtf8().toBase64();
  constexpr qsizetype kLine = 76;
  QByteArray result;
  result.reserve(plain.size() + (plain.size() / kLine + 1) * 2);
  for (qsizetype i = 0; i < plain.size(); i += kLine) {
    const QByteArray line = plain.mid(i, kLine);
    result += line;
    if (line.size() == kLine) result += "\r\n";
  }
  return result;
}

QString EncodeBase64Text(const QString& text) { return QString::fromLatin1(EncodeBase64UTF8(text)); }

QByteArray DecodeBase64ToBytes(const QString& base64) {
  // Characters outside the alphabet (line breaks, blanks) are skipped.
  return QByteArray::fromBase64(base64.toLatin1());
}

QString DecodeBase64Text(const QString& base64) {
  return QString::fromUtf8(DecodeBase64ToBytes(base64));
}

QDomDocument NewXMLDocument() {
  QDomDocument document;
  document.appendChild(document.createProcessingInstruction(
      QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
  return document;
}

bool TryLoadXMLDocumentFromText(const QString& text, QDomDocument& document,
                                QString* errorMessage) {
  // Outside text: measured by the bounded entry before any tree is built.
  return tmBoundedInput::LoadXML(text, tmBoundedInput::TtmeInputKind::ikDocument, document,
                                 errorMessage);
}

QDomDocument LoadXMLDocumentFromText(const QString& text) {
  QDomDocument document;
  QString message;
  if (!TryLoadXMLDocumentFromText(text, document, &message)) {
    throw EConvertError(message.toStdString());
  }
  return document;
}

// Coordinates and time zones ----------------------------------------------------

double DecimalToDegreeMinute(double angle) {
  const Split s = SplitDecimal(std::fabs(angle));
  if (s.fraction == 0) return angle;
  const double result = RoundTo10Decimals(s.whole + s.fraction / (5.0 / 3.0));
  return angle < 0 ? -result : result;
}

double DegreeMinuteToDecimal(double degreeMinute) {
  const Split s = SplitDecimal(std::fabs(degreeMinute));
  if (s.fraction == 0) return degreeMinute;
  const double result = RoundTo10Decimals(s.whole + s.fraction * (5.0 / 3.0));
  return degreeMinute < 0 ? -result : result;
}

double DecimalToDegreeMinuteSecond(double angle) {
  const double degreeMinute = DecimalToDegreeMinute(angle);
  const Split s = SplitDecimal(std::fabs(degreeMinute) * 100);
  const double result = (s.whole + s.fraction * 0.6) / 100;
  return angle < 0 ? -result : result;
}

double DegreeMinuteSecondToDecimal(double degreeMinuteSecond) {
  const Split s = SplitDecimal(std::fabs(degreeMinuteSecond) * 100);
  const double degreeMinute = (s.whole + s.fraction * 100 / 60) / 100;
  return DegreeMinuteToDecimal(degreeMinuteSecond < 0 ? -degreeMinute : degreeMinute);
}

double TimeZoneMinutesFromLongitude(double longitude) {
  if (longitude == 58) return 240;
  if (longitude == 0) return 0;
  if (longitude > 0) return (std::ceil(longitude / 15) - 1) * 60;
  return (std::floor(longitude / 15) + 1) * 60;
}

qint32 HoursMinutesToMinutes(double hoursMinutes) {
  // A value that is no number gives no offset; one beyond the range of the result is
  // held at its end rather than wrapped.
  if (!std::isfinite(hoursMinutes)) return 0;
  const double hours = std::trunc(hoursMinutes);
  const double minutes = (hoursMinutes - hours) * 100;
  // Rounded half to even, as the platform's rounding of the original does.
  const double total = std::nearbyint(hours * 60 + minutes);
  constexpr double kLowest = double(std::numeric_limits<qint32>::min());
  constexpr double kHighest = double(std::numeric_limits<qint32>::max());
  return qint32(std::clamp(total, kLowest, kHighest));
}

double MinutesToHoursMinutes(qint32 minutes) {
  const qint32 hours = minutes / 60;
  const qint32 rest = std::abs(minutes - hours * 60);
  const QString sign = minutes < 0 && hours == 0 ? QStringLiteral("-") : QString();
  return (sign + QString::number(hours) + QLatin1Char('.') + TwoDigits(rest)).toDouble();
}

qint32 GetPCTimeZoneMinutes() {
  return QDateTime::currentDateTime().offsetFromUtc() / 60;
}

double GetPCTimeZoneHours() { return MinutesToHoursMinutes(GetPCTimeZoneMinutes()); }

TDateTime UtcNowDateTime() { return tmDateTime::FromQDateTime(QDateTime::currentDateTimeUtc()); }

QString FormatDateTimeWithZone(const QString& pattern, bool showZone, TDateTime utcDateTime,
                               double zoneHours) {
  if (utcDateTime == 0) return QString();
  // A zone that is no number, or one too far off to be shown in two digits of hours,
  // is no zone at all: refused like a missing time.
  if (!std::isfinite(zoneHours) || std::fabs(zoneHours) >= 100) return QString();
  QString label = QStringLiteral("GMT");
  if (zoneHours != 0) {
    const double hours = std::trunc(zoneHours);
    const double minutes = std::round(std::fabs(zoneHours - hours) * 100);
    label += (zoneHours > 0 ? QLatin1Char('+') : QLatin1Char('-')) +
             TwoDigits(qint64(std::fabs(hours))) + QLatin1Char(':') + TwoDigits(qint64(minutes));
  }
  // The wall-clock time in whole seconds, shifted on a time line without
  // daylight saving.
  const QDateTime wall = tmDateTime::ToQDateTime(utcDateTime);
  QDateTime shifted(wall.date(), QTime(wall.time().hour(), wall.time().minute(),
                                       wall.time().second()),
                    Qt::UTC);
  shifted = shifted.addSecs(qint64(HoursMinutesToMinutes(zoneHours)) * 60);
  QString text = QLocale().toString(shifted, pattern);
  if (showZone) text += QStringLiteral(" (") + label + QLatin1Char(')');
  return text;
}

// Files ---------------------------------------------------------------------------

bool IsFileInUse(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() || info.isDir()) return false;
  return tmplatform::IsFileLockedOrDenied(path);
}

qint64 GetFileSizeOf(const QString& path) {
  QFile file(path);
  if (!tmplatform::OpenRegularFile(file)) return 4294967295LL;
  return file.size();
}

QString GetFileVersionDigits(const QString& path) {
  // Executables on this platform carry no version block.
  Q_UNUSED(path);
  return QString();
}

bool IsTerminalSession() { return false; }

}  // namespace mvUtils
