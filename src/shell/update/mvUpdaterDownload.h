#pragma once

// The updater's download threads: one runs the release download (or the full
// installer of a forced update), another the basic-file download. A thread does only
// network and file work and the counters; it never touches a window or a timer. What
// it achieved it hands to its end handler, called on the thread itself as its last
// act: the updater posts that to its UI thread.
//
// A file is fetched only from one of the maker's hosts over https, and its transfer
// stops at the file's declared size and at the job's limit, whichever is smaller: a
// peer that sends more is cut off there and the file fails.
// Each file goes through TmvHttpTransport::GetToFile into its local path, which is
// replaced only once the whole body arrived. A file already there with the expected
// CRC-32 is skipped when the job says so; its size still counts as completed. A reply
// of zero bytes fails the file and leaves no file behind. The first failure ends the
// job. Stop() makes the running transfer stop at its next progress call (libcurl calls
// that at least once a second, also while the peer sends nothing); the partial file
// goes with it, and the end handler hears of a stop only.

#include "online/network/mvHttpTransport.h"

#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// The counters a download thread writes and the UI thread reads.
struct TmvDownloadCounters {
  // Bytes of this run: the completed bytes and those of the current transfer.
  std::atomic<qint64> Position{0};
  // Bytes of the files completed before the current transfer (skipped ones too).
  std::atomic<qint64> Completed{0};
  // The total download size of the run, or the size of the full installer.
  std::atomic<qint64> Maximum{0};
  // The sum of the sizes of the files downloaded.
  std::atomic<qint64> DownloadedSum{0};

  void Reset(qint64 AMaximum) {
    Position = 0;
    Completed = 0;
    Maximum = AMaximum;
    DownloadedSum = 0;
  }
};

struct TmvDownloadItem {
  int Index = -1;  // the file's index in its list
  QString URL;
  QString LocalPath;
  quint32 Size = 0;
  quint32 Checksum = 0;
  // Skip the transfer when the local file is there with the checksum.
  bool SkipWhenPresent = true;
};

struct TmvDownloadJob {
  QList<TmvDownloadItem> Items;
  // The transport's settings (made on the UI thread: proxies, certificates, limits).
  TmvTransportOptions Options;
};

struct TmvDownloadOutcome {
  bool Ok = false;       // every item arrived or was there
  bool Stopped = false;  // asked to stop: nothing is to be reported
  QString Error;         // the first failure, in words
  QList<int> Downloaded; // indexes of the items transferred
};

class TmvDownloadThread {
 public:
  using TOnEnd = std::function<void(const TmvDownloadOutcome&)>;

  // The transfer-data limit of a release or basic-file transfer (each file is bound
  // by its declared size as well).
  static constexpr qint64 kTransferLimit = 20480000;
  // How long one transfer may take at most (s).
  static constexpr int kTransferTimeoutSeconds = 900;

  TmvDownloadThread(TmvDownloadJob AJob, std::shared_ptr<TmvDownloadCounters> ACounters, TOnEnd AOnEnd);
  // Stops and waits.
  ~TmvDownloadThread();
  TmvDownloadThread(const TmvDownloadThread&) = delete;
  TmvDownloadThread& operator=(const TmvDownloadThread&) = delete;

  void Start();
  void Stop() { FStop = true; }
  void Join();
  bool IsStopping() const { return FStop; }

 private:
  void Execute();
  bool DownloadOne(const TmvHttpTransport& AHTTPS, const TmvDownloadItem& AItem, QString& AError);

  TmvDownloadJob FJob;
  std::shared_ptr<TmvDownloadCounters> FCounters;
  TOnEnd FOnEnd;
  std::atomic<bool> FStop{false};
  std::thread FThread;
};
