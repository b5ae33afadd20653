// The data modules made in order and initialised against the data files the build
// writes, with a fake communication component: start-up failures, sign-in and
// sign-out with the vessel list and the session check, the page openers' fallback,
// the network dialogs and the options the library writes.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include "common/runtime/tmError.h"
#include "online/network/mvNetworkOptions.h"
#include "online/tmOnlineUI.h"
#include "online/network/tmDataProtection.h"
#include "shell/dialogs/tmAdminForm.h"
#include "shell/dialogs/tmOptionForm.h"
#include "shell/modules/tmShellModules.h"
#include "storage/option/tmOptionModel.h"
#include "common/widgets/tmModalProcessor.h"
#include "tmLoggedWarnings.h"
#include "tmRecordingShell.h"
#include "tmScriptedModalBackend.h"
#include "tmShellTestSupport.h"
#include "tmTestSupport.h"
#include "ui/tmPopup.h"
#include "ui/viewitems/core/tmRegistry.h"
#include "ui/viewitems/core/tmVesselViewType.h"

#include <stdexcept>

namespace {

// The communication component: a scripted sign-in at the service and a scripted
// single-sign-on id.
class FakeCommunication : public ItmShellCommunication {
 public:
  // Reports each distance request as failed without looking at its arguments.
  bool CommunicateDistance(TtmDistanceObject*, const QStringList&, TtmeRouteType, bool,
                           const TtmrCanal&, bool, double) override {
    return false;
  }
  // Counts the call before answering, so a test can tell "asked and refused" from "not asked at
  // all". The answer is whatever SSOID holds at that moment.
  QString GetSSOID() override {
    ++SSOIDCalls;
    return SSOID;
  }
  TtmrSystemInfo GetSystemInfo() const override { return Info; }
  void SetSystemInfo(const TtmrSystemInfo& AInfo) override { Info = AInfo; }
  void SetConnectionTestNetworkOptions(TmvNetworkOptions* AOptions) override { TestOptions = AOptions; }
  TmvCommunicator* SessionCommunicator() const override { return Session; }
  TmvCommunicator* SSOIDCommunicator() const override { return SSO; }
  TmvCommunicator* TestCommunicator() const override { return Test; }
  // Accepts the single id "user" and refuses others. The id is recorded first, so a refused
  // sign-in is in SignIns too; the second argument is ignored.
  bool CommunicateSession(const TtmrSession& ASession, bool) override {
    SignIns << ASession.ID;
    return ASession.ID == QLatin1String("user");
  }
  // Keeps the three pointers without owning them. The initialisation test compares them with the
  // addresses of the TdmNet members.
  void SetCommunicators(TmvCommunicator* ASession, TmvCommunicator* ASSOID,
                        TmvCommunicator* ATest) override {
    Session = ASession;
    SSO = ASSOID;
    Test = ATest;
  }
  bool NetworkTest() override { return true; }
  // Keeps the handler so that a test can call it directly, as if a network error had just
  // happened.
  void SetOnNetworkError(const std::function<void()>& AHandler) override { OnNetworkError = AHandler; }

