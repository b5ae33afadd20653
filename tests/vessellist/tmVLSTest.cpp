// The program-side vessel list over the client: look-ups by id (shared vessels under
// the negated id), name equality, the cache written at sign-out only when needed, the
// upload of one vessel, the load that needs a signed-on session, and the reading of a
// folder of old vessel files.

#include "tmVLSTestSupport.h"

#include "common/system/mvSystemInfo.h"
#include "common/types/tmmvType.h"
#include "tmFakeSession.h"
#include "tmVesselSamples.h"
#include "vessellist/tmVLS.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using tmvlstest::TClientRig;
using tmvlstest::Vessel;


// Keeps a plain step count. CompleteProgress does nothing, so Steps still holds the number of
// increments after an import has ended.
class CountingProgress : public TtmProgress {
 public:
  int GetProgress() const override { return Steps; }
  void SetProgress(int AValue) override { Steps = AValue; }
  void IncreaseProgress() override { ++Steps; }
  void CompleteProgress() override {}
  int Steps = 0;
};

// Members are built in the order declared and destroyed in reverse: home_ is in place before the
// rest is built, and list_ goes before the session and the client it holds pointers to.
class ProgramVLSTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(TmvSystemInfo::GetApplicationDataDir() + QStringLiteral("Mavrel")));
    list_.SetVLS(&rig_.VLS);
    list_.SetSession(&session_);
  }
  tmtest::ScopedHome home_;
  TClientRig rig_;
  tmtest::FakeSession session_{QStringLiteral("hana")};
  TtmVLS list_;
};

TEST_F(ProgramVLSTest, GetVesselFindsASharedVesselUnderTheNegatedIDOnlyWhenAsked) {
  rig_.VLS.AddVessel(Vessel(-17, "Minus"));
  EXPECT_EQ(list_.GetVessel(17, true).MV, "Minus");
  EXPECT_EQ(list_.GetVessel(17, false), TmvVesselData{});
  // Emptied first, otherwise the entry stored as -17 would itself answer the look-up of -17 below.
  rig_.VLS.ClearVesselList();
  rig_.VLS.AddVessel(Vessel(17, "Plus"));
  EXPECT_EQ(list_.GetVessel(-17, true).MV, "Plus");
  EXPECT_EQ(list_.GetVessel(-17, false), TmvVesselData{});
  EXPECT_EQ(list_.GetVessel(17, false).MV, "Plus");
  // The first entry of the id, whatever its kind.
  rig_.VLS.AddVessel(Vessel(17, "Plus linked", true, "owner7"));
  // Two entries now carry the id 17; the one added earlier wins, although the later one is linked.
  EXPECT_EQ(list_.GetVessel(17, false).MV, "Plus");
  // Without a client: an empty record.
  TtmVLS bare;
  EXPECT_EQ(bare.GetVessel(17, true), TmvVesselData{});
}

