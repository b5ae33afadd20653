#include "common/widgets/tmModalTopMost.h"

#include "common/runtime/tmLog.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>

namespace {

// The window helpers' log source: the lists are stepped down and given back
// through them.
const QString kTopMostSource = QStringLiteral("TtmViewUtils");

// The program's window the modal window is to belong to: the window it is
// opened from (the one the user is in), never a stay-on-top page the user was
// not in; none when there is none up (the modal window keeps its owner).
QWidget* TopWindowOfProgram(QWidget* AOpener, const QWidget* AModalWindow) {
  if (!AOpener || AOpener == AModalWindow || !AOpener->isVisible()) return nullptr;
  return AOpener;
}

}  // namespace

TDynamicHandle TtmTopMostWindows::Visible() {
  TDynamicHandle handles;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) handles << window;
  }
  return handles;
}

void TtmTopMostWindows::SetOnTop(QWidget* AWindow, bool AOn) {
  if (!AWindow || AWindow->testAttribute(Qt::WA_DontShowOnScreen)) return;
  if (AWindow->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == AOn) return;
  // Not QWidget::setWindowFlags: it hides the window and makes a hidden one's
  // position a frame position, moving it once shown.
  Qt::WindowFlags flags = AWindow->windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, AOn);
  AWindow->overrideWindowFlags(flags);
  if (QWindow* handle = AWindow->windowHandle()) handle->setFlags(flags);
}

void TtmTopMostWindows::StepDown(const TDynamicHandle& AWindows) {
  for (const QPointer<QWidget>& window : AWindows) {
    if (!window) continue;
    TtmLog::Debug("SetNoTopMostWindow [%s]", {window->windowTitle()}, kTopMostSource);
    SetOnTop(window, false);
  }
}

void TtmTopMostWindows::GiveBack(const TDynamicHandle& AWindows) {
  for (qsizetype i = AWindows.size() - 1; i >= 0; --i) {
    QWidget* window = AWindows[i];
    if (!window) continue;
    TtmLog::Debug("SetTopMostWindow [%s]", {window->windowTitle()}, kTopMostSource);
    SetOnTop(window, true);
  }
}

TtmModalTopMost::TtmModalTopMost(QWidget* AModalWindow, QWidget* AOpener)
    : FWindows(TtmTopMostWindows::Visible()), FModalWindow(AModalWindow) {
  FWindows.removeAll(QPointer<QWidget>(AModalWindow));
  QWidget* top = TopWindowOfProgram(AOpener, AModalWindow);
  TtmTopMostWindows::StepDown(FWindows);
  if (!AModalWindow) return;
  FWasTopMost = AModalWindow->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  TtmTopMostWindows::SetOnTop(AModalWindow, true);
  if (!top || AModalWindow->testAttribute(Qt::WA_DontShowOnScreen)) return;
  // The modal window belongs to the window it is opened from (the window
  // system raises a window's own windows with it, gives them the keyboard it
  // is given, and gives that window the keyboard back when they go), made
  // before the modal window is shown: the window system reads whose window it
  // is as it maps it.
  AModalWindow->winId();
  QWindow* handle = AModalWindow->windowHandle();
  QWindow* topHandle = top->windowHandle();
  if (!handle || !topHandle || topHandle == handle->transientParent()) return;
  FOwnerWindow = handle->transientParent();
  handle->setTransientParent(topHandle);
  FOwnerChanged = true;
}

TtmModalTopMost::~TtmModalTopMost() {
  if (FModalWindow && FOwnerChanged && FModalWindow->windowHandle())
    FModalWindow->windowHandle()->setTransientParent(FOwnerWindow);
  if (FModalWindow && !FWasTopMost) TtmTopMostWindows::SetOnTop(FModalWindow, false);
  TtmTopMostWindows::GiveBack(FWindows);
}

