#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// Windows file attributes on a POSIX file system. "Directory" comes from the
// file type and "read-only" from the owner's write permission; "hidden" holds
// for a name that starts with "." and, like "system" and "archive", can also be
// set explicitly: those bits are kept in the extended attribute
// "user.tallymar.attributes" of the file. Errors are the system's errno values.
namespace tmplatform {

inline constexpr quint32 kFileAttributeReadOnly = 0x01;
inline constexpr quint32 kFileAttributeHidden = 0x02;
inline constexpr quint32 kFileAttributeSystem = 0x04;
inline constexpr quint32 kFileAttributeDirectory = 0x10;
inline constexpr quint32 kFileAttributeArchive = 0x20;
inline constexpr quint32 kFileAttributeNormal = 0x80;

// The attributes of the path (of the link's target when followLinks is set).
// False with the errno value in error when they cannot be read.
bool ReadFileAttributes(const QString& path, bool followLinks, quint32& attributes, int& error);

// Sets read-only, hidden, system and archive as given (other bits are ignored);
// follows links. 0 on success, else the errno value. A name that starts with
// "." stays hidden.
int WriteFileAttributes(const QString& path, quint32 attributes);

// True when the path holds a regular file (or a link to one) that cannot be opened
// for reading and writing, or on which another process holds a lock (a POSIX record
// lock or a flock). An entry that is no regular file (a FIFO, a socket, a device, a
// folder, a dangling link or a link loop) is never in use: nobody holds it, and its
// readers refuse it at once.
bool IsFileLockedOrDenied(const QString& path);

// What this user may do with the file at the path now, and whether another process
// holds it. Looked at without waiting for anything, as IsFileLockedOrDenied.
enum class TmvFileUse : quint8 {
  NotThere,    // nothing at the path, or no regular file (a FIFO, a folder, a device, ...)
  ReadWrite,   // this user may read and write it; no other process holds it
  ReadOnly,    // this user may read it but not write it; no other process holds it
  Unreadable,  // this user may not read it
  Held,        // another process holds a lock on it (a POSIX record lock or a flock)
};
TmvFileUse FileUseOf(const QString& path);

// The look FileUseOf takes. The super-user may read and write every file, so a test
// that runs as the super-user puts a check in place that answers for another user.
// An empty check restores the system's. Answers the check it replaced.
using TmvFileUseCheck = std::function<TmvFileUse(const QString& path)>;
TmvFileUseCheck SetFileUseCheck(TmvFileUseCheck check);
// What the system answers, whatever check is in place.
TmvFileUse SystemFileUseOf(const QString& path);

}  // namespace tmplatform
