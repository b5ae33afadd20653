#pragma once

#include <QByteArray>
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

// The whole of such a file; False, bytes empty, with the reason as above.
bool ReadRegularFile(const QString& path, QByteArray& bytes, QString* why = nullptr);

// Removes a FIFO, a socket or a device node (or a link to one) that stands at the
// path: none of them holds anything of a file. A regular file, a folder, a link to
// either and a dangling link stay. True when no such entry is left.
bool RemoveSpecialFile(const QString& path);

}  // namespace tmplatform
