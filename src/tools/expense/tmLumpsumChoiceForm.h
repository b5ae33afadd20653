#pragma once

// The two popups of the operation expense section that choose between a lump
// sum and another way of charging: the brokerage dialog (the user brokerage
// rate) and the C.E.V dialog (an amount per 30 days). A popup at a point of
// the tool window frame: no view model, no view, no observer. The dialog
// reads its choice from the sheet view model into plain controls, and only on
// OK pushes an undo point labelled with its caption and writes a fresh view
// set with the chosen cells flagged back through the sheet view model.
//
// The controls, on a background group box: the radio button of the lump sum
// with its editor below, the other radio button (with its editor when the
// other way has a figure), OK (1) and Cancel (2). Checking a radio button
// enables the editor that belongs to it and gives the first focus again;
// Enter in an editor moves the focus to OK, Enter on OK closes with OK.

#include "tools/frame/tmToolFrame.h"

class QGroupBox;
class QLabel;
class QPushButton;

class TtmLumpsumChoiceForm : public TtmToolForm {
  Q_OBJECT
 public:
  TtmcxRadioButton* cxrLumpsum;
  TtmToolCurrencyEdit* mvcxceLumpsum;
  TtmcxRadioButton* cxrOther;
  // The other way's figure; none for the brokerage.
  TtmToolCurrencyEdit* mvcxceOther = nullptr;
  QPushButton* OKButton;
  QPushButton* CancelButton;

 protected:
  TtmLumpsumChoiceForm(QWidget* AOwner, const QString& ACaption, QSize AClientSize, const QString& ALumpsumCaption,
                       const QString& AOtherCaption, int AOtherCap);

  // Loads the choice and the figures with the workbook's formats.
  void Load(const TtmrToolFormats& AFormats, bool AIsLumpsum, const TtmViewData& ALumpsum,
            const TtmViewData& AOther);
  // Shows the dialog at the point; answers the modal result.
  int ShowAt(const QPoint& APoint);
  // The flagged cells of the choice: IsLumpsum always, then the figure of the
  // chosen way.
  void ChosenCells(TtmrViewSet& AIsLumpsum, TtmrViewSet& ALumpsum, TtmrViewSet* AOther) const;

  QGroupBox* FBackground;

  void InitFocus() override;

 private:
  void RadioClick();
};
