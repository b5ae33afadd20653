#pragma once

// The one place that knows the user's input and the keyboard, and through
// which every move of the keyboard the program makes on its own goes.
//
// The user's input. Every key press, mouse button press and wheel turn the
// program takes (delivered to one of its windows) is counted, by the modal
// level it came at (a box the program opens takes the keys that answer it:
// they are no input given where the program was before). Where the program
// has the keyboard is followed as the window system tells it: its focus
// events where it sends them (X11), else the toolkit's window activation.
//
// The rule for a deferred move of the keyboard (a focus reserved for after a
// refresh, a list's close-up, a cell entered whose list opens on a later
// turn, the first focus of a window once it is up, the return of the keyboard
// to the window a box was opened from): the step that will move it takes a
// stamp when it starts, and the move happens only when the user has given no
// input since (MayMove). The return of the keyboard after a box or modal
// window (HandBack) happens only when the user was still in the program as it
// closed, decided on what the window system had already queued then (taken
// in first): a user who went to another program stays there.
//
// The queue. While a step that decides where keys go is pending (a THold
// lives), the user's keys, clicks and wheel turns are taken from the window
// system as they come and wait in one queue, in the order given, instead of
// reaching a window (a short-cut waits too). When no step holds any more,
// they go on in that order, each as the window system would deliver it then:
// keys to the window that has the keyboard, clicks and wheel turns to the
// window under them; what the program put off in answer to one, and what the
// window system has said since, is taken in before the next goes on. A step
// that starts while they go on (a key that commits
// a port) holds the rest again. A hold that answers nothing queued (a box,
// a question and the window it opens) lets a modal window that comes up while
// it holds and takes the keyboard have what is typed while it shows; what
// waited from before keeps waiting until the hold ends. ReleaseInto hands
// what waits to the window that is to take it (the keys typed after a digit,
// to the coordinates dialog the digit opens).
//
// A box seen. A box the program opens (a question, a notice: it comes up in
// the middle of typing) takes only what the user gave once it could be seen:
// from its first showing on the screen plus the time a person needs to see
// it (kSightMs). What was given before, read while it shows, waits with what
// waits and goes on, in order, once the box and what it opens have closed.
// Judged by the window system's times of the input (on X11 the server's
// times, compared with the server's time as the box showed, asked of the
// server then); elsewhere by when the program reads the input.
//
// A pop-up closed by a key. While a list or menu is open the window system
// sends the user's keys and clicks to it; what the program takes only after a
// key closed it comes to its hidden window, and goes on as it would have gone
// had the pop-up closed before it was given: keys to the window that has the
// keyboard now, clicks to the program's window under them.

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QString>
#include <Qt>

#include <array>
#include <functional>
#include <optional>

struct xcb_connection_t;

class QDialog;
class QInputEvent;
class QWidget;
class QWindow;

class TtmUserInput : public QObject, public QAbstractNativeEventFilter {
 public:
  static TtmUserInput& Instance();

  // --- The user's input -------------------------------------------------------

  // Where the user was when a step that moves the keyboard later started.
  struct TStamp {
    int Level = 0;
    quint64 Inputs = 0;
  };
  TStamp Stamp() const;
  // Whether a deferred move stamped at AStamp may move the keyboard: the user
  // has given no input since at the stamp's level. Otherwise it gives way.
  bool MayMove(const TStamp& AStamp) const;

  // --- The keyboard -------------------------------------------------------------

