#pragma once

// The seven tables a sheet's report pages are drawn from, filled from one sheet's
// print data (tmPrintPreviewData.h).
// - Every field holds text (Unicode, so a Korean cargo or port name is kept
//   whole) and is 20 characters wide unless its map says otherwise; Append cuts a
//   longer value to the width (never inside a surrogate pair). The field map of
//   each row record (Fields) names the fields as the layouts know them, with
//   their widths, and drives the cut and the look-up by name.
// - FillTables empties each table and fills it, in this order: vessel info,
//   cargo, port rotation, footer (the totals), expense, result, others. The
//   one-row tables always get exactly one row, even when every value is empty.
// - Formats: number(n) is the cell's figure with thousands separators and n
//   decimals, the empty text for an empty cell; D is the data's decimal places;
//   "%" is appended to a text that is not empty; port names are the short
//   display names of the port table given (cut before "[", "(" as "-", ")"
//   dropped).
// - Others: slot k holds the other expense k-1. Landscape fills slots 1 to 11,
//   portrait 1 to 12; with more items than slots the last slot reads "And "
//   + the number of items not shown one by one + "Other(s)" (no blank) and holds
//   the sum of their costs, at D decimals.

#include "print/report/tmPrintPreviewData.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class ItmPortViewTable;

inline constexpr int kReportFieldWidth = 20;

#define TM_REPORT_FIELD(name, width) AField(QLatin1String(#name), width, ARow.name)

struct TtmrReportVesselInfo {
  QString Approval1, Approval2, Approval3, Approval4, VesselName, VoyageName, Department, Name, V_Type,
      V_DWT, V_Draft, V_SpdType, V_Ballast, V_Laden, FO_Type, FO_Ballast, FO_Laden, FO_Idle, FO_Work, LSFO_Type,
      LSFO_Ballast, LSFO_Laden, LSFO_Idle, LSFO_Work, DO_Type, DO_Sea, DO_Idle, DO_Work, LSDO_Type, LSDO_Sea,
      LSDO_Idle, LSDO_Work;

  template <typename TRow, typename TField>
  static void Fields(TRow& ARow, TField&& AField) {
    const int w = kReportFieldWidth;
    TM_REPORT_FIELD(Approval1, w); TM_REPORT_FIELD(Approval2, w); TM_REPORT_FIELD(Approval3, w);
    TM_REPORT_FIELD(Approval4, w); TM_REPORT_FIELD(VesselName, 50); TM_REPORT_FIELD(VoyageName, w);
    TM_REPORT_FIELD(Department, w); TM_REPORT_FIELD(Name, w); TM_REPORT_FIELD(V_Type, w);
    TM_REPORT_FIELD(V_DWT, w); TM_REPORT_FIELD(V_Draft, w); TM_REPORT_FIELD(V_SpdType, w);
    TM_REPORT_FIELD(V_Ballast, w); TM_REPORT_FIELD(V_Laden, w); TM_REPORT_FIELD(FO_Type, w);
    TM_REPORT_FIELD(FO_Ballast, w); TM_REPORT_FIELD(FO_Laden, w); TM_REPORT_FIELD(FO_Idle, w);
    TM_REPORT_FIELD(FO_Work, w); TM_REPORT_FIELD(LSFO_Type, w); TM_REPORT_FIELD(LSFO_Ballast, w);
    TM_REPORT_FIELD(LSFO_Laden, w); TM_REPORT_FIELD(LSFO_Idle, w); TM_REPORT_FIELD(LSFO_Work, w);
    TM_REPORT_FIELD(DO_Type, w); TM_REPORT_FIELD(DO_Sea, w); TM_REPORT_FIELD(DO_Idle, w);
    TM_REPORT_FIELD(DO_Work, w); TM_REPORT_FIELD(LSDO_Type, w); TM_REPORT_FIELD(LSDO_Sea, w);
    TM_REPORT_FIELD(LSDO_Idle, w); TM_REPORT_FIELD(LSDO_Work, w);
  }
};

struct TtmrReportCargo {
  QString C_Account, C_CargoName, C_LoadingPort, C_DischargingPort, C_Quantity, C_Unit, C_Frt, C_Term,
      C_Revenue, C_AComm, C_Brkg, C_FrtTax, C_LinerTerm;

