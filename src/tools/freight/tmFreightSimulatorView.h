#pragma once

// The view of the freight simulator: the profit the voyage makes and the one
// it should make (per day and in total), one line per cargo with its fixed
// mark, freight and revenue, the total revenue and the rate type.
//
// The frame shows a top band with the four profits (the two current ones only
// display, the two expected ones take up to 14 characters), the grid of the
// cargo lines ("Account", "Cargo Name", "Fixed", "Freight", "Revenue"; a
// hidden Boolean column before them holds the line's hidden mark), and a
// bottom band with the revenue total, the rate buttons "Distance Rate" and
// "Normal Rate" and the buttons "Apply" and "Close". A hidden line (a cargo
// the simulator cannot place on the port rotation) stays in the grid as a
// hidden row, so a row's index is always the line's item index.
//
// Each edit raises the whole set or the one line with only the edited cell
// flagged; the form's observer fills the view again. After each fill the
// frame takes the height of its rows and the view follows (OnResize).
//
// Keys: Enter and Right in "Daily Expected Profit" go to "Total Expected
// Profit"; Down in either, and Enter in "Total Expected Profit", go to the
// grid; Enter in a "Freight" cell goes to the next line's "Freight"; at the
// grid's edges Up goes to "Daily Expected Profit", Down and Enter to
// "Distance Rate" (to "Apply" while it is disabled), Tab forward to "Distance
// Rate" and back to "Total Expected Profit".

#include "tools/frame/tmToolFrame.h"
#include "ui/grid/tmGridColumns.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridStyler.h"
#include "ui/tips/tmToolTips.h"
#include "ui/tmView.h"
#include "ui/viewitems/tools/tmFreightSimulatorViewType.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class TtmControlledTableView;
class TtmFreightSimulatorFrame;
class TtmGridTableModel;

class TtmFreightSimulatorCustomView : public TtmView {
  Q_OBJECT
 public:
  explicit TtmFreightSimulatorCustomView(QWidget* AParent = nullptr);

  TtmrFreightSimulatorViewSet ViewSet;
  // The workbook's decimal places and number formats (replaced on opening).
  TtmrToolFormats Formats;
  // Profit and rate-type changes.
  TtmViewChangeEvent<TtmrFreightSimulatorViewSet> OnChangeViewSet;
  // Fixed and freight changes of a line.
  TtmViewChangeEvent<TtmrFreightSimulatorViewItem> OnChangeViewItem;

  // The line list, owned by the view.
  void AddItem(const TtmrFreightSimulatorViewItem& AItem) { FItems << AItem; }
  void ClearItems() { FItems.clear(); }
  // A copy of the line; False for an index outside the list.
  bool GetItem(int AIndex, TtmrFreightSimulatorViewItem& AItem) const;
  int ItemCount() const { return int(FItems.size()); }

 private:
  QList<TtmrFreightSimulatorViewItem> FItems;
};

class TtmFreightSimulatorView : public TtmFreightSimulatorCustomView {
  Q_OBJECT
 public:
  explicit TtmFreightSimulatorView(QWidget* AParent = nullptr);

  std::function<void()> OnApplyClick;
  std::function<void()> OnCloseClick;
  // The view's new size after the frame laid itself out.
  std::function<void(QSize)> OnResize;

  // Handed to the two rate buttons and the grid's tip controller.
  void SetToolTips(TtmToolTips* AToolTips);
  TtmToolTips* ToolTips() const { return FToolTips; }

  // The inherited refresh, its debug line, then the frame is filled.
  void Refresh() override;
  // The expected total profit takes the first focus.
  void InitFocus() override;
  TtmFreightSimulatorFrame* Frame() const { return FFrame; }

 private:
  friend class TtmFreightSimulatorFrame;
  // The frame's wanted size: the view takes it and tells the form.
  void TakeSize(QSize ASize);

