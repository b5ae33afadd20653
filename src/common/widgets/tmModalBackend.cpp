#include "tmModalBackend.h"

#include "common/runtime/tmLog.h"
#include "common/widgets/tmModalTopMost.h"
#include "common/widgets/tmUserInput.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <optional>

namespace {
TtmModalBackend* g_current = nullptr;
int g_modalLevel = 0;
int g_modalEnded = 0;

const QString kSource = QStringLiteral("TtmModalBackend");
// How often a dialog on its way to the screen is looked at, and how often the
// window system is asked again to raise and activate it (ms).
constexpr int kLookInterval = 10;
constexpr int kAskAgainInterval = 250;
// The dynamic property of a dialog whose way to the keyboard holds the user's input.
const char kHoldsInputProperty[] = "tmHoldsInputUntilItHasTheKeyboard";

// Whether the window is one of the windows the dialog belongs to (its owner,
// the owner's owner and so on).
bool OwnsDialog(const QWidget* window, const QDialog& dialog) {
  for (const QWidget* owner = dialog.parentWidget(); owner; owner = owner->parentWidget())
    if (owner == window) return true;
  return false;
}

// Whether the dialog has the user's keyboard: it is the active window, or a
// window other than the one the user left for it has taken the keyboard since
// (a box or a page raised over it while it came up), or it is meant to come up
// without the keyboard. A window the dialog belongs to is no such window: it
// lies under the dialog, and takes the keyboard late only when it was itself on
// its way to the screen as the dialog was asked for (a command of a preview
// clicked at once).
bool HasTheKeyboard(const QDialog& dialog, const QWidget* leftWindow) {
  if (dialog.testAttribute(Qt::WA_ShowWithoutActivating)) return true;
  const QWidget* active = QApplication::activeWindow();
  return active && (active == &dialog ||
                    (active != leftWindow && active->isVisible() && !OwnsDialog(active, dialog)));
}

// The dynamic property of a box: a dialog that answers a question or tells
// something, which the program brings up on its own account.
const char kBoxProperty[] = "tmIsBox";

bool IsBox(const QDialog& dialog) {
  return dialog.property(kBoxProperty).toBool() || qobject_cast<const QMessageBox*>(&dialog);
}

// The window a dialog is opened from: the program's window that has the
// keyboard (the window the user is in), else the window it belongs to.
QWidget* OpenerOf(const QDialog& dialog) {
  QWidget* active = QApplication::activeWindow();
  if (active && active != &dialog && active->isVisible()) return active;
  QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
  return owner == &dialog ? nullptr : owner;
}

// The program's windows that are up.
QList<QPointer<QWidget>> WindowsUp() {
  QList<QPointer<QWidget>> windows;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible()) windows << window;
  }
  return windows;
}
}  // namespace

TtmModalBackend::~TtmModalBackend() = default;

TtmModalBackend& TtmModalBackend::Current() {
  static TtmExecModalBackend execBackend;
  return g_current ? *g_current : execBackend;
}

TtmModalBackend* TtmModalBackend::SetCurrent(TtmModalBackend* backend) {
  TtmModalBackend* previous = g_current;
  g_current = backend;
  return previous;
}

int TtmModalBackend::Execute(QDialog& dialog) {
  TtmUserInput& input = TtmUserInput::Instance();
  // The window the user worked in before the dialog: the one with the
  // keyboard, else the dialog's owner window. When the dialog is gone it gets
  // the keyboard back; without it no window would be active afterwards where
  // no window manager hands the focus on, and short-cut keys would reach
  // nothing.
  const QPointer<QWidget> opener = OpenerOf(dialog);
  const QList<QPointer<QWidget>> windowsBefore = WindowsUp();
  // A box answers nothing the user gave before seeing it: what the window
  // system has queued by now, and what is given until the box has the
  // keyboard and the user can have seen it, waits, and goes on in order once
  // it has closed.
  std::optional<TtmUserInput::THold> queued;
  if (IsBox(dialog)) queued.emplace(true);
  struct Level {
    Level(QDialog& ADialog, bool AFramed, bool AIsBox) : Framed(AFramed) {
      ++g_modalLevel;
      TtmUserInput::Instance().ModalOpened(ADialog, AIsBox);
    }
    ~Level() {
      --g_modalLevel;
      if (Framed) ++g_modalEnded;
      TtmUserInput::Instance().ModalClosed();
    }
    bool Framed;
  } level(dialog, !dialog.windowFlags().testFlag(Qt::FramelessWindowHint), IsBox(dialog));
  // Taken in as the box comes up (what the program had put off for a later
  // turn and runs now waits for the box as well).
  if (queued) input.TakeInInput();
  // Above every other window of the program while it shows, whatever the
  // dialog is, and a window of the one it is opened from; the program's
  // stay-on-top windows as they were afterwards.
  const TtmModalTopMost topMost(&dialog, opener);
  const int result = Current().ExecModal(dialog);
  // Handed back only when the user was still in the program as the dialog
  // closed: a user who went to another program meanwhile stays there, with
  // that program's window above the program's.
  input.HandBack(opener, dialog, input.NoteClosed(), windowsBefore);
  return result;
}