  template <typename TRow, typename TField>
  static void Fields(TRow& ARow, TField&& AField) {
    const int w = kReportFieldWidth;
    TM_REPORT_FIELD(C_Account, w); TM_REPORT_FIELD(C_CargoName, w); TM_REPORT_FIELD(C_LoadingPort, 40);
    TM_REPORT_FIELD(C_DischargingPort, 40); TM_REPORT_FIELD(C_Quantity, w); TM_REPORT_FIELD(C_Unit, w);
    TM_REPORT_FIELD(C_Frt, w); TM_REPORT_FIELD(C_Term, w); TM_REPORT_FIELD(C_Revenue, w);
    TM_REPORT_FIELD(C_AComm, w); TM_REPORT_FIELD(C_Brkg, w); TM_REPORT_FIELD(C_FrtTax, w);
    TM_REPORT_FIELD(C_LinerTerm, w);
  }
};

struct TtmrReportPortRotation {
  QString P_Type, P_Port, P_Distance, P_DistanceSECA, P_WF, P_Sea, P_SeaSECA, P_Arrival, P_Departure, P_Spd,
      P_LDrate, P_PortIdle, P_PortWork, P_ShoreCrane, P_Dem, P_Des, P_PortCharge;

  template <typename TRow, typename TField>
  static void Fields(TRow& ARow, TField&& AField) {
    const int w = kReportFieldWidth;
    TM_REPORT_FIELD(P_Type, w); TM_REPORT_FIELD(P_Port, 40); TM_REPORT_FIELD(P_Distance, w);
    TM_REPORT_FIELD(P_DistanceSECA, w); TM_REPORT_FIELD(P_WF, w); TM_REPORT_FIELD(P_Sea, w);
    TM_REPORT_FIELD(P_SeaSECA, w); TM_REPORT_FIELD(P_Arrival, w); TM_REPORT_FIELD(P_Departure, w);
    TM_REPORT_FIELD(P_Spd, w); TM_REPORT_FIELD(P_LDrate, w); TM_REPORT_FIELD(P_PortIdle, w);
    TM_REPORT_FIELD(P_PortWork, w); TM_REPORT_FIELD(P_ShoreCrane, w); TM_REPORT_FIELD(P_Dem, w);
    TM_REPORT_FIELD(P_Des, w); TM_REPORT_FIELD(P_PortCharge, w);
  }
};

// The totals of the cargo and port grids. "P_TatalDeparture" is the field's
// name in the layouts too.
struct TtmrReportFooter {
  QString C_TotalQuantity, C_TotalFrt, C_TotalRevenue, C_TotalAComm, C_TotalBrkg, C_TotalFrtTax,
      C_TotalLinerTerm, P_Summary, P_TotalDistance, P_TotalDistanceSECA, P_TotalSea, P_TotalSeaSECA,
      P_TotalArrival, P_TatalDeparture, P_TotalPortIdle, P_TotalPortWork, P_TotalDem, P_TotalDes,
      P_TotalPortCharge;

  template <typename TRow, typename TField>
  static void Fields(TRow& ARow, TField&& AField) {
    const int w = kReportFieldWidth;
    TM_REPORT_FIELD(C_TotalQuantity, w); TM_REPORT_FIELD(C_TotalFrt, w); TM_REPORT_FIELD(C_TotalRevenue, w);
    TM_REPORT_FIELD(C_TotalAComm, w); TM_REPORT_FIELD(C_TotalBrkg, w); TM_REPORT_FIELD(C_TotalFrtTax, w);
    TM_REPORT_FIELD(C_TotalLinerTerm, w); TM_REPORT_FIELD(P_Summary, 200); TM_REPORT_FIELD(P_TotalDistance, w);
    TM_REPORT_FIELD(P_TotalDistanceSECA, w); TM_REPORT_FIELD(P_TotalSea, w); TM_REPORT_FIELD(P_TotalSeaSECA, w);
    TM_REPORT_FIELD(P_TotalArrival, w); TM_REPORT_FIELD(P_TatalDeparture, w); TM_REPORT_FIELD(P_TotalPortIdle, w);
    TM_REPORT_FIELD(P_TotalPortWork, w); TM_REPORT_FIELD(P_TotalDem, w); TM_REPORT_FIELD(P_TotalDes, w);
    TM_REPORT_FIELD(P_TotalPortCharge, w);
  }
};

