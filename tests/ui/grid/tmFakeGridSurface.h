/*
 * Replaces a real grid with plain members, so a controller can be driven and its effects read back
 * without a view. Focus setters only store the index: nothing is range checked and no change is
 * reported, so tests call the controller's handlers themselves. An edit runs from StartEdit
 * through optional SetEditValue calls to PostEditValue, which writes into the focused cell.
 * CellRect and HitTest share one fixed layout: a header of 22, rows of 20 and columns of 50
 * pixels.
 */
#pragma once

#include "ui/grid/tmGridSurface.h"

#include <QLineEdit>
#include <QList>
#include <QSet>

// A grid surface of plain values for the helpers' tests: records x items of
// variants, a focused cell, an edit that is committed on PostEditValue.
class FakeGridSurface : public IGridSurface {
 public:
  FakeGridSurface(int records, int items) : FItems(items) { SetRecordCount(records); }

  int RecordCount() const override { return int(FValues.size()); }
  int ItemCount() const override { return FItems; }
  // Shrinking drops records from the end with their values; growing appends records of FItems
  // invalid variants. The focus is not adjusted, so it can point past the last record afterwards,
  // which the refill test uses.
  void SetRecordCount(int ACount) override {
    while (FValues.size() > ACount) FValues.removeLast();
    while (FValues.size() < ACount) FValues << QList<QVariant>(FItems);
  }
  bool IsRecordHidden(int ARecordIndex) const override { return Hidden.contains(ARecordIndex); }
  int FocusedRecordIndex() const override { return FRecord; }
  int FocusedItemIndex() const override { return FItem; }
  void SetFocusedItem(int AItemIndex) override { FItem = AItemIndex; }
  void SetFocusedRecord(int ARecordIndex) override { FRecord = ARecordIndex; }
  void SetKeyboardFocus() override { ++KeyboardFocusCalls; }
  bool IsEditing() const override { return FEditing; }
  QWidget* Editor() const override { return FEditing ? EditorWidget : nullptr; }
  // Without an open edit this does nothing, so Posts counts real commits only. The focus must lie
  // inside the grid, since it indexes FValues directly.
  void PostEditValue() override {
    if (!FEditing) return;
    FValues[FRecord][FItem] = EditText;
    FEditing = false;
    ++Posts;
  }
  QVariant CellValue(int ARecordIndex, int AItemIndex) const override {
    return FValues[ARecordIndex][AItemIndex];
  }
  void SetEditValue(const QVariant& AValue) override {
    if (!FEditing) return;
    EditText = AValue;
    // The line edit only mirrors the value; PostEditValue takes EditText, not the widget's text.
    // With no widget, or one of another class, the cast gives null and the mirroring is skipped.
    if (auto* edit = qobject_cast<QLineEdit*>(EditorWidget)) edit->setText(AValue.toString());
  }
  // The set holds the exceptions, so a column starts out editable until it is switched off;
  // focusability works the same way.
  bool IsColumnEditable(int AItemIndex) const override { return !FNotEditable.contains(AItemIndex); }
  void SetColumnEditable(int AItemIndex, bool AFlag) override {
    if (AFlag) {
      FNotEditable.remove(AItemIndex);
    } else {
      FNotEditable.insert(AItemIndex);
    }
  }
  bool IsColumnFocusable(int AItemIndex) const override { return !FNotFocusable.contains(AItemIndex); }
  void SetColumnFocusable(int AItemIndex, bool AFlag) override {
    if (AFlag) {
      FNotFocusable.remove(AItemIndex);
    } else {
      FNotFocusable.insert(AItemIndex);
    }
  }
  bool IsHeaderVisible() const override { return HeaderVisible; }
  int HeaderHeight() const override { return 22; }
  int RowHeight() const override { return 20; }
  bool IsFooterVisible() const override { return FooterVisible; }
  int FooterHeight() const override { return 18; }
  QRect CellRect(int ARecordIndex, int AItemIndex) const override {
    return QRect(AItemIndex * 50, 22 + ARecordIndex * 20, 50, 20);
  }
  TtmrGridPosition HitTest(const QPoint& APoint) const override {
    TtmrGridPosition position;
    if (APoint.y() < 22) {
      position.PositionType = TtmeGridPositionType::tmeGptColumnHeader;
      position.Column = APoint.x() / 50;
    } else if ((APoint.y() - 22) / 20 < RecordCount()) {
      // The point (120, 45) gives record (45 - 22) / 20 = 1 and item 120 / 50 = 2. Below the last
      // record the position stays as constructed.
      position.PositionType = TtmeGridPositionType::tmeGptCell;
      position.RecordIndex = (APoint.y() - 22) / 20;
      position.ItemIndex = APoint.x() / 50;
    }
    return position;
  }
  QScrollBar* VerticalScrollBar() const override { return nullptr; }

  // Opens an edit of the focused cell holding the text.
  void StartEdit(const QVariant& text) {
    FEditing = true;
    EditText = text;
  }
  // Writes the cell directly, without an edit and without counting in Posts.
  void SetValue(int record, int item, const QVariant& value) { FValues[record][item] = value; }

  QSet<int> Hidden;  // records a filter hides
  bool HeaderVisible = true;
  bool FooterVisible = false;
  QVariant EditText;
  int Posts = 0;
  int KeyboardFocusCalls = 0;
  QWidget* EditorWidget = nullptr;

 private:
  int FItems;
  QList<QList<QVariant>> FValues;
  int FRecord = -1;
  int FItem = -1;
  bool FEditing = false;
  QSet<int> FNotEditable;
  QSet<int> FNotFocusable;
};
