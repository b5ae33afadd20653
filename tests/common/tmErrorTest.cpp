/*
 * Checks the error record that code leaves behind for its caller, and the reports that fill it. A
 * record holds a code, a level and a text; GlobalError is the current thread's record, and it
 * outlives a single test, so tests clear it around their work. The failure tests add the scopes
 * that name an action and a file, and compare both the record and the console log, because a
 * report can be logged without changing the record.
 */
#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "tmCommonRuntimeFixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using Code = TtmeErrorCode;
using Level = TtmeErrorLevel;

// Clears the record before and after each test, so an error left by one test cannot make
// SetErrorIfNone keep it in the next.
class ErrorRecord : public ::testing::Test {
 protected:
  void SetUp() override { GlobalError.Clear(); }
  void TearDown() override { GlobalError.Clear(); }
};

TEST_F(ErrorRecord, PredefinedRecordsCarryTheirCodesLevelsAndTexts) {
  const struct {
    // Held by reference, so the checks read the predefined objects themselves and not copies.
    const TtmError& record;
    Code code;
    Level level;
    const char* text;
  } cases[] = {
      {ErrMaxCargo, Code::tmeEcMaxCargo, Level::tmeElInfo, "Cargo limit is 20 lines!"},
      {ErrMaxPort, Code::tmeEcMaxPort, Level::tmeElInfo, "Port limit is 21 lines!"},
      {ErrNotExchangePort, Code::tmeEcNotExchangePort, Level::tmeElInfo,
       "The port list is copied from Cargo section.\r\n\r\nEdit them in Cargo section or "
       "uncheck \"Sync with Port Rotation\" to edit them in Port Rotation section."},
      {ErrBiggerSECADistance, Code::tmeEcBiggerSECADistance, Level::tmeElInfo,
       "The whole distance number should be bigger than (S)ECA!"},
      {ErrLoadingPortRequired, Code::tmeEcLoadingPortRequired, Level::tmeElInfo,
       "Please, input the Loading port first."},
      {ErrMaxSheet, Code::tmeEcMaxSheet, Level::tmeElInfo, "Sheet limit is 150!"},
      {ErrEmptySheetName, Code::tmeEcEmptySheetName, Level::tmeElInfo, "Sheet name is empty. "},
      {ErrFewValidPortCountForGetDistance, Code::tmeEcFewValidPortCountForGetDistance,
       Level::tmeElInfo, "Please input more than 2 ports."},
      {ErrGetDistance, Code::tmeEcGetDistance, Level::tmeElInfo,
       "Please click \"Get Distance\" first."},
      {ErrFewHolidays, Code::tmeEcFewHolidays, Level::tmeElInfo,
       "Whole holidays are few than working holidays."},
      {ErrOptionSaveFailure, Code::tmeEcOptionSaveFailure, Level::tmeElError,
       "Failed to save option."},
      {ErrIndexOutOfBound, Code::tmeEcIndexOutOfBound, Level::tmeElError,
       "Index is out of bound error"},
      {ErrOutOfMemory, Code::tmeEcOutOfMemory, Level::tmeElFatal, "Out of memory."},
      {ErrUnknown, Code::tmeEcUnknown, Level::tmeElError, "Unknown error"},
      {ErrSheetNotActive, Code::tmeEcSystemError, Level::tmeElError, "Sheet is not active."},
      {ErrCargoNotActive, Code::tmeEcSystemError, Level::tmeElError, "Cargo is not active."},
      {ErrPortNotActive, Code::tmeEcSystemError, Level::tmeElError, "Port is not active."},
      {ErrCannotSyncPortAndCargo, Code::tmeEcSystemError, Level::tmeElInfo,
       "Port list in Cargo and Port Rotation section is not matched.\r\n\r\nMatch them first "
       "to sync."},
      {ErrNotFoundFile, Code::tmeEcSystemError, Level::tmeElError, "Not found file."},
  };
  int fatal = 0;
  for (const auto& c : cases) {
    // Five of the records share tmeEcSystemError, so for those the code does not tell which
    // failure it was; the text does.
    EXPECT_EQ(c.record.FCode, c.code) << c.text;
    EXPECT_EQ(c.record.FLevel, c.level) << c.text;
    EXPECT_EQ(c.record.FMessage, QString::fromUtf8(c.text));
    if (c.record.GetLevel() == Level::tmeElFatal) ++fatal;
  }
  EXPECT_EQ(fatal, 1);  // only running out of memory ends the program
}

TEST_F(ErrorRecord, ReportingAPredefinedFailureCopiesTheWholeRecord) {
  // Every field first gets a value that differs from ErrMaxCargo, so a field left out of the
  // assignment would show.
  GlobalError.SetError(Code::tmeEcSystemError, Level::tmeElWarn, "older");
  GlobalError = ErrMaxCargo;
  EXPECT_EQ(GlobalError.FCode, Code::tmeEcMaxCargo);
  EXPECT_EQ(GlobalError.GetLevel(), Level::tmeElInfo);
  EXPECT_EQ(GlobalError.GetMessage(), "Cargo limit is 20 lines!");
}

