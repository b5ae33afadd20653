// The vessel document: its exact text (the service stores it and other programs
// read it), reading it back, and the exchange record conversions.

#include "common/text/mvUtils.h"
#include "tmTestSupport.h"
#include "tmVesselSamples.h"
#include "vessellist/mvVLS.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {

QDomElement ParseRoot(const QString& AText, QDomDocument& ADocument) {
  QString error;
  EXPECT_TRUE(mvUtils::TryLoadXMLDocumentFromText(AText, ADocument, &error)) << error.toStdString();
  return ADocument.documentElement();
}

// The vessel of the issue: version 2, "ALPHA", DWT 52300.4, hidden hire, no folder
// and a two-line gear text with "<" and "&".
TmvVesselData AlphaVessel() {
  TmvVesselData v;
  v.version = 2;
  v.MV = QStringLiteral("ALPHA");
  v.DWT = 52300.4;
  v.DailyHireCheck = true;
  v.GearDesc = QStringLiteral("Crane <25T>\r\nGrab & bucket");
  return v;
}

TEST(VesselDocument, TextAsTheServiceStoresIt) {
  const QString xml = TmvVLS::VesselDataToXML(AlphaVessel());
  // "QUxQSEE=" is Base64 of "ALPHA"; an empty folder is an empty element.
  EXPECT_TRUE(xml.startsWith(QStringLiteral(
      "<Vessel version = \"2\"><TreeListName></TreeListName><MV>QUxQSEE=</MV><DWT>52300.4</DWT>"
      "<Grain>0</Grain><GrainType></GrainType>")))
      << xml.left(200).toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<DailyHireCheck>True</DailyHireCheck>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<GearDesc>Crane &lt;25T&gt;\r\nGrab &amp; bucket</GearDesc>")));
  EXPECT_TRUE(xml.endsWith(QStringLiteral("<Remark></Remark></Vessel>")));
  // No identity, owner or date element, no declaration, no line break between elements.
  for (const char* absent : {"<ID>", "<UserID>", "<Created>", "<Shared>", "<?xml", ">\n<"})
    EXPECT_FALSE(xml.contains(QLatin1String(absent))) << absent;
  // 86 particulars, TreeListName to Remark, and the end of "Vessel".
  EXPECT_EQ(xml.count(QStringLiteral("</")), 86 + 1);
}