namespace {

// Watches the program's active window and lifts the kept one that is active
// (see TtmActiveTopMost). One for the program, made by the first Keep.
class TActiveTopMostKeeper : public QObject {
 public:
  static TActiveTopMostKeeper& Instance() {
    static QPointer<TActiveTopMostKeeper> keeper;
    if (!keeper) keeper = new TActiveTopMostKeeper(qApp);
    return *keeper;
  }

  void Keep(QWidget* AWindow) {
    FKept.removeAll(nullptr);
    if (FKept.contains(AWindow)) return;
    FKept << AWindow;
    // A popup shown or hidden inside its window lifts or drops that window.
    AWindow->installEventFilter(this);
    connect(AWindow, &QObject::destroyed, this, [this] { Follow(); });
    Follow();
  }

  // Lifts the window again over the stay-on-top windows of now.
  void Renew(QWidget* AWindow) {
    if (!FLifted || FLifted != LiftedFor(AWindow)) return;
    Drop();
    Follow();
  }

  QWidget* Lifted() const { return FLifted; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) Follow();
    return QObject::eventFilter(watched, event);
  }

 private:
  explicit TActiveTopMostKeeper(QObject* AParent) : QObject(AParent) {
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { Follow(); });
  }

  // The window that lifting AKept lifts: the window itself, or the window a
  // shown popup lies in; none for a popup that is hidden.
  static QWidget* LiftedFor(QWidget* AKept) {
    if (!AKept) return nullptr;
    if (AKept->isWindow()) return AKept;
    return AKept->isVisible() ? AKept->window() : nullptr;
  }

  // On the next turn (the toolkit has then settled which window is active):
  // the kept window that is active lifted, any other one dropped.
  void Follow() {
    if (FIsPending) return;
    FIsPending = true;
    QMetaObject::invokeMethod(this, [this] {
      FIsPending = false;
      Apply();
    }, Qt::QueuedConnection);
  }

  void Apply() {
    // A modal window has taken the step itself; it hands the stacking back
    // when it goes, and the active window is looked at again then.
    if (QApplication::activeModalWidget()) return;
    QWidget* active = QApplication::activeWindow();
    QWidget* lift = nullptr;
    if (active && active->isVisible()) {
      FKept.removeAll(nullptr);
      for (const QPointer<QWidget>& kept : std::as_const(FKept)) {
        if (LiftedFor(kept) == active) lift = active;
      }
    }
    if (lift == FLifted && lift) return;
    Drop();
    if (lift) Lift(lift);
  }

  void Lift(QWidget* AWindow) {
    FStepped = TtmTopMostWindows::Visible();
    FStepped.removeAll(QPointer<QWidget>(AWindow));
    TtmTopMostWindows::StepDown(FStepped);
    FLifted = AWindow;
    FWasTopMost = AWindow->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    TtmTopMostWindows::SetOnTop(AWindow, true);
    AWindow->raise();
  }

  void Drop() {
    if (FLifted) TtmTopMostWindows::SetOnTop(FLifted, FWasTopMost);
    FLifted = nullptr;
    TtmTopMostWindows::GiveBack(FStepped);
    FStepped.clear();
  }

  TDynamicHandle FKept;
  TDynamicHandle FStepped;
  QPointer<QWidget> FLifted;
  bool FWasTopMost = false;
  bool FIsPending = false;
};

}  // namespace

void TtmActiveTopMost::Keep(QWidget* AWindow) {
  if (AWindow) TActiveTopMostKeeper::Instance().Keep(AWindow);
}

void TtmActiveTopMost::BringToFront(QWidget* AWindow) {
  if (!AWindow) return;
  QWidget* window = AWindow->window();
  if (window->isMinimized()) window->showNormal();
  if (!window->isVisible()) window->show();
  window->raise();
  window->activateWindow();
  TActiveTopMostKeeper::Instance().Renew(AWindow);
}

QWidget* TtmActiveTopMost::Lifted() { return TActiveTopMostKeeper::Instance().Lifted(); }
