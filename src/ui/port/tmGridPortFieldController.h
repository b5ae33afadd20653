#pragma once

// Port entry in one port column of a grid. While the user types, the port list
// follows the cell; Enter or a click takes the chosen port; a number typed as
// the first text opens the coordinates dialog; Backspace in an empty editor
// or Delete removes the port; a name that is no table port goes to the owner
// as an input; leaving an edited cell without a choice asks for a rollback.
// Every outcome reaches the owner as one OnChangedPort; deletion, input and
// rollback on a later turn (TtmViewMessage), selections at once. An editor
// whose text Enter (or the list) committed asks no rollback when the grid
// takes its value afterwards: the owner's answer to the commit (a focus
// reserved on the row a new line brings) must not be spent by a refresh of
// the rows before the change. What the user types, clicks or turns after such
// a commit waits in the input queue (TtmUserInput) until the change it raised
// has been shown (the deferred notices queued by then have run, TtmMessage),
// and then goes on in the order given: a name typed at once after Enter goes
// to the line the refreshed grid focuses, not to the line just filled, and a
// click after it puts what is typed after the click into the clicked cell.
//
// Typed text that is no list entry goes through the port table's look-up
// (ItmPortListTable::GetPort, accents folded): a table port or a position
// text found there is a selection of that record, on the later turn; only a
// name the table does not resolve stays an input.
//
// The coordinates dialog opens on a later turn than the digit that asks for
// it; what is typed from then until the dialog has the keyboard waits in the
// input queue and goes to the dialog's fields in order.
//
// Bind() puts the handlers in front of the grid's own hooks, so a key used up
// here never reaches the grid controller. The frame owns the rows: an edit of
// the port column that its rows receive (the grid's edit-value change) must go
// to ProcessEditValueChanged instead of becoming a change of its own.

#include "ui/port/tmCoordinates.h"
#include "ui/viewitems/core/tmPortViewType.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QLineEdit;
class ItmPortListTable;
class TtmControlledTableView;
class TtmcxListBoxforPortList;
class TtmGridValueCopyBlocker;

enum class TtmePortEvent { tmePeSelect, tmePeDelete, tmePeInput, tmePeRollback };

using TtmOnChangedPort =
    std::function<void(TtmePortEvent AEvent, int ARecordIndex, int AItemIndex, const TtmrPortViewSet& Port)>;
using TtmOnGetPort =
    std::function<void(int ARecordIndex, int AItemIndex, bool& IsSuccess, TtmrPortViewData& Port)>;

class TtmGridPortFieldController : public QObject {
  Q_OBJECT
 public:
  explicit TtmGridPortFieldController(QObject* parent = nullptr);
  ~TtmGridPortFieldController() override;

  // The grid (its table view) and the port column; the copy guard is made as
  // soon as both are set.
  TtmControlledTableView* Grid() const { return FGrid; }
  void SetGrid(TtmControlledTableView* AGrid);
  int PortField() const { return FPortField; }
  void SetPortField(int AItemIndex);
  TtmcxListBoxforPortList* PortListBox = nullptr;
  TtmCoordinates* Coordinates = nullptr;
  TtmOnChangedPort OnChangedPort;
  TtmOnGetPort OnGetPort;

  // Wires the handlers below to the grid's key hooks (ahead of those already
  // there), its focus changes, its editor and the list's clicks.
  void Bind();

  void ProcessPropertiesChange(QObject* Sender);
  void ProcessEditKeyDownEvent(QObject* Sender, int AItem, QWidget* AEdit, int& Key, Qt::KeyboardModifiers Shift);
  void ProcessKeyDownEvent(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
  void ProcessEditValueChanged(QObject* Sender, int AItem);
  void ProcessExit(QObject* Sender);
  void ProcessPortListClick(QObject* Sender);
  void ProcessFocusedItemChangedEvent(int APrevFocusedItem, int AFocusedItem);
  void ProcessFocusedRecordChangedEvent(int APrevFocusedRecord, int AFocusedRecord);
  void ShowCoordinates(QChar AInput);

  int ShowListRecordIndex() const { return FShowListRecordIndex; }
  int ShowListItemIndex() const { return FShowListItemIndex; }

 private:
  // The port table of the list (else of the coordinates component).
  ItmPortListTable* Table() const;
  // What the grid shows in the port cell of a record.
  QString CellText(int ARecordIndex) const;
  void StartHoldingKeys();
  void CloseList();
  void ShowList(const QString& AText, QWidget* AEditor);
  bool GetPort(int ARecordIndex, TtmrPortViewData& APort) const;
  void DeleteKey(int ARecordIndex, const TtmrPortViewData& APort, int& Key);
  void Commit(int ARecordIndex, const TtmrPortViewData& APort, QLineEdit* AEdit);
  void AttachEditor(QWidget* AEditor);
  bool IsListVisible() const;
  void DoDelete(const QVariant& AParam);
  void DoInput(const QVariant& AParam);
  void DoRollback(const QVariant& AParam);
  void DoShowCoordinates(const QVariant& AParam);
  // The keys typed ahead of a committed port's change (see above).
  void HoldKeysTypedAhead();
  void ReleaseKeysTypedAheadAfterTheChange();
  void DoReleaseKeysTypedAhead(const QVariant& AParam);

  QPointer<TtmControlledTableView> FGrid;
  int FPortField = -1;
  bool FIsChangedPortNameByEscapeKey = false;
  std::unique_ptr<TtmGridValueCopyBlocker> FGridValueCopyBlocker;
  int FShowListRecordIndex = -1;
  int FShowListItemIndex = -1;
  QPointer<QWidget> FEditor;
  // The editor whose text the last commit took (a selection raised, or an
  // input on its way); cleared by the next key typed into it.
  QPointer<QWidget> FCommittedEditor;
  // Set while the owner answers a rollback.
  bool FIsRollingBack = false;
  // The record whose cell the editor edits: the focus may already stand on
  // another record when the edited value arrives.
  int FEditRecordIndex = -1;
  // Holds what is typed from the digit that asks for the coordinates dialog
  // until the dialog takes it over.
  std::unique_ptr<TtmUserInput::THold> FKeyHold;
  // Holds what the user gives after a port was committed, until its change
  // is shown.
  std::unique_ptr<TtmUserInput::THold> FTypeAheadHold;
};
