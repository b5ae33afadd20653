#include "common/widgets/tmModalTopMost.h"

#include "common/runtime/tmLog.h"

#include <QApplication>

namespace {

// The window helpers' log source: the lists are stepped down and given back
// through them.
const QString kTopMostSource = QStringLiteral("TtmViewUtils");

// The program's window the modal window is to stay above: of the program's
// stay-on-top windows (they lay above all others) the one with the keyboard,
// else a framed one (a page, not the progress window or the splash, which go
// by themselves), else the window with the keyboard, else none (the modal
// window keeps its owner).
QWidget* TopWindowOfProgram(const TDynamicHandle& ATopMost, const QWidget* AModalWindow) {
  QWidget* active = QApplication::activeWindow();
  if (active == AModalWindow || (active && !active->isVisible())) active = nullptr;
  QWidget* framed = nullptr;
  for (const QPointer<QWidget>& window : ATopMost) {
    if (!window || !window->isVisible() || window == AModalWindow) continue;
    if (window == active) return active;
    if (!framed && !window->windowFlags().testFlag(Qt::FramelessWindowHint)) framed = window;
  }
  return framed ? framed : active;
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

TtmModalTopMost::TtmModalTopMost(QWidget* AModalWindow)
    : FWindows(TtmTopMostWindows::Visible()), FModalWindow(AModalWindow) {
  FWindows.removeAll(QPointer<QWidget>(AModalWindow));
  QWidget* top = TopWindowOfProgram(FWindows, AModalWindow);
  TtmTopMostWindows::StepDown(FWindows);
  if (!AModalWindow) return;
  FWasTopMost = AModalWindow->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  TtmTopMostWindows::SetOnTop(AModalWindow, true);
  if (!top || AModalWindow->testAttribute(Qt::WA_DontShowOnScreen)) return;
  // The modal window belongs to the program's top window (the window system
  // raises a window's own windows with it and gives them the keyboard it is
  // given), made before the modal window is shown: the window system reads
  // whose window it is as it maps it.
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
