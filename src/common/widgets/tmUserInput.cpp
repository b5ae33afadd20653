#include "common/widgets/tmUserInput.h"

#include "common/widgets/tmModalBackend.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstring>

// The filter sees every object the application delivers input to, those of
// libraries built without run-time type information too (the web pages'
// items): the sanitizer's check of an object's dynamic type cannot judge
// them, so it is left out where the filter looks at the object it watches.
#if defined(__GNUC__) || defined(__clang__)
#define TM_ANY_OBJECT __attribute__((no_sanitize("vptr")))
#else
#define TM_ANY_OBJECT
#endif

namespace {

// The dynamic property of a modal window whose loop has started: it has the
// keyboard and takes what the user gives.
const char kTakesInputProperty[] = "tmTakesInput";

// The X11 focus events, as the X server sends them (the core protocol's
// layout: type, detail, sequence number, window, mode).
constexpr quint8 kXFocusIn = 9;
constexpr quint8 kXFocusOut = 10;
constexpr quint8 kXNotifyInferior = 2;
constexpr quint8 kXNotifyPointer = 5;
constexpr quint8 kXNotifyGrab = 1;
constexpr quint8 kXNotifyUngrab = 2;
// The X11 input events (the core protocol's layout: type, detail, sequence,
// time, root, event window at 12, child at 16, root x and y at 20 and 22,
// event x and y at 24 and 26).
constexpr quint8 kXKeyPress = 2;
constexpr quint8 kXKeyRelease = 3;
constexpr quint8 kXButtonRelease = 5;
// How many focus events are kept to decide on.
constexpr int kKeptFocusEvents = 32;

bool IsQueuedInput(QEvent::Type AType) {
  switch (AType) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
      return true;
    default:
      return false;
  }
}

// A key is counted as it is first tried as a short-cut (as every key typed
// is, before it comes as a key), else as it comes.
bool IsCountedInput(QEvent::Type AType) {
  return AType == QEvent::ShortcutOverride || AType == QEvent::KeyPress || AType == QEvent::MouseButtonPress ||
         AType == QEvent::MouseButtonDblClick || AType == QEvent::Wheel;
}

int ModalLevel() { return std::min(TtmModalBackend::ModalLevel(), 15); }

// Sequence numbers wrap at 16 bits: A came no later than B.
bool NoLaterThan(quint16 A, quint16 B) { return qint16(quint16(A - B)) <= 0; }

}  // namespace

TtmUserInput& TtmUserInput::Instance() {
  // Lives with the application (a later one gets one of its own).
  static QPointer<TtmUserInput> instance;
  if (!instance) instance = new TtmUserInput();
  return *instance;
}

namespace {

// Follows the user's input from the start: a step that starts early still
// sees the whole of the key or click it starts in.
void StartFollowingTheUsersInput() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) TtmUserInput::Instance();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartFollowingTheUsersInput)

TtmUserInput::TtmUserInput() : QObject(qApp) {
  FQtHasTheKeyboard = QApplication::activeWindow() != nullptr;
  FWindowSystemHasTheKeyboard = FQtHasTheKeyboard;
  if (!qApp) return;
  qApp->installEventFilter(this);
  qApp->installNativeEventFilter(this);
  // The window that has the keyboard as the window system says: one of the
  // program's (its widgets' windows), or another program's (none of them).
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* AWindow) {
    FQtHasTheKeyboard = AWindow && AWindow->inherits("QWidgetWindow");
  });
  // A loop of events that runs inside the delivery of a replayed input (a
  // box it brings up) takes new input: it is no part of the replay.
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { FReplaying = false; });
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { FReplaying = false; });
  }
}

// An input event as it is passed from the window to its widgets and on to
// their parents: the same object, of the same kind and time. (A later event
// may be made at the same address: the kind and time tell them apart.)
TtmUserInput::TEventId TtmUserInput::Identify(const QEvent* AEvent) {
  TEventId id;
  id.Event = AEvent;
  id.Type = AEvent->type();
  if (AEvent->isInputEvent()) id.Time = static_cast<const QInputEvent*>(AEvent)->timestamp();
  if (id.Type == QEvent::KeyPress || id.Type == QEvent::KeyRelease || id.Type == QEvent::ShortcutOverride)
    id.Key = static_cast<const QKeyEvent*>(AEvent)->key();
  return id;
}

