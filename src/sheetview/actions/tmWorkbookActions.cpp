/*
 * Turns the rows of the action table into guarded actions owned by the workbook window and keeps
 * their enabled, visible and text states current. Running an action passes the list's refresh
 * check, then its begin event, its handler and its end event, which reach the window through
 * FTarget. The two decimal steps are worked out here from the stored options; the other commands
 * go to the target by id. The actions belong to the window and may outlive this object, so the
 * destructor detaches their handlers.
 */
#include "sheetview/actions/tmWorkbookActions.h"

#include "common/types/tmType.h"
#include "sheetview/actions/tmWorkbookActionTable.h"
#include "sheetview/actions/tmWorkbookActionTarget.h"
#include "ui/tmAction.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

using Id = TtmWorkbookActionId;

const char* const kCategoryProperty = "tmCategory";
const int kMaxDecimalPlace = 3;

}  // namespace

TtmWorkbookActions::TtmWorkbookActions(QWidget* AOwner, ItmWorkbookActionTarget* ATarget,
                                       ItmWorkbookActionOptions* AOptions)
    : QObject(AOwner), FTarget(ATarget), FOptions(AOptions), FList(new TtmActionList(AOwner)) {
  // While the window rebuilds its views every command is dropped, reported
  // as handled so that no begin event and no handler runs.
  FList->OnExecute = [this](QAction*, bool& AHandled) {
    if (FTarget && FTarget->IsRefreshing()) AHandled = true;
  };
  CreateActions();
}

TtmWorkbookActions::~TtmWorkbookActions() {
  if (FList) FList->OnExecute = nullptr;
  for (TtmAction* action : FActions) {
    if (!action) continue;
    action->OnExecute = nullptr;
    action->OnActionBeginEvent = nullptr;
    action->OnActionEndEvent = nullptr;
  }
}

TtmAction* TtmWorkbookActions::Action(TtmWorkbookActionId AId) const {
  return FActions[static_cast<int>(AId)];
}

QString TtmWorkbookActions::Category(const TtmAction* AAction) {
  return AAction ? AAction->property(kCategoryProperty).toString() : QString();
}

bool TtmWorkbookActions::IsAvailable(TtmWorkbookActionId AId) {
  return WorkbookActionRow(AId).IsAvailable;
}

void TtmWorkbookActions::CreateActions() {
  auto* owner = qobject_cast<QWidget*>(parent());
  // The loop index serves as id, table row and slot in FActions, so Action() finds the right entry
  // only while the table keeps the order of the ids.
  for (int i = 0; i < kWorkbookActionCount; ++i) {
    const auto id = static_cast<Id>(i);
    const TtmWorkbookActionRow& row = WorkbookActionRow(id);
    auto* action = new TtmAction(FList, owner ? static_cast<QObject*>(owner) : this);
    action->setObjectName(QString::fromLatin1(row.Name));
    action->setText(QString::fromUtf8(row.Caption));
    // Hint is dereferenced to test for an empty text, so a row without a hint needs "" and not a
    // null pointer; the caption then serves as tooltip.
    action->setToolTip(QString::fromUtf8(*row.Hint ? row.Hint : row.Caption));
    action->setProperty(kCategoryProperty, QString::fromLatin1(row.Category));
    if (*row.ShortCut) {
      action->setShortcut(QKeySequence(QString::fromLatin1(row.ShortCut)));
      action->setShortcutContext(Qt::WindowShortcut);
    }
    if (QString::fromLatin1(row.Category) == QLatin1String("System")) {
      // Run from code whatever the guards of the list say.
      action->IgnoreActionInterval = true;
      action->IgnorePreventGlobalShortCut = true;
      action->IgnoreActionListsDisable = true;
    }
    action->setEnabled(row.IsAvailable);
    if (id == Id::MakeFullSheet) action->setCheckable(true);

    const bool apply = row.Begin == TtmActionBegin::Workbook;
    action->OnActionBeginEvent = [this, apply](TtmAction*, bool&) {
      if (FTarget) FTarget->FlushSheetEvent(false, apply, true);
    };
    const TtmActionEnd end = row.End;
    // Errors are shown before focus returns to the grid, and the sign-on check comes last because
    // it may close the session. ExitBySystem is looked up when the event fires, so it need not
    // exist yet while this handler is being created.
    action->OnActionEndEvent = [this, end](TtmAction*) {
      if (!FTarget) return;
      FTarget->ShowErrorRecord();
      if (end == TtmActionEnd::Error) return;
      FTarget->FocusLastGrid();
      if (end == TtmActionEnd::Modal && !FTarget->IsSignedOn()) Action(Id::ExitBySystem)->Execute();
    };
    if (id == Id::IncreaseDecimal || id == Id::DecreaseDecimal) {
      const int delta = id == Id::IncreaseDecimal ? 1 : -1;
      action->OnExecute = [this, delta](TtmAction*) { ChangeDecimalPlace(delta); };
    } else {
      action->OnExecute = [this, id](TtmAction*) {
        if (FTarget) FTarget->ExecuteAction(id);
      };
    }
    FActions[i] = action;
  }
}

// The result is applied and stored even when the clamp leaves it unchanged: 3 with a delta of 1
// gives 4, clamped back to 3. Without options the step starts from the default of a fresh
// TtmrOption.
int TtmWorkbookActions::ChangeDecimalPlace(int ADelta) {
  TtmrOption option;
  if (FOptions) FOptions->GetOptionData(option);
  const int value = std::clamp(option.GeneralOption.DefaultDecimalPlace + ADelta, 0, kMaxDecimalPlace);
  if (FTarget) FTarget->ApplyDecimalPlace(value);
  option.GeneralOption.DefaultDecimalPlace = value;
  if (FOptions) FOptions->SetOptionData(option);
  return value;
}

// The menu parts are checked for null because they exist only once the menus are built, while the
// actions exist from construction.
void TtmWorkbookActions::ApplyStates(const TtmWorkbookActionStates& AStates) {
  if (FAdminMenu) FAdminMenu->menuAction()->setVisible(AStates.IsAdministrator);
  for (QAction* item : FAdminItems) item->setVisible(AStates.IsAdministrator);
  // Administrator mode alone is not enough: a command whose row is marked unavailable stays
  // disabled here.
  for (Id id : {Id::Sample, Id::FullFilling, Id::Compaction, Id::MakeFullSheet, Id::MakeWorkbook,
                Id::Admin})
    Action(id)->setEnabled(AStates.IsAdministrator && IsAvailable(id));
  if (FCheckForUpdatesEntry) FCheckForUpdatesEntry->setVisible(AStates.IsCheckForUpdatesVisible);
  Action(Id::Undo)->setEnabled(AStates.IsEnableUndo);
  Action(Id::Redo)->setEnabled(AStates.IsEnableRedo);
  Action(Id::About)->setText(QStringLiteral("About Mavrel Tallymar ") + AStates.ProductVersion);
}
