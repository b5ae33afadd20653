/*
 * Builds the wording of the product's questions and notices and returns each as a finished string.
 * Fixed texts come straight from a literal. The others start from a base sentence, append further
 * sentences according to the flags passed in, or fill %1 and %2 with names and limits. Two helpers
 * hold closing sentences that several questions share. Nothing is remembered between calls, so the
 * methods can be called in any order, and the decision about what a yes or no leads to stays with
 * the caller.
 */
#include "common/types/tmUserMessage.h"

namespace {

// The limits the texts announce.
constexpr int kMaxCargoCount = 20;
// Goes into the notice as a number and is compared with nothing here, so a new value changes the
// wording alone. The same holds for the other limits.
constexpr int kMaxPortCount = 21;
constexpr int kMaxSheetCount = 150;
constexpr int kMaxWorkbookCount = 25;

// Functions rather than global strings: the predefined error records are built
// from this catalogue while globals are still being initialised.
QString BunkerSimulatorClosed() {
  // The sentence brings its own two line breaks, which leave one blank line after the question.
  // Callers therefore append it directly, with no separator and after a text that does not already
  // end in a break.
  return QStringLiteral("\r\n\r\nBunker simulator will be closed.");
}
QString PortWithCargoDeleted() {
  // Opens with a blank line like the sentence above, and ends without a break, so a caller that
  // adds another line has to start it with "\r\n" itself.
  return QStringLiteral("\r\n\r\nPort connected with Cargo data will be deleted.");
}

}  // namespace

QString TtmUserMessage::AskApplyFreightSImulator() {
  return QStringLiteral("Do you really want to apply simulated freights to the sheet?");
}

QString TtmUserMessage::AskApplyVesselToLoadableQuantityCalculator() {
  return QStringLiteral(
      "Current vessel data will be applied to this calculator.\r\n\r\nDo you agree?");
}

// The two flags are independent and give four texts: the bare question, the question with either
// remark, or the question with both.
QString TtmUserMessage::AskChangePort(bool ABunkerSimulatorWillBeClosed,
                                      bool AToDistanceExecuted) {
  QString text = QStringLiteral("Do you really want to change port?");
  // The case of both flags has to be tested first: either single test placed before it would also
  // match and drop the other remark.
  if (ABunkerSimulatorWillBeClosed && AToDistanceExecuted) {
    text += BunkerSimulatorClosed();
    // One break is enough here, because the simulator sentence has already opened the paragraph;
    // the remark follows on the next line.
    text += QStringLiteral("\r\nAnd \"ToDistance\" port data is not applied this sheet.");
  } else if (ABunkerSimulatorWillBeClosed) {
    text += BunkerSimulatorClosed();
  } else if (AToDistanceExecuted) {
    // Standing alone, the remark has to open the paragraph itself, hence two breaks and no leading
    // "And".
    text += QStringLiteral("\r\n\r\n\"ToDistance\" port data is not applied this sheet.");
  }
  return text;
}

QString TtmUserMessage::AskChangeSheet(bool ABunkerSImulatorWillBeClosed) {
  QString text = QStringLiteral("Do you want to change sheet?");
  if (ABunkerSImulatorWillBeClosed) text += BunkerSimulatorClosed();
  return text;
}

// The warning about ports is added unconditionally here, whereas AskDeletePort makes it depend on
// its flag.
QString TtmUserMessage::AskClearCargo() {
  return QStringLiteral("Are you sure you want to clear the contents of Cargo(s)?") +
         PortWithCargoDeleted();
}

// The flag selects between two complete questions instead of appending a remark, because the
// synchronized wording puts the consequence before the question.
QString TtmUserMessage::AskClearPort(bool IsSynchronized) {
  if (IsSynchronized) {
    return QStringLiteral(
        "If you clear, port list in Cargo section will be deleted too.\r\n\r\n"
        "Do you want to clear?");
  }
  return QStringLiteral("Are you sure you want to clear the contents of Port Rotation?");
}

QString TtmUserMessage::AskCloseWorkbook() {
  return QStringLiteral("\"Work Sheet\" data is changed. Do you want to save changed data?");
}

QString TtmUserMessage::AskDeleteCargo() {
  return QStringLiteral("Cargo data exist.\r\n\r\nDo you want to delete?");
}

