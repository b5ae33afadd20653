// The vessel list over loopback HTTPS: the real communicator, session and program-side
// list against the development double with its store in a file. A user adds a vessel,
// signs out (the cache is written) and in again (the cache is read and nothing
// changes); another user sees none of it; a double restarted on the same store still
// holds the vessel; the share link's page answers over the same server. A first
// sign-in without a cache brings ten thousand full vessels in one reply, and 24,000
// in a reply past the cap an earlier program read; a list of thirty
// thousand is written to the cache and read back, with the load window shown before
// the first vessel is read, then in per cent of the file as the vessels come. The
// double takes the synchronisation of the largest list the program keeps, and
// refuses a body longer than its limit, which is the largest request the program
// may send. How long these take is measured by bench_vessellist (BM_FirstSignIn,
// BM_WriteVesselCache, BM_FirstRead), not here.

#include "tmVLSTestSupport.h"
#include "tmVesselSamples.h"

#include "common/system/mvRegUtils.h"
#include "common/system/mvSystemInfo.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/text/tmBoundedInput.h"
#include "common/types/tmDateTime.h"
#include "vessellist/tmSession.h"
#include "vessellist/tmSessionCommunication.h"
#include "vessellist/tmVLS.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <string>
#include <thread>

namespace {

using tmBuiltInSettings::TtmeMakerAddress;

// The double on 127.0.0.1 over its store file, serving on a thread of its own.
class StoreDouble {
 public:
  // ARequestLimit: the longest form body the listener takes (0: the double's own).
  StoreDouble(const QString& ACert, const QString& AKey, const QString& AStore, qint64 ARequestLimit = 0)
      : Service(tmservicedouble::TDoublePortTable()) {
    QString error;
    Opened = Service.Vessels().Open(AStore, error);
    if (ARequestLimit > 0) Service.SetRequestLimit(ARequestLimit);
    Port = Service.Listen(ACert, AKey, 0, error);
    if (Port > 0) Thread = std::thread([this] { Service.Serve(); });
  }
  ~StoreDouble() {
    Service.Stop();
    if (Thread.joinable()) Thread.join();
  }
  tmservicedouble::TServiceDouble Service;
  bool Opened = false;
  int Port = 0;
  std::thread Thread;
};

// Signs in at the service through the session communicator.
class LoopbackCommunication : public ItmSessionCommunication {
 public:
  explicit LoopbackCommunication(TmvCommunicator& ACommunicator) : FCommunicator(ACommunicator) {}
  TtmrSystemInfo GetSystemInfo() const override { return {}; }
  void SetSystemInfo(const TtmrSystemInfo&) override {}
  void SetConnectionTestNetworkOptions(TmvNetworkOptions*) override {}
  TmvCommunicator* SessionCommunicator() const override { return &FCommunicator; }
  TmvCommunicator* SSOIDCommunicator() const override { return &FCommunicator; }
  TmvCommunicator* TestCommunicator() const override { return &FCommunicator; }
  bool CommunicateSession(const TtmrSession&, bool) override { return FCommunicator.SignIn(); }

