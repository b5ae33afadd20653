#pragma once

#include "common/widgets/tmUserInput.h"
#include "ui/tmView.h"
#include "ui/viewitems/core/tmViewType.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>

class IGridSurface;
class QKeyEvent;
class QWidget;

// The key codes the grid controller speaks.
namespace tmGridKey {
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Backspace = 8;
inline constexpr int Escape = 27;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int Delete = 46;
inline constexpr int C = 67;
inline constexpr int X = 88;
inline constexpr int NumMinus = 109;
inline constexpr int Minus = 189;
// The controller's code of a Qt key event (Backtab is Tab with Shift); 0 for
// keys the controller does not walk with.
int FromKeyEvent(const QKeyEvent& AEvent);
// The same with the keys the cell guards look at: Backspace, Escape, Delete,
// Page Up, Page Down, C, X and the two minus keys (main keyboard, numeric pad).
int FromKeyEventAll(const QKeyEvent& AEvent);
}  // namespace tmGridKey

using TtmGridFocusChangedEvent = std::function<void(int ARecordIndex, int AItemIndex)>;
using TtmGridReservedFocusResultEvent = std::function<void(bool IsSuccess)>;

// What the controller needs to know of the in-place editor.
struct TtmrGridEditState {
  bool IsTextEditor = true;
  bool IsDropDown = false;
  int CaretPosition = 0;
  int TextLength = 0;
  int SelectionLength = 0;
  // The state of a line edit or combo box editor; not a text editor otherwise.
  static TtmrGridEditState Of(const QWidget* AEdit);
};

enum class TtmeGridFocusReserveType { tmeGfrtDefault, tmeGfrtDirect, tmeGfrtMatch, tmeGfrtLast };

// Owns the keyboard and mouse focus of one grid: walks the cells with Tab,
// Shift+Tab, Enter, Home, End and the arrows, skips cells blocked for focus,
// switches a column's editing by the focused cell's edit block, keeps the
// focus across refills (with an optional reserved target), refuses clicks on
// blocked cells and hands keys that would leave the grid to OnBoundKey.
// FocusCellIfAllowed is the one place that moves the focus.
//
// A reservation is applied by the next refresh, which comes on a later turn.
// What the user types, clicks or turns meanwhile waits in the input queue
// (TtmUserInput) until it is applied, and then goes on in order. A user who
// went on before it was applied all the same (the input reached the program
// before the step held it) has the keyboard where it is: the reservation is
// then spent there (reported as a success), through the one place that
// decides every deferred move of the keyboard; no editor is closed under the
// user's keys and the focus is not pulled back from another grid, another
// cell of this grid or a control that is no grid.
class TtmGridController : public QObject {
 public:
  explicit TtmGridController(QObject* parent = nullptr);
  ~TtmGridController() override;

  void SetGridView(IGridSurface* AGrid) { FGrid = AGrid; }
  IGridSurface* GridView() const { return FGrid; }
  int FocusedItemIndex() const { return FFocusedItemIndex; }
  int FocusedRecordIndex() const { return FFocusedRecordIndex; }
  bool IsSkipFocusedEvent() const { return FIsSkipFocusedEvent; }
  bool IsReserved() const { return FReserveType != TtmeGridFocusReserveType::tmeGfrtDefault; }

  bool IsLinearMoving = false;
  bool IsLinearTabMoving = false;
  bool IsLinearReturnMoving = false;
  bool IsHomeEndMoving = false;
  TtmGridViewGetControls OnGetControls;
  TtmGridFocusChangedEvent OnGridFocusChangedEvent;
  TtmGridViewBoundKeyEvent OnBoundKey;
  TtmGridReservedFocusResultEvent OnReservedFocusResultEvent;
  TtmGridFocusChangedEvent OnBlockedFocusWhenClickEvent;

