#pragma once

// The view of the other expense dialog: the sheet's other expenses as lines of
// a free-text item and a cost, at least MinItemCount and at most MaxItemCount
// lines. The frame shows a top bar with five line buttons (append, insert,
// remove, move up, move down; bound to the grid, not in the tab order), the
// grid with the columns "Item" and "Cost" and a footer with the sum of the
// costs, and OK and Cancel. Tab and Enter walk the cells; Enter in the last
// line's Cost cell moves the focus to OK. Each edited cell raises its line
// with only that cell flagged (OnChangeViewItem); the line buttons raise their
// events and show the error record when one is refused. The view never
// changes its own lines: the form's observer loads them again.

#include "ui/grid/tmGridColumns.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridDecorations.h"
#include "ui/tmView.h"
#include "ui/viewitems/tools/tmOtherExpenseViewType.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class TtmControlledTableView;
class TtmGridTableModel;
class TtmOtherExpenseFrame;
class TtmcxButtonForGridControl;

class TtmOtherExpenseCustomView : public TtmView {
  Q_OBJECT
 public:
  explicit TtmOtherExpenseCustomView(QWidget* AParent = nullptr);

  TtmrOtherExpenseViewSet ViewSet;
  TtmViewChangeEvent<TtmrOtherExpenseViewItem> OnChangeViewItem;
  int DecimalPlace = 2;
  QString CurrencyFormat = QStringLiteral(",0.00");
  int MinItemCount = 12;
  int MaxItemCount = 100;

  // The line list, owned by the view.
  void AddItem(const TtmrOtherExpenseViewItem& AItem) { FItems << AItem; }
  void ClearItems() { FItems.clear(); }
  // A copy of the line; False for an index outside the list.
  bool GetItem(int AIndex, TtmrOtherExpenseViewItem& AItem) const;
  int ItemCount() const { return int(FItems.size()); }

 private:
  QList<TtmrOtherExpenseViewItem> FItems;
};

class TtmOtherExpenseView : public TtmOtherExpenseCustomView {
  Q_OBJECT
 public:
  explicit TtmOtherExpenseView(QWidget* AParent = nullptr);

  TtmGridViewAddEvent OnAddItem;
  TtmGridViewInsertEvent OnInsertItem;
  TtmGridViewDeleteEvent OnDeleteItem;
  TtmGridViewClearEvent OnClearItem;
  TtmGridViewMoveEvent OnMoveUpItem;
  TtmGridViewMoveEvent OnMoveDownItem;
  std::function<void()> OnOKClick;
  std::function<void()> OnCancelClick;

  // The inherited refresh, its debug line, then the frame is filled.
  void Refresh() override;
  // The view, then the Item cell of the first line.
  void InitFocus() override;
  TtmOtherExpenseFrame* Frame() const { return FFrame; }

 private:
  TtmOtherExpenseFrame* FFrame;
};

class TtmOtherExpenseFrame : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kItemColumn = 0;
  static constexpr int kCostColumn = 1;
  enum class TLineButton { Append, Insert, Remove, MoveUp, MoveDown };

  explicit TtmOtherExpenseFrame(TtmOtherExpenseView* AView);

  void UpdateFrame();
  TtmControlledTableView* Grid() const { return FGrid; }
  TtmGridController& Controller() { return FController; }
  TtmcxButtonForGridControl* LineButton(TLineButton AButton) const { return FButtons[size_t(AButton)]; }
  QWidget* TopBar() const { return FTopBar; }
  // The footer's sum of the Cost column.
  QLabel* CostSum() const { return FCostSum; }
  QPushButton* OKButton() const { return FOKButton; }
  QPushButton* CancelButton() const { return FCancelButton; }

 private:
  void ClickLineButton(TLineButton AButton);
  // Runs a line event; shows the error record when it was refused.
  bool RaiseLineEvent(const std::function<void(bool&)>& AEvent);
  void PlaceFooter();

  TtmOtherExpenseView* FView;
  TtmGridRows<TtmrOtherExpenseViewItem> FRows;
  TtmGridController FController;
  TtmGridTableModel* FModel;
  TtmControlledTableView* FGrid;
  TtmGridSelectStyleController FSelectStyle;
  QWidget* FTopBar;
  std::array<TtmcxButtonForGridControl*, 5> FButtons{};
  QWidget* FFooter;
  QLabel* FCostSum;
  QPushButton* FOKButton;
  QPushButton* FCancelButton;
};
