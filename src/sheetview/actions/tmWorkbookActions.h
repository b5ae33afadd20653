#pragma once

#include "sheetview/actions/tmWorkbookActionIds.h"

#include <QObject>
#include <QString>

#include <array>
#include <vector>

class ItmWorkbookActionOptions;
class ItmWorkbookActionTarget;
class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;
class TtmAction;
class TtmActionList;

// The states the window keeps on its actions after each refresh and option change.
struct TtmWorkbookActionStates {
  bool IsAdministrator = false;
  bool IsEnableUndo = false;
  bool IsEnableRedo = false;
  // False when updates download automatically or the user may not install them.
  bool IsCheckForUpdatesVisible = true;
  QString ProductVersion;
};

// The action list of one workbook window: every command as a guarded action
// with its caption, hint, category, short-cut and guard events, the menu bar
// and short-cut bar over a main window, and the action states.
class TtmWorkbookActions : public QObject {
 public:
  // AOwner is the window (owner of the action list and parent of the actions).
  TtmWorkbookActions(QWidget* AOwner, ItmWorkbookActionTarget* ATarget,
                     ItmWorkbookActionOptions* AOptions);
  // The actions outlive this object (they belong to the window): their
  // handlers are cleared so that nothing reaches the gone target.
  ~TtmWorkbookActions() override;

  TtmActionList* ActionList() const { return FList; }
  TtmAction* Action(TtmWorkbookActionId AId) const;
  static QString Category(const TtmAction* AAction);
  // False for the commands whose subsystem is not part of the program yet;
  // they stay disabled whatever the states say.
  static bool IsAvailable(TtmWorkbookActionId AId);

  // Builds "&File", "&View", "&Tools", "&Help" and "Admin" in the window's
  // menu bar and the short-cut bar, and adds the actions to the window so
  // their short-cuts work.
  void BuildMenus(QMainWindow* AWindow);
  QToolBar* ShortcutBar() const { return FShortcutBar; }
  QMenu* AdminMenu() const { return FAdminMenu; }

  void ApplyStates(const TtmWorkbookActionStates& AStates);

  // Adds ADelta to the default decimal places, clamps to 0..3, applies the
  // value to the views and stores it through the options; answers the value.
  int ChangeDecimalPlace(int ADelta);

 private:
  void CreateActions();
  QAction* AddProxy(QWidget* AContainer, TtmWorkbookActionId AId, const QString& AText);
  QMenu* BuildFileMenu(QMainWindow* AWindow);
  void BuildShortcutBar(QMainWindow* AWindow);

  ItmWorkbookActionTarget* FTarget;
  ItmWorkbookActionOptions* FOptions;
  TtmActionList* FList;
  std::array<TtmAction*, kWorkbookActionCount> FActions{};
  QToolBar* FShortcutBar = nullptr;
  QMenu* FAdminMenu = nullptr;
  QAction* FCheckForUpdatesEntry = nullptr;
  // Menu entries and buttons shown only in administrator mode.
  std::vector<QAction*> FAdminItems;
};
