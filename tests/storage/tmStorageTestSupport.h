#pragma once

#include "tmTestSupport.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable texts in test failures.

// Databases made with the SQLite C API directly, so that the tests do not
// depend on the classes under test to build their fixtures.
namespace tmstoragetest {

// Runs the statements on a new or existing file; with a key the file is
// encrypted under it. Fails the current test on an error.
void MakeDatabase(const QString& APath, const QStringList& AStatements,
                  const QByteArray& AKey = QByteArray());

// Opens the file with the given key (none for a plain open) and runs one
// statement that reads the schema. Returns the SQLite result code.
int ProbeDatabase(const QString& APath, const QByteArray& AKey = QByteArray());

// The first integer column of the first row of a query, -1 on an error.
qint64 QueryInteger(const QString& APath, const QString& ASQL, const QByteArray& AKey = QByteArray());

QByteArray ReadFile(const QString& APath);
void WriteFile(const QString& APath, const QByteArray& AContent);

// The workbook key, from the storage layer.
QByteArray WorkBookKey();

}  // namespace tmstoragetest
