#pragma once

// The windows the workbook window opens from section events, its first show
// and its checks, which later parts of the program provide: the calculator
// and detail windows, the find-port dialog, the profit-changed notice, the
// low-sulphur question, the vessel detail dialog and the web pages. Each is made through one opener call per window;
// a window that no part has registered yet answers "not available" and its
// button does nothing. The workbook window creates, shows and frees each one
// in the same steps (Flush, create, show modally, refresh on OK where the
// window says so, free, Refocus or exit).

#include "ui/viewitems/core/tmPortViewType.h"
#include "ui/viewitems/sheet/tmCargoViewType.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class QWidget;
class TtmDMWorkbook;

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
  LoadableQuantity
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
};

class ItmWorkbookToolOpener {
 public:
  virtual ~ItmWorkbookToolOpener() = default;
  // A new window of that kind owned by AOwner; none while it is not available.
  virtual std::unique_ptr<ItmWorkbookToolWindow> CreateTool(TtmeWorkbookTool AKind, QWidget* AOwner) = 0;
};
