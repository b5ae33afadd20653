#include "common/runtime/tmError.h"
#include "platform/tmRegistry.h"
#include "shell/tmDMApplication.h"
#include "shell/tmEULAForm.h"
#include "shell/tmHandOver.h"
#include "shell/tmMainForm.h"
#include "tmStandInShellModules.h"
#include "tmStandInWorkbookWindow.h"
#include "tmScriptedModalBackend.h"
#include "tmShellTestSupport.h"
#include "tmTestSupport.h"
#include "tmUITestSupport.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QEventLoop>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace {

// The stand-in modules with a session and an update that tests switch.
class Modules : public TtmStandInShellModules {
 public:
  bool IsSignedOn() override { return signedOn; }
  void SignOut() override { ++signOuts; }
  bool IsUpdating() override { return updating; }
  bool signedOn = true;
  bool updating = false;
  int signOuts = 0;
};

void StoreAgreement(bool accepted) {
  tmplatform::TmvRegistry registry;
  ASSERT_TRUE(registry.OpenKey("\\Software\\Mavrel\\Tallymar", true));
  registry.WriteBool("License Agreement", accepted);
}

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreAgreement(true);
    application.OnEndLoop = [this] { ++loopEnds; };
    ASSERT_TRUE(application.DataModuleCreate())
        << application.Instance()->Names().Error.toStdString() << " "
        << application.Instance()->Names().LockPath.toStdString();
    tmshelltest::SetAdministrator(*application.SystemModel(), false);  // no file-association step
    // The main form is made after the application data module, as the entry does.
    mainForm = std::make_unique<TtmMainForm>(application, modules, &TtmStandInWorkbookWindow::Create);
    application.Start();
    ASSERT_TRUE(application.Instance()->IsListening()) << backend.Shown.join("|").toStdString();
  }
  void TearDown() override {
    if (!mainForm) return;
    for (int i = mainForm->GetWorkbookFormCount() - 1; i >= 0; --i) delete mainForm->GetWorkbookForm(i)->Widget();
  }
  void Send(const std::vector<TtmrHandOverFrame>& frames) {
    bool done = false;
    std::thread sender([&] {
      tmHandOver::SendFrames(application.Instance()->Names().ServerName, frames, 10000);
      done = true;
    });
    while (!done) QTest::qWait(5);
    sender.join();
  }

  tmtest::ScopedHome home;
  tmtest::ScriptedModalBackend backend;
  TtmDMApplication application{QStringList{"tallymar"}};
  Modules modules;
  std::unique_ptr<TtmMainForm> mainForm;
  int loopEnds = 0;
};

// Runs a nested event loop that a timer ends; answers what exec returned
// (-1 when the loop refused to run at all).
int RunNestedLoop() {
  QEventLoop loop;
  QTimer::singleShot(5, &loop, [&loop] { loop.exit(7); });
  return loop.exec();
}

TEST_F(MainFormTest, OpenNewMakesOneWindowAndLaterRequestsRaiseIt) {
  // The first start's own empty command line opened nothing: no frame was
  // delivered before listening, so Start delivered one open-new.
  ASSERT_EQ(mainForm->GetWorkbookFormCount(), 1) << GlobalError.GetMessage().toStdString();
  ItmWorkbookWindow* first = mainForm->GetWorkbookForm(0);
  EXPECT_TRUE(first->Widget()->isVisible());
  EXPECT_EQ(mainForm->CurrentWorkbookForm(), first);
  ItmWorkbookWindow* empty = nullptr;
  EXPECT_TRUE(mainForm->FindEmptyWorkbookForm(empty));
  EXPECT_EQ(empty, first);

  Send({{TtmeCopyDataKind::tmeCdkOpenNew, {}}, {TtmeCopyDataKind::tmeCdkOpenNew, {}}});
  EXPECT_EQ(mainForm->GetWorkbookFormCount(), 1);
  tmuitest::ExpectNoClippedText(*first->Widget());
  EXPECT_TRUE(tmuitest::RenderWindow(*first->Widget(), "StandInWorkbookWindow"));

  // Signed out with a window open: a hand-over does nothing, not even a message.
  modules.signedOn = false;
  Send({{TtmeCopyDataKind::tmeCdkOpenFile, QFINDTESTDATA("tmMainFormTest.cpp")}});
  EXPECT_EQ(mainForm->GetWorkbookFormCount(), 1);
  EXPECT_TRUE(backend.Shown.isEmpty());
}