  TtmrSystemInfo Info;
  TmvNetworkOptions* TestOptions = nullptr;
  TmvCommunicator* Session = nullptr;
  TmvCommunicator* SSO = nullptr;
  TmvCommunicator* Test = nullptr;
  std::function<void()> OnNetworkError;
  QString SSOID = QStringLiteral("SSO-1");
  int SSOIDCalls = 0;
  // The user ids of the sign-ins sent.
  QStringList SignIns;
};

// A vessel list whose load may fail and whose save may throw.
class FakeVLS : public TtmVLS {
 public:
  bool LoadVLSData() override {
    ++Loads;
    return LoadSucceeds;
  }
  // The count goes up before the throw, so a save that fails is still counted as tried.
  bool SaveVLSData() override {
    ++Saves;
    if (SaveThrows) throw std::runtime_error("disk full");
    return true;
  }
  bool LoadSucceeds = true;
  bool SaveThrows = false;
  int Loads = 0;
  int Saves = 0;
};

// Stands in for the program's current window: an exit request is counted and nothing closes, so a
// test can go on after it.
class ModulesFakeWindow : public ItmShellWindow {
 public:
  QWidget* Widget() override { return &Form; }
  void AcExitBySystem() override { ++Exits; }
  QWidget Form;
  int Exits = 0;
};

// An updater that only counts the checks asked of it.
class CountingUpdate : public TtmNoUpdate {
 public:
  bool IsNeedUpdate() override {
    ++Checks;
    return false;
  }
  int Checks = 0;
};

// Counts notifications. Reading Count before and after processEvents() shows whether a
// notification was posted or made directly inside the call.
struct Observer {
  int Count = 0;
  void Changed() { ++Count; }
};

// Builds the real modules over a scripted communication component, vessel list and modal backend.
// SetUp does not call Initialize: tests that need the data files set a program folder and call it
// themselves, while the sign-in tests work without it.
class ShellModulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The key store is swapped before the options and modules are made, so they are built with a
    // key file in the temporary folder in place. The earlier store is kept for TearDown.
    store_ = std::make_unique<tmDataProtection::TmvFileKeyStore>(keys_.filePath("a.key"));
    previous_ = tmDataProtection::SetKeyStore(store_.get());
    // GlobalError is shared by the whole process and keeps its first error, so one left by an
    // earlier test would hide the message this test looks for.
    GlobalError.Clear();
    TtmPopup::SetFatalErrorHook([this] { ++fatal_; });
    options_ = std::make_unique<TtmOptionForm>(&system_.System);
    auto vls = std::make_unique<FakeVLS>();
    // The raw pointer is taken before the list is moved into the modules. It is valid until
    // TearDown resets modules_.
    vls_ = vls.get();
    // The window is passed as a function reading window_ at each call, so a test can set or clear
    // the current window after the modules exist.
    modules_ = CreateShellModules(*options_, &comm_, [this] { return window_; }, &admin_, std::move(vls));
    modules_->Session->AttachObserver(&observer_, &Observer::Changed);
  }
  void TearDown() override {
    // The modules go before the options they were built on. The key store is put back while store_
    // is still alive, so the global pointer does not outlive its object.
    modules_.reset();
    options_.reset();
    TtmPopup::SetFatalErrorHook(nullptr);
    tmDataProtection::SetKeyStore(previous_);
    GlobalError.Clear();
  }
  // A program folder with the generated data files except those named.
  QString ProgramFolder(const QStringList& AMissing) {
    const QString folder = program_.filePath("bin");
    // The folder is emptied on each call: a file left from the previous call would defeat
    // AMissing, and QFile::copy does not overwrite an existing file, so the copy would fail.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (const char* name : {"seca2.pgn", "localeca.pgn", "ports.ptd"}) {
      if (AMissing.contains(QLatin1String(name))) continue;
      EXPECT_TRUE(QFile::copy(QStringLiteral(TM_PROGRAM_DIR "/") + name, folder + u'/' + name)) << name;
    }
    return folder;
  }
  // Signs in through the session module with the one id FakeCommunication accepts. No dialog is
  // involved, and the result is that of the sign-in itself.
  bool SignIn() {
    modules_->Network->SignIn().SetUserID(QStringLiteral("user"));
    return modules_->Session->Session().SignIn(true);
  }

  // Members are built in order of declaration and destroyed in reverse, so the scoped home is in
  // place before the other members and outlasts them.
  tmtest::ScopedHome home_;
  QTemporaryDir keys_;
  QTemporaryDir program_;
  std::unique_ptr<tmDataProtection::TmvFileKeyStore> store_;
  tmDataProtection::TmvKeyStore* previous_ = nullptr;
  tmtest::ScriptedModalBackend backend_;
  tmshelltest::SystemRig system_;
  FakeCommunication comm_;
  TtmAdminForm admin_;
  std::unique_ptr<TtmOptionForm> options_;
  std::unique_ptr<TtmShellModules> modules_;
  FakeVLS* vls_ = nullptr;
  ModulesFakeWindow windowObject_;
  // Null means there is no current window, which is how each test starts.
  ItmShellWindow* window_ = nullptr;
  Observer observer_;
  int fatal_ = 0;
};

