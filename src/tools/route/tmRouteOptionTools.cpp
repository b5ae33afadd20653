/*
 * Makes the route-option windows a workbook window asks for by kind and hides their classes behind
 * common types. Modal kinds are wrapped in an adapter that holds its dialog through a guarded
 * pointer: the dialog also has an owner, so either side may go first without a second delete.
 * Modeless kinds are made, given their change handler and shown in one call, and the returned
 * pointer does not own the window.
 */
#include "tools/route/tmRouteOptionTools.h"

#include "tools/frame/tmToolFrame.h"
#include "tools/route/tmAntiPiracy.h"
#include "tools/route/tmProfitChangedDialog.h"
#include "tools/route/tmRouteOptionWindows.h"

#include <QPointer>

namespace {

// The anti-piracy dialog over the workbook window: the sheet's route type in,
// OK or Cancel out, the view's route type kept for the caller.
class TAntiPiracyTool : public ItmWorkbookToolWindow {
 public:
  explicit TAntiPiracyTool(QWidget* AOwner) : FAntiPiracy(new TtmAntiPiracy(AOwner)) {}
  ~TAntiPiracyTool() override { delete FAntiPiracy.data(); }
  TAntiPiracyTool(const TAntiPiracyTool&) = delete;
  TAntiPiracyTool& operator=(const TAntiPiracyTool&) = delete;

  int ShowModal(const TtmrWorkbookToolArgs& AArgs) override {
    // The component went with its owner, so there is nothing to show.
    if (!FAntiPiracy) return mrAbort;
    FAntiPiracy->RouteType = AArgs.RouteType;
    // Set ahead of the dialog, so GetRouteType answers after Cancel as well as OK.
    FIsShown = true;
    const auto owner = qobject_cast<QWidget*>(FAntiPiracy->parent());
    return FAntiPiracy->ShowModal(AArgs.Window ? AArgs.Window : owner) ? mrOk : mrCancel;
  }
  bool GetRouteType(TtmeRouteType& ARouteType) const override {
    if (!FAntiPiracy || !FIsShown) return false;
    ARouteType = FAntiPiracy->RouteType;
    return true;
  }

 private:
  QPointer<TtmAntiPiracy> FAntiPiracy;
  bool FIsShown = false;
};

// Unlike the form of the anti-piracy tool, the notice is built with the tool and reused by each
// ShowModal.
class TProfitChangedTool : public ItmWorkbookToolWindow {
 public:
  TProfitChangedTool(QWidget* AOwner, ItmPageOpener* APages) : FNotice(new TtmProfitChangedDialog(AOwner, APages)) {}
  ~TProfitChangedTool() override { delete FNotice.data(); }
  TProfitChangedTool(const TProfitChangedTool&) = delete;
  TProfitChangedTool& operator=(const TProfitChangedTool&) = delete;

  int ShowModal(const TtmrWorkbookToolArgs&) override { return FNotice ? FNotice->ShowModal() : mrAbort; }

 private:
  QPointer<TtmProfitChangedDialog> FNotice;
};

}  // namespace

namespace tmroutetools {

std::unique_ptr<ItmWorkbookToolWindow> CreateTool(TtmeWorkbookTool AKind, QWidget* AOwner, ItmPageOpener* APages) {
  switch (AKind) {
    case TtmeWorkbookTool::AntiPiracyRoute: return std::make_unique<TAntiPiracyTool>(AOwner);
    case TtmeWorkbookTool::ProfitChangedNotice: return std::make_unique<TProfitChangedTool>(AOwner, APages);
    default: return nullptr;
  }
}

QWidget* ShowModeless(TtmeWorkbookModeless AKind, QWidget* AOwner, const TtmrWorkbookModelessArgs& AArgs,
                      ItmPageOpener* APages) {
  TtmRouteOptionWindow* window = nullptr;
  switch (AKind) {
    case TtmeWorkbookModeless::NavigationOption:
      window = new TtmNavigationOptionForm(AOwner, AArgs.OnClose, AArgs.AfterOk);
      break;
    case TtmeWorkbookModeless::SECAOption: window = new TtmSECAOptionForm(AOwner, AArgs.OnClose, APages); break;
    // Leaves window null, so the caller gets none.
    case TtmeWorkbookModeless::BunkerSimulator: break;
    default: break;
  }
  if (window) {
    window->SetChangeSheet(AArgs.ChangeSheet);
    // Show takes the bottom before the left, hence y before x.
    window->Show(AArgs.Workbook, AArgs.BottomLeft.y(), AArgs.BottomLeft.x());
  }
  return window;
}

}  // namespace tmroutetools
