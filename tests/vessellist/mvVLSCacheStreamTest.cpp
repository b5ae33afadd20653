// The cache file's streaming reader against the former reader, which built Qt's DOM
// (kept in tmVesselCacheDomReader.h): both must answer alike and give equal records
// over the vessel fuzz seeds, over lists written by the program, and over cache
// texts written by hand that use what XML allows beyond what the writer writes:
// blanks between and inside elements, entities and character references, CDATA
// sections, comments and instructions, nested elements, a byte-order mark, another
// encoding named, bytes that are no UTF-8, and texts that fail.

#include "common/system/tmBuiltInSettings.h"
#include "common/types/tmDateTime.h"
#include "online/ptd/mvPTDFormat.h"
#include "tmFuzzHostileSeeds.h"
#include "tmTestSupport.h"
#include "tmVesselCacheDomReader.h"
#include "tmFuzzVesselSeeds.h"
#include "tmVesselSamples.h"
#include "vessellist/mvVLS.h"
#include "vessellist/mvVesselFields.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vlscachestreamtest {

QByteArray EncodeCacheText(const QByteArray& APlain) {
  return mvPTDFormat::EncodeFile(APlain,
                                 tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkVesselListFile));
}

class VLSCacheStream : public ::testing::Test {
 protected:
  void SetUp() override { path_ = QDir(dir_.path()).filePath(QStringLiteral("cache.vl1")); }

  // The file read by the list, its answer and its records.
  tmvesseltest::TDomCacheRead ReadWithList(const QByteArray& AFile) {
    QFile file(path_);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(AFile);
    file.close();
    TmvVLS list;
    tmvesseltest::TDomCacheRead read;
    read.Ok = list.LoadFromVesselFile(path_);
    for (int i = 0; i < list.VesselCount(); ++i) read.Vessels.push_back(*list.GetVesselByIndex(i));
    return read;
  }

  // Both readers over the file: the same answer and the same records; the
  // streaming reader's read is returned for the case's own checks.
  tmvesseltest::TDomCacheRead ExpectSameAsDom(const QByteArray& AFile) {
    const tmvesseltest::TDomCacheRead dom = tmvesseltest::ReadCacheWithDom(AFile);
    const tmvesseltest::TDomCacheRead stream = ReadWithList(AFile);
    EXPECT_EQ(stream.Ok, dom.Ok);
    EXPECT_EQ(stream.Vessels.size(), dom.Vessels.size());
    for (std::size_t i = 0; i < std::min(stream.Vessels.size(), dom.Vessels.size()); ++i)
      EXPECT_TRUE(stream.Vessels[i] == dom.Vessels[i]) << "vessel " << i;
    return stream;
  }

  tmtest::ScopedHome home_;
  QTemporaryDir dir_;
  QString path_;
};

// The seeds of the cache file's fuzz target, as the target turns them into a file:
// the first byte 0 is the file itself, 1 its plain text (compressed and enciphered).
TEST_F(VLSCacheStream, TheFuzzSeedsReadAlike) {
  QTemporaryDir seeds;
  ASSERT_TRUE(tmfuzz::HostileSeeds(QStringLiteral("vl1"), seeds.path()));
  ASSERT_TRUE(tmfuzz::VL1Seeds(seeds.path()));
  int read = 0;
  QDirIterator it(seeds.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString name = it.next();
    SCOPED_TRACE(name.toStdString());
    QFile seed(name);
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    const QByteArray bytes = seed.readAll();
    ASSERT_FALSE(bytes.isEmpty());
    const QByteArray rest = bytes.mid(1);
    const tmvesseltest::TDomCacheRead stream = ExpectSameAsDom(bytes[0] % 2 == 1 ? EncodeCacheText(rest) : rest);
    // The seeds written by the program are sound lists of two vessels (the second
    // named in Korean).
    if (!QFileInfo(name).fileName().startsWith(QLatin1String("hostile-"))) {
      EXPECT_TRUE(stream.Ok);
      ASSERT_EQ(stream.Vessels.size(), 2u);
      EXPECT_EQ(stream.Vessels[1].MV, QStringLiteral("한국호"));
    }
    ++read;
  }
  EXPECT_GE(read, 2);
}

