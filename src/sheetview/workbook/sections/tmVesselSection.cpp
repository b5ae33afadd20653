#include "sheetview/workbook/sections/tmVesselSection.h"

#include "sheetview/vessel/tmVesselParticularPresenter.h"
#include "sheetview/vessel/tmVesselParticularView.h"
#include "sheetview/workbook/sections/tmSectionAdapter.h"
#include "sheetview/workbook/tmWorkbookForm.h"

namespace {

class TVesselSection : public ItmVesselSection {
 public:
  TVesselSection(TtmWorkbookForm* AForm, QWidget* AParent)
      : FForm(AForm), FView(new TtmSelfSizedView<TtmVesselParticularView>(AParent)) {
    FView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    FView->setObjectName(QStringLiteral("VesselParticularView"));
    // The shared vessel list and the name cell's drop-down list of the window
    // (either may be missing).
    FView->SetVLS(AForm->Links().VLS);
    FView->VesselInfoView()->SetVesselList(AForm->Links().VesselDropDownList);
    FView->VesselInfoView()->SetParentForListBox(AParent);
    TtmWireSectionFocusAndKeys(FView, AForm);
    FView->SetOnChangeInfoViewSet([this](TtmrVesselInfoViewSet ASet) {
      if (FPresenter) FPresenter->ChangeInfoViewSet(ASet);
      FForm->VesselInfoChanged(ASet);
    });
    // A name typed into the name cell: a fresh info set holding only it.
    FView->SetOnInputVesselName([this](TtmrViewSet AName) {
      if (!FPresenter) return;
      TtmrVesselInfoViewSet set;
      set.Init();
      set.VesselName = AName;
      set.VesselName.IsChanged = true;
      FPresenter->ChangeInfoViewSet(set);
      FForm->VesselNameInput(AName.GetString());
    });
    FView->SetOnChangeSpeedMode([this](TtmViewData AMode) {
      if (FPresenter) FPresenter->ChangeSpeedMode(AMode);
      FForm->Refocus();
    });
    FView->SetOnChangeSpeedViewSet([this](TtmrVesselSpeedViewSet ASet) {
      if (FPresenter) FPresenter->ChangeSpeedViewSet(ASet);
    });
    FView->SetOnChangeFoViewSet([this](TtmrVesselFoConsViewSet ASet) {
      if (FPresenter) FPresenter->ChangeFoViewSet(ASet);
    });
    FView->SetOnChangeDoViewSet([this](TtmrVesselDoConsViewSet ASet) {
      if (FPresenter) FPresenter->ChangeDoViewSet(ASet);
    });
    FView->VesselInfoView()->OnClearVessel = [this](QObject*) {
      if (FPresenter) FPresenter->ClearVessel();
      FForm->VesselCleared();
    };
  }

  TtmGridView* View() const override { return FView; }
  TtmGridView* DoConsView() const override { return FView->VesselDoConsView(); }
  void FocusFirstCell() override { FView->InitFocus(); }
  void ChangeInfoViewSet(const TtmrVesselInfoViewSet& AItem) override {
    if (FPresenter) FPresenter->ChangeInfoViewSet(AItem);
  }
  void CreatePresenter(TtmDMWorkbook* AWorkbook) override {
    FPresenter = std::make_unique<TtmVesselParticularPresenter>(FView, AWorkbook);
  }
  void FreePresenter() override { FPresenter.reset(); }
  void UpdateView() override {
    if (FPresenter) FPresenter->Refresh();
  }
  void ApplyFormats(const QString& ACurrencyFormat, const QString& AEditFormat, int ADecimalPlace) override {
    FView->SetFormats(ACurrencyFormat, AEditFormat, ADecimalPlace);
    FView->Refresh();
  }
  void ScrollChanged(bool& AUseWheelEvent) override { FView->ScrollChanged(AUseWheelEvent); }
  void SetToolTips(TtmToolTips* AToolTips) override { FView->SetToolTips(AToolTips); }

 private:
  TtmWorkbookForm* FForm;
  TtmVesselParticularView* FView;
  std::unique_ptr<TtmVesselParticularPresenter> FPresenter;
};

}  // namespace

std::unique_ptr<ItmVesselSection> TtmCreateVesselSection(TtmWorkbookForm* AForm, QWidget* AParent) {
  return std::make_unique<TVesselSection>(AForm, AParent);
}
