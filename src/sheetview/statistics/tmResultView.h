#pragma once

// The result section of a sheet: the daily hire and add commission the user
// types, and what the sheet calculated from them (net hire, C/Base, revenue,
// expenses, profit), in two one-column grids under the title "Result". Only
// the first two cells of grid 1 are editable; an edit raises OnChangeDataSet
// with the whole set and only that cell marked changed. The view never
// changes its own data.

#include "sheetview/statistics/tmStatisticsSectionView.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"

class TtmResultFrame;
class TtmSectionGrid;
class TtmcxButton;
class TtmcxLabel;

class TtmResultView : public TtmStatisticsSectionView<TtmrResultViewSet, TtmResultFrame> {
  Q_OBJECT
 public:
  explicit TtmResultView(QWidget* parent = nullptr);
  ~TtmResultView() override;

  TtmButtonIconClickEvent OnCBaseClick;

  friend class TtmResultFrame;
};

// Two labelled grids under the title; grid 1 holds the hire rows and C/Base.
class TtmResultFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TtmResultFrame(TtmResultView* AView);

  TtmSectionGrid* Grid1() const { return FGrid1; }
  TtmSectionGrid* Grid2() const { return FGrid2; }
  // Grid 1 is the primary grid.
  QList<TtmSectionGrid*> Grids() const { return {FGrid1, FGrid2}; }
  TtmSectionGrid* PrimaryGrid() const { return FGrid1; }
  TtmcxLabel* Title() const { return FTitle; }
  TtmcxButton* CbaseButton() const { return FCbaseButton; }
  bool IsUpdating() const { return FIsUpdating; }
  void UpdateFrame(bool AUpdateOnlyCurrencyFormat);
  void SetToolTips(TtmToolTips* AToolTips);
  // The view's size for the grids and title.
  void FitView();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void NotifyFocus();
  void CbaseClick();

  TtmResultView* FView;
  QWidget* FTopPanel;
  TtmcxLabel* FTitle = nullptr;
  TtmSectionGrid* FGrid1;
  TtmSectionGrid* FGrid2;
  TtmcxButton* FCbaseButton;
  bool FIsUpdating = false;
};
