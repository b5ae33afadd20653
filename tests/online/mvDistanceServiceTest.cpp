// The route legs: the distance reply, RDML documents (written and read), the compact
// waypoint list and the general number format.

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>

#include "common/crypto/RC4.h"
#include "common/text/mvUtils.h"
#include "online/route/mvDistanceService.h"
#include "platform/tmAnsiCodePage.h"
#include "tmOnlineTestSupport.h"

using namespace tmonlinetest;

namespace {

// The shipped keys, quoted, so that a changed key shows here.
const QByteArray kHandOffKey("glomerathquivenbyd%^&817");
const QByteArray kWaypointListKey = QByteArray::fromHex(
    "b71e4c09a3f65d28e1c7b94a06d3f82e5b19c7a40e6d2f83b5a91c07e4d6f28b3c90a5e17d4b2f6c08e3a97d15b4c2e6");

QDomDocument Document(const QString& AText) { return mvUtils::LoadXMLDocumentFromText(AText); }

// A distance reply of two legs; the attributes of the route element and of the legs
// element are passed in.
QString Reply(const QString& ARouteAttributes, const QString& ALegsAttributes,
              const QString& AFirstLat = QStringLiteral("51.95")) {
  return QStringLiteral(
             "<reply code=\"100\" message=\"\"><route %1><legs %2>"
             "<leg><FromPort>ROTTERDAM</FromPort><ToPort>PORT SAID</ToPort>"
             "<Distance>3270.2</Distance><SecaDistance>410,5</SecaDistance>"
             "<WPList><wp wpid=\"11\" name=\"ROTTERDAM\" lat=\"%3\" lon=\"4.05\"/>"
             "<wp wpid=\"12\" name=\"\" lat=\"36.0\" lon=\"-5.6\"/>"
             "<wp wpid=\"13\" name=\"PORT SAID\" lat=\"31.25\" lon=\"32.3\"/></WPList></leg>"
             "<leg><FromPort>PORT SAID</FromPort><ToPort>SINGAPORE</ToPort>"
             "<Distance>5042.3</Distance><SecaDistance>0</SecaDistance><Unknown>x</Unknown>"
             "<WPList><wp wpid=\"13\" name=\"PORT SAID\" lat=\"31.25\" lon=\"32.3\"/>"
             "<wp wpid=\"14\" name=\"SINGAPORE\" lat=\"1.26\" lon=\"103.83\"/></WPList></leg>"
             "</legs></route></reply>")
      .arg(ARouteAttributes, ALegsAttributes, AFirstLat);
}

TEST(DistanceData, ReplyImportsLegsTotalAndFlag) {
  TDistanceData data;
  ASSERT_TRUE(data.ImportResponseXML(Document(Reply("crossSECA=\"true\"", "totalDistance=\"8312.5\""))));
  EXPECT_TRUE(data.CrossSECA());
  EXPECT_DOUBLE_EQ(data.TotalDistance(), 8312.5);
  ASSERT_EQ(data.Count(), 2);
  const _DISTANCE_DATA first = data.GetItem(0);
  EXPECT_EQ(first.FromPort, "ROTTERDAM");
  EXPECT_EQ(first.ToPort, "PORT SAID");
  EXPECT_DOUBLE_EQ(first.Distance, 3270.2);
  EXPECT_DOUBLE_EQ(first.SecaDistance, 410.5);  // "," read as the decimal separator
  ASSERT_EQ(first.WayPoints.size(), 3u);
  EXPECT_EQ(first.WayPoints[0], Point(11, "ROTTERDAM", 51.95, 4.05));
  EXPECT_EQ(first.WayPoints[1], Point(12, "", 36.0, -5.6));
  const _DISTANCE_DATA second = data.GetItem(1);
  EXPECT_EQ(second.ToPort, "SINGAPORE");
  EXPECT_DOUBLE_EQ(second.Distance, 5042.3);
  EXPECT_EQ(second.WayPoints.back(), Point(14, "SINGAPORE", 1.26, 103.83));
  // Outside the range: an empty leg.
  EXPECT_EQ(data.GetItem(2), _DISTANCE_DATA{});
}

TEST(DistanceData, ReplyWithoutAttributesAndBadNumbers) {
  TDistanceData data;
  ASSERT_TRUE(data.ImportResponseXML(Document(Reply("crossSECA=\"TRUE\"", "totalDistance=\"100\""))));
  // Without totalDistance the total is 0; without crossSECA the flag stays True.
  ASSERT_TRUE(data.ImportResponseXML(Document(Reply("", ""))));
  EXPECT_DOUBLE_EQ(data.TotalDistance(), 0);
  EXPECT_TRUE(data.CrossSECA());
  ASSERT_TRUE(data.ImportResponseXML(Document(Reply("crossSECA=\"0\"", ""))));
  EXPECT_FALSE(data.CrossSECA());

  const _DISTANCE_DATA before = data.GetItem(0);
  for (const QString& bad : {QStringLiteral("abc"), QStringLiteral("1.2.3")}) {
    EXPECT_FALSE(data.ImportResponseXML(
        Document(Reply("crossSECA=\"true\"", "totalDistance=\"9\"", bad))))
        << bad.toStdString();
    EXPECT_EQ(data.Count(), 2);
    EXPECT_EQ(data.GetItem(0), before);
    EXPECT_FALSE(data.CrossSECA());
    EXPECT_DOUBLE_EQ(data.TotalDistance(), 0);
  }
  // A document that is no reply changes nothing either.
  EXPECT_FALSE(data.ImportResponseXML(Document("<reply code=\"224\"/>")));
  EXPECT_EQ(data.Count(), 2);
}

TEST(DistanceData, GeneralNumberFormat) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {-0.5, "-0.5"},
      {4.05, "4.05"},
      {100, "100"},
      {0, "0"},
      {1.0 / 3.0, "0.333333333333333"},       // 15 significant digits
      {0.00001, "0.00001"},                   // smallest magnitude in fixed notation
      {0.0000015, "1.5E-6"},                  // below it: scientific
      {123456789012345.0, "123456789012345"}, // 15 integer digits: fixed
      {1e15, "1E15"},                         // 16 integer digits: scientific
      {-179.99999999999999, "-180"},          // rounds to 15 digits, then drops the zeros
  };
  // A locale with "," as its decimal separator must not change anything.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  for (const Case& c : cases) EXPECT_EQ(TDistanceData::FormatGeneral(c.value), c.text) << c.text;
  QLocale::setDefault(QLocale::c());
}

