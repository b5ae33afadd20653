// The port table updated through the service communicator from a loopback HTTPS
// double of the maker's port-file service and file server: the query the download
// carries, what replaces "ports.ptd", what is refused, progress and cancelling.

#include "online/network/mvCommunicator.h"
#include "online/network/mvSignIn.h"
#include "online/ptd/mvPTDDownload.h"
#include "online/ptd/mvPTDFile.h"
#include "online/ptd/tmPTD.h"
#include "common/system/mvRegUtils.h"
#include "common/system/tmBuiltInSettings.h"
#include "ptdTestFakes.h"
#include "ptdTestTables.h"
#include "../tmLoopbackHttps.h"
#include "tmTestSupport.h"

#include <httplib.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>

using ptdtest::Port;
using tmBuiltInSettings::TtmeMakerAddress;

namespace {

class PTDCommunicatorDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    cert_ = tmonlinetest::MakeCertificate(dir_.path(), "files");
    server_ = std::make_unique<tmonlinetest::LoopbackServer>(&cert_);
    for (const char* path : {"/getDistancePortFile.php", "/ports.ptd"}) {
      server_->Server().Get(path, [this](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_ << QString::fromStdString(req.path) + "?" +
                         QString::fromStdString(httplib::detail::params_to_query_str(req.params));
        const auto it = bodies_.find(req.path);
        if (it == bodies_.end()) {
          res.status = 404;
          return;
        }
        res.set_content(it->second.toStdString(), "application/octet-stream");
      });
    }
    const QString host = server_->Start().mid(QStringLiteral("https://").size());
    for (auto address : {TtmeMakerAddress::maPortFileService, TtmeMakerAddress::maFileServer})
      mvRegUtils::RegWriteString(tmBuiltInSettings::kRegistryKey, tmBuiltInSettings::AddressValueName(address),
                                 host);

    comm_.Transport.Options.CAFile = cert_.CertFile;
    comm_.PRODUCT_CODE = "TY";
    comm_.PRODUCT_BUILD = "3218";
    comm_.SignInModel = &signIn_;
    signIn_.SetUserID("ann lee");
    signIn_.SetSessionID("S-7");

    file_.SetUserFolder(dir_.path());
    file_.SetInstalledFolder(dir_.filePath("none"));
    file_.SetUserInterface(&ui_);
    file_.SetCommunicator(&download_);
    ptd_.SetPTD(&file_);
    ptd_.SetProgress(&progress_);
    mvPTDFormat::TPTDContent old;
    old.Ports = {Port(1, "OLDPORT", "Norway", "NO", 1, 60, 5)};
    oldBytes_ = ptdtest::FileBytes(old);
    ASSERT_TRUE(ptdtest::WriteFile(file_.UserFilePath(), oldBytes_));
    ASSERT_TRUE(ptd_.CreatePTDData());

    mvPTDFormat::TPTDContent fresh;
    fresh.Ports = {Port(2, "NEWPORT", "Norway", "NO", 1, 61, 5)};
    newBytes_ = ptdtest::FileBytes(fresh, ptdtest::RandomBytes(400000));
  }

  QByteArray ExactTable() {
    mvPTDFormat::TPTDContent table;
    table.Ports = {Port(4, "EXACTPORT", "Norway", "NO", 1, 62, 5)};
    int padding = 349000;
    QByteArray exact;
    for (int i = 0; i < 20 && exact.size() != 350000; ++i) {
      exact = ptdtest::FileBytes(table, ptdtest::RandomBytes(padding));
      padding += 350000 - int(exact.size());
    }
    return exact;
  }

  tmtest::ScopedHome home_;
  QTemporaryDir dir_;
  tmonlinetest::TestCertificate cert_;
  std::unique_ptr<tmonlinetest::LoopbackServer> server_;
  std::mutex mutex_;
  std::map<std::string, QByteArray> bodies_;
  QStringList requests_;
  TmvSignIn signIn_;
  TmvCommunicator comm_;
  TmvCommunicatorPortDownload download_{comm_};
  ptdtest::FakeUserInterface ui_;
  ptdtest::FakeProgress progress_;
  TmvPTDFile file_;
  TtmPTD ptd_;
  QByteArray oldBytes_, newBytes_;
};

TEST_F(PTDCommunicatorDownload, ValidTableFromTheServiceReplacesTheFile) {
  bodies_["/getDistancePortFile.php"] = newBytes_;
  EXPECT_TRUE(ptd_.UpdatePTDData());
  EXPECT_EQ(ptdtest::ReadFile(file_.UserFilePath()), newBytes_);
  EXPECT_NE(file_.GetPort("NEWPORT"), nullptr);
  EXPECT_EQ(file_.GetPort("OLDPORT"), nullptr);
  EXPECT_EQ(ui_.Infos, QStringList{"Port update complete."});
  // The query of the communicator's identity and sign-in, the user id encoded.
  ASSERT_EQ(requests_.size(), 1);
  EXPECT_EQ(requests_[0], "/getDistancePortFile.php?alter=false&build=3218&pc=TY&sid=S-7&userid=ann%20lee");
  // Progress starts at 0, rises, never repeats a value, and ends at 100 with one completion.
  ASSERT_GE(progress_.Values.size(), 2u);
  EXPECT_EQ(progress_.Values.front(), 0);
  EXPECT_EQ(progress_.Values.back(), 100);
  for (std::size_t i = 1; i < progress_.Values.size(); ++i) EXPECT_GT(progress_.Values[i], progress_.Values[i - 1]);
  EXPECT_EQ(progress_.Completions, 1);
}