// Checks the wiring by address: the communicators, services and options must refer to the same
// objects, not to equal copies, so that a later change in one is seen by the others.
TEST_F(ShellModulesTest, InitialisationBindsAndLoadsTheDataFiles) {
  modules_->Library->SetProgramFolder(ProgramFolder({}));
  TtmrSystemInfo info;
  info.ProductCode = QStringLiteral("TM");
  info.VersionInfo.FileVersion = QStringLiteral("3.2.1.8");
  ASSERT_TRUE(modules_->Initialize(info)) << GlobalError.GetMessage().toStdString();
  EXPECT_FALSE(GlobalError.IsError());
  EXPECT_EQ(comm_.Info, info);
  // A sign-in rebinds with the sign-in component's identity, which is the program's.
  EXPECT_EQ(modules_->Network->SignIn().ProductCode(), QStringLiteral("TM"));
  ASSERT_TRUE(SignIn());
  EXPECT_EQ(comm_.Info, info);
  modules_->Session->SignOut();

  // The communicators share the sign-in component and the network options' records.
  TdmNet& net = *modules_->Net;
  EXPECT_EQ(comm_.Session, &net.SessionCommunicator);
  EXPECT_EQ(comm_.SSO, &net.SSOIDCommunicator);
  EXPECT_EQ(comm_.Test, &net.TestCommunicator);
  EXPECT_TRUE(net.TestCommunicator.forTest());
  EXPECT_FALSE(net.SessionCommunicator.forTest());
  for (TmvCommunicator* c : {&net.SessionCommunicator, &net.SSOIDCommunicator, &net.TestCommunicator})
    EXPECT_EQ(c->SignInModel, &modules_->Network->SignIn());
  EXPECT_EQ(net.SessionCommunicator.CommunicateInfo, &options_->NetworkOptions()->CommunicateInfo());
  EXPECT_EQ(comm_.TestOptions, options_->NetworkOptions());
  EXPECT_EQ(modules_->Network->SignIn().NetworkOptions(), options_->NetworkOptions());
  EXPECT_EQ(modules_->Network->SignIn().REG_KEY_Product(), QStringLiteral("Software\\Mavrel\\Tallymar"));
  EXPECT_TRUE(modules_->Network->SignIn().Active());

  // The port table and the polygons are loaded and reach the services.
  EXPECT_GT(net.PTDFile.PortCount(), 1000);
  // The cast converts to the interface pointer first, so that both sides of the comparison have
  // the same type and base address.
  EXPECT_EQ(modules_->Service->PortService.PTD(), static_cast<ItmPTD*>(&modules_->Library->PTD()));
  EXPECT_EQ(modules_->Service->VesselService.VLS(), static_cast<ItmVLS*>(vls_));
  EXPECT_EQ(modules_->Service->SessionService.Session(), &modules_->Session->Session());
  TtmrECA global;
  global.IsGlobal = true;
  const TtmECAPolygonList* polygons = modules_->Library->PGN().GetECAList(global);
  ASSERT_NE(polygons, nullptr);
  // The port table shows time zones as the general option says (on by default).
  EXPECT_TRUE(modules_->Library->PTD().IsShowTimeZone());
  // The sign-in above started the timer and the sign-out stopped it; the interval stays set.
  // 21600000 ms is 6 x 60 x 60 x 1000, six hours.
  EXPECT_FALSE(modules_->Session->SessionCheckTimer().isActive());
  EXPECT_EQ(modules_->Session->SessionCheckTimer().interval(), 21600000);
}

