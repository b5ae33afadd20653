#include "print/template/BunkerSimulatorPrint.h"

#include "viewmodel/tools/bunker/tmBunkerSimulatorViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <QVBoxLayout>

#include <stdexcept>

namespace {

const QString kBunkerPrintFormSource = QStringLiteral("TtmBunkerSimulatorPrintForm");

}  // namespace

TtmBunkerSimulatorPrintForm::TtmBunkerSimulatorPrintForm(ItmPortViewTable* APTD, QWidget* AOwner)
    : TtmPrintForm(AOwner), FView(new TtmBunkerSimulatorPrintView(this)) {
  setWindowTitle(QStringLiteral("Report"));
  setObjectName(QStringLiteral("BunkerSimulatorPrintForm"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FView);
  FView->PTD = APTD;
}

TtmBunkerSimulatorPrintForm::~TtmBunkerSimulatorPrintForm() = default;

bool TtmBunkerSimulatorPrintForm::Preview(TtmDMWorkbook* AWorkbook, TtmePrintViewMode APrintMode) {
  const bool read = ReadForPrint(AWorkbook, kBunkerPrintFormSource,
                                 QStringLiteral("The workbook has no bunker simulation to print."),
                                 [this, APrintMode](TtmDMWorkbook& AModule) {
                                   FView->PrintMode = APrintMode;
                                   Load(AModule);
                                 });
  return read && FView->ShowPreview();
}

void TtmBunkerSimulatorPrintForm::Load(TtmDMWorkbook& AWorkbook) {
  TtmBunkerSimulatorViewModel* simulator = AWorkbook.BunkerSimulatorViewModel();
  TtmSheetCustomViewModel* sheet = simulator ? simulator->GetSheetViewModel() : nullptr;
  TtmWorkbookCustomViewModel* workbook = sheet ? sheet->GetWorkbookViewModel() : nullptr;
  if (!workbook) throw std::runtime_error("The workbook has no bunker simulation to print.");
  FView->BunkerFilterTypes = simulator->GetFilterTypes();
  FView->ShowSignBlock = true;
  FView->Clear();
  FView->DecimalPlace = workbook->GetDecimalPlace();
  FView->ApprovalInfoSet = workbook->GetApprovalInfo();
  FView->SheetSet = sheet->GetSheetViewSet();
  FView->AuthorSet = AWorkbook.GetPersonalInfoViewSet();
  simulator->GetVesselInfoSet(FView->VesselInfoSet);
  LoadSpeedType(*simulator, TtmeSpeedType::tmeStFull);
  LoadSpeedType(*simulator, TtmeSpeedType::tmeStEconomic);
  simulator->GetTotalSet(FView->TotalItemSet);
}

void TtmBunkerSimulatorPrintForm::LoadSpeedType(TtmBunkerSimulatorViewModel& AViewModel, TtmeSpeedType ASpeedType) {
  TtmrVesselSpeedViewSet speed;
  AViewModel.GetVesselSpeedSet(ASpeedType, speed);
  FView->SetVesselSpeedSet(ASpeedType, speed);
  TtmrVesselFoConsViewSet fo;
  AViewModel.GetVesselFoConsSet(ASpeedType, fo);
  FView->SetVesselFoConsSet(ASpeedType, fo);
  TtmrVesselDoConsViewSet dos;
  AViewModel.GetVesselDoConsSet(ASpeedType, dos);
  FView->SetVesselDoConsSet(ASpeedType, dos);
  const int count = AViewModel.GetBunkerSupplyItemCount(ASpeedType);
  for (int i = 0; i < count; ++i) {
    TtmrBunkerSimulatorBunkerSupplyViewItem item;
    AViewModel.GetBunkerSupplyItem(ASpeedType, i, item);
    FView->AddBunkerSupplyItem(ASpeedType, item);
  }
  TtmrBunkerSimulatorBunkerSupplyTotalViewSet total;
  AViewModel.GetBunkerSupplyTotalSet(ASpeedType, total);
  FView->SetBunkerSupplyTotalSet(ASpeedType, total);
  TtmrBunkerSimulatorBunkerPriceViewItemSet prices;
  AViewModel.GetBunkerPriceSet(ASpeedType, prices);
  FView->SetBunkerPriceSet(ASpeedType, prices);
}