// Either name may be empty. With "A" and "B" the text starts "(A) of the Port table, (B)"; with
// one name it starts "(A) of the Port table", whichever argument carried it. With both empty no
// port is named and the text begins with the blank line of the shared warning.
QString TtmUserMessage::AskDeleteCargoPort(const QString& APort1, const QString& APort2) {
  QString ports;
  if (!APort1.isEmpty() && !APort2.isEmpty()) {
    // Both names are filled in by one call, so a "%2" inside the first name stays as typed. Two
    // chained calls would replace it with the second name.
    ports = QStringLiteral("(%1) of the Port table, (%2)").arg(APort1, APort2);
  } else if (!APort1.isEmpty()) {
    ports = QStringLiteral("(%1) of the Port table").arg(APort1);
  } else if (!APort2.isEmpty()) {
    ports = QStringLiteral("(%1) of the Port table").arg(APort2);
  }
  // The warning ends without a break, so the question supplies the one that puts it on its own
  // line.
  return ports + PortWithCargoDeleted() + QStringLiteral("\r\nDo you want to delete?");
}

QString TtmUserMessage::AskDeleteHireCevIlohc() {
  return QStringLiteral(
      "The data for \"Hire, CEV, ILOHC\" in all the Vessel list will be completely deleted.\r\n"
      "Even though you uncheck the check box later, still you should input again.\r\n"
      "Will you continue to delete?");
}

// The flag only decides whether the warning about cargo ports follows; the row is named by the
// given text in both cases.
QString TtmUserMessage::AskDeletePort(const QString& APortName, bool IsSynchronized) {
  QString text = QStringLiteral("Are you sure you want to delete the port row, \"%1\"").arg(APortName);
  if (IsSynchronized) text += PortWithCargoDeleted();
  return text;
}

// The sheet name is inserted before the simulator sentence is appended, so the replacement works
// on the question alone.
QString TtmUserMessage::AskDeleteSheet(const QString& ASheetName,
                                       bool AIsActivatedBunkerSimulator) {
  QString text = QStringLiteral("Do you want to delete (%1)?").arg(ASheetName);
  if (AIsActivatedBunkerSimulator) text += BunkerSimulatorClosed();
  return text;
}

QString TtmUserMessage::AskExecuteUndoOrRedo(bool AIsUndo, bool AIsToDistanceSheet,
                                             bool AIsBunkerSimulatorOpened) {
  // The parentheses are needed because + binds tighter than the conditional operator. The base
  // question already ends in one line break, unlike the other questions, and the remarks below
  // count on it.
  QString text = QStringLiteral("Do you really want to ") +
                 (AIsUndo ? QStringLiteral("undo") : QStringLiteral("redo")) +
                 QStringLiteral("?\r\n");
  // Written out with a single break instead of using the shared helper: together with the break
  // that ends the question it gives one blank line, where the helper's two would give two.
  if (AIsBunkerSimulatorOpened) text += QStringLiteral("\r\nBunker simulator will be closed.");
  if (AIsToDistanceSheet) {
    // Follows the simulator sentence on the next line when both flags are set, and comes after the
    // blank line when it is the only remark.
    text += QStringLiteral("\r\n\"ToDistance\" port data is not applied this sheet.");
  }
  return text;
}

QString TtmUserMessage::AskImportBunkerUnitPriceToBunkerSimulator() {
  return QStringLiteral(
      "Current bunker unit prices of the main sheet will be applied to this simulator.\r\n\r\n"
      "Do you agree?");
}

QString TtmUserMessage::AskRegisterDuplicateVessel(const QString& AVesselName) {
  return QStringLiteral("M.V.: %1 already exist.\r\nDo you want to register again?")
      .arg(AVesselName);
}

QString TtmUserMessage::AskReloadWorkbook() {
  return QStringLiteral(
      "Reopening will cause any changes you made to be discarded.\r\n\r\nDo you want to reopen?");
}

QString TtmUserMessage::AskSaveVessel() {
  return QStringLiteral("Do you want to save New Vessel Information?");
}

// Extends the plain question, so a change to its wording shows up in both overloads.
QString TtmUserMessage::AskSaveVessel(const QString& ASheetName, const QString& AVesselName) {
  // The arg call belongs to the literal on its right, not to the whole sum, so the question itself
  // is never searched for place markers.
  return AskSaveVessel() + QStringLiteral("\r\n\r\nSheet: %1\r\nVessel: %2").arg(ASheetName, AVesselName);
}

QString TtmUserMessage::AskSynchronizeQuantity() {
  return QStringLiteral(
      "Cargo Quantity and Laytime CP Quantity are different.\r\n"
      "The Laytime CP Quantity will be synchronized with Cargo Quantity.\r\n"
      "Do you agree?");
}