// The cases also fix the order of loading. With seca2.pgn and ports.ptd both missing, the message
// names the PGN file; with just localeca.pgn missing, ports.ptd is there and yet PortCount() stays
// 0, because the start stops before the port table is read.
TEST_F(ShellModulesTest, MissingDataFilesStopTheStart) {
  struct Case {
    QStringList Missing;
    QString Message;
    bool PortsRead;
  };
  // The port table is named where the program looks for it.
  const QString ports = QDir::toNativeSeparators(modules_->Net->PTDFile.UserFilePath());
  const Case cases[] = {
      {{"seca2.pgn", "ports.ptd"}, "Failed to launch Mavrel Tallymar.\r\n\r\nCannot load PGN file.", false},
      {{"localeca.pgn"}, "Failed to launch Mavrel Tallymar.\r\n\r\nCannot load PGN file.", false},
      {{"ports.ptd"}, "Failed to launch Mavrel Tallymar.\r\n\r\nCannot load PTD file.\r\n" + ports, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Message.toStdString());
    // Without this the second case would still find the first case's message, since a set error is
    // not replaced.
    GlobalError.Clear();
    modules_->Library->SetProgramFolder(ProgramFolder(c.Missing));
    EXPECT_FALSE(modules_->Initialize(TtmrSystemInfo{}));
    EXPECT_EQ(GlobalError.GetLevel(), TtmeErrorLevel::tmeElFatal);
    EXPECT_EQ(GlobalError.GetMessage(), c.Message);
    EXPECT_EQ(modules_->Net->PTDFile.PortCount() > 0, c.PortsRead);
  }
  // The first error wins.
  GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElFatal, "earlier");
  EXPECT_FALSE(modules_->Library->Initialize());
  EXPECT_EQ(GlobalError.GetMessage(), QStringLiteral("earlier"));
}

// A damaged port table in the user's folder: the program starts on the installed
// copy, keeps the damaged one aside and says so; only when no copy reads does the
// start stop, naming the file and why.
TEST_F(ShellModulesTest, ADamagedUserPortTableStartsOnTheInstalledCopy) {
  const QString user = modules_->Net->PTDFile.UserFilePath();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(user).path()));
  // WriteOnly truncates, so the lambda can be used again later in the test and leaves the same
  // 5000 unreadable bytes whatever the file held before.
  const auto damage = [&user] {
    QFile file(user);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(5000, '\x5a'));
  };
  damage();
  modules_->Library->SetProgramFolder(ProgramFolder({}));
  {
    // Older than the user's copy: nothing replaces that by date.
    QFile installed(program_.filePath("bin/ports.ptd"));
    // ReadWrite keeps the contents, and setFileTime needs an open file.
    ASSERT_TRUE(installed.open(QIODevice::ReadWrite));
    ASSERT_TRUE(installed.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
  }
  ASSERT_TRUE(modules_->Initialize(TtmrSystemInfo{})) << GlobalError.GetMessage().toStdString();
  EXPECT_GT(modules_->Net->PTDFile.PortCount(), 1000);
  EXPECT_TRUE(QFileInfo::exists(user + ".damaged"));
  // Exactly one message is expected. The assertion stops the test here if there is none, because
  // the next check indexes the first entry.
  ASSERT_EQ(backend_.Shown.size(), 1);
  EXPECT_TRUE(backend_.Shown[0].startsWith("The port table " + QDir::toNativeSeparators(user) + " cannot be read"))
      << backend_.Shown[0].toStdString();

  // The first start moved the damaged file aside, so it has to be damaged again. This time no
  // installed copy exists to fall back on.
  damage();
  GlobalError.Clear();
  modules_->Library->SetProgramFolder(ProgramFolder({"ports.ptd"}));
  EXPECT_FALSE(modules_->Initialize(TtmrSystemInfo{}));
  EXPECT_TRUE(GlobalError.GetMessage().startsWith("Failed to launch Mavrel Tallymar.\r\n\r\nCannot load PTD file.\r\n" +
                                                   QDir::toNativeSeparators(user) +
                                                   ": The port table cannot be decompressed."))
      << GlobalError.GetMessage().toStdString();
}

