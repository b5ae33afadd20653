#pragma once

// The sheet print's view and frame.
// - TtmSheetPrintView keeps the sheet to print (TtmSheetPrintCustomView), the
//   print options (layout, portrait at first; the approval block, always shown)
//   and the port table that names ports, and owns the frame. ExportToPDF and
//   ExportToExcel fill the frame and write the file; they answer False with
//   the reason in the error record (tmeEcSystemError, tmeElError), also for an
//   exception. Refresh fills the frame and shows the preview.
// - TtmSheetPrintFrame holds one print facade with the portrait template
//   ("template_Sheet_Portrait.json") and the landscape template
//   ("template_Sheet_Landscape.json") beside the program. UpdateFrame fills the
//   facade's document from the view: the template of the layout loaded afresh,
//   the values written at their tags (items at the list tag's row plus the
//   item's index), the other expenses, the reserved rows left empty deleted
//   from the bottom of the sheet up, the approval block, the tags no value
//   reached emptied, column A hidden and the page set (margins top 6400,
//   bottom 12500, header and footer 6350, left and right 9000 in portrait and
//   15000 in landscape, thousandths of a millimetre). Then it rebuilds the
//   open preview or opens the preview. The preview's orientation commands
//   fill the other layout into the open preview.
// - The facade opens no PDF (the form opens what it must); an Excel file is
//   opened once by the facade.
// - The other expenses' overflow row lies below its block: its label counts
//   the items not shown one by one ("And 3Other(s)": 15 items in portrait,
//   where twelve are shown) and its sum adds their costs.
// UI thread only.

#include "print/template/tmSheetPrintCustomView.h"
#include "print/tmSpreadSheet.h"
#include "print/tmSpreadSheetTemplate.h"

#include <QWidget>

#include <functional>

class ItmPortViewTable;
class TtmSheetPrintFrame;

struct TPrintOption {
  TtmePrintViewMode PrintMode = TtmePrintViewMode::tmePmPortrait;
  bool ShowSignBlock = true;
};

class TtmSheetPrintView : public TtmSheetPrintCustomView {
  Q_OBJECT
 public:
  using TNotifyEvent = std::function<void(QObject* ASender)>;

  explicit TtmSheetPrintView(QWidget* AParent = nullptr);
  ~TtmSheetPrintView() override;

  TPrintOption& PrintOption() { return FPrintOption; }
  // Raised before the preview opens and after it closed (sender: the frame).
  TNotifyEvent OnBeforePreview;
  TNotifyEvent OnAfterPreview;
  // The port table that names the ports (short display names); none: ports
  // print as typed.
  ItmPortViewTable* PTD() const { return FPTD; }
  void SetPTD(ItmPortViewTable* AValue) { FPTD = AValue; }
  TtmSheetPrintFrame& Frame() const { return *FFrame; }

  bool ExportToPDF(const QString& APath) override;
  bool ExportToExcel(const QString& APath) override;
  void Refresh() override;

 private:
  bool Export(const QString& APath, bool AIsPDF);

  TPrintOption FPrintOption;
  ItmPortViewTable* FPTD = nullptr;
  TtmSheetPrintFrame* FFrame;
};

class TtmSheetPrintFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TtmSheetPrintFrame(TtmSheetPrintView& AView);

  TtmSpreadSheet& SpreadSheet() { return FSpreadSheet; }
  TtmSpreadSheetTemplate& PortraitTemplate() { return FPortraitTemplate; }
  TtmSpreadSheetTemplate& LandscapeTemplate() { return FLandscapeTemplate; }
  // The template of the last fill.
  const TtmSpreadSheetTemplate& CurrentTemplate() const { return *FTemplate; }

  // Fills the document; with ARefresh rebuilds the open preview, else opens
  // the preview. False (the reason in the error record) when the template
  // could not be loaded.
  bool UpdateFrame(bool ARefresh);
  // The writes of the last fill that found no cell at their place (each is
  // logged): a template that lacks a reserved cell loses them.
  int LostWriteCount() const { return FLostWrites; }

 private:
  bool Fill();
  // C: the values; D: the other expenses; E: the rows that stay empty.
  void WriteValues();
  void WriteVessel();
  void WriteCargoRows();
  void WritePortRows();
  void WriteExpensesAndResult();
  void WriteOtherExpenses();
  void DeleteEmptyRows();
  // Portrait, too few other expenses for the groups from ATag on.
  void ClearOtherGroups(const QString& ATag, bool ADeleteRows);
  void SetPage();
  // The text at the tag's position (plus ARowOffset rows).
  void Write(const QString& ATag, const QString& AText, int ARowOffset = 0);

  TtmSheetPrintView& FView;
  TtmSpreadSheet FSpreadSheet;
  TtmSpreadSheetTemplate FPortraitTemplate;
  TtmSpreadSheetTemplate FLandscapeTemplate;
  TtmSpreadSheetTemplate* FTemplate;
  int FCargoCount = 0;
  int FPortCount = 0;
  int FDecimalPlace = 0;
  int FLostWrites = 0;
};