  // What the window system had said of the keyboard as a box or modal window
  // closed: noted as it closed (on X11: the sequence number of the last event
  // taken, the one that closed it, and how many focus events had come).
  struct TClosed {
    bool HearsTheWindowSystem = false;
    quint16 Sequence = 0;
    quint64 FocusEventsBefore = 0;
    bool HadTheKeyboard = false;
  };
  TClosed NoteClosed() const;
  // Whether the user was still in the program when the window closed, decided
  // on what the window system had queued by then (taken in first).
  bool WasInTheProgram(const TClosed& AClosed);
  // The return of the keyboard after a box or modal window closed: AOpener
  // (the window it was opened from) becomes the active window again when the
  // user was still in the program as it closed and the keyboard is not in a
  // window the user has opened meanwhile. AWindowsBefore are the program's
  // windows that were up when it opened.
  void HandBack(QWidget* AOpener, const QDialog& AClosed, const TClosed& AAt,
                const QList<QPointer<QWidget>>& AWindowsBefore);

  // --- The queue ------------------------------------------------------------------

  // A step that decides where keys go is pending while a hold lives; its end
  // lets what waits go on (on a later turn). Ending a hold twice, or a hold
  // that was moved from, does nothing.
  class THold {
   public:
    // AAnswersNothingQueued: a box or question (and the window it opens) that
    // is not to be answered by the input that waits.
    explicit THold(bool AAnswersNothingQueued = false);
    ~THold();
    THold(const THold&) = delete;
    THold& operator=(const THold&) = delete;
    bool IsHolding() const { return FIsHolding; }
    void End();
    // Ends the hold and hands what waits to AWindow at once: keys to it,
    // clicks and wheel turns to the windows under them (a modal window blocks
    // them there).
    void ReleaseInto(QWidget* AWindow);
    // Ends the hold and drops what waits: a step refused that would have
    // moved the keyboard (a port on the last line, towards a line that cannot
    // be), whose input behind it was meant for where the keyboard would have
    // gone.
    void Drop();

   private:
    bool FIsHolding = true;
    bool FAnswersNothingQueued = false;
    int FLevel = 0;
  };

  // Whether input waits in the queue, or is taken into it as it comes.
  bool IsQueueing() const;
  // Whether input given now is taken into the queue instead of reaching a
  // window (a box that is up but has not yet taken the keyboard, or that the
  // user cannot have seen yet, gets nothing).
  bool IsCapturing() const;
  // Whether this input is taken into the queue (judged by when it was given).
  bool IsCapturing(const QInputEvent& AEvent) const;
  int QueuedCount() const { return int(FQueue.size()); }
  // Takes the user's input the window system has already queued into the
  // queue (a hold must live), with everything else it has queued.
  void TakeInInput();

  // Hands on a click that the program kept back (a press that closed an open
  // list): a press and a release at the screen point, delivered to the
  // program's window there as the window system delivers a click, that window
  // made the active one first as a click on it would. Nothing happens where no
  // window of the program lies under the point (the user clicked another
  // program). False when the click went nowhere.
  static bool HandOnClick(const QPointF& AGlobal, Qt::MouseButton AButton = Qt::LeftButton,
                          Qt::KeyboardModifiers AModifiers = Qt::NoModifier);

  // A modal window has come up and takes the keyboard (its loop starts), or
  // has closed: what waits may go on.
  static void MarkTakesInput(QDialog& ADialog);
  static bool TakesInput(const QWidget* ADialog);
  // A modal window opens or closes (the one modal entry tells); a box takes
  // only what is given once it could be seen.
  void ModalOpened(QDialog& ADialog, bool AIsBox = false);
  void ModalClosed();

  // --- Seeing a box -----------------------------------------------------------------