  QPointer<TtmToolTips> FToolTips;
  TtmFreightSimulatorFrame* FFrame;
};

// One grid row: the line and the cell of the hidden column.
struct TtmrFreightSimulatorGridRow {
  TtmrViewSet Hidden;
  TtmrFreightSimulatorViewItem Item;
};

class TtmFreightSimulatorFrame : public QWidget {
  Q_OBJECT
 public:
  enum TColumn { cxgcIsHidden, cxgcAccount, cxgcCargoName, cxgcFixed, cxgcFreight, cxgcRevenue };
  static constexpr int kMinWidth = 470;
  static constexpr int kMinHeight = 152;

  explicit TtmFreightSimulatorFrame(TtmFreightSimulatorView* AView);

  void UpdateFrame();
  // The resize rule: the rows with the header, both bands and 4 pixels, at
  // least the minimum size; the view takes it.
  QSize WantedSize() const;

  TtmControlledTableView* Grid() const { return FGrid; }
  TtmGridController& Controller() { return FController; }
  TtmGridToolTipController& ToolTipController() { return FToolTipController; }
  TtmToolCurrencyEdit* DailyCurrentProfitEdit() const { return mvcxDailyCurrentProfit; }
  TtmToolCurrencyEdit* DailyExpectedProfitEdit() const { return mvcxDailyExpectedProfit; }
  TtmToolCurrencyEdit* TotalCurrentProfitEdit() const { return mvcxTotalCurrentProfit; }
  TtmToolCurrencyEdit* TotalExpectedProfitEdit() const { return mvcxTotalExpectedProfit; }
  TtmToolCurrencyEdit* TotalRevenueEdit() const { return mvcxTotalRevenue; }
  TtmcxRadioButton* DistanceRateButton() const { return cxrDistanceRate; }
  TtmcxRadioButton* NormalRateButton() const { return cxrNormalRate; }
  QPushButton* ApplyButton() const { return mvcxApply; }
  QPushButton* CloseButton() const { return mvcxClose; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateBands();
  void CreateGrid();
  void SetUpKeys();
  void PlaceBottomBand();
  // The cell of a row and column; nullptr for a missing or hidden line.
  const TtmrViewSet* VisibleCell(int ARecordIndex, int AItemIndex) const;
  void RateClicked(TtmeFreightType AType);
  void ProfitEdited(TtmToolCurrencyEdit* AEdit);
  void LineChanged(const TtmrFreightSimulatorGridRow& ARow);
  void BoundKey(int& Key, Qt::KeyboardModifiers Shift);
  void FocusGrid();

  TtmFreightSimulatorView* FView;
  // Set while the frame is filled: the controls' own signals raise nothing then.
  TtmFrameGuard FGuard;
  TtmGridRows<TtmrFreightSimulatorGridRow> FRows;
  TtmGridController FController;
  TtmGridStyler FStyler;
  TtmGridToolTipController FToolTipController;
  TtmGridTableModel* FModel = nullptr;
  TtmControlledTableView* FGrid = nullptr;
  QList<QLabel*> FProfitLabels;
  TtmToolCurrencyEdit* mvcxDailyCurrentProfit = nullptr;
  TtmToolCurrencyEdit* mvcxDailyExpectedProfit = nullptr;
  TtmToolCurrencyEdit* mvcxTotalCurrentProfit = nullptr;
  TtmToolCurrencyEdit* mvcxTotalExpectedProfit = nullptr;
  QLabel* lblTotal = nullptr;
  TtmToolCurrencyEdit* mvcxTotalRevenue = nullptr;
  TtmcxRadioButton* cxrDistanceRate = nullptr;
  TtmcxRadioButton* cxrNormalRate = nullptr;
  QPushButton* mvcxApply = nullptr;
  QPushButton* mvcxClose = nullptr;
  // Typed into an expected-profit editor and not yet raised.
  TtmToolCurrencyEdit* FEdited = nullptr;
};
