#pragma once

// The windows the workbook window opens from section events, its first show
// and its checks, which later parts of the program provide: the calculator
// and detail windows, the find-port dialog, the profit-changed notice, the
// low-sulphur question, the anti-piracy route dialog, the vessel detail dialog
// and the web pages, and the modeless windows it keeps beside itself (the
// navigation and (S)ECA option windows). Each is made through one opener call per window;
// a window that no part has registered yet answers "not available" and its
// button does nothing. The workbook window creates, shows and frees each one
// in the same steps (Flush, create, show modally inside its one way of taking
// a change of the sheet, free, Refocus or exit).

#include "common/types/tmType.h"
#include "ui/viewitems/core/tmPortViewType.h"
#include "ui/viewitems/sheet/tmCargoViewType.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class ItmOptions;
class QAction;
class QWidget;
class TtmDMWorkbook;
struct TtmrVesselInfoViewSet;

enum class TtmeWorkbookTool {
  LinerTerm,
  LaytimeCalculator,
  PortCharge,
  LoadingDischargingCargo,
  Brokerage,
  CEV,
  OtherExpense,
  BunkerExpenseDetail,
  FreightAveragePerDailyCBase,
  CargoHistory,
  FindPort,
  ProfitChangedNotice,
  VesselDetail,
  PortInfoPage,
  SyncHelpPage,
  // The question whether missing low-sulphur values may take the normal ones.
  LsBunkerValue,
  // The loadable quantity calculator of the sheet.
  LoadableQuantity,
  // The anti-piracy route dialog: the sheet's route type in, the chosen one back.
  AntiPiracyRoute,
  // The freight simulator of the sheet.
  FreightSimulator,
  // The estimation analyzer of the sheet; it never changes the sheet.
  Analysis,
  // The vessel manager to browse and maintain the vessel list, and the same
  // window to pick a vessel for the sheet (its info set back).
  VesselManager,
  VesselList,
  // The editor of the sheet's remark.
  Remark
};

// The windows a workbook window keeps open beside itself, one of each kind in
// a slot of the window.
enum class TtmeWorkbookModeless {
  // Above the status bar: the navigation formula and the (S)ECA options.
  NavigationOption,
  SECAOption,
  // The bunker simulator, centred over the window; the bunker simulator view
  // model is active while it is open.
  BunkerSimulator,
  // The sheet's result ratios, in the sheet panel's bottom-right corner; the
  // opening action is disabled while it is open.
  ResultPlus,
  // The result over the workbook's used sheets, centred over the window.
  WorkbookResult
};

// What a tool window is shown with; each window reads the fields its call
// names.
struct TtmrWorkbookToolArgs {
  TtmDMWorkbook* Workbook = nullptr;
  QWidget* Window = nullptr;
  TtmrCargoViewItem CargoItem;
  TtmrPortViewItem PortItem;
  QPoint IconPosition;
  // Run by web pages that cannot open because the session is not signed on.
  std::function<void()> Fallback;
  // Vessel detail: fixed name and mode (0 new, 1 modify).
  bool IsFixedName = false;
  int Mode = 0;
  // Port information page: port name and size.
  QString PortName;
  int Width = 0;
  int Height = 0;
  // Anti-piracy route: the sheet's route type.
  TtmeRouteType RouteType = TtmeRouteType::tmeRtDefaultRoute;
};

// What a modeless window is opened with.
struct TtmrWorkbookModelessArgs {
  TtmDMWorkbook* Workbook = nullptr;
  // Called with the window when it closes; the window frees itself afterwards.
  std::function<void(QWidget* AWindow)> OnClose;
  // Run after the window's OK wrote its data (the navigation window: the
  // automatic Get Distance).
  std::function<void()> AfterOk;
  // Runs the window's change of the sheet (the bunker simulator's apply at
  // closing, the route options' OK) the way the workbook window takes every
  // change made outside its grids; without it the step runs alone.
  std::function<void(const std::function<void()>& AStep)> ChangeSheet;
  // Where the window's bottom-left corner goes, in the owner's client coordinates.
  QPoint BottomLeft;
  // The user's options (the bunker simulator's notice reads and saves them).
  ItmOptions* Options = nullptr;
  // Where the window's outer bottom-right corner goes, in screen coordinates
  // (Result Plus).
  QPoint BottomRight;
  // The action that opened the window (Result Plus disables it while open).
  QAction* Action = nullptr;
};

class ItmWorkbookToolWindow {
 public:
  virtual ~ItmWorkbookToolWindow() = default;
  // Shows the window modally; answers the modal result (1 = OK).
  virtual int ShowModal(const TtmrWorkbookToolArgs& AArgs) = 0;
  // The find-port dialog's chosen port; False when none was chosen.
  virtual bool GetSelectedPort(TtmrPortViewData& APort) const {
    (void)APort;
    return false;
  }
  // The low-sulphur question's answer "always, do not ask again" (only with OK).
  virtual bool IsAlwaysInputNormalValues() const { return false; }
  // The anti-piracy dialog's route type (also after Cancel); False without one.
  virtual bool GetRouteType(TtmeRouteType& ARouteType) const {
    (void)ARouteType;
    return false;
  }
  // The vessel list's pick: the info set that loads the vessel into the sheet;
  // False when none was picked.
  virtual bool GetSelectedVessel(TtmrVesselInfoViewSet& AVesselInfoSet) const {
    (void)AVesselInfoSet;
    return false;
  }
};

class ItmWorkbookToolOpener {
 public:
  virtual ~ItmWorkbookToolOpener() = default;
  // A new window of that kind owned by AOwner; none while it is not available.
  virtual std::unique_ptr<ItmWorkbookToolWindow> CreateTool(TtmeWorkbookTool AKind, QWidget* AOwner) = 0;
  // Whether ShowModeless can make a window of that kind (asked before the
  // window's view model is activated).
  virtual bool HasModeless(TtmeWorkbookModeless AKind) const {
    (void)AKind;
    return false;
  }
  // Makes a modeless window of that kind inside AOwner and shows it; none
  // while it is not available. The window frees itself when it closes.
  virtual QWidget* ShowModeless(TtmeWorkbookModeless AKind, QWidget* AOwner, const TtmrWorkbookModelessArgs& AArgs) {
    (void)AKind;
    (void)AOwner;
    (void)AArgs;
    return nullptr;
  }
};
