#pragma once

#include <QString>

// A lock file held by a live process, taken without ever waiting: the single-instance
// lock of the program and the installation lock the updater and the program's start
// share. The holder keeps the file open with an exclusive flock(), which the system
// drops when the holder ends, however it ends; the file holds the holder's process id,
// program name, host name, machine and boot id, one a line, as QLockFile writes them,
// so that a QLockFile of an earlier build sees a live holder too (and this lock sees
// QLockFile's holders by their flock).
//
// Whatever else stands at the path is a stale lock and is taken over: a lock file no
// process holds (its holder ended, or it is no lock at all), and anything that is no
// regular file (a FIFO, a socket, a device, a link, a folder: removed, a folder that
// holds files moved aside as "<path>.stale", "<path>.stale-2", ...). Nothing is opened
// in a way that can wait: the file is made with O_EXCL (which neither follows a link
// nor opens what stands there), and what stands there is opened without waiting
// (O_NONBLOCK, O_NOFOLLOW) and examined through its descriptor. A take-over holds a
// flock() of the lock's folder, so that two processes taking over at once never
// both remove what the other just made, and removes an entry only while it holds that
// entry's own flock (where it has one) and the path still names it.
namespace tmplatform {

class TmvLockFile {
 public:
  enum class TError {
    NoError,
    Held,        // another live process holds it
    Permission,  // this user may not make (or clear) it
    Other        // anything else (the reason in ErrorText)
  };

  explicit TmvLockFile(const QString& path);
  ~TmvLockFile();
  TmvLockFile(const TmvLockFile&) = delete;
  TmvLockFile& operator=(const TmvLockFile&) = delete;

  // Takes the lock, or answers at once why not (Error, ErrorText).
  bool TryLock();
  bool IsLocked() const { return fd_ >= 0; }
  // Releases the lock and removes the file (when it is still this lock's).
  void Unlock();

  TError Error() const { return error_; }
  const QString& ErrorText() const { return errorText_; }
  const QString& Path() const { return path_; }

 private:
  bool Fail(TError error, const QString& text);

  QString path_;
  int fd_ = -1;
  TError error_ = TError::NoError;
  QString errorText_;
};

}  // namespace tmplatform
