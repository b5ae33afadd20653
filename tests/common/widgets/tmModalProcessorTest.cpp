/*
 * Checks that a procedure handed to ProcessModal runs once while a dummy form is the active modal
 * widget, and that the number it leaves in its result reference is what the caller gets back.
 * Tests that go through a real modal loop first create a Watchdog, which must outlive the call to
 * be able to end it. The last test puts a scripted backend in place of the loop and starts the
 * procedure by hand. The centring test calls only the position calculation and shows nothing.
 */
#include "common/widgets/tmModalProcessor.h"

#include "tmScriptedModalBackend.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <stdexcept>

namespace {

// Ends a modal loop that never started its procedure, so a fault shows as a
// failed test instead of a hang.
class Watchdog {
 public:
  // The timer belongs to the object, so a test that finishes within ten seconds destroys it and it
  // never fires into a later test.
  Watchdog() {
    FTimer.setSingleShot(true);
    QObject::connect(&FTimer, &QTimer::timeout, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        // Hiding the dialog ends its loop without going through close() or reject(), which the
        // form holds back while a procedure runs. No test expects -1, so a loop ended here fails
        // the result check.
        dialog->setResult(-1);
        dialog->hide();
      }
    });
    FTimer.start(10000);
  }

 private:
  QTimer FTimer;
};

TEST(ModalProcessor, RunsTheProcedureInsideTheModalStateAndReturnsItsResult) {
  Watchdog watchdog;
  QWidget owner;
  owner.setGeometry(100, 50, 200, 100);
  owner.show();
  int runs = 0;
  QWidget* seenOwner = nullptr;
  QWidget* seenForm = nullptr;
  QWidget* activeModal = nullptr;
  QVariant seenParam;
  // Starts at -1 so that the 0 expected below can only come from the procedure's own result
  // argument on entry.
  int seenResult = -1;

  const int result = TtmModalProcessor::ProcessModal(
      [&](int& modalResult, const QVariant& param, QWidget* ownerControl, QWidget* form) {
        ++runs;
        seenResult = modalResult;
        seenParam = param;
        seenOwner = ownerControl;
        seenForm = form;
        activeModal = QApplication::activeModalWidget();
        // Pumping events repaints and re-shows nothing that starts it again.
        form->update();
        QApplication::processEvents();
        modalResult = 1;
      },
      QString("/tmp/file.tmd"), &owner);

  EXPECT_EQ(result, 1);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(seenResult, 0);
  EXPECT_EQ(seenParam.toString(), "/tmp/file.tmd");
  EXPECT_EQ(seenOwner, &owner);
  ASSERT_NE(seenForm, nullptr);
  // The rest of the interface was blocked by the dummy form while it ran.
  EXPECT_EQ(activeModal, seenForm);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The 1 set before the throw is discarded and 3 comes back. The second call throws a plain int, so
// catching std::exception alone would not be enough.
TEST(ModalProcessor, AProcedureThatRaisesGivesTheAbortResult) {
  Watchdog watchdog;
  EXPECT_EQ(TtmModalProcessor::ProcessModal(
                [](int& result, const QVariant&, QWidget*, QWidget*) {
                  result = 1;
                  throw std::runtime_error("shell failed");
                },
                QVariant(), nullptr),
            3);
  EXPECT_EQ(TtmModalProcessor::ProcessModal(
                [](int&, const QVariant&, QWidget*, QWidget*) { throw 1; }, QVariant(), nullptr),
            3);
}

// Both ways of closing are tried, and events are pumped so that a delayed close could take effect.
// The procedure's 2 must also win over the 0 that reject() stands for.
TEST(ModalProcessor, ACloseDuringTheProcedureWaitsUntilItHasReturned) {
  Watchdog watchdog;
  bool visibleAfterClose = false;
  const int result = TtmModalProcessor::ProcessModal(
      [&](int& modalResult, const QVariant&, QWidget*, QWidget* form) {
        form->close();
        static_cast<QDialog*>(form)->reject();
        QApplication::processEvents();
        visibleAfterClose = form->isVisible();
        modalResult = 2;
      },
      QVariant(), nullptr);
  EXPECT_TRUE(visibleAfterClose);
  EXPECT_EQ(result, 2);
}

TEST(ModalProcessor, ObjectMethodsAreRunToo) {
  Watchdog watchdog;
  struct Worker {
    int calls = 0;
    void Run(int& result, const QVariant& param, QWidget*, QWidget*) {
      ++calls;
      result = param.toInt();
    }
  } worker;
  EXPECT_EQ(TtmModalProcessor::ProcessModal(&worker, &Worker::Run, 3, nullptr), 3);
  EXPECT_EQ(worker.calls, 1);
}

// In the last row the centre is (-250, 30.5); half a pixel back gives -250.5 and 30, and the tie
// rounds to the even -250.
TEST(ModalProcessor, TheDummyFormStandsAtTheCentreOfItsOwner) {
  struct Case {
    QRect owner;
    QPoint expected;
  } cases[] = {
      // Centre (200, 100); half a pixel back is 199.5 and 99.5, rounded to even.
      {QRect(100, 50, 200, 100), QPoint(200, 100)},
      // Centre (101.5 -> 102, 50); 101.5 rounds to 102 and 49.5 to 50.
      {QRect(0, 0, 203, 100), QPoint(102, 50)},
      {QRect(-300, 10, 100, 41), QPoint(-250, 30)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TtmModalProcessor::CenterOn(c.owner, QSize(1, 1)), c.expected);
  }
}

TEST(ModalProcessor, ATestBackendRunsTheProcedureWithoutALoop) {
  tmtest::ScriptedModalBackend backend;
  backend.Then([](QDialog& dialog) {
    // The reference cast throws if the dialog passed to the backend is not the dummy form.
    auto& form = dynamic_cast<TtmDummyForm&>(dialog);
    // Nothing has shown the form, so the procedure sees it invisible; its result is then read from
    // the form as a loop's would be.
    form.RunProcedure();
    return form.result();
  });
  int runs = 0;
  const int result = TtmModalProcessor::ProcessModal(
      [&](int& modalResult, const QVariant&, QWidget*, QWidget* form) {
        ++runs;
        EXPECT_FALSE(form->isVisible());
        modalResult = 1;
      },
      QVariant(), nullptr);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(runs, 1);
}

}  // namespace
