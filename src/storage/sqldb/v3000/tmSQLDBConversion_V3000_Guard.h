#pragma once

// Runs one reader body: any error it raises becomes a False result, its text kept as
// the readers' last error.

#include "common/text/mvUtils.h"
#include "storage/sqldb/tmSQLConnection.h"
#include "storage/sqldb/v3000/tmSQLDBConversion_V3000.h"

#include <exception>

namespace tmSQLDBConversion_V3000 {

class TtmGuardAccess : public TtmSQLDBConversion_V3000_Base {
 public:
  using TtmSQLDBConversion_V3000_Base::SetLastError;
};

template <typename F>
bool Guard(F ABody) {
  try {
    ABody();
    TtmGuardAccess::SetLastError(QString());
    return true;
  } catch (const TtmSQLException& e) {
    TtmGuardAccess::SetLastError(e.Message());
  } catch (const std::exception& e) {
    TtmGuardAccess::SetLastError(QString::fromLocal8Bit(e.what()));
  }
  return false;
}

}  // namespace tmSQLDBConversion_V3000