 private:
  TmvCommunicator& FCommunicator;
};

// The progress log with, beside each call, the vessels the list held then.
class TListProgress : public tmvlstest::TProgressLog {
 public:
  void SetProcessPosition(int AValue) override {
    TProgressLog::SetProcessPosition(AValue);
    Held << (List ? List->VesselCount() : -1);
  }
  void ShowOverMainWindow() override {
    TProgressLog::ShowOverMainWindow();
    Held << (List ? List->VesselCount() : -1);
  }
  void Clear() {
    Calls.clear();
    Held.clear();
  }
  const TmvVLS* List = nullptr;
  // One per "pos" and "show" line of Calls, in order.
  QList<int> Held;
};

class VLSLoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(TmvSystemInfo::GetApplicationDataDir() + QStringLiteral("Mavrel")));
    cert_ = folder_.filePath("double.crt");
    key_ = folder_.filePath("double.key");
    store_ = folder_.filePath("vessel-store.json");
    QString error;
    ASSERT_TRUE(tmservicedouble::MakeCertificate(cert_, key_, error)) << error.toStdString();
    StartDouble();
    communicator_.SignInModel = &signIn_;
    communicator_.SilentMode = true;
    client_.SetCommunicator(&communicator_);
    client_.SetSignInModel(&signIn_);
    client_.SetLoadProgressForm(&progress_);
    progress_.List = &client_;
    session_.SetCommunication(&communication_);
    session_.SetSignInModel(&signIn_);
    session_.SetOnSignIn([this](TtmSession*) { loaded_ = list_.LoadVLSData(); });
    session_.SetOnSignOut([this](TtmSession*) { saved_ = list_.SaveVLSData(); });
    list_.SetVLS(&client_);
    list_.SetSession(&session_);
  }
  // The double over the store file (none: a store in memory alone).
  void StartDouble(bool AStoreFile = true) {
    double_.reset();
    double_ = std::make_unique<StoreDouble>(cert_, key_, AStoreFile ? store_ : QString());
    ASSERT_TRUE(double_->Opened);
    ASSERT_GT(double_->Port, 0);
    const QString settings = QString::fromLatin1(tmBuiltInSettings::kRegistryKey);
    mvRegUtils::RegWriteString(settings, tmBuiltInSettings::AddressValueName(TtmeMakerAddress::maMainHost),
                               QStringLiteral("127.0.0.1:%1").arg(double_->Port));
    mvRegUtils::RegWriteString(settings,
                               tmBuiltInSettings::AddressValueName(TtmeMakerAddress::maServiceCertificates), cert_);
  }
  bool SignInAs(const QString& AUserID) {
    signIn_.SetUserID(AUserID);
    signIn_.SetPassword(QStringLiteral("pw"));
    loaded_ = false;
    return session_.SignIn(true) && loaded_;
  }
  // The load window of a sign-in from a cache of AVessels: shown before the first
  // vessel is read, then in rising per cent of the file as the vessels come, to 100
  // with every vessel read, and put away before the synchronisation shows it again.
  void ExpectTheCacheReadShownAsItGoes(int AVessels) {
    const QStringList& calls = progress_.Calls;
    const qsizetype away = calls.indexOf(QStringLiteral("away"));
    ASSERT_GT(away, 5) << calls.join('|').toStdString();
    EXPECT_EQ(calls.mid(0, 5),
              (QStringList{"title Loading Vessel Files ...", "min 0", "max 100", "pos 0", "show"}));
    // Held[0] is the count at "pos 0", Held[1] at "show".
    ASSERT_EQ(progress_.Held.size(), calls.filter(QRegularExpression("^(pos|show)")).size());
    EXPECT_EQ(progress_.Held.mid(0, 2), (QList<int>{0, 0}));
    QList<int> percents;
    for (qsizetype i = 5; i < away; ++i) {
      ASSERT_TRUE(calls[i].startsWith(QStringLiteral("pos "))) << calls[i].toStdString();
      percents << calls[i].mid(4).toInt();
    }
    const QList<int> held = progress_.Held.mid(2, percents.size());
    ASSERT_FALSE(percents.isEmpty());
    EXPECT_EQ(percents.last(), 100);
    EXPECT_EQ(held.last(), AVessels);
    for (qsizetype i = 1; i < percents.size(); ++i) {
      EXPECT_GT(percents[i], percents[i - 1]) << i;
      EXPECT_GE(held[i], held[i - 1]) << i;
    }
    if (AVessels < 1000) return;
    // About 81 MB of text inflated in pieces of 64 KiB: some 12 pieces to each per
    // cent, so every per cent is told, one after another.
    QList<int> every;
    for (int percent = 1; percent <= 100; ++percent) every << percent;
    EXPECT_EQ(percents, every);
    // The vessels are alike, so the share of the file consumed is the share of the
    // vessels read, give or take the piece being read (64 KiB, about 24 vessels, 0.08
    // per cent) and the first vessels, which compress worse: within a point.
    for (qsizetype i = 0; i < percents.size(); ++i)
      EXPECT_NEAR(100.0 * held[i] / AVessels, percents[i], 1.0) << percents[i] << "% with " << held[i];
  }
  QStringList Names() {
    QStringList names;
    for (int i = 0; i < client_.VesselCount(); ++i) names << client_.GetVesselByIndex(i)->MV;
    return names;
  }

  tmtest::ScopedHome home_;
  QTemporaryDir folder_;
  QString cert_, key_, store_;
  std::unique_ptr<StoreDouble> double_;
  TmvSignIn signIn_;
  TmvCommunicator communicator_;
  LoopbackCommunication communication_{communicator_};
  TListProgress progress_;
  TmvVLS client_;
  TtmSession session_;
  TtmVLS list_;
  bool loaded_ = false;
  bool saved_ = false;
};

