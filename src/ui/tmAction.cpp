/*
 * Runs a window's commands past a gate. A trigger enters through the guarded call, the action then
 * asks its list, and only a false answer lets the action's own handler run; true stands for a
 * refusal as well as for a finished handling. The list tests for refusal, runs its own handler,
 * records the action as its last one and then asks the begin event. The on/off switch is shared by
 * all lists, while the last action, its time and the count of ended dialogs belong to one list.
 */
#include "ui/tmAction.h"

#include "common/runtime/tmLog.h"
#include "common/widgets/tmModalBackend.h"
#include "common/widgets/tmModalProcessor.h"

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <exception>

namespace {

// Switched on when the program starts; the workbook window switches it off
// while a sign-in or sign-out runs.
bool g_actionListsEnabled = true;

const int kModalResultOk = 1;
const int kModalResultCancel = 2;

// An exception_ptr gives no direct access to its object, so it is rethrown and sorted by type
// here. The pointer must not be null.
QString ErrorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromLocal8Bit(e.what());
  } catch (...) {
    return QStringLiteral("unknown exception");
  }
}

void LogError(const std::exception_ptr& error, const QString& source) {
  TtmLog::Warn("Error occured [%s]", {ErrorText(error)}, source);
}

}  // namespace

// --- TtmActionList ---

TtmActionList::TtmActionList(QWidget* AOwner)
    : QObject(AOwner), FOwner(AOwner), FClock(&TtmActionList::SteadyNow) {
  FLastExecuteActionTime = FClock();
}

void TtmActionList::EnableActionLists(bool AEnable) { g_actionListsEnabled = AEnable; }

bool TtmActionList::ActionListsEnabled() { return g_actionListsEnabled; }

void TtmActionList::SetClock(TtmActionClock AClock) {
  // An empty clock falls back to the steady one, so FClock can be called untested. The time is
  // taken anew because readings of two clocks cannot be compared.
  FClock = AClock ? std::move(AClock) : TtmActionClock(&TtmActionList::SteadyNow);
  FLastExecuteActionTime = FClock();
}

std::int64_t TtmActionList::SteadyNow() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool TtmActionList::IsRefused(TtmAction& AAction) const {
  const QString source = QStringLiteral("TtmActionList");
  const QString name = AAction.objectName();
  const int modalLevel = TtmModalBackend::ModalLevel();
  // With a limit of 0 one open dialog already refuses (0 < 1); with a limit of 1 it takes a second
  // one.
  if (!AAction.IgnorePreventWhenModal && FIsPreventByModalLevel &&
      FPreventModalLevel < modalLevel) {
    TtmLog::Debug("Prevent Action [%s]. Because ModalLevel limitation [%d < %d]",
                  {name, FPreventModalLevel, modalLevel}, source);
    return true;
  }
  if (!AAction.IgnoreActionListsDisable && !g_actionListsEnabled) {
    TtmLog::Debug("Prevent Action [%s]. Because Disable State.", {name}, source);
    return true;
  }
  // A repeat is the same command given again before the user met anything of
  // the first: once a dialog it brought up has been answered, the next one is
  // the user's new command, however quickly it comes.
  if (!AAction.IgnoreActionInterval && FActionInterval > 0 && FLastExecuteAction == &AAction &&
      FClock() - FLastExecuteActionTime < FActionInterval &&
      TtmModalBackend::EndedDialogCount() == FLastExecuteModalsEnded) {
    // With an interval of 300, an action let through at 1000 is refused at 1299 and passes at
    // 1300. A refusal does not move the stored time, so steady repeats get through again once the
    // interval is over.
    TtmLog::Debug("Prevent Action [%s]. Because Action Interval [%d ms]", {name, FActionInterval},
                  source);
    return true;
  }
  if (!AAction.IgnorePreventGlobalShortCut && FIsPreventGlobalShortCut &&
      !AAction.shortcut().isEmpty()) {
    // What counts is that the action has a shortcut, not how it was triggered, so a menu click is
    // tested too.
    QWidget* ownerForm = FOwner ? FOwner->window() : nullptr;
    if (QApplication::activeWindow() != ownerForm) {
      TtmLog::Debug("Prevent Action [%s]. Because Global Shortcut", {name}, source);
      return true;
    }
  }
  return false;
}

bool TtmActionList::ExecuteAction(QAction* AAction) {
  if (!AAction) return false;
  auto* action = qobject_cast<TtmAction*>(AAction);
  // A plain QAction skips the refusal tests and has no begin event; only the list's OnExecute can
  // stop it.
  if (action && IsRefused(*action)) return true;

  bool handled = false;
  if (OnExecute) OnExecute(AAction, handled);
  // Recorded after OnExecute, so dialogs that ended inside it are already counted, while one ended
  // later by the begin event or the action's handler lifts the interval test.
  FLastExecuteAction = AAction;
  FLastExecuteActionTime = FClock();
  FLastExecuteModalsEnded = TtmModalBackend::EndedDialogCount();
  if (handled || !action || !action->OnActionBeginEvent) return handled;
  try {
    action->OnActionBeginEvent(action, handled);
  } catch (...) {
    LogError(std::current_exception(), QStringLiteral("TtmActionList"));
    // The event may have set the flag before it threw; a failed begin event does not veto the
    // action.
    handled = false;
  }
  return handled;
}

// --- TtmAction ---

TtmAction::TtmAction(TtmActionList* AActionList, QObject* AOwner)
    : QAction(AOwner), FActionList(AActionList) {
  // A trigger (menu, button, shortcut) runs the action as any event does.
  connect(this, &QAction::triggered, this, [this] { ExecuteGuarded(); });
}

bool TtmAction::ExecuteGuarded() {
  try {
    return Execute();
  } catch (...) {
    LogError(std::current_exception(), QStringLiteral("TtmAction"));
    return false;
  }
}

bool TtmAction::ExecuteThroughList() {
  if (FActionList && FActionList->ExecuteAction(this)) return true;
  if (!OnExecute) return false;
  OnExecute(this);
  return true;
}

bool TtmAction::Execute() {
  // The end event follows in every case, also when the handler throws.
  struct EndEvent {
    TtmAction* action;
    // Runs during unwinding too, so the action must outlive its own handler.
    ~EndEvent() { action->CallEndEvent(); }
  } endEvent{this};

  if (!IsModalProcessing) return ExecuteThroughList();

  // Here the answer means that the handler ran, so a refusal or a handling by the list gives
  // false, the reverse of ExecuteThroughList.
  if (FActionList && FActionList->ExecuteAction(this)) return false;
  QWidget* owner = qobject_cast<QWidget*>(parent());
  const int result = TtmModalProcessor::ProcessModal(
      [this](int& AModalResult, const QVariant&, QWidget*, QWidget*) {
        if (OnExecute) {
          OnExecute(this);
          AModalResult = kModalResultOk;
        } else {
          AModalResult = kModalResultCancel;
        }
      },
      QVariant(), owner);
  return result == kModalResultOk;
}

void TtmAction::CallEndEvent() {
  if (!OnActionEndEvent) return;
  // Nothing may escape, because this is called from a destructor and a throw there would end the
  // program.
  try {
    OnActionEndEvent(this);
  } catch (...) {
    LogError(std::current_exception(), QStringLiteral("TtmAction"));
  }
}
