#pragma once

#include <QString>

class TtmSQLConnection;

// Several statements separated by ";", run in order. The first statement that
// fails stops the script and raises TtmSQLException with the database's own
// message; the statements before it keep their effect.
class TtmSQLScript {
 public:
  TtmSQLConnection* Connection() const { return FConnection; }
  void SetConnection(TtmSQLConnection* AConnection) { FConnection = AConnection; }
  const QString& SQL() const { return FSQL; }
  void SetSQL(const QString& AValue) { FSQL = AValue; }
  void Execute();

 private:
  TtmSQLConnection* FConnection = nullptr;
  QString FSQL;
};
