#include "sheetview/workbook/sections/tmCargoSection.h"

#include "sheetview/cargo/tmCargoPresenter.h"
#include "sheetview/cargo/tmCargoView.h"
#include "sheetview/workbook/sections/tmSectionAdapter.h"
#include "sheetview/workbook/tmWorkbookForm.h"

namespace {

// The window keeps the cargo list between 2 and 20 lines.
constexpr int kMinCargoItems = 2;
constexpr int kMaxCargoItems = 20;

class TCargoSection : public ItmCargoSection {
 public:
  TCargoSection(TtmWorkbookForm* AForm, QWidget* AParent)
      : FForm(AForm), FView(new TtmSelfSizedView<TtmCargoView>(AParent)) {
    FView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    FView->setObjectName(QStringLiteral("CargoView"));
    FView->MinItemCount = kMinCargoItems;
    FView->MaxItemCount = kMaxCargoItems;
    // The window's port table (none: the cells show the names the sheet
    // holds and the list box stays empty).
    FView->SetPTD(AForm->Links().PortListTable, AForm->Links().PortViewTable);
    FView->SetParentForListBox(AParent);
    TtmWireSectionFocusAndKeys(FView, AForm);
    TtmWireSectionRowOperations(FView, AForm, &TtmWorkbookForm::CargoRowOperation);
    FView->OnChangeItem = [AForm](TtmrCargoViewItem AItem) { AForm->CargoChangeItem(AItem); };
    FView->OnLoadingPortFindClick = [AForm](const TtmrCargoViewItem& AItem) { AForm->CargoFindPort(AItem, true); };
    FView->OnDischargingPortFindClick = [AForm](const TtmrCargoViewItem& AItem) {
      AForm->CargoFindPort(AItem, false);
    };
    FView->OnLoadingPortInfoClick = [AForm](const TtmrCargoViewItem& AItem) { AForm->ShowPortInfo(AItem.LoadingPort); };
    FView->OnDischargingPortInfoClick = [AForm](const TtmrCargoViewItem& AItem) {
      AForm->ShowPortInfo(AItem.DischargingPort);
    };
    FView->OnDischargingPortCanChange = [AForm](std::int32_t ACargoIndex, bool& CanInput) {
      AForm->CargoDischargingPortCanChange(ACargoIndex, CanInput);
    };
    FView->OnLinerTermClick = Tool(TtmeWorkbookTool::LinerTerm);
    FView->OnCargoHistoryClick = Tool(TtmeWorkbookTool::CargoHistory);
    FView->OnResize = [this] { FForm->CargoViewResized(FView->height()); };
  }

  TtmGridView* View() const override { return FView; }
  void CreatePresenter(TtmDMWorkbook* AWorkbook) override {
    FPresenter = std::make_unique<TtmCargoPresenter>(FView, AWorkbook);
    FPresenter->PTD = FView->PTD();
  }
  void FreePresenter() override { FPresenter.reset(); }
  void UpdateView() override {
    if (FPresenter) FPresenter->Refresh();
  }
  void ApplyFormats(const QString& ACurrencyFormat, const QString& AEditFormat, int ADecimalPlace) override {
    FView->SetFormats(ACurrencyFormat, AEditFormat, ADecimalPlace);
    FView->RefreshCurrencyFormat();
  }
  void ScrollChanged(bool& AUseWheelEvent) override { FView->ScrollChanged(AUseWheelEvent); }
  void SetToolTips(TtmToolTips* AToolTips) override { FView->SetToolTips(AToolTips); }

  void AddItem(bool& IsSuccess) override { Call(IsSuccess, [&] { FPresenter->AddItem(IsSuccess); }); }
  void InsertItem(int ARecordIndex, bool& IsSuccess) override {
    Call(IsSuccess, [&] { FPresenter->InsertItem(ARecordIndex, IsSuccess); });
  }
  void ClearItem(int ARecordIndex, bool& IsSuccess) override {
    Call(IsSuccess, [&] { FPresenter->ClearItem(ARecordIndex, IsSuccess); });
  }
  void DeleteItem(int ARecordIndex, bool& IsSuccess) override {
    Call(IsSuccess, [&] { FPresenter->DeleteItem(ARecordIndex, IsSuccess); });
  }
  void MoveUpItem(int ARecordIndex, bool& IsSuccess) override {
    Call(IsSuccess, [&] { FPresenter->MoveUpItem(ARecordIndex, IsSuccess); });
  }
  void MoveDownItem(int ARecordIndex, bool& IsSuccess) override {
    Call(IsSuccess, [&] { FPresenter->MoveDownItem(ARecordIndex, IsSuccess); });
  }
  void ClearItems(bool& IsSuccess) override { Call(IsSuccess, [&] { FPresenter->ClearItems(IsSuccess); }); }
  void HideFocusPortBox() override { FView->HideFocusPortBox(); }
  int ViewHeight() const override { return FView->height(); }
  void ChangeItem(const TtmrCargoViewItem& AItem) override {
    if (FPresenter) FPresenter->ChangeItem(AItem);
  }
  bool SyncPortAndCargo() override { return FPresenter && FPresenter->SyncPortAndCargo(); }
  bool ASyncPortAndCargo() override { return FPresenter && FPresenter->ASyncPortAndCargo(); }
  bool GetFocusLoadingPortItem(TtmrCargoViewItem& AItem) override { return FView->GetFocusLoadingPortItem(AItem); }
  bool GetFocusDischargingPortItem(TtmrCargoViewItem& AItem) override {
    return FView->GetFocusDischargingPortItem(AItem);
  }
  void ShowLoadingPortBox(int AItemID) override { FView->ShowFocusLoadingPortBox(AItemID); }
  void ShowDischargingPortBox(int AItemID) override { FView->ShowFocusDischargingPortBox(AItemID); }

 private:
  template <class F>
  void Call(bool& IsSuccess, F AOperation) {
    IsSuccess = false;
    if (FPresenter) AOperation();
  }
  TtmNotifyCargoItemEvent Tool(TtmeWorkbookTool AKind) {
    return [this, AKind](const TtmrCargoViewItem& AItem) {
      TtmrWorkbookToolArgs args;
      args.CargoItem = AItem;
      FForm->OpenTool(AKind, args);
    };
  }

  TtmWorkbookForm* FForm;
  TtmCargoView* FView;
  std::unique_ptr<TtmCargoPresenter> FPresenter;
};

}  // namespace

std::unique_ptr<ItmCargoSection> TtmCreateCargoSection(TtmWorkbookForm* AForm, QWidget* AParent) {
  return std::make_unique<TCargoSection>(AForm, AParent);
}
