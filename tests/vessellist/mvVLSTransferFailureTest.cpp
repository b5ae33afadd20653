// A vessel-list request whose transfer fails, or whose reply is empty, through the
// real communicator against a loopback peer: the operation answers its failure, the
// list and the records stay as they were, the log keeps the transport's reason, and
// the user is shown "Bad internet connection. Transferred files have been damaged."
// once, or nothing when the communicator is silent. The sign-in and the distance
// request over the same communicator show nothing for it.

#include "tmLoggedWarnings.h"
#include "tmVLSTestSupport.h"

#include "common/system/mvRegUtils.h"
#include "common/system/mvSystemInfo.h"
#include "common/system/tmBuiltInSettings.h"
#include "online/route/mvDistanceService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <thread>

namespace {

using tmBuiltInSettings::TtmeMakerAddress;
using tmvlstest::TRecordingUI;
using tmvlstest::Vessel;

// A listener on 127.0.0.1 over HTTPS that answers every request with the status and
// body given, serving on a thread of its own; stopped, its port refuses connections.
class FailingListener {
 public:
  FailingListener(const QString& ACert, const QString& AKey, int AStatus)
      : FServer(ACert.toLocal8Bit().constData(), AKey.toLocal8Bit().constData()) {
    FServer.Post("/MLSystem/Listener", [AStatus](const httplib::Request&, httplib::Response& res) {
      res.status = AStatus;
      res.set_content("", "text/plain");
    });
    Port = FServer.bind_to_any_port("127.0.0.1");
    if (Port <= 0) return;
    FThread = std::thread([this] { FServer.listen_after_bind(); });
    // Stopped before it runs, the server would never stop.
    while (!FServer.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FailingListener() { Stop(); }
  void Stop() {
    FServer.stop();
    if (FThread.joinable()) FThread.join();
  }
  int Port = 0;

 private:
  httplib::SSLServer FServer;
  std::thread FThread;
};

class VLSTransferFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    cert_ = folder_.filePath("peer.crt");
    key_ = folder_.filePath("peer.key");
    QString error;
    ASSERT_TRUE(tmservicedouble::MakeCertificate(cert_, key_, error)) << error.toStdString();
    mvRegUtils::RegWriteString(QString::fromLatin1(tmBuiltInSettings::kRegistryKey),
                               tmBuiltInSettings::AddressValueName(TtmeMakerAddress::maServiceCertificates), cert_);
    signIn_.SetUserID(QStringLiteral("hana"));
    signIn_.SetSessionID(QStringLiteral("S-1"));
    signIn_.SetConnected(true);
    communicator_.SignInModel = &signIn_;
    communicator_.PRODUCT_CODE = QStringLiteral("TY");
    communicator_.Transport.Options.TimeoutSeconds = 30;
    client_.SetCommunicator(&communicator_);
    client_.SetSignInModel(&signIn_);
  }
  void UsePort(int APort) {
    mvRegUtils::RegWriteString(QString::fromLatin1(tmBuiltInSettings::kRegistryKey),
                               tmBuiltInSettings::AddressValueName(TtmeMakerAddress::maMainHost),
                               QStringLiteral("127.0.0.1:%1").arg(APort));
  }

