#pragma once

// The record conversions of schema 3100, one class per revision (3100, 3151, 3169,
// 3210), each extending the previous one. A from-method fills a record from the
// current row of a SELECT; a to-method binds the parameters of an INSERT with a
// record. Every method first runs the method of the same name of its parent class
// (the base class runs the key step: UID, parent and index columns, state) and then
// reads or binds the columns its own revision added, in a fixed order.
//
// Every method returns False when the record or the query is missing (or a record it
// needs, such as the port section's route object), or when a column access fails (a
// missing column or parameter, a value that does not convert, route bytes the route
// object rejects). Fields already read keep their values. LastError() tells why the
// last conversion failed. Nothing is shown or logged here.

#include <QString>

class TtmSQLQuery;
struct TtmrCargoItemData;
struct TtmrItemData;
struct TtmrLoadableQuantityData;
struct TtmrLogData;
struct TtmrPortItemData;
struct TtmrSheetData;
struct TtmrSheetInfoData;
struct TtmrVesselSectionData;
struct TtmrWorkBookInfoData;

// The key steps, shared by every revision.
class TtmSQLDBConversion_V3100_Base {
 public:
  static bool ConvertWorkBookLogFromQuery(TtmrLogData* AData, TtmSQLQuery* AQuery);
  static bool ConvertWorkBookLogToQuery(TtmSQLQuery* AQuery, const TtmrLogData* AData, int AIndex);
  static bool ConvertSheetFromQuery(TtmrSheetData* AData, TtmSQLQuery* AQuery);
  static bool ConvertSheetToQuery(TtmSQLQuery* AQuery, const TtmrSheetData* AData, int AIndex);
  static bool ConvertVesselSectionFromQuery(TtmrVesselSectionData* AData, TtmSQLQuery* AQuery);
  static bool ConvertVesselSectionToQuery(TtmSQLQuery* AQuery, const TtmrVesselSectionData* AData,
                                          const QString& ASheetUID);
  static bool ConvertLoadableQuantityFromQuery(TtmrLoadableQuantityData* AData,
                                               TtmSQLQuery* AQuery);
  static bool ConvertLoadableQuantityToQuery(TtmSQLQuery* AQuery,
                                             const TtmrLoadableQuantityData* AData,
                                             const QString& ASheetUID);
  static bool ConvertCargoItemFromCargoItemQuery(TtmrCargoItemData* AData, TtmSQLQuery* AQuery);
  static bool ConvertCargoItemToCargoItemQuery(TtmSQLQuery* AQuery, const TtmrCargoItemData* AData,
                                               const QString& ASheetUID, int AIndex);
  static bool ConvertCargoItemToHistoryQuery(TtmSQLQuery* AQuery, const TtmrCargoItemData* AData);
  static bool ConvertPortItemFromQuery(TtmrPortItemData* AData, TtmSQLQuery* AQuery);
  static bool ConvertPortItemToQuery(TtmSQLQuery* AQuery, const TtmrPortItemData* AData,
                                     const QString& ASheetUID, int AIndex);
  static bool ConvertOtherExpenseItemFromQuery(TtmrItemData* AData, TtmSQLQuery* AQuery);
  static bool ConvertOtherExpenseItemToQuery(TtmSQLQuery* AQuery, const TtmrItemData* AData,
                                             const QString& ASheetUID, int AIndex);
  static bool ConvertPortChargeItemFromQuery(TtmrItemData* AData, TtmSQLQuery* AQuery);
  static bool ConvertPortChargeItemToQuery(TtmSQLQuery* AQuery, const TtmrItemData* AData,
                                           const QString& ASheetUID, const QString& APortUID,
                                           int AIndex);
  static bool ConvertWorkBookInfoFromQuery(TtmrWorkBookInfoData* AData, TtmSQLQuery* AQuery);
  static bool ConvertWorkBookInfoToQuery(TtmSQLQuery* AQuery, const TtmrWorkBookInfoData* AData);
  static bool ConvertSheetInfoFromSheetInfoQuery(TtmrSheetInfoData* AData, TtmSQLQuery* AQuery);
  // AWorkBookUID is the owning workbook summary's FileName.
  static bool ConvertSheetInfoToSheetInfoQuery(TtmSQLQuery* AQuery, const TtmrSheetInfoData* AData,
                                               const QString& AWorkBookUID, int AIndex);
  static bool ConvertSheetInfoFromSheetThumbQuery(TtmrSheetInfoData* AData, TtmSQLQuery* AQuery);
  static bool ConvertSheetInfoToSheetThumbQuery(TtmSQLQuery* AQuery, const TtmrSheetInfoData* AData,
                                                int AIndex);

  // Why the last conversion of this thread failed; empty after a success.
  static QString LastError();
};

