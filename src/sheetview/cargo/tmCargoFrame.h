#pragma once

// The cargo view's frame: the title panel with the six row buttons, the
// banded cargo grid with its controllers and the totals panel. It answers the
// grid's questions (cell blocks and looks, tips, the port of a cell), turns
// edits, port events and button clicks into the view's events, applies the
// three Enter shortcuts and runs the follow-ups of a refused discharging port
// and of "Find Port" on a later turn.

#include "sheetview/cargo/tmCargoGrid.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridStyler.h"
#include "ui/tips/tmToolTips.h"

#include <QWidget>

#include <array>
#include <memory>

class QAction;
class QMenu;
class QToolButton;
class TtmCargoView;
class TtmControlledTableView;
class TtmCoordinates;
class TtmGridBoxer;
class TtmGridComboBoxStyler;
class TtmGridDeleteCellController;
class TtmGridDeleteConfirmCellController;
class TtmGridNegativeValueBlocker;
class TtmGridPortFieldController;
class TtmGridSelectStyleController;
class TtmcxCurrencyLabel;
class TtmcxLabel;
class TtmcxListBoxforPortList;
enum class TtmePortEvent;
struct TtmrPortViewSet;

// The six row buttons, left to right.
enum class TtmeCargoButton { Clear, Append, Insert, Remove, MoveUp, MoveDown };

class TtmCargoFrame : public QWidget {
  Q_OBJECT
 public:
  // At its least width the port columns give up what the other columns need
  // (each port column still 126 pixels wide).
  static constexpr int kMinWidth = 1086;
  static constexpr int kTopHeight = 25;
  static constexpr int kTotalsHeight = 27;

  explicit TtmCargoFrame(TtmCargoView* AView);
  ~TtmCargoFrame() override;

  TtmControlledTableView* Grid() const { return FGrid; }
  TtmCargoTableModel* Model() const { return FModel; }
  TtmGridController& Controller() { return FController; }
  const TtmGridStyler& Styler() const { return FStyler; }
  TtmcxLabel* Title() const { return FTitle; }
  QToolButton* Button(TtmeCargoButton AButton) const { return FButtons[size_t(AButton)]; }
  // Totals: quantity, freight, revenue, A. Comm, brokerage, freight tax, liner term.
  const std::array<TtmcxCurrencyLabel*, 7>& Totals() const { return FTotals; }
  TtmcxListBoxforPortList* PortListBox() const { return FPortListBox; }
  TtmCoordinates* Coordinates() const { return FCoordinates; }
  TtmGridPortFieldController* PortController(int AItemIndex) const;
  QMenu* PortMenu() const { return FPortMenu; }
  const TtmGridBoxer& PortBoxer() const { return *FBoxer; }
  // The history button of a row (nullptr when the row has no cargo name).
  QToolButton* HistoryButton(int ARecordIndex) const;
  // The tip of a cell (step of the tip thresholds).
  TtmrGridToolTipCellHint CellHint(int ARecordIndex, int AItemIndex) const;
  // Whether a port cell's button is the information button (else the pencil).
  bool IsInfoButton(int ARecordIndex, int AItemIndex) const;
  bool IsUpdating() const { return FIsUpdating; }

  void UpdateFrame(bool AUpdateOnlyCurrencyFormat);
  void SetToolTips(TtmToolTips* AToolTips);
  void SetPTD();
  void FitView();
  void ShowPortBox(int ARecordIndex, int AItemIndex);
  void HidePortBox();

  // The row buttons' actions (also run by the Enter shortcut of the last row).
  void ClickButton(TtmeCargoButton AButton);
  // The port cell's button: information or pencil, for the focused row.
  void ClickPortButton(int AItemIndex);
  // "Find Port" and "Coordinates" of the port pop-up menu.
  void FindPort();
  void ShowCoordinates();
  void ClickLinerTermButton();
  void ClickHistory(int ARecordIndex);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateTopPanel();
  void CreateGrid();
  void CreateTotals();
  void BindKeys();
  void GetControls(int ARecordIndex, int AItemIndex, TtmViewControls& AControls) const;
  void GetEffects(int ARecordIndex, int AItemIndex, TtmViewEffects& AEffects) const;
  const TtmrCargoViewItem* ItemOf(int ARecordIndex) const;
  bool ChangeCell(IGridSurface* AGrid, int ARecordIndex, int AItemIndex);
  void RaiseChange(const TtmrCargoViewItem& AItem);
  void PortChanged(TtmePortEvent AEvent, int ARecordIndex, int AItemIndex, const TtmrPortViewSet& APort);
  bool EnterRules(int& Key);
  bool AskDischargingPort(int ARecordIndex);
  void RefuseDischargingPort(int ARecordIndex);
  void EditorOpened(QWidget* AEditor);
  void UpdateHistoryButtons();
  void PlaceTotals();
  // Lays the top panel, grid, left line and totals out over the frame.
  void PlaceControls();
  // The two port columns share what the grid's width leaves beside the other
  // columns, so that every column fits the grid without scrolling.
  void FitColumns();
  void DoFocusLoadingPort(const QVariant& AParam);
  void DoFindPort(const QVariant& AParam);
  void DoRefuseDischargingPort(const QVariant& AParam);

  TtmCargoView* FView;
  QWidget* FTopPanel = nullptr;
  TtmcxLabel* FTitle = nullptr;
  std::array<QToolButton*, 6> FButtons{};
  QWidget* FTotalsPanel = nullptr;
  std::array<TtmcxCurrencyLabel*, 7> FTotals{};
  QWidget* FLeftLine = nullptr;
  TtmCargoGridRows FRows;
  TtmCargoTableModel* FModel = nullptr;
  TtmControlledTableView* FGrid = nullptr;
  TtmGridController FController;
  TtmGridStyler FStyler;
  std::unique_ptr<TtmGridComboBoxStyler> FComboStyler;
  TtmGridToolTipController FToolTipController;
  std::unique_ptr<TtmGridBoxer> FBoxer;
  std::unique_ptr<TtmGridSelectStyleController> FSelectStyle;
  std::unique_ptr<TtmGridDeleteConfirmCellController> FDeleteConfirm;
  std::unique_ptr<TtmGridNegativeValueBlocker> FNegativeBlocker;
  std::unique_ptr<TtmGridDeleteCellController> FDeleteCell;
  TtmGridPortFieldController* FLoadingPortController = nullptr;
  TtmGridPortFieldController* FDischargingPortController = nullptr;
  TtmcxListBoxforPortList* FPortListBox = nullptr;
  TtmCoordinates* FCoordinates = nullptr;
  QMenu* FPortMenu = nullptr;
  QList<QToolButton*> FHistoryButtons;
  bool FIsUpdating = false;
  // Typing in the discharging port was allowed just before its editor opened.
  bool FIsDischargingAllowed = false;
  // Where the user was as a discharging port was refused: the focus goes to
  // the loading port on a later turn only when the user has gone nowhere.
  TtmUserInput::TStamp FRefusedAt;
};
