#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

class QFile;

// The program opens a file of its own folders (journals, file lists, tables,
// templates, option files) only when it is a regular file or a link to one. A FIFO
// made where such a file stands would block open() for ever, and a device, a socket
// or a folder is none of the program's files: each is that file's "cannot be read"
// case. The look and the open are one step: the path is opened without waiting for
// anything (O_NONBLOCK) and what was opened is examined through its descriptor, so
// that nothing put in place after an earlier look at the path can block the open.
namespace tmplatform {

// Whether the path holds a regular file or a link to one, looked at without opening it.
bool IsRegularFile(const QString& path);

// Opens the file (at its fileName()) for reading when it is a regular file or a link
// to one. False, the file closed, with the reason in why (when given) otherwise: the
// system's words, or that it is a folder or no regular file.
bool OpenRegularFile(QFile& file, QString* why = nullptr);

// The same for another mode: ReadWrite (made when missing, unless the mode holds
// ExistingOnly), or WriteOnly with Append. What stands at the path is opened without
// waiting and kept only when it is a regular file; a missing file is made as a
// regular one.
bool OpenRegularFile(QFile& file, QIODevice::OpenMode mode, QString* why);

// The whole of such a file; False, bytes empty, with the reason as above.
bool ReadRegularFile(const QString& path, QByteArray& bytes, QString* why = nullptr);

// Copies such a file to a new file at destination (nothing may stand there yet),
// with the source's access rights, as QFile::copy does; the source is opened by the
// rule above. False with the reason otherwise, and no destination left behind.
bool CopyRegularFile(const QString& source, const QString& destination, QString* why = nullptr);

// Whether the entry at the path is a regular file itself, not a link to one.
bool IsPlainRegularFile(const QString& path);
// Removes a leftover: the entry at the path goes only when it is a regular file
// itself. A link (to whatever it leads, or dangling), a FIFO, a socket, a device and
// a folder stay. True when it was removed.
bool RemoveRegularFile(const QString& path);

// Removes a FIFO, a socket or a device node (or a link to one) that stands at the
// path: none of them holds anything of a file. A regular file, a folder, a link to
// either and a dangling link stay. True when no such entry is left.
bool RemoveSpecialFile(const QString& path);

}  // namespace tmplatform
