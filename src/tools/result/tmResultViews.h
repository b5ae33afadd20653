#pragma once

// The views of the two result windows. Each holds its view set and the
// workbook's formats and hosts a frame of fixed title/value tables; Refresh
// counts, logs its debug line and repaints the frame (formats first, then
// values).
//
//   Result Plus: "General" (profit rate, daily revenue, expense and profit,
//     unit profit) and "Expense Rate" (the shares of bunker, port charges,
//     demurrage/despatch, hire and others), from the sheet's result set.
//   Workbook Result: "Results" (voyages and positions as counts, the days and
//     money totals, "Profit / Loss" in bold), "Result Plus - General" and
//     "Expense Rate" over all used sheets, and the print button below.

#include "tools/result/tmResultTable.h"
#include "ui/tmView.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "ui/viewitems/sheet/tmWorkbookViewType.h"

#include <functional>
#include <vector>

class QToolButton;
class TtmResultPlusFrame;
class TtmWorkbookResultFrame;

// One row of a result frame: its table, its row there, the cell and the format.
template <typename T>
struct TtmrResultRow {
  TtmResultTable* Table;
  int Row;
  const TtmrViewSet T::*Cell;
  TtmeResultFormat Format;
};

class TtmResultPlusCustomView : public TtmView {
  Q_OBJECT
 public:
  explicit TtmResultPlusCustomView(QWidget* AParent = nullptr);

  TtmrResultViewSet ViewSet;
  int DecimalPlace = 2;
  QString CurrencyFormat = QStringLiteral(",0.00");
};

class TtmResultPlusView : public TtmResultPlusCustomView {
  Q_OBJECT
 public:
  explicit TtmResultPlusView(QWidget* AParent = nullptr);
  void Refresh() override;
  TtmResultPlusFrame* Frame() const { return FFrame; }

 private:
  TtmResultPlusFrame* FFrame;
};

class TtmResultPlusFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TtmResultPlusFrame(TtmResultPlusView* AView);
  void UpdateFrame();

  TtmResultTable* GeneralTable;
  TtmResultTable* ExpenseRateTable;

 private:
  TtmResultPlusView* FView;
  std::vector<TtmrResultRow<TtmrResultViewSet>> FRows;
};

class TtmWorkbookResultCustomView : public TtmView {
  Q_OBJECT
 public:
  explicit TtmWorkbookResultCustomView(QWidget* AParent = nullptr);

  TtmrWorkBookResultViewSet ViewSet;
  int DecimalPlace = 2;
  QString CurrencyFormat = QStringLiteral(",0.00");
  std::function<void(QObject* ASender)> OnPrintClick;
};

class TtmWorkbookResultView : public TtmWorkbookResultCustomView {
  Q_OBJECT
 public:
  explicit TtmWorkbookResultView(QWidget* AParent = nullptr);
  void Refresh() override;
  TtmWorkbookResultFrame* Frame() const { return FFrame; }

 private:
  TtmWorkbookResultFrame* FFrame;
};

class TtmWorkbookResultFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TtmWorkbookResultFrame(TtmWorkbookResultView* AView);
  void UpdateFrame();

  TtmResultTable* ResultsTable;
  TtmResultTable* GeneralTable;
  TtmResultTable* ExpenseRateTable;
  QToolButton* PrintButton;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  TtmWorkbookResultView* FView;
  std::vector<TtmrResultRow<TtmrWorkBookResultViewSet>> FRows;
};
