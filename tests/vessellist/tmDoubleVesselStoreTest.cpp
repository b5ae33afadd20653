// The development double's vessel-list service: it acts for the user of the request's
// session, answers the changes since a client's list, refuses what a user may not do
// with a message, keeps share codes for 7 days behind the share link's page, and
// keeps its store in a file across a restart.

#include "tmVLSTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using tmvlstest::Children;
using tmvlstest::TClientRig;
using tmvlstest::TRecordingUI;
using tmvlstest::Vessel;

class DoubleStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    service_.Vessels().Clock = [this] { return now_; };
  }
  // A client of the user, signed in at the double.
  std::unique_ptr<TClientRig> Client(const QString& AUserID) {
    auto rig = std::make_unique<TClientRig>(AUserID);
    rig->UseDouble(service_);
    return rig;
  }
  // The user's code of a share with that grant (0 read only, 1 read and write).
  QString Share(TClientRig& AOwner, int AGrant) { return AOwner.VLS.ShareVesselForEMail(AGrant); }

  qint64 now_ = 1700000000;
  tmservicedouble::TServiceDouble service_{tmservicedouble::TDoublePortTable()};
};

TEST_F(DoubleStoreTest, ARequestActsForTheUserOfItsSession) {
  auto a = Client("captain.a");
  // The request names another user; the session is captain.a's.
  a->SignIn.SetUserID("captain.b");
  _VESSEL_RECORD record = tmvlstest::Record(Vessel(0, "MINE"));
  ASSERT_TRUE(a->VLS.AddVesselToServer(record));
  EXPECT_EQ(a->Request().attribute("userId"), "captain.b");
  EXPECT_EQ(service_.Vessels().VesselNames("captain.a"), QStringList{"MINE"});
  EXPECT_TRUE(service_.Vessels().VesselNames("captain.b").isEmpty());
  EXPECT_EQ(record.UserID, "captain.a");
  EXPECT_EQ(record.UserEmail, "captain.a@service-double.example");
  // A session the double never handed out gets 224.
  TRecordingUI ui;
  a->SignIn.SetSessionID("FORGED");
  EXPECT_FALSE(a->VLS.DeleteAllVesselToServer());
  EXPECT_EQ(a->VLS.ResponseCode(), 224);
  EXPECT_EQ(service_.Vessels().VesselNames("captain.a"), QStringList{"MINE"});
}

TEST_F(DoubleStoreTest, ChangesSinceTheClientsListAndTheSharesOfOtherOwners) {
  auto a = Client("a@fleet.example");
  auto b = Client("b");
  _VESSEL_RECORD_ARRAY own{tmvlstest::Record(Vessel(0, "A1")), tmvlstest::Record(Vessel(0, "A2"))};
  ASSERT_TRUE(a->VLS.AddVesselToServer(own));
  ASSERT_EQ(service_.Vessels().LinkByCode(Share(*a, 0), "b").Status, 200);

  // b's first round: both of a's vessels as linked ones, with a's grant and owner.
  _VESSEL_RECORD_ARRAY result;
  QStringList users, grants;
  ASSERT_TRUE(b->VLS.GetMyModifiedVessel({}, &users, result, &grants));
  ASSERT_EQ(result.size(), 2u);
  EXPECT_TRUE(result[0].Linked);
  EXPECT_EQ(result[0].Grant, "R");
  EXPECT_EQ(result[0].UserID, "a@fleet.example");
  EXPECT_EQ(result[0].UserName, "a");
  EXPECT_EQ(result[0].UserEmail, "a@fleet.example");
  EXPECT_EQ(users, QStringList{"a@fleet.example"});
  EXPECT_EQ(grants, QStringList{"R"});

  // a changes A2 a moment later and deletes A1; b lists what it holds.
  now_ += 10;
  ASSERT_TRUE(a->VLS.ModifyVesselToServer(own[1], true));
  ASSERT_TRUE(a->VLS.DeleteVesselToServer(own[0].ID));
  const _VESSEL_RECORD_ARRAY held = result;
  ASSERT_TRUE(b->VLS.GetMyModifiedVessel(held, nullptr, result, nullptr));
  EXPECT_EQ(Children(b->Request().firstChildElement("LinkedVesselCharts")).size(), 2);
  ASSERT_EQ(result.size(), 2u);
  EXPECT_EQ(result[0].ID, own[1].ID);
  EXPECT_FALSE(result[0].Deleted);
  EXPECT_EQ(result[1].ID, own[0].ID);
  EXPECT_TRUE(result[1].Deleted);

  // Listed with its current time, nothing comes back; a's own view marks it shared.
  _VESSEL_RECORD_ARRAY current{result[0]};
  ASSERT_TRUE(b->VLS.GetMyModifiedVessel(current, nullptr, result, nullptr));
  EXPECT_TRUE(result.empty());
  ASSERT_TRUE(a->VLS.GetMyModifiedVessel({}, nullptr, result, nullptr));
  ASSERT_EQ(result.size(), 1u);
  EXPECT_TRUE(result[0].Shared);
  EXPECT_FALSE(result[0].Linked);
}