bool TtmUserInput::IsSameEvent(const QEvent* AEvent, const TEventId& AId) {
  return AEvent == AId.Event && Identify(AEvent) == AId;
}

// --- The user's input -------------------------------------------------------------

TtmUserInput::TStamp TtmUserInput::Stamp() const {
  TStamp stamp;
  stamp.Level = ModalLevel();
  for (int level = 0; level <= stamp.Level; ++level) stamp.Inputs += FInputs[size_t(level)];
  return stamp;
}

bool TtmUserInput::MayMove(const TStamp& AStamp) const {
  quint64 inputs = 0;
  for (int level = 0; level <= AStamp.Level && level < kLevels; ++level) inputs += FInputs[size_t(level)];
  return inputs == AStamp.Inputs;
}

TM_ANY_OBJECT void TtmUserInput::Count(QObject* AWatched, QEvent* AEvent) {
  // An input is counted once where a widget takes it: a key or a click that
  // is passed on to the parents is the same event again; a key counted as it
  // was tried as a short-cut is not counted again as it comes.
  if (!AWatched->isWidgetType() || !IsCountedInput(AEvent->type())) return;
  if (IsSameEvent(AEvent, FLastCounted)) return;
  const bool triedBefore = AEvent->type() == QEvent::KeyPress && FLastCounted.Type == QEvent::ShortcutOverride &&
                           FLastCounted.Key == static_cast<const QKeyEvent*>(AEvent)->key() &&
                           FLastCounted.Time == static_cast<const QKeyEvent*>(AEvent)->timestamp();
  FLastCounted = Identify(AEvent);
  if (triedBefore) return;
  ++FInputs[size_t(ModalLevel())];
}

// --- The keyboard ----------------------------------------------------------------

void TtmUserInput::TakeInWindowSystemEvents() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TM_ANY_OBJECT void TtmUserInput::NoteActivation(QObject* AWatched, QEvent* AEvent) {
  if (!AWatched->isWidgetType() || !static_cast<QWidget*>(AWatched)->isWindow()) return;
  const auto* window = static_cast<const QWidget*>(AWatched);
  if (AEvent->type() == QEvent::WindowActivate) {
    FQtHasTheKeyboard = true;
  } else if (!window->isHidden() && !QApplication::activeWindow()) {
    // The window that had the keyboard lost it while it stays up, and no
    // window of the program took it: another program did. A window closed
    // by the program loses nothing.
    FQtHasTheKeyboard = false;
  }
}

bool TtmUserInput::nativeEventFilter(const QByteArray& AEventType, void* AMessage, qintptr*) {
  if (AEventType != QByteArrayLiteral("xcb_generic_event_t") || !AMessage) return false;
  const auto* bytes = static_cast<const quint8*>(AMessage);
  quint16 sequence = 0;
  std::memcpy(&sequence, bytes + 2, sizeof(sequence));
  FLastSequence = sequence;
  FHearsTheWindowSystem = true;
  NoteWindowSystemTime(bytes);
  const quint8 type = bytes[0] & 0x7f;
  if (type >= kXKeyPress && type <= kXButtonRelease) {
    RedirectFromAGoneWindow(static_cast<quint8*>(AMessage));
    return HoldForABlockedWindow(bytes);
  }
  if (type != kXFocusIn && type != kXFocusOut) return false;
  const quint8 detail = bytes[1];
  const quint8 mode = bytes[8];
  // A grab of the keyboard and its end (an open list or menu of the
  // program's, the window manager's switcher) move no window's keyboard: the
  // program keeps or gets nothing by them, and neither does the window
  // system's toolkit, which would otherwise take a list's window for the
  // active one and the workbook window for inactive. Such a pair comes late
  // when the list opened and closed between two looks at the window system
  // (input given while the program was busy): taken as they come, they took
  // the keyboard from the list opened next and closed it.
  if (mode == kXNotifyGrab || mode == kXNotifyUngrab) return true;
  // The focus moving inside a window, or following the pointer: the program
  // keeps or gets nothing by it.
  if (detail == kXNotifyInferior || detail == kXNotifyPointer) return false;
  FFocusEvents.append({sequence, type == kXFocusIn});
  ++FFocusEventCount;
  if (FFocusEvents.size() > kKeptFocusEvents) FFocusEvents.removeFirst();
  FWindowSystemHasTheKeyboard = type == kXFocusIn;
  return false;
}

