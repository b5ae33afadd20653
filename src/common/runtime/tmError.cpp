#include "common/runtime/tmError.h"

#include "common/runtime/tmLog.h"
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

thread_local TtmError GlobalError;

namespace {

thread_local TtmFailureScope* gFailureScope = nullptr;

}  // namespace

TtmFailureScope::TtmFailureScope(const QString& AAction, const QString& AFilePath)
    : FAction(AAction), FFilePath(AFilePath), FOuter(gFailureScope) {
  gFailureScope = this;
}

TtmFailureScope::~TtmFailureScope() { gFailureScope = FOuter; }

QString FailureText(const QString& AReason) {
  if (gFailureScope == nullptr) return AReason;
  return QStringLiteral("Cannot %1 \"%2\": %3")
      .arg(gFailureScope->FAction, gFailureScope->FFilePath, AReason);
}

void MarkFailureReported() {
  for (TtmFailureScope* scope = gFailureScope; scope != nullptr; scope = scope->FOuter)
    scope->FReported = true;
}

void ReportUnexplainedFailure(const QString& ASource, const QString& AReason) {
  if (gFailureScope != nullptr && gFailureScope->FReported) return;
  ReportFailure(ASource, AReason);
}

void ReportFailure(const QString& ASource, const QString& AReason) {
  MarkFailureReported();
  const QString text = FailureText(AReason);
  TtmLog::Warn(text, ASource);
  GlobalError.SetErrorIfNone(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError, text);
}

void ReportFailureReplacing(const QString& ASource, const QString& AReason) {
  MarkFailureReported();
  const QString text = FailureText(AReason);
  TtmLog::Warn(text, ASource);
  GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError, text);
}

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
