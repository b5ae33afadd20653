#pragma once

// Shared pieces of the browser, notice and report tests: the communication
// component, session and vessel list a page opener asks, a modal backend that
// runs the single-sign-on wait (and records every box), and a loopback web site
// over HTTPS that the run's settings name as the maker's web site.

#include "common/system/mvRegUtils.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/types/mvTypesForGEO.h"
#include "common/widgets/tmModalProcessor.h"
#include "online/network/mvCommunicator.h"
#include "shell/modules/tmShellInterfaces.h"
#include "shell/tmProgressBar.h"
#include "tmDoubleService.h"
#include "tmFakeSession.h"
#include "tmScriptedModalBackend.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

namespace tmwebtest {

// The communication component: a scripted single-sign-on id, the program's
// identity, and a session communicator of its own.
class WebCommunication : public ItmShellCommunication {
 public:
  WebCommunication() {
    Info.ProductCode = QStringLiteral("TY");
    Info.VersionInfo.FileVersion = QStringLiteral("3.2.1.8");
    Info.VersionInfo.ProductName = QStringLiteral("Mavrel Tallymar");
    Communicator.CommunicateInfo = &Settings;
    Communicator.PRODUCT_CODE = Info.ProductCode;
    Communicator.PRODUCT_BUILD = Info.VersionInfo.FileVersion;
  }
  bool CommunicateDistance(TtmDistanceObject*, const QStringList&, TtmeRouteType, bool, const TtmrCanal&, bool,
                           double) override {
    return false;
  }
  QString GetSSOID() override {
    ++SSOIDCalls;
    return SSOID;
  }
  TtmrSystemInfo GetSystemInfo() const override { return Info; }
  void SetSystemInfo(const TtmrSystemInfo& AInfo) override { Info = AInfo; }
  void SetConnectionTestNetworkOptions(TmvNetworkOptions*) override {}
  TmvCommunicator* SessionCommunicator() const override { return &Communicator; }
  TmvCommunicator* SSOIDCommunicator() const override { return &Communicator; }
  TmvCommunicator* TestCommunicator() const override { return nullptr; }
  bool CommunicateSession(const TtmrSession&, bool) override { return true; }
  void SetCommunicators(TmvCommunicator*, TmvCommunicator*, TmvCommunicator*) override {}
  bool NetworkTest() override { return true; }
  void SetOnNetworkError(const std::function<void()>&) override {}

  QString SSOID = QStringLiteral("SSO-1");
  int SSOIDCalls = 0;
  TtmrSystemInfo Info;
  TmvCommunicateInfo Settings;
  mutable TmvCommunicator Communicator;
};

using WebSession = tmtest::FakeSession;

class WebVesselList : public ItmVLS {
 public:
  TmvVesselData GetVessel(int AVesselID, bool) override { return AVesselID == Vessel.ID ? Vessel : TmvVesselData(); }
  TmvVesselData Vessel;
};

// Runs the single-sign-on wait's procedure as the modal loop would (counting
// the waits) and the progress window for real; every other dialog goes to the
// scripted steps.
class WaitingBackend : public tmtest::ScriptedModalBackend {
 public:
  int ExecModal(QDialog& ADialog) override {
    if (auto* wait = dynamic_cast<TtmDummyForm*>(&ADialog)) {
      ++Waits;
      wait->RunProcedure();
      return wait->result();
    }
    if (qobject_cast<TtmProgressBarForm*>(&ADialog)) return TtmExecModalBackend().ExecModal(ADialog);
    return ScriptedModalBackend::ExecModal(ADialog);
  }
  int Waits = 0;
};

// Points the settings' maker hosts and web site at 127.0.0.1:APort and trusts
// the certificate file.
inline void PointMakerAt(int APort, const QString& ACertFile) {
  using tmBuiltInSettings::TtmeMakerAddress;
  const QString settings = QString::fromLatin1(tmBuiltInSettings::kRegistryKey);
  const QString host = QStringLiteral("127.0.0.1:%1").arg(APort);
  mvRegUtils::RegWriteString(settings, tmBuiltInSettings::AddressValueName(TtmeMakerAddress::maMainHost), host);
  mvRegUtils::RegWriteString(settings, tmBuiltInSettings::AddressValueName(TtmeMakerAddress::maWebSite),
                             QStringLiteral("https://") + host);
  mvRegUtils::RegWriteString(settings, tmBuiltInSettings::AddressValueName(TtmeMakerAddress::maServiceCertificates),
                             ACertFile);
}

// The maker's web site on 127.0.0.1 over HTTPS: every GET and POST gets the next
// scripted answer (then DefaultStatus and DefaultBody); each request's path with
// its query and its form fields are kept.
class WebPeer {
 public:
  struct Request {
    QString Target;
    QMap<QString, QString> Fields;
  };

  WebPeer() {
    CertFile = dir_.filePath(QStringLiteral("peer.crt"));
    const QString key = dir_.filePath(QStringLiteral("peer.key"));
    QString error;
    EXPECT_TRUE(tmservicedouble::MakeCertificate(CertFile, key, error)) << error.toStdString();
    server_ = std::make_unique<httplib::SSLServer>(CertFile.toLocal8Bit().constData(), key.toLocal8Bit().constData());
    const auto answer = [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex_);
      Request seen;
      seen.Target = QString::fromStdString(req.target);
      for (const auto& [name, value] : req.params)
        seen.Fields.insert(QString::fromStdString(name), QString::fromStdString(value));
      requests_ << seen;
      int status = DefaultStatus;
      QString body = DefaultBody;
      if (!answers_.empty()) {
        std::tie(status, body) = answers_.front();
        answers_.pop_front();
      }
      res.status = status;
      res.set_content(body.toStdString(), "text/html");
    };
    server_->Get(".*", answer);
    server_->Post(".*", answer);
    Port = server_->bind_to_any_port("127.0.0.1");
    EXPECT_GT(Port, 0);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (Port > 0 && !server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    PointMakerAt(Port, CertFile);
  }
  ~WebPeer() { Stop(); }
  WebPeer(const WebPeer&) = delete;
  WebPeer& operator=(const WebPeer&) = delete;

  // No peer any more: requests fail to connect.
  void Stop() {
    if (!server_) return;
    server_->stop();
    if (thread_.joinable()) thread_.join();
  }
  void Then(int AStatus, const QString& ABody) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_.emplace_back(AStatus, ABody);
  }
  QList<Request> Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }
  QString Base() const { return QStringLiteral("https://127.0.0.1:%1").arg(Port); }

  int Port = 0;
  QString CertFile;
  int DefaultStatus = 200;
  QString DefaultBody;

 private:
  QTemporaryDir dir_;
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::deque<std::pair<int, QString>> answers_;
  QList<Request> requests_;
};

}  // namespace tmwebtest