  bool IsFocused() const;
  bool IsFocusable(int ARecordIndex, int AItemIndex) const;
  bool TryFocus(int ATryRecordIndex, int ATryItemIndex);
  bool TryFocus();
  // Entry from outside the grid at the given cell; True when Key was used up.
  bool TryFocus(int& Key, Qt::KeyboardModifiers Shift, int ATryRecordIndex, int ATryItemIndex);
  void TryUp(int& Key, Qt::KeyboardModifiers Shift, int ATryRecordIndex, int ATryItemIndex);
  void TryDown(int& Key, Qt::KeyboardModifiers Shift, int ATryRecordIndex, int ATryItemIndex);
  void TryLeft(int& Key, Qt::KeyboardModifiers Shift, int ATryRecordIndex, int ATryItemIndex);
  void TryRight(int& Key, Qt::KeyboardModifiers Shift, int ATryRecordIndex, int ATryItemIndex);
  bool TryClick(int ATryRecordIndex, int ATryItemIndex);

  void ProcessKeyDown(int& Key, Qt::KeyboardModifiers Shift);
  // The same walk from another cell than the focused one (a cell clicked that
  // takes no focus: the user goes on from where the click was).
  void ProcessKeyDownFrom(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex);
  void ProcessEditKeyDown(int& Key, Qt::KeyboardModifiers Shift, const TtmrGridEditState& AEdit);
  void ProcessEditKeyDown(int& Key, Qt::KeyboardModifiers Shift, const QWidget* AEdit);
  // A choice from a drop-down cell's open list moves on to the next cell
  // (the delegate calls it only after a choice: a list closed otherwise
  // moves nothing on).
  void ProcessComboBoxPropertiesCloseUp();
  void ProcessFocusedItemChanged(int APrevFocusedItem, int AFocusedItem);
  void ProcessFocusedRecordChanged(int APrevFocusedRecord, int AFocusedRecord);
  // The mouse rule for a clicked cell: TryClick, and the report of a click
  // that did not end on its cell. True when the click was taken. A refused
  // click makes no other cell ready to take what is typed next.
  bool ProcessClick(int ARecordIndex, int AItemIndex);

  void Refresh();
  void ReserveFocus(int AFocusRecordIndex, int AFocusItemIndex);
  void ReserveFocus(int ARelativeRecordIndexFromCurrent);
  void ReserveFocusLast(int AFocusItemIndex);
  void ReserveFocus(int AMatchItemIndex, const QVariant& AMatchValue, int AFocusItemIndex);

 private:
  bool FocusCellIfAllowed(int ARecordIndex, int AItemIndex, bool ASetFocus);
  bool IsValid(int ARecordIndex, int AItemIndex) const;
  TtmViewControls ControlsOf(int ARecordIndex, int AItemIndex) const;
  void EdgeKey(int& Key, Qt::KeyboardModifiers Shift);
  void MouseFocusChanged();
  void FocusToReserved();
  // The cell a reservation names now (direct, the first matching record, the
  // last focusable record); False when there is none.
  bool ReservedCell(int& ARecordIndex, int& AItemIndex) const;
  void Reserve(TtmeGridFocusReserveType AType, int ARecordIndex, int AItemIndex);
  void DoNotifyFocusChanged(const QVariant& AParam);
  void DoEndReserveHold(const QVariant& AParam);

  IGridSurface* FGrid = nullptr;
  int FFocusedItemIndex = -1;
  int FFocusedRecordIndex = -1;
  bool FIsSkipFocusedEvent = false;
  bool FIsNotifiedGridFocusChangeEvent = false;
  // The reservation.
  bool FIsProcessing = false;
  TtmeGridFocusReserveType FReserveType = TtmeGridFocusReserveType::tmeGfrtDefault;
  int FReserveRecordIndex = -1;
  int FReserveItemIndex = -1;
  int FMatchItemIndex = -1;
  QVariant FMatchValue;
  // Where the user was as the reservation was made, and the hold of what the
  // user gives until it is applied.
  TtmUserInput::TStamp FReserveStamp;
  std::unique_ptr<TtmUserInput::THold> FReserveHold;
  int FReserveHolds = 0;
};
