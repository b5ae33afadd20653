#pragma once

#include "common/widgets/mvUtilsForUIWidgets.h"

#include <QRect>
#include <QString>

#include <functional>

class QWidget;
class TmvMsgBox;
struct TtmError;

// Kind of a box: chooses its icon and caption (custom keeps the previous ones).
enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Receives the window over which popups are to appear (nullptr for none).
using TtmBaseWinControlProc = std::function<void(QWidget*& ABaseControl)>;

// The five shared boxes of the facade.
enum class TtmePopupBox { Question, QuestionEx, Message, Notice, AutoCloseNotice };

// The one place through which the program asks a question or tells a notice.
// Five preset maker's boxes, made at ui start and freed at stop, are reused for
// every call; a box already showing is not shown again (the call answers its
// "not shown" result). Each box is centred over its owner: the given control,
// else the window the base-window callback names, else the rectangle of the
// previous popup's owner. UI thread only.
class TtmPopup {
 public:
  // Made and freed by the ui start and stop; both clear the callback.
  static void CreateBoxes();
  static void FreeBoxes();

  static void SetBaseWinControlProc(TtmBaseWinControlProc ABaseWinControlProc);
  static void GetBaseWinControlProc(TtmBaseWinControlProc& ABaseWinControlProc);
  // What happens after a fatal error's box closed: the shell closes every
  // window with its save question, then quits. Without a hook the
  // application quits on the next turn of the event loop.
  static void SetFatalErrorHook(std::function<void()> hook);

  // True only when the user chose "Yes".
  static bool Ask(const QString& AMessage, TmvFocusType AFocusType, QWidget* AOwnerControl = nullptr);
  // mrYes, mrNo or mrCancel; mrNone (0) when the box was already showing.
  static int AskEx(const QString& AMessage, TmvFocusType AFocusType);
  static void Msg(const QString& AMessage, TMsgDlgType DlgType, QWidget* AOwnerControl = nullptr);
  // The check box's state when the box closed; False when already showing.
  static bool MsgDoNotShowAgain(const QString& AMeesage, bool AEnableHideTimer,
                                QWidget* AOwnerControl = nullptr);
  // Shows the record's message by its level (a fatal one then ends the
  // program through the fatal hook); with IsAutoReset clears the record.
  static void MsgError(TtmError& AError, bool IsAutoReset);
  // The same for an error left by an edit: the record is taken (and cleared)
  // now, its box comes on the next turn of the event loop, once the editor's
  // key, commit or text change is over, so that no box runs inside them.
  static void MsgErrorLater(TtmError& AError);

  // Questions and notices of the message catalogue.
  static bool AskApplyVesselToLoadableQuantityCalculator();
  static bool AskCargoClear();
  static bool AskCargoDelete();
  static bool AskCargoPortDelete(const QString& PortName1, const QString& PortName2);
  static bool AskCargoPortDelete(const QString& PortName);
  static bool AskChangePort(bool ABunkerSimulatorWillBeClosed, bool AToDistanceExecuted);
  static bool AskChangeSheet(bool ABunkerSImulatorWillBeClosed);
  // mrYes for "Yes", mrNo for "No", mrCancel for everything else (Esc, the
  // close button, "Cancel", a busy box), with two or three buttons.
  static int AskCloseWorkbook(bool AIsOnlyYesNoButton);
  static bool AskDeleteHireCevIlohc();
  static bool AskExecuteUndoOrRedo(bool AIsUndo, bool AIsToDistanceSheet, bool AIsBunkerSimulatorOpened);
  static bool AskFreightSimulatorApply();
  static bool AskImportBunkerUnitPriceToBunkerSimulator(QWidget* AWinControl);
  static bool AskPortClear(bool IsSyncnronized);
  static bool AskPortDelete(const QString& PortName, bool IsSynchronized);
  static bool AskRegisterDuplicateVessel(const QString& AVesselName);
  static bool AskReopenWorkbook();
  static bool AskSheetDelete(const QString& SheetName, bool AIsActivatedBunkerSimulator);
  static bool AskSynchronizeQuantity();
  static bool AskUploadOldVesselFiles();
  static bool AskVesselSave(const QString& ASheetName, const QString& AVesselName);
  static void MsgBunkerSimulatorNotice(bool& ADoNotShowAgain, QWidget* AOwnerControl);
  static void MsgCanalNotice(bool& ADoNotShowAgain, const QString& APassCanal, QWidget* AOwnerControl);
  static void MsgCannotCreateDirectory(QWidget* AOwnerControl, const QString& AFailToCreateDirectory,
                                       bool AIsNoPermission);
  static void MsgCannotDeleteSheet();
  static void MsgCannotMoveWorkbook(bool AlreadyExist);
  static void MsgNotEnoughPortItemCapacity(bool AIsGetDistance);
  static void MsgPortMax();
  static void MsgPortNotFound(const QString& PortName);
  static void MsgRootDirectoryCannotLoad(const QString& ARootDir, const QString& AChangeTo,
                                         QWidget* AOwnerControl);
  static void MsgSheetMax();
  static void MsgWorkbookCannotDelete();

  // The preset box (nullptr outside ui start and stop).
  static TmvMsgBox* Box(TtmePopupBox which);
  // The owner rectangle (screen coordinates) the last box was centred on.
  static QRect LastRect();
};
