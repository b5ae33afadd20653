#include "tmShell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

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
