// When the user could see a box: the time a box the program opened first
// showed on the screen, and whether an input was given before a person could
// have seen it (then it waits) or after (then it answers the box).
//
// The times are the window system's. On X11 every input carries the server's
// time of its making; the server's time as the box showed is asked of the
// server itself (a property change on the box's window comes back with it),
// since the program may read the input it was given meanwhile later than the
// server made it. Elsewhere the program's own clock stands in for both: an
// input counts as given when the program reads it.

#include "common/widgets/tmUserInput.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputEvent>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

TtmUserInput::TClock* g_clock = nullptr;

// How long the window system may take to tell its time before it is worked
// out from the last time it told (ms).
constexpr int kAskWait = 1000;

// The X11 events that carry the server's time, and where (the core
// protocol's layout).
constexpr quint8 kTimedFirst = 2;
constexpr quint8 kTimedInputLast = 5;
constexpr quint8 kTimedLast = 8;
constexpr quint8 kXPropertyNotify = 28;

// Time a is earlier than time b on a clock that wraps at 32 bits.
bool IsEarlier(quint32 a, quint32 b) { return qint32(a - b) < 0; }

// The property whose change brings the server's time back; its name is the
// program's own, so that no other client takes notice of it.
xcb_atom_t SightAtom(xcb_connection_t* AConnection) {
  static xcb_connection_t* known = nullptr;
  static xcb_atom_t atom = XCB_ATOM_NONE;
  if (known == AConnection && atom != XCB_ATOM_NONE) return atom;
  static const char kName[] = "_TALLYMAR_INPUT_SIGHT";
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(AConnection, xcb_intern_atom(AConnection, 0, sizeof(kName) - 1, kName), nullptr),
      &std::free);
  known = AConnection;
  atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  return atom;
}

}  // namespace

void TtmUserInput::SetClock(TClock* AClock) { g_clock = AClock; }

xcb_connection_t* TtmUserInput::XServer() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

qint64 TtmUserInput::LocalNow() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  return clock.elapsed();
}

quint32 TtmUserInput::WindowSystemNow() const {
  if (FLastServerTimeAt < 0) return quint32(LocalNow());
  return FLastServerTime + quint32(LocalNow() - FLastServerTimeAt);
}

bool TtmUserInput::IsXInputTime(quint32 ATime) const {
  const size_t kept = std::min(FXInputTimeCount, FXInputTimes.size());
  for (size_t i = 0; i < kept; ++i) {
    if (FXInputTimes[i] == ATime) return true;
  }
  return false;
}

quint32 TtmUserInput::GivenAt(const QInputEvent& AEvent) const {
  if (g_clock) return g_clock->GivenAt(AEvent);
  if (!XServer()) return quint32(LocalNow());
  // An input the program makes itself (a test's) carries no server time, or
  // one of its own: it counts as given now.
  const quint32 time = quint32(AEvent.timestamp());
  return IsXInputTime(time) ? time : WindowSystemNow();
}

bool TtmUserInput::IsSeenAt(const TModal& ABox, const QInputEvent* AEvent) const {
  if (ABox.Sight != TModal::msSeen) return false;
  if (AEvent) return !IsEarlier(GivenAt(*AEvent), ABox.SeenFrom);
  if (g_clock) return !IsEarlier(g_clock->Now(), ABox.SeenFrom);
  return LocalNow() >= ABox.SeenFromLocal;
}

void TtmUserInput::Seen(TModal& ABox, quint32 AWindowSystemTime, qint64 ALocalTime) {
  ABox.Sight = TModal::msSeen;
  ABox.SeenFrom = AWindowSystemTime;
  ABox.SeenFromLocal = ALocalTime;
}

