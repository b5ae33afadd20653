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

// Two labelled grids under the title; grid 1, the primary grid, holds the
// hire rows and C/Base.
class TtmResultFrame : public TtmStatisticsSectionFrame<TtmResultView> {
  Q_OBJECT
 public:
  explicit TtmResultFrame(TtmResultView* AView);

  TtmSectionGrid* Grid1() const { return FGrid1; }
  TtmSectionGrid* Grid2() const { return FGrid2; }
  TtmcxButton* CbaseButton() const { return FCbaseButton; }

 private:
  void CbaseClick();

  TtmSectionGrid* FGrid1;
  TtmSectionGrid* FGrid2;
  TtmcxButton* FCbaseButton;
};