void TtmUserInput::RedirectFromAGoneWindow(quint8* AEvent) {
  // While a list or menu of the program's is open it has the keyboard and the
  // pointer to itself: the window system sends what the user gives to its
  // window. A key that chose from the list closes it, and the cell's editor
  // that owned it is taken down with its window; what the user gave after
  // that key, sent to that window before it went, would then reach nobody
  // and be lost. It goes where it goes once the list has closed: keys to the
  // window that has the keyboard, clicks to the program's window under them.
  quint32 target = 0;
  std::memcpy(&target, AEvent + 12, sizeof(target));
  if (WindowWithId(target)) return;
  const quint8 type = AEvent[0] & 0x7f;
  QWindow* to = nullptr;
  if (type == kXKeyPress || type == kXKeyRelease) {
    to = KeyboardWindow();
  } else {
    qint16 rootX = 0;
    qint16 rootY = 0;
    std::memcpy(&rootX, AEvent + 20, sizeof(rootX));
    std::memcpy(&rootY, AEvent + 22, sizeof(rootY));
    if (QWidget* under = QApplication::widgetAt(QPoint(rootX, rootY))) to = under->window()->windowHandle();
    if (to) {
      const QPoint local = to->mapFromGlobal(QPoint(rootX, rootY));
      const auto x = qint16(local.x());
      const auto y = qint16(local.y());
      std::memcpy(AEvent + 24, &x, sizeof(x));
      std::memcpy(AEvent + 26, &y, sizeof(y));
    }
  }
  if (!to || !to->handle()) return;
  const quint32 window = quint32(to->winId());
  const quint32 none = 0;
  std::memcpy(AEvent + 12, &window, sizeof(window));
  std::memcpy(AEvent + 16, &none, sizeof(none));
}

QWindow* TtmUserInput::WindowWithId(quint32 AId) {
  const QList<QWindow*> windows = QGuiApplication::allWindows();
  for (QWindow* window : windows) {
    if (window->handle() && quint32(window->winId()) == AId) return window;
  }
  return nullptr;
}

TtmUserInput::TClosed TtmUserInput::NoteClosed() const {
  TClosed closed;
  closed.HearsTheWindowSystem = FHearsTheWindowSystem;
  // The last event taken is the one that closed it (a click, a key): what the
  // window system sent up to it happened before the window closed.
  closed.Sequence = FLastSequence;
  closed.HadTheKeyboard = FHearsTheWindowSystem ? FWindowSystemHasTheKeyboard : FQtHasTheKeyboard;
  closed.FocusEventsBefore = FFocusEventCount;
  return closed;
}

bool TtmUserInput::WasInTheProgram(const TClosed& AClosed) {
  TakeInWindowSystemEvents();
  if (!AClosed.HearsTheWindowSystem || !FHearsTheWindowSystem) return FQtHasTheKeyboard;
  // The window system's last word on the program's keyboard sent before the
  // window closed, taken in since (a focus event sent after the closing comes
  // of the closing itself).
  bool inProgram = AClosed.HadTheKeyboard;
  const qsizetype takenIn = std::min<qsizetype>(FFocusEvents.size(), qsizetype(FFocusEventCount - AClosed.FocusEventsBefore));
  for (qsizetype i = FFocusEvents.size() - takenIn; i < FFocusEvents.size(); ++i) {
    if (NoLaterThan(FFocusEvents[i].Sequence, AClosed.Sequence)) inProgram = FFocusEvents[i].In;
  }
  return inProgram;
}

