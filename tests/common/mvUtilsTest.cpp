/*
 * Checks the general helpers of mvUtils: link and address encoding, numbers, Base64, XML, degree
 * notations, time zones and files. Two packed notations recur: a zone of 5.30 is 5 hours 30
 * minutes, and an angle of 12.3045 is 12 degrees 30 minutes 45 seconds. Tests that depend on the
 * locale, the system zone or the home directory replace it with a scoped object before the first
 * call. The file test makes its locks and its FIFO with POSIX calls.
 */
#include "common/text/mvUtils.h"

#include "tmFifoWatchdog.h"
#include "tmScopedSettings.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <limits>

#include <QDateTime>
#include <QDomDocument>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace mvUtils;

namespace {

// Builds a link with the payload in Base64 between "#mls:" and the closing "#". It takes bytes,
// not a QString, so a test can choose the 8-bit codes itself.
QString Link(const QByteArray& payload) {
  return QStringLiteral("about:blank#mls:") + QString::fromLatin1(payload.toBase64()) + "#";
}

TEST(MvUtils, ParseLinkTextSplitsCommandAndArgument) {
  // The command ends at the first "[" and the last character is dropped, so "open[a[b]]" keeps the
  // inner pair in its argument. Without a bracket the last character still goes: "noBracket!"
  // yields the argument "noBracket" and no command. A mailto link counts as recognised but has
  // neither part.
  struct Case {
    QString link;
    bool result;
    QString command;
    QString argument;
  } const cases[] = {
      {Link("callExplorer[x]"), true, "callExplorer", "x"},
      {Link("canalToll[]"), true, "canalToll", ""},
      {Link("open[a[b]]"), true, "open", "a[b]"},
      {Link("noBracket!"), true, "", "noBracket"},
      // The prefix in any letter case.
      {QStringLiteral("page#MLS:") + QString::fromLatin1(QByteArray("go[1]").toBase64()) + "#",
       true, "go", "1"},
      // No closing "#": an empty payload.
      {QStringLiteral("#mls:") + QString::fromLatin1(QByteArray("go[1]").toBase64()), true, "", ""},
      {QStringLiteral("MailTo:someone@example.com"), true, "", ""},
      {QStringLiteral("https://www.example.com/page#top"), false, "", ""},
  };
  for (const Case& c : cases) {
    // Filled beforehand to show that both outputs are cleared, even when the link is not
    // recognised.
    QString command = "stale", argument = "stale";
    EXPECT_EQ(ParseLinkText(c.link, command, argument), c.result) << c.link.toStdString();
    EXPECT_EQ(command, c.command) << c.link.toStdString();
    EXPECT_EQ(argument, c.argument) << c.link.toStdString();
  }
  // The payload is read in the 8-bit code page: 0xE9 is "é".
  QString command, argument;
  EXPECT_TRUE(ParseLinkText(Link("port[S\xE8te]"), command, argument));
  EXPECT_EQ(argument, QStringLiteral("Sète"));
}

// A canal is named when its flag is false, the first flag being Suez and the second Panama. So
// false, false gives "BOTH" and true, true gives "NONE".
TEST(MvUtils, CanalTextNamesTheCanalsToAvoid) {
  EXPECT_EQ(GetCanalText(false, false), "BOTH");
  EXPECT_EQ(GetCanalText(true, true), "NONE");
  EXPECT_EQ(GetCanalText(false, true), "SUEZ");
  EXPECT_EQ(GetCanalText(true, false), "PANAMA");
}

TEST(MvUtils, SmallTextHelpers) {
  // Backslash, slash, question mark and asterisk turn into blanks and square brackets into round
  // ones, while the colon stays.
  EXPECT_EQ(MakeValidFileName(QStringLiteral("a\\b/c?d*e[f]g:h")), QStringLiteral("a b c d e(f)g:h"));
  EXPECT_EQ(PadLeft("7", 3, '0'), "007");
  EXPECT_EQ(PadRight("7", 3, '-'), "7--");
  // The width is a minimum: a longer text comes back whole.
  EXPECT_EQ(PadRight("abcd", 3, '-'), "abcd");
  EXPECT_EQ(PadLeft("abcd", 3, '-'), "abcd");
  // Letters here means A to Z in both cases, so é is dropped. The limit counts characters kept,
  // not characters read.
  EXPECT_EQ(AlphaNumericOnly(QStringLiteral("A-1 é b2c3"), 4), "A1b2");
  // A limit of 0 still lets one character through.
  EXPECT_EQ(AlphaNumericOnly(QStringLiteral("--x9"), 0), "x");
  EXPECT_EQ(AlphaNumericOnly(QStringLiteral("--"), 5), "");

  // Backspace is let through with the letters and digits; without it a field using this filter
  // could not be corrected by key.
  for (const char16_t kept : {u'\b', u'0', u'9', u'A', u'z'}) {
    QChar key(kept);
    FilterAlphaNumericKey(key);
    EXPECT_EQ(key, QChar(kept));
  }
  for (const char16_t dropped : {u' ', u'-', u'\r', u'é', u'/'}) {
    QChar key(dropped);
    FilterAlphaNumericKey(key);
    // A dropped key is replaced by character 0.
    EXPECT_EQ(key, QChar(0));
  }
}

// The sign counts, so 5 and -5 differ by 10. A tolerance of 0 still accepts equal values.
TEST(MvUtils, IsNearlyEqualComparesSignedValues) {
  EXPECT_FALSE(IsNearlyEqual(5, -5, 0.001));
  EXPECT_FALSE(IsNearlyEqual(5, -5, 0));
  EXPECT_TRUE(IsNearlyEqual(5, 5, 0));
  EXPECT_TRUE(IsNearlyEqual(5, 5.0005, 0.001));
  EXPECT_FALSE(IsNearlyEqual(5, 5.002, 0.001));
}

// One comma or one dot is a decimal separator whatever the locale says; thousands separators are
// not accepted. So "1.234" is a little over one, not 1234, and "1,234.5" with both is refused.
// Empty text counts as 0.
TEST(MvUtils, NumbersWithAnySeparatorUnderACommaLocale) {
  tmtest::ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
  struct Case {
    QString text;
    bool ok;
    double value;
  } const cases[] = {
      {"1,5", true, 1.5},   {"1.5", true, 1.5},   {"", true, 0},      {" -2,25 ", true, -2.25},
      {"1E3", true, 1000},  {"1,234.5", false, 0}, {"1.234", true, 1.234}, {"abc", false, 0},
      {"1 234", false, 0},  {"nan", false, 0},
  };
  for (const Case& c : cases) {
    // A failed conversion must leave the caller's variable alone, which the 99 makes visible.
    double value = 99;
    EXPECT_EQ(TryStrToFloatAnySeparator(c.text, value), c.ok) << c.text.toStdString();
    EXPECT_EQ(value, c.ok ? c.value : 99) << c.text.toStdString();
    if (c.ok) {
      EXPECT_EQ(StrToFloatAnySeparator(c.text), c.value);
    } else {
      EXPECT_THROW(StrToFloatAnySeparator(c.text), EConvertError);
    }
  }
}

// Values are written with at most 15 significant digits, rounded: two thirds ends in 7. Exponents
// have a capital E and no plus sign.
TEST(MvUtils, FloatToDotStrIgnoresTheLocale) {
  tmtest::ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(FloatToDotStr(1.5), "1.5");
  EXPECT_EQ(FloatToDotStr(-35.45), "-35.45");
  EXPECT_EQ(FloatToDotStr(0.1), "0.1");
  EXPECT_EQ(FloatToDotStr(1234567), "1234567");
  EXPECT_EQ(FloatToDotStr(0), "0");
  EXPECT_EQ(FloatToDotStr(1.0 / 3), "0.333333333333333");
  EXPECT_EQ(FloatToDotStr(2.0 / 3), "0.666666666666667");
  EXPECT_EQ(FloatToDotStr(1E20), "1E20");
  EXPECT_EQ(FloatToDotStr(1.5E-7), "1.5E-7");
}

// Letters are encoded by character code and not by their UTF-8 bytes, so ö becomes %F6. The
// characters that give an address its structure, "/", "?" and "=", stay, but "&" is encoded
// because it would start a new query item.
TEST(MvUtils, UrlEncodingOfBlanksAmpersandsAndLetters) {
  struct Case {
    QString text;
    QString encoded;
  } const cases[] = {
      {"a b", "a%20b"},
      {"fish&chips", "fish%26chips"},
      {QStringLiteral("é"), "%E9"},
      {QStringLiteral("Größe"), "Gr%F6%DFe"},
      {QStringLiteral("€"), "%20AC"},
      {QStringLiteral("\u0101"), "%101"},
      {"/path?x=1", "/path?x=1"},
      {"\"#%*+<>@[]", "%22%23%25%2A%2B%3C%3E%40%5B%5D"},
      {"\t\r\n", "%09%0D%0A"},
      {"~!$'(),;:-_.", "~!$'(),;:-_."},
      {QString(QChar(0x80)), QString(QChar(0x80))},
      {QString(QChar(0x81)), "%81"},
      {"user 42@x.org", "user%2042%40x.org"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(URLEncode(c.text), c.encoded) << c.text.toStdString();
  }
}

TEST(MvUtils, GuidTextIsUpperCaseWithoutBraces) {
  const QString a = CreateGUIDText();
  const QString b = CreateGUIDText();
  const QRegularExpression form("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
  EXPECT_TRUE(form.match(a).hasMatch()) << a.toStdString();
  EXPECT_NE(a, b);
  // The same identifier as its usual text form, only in upper case.
  EXPECT_EQ(QUuid::fromString(a).toString(QUuid::WithoutBraces).toUpper(), a);
}

TEST(MvUtils, Base64BreaksLinesAfterEvery76Characters) {
  EXPECT_EQ(EncodeBase64UTF8(QString()), QByteArray());
  EXPECT_EQ(EncodeBase64UTF8("Man"), QByteArray("TWFu"));
  // The letter is two bytes in UTF-8, hence four Base64 characters with one "=" of padding.
  EXPECT_EQ(EncodeBase64UTF8(QStringLiteral("é")), QByteArray("w6k="));
  // 57 bytes give exactly 76 characters: the line break follows them.
  const QByteArray line57 = EncodeBase64UTF8(QString(57, 'a'));
  EXPECT_EQ(line57.size(), 78);
  EXPECT_TRUE(line57.endsWith("\r\n"));
  EXPECT_FALSE(line57.left(76).contains('\r'));
  // 58 bytes: a full line, the break, then four more characters.
  const QByteArray line58 = EncodeBase64UTF8(QString(58, 'a'));
  EXPECT_EQ(line58.size(), 76 + 2 + 4);
  EXPECT_EQ(line58.mid(76, 2), QByteArray("\r\n"));
  EXPECT_EQ(line58.right(4), QByteArray("YQ=="));
  // 114 bytes: two full lines, each followed by its break.
  const QByteArray two = EncodeBase64UTF8(QString(114, 'a'));
  EXPECT_EQ(two.size(), 2 * 78);
  EXPECT_EQ(two.count("\r\n"), 2);
  // The text variant gives the same characters, line breaks included.
  EXPECT_EQ(EncodeBase64Text(QString(58, 'a')), QString::fromLatin1(line58));
}

// The 80 letters at the end push the encoded text over one line, so the round trip has a line
// break to skip.
TEST(MvUtils, Base64DecodingSkipsForeignCharacters) {
  const QString text = QStringLiteral("Größe 5€ – ") + QString(80, 'x');
  const QString encoded = EncodeBase64Text(text);
  ASSERT_TRUE(encoded.contains("\r\n"));
  EXPECT_EQ(DecodeBase64Text(encoded), text);
  EXPECT_EQ(DecodeBase64ToBytes(QStringLiteral(" TW\r\nFu ")), QByteArray("Man"));
  // The byte 0xFF is not valid UTF-8 text, so this result can be checked as bytes alone.
  EXPECT_EQ(DecodeBase64ToBytes(QStringLiteral("/w==")), QByteArray("\xFF"));
  EXPECT_EQ(DecodeBase64Text(QString()), QString());
}

// A new document already holds its XML declaration, so the root element is added after it. Broken
// input is reported in two ways: LoadXMLDocumentFromText throws, the Try form returns false and
// fills the message.
TEST(MvUtils, XmlDocumentsFromTextAndNew) {
  QDomDocument fresh = NewXMLDocument();
  QDomElement root = fresh.createElement("Request");
  fresh.appendChild(root);
  EXPECT_TRUE(fresh.toString().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Request"));

  const QDomDocument loaded =
      LoadXMLDocumentFromText(QStringLiteral("<reply code=\"100\"><name>Sète</name></reply>"));
  const QDomElement reply = loaded.documentElement();
  EXPECT_EQ(reply.attribute("code"), "100");
  // An absent attribute reads as empty text, the same as an empty one.
  EXPECT_EQ(reply.attribute("missing"), "");
  EXPECT_EQ(reply.firstChildElement("name").text(), QStringLiteral("Sète"));

  EXPECT_THROW(LoadXMLDocumentFromText("<reply><open></reply>"), EConvertError);
  QDomDocument untouched;
  QString message;
  EXPECT_FALSE(TryLoadXMLDocumentFromText("not xml", untouched, &message));
  EXPECT_FALSE(message.isEmpty());
}

// In 12.5125 the fraction is 30.75 minutes. Degree-minute form places that after the point as
// 12.3075; with seconds it is 30 minutes 45, or 12.3045. The sign applies to the whole value, and
// angles below one degree keep their leading zeros, as in 0.0045.
TEST(MvUtils, DegreeNotationsConvertBothWays) {
  struct Case {
    double decimal;
    double degreeMinute;
    double degreeMinuteSecond;
  } const cases[] = {
      {12.5, 12.3, 12.3},
      {12.5125, 12.3075, 12.3045},
      {-12.5125, -12.3075, -12.3045},
      {35.45, 35.27, 35.27},
      {139.65, 139.39, 139.39},
      {12, 12, 12},
      {0.0125, 0.0075, 0.0045},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(DecimalToDegreeMinute(c.decimal), c.degreeMinute, 1E-12) << c.decimal;
    EXPECT_NEAR(DegreeMinuteToDecimal(c.degreeMinute), c.decimal, 1E-12) << c.decimal;
    EXPECT_NEAR(DecimalToDegreeMinuteSecond(c.decimal), c.degreeMinuteSecond, 1E-12) << c.decimal;
    EXPECT_NEAR(DegreeMinuteSecondToDecimal(c.degreeMinuteSecond), c.decimal, 1E-12) << c.decimal;
  }
}

TEST(MvUtils, TimeZoneMinutesFromLongitudeBands) {
  struct Case {
    double longitude;
    double minutes;
  } const cases[] = {
      {0, 0},     {15, 0},     {15.0001, 60}, {30, 60},    {-15, 0},     {-15.0001, -60},
      {-30, -60}, {58, 240},   {58.5, 180},   {180, 660},  {179.99, 660}, {-180, -660},
      {-179.99, -660},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeZoneMinutesFromLongitude(c.longitude), c.minutes) << c.longitude;
  }
}

// The whole part is hours and the two digits after the point are minutes: 5.30 is 5 * 60 + 30 =
// 330. In -0.30 the hours are zero, so the sign has to come from the whole value. 5.55 needs
// rounding, because its fraction is stored slightly below 0.55 and cutting would give 54 minutes.
TEST(MvUtils, HoursMinutesTruncateTheHours) {
  struct Case {
    double hoursMinutes;
    qint32 minutes;
  } const toMinutes[] = {
      {5.30, 330}, {-3.30, -210}, {5.45, 345}, {5.55, 355}, {9.0, 540}, {0, 0}, {-0.30, -30},
      {-12.00, -720}, {13.00, 780},
  };
  for (const Case& c : toMinutes) {
    EXPECT_EQ(HoursMinutesToMinutes(c.hoursMinutes), c.minutes) << c.hoursMinutes;
  }
  // The way back puts minutes in hundredths, so 545 is 9.05 and not 9.5.
  const Case toHours[] = {
      {5.3, 330}, {-3.3, -210}, {9.05, 545}, {-0.3, -30}, {0, 0}, {-9.3, -570}, {12.0, 720},
  };
  for (const Case& c : toHours) {
    EXPECT_EQ(MinutesToHoursMinutes(c.minutes), c.hoursMinutes) << c.minutes;
  }
}

// Values no conversion can hold: no number gives no offset, a huge one is held at the
// ends of the 32-bit range (2147483647 and -2147483648), a zone beyond two digits of hours
// or no number at all formats as no time.
TEST(MvUtils, OutOfRangeZonesNeitherOverflowNorWrap) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double hoursMinutes;
    qint32 minutes;
  } cases[] = {{nan, 0}, {inf, 0}, {-inf, 0}, {1e300, 2147483647}, {-1e300, -2147483647 - 1},
               {35791394.0, 2147483640}};  // 35791394 h = 2147483640 min, still in range
  for (const auto& c : cases)
    EXPECT_EQ(HoursMinutesToMinutes(c.hoursMinutes), c.minutes) << c.hoursMinutes;
  TDateTime utc = 0;
  ASSERT_TRUE(tmDateTime::TryEncode(2017, 1, 1, 23, 30, 59, 0, utc));
  // 100.0 is the first whole hour with three digits, just past what the label can hold.
  for (double zone : {nan, inf, -inf, 1e300, -1e19, 100.0})
    EXPECT_EQ(FormatDateTimeWithZone("yyyy-MM-dd hh:mm", true, utc, zone), "") << zone;
  // The largest zone still shown: 99 hours 59 minutes on from 23:30 is 4 days 3:29 on.
  EXPECT_EQ(FormatDateTimeWithZone("yyyy-MM-dd hh:mm", true, utc, 99.59),
            "2017-01-06 03:29 (GMT+99:59)");
}

// Neither zone has daylight saving time, so the expected offsets do not depend on the date of the
// run. The Marquesas add a negative half hour: -570 minutes is -9.3 in hours and minutes.
TEST(MvUtils, PcTimeZoneFollowsTheSystemZone) {
  {
    tmtest::ScopedTimeZone tokyo("Asia/Tokyo");
    EXPECT_EQ(GetPCTimeZoneMinutes(), 540);
    EXPECT_EQ(GetPCTimeZoneHours(), 9.0);
  }
  {
    tmtest::ScopedTimeZone marquesas("Pacific/Marquesas");
    EXPECT_EQ(GetPCTimeZoneMinutes(), -570);
    EXPECT_EQ(GetPCTimeZoneHours(), -9.3);
  }
  // A second of room on both sides absorbs rounding in the conversions between the readings.
  const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
  const QDateTime now = tmDateTime::ToQDateTime(UtcNowDateTime());
  const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);
  // The value is a UTC wall-clock time: compare it as one.
  const QDateTime asUtc(now.date(), now.time(), Qt::UTC);
  EXPECT_LE(before, asUtc);
  EXPECT_LE(asUtc, after);
}

