// A call run for a waiting caller: the work runs off the GUI thread while the caller's
// event loop keeps running, its messages and sign-in dialog reach the user interface
// on the GUI thread with their answer handed back, and its exception reaches the caller.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "online/network/mvSignIn.h"
#include "online/network/tmOnlineCall.h"
#include "tmOnlineTestSupport.h"

using namespace tmonlinetest;

namespace {

// Records on which thread each message and dialog arrived.
class ThreadRecordingUI : public RecordingOnlineUI {
 public:
  void ShowMessageBox(const QString& AText, quint8 AKind) override {
    Threads << QThread::currentThread();
    RecordingOnlineUI::ShowMessageBox(AText, AKind);
  }
  int ShowSignInDialog(TmvSignIn& ASignIn) override {
    Threads << QThread::currentThread();
    return RecordingOnlineUI::ShowSignInDialog(ASignIn);
  }
  QList<QThread*> Threads;
};

TEST(OnlineCall, WorkRunsOffTheGUIThreadAndHandsTheUIBack) {
  ThreadRecordingUI ui;
  ui.SignInResult = 1;
  QThread* const gui = QCoreApplication::instance()->thread();
  std::atomic<bool> loopRan{false};
  QTimer::singleShot(0, [&] { loopRan = true; });  // runs only while the caller's loop turns
  QThread* worker = nullptr;
  int dialog = 0;
  TmvSignIn signIn;
  tmOnlineCall::RunWaiting([&] {
    worker = QThread::currentThread();
    // Wait (bounded) for the GUI thread's loop to turn while the work runs.
    for (int i = 0; i < 1000 && !loopRan; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ItmOnlineUI::Current().ShowMessageBox("from the worker", ItmOnlineUI::kError);
    dialog = ItmOnlineUI::Current().ShowSignInDialog(signIn);
  });
  EXPECT_TRUE(loopRan);
  EXPECT_NE(worker, gui);
  ASSERT_EQ(ui.Messages.size(), 1);
  EXPECT_EQ(ui.Messages[0].Text, "from the worker");
  EXPECT_EQ(ui.SignInDialogs, 1);
  EXPECT_EQ(dialog, 1);  // the dialog's answer reached the worker
  EXPECT_EQ(ui.Threads, (QList<QThread*>{gui, gui}));
  // The user interface is the caller's again afterwards.
  EXPECT_EQ(&ItmOnlineUI::Current(), &ui);

  EXPECT_THROW(tmOnlineCall::RunWaiting([] { throw std::runtime_error("refused"); }), std::runtime_error);
  EXPECT_EQ(&ItmOnlineUI::Current(), &ui);
}

}  // namespace