QString TtmUserMessage::AskUploadOldVesselFiles() {
  return QStringLiteral(
      "Vessel Manager of Mavrel Tallymar will be combined with\r\n"
      "the Vessel Manager of Mavrel Distance.\r\n"
      "You can manage them together conveniently. Do you agree?\r\n"
      "Please do not click anything or turn off the program until\r\n"
      "the update completed.");
}

QString TtmUserMessage::MsgBunkerSimulatorNotice() {
  return QStringLiteral(
      "Simulated values will not apply to Estimation\r\nsheet automatically not to make confused.");
}

QString TtmUserMessage::MsgCanalNotice(const QString& APassCanal) {
  return QStringLiteral("Your ship passes \"%1\".\r\n\r\nYou have to pay Canal charge.")
      .arg(APassCanal);
}

// The directory is named only together with the permission remark; without the flag the path is
// ignored and the general sentence stands alone.
QString TtmUserMessage::MsgCannotCreateDirectory(const QString& AFailToCreateDirectory,
                                                 bool AIsNoPermission) {
  QString text = QStringLiteral("Cannot create directory.");
  if (AIsNoPermission) {
    text += QStringLiteral("\r\n\r\nNo permission for creating directory. [%1]")
                .arg(AFailToCreateDirectory);
  }
  return text;
}

QString TtmUserMessage::MsgCannotDeleteFile() { return QStringLiteral("Cannot delete file."); }

QString TtmUserMessage::MsgCannotDeleteSheet() {
  return QStringLiteral("Cannot delete a sheet.\r\n\r\nAt least, one sheet is required.");
}

// The reason is appended as it was passed, after a blank line. An empty one is left out together
// with its breaks, so the text does not end in blank lines.
QString TtmUserMessage::MsgCannotConvertWorkbook(const QString& AReason) {
  QString text = QStringLiteral(
      "The workbook cannot be converted to the current format and stays as it was.");
  if (!AReason.isEmpty()) text += QStringLiteral("\r\n\r\n") + AReason;
  return text;
}

QString TtmUserMessage::MsgCannotDeleteWorkbook() {
  return QStringLiteral(
      "You cannot delete running Workbook!\r\n\r\nClose \"Workbook\" first and delete it.");
}

QString TtmUserMessage::MsgCannotExecuteGetDistanceWithInvalidPort() {
  return QStringLiteral("Cannot execute \"GetDistance\" with invalid ports.");
}

// Treats an empty reason the same way as MsgCannotConvertWorkbook.
QString TtmUserMessage::MsgCannotLaunchApplication(const QString& AReason) {
  QString text = QStringLiteral("Failed to launch Mavrel Tallymar.");
  if (!AReason.isEmpty()) text += QStringLiteral("\r\n\r\n") + AReason;
  return text;
}

QString TtmUserMessage::MsgCannotLoadRootDirectory(const QString& AOrignalRootDir,
                                                   const QString& AChangeRootDir) {
  // Filled in one call because paths may contain a percent sign: a "%2" in the first path would be
  // taken for the marker by a second, chained call.
  return QStringLiteral("Failed to load directory %1\r\n\r\nReplace to %2")
      .arg(AOrignalRootDir, AChangeRootDir);
}

// False does not mean success: it selects the other obstacle, a workbook that is still open.
QString TtmUserMessage::MsgCannotMoveWorkbook(bool AlreadyExist) {
  if (AlreadyExist) {
    return QStringLiteral("You cannot move the Workbook.\r\n\r\nFile name is already exist.");
  }
  return QStringLiteral(
      "You cannot move the running Workbook.\r\n\r\n"
      "Please close the Workbook first and try again.");
}

QString TtmUserMessage::MsgCannotOpenUpperVersionWorkbook() {
  return QStringLiteral(
      "The file was created from the upper version.\r\n\r\n"
      "Please update Mavrel Tallymar and load again.");
}

QString TtmUserMessage::MsgCannotReplaceRunningWorkbook(const QString& AWindowName) {
  // Adjacent literals join into one before arg is applied, so the marker may stand in any of the
  // pieces.
  return QStringLiteral(
             "You cannot save over running Workbook!\r\n\r\nIt is open in the window \"%1\".\r\n"
             "Close that window first, or save under another name.")
      .arg(AWindowName);
}

QString TtmUserMessage::MsgCannotSyncPortAndCargo() {
  return QStringLiteral(
      "Port list in Cargo and Port Rotation section is not matched.\r\n\r\n"
      "Match them first to sync.");
}

QString TtmUserMessage::MsgCannotUseNewVersion() {
  return QStringLiteral(
      "Sorry you cannot use the new version of Mavrel Tallymar if you disagree.\r\n"
      "Please use old version.");
}

