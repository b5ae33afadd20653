#pragma once

// The view and frame of the estimation analyzer (Analysis.h holds the
// window). The view keeps what the form loads into it (the three tables'
// rows, the intervals and break-even flags, the sixteen figures of the
// interactive calculator and the workbook's formats) and raises its events;
// the frame shows them and turns each edit into one changed set.
//
// The frame: four tabs (" Freight ", " Hire ", " Quantity ", " Interactive ").
// One read-only grid of 15 rows and eight columns of 95 pixels is moved onto
// whichever of the first three tabs is active; the varied column is orange,
// the figures that follow from it yellow, row 8 (the base value) light blue.
// The pointer over a row focuses it, its selection light blue on row 8 and
// grey elsewhere. The Interactive tab holds four groups, one per solved
// figure, each with three input editors and the solved figure; Enter walks
// the inputs group by group, Left and Right cycle in a group, Up and Down
// move to the same place in the group above or below. The bottom bar: the
// print button and the hint image, "Interval" with its box of presets,
// "Break Even Point" (it reads "Reset" while the break-even base is on),
// "Reset" (Interactive only) and "Close".
//
// UpdateFrame runs under the frame guard: while it fills the controls no
// change of theirs becomes an edit. It never rewrites the interval the user
// is typing: each typed text goes at once and recalculates the tables, but
// the box's text and caret stay as the user leaves them until the typing
// ends (Enter, or the box left); a text that is no interval then gives way
// to the stored one.

#include "tools/frame/tmToolFrame.h"
#include "ui/grid/tmGridColumns.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridStyler.h"
#include "ui/tmView.h"
#include "ui/viewitems/tools/tmAnalysisViewType.h"
#include "ui/viewitems/tools/tmInteractiveCalculatorViewType.h"

#include <array>
#include <functional>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class TmvcxComboBox;
class TtmAnalysisFrame;
class TtmControlledTableView;
class TtmGridTableModel;

class TtmAnalysisCustomView : public TtmView {
  Q_OBJECT
 public:
  explicit TtmAnalysisCustomView(QWidget* AParent = nullptr);

  int DecimalPlace = 2;
  QString CurrencyFormat = QStringLiteral(",0.00");
  QString EditFormat = QStringLiteral("0.00");
  TtmrAnalysisViewSet ViewSet;
  TtmrInteractiveCalculatorViewSet InteractiveCalculatorViewSet;
  // Raised when the interval or a break-even flag is changed.
  TtmViewChangeEvent<TtmrAnalysisViewSet> OnchangeViewSet;
  // Raised when an input of the interactive calculator is changed.
  TtmViewChangeEvent<TtmrInteractiveCalculatorViewSet> OnChangeInteractiveViewSet;
  // Declared for a row edit; the tables are read-only, so nothing raises it.
  TtmViewChangeEvent<TtmrAnalysisViewItem> OnchangeViewItem;

  // The row lists of the freight, hire and quantity tables; any other type
  // names no list (nothing is added, GetItem is False).
  void AddItem(TtmeAnalysisType AType, const TtmrAnalysisViewItem& AItem);
  void ClearItems(TtmeAnalysisType AType);
  bool GetItem(TtmeAnalysisType AType, int AIndex, TtmrAnalysisViewItem& AItem) const;
  int ItemCount(TtmeAnalysisType AType) const;

 private:
  const std::vector<TtmrAnalysisViewItem>* ListOf(TtmeAnalysisType AType) const;

  std::array<std::vector<TtmrAnalysisViewItem>, 3> FItems;
};

class TtmAnalysisView : public TtmAnalysisCustomView {
  Q_OBJECT
 public:
  // The page indexes: the three tables, then the interactive calculator.
  enum TPage { kFreightPage, kHirePage, kQuantityPage, kInteractivePage };

  explicit TtmAnalysisView(QWidget* AParent = nullptr);

  std::function<void()> OnPrintClick;
  std::function<void()> OnCloseClick;
  std::function<void()> OnHintClick;
  std::function<void()> OnResetClick;
  // The page shown (kFreightPage ... kInteractivePage).
  int PageIndex = kFreightPage;

