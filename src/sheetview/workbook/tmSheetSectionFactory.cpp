// The program's section factory: the result, operation expense and bunker
// expense views with their presenters, and the vessel particular, cargo and
// port rotation sections (sections/), all wired to the window.

#include "sheetview/statistics/tmBunkerExpensePresenter.h"
#include "sheetview/statistics/tmBunkerExpenseView.h"
#include "sheetview/statistics/tmOperationExpenseView.h"
#include "sheetview/statistics/tmResultView.h"
#include "sheetview/statistics/tmStatisticsPresenters.h"
#include "sheetview/workbook/sections/tmCargoSection.h"
#include "sheetview/workbook/sections/tmPortSection.h"
#include "sheetview/workbook/sections/tmVesselSection.h"
#include "sheetview/workbook/tmSheetSections.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "ui/tips/tmToolTips.h"
#include "ui/viewitems/core/tmRegistry.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

namespace {

// A statistics view and its presenter; the view's change event goes to the
// presenter, its focus and bound keys to the window.
template <class TView, class TPresenter>
class TStatisticsSection : public ItmSheetSection {
 public:
  TStatisticsSection(TtmWorkbookForm* AForm, QWidget* AParent) : FView(new TView(AParent)) {
    FView->OnFocus = [AForm](TtmGridView* ASender) { AForm->SectionFocus(ASender); };
    TtmGridView* view = FView;
    FView->SetOnBoundKey([AForm, view](int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) {
      AForm->SectionBoundKey(view, Key, AItemIndex, ARecordIndex, Shift);
    });
    FView->OnChangeDataSet = [this](auto ASet) {
      if (FPresenter) FPresenter->ChangeDataSet(ASet);
    };
  }
  TtmGridView* View() const override { return FView; }
  TView* TypedView() const { return FView; }
  void CreatePresenter(TtmDMWorkbook* AWorkbook) override {
    FPresenter = std::make_unique<TPresenter>(FView, AWorkbook->SheetViewModel());
  }
  void FreePresenter() override { FPresenter.reset(); }
  void UpdateView() override {
    if (FPresenter) FPresenter->UpdateView();
  }
  void ApplyFormats(const QString& ACurrencyFormat, const QString& AEditFormat, int ADecimalPlace) override {
    FView->SetFormats(ACurrencyFormat, AEditFormat, ADecimalPlace);
    FView->RefreshCurrencyFormat();
  }
  void ScrollChanged(bool& AUseWheelEvent) override { FView->ScrollChanged(AUseWheelEvent); }
  void SetToolTips(TtmToolTips* AToolTips) override { FView->SetToolTips(AToolTips); }

 protected:
  TView* FView;
  std::unique_ptr<TPresenter> FPresenter;
};

class TBunkerExpenseSection : public TStatisticsSection<TtmBunkerExpenseView, TtmBunkerExpensePresenter> {
 public:
  TBunkerExpenseSection(TtmWorkbookForm* AForm, QWidget* AParent) : TStatisticsSection(AForm, AParent) {
    FView->setObjectName(QStringLiteral("BunkerExpenseView"));
  }
  void CreatePresenter(TtmDMWorkbook* AWorkbook) override {
    TStatisticsSection::CreatePresenter(AWorkbook);
    FPresenter->Registry = &FRegistry;
  }

 private:
  TtmRegistry FRegistry;
};

// A tool opened at the clicked button's icon.
TtmButtonIconClickEvent ToolAtIcon(TtmWorkbookForm* AForm, TtmeWorkbookTool AKind) {
  return [AForm, AKind](QObject*, const QPoint& AIconPosition) {
    TtmrWorkbookToolArgs args;
    args.IconPosition = AIconPosition;
    AForm->OpenTool(AKind, args);
  };
}

}  // namespace

TtmrSheetSections TtmSheetSectionFactory::CreateSections(TtmWorkbookForm* AForm, QWidget* AParent) {
  TtmrSheetSections sections;
  sections.VesselParticular = TtmCreateVesselSection(AForm, AParent);
  sections.Cargo = TtmCreateCargoSection(AForm, AParent);
  sections.PortRotation = TtmCreatePortSection(AForm, AParent);

  auto operation =
      std::make_unique<TStatisticsSection<TtmOperationExpenseView, TtmOperationExpensePresenter>>(AForm, AParent);
  TtmOperationExpenseView* operationView = operation->TypedView();
  operationView->OnBrokerageExpenseClick = ToolAtIcon(AForm, TtmeWorkbookTool::Brokerage);
  operationView->OnCEVClick = ToolAtIcon(AForm, TtmeWorkbookTool::CEV);
  operationView->OnOtherExpenseClick = ToolAtIcon(AForm, TtmeWorkbookTool::OtherExpense);
  operationView->OnBunkerExpenseDetailClick = ToolAtIcon(AForm, TtmeWorkbookTool::BunkerExpenseDetail);
  sections.OperationExpense = std::move(operation);

  sections.BunkerExpense = std::make_unique<TBunkerExpenseSection>(AForm, AParent);

  auto result = std::make_unique<TStatisticsSection<TtmResultView, TtmResultPresenter>>(AForm, AParent);
  result->TypedView()->OnCBaseClick = ToolAtIcon(AForm, TtmeWorkbookTool::FreightAveragePerDailyCBase);
  sections.Result = std::move(result);
  return sections;
}
