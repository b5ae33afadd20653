/*
 * Fetches a job's items one after another on a thread of its own and reports the outcome through
 * the end handler. Start launches Execute, which skips an item that is already there or passes it
 * to DownloadOne. The counters and the stop flag are atomic because other threads use them during
 * the run. Stop only sets the flag; the loop and the progress callback read it, so a Join after it
 * can still wait for the transfer to notice.
 */
#include "shell/update/mvUpdaterDownload.h"

#include "common/runtime/tmLog.h"
#include "common/text/mvURL.h"
#include "shell/update/core/mvUpdateFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kDownloadSource = QStringLiteral("TThreadForDownload");

}  // namespace

TmvDownloadThread::TmvDownloadThread(TmvDownloadJob AJob, std::shared_ptr<TmvDownloadCounters> ACounters,
                                     TOnEnd AOnEnd)
    : FJob(std::move(AJob)), FCounters(std::move(ACounters)), FOnEnd(std::move(AOnEnd)) {}

TmvDownloadThread::~TmvDownloadThread() {
  Stop();
  Join();
}

void TmvDownloadThread::Start() {
  // A finished thread stays joinable until it is joined, so a second Start before that does
  // nothing.
  if (FThread.joinable()) return;
  FThread = std::thread([this] { Execute(); });
}

void TmvDownloadThread::Join() {
  // The end handler runs on the worker itself, and a thread cannot join itself; a Join from there
  // returns at once.
  if (FThread.joinable() && FThread.get_id() != std::this_thread::get_id()) FThread.join();
}

void TmvDownloadThread::Execute() {
  TmvHttpTransport https;
  https.Options = FJob.Options;
  TmvDownloadOutcome outcome;
  outcome.Ok = true;
  for (const TmvDownloadItem& item : FJob.Items) {
    if (FStop) break;
    if (item.SkipWhenPresent && mvUpdateFolders::IsSameFile(item.LocalPath, item.Size, item.Checksum)) {
      // A skipped item advances the progress by its declared size but enters neither Downloaded
      // nor DownloadedSum.
      FCounters->Completed += item.Size;
      FCounters->Position = FCounters->Completed.load();
      continue;
    }
    QString error;
    if (!DownloadOne(https, item, error)) {
      outcome.Ok = false;
      outcome.Error = error;
      break;
    }
    outcome.Downloaded << item.Index;
    FCounters->DownloadedSum += item.Size;
  }
  // A stop outranks success: even if the last item has just arrived, Ok becomes false.
  outcome.Stopped = FStop;
  if (outcome.Stopped) outcome.Ok = false;
  if (FOnEnd) FOnEnd(outcome);
}

bool TmvDownloadThread::DownloadOne(const TmvHttpTransport& AHTTPS, const TmvDownloadItem& AItem, QString& AError) {
  const QFileInfo local(AItem.LocalPath);
  if (!QDir().mkpath(local.absolutePath())) {
    AError = QStringLiteral("The folder %1 cannot be made.").arg(local.absolutePath());
    return false;
  }
  // Code comes only from the maker's hosts (the list was checked; this holds for
  // every address a job is given).
  if (!mvURL::IsMakerSecureAddress(AItem.URL)) {
    AError = QStringLiteral("The address %1 is not on one of the maker's hosts over https.").arg(AItem.URL);
    TtmLog::Warn(AError, kDownloadSource);
    return false;
  }
  // The earlier file goes before the transfer, so a failed download does not leave the old content
  // to be taken for the new.
  QFile::remove(AItem.LocalPath);
  const qint64 completed = FCounters->Completed;
  // The transfer stops at the file's declared size (and at the job's limit, the
  // stricter of the two): a peer that sends more is refused there.
  TmvHttpTransport https = AHTTPS;
  https.Options.MaxBytes = qMin(AHTTPS.Options.MaxBytes, qint64(AItem.Size));
  const TmvTransportResult result =
      https.GetToFile(AItem.URL, AItem.LocalPath, [this, completed](qint64 AReceived, qint64) {
        // AReceived counts this file alone. With 5000 bytes completed before it and 1200 received,
        // Position is 6200.
        FCounters->Position = completed + AReceived;
        return !FStop.load();
      });
  if (!result.Ok) {
    AError = result.Error;
    // A stop makes the transfer fail as well; only a failure nobody asked for is logged.
    if (!FStop) TtmLog::Warn(QStringLiteral("%1: %2").arg(AItem.URL, AError), kDownloadSource);
    return false;
  }
  const qint64 received = QFileInfo(AItem.LocalPath).size();
  if (received <= 0) {
    // Nothing arrived: no empty file stays behind.
    QFile::remove(AItem.LocalPath);
    AError = QStringLiteral("The server sent no byte of %1.").arg(AItem.URL);
    TtmLog::Warn(AError, kDownloadSource);
    return false;
  }
  // The progress counts the bytes found on disk, while Execute adds the declared size to
  // DownloadedSum.
  FCounters->Completed = completed + received;
  FCounters->Position = FCounters->Completed.load();
  return true;
}
