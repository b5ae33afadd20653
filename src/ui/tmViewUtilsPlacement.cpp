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
#include <functional>

namespace {

// The frame last seen on one of the program's windows: the best guess for a
// window the window system has not framed yet.
QMargins GLastFrameMargins;

// Where a window's frame goes, given the size of that frame.
using TtmFramePlacer = std::function<QRect(const QSize& AFrameSize)>;

// Places a window again once the window system has framed it, so that the
// frame lies where the placer puts a frame of its real size. It looks a few
// times a second for at most a few seconds and goes as soon as the frame lies
// where it should.
class TtmFrameKeeper : public QObject {
 public:
  static constexpr int kTickMs = 25;
  static constexpr int kGiveUpMs = 3000;

  TtmFrameKeeper(QWidget* AWindow, TtmFramePlacer APlacer, const QRect& AArea)
      : QObject(AWindow), FWindow(AWindow), FPlacer(std::move(APlacer)), FArea(AArea) {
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
    QRect wanted = FPlacer(frame.size());
    if (!FArea.isEmpty()) wanted = TtmViewUtils::FitFrameIntoArea(wanted, FArea);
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
  TtmFramePlacer FPlacer;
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

// Gives the window the frame the placer puts for a frame of the window's size
// (as far as it is known now), fitted into the area unless that is empty, and
// has it placed again once the window system has framed it.
void PlaceFrame(QWidget* AWindow, const TtmFramePlacer& APlacer, const QRect& AArea) {
  const QMargins margins = TtmViewUtils::FrameMargins(AWindow);
  QRect frame = APlacer(AWindow->size().grownBy(margins));
  if (!AArea.isEmpty()) frame = TtmViewUtils::FitFrameIntoArea(frame, AArea);
  const bool framed = AWindow->isVisible() && AWindow->frameGeometry() != AWindow->geometry();
  AWindow->setGeometry(frame.marginsRemoved(margins));
  // One keeper per window: the latest placement counts.
  for (QObject* child : AWindow->children()) {
    if (auto* keeper = dynamic_cast<TtmFrameKeeper*>(child)) delete keeper;
  }
  if (!framed && FramesWindows()) new TtmFrameKeeper(AWindow, APlacer, AArea);
}

}  // namespace

void TtmViewUtils::SetFrameGeometry(QWidget* AWindow, const QRect& AFrame, const QRect& AArea) {
  if (!AWindow) return;
  PlaceFrame(AWindow, [AFrame](const QSize&) { return AFrame; }, AArea.isEmpty() ? WorkArea(AFrame) : AArea);
}

void TtmViewUtils::SetFrameSizeCentered(QWidget* AWindow, QSize AFrameSize, const QRect& ABase, const QRect& AArea) {
  if (!AWindow) return;
  const QRect area = AArea.isEmpty() ? WorkArea(ABase) : AArea;
  const QSize size = area.isEmpty() ? AFrameSize : AFrameSize.boundedTo(area.size());
  SetFrameGeometry(AWindow, QRect(CenterPosition(size, ABase), size), area);
}

void TtmViewUtils::SetFrameCenterPosition(QWidget* AWindow, const QWidget* ABase) {
  if (!AWindow || !ABase) return;
  const QRect base = ScreenRect(ABase);
  // Only moved: the window keeps its size, the top stays on the screen.
  PlaceFrame(AWindow, [base](const QSize& AFrame) { return QRect(CenterPosition(AFrame, base), AFrame); }, QRect());
}

void TtmViewUtils::SetFrameAbove(QWidget* AWindow, QPoint ABottomLeft) {
  if (!AWindow) return;
  PlaceFrame(AWindow,
             [ABottomLeft](const QSize& AFrame) {
               return QRect(QPoint(ABottomLeft.x(), ABottomLeft.y() - AFrame.height()), AFrame);
             },
             QRect());
}

void TtmViewUtils::BringToFront(QWidget* AWindow) {
  if (!AWindow) return;
  if (AWindow->windowState() & Qt::WindowMinimized)
    AWindow->setWindowState((AWindow->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  if (!AWindow->isVisible()) AWindow->show();
  AWindow->raise();
  AWindow->activateWindow();
}
