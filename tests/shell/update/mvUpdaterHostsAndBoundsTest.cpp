// Where the updater downloads from and how much it takes, against the loopback peer
// (the main host here) serving a, b and c (300, 500 and 700 bytes): a list naming an
// address off the maker's hosts is refused with a box before anything is fetched; the
// full installer's host counts as the maker's; a peer that sends more than a file's
// declared size is cut off there, the forced installer included.

#include "common/system/mvRegUtils.h"
#include "common/system/tmBuiltInSettings.h"
#include "tmUpdaterRig.h"

#include <QPushButton>

namespace {

using tmupdatetest::TurnUntil;
using TPage = TUpdaterForm::TPage;
using tmBuiltInSettings::TtmeMakerAddress;

using UpdaterHosts = tmupdatetest::UpdaterRig;

void SetHostSettingForTest(TtmeMakerAddress AAddress, const QString& AValue) {
  mvRegUtils::RegWriteString(QString::fromLatin1(tmBuiltInSettings::kRegistryKey),
                             tmBuiltInSettings::AddressValueName(AAddress), AValue);
}

TEST_F(UpdaterHosts, AListNamingAnotherHostIsRefusedWithABoxBeforeAnyDownload) {
  const QString other = QStringLiteral("https://127.0.0.1:%1/files/a").arg(peer_.Port == 1 ? 2 : peer_.Port - 1);
  const struct {
    const char* title;
    QString list;
    QString refusal;
  } cases[] = {
      {"a file on another host",
       QString(peer_.DefaultBody).replace(peer_.FileURL("a"), "https://updates.example/files/a"),
       "file \"a\": the download address \"https://updates.example/files/a\" is not on one of the maker's hosts "
       "over https"},
      {"a file on the peer's host at another port", QString(peer_.DefaultBody).replace(peer_.FileURL("a"), other),
       "file \"a\": the download address \"" + other + "\" is not on one of the maker's hosts over https"},
      {"a file on a host that only starts like the maker's",
       QString(peer_.DefaultBody).replace(peer_.FileURL("c"), "https://download.mavrel.example.evil.test/c"),
       "file \"c\": the download address \"https://download.mavrel.example.evil.test/c\" is not on one of the "
       "maker's hosts over https"},
      {"a basic file on another host",
       QString(peer_.DefaultBody)
           .replace("<basics/>", "<basics><data name=\"d\" build=\"1\" destdir=\"{comm}\" "
                                 "path=\"https://evil.example/d\" size=\"1\" checksum=\"1\"/></basics>"),
       "basic file \"d\": the download address \"https://evil.example/d\" is not on one of the maker's hosts over "
       "https"},
      {"a forced installer on another host",
       QString(peer_.DefaultBody)
           .replace("<update uid=\"3219\">", "<update uid=\"3219\" forceUpdate=\"true\" "
                                             "path=\"https://evil.example/Setup.bin\" name=\"Setup.bin\" size=\"9\" "
                                             "checksum=\"9\">"),
       "installer \"Setup.bin\": the download address \"https://evil.example/Setup.bin\" is not on one of the "
       "maker's hosts over https"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    ASSERT_NE(c.list, peer_.DefaultBody);
    backend_.Shown.clear();
    peer_.Then(200, c.list);
    EXPECT_FALSE(updater_->UpdateCheck(false));
    EXPECT_TRUE(updater_->LastCheckFailed());
    EXPECT_EQ(backend_.Shown,
              QStringList{"The update list was refused and nothing is downloaded: " + c.refusal + "."});
    EXPECT_TRUE(updater_->ServerFiles().isEmpty());
    EXPECT_TRUE(peer_.Fetched().isEmpty());
    EXPECT_TRUE(Downloads().isEmpty());
  }
}

TEST_F(UpdaterHosts, TheFullInstallersHostIsOneOfTheMakers) {
  // The list came from the peer as the main host; then the peer is no longer the main
  // host. Its files are fetched only where another setting names its host.
  const struct {
    const char* title;
    bool installerHostIsThePeer;
    TPage page;
    QStringList fetched;
  } cases[] = {
      {"the installer's host", true, TPage::Downloaded, {"a", "b", "c"}},
      {"no setting names the peer", false, TPage::UpdateFailed, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    QDir(updater_->UpdateDir()).removeRecursively();
    tmupdatetest::PointServiceAt(peer_.Port, peer_.CertFile());
    SetHostSettingForTest(TtmeMakerAddress::maFullVersionInstaller, "https://download.mavrel.example/ftp/MavrelTallymar.exe");
    const qsizetype fetchedBefore = peer_.Fetched().size();
    CheckAndShow();
    SetHostSettingForTest(TtmeMakerAddress::maMainHost, "www.mavrel.example");
    if (c.installerHostIsThePeer)
      SetHostSettingForTest(TtmeMakerAddress::maFullVersionInstaller,
                 QStringLiteral("https://127.0.0.1:%1/ftp/MavrelTallymar.exe").arg(peer_.Port));
    updater_->UpdateButtonClick();
    ASSERT_TRUE(TurnUntil([this] { return !updater_->IsDownloading(); }));
    EXPECT_TRUE(FormShows(c.page));
    EXPECT_EQ(peer_.Fetched().mid(fetchedBefore), c.fetched);
    Form().hide();
  }
}

TEST_F(UpdaterHosts, APeerSendingPastTheDeclaredSizeIsCutOffThere) {
  const QByteArray setup(900, 's');
  const struct {
    const char* title;
    bool forced;
    QByteArray servedB;      // what the peer sends for b (declared: 500 bytes)
    QByteArray servedSetup;  // what it sends for the installer (declared: 900 bytes)
    TPage page;
    QStringList left;  // in the download folder afterwards
  } cases[] = {
      // b: 5,000 bytes where 500 were declared; a arrived, c is not asked for.
      {"a release file", false, QByteArray(5000, 'b'), setup, TPage::UpdateFailed, {"a"}},
      // The installer: 4,000,000 bytes where 900 were declared.
      {"the forced installer", true, Content["b"], QByteArray(4000000, 's'), TPage::UpdateFailed, {}},
      {"the forced installer at its size", true, Content["b"], setup, TPage::Downloaded, {"Setup.bin"}},
  };
  const QString plainList = peer_.DefaultBody;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    QDir(updater_->UpdateDir()).removeRecursively();
    peer_.Serve("b", c.servedB);
    peer_.Serve("Setup.bin", c.servedSetup);
    peer_.DefaultBody = plainList;
    if (c.forced)
      peer_.DefaultBody.replace("<update uid=\"3219\">",
                                QStringLiteral("<update uid=\"3219\" forceUpdate=\"true\" path=\"%1\" "
                                               "name=\"Setup.bin\" size=\"900\" checksum=\"%2\">")
                                    .arg(peer_.FileURL("Setup.bin"))
                                    .arg(tmupdatetest::Crc32Of(setup)));
    CheckAndShow();
    updater_->UpdateButtonClick();
    ASSERT_TRUE(TurnUntil([this] { return !updater_->IsDownloading(); }));
    EXPECT_TRUE(FormShows(c.page));
    EXPECT_EQ(Downloads(), c.left);
    Form().hide();
  }
}

}  // namespace
