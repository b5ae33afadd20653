#include "print/template/tmWorkbookResultPrintView.h"

#include "common/runtime/tmLog.h"

#include <QVBoxLayout>

#include <utility>

namespace {

const QString kResultPrintViewSource = QStringLiteral("TtmWorkbookResultPrintView");

}  // namespace

// --- The view ----------------------------------------------------------------------

TtmWorkbookResultPrintView::TtmWorkbookResultPrintView(QWidget* AParent)
    : TtmWorkbookResultPrintCustomView(AParent), FFrame(new TtmWorkbookResultPrintFrame(*this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FFrame);
}

TtmWorkbookResultPrintView::~TtmWorkbookResultPrintView() = default;

bool TtmWorkbookResultPrintView::ShowPreview() {
  TtmWorkbookResultPrintCustomView::Refresh();
  TtmLog::Debug(QStringLiteral("Refresh WorkbookResultPrintView (%1)").arg(RefreshSequence()), kResultPrintViewSource);
  return FFrame->ShowPreview();
}

void TtmWorkbookResultPrintView::Refresh() { ShowPreview(); }

// --- The frame -----------------------------------------------------------------------

TtmWorkbookResultPrintFrame::TtmWorkbookResultPrintFrame(TtmWorkbookResultPrintView& AView)
    : TtmTemplatePrintFrame(&AView, QStringLiteral("Template_WorkbookResult.json"),
                            QStringLiteral("WorkbookResultReport"), QStringLiteral("TtmWorkbookResultPrintFrame")),
      FView(AView) {}

void TtmWorkbookResultPrintFrame::WriteValues() {
  const TtmrWorkBookResultViewSet& set = FView.ViewSet;
  const int d = FView.DecimalPlace;
  const auto number = [d](const TtmrViewSet& ACell) { return ACell.GetFloatText(d, true); };
  const auto rate = [&number](const TtmrViewSet& ACell) { return number(ACell) + QStringLiteral(" %"); };

  Write(QStringLiteral("$VesselName"), set.MV.GetString());
  Write(QStringLiteral("$VoyageName"), set.Voyage.GetString());
  Write(QStringLiteral("$Department"), FView.PersonalInfoSet.Department.GetString());
  Write(QStringLiteral("$Name"), FView.PersonalInfoSet.Name.GetString());
  const TtmrApprovalInfoViewSet& approval = FView.ApprovalInfoSet;
  Write(QStringLiteral("$Approval1"), approval.Approval1.GetString());
  Write(QStringLiteral("$Approval2"), approval.Approval2.GetString());
  Write(QStringLiteral("$Approval3"), approval.Approval3.GetString());
  Write(QStringLiteral("$Approval4"), approval.Approval4.GetString());
  Write(QStringLiteral("$UsedVoyages"), set.UsedVoyages.GetString() + QStringLiteral(" EA"));
  Write(QStringLiteral("$Positions"), set.Positions.GetString() + QStringLiteral(" EA"));

  const std::pair<const char*, const TtmrViewSet*> numbers[] = {
      {"$Duration", &set.Duration},         {"$SeaDays", &set.SeaDays},
      {"$PortDays", &set.PortDays},         {"$BunkerExpense", &set.BunkerExpense},
      {"$NetHire", &set.NetHire},           {"$C/Base", &set.CBase},
      {"$Revenue", &set.Revenue},           {"$OP.Expense", &set.OPExpense},
      {"$OP.Profit", &set.OPProfit},        {"$Hire", &set.Hire},
      {"$Profit/Loss", &set.ProfitLoss},    {"$DailyRevenue", &set.DailyRevenue},
      {"$DailyExpense", &set.DailyExpense}, {"$DailyProfit", &set.DailyProfit},
      {"$UnitProfit", &set.UnitProfit}};
  for (const auto& [tag, cell] : numbers) Write(QLatin1String(tag), number(*cell));

  const std::pair<const char*, const TtmrViewSet*> rates[] = {
      {"$ProfitRate", &set.ProfitRate},       {"$BunkerExpenseRate", &set.BunkerExpenseRate},
      {"$PortChargeRate", &set.PortChargeRate}, {"$Dem/DesRate", &set.DemDesRate},
      {"$HireRateRate", &set.HireRate},       {"$OthersRate", &set.OthersRate}};
  for (const auto& [tag, cell] : rates) Write(QLatin1String(tag), rate(*cell));
}
