/*
 * Fills the analysis template from the data kept in the view and shows the preview. The view's
 * ShowPreview counts the refresh and passes control to the frame, whose WriteValues reads the view
 * back through the reference it was built with. The data must therefore be complete before
 * ShowPreview is called.
 */
#include "print/template/tmAnalysisPrintView.h"

#include "common/runtime/tmLog.h"

#include <QVBoxLayout>

#include <utility>

namespace {

const QString kAnalysisPrintViewSource = QStringLiteral("TtmAnalysisPrintView");
// The interval of every table prints with two decimals.
constexpr int kAnalysisIntervalDigits = 2;

}  // namespace

// --- The view ----------------------------------------------------------------------

TtmAnalysisPrintView::TtmAnalysisPrintView(QWidget* AParent)
    : TtmAnalysisPrintCustomView(AParent), FFrame(new TtmAnalysisPrintFrame(*this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FFrame);
  FFrame->setVisible(true);
}

TtmAnalysisPrintView::~TtmAnalysisPrintView() = default;

bool TtmAnalysisPrintView::ShowPreview() {
  // Called with the base class name on purpose: this class's own Refresh runs ShowPreview, so an
  // unqualified call would recurse without end. It also precedes the log line, which reports the
  // sequence number of this refresh.
  TtmAnalysisPrintCustomView::Refresh();
  TtmLog::Debug(QStringLiteral("Refresh AnalysisprintView (%1)").arg(RefreshSequence()), kAnalysisPrintViewSource);
  return FFrame->ShowPreview();
}

void TtmAnalysisPrintView::Refresh() { ShowPreview(); }

// --- The frame -----------------------------------------------------------------------

TtmAnalysisPrintFrame::TtmAnalysisPrintFrame(TtmAnalysisPrintView& AView)
    : TtmTemplatePrintFrame(&AView, QStringLiteral("Template_Analysis.json"),
                            QStringLiteral("EstimationAnalysisReport"), QStringLiteral("TtmAnalysisPrintFrame")),
      FView(AView) {}

void TtmAnalysisPrintFrame::WriteValues() {
  const TtmrApprovalInfoViewSet& approval = FView.ApprovalInfoSet;
  Write(QStringLiteral("$Approval1"), approval.Approval1.GetString());
  Write(QStringLiteral("$Approval2"), approval.Approval2.GetString());
  Write(QStringLiteral("$Approval3"), approval.Approval3.GetString());
  Write(QStringLiteral("$Approval4"), approval.Approval4.GetString());
  Write(QStringLiteral("$VesselName"), FView.VesselInfoSet.VesselName.GetString());
  Write(QStringLiteral("$VoyageName"), FView.SheetSet.VoyageName.GetString());
  Write(QStringLiteral("$Department"), FView.AuthorSet.Department.GetString());
  Write(QStringLiteral("$Name"), FView.AuthorSet.Name.GetString());
  WriteTable(TtmeAnalysisType::tmeAtDefaultAnalysis, QString());
  WriteTable(TtmeAnalysisType::tmeAtFreight, QStringLiteral("_F"));
  WriteTable(TtmeAnalysisType::tmeAtHire, QStringLiteral("_H"));
  WriteTable(TtmeAnalysisType::tmeAtQuantity, QStringLiteral("_Q"));
}

// The suffix selects the table's set of tags: the third hire row (row 2) writes its revenue at
// "$Revenue_H", two rows below the tag. For the default type GetItem answers False at once, so
// only the interval is written.
void TtmAnalysisPrintFrame::WriteTable(TtmeAnalysisType AType, const QString& ASuffix) {
  Write(QStringLiteral("$Interval") + ASuffix, FView.ViewSet.Step(AType).GetFloatText(kAnalysisIntervalDigits, true));
  const int d = FView.DecimalPlace;
  TtmrAnalysisViewItem item;
  for (int row = 0; FView.GetItem(AType, row, item); ++row) {
    // The pointers lead into the one item that GetItem overwrites on each pass, so the row must be
    // written before the next one is fetched.
    const std::pair<const char*, const TtmViewData*> columns[] = {
        {"$Freight", &item.Freight},     {"$Quantity", &item.Quantity},   {"$Revenue", &item.Revenue},
        {"$DailyHire", &item.DailyHire}, {"$TotalHire", &item.TotalHire}, {"$C/Base", &item.CBase},
        {"$OP.Expense", &item.OperationExpense}, {"$Profit", &item.ProfitLoss}};
    for (const auto& [tag, data] : columns) Write(QLatin1String(tag) + ASuffix, data->GetNumberText(d), row);
  }
}