// Two passes, the second with a save that throws. Loads and Saves add up over both, hence 1 and
// then 2, while the observer's count restarts: 0 right after the sign-in, 1 once events run, still
// 1 right after the sign-out, then 2.
TEST_F(ShellModulesTest, SignInLoadsTheListAndSignOutSavesIt) {
  for (const bool saveThrows : {false, true}) {
    SCOPED_TRACE(saveThrows);
    observer_.Count = 0;
    ASSERT_TRUE(SignIn());
    EXPECT_EQ(vls_->Loads, saveThrows ? 2 : 1);
    EXPECT_TRUE(modules_->Session->SessionCheckTimer().isActive());
    EXPECT_TRUE(modules_->Session->GetIsSignOn());
    EXPECT_EQ(observer_.Count, 0);  // never inside the sign-in
    QCoreApplication::processEvents();
    EXPECT_EQ(observer_.Count, 1);

    // A throwing save must not stop the sign-out: it still answers true, stops the timer and
    // notifies, and no message is shown.
    vls_->SaveThrows = saveThrows;
    EXPECT_TRUE(modules_->Session->SignOut());
    EXPECT_EQ(vls_->Saves, saveThrows ? 2 : 1);
    EXPECT_FALSE(modules_->Session->SessionCheckTimer().isActive());
    EXPECT_EQ(observer_.Count, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(observer_.Count, 2);
  }
  // Signed out already: nothing to sign out.
  EXPECT_FALSE(modules_->Session->SignOut());
  // The refused second sign-out saved nothing: the count is still the 2 from the loop.
  EXPECT_EQ(vls_->Saves, 2);
  EXPECT_TRUE(backend_.Shown.isEmpty());
}

// A failed list load does not undo the sign-in, which still answers true, but the session check
// stays off and the observers are not told.
TEST_F(ShellModulesTest, AFailedListLoadIsShownOnceAsAnError) {
  vls_->LoadSucceeds = false;
  ASSERT_TRUE(SignIn());
  EXPECT_FALSE(modules_->Session->SessionCheckTimer().isActive());
  EXPECT_EQ(GlobalError.GetLevel(), TtmeErrorLevel::tmeElError);
  EXPECT_TRUE(backend_.Shown.isEmpty());  // not inside the sign-in
  // The answer is queued before events run, because the message box opens from inside
  // processEvents().
  backend_.ThenAnswer(1);
  QCoreApplication::processEvents();
  // A second round gives a repeated message the chance to appear; the list below must still hold
  // one.
  QCoreApplication::processEvents();
  EXPECT_EQ(backend_.Shown, QStringList{"Cannot load VLS file."});
  // Showing the message clears the error, which lets the later SetErrorIfNone below take effect.
  EXPECT_FALSE(GlobalError.IsError());
  EXPECT_EQ(fatal_, 0);
  EXPECT_EQ(observer_.Count, 0);

  // A later error shows its own text.
  GlobalError.SetErrorIfNone(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError, "Fail to save options.");
  backend_.ThenAnswer(1);
  TtmPopup::MsgError(GlobalError, true);
  EXPECT_EQ(backend_.Shown, (QStringList{"Cannot load VLS file.", "Fail to save options."}));
  EXPECT_EQ(fatal_, 0);
}

// An exit needs all three: signed in, the answer "Error: No Login", and a current window. In the
// second case the service is asked (1) but there is no window to close (0 exits). In the last one
// nobody is signed in, so the service is not asked, yet the timer is started again and the update
// check still runs.
TEST_F(ShellModulesTest, SessionCheckExitsOnNoLoginOnlyWithAWindow) {
  struct Case {
    bool SignedIn;
    const char* Answer;
    bool Window;
    int Exits;
    int Asked;
  };
  const Case cases[] = {
      {true, "Error: No Login", true, 1, 1},
      {true, "Error: No Login", false, 0, 1},
      {true, "SSO-1", true, 0, 1},
      {false, "Error: No Login", true, 0, 0},
  };
  auto counting = std::make_unique<CountingUpdate>();
  // Taken before the move, so the count can be read after the library owns the updater.
  CountingUpdate* update = counting.get();
  modules_->Library->SetUpdate(std::move(counting));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.SignedIn << c.Answer << c.Window);
    if (c.SignedIn) {
      ASSERT_TRUE(SignIn());
    } else {
      modules_->Session->SignOut();
    }
    windowObject_.Exits = 0;
    comm_.SSOIDCalls = 0;
    comm_.SSOID = QLatin1String(c.Answer);
    window_ = c.Window ? &windowObject_ : nullptr;
    // The handler is called directly instead of waiting six hours for the timer.
    modules_->Session->SessionCheckTimerTimer();
    EXPECT_EQ(windowObject_.Exits, c.Exits);
    EXPECT_EQ(comm_.SSOIDCalls, c.Asked);
    // Running again afterwards in every case.
    EXPECT_TRUE(modules_->Session->SessionCheckTimer().isActive());
    EXPECT_EQ(modules_->Session->SessionCheckTimer().interval(), 21600000);
  }
  // Every run checks for updates, silently.
  EXPECT_EQ(update->Checks, 4);
  EXPECT_TRUE(backend_.Shown.isEmpty());
}