// ctest runs each suite as one entry: the tests that move tens of megabytes through
// the sanitized build run in suites of their own, so that each entry keeps room under
// its time-out (and two of them can run side by side).
class VLSLoopbackLargeListTest : public VLSLoopbackTest {};
class VLSLoopbackLargeReplyTest : public VLSLoopbackTest {};
class VLSLoopbackLargeCacheTest : public VLSLoopbackTest {};

// Full vessels (every particular set) of the user at the double, "VESSEL 1" to
// "VESSEL <ACount>", DWT 30,000 each, otherwise the same: one document made and
// its name put in for each (making one document per vessel takes most of a minute
// in the sanitized build at thirty thousand).
void StoreFullVessels(tmservicedouble::TServiceDouble& ADouble, const QString& AUserID, int ACount) {
  // The document keeps a vessel's texts in Base64.
  const auto stored = [](const QString& AText) { return QString::fromLatin1(AText.toUtf8().toBase64()); };
  const QString mark = QStringLiteral("VESSEL-NAME-MARK");
  TmvVesselData vessel = tmvesseltest::FullVessel(1);
  vessel.MV = mark;
  vessel.DWT = 30000;
  const QString document = TmvVLS::VesselDataToXML(vessel);
  ASSERT_EQ(document.count(stored(mark)), 1) << document.toStdString();
  QList<QPair<QString, QString>> vessels;
  vessels.reserve(ACount);
  for (int i = 1; i <= ACount; ++i) {
    const QString name = QStringLiteral("VESSEL %1").arg(i);
    vessels.append({name, QString(document).replace(stored(mark), stored(name))});
  }
  ADouble.Vessels().AddVessels(AUserID, vessels);
}

// Vessel ANumber as StoreFullVessels stored it for AUserID, whole: its name, its
// user, its DWT and its last particulars.
void ExpectStoredFullVessel(const TmvVesselData& AVessel, int ANumber, const QString& AUserID) {
  EXPECT_EQ(AVessel.MV, QStringLiteral("VESSEL %1").arg(ANumber));
  EXPECT_EQ(AVessel.UserID, AUserID);
  EXPECT_EQ(AVessel.DWT, 30000);
  const TmvVesselData full = tmvesseltest::FullVessel();
  EXPECT_EQ(AVessel.GearDesc, full.GearDesc);
  EXPECT_EQ(AVessel.Remark, full.Remark);
}

