#pragma once

// The designed frame of the port rotation view: title, the banded grid with
// its per-row editors, the totals row and the toolbar, with the components
// that drive them (grid controller, styler, tool tips, port field controller
// with its list box and coordinates dialog, calendar, (S)ECA options, cell
// guards). Rebuilt completely from the view's rows and set by UpdateFrame.
// Dialogs started from grid events run on a later turn (TtmViewMessage),
// never inside the grid's own event; the frame cancels what it queued when it
// goes.

#include "common/widgets/tmUserInput.h"
#include "sheetview/port/tmPortRotationColumns.h"
#include "ui/grid/tmGridColumnFit.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridStyler.h"
#include "ui/port/tmGridPortFieldController.h"
#include "ui/tips/tmToolTips.h"

#include <QWidget>

#include <array>
#include <memory>

class QButtonGroup;
class QLabel;
class QMenu;
class QPushButton;
class TmvSECAOptions;
class TmvcxCurrencyEdit;
class TtmCalendar;
class TtmControlledTableView;
class TtmCoordinates;
class TtmGridBoxer;
class TtmGridCellLeftLinePanel;
class TtmGridComboBoxStyler;
class TtmGridDeleteCellController;
class TtmGridNegativeValueBlocker;
class TtmGridSelectStyleController;
class TtmPortRotationRows;
class TtmPortRotationTableModel;
class TtmPortRotationView;
class TtmToolTips;
class TtmcxButton;
class TtmcxButtonForGridControl;
class TtmcxComboBoxForTimeZone;
class TtmcxCurrencyLabel;
class TtmcxLabel;
class TtmcxListBoxforPortList;
class TtmcxRadioButton;
class TtmcxTimerLabel;
struct TtmrPortViewItem;