// The sign-in dialog: a second request while it shows opens no second one; the user
// signs in from it.
class SignInDialogUI : public ItmOnlineUI {
 public:
  void ShowMessageBox(const QString&, quint8) override {}
  void OpenURLInBrowser(const QString&) override {}
  // Asks for the dialog again while it is already showing. The session must refuse with false and
  // not come back here; otherwise the call would nest without end and Shown would pass 1. Session
  // has to be set beforehand.
  int ShowSignInDialog(TmvSignIn& ASignIn) override {
    ++Shown;
    NestedAnswer = Session->ShowSignIn(nullptr);
    ASignIn.HandleSignIn({QStringLiteral("user"), QStringLiteral("pw"), false, false, false});
    return TmvSignIn::kOK;
  }
  TtmDMSession* Session = nullptr;
  int Shown = 0;
  // Starts as true, so the false expected by the test must have been written by the nested
  // request.
  bool NestedAnswer = true;
};

TEST_F(ShellModulesTest, SignInDialogAndAutomaticSignIn) {
  SignInDialogUI ui;
  ui.Session = modules_->Session.get();
  // The UI is a process-wide pointer to a local object, so the previous one is put back as soon as
  // the dialog part is over.
  ItmOnlineUI* previous = ItmOnlineUI::SetCurrent(&ui);
  EXPECT_TRUE(modules_->Session->ShowSignIn(&windowObject_.Form));
  ItmOnlineUI::SetCurrent(previous);
  EXPECT_EQ(ui.Shown, 1);
  EXPECT_FALSE(ui.NestedAnswer);
  EXPECT_FALSE(modules_->Session->IsShowingSignIn());
  EXPECT_EQ(vls_->Loads, 1);

  // Automatic sign-in only when the sign-in component says so.
  ASSERT_TRUE(modules_->Session->SignOut());
  modules_->Network->SignIn().SetSignInAuto(false);
  EXPECT_FALSE(modules_->Session->AutoSignIn());
  EXPECT_FALSE(modules_->Session->GetIsSignOn());
  modules_->Network->SignIn().SetSignInAuto(true);
  EXPECT_TRUE(modules_->Session->AutoSignIn());
  EXPECT_TRUE(modules_->Session->GetIsSignOn());
  EXPECT_EQ(vls_->Loads, 2);
  // Two sign-ins reached the service: the one from the dialog and the automatic one. The attempt
  // with automatic sign-in off sent none.
  EXPECT_EQ(comm_.SignIns, (QStringList{"user", "user"}));

  // Nothing to sign in with: no sign-in is sent, and the log says why, once.
  ASSERT_TRUE(modules_->Session->SignOut());
  modules_->Network->SignIn().SetUserID(QString());
  const QStringList warnings = tmtest::LoggedWarnings([&] { EXPECT_FALSE(modules_->Session->AutoSignIn()); });
  EXPECT_FALSE(modules_->Session->GetIsSignOn());
  EXPECT_EQ(comm_.SignIns.size(), 2);
  ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
  // Compares the end of the line, so whatever the log writes in front of the text does not matter.
  EXPECT_TRUE(warnings[0].endsWith("No user id is remembered. Automatic sign-in is not used; the Sign In window asks "
                                   "for the user id and password."))
      << warnings[0].toStdString();
}

