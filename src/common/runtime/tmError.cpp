#include "common/runtime/tmError.h"

#include "common/types/tmUserMessage.h"

using Code = TtmeErrorCode;
using Level = TtmeErrorLevel;
using Msg = TtmUserMessage;

void TtmError::SetError(TtmeErrorCode ACode, TtmeErrorLevel ALevel, const QString& AMessage) {
  FCode = ACode;
  FLevel = ALevel;
  FMessage = AMessage;
}

void TtmError::SetErrorIfNone(TtmeErrorCode ACode, TtmeErrorLevel ALevel,
                              const QString& AMessage) {
  if (FCode == TtmeErrorCode::tmeEcNone) SetError(ACode, ALevel, AMessage);
}

void TtmError::Clear() { SetError(TtmeErrorCode::tmeEcNone, TtmeErrorLevel::tmeElInfo, {}); }

TtmError GlobalError;

const TtmError ErrMaxCargo{Code::tmeEcMaxCargo, Level::tmeElInfo, Msg::MsgMaxCargoCount()};
const TtmError ErrMaxPort{Code::tmeEcMaxPort, Level::tmeElInfo, Msg::MsgMaxPortCount()};
const TtmError ErrNotExchangePort{Code::tmeEcNotExchangePort, Level::tmeElInfo,
                                  Msg::MsgNotExchangePort()};
const TtmError ErrBiggerSECADistance{Code::tmeEcBiggerSECADistance, Level::tmeElInfo,
                                     Msg::MsgTooBigSecaDistance()};
const TtmError ErrLoadingPortRequired{Code::tmeEcLoadingPortRequired, Level::tmeElInfo,
                                      Msg::MsgRequiredCargoLoadingPort()};
const TtmError ErrMaxSheet{Code::tmeEcMaxSheet, Level::tmeElInfo, Msg::MsgMaxSheetCount()};
const TtmError ErrEmptySheetName{Code::tmeEcEmptySheetName, Level::tmeElInfo,
                                 Msg::MsgEmptySheetName()};
const TtmError ErrFewValidPortCountForGetDistance{Code::tmeEcFewValidPortCountForGetDistance,
                                                  Level::tmeElInfo,
                                                  Msg::MsgRequiredTwoMorePortForGetDistance()};
const TtmError ErrGetDistance{Code::tmeEcGetDistance, Level::tmeElInfo,
                              Msg::MsgRequiredGetDistance()};
const TtmError ErrFewHolidays{Code::tmeEcFewHolidays, Level::tmeElInfo, Msg::MsgFewHolidays()};
const TtmError ErrOptionSaveFailure{Code::tmeEcOptionSaveFailure, Level::tmeElError,
                                    Msg::MsgOptionSaveFailure()};
const TtmError ErrIndexOutOfBound{Code::tmeEcIndexOutOfBound, Level::tmeElError,
                                  Msg::MsgIndexOutOfBound()};
const TtmError ErrOutOfMemory{Code::tmeEcOutOfMemory, Level::tmeElFatal, Msg::MsgOutOfMemory()};
const TtmError ErrUnknown{Code::tmeEcUnknown, Level::tmeElError, Msg::MsgUnknownError()};
const TtmError ErrSheetNotActive{Code::tmeEcSystemError, Level::tmeElError,
                                 QStringLiteral("Sheet is not active.")};
const TtmError ErrCargoNotActive{Code::tmeEcSystemError, Level::tmeElError,
                                 QStringLiteral("Cargo is not active.")};
const TtmError ErrPortNotActive{Code::tmeEcSystemError, Level::tmeElError,
                                QStringLiteral("Port is not active.")};
const TtmError ErrCannotSyncPortAndCargo{Code::tmeEcSystemError, Level::tmeElInfo,
                                         Msg::MsgCannotSyncPortAndCargo()};
const TtmError ErrNotFoundFile{Code::tmeEcSystemError, Level::tmeElError,
                               Msg::MsgNotFoundFile()};