  tmtest::ScopedHome home_;
  QTemporaryDir folder_;
  QString cert_, key_;
  TmvSignIn signIn_;
  TmvCommunicator communicator_;
  TmvVLS client_;
};

QString Describe(const TmvVLS& AList) {
  QStringList entries;
  for (int i = 0; i < AList.VesselCount(); ++i) {
    const TmvVesselData& v = *AList.GetVesselByIndex(i);
    entries << QStringLiteral("%1 %2 %3").arg(v.ID).arg(v.MV, v.Linked ? "linked" : "own");
  }
  return entries.join(QStringLiteral(", "));
}

TEST_F(VLSTransferFailure, EachOperationTellsItOnceUnlessSilentAndChangesNothing) {
  FailingListener refusing(cert_, key_, 200);
  ASSERT_GT(refusing.Port, 0);
  refusing.Stop();  // its port now refuses connections
  FailingListener tooLarge(cert_, key_, 413);
  FailingListener empty(cert_, key_, 200);
  ASSERT_GT(tooLarge.Port, 0);
  ASSERT_GT(empty.Port, 0);
  struct Peer {
    const char* Name;
    int Port;
    const char* Reason;  // how the log names the failure
  };
  const Peer peers[] = {
      {"refused connection", refusing.Port, "The server cannot be reached"},
      {"HTTP 413", tooLarge.Port, "The server answered 413."},
      {"empty reply", empty.Port, "The service sent an empty reply."},
  };
  // Each operation against the failing peer: its result, and whether what it works
  // on is as it was.
  struct Operation {
    const char* Name;
    std::function<bool(TmvVLS&)> Run;
    bool Told = true;  // a vessel-list operation tells it; the sign-in and distances do not
  };
  const QString listed = QStringLiteral("1 ONE own, 2 TWO linked");
  const _VESSEL_RECORD_ARRAY records{tmvlstest::Record(Vessel(1, "ONE")), tmvlstest::Record(Vessel(2, "TWO", true))};
  const _VESSEL_SHARED_USER_ARRAY users{{"crew1", "Crew One", "crew1@x.example", "R"}};
  const Operation operations[] = {
      // The synchronisation answers True whatever the transfer did; the list stays.
      {"synchronisation",
       [&](TmvVLS& AList) { return AList.LoadFromServerForVesselList() && Describe(AList) == listed; }},
      {"modify vessels",
       [&](TmvVLS& AList) {
         _VESSEL_RECORD_ARRAY sent = records;
         return !AList.ModifyVesselToServer(sent, true) && sent == records;
       }},
      {"shared users",
       [&](TmvVLS& AList) {
         _VESSEL_SHARED_USER_ARRAY held = users;
         return !AList.GetSharedVesselUsers(held) && held == users;
       }},
      {"share link", [&](TmvVLS& AList) { return AList.ShareVesselForEMail(0).isEmpty(); }},
      {"sign-in", [&](TmvVLS&) { return !communicator_.SignIn() && signIn_.SessionID() == "S-1"; }, false},
      {"distance",
       [&](TmvVLS&) {
         TDistanceData legs;
         int code = 7;
         QString message;
         return !communicator_.GetDistance({"HAMBURG", "KIEL"}, legs, "", 0, 2, code, message, false, "NONE", false,
                                           false, 0, false, false) &&
                code == 7 && legs.Count() == 0;
       },
       false},
  };
  for (const Peer& peer : peers) {
    UsePort(peer.Port);
    for (const Operation& operation : operations) {
      for (const bool silent : {false, true}) {
        SCOPED_TRACE(QStringLiteral("%1, %2, %3").arg(peer.Name, operation.Name, silent ? "silent" : "loud").toStdString());
        client_.ClearVesselList();
        client_.AddVessel(Vessel(1, "ONE"));
        client_.AddVessel(Vessel(2, "TWO", true));
        client_.SetChangeVesselInfo(false);
        communicator_.SilentMode = silent;
        TRecordingUI ui;
        bool asExpected = false;
        const QStringList warnings = tmtest::LoggedWarnings([&] { asExpected = operation.Run(client_); });
        EXPECT_TRUE(asExpected);
        EXPECT_EQ(Describe(client_), listed);
        EXPECT_FALSE(client_.ChangeVesselInfo());
        EXPECT_EQ(ui.Texts(), silent || !operation.Told ? QStringList() : QStringList{tmvlstest::kDamaged});
        EXPECT_EQ(ui.SignInDialogs, 0);
        EXPECT_TRUE(signIn_.Connected());
        EXPECT_TRUE(communicator_.LastFailure().startsWith(QLatin1String(peer.Reason)))
            << communicator_.LastFailure().toStdString();
        if (operation.Told) {
          EXPECT_TRUE(warnings.join('\n').contains(QLatin1String(peer.Reason))) << warnings.join('\n').toStdString();
        }
      }
    }
  }
}

}  // namespace
