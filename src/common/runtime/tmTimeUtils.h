#pragma once

#include "common/types/tmDateTime.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>

class QTimer;

// An entry of the time-zone table: its display name ("GMT+09:00") and its
// offset from UTC in days (positive east of Greenwich).
struct TtmrTimeZone {
  QString TimeZoneName;
  double TimeZoneGap = 0;
};

// The watcher of the PC's time zone: the 35-entry table of time zones and the
// entry that matches the PC's current offset (an empty name and gap 0 when none
// does). A 500 ms timer of the thread that creates it keeps the match current,
// so that a change of the system's zone or of daylight saving shows within a
// second. One lives from the first use of TtmTimeUtils to the end of the
// application; tests may create their own.
class TtmTimeProcessor {
 public:
  TtmTimeProcessor();
  ~TtmTimeProcessor();
  TtmTimeProcessor(const TtmTimeProcessor&) = delete;
  TtmTimeProcessor& operator=(const TtmTimeProcessor&) = delete;

  const TtmrTimeZone& PCTimeZone() const { return FPCTimeZone; }
  const QList<TtmrTimeZone>& TimeZoneList() const { return FTimeZoneList; }

  // The timer's work: matches the PC's offset again when it changed.
  void CheckPCTimeZone();

  // The PC's current offset from UTC in days.
  static double PCGap();

 private:
  void Match(double gap);

  TtmrTimeZone FPCTimeZone;
  QList<TtmrTimeZone> FTimeZoneList;
  std::unique_ptr<QTimer> FTimer;
};

// UTC, local time and calendar parts, and the PC's time zone.
class TtmTimeUtils {
 public:
  // The current time in UTC, following the system's zone rules of the moment.
  static TDateTime UtcNow();
  // The parts of the local time of the zone whose offset is gap days.
  static void DecodeUtc(TDateTime utc, quint16& year, quint16& month, quint16& day,
                        quint16& hour, quint16& minute, quint16& second, quint16& millisecond,
                        double gap);
  // The UTC time of the given local time of the zone whose offset is gap days.
  // Throws EConvertError (common/mvUtils.h) for parts that form no date or time.
  static TDateTime EncodeUtc(quint16 year, quint16 month, quint16 day, quint16 hour,
                             quint16 minute, quint16 second, quint16 millisecond, double gap);
  // A copy of the entry matching the PC's zone. Main thread only.
  static TtmrTimeZone GetPCTimeZone();
  // The watcher's own table (35 entries); callers must not keep it beyond the
  // application's life. Main thread only.
  static const QList<TtmrTimeZone>& GetTimeZoneList();
  // The locale's short date format followed by " hh:mm" (QDateTime format letters).
  static QString GetSystemDateTimeFormat();
  // A start time for EndWatchStr; any thread.
  static TDateTime StartWatch();
  // "<n> ms" with the whole milliseconds since the start; any thread.
  static QString EndWatchStr(TDateTime start);

  // Start-up and shut-down of the shared watcher (main thread, while the
  // application object exists). Without CreateWatcher the first reader
  // creates it.
  static void CreateWatcher();
  static void DestroyWatcher();
};
