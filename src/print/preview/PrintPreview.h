#pragma once

// The print preview window: made once when the program starts and reused for
// every print run. A run turns the listed sheets of a workbook into report
// pages, in list order, and shows them together.
// - ShowModal prepares the pages behind the print progress window ("Print
//   Workbook", one step per UID) and then shows the window modally with the
//   caption "Preview - " + the workbook's name, centred on the owner: 1222 x
//   999 at the first showing and the size the user left later, as far as the
//   screen's work area holds it. It answers 3 when the preparation did not
//   complete (nothing shown), else the window's modal result.
// - The preparation deactivates the active sheet without saving (a refusal
//   ends the run with nothing changed), then activates each listed sheet in
//   turn, loads it into the view inside an update bracket, appends its pages
//   and deactivates it again; the first refusal or exception stops the run.
//   In every case the sheet active before is made active again.
// - A UID that names no sheet adds no pages and the run goes on.
// - Page Up / Page Down and the mouse wheel go to the view; Esc and "Close"
//   close the window; "&Print" prints and closes it when the pages went out.
// The workbook's changed flag is the callers' to keep.

#include "print/preview/tmPrintPreviewView.h"
#include "print/tmPrintProgress.h"
#include "ui/tmForm.h"

#include <QPointer>
#include <QStringList>

class ItmPortViewTable;
class TtmDMWorkbook;
class TtmSheetViewModel;

struct TtmrPrintPreviewLinks {
  // The progress window; none: the preparation runs straight through.
  ItmPrintProgress* Progress = nullptr;
  // The program's port table, naming the printed ports.
  ItmPortViewTable* PTD = nullptr;
};

class TtmPrintPreviewForm : public TtmSubForm {
  Q_OBJECT
 public:
  explicit TtmPrintPreviewForm(const TtmrPrintPreviewLinks& ALinks = {}, QWidget* AParent = nullptr);
  ~TtmPrintPreviewForm() override;

  using TtmSubForm::ShowModal;
  int ShowModal(TtmDMWorkbook* AWorkbook, const QStringList& ASheetUIDs, QWidget* AOwner,
                TtmePrintViewMode APrintMode);

  TtmPrintPreviewView& View() const { return *FView; }
  ItmPrintProgress& Progress();

 protected:
  // The sheet view model's activation and deactivation, one place for both.
  virtual bool ActivateSheet(TtmSheetViewModel& ASheet);
  virtual bool DeactivateSheet(TtmSheetViewModel& ASheet);

  void keyPressEvent(QKeyEvent* AEvent) override;
  void wheelEvent(QWheelEvent* AEvent) override;
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void RunPreparation(int& AModalResult);
  bool PrepareSheets(int& AModalResult);
  bool AddSheetPages(int AIndex);
  void LoadSheetIntoView();
  // Sizes the window and centres it on the owner (on the screen without one),
  // wholly inside the screen's work area.
  void PlaceWindow();

  TtmrPrintPreviewLinks FLinks;
  TtmStraightPrintProgress FStraightProgress;
  TtmPrintPreviewView* FView;
  TtmDMWorkbook* FWorkbook = nullptr;
  QStringList FSheetUIDs;
  TtmePrintViewMode FPrintMode = TtmePrintViewMode::tmePmPortrait;
  QPointer<QWidget> FOwner;
  bool FPlacedBefore = false;
};
