// The updater's check against a loopback update service over TLS: the request and its
// one retry, what a failure, an empty reply and a refused list leave behind, the
// missing updater program, the promotion of a delivered one, the updater's proxy
// settings, and a check against the development double's release.

#include "common/system/tmBuiltInSettings.h"
#include "platform/tmNetworkState.h"
#include "shell/update/mvDownloaderUtils.h"
#include "shell/update/mvUpdater.h"
#include "tmDoubleService.h"
#include "tmRecordingShell.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"
#include "tmUpdatePeer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <curl/curl.h>

namespace {

const QString kIdentityQuery = QStringLiteral("pc=TY&build=3218&userid=u1&sid=&alter=false");

QString CheckerFile(const QString& AName, int ABuild) {
  return QStringLiteral("<file name=\"%1\" build=\"%2\" destdir=\"{app}\" path=\"https://download.mavrel.example/%1\" "
                        "size=\"10\" checksum=\"0\"/>")
      .arg(AName)
      .arg(ABuild);
}

QString CheckerList(const QStringList& AFiles) {
  return QStringLiteral("<?xml version=\"1.0\"?><update uid=\"1\">%1<basics/></update>").arg(AFiles.join(QString()));
}

bool UpdaterTestConnected() { return true; }

class UpdaterCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program_.isValid());
    WriteProgramFile(QStringLiteral("updater"), "updater program");
    WriteProgramFile(QStringLiteral("tallymar"), "program");
    WriteProgramFile(QStringLiteral("updaterTY.dat"), CheckerList({CheckerFile("tallymar", 3218)}).toUtf8());
    updater_ = std::make_unique<TmvUpdater>(program_.path());
    updater_->SetProductCode(QStringLiteral("TY"));
    updater_->ProductBuild = QStringLiteral("3218");
    updater_->MavrelUserID = QStringLiteral("u1");
    updater_->ExeFile = QStringLiteral("tallymar");
    updater_->FullVersionLink = QStringLiteral("https://download.example/ftp/MavrelTallymar.exe");
    peer_.DefaultBody = CheckerList({CheckerFile("tallymar", 3219)});
    previousProbe_ = tmplatform::SetConnectionProbe(&UpdaterTestConnected);
  }
  void TearDown() override { tmplatform::SetConnectionProbe(previousProbe_); }

  void WriteProgramFile(const QString& AName, const QByteArray& AContent) {
    QFile file(program_.filePath(AName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(AContent);
  }
  QString ProgramFileText(const QString& AName) const {
    QFile file(program_.filePath(AName));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  QStringList CheckLogLines() const { return ProgramFileText(QStringLiteral("updaterTY.log")).trimmed().split(u'\n'); }

  tmtest::ScopedHome home_;
  tmupdatetest::UpdatePeer peer_;
  QTemporaryDir program_;
  tmtest::ScriptedModalBackend backend_;
  tmtest::RecordingShell shell_;
  std::unique_ptr<TmvUpdater> updater_;
  tmplatform::TmvConnectionProbe previousProbe_ = nullptr;
};

TEST_F(UpdaterCheckTest, TheRequestCarriesTheProductsIdentity) {
  EXPECT_TRUE(updater_->UpdateCheck(false));
  EXPECT_FALSE(updater_->UpdateCheckForBasicFiles());
  updater_->CommunicateInfo.AlternativeServer = true;
  updater_->UpdateCheck(false);
  EXPECT_EQ(peer_.Queries(), (QStringList{kIdentityQuery + "&type=files", kIdentityQuery + "&type=basicFiles",
                                          "pc=TY&build=3218&userid=u1&sid=&alter=true&type=files"}));
  EXPECT_EQ(peer_.Agents(), QStringList(3, QStringLiteral("Mavrel Updater")));
  EXPECT_EQ(updater_->CheckURL(), peer_.URL("pc=TY&build=3218&userid=u1&sid=&alter=true&type=files"));
  EXPECT_TRUE(backend_.Shown.isEmpty());
}

TEST_F(UpdaterCheckTest, AnEmptyReplyGivesNoResult) {
  peer_.Then(200, QStringLiteral("  \r\n"));
  EXPECT_FALSE(updater_->UpdateCheck(false));
  EXPECT_FALSE(updater_->NeedUpdate());
  EXPECT_TRUE(updater_->ServerFiles().isEmpty());
  EXPECT_FALSE(updater_->LastCheckFailed());
  EXPECT_EQ(peer_.Queries().size(), 1);
  EXPECT_TRUE(backend_.Shown.isEmpty());
  EXPECT_EQ(CheckLogLines().last(), QStringLiteral("Result: False Basic Files : False"));
}

TEST_F(UpdaterCheckTest, AFailureThenAReplyTakesTheReply) {
  peer_.Then(500);
  EXPECT_TRUE(updater_->UpdateCheck(false));
  EXPECT_FALSE(updater_->LastCheckFailed());
  ASSERT_EQ(updater_->ServerFiles().size(), 1);
  EXPECT_TRUE(updater_->ServerFiles()[0].NeedUpdate);
  EXPECT_EQ(peer_.Queries().size(), 2);
  EXPECT_TRUE(backend_.Shown.isEmpty());
  const QStringList log = CheckLogLines();
  EXPECT_TRUE(log.contains("--- Exception Get Server Files Info ---: The server answered 500."));
  EXPECT_TRUE(log.contains("0 file: tallymar:3219"));
  EXPECT_EQ(log.last(), QStringLiteral("Result: True Basic Files : False"));
}

TEST_F(UpdaterCheckTest, TwoFailuresAnswerFalseWithOneBoxAndNoResultOfTheCheckBefore) {
  ASSERT_TRUE(updater_->UpdateCheck(false));  // a check that found the newer program
  peer_.Then(500);
  peer_.Then(503);
  EXPECT_FALSE(updater_->UpdateCheck(false));
  EXPECT_FALSE(updater_->NeedUpdate());
  EXPECT_TRUE(updater_->LastCheckFailed());
  EXPECT_EQ(peer_.Queries().size(), 3);
  EXPECT_EQ(backend_.Shown, QStringList{"Failed to update check - " + peer_.URL(kIdentityQuery + "&type=files")});
  EXPECT_EQ(CheckLogLines().last(), QStringLiteral("Result: False Basic Files : False"));
}

TEST_F(UpdaterCheckTest, AListThatWouldWriteElsewhereIsRefusedWhole) {
  const QString outside = QStringLiteral("<file name=\"kernel\" build=\"3219\" destdir=\"{app}..\\..\" "
                                         "path=\"https://download.mavrel.example/kernel\" size=\"1\" checksum=\"0\"/>");
  peer_.Then(200, CheckerList({CheckerFile("tallymar", 3219), outside}));
  EXPECT_FALSE(updater_->UpdateCheck(false));
  EXPECT_TRUE(updater_->LastCheckFailed());
  EXPECT_TRUE(updater_->ServerFiles().isEmpty());
  EXPECT_TRUE(backend_.Shown.isEmpty());
  EXPECT_EQ(CheckLogLines().filter("[Refused] The file list was not taken: file \"kernel\"").size(), 1);
}

TEST_F(UpdaterCheckTest, AMissingUpdaterProgramOffersTheFullVersion) {
  ASSERT_TRUE(QFile::remove(program_.filePath(QStringLiteral("updater"))));
  backend_.ThenPress(QStringLiteral("Download full version."));
  EXPECT_FALSE(updater_->UpdateCheck(false));
  EXPECT_TRUE(updater_->LastCheckFailed());
  EXPECT_EQ(backend_.Shown, QStringList{"Update file is not valid or corrupted.  Please download full version from "
                                        "Download site and install again."});
  ASSERT_EQ(shell_.OpenedUrls.size(), 1);
  EXPECT_EQ(shell_.OpenedUrls[0].toString(QUrl::FullyEncoded),
            "https://download.example/ftp/MavrelTallymar.exe?" + kIdentityQuery);
  EXPECT_TRUE(peer_.Queries().isEmpty());
  // Closing the box opens nothing.
  EXPECT_FALSE(updater_->UpdateCheck(false));
  EXPECT_EQ(shell_.OpenedUrls.size(), 1);
}

TEST_F(UpdaterCheckTest, ADeliveredUpdaterBecomesTheUpdaterWithItsPermissions) {
  const QString program = program_.filePath(QStringLiteral("updater"));
  const QFileDevice::Permissions executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadUser | QFile::WriteUser | QFile::ExeUser |
                                              QFile::ReadGroup | QFile::ExeGroup;
  ASSERT_TRUE(QFile::setPermissions(program, executable));
  WriteProgramFile(QStringLiteral("updater.ex_"), "delivered updater");
  ASSERT_TRUE(QFile::setPermissions(program_.filePath(QStringLiteral("updater.ex_")),
                                    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser));
  EXPECT_TRUE(updater_->UpdateCheck(false));
  EXPECT_EQ(ProgramFileText(QStringLiteral("updater")), QStringLiteral("delivered updater"));
  EXPECT_FALSE(QFile::exists(program_.filePath(QStringLiteral("updater.ex_"))));
  EXPECT_EQ(QFile::permissions(program), executable);
}

TEST_F(UpdaterCheckTest, TheDoublesReleaseIsCheckedAgainstTheListTheBuildWrites) {
  QTemporaryDir release;
  QTemporaryDir keys;
  const QString cert = keys.filePath(QStringLiteral("double.crt"));
  const QString key = keys.filePath(QStringLiteral("double.key"));
  QString error;
  ASSERT_TRUE(tmservicedouble::MakeCertificate(cert, key, error)) << error.toStdString();
  tmservicedouble::TServiceDouble service{tmservicedouble::TDoublePortTable()};
  const int port = service.Listen(cert, key, 0, error);
  ASSERT_GT(port, 0) << error.toStdString();
  std::thread serving([&service] { service.Serve(); });
  tmupdatetest::PointServiceAt(port, cert);
  // The program folder as the build leaves it.
  ASSERT_TRUE(QFile::remove(program_.filePath(QStringLiteral("updaterTY.dat"))));
  ASSERT_TRUE(QFile::copy(QStringLiteral(TM_PROGRAM_DIR "/updaterTY.dat"), program_.filePath(QStringLiteral("updaterTY.dat"))));

  // Without a release: a list without files, nothing to do.
  EXPECT_FALSE(updater_->UpdateCheck(false));
  EXPECT_FALSE(updater_->LastCheckFailed());
  EXPECT_TRUE(updater_->ServerFiles().isEmpty());
  // tallymar, tallymar-webengine.so, assocreg, updater, ports.ptd, seca2.pgn,
  // localeca.pgn and end_user_license_agreement.rtf.
  EXPECT_EQ(updater_->CurrentFiles().size(), 8);
  for (const TFileData& file : updater_->CurrentFiles()) {
    EXPECT_EQ(file.Build, 3218) << file.Name.toStdString();
    EXPECT_EQ(file.DestDir, QStringLiteral("{app}")) << file.Name.toStdString();
  }
  EXPECT_EQ(CheckLogLines().last(), QStringLiteral("Result: False Basic Files : False"));

  // A release with one newer file, the program itself.
  {
    QFile file(release.filePath(QStringLiteral("tallymar")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("123456789");
  }
  service.SetRelease(release.path(), 3219);
  EXPECT_TRUE(updater_->UpdateCheck(false));
  ASSERT_EQ(updater_->ServerFiles().size(), 1);
  const TFileData offered = updater_->ServerFiles()[0];
  EXPECT_EQ(offered.Name, QStringLiteral("tallymar"));
  EXPECT_EQ(offered.Build, 3219);
  EXPECT_EQ(offered.DestDir, QStringLiteral("{app}"));
  EXPECT_EQ(offered.Size, 9u);
  EXPECT_EQ(offered.Checksum, 0xCBF43926u);  // the CRC-32 check value of "123456789"
  EXPECT_TRUE(offered.NeedUpdate);
  EXPECT_EQ(updater_->TotalDownloadSize(), 9u);
  EXPECT_EQ(CheckLogLines().last(), QStringLiteral("Result: True Basic Files : False"));
  // The path names the file on the double.
  EXPECT_EQ(offered.Path, QStringLiteral("https://127.0.0.1:%1/update2/release/tallymar").arg(port));
  const TmvTransportResult fetched = TmvDownloaderUtils::Get(offered.Path, TmvCommunicateInfo());
  EXPECT_TRUE(fetched.Ok) << fetched.Error.toStdString();
  EXPECT_EQ(fetched.Body, QByteArray("123456789"));
  EXPECT_FALSE(TmvDownloaderUtils::Get(QStringLiteral("https://127.0.0.1:%1/update2/release/..").arg(port),
                                       TmvCommunicateInfo())
                   .Ok);

  service.Stop();
  serving.join();
}

TEST(UpdaterNetworkSetting, TheUpdaterAppliesTheProxyItsOwnWay) {
  using TKind = TmvTransportProxy::TKind;
  struct Case {
    const char* title;
    TmvProxyInfo info;
    TmvTransportProxy proxy;
  };
  const auto tcp = [](const char* AProtocol, bool ASSL, int AScheme = 0) {
    TmvProxyInfo info;
    info.UseATCPConn = true;
    info.SSLUse = ASSL;
    info.TCPProtocol = QString::fromUtf8(AProtocol);
    info.TCPAddr = QStringLiteral(" fw.example ");
    info.TCPPort = QStringLiteral(" 1080 ");
    info.TCPUser = QStringLiteral(" hana ");
    info.TCPPass = QStringLiteral(" secret ");
    info.IEUser = QStringLiteral("ie-user");
    info.IEPass = QStringLiteral("ie-pass");
    info.AuthSchemes = AScheme;
    return info;
  };
  TmvProxyInfo noPort = tcp("SOCKS5", false);
  noPort.TCPPort = QStringLiteral("  ");
  TmvProxyInfo system;
  system.IEUser = QStringLiteral(" ie-user ");
  system.IEPass = QStringLiteral(" ie-pass ");
  TmvProxyInfo systemNoUser;
  systemNoUser.IEUser = QStringLiteral("   ");
  systemNoUser.IEPass = QStringLiteral("ie-pass");
  const Case cases[] = {
      {"SOCKS5 with credentials", tcp("socks5", false, 1),
       {TKind::SOCKS5, "fw.example", "1080", "hana", "secret", false, CURLAUTH_DIGEST}},
      {"SOCKS4 without them", tcp("SOCKS4", false), {TKind::SOCKS4, "fw.example", "1080", "", "", false, CURLAUTH_BASIC}},
      {"a blank port is 0", noPort, {TKind::SOCKS5, "fw.example", "0", "hana", "secret", false, CURLAUTH_BASIC}},
      {"an HTTP proxy with SSL tunnels", tcp("HTTP Proxy", true),
       {TKind::HTTP, "fw.example", "1080", "hana", "secret", true, CURLAUTH_BASIC}},
      {"an unknown protocol is no firewall", tcp("Carrier pigeon", false), {}},
      // An HTTP proxy without SSL, and no TCP connection: the system's proxy.
      {"an HTTP proxy without SSL takes the system's proxy and the TCP user", tcp("HTTP Proxy", false),
       {TKind::HTTP, "sys.example", "3128", "hana", "secret", false, CURLAUTH_BASIC}},
      {"the system's proxy with the IE user", system,
       {TKind::HTTP, "sys.example", "3128", "ie-user", "ie-pass", false, CURLAUTH_BASIC}},
      {"a blank user sends no credentials", systemNoUser,
       {TKind::HTTP, "sys.example", "3128", "", "", false, CURLAUTH_BASIC}},
  };
  const TProxySettingInfo systemProxy(QStringLiteral("https=sys.example:3128"), QString(), true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TmvHttpTransport https;
    https.Options.Proxy.Host = QStringLiteral("left over");
    TmvCommunicateInfo info;
    info.ProxyInfo = c.info;
    TmvDownloaderUtils::HTTPSNetworkSetting(https, info, systemProxy);
    EXPECT_EQ(https.Options.Proxy, c.proxy);
    EXPECT_EQ(https.Options.UserAgent, QStringLiteral("Mavrel Updater"));
    EXPECT_EQ(https.Options.ServerAuthMask, CURLAUTH_BASIC);
  }
  // Without a system proxy there is none.
  TmvHttpTransport https;
  TmvDownloaderUtils::HTTPSNetworkSetting(https, TmvCommunicateInfo(), TProxySettingInfo(QString(), QString(), false));
  EXPECT_EQ(https.Options.Proxy, TmvTransportProxy());
}

TEST(UpdaterNetworkSetting, TheFileNameOfAnAddressIsItsLastPart) {
  EXPECT_EQ(TmvDownloaderUtils::ExtractURLFileName("https://h/ftp/MavrelTallymar.exe"), "MavrelTallymar.exe");
  EXPECT_EQ(TmvDownloaderUtils::ExtractURLFileName("https://h/ftp/"), "");
  EXPECT_EQ(TmvDownloaderUtils::ExtractURLFileName("plain"), "plain");
}

}  // namespace
