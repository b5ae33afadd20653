/*
 * Joins the port rotation view to the workbook window, its presenter and the sheet's view model.
 * Row edits raised by the view go to the form, while changes to the result set go directly to the
 * presenter. The window reads and writes that result set through the view model instead, which is
 * why the section keeps the workbook pointer beside the presenter. CreatePresenter sets both and
 * FreePresenter drops both, so calls made without a workbook do nothing or give an empty result.
 */
#include "sheetview/workbook/sections/tmPortSection.h"

#include "sheetview/port/tmPortRotationPresenter.h"
#include "sheetview/port/tmPortRotationView.h"
#include "sheetview/workbook/sections/tmSectionAdapter.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "viewmodel/sheet/tmSheetPortRotationHandler.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <QAbstractItemView>
#include <QApplication>

namespace {

// The window keeps the rotation between 6 and 22 lines.
constexpr int kMinPortItems = 6;
constexpr int kMaxPortItems = 22;

class TPortSection : public TtmRowSectionAdapter<ItmPortSection, TtmPortRotationView, TtmPortRotationPresenter> {
 public:
  TPortSection(TtmWorkbookForm* AForm, QWidget* AParent)
      : TtmRowSectionAdapter(AForm, AParent, QStringLiteral("PortRotationView"), kMinPortItems, kMaxPortItems,
                             &TtmWorkbookForm::PortRowOperation) {
    FView->OnChangeItem = [AForm](TtmrPortViewItem AItem) { AForm->PortChangeItem(AItem); };
    FView->OnChangeDataSet = [this](TtmrPortResultViewSet ASet) {
      // A choice made in a control that is no grid (the time-zone box, the
      // days or hours) leaves the keyboard in that control: the user's next
      // key (another Down in the box) is meant for it.
      const bool inControl = IsKeyboardInAControl();
      // The focus was tested before this call, so the answer tells where the user was working,
      // whatever the update does to the focus.
      if (FPresenter) FPresenter->ChangeDataSet(ASet);
      if (!inControl) FForm->Refocus();
    };
    FView->OnFindPortClick = [AForm](const TtmrPortViewItem& AItem) { AForm->PortFindPort(AItem); };
    FView->OnPortInfoClick = [AForm](const TtmrPortViewItem& AItem) { AForm->ShowPortInfo(AItem.Port); };
    FView->OnLDRateClick = Tool(TtmeWorkbookTool::LaytimeCalculator);
    FView->OnPortChargeClick = Tool(TtmeWorkbookTool::PortCharge);
    // Opens the same tool as the port charge click, with the same arguments.
    FView->OnCanalCalcClick = Tool(TtmeWorkbookTool::PortCharge);
    FView->OnLoadingDischargingCargoClick = Tool(TtmeWorkbookTool::LoadingDischargingCargo);
    FView->OnResize = [this] { FForm->PortViewResized(FView->height()); };
  }

  void CreatePresenter(TtmDMWorkbook* AWorkbook) override {
    FWorkbook = AWorkbook;
    FPresenter = std::make_unique<TtmPortRotationPresenter>(FView, AWorkbook, FForm->Links().Options,
                                                            FView->PortViewTable());
  }
  // The workbook pointer is cleared along with the presenter, so the data set methods cannot reach
  // a detached workbook.
  void FreePresenter() override {
    FPresenter.reset();
    FWorkbook = nullptr;
  }
  void UpdateView() override {
    if (FPresenter) FPresenter->UpdateView();
  }
  void ChangeItem(const TtmrPortViewItem& AItem) override {
    if (FPresenter) FPresenter->ChangeItem(AItem);
  }
  TtmrPortResultViewSet GetPortDataSet() override {
    if (!FWorkbook) {
      // Without a workbook the caller still gets an initialised set, not an error.
      TtmrPortResultViewSet empty;
      empty.Init();
      return empty;
    }
    return FWorkbook->SheetViewModel()->GetPortDataSet();
  }
  void SetPortDataSet(const TtmrPortResultViewSet& ASet) override {
    if (!FWorkbook) return;
    TtmSheetViewModel* model = FWorkbook->SheetViewModel();
    // When the model refuses the update, nothing is written and EndUpdate is not called; the two
    // calls must stay paired.
    if (!model->BeginUpdate()) return;
    model->PortHandler()->SetResultSet(ASet);
    model->EndUpdate(true);
  }
  bool GetFocusPortItem(TtmrPortViewItem& AItem) override { return FView->GetFocusPortItem(AItem); }
  void ShowFocusPortBox(int AItemID) override { FView->ShowFocusPortBox(AItemID); }

 private:
  TtmNotifyPortItemEvent Tool(TtmeWorkbookTool AKind) {
    return [this, AKind](const TtmrPortViewItem& AItem) {
      TtmrWorkbookToolArgs args;
      args.PortItem = AItem;
      FForm->OpenTool(AKind, args);
    };
  }

  // Whether the keyboard is in a control of the section that is no grid.
  bool IsKeyboardInAControl() const {
    QWidget* focus = QApplication::focusWidget();
    // No focus, or focus outside this view, counts as not in a control, so the data set handler
    // then refocuses the form.
    if (!focus || !FView->isAncestorOf(focus)) return false;
    // Climbs from the focused widget to the view. A cell editor sits inside its grid, so the climb
    // from it meets the item view and gives false; a combo box outside any grid reaches FView and
    // gives true.
    for (QWidget* w = focus; w && w != FView; w = w->parentWidget()) {
      if (qobject_cast<QAbstractItemView*>(w)) return false;
    }
    return true;
  }

  // Not owned; null while no workbook is attached.
  TtmDMWorkbook* FWorkbook = nullptr;
};

}  // namespace

std::unique_ptr<ItmPortSection> TtmCreatePortSection(TtmWorkbookForm* AForm, QWidget* AParent) {
  return std::make_unique<TPortSection>(AForm, AParent);
}
