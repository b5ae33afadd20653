#pragma once

// The bunker simulator's speed comparison: six voyage totals (duration, total
// hire, consumption in tonnes and in dollars, total expense, daily C/Base) for
// full speed, economic speed and their balance, the daily hire the comparison
// uses ("Hirage/Day", the view's one input and its keyboard entry point) and
// the view model's verdict below. Every grid cell comes blocked, so the grid
// never takes the focus; the daily-hire edit raises the whole set with only
// DailyHirage flagged. Up in the edit and Tab (through the focus trap behind
// it) raise OnBoundKey; the window's bound-key handler moves on or keeps the
// focus there.

#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridStyler.h"
#include "ui/tmView.h"
#include "ui/viewitems/tools/tmBunkerViewType.h"

#include "tools/bunker/tmBunkerGrid.h"
#include "tools/bunker/tmBunkerGridView.h"
#include "tools/frame/tmToolFrame.h"

#include <QPushButton>

class QLabel;
class TtmBunkerTotalFrame;
class TtmControlledTableView;
class TtmGridTableModel;

class TtmBunkerTotalCustomView : public TtmGridView {
  Q_OBJECT
 public:
  explicit TtmBunkerTotalCustomView(QWidget* AParent = nullptr);

  TtmrBunkerSimulatorTotalViewItemSet ItemSet;
  TtmViewChangeEvent<TtmrBunkerSimulatorTotalViewItemSet> OnChangeItemSet;
};

using TtmBunkerTotalGridView = TtmBunkerGridViewOf<TtmBunkerTotalCustomView, TtmBunkerTotalFrame>;

class TtmBunkerTotalView : public TtmBunkerTotalGridView {
  Q_OBJECT
 public:
  static constexpr int kMinWidth = 367;

  explicit TtmBunkerTotalView(QWidget* AParent = nullptr);

  // The inherited refresh, its debug line, then the frame is filled.
  void Refresh() override;

  // The view keeps the handler; the grid never walks out.
  void SetOnBoundKey(TtmGridViewBoundKeyEvent AHandler) override {
    TtmBunkerTotalCustomView::SetOnBoundKey(std::move(AHandler));
  }
  // Entry from another grid: the caret goes into the daily-hire edit; the key is used up.
  void FocusCell(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

// The hidden button behind the daily-hire edit: receiving the focus hands it back.
class TtmBunkerFocusTrapButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TtmBunkerFocusTrapButton(QWidget* AParent) : QPushButton(AParent) {}
  std::function<void()> OnFocusIn;

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

class TtmBunkerTotalFrame : public QWidget {
  Q_OBJECT
 public:
  // Columns: the row titles and the three speeds.
  enum TColumn { kItemColumn, kFullSpeedColumn, kEcoSpeedColumn, kBalanceColumn };

  explicit TtmBunkerTotalFrame(TtmBunkerTotalView* AView);

  void UpdateFrame();
  bool IsUpdating() const { return FGuard.IsFilling(); }
  // The height that shows the whole grid with both panels.
  int FullHeight() const;
  void Relayout(int AWidth);

  TtmControlledTableView* Grid() const { return FGrid; }
  TtmGridController& Controller() { return FController; }
  TtmToolCurrencyEdit* DailyHireEdit() const { return FDailyHire; }
  QPushButton* FocusTrap() const { return FTrap; }
  QLabel* Summary() const { return FSummary; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const TtmrViewSet* CellOf(int ARecordIndex, int AItemIndex) const;
  void DailyHireEntered();
  void RaiseBoundKey(int AKey, Qt::KeyboardModifiers AShift);

  TtmBunkerTotalView* FView;
  TtmFrameGuard FGuard;
  TtmBunkerGridRows FRows;
  TtmGridController FController;
  TtmGridStyler FStyler;
  TtmGridTableModel* FModel;
  TtmControlledTableView* FGrid;
  QWidget* FTop;
  QLabel* FHireLabel;
  TtmToolCurrencyEdit* FDailyHire;
  TtmBunkerFocusTrapButton* FTrap;
  QWidget* FBottom;
  QLabel* FSummary;
  // The daily hire as last filled: only a different value is an edit.
  TtmViewData FShownHire;
};
