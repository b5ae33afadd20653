#pragma once

// The stored-rows target works on one plain workbook file written by the program;
// an input is a list of lines "TABLE.COLUMN=value" set into its rows before the file
// is loaded. A value is text, or with a prefix "i:" an integer, "r:" a real, "x:" a
// blob in hexadecimal, "n:" null.

#include <QByteArray>
#include <QString>

namespace tmfuzz {

// An empty plain SQLite file that the storage recognises as a workbook, so that a save
// over it keeps it plain.
bool MakePlainWorkBookFile(const QString& APath);
// The plain workbook every input of the rows target starts from (made once).
QString BaseWorkBookPath();
// Every stored value of the file as input lines.
QByteArray StoredRowsText(const QString& APath);
// Sets the values of the lines into the file; lines that name no column are skipped.
void ApplyRows(const QString& APath, const QByteArray& ALines);

}  // namespace tmfuzz