TEST_F(ProgramVLSTest, IsEqualVesselComparesNamesExactly) {
  rig_.VLS.AddVessel(Vessel(1, "Alpha"));
  // A trailing blank, another letter case and an empty name each make a different name.
  for (const char* name : {"Alpha ", "ALPHA", "alpha", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(list_.IsEqualVessel(Vessel(0, name)));
  }
  EXPECT_TRUE(list_.IsEqualVessel(Vessel(0, "Alpha")));
  TtmVLS bare;
  EXPECT_FALSE(bare.IsEqualVessel(Vessel(0, "Alpha")));
}

TEST_F(ProgramVLSTest, SaveWritesAnUnchangedListOnlyForAUserWithoutACache) {
  const QString cache = TmvVLS::VesselFileName(QStringLiteral("hana"));
  ASSERT_FALSE(QFile::exists(cache));
  // First sign-out: the empty list leaves a cache behind.
  ASSERT_TRUE(list_.SaveVLSData());
  ASSERT_TRUE(QFile::exists(cache));
  const QDateTime written = QFileInfo(cache).lastModified();
  {
    QFile file(cache);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Set back 60 seconds so that a rewrite shows even where file times are coarse. setFileTime
    // needs an open file, and the end of the block closes it before the next save.
    ASSERT_TRUE(file.setFileTime(written.addSecs(-60), QFileDevice::FileModificationTime));
  }
  // Unchanged and cached: nothing is written.
  EXPECT_FALSE(list_.SaveVLSData());
  EXPECT_EQ(QFileInfo(cache).lastModified(), written.addSecs(-60));
  // Changed: written.
  rig_.VLS.AddVessel(Vessel(3, "New"));
  rig_.VLS.SetChangeVesselInfo(true);
  EXPECT_TRUE(list_.SaveVLSData());
  EXPECT_NE(QFileInfo(cache).lastModified(), written.addSecs(-60));
  // A successful save clears the change mark, so the next sign-out counts the list as unchanged.
  EXPECT_FALSE(rig_.VLS.ChangeVesselInfo());
  // Without a session nothing is written.
  TtmVLS noSession;
  noSession.SetVLS(&rig_.VLS);
  EXPECT_FALSE(noSession.SaveVLSData());
}

TEST_F(ProgramVLSTest, AddToServerAppendsAnEntryWithTheServicesID) {
  tmservicedouble::TServiceDouble service{tmservicedouble::TDoublePortTable()};
  // Takes id 1 for another user, so the upload below must get 2. That tells the service's id apart
  // from the record's own 0 and from a position in the list.
  service.Vessels().AddVessel(QStringLiteral("someone"), QStringLiteral("Older"), QString());
  rig_.UseDouble(service);
  TmvVesselData old = tmvesseltest::FullVessel(0);
  old.Linked = false;
  old.Grant.clear();
  // With the owner emptied here, the "hana" expected below can only have been filled in during the
  // upload.
  old.UserID.clear();
  ASSERT_TRUE(list_.AddToServer(old, true));
  ASSERT_EQ(rig_.VLS.VesselCount(), 1);
  const TmvVesselData added = *rig_.VLS.GetVesselByIndex(0);
  EXPECT_EQ(added.ID, 2);
  EXPECT_EQ(added.UserID, "hana");
  EXPECT_EQ(added.MV, old.MV);
  EXPECT_EQ(added.Remark, old.Remark);
  EXPECT_TRUE(rig_.VLS.ChangeVesselInfo());
  // Without adding to the list only the service gets it.
  ASSERT_TRUE(list_.AddToServer(old, false));
  EXPECT_EQ(rig_.VLS.VesselCount(), 1);
  // Both uploads arrived: the service holds two vessels for the user while the list still has one.
  EXPECT_EQ(service.Vessels().VesselNames("hana").size(), 2);
}

TEST_F(ProgramVLSTest, LoadNeedsASignedOnSession) {
  rig_.VLS.AddVessel(Vessel(5, "Stays"));
  session_.SignedOn = false;
  EXPECT_FALSE(list_.LoadVLSData());
  // The refusal comes before any request, and the list keeps its vessel.
  EXPECT_TRUE(rig_.Sent().isEmpty());
  EXPECT_EQ(rig_.VLS.VesselCount(), 1);
  session_.SignedOn = true;
  rig_.Script({"<reply code=\"100\" message=\"\"/>"});
  EXPECT_TRUE(list_.LoadVLSData());
  EXPECT_EQ(rig_.Sent().size(), 1);
  // The reply carries no vessels, so "Stays" is gone: a load replaces what the list held before.
  EXPECT_EQ(rig_.VLS.VesselCount(), 0);
}

TEST(ProgramVLSImport, AFolderOfThreeFilesWithOneWrongPasswordGivesTwoVessels) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ASSERT_TRUE(QDir(folder.path()).mkpath("deeper"));
  // The ASSERT in here leaves only the lambda, not the test. The file is closed on return, so its
  // content is on disk before the import reads it.
  const auto write = [&](const QString& AName, const tmvesseltest::TOldVesselFile& AFile) {
    QFile file(folder.filePath(AName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(tmvesseltest::MakeOldVesselFile(AFile));
  };
  tmvesseltest::TOldVesselFile good;
  good.Text = tmvesseltest::OldVesselText();
  tmvesseltest::TOldVesselFile wrong = good;
  // The only difference from the good file, so the refusal of c.vsl rests on this value alone.
  wrong.StoredSum = 12345;
  write("a.vsl", good);
  write("deeper/b.vsl", good);
  write("c.vsl", wrong);
  // Readable content under another extension: it gives no vessel and no progress step.
  write("notes.txt", good);
  CountingProgress progress;
  const TtmrVesselArray vessels = TtmVLS::ImportOldVesselFiles(folder.path(), &progress);
  ASSERT_EQ(vessels.size(), 2u);
  EXPECT_EQ(vessels[0].MV, "OCEAN PRIDE");
  EXPECT_EQ(vessels[1].MV, "OCEAN PRIDE");
  // One step for each .vsl file, subfolder included: a, b and the refused c.
  EXPECT_EQ(progress.Steps, 3);

  TmvVesselData one;
  EXPECT_FALSE(TtmVLS::ImportOldVessel(one, folder.filePath("c.vsl")));
  EXPECT_FALSE(TtmVLS::ImportOldVessel(one, folder.filePath("missing.vsl")));
  // Neither failed import has touched the record; this has to be checked before the successful one
  // fills it.
  EXPECT_EQ(one, TmvVesselData{});
  EXPECT_TRUE(TtmVLS::ImportOldVessel(one, folder.filePath("a.vsl")));
  EXPECT_EQ(one.MV, "OCEAN PRIDE");

  CountingProgress none;
  EXPECT_TRUE(TtmVLS::ImportOldVesselFiles(folder.filePath("nowhere"), &none).empty());
  EXPECT_EQ(none.Steps, 0);
  // Progress is optional: a null pointer gives the same two vessels.
  EXPECT_TRUE(TtmVLS::ImportOldVesselFiles(folder.path(), nullptr).size() == 2u);
}

}  // namespace