void TtmUserInput::HandBack(QWidget* AOpener, const QDialog& AClosed, const TClosed& AAt,
                            const QList<QPointer<QWidget>>& AWindowsBefore) {
  if (!AOpener || !AOpener->isVisible() || AOpener->isMinimized()) return;
  if (!WasInTheProgram(AAt) || !AOpener || !AOpener->isVisible()) return;
  QWidget* active = QApplication::activeWindow();
  if (active == AOpener) return;
  // A window the user opened while it showed keeps the keyboard; one that
  // was up before (the window manager's pick, a page the user was not in)
  // does not.
  const bool wasUp = active && std::any_of(AWindowsBefore.cbegin(), AWindowsBefore.cend(),
                                           [active](const QPointer<QWidget>& w) { return w == active; });
  if (!active || active == &AClosed || !active->isVisible() || wasUp) AOpener->activateWindow();
}

// --- The queue --------------------------------------------------------------------

TtmUserInput::THold::THold(bool AAnswersNothingQueued) : FAnswersNothingQueued(AAnswersNothingQueued) {
  FLevel = ModalLevel();
  Instance().HoldStarted(FAnswersNothingQueued, FLevel);
}

TtmUserInput::THold::~THold() { End(); }

void TtmUserInput::THold::End() {
  if (!FIsHolding) return;
  FIsHolding = false;
  Instance().HoldEnded(FAnswersNothingQueued, FLevel);
}

void TtmUserInput::THold::Drop() {
  if (!FIsHolding) return;
  Instance().FQueue.clear();
  End();
}

void TtmUserInput::THold::ReleaseInto(QWidget* AWindow) {
  if (!FIsHolding) return;
  FIsHolding = false;
  TtmUserInput& input = Instance();
  input.Unhold(FAnswersNothingQueued, FLevel);
  input.Drain(AWindow);
}

void TtmUserInput::HoldStarted(bool AAnswersNothingQueued, int ALevel) {
  ++FHolds;
  if (AAnswersNothingQueued) FAnsweringLevels.append(ALevel);
}

void TtmUserInput::Unhold(bool AAnswersNothingQueued, int ALevel) {
  --FHolds;
  if (AAnswersNothingQueued) FAnsweringLevels.removeOne(ALevel);
}

void TtmUserInput::HoldEnded(bool AAnswersNothingQueued, int ALevel) {
  Unhold(AAnswersNothingQueued, ALevel);
  if (FHolds == 0) DrainLater();
}

bool TtmUserInput::IsQueueing() const { return FHolds > 0 || !FQueue.isEmpty() || FDraining; }

bool TtmUserInput::IsCapturing() const { return IsCapturingAt(nullptr); }

bool TtmUserInput::IsCapturing(const QInputEvent& AEvent) const { return IsCapturingAt(&AEvent); }

bool TtmUserInput::IsCapturingAt(const QInputEvent* AEvent) const {
  if (!IsQueueing()) return false;
  // A window that came up while a hold that answers nothing queued lives, and
  // takes the keyboard, has what the user gives while it shows; a box only
  // what the user gave once it could be seen.
  if (FAnsweringLevels.isEmpty()) return true;
  const int answering = *std::min_element(FAnsweringLevels.cbegin(), FAnsweringLevels.cend());
  const TModal* top = TopModalEntry();
  if (ModalLevel() <= answering || !top || !TakesInput(top->Dialog)) return true;
  return top->IsBox && !IsSeenAt(*top, AEvent);
}

