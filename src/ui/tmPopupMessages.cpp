// The facade's named questions and notices: each takes its text from the
// message catalogue and shows it with the box, focus and owner that suit it.
#include "common/types/tmUserMessage.h"
#include "ui/tmPopup.h"

using M = TtmUserMessage;
using F = TmvFocusType;

// Focus starts on "No", so a hasty Enter does not apply the vessel. No owner is passed, so the box
// is centred over the base window or, failing that, the previous owner's rectangle.
bool TtmPopup::AskApplyVesselToLoadableQuantityCalculator() {
  return Ask(M::AskApplyVesselToLoadableQuantityCalculator(), F::ftNo);
}
// This only asks; the caller clears the cargo itself, and only after true.
bool TtmPopup::AskCargoClear() { return Ask(M::AskClearCargo(), F::ftNo); }
bool TtmPopup::AskCargoDelete() { return Ask(M::AskDeleteCargo(), F::ftNo); }
// Both names go to the catalogue in the order given. PortName2 may be empty, because the one-name
// overload below comes through here.
bool TtmPopup::AskCargoPortDelete(const QString& PortName1, const QString& PortName2) {
  return Ask(M::AskDeleteCargoPort(PortName1, PortName2), F::ftNo);
}
// Hands on an empty second name, so one port and two ports share the same catalogue entry and the
// same starting focus. A change to the two-name form therefore changes this one too.
bool TtmPopup::AskCargoPortDelete(const QString& PortName) {
  return AskCargoPortDelete(PortName, QString());
}
// The two flags reach only the text builder: no simulator is closed and no distance is touched
// here. The caller must do that after true.
bool TtmPopup::AskChangePort(bool ABunkerSimulatorWillBeClosed, bool AToDistanceExecuted) {
  return Ask(M::AskChangePort(ABunkerSimulatorWillBeClosed, AToDistanceExecuted), F::ftNo);
}
bool TtmPopup::AskChangeSheet(bool ABunkerSImulatorWillBeClosed) {
  return Ask(M::AskChangeSheet(ABunkerSImulatorWillBeClosed), F::ftNo);
}
bool TtmPopup::AskDeleteHireCevIlohc() { return Ask(M::AskDeleteHireCevIlohc(), F::ftNo); }
// One question serves both directions; AIsUndo and the other two flags are passed to the
// catalogue, in this order, and do not change the focus.
bool TtmPopup::AskExecuteUndoOrRedo(bool AIsUndo, bool AIsToDistanceSheet,
                                    bool AIsBunkerSimulatorOpened) {
  return Ask(M::AskExecuteUndoOrRedo(AIsUndo, AIsToDistanceSheet, AIsBunkerSimulatorOpened), F::ftNo);
}
bool TtmPopup::AskFreightSimulatorApply() { return Ask(M::AskApplyFreightSImulator(), F::ftNo); }
// Unlike the other questions here it takes an owner, so the box can be centred over the control
// that asked. A null AWinControl falls back to the base window.
bool TtmPopup::AskImportBunkerUnitPriceToBunkerSimulator(QWidget* AWinControl) {
  return Ask(M::AskImportBunkerUnitPriceToBunkerSimulator(), F::ftNo, AWinControl);
}
bool TtmPopup::AskPortClear(bool IsSyncnronized) { return Ask(M::AskClearPort(IsSyncnronized), F::ftNo); }
bool TtmPopup::AskPortDelete(const QString& PortName, bool IsSynchronized) {
  return Ask(M::AskDeletePort(PortName, IsSynchronized), F::ftNo);
}
bool TtmPopup::AskRegisterDuplicateVessel(const QString& AVesselName) {
  return Ask(M::AskRegisterDuplicateVessel(AVesselName), F::ftNo);
}
// The catalogue entry has a different name from this method: AskReloadWorkbook.
bool TtmPopup::AskReopenWorkbook() { return Ask(M::AskReloadWorkbook(), F::ftNo); }
bool TtmPopup::AskSheetDelete(const QString& SheetName, bool AIsActivatedBunkerSimulator) {
  return Ask(M::AskDeleteSheet(SheetName, AIsActivatedBunkerSimulator), F::ftNo);
}
// Focus starts on "Yes" here and in AskUploadOldVesselFiles, so Enter accepts; the other questions
// in this group start on "No".
bool TtmPopup::AskSynchronizeQuantity() { return Ask(M::AskSynchronizeQuantity(), F::ftYes); }
bool TtmPopup::AskUploadOldVesselFiles() { return Ask(M::AskUploadOldVesselFiles(), F::ftYes); }
bool TtmPopup::AskVesselSave(const QString& ASheetName, const QString& AVesselName) {
  return Ask(M::AskSaveVessel(ASheetName, AVesselName), F::ftNo);
}

// The flag is assigned on each call, whatever it held before, so callers should read it only
// afterwards. The hide timer is off, unlike in MsgCanalNotice.
void TtmPopup::MsgBunkerSimulatorNotice(bool& ADoNotShowAgain, QWidget* AOwnerControl) {
  ADoNotShowAgain = MsgDoNotShowAgain(M::MsgBunkerSimulatorNotice(), false, AOwnerControl);
}
// Works like MsgBunkerSimulatorNotice but enables the hide timer, so the box need not wait for the
// user.
void TtmPopup::MsgCanalNotice(bool& ADoNotShowAgain, const QString& APassCanal,
                              QWidget* AOwnerControl) {
  ADoNotShowAgain = MsgDoNotShowAgain(M::MsgCanalNotice(APassCanal), true, AOwnerControl);
}
// AIsNoPermission affects just the text; the box is of the error kind either way.
void TtmPopup::MsgCannotCreateDirectory(QWidget* AOwnerControl, const QString& AFailToCreateDirectory,
                                        bool AIsNoPermission) {
  Msg(M::MsgCannotCreateDirectory(AFailToCreateDirectory, AIsNoPermission), TMsgDlgType::mtError,
      AOwnerControl);
}
void TtmPopup::MsgCannotDeleteSheet() { Msg(M::MsgCannotDeleteSheet(), TMsgDlgType::mtInformation); }
// AlreadyExist goes to the text alone, and the box is a warning in both cases.
void TtmPopup::MsgCannotMoveWorkbook(bool AlreadyExist) {
  Msg(M::MsgCannotMoveWorkbook(AlreadyExist), TMsgDlgType::mtWarning);
}
void TtmPopup::MsgNotEnoughPortItemCapacity(bool AIsGetDistance) {
  Msg(M::MsgNotEnoughPortItemCapacity(AIsGetDistance), TMsgDlgType::mtInformation);
}
void TtmPopup::MsgPortMax() { Msg(M::MsgMaxPortCount(), TMsgDlgType::mtInformation); }
void TtmPopup::MsgPortNotFound(const QString& PortName) {
  Msg(M::MsgNotFoundPort(PortName), TMsgDlgType::mtInformation);
}
// Takes the directory that failed and the one changed to, in that order; swapping them would still
// compile, as both are strings.
void TtmPopup::MsgRootDirectoryCannotLoad(const QString& ARootDir, const QString& AChangeTo,
                                          QWidget* AOwnerControl) {
  Msg(M::MsgCannotLoadRootDirectory(ARootDir, AChangeTo), TMsgDlgType::mtWarning, AOwnerControl);
}
void TtmPopup::MsgSheetMax() { Msg(M::MsgMaxSheetCount(), TMsgDlgType::mtInformation); }
void TtmPopup::MsgWorkbookCannotDelete() {
  Msg(M::MsgCannotDeleteWorkbook(), TMsgDlgType::mtInformation);
}