// Covers both reasons for an opener to fail: signed out, where the fallback action is triggered,
// and signed on with the service still refusing, where it is not. The running count goes 1, 1, 2,
// 2.
TEST_F(ShellModulesTest, PageOpenersFallBackWhileSignedOut) {
  // The service knows nobody: no sign-in query, so no page opens.
  comm_.SSOID = QStringLiteral("Error: No Login");
  tmtest::RecordingShell shell;
  for (int i = 0; i < 5; ++i) {
    backend_.Then([](QDialog& ADialog) {
      // The cast to a reference throws if the dialog is not the expected wait form. RunProcedure
      // does the form's work on the spot, and its own result becomes the answer.
      auto& wait = dynamic_cast<TtmDummyForm&>(ADialog);
      wait.RunProcedure();
      return wait.result();
    });
  }
  QAction fallback;
  int triggered = 0;
  QObject::connect(&fallback, &QAction::triggered, [&] { ++triggered; });
  TtmDMLibrary& library = *modules_->Library;
  // Signed out with a fallback: it runs once.
  EXPECT_FALSE(library.OpenFAQPage(&fallback));
  EXPECT_EQ(triggered, 1);
  EXPECT_EQ(comm_.SSOIDCalls, 1);
  // Without one nothing happens.
  EXPECT_FALSE(library.ShowPortInfoPage("ROTTERDAM", 700, 500, nullptr, nullptr));
  EXPECT_EQ(triggered, 1);
  // The canal-toll address cannot be built signed out: the fallback runs and
  // no stale address is left.
  QString address = QStringLiteral("stale");
  TtmrVesselInfoViewSet vessel;
  vessel.Init();
  EXPECT_FALSE(library.ShowCanalTollPage(address, "SUEZ", &fallback, vessel));
  EXPECT_EQ(triggered, 2);
  EXPECT_TRUE(address.isEmpty());
  // Signed on, the fallback does not run.
  ASSERT_TRUE(SignIn());
  // SSOID still holds "Error: No Login", so the pages fail to open although the session is signed
  // on.
  EXPECT_FALSE(library.ShowCanalTollPage(address, "SUEZ", &fallback, vessel));
  EXPECT_FALSE(library.OpenHomePage(&fallback));
  EXPECT_EQ(triggered, 2);
  EXPECT_TRUE(shell.OpenedUrls.isEmpty());
}

TEST_F(ShellModulesTest, NetworkEventsOpenTheNetworkPageOverTheCurrentWindow) {
  window_ = &windowObject_;
  QStringList seen;
  for (int i = 0; i < 2; ++i) {
    backend_.Then([&](QDialog& ADialog) {
      // Records which option page is in front at the moment the dialog is asked for. Tab indexes
      // start at 0, so "4" is the fifth tab.
      seen << QString::number(options_->Pages()->currentIndex());
      // The product is zero, so the answer is Rejected whatever the dialog's result.
      return int(QDialog::Rejected) + 0 * ADialog.result();
    });
  }
  // Calls the handler the modules registered when they were made. Initialize has not run here, so
  // the registration does not depend on it.
  comm_.OnNetworkError();
  modules_->Network->SignIn().HandleNetworkSettings();
  EXPECT_EQ(seen, (QStringList{"4", "4"}));
}

TEST_F(ShellModulesTest, AdminChoiceReachesTheCommunicators) {
  // Both values are stored before the dialog opens.
  TtmRegistryUtil::SaveBool("AdminMode", true);
  TtmRegistryUtil::SaveBool("IP First", true);
  backend_.Then([&](QDialog& ADialog) {
    // Shown here so that the widgets are laid out before the click. The click lands 6 pixels from
    // the left edge at half height, on the button's indicator and not on the empty space a wide
    // radio button may have.
    ADialog.show();
    QRadioButton* third = admin_.ServerButton(3);
    QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(6, third->height() / 2));
    admin_.AddressEdit()->setText("https://custom.example/MLSystem/Listener");
    return tmtest::ScriptedModalBackend::Press(ADialog, "OK");
  });
  ASSERT_EQ(admin_.ShowModal(nullptr), int(QDialog::Accepted));
  // The communicator points at the network options' own record, so the choice is visible here
  // without binding anything again.
  const TmvCommunicateInfo* info = modules_->Net->SessionCommunicator.CommunicateInfo;
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->ServiceServer, TmvNetworkType::mvNetTypeTestServer3);
  EXPECT_TRUE(info->AdminMode);
  // The admin dialog's address is the one the network options read.
  EXPECT_EQ(info->UserDefineIP, QStringLiteral("https://custom.example/MLSystem/Listener"));
  EXPECT_EQ(comm_.TestOptions, options_->NetworkOptions());
}

