// Replacing the port table from the maker's server, against a double of the
// download: what is refused, what replaces "ports.ptd", and what the user sees.

#include "online/ptd/mvPTDFile.h"
#include "online/ptd/tmPTD.h"
#include "ptdTestFakes.h"
#include "ptdTestTables.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using ptdtest::Port;

namespace {

const char kService[] = "getDistancePortFile.php";
const char kDirect[] = "/ports.ptd";

QString FailedMessage() {
  return "Port update failed.\r\n\r\nPlease try later or contact us(support@mavrel.example).";
}

class PTDUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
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
    ASSERT_NE(file_.GetPort("OLDPORT"), nullptr);

    mvPTDFormat::TPTDContent fresh;
    fresh.Ports = {Port(2, "NEWPORT", "Norway", "NO", 1, 61, 5),
                   Port(3, "SUEZ CANAL (RP)", "Egypt", "EG", 2, 30.5, 32.3, 'R')};
    // A valid table padded past 350,000 bytes with bytes that do not
    // compress; the reader ignores them.
    newBytes_ = ptdtest::FileBytes(fresh, ptdtest::RandomBytes(400000));
    ASSERT_GT(newBytes_.size(), 350000);
  }

  // An HTML page of the given size.
  static QByteArray Page(int ASize) {
    QByteArray page = "<html><body>Service unavailable</body></html>";
    return page + QByteArray(ASize - page.size(), ' ');
  }

  void ExpectOldTableKept() {
    EXPECT_EQ(ptdtest::ReadFile(file_.UserFilePath()), oldBytes_);
    EXPECT_NE(file_.GetPort("OLDPORT"), nullptr);
    EXPECT_EQ(file_.GetPort("NEWPORT"), nullptr);
    EXPECT_FALSE(QFileInfo::exists(file_.TempFilePath()));
    EXPECT_FALSE(ui_.Infos.contains("Port update complete."));
  }

  QTemporaryDir dir_;
  ptdtest::FakeUserInterface ui_;
  ptdtest::FakeDownload download_;
  ptdtest::FakeProgress progress_;
  TmvPTDFile file_;
  TtmPTD ptd_;
  QByteArray oldBytes_, newBytes_;
};

TEST_F(PTDUpdateTest, ValidTableReplacesTheFileAndIsReloaded) {
  download_.Bodies[kService] = newBytes_;
  EXPECT_TRUE(ptd_.UpdatePTDData());

  EXPECT_EQ(ptdtest::ReadFile(file_.UserFilePath()), newBytes_);
  EXPECT_FALSE(QFileInfo::exists(file_.TempFilePath()));
  EXPECT_NE(file_.GetPort("NEWPORT"), nullptr);
  EXPECT_EQ(file_.GetPort("OLDPORT"), nullptr);
  EXPECT_EQ(file_.RoutingPointCount(), 1);
  EXPECT_EQ(ui_.Infos, QStringList{"Port update complete."});
  EXPECT_TRUE(ui_.Errors.isEmpty());
  // The sink starts at 0 and follows the transfer to 100.
  EXPECT_EQ(progress_.Values, (std::vector<int>{0, 50, 100}));
  EXPECT_EQ(progress_.Completions, 1);
  ASSERT_EQ(download_.Requests.size(), 1);
  EXPECT_TRUE(download_.Requests[0].startsWith(
      "https://www.mavrel.example/getDistancePortFile.php?pc=TM"));
}

