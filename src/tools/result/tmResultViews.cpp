#include "tools/result/tmResultViews.h"

#include "common/runtime/tmLog.h"

#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kResultMargin = 8;
constexpr int kResultTop = 6;
constexpr int kResultGap = 8;

// The frame fills its view.
void FillView(QWidget* AView, QWidget* AFrame) {
  auto* layout = new QVBoxLayout(AView);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(AFrame);
}

// The tables one under another from the top, at the left margin.
void StackTables(std::initializer_list<TtmResultTable*> ATables) {
  int top = kResultTop;
  for (TtmResultTable* table : ATables) {
    table->move(kResultMargin, top);
    top += table->FullHeight() + kResultGap;
  }
}

template <typename T>
void FillRows(const std::vector<TtmrResultRow<T>>& ARows, const T& ASet, const QString& ACurrencyFormat) {
  for (const TtmrResultRow<T>& row : ARows)
    row.Table->SetValue(row.Row, tmResultValueText((ASet.*row.Cell).Data, row.Format, ACurrencyFormat));
}

}  // namespace

// --- Result Plus ------------------------------------------------------------------

TtmResultPlusCustomView::TtmResultPlusCustomView(QWidget* AParent) : TtmView(AParent) { ViewSet.Init(); }

TtmResultPlusView::TtmResultPlusView(QWidget* AParent) : TtmResultPlusCustomView(AParent) {
  setObjectName(QStringLiteral("ResultPlusView"));
  FFrame = new TtmResultPlusFrame(this);
  FillView(this, FFrame);
}

void TtmResultPlusView::Refresh() {
  TtmResultPlusCustomView::Refresh();
  TtmLog::Debug("Refresh ResultPlusView (%d)", {RefreshSequence()}, QStringLiteral("TtmResultPlusView"));
  FFrame->UpdateFrame();
}

TtmResultPlusFrame::TtmResultPlusFrame(TtmResultPlusView* AView)
    : QWidget(AView),
      GeneralTable(new TtmResultTable(this, QStringLiteral("General"),
                                      {QStringLiteral("Profit Rate"), QStringLiteral("Daily Revenue"),
                                       QStringLiteral("Daily Expense"), QStringLiteral("Daily Profit"),
                                       QStringLiteral("Unit Profit")})),
      ExpenseRateTable(new TtmResultTable(this, QStringLiteral("Expense Rate"),
                                          {QStringLiteral("Bunker Expense Rate"), QStringLiteral("Port Charge Rate"),
                                           QStringLiteral("Dem/Des Rate"), QStringLiteral("Hire Rate"),
                                           QStringLiteral("Others Rate")})),
      FView(AView) {
  setObjectName(QStringLiteral("ResultPlusFrame"));
  GeneralTable->setObjectName(QStringLiteral("GeneralTable"));
  ExpenseRateTable->setObjectName(QStringLiteral("ExpenseRateTable"));
  using S = TtmrResultViewSet;
  using F = TtmeResultFormat;
  FRows = {{GeneralTable, 0, &S::ProfitRate, F::Percent},
           {GeneralTable, 1, &S::DailyRevenue, F::Currency},
           {GeneralTable, 2, &S::DailyExpense, F::Currency},
           {GeneralTable, 3, &S::DailyProfitLoss, F::Currency},
           {GeneralTable, 4, &S::UnitProfit, F::Currency},
           {ExpenseRateTable, 0, &S::BunkerExpenseRate, F::Percent},
           {ExpenseRateTable, 1, &S::PortChargeRate, F::Percent},
           {ExpenseRateTable, 2, &S::DemDesRate, F::Percent},
           {ExpenseRateTable, 3, &S::HireRate, F::Percent},
           {ExpenseRateTable, 4, &S::OthersRate, F::Percent}};
  StackTables({GeneralTable, ExpenseRateTable});
}

void TtmResultPlusFrame::UpdateFrame() {
  FillRows(FRows, FView->ViewSet, FView->CurrencyFormat);
  GeneralTable->Reload();
  ExpenseRateTable->Reload();
}

// --- Workbook Result --------------------------------------------------------------

TtmWorkbookResultCustomView::TtmWorkbookResultCustomView(QWidget* AParent) : TtmView(AParent) { ViewSet.Init(); }

TtmWorkbookResultView::TtmWorkbookResultView(QWidget* AParent) : TtmWorkbookResultCustomView(AParent) {
  setObjectName(QStringLiteral("WorkbookResultView"));
  FFrame = new TtmWorkbookResultFrame(this);
  FillView(this, FFrame);
}

void TtmWorkbookResultView::Refresh() {
  TtmWorkbookResultCustomView::Refresh();
  TtmLog::Debug("Refresh WorkbookResultView (%d)", {RefreshSequence()}, QStringLiteral("TtmWorkbookResultView"));
  FFrame->UpdateFrame();
}

