#pragma once

// The operation expense section of a sheet: twelve expense figures in two
// one-column grids under the title "Operation Expense". Grid 2 is the
// primary grid; only C.E.V., ILOHC, Ballast Bonus and Routing Service are
// typed in. Brokerage, Bunker Expense and Others carry a small calculator
// button over their cell that opens their window; C.E.V. has its own button
// for the C/E/V window. An edit raises OnChangeDataSet with the whole set and
// only that cell marked changed.

#include "sheetview/statistics/tmStatisticsSectionView.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"

class TtmOperationExpenseFrame;
class TtmSectionGrid;
class TtmcxButton;
class TtmcxLabel;

class TtmOperationExpenseView
    : public TtmStatisticsSectionView<TtmrOperationExpenseViewSet, TtmOperationExpenseFrame> {
  Q_OBJECT
 public:
  explicit TtmOperationExpenseView(QWidget* parent = nullptr);
  ~TtmOperationExpenseView() override;

  TtmButtonIconClickEvent OnBrokerageExpenseClick;
  TtmButtonIconClickEvent OnBunkerExpenseDetailClick;
  TtmButtonIconClickEvent OnOtherExpenseClick;
  TtmButtonIconClickEvent OnCEVClick;

  friend class TtmOperationExpenseFrame;
};

// Two labelled grids under the title; grid 2 is the primary grid.
class TtmOperationExpenseFrame : public TtmStatisticsSectionFrame<TtmOperationExpenseView> {
  Q_OBJECT
 public:
  explicit TtmOperationExpenseFrame(TtmOperationExpenseView* AView);

  TtmSectionGrid* Grid1() const { return FGrid1; }
  TtmSectionGrid* Grid2() const { return FGrid2; }
  TtmcxButton* BrokerageButton() const { return FBrokerageButton; }
  TtmcxButton* BunkerExpenseButton() const { return FBunkerExpenseButton; }
  TtmcxButton* OthersButton() const { return FOthersButton; }
  TtmcxButton* CEVButton() const { return FCEVButton; }

 protected:
  // The calculator buttons follow their cells.
  void GridsPlaced() override;

 private:
  TtmcxButton* CellButton(TtmSectionGrid* AGrid);
  void RaiseClick(const TtmButtonIconClickEvent& AEvent, TtmcxLabel* ALabel);
  void CEVClick();

  TtmSectionGrid* FGrid1;
  TtmSectionGrid* FGrid2;
  TtmcxButton* FBrokerageButton = nullptr;
  TtmcxButton* FBunkerExpenseButton = nullptr;
  TtmcxButton* FOthersButton = nullptr;
  TtmcxButton* FCEVButton = nullptr;
};