TEST_F(PTDUpdateTest, DownloadOfExactly350000BytesIsRefusedAndTheFileServerAsked) {
  // A valid table whose file is exactly 350,000 bytes: the padding is grown or
  // shrunk by the difference until the compressed, enciphered file fits.
  mvPTDFormat::TPTDContent exactTable;
  exactTable.Ports = {Port(4, "EXACTPORT", "Norway", "NO", 1, 62, 5)};
  int padding = 349000;
  QByteArray exact;
  for (int i = 0; i < 20 && exact.size() != 350000; ++i) {
    exact = ptdtest::FileBytes(exactTable, ptdtest::RandomBytes(padding));
    padding += 350000 - int(exact.size());
  }
  ASSERT_EQ(exact.size(), 350000);
  QString error;
  ASSERT_TRUE(mvPTDFormat::ValidateFileBytes(exact, ptdtest::PortKey(), error));

  download_.Bodies[kService] = exact;
  download_.Bodies[kDirect] = newBytes_;
  EXPECT_TRUE(ptd_.UpdatePTDData());
  ASSERT_EQ(download_.Requests.size(), 2);
  EXPECT_TRUE(download_.Requests[1].startsWith("https://files.mavrel.example/ports.ptd?pc=TM"));
  EXPECT_NE(file_.GetPort("NEWPORT"), nullptr);
  EXPECT_EQ(file_.GetPort("EXACTPORT"), nullptr);
}

TEST_F(PTDUpdateTest, LargeErrorPagesNeverBecomeTheTable) {
  download_.Bodies[kService] = Page(400000);
  download_.Bodies[kDirect] = Page(400000);
  EXPECT_FALSE(ptd_.UpdatePTDData());
  EXPECT_EQ(download_.Requests.size(), 2);
  EXPECT_EQ(ui_.Infos, QStringList{FailedMessage()});
  ExpectOldTableKept();
}

TEST_F(PTDUpdateTest, TablesThatDoNotCheckOutAreRefused) {
  mvPTDFormat::TPTDContent fresh;
  fresh.Ports = {Port(2, "NEWPORT", "Norway", "NO", 1, 61, 5)};
  QByteArray version3 = mvPTDFormat::BuildPayload(fresh);
  ptdtest::PokeInt(version3, 0, 3);
  QByteArray overcounted = mvPTDFormat::BuildPayload(fresh);
  ptdtest::PokeInt(overcounted, 4, 2 ^ mvPTDFormat::kMaskPortCount);
  mvPTDFormat::TPTDContent outside = fresh;
  outside.Ports[0].Latitude = 123;
  const QByteArray padding = ptdtest::RandomBytes(400000);

  struct Case {
    const char* what;
    QByteArray body;
  };
  const Case cases[] = {
      {"version 3", ptdtest::FileBytes(version3, padding)},
      // Counted 2, present 1: the padding after it must not be read as a record.
      {"one port more than present", ptdtest::FileBytes(overcounted.left(16 + 460))},
      {"latitude 123", ptdtest::FileBytes(outside, padding)},
      {"random bytes", padding},
  };
  for (const Case& c : cases) {
    download_.Requests.clear();
    ui_.Infos.clear();
    download_.Bodies[kService] = c.body;
    download_.Bodies[kDirect] = c.body;
    EXPECT_FALSE(ptd_.UpdatePTDData()) << c.what;
    EXPECT_EQ(ui_.Infos, QStringList{FailedMessage()}) << c.what;
    ExpectOldTableKept();
  }
}

TEST_F(PTDUpdateTest, TransportFailureAndAStaleTemporaryFile) {
  // A leftover download from an earlier run is removed first.
  ASSERT_TRUE(ptdtest::WriteFile(file_.TempFilePath(), "left over"));
  EXPECT_FALSE(ptd_.UpdatePTDData());  // no body: both addresses fail
  EXPECT_EQ(download_.Requests.size(), 2);
  EXPECT_EQ(ui_.Infos, QStringList{FailedMessage()});
  ExpectOldTableKept();

  // The file component's own update shows its completion message when asked.
  ui_.Infos.clear();
  download_.Bodies[kService] = newBytes_;
  EXPECT_TRUE(file_.UpdatePortList(false, true));
  EXPECT_EQ(ui_.Infos, QStringList{"Port update complete.\r\nMap will be reloaded."});
}

TEST_F(PTDUpdateTest, WithoutACommunicatorNothingIsTried) {
  file_.SetCommunicator(nullptr);
  EXPECT_FALSE(ptd_.UpdatePTDData());
  EXPECT_TRUE(download_.Requests.isEmpty());
  EXPECT_TRUE(progress_.Values.empty());
  ExpectOldTableKept();
}

}  // namespace
