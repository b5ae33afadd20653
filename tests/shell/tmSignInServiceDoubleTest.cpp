// The program signs in at the loopback service double: the real network, session,
// library and service modules under a test home, the program's own communication
// component, remembered credentials with automatic sign-in, and the double trusted
// through the run home's certificate setting. The session check then asks the
// double for a single-sign-on id; once the double has forgotten the session
// ("Error: No Login") the program closes through its windows and signs out.

#include "common/runtime/tmError.h"
#include "common/system/mvRegUtils.h"
#include "common/system/tmBuiltInSettings.h"
#include "online/network/mvSignIn.h"
#include "online/network/tmDataProtection.h"
#include "platform/tmRegistry.h"
#include "shell/modules/DMNetwork.h"
#include "shell/modules/DMSession.h"
#include "shell/modules/NetCommon.h"
#include "shell/modules/tmShellModules.h"
#include "shell/tmDMApplication.h"
#include "shell/tmMainForm.h"
#include "shell/tmProgramShellModules.h"
#include "tmStandInWorkbookWindow.h"
#include "common/widgets/tmModalBackend.h"
#include "tmDoubleService.h"
#include "tmScriptedModalBackend.h"
#include "tmShellTestSupport.h"
#include "tmTestSupport.h"
#include "vessellist/tmSession.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

namespace {

using tmBuiltInSettings::TtmeMakerAddress;

// The vessel-list stand-in, counting its loads and saves.
class CountingVLS : public TtmVLS {
 public:
  bool LoadVLSData() override { return ++Loads, true; }
  bool SaveVLSData() override { return ++Saves, true; }
  int Loads = 0;
  int Saves = 0;
};

struct SignInDoubleObserver {
  void Changed() { ++Count; }
  int Count = 0;
};

// The double on 127.0.0.1 with a certificate of its own, serving on a thread.
class RunningDouble {
 public:
  RunningDouble(const QString& ACert, const QString& AKey, int APort)
      : Service(tmservicedouble::TDoublePortTable()) {
    QString error;
    Port = Service.Listen(ACert, AKey, APort, error);
    Error = error;
    if (Port > 0) Thread = std::thread([this] { Service.Serve(); });
  }
  ~RunningDouble() {
    Service.Stop();
    if (Thread.joinable()) Thread.join();
  }
  tmservicedouble::TServiceDouble Service;
  int Port = 0;
  QString Error;
  std::thread Thread;
};

class SignInServiceDoubleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalError.Clear();
    store_ = std::make_unique<tmDataProtection::TmvFileKeyStore>(keys_.filePath("a.key"));
    previous_ = tmDataProtection::SetKeyStore(store_.get());
    cert_ = keys_.filePath("double.crt");
    key_ = keys_.filePath("double.key");
    QString error;
    ASSERT_TRUE(tmservicedouble::MakeCertificate(cert_, key_, error)) << error.toStdString();
    double_ = std::make_unique<RunningDouble>(cert_, key_, 0);
    ASSERT_GT(double_->Port, 0) << double_->Error.toStdString();
    // The service host is the double, trusted through its certificate.
    const QString settings = tmBuiltInSettings::kRegistryKey;
    mvRegUtils::RegWriteString(settings, tmBuiltInSettings::AddressValueName(TtmeMakerAddress::maMainHost),
                               QStringLiteral("127.0.0.1:%1").arg(double_->Port));
    mvRegUtils::RegWriteString(settings,
                               tmBuiltInSettings::AddressValueName(TtmeMakerAddress::maServiceCertificates), cert_);
    // The agreement accepted; id and password remembered with automatic sign-in.
    const QString product = TtmDMSession::kRegistryPath;
    mvRegUtils::RegWriteBool(product, "License Agreement", true);
    mvRegUtils::RegWriteBool(product, "RememberID", true);
    mvRegUtils::RegWriteBool(product, "RememberPassword", true);
    mvRegUtils::RegWriteBool(product, "SignInAuto", true);
    TmvSignIn::WriteRemembered(product, "Sign in User", "hana@charterer.example");
    TmvSignIn::WriteRemembered(product, "Sign in Password", "Passage-2026");

    application_.OnEndLoop = [this] { ++loopEnds_; };
    ASSERT_TRUE(application_.DataModuleCreate());
    tmshelltest::SetAdministrator(*application_.SystemModel(), false);
    auto vls = std::make_unique<CountingVLS>();
    vls_ = vls.get();
    modules_ = std::make_unique<TtmProgramShellModules>(application_.SystemModel(), nullptr, std::move(vls));
    modules_->Modules().Library->SetProgramFolder(QStringLiteral(TM_PROGRAM_DIR));
    mainForm_ = std::make_unique<TtmMainForm>(application_, *modules_, &TtmStandInWorkbookWindow::Create);
    modules_->SetCurrentWindow([this] { return mainForm_->CurrentShellWindow(); });
    modules_->Modules().Session->AttachObserver(&observer_, &SignInDoubleObserver::Changed);
  }
  void TearDown() override {
    if (mainForm_) {
      for (int i = mainForm_->GetWorkbookFormCount() - 1; i >= 0; --i)
        delete mainForm_->GetWorkbookForm(i)->Widget();
    }
    mainForm_.reset();
    modules_.reset();
    double_.reset();
    tmDataProtection::SetKeyStore(previous_);
    GlobalError.Clear();
  }

  tmtest::ScopedHome home_;
  QTemporaryDir keys_;
  QString cert_, key_;
  std::unique_ptr<tmDataProtection::TmvFileKeyStore> store_;
  tmDataProtection::TmvKeyStore* previous_ = nullptr;
  std::unique_ptr<RunningDouble> double_;
  tmtest::ScriptedModalBackend backend_;
  TtmDMApplication application_{QStringList{"tallymar"}};
  CountingVLS* vls_ = nullptr;
  SignInDoubleObserver observer_;
  std::unique_ptr<TtmProgramShellModules> modules_;
  std::unique_ptr<TtmMainForm> mainForm_;
  int loopEnds_ = 0;
};