TEST_F(MainFormTest, TwentySixthWindowIsRefused) {
  while (mainForm->GetWorkbookFormCount() < 25) {
    std::unique_ptr<TtmDMWorkbook> module;
    ItmWorkbookWindow* w = nullptr;
    ASSERT_TRUE(mainForm->CreateWorkbookForm(w, module));
  }
  std::unique_ptr<TtmDMWorkbook> module;
  ItmWorkbookWindow* w = nullptr;
  GlobalError.Clear();
  EXPECT_FALSE(mainForm->CreateWorkbookForm(w, module));
  EXPECT_EQ(GlobalError.GetMessage(), "Max Workbook is 25!");
  EXPECT_EQ(mainForm->GetWorkbookFormCount(), 25);
}

TEST_F(MainFormTest, LastWindowClosedFinishesUnlessAnUpdateRuns) {
  ASSERT_EQ(mainForm->GetWorkbookFormCount(), 1);
  modules.updating = true;
  mainForm->GetWorkbookForm(0)->CloseWindow();
  EXPECT_EQ(mainForm->GetWorkbookFormCount(), 0);
  EXPECT_FALSE(application.IsFinished());
  EXPECT_TRUE(mainForm->TrayIcon()->isVisible());
  mainForm->ShowTallymar();
  EXPECT_EQ(mainForm->GetWorkbookFormCount(), 1);
  EXPECT_FALSE(mainForm->TrayIcon()->isVisible());

  modules.updating = false;
  mainForm->GetWorkbookForm(0)->CloseWindow();
  EXPECT_TRUE(application.IsFinished());
  EXPECT_EQ(loopEnds, 1);
  // The finish ended the loop through its hook only: the process is not left
  // marked as quitting, so later modal loops (progress window, boxes) still run.
  EXPECT_EQ(RunNestedLoop(), 7);
  EXPECT_EQ(modules.signOuts, 1);
  EXPECT_FALSE(application.Instance()->IsListening());
  EXPECT_FALSE(application.Instance()->IsLocked());
  // Another start may now run.
  TtmSingleInstance next(application.Instance()->Names());
  EXPECT_TRUE(next.TryLock());
}

// The built program as a second start against this test process as the first.
TEST_F(MainFormTest, BuiltProgramHandsOverAndEnds) {
  const QString program = QCoreApplication::applicationDirPath() + "/../../src/shell/tallymar";
  if (!QFile::exists(program)) GTEST_SKIP() << "tallymar is not built";
  auto run = [&](const QStringList& args) {
    QProcess process;
    process.start(program, args);
    EXPECT_TRUE(process.waitForStarted());
    while (process.state() != QProcess::NotRunning) QTest::qWait(10);
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return process.exitCode();
  };
  ASSERT_EQ(mainForm->GetWorkbookFormCount(), 1);
  // No argument and a missing file both bring up the open window.
  EXPECT_EQ(run({}), 0);
  EXPECT_EQ(run({home.Path() + "/missing.tmd3"}), 0);
  EXPECT_EQ(mainForm->GetWorkbookFormCount(), 1);
  EXPECT_TRUE(backend.Shown.isEmpty());
}

TEST(MainFormStart, RejectedAgreementFinishesWithoutListening) {
  tmtest::ScopedHome home;
  StoreAgreement(false);
  tmtest::ScriptedModalBackend backend;
  backend.ThenPress("Cancel");
  TtmDMApplication application{QStringList{"tallymar"}};
  Modules modules;
  ASSERT_TRUE(application.DataModuleCreate());
  tmshelltest::SetAdministrator(*application.SystemModel(), false);  // no file-association step
  TtmMainForm form{application, modules, &TtmStandInWorkbookWindow::Create};
  form.EULAForm().SetProgramDir(TM_SOURCE_DIR "/data");
  application.Start();
  EXPECT_TRUE(application.IsFinished());
  EXPECT_FALSE(application.Instance()->IsListening());
  EXPECT_FALSE(application.Instance()->IsLocked());
  EXPECT_EQ(form.GetWorkbookFormCount(), 0);
  EXPECT_EQ(backend.Shown, QStringList({"End User License Agreement"}));
}

}  // namespace