TEST_F(ErrorRecord, FirstErrorOfAChainWinsUntilCleared) {
  EXPECT_FALSE(GlobalError.IsError());
  GlobalError.SetErrorIfNone(Code::tmeEcSystemError, Level::tmeElError, "first");
  // The first error stays even though the second has the higher level: severity plays no part in
  // the choice.
  GlobalError.SetErrorIfNone(Code::tmeEcUnknown, Level::tmeElFatal, "second");
  EXPECT_EQ(GlobalError.FCode, Code::tmeEcSystemError);
  EXPECT_EQ(GlobalError.FLevel, Level::tmeElError);
  EXPECT_EQ(GlobalError.FMessage, "first");

  // SetError always overwrites.
  GlobalError.SetError(Code::tmeEcUnknown, Level::tmeElWarn, "third");
  EXPECT_EQ(GlobalError.FMessage, "third");

  GlobalError.Clear();
  // A cleared record has code none, level info and no text; after that SetErrorIfNone can fill it
  // again.
  EXPECT_EQ(GlobalError, (TtmError{Code::tmeEcNone, Level::tmeElInfo, QString()}));
  GlobalError.SetErrorIfNone(Code::tmeEcUnknown, Level::tmeElFatal, "second");
  EXPECT_EQ(GlobalError.FCode, Code::tmeEcUnknown);
  EXPECT_EQ(GlobalError.FMessage, "second");
}

TEST_F(ErrorRecord, ErrorAndMessageAreSeparateTests) {
  TtmError codeOnly;
  codeOnly.SetError(Code::tmeEcSystemError, Level::tmeElError, QString());
  // The code alone decides IsError() and the text alone decides HasMessage(). The level counts for
  // neither: both records here have level error.
  EXPECT_TRUE(codeOnly.IsError());
  EXPECT_FALSE(codeOnly.HasMessage());

  TtmError textOnly;
  textOnly.SetError(Code::tmeEcNone, Level::tmeElError, "text");
  EXPECT_FALSE(textOnly.IsError());
  EXPECT_TRUE(textOnly.HasMessage());
}

// Each thread keeps its own record: a worker's failure neither shows up in nor
// overwrites the record of the thread that started it.
TEST_F(ErrorRecord, EachThreadHasItsOwnRecord) {
  // Set before the worker starts, so a record shared between threads would be visible to it.
  GlobalError.SetError(Code::tmeEcMaxSheet, Level::tmeElInfo, "ui");
  TtmError seenByWorker;
  TtmError leftByWorker;
  std::thread worker([&] {
    // Copied out on the worker thread, because its own record cannot be read from here once that
    // thread has ended.
    seenByWorker = GlobalError;
    GlobalError.SetError(Code::tmeEcSystemError, Level::tmeElError, "worker");
    leftByWorker = GlobalError;
  });
  // Joining first makes the two copies complete before this thread reads them.
  worker.join();
  EXPECT_FALSE(seenByWorker.IsError());
  EXPECT_EQ(leftByWorker.FMessage, "worker");
  EXPECT_EQ(GlobalError, (TtmError{Code::tmeEcMaxSheet, Level::tmeElInfo, "ui"}));
}

using FailureReport = CommonRuntimeTest;

// A reported failure is logged as a warning and recorded with the action and file of the
// innermost scope; an earlier error is kept, a replacing report overwrites it.
TEST_F(FailureReport, NamesTheFileAndKeepsTheFirstError) {
  GlobalError.Clear();
  testing::internal::CaptureStdout();
  TtmLog::SetMode(TtmeLogMode::tmeLmConsole);
  {
    TtmFailureScope outer("open", "/data/a.tmd3");
    {
      // Ends at the closing brace below, after which the outer scope names the action and file
      // again.
      TtmFailureScope inner("save", "/data/b.tmd3");
      ReportFailure("TtmStore", "disk I/O error");
    }
    // The record already holds an error and keeps it, but this report is still logged, as the
    // second line of the expected output shows.
    ReportFailure("TtmStore", "second reason");
    EXPECT_EQ(GlobalError.FMessage, "Cannot save \"/data/b.tmd3\": disk I/O error");
    EXPECT_EQ(GlobalError.FCode, Code::tmeEcSystemError);
    EXPECT_EQ(GlobalError.FLevel, Level::tmeElError);
    // Overwrites the kept error, and takes its action and file from the outer scope, now the
    // innermost one open.
    ReportFailureReplacing("TtmStore", "database is locked");
    EXPECT_EQ(GlobalError.FMessage, "Cannot open \"/data/a.tmd3\": database is locked");
  }
  GlobalError.Clear();
  // With no scope open the reason stands alone, without the "Cannot ..." part.
  ReportFailure("TtmStore", "no scope");
  EXPECT_EQ(GlobalError.FMessage, "no scope");
  TtmLog::SetMode(TtmeLogMode::tmeLmNone);
  const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
  // Four reports give four lines, including the one that left the record unchanged. The source is
  // padded to 25 characters, so "TtmStore" is followed by 17 blanks.
  EXPECT_EQ(out,
            "[WARNI: TtmStore                 ] Cannot save \"/data/b.tmd3\": disk I/O error\n"
            "[WARNI: TtmStore                 ] Cannot open \"/data/a.tmd3\": second reason\n"
            "[WARNI: TtmStore                 ] Cannot open \"/data/a.tmd3\": database is locked\n"
            "[WARNI: TtmStore                 ] no scope\n");
  GlobalError.Clear();
}

}  // namespace
