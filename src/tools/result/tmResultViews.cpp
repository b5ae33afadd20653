/*
 * Shows a result set as rows of text in stacked tables, once for a sheet and once for a workbook.
 * Each frame builds a list at construction that ties a table row to a member of the view set and a
 * format. The owner fills the view's set and currency format and then calls Refresh; this passes
 * to UpdateFrame, which writes every listed cell as text and reloads the tables. The frames keep
 * no figures of their own but read them from their view each time.
 */
#include "tools/result/tmResultViews.h"

#include "common/runtime/tmLog.h"
#include "tools/frame/tmToolIcons.h"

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
  // The tables have fixed sizes and stand outside any layout, so each top follows from the heights
  // before it. Two tables of height 108 start at 6 and at 6 + 108 + 8 = 122. The order of the
  // arguments is the order on screen.
  int top = kResultTop;
  for (TtmResultTable* table : ATables) {
    table->move(kResultMargin, top);
    top += table->FullHeight() + kResultGap;
  }
}

// The two tables of result ratios both windows show: "General" (under its
// caption) and "Expense Rate".
TtmResultTable* NewGeneralTable(QWidget* AParent, const QString& ACaption) {
  // AddRatioRows addresses these titles by position, from 0 for "Profit Rate" to 4 for "Unit
  // Profit". A title added or moved here needs the same change there, or values appear beside the
  // wrong title.
  auto* table = new TtmResultTable(AParent, ACaption,
                                   {QStringLiteral("Profit Rate"), QStringLiteral("Daily Revenue"),
                                    QStringLiteral("Daily Expense"), QStringLiteral("Daily Profit"),
                                    QStringLiteral("Unit Profit")});
  table->setObjectName(QStringLiteral("GeneralTable"));
  return table;
}

TtmResultTable* NewExpenseRateTable(QWidget* AParent) {
  // The positions of these titles are fixed in AddRatioRows as well, where all five are written as
  // percentages.
  auto* table = new TtmResultTable(AParent, QStringLiteral("Expense Rate"),
                                   {QStringLiteral("Bunker Expense Rate"), QStringLiteral("Port Charge Rate"),
                                    QStringLiteral("Dem/Des Rate"), QStringLiteral("Hire Rate"),
                                    QStringLiteral("Others Rate")});
  table->setObjectName(QStringLiteral("ExpenseRateTable"));
  return table;
}

// The rows of those two tables; the sets name the daily profit differently.
template <typename T>
void AddRatioRows(std::vector<TtmrResultRow<T>>& ARows, TtmResultTable* AGeneral, TtmResultTable* ARates,
                  const TtmrViewSet T::*ADailyProfit) {
  using F = TtmeResultFormat;
  // Appends, so rows already in the list stay. The member pointers are taken from T, which lets
  // one list serve both view sets as long as they share these field names; the daily profit alone
  // comes in as a parameter, since it is DailyProfitLoss in one set and DailyProfit in the other.
  ARows.insert(ARows.end(), {{AGeneral, 0, &T::ProfitRate, F::Percent},
                             {AGeneral, 1, &T::DailyRevenue, F::Currency},
                             {AGeneral, 2, &T::DailyExpense, F::Currency},
                             {AGeneral, 3, ADailyProfit, F::Currency},
                             {AGeneral, 4, &T::UnitProfit, F::Currency},
                             {ARates, 0, &T::BunkerExpenseRate, F::Percent},
                             {ARates, 1, &T::PortChargeRate, F::Percent},
                             {ARates, 2, &T::DemDesRate, F::Percent},
                             {ARates, 3, &T::HireRate, F::Percent},
                             {ARates, 4, &T::OthersRate, F::Percent}});
}

template <typename T>
void FillRows(const std::vector<TtmrResultRow<T>>& ARows, const T& ASet, const QString& ACurrencyFormat) {
  // Only the stored texts change here; the caller has to reload the tables afterwards. An empty
  // cell writes an empty text, so a figure from an earlier refresh does not linger.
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
  // The base runs first, so the sequence number in the log line is the one that holds after its
  // refresh.
  TtmResultPlusCustomView::Refresh();
  TtmLog::Debug("Refresh ResultPlusView (%d)", {RefreshSequence()}, QStringLiteral("TtmResultPlusView"));
  FFrame->UpdateFrame();
}

TtmResultPlusFrame::TtmResultPlusFrame(TtmResultPlusView* AView)
    : QWidget(AView),
      GeneralTable(NewGeneralTable(this, QStringLiteral("General"))),
      ExpenseRateTable(NewExpenseRateTable(this)),
      FView(AView) {
  setObjectName(QStringLiteral("ResultPlusFrame"));
  AddRatioRows(FRows, GeneralTable, ExpenseRateTable, &TtmrResultViewSet::DailyProfitLoss);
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
      GeneralTable(NewGeneralTable(this, QStringLiteral("Result Plus - General"))),
      ExpenseRateTable(NewExpenseRateTable(this)),
      PrintButton(new QToolButton(this)),
      FView(AView) {
  setObjectName(QStringLiteral("WorkbookResultFrame"));
  ResultsTable->setObjectName(QStringLiteral("ResultsTable"));
  // Row 12 counts from 0 and is the thirteenth title, "Profit / Loss". The index has to move along
  // when a title is put in before it.
  ResultsTable->SetBold(12, true);
  using S = TtmrWorkBookResultViewSet;
  using F = TtmeResultFormat;
  // This assignment replaces the whole list, so it must come before AddRatioRows appends to it.
  // The row numbers follow the order of the titles given to ResultsTable above. Days use the
  // currency format like the money rows: with ",0.00" a duration of 12.5 reads "12.50".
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
           {ResultsTable, 12, &S::ProfitLoss, F::Currency}};
  AddRatioRows(FRows, GeneralTable, ExpenseRateTable, &S::DailyProfit);
  StackTables({ResultsTable, GeneralTable, ExpenseRateTable});
  PrintButton->setObjectName(QStringLiteral("PrintButton"));
  PrintButton->setIcon(TtmToolIcons::Printer(PrintButton->palette()));
  PrintButton->setToolTip(QStringLiteral("Print"));
  PrintButton->setFixedSize(22, 22);
  connect(PrintButton, &QToolButton::clicked, this, [this] {
    // The callback is looked up at the click, so it may be set on the view after the frame is
    // made. While it is empty, a click does nothing.
    if (FView->OnPrintClick) FView->OnPrintClick(PrintButton);
  });
}

void TtmWorkbookResultFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Bottom right, in line with the tables' right edge.
  const int right = ResultsTable->geometry().right();
  // The button is in no layout and is placed anew at each resize. QRect::right() is the last pixel
  // inside, hence the + 1: a table at 8 with width 262 ends at 269, and the button of 22 starts at
  // 248 and also ends at 269. In a frame 535 high its top is 535 - 6 - 22 = 507.
  PrintButton->move(right - PrintButton->width() + 1, height() - kResultTop - PrintButton->height());
}

void TtmWorkbookResultFrame::UpdateFrame() {
  FillRows(FRows, FView->ViewSet, FView->CurrencyFormat);
  ResultsTable->Reload();
  GeneralTable->Reload();
  ExpenseRateTable->Reload();
}