// Holds the legs given to it, to write them out.
class FilledData : public TDistanceData {
 public:
  explicit FilledData(std::vector<_DISTANCE_DATA> ALegs) { FItems = std::move(ALegs); }
};

std::vector<_DISTANCE_DATA> TwoLegs() {
  return {Leg(" ROTTERDAM ", "PORT SAID",
              {Point(11, " ROTTERDAM ", 51.95, 4.05), Point(12, "", 36.0, -0.5),
               Point(13, "PORT SAID", 31.25, 32.3)}),
          Leg("PORT SAID", "SINGAPORE",
              {Point(13, "PORT SAID", 31.25, 32.3), Point(14, "SINGAPORE", 1.26, 103.83)})};
}

TEST(DistanceData, RDMLWritesAndReadsBack) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const FilledData data(TwoLegs());
  const QString text = data.RDMLString();
  QLocale::setDefault(QLocale::c());

  EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("<RDML>"));
  EXPECT_FALSE(text.contains(QRegularExpression("[^\r]\n")));  // every line ends in CR LF
  EXPECT_TRUE(text.contains("lon=\"-0.5\""));
  EXPECT_TRUE(text.contains("<FromPort> ROTTERDAM </FromPort>"));
  EXPECT_TRUE(text.contains("name=\" ROTTERDAM \""));
  EXPECT_TRUE(text.contains("<WayPoint wpid=\"12\" name=\"\" lon=\"-0.5\" lat=\"36\" seca=\"\"/>"))
      << text.toStdString();
  EXPECT_FALSE(text.contains("Author"));

  TDistanceData read;
  ASSERT_TRUE(read.ImportResponseRDML(data.GetRDMLDocument()));
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.GetItem(0), TwoLegs()[0]);
  EXPECT_EQ(read.GetItem(1), TwoLegs()[1]);

  // The hand-off text: names trimmed, an empty Author, no seca.
  const QString handOff = data.HandOffRDMLString();
  EXPECT_TRUE(handOff.contains("<FromPort>ROTTERDAM</FromPort>"));
  EXPECT_TRUE(handOff.contains("name=\"ROTTERDAM\""));
  EXPECT_TRUE(handOff.contains(QRegularExpression("<Author(/>|></Author>)")));
  EXPECT_FALSE(handOff.contains("seca"));

  // No legs: an empty Body.
  const QDomDocument empty = FilledData({}).GetRDMLDocument();
  const QDomElement body = empty.documentElement().firstChildElement("Body");
  ASSERT_FALSE(body.isNull());
  EXPECT_FALSE(body.hasChildNodes());
}

