#include "shell/window/tmWorkbookSheetPrint.h"

#include "print/preview/PrintPreview.h"
#include "print/preview/WorkbookPrint.h"
#include "print/template/SheetPrint.h"
#include "print/tmPrintExportFolder.h"
#include "sheetview/tabs/tmSheetTabCustomView.h"
#include "shell/tmProgressBar.h"

namespace {

// The sheet tabs of a workbook window as the chooser reads them.
class SheetPrintTabs : public ItmPrintSheetTabs {
 public:
  explicit SheetPrintTabs(TtmSheetTabCustomView* ATabs) : FTabs(ATabs) {}
  void UpdateItems() override {
    if (FTabs) FTabs->UpdateItems();
  }
  int ItemCount() const override { return FTabs ? FTabs->ItemCount() : 0; }
  bool GetItem(int ATabIndex, TtmrSheetViewSet& AItem) override { return FTabs && FTabs->GetItem(ATabIndex, AItem); }

 private:
  TtmSheetTabCustomView* FTabs;
};

}  // namespace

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
  // The Excel command of every print preview starts where the sheet export does.
  TtmPrintExportFolder::Install({links.GetRootDir, links.GetDefaultDataDir});
  FForm = std::make_unique<TtmSheetPrintForm>(links);
  TtmrPrintPreviewLinks previewLinks;
  previewLinks.Progress = &FProgress;
  previewLinks.PTD = &FPortTable;
  FPreviewForm = std::make_unique<TtmPrintPreviewForm>(previewLinks);
}

TtmWorkbookSheetPrint::~TtmWorkbookSheetPrint() { TtmPrintExportFolder::Install({}); }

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

int TtmWorkbookSheetPrint::PrintPreview(TtmDMWorkbook* AWorkbook, const QStringList& ASheetUIDs, QWidget* AOwner,
                                       TtmePrintViewMode APrintMode) {
  return FPreviewForm->ShowModal(AWorkbook, ASheetUIDs, AOwner, APrintMode);
}

int TtmWorkbookSheetPrint::ChooseSheets(TtmDMWorkbook* AWorkbook, TtmSheetTabCustomView* ASheetTabView, QWidget* AOwner,
                                       QStringList& ASheetUIDs) {
  SheetPrintTabs tabs(ASheetTabView);
  TtmWorkbookPrintForm chooser(AOwner);
  return chooser.ShowModal(AWorkbook, &tabs, AOwner, ASheetUIDs);
}
