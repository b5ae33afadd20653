// The library module's Check For Updates over the product's updater side (TtmUpdate)
// and the real updater, with the modules made as the program makes them and a loopback
// update service: the latest-version message, the basic files only without the right
// to replace the program, and a failed check that says only that it failed.

#include "common/types/tmUserMessage.h"
#include "online/network/mvNetworkOptions.h"
#include "shell/dialogs/tmOptionForm.h"
#include "shell/modules/tmShellModules.h"
#include "shell/update/mvUpdater.h"
#include "shell/update/mvUpdaterAlert.h"
#include "shell/update/mvUpdaterForm.h"
#include "shell/update/tmUpdate.h"
#include "tmScriptedModalBackend.h"
#include "../tmShellTestSupport.h"
#include "tmTestSupport.h"
#include "tmUpdatePeer.h"
#include "tmUpdaterRig.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

QString LibraryList(int ABuild) {
  return QStringLiteral("<update><file name=\"tallymar\" build=\"%1\" destdir=\"{app}\" "
                        "path=\"https://download.mavrel.example/tallymar\" size=\"4\" checksum=\"0\"/></update>")
      .arg(ABuild);
}

// The product's updater side in a program folder this user may not write.
class ReadOnlyProgramUpdate : public TtmUpdate {
 public:
  bool IsPermissionAllowed() override { return false; }
};

class UpdateLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [name, content] : {std::pair{"updater", QByteArray("updater")},
                                       std::pair{"tallymar", QByteArray("tallymar")},
                                       std::pair{"updaterTY.dat", LibraryList(3218).toUtf8()}}) {
      QFile file(program_.filePath(QLatin1String(name)));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(content);
    }
    updater_ = std::make_unique<TmvUpdater>(program_.path());
    options_ = std::make_unique<TtmOptionForm>(&system_.System);
    modules_ = CreateShellModules(*options_, nullptr, [] { return nullptr; });
    TtmrSystemInfo info;
    info.ProductCode = QStringLiteral("TY");
    info.VersionInfo.FileVersion = QStringLiteral("3218");
    info.VersionInfo.ProductName = QStringLiteral("Tallymar");
    info.VersionInfo.OriginalFilename = QStringLiteral("tallymar");
    ASSERT_TRUE(modules_->Network->Initialize(info));
    peer_.DefaultBody = LibraryList(3218);
  }
  void TearDown() override { modules_.reset(); }

  // The library's updater: the product's side over the real updater.
  TtmUpdate& Install(std::unique_ptr<TtmUpdate> AUpdate = std::make_unique<TtmUpdate>()) {
    AUpdate->SetUpdater(updater_.get());
    AUpdate->SetSession(&modules_->Session->Session());
    AUpdate->SetCommunication(&modules_->Network->Communication());
    TtmUpdate& update = *AUpdate;
    modules_->Library->SetUpdate(std::move(AUpdate));
    return update;
  }

  tmtest::ScopedHome home_;
  tmupdatetest::UpdatePeer peer_;
  QTemporaryDir program_;
  tmtest::ScriptedModalBackend backend_;
  tmshelltest::SystemRig system_;
  std::unique_ptr<TmvUpdater> updater_;
  std::unique_ptr<TtmOptionForm> options_;
  std::unique_ptr<TtmShellModules> modules_;
};

TEST_F(UpdateLibraryTest, TheUpdaterIsConfiguredFromTheSessionAndTheCommunication) {
  TtmUpdate& update = Install();
  ASSERT_TRUE(update.Configure());
  EXPECT_EQ(updater_->ProductCode(), QStringLiteral("TY"));
  EXPECT_EQ(updater_->ProductBuild, QStringLiteral("3218"));
  EXPECT_EQ(updater_->ProductName, QStringLiteral("Tallymar"));
  EXPECT_EQ(updater_->ExeFile, QStringLiteral("tallymar"));
  EXPECT_EQ(updater_->ProductRegKey, QStringLiteral("Software\\Mavrel\\Tallymar"));
  EXPECT_EQ(updater_->ExeParameter, QStringLiteral("\\s"));
  EXPECT_TRUE(updater_->FullVersionLink.startsWith(QLatin1String("https://")));
  EXPECT_TRUE(updater_->FullVersionLink.endsWith(QLatin1String("/ftp/MavrelTallymar.exe")));
  EXPECT_FALSE(updater_->AutoUpdate);
  EXPECT_FALSE(updater_->AutoUpdateAndShowInstall);
  EXPECT_EQ(updater_->CommunicateInfo, options_->NetworkOptions()->CommunicateInfo());
  // The program folder is the user's to write.
  EXPECT_TRUE(update.IsPermissionAllowed());
  EXPECT_FALSE(update.IsUpdating());

  // Without its parts the updater side does nothing.
  TtmUpdate unbound;
  EXPECT_FALSE(unbound.Configure());
  EXPECT_FALSE(unbound.IsNeedUpdate());
  EXPECT_TRUE(unbound.IsCheckFailed());
  EXPECT_TRUE(peer_.Queries().isEmpty());
}

