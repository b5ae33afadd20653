#pragma once

// The sheet print form: made once when the program starts and never shown, it
// holds the sheet print view and exports a workbook's active sheet.
// - ExportToExcel / ExportToPDF ask for the file ("Sheet_Portrait_yymmdd" or
//   "Sheet_Landscape_yymmdd" in the workbook root folder, numbered " (1)", " (2)"
//   ... while the name is taken; the overwrite question for a chosen file that
//   exists), then read the active sheet and write the file behind the progress
//   window (one step). They answer 1 when it was written, 3 when it failed (the
//   reason stays in the error record for the caller to show) and 0 when the
//   dialog was cancelled (nothing read). Excel remembers the chosen file's
//   extension ("LastExportedExcelFormat") and the facade opens the workbook
//   once; a written PDF is opened once.
// - ExportToPDFFiles writes the portrait PDF and, only when that succeeded, the
//   landscape one, without dialog or progress window; it opens neither and
//   answers the last export's result. AOwner is not used.
// Reading the sheet leaves the workbook's changed state as it was. The save
// dialogs and the progress window go through the modal backend.

#include "print/template/tmSheetPrintView.h"
#include "print/tmPrintProgress.h"
#include "ui/tmForm.h"

#include <QString>

#include <functional>

class ItmPortViewTable;
class TtmDMWorkbook;

// What the form works with; any may be missing.
struct TtmrSheetPrintLinks {
  // The progress window; none: the export runs straight through.
  ItmPrintProgress* Progress = nullptr;
  // The program's port table, naming the printed ports.
  ItmPortViewTable* PTD = nullptr;
  // The workbook root folder ("TMDRootDir"); where it names no folder, the
  // default workbook folder.
  std::function<QString()> GetRootDir;
  std::function<QString()> GetDefaultDataDir;
};

class TtmSheetPrintForm : public TtmPrintForm {
  Q_OBJECT
 public:
  explicit TtmSheetPrintForm(const TtmrSheetPrintLinks& ALinks = {}, QWidget* AParent = nullptr);
  ~TtmSheetPrintForm() override;

  TtmSheetPrintView& View() const { return *FView; }
  const TtmrSheetPrintLinks& Links() const { return FLinks; }

  int ExportToExcel(TtmDMWorkbook* AWorkbook, TtmePrintViewMode APrintMode, QWidget* ABaseWindow);
  int ExportToPDF(TtmDMWorkbook* AWorkbook, TtmePrintViewMode APrintMode, QWidget* ABaseWindow);
  bool ExportToPDFFiles(TtmDMWorkbook* AWorkbook, const QString& APortraitPath, QWidget* AOwner,
                        const QString& ALandscapePath);

  // The name the dialogs start from: "Sheet_Portrait_" or "Sheet_Landscape_"
  // and today as yymmdd.
  static QString BaseFileName(TtmePrintViewMode APrintMode);

 private:
  int Export(TtmDMWorkbook* AWorkbook, TtmePrintViewMode APrintMode, QWidget* ABaseWindow, bool AIsPDF);
  // Asks for the file; empty when the dialog was cancelled.
  QString AskFileName(TtmePrintViewMode APrintMode, QWidget* AOwner, bool AIsPDF);
  QString InitialFolder() const;
  // Fills the view from the workbook's active sheet (A); False with the
  // reason in the error record.
  bool LoadActiveSheet(TtmDMWorkbook* AWorkbook, TtmePrintViewMode APrintMode);
  void LoadSheetSets(TtmDMWorkbook& AWorkbook);
  void LoadOtherExpenses(TtmDMWorkbook& AWorkbook);

  TtmrSheetPrintLinks FLinks;
  TtmStraightPrintProgress FStraightProgress;
  TtmSheetPrintView* FView;
};