// A list the program writes, long enough that the inflated text crosses many
// pieces of the streaming pass: 300 full vessels of about 2.7 KB, names in Korean
// and Greek, so that characters of two and three bytes fall on the pieces' edges.
TEST_F(VLSCacheStream, AListTheProgramWritesReadsAlike) {
  const QString file = QDir(dir_.path()).filePath(QStringLiteral("written.vl1"));
  TmvVLS list;
  for (int i = 0; i < 300; ++i) {
    TmvVesselData vessel = tmvesseltest::FullVessel(i + 1);
    vessel.MV = (i % 2 ? QStringLiteral("한국호 %1") : QStringLiteral("Αθηνά %1")).arg(i + 1);
    vessel.Remark = QString(i % 7, QChar(0x00E9));
    list.AddVessel(vessel);
  }
  ASSERT_TRUE(list.SaveToVesselFileToLocal(file));
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const tmvesseltest::TDomCacheRead stream = ExpectSameAsDom(written.readAll());
  EXPECT_TRUE(stream.Ok);
  ASSERT_EQ(stream.Vessels.size(), 300u);
  for (int i = 0; i < 300; ++i) EXPECT_TRUE(stream.Vessels[std::size_t(i)] == *list.GetVesselByIndex(i)) << i;
}

// Texts written by hand. Each is read alike by both readers; the figures are what
// the text says: Base64 "QQ==" is "A", "QUE=" is "AA"; blanks around a number are
// trimmed, a Base64 text skips them; blank text is no text; entities, character
// references and CDATA sections give their characters; an element's text is that of
// all its runs and nested elements, comments left out.
TEST_F(VLSCacheStream, HandWrittenTextsReadAlike) {
  struct Case {
    const char* Name;
    QByteArray Text;
    bool Ok;
    int Vessels;
    std::function<void(const std::vector<TmvVesselData>&)> Check;
  };
  const QByteArray head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
  const std::vector<Case> cases = {
      {"blanks between and inside elements",
       head + "\n<OV_VL>\n  <Vessel version=\" 2 \">\n    <ID> 7 </ID>\n    <MV>\n      QQ==\n    </MV>\n"
              "    <DWT>\t52300.5\r\n</DWT>\n    <Remark>   </Remark>\n    <GearDesc>  two  words </GearDesc>\n"
              "    <Shared> true </Shared>\n  </Vessel>\n</OV_VL>\n",
       true, 1,
       [](const std::vector<TmvVesselData>& V) {
         EXPECT_EQ(V[0].version, 2);
         EXPECT_EQ(V[0].ID, 7);
         EXPECT_EQ(V[0].MV, QStringLiteral("A"));
         EXPECT_EQ(V[0].DWT, 52300.5);
         EXPECT_EQ(V[0].Remark, QString());  // blank text is no text: Base64 of nothing
         EXPECT_EQ(V[0].GearDesc, QStringLiteral("  two  words "));
         EXPECT_TRUE(V[0].Shared);
       }},
      {"a non-breaking space alone is blank too",
       head + "<OV_VL><Vessel><GearDesc>&#160;</GearDesc><Flag>&#xA0;UGFuYW1h</Flag></Vessel></OV_VL>", true, 1,
       [](const std::vector<TmvVesselData>& V) {
         EXPECT_EQ(V[0].GearDesc, QString());
         EXPECT_EQ(V[0].Flag, QStringLiteral("Panama"));  // "UGFuYW1h"; the space is skipped
       }},
      {"entities and character references",
       head + "<!DOCTYPE OV_VL [<!ENTITY crane \"Crane 25T\">]><OV_VL><Vessel>"
              "<GearDesc>&crane; &lt;4&gt; &amp; &#x47;rab &#66;ucket</GearDesc><MV>&#81;Q==</MV></Vessel></OV_VL>",
       true, 1,
       [](const std::vector<TmvVesselData>& V) {
         EXPECT_EQ(V[0].GearDesc, QStringLiteral("Crane 25T <4> & Grab Bucket"));
         EXPECT_EQ(V[0].MV, QStringLiteral("A"));
       }},
      {"CDATA sections",
       head + "<OV_VL><Vessel><GearDesc><![CDATA[a < b & c]]></GearDesc><MV><![CDATA[QQ==]]></MV>"
              "<Owner>x<![CDATA[ ]]>y</Owner><HullNo><![CDATA[   ]]></HullNo>"
              "<IMO>OTQx<![CDATA[MjM0NQ==]]></IMO></Vessel></OV_VL>",
       true, 1,
       [](const std::vector<TmvVesselData>& V) {
         EXPECT_EQ(V[0].GearDesc, QStringLiteral("a < b & c"));
         EXPECT_EQ(V[0].MV, QStringLiteral("A"));
         EXPECT_EQ(V[0].HullNo, QString());
         EXPECT_EQ(V[0].IMO, QStringLiteral("9412345"));  // "OTQx" + "MjM0NQ==" is "9412345"
       }},
      {"comments, instructions and nested elements",
       head + "<!-- list --><OV_VL><?app x?><Vessel><!-- one --><MV>QU<!-- cut -->E=</MV>"
              "<Flag>UGFu<b>YW1h</b></Flag><ID><?n?>12</ID></Vessel><!-- end --></OV_VL><!-- after -->",
       true, 1,
       [](const std::vector<TmvVesselData>& V) {
         EXPECT_EQ(V[0].MV, QStringLiteral("AA"));
         EXPECT_EQ(V[0].Flag, QStringLiteral("Panama"));
         EXPECT_EQ(V[0].ID, 12);
       }},
      {"an element twice: the last counts; other names and depths are passed over",
       head + "<Root><Vessel><ID>1</ID><ID>2</ID><Other><ID>3</ID></Other></Vessel>"
              "<Any version=\"1,5\"><MV>QQ==</MV></Any>text<Vessel/></Root>",
       true, 3,
       [](const std::vector<TmvVesselData>& V) {
         EXPECT_EQ(V[0].ID, 2);
         EXPECT_EQ(V[1].version, 1.5);
         EXPECT_EQ(V[1].MV, QStringLiteral("A"));
         EXPECT_EQ(V[2], TmvVesselData());
       }},
      {"a byte-order mark and another encoding named: read as UTF-8",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><OV_VL><Vessel>"
       "<GearDesc>caf\xC3\xA9</GearDesc></Vessel></OV_VL>",
       true, 1, [](const std::vector<TmvVesselData>& V) { EXPECT_EQ(V[0].GearDesc, QStringLiteral("café")); }},
      {"bytes that are no UTF-8 read as U+FFFD",
       head + "<OV_VL><Vessel><GearDesc>a\xFF" "b\xE2\x82</GearDesc></Vessel></OV_VL>", true, 1,
       [](const std::vector<TmvVesselData>& V) {
         EXPECT_EQ(V[0].GearDesc, QStringLiteral("a\uFFFDb\uFFFD\uFFFD"));
       }},
      {"a value that is no number: the vessels before stay",
       head + "<OV_VL><Vessel><ID>1</ID></Vessel><Vessel><DWT>1.2.3</DWT></Vessel><Vessel><ID>3</ID></Vessel></OV_VL>",
       false, 1, [](const std::vector<TmvVesselData>& V) { EXPECT_EQ(V[0].ID, 1); }},
      {"a version that is no number", head + "<OV_VL><Vessel version=\"two\"/></OV_VL>", false, 0, nullptr},
      {"not well-formed after good vessels: nothing stays",
       head + "<OV_VL><Vessel><ID>1</ID></Vessel><Vessel><ID>2</Vessel></OV_VL>", false, 0, nullptr},
      {"text after the root", head + "<OV_VL><Vessel><ID>1</ID></Vessel></OV_VL>junk", false, 0, nullptr},
      {"an empty root", head + "<OV_VL/>", true, 0, nullptr},
      {"no root at all", head, false, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const tmvesseltest::TDomCacheRead stream = ExpectSameAsDom(EncodeCacheText(c.Text));
    EXPECT_EQ(stream.Ok, c.Ok);
    ASSERT_EQ(int(stream.Vessels.size()), c.Vessels);
    if (c.Check) c.Check(stream.Vessels);
  }
}

// What is no cache: both readers refuse it and leave the list empty.
TEST_F(VLSCacheStream, RefusedBytesAlike) {
  const QByteArray sound = EncodeCacheText("<OV_VL><Vessel><ID>1</ID></Vessel></OV_VL>");
  const QByteArray key = tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkVesselListFile);
  const QByteArray plainStream = RC4::RC4Crypt(key, sound);
  const struct {
    const char* Name;
    QByteArray File;
  } cases[] = {
      {"cut short", sound.left(sound.size() - 5)},
      {"another key", RC4::RC4Crypt("another key", plainStream)},
      {"bytes after the stream", RC4::RC4Crypt(key, plainStream + "tail")},
      {"plain text", "<OV_VL/>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const tmvesseltest::TDomCacheRead stream = ExpectSameAsDom(c.File);
    EXPECT_FALSE(stream.Ok);
    EXPECT_TRUE(stream.Vessels.empty());
  }
}


// Numbers in the writer's plain form are read straight from the text, every other
// form as StrToFloatAnySeparator reads it: the same values either way.
TEST(VLSCacheFields, NumbersReadAsTheGeneralReaderReadsThem) {
  const mvVesselFields::TmvVesselField* dwt = mvVesselFields::FindField(QStringLiteral("DWT"));
  ASSERT_NE(dwt, nullptr);
  struct Case {
    const char* Text;
    bool Ok;
    double Value;
  };
  const Case cases[] = {
      {"52300.4", true, 52300.4},
      {"-0.25", true, -0.25},
      {"1.5E-7", true, 1.5e-7},  // FloatToDotStr's exponent form
      {"1e3", true, 1000},
      {"007", true, 7},
      {"12,5", true, 12.5},  // a comma: the general reader
      {" 7 ", true, 7},      // blanks: the general reader trims them
      {"", true, 0},
      {"1.2.3", false, 0},
      {"1e400", false, 0},  // beyond a double
      {"0x10", false, 0},
      {"NAN", false, 0},
      {"1,000.5", false, 0},  // two separators
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    TmvVesselData vessel;
    vessel.DWT = -1;
    QString error;
    EXPECT_EQ(mvVesselFields::ReadElement(*dwt, QString::fromLatin1(c.Text), vessel, &error), c.Ok);
    EXPECT_EQ(vessel.DWT, c.Ok ? c.Value : -1);
    EXPECT_EQ(error.isEmpty(), c.Ok);
  }
}

// The texts that repeat from vessel to vessel are held once: the records of a read
// share them, also when another value stands between two equal ones.
TEST_F(VLSCacheStream, RepeatedTextsAreHeldOnce) {
  TmvVLS list;
  for (const char* owner : {"Kim Min-jun", "Lee Seo-yeon", "Kim Min-jun"}) {
    TmvVesselData vessel = tmvesseltest::FullVessel(list.VesselCount() + 1);
    vessel.UserName = QString::fromUtf8(owner);
    list.AddVessel(vessel);
  }
  const QString file = QDir(dir_.path()).filePath(QStringLiteral("owners.vl1"));
  ASSERT_TRUE(list.SaveToVesselFileToLocal(file));
  TmvVLS read;
  ASSERT_TRUE(read.LoadFromVesselFile(file));
  ASSERT_EQ(read.VesselCount(), 3);
  const auto same = [&](int A, int B, QString TmvVesselData::*AField) {
    return (read.GetVesselByIndex(A)->*AField).constData() == (read.GetVesselByIndex(B)->*AField).constData();
  };
  EXPECT_TRUE(same(0, 2, &TmvVesselData::UserName));
  EXPECT_FALSE(same(0, 1, &TmvVesselData::UserName));
  EXPECT_TRUE(same(0, 1, &TmvVesselData::GrainType));
  EXPECT_TRUE(same(1, 2, &TmvVesselData::Flag));
  EXPECT_EQ(read.GetVesselByIndex(2)->UserName, QStringLiteral("Kim Min-jun"));
}

}  // namespace vlscachestreamtest