void TtmUserInput::TakeInInput() {
  if (FHolds > 0) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

TM_ANY_OBJECT bool TtmUserInput::Capture(QObject* AWatched, QEvent* AEvent) {
  const QEvent::Type type = AEvent->type();
  if (type == QEvent::ShortcutOverride) {
    // No short-cut takes a key that waits: it is tried again when the key goes on.
    AEvent->accept();
    return true;
  }
  TInput input;
  if (!MakeInput(AWatched, AEvent, input)) return false;
  FQueue.append(input);
  AEvent->accept();
  return true;
}

TM_ANY_OBJECT bool TtmUserInput::MakeInput(QObject* AWatched, const QEvent* AEvent, TInput& input) {
  const QEvent::Type type = AEvent->type();
  if (!IsQueuedInput(type)) return false;
  input.Type = type;
  QPoint offset;
  if (auto* window = qobject_cast<QWindow*>(AWatched)) {
    input.Window = window;
  } else if (AWatched->isWidgetType()) {
    // Sent to a widget directly: it goes on through the widget's window.
    auto* widget = static_cast<QWidget*>(AWatched);
    input.Window = widget->window()->windowHandle();
    offset = widget->mapTo(widget->window(), QPoint(0, 0));
  }
  if (!input.Window) return false;
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const auto* key = static_cast<const QKeyEvent*>(AEvent);
      input.Key = key->key();
      input.Modifiers = key->modifiers();
      input.Text = key->text();
      input.AutoRepeat = key->isAutoRepeat();
      input.Count = ushort(key->count());
      break;
    }
    case QEvent::Wheel: {
      const auto* wheel = static_cast<const QWheelEvent*>(AEvent);
      input.Local = wheel->position() + offset;
      input.Global = wheel->globalPosition();
      input.Buttons = wheel->buttons();
      input.Modifiers = wheel->modifiers();
      input.PixelDelta = wheel->pixelDelta();
      input.AngleDelta = wheel->angleDelta();
      input.Phase = wheel->phase();
      input.Inverted = wheel->inverted();
      break;
    }
    default: {
      const auto* mouse = static_cast<const QMouseEvent*>(AEvent);
      input.Local = mouse->position() + offset;
      input.Global = mouse->globalPosition();
      input.Button = mouse->button();
      input.Buttons = mouse->buttons();
      input.Modifiers = mouse->modifiers();
      break;
    }
  }
  return true;
}

bool TtmUserInput::IsClosedPopup(const QWindow* AWindow) {
  return AWindow && AWindow->type() == Qt::Popup && !AWindow->isVisible();
}

TM_ANY_OBJECT bool TtmUserInput::IsForAClosedPopup(QObject* AWatched, const QEvent* AEvent) {
  // While a pop-up (a drop-down's list, a menu) is open, the window system
  // sends every key and click to it. What the user gave then and the program
  // takes only after a key closed the pop-up (it was busy) comes to its hidden
  // window: the window system says where the keyboard went only after it.
  return IsQueuedInput(AEvent->type()) && IsClosedPopup(qobject_cast<const QWindow*>(AWatched));
}

QWindow* TtmUserInput::KeyboardWindow() {
  QWindow* focus = QGuiApplication::focusWindow();
  if (!IsClosedPopup(focus)) return focus;
  // The pop-up that had the keyboard is closed: the keyboard is where the
  // program put it back (the window of the widget that has it now).
  if (QWidget* popup = QApplication::activePopupWidget()) return popup->window()->windowHandle();
  if (QWidget* widget = QApplication::focusWidget()) return widget->window()->windowHandle();
  if (QWidget* active = QApplication::activeWindow()) return active->windowHandle();
  return nullptr;
}

TM_ANY_OBJECT bool TtmUserInput::PassOnFromAClosedPopup(QObject* AWatched, QEvent* AEvent) {
  // It goes where the user put it, as the window system sends it once the
  // pop-up is closed: a key to the window that has the keyboard, a click to
  // the program's window under the point (or to no window of the program:
  // the user clicked another program).
  AEvent->accept();
  TInput input;
  if (!MakeInput(AWatched, AEvent, input)) return true;
  const bool isKey = input.Type == QEvent::KeyPress || input.Type == QEvent::KeyRelease;
  QWidget* target = isKey ? nullptr : QApplication::widgetAt(input.Global.toPoint());
  QWindow* handle = isKey ? KeyboardWindow() : target ? target->window()->windowHandle() : nullptr;
  if (!handle || handle == AWatched) return true;
  input.Window = handle;
  if (!isKey) input.Local = handle->mapFromGlobal(input.Global);
  if (IsCapturing(*static_cast<const QInputEvent*>(AEvent))) {
    FQueue.append(input);
    return true;
  }
  if (input.Type == QEvent::MouseButtonPress || input.Type == QEvent::MouseButtonDblClick) {
    QWidget* window = target->window();
    if (!window->isActiveWindow() && !QApplication::activeModalWidget()) window->activateWindow();
  }
  Deliver(input, nullptr);
  return true;
}

