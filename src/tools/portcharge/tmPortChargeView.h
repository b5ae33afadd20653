#pragma once

// The view of the port charge window: the port charges of one port line,
// either one lump sum or named charge lines whose total the view model
// computes. The frame (352 wide, 5-pixel margins) shows, top to bottom, the
// port name and a hint, the choice "Use Detail" / "Lumpsum" with the lump-sum
// editor, the grid of lines ("Item", read-only; "Cost"), the total, and the
// buttons "Recent", "Clear", OK and Cancel.
//
// Cell rules: only the Cost cell of a line with an item name takes the focus
// and edits; in the detail mode the Item column is yellow, Cost white and the
// Cost cell of an unnamed line yellow; in the lump-sum mode the grid is
// disabled and both columns take the disabled colour. A minus typed into a
// cost puts the previous value back. Tab and Enter walk the cost cells;
// leaving the grid forwards (Enter in the last line, Enter, Tab or Down past
// the last cell) and Enter in the lump-sum editor move the focus to OK.
//
// Each edit raises one change with only its cell flagged (the choice and the
// lump sum as the view set, a cost as its line); the view never changes its
// own data: the form's observer fills it again. "Recent" is covered by a grey
// overlay (with its tip) while no charges of this port are remembered, and
// then does nothing.

#include "tools/frame/tmToolFrame.h"
#include "tools/frame/tmToolLumpsumChoice.h"
#include "ui/grid/tmGridColumns.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridStyler.h"
#include "ui/tmView.h"
#include "ui/viewitems/tools/tmPortChargeViewType.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class TtmControlledTableView;
class TtmFakeLayer;
class TtmGridCellLeftLinePanel;
class TtmGridNegativeValueBlocker;
class TtmGridTableModel;
class TtmPortChargeFrame;
class TtmToolTips;

class TtmPortChargeCustomView : public TtmView {
  Q_OBJECT
 public:
  explicit TtmPortChargeCustomView(QWidget* AParent = nullptr);

  TtmrPortChargeViewSet ViewSet;
  TtmViewChangeEvent<TtmrPortChargeViewSet> OnChangeViewSet;
  TtmViewChangeEvent<TtmrPortChargeViewItem> OnChangeViewItem;
  std::function<void()> OnClearItems;
  // The workbook's decimal places and number formats.
  TtmrToolFormats Formats;

  // The line list, owned by the view.
  void AddItem(const TtmrPortChargeViewItem& AItem) { FItems << AItem; }
  void ClearItems() { FItems.clear(); }
  // A copy of the line; False for an index outside the list.
  bool GetItem(int ARecordIndex, TtmrPortChargeViewItem& AItem) const;
  int ItemCount() const { return int(FItems.size()); }

 private:
  QList<TtmrPortChargeViewItem> FItems;
};

class TtmPortChargeView : public TtmPortChargeCustomView {
  Q_OBJECT
 public:
  explicit TtmPortChargeView(QWidget* AParent = nullptr);

  std::function<void()> OnOkClick;
  std::function<void()> OnCancelClick;
  std::function<void()> OnRecentClick;

  // Hands the tips to "Recent", "Clear", OK, Cancel and the overlay.
  void SetToolTips(TtmToolTips* AToolTips);
  // The inherited refresh, its debug line, then the frame is filled.
  void Refresh() override;
  // The mode, the first focus (the first line's cost in the detail mode, the
  // lump-sum editor in the lump-sum mode) and the overlay over "Recent".
  void InitFocus() override;
  // Focuses the grid cell it remembers again.
  void ResetFocus();
  TtmPortChargeFrame* Frame() const { return FFrame; }

 private:
  TtmPortChargeFrame* FFrame;
};

class TtmPortChargeFrame : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kItemColumn = 0;
  static constexpr int kCostColumn = 1;
  static constexpr int kWidth = 352;
  static constexpr int kRowHeight = 19;

  explicit TtmPortChargeFrame(TtmPortChargeView* AView);
  ~TtmPortChargeFrame() override;

  void UpdateFrame();
  // Lump sum: grid and "Clear" disabled, the lump-sum editor enabled; detail:
  // the other way round. The columns take the mode's colours.
  void SetMode(bool AIsLumpsum);
  // Places the controls for the frame's height (the grid takes what the
  // others leave).
  void Arrange();

  TtmControlledTableView* Grid() const { return FGrid; }
  TtmGridController& Controller() { return FController; }
  TtmcxLabel* PortNameLabel() const { return mvcxlPortName; }
  TtmcxLabel* HintLabel() const { return mvcxlHint; }
  TtmcxRadioButton* UseDetailButton() const { return FChoice->cxrUseDetail; }
  TtmcxRadioButton* LumpsumButton() const { return FChoice->cxrLumpsum; }
  TtmToolCurrencyEdit* LumpsumEdit() const { return FChoice->mvcxLumpsum; }
  TtmToolCurrencyEdit* TotalEdit() const { return mvcxTotal; }
  TtmcxButton* RecentButton() const { return cxbRecent; }
  TtmcxButton* ClearButton() const { return mvcxClearButton; }
  QPushButton* OKButton() const { return mvcxOKButton; }
  QPushButton* CancelButton() const { return mvcxCancelButton; }
  TtmFakeLayer* Overlay() const { return tmFakeLayer; }
  // The panel the total stands in.
  QWidget* TotalPanel() const { return FTotalPanel; }

 private:
  friend class TtmPortChargeView;

  const TtmrPortChargeViewItem* ItemOf(int ARecordIndex) const;
  void GetControls(int ARecordIndex, int AItemIndex, TtmViewControls& AControls) const;
  void CellStyle(int ARecordIndex, int AItemIndex, TtmGridContentStyle& AStyle) const;
  QWidget* CreateCostEditor(QWidget* AParent);
  void PlaceTotal();
  void ChoiceClicked(bool AIsLumpsum);
  void BindKeys();

  TtmPortChargeView* FView;
  // Set while the frame is filled: the controls' own signals raise nothing then.
  TtmFrameGuard FGuard;
  TtmGridRows<TtmrPortChargeViewItem> FRows;
  TtmGridController FController;
  TtmGridStyler FStyler;
  TtmGridTableModel* FModel;
  TtmControlledTableView* FGrid;
  std::unique_ptr<TtmGridNegativeValueBlocker> FNegativeBlocker;
  bool FIsLumpsumMode = true;

  TtmcxLabel* mvcxlPortName;
  TtmcxLabel* mvcxlHint;
  QFrame* FLine;
  TtmToolLumpsumChoice* FChoice;
  TtmGridCellLeftLinePanel* FLeftLine;
  QWidget* FTotalPanel;
  QLabel* FTotalCaption;
  TtmToolCurrencyEdit* mvcxTotal;
  TtmcxButton* cxbRecent;
  TtmcxButton* mvcxClearButton;
  QPushButton* mvcxOKButton;
  QPushButton* mvcxCancelButton;
  TtmFakeLayer* tmFakeLayer;
};
