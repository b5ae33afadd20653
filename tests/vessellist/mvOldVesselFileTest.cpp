// Old vessel files: the reader of the file layout with each refusal, and the
// vessel text turned into a vessel record.

#include "tmTestSupport.h"
#include "tmVesselSamples.h"
#include "vessellist/mvOldVesselFile.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using tmvesseltest::MakeOldVesselFile;
using tmvesseltest::TOldVesselFile;

// Gives each test that writes files its own temporary directory, which QTemporaryDir deletes
// together with the fixture. The tests of the XML step alone use plain TEST, as they need no file.
class OldVesselFileTest : public ::testing::Test {
 protected:
  // Returns the path of a new file holding the bytes. The local QFile is flushed and closed as the
  // function returns, so the reader called with the path finds the complete content. EXPECT_TRUE
  // is used because gtest's ASSERT macros do not compile in a function that returns a value.
  QString Write(const QByteArray& ABytes) {
    const QString path = dir_.filePath(QStringLiteral("vessel%1.vsl").arg(++count_));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ABytes);
    return path;
  }

  QTemporaryDir dir_;
  // Raised before use, so files are named vessel1.vsl, vessel2.vsl and so on, and the rows of a
  // table don't overwrite each other's files.
  int count_ = 0;
};

// Each row builds a file, may cut it, and states the answer, the exact message and the text that
// must come back. An empty {} leaves the stored sum or the stored length to MakeOldVesselFile; a
// number there overrides it, which is how the rows make a file contradict itself.
TEST_F(OldVesselFileTest, ReaderTable) {
  // 255 + 36 = 291, whose lowest byte is 35: only the full sum tells them apart.
  const QByteArray sum291("\xFF\x24", 2);
  // The rows fill this struct by position, so a member added or moved here has to be matched in
  // each row.
  struct Case {
    const char* Name;
    TOldVesselFile File;
    qsizetype CutAt;  // -1: the whole file
    bool Read;
    const char* Message;
  };
  // 20 bytes long. With the 352 bytes that surround a text the file has 372, so the cut at 300
  // takes more than the text away.
  const QByteArray text = "<Vessel MVName=\"A\"/>";
  const Case cases[] = {
      {"a good file", {200, 1, "0123456789abcdefghij", {}, text, {}}, -1, true, ""},
      {"type 201", {201, 1, "0123456789abcdefghij", {}, text, {}}, -1, false, "Invalid File Type."},
      {"version 2", {200, 2, "0123456789abcdefghij", {}, text, {}}, -1, false,
       "Invalid File Version."},
      {"stored sum 35 for a real 291", {200, 1, sum291, 35, text, {}}, -1, false,
       "Invalid File Password."},
      {"the real sum 291 stored", {200, 1, sum291, 291, text, {}}, -1, true, ""},
      {"cut at 300 bytes", {200, 1, "0123456789abcdefghij", {}, text, {}}, 300, false,
       "Stream read error."},
      {"cut inside the header", {200, 1, "0123456789abcdefghij", {}, text, {}}, 10, false,
       "Stream read error."},
      {"a length of 2,000,000,000 in a 400-byte file",
       {200, 1, "0123456789abcdefghij", {}, QByteArray(48, 'x'), 2000000000}, -1, false,
       "Stream read error."},
      {"a negative length", {200, 1, "0123456789abcdefghij", {}, text, -5}, -1, false,
       "Stream read error."},
      {"a length one past the end", {200, 1, "0123456789abcdefghij", {}, text, std::int32_t(text.size() + 1)},
       -1, false, "Stream read error."},
      {"length 0", {200, 1, "0123456789abcdefghij", {}, text, 0}, -1, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QByteArray bytes = MakeOldVesselFile(c.File);
    if (c.CutAt >= 0) bytes.truncate(c.CutAt);
    // Filled beforehand so that a refusal has to clear the caller's text: had the reader left it
    // alone, the isEmpty check below would fail.
    QString xml = QStringLiteral("left over");
    QString error;
    EXPECT_EQ(ReadOldVesselFileText(Write(bytes), xml, &error), c.Read);
    EXPECT_EQ(error, QLatin1String(c.Message));
    if (c.Read) {
      // An empty optional never equals one that holds 0, so just the "length 0" row expects an
      // empty text. That row is a successful read although the file still carries its 20 bytes of
      // text.
      EXPECT_EQ(xml, c.File.StoredLength == std::optional<std::int32_t>(0) ? QString() : QString::fromUtf8(text));
    } else {
      EXPECT_TRUE(xml.isEmpty());
    }
  }
  // Ties the row named after a 400-byte file to the real size: 48 bytes of text and 352 around
  // them. If the layout built by the helper changes, this fails and the row's name needs changing
  // too.
  EXPECT_EQ(MakeOldVesselFile({200, 1, "0123456789abcdefghij", {}, QByteArray(48, 'x'), {}}).size(), 400);
}

TEST_F(OldVesselFileTest, MissingFileGivesTheSystemsReason) {
  QString xml;
  QString error;
  EXPECT_FALSE(ReadOldVesselFileText(dir_.filePath(QStringLiteral("none.vsl")), xml, &error));
  // The wording comes from the system and differs between platforms, so the test asks for some
  // message and not for a particular one.
  EXPECT_FALSE(error.isEmpty());
}

TEST_F(OldVesselFileTest, TextReadsAsUTF8) {
  TOldVesselFile file;
  // The three Korean letters take nine bytes in UTF-8. Read one byte per character they would
  // become nine characters, and the comparison of MV would fail.
  file.Text = QStringLiteral("<Vessel MVName=\"한국호\"/>").toUtf8();
  QString xml;
  ASSERT_TRUE(ReadOldVesselFileText(Write(MakeOldVesselFile(file)), xml));
  TmvVesselData v;
  ASSERT_TRUE(ParseOldVesselXML(xml, v));
  EXPECT_EQ(v.MV, QStringLiteral("한국호"));
}

TEST(OldVesselXML, EveryGroupOfTheFormat) {
  TOldVesselFile file;
  file.Text = tmvesseltest::OldVesselText();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("ocean.vsl"));
  {
    // The inner block closes the file before it is read back; without it, bytes still in QFile's
    // buffer could be absent from what the reader sees.
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(MakeOldVesselFile(file));
  }
  QString xml;
  ASSERT_TRUE(ReadOldVesselFileText(path, xml));

  // Start from a full record: what the format lacks keeps its value.
  TmvVesselData v = tmvesseltest::FullVessel();
  // Kept to tell "left alone" from "set": fields the format lacks are compared with this copy
  // further down.
  const TmvVesselData before = v;
  // Taken before the parse, since the exact time stamped into Modified can't be known; the last
  // check asks that it is not earlier than this.
  const TDateTime start = tmDateTime::Now();
  ASSERT_TRUE(ParseOldVesselXML(xml, v));
  EXPECT_EQ(v.MV, QStringLiteral("OCEAN PRIDE"));
  EXPECT_EQ(v.Remark, QStringLiteral("old remark"));
  EXPECT_EQ(v.Flag, QStringLiteral("Liberia"));
  EXPECT_EQ(v.CallSign, QStringLiteral("A8BC9"));
  EXPECT_EQ(v.Owner, QStringLiteral("Pride Ltd"));
  EXPECT_EQ(v.Constant, 300);
  EXPECT_FALSE(v.DailyHireCheck);  // a constant is no hide-on-print flag
  EXPECT_EQ(v.DailyHire, 12000);
  EXPECT_EQ(v.Draft, 12.5);  // "12,5"
  EXPECT_EQ(v.Depth, 17.1);
  EXPECT_EQ(v.Beam, 32.2);  // "Breadth" "32.2"
  EXPECT_EQ(v.LOA, 189.99);
  EXPECT_EQ(v.GrainType, QStringLiteral("CBF"));
  EXPECT_EQ(v.TPCTPI, 51.2);
  EXPECT_EQ(v.Built, 2005);
  EXPECT_EQ(v.Bale, 2200000);
  EXPECT_EQ(v.Grain, 2300000);
  EXPECT_EQ(v.DWT, 56000);
  EXPECT_EQ(v.DWCC, 54000);
  EXPECT_EQ(v.GRT, 31000);
  EXPECT_EQ(v.NRT, 18000);
  EXPECT_EQ(v.FSBallast, 14.5);
  EXPECT_EQ(v.FSLaden, 14);
  EXPECT_EQ(v.ECBallast, 12.5);
  EXPECT_EQ(v.ECLaden, 12);
  EXPECT_EQ(v.HO, 5);
  EXPECT_EQ(v.HOType, QStringLiteral("Single Deck"));
  EXPECT_EQ(v.HA, 5);
  EXPECT_EQ(v.HAType, QStringLiteral("Folding"));
  EXPECT_EQ(v.TTSUpper, 18);
  EXPECT_EQ(v.TTSTween, 0);
  // Crane: 5 letters and 10 blanks; Grab: 4 letters, 11 blanks and one more; the
  // third gear (size and count "0") is left out.
  EXPECT_EQ(v.GearDesc, QStringLiteral("Crane          25MT  x  2EA\r\nGrab            10MT  x  1EA"));
  // Fixed values.
  EXPECT_EQ(v.version, 2);
  EXPECT_EQ(v.TreeListName, QStringLiteral("Vessel Data"));
  EXPECT_EQ(v.GeneralType, QStringLiteral("Owned"));
  EXPECT_EQ(v.CEV, 0);
  EXPECT_EQ(v.ILOHC, 0);
  for (const QString& unit : {v.DraftType, v.DepthType, v.BeamType, v.LOAType}) EXPECT_EQ(unit, "M");
  EXPECT_EQ(v.TPCTPIType, QStringLiteral("TPC"));
  // Bunkers: sea figures to full speed and its low-sulphur set only, port figures
  // to all four sets.
  EXPECT_EQ(v.FSFOType, QStringLiteral("380"));
  EXPECT_EQ(v.FSLSFOType, QStringLiteral("380"));
  EXPECT_EQ(v.FSFOBallast, 30);
  EXPECT_EQ(v.FSLSFOBallast, 30);
  // Economical-speed sea consumption must keep the old figure, although the idle and work figures
  // of the same set are replaced below.
  EXPECT_EQ(v.ECFOBallast, before.ECFOBallast);
  EXPECT_EQ(v.ECLSFOBallast, before.ECLSFOBallast);
  EXPECT_EQ(v.FSFOLaden, 31);
  EXPECT_EQ(v.FSLSFOLaden, 31);
  for (double idle : {v.FSFOIdle, v.ECFOIdle, v.FSLSFOIdle, v.ECLSFOIdle}) EXPECT_EQ(idle, 2.5);
  for (double work : {v.FSFOWork, v.ECFOWork, v.FSLSFOWork, v.ECLSFOWork}) EXPECT_EQ(work, 4);
  EXPECT_EQ(v.FSDOType, QStringLiteral("MDO"));
  EXPECT_EQ(v.FSLSDOType, QStringLiteral("MDO"));
  EXPECT_EQ(v.FSDOSea, 0.2);
  EXPECT_EQ(v.FSLSDOSea, 0.2);
  EXPECT_EQ(v.ECDOSea, before.ECDOSea);
  for (double idle : {v.FSDOIdle, v.ECDOIdle, v.FSLSDOIdle, v.ECLSDOIdle}) EXPECT_EQ(idle, 0.1);
  for (double work : {v.FSDOWork, v.ECDOWork, v.FSLSDOWork, v.ECLSDOWork}) EXPECT_EQ(work, 0.3);
  // What the format does not hold.
  EXPECT_EQ(v.ECFOType, before.ECFOType);
  EXPECT_EQ(v.ECLSDOType, before.ECLSDOType);
  EXPECT_EQ(v.IMO, before.IMO);
  EXPECT_EQ(v.HatchCoverStrength, before.HatchCoverStrength);
  EXPECT_EQ(v.UserID, before.UserID);
  EXPECT_EQ(v.Created, before.Created);
  EXPECT_GE(v.Modified, start);
}

