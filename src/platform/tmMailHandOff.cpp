#include "tmMailHandOff.h"

#include "tmPlatformPaths.h"
#include "tmRegularFile.h"
#include "tmShell.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QTimer>
#include <QUuid>

#include <cerrno>
#include <optional>

#include <signal.h>
#include <unistd.h>

namespace tmplatform {

namespace {

constexpr int kPollMilliseconds = 100;
int gMailWait = 4000;

const QString kRecordSuffix = QStringLiteral(".handoff");
const QString kStatusSuffix = QStringLiteral(".status");

QString HandOffPath(const QString& id, const QString& suffix) {
  return QDir(MailHandOffFolder()).filePath(id + suffix);
}

// The helper's exit status; none while the status file is not there or not whole yet
// (its line end comes last). A status that is no number counts as a refusal.
std::optional<int> ReadHelperStatus(const QString& id) {
  const QString path = HandOffPath(id, kStatusSuffix);
  if (!IsRegularFile(path)) return std::nullopt;
  QByteArray bytes;
  if (!ReadRegularFile(path, bytes)) return 255;
  if (!bytes.endsWith('\n')) return std::nullopt;
  bool ok = false;
  const int code = bytes.trimmed().toInt(&ok);
  return ok ? code : 255;
}

void RemoveHandOffFiles(const QString& id) {
  for (const QString& suffix : {kRecordSuffix, kStatusSuffix}) RemoveRegularFile(HandOffPath(id, suffix));
}

void RemoveMadeForMail(const QStringList& files) {
  for (const QString& path : files) RemoveRegularFile(path);
}

// Whether a file a record names lies where the program makes the files of its mails
// (the user's temporary folders): a record is read back from disk, and what it names
// elsewhere is never removed.
bool IsInMailFolders(const QString& path) {
  const QString clean = QDir::cleanPath(path);
  for (const TmvSpecialFolder folder : {TmvSpecialFolder::Temp, TmvSpecialFolder::LocalAppData}) {
    const QString root = SpecialFolder(folder);
    if (!root.isEmpty() && clean.startsWith(root + QLatin1Char('/'))) return true;
  }
  return false;
}

bool IsProcessRunning(qint64 pid) {
  if (pid <= 0) return false;
  return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

bool WriteRecord(const QString& id, qint64 helper, const QStringList& files) {
  QJsonObject record;
  record.insert(QStringLiteral("program"), qint64(::getpid()));
  record.insert(QStringLiteral("helper"), helper);
  record.insert(QStringLiteral("files"), QJsonArray::fromStringList(files));
  QFile file(HandOffPath(id, kRecordSuffix));
  QString why;
  if (!OpenRegularFile(file, QIODevice::ReadWrite, &why)) return false;
  const QByteArray bytes = QJsonDocument(record).toJson(QJsonDocument::Compact);
  return file.resize(0) && file.write(bytes) == bytes.size() && file.flush();
}

// Watches one hand-off on the event loop until its helper answers or the wait ends.
class TmvMailHandOffWatch : public QObject {
 public:
  TmvMailHandOffWatch(const QString& id, const TmvMailHandOff& handOff)
      : QObject(QCoreApplication::instance()), FId(id), FHandOff(handOff) {
    Watches().append(this);
    FClock.start();
    FPoll.setInterval(kPollMilliseconds);
    connect(&FPoll, &QTimer::timeout, this, [this] { Poll(); });
    FPoll.start();
  }
  ~TmvMailHandOffWatch() override { Watches().removeAll(this); }

  // The watches of this run, oldest first.
  static QList<TmvMailHandOffWatch*>& Watches() {
    static QList<TmvMailHandOffWatch*> watches;
    return watches;
  }

 private:
  void Poll() {
    if (const std::optional<int> status = ReadHelperStatus(FId)) {
      Decide(*status == 0);
    } else if (FClock.elapsed() >= gMailWait) {
      // Still running: the mail program shows the mail. Its record stays, so that a
      // later start can still tell what became of it.
      Stop();
    }
  }
  void Decide(bool taken) {
    // The caller's answer may run a box: what it needs is its own, not this watch's.
    const TmvMailHandOff handOff = FHandOff;
    Stop();
    if (!taken) RemoveMadeForMail(handOff.MadeForMail);
    RemoveHandOffFiles(FId);
    if (!taken && handOff.OnNotTaken) handOff.OnNotTaken();
  }
  void Stop() {
    FPoll.stop();
    Watches().removeAll(this);
    deleteLater();
  }

  QString FId;
  TmvMailHandOff FHandOff;
  QTimer FPoll;
  QElapsedTimer FClock;
};

}  // namespace

int MailHandOffWait() { return gMailWait; }

void SetMailHandOffWait(int milliseconds) { gMailWait = qMax(0, milliseconds); }

QString MailHandOffFolder() {
  return SpecialFolder(TmvSpecialFolder::LocalAppData) + QStringLiteral("/Mavrel/MailHandOff");
}

int PendingMailHandOffs() { return int(TmvMailHandOffWatch::Watches().size()); }

void AbandonMailHandOffs() {
  // Each watch takes itself off the list as it goes.
  while (!TmvMailHandOffWatch::Watches().isEmpty()) delete TmvMailHandOffWatch::Watches().constFirst();
}

bool StartMailHandOff(const QString& program, const QStringList& arguments, const TmvMailHandOff& handOff) {
  const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
  QDir().mkpath(MailHandOffFolder());
  // The record is there before the helper starts: a program that ends at once still
  // leaves what the next start needs.
  const bool recorded = WriteRecord(id, 0, handOff.MadeForMail);
  qint64 helper = 0;
  if (!TmvShellBackend::Current().StartMailHelper(program, arguments, HandOffPath(id, kStatusSuffix), &helper)) {
    RemoveHandOffFiles(id);
    return false;
  }
  if (recorded && helper > 0) WriteRecord(id, helper, handOff.MadeForMail);
  // Without an event loop to watch on, the helper's answer is left to the next start.
  if (QCoreApplication::instance()) new TmvMailHandOffWatch(id, handOff);
  return true;
}

void CleanUpMailHandOffs() {
  const QDir folder(MailHandOffFolder());
  const QStringList records = folder.entryList({QStringLiteral("*") + kRecordSuffix}, QDir::Files | QDir::Hidden);
  for (const QString& name : records) {
    const QString id = name.chopped(kRecordSuffix.size());
    QByteArray bytes;
    if (!ReadRegularFile(folder.filePath(name), bytes)) continue;
    const QJsonObject record = QJsonDocument::fromJson(bytes).object();
    const qint64 program = record.value(QStringLiteral("program")).toInteger();
    // A hand-off of another program that still runs is that program's to decide. One
    // of this process is an earlier run's: the clean-up comes at a start, before this
    // run hands anything off.
    if (program != qint64(::getpid()) && IsProcessRunning(program)) continue;
    QStringList files;
    for (const QJsonValue& file : record.value(QStringLiteral("files")).toArray()) {
      if (IsInMailFolders(file.toString())) files << file.toString();
    }
    if (const std::optional<int> status = ReadHelperStatus(id)) {
      if (*status != 0) RemoveMadeForMail(files);
    } else if (IsProcessRunning(record.value(QStringLiteral("helper")).toInteger())) {
      continue;  // the mail program may still show the mail
    }
    // A helper that ended without an answer said nothing against the mail: its
    // files stay, as those of a mail taken.
    RemoveHandOffFiles(id);
  }
}

}  // namespace tmplatform
