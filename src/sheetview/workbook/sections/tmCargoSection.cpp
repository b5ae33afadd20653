/*
 * Joins the cargo grid view to the workbook window and, while a workbook is attached, to a
 * presenter. The constructor sets the view's callbacks once, so user actions go out to the form;
 * calls from the window come back through the ItmCargoSection overrides, which pass them to the
 * presenter or straight to the view. The presenter exists only between CreatePresenter and
 * FreePresenter; outside that span the overrides that need it do nothing or return false.
 */
#include "sheetview/workbook/sections/tmCargoSection.h"

#include "sheetview/cargo/tmCargoPresenter.h"
#include "sheetview/cargo/tmCargoView.h"
#include "sheetview/workbook/sections/tmSectionAdapter.h"
#include "sheetview/workbook/tmWorkbookForm.h"

namespace {

// The window keeps the cargo list between 2 and 20 lines.
constexpr int kMinCargoItems = 2;
constexpr int kMaxCargoItems = 20;

class TCargoSection : public TtmRowSectionAdapter<ItmCargoSection, TtmCargoView, TtmCargoPresenter> {
 public:
  TCargoSection(TtmWorkbookForm* AForm, QWidget* AParent)
      : TtmRowSectionAdapter(AForm, AParent, QStringLiteral("CargoView"), kMinCargoItems, kMaxCargoItems,
                             &TtmWorkbookForm::CargoRowOperation) {
    FView->OnChangeItem = [AForm](TtmrCargoViewItem AItem) { AForm->CargoChangeItem(AItem); };
    // The flag tells the form which port is searched: true for loading, false for discharging.
    FView->OnLoadingPortFindClick = [AForm](const TtmrCargoViewItem& AItem) { AForm->CargoFindPort(AItem, true); };
    FView->OnDischargingPortFindClick = [AForm](const TtmrCargoViewItem& AItem) {
      AForm->CargoFindPort(AItem, false);
    };
    FView->OnLoadingPortInfoClick = [AForm](const TtmrCargoViewItem& AItem) { AForm->ShowPortInfo(AItem.LoadingPort); };
    FView->OnDischargingPortInfoClick = [AForm](const TtmrCargoViewItem& AItem) {
      AForm->ShowPortInfo(AItem.DischargingPort);
    };
    // CanInput is passed on by reference, so the form's answer lands directly in the view's own
    // variable.
    FView->OnDischargingPortCanChange = [AForm](std::int32_t ACargoIndex, bool& CanInput) {
      AForm->CargoDischargingPortCanChange(ACargoIndex, CanInput);
    };
    FView->OnLinerTermClick = Tool(TtmeWorkbookTool::LinerTerm);
    FView->OnCargoHistoryClick = Tool(TtmeWorkbookTool::CargoHistory);
    FView->OnResize = [this] { FForm->CargoViewResized(FView->height()); };
  }

  void CreatePresenter(TtmDMWorkbook* AWorkbook) override {
    FPresenter = std::make_unique<TtmCargoPresenter>(FView, AWorkbook);
    // Must be repeated for each new presenter, as the constructor is not given the PTD.
    FPresenter->PTD = FView->PTD();
  }
  void FreePresenter() override { FPresenter.reset(); }
  void UpdateView() override {
    if (FPresenter) FPresenter->Refresh();
  }
  void ChangeItem(const TtmrCargoViewItem& AItem) override {
    if (FPresenter) FPresenter->ChangeItem(AItem);
  }
  // False also covers the case of no presenter, so it does not by itself mean that a sync was
  // tried.
  bool SyncPortAndCargo() override { return FPresenter && FPresenter->SyncPortAndCargo(); }
  bool ASyncPortAndCargo() override { return FPresenter && FPresenter->ASyncPortAndCargo(); }
  bool GetFocusLoadingPortItem(TtmrCargoViewItem& AItem) override { return FView->GetFocusLoadingPortItem(AItem); }
  bool GetFocusDischargingPortItem(TtmrCargoViewItem& AItem) override {
    return FView->GetFocusDischargingPortItem(AItem);
  }
  void ShowLoadingPortBox(int AItemID) override { FView->ShowFocusLoadingPortBox(AItemID); }
  void ShowDischargingPortBox(int AItemID) override { FView->ShowFocusDischargingPortBox(AItemID); }

 private:
  // Builds a click handler bound to one tool; the clicked item is copied into fresh arguments on
  // each click.
  TtmNotifyCargoItemEvent Tool(TtmeWorkbookTool AKind) {
    return [this, AKind](const TtmrCargoViewItem& AItem) {
      TtmrWorkbookToolArgs args;
      args.CargoItem = AItem;
      FForm->OpenTool(AKind, args);
    };
  }
};

}  // namespace

// The caller owns the section, while the view inside it belongs to AParent through Qt. AForm must
// not be null, since the constructor reads its links.
std::unique_ptr<ItmCargoSection> TtmCreateCargoSection(TtmWorkbookForm* AForm, QWidget* AParent) {
  return std::make_unique<TCargoSection>(AForm, AParent);
}
