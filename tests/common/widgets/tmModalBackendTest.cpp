#include "common/widgets/tmModalBackend.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

namespace {

// The default backend with a look at each dialog at the moment its modal loop
// starts; the loop then runs as usual.
class TProbeBackend : public TtmExecModalBackend {
 public:
  using TtmExecModalBackend::TtmExecModalBackend;

  struct TLoopStart {
    bool OnScreen = false;
    bool Active = false;
  };
  std::vector<TLoopStart> Loops;
  // Runs inside the loop, on its first turn (by default it closes the dialog
  // with 5, so that the test goes on).
  std::function<void(QDialog&)> InLoop = [](QDialog& dialog) { dialog.done(5); };

 protected:
  int RunLoop(QDialog& dialog) override {
    Loops.push_back({IsOnScreen(dialog), dialog.isActiveWindow()});
    QTimer::singleShot(0, &dialog, [this, &dialog] { InLoop(dialog); });
    return TtmExecModalBackend::RunLoop(dialog);
  }
};

// Ends the loop of a dialog that would otherwise wait for ever (the fault these
// tests look for): a loop started for a hidden dialog, or for one that is never
// shown, ends only when the dialog is hidden while it runs.
class TWatchdog {
 public:
  explicit TWatchdog(QDialog* ADialog) : FDialog(ADialog) {
    FTimer.setSingleShot(true);
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      Fired = true;
      if (FDialog) {
        FDialog->setVisible(true);
        FDialog->setVisible(false);
      }
    });
    FTimer.start(8000);
  }
  bool Fired = false;

 private:
  QPointer<QDialog> FDialog;
  QTimer FTimer;
};

// A dialog that lets the events already posted run while it is being shown, as
// the progress window does to paint itself before its wait: whatever was
// queued before it came up can close it before its loop starts.
class TPostedEventsOnShowDialog : public QDialog {
 public:
  using QDialog::QDialog;

 protected:
  void showEvent(QShowEvent* AEvent) override {
    QDialog::showEvent(AEvent);
    QCoreApplication::sendPostedEvents();
  }
};

TEST(ExecModalBackend, TheModalLoopStartsOnlyOnceTheDialogIsOnScreenAndHasTheKeyboard) {
  struct TCase {
    const char* Name;
    bool WithOwner;
  };
  for (const TCase& c : {TCase{"over an owner window that had the keyboard", true},
                         TCase{"without an owner", false}}) {
    SCOPED_TRACE(c.Name);
    QWidget owner;
    owner.setGeometry(100, 80, 400, 300);
    if (c.WithOwner) {
      owner.show();
      owner.activateWindow();
      QCoreApplication::processEvents();
    }
    QDialog dialog(c.WithOwner ? &owner : nullptr);
    TWatchdog watchdog(&dialog);
    TProbeBackend backend;
    EXPECT_EQ(backend.ExecModal(dialog), 5);
    ASSERT_EQ(backend.Loops.size(), 1u);
    EXPECT_TRUE(backend.Loops[0].OnScreen);
    EXPECT_TRUE(backend.Loops[0].Active);
    EXPECT_FALSE(watchdog.Fired);
    EXPECT_FALSE(dialog.isVisible());
  }
}

TEST(ExecModalBackend, ADialogClosedOnItsWayToTheScreenAnswersItsResultWithoutALoop) {
  struct TCase {
    const char* Name;
    // Closed while it is being shown (a close queued before it came up), else
    // on the first turn of the event loop after (a key typed at once).
    bool WhileShown;
    std::function<void(QDialog&)> Close;
    int Result;
    bool DeleteOnClose = false;
  };
  const std::vector<TCase> cases = {
      {"rejected while shown", true, [](QDialog& d) { d.reject(); }, QDialog::Rejected},
      {"accepted while shown", true, [](QDialog& d) { d.accept(); }, QDialog::Accepted},
      {"done with 7 while shown", true, [](QDialog& d) { d.done(7); }, 7},
      {"rejected while shown, deleted on close", true, [](QDialog& d) { d.reject(); }, QDialog::Rejected, true},
      {"rejected on the first turn", false, [](QDialog& d) { d.reject(); }, QDialog::Rejected},
      {"done with 7 on the first turn", false, [](QDialog& d) { d.done(7); }, 7},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A close queued before the showing reaches a dialog that runs the posted
    // events while it is shown; a plain dialog gets it on the first turn.
    QPointer<QDialog> dialog = c.WhileShown ? new TPostedEventsOnShowDialog : new QDialog;
    const auto cleanup = qScopeGuard([&dialog] { delete dialog.data(); });
    dialog->setAttribute(Qt::WA_DeleteOnClose, c.DeleteOnClose);
    QMetaObject::invokeMethod(dialog, [dialog, &c] { c.Close(*dialog); }, Qt::QueuedConnection);
    TWatchdog watchdog(dialog);
    TProbeBackend backend;
    EXPECT_EQ(backend.ExecModal(*dialog), c.Result);
    EXPECT_TRUE(backend.Loops.empty());
    EXPECT_FALSE(watchdog.Fired);
    if (c.DeleteOnClose) {
      EXPECT_TRUE(dialog.isNull());
    } else {
      ASSERT_FALSE(dialog.isNull());
      EXPECT_FALSE(dialog->isVisible());
      // Modal only for the showing.
      EXPECT_FALSE(dialog->testAttribute(Qt::WA_ShowModal));
    }
  }
}

