#pragma once

// X11 input events as the window system sends them (32 bytes), for tests of
// what the program does with them before the toolkit takes them.

#include <QPoint>
#include <QtGlobal>

#include <array>
#include <cstring>

namespace tmxinput {

constexpr quint8 kKeyPress = 2;
constexpr quint8 kKeyRelease = 3;
constexpr quint8 kButtonPress = 4;
constexpr quint8 kButtonRelease = 5;

// Type, detail (a key's code, a button's number), time, the window it was sent
// to, the screen point and the state (modifiers and buttons down).
inline std::array<quint8, 32> XInputEvent(quint8 AType, quint8 ADetail, quint32 ATime, quint32 AWindow,
                                          QPoint AGlobal = {}, quint16 AState = 0) {
  std::array<quint8, 32> event{};
  event[0] = AType;
  event[1] = ADetail;
  const auto x = qint16(AGlobal.x());
  const auto y = qint16(AGlobal.y());
  std::memcpy(event.data() + 4, &ATime, sizeof(ATime));
  std::memcpy(event.data() + 12, &AWindow, sizeof(AWindow));
  std::memcpy(event.data() + 20, &x, sizeof(x));
  std::memcpy(event.data() + 22, &y, sizeof(y));
  std::memcpy(event.data() + 28, &AState, sizeof(AState));
  return event;
}

// The window an event is sent to.
inline quint32 SentTo(const std::array<quint8, 32>& AEvent) {
  quint32 window = 0;
  std::memcpy(&window, AEvent.data() + 12, sizeof(window));
  return window;
}

}  // namespace tmxinput