  // How long after a box first shows on the screen a person can have seen it (ms).
  static constexpr int kSightMs = 500;
  // The clock of the user's input (ms, wrapping at 32 bits; compared as a
  // signed difference).
  class TClock {
   public:
    virtual ~TClock() = default;
    // When the user gave the input.
    virtual quint32 GivenAt(const QInputEvent& AEvent) const = 0;
    // The time now, as a window has just shown.
    virtual quint32 Now() const = 0;
  };
  // Puts a clock of the caller's in place (nullptr: the window system's own).
  static void SetClock(TClock* AClock);
  // The keyboard map that turns an X11 key code into a key: the key symbols of
  // each code from AFirstCode on, APerCode a code (the X server's own map when
  // none is set; a test's in place of it).
  static void SetKeyboardMap(quint8 AFirstCode, int APerCode, const QList<quint32>& ASymbols);
  // Whether the box takes input given now: it takes input and the user has
  // been able to see it (a modal window that is no box: it takes input).
  bool IsAnswerable(const QWidget* ADialog) const;
  // The box counts as seen from now on, whether it showed or not (a box
  // answered by a step that acts as the user does once it is seen).
  void MarkSeen(const QDialog& ADialog);
  // Runs AStep on a later turn once no modal window is up that came after
  // ALevel (a box that came up meanwhile has closed); dropped with AContext.
  void AfterModalWindows(int ALevel, QObject* AContext, std::function<void()> AStep);

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  bool nativeEventFilter(const QByteArray& AEventType, void* AMessage, qintptr* AResult) override;

 private:
  TtmUserInput();
  // One input event as it travels (see Identify in the source).
  struct TEventId {
    const QEvent* Event = nullptr;
    QEvent::Type Type = QEvent::None;
    quint64 Time = 0;
    int Key = 0;
    bool operator==(const TEventId& AOther) const = default;
  };
  static TEventId Identify(const QEvent* AEvent);
  static bool IsSameEvent(const QEvent* AEvent, const TEventId& AId);


  struct TInput {
    QEvent::Type Type = QEvent::None;
    QPointer<QWindow> Window;
    // Keys.
    int Key = 0;
    Qt::KeyboardModifiers Modifiers;
    QString Text;
    bool AutoRepeat = false;
    ushort Count = 1;
    // Clicks and wheel turns, in the window.
    QPointF Local;
    QPointF Global;
    Qt::MouseButton Button = Qt::NoButton;
    Qt::MouseButtons Buttons;
    QPoint PixelDelta;
    QPoint AngleDelta;
    Qt::ScrollPhase Phase = Qt::NoScrollPhase;
    bool Inverted = false;
  };
  // A focus event of the window system: the program's window got (In) or
  // lost the keyboard, after the request of that sequence number.
  struct TFocusEvent {
    quint16 Sequence = 0;
    bool In = false;
  };

  bool IsRestOfAGivenInput(const QEvent* AEvent) const;
  bool IsRestOfAWaitingInput(const QEvent* AEvent) const;
  void NoteCaptured(const QEvent* AEvent);
  bool IsCapturingAt(const QInputEvent* AEvent) const;
  void NoteExposed(QObject* AWatched);
  void NotePassed(const QEvent* AEvent);
  bool Capture(QObject* AWatched, QEvent* AEvent);
  static bool MakeInput(QObject* AWatched, const QEvent* AEvent, TInput& AInput);
  static bool IsClosedPopup(const QWindow* AWindow);
  static bool IsForAClosedPopup(QObject* AWatched, const QEvent* AEvent);
  // The window a key typed now goes to.
  static QWindow* KeyboardWindow();
  bool PassOnFromAClosedPopup(QObject* AWatched, QEvent* AEvent);
  void Count(QObject* AWatched, QEvent* AEvent);
  void NoteActivation(QObject* AWatched, QEvent* AEvent);
  // An X11 key or button event sent to a window of the program that has gone
  // (a closed list's, taken down with its editor) is sent on to the window it
  // would reach now, rewritten in place before the toolkit takes it.
  static void RedirectFromAGoneWindow(quint8* AEvent);
  // The program's window of an X11 window id; nullptr when it has none (any more).
  static QWindow* WindowWithId(quint32 AId);
  // The X11 server the program speaks to; nullptr off X11.
  static xcb_connection_t* XServer();
  // An X11 key or button event for a window that a modal window blocks (the
  // box came up after the user gave it, before the window system moved the
  // keyboard to the box), which the toolkit would drop: taken into the queue
  // when input given then waits (the box cannot have been seen yet). True
  // when it was taken.
  bool HoldForABlockedWindow(const quint8* AEvent);
  // Takes in what the window system has queued for the program apart from the
  // user's input, which stays queued in its order: focus changes, activation.
  static void TakeInWindowSystemEvents();
  void HoldStarted(bool AAnswersNothingQueued, int ALevel);
  void Unhold(bool AAnswersNothingQueued, int ALevel);
  void HoldEnded(bool AAnswersNothingQueued, int ALevel);
  void DrainLater();
  void Drain(QWidget* AKeysInto = nullptr);
  void Deliver(const TInput& AInput, QWidget* AKeysInto);