void TtmUserInput::DrainLater() {
  if (FIsDrainPosted || FQueue.isEmpty()) return;
  FIsDrainPosted = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        FIsDrainPosted = false;
        Drain();
      },
      Qt::QueuedConnection);
}

void TtmUserInput::Drain(QWidget* AKeysInto) {
  if (FDraining) return;
  const QPointer<QWidget> into(AKeysInto);
  FDraining = true;
  while (!FQueue.isEmpty()) {
    if (AKeysInto) {
      // The window that was to take what waits is gone (a key closed it):
      // the rest goes on once what its closing brings has run.
      if (!into || !into->isVisible()) break;
    } else {
      // A step holds again, or a window coming up (not yet with the
      // keyboard) is to take what follows.
      if (FHolds > 0) break;
      if (ModalLevel() > 0 && !TakesInput(TopModal())) break;
    }
    const TInput input = FQueue.takeFirst();
    // Its release, where it still comes, goes where the press went.
    if (input.Type == QEvent::KeyPress) FCapturedKeys.remove(input.Key);
    if (input.Type == QEvent::MouseButtonPress || input.Type == QEvent::MouseButtonDblClick)
      FCapturedButtons &= ~Qt::MouseButtons(input.Button);
    Deliver(input, into);
    // What the program put off for a later turn in answer to it (a commit's
    // refresh, a grid's notice) and what the window system has said since (a
    // window that has the keyboard again) are taken in before the next input
    // goes on, as they are for input the user gives one by one.
    TakeInWindowSystemEvents();
  }
  FDraining = false;
  if (AKeysInto && !FQueue.isEmpty()) DrainLater();
}

void TtmUserInput::Deliver(const TInput& AInput, QWidget* AKeysInto) {
  QWindow* window = AInput.Window;
  const bool isKey = AInput.Type == QEvent::KeyPress || AInput.Type == QEvent::KeyRelease;
  if (isKey) {
    // To the window that has the keyboard now, as a key typed now goes.
    QWindow* focus = AKeysInto ? AKeysInto->window()->windowHandle() : KeyboardWindow();
    if (focus) window = focus;
  }
  if (!window) return;
  // What the delivery passes on is the replayed input itself, until a loop
  // of events runs inside it (a box it brings up): input from then on is new.
  FReplaying = true;
  struct TDone {
    TtmUserInput& Input;
    ~TDone() {
      Input.FReplaying = false;
      Input.FReplayed = nullptr;
    }
  } done{*this};
  if (isKey) {
    // A key the program sends is tried as a short-cut first, as a typed one is.
    QKeyEvent key(AInput.Type, AInput.Key, AInput.Modifiers, AInput.Text, AInput.AutoRepeat, AInput.Count);
    FReplayed = &key;
    QCoreApplication::sendEvent(window, &key);
    return;
  }
  if (AInput.Type == QEvent::Wheel) {
    QWheelEvent wheel(AInput.Local, AInput.Global, AInput.PixelDelta, AInput.AngleDelta, AInput.Buttons,
                      AInput.Modifiers, AInput.Phase, AInput.Inverted);
    FReplayed = &wheel;
    QCoreApplication::sendEvent(window, &wheel);
    return;
  }
  QMouseEvent mouse(AInput.Type, AInput.Local, AInput.Local, AInput.Global, AInput.Button, AInput.Buttons,
                    AInput.Modifiers);
  FReplayed = &mouse;
  QCoreApplication::sendEvent(window, &mouse);
}

