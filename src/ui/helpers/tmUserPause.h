#pragma once

// Holds one step until the user pauses: the step runs once PauseMs went by in
// which no key, click or wheel turn reached the program, while no cell editor
// has the keyboard focus and no pop-up (a drop-down list, a menu) or modal box
// is up. A newer step replaces the one waiting; Cancel and the destructor drop
// it.
//
// The pause is measured from the user's last input as the application saw it
// (an event filter notes each one, and again once the event loop is back from
// handling it), never from the punctuality of the check's timer: a late check
// only looks later, so a loaded or slow program still runs the step. The step
// itself runs from a queued call after the check, so that input already
// waiting in the event queue goes in first and starts the pause again.

#include <QElapsedTimer>
#include <QObject>

#include <functional>

class QTimer;

class TtmUserPause : public QObject {
 public:
  explicit TtmUserPause(QObject* parent = nullptr);
  ~TtmUserPause() override;

  // The quiet time asked of the user (ms).
  int PauseMs = 1000;

  // Holds AStep until the user pauses (replacing a step still waiting).
  void Wait(std::function<void()> AStep);
  void Cancel();
  bool IsWaiting() const { return bool(FStep); }

  // Whether the user is in the middle of something a step must not cut into:
  // a cell editor has the keyboard focus, or a pop-up or modal box is up.
  static bool IsUserBusy();

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void Check();
  void NoteInput();
  void Stop();

  std::function<void()> FStep;
  QTimer* FTimer;
  QElapsedTimer FQuiet;
  // Checks made since the last input: the event loop came round in between.
  int FChecksSinceInput = 0;
  // Counts the user's inputs, so that the queued run sees input that came after its check.
  quint64 FInputCount = 0;
  bool FIsFiltering = false;
  bool FIsRunQueued = false;
  bool FIsRestampQueued = false;
};
