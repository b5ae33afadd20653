#pragma once

// A loopback update service for the updater's tests: HTTPS on 127.0.0.1 with a
// certificate made when it starts, answering "GET /update2/update_check.php" with the
// scripted answers in order (then with DefaultBody), and recording each request's
// query text and user agent. "GET /files/<name>" serves the file set with Serve
// (404 for others); a file set to be held sends its first bytes and then nothing
// until Release (or the peer's end). While it lives, the built-in settings point the
// main host at it and trust its certificate.

#include "common/system/mvRegUtils.h"
#include "common/system/tmBuiltInSettings.h"
#include "tmDoubleService.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <condition_variable>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

namespace tmupdatetest {

// Points the main host at 127.0.0.1:APort and trusts the certificate file.
inline void PointServiceAt(int APort, const QString& ACertFile) {
  using tmBuiltInSettings::TtmeMakerAddress;
  const QString settings = QString::fromLatin1(tmBuiltInSettings::kRegistryKey);
  mvRegUtils::RegWriteString(settings, tmBuiltInSettings::AddressValueName(TtmeMakerAddress::maMainHost),
                             QStringLiteral("127.0.0.1:%1").arg(APort));
  mvRegUtils::RegWriteString(settings, tmBuiltInSettings::AddressValueName(TtmeMakerAddress::maServiceCertificates),
                             ACertFile);
}

class UpdatePeer {
 public:
  UpdatePeer() {
    const QString cert = dir_.filePath(QStringLiteral("peer.crt"));
    const QString key = dir_.filePath(QStringLiteral("peer.key"));
    QString error;
    EXPECT_TRUE(tmservicedouble::MakeCertificate(cert, key, error)) << error.toStdString();
    server_ = std::make_unique<httplib::SSLServer>(cert.toLocal8Bit().constData(), key.toLocal8Bit().constData());
    server_->Get("/update2/update_check.php", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex_);
      const std::string& target = req.target;
      const size_t question = target.find('?');
      queries_ << QString::fromStdString(question == std::string::npos ? std::string() : target.substr(question + 1));
      agents_ << QString::fromStdString(req.get_header_value("User-Agent"));
      if (answers_.empty()) {
        res.set_content(DefaultBody.toStdString(), "text/xml");
        return;
      }
      const auto [status, body] = answers_.front();
      answers_.pop_front();
      res.status = status;
      res.set_content(body.toStdString(), "text/xml");
    });
    server_->Get(R"(/files/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
      const QString name = QString::fromStdString(req.matches[1].str());
      std::unique_lock<std::mutex> lock(mutex_);
      fetched_ << name;
      if (!files_.contains(name)) {
        res.status = 404;
        return;
      }
      const QByteArray content = files_.value(name);
      if (!held_.contains(name)) {
        res.set_content(content.toStdString(), "application/octet-stream");
        return;
      }
      lock.unlock();
      res.set_content_provider(size_t(content.size()), "application/octet-stream",
                               [this, content](size_t AOffset, size_t, httplib::DataSink& ASink) {
                                 if (AOffset == 0) {
                                   ASink.write(content.constData(), 8);
                                   return true;
                                 }
                                 std::unique_lock<std::mutex> wait(mutex_);
                                 released_.wait_for(wait, std::chrono::seconds(60),
                                                    [this] { return held_.isEmpty() || stopping_; });
                                 if (stopping_) return false;
                                 ASink.write(content.constData() + AOffset, size_t(content.size()) - AOffset);
                                 return true;
                               });
    });
    Port = server_->bind_to_any_port("127.0.0.1");
    EXPECT_GT(Port, 0);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Stop only acts on a running server.
    while (Port > 0 && !server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    PointServiceAt(Port, cert);
  }
  ~UpdatePeer() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
  }
  UpdatePeer(const UpdatePeer&) = delete;
  UpdatePeer& operator=(const UpdatePeer&) = delete;

  // The next request gets this status and body.
  void Then(int AStatus, const QString& ABody = QString()) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_.emplace_back(AStatus, ABody);
  }
  QStringList Queries() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queries_;
  }
  QStringList Agents() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return agents_;
  }
  // "/files/<name>" answers the content (an empty one: a reply of zero bytes).
  void Serve(const QString& AName, const QByteArray& AContent) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_.insert(AName, AContent);
  }
  // The file sends 8 bytes and then holds the transfer open until Release.
  void Hold(const QString& AName) {
    std::lock_guard<std::mutex> lock(mutex_);
    held_ << AName;
  }
  void Release() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      held_.clear();
    }
    released_.notify_all();
  }
  // The names of the files asked for, in order.
  QStringList Fetched() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return fetched_;
  }
  QString FileURL(const QString& AName) const { return QStringLiteral("https://127.0.0.1:%1/files/%2").arg(Port).arg(AName); }
  // The address a request with this query goes to.
  QString URL(const QString& AQuery) const {
    return QStringLiteral("https://127.0.0.1:%1/update2/update_check.php?%2").arg(Port).arg(AQuery);
  }

  // The certificate the peer presents (the settings trust it while the peer lives).
  QString CertFile() const { return dir_.filePath(QStringLiteral("peer.crt")); }

  QString DefaultBody;
  int Port = 0;

 private:
  QTemporaryDir dir_;
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::deque<std::pair<int, QString>> answers_;
  QStringList queries_;
  QStringList agents_;
  QMap<QString, QByteArray> files_;
  QStringList fetched_;
  QStringList held_;
  bool stopping_ = false;
  std::condition_variable released_;
};

}  // namespace tmupdatetest