TM_ANY_OBJECT bool TtmUserInput::eventFilter(QObject* AWatched, QEvent* AEvent) {
  const QEvent::Type type = AEvent->type();
  if (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate) {
    NoteActivation(AWatched, AEvent);
    return false;
  }
  if (type == QEvent::Expose) {
    NoteExposed(AWatched);
    return false;
  }
  if (!IsQueuedInput(type) && type != QEvent::ShortcutOverride) return false;
  const bool replayed = FReplaying || AEvent == FReplayed;
  const bool again = IsSameEvent(AEvent, FPassed);
  if (!replayed && !again && IsForAClosedPopup(AWatched, AEvent)) return PassOnFromAClosedPopup(AWatched, AEvent);
  const bool rest = !replayed && !again && IsRestOfAGivenInput(AEvent);
  if (!replayed && !again && !rest && IsQueueing() &&
      (IsRestOfAWaitingInput(AEvent) || IsCapturing(*static_cast<const QInputEvent*>(AEvent))) &&
      Capture(AWatched, AEvent)) {
    if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) FTriedKey = {};
    NoteCaptured(AEvent);
    return true;
  }
  if (!again) NotePassed(AEvent);
  Count(AWatched, AEvent);
  return false;
}

bool TtmUserInput::IsRestOfAGivenInput(const QEvent* AEvent) const {
  // What follows of a key or click the program has begun to take goes where
  // its beginning went: a key tried as a short-cut comes as that key, a key
  // or button pressed is released there.
  switch (AEvent->type()) {
    case QEvent::KeyPress: {
      const auto* key = static_cast<const QKeyEvent*>(AEvent);
      return FTriedKey.Type == QEvent::ShortcutOverride && FTriedKey.Key == key->key() &&
             FTriedKey.Time == key->timestamp();
    }
    case QEvent::KeyRelease:
      return FPressedKeys.contains(static_cast<const QKeyEvent*>(AEvent)->key());
    case QEvent::MouseButtonRelease:
      return FPressedButtons.testFlag(static_cast<const QMouseEvent*>(AEvent)->button());
    default:
      return false;
  }
}

void TtmUserInput::NotePassed(const QEvent* AEvent) {
  // Taken once, where it first arrives; the same event passed on to the
  // parents is that input again (no other input comes in between).
  FPassed = Identify(AEvent);
  switch (AEvent->type()) {
    case QEvent::ShortcutOverride:
      FTriedKey = FPassed;
      break;
    case QEvent::KeyPress:
      FTriedKey = {};
      FPressedKeys.insert(static_cast<const QKeyEvent*>(AEvent)->key());
      break;
    case QEvent::KeyRelease:
      FPressedKeys.remove(static_cast<const QKeyEvent*>(AEvent)->key());
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      FPressedButtons |= static_cast<const QMouseEvent*>(AEvent)->button();
      break;
    case QEvent::MouseButtonRelease:
      FPressedButtons &= ~Qt::MouseButtons(static_cast<const QMouseEvent*>(AEvent)->button());
      break;
    default:
      break;
  }
}

// --- Modal windows ------------------------------------------------------------------

void TtmUserInput::MarkTakesInput(QDialog& ADialog) {
  ADialog.setProperty(kTakesInputProperty, true);
  TtmUserInput& input = Instance();
  // A box already on the screen (its showing came before it was followed).
  if (TModal* box = input.ModalEntryOf(&ADialog)) input.NoteShown(*box);
  input.DrainLater();
}

bool TtmUserInput::TakesInput(const QWidget* ADialog) {
  return ADialog && ADialog->property(kTakesInputProperty).toBool();
}

void TtmUserInput::ModalOpened(QDialog& ADialog, bool AIsBox) {
  TModal modal;
  modal.Dialog = &ADialog;
  modal.IsBox = AIsBox;
  FModalWindows.append(modal);
}

const TtmUserInput::TModal* TtmUserInput::TopModalEntry() const {
  for (qsizetype i = FModalWindows.size() - 1; i >= 0; --i) {
    if (FModalWindows[i].Dialog) return &FModalWindows[i];
  }
  return nullptr;
}

QWidget* TtmUserInput::TopModal() const {
  const TModal* top = TopModalEntry();
  return top ? top->Dialog.data() : nullptr;
}

