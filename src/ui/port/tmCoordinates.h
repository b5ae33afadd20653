#pragma once

// Shows the "Coordinates" dialog for a port cell and keeps its result: a
// coordinate record ("DEC:" name, position, time zone) built by the port
// table. A new dialog is made for every call, above the given screen point,
// started by a typed digit or from the cell's stored record.
//
// The keys typed after that digit belong to the dialog, however quickly they
// come: a TtmTypedKeyHold keeps them from the cell's window from the digit on,
// and from the dialog while it waits for the keyboard (the window system's
// own input meanwhile stays queued), and hands them to the dialog in the
// order typed once it has the keyboard.

#include "common/types/mvTypes.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>

class ItmPortListTable;
class QWidget;
class QWindow;
class TSetCoordinatesForm;

// A key the user typed before the dialog was up: the key, its modifiers and
// the text it carries.
struct TtmTypedKey {
  int Key = 0;
  Qt::KeyboardModifiers Modifiers;
  QString Text;
};

// Holds the keys the user types into some windows: each key press and release
// sent to a widget of a watched window is kept from it (and from the windows'
// short-cuts); a press is kept once, where it first arrives (the focused
// widget, the window's focus widget before the window is active, or a widget
// the owner names), not again on the parents it would pass on to. Ends, with
// the keys dropped, when destroyed.
//
// A mouse button pressed in a watched window while the hold holds is offered
// to OnClick first, as the window system hands it to the window, before any
// widget is chosen for it or takes the focus by it: the owner lets the held
// keys go where they were going, so that a click never overtakes the keys
// typed before it.
class TtmTypedKeyHold : public QObject {
 public:
  // Holds the keys typed into AWindow from now on; AIsFirstReceiver names more
  // widgets where a key first arrives (a grid and its editor).
  explicit TtmTypedKeyHold(QWidget* AWindow, std::function<bool(const QWidget*)> AIsFirstReceiver = {});
  ~TtmTypedKeyHold() override;

  // Called with a press of a mouse button in a watched window while the hold
  // holds, before the press goes on; the call may end (and free) the hold.
  // True lets the press go on to the window; False drops it.
  std::function<bool()> OnClick;

  // Holds the keys typed into this window as well.
  void Watch(QWidget* AWindow);
  bool IsHolding() const { return FIsHolding; }
  const QList<TtmTypedKey>& Keys() const { return FKeys; }
  // Sends the held keys, in order, each to the widget of AWindow that has the
  // focus then (a field that fills up passes the next key on); ends the hold.
  // Stops when a key (Enter, Escape) closed the window.
  void ReplayInto(QWidget* AWindow);

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  bool IsWatched(const QWidget* AWindow) const;
  // Whether the window system's window is that of a watched window.
  bool IsWatchedHandle(const QWindow* AWindow) const;
  void Stop();

  QList<QPointer<QWidget>> FWindows;
  std::function<bool(const QWidget*)> FIsFirstReceiver;
  QList<TtmTypedKey> FKeys;
  bool FIsHolding = true;
};

class TtmCoordinates : public QObject {
  Q_OBJECT
 public:
  explicit TtmCoordinates(QObject* parent = nullptr);

  ItmPortListTable* PTD = nullptr;  // not owned; must be set before ShowModal
  const _PTD_PORT& Result() const { return FResult; }
  // Called with the dialog before it runs (tests and callers may adjust it).
  std::function<void(TSetCoordinatesForm&)> OnBeforeShow;

  // Shows the dialog with its left edge at APoint's x and its bottom 20 pixels
  // above APoint's y; AInput (not null) starts the input with that digit,
  // else the dialog shows AInitData. AHold, the keys typed after AInput, goes
  // on holding the keys typed into the dialog until it has the keyboard; they
  // then go to its fields, in order, each to the field that has the focus then
  // (a full field moves the focus on). Answers the modal result; on OK the
  // result record holds the entered position.
  int ShowModal(QPoint APoint, const _PTD_PORT& AInitData, QChar AInput, TtmTypedKeyHold* AHold = nullptr);

 private:
  _PTD_PORT FResult{};
};