TEST_F(VLSLoopbackTest, AVesselIsKeptPerUserInTheCacheAndInTheDoublesStore) {
  tmvlstest::TRecordingUI ui;
  ASSERT_TRUE(SignInAs("captain.a"));
  EXPECT_TRUE(Names().isEmpty());
  TmvVesselData vessel = tmvlstest::Vessel(0, "SEA BREEZE", false, QString());
  vessel.DWT = 61200;
  ASSERT_TRUE(list_.AddToServer(vessel, true));
  ASSERT_EQ(Names(), QStringList{"SEA BREEZE"});
  const int id = client_.GetVesselByIndex(0)->ID;
  EXPECT_GT(id, 0);

  // Signing out writes the cache; signing in again reads it, and the service has
  // nothing newer: the list is the cache's and unchanged.
  const QString cache = TmvVLS::VesselFileName(QStringLiteral("captain.a"));
  ASSERT_TRUE(session_.SignOut());
  EXPECT_TRUE(saved_);
  ASSERT_TRUE(QFile::exists(cache));
  progress_.Clear();
  ASSERT_TRUE(SignInAs("captain.a"));
  EXPECT_EQ(Names(), QStringList{"SEA BREEZE"});
  EXPECT_EQ(client_.GetVesselByIndex(0)->ID, id);
  EXPECT_EQ(client_.GetVesselByIndex(0)->DWT, 61200);
  EXPECT_FALSE(client_.ChangeVesselInfo());
  // The cache read in per cent of the file, then none from the service.
  EXPECT_EQ(progress_.Calls.mid(0, 7), (QStringList{"title Loading Vessel Files ...", "min 0", "max 100", "pos 0",
                                                     "show", "pos 100", "away"}));
  EXPECT_TRUE(progress_.Calls.contains("max 0"));
  const QDateTime written = QFileInfo(cache).lastModified();
  ASSERT_TRUE(session_.SignOut());
  EXPECT_FALSE(saved_);  // nothing changed, a cache exists
  EXPECT_EQ(QFileInfo(cache).lastModified(), written);

  // Another user sees none of it.
  ASSERT_TRUE(SignInAs("captain.b"));
  EXPECT_TRUE(Names().isEmpty());
  ASSERT_TRUE(session_.SignOut());

  // Restarted on the same store, the double still holds the vessel: without the
  // cache the list comes from the service alone.
  StartDouble();
  ASSERT_TRUE(QFile::remove(cache));
  ASSERT_TRUE(SignInAs("captain.a"));
  EXPECT_EQ(Names(), QStringList{"SEA BREEZE"});
  EXPECT_EQ(client_.GetVesselByIndex(0)->ID, id);
  EXPECT_TRUE(ui.Boxes.isEmpty()) << ui.Texts().join('|').toStdString();
}

TEST_F(VLSLoopbackTest, TheShareLinksPageLinksTheVesselsOfItsCode) {
  tmvlstest::TRecordingUI ui;
  ASSERT_TRUE(SignInAs("captain.a"));
  ASSERT_TRUE(list_.AddToServer(tmvlstest::Vessel(0, "SHARED ONE", false, QString()), true));
  const QString code = client_.ShareVesselForEMail(1);
  ASSERT_FALSE(code.isEmpty());
  const QString page = QStringLiteral("https://127.0.0.1:%1/myaccount/linkvoyage?code=%2").arg(double_->Port).arg(code);
  EXPECT_TRUE(communicator_.Get(page).contains("name=\"userid\""));
  communicator_.Reset();
  communicator_.AddFormVar("code", code);
  communicator_.AddFormVar("userid", "captain.b");
  EXPECT_TRUE(communicator_.Post(page.left(page.indexOf('?'))).contains("captain.b"));
  _VESSEL_SHARED_USER_ARRAY users;
  ASSERT_TRUE(client_.GetSharedVesselUsers(users));
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].userID, "captain.b");
  EXPECT_EQ(users[0].grant, "RW");
  ASSERT_TRUE(session_.SignOut());

  ASSERT_TRUE(SignInAs("captain.b"));
  ASSERT_EQ(Names(), QStringList{"SHARED ONE"});
  const TmvVesselData shared = *client_.GetVesselByIndex(0);
  EXPECT_TRUE(shared.Linked);
  EXPECT_EQ(shared.Grant, "RW");
  EXPECT_EQ(shared.UserID, "captain.a");
  // An unknown code has no page.
  EXPECT_THROW(communicator_.Get(page.left(page.indexOf('=') + 1) + "NOPE"), TmvTransportError);
}