// Revision 3100: every record kind.
class TtmSQLDBConversion_V3100_V3100 : public TtmSQLDBConversion_V3100_Base {
 public:
  static bool ConvertWorkBookLogFromQuery(TtmrLogData* AData, TtmSQLQuery* AQuery);
  static bool ConvertWorkBookLogToQuery(TtmSQLQuery* AQuery, const TtmrLogData* AData, int AIndex);
  static bool ConvertSheetFromQuery(TtmrSheetData* AData, TtmSQLQuery* AQuery);
  static bool ConvertSheetToQuery(TtmSQLQuery* AQuery, const TtmrSheetData* AData, int AIndex);
  static bool ConvertVesselSectionFromQuery(TtmrVesselSectionData* AData, TtmSQLQuery* AQuery);
  static bool ConvertVesselSectionToQuery(TtmSQLQuery* AQuery, const TtmrVesselSectionData* AData,
                                          const QString& ASheetUID);
  static bool ConvertLoadableQuantityFromQuery(TtmrLoadableQuantityData* AData,
                                               TtmSQLQuery* AQuery);
  static bool ConvertLoadableQuantityToQuery(TtmSQLQuery* AQuery,
                                             const TtmrLoadableQuantityData* AData,
                                             const QString& ASheetUID);
  static bool ConvertCargoItemFromCargoItemQuery(TtmrCargoItemData* AData, TtmSQLQuery* AQuery);
  static bool ConvertCargoItemToCargoItemQuery(TtmSQLQuery* AQuery, const TtmrCargoItemData* AData,
                                               const QString& ASheetUID, int AIndex);
  static bool ConvertCargoItemToHistoryQuery(TtmSQLQuery* AQuery, const TtmrCargoItemData* AData);
  static bool ConvertPortItemFromQuery(TtmrPortItemData* AData, TtmSQLQuery* AQuery);
  static bool ConvertPortItemToQuery(TtmSQLQuery* AQuery, const TtmrPortItemData* AData,
                                     const QString& ASheetUID, int AIndex);
  static bool ConvertOtherExpenseItemFromQuery(TtmrItemData* AData, TtmSQLQuery* AQuery);
  static bool ConvertOtherExpenseItemToQuery(TtmSQLQuery* AQuery, const TtmrItemData* AData,
                                             const QString& ASheetUID, int AIndex);
  static bool ConvertPortChargeItemFromQuery(TtmrItemData* AData, TtmSQLQuery* AQuery);
  static bool ConvertPortChargeItemToQuery(TtmSQLQuery* AQuery, const TtmrItemData* AData,
                                           const QString& ASheetUID, const QString& APortUID,
                                           int AIndex);
  static bool ConvertWorkBookInfoFromQuery(TtmrWorkBookInfoData* AData, TtmSQLQuery* AQuery);
  static bool ConvertWorkBookInfoToQuery(TtmSQLQuery* AQuery, const TtmrWorkBookInfoData* AData);
  static bool ConvertSheetInfoFromSheetInfoQuery(TtmrSheetInfoData* AData, TtmSQLQuery* AQuery);
  static bool ConvertSheetInfoToSheetInfoQuery(TtmSQLQuery* AQuery, const TtmrSheetInfoData* AData,
                                               const QString& AWorkBookUID, int AIndex);
  static bool ConvertSheetInfoFromSheetThumbQuery(TtmrSheetInfoData* AData, TtmSQLQuery* AQuery);
  static bool ConvertSheetInfoToSheetThumbQuery(TtmSQLQuery* AQuery, const TtmrSheetInfoData* AData,
                                                int AIndex);
};

// Revision 3151: the local ECA flag of the sheet and the shore-crane flag of a port.
class TtmSQLDBConversion_V3100_V3151 : public TtmSQLDBConversion_V3100_V3100 {
 public:
  static bool ConvertSheetFromQuery(TtmrSheetData* AData, TtmSQLQuery* AQuery);
  static bool ConvertSheetToQuery(TtmSQLQuery* AQuery, const TtmrSheetData* AData, int AIndex);
  static bool ConvertPortItemFromQuery(TtmrPortItemData* AData, TtmSQLQuery* AQuery);
  static bool ConvertPortItemToQuery(TtmSQLQuery* AQuery, const TtmrPortItemData* AData,
                                     const QString& ASheetUID, int AIndex);
};

// Revision 3169: the three ECA flags of the sheet; the ECA flag, low-sulphur options
// and ECA distances of a port.
class TtmSQLDBConversion_V3100_V3169 : public TtmSQLDBConversion_V3100_V3151 {
 public:
  static bool ConvertSheetFromQuery(TtmrSheetData* AData, TtmSQLQuery* AQuery);
  static bool ConvertSheetToQuery(TtmSQLQuery* AQuery, const TtmrSheetData* AData, int AIndex);
  static bool ConvertPortItemFromQuery(TtmrPortItemData* AData, TtmSQLQuery* AQuery);
  static bool ConvertPortItemToQuery(TtmSQLQuery* AQuery, const TtmrPortItemData* AData,
                                     const QString& ASheetUID, int AIndex);
};

// Revision 3210: the Kiel canal flag of the sheet.
class TtmSQLDBConversion_V3100_V3210 : public TtmSQLDBConversion_V3100_V3169 {
 public:
  static bool ConvertSheetFromQuery(TtmrSheetData* AData, TtmSQLQuery* AQuery);
  static bool ConvertSheetToQuery(TtmSQLQuery* AQuery, const TtmrSheetData* AData, int AIndex);
};
