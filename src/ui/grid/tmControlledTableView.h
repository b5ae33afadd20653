#pragma once

#include "ui/grid/tmGridSurface.h"

#include <QSet>
#include <QTableView>

#include <functional>

class TtmGridBandStrip;
class TtmGridController;
class TtmGridDelegate;
class TtmGridTableModel;

// The table view of every section and tool grid, driven by its controller:
// Tab and the arrows go to the controller (Qt never walks Tab itself), a
// click is offered to the controller's mouse rule before the view reacts,
// and the view is the controller's grid surface. No scroll bars; the height
// fits the rows.
class TtmControlledTableView : public QTableView, public IGridSurface {
  Q_OBJECT
 public:
  explicit TtmControlledTableView(QWidget* parent = nullptr);

  // The model, its delegate and the controller; hidden columns of the table
  // are hidden here.
  void Setup(TtmGridTableModel* AModel, TtmGridController* AController);
  TtmGridDelegate* Delegate() const { return FDelegate; }
  // Hooks offered every key outside the editor before the controller (the
  // cell guards): True when handled; setting Key to 0 uses it up.
  QList<std::function<bool(int& Key, Qt::KeyboardModifiers Shift)>> KeyHooks;
  // Fixes the height to the header and rows.
  void FitHeight();
  // The band caption strip of a banded grid (its model has bands); nullptr
  // for a plain grid, which shows its column headers.
  TtmGridBandStrip* BandStrip() const { return FBandStrip; }
  // The height of one band caption row (two rows with second-level bands).
  int BandHeaderHeight() const { return FBandHeaderHeight; }
  void SetBandHeaderHeight(int AHeight);

  // The fuel-filter kind of hiding: the records stay in the model with their
  // indexes; a hidden record is not shown and takes no focus. Merged cells
  // follow (UpdateSpans).
  void SetRecordHidden(int ARecordIndex, bool AHidden);
  void ShowAllRecords();
  // The group a record belongs to for the merged columns (consecutive records
  // of one group merge); unset: no record merges.
  std::function<int(int ARecordIndex)> MergeGroup;
  // Lays the merged cells anew over the visible records of each group: a
  // group's merged cell starts at its first visible record, so it keeps
  // showing when the group's first record is hidden. Call after every refill
  // and filter change.
  void UpdateSpans();

  int RecordCount() const override;
  int ItemCount() const override;
  void SetRecordCount(int ACount) override;
  bool IsRecordHidden(int ARecordIndex) const override;
  int FocusedRecordIndex() const override;
  int FocusedItemIndex() const override;
  void SetFocusedItem(int AItemIndex) override;
  void SetFocusedRecord(int ARecordIndex) override;
  void SetKeyboardFocus() override;
  bool IsKeyboardFocusInAnotherGrid() const override;
  // Opens the editor of a list column that opens when entered.
  void CellEntered(int ARecordIndex, int AItemIndex) override;
  bool IsEditing() const override;
  QWidget* Editor() const override;
  void PostEditValue() override;
  // Closes the open editor without committing its text.
  void DropEditor();
  QVariant CellValue(int ARecordIndex, int AItemIndex) const override;
  void SetEditValue(const QVariant& AValue) override;
  bool IsColumnEditable(int AItemIndex) const override;
  void SetColumnEditable(int AItemIndex, bool AFlag) override;
  bool IsColumnFocusable(int AItemIndex) const override;
  void SetColumnFocusable(int AItemIndex, bool AFlag) override;
  bool IsHeaderVisible() const override;
  int HeaderHeight() const override;
  int RowHeight() const override;
  bool IsFooterVisible() const override { return false; }
  int FooterHeight() const override { return 0; }
  QRect CellRect(int ARecordIndex, int AItemIndex) const override;
  // Points in the view's own coordinates, as CellRect gives them.
  TtmrGridPosition HitTest(const QPoint& APoint) const override;
  QScrollBar* VerticalScrollBar() const override;
  QString ColumnAlternateCaption(int AColumn) const override;
  // A click on a cell that takes no focus (a computed figure) parks the grid
  // there: it ends any editing and takes the keyboard, but no cell shows as
  // taking input and typed keys change nothing; the walking keys go on from
  // the clicked cell, and a click on a cell that takes focus ends it.
  bool IsParked() const { return FParked; }
  QString BandAlternateCaption(int ABand) const override;
  int DataAreaTop() const override;

 protected:
  // Commits as the view does, and closes the editor when the commit took the
  // keyboard away from it to another control of its window (a frame that
  // focuses OK once the last figure is in): the delegate does not see the
  // editor's focus-out while the value is being committed, so the editor
  // would stay open behind the control that has the keys.
  void commitData(QWidget* editor) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event = nullptr) const override;
  void updateGeometries() override;

 private:
  void MoveCurrent(int ARecordIndex, int AItemIndex);
  void Park(int ARecordIndex, int AItemIndex);
  bool HasFocusableCell() const;
  // The grid of this window that has the keyboard (or whose editor has it).
  TtmControlledTableView* KeyboardGrid() const;
  void Unpark();
  // A key while parked: a walking key goes on from the clicked cell, any
  // other changes nothing.
  void ParkedKey(QKeyEvent* event);

  bool FParked = false;
  int FParkedRecord = -1;
  int FParkedItem = -1;

  TtmGridTableModel* FModel = nullptr;
  TtmGridController* FController = nullptr;
  TtmGridDelegate* FDelegate = nullptr;
  TtmGridBandStrip* FBandStrip = nullptr;
  int FBandHeaderHeight = 19;
  bool FPlacingStrip = false;
  QSet<int> FNotFocusable;
  // Where the band strip and the columns under it stood when it was last drawn.
  struct TStripPlace {
    QRect Strip;
    int Offset = 0;
    int Length = 0;
    int Hidden = 0;
    bool operator==(const TStripPlace& AOther) const = default;
  };
  TStripPlace FStripPlace;
  // The merged cells UpdateSpans laid last.
  struct TSpan {
    int Row = 0;
    int Column = 0;
    int Rows = 0;
    bool operator==(const TSpan& AOther) const = default;
  };
  QList<TSpan> FSpans;
  bool FCommitting = false;
};
