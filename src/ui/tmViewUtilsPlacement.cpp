// The frame placement of TtmViewUtils: windows placed by their whole frame on
// the work area, framed windows placed again once the window system's frame is
// known, and windows brought back to the front.
#include "ui/tmViewUtils.h"
#include "ui/tmWindowFrameExtents.h"

#include <QApplication>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>

namespace {

// The frame last seen on one of the program's windows: the best guess for a
// window the window system has not framed yet.
QMargins GLastFrameMargins;

// Where a window's frame goes, given the size of that frame.
using TtmFramePlacer = std::function<QRect(const QSize& AFrameSize)>;

// Whether the window system draws no frame around the window.
bool IsFrameless(const QWidget* AWindow) {
  const Qt::WindowFlags flags = AWindow->windowFlags();
  return flags.testFlag(Qt::FramelessWindowHint) || flags.testFlag(Qt::X11BypassWindowManagerHint);
}

// The shown window's client area and frame as far as they are known: as the
// window system has them now, else as the toolkit saw them; nullopt while
// the window has not been framed (as far as anyone knows).
std::optional<tmwindowframe::TtmrFrameOnScreen> KnownPlace(const QWidget* AWindow) {
  if (!AWindow->isVisible()) return std::nullopt;
  if (std::optional<tmwindowframe::TtmrFrameOnScreen> place = tmwindowframe::FrameOnScreen(AWindow)) return place;
  // The toolkit's own record counts only where the window system tells no
  // frames: before the window manager has taken a window the toolkit may
  // make one up from a window tree that is not the frame's yet (a frame of
  // 1 x 1 pixels around a whole window was seen).
  if (tmwindowframe::TellsFrames() && !IsFrameless(AWindow)) return std::nullopt;
  const QRect frame = AWindow->frameGeometry();
  const QRect client = AWindow->geometry();
  const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                         frame.bottom() - client.bottom());
  if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0) return std::nullopt;
  if (frame == client && !IsFrameless(AWindow)) return std::nullopt;
  return tmwindowframe::TtmrFrameOnScreen{client, margins};
}

std::optional<QMargins> KnownFrame(const QWidget* AWindow) {
  const std::optional<tmwindowframe::TtmrFrameOnScreen> place = KnownPlace(AWindow);
  return place ? std::optional<QMargins>(place->Frame) : std::nullopt;
}

// The window's frame on the screen: its client area grown by the frame known.
QRect KnownFrameGeometry(const QWidget* AWindow) {
  const std::optional<tmwindowframe::TtmrFrameOnScreen> place = KnownPlace(AWindow);
  return place ? place->Client.marginsAdded(place->Frame) : AWindow->frameGeometry();
}

// Places a window again once the window system has framed it, so that the
// frame lies where the placer puts a frame of its real size. It looks a few
// times a second and goes as soon as the frame lies where it should, or, when
// it waits for the window to settle, once the frame has lain there for a
// while (the window's own code may still move it on its first turns). A busy
// desktop may take seconds to frame a window: the keeper waits for the frame
// for up to half a minute and gives up a few seconds after it came. A size the
// window system gives that the program did not ask for is the user's (a
// window dragged larger or smaller as soon as it showed): the keeper keeps it
// and only moves the frame where it belongs.
class TtmFrameKeeper : public QObject {
 public:
  static constexpr int kTickMs = 25;
  static constexpr int kSettleMs = 300;
  static constexpr int kGiveUpMs = 3000;
  static constexpr int kWaitForFrameMs = 30000;