TEST_F(SignInServiceDoubleTest, StartUpSignsInAndALostSessionClosesTheProgram) {
  application_.Start();
  ASSERT_FALSE(application_.IsFinished()) << GlobalError.GetMessage().toStdString() << " | "
                                          << backend_.Shown.join("|").toStdString();
  TtmDMSession& session = *modules_->Modules().Session;
  TmvSignIn& signIn = modules_->Modules().Network->SignIn();
  // Automatic sign-in at start-up: the double's first session, the list loaded,
  // the six-hour check running; observers hear of it once, on a later turn (the
  // start-up's own message passes may already have delivered it; the turn
  // itself is pinned by the modules' tests).
  ASSERT_TRUE(session.GetIsSignOn()) << backend_.Shown.join("|").toStdString();
  EXPECT_EQ(signIn.SessionID(), "DOUBLE-1");
  EXPECT_EQ(session.Session().GetSessionData().ID, "hana@charterer.example");
  EXPECT_EQ(vls_->Loads, 1);
  EXPECT_TRUE(session.SessionCheckTimer().isActive());
  EXPECT_EQ(session.SessionCheckTimer().interval(), 6 * 60 * 60 * 1000);
  QTest::qWait(20);
  EXPECT_EQ(observer_.Count, 1);
  ASSERT_EQ(mainForm_->GetWorkbookFormCount(), 1);
  // The port table downloads through the session communicator: its address
  // carries the double's session.
  ItmPortFileDownload* download = modules_->Modules().Net->PTDFile.Communicator();
  ASSERT_NE(download, nullptr);
  EXPECT_TRUE(download->BuildServiceURL("https://127.0.0.1/getDistancePortFile.php").contains("DOUBLE-1"));

  // The check while the double knows the session: nothing closes.
  session.SessionCheckTimerTimer();
  QTest::qWait(20);
  EXPECT_EQ(mainForm_->GetWorkbookFormCount(), 1);
  EXPECT_TRUE(session.GetIsSignOn());
  EXPECT_TRUE(session.SessionCheckTimer().isActive());

  // The double restarts on the same port and no longer knows the session: the
  // communicator marks the session lost, the check gets "Error: No Login" and the
  // program closes through its window. The session is gone already, so the
  // finish has nothing to sign out (no cache write).
  const int port = double_->Port;
  double_.reset();
  double_ = std::make_unique<RunningDouble>(cert_, key_, port);
  ASSERT_EQ(double_->Port, port) << double_->Error.toStdString();
  session.SessionCheckTimerTimer();
  QTest::qWait(50);
  EXPECT_EQ(mainForm_->GetWorkbookFormCount(), 0);
  EXPECT_TRUE(application_.IsFinished());
  EXPECT_EQ(loopEnds_, 1);
  EXPECT_FALSE(session.GetIsSignOn());
  EXPECT_EQ(vls_->Saves, 0);
}

TEST_F(SignInServiceDoubleTest, SigningOutSavesTheListAndStopsTheCheck) {
  application_.Start();
  TtmDMSession& session = *modules_->Modules().Session;
  ASSERT_TRUE(session.GetIsSignOn()) << backend_.Shown.join("|").toStdString();
  QTest::qWait(20);
  const int heard = observer_.Count;
  // The last window closed: the finish signs out at the double's session.
  mainForm_->GetWorkbookForm(0)->CloseWindow();
  EXPECT_TRUE(application_.IsFinished());
  EXPECT_FALSE(session.GetIsSignOn());
  EXPECT_EQ(vls_->Saves, 1);
  EXPECT_FALSE(session.SessionCheckTimer().isActive());
  QTest::qWait(20);
  EXPECT_EQ(observer_.Count, heard + 1);
}