  static constexpr int kLevels = 16;
  std::array<quint64, kLevels> FInputs{};
  TEventId FLastCounted;

  QList<TInput> FQueue;
  int FHolds = 0;
  // The levels of the holds that answer nothing queued, innermost last.
  QList<int> FAnsweringLevels;
  bool FDraining = false;
  bool FReplaying = false;
  const QEvent* FReplayed = nullptr;
  // The input the program has begun to take: the last event let through,
  // the key last tried as a short-cut, the keys and buttons held down.
  TEventId FPassed;
  TEventId FTriedKey;
  QSet<int> FPressedKeys;
  Qt::MouseButtons FPressedButtons;
  bool FIsDrainPosted = false;

  bool FQtHasTheKeyboard = false;
  bool FHearsTheWindowSystem = false;
  bool FWindowSystemHasTheKeyboard = false;
  quint16 FLastSequence = 0;
  QList<TFocusEvent> FFocusEvents;
  quint64 FFocusEventCount = 0;
  struct TAfterModal {
    int Level = 0;
    QPointer<QObject> Context;
    std::function<void()> Step;
  };
  QList<TAfterModal> FAfterModal;
  // A modal window open, and for a box when the user could see it.
  struct TModal {
    QPointer<QDialog> Dialog;
    bool IsBox = false;
    enum TSight { msUnseen, msAsked, msSeen } Sight = msUnseen;
    // The window system's time from which it takes input, and the same on
    // the program's own clock (ms since the program started).
    quint32 SeenFrom = 0;
    qint64 SeenFromLocal = 0;
    // When the window system was asked for its time (program's clock).
    qint64 AskedAt = 0;
  };
  // The modal windows open, the innermost last.
  QList<TModal> FModalWindows;
  QWidget* TopModal() const;
  const TModal* TopModalEntry() const;
  TModal* ModalEntryOf(const QObject* AWindowOrDialog);
  // Whether the innermost box takes the input given then (AEvent, or now).
  bool IsSeenAt(const TModal& ABox, const QInputEvent* AEvent) const;
  // A box's window showed on the screen: its sight starts.
  void NoteShown(TModal& ABox);
  void Seen(TModal& ABox, quint32 AWindowSystemTime, qint64 ALocalTime);
  // The window system's answer to NoteShown's question (X11: a property
  // change on the box's window carries the server's time).
  void NoteWindowSystemTime(const quint8* AEvent);
  quint32 GivenAt(const QInputEvent& AEvent) const;
  // The window system's time now, worked out from the last time it told.
  quint32 WindowSystemNow() const;
  static qint64 LocalNow();
  quint32 FLastServerTime = 0;
  qint64 FLastServerTimeAt = -1;
  // The server's times of the last keys and buttons it sent: an input of the
  // program's own making (a test's) carries a time of its own, which is no
  // server time, and counts as given when it comes.
  std::array<quint32, 128> FXInputTimes{};
  size_t FXInputTimeCount = 0;
  bool IsXInputTime(quint32 ATime) const;
  // The keys and buttons whose press waits: their release waits too.
  QSet<int> FCapturedKeys;
  Qt::MouseButtons FCapturedButtons;
};
