#include "print/template/SheetPrint.h"

#include "common/runtime/tmError.h"
#include "common/system/tmFileUtils.h"
#include "common/widgets/tmModalBackend.h"
#include "print/preview/tmPrintSheetLoad.h"
#include "print/tmPrintExportFolder.h"
#include "print/tmPrintSaveDialog.h"
#include "ui/tmViewUtils.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/tools/tmOtherExpenseViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <QDate>
#include <QFileInfo>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace {

const QString kSheetPrintFormSource = QStringLiteral("TtmSheetPrintForm");
// The progress bar of one export: a step, then complete.
constexpr int kSheetPrintProgressMax = 2;

// Makes the program's stay-on-top windows ordinary ones while a dialog is up,
// and puts them back afterwards (last to first).
struct SheetPrintTopMostGuard {
  SheetPrintTopMostGuard() : Windows(TtmViewUtils::GetTopMostWinHandles()) { TtmViewUtils::SetListNoTopMost(Windows); }
  ~SheetPrintTopMostGuard() { TtmViewUtils::SetListTopMost(Windows); }
  SheetPrintTopMostGuard(const SheetPrintTopMostGuard&) = delete;
  SheetPrintTopMostGuard& operator=(const SheetPrintTopMostGuard&) = delete;
  TDynamicHandle Windows;
};

}  // namespace

