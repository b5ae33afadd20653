/*
 * Turns a tool kind into a window, in two ways. CreateTool wraps a modal form in a tool object
 * that shows it later, when the caller passes the arguments; ShowModeless builds and shows a
 * window at once and then brings it to the front. One argument record serves the modal kinds, and
 * a small function per form picks out the fields that form takes. The route kinds are passed on to
 * tmroutetools. FLinks supplies the shell and the page seams to the forms that ask for them, and
 * its pointers may be null.
 */
#include "tools/tmToolsOpener.h"

#include "tools/analysis/Analysis.h"
#include "tools/bunker/tmBunkerSimulatorForm.h"
#include "tools/cbase/FreightAveragePerDailyCBase.h"
#include "tools/expense/Brokerage.h"
#include "tools/expense/BunkerExpenseDetail.h"
#include "tools/expense/CEV.h"
#include "tools/expense/OtherExpense.h"
#include "tools/freight/FreightSimulator.h"
#include "tools/linerterm/LinerTerm.h"
#include "tools/laytime/LaytimeCalculator.h"
#include "tools/loadable/LoadableQuantityCalculator.h"
#include "tools/loaddisch/LoadingDischargingCargo.h"
#include "tools/notice/LsBunkerValueDialog.h"
#include "tools/portcharge/PortCharge.h"
#include "tools/result/Remark.h"
#include "tools/result/tmResultForms.h"
#include "tools/route/tmRouteOptionTools.h"
#include "tools/tmToolShell.h"

#include "common/widgets/tmModalTopMost.h"

#include <QPointer>

#include <functional>

namespace {

// A form made for one use; freed with this object unless its owner went first.
template <class TForm>
class TFormTool : public ItmWorkbookToolWindow {
 public:
  using TShow = std::function<int(TForm&, const TtmrWorkbookToolArgs&)>;
  // For forms that need nothing but an owner. A form that also takes the shell or a page seam is
  // made by the caller and handed to the constructor below, which takes it over in the same way.
  TFormTool(QWidget* AOwner, TShow AShow) : TFormTool(new TForm(AOwner), std::move(AShow)) {}
  TFormTool(TForm* AForm, TShow AShow) : FForm(AForm), FShow(std::move(AShow)) {}
  // FForm turns null when the form dies with its Qt parent, and deleting null does nothing, so
  // neither order of destruction frees the form twice.
  ~TFormTool() override { delete FForm.data(); }
  // With two copies, the first to go would delete the form under the other. A stored function that
  // captured this would also still point at the object it was copied from.
  TFormTool(const TFormTool&) = delete;
  TFormTool& operator=(const TFormTool&) = delete;

  // A form that died with its owner gives mrAbort instead of a call through null; otherwise the
  // form's own modal result comes back unchanged.
  int ShowModal(const TtmrWorkbookToolArgs& AArgs) override { return FForm ? FShow(*FForm, AArgs) : mrAbort; }

 protected:
  QPointer<TForm> FForm;

 private:
  // Unpacks the shared argument record into the parameters of this form's own ShowModal.
  TShow FShow;
};

// Shown at the clicked button's point.
template <class TForm>
std::unique_ptr<ItmWorkbookToolWindow> AtPoint(QWidget* AOwner) {
  // The function captures nothing: the form comes in as a parameter, so it stays valid wherever
  // the tool object keeps it. Of the arguments only Workbook and IconPosition are read.
  return std::make_unique<TFormTool<TForm>>(AOwner, [](TForm& AForm, const TtmrWorkbookToolArgs& AArgs) {
    return AForm.ShowModal(AArgs.Workbook, AArgs.IconPosition);
  });
}

// Keeps the "always" flag of the low-sulphur question outside the dialog. The flag given to the
// dialog's ShowModal is the one IsAlwaysInputNormalValues answers, so ask for it after ShowModal
// and before this object is freed.
class TLsBunkerValueTool : public TFormTool<TtmLsBunkerValueDialog> {
 public:
  // The function captures this before FIsAlways is initialised. That works because the base
  // constructor only stores it; the flag is first touched in ShowModal, when the object is
  // complete.
  explicit TLsBunkerValueTool(QWidget* AOwner)
      : TFormTool(AOwner, [this](TtmLsBunkerValueDialog& AForm, const TtmrWorkbookToolArgs&) {
          return AForm.ShowModal(FIsAlways);
        }) {}
  bool IsAlwaysInputNormalValues() const override { return FIsAlways; }

