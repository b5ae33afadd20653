// The communicator's plain transfers against a loopback HTTPS peer: a download to a
// file with its transfer events, a download stopped half-way or refused (the earlier
// file kept), a GET to text and the plain form post of the report form.

#include <httplib.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "online/network/mvCommunicator.h"
#include "tmLoopbackHttps.h"
#include "tmOnlineTestSupport.h"
#include "tmTestSupport.h"

using namespace tmonlinetest;

namespace {

// Drives a real communicator over HTTPS against an in-process server and checks what reaches the
// disk, the callbacks and the caller. The fixture makes the certificate, registers the routes,
// starts the server to learn its base address, and then gives the communicator the certificate
// file. Client callbacks and the form handler leave their findings in fixture members, which the
// tests compare once a call has returned or thrown.
constexpr int kFileSize = 4000000;

// The repeating alphabet makes a lost or shifted block visible unless the shift is a multiple of
// 26: byte 25 is 'z', byte 26 is 'a' again.
QByteArray FileBody() {
  QByteArray body(kFileSize, '\0');
  for (int i = 0; i < kFileSize; ++i) body[i] = char('a' + i % 26);
  return body;
}

// An unopenable file yields a marker text, so a missing file cannot pass for an empty one.
QByteArray ReadAll(const QString& APath) {
  QFile file(APath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Returning closes the file, so the bytes are written out before the caller starts a download. A
// failed ASSERT leaves just this helper; the calling test goes on.
void WriteAll(const QString& APath, const QByteArray& ABytes) {
  QFile file(APath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(ABytes);
}

class CommunicatorTransfer : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::make_unique<tmtest::ScopedHome>();
    cert_ = MakeCertificate(dir_.path(), "peer");
    server_ = std::make_unique<LoopbackServer>(&cert_);
    const std::string body = FileBody().toStdString();
    // The handler keeps its own copy of the body, because the local is gone when requests arrive.
    server_->Server().Get("/ports.zip", [body](const httplib::Request&, httplib::Response& res) {
      res.set_content(body, "application/octet-stream");
    });
    server_->Server().Get("/about.txt", [](const httplib::Request&, httplib::Response& res) {
      // The literal is split because the hex escape would otherwise take the following "e" as
      // another digit.
      res.set_content("Gr\xC3\xBC\xC3\x9F" "e", "text/plain; charset=utf-8");
    });
    server_->Server().Post("/report", [this](const httplib::Request& req, httplib::Response& res) {
      name_ = req.get_param_value("name");
      text_ = req.get_param_value("text");
      // Lookup by name cannot show the order of the fields, so the start of the raw body is kept
      // too.
      order_ = req.body.substr(0, 5);
      res.set_content("thanks", "text/plain");
    });
    base_ = server_->Start();
    comm_.Transport.Options.CAFile = cert_.CertFile;
    comm_.Transport.Options.TimeoutSeconds = 60;
    comm_.OnError = [this](int ACode, const QString&) { errors_ << ACode; };
    target_ = dir_.filePath("ports.zip");
  }
  void TearDown() override {
    // The server goes first, while the certificate and the members its handlers write to still
    // exist.
    server_.reset();
    home_.reset();
  }

  std::unique_ptr<tmtest::ScopedHome> home_;
  QTemporaryDir dir_;
  TestCertificate cert_;
  std::unique_ptr<LoopbackServer> server_;
  QString base_, target_;
  RecordingOnlineUI ui_;
  TmvCommunicator comm_;
  QList<int> errors_;
  std::string name_, text_, order_;
};

TEST_F(CommunicatorTransfer, DownloadToFileReportsProgressAndEnd) {
  QList<qint64> bytes;
  QList<int> percents, directions;
  int ends = 0;
  comm_.OnTransfer = [&](int ADirection, qint64 ABytes, int APercent, const QString&) {
    directions << ADirection;
    bytes << ABytes;
    percents << APercent;
  };
  comm_.OnEndTransfer = [&](int ADirection) {
    ++ends;
    EXPECT_EQ(ADirection, 1);  // receiving
  };
  WriteAll(target_, "old table");
  comm_.Get(base_ + "/ports.zip", target_);

  EXPECT_EQ(ReadAll(target_), FileBody());  // the old file replaced whole
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(errors_.isEmpty());
  ASSERT_FALSE(bytes.isEmpty());
  for (int d : directions) EXPECT_EQ(d, 1);
  for (int i = 1; i < bytes.size(); ++i) EXPECT_GT(bytes[i], bytes[i - 1]);
  // Percentages may repeat: one percent is 40,000 bytes, so events at 10,000 and 20,000 bytes both
  // give 0.
  for (int i = 1; i < percents.size(); ++i) EXPECT_GE(percents[i], percents[i - 1]);
  // The last event: all 4,000,000 bytes, 4,000,000 * 100 / 4,000,000 = 100 percent.
  EXPECT_EQ(bytes.last(), kFileSize);
  EXPECT_EQ(percents.last(), 100);
}

TEST_F(CommunicatorTransfer, FailedOrStoppedDownloadKeepsTheEarlierFile) {
  struct Case {
    const char* Path;
    bool StopAtFirstEvent;
    int ErrorCode;  // the HTTP status OnError receives
  };
  const Case cases[] = {
      {"/ports.zip", true, 200},  // interrupted after the first bytes
      {"/missing.zip", false, 404},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Path);
    errors_.clear();
    int events = 0, ends = 0;
    comm_.OnTransfer = [&](int, qint64 ABytes, int, const QString&) {
      ++events;
      EXPECT_LT(ABytes, kFileSize);  // stopped before the whole body
      // The stop is requested from inside the event, while Get is still running.
      if (c.StopAtFirstEvent) comm_.Interrupt();
    };
    comm_.OnEndTransfer = [&](int) { ++ends; };
    WriteAll(target_, "old table");
    EXPECT_THROW(comm_.Get(base_ + c.Path, target_), TmvTransportError);
    EXPECT_EQ(ReadAll(target_), "old table");
    EXPECT_EQ(ends, 0);
    if (c.StopAtFirstEvent) {
      EXPECT_EQ(events, 1);
    }
    // The stopped download reports 200 because the status had arrived before the stop. Comparing
    // the whole list also catches a second OnError call.
    EXPECT_EQ(errors_, QList<int>{c.ErrorCode});
  }
  // The next download runs again after an interrupted one.
  comm_.OnTransfer = {};
  // Both handlers refer to locals of the finished loop, so they must be cleared before the next
  // Get.
  comm_.OnEndTransfer = {};
  comm_.Get(base_ + "/ports.zip", target_);
  EXPECT_EQ(ReadAll(target_).size(), kFileSize);
}

TEST_F(CommunicatorTransfer, GetTextAndPlainFormPost) {
  EXPECT_EQ(comm_.Get(base_ + "/about.txt"), QString::fromUtf8("Grüße"));
  EXPECT_EQ(comm_.Get(base_ + "/about.txt", 0), QString::fromUtf8("Grüße"));  // Basic scheme
  EXPECT_THROW(comm_.Get(base_ + "/nothing"), TmvTransportError);
  // The single entry also shows that the two successful GETs reported no error.
  EXPECT_EQ(errors_, QList<int>{404});

  comm_.AddFormVar("stale", "x");
  comm_.Reset();
  EXPECT_EQ(comm_.FormVarCount(), 0);
  comm_.AddFormVar("name", "Ann & Bob");
  // These values hold characters with a meaning in form encoding: unescaped, "&" would cut the
  // name to "Ann " and "+" would arrive as a space.
  comm_.AddFormVar("text", "a=b\r\nc+d");
  EXPECT_EQ(comm_.FormVarCount(), 2);
  EXPECT_EQ(comm_.Post(base_ + "/report"), "thanks");
  EXPECT_EQ(name_, "Ann & Bob");
  EXPECT_EQ(text_, "a=b\r\nc+d");
  EXPECT_EQ(order_, "name=");  // the variables in the order they were added
  EXPECT_THROW(comm_.Post(base_ + "/nowhere"), TmvTransportError);
}

}  // namespace
