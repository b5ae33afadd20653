#pragma once

// The program's sheet print: the sheet print form and the print preview
// window, made once when the program starts (in this order) and kept for the run, with the shell's parts it works with (the
// service module's progress window, the library's port table, the workbook
// root folder, which it also installs as the start of every print preview's
// Excel dialog), as the workbook windows' sheet print link. Also the progress
// window as the print forms see it.

#include "print/tmPrintProgress.h"
#include "sheetview/tmShellIntf.h"
#include "sheetview/workbook/tmWorkbookPortTable.h"

#include <functional>
#include <memory>

class TtmProgressBar;
class TtmPTD;
class TtmPrintPreviewForm;
class TtmSheetPrintForm;
enum class TtmeProgressType;

// The print forms' progress window over the service module's progress
// component: an export shows "Export Workbook", printing "Print Workbook";
// no step interval.
class TtmShellPrintProgress : public ItmPrintProgress {
 public:
  explicit TtmShellPrintProgress(TtmProgressBar& AProgressBar) : FProgressBar(AProgressBar) {}

  int ShowModal(TtmePrintProgressKind AKind, QWidget* AOwner, int AMax, const TWork& AWork) override;
  void IncreaseProgress() override;
  void CompleteProgress() override;

  static TtmeProgressType ProgressType(TtmePrintProgressKind AKind);

 private:
  TtmProgressBar& FProgressBar;
};

class TtmWorkbookSheetPrint : public ItmSheetPrintLink {
 public:
  // The folders: the stored root folder and the default workbook folder.
  TtmWorkbookSheetPrint(TtmProgressBar& AProgressBar, TtmPTD* APTD, std::function<QString()> AGetRootDir,
                        std::function<QString()> AGetDefaultDataDir);
  ~TtmWorkbookSheetPrint() override;

  TtmSheetPrintForm& Form() const { return *FForm; }
  TtmPrintPreviewForm& PreviewForm() const { return *FPreviewForm; }

  int ExportToExcel(TtmDMWorkbook* AWorkbook, TtmePrintViewMode APrintMode, QWidget* ABaseWindow) override;
  int ExportToPDF(TtmDMWorkbook* AWorkbook, TtmePrintViewMode APrintMode, QWidget* ABaseWindow) override;
  bool ExportToPDFFiles(TtmDMWorkbook* AWorkbook, const QString& APortraitPath, QWidget* AOwner,
                        const QString& ALandscapePath) override;
  int PrintPreview(TtmDMWorkbook* AWorkbook, const QStringList& ASheetUIDs, QWidget* AOwner,
                   TtmePrintViewMode APrintMode) override;
  // A chooser of its own for each call, over the window's sheet tabs.
  int ChooseSheets(TtmDMWorkbook* AWorkbook, TtmSheetTabCustomView* ASheetTabView, QWidget* AOwner,
                   QStringList& ASheetUIDs) override;

 private:
  TtmShellPrintProgress FProgress;
  TtmWorkbookPortTable FPortTable;
  std::unique_ptr<TtmSheetPrintForm> FForm;
  std::unique_ptr<TtmPrintPreviewForm> FPreviewForm;
};
