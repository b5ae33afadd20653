#pragma once

// Shared by the schema-3100 row and load/save tests: reading a stored file directly,
// and small record trees.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include "model/tmModelDataType.h"

namespace tmrowtest {

// Every row of a query on a workbook, history or thumbnail file (opened the way the
// storage opens it: keyed when the file is encrypted); each row a list of column
// values. Fails the current test on an error.
QList<QVariantList> SelectRows(const QString& APath, const QString& ASQL);
// The first column of the first row; an invalid variant when there is none.
QVariant SelectValue(const QString& APath, const QString& ASQL);
// Every row of a table as column name -> value.
QList<QVariantMap> SelectTable(const QString& APath, const QString& ATable);
// The same for several tables, read through one connection.
QHash<QString, QList<QVariantMap>> SelectTables(const QString& APath, const QStringList& ATables);
// Runs statements on the file, opened as above.
void Execute(const QString& APath, const QStringList& AStatements);

// A workbook of ASheets sheets made by the record utilities, each with ACargoes cargoes,
// APorts port calls with AChargesPerPort charge lines each, and AOthers other-expense
// lines; sheet, item and line names tell where they belong.
TtmrWorkBookData MakeWorkBook(int ASheets, int ACargoes, int APorts, int AChargesPerPort,
                              int AOthers);

}  // namespace tmrowtest