TEST(VesselDocument, NumbersUseADotWhateverTheLocale) {
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  TmvVesselData v;
  v.TPCTPI = 53.75;
  v.version = 2.5;
  const QString xml = TmvVLS::VesselDataToXML(v);
  QLocale::setDefault(previous);
  EXPECT_TRUE(xml.startsWith(QStringLiteral("<Vessel version = \"2.5\">")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<TPCTPI>53.75</TPCTPI>")));
}

TEST(VesselDocument, ReadsBackEqualWithTheRootFolder) {
  QDomDocument document;
  const QDomElement root = ParseRoot(TmvVLS::VesselDataToXML(AlphaVessel()), document);
  TmvVesselData read;
  ASSERT_TRUE(TmvVLS::XMLToVesselData(read, root));
  TmvVesselData expected = AlphaVessel();
  expected.TreeListName = QStringLiteral("Vessel Data");
  EXPECT_EQ(read, expected);
  EXPECT_EQ(read.GearDesc, QStringLiteral("Crane <25T>\r\nGrab & bucket"));
}

TEST(VesselDocument, EveryParticularReadsBack) {
  TmvVesselData full = tmvesseltest::FullVessel();
  full.MV = QStringLiteral("한국호 Ωμέγα");
  QDomDocument document;
  const QDomElement root = ParseRoot(TmvVLS::VesselDataToXML(full), document);
  // Only the particulars come from the document: read into an empty record and
  // add the rest by hand.
  TmvVesselData read;
  ASSERT_TRUE(TmvVLS::XMLToVesselData(read, root));
  read.ID = full.ID;
  read.UserID = full.UserID;
  read.UserName = full.UserName;
  read.UserPhone = full.UserPhone;
  read.UserEmail = full.UserEmail;
  read.Created = full.Created;
  read.Modified = full.Modified;
  read.Shared = full.Shared;
  read.Linked = full.Linked;
  read.Grant = full.Grant;
  EXPECT_EQ(read, full);
}

TEST(VesselDocument, ReaderRules) {
  struct Case {
    const char* Name;
    const char* Xml;
    double Version;
    const char* Folder;
    double DWT;
  };
  // The target starts with folder "Bulk", DWT 1 and version 9.
  const Case cases[] = {
      {"no version attribute gives 0", "<Vessel><DWT>5</DWT></Vessel>", 0, "Bulk", 5},
      {"decimal comma", "<Vessel version=\"2,5\"/>", 2.5, "Bulk", 1},
      {"missing folder keeps it", "<Vessel version=\"2\"><MV>QQ==</MV></Vessel>", 2, "Bulk", 1},
      {"blank folder is the root", "<Vessel version=\"2\"><TreeListName>ICA=</TreeListName></Vessel>",
       2, "Vessel Data", 1},
      {"names match exactly", "<Vessel version=\"2\"><dwt>7</dwt><DWT >8</DWT ></Vessel>", 2, "Bulk", 8},
      {"any root name", "<Other version=\"1\"><DWT>3,5</DWT></Other>", 1, "Bulk", 3.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QDomDocument document;
    const QDomElement root = ParseRoot(QLatin1String(c.Xml), document);
    TmvVesselData v = tmvesseltest::FullVessel();
    v.TreeListName = QStringLiteral("Bulk");
    v.DWT = 1;
    v.version = 9;
    const TmvVesselData before = v;
    ASSERT_TRUE(TmvVLS::XMLToVesselData(v, root));
    EXPECT_EQ(v.version, c.Version);
    EXPECT_EQ(v.TreeListName, QLatin1String(c.Folder));
    EXPECT_EQ(v.DWT, c.DWT);
    // Identity, owner, dates, flags and grant are never touched.
    EXPECT_EQ(v.ID, before.ID);
    EXPECT_EQ(v.UserID, before.UserID);
    EXPECT_EQ(v.UserName, before.UserName);
    EXPECT_EQ(v.UserPhone, before.UserPhone);
    EXPECT_EQ(v.UserEmail, before.UserEmail);
    EXPECT_EQ(v.Created, before.Created);
    EXPECT_EQ(v.Modified, before.Modified);
    EXPECT_EQ(v.Shared, before.Shared);
    EXPECT_EQ(v.Linked, before.Linked);
    EXPECT_EQ(v.Grant, before.Grant);
  }
}

TEST(VesselDocument, UnreadableValuesChangeNothing) {
  const char* documents[] = {
      "<Vessel version=\"2\"><MV>QQ==</MV><DWT>heavy</DWT></Vessel>",
      "<Vessel version=\"2\"><MV>QQ==</MV><DailyHireCheck>maybe</DailyHireCheck></Vessel>",
      "<Vessel version=\"two\"><MV>QQ==</MV></Vessel>",
      "<Vessel version=\"2\"><MV>QQ==</MV><Built>1.2.3</Built></Vessel>",
  };
  for (const char* xml : documents) {
    SCOPED_TRACE(xml);
    QDomDocument document;
    const QDomElement root = ParseRoot(QLatin1String(xml), document);
    TmvVesselData v = tmvesseltest::FullVessel();
    QString error;
    EXPECT_FALSE(TmvVLS::XMLToVesselData(v, root, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(v, tmvesseltest::FullVessel());
  }
}

TEST(VesselDocument, CharactersXMLCannotCarryAreLeftOut) {
  // A control character in the gear text would make the document unreadable for
  // every later reader; it is left out and the rest reads back.
  TmvVesselData v;
  v.GearDesc = QStringLiteral("Crane\x01 25T\tx2 \U0001F6A2");
  QDomDocument document;
  const QDomElement root = ParseRoot(TmvVLS::VesselDataToXML(v), document);
  TmvVesselData read;
  ASSERT_TRUE(TmvVLS::XMLToVesselData(read, root));
  EXPECT_EQ(read.GearDesc, QStringLiteral("Crane 25T\tx2 \U0001F6A2"));
}

TEST(VesselDocument, ExchangeRecordBothWays) {
  const TmvVesselData full = tmvesseltest::FullVessel();
  _VESSEL_RECORD record;
  record.Deleted = true;
  VesselDataToRecord(full, record);
  EXPECT_EQ(record.ID, 41);
  EXPECT_EQ(record.UserID, full.UserID);
  EXPECT_EQ(record.UserName, full.UserName);
  EXPECT_EQ(record.UserPhone, full.UserPhone);
  EXPECT_EQ(record.UserEmail, full.UserEmail);
  EXPECT_EQ(record.MV, full.MV);
  EXPECT_EQ(record.Created, full.Created);
  EXPECT_EQ(record.Modified, full.Modified);
  EXPECT_TRUE(record.Shared);
  EXPECT_TRUE(record.Linked);
  EXPECT_EQ(record.Grant, QStringLiteral("RW"));
  EXPECT_TRUE(record.Deleted);  // left as it was
  EXPECT_EQ(record.XML, TmvVLS::VesselDataToXML(full));

  // The client's conversion is the same.
  _VESSEL_RECORD again;
  TmvVLS::VesselDataToRecord(full, again);
  _VESSEL_RECORD expected = record;
  expected.Deleted = false;
  EXPECT_EQ(again, expected);

  TmvVesselData back;
  ASSERT_TRUE(TmvVLS::VesselRecordToData(record, back));
  EXPECT_EQ(back, full);
}

TEST(VesselDocument, RecordWithABrokenDocumentAnswersFalse) {
  _VESSEL_RECORD record;
  record.ID = 9;
  record.UserID = QStringLiteral("other");
  for (const char* xml : {"", "<Vessel version=\"2\"><MV>QQ==</MV>", "not xml",
                          "<Vessel><DWT>x</DWT></Vessel>"}) {
    SCOPED_TRACE(xml);
    record.XML = QLatin1String(xml);
    TmvVesselData v = tmvesseltest::FullVessel();
    EXPECT_FALSE(TmvVLS::VesselRecordToData(record, v));
    EXPECT_EQ(v, tmvesseltest::FullVessel());
  }
}

}  // namespace
