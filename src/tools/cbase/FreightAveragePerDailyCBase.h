#pragma once

// The "Freight Average Per Daily C/Base" calculator: the user types a daily
// C/Base and reads the average freight that goes with it. Opened from the C/Base
// cell of the sheet's result section, just above and left of the clicked point
// (its outer top at the point's Y minus its height minus 1, its left at the
// point's X minus 1). Client area 343 x 36, the small tool-window border.
//
// It works on the C/Base simulator view model, which starts from the sheet's
// own C/Base and recalculates the freight average after every change; there is
// no separate view: the form holds the two editors. Every keystroke in the
// C/Base editor is written to the view model, and the observer shows the new
// freight average. The window never writes into the sheet: it has no OK, so
// it always closes with Cancel (Escape or the close box) and the view model is
// deactivated without commit.

#include "tools/frame/tmToolFrame.h"

class QLabel;
class TtmCbaseSimulatorViewModel;
class TtmDMWorkbook;

class TtmFreightAveragePerDailyCBaseForm : public TtmToolForm {
  Q_OBJECT
 public:
  explicit TtmFreightAveragePerDailyCBaseForm(QWidget* AOwner);

  // The modal result: Cancel (2) when it was shown and closed; Cancel with the
  // error shown when the view model refused to activate; Abort (3) when the
  // final deactivation failed.
  int ShowModal(TtmDMWorkbook* AWorkbook, const QPoint& APoint);
  using TtmToolForm::ShowModal;

  QLabel* lblCBase;
  TtmToolCurrencyEdit* mvcxceCBase;
  QLabel* lblFreightAverage;
  TtmToolCurrencyEdit* mvcxceFreightAverage;

 protected:
  void InitFocus() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The observer: the current freight average into its editor.
  void RefreshFreightAverage();
  // A text change of the C/Base editor: the typed C/Base to the view model.
  void mvcxceCBasePropertiesChange();

  TtmDMWorkbook* FWorkbook = nullptr;
  TtmCbaseSimulatorViewModel* FViewModel = nullptr;
  QPoint FPoint;
};
