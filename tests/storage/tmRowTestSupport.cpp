/*
 * Reads and changes stored files by plain SQL and builds numbered workbook trees for the storage
 * tests. A read opens a connection of its own through Open, copies the rows into Qt containers and
 * lets the connection go on return; Execute does the same with a script. Refused preparations and
 * SQL errors become failures of the running test instead of exceptions, so a caller still gets a
 * result, which may be empty or partial.
 */
#include "tmRowTestSupport.h"

#include <gtest/gtest.h>

#include "model/tmDataUtility.h"
#include "storage/sqldb/tmSQLConnection.h"
#include "storage/sqldb/tmSQLDBManagement.h"
#include "storage/sqldb/tmSQLQuery.h"
#include "storage/sqldb/tmSQLScript.h"

namespace tmrowtest {

namespace {

// A refused preparation comes back as false, but Connect throws TtmSQLException, so callers need
// both the check and a try block.
bool Open(TtmSQLConnection& AConnection, const QString& APath) {
  if (!TtmSQLDBManagement::PrepareConnection(&AConnection, 18, false, APath)) return false;
  AConnection.Connect();
  return true;
}

}  // namespace

QList<QVariantList> SelectRows(const QString& APath, const QString& ASQL) {
  QList<QVariantList> rows;
  try {
    TtmSQLConnection connection;
    if (!Open(connection, APath)) {
      ADD_FAILURE() << "cannot prepare " << APath.toStdString();
      return rows;
    }
    TtmSQLQuery query;
    query.SetConnection(&connection);
    query.SetSQL(ASQL);
    query.Open();
    const QStringList fields = query.FieldNames();
    for (query.First(); !query.Eof(); query.Next()) {
      // Values follow the order of FieldNames; SelectValue relies on this when it takes the first
      // element as the first column.
      QVariantList row;
      for (const QString& field : fields) row << query.FieldByName(field).Value();
      rows << row;
    }
    query.Close();
  } catch (const TtmSQLException& e) {
    ADD_FAILURE() << ASQL.toStdString() << ": " << e.Message().toStdString();
  }
  // After an error this holds the rows read before it.
  return rows;
}

QHash<QString, QList<QVariantMap>> SelectTables(const QString& APath, const QStringList& ATables) {
  QHash<QString, QList<QVariantMap>> tables;
  try {
    TtmSQLConnection connection;
    if (!Open(connection, APath)) {
      ADD_FAILURE() << "cannot prepare " << APath.toStdString();
      return tables;
    }
    TtmSQLQuery query;
    query.SetConnection(&connection);
    for (const QString& table : ATables) {
      // The table name is pasted in, because an SQL parameter cannot stand for a table.
      query.SetSQL(QStringLiteral("SELECT * FROM %1;").arg(table));
      query.Open();
      const QStringList fields = query.FieldNames();
      // The entry is made before a row is read, so an empty table is present with an empty list,
      // while a table whose Open failed has no entry.
      QList<QVariantMap>& rows = tables[table];
      for (query.First(); !query.Eof(); query.Next()) {
        QVariantMap row;
        for (const QString& field : fields) row.insert(field, query.FieldByName(field).Value());
        rows << row;
      }
    }
  } catch (const TtmSQLException& e) {
    ADD_FAILURE() << e.Message().toStdString();
  }
  return tables;
}

QList<QVariantMap> SelectTable(const QString& APath, const QString& ATable) {
  return SelectTables(APath, {ATable}).value(ATable);
}

QVariant SelectValue(const QString& APath, const QString& ASQL) {
  const QList<QVariantList> rows = SelectRows(APath, ASQL);
  return rows.isEmpty() || rows.front().isEmpty() ? QVariant() : rows.front().front();
}

void Execute(const QString& APath, const QStringList& AStatements) {
  try {
    TtmSQLConnection connection;
    // ASSERT_TRUE returns from the function without a value, which works here because Execute is
    // void; the functions above must use ADD_FAILURE.
    ASSERT_TRUE(Open(connection, APath));
    TtmSQLScript script;
    script.SetConnection(&connection);
    // Only line breaks are added, so a statement followed by another must bring its own semicolon.
    script.SetSQL(AStatements.join(QLatin1Char('\n')));
    script.Execute();
  } catch (const TtmSQLException& e) {
    ADD_FAILURE() << e.Message().toStdString();
  }
}

TtmrWorkBookData MakeWorkBook(int ASheets, int ACargoes, int APorts, int AChargesPerPort,
                              int AOthers) {
  TtmrWorkBookData workbook = TtmWorkBookDataUtility::NewData(ASheets, 0);
  for (int s = 0; s < ASheets; ++s) {
    // NewData has already made the sheets, so they are filled by index; cargoes, ports and other
    // expenses are appended.
    TtmrSheetData& sheet = workbook.SheetList[std::size_t(s)];
    sheet.Voyage = QStringLiteral("Voyage %1").arg(s);
    for (int c = 0; c < ACargoes; ++c) {
      TtmrCargoItemData cargo = TtmCargoItemDataUtility::NewData();
      cargo.Name = QStringLiteral("Cargo %1.%2").arg(s).arg(c);
      cargo.Quantity.Value = 1000.0 * (c + 1);
      sheet.CargoSectionData.List.push_back(cargo);
    }
    for (int p = 0; p < APorts; ++p) {
      TtmrPortItemData port = TtmPortItemDataUtility::NewData(AChargesPerPort);
      port.Port.Name = QStringLiteral("Port %1.%2").arg(s).arg(p);
      for (int g = 0; g < AChargesPerPort; ++g) {
        port.PortChargeData.List[std::size_t(g)].Name =
            QStringLiteral("Charge %1.%2.%3").arg(s).arg(p).arg(g);
        // Amounts grow with the index to keep siblings apart: charge lines cost 100, 200, 300 and
        // so on.
        port.PortChargeData.List[std::size_t(g)].Cost = 100.0 * (g + 1);
      }
      sheet.PortSectionData.List.push_back(port);
    }
    for (int o = 0; o < AOthers; ++o) {
      TtmrItemData other = TtmItemDataUtility::NewData();
      other.Name = QStringLiteral("Other %1.%2").arg(s).arg(o);
      other.Cost = 10.0 * (o + 1);
      sheet.OperationExpenseSectionData.OtherExpenseData.List.push_back(other);
    }
  }
  return workbook;
}

}  // namespace tmrowtest
