#pragma once

// The user's input as the program takes it, and the one place through which
// the program hands input on that it kept back from where the window system
// sent it.

#include <QPointF>
#include <Qt>

class TtmUserInput {
 public:
  // Hands on a click that the program kept back (a press that closed an open
  // list): a press and a release at the screen point, delivered to the
  // program's window there as the window system delivers a click, that window
  // made the active one first as a click on it would. Nothing happens where no
  // window of the program lies under the point (the user clicked another
  // program). False when the click went nowhere.
  static bool HandOnClick(const QPointF& AGlobal, Qt::MouseButton AButton = Qt::LeftButton,
                          Qt::KeyboardModifiers AModifiers = Qt::NoModifier);
};