TtmSheetPrintForm::TtmSheetPrintForm(const TtmrSheetPrintLinks& ALinks, QWidget* AParent)
    : TtmPrintForm(AParent), FLinks(ALinks), FView(new TtmSheetPrintView(this)) {
  setWindowTitle(QStringLiteral("Report"));
  setObjectName(QStringLiteral("SheetPrintForm"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FView);
  FView->SetPTD(FLinks.PTD);
}

TtmSheetPrintForm::~TtmSheetPrintForm() = default;

QString TtmSheetPrintForm::BaseFileName(TtmePrintViewMode APrintMode) {
  const QString layout = APrintMode == TtmePrintViewMode::tmePmLandscape ? QStringLiteral("Sheet_Landscape_")
                                                                           : QStringLiteral("Sheet_Portrait_");
  return layout + QDate::currentDate().toString(QStringLiteral("yyMMdd"));
}

int TtmSheetPrintForm::ExportToExcel(TtmDMWorkbook* AWorkbook, TtmePrintViewMode APrintMode, QWidget* ABaseWindow) {
  return Export(AWorkbook, APrintMode, ABaseWindow, false);
}

int TtmSheetPrintForm::ExportToPDF(TtmDMWorkbook* AWorkbook, TtmePrintViewMode APrintMode, QWidget* ABaseWindow) {
  return Export(AWorkbook, APrintMode, ABaseWindow, true);
}

bool TtmSheetPrintForm::ExportToPDFFiles(TtmDMWorkbook* AWorkbook, const QString& APortraitPath, QWidget* AOwner,
                                         const QString& ALandscapePath) {
  (void)AOwner;
  if (!LoadActiveSheet(AWorkbook, TtmePrintViewMode::tmePmPortrait) || !FView->ExportToPDF(APortraitPath))
    return false;
  return LoadActiveSheet(AWorkbook, TtmePrintViewMode::tmePmLandscape) && FView->ExportToPDF(ALandscapePath);
}

int TtmSheetPrintForm::Export(TtmDMWorkbook* AWorkbook, TtmePrintViewMode APrintMode, QWidget* ABaseWindow,
                              bool AIsPDF) {
  if (ABaseWindow) TtmViewUtils::SetCenterPosition(this, ABaseWindow);
  QString path;
  {
    SheetPrintTopMostGuard topMost;
    path = AskFileName(APrintMode, ABaseWindow ? ABaseWindow : this, AIsPDF);
  }
  if (path.isEmpty()) return 0;
  if (!LoadActiveSheet(AWorkbook, APrintMode)) return 3;
  ItmPrintProgress& progress = FLinks.Progress ? *FLinks.Progress : FStraightProgress;
  const int result = progress.ShowModal(TtmePrintProgressKind::tmePpkExportWorkbook, ABaseWindow,
                                        kSheetPrintProgressMax, [&](int& AModalResult) {
                                          AModalResult = 1;
                                          progress.IncreaseProgress();
                                          const bool written =
                                              AIsPDF ? FView->ExportToPDF(path) : FView->ExportToExcel(path);
                                          if (!written) AModalResult = 3;
                                          progress.CompleteProgress();
                                        });
  if (AIsPDF) {
    // A PDF that was not written is not opened (an older file of that name
    // may still be there).
    if (result == 1) TtmFileUtils::OpenFile(path);
  } else {
    TtmViewUtils::SetLastExportedExcelFormat(QFileInfo(path).suffix());
  }
  return result;
}

QString TtmSheetPrintForm::InitialFolder() const {
  return TtmPrintExportFolder::Choose({FLinks.GetRootDir, FLinks.GetDefaultDataDir});
}

QString TtmSheetPrintForm::AskFileName(TtmePrintViewMode APrintMode, QWidget* AOwner, bool AIsPDF) {
  const QString folder = InitialFolder();
  const QString extension =
      AIsPDF ? QStringLiteral("pdf") : TtmViewUtils::ExcelSaveProposal(QString()).DefaultSuffix;
  const QString proposal =
      QFileInfo(TtmFileUtils::BuildDifferentFilePath(folder, BaseFileName(APrintMode), extension, 0))
          .completeBaseName();
  TtmPrintSaveDialog dialog(AOwner);
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  if (AIsPDF) {
    dialog.setWindowTitle(QStringLiteral("Save to PDF"));
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(proposal + QStringLiteral(".pdf"));
  } else {
    TtmViewUtils::InitExcelSaveDialog(dialog, proposal);
  }
  if (TtmModalBackend::Execute(dialog) != QDialog::Accepted) return {};
  return dialog.FileName();
}

bool TtmSheetPrintForm::LoadActiveSheet(TtmDMWorkbook* AWorkbook, TtmePrintViewMode APrintMode) {
  if (!AWorkbook || !AWorkbook->SheetViewModel() || !AWorkbook->WorkbookViewModel() ||
      !AWorkbook->OtherExpenseViewModel()) {
    ReportFailureReplacing(kSheetPrintFormSource, QStringLiteral("The workbook has no sheet to print."));
    return false;
  }
  // Reading commits nothing; the workbook's changed state stays as it was.
  const bool wasChanged = AWorkbook->GetIsChanged();
  bool loaded = false;
  try {
    FView->Clear();
    FView->PrintOption().PrintMode = APrintMode;
    LoadSheetSets(*AWorkbook);
    LoadOtherExpenses(*AWorkbook);
    loaded = true;
  } catch (const std::exception& e) {
    ReportFailureReplacing(kSheetPrintFormSource, QString::fromLocal8Bit(e.what()));
  } catch (...) {
    ReportFailureReplacing(kSheetPrintFormSource, QStringLiteral("The active sheet could not be read."));
  }
  if (AWorkbook->GetIsChanged() != wasChanged) AWorkbook->SetIsSaved(wasChanged);
  return loaded;
}

void TtmSheetPrintForm::LoadSheetSets(TtmDMWorkbook& AWorkbook) { TmLoadSheetPrintSets(AWorkbook, *FView); }

void TtmSheetPrintForm::LoadOtherExpenses(TtmDMWorkbook& AWorkbook) {
  if (!TmLoadPrintOtherExpenses(AWorkbook, *FView)) {
    const QString reason = GlobalError.GetMessage();
    throw std::runtime_error((reason.isEmpty() ? QStringLiteral("The other expenses could not be read.") : reason)
                                 .toStdString());
  }
}
