#include "tmShell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

namespace tmplatform {

namespace {

TmvShellBackend* g_current = nullptr;

TmvShellBackend& DefaultBackend() {
  static TmvShellBackend backend;
  return backend;
}

// The file name of a process's executable, or an empty text when it cannot be
// read. The executable link names the real program; a process of another user
// hides it, and then its command line (or, for kernel threads, its short name)
// stands in.
QString ProcessExecutableName(const QString& procDir) {
  const QString exe = QFile::symLinkTarget(procDir + "/exe");
  if (!exe.isEmpty()) {
    QString name = QFileInfo(exe).fileName();
    // A program replaced on disk while running (an update) shows as deleted.
    constexpr QStringView kDeleted = u" (deleted)";
    if (name.endsWith(kDeleted)) name.chop(kDeleted.size());
    return name;
  }
  QFile cmdline(procDir + "/cmdline");
  if (cmdline.open(QIODevice::ReadOnly)) {
    const QByteArray args = cmdline.readAll();
    const QByteArray first = args.left(args.indexOf('\0'));
    if (!first.isEmpty()) return QFileInfo(QFile::decodeName(first)).fileName();
  }
  QFile comm(procDir + "/comm");
  if (comm.open(QIODevice::ReadOnly)) return QString::fromUtf8(comm.readAll()).trimmed();
  return {};
}

}  // namespace

TmvShellBackend::~TmvShellBackend() = default;

bool TmvShellBackend::OpenUrl(const QUrl& url) {
  if (!url.isValid()) return false;
  return StartDetached(QStringLiteral("xdg-open"),
                       {url.isLocalFile() ? url.toLocalFile()
                                          : QString::fromUtf8(url.toEncoded())});
}

bool TmvShellBackend::StartDetached(const QString& program, const QStringList& arguments) {
  const QString path = QStandardPaths::findExecutable(program);
  if (path.isEmpty()) return false;
  return QProcess::startDetached(path, arguments);
}

bool TmvShellBackend::StartMailHelper(const QString& program, const QStringList& arguments,
                                      const QString& statusFile, qint64* pid) {
  const QString path = QStandardPaths::findExecutable(program);
  if (path.isEmpty()) return false;
  // The helper and its arguments reach the shell as positional parameters, never as
  // script text: nothing in a subject or a path is ever run.
  // The status goes out in one write of the shell's own printf, line end last: a reader
  // that finds no line end yet has no status yet.
  static const QString script =
      QStringLiteral("status=$1; shift; \"$@\"; code=$?; printf '%s\\n' \"$code\" > \"$status\"");
  return QProcess::startDetached(QStringLiteral("/bin/sh"),
                                 QStringList{QStringLiteral("-c"), script, QStringLiteral("tallymar-mail"),
                                             statusFile, path} +
                                     arguments,
                                 QString(), pid);
}

bool TmvShellBackend::MoveToTrash(const QString& path) { return QFile::moveToTrash(path); }

bool TmvShellBackend::ConfirmDelete(const QString& /*path*/, bool /*useRecycleBin*/) { return true; }

TmvShellBackend& TmvShellBackend::Current() { return g_current ? *g_current : DefaultBackend(); }

TmvShellBackend* TmvShellBackend::SetCurrent(TmvShellBackend* backend) {
  TmvShellBackend* previous = g_current;
  g_current = backend;
  return previous;
}

bool ShellDeletePath(const QString& path) {
  if (path.isEmpty()) return false;
  // Without a trailing separator, so that a link to a folder is seen as a link.
  const QString clean = QDir::cleanPath(path);
  const QFileInfo info(clean);
  if (info.isSymLink()) return QFile::remove(clean);
  if (info.isDir()) return QDir(clean).removeRecursively();
  if (!info.exists()) return false;
  return QFile::remove(clean);
}

bool ShellDeleteFiles(const QString& path, bool noConfirmation, bool useRecycleBin) {
  if (path.isEmpty()) return false;
  // Only what is there is asked about.
  const QFileInfo info(QDir::cleanPath(path));
  if (!noConfirmation && (info.exists() || info.isSymLink()) &&
      !TmvShellBackend::Current().ConfirmDelete(path, useRecycleBin))
    return false;
  if (useRecycleBin) return TmvShellBackend::Current().MoveToTrash(path);
  return ShellDeletePath(path);
}

int CountRunningProcesses(const QString& exeName) {
  if (exeName.isEmpty()) return 0;
  int count = 0;
  const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    bool isPid = false;
    entry.toLongLong(&isPid);
    if (!isPid) continue;
    if (ProcessExecutableName("/proc/" + entry) == exeName) ++count;
  }
  return count;
}

}  // namespace tmplatform

namespace tmplatform {

TmvProcessTable::~TmvProcessTable() = default;

QList<qint64> TmvProcessTable::Processes() const {
  QList<qint64> pids;
  const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    bool isPid = false;
    const qint64 pid = entry.toLongLong(&isPid);
    if (isPid) pids << pid;
  }
  return pids;
}

QString TmvProcessTable::ExecutableLink(qint64 pid) const {
  const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
  char buffer[4096];
  const ssize_t n = ::readlink(link.constData(), buffer, sizeof buffer);
  if (n <= 0 || size_t(n) >= sizeof buffer) return {};
  return QFile::decodeName(QByteArray(buffer, qsizetype(n)));
}

bool TmvProcessTable::ExecutableFile(qint64 pid, quint64& device, quint64& inode) const {
  // stat through the link reaches the running file itself, deleted or not.
  const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
  struct stat info {};
  if (::stat(link.constData(), &info) != 0) return false;
  device = quint64(info.st_dev);
  inode = quint64(info.st_ino);
  return true;
}

QString TmvProcessTable::ProcessName(qint64 pid) const {
  return ProcessExecutableName(QStringLiteral("/proc/%1").arg(pid));
}

const TmvProcessTable& TmvProcessTable::System() {
  static const TmvProcessTable table;
  return table;
}

int CountInstallationProcesses(const QString& programPath, const TmvProcessTable& table) {
  if (programPath.isEmpty()) return 0;
  const QFileInfo program(programPath);
  const QString name = program.fileName();
  // The program's own path as the kernel shows it (symbolic links resolved).
  const QString canonical = program.canonicalFilePath();
  const QString path = QDir::cleanPath(canonical.isEmpty() ? program.absoluteFilePath() : canonical);
  struct stat info {};
  const bool haveFile = ::stat(QFile::encodeName(path).constData(), &info) == 0;
  constexpr QStringView kDeleted = u" (deleted)";
  int count = 0;
  for (const qint64 pid : table.Processes()) {
    const QString link = table.ExecutableLink(pid);
    if (link.isEmpty()) {
      if (!name.isEmpty() && table.ProcessName(pid) == name) ++count;
      continue;
    }
    quint64 device = 0, inode = 0;
    if (haveFile && table.ExecutableFile(pid, device, inode) && device == quint64(info.st_dev) &&
        inode == quint64(info.st_ino)) {
      ++count;
      continue;
    }
    QString running = link;
    if (running.endsWith(kDeleted)) running.chop(kDeleted.size());
    if (QDir::cleanPath(running) == path) ++count;
  }
  return count;
}

}  // namespace tmplatform
