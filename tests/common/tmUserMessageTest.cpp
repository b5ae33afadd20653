/*
 * Compares the texts that TtmUserMessage builds with literals written out in full, so letter case,
 * punctuation, blanks and the \r\n breaks all count. A case is a row pairing a finished text with
 * its expected literal, and ExpectTexts walks the rows and reports each mismatch. Limit texts,
 * fixed texts and texts shaped by flags or parameters have tests of their own, and the last test
 * covers parameters that look like placeholders. The functions are static and the tests share no
 * state, so they can run in any order.
 */
#include "common/types/tmUserMessage.h"

#include <gtest/gtest.h>

namespace {

using M = TtmUserMessage;

// One row of a table. The function under test is called while the braced list is being built, so
// all texts of a table exist before the first comparison, and a call that throws ends the test
// with no row compared.
struct TextCase {
  // Holds the result by value, since the functions are called on temporaries in the list and the
  // row outlives that expression.
  QString actual;
  // Not owned. The rows give string literals, which last as long as the program; a pointer into a
  // temporary QByteArray would dangle by the time the loop reads it.
  const char* expected;
};

// Callers pass a braced list, which becomes a temporary vector that lives until the call returns,
// so holding it by const reference is enough.
void ExpectTexts(const std::vector<TextCase>& cases) {
  for (const auto& c : cases) {
    // A failure is reported at this line whichever row caused it, so the expected text is streamed
    // to identify the row. EXPECT instead of ASSERT lets the remaining rows run after a mismatch.
    EXPECT_EQ(c.actual, QString::fromUtf8(c.expected)) << c.expected;
  }
}

// The numbers 20, 21, 150 and 25 are spelled out here instead of being taken from the program's
// constants. Changing a limit that is shown to the user therefore fails this test until the
// literal is changed as well.
TEST(UserMessage, LimitsAreFormattedIntoTheirTexts) {
  ExpectTexts({
      {M::MsgMaxCargoCount(), "Cargo limit is 20 lines!"},
      {M::MsgMaxPortCount(), "Port limit is 21 lines!"},
      {M::MsgMaxSheetCount(), "Sheet limit is 150!"},
      {M::MsgMaxWorkbook(), "Max Workbook is 25!"},
  });
}

// Texts that take no argument. The table is kept by hand: a message added to the class is not
// covered until it gets a row.
TEST(UserMessage, FixedTextsAreExact) {
  // Adjacent literals are joined into one string, so where a row wraps in the source means
  // nothing; the text breaks only at a written \r\n. Blanks count too: "Sheet name is empty. "
  // ends in one, and trimming it fails the row.
  ExpectTexts({
      {M::AskApplyFreightSImulator(),
       "Do you really want to apply simulated freights to the sheet?"},
      {M::AskApplyVesselToLoadableQuantityCalculator(),
       "Current vessel data will be applied to this calculator.\r\n\r\nDo you agree?"},
      {M::AskClearCargo(),
       "Are you sure you want to clear the contents of Cargo(s)?\r\n\r\n"
       "Port connected with Cargo data will be deleted."},
      {M::AskCloseWorkbook(), "\"Work Sheet\" data is changed. Do you want to save changed data?"},
      {M::AskDeleteCargo(), "Cargo data exist.\r\n\r\nDo you want to delete?"},
      {M::AskDeleteHireCevIlohc(),
       "The data for \"Hire, CEV, ILOHC\" in all the Vessel list will be completely deleted.\r\n"
       "Even though you uncheck the check box later, still you should input again.\r\n"
       "Will you continue to delete?"},
      {M::AskImportBunkerUnitPriceToBunkerSimulator(),
       "Current bunker unit prices of the main sheet will be applied to this simulator.\r\n\r\n"
       "Do you agree?"},
      {M::AskReloadWorkbook(),
       "Reopening will cause any changes you made to be discarded.\r\n\r\nDo you want to reopen?"},
      {M::AskSaveVessel(), "Do you want to save New Vessel Information?"},
      {M::AskSynchronizeQuantity(),
       "Cargo Quantity and Laytime CP Quantity are different.\r\nThe Laytime CP Quantity will "
       "be synchronized with Cargo Quantity.\r\nDo you agree?"},
      {M::AskUploadOldVesselFiles(),
       "Vessel Manager of Mavrel Tallymar will be combined with\r\nthe Vessel Manager of Mavrel "
       "Distance.\r\nYou can manage them together conveniently. Do you agree?\r\nPlease do not "
       "click anything or turn off the program until\r\nthe update completed."},
      {M::MsgBunkerSimulatorNotice(),
       "Simulated values will not apply to Estimation\r\nsheet automatically not to make "
       "confused."},
      {M::MsgCannotDeleteFile(), "Cannot delete file."},
      {M::MsgCannotDeleteSheet(), "Cannot delete a sheet.\r\n\r\nAt least, one sheet is required."},
      {M::MsgCannotDeleteWorkbook(),
       "You cannot delete running Workbook!\r\n\r\nClose \"Workbook\" first and delete it."},
      {M::MsgCannotExecuteGetDistanceWithInvalidPort(),
       "Cannot execute \"GetDistance\" with invalid ports."},
      {M::MsgCannotOpenUpperVersionWorkbook(),
       "The file was created from the upper version.\r\n\r\nPlease update Mavrel Tallymar and "
       "load again."},
      {M::MsgCannotSyncPortAndCargo(),
       "Port list in Cargo and Port Rotation section is not matched.\r\n\r\nMatch them first to "
       "sync."},
      {M::MsgCannotUseNewVersion(),
       "Sorry you cannot use the new version of Mavrel Tallymar if you disagree.\r\nPlease use "
       "old version."},
      {M::MsgCompleteUploadingOldVesselFiles(), "Completed uploading on Vessel Server."},
      {M::MsgEmptySheetName(), "Sheet name is empty. "},
      {M::MsgFewHolidays(), "Whole holidays are few than working holidays."},
      {M::MsgIndexOutOfBound(), "Index is out of bound error"},
      {M::MsgLatestUpdate(), "You already use latest version."},
      {M::MsgMalformedCargoPort(),
       "Cargo loading and discharging port is not valid.\r\nCheck port input and try again."},
      {M::MsgNoValidCargoItem(),
       "There are no synchronized cargo items with port rotation.\r\n\r\nRequired Loading and "
       "Discharging ports in cargo section."},
      {M::MsgNotAppliedCustomDistance(),
       "Inputted distance number does not apply to\r\nMavrel Distance!"},
      {M::MsgNotExchangePort(),
       "The port list is copied from Cargo section.\r\n\r\nEdit them in Cargo section or uncheck "
       "\"Sync with Port Rotation\" to edit them in Port Rotation section."},
      {M::MsgNotFoundFile(), "Not found file."},
      {M::MsgOptionSaveFailure(), "Failed to save option."},
      {M::MsgOutOfMemory(), "Out of memory."},
      {M::MsgPermissionDeniedForUpdating(),
       "You don't have updating right.\r\n\r\nPlease try with Administrator right of your "
       "Windows."},
      {M::MsgRegisterNewFileExtension(),
       "New Tallymar File Format (tmd3) is released.\r\nNow registering new file format to "
       "system."},
      {M::MsgRequiredCargoLoadingPort(), "Please, input the Loading port first."},
      {M::MsgRequiredGetDistance(), "Please click \"Get Distance\" first."},
      {M::MsgRequiredTwoMorePortForGetDistance(), "Please input more than 2 ports."},
      {M::MsgTooBigSecaDistance(), "The whole distance number should be bigger than (S)ECA!"},
      {M::MsgUnknownError(), "Unknown error"},
  });
}

// Functions with one flag appear with both values, so both branches are compared. In some the flag
// appends a sentence, as AskDeleteSheet does after a blank line; in others, such as AskClearPort
// and MsgCannotMoveWorkbook, it picks between two different texts.
TEST(UserMessage, ParametersAndFlagsComposeTheTexts) {
  // An empty detail must also drop the blank line before it: MsgCannotLaunchApplication("") ends
  // at the full stop, while "Busy" adds "\r\n\r\nBusy". MsgCannotCreateDirectory names the path
  // only when its flag is true; with false the path argument leaves no trace in the text.
  ExpectTexts({
      {M::AskChangeSheet(false), "Do you want to change sheet?"},
      {M::AskChangeSheet(true),
       "Do you want to change sheet?\r\n\r\nBunker simulator will be closed."},
      {M::AskClearPort(true),
       "If you clear, port list in Cargo section will be deleted too.\r\n\r\nDo you want to "
       "clear?"},
      {M::AskClearPort(false), "Are you sure you want to clear the contents of Port Rotation?"},
      {M::AskDeletePort("BUSAN", false), "Are you sure you want to delete the port row, \"BUSAN\""},
      {M::AskDeletePort("BUSAN", true),
       "Are you sure you want to delete the port row, \"BUSAN\"\r\n\r\nPort connected with "
       "Cargo data will be deleted."},
      {M::AskDeleteSheet("Voyage 1", false), "Do you want to delete (Voyage 1)?"},
      {M::AskDeleteSheet("Voyage 1", true),
       "Do you want to delete (Voyage 1)?\r\n\r\nBunker simulator will be closed."},
      {M::AskRegisterDuplicateVessel("OCEAN STAR"),
       "M.V.: OCEAN STAR already exist.\r\nDo you want to register again?"},
      {M::MsgCanalNotice("SUEZ"),
       "Your ship passes \"SUEZ\".\r\n\r\nYou have to pay Canal charge."},
      {M::MsgCannotCreateDirectory("/x", false), "Cannot create directory."},
      {M::MsgCannotCreateDirectory("/x", true),
       "Cannot create directory.\r\n\r\nNo permission for creating directory. [/x]"},
      {M::MsgCannotLaunchApplication(""), "Failed to launch Mavrel Tallymar."},
      {M::MsgCannotLaunchApplication("Busy"), "Failed to launch Mavrel Tallymar.\r\n\r\nBusy"},
      {M::MsgCannotConvertWorkbook(""),
       "The workbook cannot be converted to the current format and stays as it was."},
      {M::MsgCannotConvertWorkbook("Disk full."),
       "The workbook cannot be converted to the current format and stays as it was.\r\n\r\nDisk full."},
      {M::MsgCannotLoadRootDirectory("/a", "/b"), "Failed to load directory /a\r\n\r\nReplace to /b"},
      {M::MsgCannotMoveWorkbook(true),
       "You cannot move the Workbook.\r\n\r\nFile name is already exist."},
      {M::MsgCannotMoveWorkbook(false),
       "You cannot move the running Workbook.\r\n\r\nPlease close the Workbook first and try "
       "again."},
      {M::MsgCannotReplaceRunningWorkbook("A.tmd3 - Mavrel Tallymar"),
       "You cannot save over running Workbook!\r\n\r\nIt is open in the window \"A.tmd3 - Mavrel "
       "Tallymar\".\r\nClose that window first, or save under another name."},
      {M::MsgNotFoundPort("XYZ"), "Cannot find Port (XYZ)"},
      {M::MsgNotEnoughPortItemCapacity(true),
       "Success to \"GetDistance\" but cannot insert canal(s) to port rotation section.\r\n\r\n"
       "There are too many port items in port rotation section."},
      {M::MsgNotEnoughPortItemCapacity(false),
       "Success to \"ToTallymar\" but cannot insert canal(s) to port rotation section.\r\n\r\n"
       "There are too many port items in port rotation section."},
  });
}

// Two optional sentences can follow the question, and the separators depend on which of them are
// present. In AskChangePort either one alone comes after a blank line; when both are set, the
// second starts on the next line with "And ".
TEST(UserMessage, ComposedQuestionsFollowTheirFlags) {
  const char* toDistance = "\"ToDistance\" port data is not applied this sheet.";
  // The flag order differs between the two functions. AskChangePort takes the bunker simulator
  // flag first and the "ToDistance" flag second. AskExecuteUndoOrRedo takes undo or redo first,
  // then "ToDistance", then the bunker simulator, yet it still writes the bunker sentence first.
  // Its question keeps a closing \r\n even when nothing follows. In AskDeleteCargoPort, "of the
  // Port table" follows whichever name comes first, and two empty names leave a text that starts
  // with the line breaks.
  ExpectTexts({
      {M::AskChangePort(false, false), "Do you really want to change port?"},
      {M::AskChangePort(true, false),
       "Do you really want to change port?\r\n\r\nBunker simulator will be closed."},
      {M::AskChangePort(false, true),
       "Do you really want to change port?\r\n\r\n\"ToDistance\" port data is not applied this "
       "sheet."},
      {M::AskChangePort(true, true),
       "Do you really want to change port?\r\n\r\nBunker simulator will be closed.\r\nAnd "
       "\"ToDistance\" port data is not applied this sheet."},
      {M::AskExecuteUndoOrRedo(true, false, false), "Do you really want to undo?\r\n"},
      {M::AskExecuteUndoOrRedo(false, false, true),
       "Do you really want to redo?\r\n\r\nBunker simulator will be closed."},
      {M::AskExecuteUndoOrRedo(true, true, true),
       "Do you really want to undo?\r\n\r\nBunker simulator will be closed.\r\n\"ToDistance\" "
       "port data is not applied this sheet."},
      {M::AskDeleteCargoPort("A", "B"),
       "(A) of the Port table, (B)\r\n\r\nPort connected with Cargo data will be deleted.\r\n"
       "Do you want to delete?"},
      {M::AskDeleteCargoPort("A", ""),
       "(A) of the Port table\r\n\r\nPort connected with Cargo data will be deleted.\r\nDo you "
       "want to delete?"},
      {M::AskDeleteCargoPort("", "B"),
       "(B) of the Port table\r\n\r\nPort connected with Cargo data will be deleted.\r\nDo you "
       "want to delete?"},
      {M::AskDeleteCargoPort("", ""),
       "\r\n\r\nPort connected with Cargo data will be deleted.\r\nDo you want to delete?"},
  });
  // Sets the middle flag alone, which shows that it is the one tied to the "ToDistance" sentence.
  // Only the ending is compared, so the break before that sentence is not checked here.
  EXPECT_TRUE(M::AskExecuteUndoOrRedo(false, true, false).endsWith(toDistance));
}

// Guards against filling the template with chained QString::arg calls. With "(%1) of the Port
// table, (%2)", a first arg("%1 %2") gives "(%1 %2) of the Port table, (%2)", and a second
// arg("50%") would then replace the %1 inside the name. Names must be inserted in a single pass.
TEST(UserMessage, ParameterTextsAreInsertedAsTheyAre) {
  // Placeholders inside a parameter are not substituted again.
  EXPECT_EQ(M::AskDeleteCargoPort("%1 %2", "50%"),
            "(%1 %2) of the Port table, (50%)\r\n\r\nPort connected with Cargo data will be "
            "deleted.\r\nDo you want to delete?");
  // Here the parameter is the marker itself, and it has to come out unchanged.
  EXPECT_EQ(M::MsgNotFoundPort("%1"), "Cannot find Port (%1)");
}

}  // namespace
