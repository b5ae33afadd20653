// A vessel-list request whose transfer fails, or whose reply is empty, through the
// real communicator against a loopback peer: the operation answers its failure, the
// list and the records stay as they were, the log keeps the transport's reason, and
// the user is shown "Bad internet connection. Transferred files have been damaged."
// once, or nothing when the communicator is silent. The sign-in and the distance
// request over the same communicator show nothing for it. The vessel manager's
// commands that reload the list after their request (Delete All, the import of old
// vessel files) are one user action: told once too, also when the reload's reply is
// then damaged.

#include "tmLoggedWarnings.h"
#include "tmScriptedModalBackend.h"
#include "tmVLSTestSupport.h"
#include "tmVesselSamples.h"

#include "common/system/mvRegUtils.h"
#include "common/system/mvSystemInfo.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/crypto/mvAES256.h"
#include "online/route/mvDistanceService.h"
#include "vessellist/widgets/mvVLSManager.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using tmBuiltInSettings::TtmeMakerAddress;
using tmvlstest::TRecordingUI;
using tmvlstest::Vessel;

// A listener on 127.0.0.1 over HTTPS that answers every request with the status and
// an empty body, serving on a thread of its own; stopped, its port refuses
// connections. Given answers (status and body), it gives them to the requests in
// turn, the last one to every later request.
class FailingListener {
 public:
  using TAnswer = std::pair<int, std::string>;
  FailingListener(const QString& ACert, const QString& AKey, int AStatus)
      : FailingListener(ACert, AKey, std::vector<TAnswer>{{AStatus, std::string()}}) {}
  FailingListener(const QString& ACert, const QString& AKey, std::vector<TAnswer> AAnswers)
      : FServer(ACert.toLocal8Bit().constData(), AKey.toLocal8Bit().constData()), FAnswers(std::move(AAnswers)) {
    FServer.Post("/MLSystem/Listener", [this](const httplib::Request&, httplib::Response& res) {
      const TAnswer& answer = FAnswers[std::min<std::size_t>(FAsked++, FAnswers.size() - 1)];
      res.status = answer.first;
      res.set_content(answer.second, "text/plain");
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
  std::vector<TAnswer> FAnswers;
  std::atomic<std::size_t> FAsked{0};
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

  // The vessel manager over the client, for one command: Delete All answered Yes, or
  // the import of an old vessel file (IMPORTED ONE) chosen in the file dialog.
  // True when the boxes and dialogs of the window are as a failed upload leaves
  // them (no "Uploading vessel data completed.").
  bool DeleteAll() {
    tmtest::ScriptedModalBackend boxes;
    TVLSManagerForm form;
    form.SetVLS(&client_);
    form.SetSignIn(&signIn_);
    boxes.ThenPress("Yes");
    form.DeleteAllVessels();
    return boxes.Shown == QStringList{"All Vessel Data will be deleted. Do you wish to continue?"};
  }
  bool Import() {
    const QString file = folder_.filePath("imported.vsl");
    if (!QFile::exists(file) && !tmvesseltest::WriteOldVesselFile(file, "IMPORTED ONE")) return false;
    tmtest::ScriptedModalBackend boxes;
    TVLSManagerForm form;
    form.SetVLS(&client_);
    form.SetSignIn(&signIn_);
    boxes.Then([&](QDialog& ADialog) {
      auto& dialog = dynamic_cast<QFileDialog&>(ADialog);
      dialog.setDirectory(folder_.path());
      dialog.selectFile(file);
      static_cast<QDialog&>(dialog).accept();
      return dialog.result();
    });
    form.ImportVesselFiles();
    return boxes.Shown == QStringList{"Load Vessel List"};
  }

  tmtest::ScopedHome home_;
  QTemporaryDir folder_;
  QString cert_, key_;
  TmvSignIn signIn_;
  TmvCommunicator communicator_;
  TmvVLS client_;
};

// The list as "<id> <name> own|linked" entries. A name no other test of this
// folder gives a function: in a unity batch another file's closer overload
// would take the calls.
QString ListedVessels(const TmvVLS& AList) {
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
       [&](TmvVLS& AList) { return AList.LoadFromServerForVesselList() && ListedVessels(AList) == listed; }},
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
      // The request, then the reload: one action of the user.
      {"Delete All", [&](TmvVLS&) { return DeleteAll(); }},
      {"import", [&](TmvVLS&) { return Import(); }},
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
        EXPECT_EQ(ListedVessels(client_), listed);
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

// Within one action, a failed transfer and then a reply that cannot be unwrapped
// (the communicator's own telling) or read (the list's) are told once; the next
// action tells its failure again.
TEST_F(VLSTransferFailure, AFailedTransferAndThenADamagedReplyAreToldOnceInOneAction) {
  const std::string notXml = TmvAES256().Encrypt_AES256(QStringLiteral("no reply"), true).toStdString();
  struct Case {
    const char* Name;
    std::string Reload;  // the body that answers the reload
  };
  const Case cases[] = {{"no envelope", "not an envelope"}, {"no XML", notXml}};
  for (const Case& c : cases) {
    for (const bool import : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (import ? ", import" : ", Delete All"));
      FailingListener listener(cert_, key_, {{500, std::string()}, {200, c.Reload}});
      ASSERT_GT(listener.Port, 0);
      UsePort(listener.Port);
      client_.ClearVesselList();
      client_.AddVessel(Vessel(1, "ONE"));
      TRecordingUI ui;
      EXPECT_TRUE(import ? Import() : DeleteAll());
      EXPECT_EQ(ui.Texts(), QStringList{tmvlstest::kDamaged});
      EXPECT_EQ(ListedVessels(client_), "1 ONE own");
      // The next action is told again (the reload answers False only for a reply
      // that cannot be read).
      EXPECT_EQ(client_.LoadFromServerForVesselList(), c.Reload != notXml);
      EXPECT_EQ(ui.Texts(), (QStringList{tmvlstest::kDamaged, tmvlstest::kDamaged}));
    }
  }
}
