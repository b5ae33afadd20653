#pragma once

#include <QAction>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>

class QWidget;
class TtmAction;

// Guarded actions of the main form and the workbook and open windows.
//
// A list refuses one of its TtmActions (logs a debug line and reports it
// handled) when, tested in this order:
//   1. IsPreventByModalLevel is on and PreventWhenModal is below the number of
//      dialogs open through the modal backend;
//   2. every action list is switched off (EnableActionLists(false));
//   3. the same action was let through fewer than ActionInterval ms ago, and
//      no dialog has ended since (one the user answered makes the next
//      execution a new command, not a repeat);
//   4. IsPreventGlobalShortCut is on, the action has a keyboard shortcut and
//      the active window is not the list's owner.
// Each test is skipped for an action that ignores it. An action let through
// runs the list's own OnExecute (when set), becomes the list's last action,
// and, unless OnExecute handled it, asks its begin event, which may veto it.
// The end event of the action follows every execution, refused or not.
// Errors of begin and end events are logged as warnings and go no further.
//
// Time comes from an injectable clock (milliseconds on a steady scale).

using TtmActionClock = std::function<std::int64_t()>;
// Sender action, in-out handled flag (True stops the action).
using TtmActionBeginEvent = std::function<void(TtmAction* ASender, bool& AHandled)>;
using TtmActionEndEvent = std::function<void(TtmAction* ASender)>;
// The action's work.
using TtmActionExecuteEvent = std::function<void(TtmAction* ASender)>;
// The list's own execute event: the platform's handling of an action of the
// list; setting handled stops the action.
using TtmActionListExecuteEvent = std::function<void(QAction* AAction, bool& AHandled)>;

class TtmActionList : public QObject {
  Q_OBJECT
 public:
  // The owner is the form whose actions these are (the shortcut test compares
  // it with the active window).
  explicit TtmActionList(QWidget* AOwner = nullptr);

  QWidget* Owner() const { return FOwner; }

  int ActionInterval() const { return FActionInterval; }
  void SetActionInterval(int AValue) { FActionInterval = AValue; }
  bool IsPreventGlobalShortCut() const { return FIsPreventGlobalShortCut; }
  void SetIsPreventGlobalShortCut(bool AValue) { FIsPreventGlobalShortCut = AValue; }
  bool IsPreventByModalLevel() const { return FIsPreventByModalLevel; }
  void SetIsPreventByModalLevel(bool AValue) { FIsPreventByModalLevel = AValue; }
  int PreventWhenModal() const { return FPreventModalLevel; }
  void SetPreventWhenModal(int AValue) { FPreventModalLevel = AValue; }

  TtmActionListExecuteEvent OnExecute;

  // Switches every action list of the program on or off (on at start).
  static void EnableActionLists(bool AEnable);
  static bool ActionListsEnabled();

  // Decides on one execution of an action of this list; True means it has
  // been dealt with and its execute handler must not run.
  bool ExecuteAction(QAction* AAction);

  // The clock of this list; the default is a steady millisecond clock.
  void SetClock(TtmActionClock AClock);
  static std::int64_t SteadyNow();

 private:
  bool IsRefused(TtmAction& AAction) const;

  QPointer<QWidget> FOwner;
  TtmActionClock FClock;
  QPointer<QAction> FLastExecuteAction;
  std::int64_t FLastExecuteActionTime = 0;
  // The dialogs ended (TtmModalBackend::EndedDialogCount) when it was let through.
  int FLastExecuteModalsEnded = 0;
  int FActionInterval = 300;
  bool FIsPreventGlobalShortCut = true;
  bool FIsPreventByModalLevel = false;
  int FPreventModalLevel = 0;
};

// A QAction whose trigger runs Execute. With IsModalProcessing the handler
// runs inside the modal processor, so the rest of the interface is blocked as
// if a dialog were open while it runs.
class TtmAction : public QAction {
  Q_OBJECT
 public:
  // The owner becomes the QObject parent; when it is a widget it is also the
  // owner control of the modal processor.
  TtmAction(TtmActionList* AActionList, QObject* AOwner = nullptr);

  TtmActionList* ActionList() const { return FActionList; }
  void SetActionList(TtmActionList* AList) { FActionList = AList; }

  TtmActionExecuteEvent OnExecute;
  TtmActionBeginEvent OnActionBeginEvent;
  TtmActionEndEvent OnActionEndEvent;

  bool IgnoreActionInterval = false;
  bool IgnorePreventWhenModal = false;
  bool IgnorePreventGlobalShortCut = false;
  bool IgnoreActionListsDisable = false;
  bool IsModalProcessing = false;

  // Runs the action through its list; answers whether it was dealt with (the
  // handler ran, or the list handled or refused it). With IsModalProcessing:
  // whether the handler ran and succeeded (modal result 1).
  bool Execute();
  // Execute for a run that starts from an event (a trigger, a key hook, a
  // click on a label or button): an error of the handler is logged as a
  // warning and goes no further, so it cannot unwind through the event loop.
  // Answers False when the handler failed. A call from inside another
  // command keeps using Execute, so the error stops that command too.
  bool ExecuteGuarded();

 private:
  bool ExecuteThroughList();
  void CallEndEvent();

  QPointer<TtmActionList> FActionList;
};