struct TtmrReportExpense {
  QString FO_Price, LSFO_Price, DO_Price, LSDO_Price, FO_Consumption, FO_Expense, LSFO_Consumption,
      LSFO_Expense, DO_Consumption, DO_Expense, LSDO_Consumption, LSDO_Expense, B_TotalBunkerExpense,
      O_PortCharge, O_DemDes, O_AddComm, O_Brokerage, O_FreightTax, O_LinerTerms, O_CEV, O_ILoHC,
      O_BallastBonus, O_RoutingService, O_Others;

  template <typename TRow, typename TField>
  static void Fields(TRow& ARow, TField&& AField) {
    const int w = kReportFieldWidth;
    TM_REPORT_FIELD(FO_Price, w); TM_REPORT_FIELD(LSFO_Price, w); TM_REPORT_FIELD(DO_Price, w);
    TM_REPORT_FIELD(LSDO_Price, w); TM_REPORT_FIELD(FO_Consumption, w); TM_REPORT_FIELD(FO_Expense, w);
    TM_REPORT_FIELD(LSFO_Consumption, w); TM_REPORT_FIELD(LSFO_Expense, w); TM_REPORT_FIELD(DO_Consumption, w);
    TM_REPORT_FIELD(DO_Expense, w); TM_REPORT_FIELD(LSDO_Consumption, w); TM_REPORT_FIELD(LSDO_Expense, w);
    TM_REPORT_FIELD(B_TotalBunkerExpense, w); TM_REPORT_FIELD(O_PortCharge, w); TM_REPORT_FIELD(O_DemDes, w);
    TM_REPORT_FIELD(O_AddComm, w); TM_REPORT_FIELD(O_Brokerage, w); TM_REPORT_FIELD(O_FreightTax, w);
    TM_REPORT_FIELD(O_LinerTerms, w); TM_REPORT_FIELD(O_CEV, w); TM_REPORT_FIELD(O_ILoHC, w);
    TM_REPORT_FIELD(O_BallastBonus, w); TM_REPORT_FIELD(O_RoutingService, w); TM_REPORT_FIELD(O_Others, w);
  }
};

struct TtmrReportResult {
  QString DailyHire, H_AddComm, TotalRevenue, Op_Expense, Op_Profit, TotalHire, TotalExpense, DailyRevenue,
      DailyExpense, DailyProfit, DailyCBase, Profit;

  template <typename TRow, typename TField>
  static void Fields(TRow& ARow, TField&& AField) {
    const int w = kReportFieldWidth;
    TM_REPORT_FIELD(DailyHire, w); TM_REPORT_FIELD(H_AddComm, w); TM_REPORT_FIELD(TotalRevenue, w);
    TM_REPORT_FIELD(Op_Expense, w); TM_REPORT_FIELD(Op_Profit, w); TM_REPORT_FIELD(TotalHire, w);
    TM_REPORT_FIELD(TotalExpense, w); TM_REPORT_FIELD(DailyRevenue, w); TM_REPORT_FIELD(DailyExpense, w);
    TM_REPORT_FIELD(DailyProfit, w); TM_REPORT_FIELD(DailyCBase, w); TM_REPORT_FIELD(Profit, w);
  }
};

#undef TM_REPORT_FIELD

// Item1 ... Item12 and Cost1 ... Cost12: slot k is Item[k-1] and Cost[k-1].
struct TtmrReportOthers {
  static constexpr int kSlotCount = 12;
  std::array<QString, kSlotCount> Item, Cost;