 private:
  bool FIsAlways = false;
};

}  // namespace

// Makes the form but does not show it; that waits for ShowModal on the returned object. Kinds
// without a case give null, so the caller must check. Each case's function shows which fields the
// caller has to fill for that kind: PortItem for the port charge, CargoItem for the liner term,
// only Workbook and Window for the remark.
std::unique_ptr<ItmWorkbookToolWindow> TtmToolsOpener::CreateTool(TtmeWorkbookTool AKind, QWidget* AOwner) {
  switch (AKind) {
    case TtmeWorkbookTool::Brokerage: return AtPoint<TtmBrokerageForm>(AOwner);
    case TtmeWorkbookTool::CEV: return AtPoint<TtmCEVForm>(AOwner);
    case TtmeWorkbookTool::OtherExpense: return AtPoint<TtmOtherExpenseForm>(AOwner);
    case TtmeWorkbookTool::BunkerExpenseDetail: return AtPoint<TtmBunkerExpenseDetailForm>(AOwner);
    case TtmeWorkbookTool::FreightAveragePerDailyCBase: return AtPoint<TtmFreightAveragePerDailyCBaseForm>(AOwner);
    case TtmeWorkbookTool::LsBunkerValue: return std::make_unique<TLsBunkerValueTool>(AOwner);
    case TtmeWorkbookTool::PortCharge:
      // The form is built here because it takes more than an owner. The shell and the page views
      // go in as they stand, null included.
      return std::make_unique<TFormTool<TtmPortChargeForm>>(
          new TtmPortChargeForm(AOwner, FLinks.Shell, FLinks.PageViews),
          [](TtmPortChargeForm& AForm, const TtmrWorkbookToolArgs& AArgs) {
            return AForm.ShowModal(AArgs.Workbook, AArgs.Window, AArgs.Fallback, AArgs.PortItem);
          });
    case TtmeWorkbookTool::LinerTerm:
      return std::make_unique<TFormTool<TtmLinerTermForm>>(
          new TtmLinerTermForm(AOwner, FLinks.Shell),
          [](TtmLinerTermForm& AForm, const TtmrWorkbookToolArgs& AArgs) {
            return AForm.ShowModal(AArgs.Workbook, AArgs.Window, AArgs.CargoItem);
          });
    case TtmeWorkbookTool::LaytimeCalculator:
      return std::make_unique<TFormTool<TtmLaytimeCalculatorForm>>(
          new TtmLaytimeCalculatorForm(AOwner, FLinks.Shell, FLinks.Pages),
          [](TtmLaytimeCalculatorForm& AForm, const TtmrWorkbookToolArgs& AArgs) {
            return AForm.ShowModal(AArgs.Workbook, AArgs.Window, AArgs.PortItem);
          });
    case TtmeWorkbookTool::LoadableQuantity:
      return std::make_unique<TFormTool<TtmLoadableQuantityCalculatorForm>>(
          AOwner, [](TtmLoadableQuantityCalculatorForm& AForm, const TtmrWorkbookToolArgs& AArgs) {
            return AForm.ShowModal(AArgs.Workbook, AArgs.Window);
          });
    case TtmeWorkbookTool::Remark:
      return std::make_unique<TFormTool<TtmRemarkForm>>(
          AOwner, [](TtmRemarkForm& AForm, const TtmrWorkbookToolArgs& AArgs) {
            return AForm.ShowModal(AArgs.Workbook, AArgs.Window);
          });
    case TtmeWorkbookTool::FreightSimulator:
      return std::make_unique<TFormTool<TtmFreightSimulatorForm>>(
          AOwner, [](TtmFreightSimulatorForm& AForm, const TtmrWorkbookToolArgs& AArgs) {
            return AForm.ShowModal(AArgs.Workbook, AArgs.Window);
          });
    case TtmeWorkbookTool::LoadingDischargingCargo:
      return std::make_unique<TFormTool<TtmLoadingDischargingCargoForm>>(
          new TtmLoadingDischargingCargoForm(AOwner, FLinks.Shell, FLinks.Pages),
          [](TtmLoadingDischargingCargoForm& AForm, const TtmrWorkbookToolArgs& AArgs) {
            return AForm.ShowModal(AArgs.Workbook, AArgs.Window, AArgs.PortItem);
          });
    case TtmeWorkbookTool::AntiPiracyRoute:
    // Both kinds need only the page opener out of the links.
    case TtmeWorkbookTool::ProfitChangedNotice: return tmroutetools::CreateTool(AKind, AOwner, FLinks.Pages);
    case TtmeWorkbookTool::Analysis:
      return std::make_unique<TFormTool<TtmAnalysisForm>>(
          new TtmAnalysisForm(AOwner, FLinks.Shell, FLinks.Pages),
          [](TtmAnalysisForm& AForm, const TtmrWorkbookToolArgs& AArgs) {
            return AForm.ShowModal(AArgs.Workbook, AArgs.Window);
          });
    default: return nullptr;
  }
}

