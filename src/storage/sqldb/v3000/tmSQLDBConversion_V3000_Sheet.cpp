// Identity and state of every schema-3000 record, the sheet row and the summary row.

#include "storage/sqldb/v3000/tmSQLDBConversion_V3000.h"

#include "common/system/tmSystemUtility.h"
#include "common/types/tmmvType.h"
#include "model/tmModelDataType.h"
#include "storage/sqldb/tmSQLConnection.h"
#include "storage/sqldb/tmSQLDBValueRule.h"
#include "storage/sqldb/tmSQLQuery.h"
#include "storage/sqldb/v3000/tmSQLDBConversion_V3000_Guard.h"
#include "storage/sqldb/v3000/tmSQLDBValueRule_V3000.h"

namespace V3000Rule = tmSQLDBValueRule_V3000;
using V3000Table = tmSQLDBTables_V3000::TtmeTableNameType;

namespace {

// One text per thread, so LastError has to be asked on the thread that ran the reader. Each Guard
// run overwrites it, with an empty text on success, so it describes only the latest guarded step.
thread_local QString gV3000LastError;

constexpr TtmeStateType kSheetUpdate = TtmeStateType::tmeStUpdate;
// Inclusive upper bound for the stored route number; it has to follow the enumeration if a route
// is added at its end.
constexpr std::int32_t kLastRouteOrdinal = int(TtmeRouteType::tmeRtJWLA022);

// Has no Guard of its own: an error from the identity column passes to the caller, so it may only
// be called inside a Guard body.
void SetIdentity(TtmrStatus& AStatus, const TtmSQLQuery& AQuery, V3000Table ATable) {
  AStatus.UID = V3000Rule::Identity(AQuery, IdentityColumn(ATable));
  AStatus.StateType = kSheetUpdate;
}

// One fuel's consumptions; ALaden is empty for the diesel grades, which have none.
TtmrBunker ReadBunker(const TtmSQLQuery& AQuery, const char* AType, const char* AIdle,
                      const char* AWork, const char* ASea, const char* ALaden) {
  // Fills one grade from the columns named by the caller; errors pass up to the Guard of
  // ConvertSheetFromQuery.
  TtmrBunker bunker;
  bunker.BunkerType = tmmvType::GetFuelGradeCode(V3000Rule::Text(AQuery, AType));
  bunker.Idle = V3000Rule::Number(AQuery, AIdle);
  bunker.Work = V3000Rule::Number(AQuery, AWork);
  // Diesel grades have a single sea figure, and it lands in Ballast. For the fuel oils the caller
  // passes the ballast column here and the laden one separately.
  bunker.Ballast = V3000Rule::Number(AQuery, ASea);
  // Only nullptr skips the read and leaves Laden at its initial value; an empty string would be
  // looked up as a column name.
  if (ALaden != nullptr) bunker.Laden = V3000Rule::Number(AQuery, ALaden);
  return bunker;
}

// Reads the vessel columns of the sheet row. The texts for type and speed become codes, and
// consumptions are loaded for full and economic speed alike, whichever SPEED_TYPE names.
void ReadVessel(TtmrVesselSectionData& AVessel, const TtmSQLQuery& AQuery) {
  AVessel.ID = V3000Rule::Integer(AQuery, "VESSEL_ID");
  AVessel.MV = V3000Rule::Text(AQuery, "VESSEL_MV");
  AVessel.VesselType = tmmvType::GetVesselTypeCode(V3000Rule::Text(AQuery, "VESSEL_TYPE"));
  AVessel.DWT = V3000Rule::Number(AQuery, "VESSEL_DWT");
  // The unit of the draft is settled after loading, from the shared vessel list.
  AVessel.Draft = {V3000Rule::Number(AQuery, "VESSEL_DRAFT"), 18};
  AVessel.SpeedType = tmmvType::GetSpeedTypeCode(V3000Rule::Text(AQuery, "SPEED_TYPE"));
  // Filled by position, ballast speed before laden speed; swapping the two reads would swap the
  // speeds without an error.
  AVessel.Speed.Full = {V3000Rule::Number(AQuery, "FULL_SPD_BALLAST"), V3000Rule::Number(AQuery, "FULL_SPD_LADEN")};
  AVessel.Speed.Economic = {V3000Rule::Number(AQuery, "ECO_SPD_BALLAST"), V3000Rule::Number(AQuery, "ECO_SPD_LADEN")};
  auto& full = AVessel.Bunker.Full;
  full.FuelOil = ReadBunker(AQuery, "FO_TYPE", "FO_IDLE", "FO_WORK", "FO_BALLAST", "FO_LADEN");
  // The null laden column marks this as a diesel grade with one sea consumption.
  full.DieselOil = ReadBunker(AQuery, "DO_TYPE", "DO_IDLE", "DO_WORK", "DO_SEA", nullptr);
  full.LSFuelOil = ReadBunker(AQuery, "LS_FO_TYPE", "LS_FO_IDLE", "LS_FO_WORK", "LS_FO_BALLAST",
                              "LS_FO_LADEN");
  full.LSDieselOil =
      ReadBunker(AQuery, "LS_DO_TYPE", "LS_DO_IDLE", "LS_DO_WORK", "LS_DO_SEA", nullptr);
  // Same four grades as above, from the columns with the prefix ECO_.
  auto& economic = AVessel.Bunker.Economic;
  economic.FuelOil = ReadBunker(AQuery, "ECO_FO_TYPE", "ECO_FO_IDLE", "ECO_FO_WORK",
                                "ECO_FO_BALLAST", "ECO_FO_LADEN");
  economic.DieselOil =
      ReadBunker(AQuery, "ECO_DO_TYPE", "ECO_DO_IDLE", "ECO_DO_WORK", "ECO_DO_SEA", nullptr);
  economic.LSFuelOil = ReadBunker(AQuery, "ECO_LS_FO_TYPE", "ECO_LS_FO_IDLE", "ECO_LS_FO_WORK",
                                  "ECO_LS_FO_BALLAST", "ECO_LS_FO_LADEN");
  economic.LSDieselOil = ReadBunker(AQuery, "ECO_LS_DO_TYPE", "ECO_LS_DO_IDLE", "ECO_LS_DO_WORK",
                                    "ECO_LS_DO_SEA", nullptr);
}

// APorts.Distance is used without a test, so the caller must have made sure that the route object
// exists.
void ReadPortSection(TtmrPortSectionData& APorts, const TtmSQLQuery& AQuery) {
  APorts.Option.TimeType = TtmeTimeType::tmeTtDAYS;
  // The three canal flags are fixed start values, not read from a column.
  APorts.Option.PassCanal = {true, true, false};
  const QByteArray route = tmSQLDBValueRule::GetBytes(AQuery, "XML_Data");
  // An empty column is accepted and leaves the route object as it is. Bytes that the route object
  // refuses raise an error instead, which makes the whole sheet read return False with this text.
  if (!route.isEmpty() && !APorts.Distance->SetByteArray(route))
    throw TtmSQLException(QStringLiteral("Column XML_Data holds a route that cannot be read."));
  // NULL: PC time; 0: each port's local time; n: UTC with entry n (from 1) of the
  // time-zone table.
  const std::int32_t zone = V3000Rule::Integer(AQuery, "TIMEZONEIDX");
  // The column counts entries from 1 and the call from 0, so TIMEZONEIDX 1 asks for entry 0. A
  // stored 0 asks for -1 and its result is still assigned; ZoneType below is what tells the cases
  // apart.
  APorts.Option.ZoneTime = tmSystemUtility::GetTimeZoneOffsetDays(zone - 1);
  // NULL is tested before the number, so that a missing entry isn't mistaken for a stored 0, which
  // means port local time.
  if (V3000Rule::IsNull(AQuery, "TIMEZONEIDX"))
    APorts.Option.ZoneType = TtmeZoneType::tmeZtPC_Time;
  else if (zone == 0)
    APorts.Option.ZoneType = TtmeZoneType::tmeZtPortLocal;
  else
    APorts.Option.ZoneType = TtmeZoneType::tmeZtUTC_Time;
}

// Covers four sections of the sheet that share the same row: operation expenses, fuel prices,
// starting stock and stored results. The results are taken as saved, and nothing is recalculated
// here.
void ReadExpenses(TtmrSheetData& ASheet, const TtmSQLQuery& AQuery) {
  auto& expense = ASheet.OperationExpenseSectionData;
  expense.ILOHC = V3000Rule::Number(AQuery, "ILOHC");
  expense.Ballast = V3000Rule::Number(AQuery, "BAL_BONUS");
  expense.Service = V3000Rule::Number(AQuery, "ROUT_SERV");
  // Both values are filled by position, the lump-sum flag first and the amount second. The amount
  // is loaded even when the flag is off.
  expense.BrokerageData.LumpSum = {V3000Rule::IsLetterCode(AQuery, "BRKG_GB", "L"),
                                   V3000Rule::Number(AQuery, "BRKG_LUMPSUM")};
  // The flag is reversed against brokerage: brokerage is a lump sum only on L, the CEV one unless
  // the code is C. The calculated amount is kept beside it, so both figures survive the load.
  expense.CEVData.LumpSum = {!V3000Rule::IsLetterCode(AQuery, "CEV_GB", "C"), V3000Rule::Number(AQuery, "CEV_LUMPSUM")};
  expense.CEVData.Calculate = V3000Rule::Number(AQuery, "CEV_CALC");

  auto& bunker = ASheet.BunkerExpenseSectionData;
  bunker.FuelOil.Price.Price = V3000Rule::Number(AQuery, "FO_PRICE");
  bunker.DieselOil.Price.Price = V3000Rule::Number(AQuery, "DO_PRICE");
  bunker.LSFuelOil.Price.Price = V3000Rule::Number(AQuery, "LSFO_PRICE");
  bunker.LSDieselOil.Price.Price = V3000Rule::Number(AQuery, "LSDO_PRICE");

  auto& start = ASheet.BunkerPriceSectionData.Start;
  start.FuelOil.Quantity = V3000Rule::Number(AQuery, "START_FO_QTY");
  start.FuelOil.UnitPrice = V3000Rule::Number(AQuery, "START_FO_PRICE");
  start.DieselOil.Quantity = V3000Rule::Number(AQuery, "START_DO_QTY");
  start.DieselOil.UnitPrice = V3000Rule::Number(AQuery, "START_DO_PRICE");
  start.LSFuelOil.Quantity = V3000Rule::Number(AQuery, "START_LSFO_QTY");
  start.LSFuelOil.UnitPrice = V3000Rule::Number(AQuery, "START_LSFO_PRICE");
  start.LSDieselOil.Quantity = V3000Rule::Number(AQuery, "START_LSDO_QTY");
  start.LSDieselOil.UnitPrice = V3000Rule::Number(AQuery, "START_LSDO_PRICE");

  auto& result = ASheet.ResultSectionData;
  result.Hire.Daily = V3000Rule::Number(AQuery, "DAILY_HIRE");
  // A percentage, hence the Percent rule between amounts read with Number.
  result.Hire.Address = V3000Rule::Percent(AQuery, "HADD_COMM");
  result.CBase = V3000Rule::Number(AQuery, "RESULT_CBASE");
  result.Total.Profit = V3000Rule::Number(AQuery, "PROFIT_LOSS");
}

void ReadNavigationAndProperty(TtmrSheetData& ASheet, const TtmSQLQuery& AQuery) {
  auto& navigation = ASheet.NavigationData;
  // Great circle is the default, and a set Rhumbline_GB replaces it below. The turning point is
  // read in both cases.
  navigation.NavigationType = TtmeNavigationType::tmeNtGreatCircleLine;
  navigation.Point = V3000Rule::Integer(AQuery, "Rhumbline_turning_point");
  if (V3000Rule::Flag(AQuery, "Rhumbline_GB")) navigation.NavigationType = TtmeNavigationType::tmeNtRhumbLine;
  auto& property = ASheet.PropertyData;
  // These four texts are stored as Base64, whereas phone and e-mail below are plain. Reading a
  // column with the other rule would give wrong text.
  property.Department = V3000Rule::Base64Text(AQuery, "DEPARTMENT");
  property.Title = V3000Rule::Base64Text(AQuery, "PRIVACY_TITLE");
  property.Author = V3000Rule::Base64Text(AQuery, "AUTHOR");
  property.Company = V3000Rule::Base64Text(AQuery, "COMPANYNAME");
  property.Phone = V3000Rule::Text(AQuery, "PHONE");
  property.EMail = V3000Rule::Text(AQuery, "EMAIL");
}

// The modify time: CREA_DTM, replaced by UPT_DTM where that is set.
double ModifyTime(const TtmSQLQuery& AQuery) {
  double time = V3000Rule::DateTime(AQuery, "CREA_DTM");
  // The test is for NULL, not for the value read. CREA_DTM has been read by then, so an error in
  // that column fails the read even when UPT_DTM would replace it.
  if (!V3000Rule::IsNull(AQuery, "UPT_DTM")) time = V3000Rule::DateTime(AQuery, "UPT_DTM");
  return time;
}

}  // namespace

