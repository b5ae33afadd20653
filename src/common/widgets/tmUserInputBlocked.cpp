// Input the window system sent to a window that a box has just blocked.
//
// A box the program opens by itself comes up modal: from its showing on, the
// toolkit drops every key and click sent to the windows it blocks. The window
// system, though, moves the keyboard to the box only once the box is mapped
// and the window manager has given it the focus; what the user typed and
// clicked until then was sent to the window the user was working in. Those
// keys and clicks were given before the box could be seen: they wait in the
// queue, as input given to the box in its first half second does, and go on
// after it has closed. The toolkit's own translation of a key is not reached
// for a blocked window, so the key is read here from the keyboard map.

#include "common/widgets/tmUserInput.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr quint8 kKeyPress = 2;
constexpr quint8 kKeyRelease = 3;
constexpr quint8 kButtonPress = 4;

// The modifier and button bits of an X11 input event's state.
constexpr quint16 kShiftMask = 0x0001;
constexpr quint16 kLockMask = 0x0002;
constexpr quint16 kControlMask = 0x0004;
constexpr quint16 kAltMask = 0x0008;      // Mod1
constexpr quint16 kNumLockMask = 0x0010;  // Mod2
constexpr quint16 kMetaMask = 0x0040;     // Mod4
constexpr quint16 kButton1Mask = 0x0100;
constexpr quint16 kButton2Mask = 0x0200;
constexpr quint16 kButton3Mask = 0x0400;

// The key symbols of each key code.
struct TKeyboardMap {
  quint8 FirstCode = 0;
  int PerCode = 0;
  std::vector<quint32> Symbols;
};

TKeyboardMap g_setMap;
bool g_isMapSet = false;

const TKeyboardMap* KeyboardMap(xcb_connection_t* connection) {
  if (g_isMapSet) return &g_setMap;
  if (!connection) return nullptr;
  static xcb_connection_t* known = nullptr;
  static TKeyboardMap map;
  if (known == connection && map.PerCode > 0) return &map;
  known = connection;
  map = {};
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const quint8 first = setup->min_keycode;
  const int count = int(setup->max_keycode) - first + 1;
  std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> reply(
      xcb_get_keyboard_mapping_reply(connection, xcb_get_keyboard_mapping(connection, first, quint8(count)), nullptr),
      &std::free);
  if (!reply) return nullptr;
  const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply.get());
  map.FirstCode = first;
  map.PerCode = reply->keysyms_per_keycode;
  map.Symbols.assign(symbols, symbols + xcb_get_keyboard_mapping_keysyms_length(reply.get()));
  return map.PerCode > 0 ? &map : nullptr;
}

bool IsLatinLetter(quint32 ASymbol) { return ASymbol < 0x100 && QChar(char16_t(ASymbol)).isLetter(); }

bool IsKeypadSymbol(quint32 ASymbol) { return ASymbol >= 0xff80 && ASymbol <= 0xffbd; }

// The key symbol of a code in the state (the core protocol's rules for the
// first group: the second symbol with Shift, or with Lock for a letter; a
// keypad key's digit with Num Lock).
quint32 KeySymbol(const TKeyboardMap& AMap, quint8 ACode, quint16 AState) {
  if (ACode < AMap.FirstCode) return 0;
  const size_t at = size_t(ACode - AMap.FirstCode) * size_t(AMap.PerCode);
  if (at + size_t(AMap.PerCode) > AMap.Symbols.size()) return 0;
  quint32 lower = AMap.Symbols[at];
  quint32 upper = AMap.PerCode > 1 ? AMap.Symbols[at + 1] : 0;
  if (upper == 0) {
    upper = lower;
    if (IsLatinLetter(lower)) {
      lower = QChar(char16_t(lower)).toLower().unicode();
      upper = QChar(char16_t(lower)).toUpper().unicode();
    }
  }
  const bool shift = (AState & kShiftMask) != 0;
  if (IsKeypadSymbol(upper) && (AState & kNumLockMask) != 0) return shift ? lower : upper;
  const bool capital = (AState & kLockMask) != 0 && IsLatinLetter(lower);
  return shift != capital ? upper : lower;
}

Qt::KeyboardModifiers Modifiers(quint16 AState) {
  Qt::KeyboardModifiers modifiers;
  if (AState & kShiftMask) modifiers |= Qt::ShiftModifier;
  if (AState & kControlMask) modifiers |= Qt::ControlModifier;
  if (AState & kAltMask) modifiers |= Qt::AltModifier;
  if (AState & kMetaMask) modifiers |= Qt::MetaModifier;
  return modifiers;
}

