#pragma once

// "Remark" (TtmRemarkForm, 577 x 467): the editor of the active sheet's
// remark, made by the workbook window for one use and freed by it. A memo
// with a vertical scroll bar fills the top 428 pixels, a full-width "OK"
// button 39 pixels high the bottom.
//
// ShowModal puts the sheet's remark into the memo and shows the window
// modally, centred over the workbook window. OK pushes one undo point labelled
// with the caption and writes the memo's text, without leading and trailing
// blanks and line breaks, as the sheet's remark; Escape and the close box
// give Cancel (2) and change nothing.

#include "tools/frame/tmToolFrame.h"

class QPushButton;
class TmvcxMemo;

class TtmRemarkForm : public TtmToolForm {
  Q_OBJECT
 public:
  static constexpr QSize kClientSize{577, 467};
  static constexpr int kMemoHeight = 428;

  explicit TtmRemarkForm(QWidget* AOwner);

  int ShowModal(TtmDMWorkbook* AWorkbook, QWidget* AWorkbookForm);
  using TtmToolForm::ShowModal;

  TmvcxMemo* cxmRemark;
  QPushButton* cxbOK;

 protected:
  void InitFocus() override;
};