TEST_F(DoubleStoreTest, RefusalsAnswerAMessageAndChangeNothingRefused) {
  TRecordingUI ui;
  auto a = Client("a");
  auto b = Client("b");
  _VESSEL_RECORD record = tmvlstest::Record(Vessel(0, "A1"));
  ASSERT_TRUE(a->VLS.AddVesselToServer(record));
  ASSERT_EQ(service_.Vessels().LinkByCode(Share(*a, 0), "b").Status, 200);

  _VESSEL_RECORD linked = record;
  linked.Linked = true;
  linked.XML = TmvVLS::VesselDataToXML(Vessel(0, "RENAMED"));
  EXPECT_FALSE(b->VLS.ModifyVesselToServer(linked, true));
  EXPECT_EQ(b->VLS.ResponseCode(), 250);
  EXPECT_EQ(ui.Texts().last(), "The vessel \"A1\" is shared with you read only.");
  EXPECT_FALSE(b->VLS.DeleteVesselToServer(record.ID));
  EXPECT_EQ(ui.Texts().last(), "Only its owner can delete the vessel \"A1\".");
  EXPECT_EQ(service_.Vessels().VesselNames("a"), QStringList{"A1"});

  // With read and write the same change goes through, the name from the document.
  ASSERT_EQ(service_.Vessels().LinkByCode(Share(*a, 1), "b").Status, 200);
  ASSERT_TRUE(b->VLS.ModifyVesselToServer(linked, true));
  EXPECT_EQ(service_.Vessels().VesselNames("a"), QStringList{"RENAMED"});
  EXPECT_FALSE(linked.Deleted);

  // b gives up the share: a's vessel is gone from b's next round.
  ASSERT_TRUE(b->VLS.ReleaseSharedLinkedVesselUser("a"));
  _VESSEL_RECORD_ARRAY result;
  ASSERT_TRUE(b->VLS.GetMyModifiedVessel({linked}, nullptr, result, nullptr));
  ASSERT_EQ(result.size(), 1u);
  EXPECT_TRUE(result[0].Deleted);
  EXPECT_TRUE(result[0].Linked);
}

TEST_F(DoubleStoreTest, ShareCodesLastSevenDaysBehindTheSharePage) {
  auto a = Client("a");
  const QString code = Share(*a, 1);
  ASSERT_EQ(code.size(), 8);
  const auto page = service_.Vessels().SharePage(code);
  EXPECT_EQ(page.Status, 200);
  EXPECT_TRUE(page.Html.contains("read and write"));
  EXPECT_EQ(service_.Vessels().LinkByCode(code, "  ").Status, 400);
  EXPECT_EQ(service_.Vessels().LinkByCode(code, "a").Status, 400);
  now_ += 7 * 24 * 3600 - 1;
  EXPECT_EQ(service_.Vessels().SharePage(code).Status, 200);
  now_ += 1;
  EXPECT_EQ(service_.Vessels().SharePage(code).Status, 404);
  EXPECT_EQ(service_.Vessels().LinkByCode(code, "b").Status, 404);
  _VESSEL_SHARED_USER_ARRAY users;
  EXPECT_FALSE(a->VLS.GetSharedVesselUsers(users));
  // A page never shows what it was given unescaped.
  EXPECT_FALSE(service_.Vessels().SharePage("<b>").Html.contains("<b>"));
}

TEST_F(DoubleStoreTest, SharesAreWithdrawnOneByOneOrAll) {
  auto a = Client("a");
  for (const char* user : {"b", "c"}) ASSERT_EQ(service_.Vessels().LinkByCode(Share(*a, 0), user).Status, 200);
  _VESSEL_SHARED_USER_ARRAY users;
  ASSERT_TRUE(a->VLS.GetSharedVesselUsers(users));
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[1], (_VESSEL_SHARED_USER{"c", "c", "c@service-double.example", "R"}));
  ASSERT_TRUE(a->VLS.ReleaseSharedVesselUsers({"b (b, b@x) [Read Only]"}));
  ASSERT_TRUE(a->VLS.GetSharedVesselUsers(users));
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].userID, "c");
  ASSERT_TRUE(a->VLS.ReleaseAllSharedVesselUsers());
  EXPECT_FALSE(a->VLS.GetSharedVesselUsers(users));
}

TEST(DoubleStoreFile, TheStoreSurvivesARestart) {
  QTemporaryDir folder;
  const QString file = folder.filePath("vessel-store.json");
  QString error;
  {
    tmservicedouble::TDoubleVesselStore store;
    ASSERT_TRUE(store.Open(file, error)) << error.toStdString();
    store.AddVessel("a", "FIRST", "<Vessel/>");
    store.AddVessel("a", "SECOND", "<Vessel/>");
  }
  tmservicedouble::TDoubleVesselStore again;
  ASSERT_TRUE(again.Open(file, error)) << error.toStdString();
  EXPECT_EQ(again.VesselNames("a"), (QStringList{"FIRST", "SECOND"}));
  // Ids go on where they stopped.
  EXPECT_EQ(again.AddVessel("b", "THIRD", "<Vessel/>"), 3);
  EXPECT_EQ(QFile::permissions(file) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());

  QFile broken(folder.filePath("broken.json"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("{ not json");
  broken.close();
  tmservicedouble::TDoubleVesselStore damaged;
  EXPECT_FALSE(damaged.Open(broken.fileName(), error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