// Worth asking only straight after a False result, before another reader on this thread replaces
// the text.
QString TtmSQLDBConversion_V3000_Base::LastError() { return gV3000LastError; }

// Guard reaches this through TtmGuardAccess, which makes it public for that purpose.
void TtmSQLDBConversion_V3000_Base::SetLastError(const QString& AText) { gV3000LastError = AText; }

// Gives the sheet its identity and marks it and its sections as updated; the derived reader fills
// in the columns afterwards.
bool TtmSQLDBConversion_V3000_Base::ConvertSheetFromQuery(TtmrSheetData* AData,
                                                          TtmSQLQuery* AQuery) {
  if (!AData || !AQuery) return false;
  return tmSQLDBConversion_V3000::Guard([&] {
    SetIdentity(AData->Status, *AQuery, V3000Table::tmeTntSheet);
    // Every section has its own Status, so each must be listed to get the state; a section added
    // to the sheet needs an entry here. Only the sheet itself has a UID from the row.
    for (TtmrStatus* status :
         {&AData->VesselSectionData.Status, &AData->CargoSectionData.Status,
          &AData->PortSectionData.Status, &AData->OperationExpenseSectionData.Status,
          &AData->BunkerExpenseSectionData.Status, &AData->ResultSectionData.Status,
          &AData->BunkerPriceSectionData.Status, &AData->NavigationData.Status,
          &AData->PropertyData.Status, &AData->OperationExpenseSectionData.BrokerageData.Status,
          &AData->OperationExpenseSectionData.CEVData.Status,
          &AData->OperationExpenseSectionData.OtherExpenseData.Status})
      status->StateType = kSheetUpdate;
  });
}

