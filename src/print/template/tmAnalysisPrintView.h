#pragma once

// The analysis print's view and frame.
// - TtmAnalysisPrintView keeps the tables to print (TtmAnalysisPrintCustomView)
//   and whether the approval block shows (ShowSignBlock, False until the
//   form's Preview sets it), and owns the frame. ShowPreview logs "Refresh
//   AnalysisprintView (n)" with the refresh's sequence number, fills the frame
//   and shows the modal preview; it answers False with the reason in the
//   error record, and then shows no preview. Refresh runs it.
// - TtmAnalysisPrintFrame (a TtmTemplatePrintFrame) holds one print facade
//   (Excel and PDF names "EstimationAnalysisReport", no orientation menu)
//   with the template "Template_Analysis.json" beside the program. The fill:
//   the approval titles, vessel, voyage and author; then for the default,
//   freight, hire and quantity types (tag suffixes none, "_F", "_H", "_Q") the
//   interval at "$Interval" + suffix with two decimals (empty as 0.00) and
//   each row of the type's table at its tags' row plus the row's index, with
//   the workbook's decimals. The template has no tags of the default type:
//   its interval lands in the hidden column A. No row is deleted; the rows of
//   a table that received no row keep their formats and print empty.
//   Margins top 6400, bottom 12700, left and right 9500, header and footer
//   6350 thousandths of a millimetre.
// UI thread only.

#include "print/template/tmAnalysisPrintCustomView.h"
#include "print/template/tmTemplatePrintFrame.h"

class TtmAnalysisPrintFrame;

class TtmAnalysisPrintView : public TtmAnalysisPrintCustomView {
  Q_OBJECT
 public:
  explicit TtmAnalysisPrintView(QWidget* AParent = nullptr);
  ~TtmAnalysisPrintView() override;

  bool ShowSignBlock = false;
  TtmAnalysisPrintFrame& Frame() const { return *FFrame; }

  bool ShowPreview();
  void Refresh() override;

 private:
  TtmAnalysisPrintFrame* FFrame;
};

class TtmAnalysisPrintFrame : public TtmTemplatePrintFrame {
  Q_OBJECT
 public:
  explicit TtmAnalysisPrintFrame(TtmAnalysisPrintView& AView);

 protected:
  void WriteValues() override;
  bool ShowSignBlock() const override { return FView.ShowSignBlock; }

 private:
  void WriteTable(TtmeAnalysisType AType, const QString& ASuffix);

  TtmAnalysisPrintView& FView;
};
