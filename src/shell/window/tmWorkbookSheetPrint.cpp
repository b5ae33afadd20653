#include "shell/window/tmWorkbookSheetPrint.h"

#include "print/template/SheetPrint.h"
#include "shell/tmProgressBar.h"

int TtmShellPrintProgress::ShowModal(TtmePrintProgressKind AKind, QWidget* AOwner, int AMax, const TWork& AWork) {
  return FProgressBar.ShowModal(ProgressType(AKind), AWork, AOwner, AMax, 0);
}

void TtmShellPrintProgress::IncreaseProgress() { FProgressBar.IncreaseProgress(); }

void TtmShellPrintProgress::CompleteProgress() { FProgressBar.CompleteProgress(); }

TtmeProgressType TtmShellPrintProgress::ProgressType(TtmePrintProgressKind AKind) {
  return AKind == TtmePrintProgressKind::tmePpkPrintWorkbook ? TtmeProgressType::tmePrgrPrintWorkbook
                                                             : TtmeProgressType::tmePrgrExportWorkbook;
}

TtmWorkbookSheetPrint::TtmWorkbookSheetPrint(TtmProgressBar& AProgressBar, TtmPTD* APTD,
                                             std::function<QString()> AGetRootDir,
                                             std::function<QString()> AGetDefaultDataDir)
    : FProgress(AProgressBar), FPortTable(APTD) {
  TtmrSheetPrintLinks links;
  links.Progress = &FProgress;
  links.PTD = &FPortTable;
  links.GetRootDir = std::move(AGetRootDir);
  links.GetDefaultDataDir = std::move(AGetDefaultDataDir);
  FForm = std::make_unique<TtmSheetPrintForm>(links);
}

TtmWorkbookSheetPrint::~TtmWorkbookSheetPrint() = default;

int TtmWorkbookSheetPrint::ExportToExcel(TtmDMWorkbook* AWorkbook, TtmePrintViewMode APrintMode,
                                         QWidget* ABaseWindow) {
  return FForm->ExportToExcel(AWorkbook, APrintMode, ABaseWindow);
}

int TtmWorkbookSheetPrint::ExportToPDF(TtmDMWorkbook* AWorkbook, TtmePrintViewMode APrintMode, QWidget* ABaseWindow) {
  return FForm->ExportToPDF(AWorkbook, APrintMode, ABaseWindow);
}

bool TtmWorkbookSheetPrint::ExportToPDFFiles(TtmDMWorkbook* AWorkbook, const QString& APortraitPath, QWidget* AOwner,
                                             const QString& ALandscapePath) {
  return FForm->ExportToPDFFiles(AWorkbook, APortraitPath, AOwner, ALandscapePath);
}
