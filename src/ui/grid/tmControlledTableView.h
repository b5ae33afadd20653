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
  int BandHeaderHeight() const { return FBandHeaderHeight; }
  void SetBandHeaderHeight(int AHeight);

  int RecordCount() const override;
  int ItemCount() const override;
  void SetRecordCount(int ACount) override;
  int FocusedRecordIndex() const override;
  int FocusedItemIndex() const override;
  void SetFocusedItem(int AItemIndex) override;
  void SetFocusedRecord(int ARecordIndex) override;
  void SetKeyboardFocus() override;
  // Opens the editor of a list column that opens when entered.
  void CellEntered(int ARecordIndex, int AItemIndex) override;
  bool IsEditing() const override;
  QWidget* Editor() const override;
  void PostEditValue() override;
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
  QString BandAlternateCaption(int ABand) const override;
  int DataAreaTop() const override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void updateGeometries() override;

 private:
  void MoveCurrent(int ARecordIndex, int AItemIndex);

  TtmGridTableModel* FModel = nullptr;
  TtmGridController* FController = nullptr;
  TtmGridDelegate* FDelegate = nullptr;
  TtmGridBandStrip* FBandStrip = nullptr;
  int FBandHeaderHeight = 19;
  bool FPlacingStrip = false;
  QSet<int> FNotFocusable;
  bool FCommitting = false;
};