void TtmUserInput::NoteShown(TModal& ABox) {
  if (!ABox.IsBox || ABox.Sight != TModal::msUnseen || !ABox.Dialog) return;
  QWindow* window = ABox.Dialog->windowHandle();
  if (!window || !window->isExposed()) return;
  const qint64 now = LocalNow();
  if (g_clock) {
    Seen(ABox, g_clock->Now() + kSightMs, now + kSightMs);
    return;
  }
  xcb_connection_t* connection = XServer();
  const xcb_atom_t atom = connection ? SightAtom(connection) : xcb_atom_t(XCB_ATOM_NONE);
  if (atom == XCB_ATOM_NONE) {
    Seen(ABox, quint32(now) + kSightMs, now + kSightMs);
    return;
  }
  // Appending nothing changes nothing but tells the window's clients, the
  // program among them, the server's time.
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(window->winId()), atom, XCB_ATOM_STRING, 8, 0,
                      nullptr);
  xcb_flush(connection);
  ABox.Sight = TModal::msAsked;
  ABox.AskedAt = now;
  // A server that does not answer (the window went meanwhile): the time it
  // had as it was asked, worked out from the last time it told.
  const QPointer<QDialog> dialog = ABox.Dialog;
  QTimer::singleShot(kAskWait, this, [this, dialog] {
    TModal* box = ModalEntryOf(dialog);
    if (!box || box->Sight != TModal::msAsked) return;
    const qint64 waited = LocalNow() - box->AskedAt;
    Seen(*box, WindowSystemNow() - quint32(waited) + kSightMs, box->AskedAt + kSightMs);
  });
}

void TtmUserInput::NoteWindowSystemTime(const quint8* AEvent) {
  const quint8 type = AEvent[0] & 0x7f;
  quint32 time = 0;
  if (type >= kTimedFirst && type <= kTimedLast) {
    std::memcpy(&time, AEvent + 4, sizeof(time));
  } else if (type == kXPropertyNotify) {
    std::memcpy(&time, AEvent + 12, sizeof(time));
  } else {
    return;
  }
  FLastServerTime = time;
  FLastServerTimeAt = LocalNow();
  if (type >= kTimedFirst && type <= kTimedInputLast) {
    FXInputTimes[FXInputTimeCount % FXInputTimes.size()] = time;
    ++FXInputTimeCount;
  }
  if (type != kXPropertyNotify) return;
  quint32 window = 0;
  quint32 atom = 0;
  std::memcpy(&window, AEvent + 4, sizeof(window));
  std::memcpy(&atom, AEvent + 8, sizeof(atom));
  xcb_connection_t* connection = XServer();
  if (!connection || atom != SightAtom(connection)) return;
  for (TModal& box : FModalWindows) {
    if (box.Sight != TModal::msAsked || !box.Dialog) continue;
    const QWindow* handle = box.Dialog->windowHandle();
    if (!handle || !handle->handle() || quint32(handle->winId()) != window) continue;
    Seen(box, time + kSightMs, FLastServerTimeAt + kSightMs);
  }
}

bool TtmUserInput::IsAnswerable(const QWidget* ADialog) const {
  if (!TakesInput(ADialog)) return false;
  for (const TModal& modal : FModalWindows) {
    if (modal.Dialog == ADialog) return !modal.IsBox || IsSeenAt(modal, nullptr);
  }
  return true;
}

void TtmUserInput::MarkSeen(const QDialog& ADialog) {
  TModal* box = ModalEntryOf(&ADialog);
  if (!box) return;
  Seen(*box, g_clock ? g_clock->Now() : XServer() ? WindowSystemNow() : quint32(LocalNow()), LocalNow());
}

TtmUserInput::TModal* TtmUserInput::ModalEntryOf(const QObject* AWindowOrDialog) {
  if (!AWindowOrDialog) return nullptr;
  for (TModal& modal : FModalWindows) {
    if (!modal.Dialog) continue;
    if (modal.Dialog == AWindowOrDialog || modal.Dialog->windowHandle() == AWindowOrDialog) return &modal;
  }
  return nullptr;
}