  // Stores the index, makes its tab the active one and repaints the frame.
  void SetPage(int APageIndex);
  // Focuses the interval box.
  void InitFocus() override;
  // The inherited refresh, its debug line, then the frame is repainted.
  void Refresh() override;
  TtmAnalysisFrame* Frame() const { return FFrame; }

 private:
  TtmAnalysisFrame* FFrame;
};

// The grid's rows: the active table's rows as cells of the shared table model.
class TtmAnalysisGridRows : public ITmGridRows {
 public:
  static constexpr int kRowCount = 15;
  static constexpr int kColumnCount = 8;
  // The middle row, which holds the base value.
  static constexpr int kBaseRow = 7;

  std::array<std::array<TtmrViewSet, kColumnCount>, kRowCount> Cells;

  int RowCount() const override { return kRowCount; }
  const TtmrViewSet* Cell(int ARecordIndex, int AItemIndex) const override;
  bool Change(IGridSurface* AGrid, int ARecordIndex, int AItemIndex, const QVariant& AValue) override;
};

class TtmAnalysisFrame : public QWidget {
  Q_OBJECT
 public:
  // The grid's columns in their order.
  enum TColumn { kFreight, kQuantity, kRevenue, kDailyHire, kTotalHire, kCBase, kOperationExpense, kProfitLoss };
  // The four figures of the interactive calculator, in the order of a group's cells.
  enum TFigure { kFigureFreight, kFigureQuantity, kFigureHire, kFigureProfit };

  explicit TtmAnalysisFrame(TtmAnalysisView* AView);

  void UpdateFrame();
  bool IsUpdating() const { return FGuard.IsFilling(); }
  // Makes the page's tab the active one; a change of tab repaints the frame.
  void SelectPage(int APageIndex);
  TtmeAnalysisType AnalysisType() const { return FAnalysisType; }
  bool IsInteractivePage() const { return FIsInteractiveCalculatorTap; }
  // The colour of a grid cell on the active table (row 8 light blue).
  QColor CellColour(int ARecordIndex, int AItemIndex) const;

  QTabWidget* cxpcAnalysis;
  TtmControlledTableView* cxgGrid;
  // The groups Freight, Quantity, Hire, Profit; in group g, Inputs[g][p] is
  // the p-th input (the figures g+1, g+2, g+3 in turn) and Results[g] the
  // solved figure g.
  std::array<QGroupBox*, 4> Groups{};
  std::array<std::array<TtmToolCurrencyEdit*, 3>, 4> Inputs{};
  std::array<TtmToolCurrencyEdit*, 4> Results{};
  QLabel* lblInteractiveInfo;
  QWidget* pnlBottom;
  QToolButton* cxbPrint;
  QLabel* imgHint;
  QLabel* lblInterval;
  TmvcxComboBox* cxcbInterval;
  QPushButton* cxbBreakEven;
  QPushButton* cxbReset;
  QPushButton* cxbClose;

  // The figure the p-th input of group g shows.
  static int InputFigure(int AGroup, int APosition) { return (AGroup + 1 + APosition) % 4; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTables();
  void BuildInteractive();
  void BuildBottomBar();
  void PageChanged(int APageIndex);
  void HoverRow(int ARecordIndex);
  void IntervalChanged();
  void BreakEvenClick();
  void InputConfirmed(int AGroup, int APosition);
  void FillIntervalBox();
  void IntervalTypingEnded();

  TtmAnalysisView* FView;
  TtmFrameGuard FGuard;
  TtmeAnalysisType FAnalysisType = TtmeAnalysisType::tmeAtFreight;
  bool FIsInteractiveCalculatorTap = false;
  // The table whose presets the interval box holds (none before the first fill).
  TtmeAnalysisType FIntervalBoxType = TtmeAnalysisType::tmeAtDefaultAnalysis;
  // The user has typed into the interval box and not yet ended it.
  bool FIsTypingInterval = false;
  TtmAnalysisGridRows FRows;
  TtmGridController FController;
  TtmGridStyler FStyler;
  TtmGridTableModel* FModel = nullptr;
  std::array<QWidget*, 4> FPages{};
};
