#pragma once

// The estimation analyzer: the modal window "Estimation Analyzer" over the
// active sheet (tmAnalysisView.h shows it). Three tables show how the voyage
// result moves when the freight, the daily hire or the quantity moves in
// steps of the interval, around the sheet's own value or its break-even
// value; the Interactive tab solves one of freight, quantity, hire and profit
// from the other three.
//
// It works on two view models of the workbook's data module, the analysis and
// the interactive calculator view models: both are activated when the window
// opens (when either refuses, its error is shown and the answer is Abort, 3)
// and both are deactivated without commit when it closes, so the analyzer
// never changes the sheet or its undo history. "Close" answers 11, Escape and
// the close box Cancel (2). A failed deactivation is shown; the answer stays.
//
// The last tab is kept in the registry value "AnalysisPageIndex" under the
// product's key; a stored index outside 0 to 3 opens the Freight tab. The
// hint image opens the analyzer's help page through the page opener; the
// print button previews the analysis print through the shell and is disabled
// where the shell has none. Client area 780 x 377, centred over the workbook
// window, the interval box focused.

#include "tools/frame/tmToolFrame.h"

class ItmPageOpener;
class ItmToolShell;
class TtmAnalysisView;
class TtmAnalysisViewModel;
class TtmDMWorkbook;
class TtmInteractiveCalculatorViewModel;

// The modal result of the analyzer's "Close" button.
inline constexpr int mrAnalysisClose = 11;

class TtmAnalysisForm : public TtmToolForm {
  Q_OBJECT
 public:
  static constexpr const char* kPageIndexName = "AnalysisPageIndex";

  TtmAnalysisForm(QWidget* AOwner, ItmToolShell* AShell = nullptr, ItmPageOpener* APages = nullptr);

  int ShowModal(TtmDMWorkbook* AWorkbook, QWidget* AWorkbookForm);
  using TtmToolForm::ShowModal;

  TtmAnalysisView* tmAnalysisView;

 protected:
  void InitFocus() override;

 private:
  // The observers: the tables and intervals, and the interactive figures, into the view.
  void LoadTables();
  void LoadInteractive();
  void PrintClick();
  void HintClick();

  ItmToolShell* FShell;
  ItmPageOpener* FPages;
  TtmDMWorkbook* FWorkbook = nullptr;
  TtmAnalysisViewModel* FAnalysis = nullptr;
  TtmInteractiveCalculatorViewModel* FInteractive = nullptr;
};
