#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QString>

// The text of a registry hive file: the INI form that QSettings reads and writes
// (hives written by earlier builds through QSettings read as they did then, and
// QSettings reads what is written here). The hive is read by the program itself,
// through one open of a regular file, and handed to this reader in memory.
//
// Values are texts under keys of "/"-separated names, as QSettings keys them
// ("Software/Mavrel/Tallymar/Name"). A key's first name is its [section] ([General]
// for a key of one name); the rest stands on the line with "\" between the names.
// Names keep letters, digits, "_", "-" and "." as they are and write every other
// character as %XX (or %UXXXX above U+00FF). A value is written in UTF-8, in double
// quotes when it holds ";", "," or "=" or starts or ends with a blank, with "\"
// escapes for quotes, backslashes and control characters, and "\x" escapes for
// U+FEFF (which a UTF-8 reader, QSettings too, drops as a byte-order mark where a
// piece of a value begins) and a lone surrogate (which UTF-8 cannot hold), so that
// every text reads back as it was written; one that starts with "@"
// gets a second "@", one that holds a NUL is written as @String(...).
//
// The reader takes what QSettings takes: comments after ";" (and lines without
// "="), CR, LF or both as line ends, a value continued onto the next line after a
// "\", octal and hex escapes, and a byte-order mark. A value of several texts
// separated by unquoted commas (a list, never written here) reads as an empty text,
// as QSettings gives it to a reader of texts; so do the other "@" forms of QSettings
// but @String, @ByteArray, @Invalid and "@@". The last of two lines with one key
// counts. Nothing makes the reader fail.
namespace tmplatform::tmRegistryIni {

using TValues = QMap<QString, QString>;

TValues Read(QByteArrayView data);
QByteArray Write(const TValues& values);

}  // namespace tmplatform::tmRegistryIni