// Ten thousand vessels with every particular set: the reply of a first sign-in
// without a cache (about 3.6 KB a chart, 36 MB) is past the caps of the distance
// service's replies (16 MiB inflated, 16 Mi characters) and is read whole; its text
// is let go of once read.
TEST_F(VLSLoopbackLargeListTest, TenThousandFullVesselsComeInOneReplyAtAFirstSignInWithoutACache) {
  constexpr int kVessels = 10000;
  StartDouble(false);
  for (int i = 1; i <= kVessels; ++i) {
    TmvVesselData vessel = tmvesseltest::FullVessel(i);
    vessel.MV = QStringLiteral("VESSEL %1").arg(i);
    vessel.DWT = 30000 + i;
    double_->Service.Vessels().AddVessel(QStringLiteral("captain.a"), vessel.MV, TmvVLS::VesselDataToXML(vessel));
  }
  tmvlstest::TRecordingUI ui;
  ASSERT_FALSE(QFile::exists(TmvVLS::VesselFileName(QStringLiteral("captain.a"))));
  ASSERT_TRUE(SignInAs("captain.a"));
  EXPECT_TRUE(ui.Boxes.isEmpty()) << ui.Texts().join('|').toStdString();
  EXPECT_TRUE(client_.ResponseString().isEmpty());
  ASSERT_EQ(client_.VesselCount(), kVessels);
  const TmvVesselData& first = *client_.GetVesselByIndex(0);
  const TmvVesselData& last = *client_.GetVesselByIndex(kVessels - 1);
  EXPECT_EQ(first.MV, "VESSEL 1");
  EXPECT_EQ(last.MV, "VESSEL 10000");
  EXPECT_EQ(last.DWT, 40000);
  EXPECT_EQ(last.UserID, "captain.a");
  EXPECT_FALSE(last.Linked);
  // The last document whole: its last particulars.
  const TmvVesselData full = tmvesseltest::FullVessel();
  EXPECT_EQ(last.GearDesc, full.GearDesc);
  EXPECT_EQ(last.HatchCoverStrength, full.HatchCoverStrength);
  EXPECT_EQ(last.Remark, full.Remark);
  EXPECT_TRUE(client_.ChangeVesselInfo());
}

// The synchronisation of the largest list the program keeps: the request the client
// builds for 50,000 vessels, each listed with its id and modification time, is one
// form body far past the 8 KiB the double's server library takes by default (before,
// the double answered it 413, and nothing was synchronised). The double holds none of
// the vessels and answers every one as deleted.
TEST_F(VLSLoopbackLargeListTest, TheDoubleTakesTheSynchronisationOfTheLargestList) {
  constexpr int kVessels = tmBoundedInput::kMaxVesselListVessels;
  tmvlstest::TRecordingUI ui;
  ASSERT_TRUE(SignInAs("captain.a"));
  _VESSEL_RECORD_ARRAY local(kVessels);
  for (int i = 0; i < kVessels; ++i) {
    local[std::size_t(i)].ID = i + 1;
    // Times hours apart, as a list edited over years has them.
    local[std::size_t(i)].Modified = tmDateTime::UnixToDateTime(1500000000 + qint64(i) * 7919);
  }
  communicator_.SilentMode = false;
  _VESSEL_RECORD_ARRAY result;
  QStringList users;
  QStringList grants;
  ASSERT_TRUE(client_.GetMyModifiedVessel(local, &users, result, &grants)) << ui.Texts().join('|').toStdString();
  EXPECT_EQ(client_.ResponseCode(), 100);
  ASSERT_EQ(result.size(), std::size_t(kVessels));
  int i = 0;
  const auto answered = std::count_if(result.begin(), result.end(), [&i](const _VESSEL_RECORD& ARecord) {
    return ARecord.ID == ++i && ARecord.Deleted && !ARecord.Linked;
  });
  EXPECT_EQ(answered, kVessels);
  EXPECT_TRUE(users.isEmpty());
  EXPECT_TRUE(ui.Boxes.isEmpty()) << ui.Texts().join('|').toStdString();
}

