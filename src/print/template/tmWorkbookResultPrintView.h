#pragma once

// The workbook result print's view and frame.
// - TtmWorkbookResultPrintView keeps the result to print
//   (TtmWorkbookResultPrintCustomView) and whether the approval block shows
//   (ShowSignBlock, False until the form's Preview sets it), and owns the
//   frame. ShowPreview logs "Refresh WorkbookResultPrintView (n)" with the
//   refresh's sequence number, fills the frame and shows the modal preview;
//   it answers False with the reason in the error record (tmeEcSystemError,
//   tmeElError), also for an exception, and then shows no preview. Refresh
//   runs it.
// - TtmWorkbookResultPrintFrame (a TtmTemplatePrintFrame) holds one print
//   facade (Excel and PDF names "WorkbookResultReport", no orientation menu)
//   with the template "Template_WorkbookResult.json" beside the program.
//   UpdateFrame fills the facade's document: the template loaded afresh, the
//   values at their tags
//   (the numbers with thousands separators and the workbook's decimals, an
//   empty figure as 0; the counts followed by " EA", the rates by " %"), the
//   approval block emptied of its marks or cleared, the tags no value reached
//   emptied, column A hidden and the page (margins top 6400, bottom 12700,
//   left and right 9500, header and footer 6350, thousandths of a
//   millimetre; the facade's orientation). Then it rebuilds the open preview
//   or opens the preview.
// UI thread only.

#include "print/template/tmTemplatePrintFrame.h"
#include "print/template/tmWorkbookResultPrintCustomView.h"

class TtmWorkbookResultPrintFrame;

class TtmWorkbookResultPrintView : public TtmWorkbookResultPrintCustomView {
  Q_OBJECT
 public:
  explicit TtmWorkbookResultPrintView(QWidget* AParent = nullptr);
  ~TtmWorkbookResultPrintView() override;

  bool ShowSignBlock = false;
  TtmWorkbookResultPrintFrame& Frame() const { return *FFrame; }

  bool ShowPreview();
  void Refresh() override;

 private:
  TtmWorkbookResultPrintFrame* FFrame;
};

class TtmWorkbookResultPrintFrame : public TtmTemplatePrintFrame {
  Q_OBJECT
 public:
  explicit TtmWorkbookResultPrintFrame(TtmWorkbookResultPrintView& AView);

 protected:
  void WriteValues() override;
  bool ShowSignBlock() const override { return FView.ShowSignBlock; }

 private:
  TtmWorkbookResultPrintView& FView;
};