struct TKey {
  int Key = 0;
  QString Text;
  bool IsKeypad = false;
};

// The toolkit's key and text of a key symbol; Key 0 for one it is not known
// to carry (such a key is left to the toolkit).
TKey KeyOf(quint32 ASymbol, quint16 AState) {
  static const struct {
    quint32 Symbol;
    int Key;
    char Text;
  } kNamed[] = {
      {0xff0d, Qt::Key_Return, '\r'},   {0xff8d, Qt::Key_Enter, '\r'},    {0xff09, Qt::Key_Tab, '\t'},
      {0xfe20, Qt::Key_Backtab, 0},     {0xff1b, Qt::Key_Escape, '\x1b'}, {0xff08, Qt::Key_Backspace, '\b'},
      {0xffff, Qt::Key_Delete, '\x7f'}, {0xff50, Qt::Key_Home, 0},        {0xff51, Qt::Key_Left, 0},
      {0xff52, Qt::Key_Up, 0},          {0xff53, Qt::Key_Right, 0},       {0xff54, Qt::Key_Down, 0},
      {0xff55, Qt::Key_PageUp, 0},      {0xff56, Qt::Key_PageDown, 0},    {0xff57, Qt::Key_End, 0},
      {0xff63, Qt::Key_Insert, 0},      {0xffe1, Qt::Key_Shift, 0},       {0xffe2, Qt::Key_Shift, 0},
      {0xffe3, Qt::Key_Control, 0},     {0xffe4, Qt::Key_Control, 0},     {0xffe9, Qt::Key_Alt, 0},
      {0xffea, Qt::Key_Alt, 0},         {0xffe7, Qt::Key_Meta, 0},        {0xffe8, Qt::Key_Meta, 0},
  };
  static const struct {
    quint32 Symbol;
    int Key;
  } kKeypadMoves[] = {{0xff95, Qt::Key_Home}, {0xff96, Qt::Key_Left},     {0xff97, Qt::Key_Up},
                      {0xff98, Qt::Key_Right}, {0xff99, Qt::Key_Down},    {0xff9a, Qt::Key_PageUp},
                      {0xff9b, Qt::Key_PageDown}, {0xff9c, Qt::Key_End},  {0xff9d, Qt::Key_Clear},
                      {0xff9e, Qt::Key_Insert}, {0xff9f, Qt::Key_Delete}};
  TKey key;
  for (const auto& named : kNamed) {
    if (named.Symbol != ASymbol) continue;
    key.Key = named.Key;
    if (named.Text) key.Text = QString(QChar(named.Text));
    return key;
  }
  for (const auto& move : kKeypadMoves) {
    if (move.Symbol != ASymbol) continue;
    key.Key = move.Key;
    key.IsKeypad = true;
    return key;
  }
  if (ASymbol >= 0xffbe && ASymbol <= 0xffe0) {
    key.Key = Qt::Key_F1 + int(ASymbol - 0xffbe);
    return key;
  }
  quint32 character = 0;
  if (ASymbol >= 0xffaa && ASymbol <= 0xffb9) {
    // The keypad's digits, point and signs.
    character = ASymbol - 0xff80;
    key.IsKeypad = true;
  } else if (ASymbol >= 0x20 && ASymbol <= 0xff && ASymbol != 0x7f) {
    character = ASymbol;
  } else if (ASymbol >= 0x1000100 && ASymbol <= 0x110ffff) {
    character = ASymbol - 0x1000000;
  } else {
    return key;
  }
  key.Key = int(QChar::toUpper(char32_t(character)));
  key.Text = QString::fromUcs4(reinterpret_cast<const char32_t*>(&character), 1);
  // Control with a letter types its control character, as the toolkit's keys do.
  if ((AState & kControlMask) && character < 0x80 && QChar(char16_t(character)).isLetter())
    key.Text = QString(QChar(char16_t(QChar::toUpper(char32_t(character)) - 0x40)));
  return key;
}

// Whether the toolkit drops input for the window: a modal window is up that
// is neither this one nor one of its own, nor, for a window-modal one, a
// child of this window.
bool IsBlocked(const QWindow* AWindow) {
  const QWindow* modal = QGuiApplication::modalWindow();
  if (!modal || !AWindow || AWindow == modal) return false;
  if (AWindow->type() == Qt::Popup || AWindow->type() == Qt::ToolTip) return false;
  if (modal->isAncestorOf(AWindow, QWindow::IncludeTransients)) return false;
  if (modal->modality() == Qt::WindowModal) return AWindow->isAncestorOf(modal, QWindow::IncludeTransients);
  return modal->modality() == Qt::ApplicationModal;
}

}  // namespace

