// The route object of a sheet: the stored byte form, the canals of a route, the port
// list, splitting legs at canal routing points, and the hand-off with the standalone
// distance program.

#include <gtest/gtest.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/crypto/RC4.h"
#include "common/system/mvRegUtils.h"
#include "common/text/mvUtils.h"
#include "online/route/tmDistance.h"
#include "platform/tmAnsiCodePage.h"
#include "tmOnlineTestSupport.h"
#include "tmRecordingShell.h"

using namespace tmonlinetest;

namespace {

// The shipped keys, quoted.
const QByteArray kRouteKey("quarnfelbodix!@#872");
// One key serves both directions: the export test deciphers the written file with it and WriteFile
// enciphers the file to import. RC4 is symmetric, so RC4Crypt does both.
const QByteArray kHandOffKey("glomerathquivenbyd%^&817");

// ROTTERDAM to SINGAPORE as one leg through the Suez routing point (name as given).
std::vector<_DISTANCE_DATA> SuezLeg(const QString& ACanalName = QStringLiteral("SUEZ CANAL (RP)")) {
  // The canal is the third of five points, so a split there leaves waypoints on both sides of it.
  return {Leg("ROTTERDAM", "SINGAPORE",
              {Point(1, "ROTTERDAM", 51.95, 4.05), Point(2, "", 36.0, -5.6),
               Point(3, ACanalName, 30.5, 32.35), Point(4, "", 12.5, 43.5),
               Point(5, "SINGAPORE", 1.26, 103.83)})};
}

QDomDocument mvUtilsDocument(const QString& AText) { return mvUtils::LoadXMLDocumentFromText(AText); }

// The route gets only its text; its legs have to come from reading that text.
TtmDistance RouteOf(const std::vector<_DISTANCE_DATA>& ALegs) {
  TtmDistance route;
  route.SetText(RDMLText(ALegs));
  return route;
}

// Enciphers a text, deciphers it by hand to check the encoding, then reads it back from both
// forms. The refusals at the end go to the object that already holds a good text, to show that it
// survives them.
TEST(DistanceObject, ByteFormRoundTrip) {
  TtmDistance route;
  EXPECT_TRUE(route.GetByteArray().isEmpty());
  // Changes FromPort and the first waypoint alike. The letter tells the encodings apart, as UTF-8
  // would give the two bytes C3 A9.
  route.SetText(RDMLText(SuezLeg()).replace("ROTTERDAM", QString::fromUtf8("ROTTERDAMé")));

  const QByteArray bytes = route.GetByteArray();
  // RC4 under the route key over the ANSI text ("é" is the one byte E9).
  const QByteArray plain = RC4::RC4Crypt(kRouteKey, bytes);
  EXPECT_EQ(plain, tmplatform::StringToAnsi(route.GetText()));
  // The hex escape has to end at the closing quote: a following character such as A would be read
  // as part of it.
  EXPECT_TRUE(plain.contains("ROTTERDAM\xE9"));

  TtmDistance read;
  ASSERT_TRUE(read.SetByteArray(bytes));
  EXPECT_EQ(read.GetText(), route.GetText());
  TtmDistance fromPlain;
  ASSERT_TRUE(fromPlain.SetByteArray(plain));  // plain "<?xml version="1.0"" taken as is
  EXPECT_EQ(fromPlain.GetText(), route.GetText());

  // An empty array keeps the text; bytes under another key hold no route.
  ASSERT_TRUE(read.SetByteArray(QByteArray()));
  EXPECT_EQ(read.GetText(), route.GetText());
  // Deciphering with the route key turns these bytes into noise. The text is compared after each
  // refusal because a failed read must not clear or half replace it.
  EXPECT_FALSE(read.SetByteArray(RC4::RC4Crypt("another key", plain)));
  EXPECT_EQ(read.GetText(), route.GetText());
  EXPECT_FALSE(read.SetByteArray(QByteArray("\x01\x02", 2)));
  EXPECT_EQ(read.GetText(), route.GetText());
}

// The stored bytes may also hold a service reply in place of RDML. SetByteArray then fills the
// legs itself, here 12 and 8 for the total of 20.
TEST(DistanceObject, StoredReplyIsReadAtOnce) {
  const QByteArray reply =
      "<?xml version=\"1.0\"?><reply><route crossSECA=\"false\"><legs totalDistance=\"20\">"
      "<leg><FromPort>A</FromPort><ToPort>B</ToPort><Distance>12</Distance></leg>"
      "<leg><FromPort>B</FromPort><ToPort>C</ToPort><Distance>8</Distance></leg>"
      "</legs></route></reply>";
  TtmDistance route;
  ASSERT_TRUE(route.SetByteArray(RC4::RC4Crypt(kRouteKey, reply)));
  ASSERT_EQ(route.Count(), 2);  // without ParseText
  EXPECT_DOUBLE_EQ(route.GetItem(0).Distance, 12);
  EXPECT_EQ(route.GetItem(1).ToPort, "C");
}

// The legs follow the text: a copied route (text only) has its legs, and legs that a
// reply filled in are not overwritten by the older text.
TEST(DistanceObject, LegsFollowTheText) {
  // The factory is needed while the handles make their route objects. It is removed before the
  // first assertion, since a failing ASSERT leaves the test at once and would keep it set for
  // later tests.
  TtmDistanceObject::SetFactory(TtmDistance::Factory());
  TtmDistanceHandle original = TtmDistanceHandle::New();
  original->SetText(RDMLText(SuezLeg()));
  const TtmDistanceHandle copy = original;
  TtmDistanceObject::SetFactory({});
  ASSERT_EQ(copy->Count(), 1);
  EXPECT_EQ(copy->GetItem(0).WayPoints.size(), 5u);

  auto* route = dynamic_cast<TtmDistance*>(original.get());
  ASSERT_NE(route, nullptr);
  const QString reply =
      "<reply><route><legs><leg><FromPort>A</FromPort><ToPort>B</ToPort></leg>"
      "<leg><FromPort>B</FromPort><ToPort>C</ToPort></leg></legs></route></reply>";
  // The text set above has one leg, so a count of 2 can come only from the reply.
  // CommunicateDistance then writes those legs into the text, which is why the text names port C
  // afterwards.
  ASSERT_TRUE(route->ImportResponseXML(mvUtilsDocument(reply)));
  EXPECT_EQ(route->Count(), 2);
  ASSERT_TRUE(route->CommunicateDistance());
  EXPECT_EQ(route->GetDistanceType(), TtmeDistanceType::tmeDtCommunicateDistance);
  EXPECT_TRUE(route->GetText().contains("<ToPort>C</ToPort>"));
  EXPECT_EQ(route->Count(), 2);

  // A text that cannot be read has no legs.
  route->SetText("<RDML>");
  EXPECT_EQ(route->Count(), 0);
}

// Reading fails on an empty or malformed text, while InsertCanal returns true because there is
// nothing to split. The queries answer with empty values.
TEST(DistanceObject, EmptyAndBrokenTexts) {
  TtmDistance route;
  EXPECT_FALSE(route.ParseText());
  EXPECT_FALSE(route.ChangeDistance());
  EXPECT_EQ(route.GetPassCanal(), TtmrCanal{});
  EXPECT_TRUE(route.GetRoutePortList({true, true, true}).isEmpty());
  EXPECT_TRUE(route.InsertCanal({true, true, true}));
  EXPECT_FALSE(route.ExportDistance(QString()));

  route.SetText("<RDML><Body>");  // not well-formed
  EXPECT_FALSE(route.ParseText());
  EXPECT_FALSE(route.ChangeDistance());
  // The distance type changes even though ChangeDistance returned false, so the type alone does
  // not tell that the call succeeded.
  EXPECT_EQ(route.GetDistanceType(), TtmeDistanceType::tmeDtChangeDistance);
  EXPECT_EQ(route.GetPassCanal(), TtmrCanal{});
  EXPECT_TRUE(route.InsertCanal({true, false, false}));
  // None of the calls above may rewrite a text they could not read.
  EXPECT_EQ(route.GetText(), "<RDML><Body>");
}

TEST(DistanceObject, CanalsAndPortList) {
  TtmDistance route = RouteOf(SuezLeg());
  // The first flag stands for Suez. The canal is found from the name of a waypoint, as neither
  // port of the leg names it.
  EXPECT_EQ(route.GetPassCanal(), (TtmrCanal{true, false, false}));
  // The flags choose which canals are listed between the ports: with the first one set there are
  // three names, and with only the other two set the Suez point is left out.
  EXPECT_EQ(route.GetRoutePortList({true, false, false}),
            (QStringList{"ROTTERDAM", "SUEZ CANAL (RP)", "SINGAPORE"}));
  EXPECT_EQ(route.GetRoutePortList({false, true, true}), (QStringList{"ROTTERDAM", "SINGAPORE"}));

  // Lower case counts for the canals and the list (as written).
  TtmDistance lower = RouteOf(SuezLeg("suez canal (rp)"));
  EXPECT_EQ(lower.GetPassCanal(), (TtmrCanal{true, false, false}));
  EXPECT_EQ(lower.GetRoutePortList({true, false, false}),
            (QStringList{"ROTTERDAM", "suez canal (rp)", "SINGAPORE"}));

  // A leg that does not start where the last one ended adds nothing.
  TtmDistance broken = RouteOf({Leg("A", "B", {Point(1, "A", 0, 0), Point(2, "B", 0, 1)}),
                                Leg("C", "D", {Point(3, "C", 0, 2), Point(4, "D", 0, 3)})});
  EXPECT_EQ(broken.GetRoutePortList({}), (QStringList{"A", "B"}));

  // Kiel and Panama as the first and last points of legs still count as passed.
  TtmDistance ends = RouteOf({Leg("KIEL CANAL (RP)", "X", {Point(1, "KIEL CANAL (RP)", 54, 10),
                                                          Point(2, "PANAMA CANAL (RP)", 9, -79)})});
  EXPECT_EQ(ends.GetPassCanal(), (TtmrCanal{false, true, true}));
}

// The table checks only the number of legs; the part after it checks where the waypoints go, and
// the last part checks canals at the ends of legs.
TEST(DistanceObject, InsertCanalSplitsAtRoutingPoints) {
  struct Case {
    const char* name;
    QString canalName;
    TtmrCanal insert;
    int legs;
  };
  // The lower-case row stays at one leg although GetPassCanal counts the same spelling: the split
  // needs the upper-case name.
  const Case cases[] = {
      {"suez", "SUEZ CANAL (RP)", {true, false, false}, 2},
      {"panama only", "SUEZ CANAL (RP)", {false, true, false}, 1},
      {"lower case", "suez canal (rp)", {true, false, false}, 1},
  };
  for (const Case& c : cases) {
    TtmDistance route = RouteOf(SuezLeg(c.canalName));
    ASSERT_TRUE(route.InsertCanal(c.insert)) << c.name;
    // Parsing again takes the count from the text, which shows that the split was written there
    // and not only kept in the legs.
    ASSERT_TRUE(route.ParseText()) << c.name;
    EXPECT_EQ(route.Count(), c.legs) << c.name;
    EXPECT_TRUE(route.GetText().contains("<RDML>")) << c.name;
  }

  TtmDistance route = RouteOf(SuezLeg());
  ASSERT_TRUE(route.InsertCanal({true, false, false}));
  ASSERT_TRUE(route.ParseText());
  ASSERT_EQ(route.Count(), 2);
  const _DISTANCE_DATA first = route.GetItem(0);
  const _DISTANCE_DATA second = route.GetItem(1);
  EXPECT_EQ(first.FromPort, "ROTTERDAM");
  EXPECT_EQ(first.ToPort, "SUEZ CANAL (RP)");
  EXPECT_EQ(second.FromPort, "SUEZ CANAL (RP)");
  EXPECT_EQ(second.ToPort, "SINGAPORE");
  const TmvWayPoints all = SuezLeg()[0].WayPoints;
  // The routing point belongs to both halves: points 1 to 3 go to the first leg and 3 to 5 to the
  // second, six entries from five, so the legs join without a gap.
  EXPECT_EQ(first.WayPoints, TmvWayPoints(all.begin(), all.begin() + 3));
  EXPECT_EQ(second.WayPoints, TmvWayPoints(all.begin() + 2, all.end()));

  // A routing point that starts or ends a leg never splits it.
  TtmDistance atEnds = RouteOf({Leg("SUEZ CANAL (RP)", "B",
                                    {Point(1, "SUEZ CANAL (RP)", 30, 32), Point(2, "", 20, 40),
                                     Point(3, "B", 12, 44)}),
                                Leg("B", "SUEZ CANAL (RP)",
                                    {Point(3, "B", 12, 44), Point(4, "SUEZ CANAL (RP)", 30, 32)})});
  ASSERT_TRUE(atEnds.InsertCanal({true, false, false}));
  ASSERT_TRUE(atEnds.ParseText());
  // Both legs touch the canal, one at its start and one at its end, and the count stays 2.
  // Splitting there would make a leg of a single point.
  EXPECT_EQ(atEnds.Count(), 2);
}

class DistanceHandOff : public ::testing::Test {
 protected:
  void SetUp() override {
    // A file left by an earlier test would spoil the check that a failed export writes none.
    QFile::remove(TDistanceData::HandOffFilePath(TSavePCType::spctTY));
    // Only the presence of the program matters here, so the file stays empty.
    QFile exe(install_.filePath("distance.exe"));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
  }
  // The values name a temporary folder that goes away with the fixture, so they must not outlast
  // the test.
  void TearDown() override {
    mvRegUtils::RegDeleteValue(kDistanceProgramKey, "ProductBuild");
    mvRegUtils::RegDeleteValue(kDistanceProgramKey, "InstallDir");
  }
  // Writes the registry values only. The program file comes from SetUp, so a test can take away
  // either one alone.
  void Install(const QString& ABuild) {
    mvRegUtils::RegWriteString(kDistanceProgramKey, "ProductBuild", ABuild);
    mvRegUtils::RegWriteString(kDistanceProgramKey, "InstallDir", install_.path());
  }
  // A hand-off file as the distance program writes it.
  QString WriteFile(const std::vector<_DISTANCE_DATA>& ALegs) {
    const QString path = files_.filePath("route.rdmltem");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is closed when the function returns, so its bytes are on disk before the caller
    // imports it.
    file.write(RC4::RC4Crypt(kHandOffKey, tmplatform::StringToAnsi(RDMLText(ALegs))));
    return path;
  }

