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

// The error record every failing operation fills. Each thread has its own record: a
// worker thread (the open-workbook list's folder scan) fills and reads its own and
// never disturbs the one the UI thread shows. A task that wants its failure shown hands
// a copy of its record to the UI thread.
extern thread_local TtmError GlobalError;

// Failures that say why. The lowest layer that knows the reason of a failure calls
// ReportFailure: the reason goes to the log as a warning from ASource, and into this
// thread's GlobalError (code tmeEcSystemError, level tmeElError) unless the record
// already holds an earlier error, which then wins. While a TtmFailureScope is open on
// the thread, the recorded text names its action and file: 'Cannot save
// "/data/Voyage.tmd3": disk I/O error'.
void ReportFailure(const QString& ASource, const QString& AReason);
// The same, but the record is replaced whatever it held (a file locked by another
// program is the failure the user must see).
void ReportFailureReplacing(const QString& ASource, const QString& AReason);
// For an upper layer that saw a step fail: reports AReason only when no reason was
// reported inside the innermost open scope yet (the lower layer knew better).
void ReportUnexplainedFailure(const QString& ASource, const QString& AReason);
// The text ReportFailure records for a reason under the innermost open scope.
QString FailureText(const QString& AReason);

// Names the action ("open", "save", ...) and the file of the storage work running on
// this thread for as long as it lives; scopes nest, the innermost names the file.
class TtmFailureScope {
 public:
  TtmFailureScope(const QString& AAction, const QString& AFilePath);
  ~TtmFailureScope();
  TtmFailureScope(const TtmFailureScope&) = delete;
  TtmFailureScope& operator=(const TtmFailureScope&) = delete;

 private:
  friend QString FailureText(const QString& AReason);
  friend void MarkFailureReported();
  friend void ReportUnexplainedFailure(const QString& ASource, const QString& AReason);
  QString FAction;
  QString FFilePath;
  TtmFailureScope* FOuter;
  bool FReported = false;
};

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