class RDMLFile : public ::testing::Test {
 protected:
  QString Write(const QString& AName, const QByteArray& ABytes) {
    const QString path = dir_.filePath(AName);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ABytes);
    return path;
  }
  QTemporaryDir dir_;
};

TEST_F(RDMLFile, SectionsOnlyAndNamesWithoutCase) {
  const QByteArray plain =
      "<?xml version=\"1.0\"?><RDML><Header><Title>t</Title></Header><Body>"
      "<Section><FromPort>A</FromPort><ToPort>B</ToPort><WPList>"
      "<WayPoint wpid=\"1\" name=\"A\" lon=\"1.5\" lat=\"2,5\"/></WPList></Section>"
      "<!-- a comment between the sections --><Note>foreign</Note>"
      "<Section><fromport>B</fromport><TOPORT>C</TOPORT><Distance>99</Distance></Section>"
      "</Body></RDML>";
  TDistanceData data;
  ASSERT_TRUE(data.LoadFromRDML(Write("plain.rdml", plain), false));
  ASSERT_EQ(data.Count(), 2);
  EXPECT_EQ(data.GetItem(0).WayPoints, TmvWayPoints{Point(1, "A", 2.5, 1.5)});
  EXPECT_EQ(data.GetItem(1).FromPort, "B");
  EXPECT_EQ(data.GetItem(1).ToPort, "C");
  EXPECT_DOUBLE_EQ(data.GetItem(1).Distance, 0);  // not read from files

  // The same enciphered under the hand-off key, ANSI text.
  TDistanceData crypt;
  ASSERT_TRUE(crypt.LoadFromRDML(Write("crypt.rdml", RC4::RC4Crypt(kHandOffKey, plain)), true));
  EXPECT_EQ(crypt.Count(), 2);

  // Failures keep the legs: a missing file, a file that is no XML, a bad wpid; an
  // empty enciphered file is deleted.
  EXPECT_FALSE(data.LoadFromRDML(dir_.filePath("missing"), false));
  EXPECT_FALSE(data.LoadFromRDML(Write("bad.rdml", "<RDML><Body>"), false));
  QByteArray badId = plain;
  badId.replace("wpid=\"1\"", "wpid=\"x\"");
  EXPECT_FALSE(data.LoadFromRDML(Write("badid.rdml", badId), false));
  EXPECT_EQ(data.Count(), 2);
  const QString empty = Write("empty.rdml", QByteArray());
  EXPECT_FALSE(data.LoadFromRDML(empty, true));
  EXPECT_FALSE(QFile::exists(empty));
}

TEST_F(RDMLFile, CompactWaypointList) {
  // Two 20-byte records (id, longitude, latitude; little-endian) and 5 bytes more.
  QByteArray records(45, '\x5a');
  const auto put = [&records](int AOffset, qint32 AID, double ALon, double ALat) {
    qToLittleEndian<qint32>(AID, records.data() + AOffset);
    quint64 bits = 0;
    std::memcpy(&bits, &ALon, 8);
    qToLittleEndian<quint64>(bits, records.data() + AOffset + 4);
    std::memcpy(&bits, &ALat, 8);
    qToLittleEndian<quint64>(bits, records.data() + AOffset + 12);
  };
  put(0, 7, 4.05, 51.95);
  put(20, -3, -0.5, 30.25);
  QByteArray base64 = RC4::RC4Crypt(kWaypointListKey, records).toBase64();
  base64.insert(20, '\n');  // a bare line feed inside the text
  const QByteArray rdml = "<RDML><Body><Section><FromPort>A</FromPort><ToPort>B</ToPort><WPData>" +
                          base64 + "</WPData></Section></Body></RDML>";
  TDistanceData data;
  ASSERT_TRUE(data.LoadFromRDML(Write("wpdata.rdml", rdml), false));
  ASSERT_EQ(data.Count(), 1);
  EXPECT_EQ(data.GetItem(0).WayPoints,
            (TmvWayPoints{Point(7, "", 51.95, 4.05), Point(-3, "", 30.25, -0.5)}));
}

}  // namespace
