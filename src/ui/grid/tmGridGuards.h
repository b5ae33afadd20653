#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class IGridSurface;
class ITmGridRows;
class QWidget;

// The cell guards of a grid. The frame offers them every key of the grid and
// of its editor before the grid controller; a guard either uses the key up or
// repairs the cell on a later turn (through the views' deferred calls), never
// inside the grid's own event, and cancels its pending call when it goes.

// Delete on a cell: the row goes to the view model with that cell empty and
// marked changed, through the change pipeline.
class TtmGridDeleteCellController {
 public:
  TtmGridDeleteCellController(IGridSurface* AGrid, ITmGridRows* ARows) : FGrid(AGrid), FRows(ARows) {}
  void ProcessKeyDown(int& Key);

 private:
  IGridSurface* FGrid;
  ITmGridRows* FRows;
};

// Delete of a guarded column's cell asks first: Delete outside the editor, or
// Delete/Backspace in an emptied editor (which then cancels the edit), raises
// OnDeleteConfirmEvent on the next turn when the stored value is not empty.
class TtmGridDeleteConfirmCellController : public QObject {
 public:
  explicit TtmGridDeleteConfirmCellController(IGridSurface* AGrid) : FGrid(AGrid) {}
  ~TtmGridDeleteConfirmCellController() override;

  int GridField = -1;
  std::function<void(int ARecordIndex, int AItemIndex)> OnDeleteConfirmEvent;
  std::function<void(int ARecordIndex, int AItemIndex, bool& IsSuccess, QString& Value)> OnGetOriginalCellValue;
  bool DoNotDeleteOnEmptyOriginalCellValue = true;

  void ProcessKeyDown(int& Key, Qt::KeyboardModifiers Shift);
  void ProcessEditKeyDown(int AItem, const QWidget* AEdit, int& Key, Qt::KeyboardModifiers Shift);

 private:
  bool OriginalValue(int ARecordIndex, QString& AValue) const;
  void DoConfirm(const QVariant& ARecordIndex);
  IGridSurface* FGrid;
};

// Keeps a numeric cell from turning negative: SaveKey on every key, and
// ResetNegativeValue from the column's change; a negative input (the editor's
// text below 0, a text that is no number counting as 0, or a minus key) puts
// the stored value back on the next turn.
class TtmGridNegativeValueBlocker : public QObject {
 public:
  explicit TtmGridNegativeValueBlocker(IGridSurface* AGrid) : FGrid(AGrid) {}
  ~TtmGridNegativeValueBlocker() override;

  void SaveKey(int Key);
  bool ResetNegativeValue();

 private:
  void DoRestore(const QVariant& AValue);
  IGridSurface* FGrid;
  int FSaveRecordIndex = -1;
  int FSaveItemIndex = -1;
  int FSaveKey = 0;
};

// Ctrl+C and Ctrl+X in the guarded column are used up and the clipboard is
// cleared on the next turn.
class TtmGridValueCopyBlocker : public QObject {
 public:
  TtmGridValueCopyBlocker(IGridSurface* AGrid, int AItemIndex) : FGrid(AGrid), FItem(AItemIndex) {}
  ~TtmGridValueCopyBlocker() override;

  void ProcessKeyDownEvent(int& Key, Qt::KeyboardModifiers Shift);
  void ProcessEditKeyDownEvent(int AItem, int& Key, Qt::KeyboardModifiers Shift);
  bool IsSendedMessage() const { return FIsSendedMessage; }

 private:
  void Block(int& Key, Qt::KeyboardModifiers Shift);
  void DoClearClipboard(const QVariant& AParam);
  IGridSurface* FGrid;
  int FItem;
  bool FIsSendedMessage = false;
};
