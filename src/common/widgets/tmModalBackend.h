#pragma once

class QDialog;

// Every modal dialog and message box of the program is shown through the
// current backend instead of calling QDialog::exec() itself. The default
// backend brings the dialog on screen and then runs exec(); tests put a
// scripted one in place that inspects or drives the dialog and answers its
// result, so no test ever blocks.
class TtmModalBackend {
 public:
  virtual ~TtmModalBackend();
  // Shows the dialog modally and answers its result code, as exec() would.
  virtual int ExecModal(QDialog& dialog) = 0;

  // The backend in use: the one running exec() until another is set.
  static TtmModalBackend& Current();
  // Puts a backend in place (nullptr restores the default) and answers the one
  // it replaced. The caller keeps ownership.
  static TtmModalBackend* SetCurrent(TtmModalBackend* backend);

  // The one entry every caller uses, and the only way the program runs a
  // modal loop: shows the dialog through the current backend, above every
  // other window of the program and as a window of the one it is opened from
  // (TtmModalTopMost: the program's stay-on-top windows step down meanwhile
  // and are given back as they were), and counts it as open meanwhile (all of
  // it also when the backend throws). The window it is opened from is the
  // program's window that has the keyboard, else the dialog's owner window.
  // A box (MarkAsBox) answers nothing the user gave before seeing it: that
  // input waits and goes on, in order, once the box has closed. When the
  // dialog has closed, the window it was opened from takes the keyboard
  // back, through the one place that decides such moves (TtmUserInput): only
  // when the user was still in the program as it closed, decided on what the
  // window system had queued by then; a user who went to another program
  // meanwhile is left there.
  static int Execute(QDialog& dialog);
  // The number of dialogs open through Execute right now (the application's
  // modal level).
  static int ModalLevel();
  // Marks a dialog as a box: a question, a notice, an error the program
  // brings up on its own account.
  static void MarkAsBox(QDialog& dialog);

  // The number of dialogs with a title bar (boxes, questions, forms: what the
  // user answers, not a progress window or the modal processor's stand-in) that
  // Execute has ended since the program started: a change tells that the user
  // has met a dialog in between.
  static int EndedDialogCount();
  // Marks a dialog the user types into before it has the keyboard (keys typed
  // ahead of it): while the default backend waits for the window system to
  // hand it the keyboard, the user's input stays queued and then reaches the
  // dialog in order, instead of the window the dialog already blocks, which
  // would drop it.
  static void HoldInputUntilItHasTheKeyboard(QDialog& dialog);
  static bool IsHoldingInputUntilItHasTheKeyboard(const QDialog& dialog);
};

// The default backend. A dialog the program waits on is never waited on
// unseen: it is shown modally and the event loop runs until the window system
// has it on screen (mapped and exposed) and it has the keyboard, the window
// system being asked again meanwhile to raise and activate it; only then does
// its modal loop (exec()) start. A dialog closed before that (a key the user
// pressed at once, a deferred call) answers its result without a loop: a loop
// started for a dialog that is already hidden would never end. One that the
// window system still keeps off screen after the wait (a minimised window, another
// desktop) gets its loop, logged: it is shown when its window comes back, and
// never answered in the user's place.
class TtmExecModalBackend : public TtmModalBackend {
 public:
  // How long the window system is given by default to put a dialog on screen
  // and hand it the keyboard (ms). A dialog on screen without the keyboard by
  // then (a window manager that refuses it the focus) still gets its loop: the
  // user sees it and can click it.
  static constexpr int kOnScreenWait = 5000;

  explicit TtmExecModalBackend(int onScreenWait = kOnScreenWait) : FOnScreenWait(onScreenWait) {}

  int ExecModal(QDialog& dialog) override;

  // Whether the window system shows the dialog: it is visible and its window
  // is mapped and exposed.
  static bool IsOnScreen(const QDialog& dialog);

 protected:
  // The modal loop of a dialog that is on screen: QDialog::exec().
  virtual int RunLoop(QDialog& dialog);

 private:
  // Shows the dialog and runs the event loop until it is on screen and has
  // the keyboard, it is closed, or the wait has passed.
  void BringOnScreen(QDialog& dialog) const;

  int FOnScreenWait;
};
