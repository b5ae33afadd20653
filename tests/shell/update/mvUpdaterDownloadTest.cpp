// The updater's downloads against a loopback peer serving a three-file release
// (a, b and c: 300, 500 and 700 bytes): the skip of a file already there, the saved
// list and the finished page; a reply of zero bytes and a wrong checksum; an abort in
// the middle of a transfer; automatic downloads that show nothing until the next
// check; the basic files; and a release of the development double.

#include "shell/update/mvUpdaterAlert.h"
#include "tmDoubleService.h"
#include "tmFifoWatchdog.h"
#include "tmUpdaterRig.h"

#include <QPushButton>

#include <QElapsedTimer>
#include <QTimer>

#include <sys/stat.h>

namespace {

using tmupdatetest::FileBytes;
using tmupdatetest::TurnUntil;
using tmupdatetest::WriteBytes;
using TPage = TUpdaterForm::TPage;

using UpdaterDownload = tmupdatetest::UpdaterRig;

TEST_F(UpdaterDownload, AFileAlreadyThereIsNotFetchedButCountsAndTheOthersArrive) {
  ASSERT_TRUE(updater_->UpdateCheck(false));
  EXPECT_EQ(updater_->TotalDownloadSize(), 1500u);
  // a came in an earlier run.
  WriteBytes(updater_->UpdateDir() + "a", Content["a"]);
  updater_->UpdateCheck(true);
  ASSERT_TRUE(FormShows(TPage::UpdateAvaliable));

  ASSERT_TRUE(Form().findChild<QPushButton*>("AvailableUpdate") != nullptr);
  Form().findChild<QPushButton*>("AvailableUpdate")->click();
  EXPECT_TRUE(updater_->IsUpdating());
  EXPECT_FALSE(Form().isVisible());
  ASSERT_NE(updater_->Alert(), nullptr);
  EXPECT_EQ(updater_->Alert()->Text(), "Tallymar update has been started.\nTallymar 3.2.1.9 - 2024-05-01");

  ASSERT_TRUE(TurnUntil([this] { return !updater_->IsDownloading(); }));
  EXPECT_EQ(peer_.Fetched(), (QStringList{"b", "c"}));
  EXPECT_EQ(updater_->UpdatePosition(), 1500);  // 300 skipped + 500 + 700
  EXPECT_EQ(updater_->UpdateMax(), 1500);
  EXPECT_EQ(FileBytes(updater_->UpdateDir() + "b"), Content["b"]);
  EXPECT_EQ(FileBytes(updater_->UpdateDir() + "c"), Content["c"]);
  // The reply is kept as the downloaded list.
  EXPECT_EQ(FileBytes(updater_->DownloadedListPath()), peer_.DefaultBody.toUtf8());
  EXPECT_EQ(Downloads(), (QStringList{"a", "b", "c", "updaterTY.dat"}));
  EXPECT_TRUE(FormShows(TPage::Downloaded));
  EXPECT_EQ(updater_->Alert()->Text(), "Tallymar update has been completed.\nTallymar 3.2.1.9 - 2024-05-01");
  EXPECT_FALSE(updater_->IsUpdating());
}

TEST_F(UpdaterDownload, AnEmptyReplyOrAWrongChecksumEndsOnTheFailedPage) {
  struct Case {
    const char* title;
    const char* file;
    QByteArray served;
    QStringList left;  // in the download folder afterwards
  };
  const Case cases[] = {
      // b answers zero bytes: no empty file stays, c is not asked for.
      {"zero bytes", "b", QByteArray(), {"a"}},
      // c arrives changed (same size): it is deleted with the downloaded list.
      {"wrong checksum", "c", QByteArray(700, 'x'), {"a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    QDir(updater_->UpdateDir()).removeRecursively();
    peer_.Serve("b", Content["b"]);
    peer_.Serve("c", Content["c"]);
    peer_.Serve(c.file, c.served);
    CheckAndShow();
    updater_->UpdateButtonClick();
    ASSERT_TRUE(TurnUntil([this] { return !updater_->IsDownloading(); }));
    EXPECT_TRUE(FormShows(TPage::UpdateFailed));
    EXPECT_EQ(Downloads(), c.left);
    EXPECT_FALSE(updater_->IsUpdating());
    Form().hide();
  }
}

TEST_F(UpdaterDownload, AnAbortStopsAHeldTransferAtOnceAndLeavesNoPartialFile) {
  peer_.Hold("c");
  CheckAndShow();
  updater_->UpdateButtonClick();
  // a and b arrived and c's first 8 bytes: then the peer sends nothing.
  ASSERT_TRUE(TurnUntil([this] { return updater_->UpdatePosition() >= 808; }));
  ASSERT_TRUE(updater_->IsDownloading());
  // A check meanwhile shows how far it is: 808 of 1500 bytes is 54 %.
  EXPECT_FALSE(updater_->UpdateCheck(false));
  ASSERT_NE(updater_->Alert(), nullptr);
  EXPECT_EQ(updater_->Alert()->Text(), "Processing update.\n(54 % Downloaded)\nTallymar 3.2.1.9 - 2024-05-01");
  QElapsedTimer clock;
  clock.start();
  updater_->UpdateAbort();
  EXPECT_LT(clock.elapsed(), 5000);  // the peer would hold it for 60 s
  EXPECT_FALSE(updater_->IsDownloading());
  EXPECT_FALSE(updater_->IsUpdating());
  EXPECT_FALSE(updater_->IsUpdatingForBasicFile());
  EXPECT_EQ(Downloads(), (QStringList{"a", "b"}));
  // The end the thread may have posted is dropped: no failed page.
  TurnUntil([] { return false; }, 300);
  EXPECT_EQ(Form().Page(), TPage::Downloading);
}

TEST_F(UpdaterDownload, AnAutomaticDownloadShowsNothingAndTheNextCheckOffersTheInstallation) {
  updater_->AutoUpdate = true;
  updater_->AutoUpdateAndShowInstall = false;
  CheckAndShow();
  EXPECT_TRUE(updater_->IsUpdating());
  ASSERT_TRUE(TurnUntil([this] { return !updater_->IsDownloading(); }));
  EXPECT_EQ(peer_.Fetched().size(), 3);
  EXPECT_FALSE(Form().isVisible());
  EXPECT_TRUE(updater_->Alert() == nullptr || !updater_->Alert()->isVisible());
  EXPECT_TRUE(QFileInfo::exists(updater_->DownloadedListPath()));

  // The next check finds the downloads verified and shows the finished page.
  CheckAndShow();
  EXPECT_TRUE(FormShows(TPage::Downloaded));
  EXPECT_EQ(peer_.Fetched().size(), 3);
  EXPECT_FALSE(updater_->IsDownloading());
}

TEST_F(UpdaterDownload, BasicFilesReplaceTheirTargetsOnly) {
  // x replaces its target; y has none (nothing is made); z arrives with another
  // checksum than the list's (its download is deleted, its target stays).
  WriteBytes(program_.filePath("x"), "old x");
  ASSERT_TRUE(QFile::setPermissions(program_.filePath("x"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  WriteBytes(program_.filePath("z"), "old z");
  peer_.Serve("x", "new x");
  peer_.Serve("y", "new y");
  peer_.Serve("z", "new z");
  const auto basic = [this](const char* AName, const char* ADestDir, const QByteArray& AListed) {
    return QStringLiteral("<f name=\"%1\" build=\"1\" destdir=\"%2\" path=\"%3\" size=\"%4\" checksum=\"%5\"/>")
        .arg(QLatin1String(AName), QLatin1String(ADestDir), peer_.FileURL(QLatin1String(AName)))
        .arg(AListed.size())
        .arg(tmupdatetest::Crc32Of(AListed));
  };
  peer_.DefaultBody = QStringLiteral("<update uid=\"1\"><basics>%1%2%3</basics></update>")
                          .arg(basic("x", "{app}", "new x"), basic("y", "{app}sub", "new y"),
                               basic("z", "{app}", "other"));
  updater_->UpdateCheckForBasicFiles();
  EXPECT_TRUE(updater_->IsUpdatingForBasicFile());
  ASSERT_TRUE(TurnUntil([this] { return !updater_->IsUpdatingForBasicFile(); }));
  EXPECT_EQ(peer_.Fetched(), (QStringList{"x", "y", "z"}));
  EXPECT_EQ(FileBytes(program_.filePath("x")), "new x");
  EXPECT_EQ(QFile::permissions(program_.filePath("x")) & QFile::Permissions(0xf0ff),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_TRUE(QFileInfo(program_.filePath("sub")).isDir());
  EXPECT_FALSE(QFileInfo::exists(program_.filePath("sub/y")));
  EXPECT_EQ(FileBytes(program_.filePath("z")), "old z");
  // x was moved, z deleted; y waits for a target.
  EXPECT_EQ(QDir(updater_->BasicDir()).entryList(QDir::Files), QStringList{"y"});
  EXPECT_FALSE(updater_->IsUpdating());
}

// A FIFO put where a basic file was downloaded, before it is moved: the move neither
// waits at it, nor removes it as a download with a wrong checksum, nor moves it onto
// the target.
TEST_F(UpdaterDownload, ABasicDownloadThatIsNoRegularFileIsLeftAlone) {
  WriteBytes(program_.filePath("x"), "old x");
  peer_.Serve("x", "new x");
  peer_.DefaultBody = QStringLiteral("<update uid=\"1\"><basics><f name=\"x\" build=\"1\" destdir=\"{app}\" "
                                     "path=\"%1\" size=\"5\" checksum=\"%2\"/></basics></update>")
                          .arg(peer_.FileURL("x"))
                          .arg(tmupdatetest::Crc32Of("new x"));
  updater_->UpdateCheckForBasicFiles();
  ASSERT_TRUE(TurnUntil([this] { return !updater_->IsDownloadingBasicFiles(); }));
  // The move waits for its timer (1000 ms): the download is swapped meanwhile.
  const QString download = updater_->BasicDir() + "x";
  ASSERT_TRUE(QFile::remove(download));
  ASSERT_EQ(::mkfifo(QFile::encodeName(download).constData(), 0600), 0);
  EXPECT_TRUE(tmtest::ReturnsAtOnce({download}, [this] {
    EXPECT_TRUE(TurnUntil([this] { return !updater_->IsUpdatingForBasicFile(); }));
  }));
  EXPECT_EQ(FileBytes(program_.filePath("x")), "old x");
  EXPECT_FALSE(QFileInfo(download).isFile());
  EXPECT_TRUE(QFileInfo::exists(download));
}

TEST_F(UpdaterDownload, ABasicFileThatCannotBeReplacedIsTriedAgainWithoutHoldingTheWindows) {
  // The target is a folder with a file in it: no file can take its place.
  WriteBytes(program_.filePath("w/inside"), "busy");
  peer_.Serve("w", "new w");
  peer_.DefaultBody = QStringLiteral("<update uid=\"1\"><basics><f name=\"w\" build=\"1\" destdir=\"{app}\" "
                                     "path=\"%1\" size=\"5\" checksum=\"%2\"/></basics></update>")
                          .arg(peer_.FileURL("w"))
                          .arg(tmupdatetest::Crc32Of("new w"));
  updater_->UpdateCheckForBasicFiles();
  ASSERT_TRUE(TurnUntil([this] { return !updater_->IsDownloadingBasicFiles(); }));
  // The move waits for its timer (1000 ms), then tries 11 times, 500 ms apart; the
  // event loop runs on meanwhile. A 20 ms tick counts the loop's stalls: waiting
  // between the tries in the loop would stall it at every try (ten or more gaps of
  // 500 ms), waiting through them all at once for over five seconds. One or two
  // late ticks are a busy machine, not the updater.
  QElapsedTimer clock;
  clock.start();
  qint64 last = 0;
  qint64 longestGap = 0;
  int stalls = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 gap = clock.elapsed() - last;
    longestGap = qMax(longestGap, gap);
    if (gap >= 400) ++stalls;
    last = clock.elapsed();
  });
  tick.start(20);
  ASSERT_TRUE(TurnUntil([this] { return !updater_->IsUpdatingForBasicFile(); }));
  EXPECT_GE(clock.elapsed(), 10 * 500);
  EXPECT_LE(stalls, 2) << "longest gap " << longestGap << " ms";
  EXPECT_LT(longestGap, 2000);
  EXPECT_TRUE(QFileInfo(program_.filePath("w")).isDir());
  // The download stays for the next check.
  EXPECT_EQ(FileBytes(updater_->BasicDir() + "w"), "new w");
}

TEST_F(UpdaterDownload, TheDoublesReleaseIsDownloadedAndVerified) {
  QTemporaryDir release;
  QTemporaryDir keys;
  for (const char* name : {"a", "b", "c"}) WriteBytes(release.filePath(name), Content[name]);
  QString error;
  ASSERT_TRUE(tmservicedouble::MakeCertificate(keys.filePath("d.crt"), keys.filePath("d.key"), error));
  tmservicedouble::TServiceDouble service{tmservicedouble::TDoublePortTable()};
  const int port = service.Listen(keys.filePath("d.crt"), keys.filePath("d.key"), 0, error);
  ASSERT_GT(port, 0) << error.toStdString();
  service.SetRelease(release.path(), 3219);
  std::thread serving([&service] { service.Serve(); });
  tmupdatetest::PointServiceAt(port, keys.filePath("d.crt"));
  Downloaded();
  EXPECT_EQ(updater_->UpdatePosition(), 1500);
  for (const char* name : {"a", "b", "c"}) EXPECT_EQ(FileBytes(updater_->UpdateDir() + name), Content[name]);
  EXPECT_TRUE(peer_.Fetched().isEmpty());
  service.Stop();
  serving.join();
}

}  // namespace