// The info record has no sections, so its own identity and state are all there is to set.
bool TtmSQLDBConversion_V3000_Base::ConvertSheetInfoFromQuery(TtmrSheetInfoData* AData,
                                                              TtmSQLQuery* AQuery) {
  if (!AData || !AQuery) return false;
  return tmSQLDBConversion_V3000::Guard(
      [&] { SetIdentity(AData->Status, *AQuery, V3000Table::tmeTntSheet); });
}

bool TtmSQLDBConversion_V3000_V3000::ConvertSheetFromQuery(TtmrSheetData* AData,
                                                           TtmSQLQuery* AQuery) {
  // Tests the pointers and runs under its own Guard, so LastError is already set when this fails.
  if (!TtmSQLDBConversion_V3000_Base::ConvertSheetFromQuery(AData, AQuery)) return false;
  // ReadPortSection dereferences the route object, so its absence has to end the read here. The
  // check stands outside a Guard body and the base step has just cleared the last error, so the
  // text is set by hand.
  if (!AData->PortSectionData.Distance) {
    SetLastError(QStringLiteral("The sheet has no route object."));
    return false;
  }
  return tmSQLDBConversion_V3000::Guard([&] {
    const TtmSQLQuery& query = *AQuery;
    AData->Voyage = V3000Rule::Text(query, "TITLE_NM");
    AData->MV = V3000Rule::Text(query, "VESSEL_MV");
    AData->ModifyState.ModifyTime = ModifyTime(query);
    // Route types 0 to 8; any other number reads as the default route.
    const std::int32_t route = V3000Rule::Integer(query, "ANTIPIRACY");
    // The range is tested before the cast: 8 is accepted, while 9 and -1 become the default route
    // instead of a value outside the enumeration.
    AData->RouteType = route >= 0 && route <= kLastRouteOrdinal ? TtmeRouteType(route)
                                                                : TtmeRouteType::tmeRtDefaultRoute;
    AData->IsSync = V3000Rule::Flag(query, "SYNC_CARGO_PORT");
    AData->Remark = V3000Rule::Base64Text(query, "RMRK");
    // These four flags and the ECA setting below are fixed for every sheet and depend on no
    // column.
    AData->Bunker = {true, true, true, true};
    AData->ECA.IsGlobal = true;
    // The helpers have no Guard of their own; the first column that raises an error ends the body,
    // and the sections after it stay unfilled.
    ReadVessel(AData->VesselSectionData, query);
    ReadPortSection(AData->PortSectionData, query);
    ReadExpenses(*AData, query);
    ReadNavigationAndProperty(*AData, query);
  });
}