void TtmUserInput::SetKeyboardMap(quint8 AFirstCode, int APerCode, const QList<quint32>& ASymbols) {
  g_isMapSet = APerCode > 0;
  g_setMap.FirstCode = AFirstCode;
  g_setMap.PerCode = APerCode;
  g_setMap.Symbols.assign(ASymbols.cbegin(), ASymbols.cend());
}

bool TtmUserInput::HoldForABlockedWindow(const quint8* AEvent) {
  const quint8 type = AEvent[0] & 0x7f;
  quint32 id = 0;
  quint32 time = 0;
  quint16 state = 0;
  std::memcpy(&time, AEvent + 4, sizeof(time));
  std::memcpy(&id, AEvent + 12, sizeof(id));
  std::memcpy(&state, AEvent + 28, sizeof(state));
  QWindow* sentTo = WindowWithId(id);
  if (!sentTo) return false;
  const bool isKey = type == kKeyPress || type == kKeyRelease;
  // A key goes to the window that has the keyboard as the toolkit knows it,
  // which may lag behind the window system's.
  QWindow* target = sentTo;
  if (isKey && !IsBlocked(target) && QGuiApplication::focusWindow()) target = QGuiApplication::focusWindow();
  if (!IsQueueing() || !IsBlocked(target)) return false;
  TInput input;
  input.Window = target;
  input.Modifiers = Modifiers(state);
  if (isKey) {
    const TKeyboardMap* map = KeyboardMap(XServer());
    if (!map) return false;
    const TKey key = KeyOf(KeySymbol(*map, AEvent[1], state), state);
    if (key.Key == 0) return false;
    input.Type = type == kKeyPress ? QEvent::KeyPress : QEvent::KeyRelease;
    input.Key = key.Key;
    input.Text = key.Text;
    if (key.IsKeypad) input.Modifiers |= Qt::KeypadModifier;
    QKeyEvent given(input.Type, input.Key, input.Modifiers, input.Text);
    given.setTimestamp(time);
    const bool waits = IsCapturing(given) || (type == kKeyRelease && FCapturedKeys.contains(input.Key));
    if (!waits) return false;
    FQueue.append(input);
    if (type == kKeyPress) {
      FCapturedKeys.insert(input.Key);
    } else {
      FCapturedKeys.remove(input.Key);
    }
    return true;
  }
  const quint8 detail = AEvent[1];
  const Qt::MouseButton button = detail == 1   ? Qt::LeftButton
                                 : detail == 2 ? Qt::MiddleButton
                                 : detail == 3 ? Qt::RightButton
                                               : Qt::NoButton;
  // The wheel's steps (buttons 4 to 7) are left to the toolkit.
  if (button == Qt::NoButton) return false;
  qint16 rootX = 0;
  qint16 rootY = 0;
  std::memcpy(&rootX, AEvent + 20, sizeof(rootX));
  std::memcpy(&rootY, AEvent + 22, sizeof(rootY));
  // The state holds the buttons down before this one went down or up.
  Qt::MouseButtons buttons;
  if (state & kButton1Mask) buttons |= Qt::LeftButton;
  if (state & kButton2Mask) buttons |= Qt::MiddleButton;
  if (state & kButton3Mask) buttons |= Qt::RightButton;
  const bool isPress = type == kButtonPress;
  if (isPress) {
    buttons |= button;
  } else {
    buttons &= ~Qt::MouseButtons(button);
  }
  input.Type = isPress ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease;
  input.Global = QPointF(rootX, rootY);
  input.Local = target->mapFromGlobal(QPoint(rootX, rootY));
  input.Button = button;
  input.Buttons = buttons;
  QMouseEvent given(input.Type, input.Local, input.Local, input.Global, button, buttons, input.Modifiers);
  given.setTimestamp(time);
  const bool waits = IsCapturing(given) || (!isPress && FCapturedButtons.testFlag(button));
  if (!waits) return false;
  FQueue.append(input);
  if (isPress) {
    FCapturedButtons |= button;
  } else {
    FCapturedButtons &= ~Qt::MouseButtons(button);
  }
  return true;
}