class TtmPortRotationFrame : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMinWidth = 1086;
  static constexpr int kMinHeight = 96;
  static constexpr int kRowHeight = 19;
  static constexpr int kTopHeight = 25;
  static constexpr int kTotalsHeight = 21;
  static constexpr int kToolbarHeight = 30;

  explicit TtmPortRotationFrame(TtmPortRotationView* AView);
  ~TtmPortRotationFrame() override;

  void UpdateFrame(bool AUpdateOnlyCurrencyFormat);
  void SetToolTips(TtmToolTips* AToolTips);
  // The view's height from the rows, its width at least the frame's least.
  void FitView();
  bool IsUpdating() const { return FIsUpdating; }

  // The value limit of a column (0: none), by the section's time unit.
  double LimitOf(int AItemIndex) const;

  // The toolbar and section actions (also what the buttons run).
  void AppendClick();
  void InsertClick();
  void RemoveClick();
  void ClearClick();
  void MoveUpClick();
  void MoveDownClick();
  void CalendarAction();
  void SecaOptionAction();

  TtmControlledTableView* Grid() const { return FGrid; }
  TtmPortRotationTableModel* Model() const { return FModel; }
  TtmGridController& Controller() { return FController; }
  TtmGridPortFieldController& PortField() { return FPortField; }
  TtmGridToolTipController& ToolTipController() { return FToolTipController; }
  TtmGridBoxer* Boxer() const { return FBoxer.get(); }
  TtmGridCellLeftLinePanel* LeftLine() const { return FLeftLine; }
  TtmcxListBoxforPortList* PortListBox() const { return FListBox; }
  TtmCoordinates* Coordinates() const { return FCoordinates; }
  TtmCalendar* Calendar() const { return FCalendar; }
  TmvSECAOptions* SecaOptions() const { return FSecaOptions; }
  TtmcxComboBoxForTimeZone* TimeZoneBox() const { return FTimeZone; }
  QPushButton* TabCatcher() const { return FTabCatcher; }
  TtmcxRadioButton* DaysButton() const { return FDays; }
  TtmcxRadioButton* HoursButton() const { return FHours; }
  TtmcxButton* PCTimeButton() const { return FPCTime; }
  TtmcxButton* PortLocalButton() const { return FPortLocal; }
  TtmcxButtonForGridControl* Button(int AIndex) const { return FButtons[size_t(AIndex)]; }
  TtmcxLabel* GetDistanceLabel() const { return FGetDistance; }
  TtmcxTimerLabel* ToDistanceLabel() const { return FToDistance; }
  QLabel* HintForGetDistance() const { return FHintForGetDistance; }
  QMenu* PortMenu() const { return FPortMenu; }
  // 0 distance, 1 (S)ECA distance, 2 sea days, 3 idle, 4 work, 5 demurrage,
  // 6 despatch, 7 port charge.
  TtmcxCurrencyLabel* Total(int AIndex) const { return FTotals[size_t(AIndex)]; }
  QLabel* ArrivalTotal() const { return FArrivalTotal; }
  QLabel* DepartureTotal() const { return FDepartureTotal; }

  // The row's item marked by AChange, raised as OnChangeItem (the change
  // pipeline: selection kept, error cleared and shown afterwards).
  bool NotifyItem(const TtmrPortViewItem& AItem);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildGrid();
  void SetColumnStyles();
  void BuildTotals();
  void BuildToolbar();
  void LayoutFrame();
  // The least width of each column from the grid's face; then the widths
  // that fill the frame.
  void MeasureColumns();
  void FitColumns();
  QWidget* CreateEditor(QWidget* AParent, int ARecordIndex, int AItemIndex);
  QWidget* CreateCellEditor(QWidget* AParent, int ARecordIndex, int AItemIndex);
  QWidget* CreatePortEditor(QWidget* AParent, int ARecordIndex);
  void WatchLimit(TmvcxCurrencyEdit* AEdit, int AItemIndex);
  bool GridKey(int& Key, Qt::KeyboardModifiers Shift);
  bool EditorKey(QWidget* AEditor, int& Key, Qt::KeyboardModifiers Shift);
  void CellClicked(int ARecordIndex, int AItemIndex);
  void ChangedPort(TtmePortEvent AEvent, int ARecordIndex, int AItemIndex, const TtmrPortViewSet& APort);
  void ClearRow(int ARecordIndex);
  void RaisePortItem(const std::function<void(const TtmrPortViewItem&)>& AEvent);
  void BoundKey(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex);
  void TabCaught();
  void ChangeTimeZone(int AKind);
  void ChangeTimeUnit(bool AIsHours);
  void NotifyDataSet(const std::function<void(TtmrPortResultViewSet&)>& AChange);
  void NotifyFocus();
  void ShowError();
  bool IsFocusInGrid() const;
  QPoint CellCorner(int ARecordIndex, int AItemIndex) const;
  void ApplyCurrencyFormat();

  // Deferred calls (the frame's private messages).
  void DoCalendar(const QVariant& AParam);
  void DoPortMax(const QVariant& AParam);
  void DoFindPort(const QVariant& AParam);
  void DoSecaOption(const QVariant& AParam);

  TtmPortRotationView* FView;
  // The columns' least widths: from the caps of their figures and the band
  // captions; from the band captions alone (and the fixed lists' items).
  QList<TtmrGridColumnFit> FColumnFit;
  QList<TtmrGridColumnFit> FCaptionFit;
  bool FIsUpdating = false;
  bool FIsValidating = false;
  QWidget* FTopPanel = nullptr;
  TtmcxLabel* FTitle = nullptr;
  std::unique_ptr<TtmPortRotationRows> FRows;
  TtmPortRotationTableModel* FModel = nullptr;
  TtmControlledTableView* FGrid = nullptr;
  TtmGridController FController;
  // A port taken on the last line, where the line after cannot be: what the
  // user typed behind it waits here and is dropped once the box that says so
  // has been answered.
  std::unique_ptr<TtmUserInput::THold> FRefusedHold;
  TtmGridStyler FStyler;
  TtmGridToolTipController FToolTipController;
  std::unique_ptr<TtmGridComboBoxStyler> FComboStyler;
  std::unique_ptr<TtmGridSelectStyleController> FSelectStyle;
  std::unique_ptr<TtmGridBoxer> FBoxer;
  std::unique_ptr<TtmGridNegativeValueBlocker> FNegativeBlocker;
  std::unique_ptr<TtmGridDeleteCellController> FDeleteCell;
  TtmGridPortFieldController FPortField;
  TtmcxListBoxforPortList* FListBox = nullptr;
  TtmCoordinates* FCoordinates = nullptr;
  TtmCalendar* FCalendar = nullptr;
  TmvSECAOptions* FSecaOptions = nullptr;
  QMenu* FPortMenu = nullptr;
  QMenu* FEmptyMenu = nullptr;
  TtmGridCellLeftLinePanel* FLeftLine = nullptr;

  QWidget* FTotalsPanel = nullptr;
  TtmcxLabel* FTotalLabel = nullptr;
  QLabel* FArrivalTotal = nullptr;
  QLabel* FDepartureTotal = nullptr;
  std::array<TtmcxCurrencyLabel*, 8> FTotals{};

  QWidget* FToolbar = nullptr;
  TtmcxRadioButton* FDays = nullptr;
  TtmcxRadioButton* FHours = nullptr;
  QButtonGroup* FUnitGroup = nullptr;
  std::array<TtmcxButtonForGridControl*, 6> FButtons{};
  TtmcxButton* FPCTime = nullptr;
  TtmcxButton* FPortLocal = nullptr;
  TtmcxLabel* FGetDistance = nullptr;
  TtmcxTimerLabel* FToDistance = nullptr;
  QPushButton* FTabCatcher = nullptr;
  TtmcxComboBoxForTimeZone* FTimeZone = nullptr;
  QLabel* FHintForGetDistance = nullptr;
};
