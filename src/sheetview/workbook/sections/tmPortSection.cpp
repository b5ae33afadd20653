#include "sheetview/workbook/sections/tmPortSection.h"

#include "sheetview/port/tmPortRotationPresenter.h"
#include "sheetview/port/tmPortRotationView.h"
#include "sheetview/workbook/sections/tmSectionAdapter.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "viewmodel/sheet/tmSheetPortRotationHandler.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

namespace {

// The window keeps the rotation between 6 and 22 lines.
constexpr int kMinPortItems = 6;
constexpr int kMaxPortItems = 22;

class TPortSection : public ItmPortSection {
 public:
  TPortSection(TtmWorkbookForm* AForm, QWidget* AParent)
      : FForm(AForm), FView(new TtmSelfSizedView<TtmPortRotationView>(AParent)) {
    FView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    FView->setObjectName(QStringLiteral("PortRotationView"));
    FView->MinItemCount = kMinPortItems;
    FView->MaxItemCount = kMaxPortItems;
    // The window's port table (none: the cells show the names the sheet
    // holds and the list box stays empty).
    FView->SetPTD(AForm->Links().PortListTable, AForm->Links().PortViewTable);
    FView->SetParentForListBox(AParent);
    TtmWireSectionFocusAndKeys(FView, AForm);
    TtmWireSectionRowOperations(FView, AForm, &TtmWorkbookForm::PortRowOperation);
    FView->OnChangeItem = [AForm](TtmrPortViewItem AItem) { AForm->PortChangeItem(AItem); };
    FView->OnChangeDataSet = [this](TtmrPortResultViewSet ASet) {
      if (FPresenter) FPresenter->ChangeDataSet(ASet);
      FForm->Refocus();
    };
    FView->OnFindPortClick = [AForm](const TtmrPortViewItem& AItem) { AForm->PortFindPort(AItem); };
    FView->OnPortInfoClick = [AForm](const TtmrPortViewItem& AItem) { AForm->ShowPortInfo(AItem.Port); };
    FView->OnLDRateClick = Tool(TtmeWorkbookTool::LaytimeCalculator);
    FView->OnPortChargeClick = Tool(TtmeWorkbookTool::PortCharge);
    FView->OnCanalCalcClick = Tool(TtmeWorkbookTool::PortCharge);
    FView->OnLoadingDischargingCargoClick = Tool(TtmeWorkbookTool::LoadingDischargingCargo);
    FView->OnResize = [this] { FForm->PortViewResized(FView->height()); };
  }

  TtmGridView* View() const override { return FView; }
  void CreatePresenter(TtmDMWorkbook* AWorkbook) override {
    FWorkbook = AWorkbook;
    FPresenter = std::make_unique<TtmPortRotationPresenter>(FView, AWorkbook, FForm->Links().Options,
                                                            FView->PortViewTable());
  }
  void FreePresenter() override {
    FPresenter.reset();
    FWorkbook = nullptr;
  }
  void UpdateView() override {
    if (FPresenter) FPresenter->UpdateView();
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
  void ChangeItem(const TtmrPortViewItem& AItem) override {
    if (FPresenter) FPresenter->ChangeItem(AItem);
  }
  TtmrPortResultViewSet GetPortDataSet() override {
    if (!FWorkbook) {
      TtmrPortResultViewSet empty;
      empty.Init();
      return empty;
    }
    return FWorkbook->SheetViewModel()->GetPortDataSet();
  }
  void SetPortDataSet(const TtmrPortResultViewSet& ASet) override {
    if (!FWorkbook) return;
    TtmSheetViewModel* model = FWorkbook->SheetViewModel();
    if (!model->BeginUpdate()) return;
    model->PortHandler()->SetResultSet(ASet);
    model->EndUpdate(true);
  }
  bool GetFocusPortItem(TtmrPortViewItem& AItem) override { return FView->GetFocusPortItem(AItem); }
  void ShowFocusPortBox(int AItemID) override { FView->ShowFocusPortBox(AItemID); }

 private:
  template <class F>
  void Call(bool& IsSuccess, F AOperation) {
    IsSuccess = false;
    if (FPresenter) AOperation();
  }
  TtmNotifyPortItemEvent Tool(TtmeWorkbookTool AKind) {
    return [this, AKind](const TtmrPortViewItem& AItem) {
      TtmrWorkbookToolArgs args;
      args.PortItem = AItem;
      FForm->OpenTool(AKind, args);
    };
  }

  TtmWorkbookForm* FForm;
  TtmPortRotationView* FView;
  TtmDMWorkbook* FWorkbook = nullptr;
  std::unique_ptr<TtmPortRotationPresenter> FPresenter;
};

}  // namespace

std::unique_ptr<ItmPortSection> TtmCreatePortSection(TtmWorkbookForm* AForm, QWidget* AParent) {
  return std::make_unique<TPortSection>(AForm, AParent);
}