  QTemporaryDir install_;
  // Kept apart from install_, whose distance.exe would otherwise show up when the link test lists
  // the files here.
  QTemporaryDir files_;
  // Becomes the current user interface when constructed and puts the previous one back when
  // destroyed.
  RecordingOnlineUI ui_;
  tmtest::RecordingShell shell_;
};

TEST_F(DistanceHandOff, ExportWritesThePrivateEncipheredFile) {
  Install("3110");
  TtmDistance route = RouteOf(SuezLeg());
  ASSERT_TRUE(route.ExportDistance("sso&1"));
  EXPECT_EQ(route.GetDistanceType(), TtmeDistanceType::tmeDtToDistance);
  EXPECT_TRUE(ui_.Messages.isEmpty());

  const QString path = TDistanceData::HandOffFilePath(TSavePCType::spctTY);
  EXPECT_EQ(QFileInfo(path).fileName(), "RDMLForTly3.rdmldem");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = tmplatform::AnsiToString(RC4::RC4Crypt(kHandOffKey, file.readAll()));
  EXPECT_TRUE(text.contains("<RDML>"));
  // The fixture text has no Author but has a seca attribute on each waypoint. The exported file is
  // the other way round, so the export builds its own text instead of passing on the stored one.
  EXPECT_TRUE(text.contains("Author"));
  EXPECT_FALSE(text.contains("seca"));
  EXPECT_TRUE(text.contains("SUEZ CANAL (RP)"));
  ASSERT_EQ(shell_.OpenedUrls.size(), 1);
  EXPECT_EQ(shell_.OpenedUrls[0], QUrl::fromLocalFile(path));
  // Only the user may enter the folder.
  const QFileDevice::Permissions perms = QFileInfo(QFileInfo(path).path()).permissions();
  EXPECT_FALSE(perms & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
}

// 3109 is one below the build that the export test installs, and abc is no number at all.
TEST_F(DistanceHandOff, MissingOrOldProgramOpensTheDownloadPage) {
  for (const char* build : {"3109", "", "abc"}) {
    ui_.Messages.clear();
    ui_.Pages.clear();
    if (*build) Install(build);
    TtmDistance route = RouteOf(SuezLeg());
    EXPECT_FALSE(route.ExportDistance("sso&1")) << build;
    // The type is set although the export failed, as with ChangeDistance.
    EXPECT_EQ(route.GetDistanceType(), TtmeDistanceType::tmeDtToDistance);
    ASSERT_EQ(ui_.Messages.size(), 1) << build;
    EXPECT_EQ(ui_.Messages[0].Text,
              "Please install the latest version of Mavrel Distance first for using this function.");
    EXPECT_EQ(ui_.Messages[0].Kind, ItmOnlineUI::kInformation);
    ASSERT_EQ(ui_.Pages.size(), 1);
    EXPECT_TRUE(ui_.Pages[0].startsWith("https://")) << ui_.Pages[0].toStdString();
    // The & of the session id has to arrive as %26; left as it is, it would end the sid value and
    // start another parameter.
    EXPECT_TRUE(ui_.Pages[0].endsWith("/download/?sid=sso%261")) << ui_.Pages[0].toStdString();
    // The program check has to come before any output: no file is written and nothing is opened.
    EXPECT_FALSE(QFile::exists(TDistanceData::HandOffFilePath(TSavePCType::spctTY)));
    EXPECT_TRUE(shell_.OpenedUrls.isEmpty());
  }
  // 3110 without distance.exe in the folder fails too.
  Install("3110");
  QFile::remove(install_.filePath("distance.exe"));
  // The build number is good now, so the failure comes from the missing file alone.
  EXPECT_FALSE(TDistanceData::CheckDistanceProgram("x"));
}

TEST_F(DistanceHandOff, LinkInPlaceOfThePrivateFolderIsRefused) {
  Install("3110");
  const QString folder = QFileInfo(TDistanceData::HandOffFilePath(TSavePCType::spctTY)).path();
  // QFile::link does not replace an existing name, so a folder left by an earlier export has to go
  // first.
  QDir(folder).removeRecursively();
  ASSERT_TRUE(QFile::link(files_.path(), folder));
  TtmDistance route = RouteOf(SuezLeg());
  EXPECT_FALSE(route.ExportDistance("sso"));
  // The export must not write through the link, so the folder behind it stays empty.
  EXPECT_TRUE(QDir(files_.path()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(shell_.OpenedUrls.isEmpty());
  // Removes the link itself and not the folder it points to, so a later export can make a real
  // folder under this name.
  QFile::remove(folder);
}

TEST_F(DistanceHandOff, ImportTakesOnlyAMatchingRoute) {
  const auto a = Point(1, "A", 10, 10);
  const auto b = Point(2, "B", 11, 11);
  const auto c = Point(3, "C", 12, 12);
  TtmDistance route = RouteOf({Leg("A", "B", {a, b}), Leg("B", "C", {b, c})});
  const QString before = route.GetText();

  // A to C against A to B to C: refused, and the file is gone.
  QString path = WriteFile({Leg("A", "C", {a, Point(9, "", 11.5, 11.5), c})});
  EXPECT_FALSE(route.ImportDistance(path));
  // A refused file is deleted just like an accepted one, so a caller cannot try the same file
  // twice.
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(route.GetText(), before);
  EXPECT_EQ(route.GetDistanceType(), TtmeDistanceType::tmeDtDefaultDistance);

  // Same ports, new waypoints: taken.
  path = WriteFile({Leg("A", "B", {a, Point(8, "", 10.5, 10.5), b}), Leg("B", "C", {b, c})});
  ASSERT_TRUE(route.ImportDistance(path));
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(route.GetDistanceType(), TtmeDistanceType::tmeDtFromDistance);
  ASSERT_EQ(route.Count(), 2);
  EXPECT_EQ(route.GetItem(0).WayPoints.size(), 3u);

  // Into an empty route anything with legs is taken; a missing file is not.
  TtmDistance empty;
  EXPECT_FALSE(empty.ImportDistance(files_.filePath("none")));
  // An empty route has no ports to compare with, so the single leg from A to C that was refused
  // above is accepted.
  ASSERT_TRUE(empty.ImportDistance(WriteFile({Leg("A", "C", {a, c})})));
  EXPECT_EQ(empty.Count(), 1);
}

}  // namespace