// The largest request the program may send carries each of the 50,000 vessels with
// its document. Its text is within the vessel-list reply's inflate cap and its
// envelope within that reply's envelope limit, 420,597,000 bytes; URL-encoded, each
// character takes at most 3 bytes, and 1,024 are left for the other fields:
// 3 x 420,597,000 + 1,024 = 1,261,792,024 bytes, the double's limit unless one is
// set. The listener takes a body as long as its limit and answers one byte more with
// 413, whether the body's length is announced (the library refuses it, reading it
// through) or it comes in chunks (the listener stops at the limit). The refusal is
// shown here at a limit of 64 KiB; bench_vessellist streams the real figure past the
// double's own limit (BM_DoubleRefusesABodyPastTheLargestRequest).
TEST_F(VLSLoopbackTest, TheDoubleRefusesABodyPastTheLargestRequest) {
  EXPECT_EQ(tmservicedouble::TServiceDouble::MaxRequestBytes(), 1261792024);
  EXPECT_EQ(double_->Service.RequestLimit(), 1261792024);
  constexpr qint64 kLimit = 64 * 1024;
  const StoreDouble limited(cert_, key_, QString(), kLimit);
  ASSERT_GT(limited.Port, 0);
  httplib::SSLClient client("127.0.0.1", limited.Port);
  client.set_ca_cert_path(cert_.toLocal8Bit().constData());
  const std::string chunk(4096, 'A');
  for (const bool announced : {true, false}) {
    for (const qint64 length : {kLimit, kLimit + 1}) {
      SCOPED_TRACE((announced ? "announced " : "chunked ") + std::to_string(length));
      std::size_t sent = 0;
      const auto write = [&](std::size_t ALength, httplib::DataSink& ASink) {
        const std::size_t part = std::min({ALength, chunk.size(), std::size_t(length) - sent});
        sent += part;
        if (!ASink.write(chunk.data(), part)) return false;
        if (!announced && sent == std::size_t(length)) ASink.done();
        return true;
      };
      const httplib::Result answer =
          announced ? client.Post(
                          "/MLSystem/Listener", std::size_t(length),
                          [&](std::size_t, std::size_t ALength, httplib::DataSink& ASink) {
                            return write(ALength, ASink);
                          },
                          "application/x-www-form-urlencoded")
                    : client.Post(
                          "/MLSystem/Listener",
                          [&](std::size_t, httplib::DataSink& ASink) { return write(chunk.size(), ASink); },
                          "application/x-www-form-urlencoded");
      ASSERT_TRUE(answer) << httplib::to_string(answer.error());
      EXPECT_EQ(answer->status, length > kLimit ? 413 : 200);
      if (length > kLimit) continue;
      // A body within the limit is read whole: it holds no request, which the double
      // answers (enciphered) with code 210.
      QString plain;
      ASSERT_TRUE(TmvCommunicator::UnwrapReply(QByteArray::fromStdString(answer->body), plain));
      EXPECT_TRUE(plain.contains("code=\"210\"")) << plain.toStdString();
    }
  }
}

// What the program accepts from the service it writes and reads back: a first
// sign-in without a cache brings the list in one reply, signing out writes it to the
// cache, and signing in again reads the cache (the service has nothing newer); the
// load window came in its marquee mode before the reply, in per cent as the reply
// (of a known length) arrived, and in per cent of the file as the cache was read.
TEST_F(VLSLoopbackTest, AListFromTheServiceIsWrittenToTheCacheAndReadBack) {
  const QString user = QStringLiteral("owner1");
  StartDouble(false);
  StoreFullVessels(double_->Service, user, 1);
  const QString cache = TmvVLS::VesselFileName(user);
  ASSERT_FALSE(QFile::exists(cache));
  tmvlstest::TRecordingUI ui;
  const auto check = [&] {
    ASSERT_EQ(client_.VesselCount(), 1);
    ExpectStoredFullVessel(*client_.GetVesselByIndex(0), 1, user);
  };
  progress_.Calls.clear();
  ASSERT_TRUE(SignInAs(user));
  check();
  const qsizetype marquee = progress_.Calls.indexOf(QStringLiteral("marquee on"));
  ASSERT_GE(marquee, 0) << progress_.Calls.join('|').toStdString();
  EXPECT_EQ(progress_.Calls.indexOf(QStringLiteral("show")), marquee + 1);
  EXPECT_GT(progress_.Calls.indexOf(QStringLiteral("max 100")), marquee);
  EXPECT_TRUE(progress_.Calls.contains(QStringLiteral("pos 100")));
  EXPECT_EQ(progress_.Calls.last(), QStringLiteral("away"));
  EXPECT_TRUE(client_.ResponseString().isEmpty());
  ASSERT_TRUE(session_.SignOut());
  EXPECT_TRUE(saved_);
  ASSERT_TRUE(QFile::exists(cache));
  progress_.Clear();
  ASSERT_TRUE(SignInAs(user));
  check();
  // Read from the cache: the service had nothing to add.
  EXPECT_FALSE(client_.ChangeVesselInfo());
  ExpectTheCacheReadShownAsItGoes(1);
  EXPECT_TRUE(ui.Boxes.isEmpty()) << ui.Texts().join('|').toStdString();
  ASSERT_TRUE(session_.SignOut());
}