TEST_F(ShellModulesTest, SECANoticeChoiceIsSavedWithoutTellingObservers) {
  Observer optionObserver;
  options_->AttachObserver(&optionObserver, &Observer::Changed);
  // Calls the browser's callback directly. Events are run before the count is checked, so a posted
  // notification would be caught as well as a direct one.
  modules_->Library->Browser().OnDoNotShowAgain();
  QCoreApplication::processEvents();
  EXPECT_EQ(optionObserver.Count, 0);
  // Reads the stored options back rather than the dialog's copy, which shows that the choice was
  // really written.
  tmshelltest::StoredOptions stored(system_.System);
  EXPECT_FALSE(stored.Read().GeneralOption.IsShowSecaNotice);
  // The observer is a local object, while options_ lives until TearDown, so it must be detached
  // before the test returns.
  options_->DetachObserver(&optionObserver, &Observer::Changed);
}

TEST_F(ShellModulesTest, RootAndDefaultDataFolders) {
  // A value that is not empty tells "written empty" apart from "left alone".
  QString dir = QStringLiteral("unchanged");
  modules_->Service->GetRootDir(dir);
  EXPECT_EQ(dir, QString());  // written empty when missing
  modules_->Service->SetRootDir(QStringLiteral("/data/Workbooks"));
  modules_->Service->GetRootDir(dir);
  EXPECT_EQ(dir, QStringLiteral("/data/Workbooks"));
  QString data;
  modules_->Service->GetDefaultDataDir(data);
  EXPECT_TRUE(QDir(data).exists());
}

}  // namespace

namespace {

// Without a communication component given, the modules make the distance client's and
// bind it to the network components; nothing here reaches the network.
TEST(ShellModulesRealCommunication, TheDistanceClientsComponentIsBound) {
  // There is no fixture here, so the test sets up its own home, key store and modal backend and
  // restores the shared state at the end.
  tmtest::ScopedHome home;
  QTemporaryDir keys;
  tmDataProtection::TmvFileKeyStore store(keys.filePath("a.key"));
  tmDataProtection::TmvKeyStore* previous = tmDataProtection::SetKeyStore(&store);
  tmtest::ScriptedModalBackend backend;
  tmshelltest::SystemRig system;
  {
    // The inner block destroys the modules first, then the options, and both before the key store
    // they ran with is replaced.
    TtmOptionForm options(&system.System);
    // A null component makes the modules create their own, held in OwnCommunication. The empty
    // function means no current window is supplied.
    std::unique_ptr<TtmShellModules> modules = CreateShellModules(options, nullptr, {});
    ASSERT_NE(modules->OwnCommunication, nullptr);
    modules->Library->SetProgramFolder(QStringLiteral(TM_PROGRAM_DIR));
    TtmrSystemInfo info;
    info.ProductCode = QStringLiteral("TM");
    info.VersionInfo.FileVersion = QStringLiteral("3218");
    ASSERT_TRUE(modules->Initialize(info)) << GlobalError.GetMessage().toStdString();

    TdmNet& net = *modules->Net;
    TtmCommunication& comm = modules->OwnCommunication->Communication();
    EXPECT_EQ(comm.SessionCommunicator(), &net.SessionCommunicator);
    EXPECT_EQ(comm.SSOIDCommunicator(), &net.SSOIDCommunicator);
    EXPECT_EQ(comm.TestCommunicator(), &net.TestCommunicator);
    EXPECT_EQ(comm.ConnectionTest(), &net.ConnectionTest);
    EXPECT_EQ(net.ConnectionTest.NetworkOptions, options.NetworkOptions());
    EXPECT_EQ(net.ConnectionTest.CommunicatorforTest, &net.TestCommunicator);
    EXPECT_EQ(comm.SystemInfo().ProductCode, QStringLiteral("TM"));
    // The identity reaches every communicator.
    EXPECT_EQ(net.SessionCommunicator.PRODUCT_CODE, QStringLiteral("TM"));
    // The build is the FileVersion given to Initialize, passed on unchanged.
    EXPECT_EQ(net.TestCommunicator.PRODUCT_BUILD, QStringLiteral("3218"));
    EXPECT_TRUE(net.TestCommunicator.forTest());
  }
  tmDataProtection::SetKeyStore(previous);
  GlobalError.Clear();
}

}  // namespace