int TtmModalBackend::ModalLevel() { return g_modalLevel; }

void TtmModalBackend::MarkAsBox(QDialog& dialog) { dialog.setProperty(kBoxProperty, true); }
int TtmModalBackend::EndedDialogCount() { return g_modalEnded; }

void TtmModalBackend::HoldInputUntilItHasTheKeyboard(QDialog& dialog) { dialog.setProperty(kHoldsInputProperty, true); }

bool TtmModalBackend::IsHoldingInputUntilItHasTheKeyboard(const QDialog& dialog) {
  return dialog.property(kHoldsInputProperty).toBool();
}

bool TtmExecModalBackend::IsOnScreen(const QDialog& dialog) {
  const QWindow* window = dialog.windowHandle();
  return dialog.isVisible() && window && window->isExposed();
}

void TtmExecModalBackend::BringOnScreen(QDialog& dialog) const {
  const QPointer<QDialog> guard(&dialog);
  QWidget* left = QApplication::activeWindow();
  dialog.show();
  QElapsedTimer waited;
  waited.start();
  const auto settled = [&] {
    return !guard || !guard->isVisible() || (IsOnScreen(*guard) && HasTheKeyboard(*guard, left)) ||
           waited.elapsed() >= FOnScreenWait;
  };
  if (settled()) return;
  QEventLoop loop;
  QTimer look;
  qint64 asked = 0;
  QObject::connect(&look, &QTimer::timeout, &loop, [&] {
    if (settled()) {
      look.stop();
      loop.quit();
      return;
    }
    // Asked again while it is the front modal dialog: a window manager may have
    // let a request made before the window was mapped go.
    if (QApplication::activeModalWidget() != guard || waited.elapsed() - asked < kAskAgainInterval) return;
    asked = waited.elapsed();
    guard->raise();
    guard->activateWindow();
  });
  look.start(kLookInterval);
  loop.exec(IsHoldingInputUntilItHasTheKeyboard(dialog) ? QEventLoop::ExcludeUserInputEvents
                                                        : QEventLoop::AllEvents);
}

int TtmExecModalBackend::RunLoop(QDialog& dialog) { return dialog.exec(); }

int TtmExecModalBackend::ExecModal(QDialog& dialog) {
  const QPointer<QDialog> guard(&dialog);
  // Shown modally as exec() shows it; exec() then finds it shown.
  const bool wasShowModal = dialog.testAttribute(Qt::WA_ShowModal);
  const bool deleteOnClose = dialog.testAttribute(Qt::WA_DeleteOnClose);
  dialog.setAttribute(Qt::WA_DeleteOnClose, false);
  dialog.setAttribute(Qt::WA_ShowModal, true);
  dialog.setResult(0);
  BringOnScreen(dialog);
  if (!guard) return QDialog::Rejected;
  // A window system that has not put it on screen by now keeps it back on
  // purpose (its window is minimised, or on another desktop): the box waits
  // for the user, who sees it when the window comes back, and is never
  // answered in the user's place.
  if (dialog.isVisible() && !IsOnScreen(dialog))
    TtmLog::Warn("A dialog waits that the window system has not shown yet [%s]", {dialog.windowTitle()}, kSource);
  int result = 0;
  if (dialog.isVisible()) {
    dialog.setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
    // From here it takes what the user gives.
    TtmUserInput::MarkTakesInput(dialog);
    result = RunLoop(dialog);
    if (!guard) return result;
  } else {
    // Closed on its way to the screen: its result stands, as at the end of a loop.
    result = dialog.result();
    if (deleteOnClose) {
      delete &dialog;
      return result;
    }
  }
  dialog.setAttribute(Qt::WA_ShowModal, wasShowModal);
  return result;
}