// Pins the layout of the gear text. The first type is padded to 15 characters and later ones to 15
// plus a blank, so "A" is followed by 14 blanks and "B" by 15. Lines are joined by CR LF with none
// at the end. The 18-character type runs straight into its size, giving "x40MT".
TEST(OldVesselXML, GearListLines) {
  struct Case {
    const char* Name;
    const char* Gears;
    const char* GearDesc;
  };
  const Case cases[] = {
      {"a first gear of size and count 0 is kept",
       "<G Type=\"Crane\" Size=\"0\" Count=\"0\"/><G Type=\"Grab\" Size=\"10\" Count=\"1\"/>",
       "Crane          0MT  x  0EA\r\nGrab            10MT  x  1EA"},
      {"only both 0 skip a later gear",
       "<G Type=\"A\" Size=\"1\" Count=\"1\"/><G Type=\"B\" Size=\"0\" Count=\"3\"/>",
       "A              1MT  x  1EA\r\nB               0MT  x  3EA"},
      {"a type longer than 15 is not cut", "<G Type=\"Gantry crane 40t x\" Size=\"40\" Count=\"1\"/>",
       "Gantry crane 40t x40MT  x  1EA"},
      {"no gear keeps the root's text", "", "root text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TmvVesselData v;
    // The root's GearDesc attribute is the fallback: one gear in the list replaces it, an empty
    // list leaves it. The root is called V here and Vessel elsewhere, and both are accepted.
    ASSERT_TRUE(ParseOldVesselXML(QStringLiteral("<V GearDesc=\"root text\"><VSLGearList>%1</VSLGearList></V>")
                                      .arg(QLatin1String(c.Gears)),
                                  v));
    EXPECT_EQ(v.GearDesc, QLatin1String(c.GearDesc));
  }
}

// A missing bunker element is no error, unlike one that is present but holds just the MDO part,
// which the next test expects to be refused. Likewise an empty Draft reads as 0, while "deep" is
// refused.
TEST(OldVesselXML, NoBunkerGivesNoConsumption) {
  TmvVesselData v;
  ASSERT_TRUE(ParseOldVesselXML(QStringLiteral("<Vessel MVName=\"X\" Draft=\"\"/>"), v));
  EXPECT_EQ(v.MV, QStringLiteral("X"));
  EXPECT_EQ(v.Draft, 0);
  for (const QString& type : {v.FSFOType, v.FSDOType, v.FSLSFOType, v.FSLSDOType, v.ECFOType})
    EXPECT_TRUE(type.isEmpty());
  for (double value : {v.FSFOBallast, v.FSFOLaden, v.FSFOIdle, v.FSFOWork, v.FSDOSea, v.FSDOIdle,
                       v.ECFOIdle, v.ECDOWork, v.FSLSFOBallast, v.ECLSDOIdle})
    EXPECT_EQ(value, 0);
}

// A parse succeeds as a whole or leaves the record as it was. The texts range from broken or empty
// XML to numbers that can't be read, and include two well-formed ones with no bad number: a speed
// element with just VSLSpeedFull, and a bunker element with just VSLBunkerMDO.
TEST(OldVesselXML, UnreadableTextsChangeNothing) {
  const char* texts[] = {
      "<Vessel MVName=\"X\"",
      "",
      "<Vessel Draft=\"deep\"/>",
      "<Vessel><VSLDWT Summer=\"1.2.3\"/></Vessel>",
      "<Vessel><VSLSpeed><VSLSpeedFull ballast=\"1\" laden=\"1\"/></VSLSpeed></Vessel>",
      "<Vessel><VSLBunker><VSLBunkerMDO Type=\"MDO\"/></VSLBunker></Vessel>",
      "<Vessel><VSLHold Count=\"five\"/></Vessel>",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    TmvVesselData v = tmvesseltest::FullVessel();
    QString error;
    EXPECT_FALSE(ParseOldVesselXML(QLatin1String(text), v, &error));
    EXPECT_FALSE(error.isEmpty());
    // Compares the whole record, so a value stored before the failure was noticed would show up
    // here. It relies on FullVessel giving equal records on each call.
    EXPECT_EQ(v, tmvesseltest::FullVessel());
  }
}

// B sits inside A and so is not a child of R; the text node between A and C must not end the
// search; and names are matched by case, so "a" does not find A.
TEST(OldVesselXML, HasChildElementLooksAtDirectChildrenOnly) {
  QDomDocument document;
  ASSERT_TRUE(document.setContent(QStringLiteral("<R><A><B/></A>text<C/></R>")));
  const QDomElement root = document.documentElement();
  EXPECT_TRUE(HasChildElement(root, QStringLiteral("A")));
  EXPECT_TRUE(HasChildElement(root, QStringLiteral("C")));
  EXPECT_FALSE(HasChildElement(root, QStringLiteral("B")));
  EXPECT_FALSE(HasChildElement(root, QStringLiteral("a")));
}

}  // namespace