QString TtmUserMessage::MsgCompleteUploadingOldVesselFiles() {
  return QStringLiteral("Completed uploading on Vessel Server.");
}

QString TtmUserMessage::MsgEmptySheetName() { return QStringLiteral("Sheet name is empty. "); }

QString TtmUserMessage::MsgFewHolidays() {
  return QStringLiteral("Whole holidays are few than working holidays.");
}

QString TtmUserMessage::MsgIndexOutOfBound() {
  return QStringLiteral("Index is out of bound error");
}

QString TtmUserMessage::MsgLatestUpdate() {
  return QStringLiteral("You already use latest version.");
}

QString TtmUserMessage::MsgMalformedCargoPort() {
  return QStringLiteral(
      "Cargo loading and discharging port is not valid.\r\nCheck port input and try again.");
}

QString TtmUserMessage::MsgMaxCargoCount() {
  // The number is inserted as plain digits: 20 gives "Cargo limit is 20 lines!".
  return QStringLiteral("Cargo limit is %1 lines!").arg(kMaxCargoCount);
}

QString TtmUserMessage::MsgMaxPortCount() {
  return QStringLiteral("Port limit is %1 lines!").arg(kMaxPortCount);
}

QString TtmUserMessage::MsgMaxSheetCount() {
  return QStringLiteral("Sheet limit is %1!").arg(kMaxSheetCount);
}

QString TtmUserMessage::MsgMaxWorkbook() {
  return QStringLiteral("Max Workbook is %1!").arg(kMaxWorkbookCount);
}

QString TtmUserMessage::MsgNoValidCargoItem() {
  return QStringLiteral(
      "There are no synchronized cargo items with port rotation.\r\n\r\n"
      "Required Loading and Discharging ports in cargo section.");
}

QString TtmUserMessage::MsgNotAppliedCustomDistance() {
  return QStringLiteral("Inputted distance number does not apply to\r\nMavrel Distance!");
}

// Reports a partial result: the named operation succeeded, but its canals found no room among the
// port rows. The flag only picks which of the two operations is named.
QString TtmUserMessage::MsgNotEnoughPortItemCapacity(bool AIsGetDistance) {
  return QStringLiteral("Success to \"") +
         (AIsGetDistance ? QStringLiteral("GetDistance") : QStringLiteral("ToTallymar")) +
         QStringLiteral("\" but cannot insert canal(s) to port rotation section.") +
         QStringLiteral("\r\n\r\nThere are too many port items in port rotation section.");
}

QString TtmUserMessage::MsgNotExchangePort() {
  // The check box is quoted by its caption as literal text, so renaming it on screen means
  // changing this sentence too.
  return QStringLiteral(
      "The port list is copied from Cargo section.\r\n\r\n"
      "Edit them in Cargo section or uncheck \"Sync with Port Rotation\" to edit them in "
      "Port Rotation section.");
}

QString TtmUserMessage::MsgNotFoundFile() { return QStringLiteral("Not found file."); }

QString TtmUserMessage::MsgNotFoundPort(const QString& APortName) {
  return QStringLiteral("Cannot find Port (%1)").arg(APortName);
}

QString TtmUserMessage::MsgOptionSaveFailure() { return QStringLiteral("Failed to save option."); }

QString TtmUserMessage::MsgOutOfMemory() { return QStringLiteral("Out of memory."); }

QString TtmUserMessage::MsgPermissionDeniedForUpdating() {
  return QStringLiteral(
      "You don't have updating right.\r\n\r\nPlease try with Administrator right of your Windows.");
}

// The extension is typed into the sentence and not taken from WorkbookFileExtensions, whose last
// entry is the same "tmd3". A new current format has to be entered in both places.
QString TtmUserMessage::MsgRegisterNewFileExtension() {
  return QStringLiteral(
      "New Tallymar File Format (tmd3) is released.\r\n"
      "Now registering new file format to system.");
}

QString TtmUserMessage::MsgRequiredCargoLoadingPort() {
  return QStringLiteral("Please, input the Loading port first.");
}

QString TtmUserMessage::MsgRequiredGetDistance() {
  return QStringLiteral("Please click \"Get Distance\" first.");
}

QString TtmUserMessage::MsgRequiredTwoMorePortForGetDistance() {
  return QStringLiteral("Please input more than 2 ports.");
}

QString TtmUserMessage::MsgTooBigSecaDistance() {
  return QStringLiteral("The whole distance number should be bigger than (S)ECA!");
}

QString TtmUserMessage::MsgUnknownError() { return QStringLiteral("Unknown error"); }