  template <typename TRow, typename TField>
  static void Fields(TRow& ARow, TField&& AField) {
    static const std::array<QString, 2 * kSlotCount> names = [] {
      std::array<QString, 2 * kSlotCount> list;
      for (int k = 0; k < kSlotCount; ++k) {
        list[k] = QStringLiteral("Item%1").arg(k + 1);
        list[kSlotCount + k] = QStringLiteral("Cost%1").arg(k + 1);
      }
      return list;
    }();
    for (int k = 0; k < kSlotCount; ++k) AField(names[k], kReportFieldWidth, ARow.Item[k]);
    for (int k = 0; k < kSlotCount; ++k) AField(names[kSlotCount + k], kReportFieldWidth, ARow.Cost[k]);
  }
};

// AText cut to at most AWidth characters, a surrogate pair kept whole or dropped.
QString tmCutReportText(const QString& AText, int AWidth);

// One in-memory table: its rows, named for the layouts by its report name.
template <typename TRow>
class TtmReportDataSet {
 public:
  explicit TtmReportDataSet(const QString& AReportName) : FReportName(AReportName) {}

  const QString& ReportName() const { return FReportName; }
  int RecordCount() const { return int(FRows.size()); }
  const TRow& Row(int AIndex) const { return FRows.at(std::size_t(AIndex)); }
  // The first row; an empty one for an empty table.
  TRow FirstRow() const { return FRows.empty() ? TRow{} : FRows.front(); }
  void Clear() { FRows.clear(); }
  // Appends the row with every value cut to its field's width.
  void Append(TRow ARow) {
    TRow::Fields(ARow, [](const auto&, int AWidth, QString& AValue) { AValue = tmCutReportText(AValue, AWidth); });
    FRows.push_back(std::move(ARow));
  }
  // The value of the field named AField in row ARow; empty when there is none.
  QString FieldValue(int ARow, const QString& AField) const {
    QString value;
    if (ARow < 0 || ARow >= RecordCount()) return value;
    TRow::Fields(FRows[std::size_t(ARow)], [&](const auto& AName, int, const QString& AValue) {
      if (AName == AField) value = AValue;
    });
    return value;
  }
  // The field names in map order, and the width of one (0 for no such field).
  static QStringList FieldNames() {
    QStringList names;
    TRow row;
    TRow::Fields(row, [&](const auto& AName, int, QString&) { names << QString(AName); });
    return names;
  }
  static int FieldWidth(const QString& AField) {
    int width = 0;
    TRow row;
    TRow::Fields(row, [&](const auto& AName, int AWidth, QString&) {
      if (AName == AField) width = AWidth;
    });
    return width;
  }

 private:
  QString FReportName;
  std::vector<TRow> FRows;
};

class TtmSheetReportTables {
 public:
  TtmReportDataSet<TtmrReportVesselInfo> MemVesselInfo{QStringLiteral("frxVesselInfo")};
  TtmReportDataSet<TtmrReportCargo> MemCargo{QStringLiteral("frxCargo")};
  TtmReportDataSet<TtmrReportPortRotation> MemPortRotation{QStringLiteral("frxPortRotation")};
  TtmReportDataSet<TtmrReportFooter> MemFooter{QStringLiteral("frxFooterDataSet")};
  TtmReportDataSet<TtmrReportExpense> MemExpense{QStringLiteral("frxExpense")};
  TtmReportDataSet<TtmrReportResult> MemResult{QStringLiteral("frxResult")};
  TtmReportDataSet<TtmrReportOthers> MemOthers{QStringLiteral("frxOthers")};

  // Empties the seven tables and fills them from one sheet's print data; the
  // others by APrintMode's slots. Port names come from APTD (without a table
  // a table port has no name; a name that matched nothing prints as typed).
  void FillTables(const TtmrPrintPreviewData& AData, TtmePrintViewMode APrintMode, ItmPortViewTable* APTD);

 private:
  void FillVesselInfo(const TtmrPrintPreviewData& AData);
  void FillCargo(const TtmrPrintPreviewData& AData, ItmPortViewTable* APTD);
  void FillPortRotation(const TtmrPrintPreviewData& AData, ItmPortViewTable* APTD);
  void FillFooter(const TtmrPrintPreviewData& AData);
  void FillExpense(const TtmrPrintPreviewData& AData);
  void FillResult(const TtmrPrintPreviewData& AData);
  void FillOthers(const TtmrPrintPreviewData& AData, TtmePrintViewMode APrintMode);
};