QWidget* TtmToolsOpener::ShowModeless(TtmeWorkbookModeless AKind, QWidget* AOwner,
                                      const TtmrWorkbookModelessArgs& AArgs) {
  // A window the user opens comes to the front with the keyboard (the window
  // system leaves a new window of a workbook window without it), and lies
  // above the program's pages while the user works in it.
  QWidget* window = MakeModeless(AKind, AOwner, AArgs);
  // Both calls need an existing window, so they follow MakeModeless, which has already shown the
  // kinds it builds itself.
  TtmActiveTopMost::Keep(window);
  TtmActiveTopMost::BringToFront(window);
  return window;
}

// Each window made here gets the owner and the OnClose callback, and is shown before it is
// returned. No tool object holds it, unlike the modal kinds, so the pointer returned carries no
// duty to free it through a wrapper.
QWidget* TtmToolsOpener::MakeModeless(TtmeWorkbookModeless AKind, QWidget* AOwner,
                                      const TtmrWorkbookModelessArgs& AArgs) {
  if (AKind == TtmeWorkbookModeless::BunkerSimulator) {
    TtmrBunkerSimulatorLinks links;
    links.Options = AArgs.Options;
    links.Pages = FLinks.Pages;
    // The table is asked for at each opening, so the simulator gets the one the shell has at that
    // moment, or none without a shell.
    links.PortTable = FLinks.Shell ? FLinks.Shell->PortViewTable() : nullptr;
    links.Shell = FLinks.Shell;
    links.ChangeSheet = AArgs.ChangeSheet;
    auto* window = new TtmBunkerSimulatorForm(AOwner, AArgs.OnClose, links);
    window->Show(AArgs.Workbook, AOwner);
    return window;
  }
  if (AKind == TtmeWorkbookModeless::ResultPlus) {
    // This form takes the workbook when it is created and only the position in Show; the other two
    // windows built here take the workbook in Show.
    auto* window = new TtmResultPlusForm(AOwner, AArgs.OnClose, AArgs.Action, AArgs.Workbook);
    window->Show(AArgs.BottomRight);
    return window;
  }
  if (AKind == TtmeWorkbookModeless::WorkbookResult) {
    auto* window = new TtmWorkbookResultForm(AOwner, AArgs.OnClose, FLinks.Shell);
    window->Show(AArgs.Workbook);
    return window;
  }
  // Any kind not matched above ends up here, so a new modeless kind needs its own branch before
  // this line unless the route tools handle it.
  return tmroutetools::ShowModeless(AKind, AOwner, AArgs, FLinks.Pages);
}
