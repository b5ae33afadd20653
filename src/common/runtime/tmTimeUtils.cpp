#include "common/runtime/tmTimeUtils.h"

#include "common/text/mvUtils.h"
#include "common/text/mvUtilsForUI.h"
#include "common/system/tmSystemUtility.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QTimer>

#include <cmath>

namespace {

std::unique_ptr<TtmTimeProcessor>& Watcher() {
  static std::unique_ptr<TtmTimeProcessor> watcher;
  return watcher;
}

void DropWatcher() { Watcher().reset(); }

TtmTimeProcessor& EnsureWatcher() {
  auto& watcher = Watcher();
  if (!watcher) {
    watcher = std::make_unique<TtmTimeProcessor>();
    // Its timer must go before the application's event loop does: free it
    // when the application object goes (registered once per application).
    static QCoreApplication* registeredWith = nullptr;
    QCoreApplication* application = QCoreApplication::instance();
    if (application && application != registeredWith) {
      registeredWith = application;
      qAddPostRoutine(DropWatcher);
    }
  }
  return *watcher;
}

}  // namespace

// TtmTimeProcessor -------------------------------------------------------------

TtmTimeProcessor::TtmTimeProcessor() {
  QList<TTimeZoneData> table;
  mvUtilsForUI::FillTimeZoneList(table, false, QString(), false);
  for (const TTimeZoneData& entry : table) {
    // The table's offsets read "-03.30" as minus three and a half hours.
    FTimeZoneList.append({entry.ZoneName, tmSystemUtility::ZoneOffsetToDays(entry.TimeGap)});
  }
  if (QCoreApplication::instance()) {
    FTimer = std::make_unique<QTimer>();
    FTimer->setInterval(500);
    QObject::connect(FTimer.get(), &QTimer::timeout, [this] { CheckPCTimeZone(); });
    FTimer->start();
  }
  Match(PCGap());
}

TtmTimeProcessor::~TtmTimeProcessor() = default;

double TtmTimeProcessor::PCGap() {
  return tmSystemUtility::ZoneOffsetToDays(mvUtils::GetPCTimeZoneHours());
}

void TtmTimeProcessor::CheckPCTimeZone() {
  const double gap = PCGap();
  // An unmatched zone (empty name, gap 0) is matched again at every tick, so
  // that a move to UTC from an offset the table lacks still finds "GMT".
  if (gap != FPCTimeZone.TimeZoneGap || FPCTimeZone.TimeZoneName.isEmpty()) {
    // The local time stamps follow the new zone at once.
    if (gap != FPCTimeZone.TimeZoneGap) tmDateTime::ForgetLocalOffset();
    Match(gap);
  }
}

void TtmTimeProcessor::Match(double gap) {
  for (const TtmrTimeZone& zone : FTimeZoneList) {
    if (zone.TimeZoneGap == gap) {
      FPCTimeZone = zone;
      return;
    }
  }
  FPCTimeZone = TtmrTimeZone();
}

// TtmTimeUtils -----------------------------------------------------------------

TDateTime TtmTimeUtils::UtcNow() {
  return tmDateTime::FromQDateTime(QDateTime::currentDateTimeUtc());
}

void TtmTimeUtils::DecodeUtc(TDateTime utc, quint16& year, quint16& month, quint16& day,
                             quint16& hour, quint16& minute, quint16& second,
                             quint16& millisecond, double gap) {
  const QDateTime local = tmDateTime::ToQDateTime(utc + gap);
  year = quint16(local.date().year());
  month = quint16(local.date().month());
  day = quint16(local.date().day());
  hour = quint16(local.time().hour());
  minute = quint16(local.time().minute());
  second = quint16(local.time().second());
  millisecond = quint16(local.time().msec());
}

TDateTime TtmTimeUtils::EncodeUtc(quint16 year, quint16 month, quint16 day, quint16 hour,
                                  quint16 minute, quint16 second, quint16 millisecond,
                                  double gap) {
  TDateTime local = 0;
  if (!tmDateTime::TryEncode(year, month, day, hour, minute, second, millisecond, local)) {
    throw EConvertError(QStringLiteral("Invalid date or time: %1-%2-%3 %4:%5:%6.%7")
                            .arg(year)
                            .arg(month)
                            .arg(day)
                            .arg(hour)
                            .arg(minute)
                            .arg(second)
                            .arg(millisecond)
                            .toStdString());
  }
  return local - gap;
}

TtmrTimeZone TtmTimeUtils::GetPCTimeZone() { return EnsureWatcher().PCTimeZone(); }

const QList<TtmrTimeZone>& TtmTimeUtils::GetTimeZoneList() { return EnsureWatcher().TimeZoneList(); }

QString TtmTimeUtils::GetSystemDateTimeFormat() {
  return QLocale().dateFormat(QLocale::ShortFormat) + QStringLiteral(" hh:mm");
}

TDateTime TtmTimeUtils::StartWatch() { return UtcNow(); }

void TtmTimeUtils::CreateWatcher() { EnsureWatcher(); }

void TtmTimeUtils::DestroyWatcher() { DropWatcher(); }

QString TtmTimeUtils::EndWatchStr(TDateTime start) {
  const double elapsed = (UtcNow() - start) * tmDateTime::kMSecsPerDay;
  // Whole milliseconds; the 2 microseconds allow for the representation error
  // of two day fractions, so that 1500 ms do not read as 1499.
  return QStringLiteral("%1 ms").arg(qint64(std::floor(elapsed + 0.002)));
}