// 24,000 vessels with every particular set come from the service at a first
// sign-in without a cache: one reply of about 81 MB (some 3.4 KB a chart), past the
// 64 MiB an earlier program read, read whole, and its text let go of once read.
TEST_F(VLSLoopbackLargeReplyTest, FullVesselsComeInOneReplyPastTheEarlierCap) {
  constexpr int kVessels = 24000;
  const QString user = QStringLiteral("owner24000");
  StartDouble(false);
  StoreFullVessels(double_->Service, user, kVessels);
  ASSERT_FALSE(QFile::exists(TmvVLS::VesselFileName(user)));
  // The double enciphers a reply of about 81 MB: in a sanitized build on a busy
  // machine that takes longer than the transfer's minute.
  communicator_.Transport.Options.TimeoutSeconds = 900;
  tmvlstest::TRecordingUI ui;
  ASSERT_TRUE(SignInAs(user));
  EXPECT_TRUE(ui.Boxes.isEmpty()) << ui.Texts().join('|').toStdString();
  EXPECT_TRUE(client_.ResponseString().isEmpty());
  ASSERT_EQ(client_.VesselCount(), kVessels);
  // The last document whole, to its last particulars.
  ExpectStoredFullVessel(*client_.GetVesselByIndex(kVessels - 1), kVessels, user);
  EXPECT_TRUE(client_.ChangeVesselInfo());
}

// A list of thirty thousand vessels with every particular set is written to the
// cache and read back whole: about 81 MB of text in 5.8 million nodes, past the
// 64 MiB and 4,000,000 nodes an earlier program read, with the load window shown
// before the first vessel is read and then in every per cent of the file.
TEST_F(VLSLoopbackLargeCacheTest, ThirtyThousandFullVesselsAreWrittenToTheCacheAndReadBack) {
  constexpr int kVessels = 30000;
  for (int i = 1; i <= kVessels; ++i) {
    TmvVesselData vessel = tmvesseltest::FullVessel(i);
    vessel.MV = QStringLiteral("VESSEL %1").arg(i);
    vessel.DWT = 30000 + i;
    client_.AddVessel(vessel);
  }
  const QString cache = folder_.filePath(QStringLiteral("large.vl1"));
  tmvlstest::TRecordingUI ui;
  ASSERT_TRUE(client_.SaveToVesselFileToLocal(cache));
  EXPECT_GT(QFileInfo(cache).size(), 0);
  progress_.Clear();
  ASSERT_TRUE(client_.LoadFromVesselFile(cache));
  ASSERT_EQ(client_.VesselCount(), kVessels);
  const TmvVesselData& last = *client_.GetVesselByIndex(kVessels - 1);
  EXPECT_EQ(last.MV, QStringLiteral("VESSEL 30000"));
  EXPECT_EQ(last.DWT, 60000);
  const TmvVesselData full = tmvesseltest::FullVessel();
  EXPECT_EQ(last.GearDesc, full.GearDesc);
  EXPECT_EQ(last.Remark, full.Remark);
  ExpectTheCacheReadShownAsItGoes(kVessels);
  EXPECT_TRUE(ui.Boxes.isEmpty()) << ui.Texts().join('|').toStdString();
}

}  // namespace
