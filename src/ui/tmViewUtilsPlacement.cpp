// The frame placement of TtmViewUtils: windows placed by their whole frame on
// the work area, framed windows placed again once the window system's frame is
// known, and windows brought back to the front.
#include "ui/tmViewUtils.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// The frame last seen on one of the program's windows: the best guess for a
// window the window system has not framed yet.
QMargins GLastFrameMargins;

// Places a window again once the window system has framed it, so that the
// frame covers the rectangle asked for. It looks a few times a second for at
// most a few seconds and goes as soon as the frame lies where it should.
class TtmFrameKeeper : public QObject {
 public:
  static constexpr int kTickMs = 25;
  static constexpr int kGiveUpMs = 3000;

  TtmFrameKeeper(QWidget* AWindow, const QRect& AFrame, const QRect& AArea)
      : QObject(AWindow), FWindow(AWindow), FFrame(AFrame), FArea(AArea) {
    setObjectName(QStringLiteral("TtmFrameKeeper"));
    FTimer.setInterval(kTickMs);
    connect(&FTimer, &QTimer::timeout, this, [this] { Tick(); });
    FTimer.start();
  }

 private:
  void Tick() {
    FElapsed += kTickMs;
    QWidget* window = FWindow;
    if (!window || FElapsed > kGiveUpMs ||
        (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
      deleteLater();
      return;
    }
    if (!window->isVisible()) return;
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    if (frame == client) return;  // not framed yet
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    GLastFrameMargins = margins;
    const QRect wanted = FArea.isEmpty() ? FFrame : TtmViewUtils::FitFrameIntoArea(FFrame, FArea);
    if (frame == wanted) {
      deleteLater();
      return;
    }
    // Asked again only when the last request has had time to arrive.
    if (FElapsed - FLastSet < 150) return;
    FLastSet = FElapsed;
    window->setGeometry(wanted.marginsRemoved(margins));
  }

  QPointer<QWidget> FWindow;
  QRect FFrame;
  QRect FArea;
  QTimer FTimer;
  int FElapsed = 0;
  int FLastSet = -1000;
};

// Window systems that frame nothing (offscreen, minimal) need no second look.
bool FramesWindows() {
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace

QRect TtmViewUtils::WorkArea(const QRect& ARect) {
  QScreen* screen = QGuiApplication::screenAt(ARect.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

QRect TtmViewUtils::FitFrameIntoArea(const QRect& AFrame, const QRect& AArea) {
  if (AArea.isEmpty()) return AFrame;
  const int width = std::min(AFrame.width(), AArea.width());
  const int height = std::min(AFrame.height(), AArea.height());
  const int left = std::clamp(AFrame.left(), AArea.left(), AArea.left() + AArea.width() - width);
  const int top = std::clamp(AFrame.top(), AArea.top(), AArea.top() + AArea.height() - height);
  return QRect(left, top, width, height);
}

QMargins TtmViewUtils::FrameMargins(const QWidget* AWindow) {
  if (AWindow && AWindow->isVisible()) {
    const QRect frame = AWindow->frameGeometry();
    const QRect client = AWindow->geometry();
    if (frame != client) {
      GLastFrameMargins = QMargins(client.left() - frame.left(), client.top() - frame.top(),
                                   frame.right() - client.right(), frame.bottom() - client.bottom());
      return GLastFrameMargins;
    }
  }
  return GLastFrameMargins;
}

namespace {

// Gives the window the frame rectangle, fitted into the area unless that is
// empty, and has it placed again once the window system has framed it.
void PlaceFrame(QWidget* AWindow, const QRect& AFrame, const QRect& AArea) {
  const QRect frame = AArea.isEmpty() ? AFrame : TtmViewUtils::FitFrameIntoArea(AFrame, AArea);
  const bool framed = AWindow->isVisible() && AWindow->frameGeometry() != AWindow->geometry();
  AWindow->setGeometry(frame.marginsRemoved(TtmViewUtils::FrameMargins(AWindow)));
  // One keeper per window: the latest rectangle counts.
  for (QObject* child : AWindow->children()) {
    if (auto* keeper = dynamic_cast<TtmFrameKeeper*>(child)) delete keeper;
  }
  if (!framed && FramesWindows()) new TtmFrameKeeper(AWindow, AFrame, AArea);
}

}  // namespace

void TtmViewUtils::SetFrameGeometry(QWidget* AWindow, const QRect& AFrame, const QRect& AArea) {
  if (AWindow) PlaceFrame(AWindow, AFrame, AArea.isEmpty() ? WorkArea(AFrame) : AArea);
}

void TtmViewUtils::SetFrameCenterPosition(QWidget* AWindow, const QWidget* ABase) {
  if (!AWindow || !ABase) return;
  const QSize frame = AWindow->size().grownBy(FrameMargins(AWindow));
  // Only moved: the window keeps its size, the top stays on the screen.
  PlaceFrame(AWindow, QRect(CenterPosition(frame, ScreenRect(ABase)), frame), QRect());
}

void TtmViewUtils::BringToFront(QWidget* AWindow) {
  if (!AWindow) return;
  if (AWindow->windowState() & Qt::WindowMinimized)
    AWindow->setWindowState((AWindow->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  if (!AWindow->isVisible()) AWindow->show();
  AWindow->raise();
  AWindow->activateWindow();
}