TtmWorkbookResultFrame::TtmWorkbookResultFrame(TtmWorkbookResultView* AView)
    : QWidget(AView),
      ResultsTable(new TtmResultTable(
          this, QStringLiteral("Results"),
          {QStringLiteral("Used Voyages"), QStringLiteral("Positions"), QStringLiteral("Duration"),
           QStringLiteral("Sea Days"), QStringLiteral("Port Days"), QStringLiteral("Bunker Expense"),
           QStringLiteral("Net Hire"), QStringLiteral("C/Base"), QStringLiteral("Revenue"),
           QStringLiteral("OP. Expense"), QStringLiteral("OP. Profit"), QStringLiteral("Hire"),
           QStringLiteral("Profit / Loss")})),
      GeneralTable(new TtmResultTable(this, QStringLiteral("Result Plus - General"),
                                      {QStringLiteral("Profit Rate"), QStringLiteral("Daily Revenue"),
                                       QStringLiteral("Daily Expense"), QStringLiteral("Daily Profit"),
                                       QStringLiteral("Unit Profit")})),
      ExpenseRateTable(new TtmResultTable(this, QStringLiteral("Expense Rate"),
                                          {QStringLiteral("Bunker Expense Rate"), QStringLiteral("Port Charge Rate"),
                                           QStringLiteral("Dem/Des Rate"), QStringLiteral("Hire Rate"),
                                           QStringLiteral("Others Rate")})),
      PrintButton(new QToolButton(this)),
      FView(AView) {
  setObjectName(QStringLiteral("WorkbookResultFrame"));
  ResultsTable->setObjectName(QStringLiteral("ResultsTable"));
  GeneralTable->setObjectName(QStringLiteral("GeneralTable"));
  ExpenseRateTable->setObjectName(QStringLiteral("ExpenseRateTable"));
  ResultsTable->SetBold(12, true);
  using S = TtmrWorkBookResultViewSet;
  using F = TtmeResultFormat;
  FRows = {{ResultsTable, 0, &S::UsedVoyages, F::Count},
           {ResultsTable, 1, &S::Positions, F::Count},
           {ResultsTable, 2, &S::Duration, F::Currency},
           {ResultsTable, 3, &S::SeaDays, F::Currency},
           {ResultsTable, 4, &S::PortDays, F::Currency},
           {ResultsTable, 5, &S::BunkerExpense, F::Currency},
           {ResultsTable, 6, &S::NetHire, F::Currency},
           {ResultsTable, 7, &S::CBase, F::Currency},
           {ResultsTable, 8, &S::Revenue, F::Currency},
           {ResultsTable, 9, &S::OPExpense, F::Currency},
           {ResultsTable, 10, &S::OPProfit, F::Currency},
           {ResultsTable, 11, &S::Hire, F::Currency},
           {ResultsTable, 12, &S::ProfitLoss, F::Currency},
           {GeneralTable, 0, &S::ProfitRate, F::Percent},
           {GeneralTable, 1, &S::DailyRevenue, F::Currency},
           {GeneralTable, 2, &S::DailyExpense, F::Currency},
           {GeneralTable, 3, &S::DailyProfit, F::Currency},
           {GeneralTable, 4, &S::UnitProfit, F::Currency},
           {ExpenseRateTable, 0, &S::BunkerExpenseRate, F::Percent},
           {ExpenseRateTable, 1, &S::PortChargeRate, F::Percent},
           {ExpenseRateTable, 2, &S::DemDesRate, F::Percent},
           {ExpenseRateTable, 3, &S::HireRate, F::Percent},
           {ExpenseRateTable, 4, &S::OthersRate, F::Percent}};
  StackTables({ResultsTable, GeneralTable, ExpenseRateTable});
  PrintButton->setObjectName(QStringLiteral("PrintButton"));
  PrintButton->setText(QStringLiteral("\u2399"));
  PrintButton->setToolTip(QStringLiteral("Print"));
  PrintButton->setFixedSize(22, 22);
  connect(PrintButton, &QToolButton::clicked, this, [this] {
    if (FView->OnPrintClick) FView->OnPrintClick(PrintButton);
  });
}

void TtmWorkbookResultFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Bottom right, in line with the tables' right edge.
  const int right = ResultsTable->geometry().right();
  PrintButton->move(right - PrintButton->width() + 1, height() - kResultTop - PrintButton->height());
}

void TtmWorkbookResultFrame::UpdateFrame() {
  FillRows(FRows, FView->ViewSet, FView->CurrencyFormat);
  ResultsTable->Reload();
  GeneralTable->Reload();
  ExpenseRateTable->Reload();
}
