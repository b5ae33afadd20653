#pragma once

// The value rules of schema-3000 columns (see tmSQLDBConversion_V3000.h). Readers
// raise TtmSQLException (or EConvertError for a decimal text) naming the column when a
// value does not convert.

#include <QString>

#include <cstdint>

class TtmSQLQuery;

namespace tmSQLDBValueRule_V3000 {

double Number(const TtmSQLQuery& AQuery, const char* AColumn);
std::int32_t Integer(const TtmSQLQuery& AQuery, const char* AColumn);
QString Text(const TtmSQLQuery& AQuery, const char* AColumn);
double Percent(const TtmSQLQuery& AQuery, const char* AColumn);
double DateTime(const TtmSQLQuery& AQuery, const char* AColumn);
bool Flag(const TtmSQLQuery& AQuery, const char* AColumn);
// The text equals ACode without regard to letter case.
bool IsLetterCode(const TtmSQLQuery& AQuery, const char* AColumn, const char* ACode);
double Zone(const TtmSQLQuery& AQuery, const char* AColumn);
QString Base64Text(const TtmSQLQuery& AQuery, const char* AColumn);
bool IsNull(const TtmSQLQuery& AQuery, const char* AColumn);
// The identity column as decimal text.
QString Identity(const TtmSQLQuery& AQuery, const QString& AColumn);

}  // namespace tmSQLDBValueRule_V3000