TEST(MvUtils, FormatDateTimeWithZoneShiftsAndLabels) {
  TDateTime utc = 0;
  // The 999 milliseconds show that the seconds are cut and not rounded up to the next minute.
  ASSERT_TRUE(tmDateTime::TryEncode(2017, 1, 1, 23, 30, 59, 999, utc));
  const QString pattern = "yyyy-MM-dd hh:mm:ss";
  struct Case {
    double zone;
    QString text;
  } const cases[] = {
      {9.0, "2017-01-02 08:30:59 (GMT+09:00)"},
      {5.30, "2017-01-02 05:00:59 (GMT+05:30)"},
      {-3.30, "2017-01-01 20:00:59 (GMT-03:30)"},
      {0, "2017-01-01 23:30:59 (GMT)"},
      {-12.0, "2017-01-01 11:30:59 (GMT-12:00)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDateTimeWithZone(pattern, true, utc, c.zone), c.text) << c.zone;
  }
  // Without the label the time is still shifted to the zone.
  EXPECT_EQ(FormatDateTimeWithZone(pattern, false, utc, 9.0), "2017-01-02 08:30:59");
  // A date value of 0 stands for no time and gives empty text instead of a day in 1899.
  EXPECT_EQ(FormatDateTimeWithZone(pattern, true, 0, 9.0), "");
}

TEST(MvUtils, FileInUseAndFileSizes) {
  tmtest::ScopedHome home;
  const QString path = home.Path() + "/voyage.tmd3";
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("12345");
  }
  // A missing file counts as not in use.
  EXPECT_FALSE(IsFileInUse(home.Path() + "/missing"));
  EXPECT_FALSE(IsFileInUse(path));
  // A flock lock belongs to the open file description, so one held by this process still blocks a
  // separate opening of the same file.
  const int holder = open(QFile::encodeName(path).constData(), O_RDWR);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  EXPECT_TRUE(IsFileInUse(path));
  flock(holder, LOCK_UN);
  close(holder);
  EXPECT_FALSE(IsFileInUse(path));

  EXPECT_EQ(GetFileSizeOf(path), 5);
  // Failure is reported as 4294967295, the largest unsigned 32-bit number, and not as -1 or 0.
  EXPECT_EQ(GetFileSizeOf(home.Path() + "/missing"), 4294967295LL);
  // A FIFO in a file's place has no size, and is not waited at.
  const QString fifo = home.Path() + "/fifo";
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  qint64 size = 0;
  // Opening a FIFO for reading normally blocks until a writer comes, so the call runs under a
  // watchdog. The size starts at 0 so that the failure value must come from the call.
  EXPECT_TRUE(tmtest::ReturnsAtOnce({fifo}, [&] { size = GetFileSizeOf(fifo); }));
  EXPECT_EQ(size, 4294967295LL);
  // Sizes above 4 GiB are not cut to their low 32 bits.
  const QString huge = home.Path() + "/huge";
  {
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 5 GiB is 5368709120 bytes; its low 32 bits alone would read as 1 GiB, 1073741824.
    ASSERT_TRUE(f.resize(5LL << 30));
  }
  EXPECT_EQ(GetFileSizeOf(huge), 5LL << 30);
  // A file that carries no version information gives empty text.
  EXPECT_EQ(GetFileVersionDigits(path), "");
  EXPECT_FALSE(IsTerminalSession());
}

}  // namespace