  // ASizeBefore: the size the window had before the placement that made the
  // keeper asked for its present one (the window system may still answer
  // the request for it).
  TtmFrameKeeper(QWidget* AWindow, TtmFramePlacer APlacer, const QRect& AArea, bool AWaitsToSettle = false,
                 QSize ASizeBefore = QSize())
      : QObject(AWindow), FWindow(AWindow), FPlacer(std::move(APlacer)), FArea(AArea), FWaitsToSettle(AWaitsToSettle) {
    setObjectName(QStringLiteral("TtmFrameKeeper"));
    // The size the window has now is the program's own (just asked, or the
    // window's own placement).
    FAsked.append(AWindow->size());
    if (ASizeBefore.isValid() && ASizeBefore != AWindow->size()) FAsked.append(ASizeBefore);
    AWindow->installEventFilter(this);
    FTimer.setInterval(kTickMs);
    connect(&FTimer, &QTimer::timeout, this, [this] { Tick(); });
    FTimer.start();
  }

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    if (AWatched == FWindow && AEvent->type() == QEvent::Resize) {
      const QSize size = static_cast<QResizeEvent*>(AEvent)->size();
      if (!AEvent->spontaneous()) {
        // Asked by the program (the window's own code or a placement).
        if (!FAsked.contains(size)) FAsked.append(size);
      } else if (!FAsked.contains(size)) {
        FUserSize = size;
      }
    }
    return QObject::eventFilter(AWatched, AEvent);
  }

 private:
  void Tick() {
    FElapsed += kTickMs;
    QWidget* window = FWindow;
    if (!window || (FFramedAt >= 0 ? FElapsed - FFramedAt > kGiveUpMs : FElapsed > kWaitForFrameMs) ||
        (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
      deleteLater();
      return;
    }
    if (!window->isVisible()) return;
    const std::optional<tmwindowframe::TtmrFrameOnScreen> place = KnownPlace(window);
    if (!place) return;  // not framed yet
    if (FFramedAt < 0) FFramedAt = FElapsed;
    const QMargins margins = place->Frame;
    if (!margins.isNull()) GLastFrameMargins = margins;
    const QRect client = place->Client;
    const QRect frame = client.marginsAdded(margins);
    // The window system has the window at another size than the toolkit
    // knows of (a resize of the user's or an answer to the program's own
    // request, not read yet): looked at again once the toolkit has read it,
    // so that a size the user gave is known as the user's.
    const QSize known = window->size();
    if (std::abs(client.width() - known.width()) > 1 || std::abs(client.height() - known.height()) > 1) return;
    // A size the display holds that the program never asked for is the
    // user's. Judged here from the display as well as from the toolkit's
    // resize events: under load a window was seen to take the user's size
    // in the toolkit with no resize event sent for it.
    if (!FAsked.contains(known)) FUserSize = known;
    QRect wanted = FPlacer(frame.size());
    // The size the user gave stays (asked again where a request of the
    // keeper's own, still on its way, came after it): the frame is only
    // moved where it belongs.
    if (FUserSize.isValid()) wanted.setSize(FUserSize.grownBy(margins));
    if (!FArea.isEmpty())
      wanted = TtmViewUtils::FitFrameIntoArea(
          wanted, FArea, FUserSize.isValid() ? wanted.size() : TtmViewUtils::NeededSize(window).grownBy(margins));
    if (frame == wanted) {
      if (FInPlaceSince < 0) FInPlaceSince = FElapsed;
      if (!FWaitsToSettle || FElapsed - FInPlaceSince >= kSettleMs) deleteLater();
      return;
    }
    FInPlaceSince = -1;
    // Asked again only when the last request has had time to arrive.
    if (FElapsed - FLastSet < 150) return;
    FLastSet = FElapsed;
    const QRect asked = wanted.marginsRemoved(margins);
    if (!FAsked.contains(asked.size())) FAsked.append(asked.size());
    window->setGeometry(asked);
  }

  QPointer<QWidget> FWindow;
  TtmFramePlacer FPlacer;
  QRect FArea;
  bool FWaitsToSettle;
  // The last size the window system gave that the program did not ask for:
  // the user's; invalid while there is none.
  QSize FUserSize;
  QTimer FTimer;
  // The client sizes the program asked the window system for: the window
  // system's answers to them come back as its own resizes.
  QList<QSize> FAsked;
  int FElapsed = 0;
  int FFramedAt = -1;
  int FLastSet = -1000;
  int FInPlaceSince = -1;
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

QRect TtmViewUtils::FitFrameIntoArea(const QRect& AFrame, const QRect& AArea, QSize AMinimum) {
  if (AArea.isEmpty()) return AFrame;
  // One direction: the extent the area holds (never below the minimum), and
  // the start moved so that the whole extent lies inside, else on the edge.
  const auto fit = [](int AStart, int AExtent, int AAreaStart, int AAreaExtent, int AMinimumExtent) {
    const int extent = std::max(std::min(AExtent, AAreaExtent), AMinimumExtent);
    const int start = extent >= AAreaExtent ? AAreaStart
                                            : std::clamp(AStart, AAreaStart, AAreaStart + AAreaExtent - extent);
    return std::pair{start, extent};
  };
  const auto [left, width] = fit(AFrame.left(), AFrame.width(), AArea.left(), AArea.width(), AMinimum.width());
  const auto [top, height] = fit(AFrame.top(), AFrame.height(), AArea.top(), AArea.height(), AMinimum.height());
  return QRect(left, top, width, height);
}

QSize TtmViewUtils::NeededSize(const QWidget* AWindow) {
  if (!AWindow) return QSize();
  QSize needed = AWindow->minimumSize();
  // A window with a layout answers its layout's minimum here; one without
  // answers no size.
  if (AWindow->layout()) needed = needed.expandedTo(AWindow->minimumSizeHint());
  return needed.boundedTo(AWindow->maximumSize());
}

QSize TtmViewUtils::ScrolledClientSize(QSize APanel, const QRect& AArea, const QMargins& AFrame, QSize ABars) {
  if (AArea.isEmpty()) return APanel;
  const QSize room = AArea.size().shrunkBy(AFrame);
  // A scroll bar in one direction takes room from the other.
  bool wide = false;
  bool tall = false;
  for (int i = 0; i < 2; ++i) {
    wide = APanel.width() + (tall ? ABars.width() : 0) > room.width();
    tall = APanel.height() + (wide ? ABars.height() : 0) > room.height();
  }
  return QSize(std::min(APanel.width() + (tall ? ABars.width() : 0), room.width()),
               std::min(APanel.height() + (wide ? ABars.height() : 0), room.height()));
}

QMargins TtmViewUtils::FrameMargins(const QWidget* AWindow) {
  if (AWindow) {
    if (const std::optional<QMargins> known = KnownFrame(AWindow); known && !known->isNull()) {
      GLastFrameMargins = *known;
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
  if (!AArea.isEmpty())
    frame = TtmViewUtils::FitFrameIntoArea(frame, AArea, TtmViewUtils::NeededSize(AWindow).grownBy(margins));
  const bool framed = KnownFrame(AWindow).has_value();
  const QSize before = AWindow->size();
  AWindow->setGeometry(frame.marginsRemoved(margins));
  // One keeper per window: the latest placement counts.
  for (QObject* child : AWindow->children()) {
    if (auto* keeper = dynamic_cast<TtmFrameKeeper*>(child)) delete keeper;
  }
  // Looked at again once the window system has it: a window framed already
  // stays looked at until it has lain in place for a moment (a busy window
  // manager may still carry out an older request, or place a new window by
  // its own rule, after this one).
  if (FramesWindows()) new TtmFrameKeeper(AWindow, APlacer, AArea, framed, before);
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

QRect TtmViewUtils::ShownWorkArea(const QRect& ARect) { return FramesWindows() ? WorkArea(ARect) : QRect(); }

void TtmViewUtils::SetFrameCenterPosition(QWidget* AWindow, const QWidget* ABase) {
  if (!AWindow || !ABase) return;
  const QRect base = ScreenRect(ABase);
  PlaceFrame(AWindow, [base](const QSize& AFrame) { return QRect(CenterPosition(AFrame, base), AFrame); },
             ShownWorkArea(base));
}

void TtmViewUtils::SetFrameAbove(QWidget* AWindow, QPoint ABottomLeft) {
  if (!AWindow) return;
  PlaceFrame(AWindow,
             [ABottomLeft](const QSize& AFrame) {
               return QRect(QPoint(ABottomLeft.x(), ABottomLeft.y() - AFrame.height()), AFrame);
             },
             ShownWorkArea(QRect(ABottomLeft, QSize(1, 1))));
}

void TtmViewUtils::SetFrameBottomRight(QWidget* AWindow, QPoint ABottomRight) {
  if (!AWindow) return;
  PlaceFrame(AWindow,
             [ABottomRight](const QSize& AFrame) {
               return QRect(QPoint(ABottomRight.x() - AFrame.width() + 1, ABottomRight.y() - AFrame.height() + 1),
                            AFrame);
             },
             ShownWorkArea(QRect(ABottomRight, QSize(1, 1))));
}

namespace {

// Windows that the window system frames and the user moves: not menus,
// drop-downs, tips or the desktop.
bool IsPlacedWindow(const QWidget* AWindow) {
  if (!AWindow->isWindow() || AWindow->testAttribute(Qt::WA_DontShowOnScreen)) return false;
  switch (AWindow->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
    case Qt::SplashScreen: return true;
    default: return false;
  }
}

bool IsBeingPlaced(const QWidget* AWindow) {
  for (const QObject* child : AWindow->children()) {
    if (dynamic_cast<const TtmFrameKeeper*>(child)) return true;
  }
  return false;
}

// Fits every window the program shows into the work area, after the window's
// own placement (its show event) has run. A window the window system shows
// again (restored from the task bar) stays where the user left it.
class TtmScreenKeeper : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::Show && !AEvent->spontaneous() && AWatched->isWidgetType()) {
      auto* window = static_cast<QWidget*>(AWatched);
      if (IsPlacedWindow(window)) {
        QTimer::singleShot(0, window, [window] { TtmViewUtils::KeepOnScreen(window); });
      }
    }
    return QObject::eventFilter(AWatched, AEvent);
  }
};

QPointer<TtmScreenKeeper> GScreenKeeper;

}  // namespace

void TtmViewUtils::KeepOnScreen(QWidget* AWindow) {
  if (!AWindow || !AWindow->isVisible() || !IsPlacedWindow(AWindow) || IsBeingPlaced(AWindow)) return;
  if (AWindow->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
  const QRect frame = KnownFrameGeometry(AWindow);
  const QRect area = WorkArea(frame);
  if (area.isEmpty()) return;
  if (FramesWindows()) {
    // Fitted where it lies (only moved, or shrunk where it is larger) once the
    // frame is known and as long as the window's own placement moves it on.
    const auto stay = [AWindow](const QSize& AFrame) { return QRect(KnownFrameGeometry(AWindow).topLeft(), AFrame); };
    new TtmFrameKeeper(AWindow, stay, area, true);
    return;
  }
  const QMargins margins = KnownFrame(AWindow).value_or(QMargins());
  const QRect wanted = FitFrameIntoArea(frame, area, NeededSize(AWindow).grownBy(margins));
  if (wanted != frame) AWindow->setGeometry(wanted.marginsRemoved(margins));
}

void TtmViewUtils::KeepWindowsOnScreen(bool AIsOn) {
  if (!AIsOn) {
    delete GScreenKeeper.data();
    return;
  }
  if (GScreenKeeper || !qApp || !FramesWindows()) return;
  GScreenKeeper = new TtmScreenKeeper(qApp);
  qApp->installEventFilter(GScreenKeeper);
}

void TtmViewUtils::BringToFront(QWidget* AWindow) {
  if (!AWindow) return;
  if (AWindow->windowState() & Qt::WindowMinimized)
    AWindow->setWindowState((AWindow->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  if (!AWindow->isVisible()) AWindow->show();
  AWindow->raise();
  AWindow->activateWindow();
}