void TtmUserInput::NoteExposed(QObject* AWatched) {
  auto* window = qobject_cast<QWindow*>(AWatched);
  TModal* box = window ? ModalEntryOf(window) : nullptr;
  if (!box || !box->IsBox || box->Sight != TModal::msUnseen) return;
  // Looked at once the window system's word has been taken: the window counts
  // as shown only once it is exposed.
  const QPointer<QDialog> dialog = box->Dialog;
  QMetaObject::invokeMethod(
      this,
      [this, dialog] {
        if (TModal* shown = ModalEntryOf(dialog)) NoteShown(*shown);
      },
      Qt::QueuedConnection);
}

bool TtmUserInput::IsRestOfAWaitingInput(const QEvent* AEvent) const {
  // A key or button whose press waits is released where it went.
  switch (AEvent->type()) {
    case QEvent::KeyRelease:
      return FCapturedKeys.contains(static_cast<const QKeyEvent*>(AEvent)->key());
    case QEvent::MouseButtonRelease:
      return FCapturedButtons.testFlag(static_cast<const QMouseEvent*>(AEvent)->button());
    default:
      return false;
  }
}

void TtmUserInput::NoteCaptured(const QEvent* AEvent) {
  switch (AEvent->type()) {
    case QEvent::KeyPress:
      FCapturedKeys.insert(static_cast<const QKeyEvent*>(AEvent)->key());
      break;
    case QEvent::KeyRelease:
      FCapturedKeys.remove(static_cast<const QKeyEvent*>(AEvent)->key());
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      FCapturedButtons |= static_cast<const QMouseEvent*>(AEvent)->button();
      break;
    case QEvent::MouseButtonRelease:
      FCapturedButtons &= ~Qt::MouseButtons(static_cast<const QMouseEvent*>(AEvent)->button());
      break;
    default:
      break;
  }
}

void TtmUserInput::ModalClosed() {
  if (!FModalWindows.isEmpty()) FModalWindows.removeLast();
  const int level = ModalLevel();
  for (qsizetype i = 0; i < FAfterModal.size();) {
    if (FAfterModal[i].Level < level) {
      ++i;
      continue;
    }
    const TAfterModal after = FAfterModal.takeAt(i);
    if (after.Context) QTimer::singleShot(0, after.Context, after.Step);
  }
  DrainLater();
}

void TtmUserInput::AfterModalWindows(int ALevel, QObject* AContext, std::function<void()> AStep) {
  if (ModalLevel() > ALevel) {
    FAfterModal.append({ALevel, AContext, std::move(AStep)});
    return;
  }
  // On a later turn; a box that has come up by then (its loop runs the turn)
  // is waited for too.
  const QPointer<QObject> context(AContext);
  QTimer::singleShot(0, AContext, [this, ALevel, context, step = std::move(AStep)]() mutable {
    if (ModalLevel() > ALevel) {
      FAfterModal.append({ALevel, context, std::move(step)});
      return;
    }
    step();
  });
}

bool TtmUserInput::HandOnClick(const QPointF& AGlobal, Qt::MouseButton AButton, Qt::KeyboardModifiers AModifiers) {
  QWidget* target = QApplication::widgetAt(AGlobal.toPoint());
  if (!target) return false;
  QWidget* window = target->window();
  const QPointer<QWindow> handle = window->windowHandle();
  if (!handle) return false;
  if (!window->isActiveWindow() && !QApplication::activeModalWidget()) {
    window->activateWindow();
    window->raise();
  }
  // Through the window, as the window system's click comes: the window finds
  // the widget under the point, passes the press on to it (a modal window
  // blocks it there) and the release to the widget that took the press. It
  // comes now, before anything that waits behind it.
  TInput press;
  press.Type = QEvent::MouseButtonPress;
  press.Window = handle;
  press.Local = handle->mapFromGlobal(AGlobal.toPoint());
  press.Global = AGlobal;
  press.Button = AButton;
  press.Buttons = AButton;
  press.Modifiers = AModifiers;
  TtmUserInput& input = Instance();
  input.Deliver(press, nullptr);
  if (!handle) return true;
  TInput release = press;
  release.Type = QEvent::MouseButtonRelease;
  release.Buttons = Qt::NoButton;
  input.Deliver(release, nullptr);
  return true;
}
