#include "print/template/tmWorkbookResultPrintView.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "common/text/tmUtils.h"
#include "ui/tmViewUtils.h"

#include <QVBoxLayout>

#include <exception>
#include <utility>

namespace {

const QString kResultPrintViewSource = QStringLiteral("TtmWorkbookResultPrintView");
const QString kResultPrintTemplate = QStringLiteral("Template_WorkbookResult.json");
const QString kResultPrintFileName = QStringLiteral("WorkbookResultReport");

// Page margins of the workbook result print, thousandths of a millimetre.
constexpr int kResultPrintMarginTop = 6400;
constexpr int kResultPrintMarginBottom = 12700;
constexpr int kResultPrintMarginSide = 9500;
constexpr int kResultPrintMarginHeader = 6350;
constexpr int kResultPrintMarginFooter = 6350;

// Unlocks the facade's document when a fill step ends, also by an exception.
struct ResultPrintUpdate {
  explicit ResultPrintUpdate(TtmSpreadSheet& ASheet) : Sheet(ASheet) { Sheet.BeginUpdate(); }
  ~ResultPrintUpdate() { Sheet.EndUpdate(); }
  ResultPrintUpdate(const ResultPrintUpdate&) = delete;
  ResultPrintUpdate& operator=(const ResultPrintUpdate&) = delete;
  TtmSpreadSheet& Sheet;
};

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
  try {
    return FFrame->UpdateFrame(false);
  } catch (const std::exception& e) {
    ReportFailureReplacing(kResultPrintViewSource, QString::fromLocal8Bit(e.what()));
  } catch (...) {
    ReportFailureReplacing(kResultPrintViewSource, QStringLiteral("The workbook result could not be printed."));
  }
  return false;
}

void TtmWorkbookResultPrintView::Refresh() { ShowPreview(); }

// --- The frame -----------------------------------------------------------------------

TtmWorkbookResultPrintFrame::TtmWorkbookResultPrintFrame(TtmWorkbookResultPrintView& AView)
    : QWidget(&AView), FView(AView) {
  FSpreadSheet.SetShowOrientationButton(false);
  TtmExportFileOptions& options = FSpreadSheet.ExportFileOptions();
  options.ExcelOptions.DefaultExcelFileName = kResultPrintFileName;
  options.PDFOptions.DefaultPDFFileName = kResultPrintFileName;
  FTemplate.SetSpreadSheet(&FSpreadSheet);
  FTemplate.SetTemplatePath(TtmUtils::GetPrintTemplateDirectoryFile(kResultPrintTemplate));
}

bool TtmWorkbookResultPrintFrame::UpdateFrame(bool ARefresh) {
  if (!Fill()) return false;
  if (ARefresh) FSpreadSheet.Refresh();
  else FSpreadSheet.Preview();
  return true;
}

bool TtmWorkbookResultPrintFrame::Fill() {
  FLostWrites = 0;
  {
    ResultPrintUpdate update(FSpreadSheet);
    if (!FTemplate.LoadXLSTemplete()) return false;
  }
  {
    ResultPrintUpdate update(FSpreadSheet);
    WriteValues();
  }
  {
    ResultPrintUpdate update(FSpreadSheet);
    if (FView.ShowSignBlock) {
      Write(QStringLiteral("$S_Start"), QString());
      Write(QStringLiteral("$S_End"), QString());
    } else {
      FTemplate.ClearSignBlock();
    }
    // No tag text reaches the paper.
    FTemplate.ClearUnusedTags();
  }
  SetPage();
  return true;
}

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

void TtmWorkbookResultPrintFrame::SetPage() {
  FSpreadSheet.SheetTable().SetColumnWidth(0, 0);
  TtmPageSetup& setup = FSpreadSheet.PageSetup();
  setup.SetMarginTop(kResultPrintMarginTop);
  setup.SetMarginBottom(kResultPrintMarginBottom);
  setup.SetMarginLeft(kResultPrintMarginSide);
  setup.SetMarginRight(kResultPrintMarginSide);
  setup.SetMarginHeader(kResultPrintMarginHeader);
  setup.SetMarginFooter(kResultPrintMarginFooter);
}

void TtmWorkbookResultPrintFrame::Write(const QString& ATag, const QString& AText) {
  const QPoint at = FTemplate.GetValue(ATag);
  if (TtmViewUtils::SetSpreadSheetCellValue(&FSpreadSheet.SheetTable(), at.y(), at.x(), AText)) return;
  ++FLostWrites;
  TtmLog::Warn(QStringLiteral("No cell for %1 (row %2) in %3").arg(ATag).arg(at.y() + 1).arg(FTemplate.TemplatePath()),
               QStringLiteral("TtmWorkbookResultPrintFrame"));
}
