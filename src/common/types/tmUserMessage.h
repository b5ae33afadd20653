/*
 * Declares a catalogue of static functions that return ready-made texts, with the Ask group for
 * questions and the Msg group for notices. A caller picks the function for its situation, passes
 * the names and flags that shape the wording, and gets a string of its own. No function reports an
 * answer or changes anything, so asking for a text has no effect on the workbook.
 */
#pragma once

// Every question and notice the product gives about a workbook, in one place. Each
// operation only builds the text; showing it is the popup facade's job. Line breaks
// inside the texts are "\r\n".

#include <QString>

// Serves as a named scope: it has no data members, and every operation is static.
class TtmUserMessage {
 public:
  // Deleted so that no object can be created; callers write the class name before the function.
  TtmUserMessage() = delete;

  // Questions.
  static QString AskApplyFreightSImulator();
  static QString AskApplyVesselToLoadableQuantityCalculator();
  // The flags describe what the change will cause, so the caller has to work them out before
  // asking.
  static QString AskChangePort(bool ABunkerSimulatorWillBeClosed, bool AToDistanceExecuted);
  static QString AskChangeSheet(bool ABunkerSImulatorWillBeClosed);
  static QString AskClearCargo();
  static QString AskClearPort(bool IsSynchronized);
  static QString AskCloseWorkbook();
  static QString AskDeleteCargo();
  // Either port may be empty and is then left out of the text.
  static QString AskDeleteCargoPort(const QString& APort1, const QString& APort2);
  static QString AskDeleteHireCevIlohc();
  static QString AskDeletePort(const QString& APortName, bool IsSynchronized);
  static QString AskDeleteSheet(const QString& ASheetName, bool AIsActivatedBunkerSimulator);
  // False for the first flag means redo. The other two add one remark each, independently of one
  // another.
  static QString AskExecuteUndoOrRedo(bool AIsUndo, bool AIsToDistanceSheet,
                                      bool AIsBunkerSimulatorOpened);
  static QString AskImportBunkerUnitPriceToBunkerSimulator();
  static QString AskRegisterDuplicateVessel(const QString& AVesselName);
  static QString AskReloadWorkbook();
  static QString AskSaveVessel();
  // The same for the vessel a sheet was given, named with its sheet.
  static QString AskSaveVessel(const QString& ASheetName, const QString& AVesselName);
  static QString AskSynchronizeQuantity();
  static QString AskUploadOldVesselFiles();

  // Notices.
  static QString MsgBunkerSimulatorNotice();
  static QString MsgCanalNotice(const QString& APassCanal);
  // The path appears in the text only when the second argument is true.
  static QString MsgCannotCreateDirectory(const QString& AFailToCreateDirectory,
                                          bool AIsNoPermission);
  static QString MsgCannotDeleteFile();
  static QString MsgCannotDeleteSheet();
  // An empty reason is allowed and leaves just the general sentence.
  static QString MsgCannotConvertWorkbook(const QString& AReason);
  static QString MsgCannotDeleteWorkbook();
  static QString MsgCannotExecuteGetDistanceWithInvalidPort();
  static QString MsgCannotLaunchApplication(const QString& AReason);
  static QString MsgCannotLoadRootDirectory(const QString& AOrignalRootDir,
                                            const QString& AChangeRootDir);
  // True reports a name already taken, false a workbook that is still open.
  static QString MsgCannotMoveWorkbook(bool AlreadyExist);
  static QString MsgCannotOpenUpperVersionWorkbook();
  static QString MsgCannotReplaceRunningWorkbook(const QString& AWindowName);
  static QString MsgCannotSyncPortAndCargo();
  static QString MsgCannotUseNewVersion();
  static QString MsgCompleteUploadingOldVesselFiles();
  static QString MsgEmptySheetName();
  static QString MsgFewHolidays();
  static QString MsgIndexOutOfBound();
  static QString MsgLatestUpdate();
  static QString MsgMalformedCargoPort();
  static QString MsgMaxCargoCount();
  static QString MsgMaxPortCount();
  static QString MsgMaxSheetCount();
  static QString MsgMaxWorkbook();
  static QString MsgNoValidCargoItem();
  static QString MsgNotAppliedCustomDistance();
  // True names "GetDistance" as the finished operation, false "ToTallymar".
  static QString MsgNotEnoughPortItemCapacity(bool AIsGetDistance);
  static QString MsgNotExchangePort();
  static QString MsgNotFoundFile();
  static QString MsgNotFoundPort(const QString& APortName);
  static QString MsgOptionSaveFailure();
  static QString MsgOutOfMemory();
  static QString MsgPermissionDeniedForUpdating();
  static QString MsgRegisterNewFileExtension();
  static QString MsgRequiredCargoLoadingPort();
  static QString MsgRequiredGetDistance();
  static QString MsgRequiredTwoMorePortForGetDistance();
  static QString MsgTooBigSecaDistance();
  static QString MsgUnknownError();
};
