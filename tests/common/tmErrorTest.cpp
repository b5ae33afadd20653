#include "common/runtime/tmError.h"

#include <gtest/gtest.h>

namespace {

using Code = TtmeErrorCode;
using Level = TtmeErrorLevel;

class ErrorRecord : public ::testing::Test {
 protected:
  void SetUp() override { GlobalError.Clear(); }
  void TearDown() override { GlobalError.Clear(); }
};

TEST_F(ErrorRecord, PredefinedRecordsCarryTheirCodesLevelsAndTexts) {
  const struct {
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
    EXPECT_EQ(c.record.FCode, c.code) << c.text;
    EXPECT_EQ(c.record.FLevel, c.level) << c.text;
    EXPECT_EQ(c.record.FMessage, QString::fromUtf8(c.text));
    if (c.record.GetLevel() == Level::tmeElFatal) ++fatal;
  }
  EXPECT_EQ(fatal, 1);  // only running out of memory ends the program
}

TEST_F(ErrorRecord, ReportingAPredefinedFailureCopiesTheWholeRecord) {
  GlobalError.SetError(Code::tmeEcSystemError, Level::tmeElWarn, "older");
  GlobalError = ErrMaxCargo;
  EXPECT_EQ(GlobalError.FCode, Code::tmeEcMaxCargo);
  EXPECT_EQ(GlobalError.GetLevel(), Level::tmeElInfo);
  EXPECT_EQ(GlobalError.GetMessage(), "Cargo limit is 20 lines!");
}

TEST_F(ErrorRecord, FirstErrorOfAChainWinsUntilCleared) {
  EXPECT_FALSE(GlobalError.IsError());
  GlobalError.SetErrorIfNone(Code::tmeEcSystemError, Level::tmeElError, "first");
  GlobalError.SetErrorIfNone(Code::tmeEcUnknown, Level::tmeElFatal, "second");
  EXPECT_EQ(GlobalError.FCode, Code::tmeEcSystemError);
  EXPECT_EQ(GlobalError.FLevel, Level::tmeElError);
  EXPECT_EQ(GlobalError.FMessage, "first");

  // SetError always overwrites.
  GlobalError.SetError(Code::tmeEcUnknown, Level::tmeElWarn, "third");
  EXPECT_EQ(GlobalError.FMessage, "third");

  GlobalError.Clear();
  EXPECT_EQ(GlobalError, (TtmError{Code::tmeEcNone, Level::tmeElInfo, QString()}));
  GlobalError.SetErrorIfNone(Code::tmeEcUnknown, Level::tmeElFatal, "second");
  EXPECT_EQ(GlobalError.FCode, Code::tmeEcUnknown);
  EXPECT_EQ(GlobalError.FMessage, "second");
}

TEST_F(ErrorRecord, ErrorAndMessageAreSeparateTests) {
  TtmError codeOnly;
  codeOnly.SetError(Code::tmeEcSystemError, Level::tmeElError, QString());
  EXPECT_TRUE(codeOnly.IsError());
  EXPECT_FALSE(codeOnly.HasMessage());

  TtmError textOnly;
  textOnly.SetError(Code::tmeEcNone, Level::tmeElError, "text");
  EXPECT_FALSE(textOnly.IsError());
  EXPECT_TRUE(textOnly.HasMessage());
}

}  // namespace