// A window system that keeps a box off screen on purpose (its window minimised,
// or on another desktop) does not make the program answer it: after the wait the
// box gets its loop and waits for the user, shown and modal.
TEST(ExecModalBackend, ADialogTheWindowSystemKeepsOffScreenGetsItsLoopAfterTheWait) {
  QDialog dialog;
  // Visible to the program, never put on screen.
  dialog.setAttribute(Qt::WA_DontShowOnScreen);
  TWatchdog watchdog(&dialog);
  TProbeBackend backend(300);
  bool modalInLoop = false;
  backend.InLoop = [&](QDialog& ADialog) {
    modalInLoop = ADialog.isVisible() && QApplication::activeModalWidget() == &ADialog;
    ADialog.done(5);
  };
  QElapsedTimer took;
  took.start();
  EXPECT_EQ(backend.ExecModal(dialog), 5);
  EXPECT_GE(took.elapsed(), 300);
  ASSERT_EQ(backend.Loops.size(), 1u);
  EXPECT_FALSE(backend.Loops[0].OnScreen);
  EXPECT_TRUE(modalInLoop);
  EXPECT_FALSE(watchdog.Fired);
  EXPECT_FALSE(dialog.isVisible());
}

// A box raised over a dialog while that one comes up (a notice over a question)
// has the keyboard while it is open: the dialog under it does not take it back
// when its own wait asks the window system again.
TEST(ExecModalBackend, ABoxRaisedOverADialogOnItsWayKeepsTheKeyboard) {
  QWidget owner;
  owner.setGeometry(100, 80, 400, 300);
  owner.show();
  owner.activateWindow();
  QCoreApplication::processEvents();
  QDialog question(&owner);
  QDialog notice(&owner);
  TWatchdog questionWatchdog(&question);
  TWatchdog noticeWatchdog(&notice);
  TProbeBackend backend;
  QWidget* activeLater = nullptr;
  bool questionOnScreen = false;
  backend.InLoop = [&](QDialog& dialog) {
    if (&dialog == &question) {
      dialog.done(5);
      return;
    }
    // Well past the time the question's wait asks the window system again.
    QTimer::singleShot(800, &dialog, [&] {
      activeLater = QApplication::activeWindow();
      questionOnScreen = TtmExecModalBackend::IsOnScreen(question);
      notice.done(6);
    });
  };
  int noticeResult = -1;
  QMetaObject::invokeMethod(&question, [&] { noticeResult = backend.ExecModal(notice); }, Qt::QueuedConnection);
  EXPECT_EQ(backend.ExecModal(question), 5);
  EXPECT_EQ(noticeResult, 6);
  EXPECT_EQ(activeLater, &notice);
  EXPECT_TRUE(questionOnScreen);
  EXPECT_FALSE(questionWatchdog.Fired);
  EXPECT_FALSE(noticeWatchdog.Fired);
}

// A command of a dialog used before the dialog has the keyboard (a preview's
// export clicked as it comes up): the window system hands the keyboard to the
// first dialog late, after the second one asked for it. The second one does
// not take that for a window raised over it: it has the keyboard when its loop
// starts.
TEST(ExecModalBackend, ADialogOpenedFromADialogOnItsWayTakesTheKeyboardFromIt) {
  // Shown, it makes its owner take the keyboard next, as a late answer to the
  // owner's own showing would.
  class TLateOwnerDialog : public QDialog {
   public:
    using QDialog::QDialog;

   protected:
    void showEvent(QShowEvent* AEvent) override {
      QDialog::showEvent(AEvent);
      QMetaObject::invokeMethod(parentWidget(), [owner = parentWidget()] { owner->activateWindow(); },
                                Qt::QueuedConnection);
    }
  };
  QWidget owner;
  owner.setGeometry(100, 80, 400, 300);
  owner.show();
  owner.activateWindow();
  QCoreApplication::processEvents();
  QDialog preview(&owner);
  TLateOwnerDialog save(&preview);
  TWatchdog previewWatchdog(&preview);
  TWatchdog saveWatchdog(&save);
  TProbeBackend backend;
  int saveResult = -1;
  QMetaObject::invokeMethod(&preview, [&] { saveResult = backend.ExecModal(save); }, Qt::QueuedConnection);
  EXPECT_EQ(backend.ExecModal(preview), 5);
  EXPECT_EQ(saveResult, 5);
  ASSERT_EQ(backend.Loops.size(), 2u);
  // The save dialog's loop starts first, with the keyboard.
  EXPECT_TRUE(backend.Loops[0].OnScreen);
  EXPECT_TRUE(backend.Loops[0].Active);
  EXPECT_FALSE(previewWatchdog.Fired);
  EXPECT_FALSE(saveWatchdog.Fired);
}

}  // namespace
