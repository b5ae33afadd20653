#pragma once

// The process-wide error record. A failing operation returns False and leaves a
// description in GlobalError; recurring failures copy one of the predefined records
// into it whole. The popup facade shows the record and may clear it.

#include <QString>

#include <cstdint>

enum class TtmeErrorCode : std::uint8_t {
  tmeEcNone,
  tmeEcMaxCargo,
  tmeEcMaxPort,
  tmeEcNotFoundPort,
  tmeEcNotExchangePort,
  tmeEcBiggerSECADistance,
  tmeEcLoadingPortRequired,
  tmeEcMinSheet,
  tmeEcMaxSheet,
  tmeEcEmptySheetName,
  tmeEcFewValidPortCountForGetDistance,
  tmeEcFewHolidays,
  tmeEcOptionSaveFailure,
  tmeEcGetDistance,
  tmeEcNotSupportedFunction,
  tmeEcIndexOutOfBound,
  tmeEcOutOfMemory,
  tmeEcCommunicationFailure,
  tmeEcSystemError,
  tmeEcUnknown
};

enum class TtmeErrorLevel : std::uint8_t { tmeElInfo, tmeElWarn, tmeElError, tmeElFatal };

struct TtmError {
  TtmeErrorCode FCode = TtmeErrorCode::tmeEcNone;
  TtmeErrorLevel FLevel = TtmeErrorLevel::tmeElInfo;
  QString FMessage;

  void SetError(TtmeErrorCode ACode, TtmeErrorLevel ALevel, const QString& AMessage);
  // Stores the error only while the record holds none: the first error of a chain wins.
  void SetErrorIfNone(TtmeErrorCode ACode, TtmeErrorLevel ALevel, const QString& AMessage);
  void Clear();
  bool IsError() const { return FCode != TtmeErrorCode::tmeEcNone; }
  bool HasMessage() const { return !FMessage.isEmpty(); }
  TtmeErrorLevel GetLevel() const { return FLevel; }
  QString GetMessage() const { return FMessage; }

  bool operator==(const TtmError&) const = default;
};

// The error record every failing operation fills (UI thread only).
extern TtmError GlobalError;

// Predefined failures, filled once at start-up with their catalogue texts.
extern const TtmError ErrMaxCargo;
extern const TtmError ErrMaxPort;
extern const TtmError ErrNotExchangePort;
extern const TtmError ErrBiggerSECADistance;
extern const TtmError ErrLoadingPortRequired;
extern const TtmError ErrMaxSheet;
extern const TtmError ErrEmptySheetName;
extern const TtmError ErrFewValidPortCountForGetDistance;
extern const TtmError ErrGetDistance;
extern const TtmError ErrFewHolidays;
extern const TtmError ErrOptionSaveFailure;
extern const TtmError ErrIndexOutOfBound;
extern const TtmError ErrOutOfMemory;
extern const TtmError ErrUnknown;
extern const TtmError ErrSheetNotActive;
extern const TtmError ErrCargoNotActive;
extern const TtmError ErrPortNotActive;
extern const TtmError ErrCannotSyncPortAndCargo;
extern const TtmError ErrNotFoundFile;
