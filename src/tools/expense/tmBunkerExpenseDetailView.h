#pragma once

// The view of the bunker expense detail dialog: the sheet's bunker expense by
// fuel and voyage state, display only. Four grids on a group box, IFO and LSFO
// above (five rows: sea ballast and laden, port idle and work, total), MDO and
// LSDO below (four rows: sea total, port idle and work, total). Each grid has
// three bands: the fuel over the title and subtitle columns, "Consumption" and
// "Expense" over one number column each. Equal neighbouring titles merge into
// one cell; the total row's title and subtitle are one grey cell reading
// "Total". Number cells are yellow, the total row's and the band headers grey.
// The number columns follow the view's DecimalPlace and CurrencyFormat.

#include "ui/grid/tmGridColumns.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridStyler.h"
#include "ui/tmView.h"
#include "ui/viewitems/sheet/tmBunkerExpenseDetailViewType.h"

#include <QList>
#include <QString>

#include <array>

class QGroupBox;
class TtmBunkerExpenseDetailFrame;
class TtmControlledTableView;
class TtmGridTableModel;

class TtmBunkerExpenseDetailCustomView : public TtmView {
  Q_OBJECT
 public:
  explicit TtmBunkerExpenseDetailCustomView(QWidget* AParent = nullptr);

  TtmrBunkerExpenseDetailViewSet ViewSet;
  int DecimalPlace = 0;
  QString CurrencyFormat = QStringLiteral(",0");
};

// One row of a detail grid: title, subtitle, consumption and expense.
struct TtmrBunkerExpenseDetailRow {
  TtmrViewSet Title, Subtitle, Consumption, Expense;
};

// One of the four grids.
class TtmBunkerExpenseDetailGrid : public QObject {
  Q_OBJECT
 public:
  // The fuel's band caption and the row titles (title, subtitle) top to bottom;
  // the last row is the total.
  TtmBunkerExpenseDetailGrid(const QString& AFuel, const QList<std::array<QString, 2>>& ATitles, QWidget* AParent);

  TtmControlledTableView* Grid() const { return FGrid; }
  // The consumption and expense figures, top to bottom, in the format.
  void Fill(const QList<const TtmrViewSet*>& AConsumption, const QList<const TtmrViewSet*>& AExpense,
            const QString& AFormat);

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void PaintBands();

  TtmGridRows<TtmrBunkerExpenseDetailRow> FRows;
  TtmGridController FController;
  TtmGridStyler FStyler;
  TtmGridTableModel* FModel;
  TtmControlledTableView* FGrid;
};

class TtmBunkerExpenseDetailView : public TtmBunkerExpenseDetailCustomView {
  Q_OBJECT
 public:
  explicit TtmBunkerExpenseDetailView(QWidget* AParent = nullptr);

  // The inherited refresh, its debug line, then the frame is filled.
  void Refresh() override;
  TtmBunkerExpenseDetailFrame* Frame() const { return FFrame; }

 private:
  TtmBunkerExpenseDetailFrame* FFrame;
};

class TtmBunkerExpenseDetailFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TtmBunkerExpenseDetailFrame(TtmBunkerExpenseDetailView* AView);

  void UpdateFrame();
  QGroupBox* Background() const { return FBackground; }
  // IFO, LSFO, MDO, LSDO.
  TtmBunkerExpenseDetailGrid* FuelGrid(int AIndex) const { return FGrids[size_t(AIndex)]; }

 private:
  TtmBunkerExpenseDetailView* FView;
  QGroupBox* FBackground;
  std::array<TtmBunkerExpenseDetailGrid*, 4> FGrids{};
};