TEST_F(PTDCommunicatorDownload, RefusedOrMissingServiceFileFallsBackToTheFileServer) {
  const QByteArray exact = ExactTable();
  ASSERT_EQ(exact.size(), 350000);
  // The service serving exactly 350,000 bytes, or not at all (404).
  for (const bool serviceAnswers : {true, false}) {
    SCOPED_TRACE(serviceAnswers);
    requests_.clear();
    bodies_.clear();
    if (serviceAnswers) bodies_["/getDistancePortFile.php"] = exact;
    bodies_["/ports.ptd"] = newBytes_;
    ASSERT_TRUE(ptdtest::WriteFile(file_.UserFilePath(), oldBytes_));
    ASSERT_TRUE(ptd_.CreatePTDData());
    EXPECT_TRUE(ptd_.UpdatePTDData());
    ASSERT_EQ(requests_.size(), 2);
    EXPECT_TRUE(requests_[1].startsWith("/ports.ptd?alter=false"));
    EXPECT_NE(file_.GetPort("NEWPORT"), nullptr);
    EXPECT_EQ(file_.GetPort("EXACTPORT"), nullptr);
  }
}

TEST_F(PTDCommunicatorDownload, ErrorPagesLeaveTheTableAsItWas) {
  QByteArray page = "<html><body>Service unavailable</body></html>";
  page += QByteArray(400000 - page.size(), ' ');
  bodies_["/getDistancePortFile.php"] = page;
  bodies_["/ports.ptd"] = page;
  EXPECT_FALSE(ptd_.UpdatePTDData());
  EXPECT_EQ(ptdtest::ReadFile(file_.UserFilePath()), oldBytes_);
  EXPECT_NE(file_.GetPort("OLDPORT"), nullptr);
  EXPECT_FALSE(QFileInfo::exists(file_.TempFilePath()));
  EXPECT_FALSE(ui_.Infos.contains("Port update complete."));
  EXPECT_EQ(requests_.size(), 2);
}

TEST_F(PTDCommunicatorDownload, CancelStopsTheTransferAndTheHandlersComeBack) {
  bodies_["/ports.ptd"] = newBytes_;
  int ownEvents = 0;
  comm_.OnTransfer = [&](int, qint64, int, const QString&) { ++ownEvents; };
  std::atomic<bool> cancel{false};
  std::vector<int> percents;
  int ends = 0;
  QString error;
  const QString target = dir_.filePath("download.ptd");
  // Cancelled at the first percentage: nothing written, the end still reported.
  EXPECT_FALSE(download_.Get(download_.BuildServiceURL("https://" + tmBuiltInSettings::Address(
                                                          TtmeMakerAddress::maFileServer) + "/ports.ptd"),
                             target, [&](int APercent) { percents.push_back(APercent); cancel = true; },
                             [&] { ++ends; }, &cancel, error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(percents.size(), 1u);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(QFileInfo::exists(target));
  // Cancelled before it starts: nothing asked.
  const int asked = int(requests_.size());
  EXPECT_FALSE(download_.Get("https://127.0.0.1:1/none", target, {}, [&] { ++ends; }, &cancel, error));
  EXPECT_EQ(int(requests_.size()), asked);
  EXPECT_EQ(ends, 2);
  // The communicator's own handler is back.
  ASSERT_TRUE(comm_.OnTransfer);
  comm_.OnTransfer(1, 1, 1, {});
  EXPECT_EQ(ownEvents, 1);
}

}  // namespace

namespace {

// The table the build generates is smaller than the update floor: served as the first
// table at start-up it is taken; served as an update it is refused and the old table
// stays.
TEST_F(PTDCommunicatorDownload, GeneratedTableIsAFirstTableButNoUpdate) {
  const QByteArray generated = ptdtest::ReadFile(QStringLiteral(TM_PROGRAM_DIR "/ports.ptd"));
  ASSERT_GT(generated.size(), 0);
  ASSERT_LE(generated.size(), TmvPTDFile::kMinDownloadSize);
  bodies_["/getDistancePortFile.php"] = generated;
  bodies_["/ports.ptd"] = generated;

  EXPECT_FALSE(ptd_.UpdatePTDData());
  EXPECT_EQ(ptdtest::ReadFile(file_.UserFilePath()), oldBytes_);
  EXPECT_NE(file_.GetPort("OLDPORT"), nullptr);

  ASSERT_TRUE(QFile::remove(file_.UserFilePath()));
  requests_.clear();
  TmvPTDFile first;
  first.SetUserFolder(dir_.path());
  first.SetInstalledFolder(dir_.filePath("none"));
  first.SetUserInterface(&ui_);
  first.SetCommunicator(&download_);
  EXPECT_TRUE(first.LoadAndSetPortList(false));
  EXPECT_EQ(requests_.size(), 1);
  EXPECT_EQ(ptdtest::ReadFile(first.UserFilePath()), generated);
  EXPECT_NE(first.GetPort("ROTTERDAM"), nullptr);
  EXPECT_EQ(ui_.Terminations, 0);
}

}  // namespace
