#pragma once

// The common body of the four vessel grid views: one section grid with column
// headers and fixed per-column number formats (the workbook's decimals do not
// apply here), cell controls from the view set (a cell without view-set cell is
// blocked), the delete-cell guard, the negative-value blocker on the numeric
// columns, the grid's focus and bound-key plumbing, and the updating flag that
// keeps a refresh from raising focus notifications or events.

#include "ui/tmView.h"
#include "ui/grid/tmGridColumns.h"
#include "ui/viewitems/core/tmViewType.h"

#include <QList>

#include <memory>

class IGridSurface;
class QLineEdit;
class TtmGridCellLeftLinePanel;
class TtmGridNegativeValueBlocker;
class TtmSectionGrid;
class TtmToolTips;

class TtmVesselGridView : public TtmGridView {
  Q_OBJECT
 public:
  TtmVesselGridView(const QList<TtmGridColumn>& AColumns, int ARecordCount, QSize AMinimumSize,
                    QWidget* parent = nullptr);
  ~TtmVesselGridView() override;

  TtmSectionGrid* Grid() const { return FGrid; }
  TtmGridCellLeftLinePanel* LeftLine() const { return FLeftLine; }
  bool IsUpdating() const { return FIsUpdating; }

  void FocusCell(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) override;
  int GetFocusedRecordIndex() const override;
  int GetFocusedItemIndex() const override;
  int GetColumnCount() const override;
  int GetRowCount() const override;
  TtmrGridCellPoint GetGridPoint() override;
  void SetGridPoint(const TtmrGridCellPoint& APoint) override;
  void SetOnBoundKey(TtmGridViewBoundKeyEvent AHandler) override;
  void SetToolTips(TtmToolTips* AToolTips);
  // Commits an open edit before the window scrolls (not for the wheel itself).
  void ScrollChanged(bool& AUseWheelEvent);
  // The frame update of Refresh.
  void UpdateFrame();
  // The full height of the grid with its header (and what a view adds below).
  int FullHeight() const;

 protected:
  // The view-set cell of a grid cell, or nullptr.
  virtual TtmrViewSet* CellAt(int ARecordIndex, int AItemIndex) = 0;
  // Builds and raises the change of an edited cell (AValue Null when deleted).
  virtual bool RaiseChange(IGridSurface* AGrid, int ARecordIndex, int AItemIndex, const QVariant& AValue) = 0;
  // Blocks every cell (the locked info grid).
  virtual bool IsAllBlocked() const { return false; }
  // After the grid was refilled (labels, boxers, radio buttons).
  virtual void AfterUpdate() {}
  virtual void EditorTextChanged(QLineEdit* AEditor, int AItemIndex) {
    Q_UNUSED(AEditor);
    Q_UNUSED(AItemIndex);
  }
  // First look at keys in an editor / in the grid (the vessel-name field).
  virtual void EditorKey(QWidget* AEditor, int AItemIndex, int& Key, Qt::KeyboardModifiers Shift) {
    Q_UNUSED(AEditor);
    Q_UNUSED(AItemIndex);
    Q_UNUSED(Key);
    Q_UNUSED(Shift);
  }
  virtual void GridKey(int& Key, Qt::KeyboardModifiers Shift) {
    Q_UNUSED(Key);
    Q_UNUSED(Shift);
  }
  virtual int BottomHeight() const { return 0; }

  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  TtmSectionGrid* FGrid;
  std::unique_ptr<TtmGridNegativeValueBlocker> FBlocker;
  QSize FMinimumSize;
  bool FIsUpdating = false;
  TtmGridCellLeftLinePanel* FLeftLine = nullptr;

 private:
  void NotifyGridFocus();
};

// A column of a vessel grid: caption, tip keyword, editor, width, display format.
TtmGridColumn VesselColumn(const QString& ACaption, const QString& AKeyword, TtmeGridEditorKind AEditor,
                           int AWidth, const QString& AFormat = QString(), int ACap = 0);