TEST_F(UpdateLibraryTest, WithoutAnUpdateTheUserHearsOfTheLatestVersion) {
  Install();
  modules_->Library->CheckForUpdates(true);
  EXPECT_EQ(backend_.Shown, QStringList{TtmUserMessage::MsgLatestUpdate()});
  EXPECT_EQ(backend_.Shown, QStringList{"You already use latest version."});
  // The silent check of the session says nothing.
  modules_->Library->CheckForUpdates(false);
  EXPECT_EQ(backend_.Shown.size(), 1);
  EXPECT_EQ(peer_.Queries().filter("&type=files").size(), 2);
}

TEST_F(UpdateLibraryTest, WithoutTheRightToReplaceTheProgramOnlyTheBasicFilesAreChecked) {
  Install(std::make_unique<ReadOnlyProgramUpdate>());
  peer_.DefaultBody = LibraryList(3219);
  modules_->Library->CheckForUpdates(true);
  ASSERT_EQ(peer_.Queries().size(), 1);
  EXPECT_TRUE(peer_.Queries()[0].endsWith(QLatin1String("&type=basicFiles")));
  QString warning = TtmUserMessage::MsgPermissionDeniedForUpdating();
  warning.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  EXPECT_EQ(backend_.Shown, QStringList{warning});
  EXPECT_FALSE(updater_->NeedUpdate());  // the release files were not looked at
  modules_->Library->CheckForUpdates(false);
  EXPECT_EQ(backend_.Shown.size(), 1);
  EXPECT_EQ(peer_.Queries().size(), 2);
}

TEST_F(UpdateLibraryTest, AFailedCheckShowsOnlyItsFailure) {
  Install();
  peer_.Then(500);
  peer_.Then(500);
  modules_->Library->CheckForUpdates(true);
  ASSERT_EQ(backend_.Shown.size(), 1);
  EXPECT_TRUE(backend_.Shown[0].startsWith(QLatin1String("Failed to update check - https://127.0.0.1:")));
  EXPECT_EQ(backend_.Shown[0], "Failed to update check - " + updater_->CheckURL());

  // A missing updater program: its own box, and no word of the latest version either.
  ASSERT_TRUE(QFile::remove(program_.filePath(QStringLiteral("updater"))));
  modules_->Library->CheckForUpdates(true);
  ASSERT_EQ(backend_.Shown.size(), 2);
  EXPECT_TRUE(backend_.Shown[1].startsWith(QLatin1String("Update file is not valid or corrupted.")));
  EXPECT_EQ(peer_.Queries().size(), 2);
}

TEST_F(UpdateLibraryTest, ANeededUpdateIsStartedWithoutAnyMessage) {
  Install();
  peer_.DefaultBody = LibraryList(3219);
  modules_->Library->CheckForUpdates(true);
  EXPECT_TRUE(updater_->NeedUpdate());
  EXPECT_TRUE(backend_.Shown.isEmpty());
  EXPECT_EQ(peer_.Queries().size(), 1);
  // The network options download updates automatically: the download runs without a
  // window, and the library sees an update running.
  EXPECT_TRUE(updater_->AutoUpdate);
  EXPECT_TRUE(modules_->Library->Update().IsUpdating());
  EXPECT_TRUE(updater_->Form() == nullptr || !updater_->Form()->isVisible());
  updater_->UpdateAbort();
  EXPECT_FALSE(modules_->Library->Update().IsUpdating());
}

TEST_F(UpdateLibraryTest, AnAutomaticDownloadStaysSilentWhileTheWindowsAskAboutTheUpdater) {
  TtmUpdate& update = Install();
  const QByteArray program("new program");
  quint32 checksum = 0;
  CRC32::StringCRC32(program, checksum);
  peer_.Serve("tallymar", program);
  peer_.DefaultBody = QStringLiteral("<update><file name=\"tallymar\" build=\"3219\" destdir=\"{app}\" path=\"%1\" "
                                     "size=\"11\" checksum=\"%2\"/></update>")
                          .arg(peer_.FileURL("tallymar"))
                          .arg(checksum);
  // The check after the sign-in, with automatic downloads (the network options' default).
  modules_->Library->CheckForUpdates(false);
  ASSERT_TRUE(updater_->IsDownloading());
  // The workbook windows ask whether the user may update, and the main form whether
  // an update runs, while the download runs.
  ASSERT_TRUE(tmupdatetest::TurnUntil([&] {
    EXPECT_TRUE(update.IsPermissionAllowed());
    return !update.IsUpdating();
  }));
  EXPECT_EQ(peer_.Fetched(), QStringList{"tallymar"});
  EXPECT_TRUE(updater_->Form() == nullptr || !updater_->Form()->isVisible());
  EXPECT_TRUE(updater_->Alert() == nullptr || !updater_->Alert()->isVisible());
  EXPECT_TRUE(backend_.Shown.isEmpty());
  // The user's next check offers the installation.
  modules_->Library->CheckForUpdates(true);
  ASSERT_NE(updater_->Form(), nullptr);
  EXPECT_TRUE(updater_->Form()->isVisible());
  EXPECT_EQ(updater_->Form()->Page(), TUpdaterForm::TPage::Downloaded);
}

}  // namespace
