#pragma once

// The freight simulator: the modal window "Freight Simulator" in which the
// user states the profit the voyage should make (per day or in total), marks
// cargo lines whose freight is fixed, types freights and chooses whether the
// freights are spread by distance ("Distance Rate") or not ("Normal Rate");
// the freight simulator view model recalculates the other freights and the
// profits after each change (tmFreightSimulatorView.h shows them).
//
// A modal tool of the tool window frame over the freight simulator view
// model: a refused activation (fewer than two ports, no distances fetched,
// cargo ports off the port rotation, no cargo line left) shows its message
// once and gives Abort (3). "Apply" asks "Do you really want to apply
// simulated freights to the sheet?"; Yes gives OK (1): one undo point
// "Freight Simulator" and the simulated freights go into the sheet. "Close",
// Escape and the close box give Cancel (2) and change nothing. A failed
// finish gives Abort (3) with its message.
//
// The window takes the view's size, which follows the number of cargo lines
// shown, and stays centred over the workbook window.

#include "tools/frame/tmToolFrame.h"

class TtmDMWorkbook;
class TtmFreightSimulatorView;

class TtmFreightSimulatorForm : public TtmToolForm {
  Q_OBJECT
 public:
  explicit TtmFreightSimulatorForm(QWidget* AOwner);

  int ShowModal(TtmDMWorkbook* AWorkbook, QWidget* AWorkbookForm);
  using TtmToolForm::ShowModal;

  // The observer: the lines and the set into the view, then the view's refresh.
  void RefreshView();

  TtmFreightSimulatorView* tmFreightSimulatorView;

 protected:
  void InitFocus() override;

 private:
  void ApplyClick();
  // The resize rule: the client area takes the view's size, centred again.
  void ViewResized(QSize ASize);

  TtmDMWorkbook* FWorkbook = nullptr;
  QPointer<QWidget> FWorkbookForm;
};
