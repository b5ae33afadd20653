#pragma once

#include <QString>
#include <QList>
#include <QStringList>

class QUrl;

// What the program asks of the desktop shell: open a document or link with its
// handler, start a helper program, move a file to the trash. Everything goes
// through the current TmvShellBackend, so that tests put a recording one in
// place and nothing is ever launched or trashed by accident. The default one
// needs only Qt Core (xdg-open); a GUI program installs one that uses the
// desktop services of its toolkit.
namespace tmplatform {

class TmvShellBackend {
 public:
  virtual ~TmvShellBackend();
  // Opens the link (or file URL) with the desktop's handler.
  virtual bool OpenUrl(const QUrl& url);
  // Starts the program (looked up on PATH) with the arguments, not waiting for
  // it. False when it is not installed or does not start.
  virtual bool StartDetached(const QString& program, const QStringList& arguments);
  // Starts the mail helper (looked up on PATH) with the arguments, detached as
  // above, through a shell that writes the helper's exit status (decimal text and a
  // line end, in one write) into statusFile once it ends.
  // pid (when given) takes the process that waits for the helper. False when the
  // helper is not installed or does not start.
  virtual bool StartMailHelper(const QString& program, const QStringList& arguments,
                               const QString& statusFile, qint64* pid);
  // Moves the file or folder into the desktop's trash.
  virtual bool MoveToTrash(const QString& path);
  // Asks the user whether the file or folder is to be deleted (into the trash
  // when useRecycleBin); True for yes. This layer has no one to ask and says
  // yes; a GUI program's backend asks in a box.
  virtual bool ConfirmDelete(const QString& path, bool useRecycleBin);

  // The backend in use; the default one until another is set.
  static TmvShellBackend& Current();
  // Puts a backend in place (nullptr restores the default) and answers the one
  // it replaced. The caller keeps ownership.
  static TmvShellBackend* SetCurrent(TmvShellBackend* backend);
};

// Deletes the file or the folder with everything in it, silently and for good.
// A symbolic link is removed itself, never what it points to. True on success.
bool ShellDeletePath(const QString& path);

// Deletes the file or folder: into the trash when useRecycleBin, else for good.
// Unless noConfirmation, the current backend asks the user first (the desktop's
// trash asks nothing itself); False when the user declines.
bool ShellDeleteFiles(const QString& path, bool noConfirmation, bool useRecycleBin);

// The number of running processes whose executable has this file name
// (compared exactly), the calling process included.
int CountRunningProcesses(const QString& exeName);

// What the count of an installation's processes reads of the process table
// (/proc); tests put another reader in place.
class TmvProcessTable {
 public:
  virtual ~TmvProcessTable();
  // The ids of the running processes.
  virtual QList<qint64> Processes() const;
  // The text of the process's executable link ("<path>" or "<path> (deleted)" for
  // a file replaced or removed since it started); empty when it cannot be read
  // (another user's process, for an ordinary user).
  virtual QString ExecutableLink(qint64 pid) const;
  // Device and inode of the file the process runs (also of a deleted one); False
  // when they cannot be read.
  virtual bool ExecutableFile(qint64 pid, quint64& device, quint64& inode) const;
  // The name CountRunningProcesses compares for a process whose executable link
  // cannot be read: the file name of the first command-line word, else its short
  // name.
  virtual QString ProcessName(qint64 pid) const;

  // The reader of this machine's /proc.
  static const TmvProcessTable& System();
};

// The running processes that may be the installation whose program file is
// programPath, the calling process included. The same file name alone is no
// longer enough, since other installations and other users' copies run beside it:
//   - a process whose executable link can be read counts when it runs this very
//     file (same device and inode), or a file of this path that was replaced or
//     removed since it started (shown as "(deleted)"); any other file does not;
//   - a process whose executable cannot be read cannot be told apart and counts
//     when its name is the program's file name (as CountRunningProcesses).
int CountInstallationProcesses(const QString& programPath,
                               const TmvProcessTable& table = TmvProcessTable::System());

}  // namespace tmplatform
