#pragma once

// The stage of the updater's download and window tests: a home of its own, a program
// folder with the updater program and a list of installed files a, b and c at build
// 3218, the loopback update peer offering a release of a, b and c at build 3219 (each
// served under "/files/"), and the updater set up as the product's side sets it up,
// without automatic download. Boxes go to a scripted backend, starts and links to a
// recording shell; the program counts as running once.

#include "common/crypto/CRC32.h"
#include "platform/tmNetworkState.h"
#include "shell/update/mvUpdater.h"
#include "shell/update/mvUpdaterForm.h"
#include "tmRecordingShell.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"
#include "tmUpdatePeer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>

namespace tmupdatetest {

inline quint32 Crc32Of(const QByteArray& AContent) {
  quint32 value = 0;
  CRC32::StringCRC32(AContent, value);
  return value;
}

inline QByteArray FileBytes(const QString& APath) {
  QFile file(APath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void WriteBytes(const QString& APath, const QByteArray& AContent) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(APath).path()));
  QFile file(APath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << APath.toStdString();
  file.write(AContent);
}

// Runs the event loop until the condition holds; False after the time.
inline bool TurnUntil(const std::function<bool()>& ACondition, int ATimeoutMs = 20000) {
  QDeadlineTimer deadline(ATimeoutMs);
  while (!ACondition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
  return true;
}

inline bool UpdaterRigConnected() { return true; }

// Other people's programs named "tallymar" may run on the machine: the program under
// test counts as the only one unless a test says otherwise.
inline int UpdaterRigOneProgram(const QString&) { return 1; }

class UpdaterRig : public ::testing::Test {
 protected:
  // The release title of the peer's list.
  static constexpr char kTitle[] = "Tallymar 3.2.1.9 - 2024-05-01";

  void SetUp() override {
    ASSERT_TRUE(program_.isValid());
    WriteBytes(program_.filePath("updater"), "updater program");
    WriteBytes(program_.filePath("updaterTY.dat"), ReleaseList(3218, {}).toUtf8());
    for (const char* name : {"a", "b", "c"}) WriteBytes(program_.filePath(name), QByteArray("installed ") + name);
    // a, b and c of 300, 500 and 700 bytes: 1500 bytes in all.
    Content = {{"a", QByteArray(300, 'a')}, {"b", QByteArray(500, 'b')}, {"c", QByteArray(700, 'c')}};
    for (auto it = Content.cbegin(); it != Content.cend(); ++it) peer_.Serve(it.key(), it.value());
    peer_.DefaultBody = ReleaseList(3219, Content);
    updater_ = std::make_unique<TmvUpdater>(program_.path());
    updater_->SetProductCode(QStringLiteral("TY"));
    updater_->ProductBuild = QStringLiteral("3218");
    updater_->ProductName = QStringLiteral("Tallymar");
    updater_->MavrelUserID = QStringLiteral("u1");
    updater_->ExeFile = QStringLiteral("tallymar");
    updater_->ExeParameter = QStringLiteral("\\s");
    updater_->ProductRegKey = QStringLiteral("Software\\Mavrel\\Tallymar");
    updater_->FullVersionLink = QStringLiteral("https://download.example/ftp/MavrelTallymar.exe");
    updater_->AutoUpdate = false;
    previousProbe_ = tmplatform::SetConnectionProbe(&UpdaterRigConnected);
    previousCounter_ = TmvUpdater::SetProcessCounter(&UpdaterRigOneProgram);
  }
  void TearDown() override {
    peer_.Release();
    updater_.reset();
    tmplatform::SetConnectionProbe(previousProbe_);
    TmvUpdater::SetProcessCounter(previousCounter_);
  }

  // A list of a, b and c at the build, each with the size and checksum of its
  // content (a content not given: size and checksum 0), served by the peer.
  QString ReleaseList(int ABuild, const QMap<QString, QByteArray>& AContent) const {
    QString files;
    for (const char* name : {"a", "b", "c"}) {
      const QByteArray content = AContent.value(name);
      files += QStringLiteral("<file name=\"%1\" build=\"%2\" destdir=\"{app}\" path=\"%3\" size=\"%4\" "
                              "checksum=\"%5\"/>")
                   .arg(QLatin1String(name))
                   .arg(ABuild)
                   .arg(peer_.FileURL(QLatin1String(name)))
                   .arg(content.size())
                   .arg(Crc32Of(content));
    }
    return QStringLiteral("<?xml version=\"1.0\"?><update uid=\"%1\"><title>%2</title>%3<basics/></update>")
        .arg(ABuild)
        .arg(QLatin1String(kTitle), files);
  }

  // The names in the download folder (none when it is missing).
  QStringList Downloads() const {
    return QDir(updater_->UpdateDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
  TUpdaterForm& Form() const { return *updater_->Form(); }
  bool FormShows(TUpdaterForm::TPage APage) const {
    return updater_->Form() && updater_->Form()->isVisible() && updater_->Form()->Page() == APage;
  }
  // The check, then the window (as the library's Check For Updates does it).
  void CheckAndShow() {
    ASSERT_TRUE(updater_->UpdateCheck(false));
    updater_->UpdateCheck(true);
  }
  // Every release file downloaded and verified: the finished page shows.
  void Downloaded() {
    CheckAndShow();
    updater_->UpdateButtonClick();
    ASSERT_TRUE(TurnUntil([this] { return !updater_->IsDownloading(); }));
    ASSERT_TRUE(FormShows(TUpdaterForm::TPage::Downloaded));
  }

  tmtest::ScopedHome home_;
  UpdatePeer peer_;
  QTemporaryDir program_;
  tmtest::ScriptedModalBackend backend_;
  tmtest::RecordingShell shell_;
  QMap<QString, QByteArray> Content;
  std::unique_ptr<TmvUpdater> updater_;
  tmplatform::TmvConnectionProbe previousProbe_ = nullptr;
  TmvUpdater::TProcessCounter previousCounter_ = nullptr;
};

}  // namespace tmupdatetest