TEST_F(SignInServiceDoubleTest, WrongCertificateLeavesTheProgramSignedOutAndRunning) {
  // Another certificate than the double's: the connection is refused, the
  // start-up goes on signed out, no list is loaded and no check runs.
  QTemporaryDir other;
  QString error;
  ASSERT_TRUE(tmservicedouble::MakeCertificate(other.filePath("o.crt"), other.filePath("o.key"), error));
  mvRegUtils::RegWriteString(tmBuiltInSettings::kRegistryKey,
                             tmBuiltInSettings::AddressValueName(TtmeMakerAddress::maServiceCertificates),
                             other.filePath("o.crt"));
  application_.Start();
  ASSERT_FALSE(application_.IsFinished()) << GlobalError.GetMessage().toStdString();
  EXPECT_FALSE(modules_->Modules().Session->GetIsSignOn());
  EXPECT_EQ(vls_->Loads, 0);
  EXPECT_FALSE(modules_->Modules().Session->SessionCheckTimer().isActive());
  EXPECT_EQ(mainForm_->GetWorkbookFormCount(), 1);
}

// The built program as a second start against this test process, signed on at the
// double: the first process takes every hand-over of the command line.
TEST_F(SignInServiceDoubleTest, TheBuiltProgramHandsItsCommandLineToTheRunningOne) {
  const QString program = QStringLiteral(TM_PROGRAM_DIR "/tallymar");
  if (!QFile::exists(program)) GTEST_SKIP() << "tallymar is not built";
  application_.Start();
  ASSERT_TRUE(modules_->Modules().Session->GetIsSignOn()) << backend_.Shown.join("|").toStdString();
  ASSERT_EQ(mainForm_->GetWorkbookFormCount(), 1);
  auto run = [&](const QStringList& AArgs) {
    QProcess process;
    process.start(program, AArgs);
    EXPECT_TRUE(process.waitForStarted());
    while (process.state() != QProcess::NotRunning) QTest::qWait(10);
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return process.exitCode();
  };
  auto save = [&](const QString& APath) {
    std::unique_ptr<TtmDMWorkbook> workbook;
    ASSERT_TRUE(modules_->CreateNewWorkbook(workbook)) << GlobalError.GetMessage().toStdString();
    ASSERT_TRUE(workbook->SaveWorkbook(APath)) << GlobalError.GetMessage().toStdString();
  };
  // Each load runs in the real progress window.
  auto loadsRunForReal = [&](int ACount) {
    for (int i = 0; i < ACount; ++i)
      backend_.Then([](QDialog& d) { return TtmExecModalBackend().ExecModal(d); });
  };
  QTemporaryDir folder;
  const QString a = folder.filePath("a.tmd3"), b = folder.filePath("b.tmd3");
  save(a);
  save(b);
  // A path of exactly 1,024 characters: folders of 200 characters, then the file.
  QString deep = folder.path();
  while (deep.size() + 1 + 200 + 1 + 40 < 1024) deep += "/" + QString(200, u'd');
  ASSERT_TRUE(QDir().mkpath(deep));
  const QString longPath = deep + "/" + QString(1024 - int(deep.size()) - 1 - 5, u'w') + ".tmd3";
  ASSERT_EQ(longPath.size(), 1024);
  {
    // Not a workbook: the storage cannot open paths this long (SQLite's limit is
    // 512 bytes), so this one shows that the path arrives whole, not a load.
    QFile file(longPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }

  // a goes into the window that was empty, b into a second one.
  loadsRunForReal(2);
  EXPECT_EQ(run({a, b}), 0);
  ASSERT_EQ(mainForm_->GetWorkbookFormCount(), 2) << backend_.Shown.join("|").toStdString();
  EXPECT_EQ(mainForm_->GetWorkbookForm(0)->LoadFile(), a);
  EXPECT_EQ(mainForm_->GetWorkbookForm(1)->LoadFile(), b);
  const int shown = int(backend_.Shown.size());
  // No argument, a missing file and a path one character too long only bring the
  // current window up.
  EXPECT_EQ(run({}), 0);
  EXPECT_EQ(run({folder.filePath("missing.tmd3")}), 0);
  EXPECT_EQ(run({longPath.left(1019) + "x.tmd3"}), 0);
  EXPECT_EQ(mainForm_->GetWorkbookFormCount(), 2);
  // A file already open comes to the front and is not read again.
  EXPECT_EQ(run({a}), 0);
  EXPECT_EQ(mainForm_->GetWorkbookFormCount(), 2);
  EXPECT_EQ(backend_.Shown.size(), shown) << backend_.Shown.join("|").toStdString();
  // The 1,024-character path arrives whole (and then fails to load, with a message).
  loadsRunForReal(1);
  EXPECT_EQ(run({longPath}), 0);
  EXPECT_EQ(mainForm_->HandOverPath(), longPath);
  EXPECT_EQ(backend_.Shown.size(), shown + 2) << backend_.Shown.join("|").toStdString();
  EXPECT_EQ(mainForm_->GetWorkbookFormCount(), 2);
  // Signed out with windows open: a hand-over does nothing, not even a message.
  ASSERT_TRUE(modules_->Modules().Session->SignOut());
  const int shownBefore = int(backend_.Shown.size());
  const QString c = folder.filePath("c.tmd3");
  save(c);
  EXPECT_EQ(run({c}), 0);
  EXPECT_EQ(mainForm_->GetWorkbookFormCount(), 2);
  EXPECT_EQ(backend_.Shown.size(), shownBefore);
}

}  // namespace
