#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The 8-bit code page that stands in for the Windows system ("ANSI") code page:
// fixed-size character fields of binary records and a few byte payloads are
// read and written in it. It is a process-wide setting, "windows-1252" unless
// changed.
namespace tmplatform {

QString AnsiCodePage();
// Selects another code page by its name ("windows-1251", "ISO-8859-2", ...).
// False, and nothing changes, when no such encoding is available.
bool SetAnsiCodePage(const QString& name);

// Bytes in the code page to text.
QString AnsiToString(QByteArrayView bytes);
// Text to bytes in the code page; a character the code page lacks becomes "?".
QByteArray StringToAnsi(QStringView text);

}  // namespace tmplatform