bool TtmSQLDBConversion_V3000_V3000::ConvertSheetInfoFromQuery(TtmrSheetInfoData* AData,
                                                               TtmSQLQuery* AQuery) {
  // Beyond the columns of the sheet, the query must deliver account, cargo, quantity, RESULT_HIRE
  // and PORT_EXISTS. IsUse is worked out last from the fields just filled, so they have to be read
  // before it: a row with nothing but a hire of 100 counts as in use, as does one with only a
  // non-zero PORT_EXISTS.
  if (!TtmSQLDBConversion_V3000_Base::ConvertSheetInfoFromQuery(AData, AQuery)) return false;
  return tmSQLDBConversion_V3000::Guard([&] {
    const TtmSQLQuery& query = *AQuery;
    AData->Voyage = V3000Rule::Text(query, "TITLE_NM");
    AData->MV = V3000Rule::Text(query, "VESSEL_MV");
    AData->Account = V3000Rule::Text(query, "ACCOUNT_NM");
    AData->Cargo = V3000Rule::Text(query, "CARGO_NM");
    AData->Quantity = V3000Rule::Number(query, "CARGO_QTY");
    AData->CBase = V3000Rule::Number(query, "RESULT_CBASE");
    AData->Hire = V3000Rule::Number(query, "RESULT_HIRE");
    AData->Profit = V3000Rule::Number(query, "PROFIT_LOSS");
    AData->ModifyTime = ModifyTime(query);
    // Only a blank sheet is not in use.
    AData->IsUse = !AData->MV.isEmpty() || !AData->Account.isEmpty() || !AData->Cargo.isEmpty() ||
                   AData->Quantity != 0 || AData->CBase != 0 || AData->Hire != 0 ||
                   AData->Profit != 0 || V3000Rule::Integer(query, "PORT_EXISTS") != 0;
  });
}
