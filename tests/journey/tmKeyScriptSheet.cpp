/*
 * Builds the table of grids that TSheetOracle walks and turns a typed figure into the text its
 * cell must show. The oracle reads a grid's columns and row flags to decide where a key lands, and
 * builds its expectation keys from the grid key, row and column caption. Those captions, the
 * column order and the flags therefore have to agree with the window under test. The table is
 * built once and only read afterwards; what changes during a script lives in the oracle.
 */
#include "tmKeyScriptSheet.h"

#include <QLocale>

namespace tmjourney::keysheet {

namespace {

// The caption still matters for a blocked column, since KeyOf and CellOf identify cells by it.
TColumn Blocked(const char* ACaption = "") { return {QString::fromLatin1(ACaption), TKind::Blocked, TFormat::None, {}}; }
TColumn Figure(const char* ACaption, TFormat AFormat) {
  return {QString::fromLatin1(ACaption), TKind::Figure, AFormat, {}};
}
TColumn Of(const char* ACaption, TKind AKind) { return {QString::fromLatin1(ACaption), AKind, TFormat::None, {}}; }
// With AOpensWhenEntered set, FocusOn marks the list open as soon as the keyboard arrives.
TColumn List(const char* ACaption, const QStringList& AItems, bool AOpensWhenEntered = false) {
  return {QString::fromLatin1(ACaption), TKind::List, TFormat::None, AItems, AOpensWhenEntered};
}

}  // namespace

// The static is filled on the first call, so references into it stay valid for the rest of the
// run. The slots are assigned by TGridId, and EdgeKey and CellOf rely on that numbering.
const std::vector<TGrid>& Grids() {
  static const std::vector<TGrid> grids = [] {
    std::vector<TGrid> g(gGridCount);
    g[gInfo] = {QStringLiteral("vessel info"), QStringLiteral("VesselParticularView"),
                QStringLiteral("VesselParticularView#0"),
                {Of("MV", TKind::Name), List("Type", kVesselTypes, true), Figure("DWT", TFormat::Int),
                 Figure("Draft", TFormat::Dec2)},
                1};
    g[gSpeed] = {QStringLiteral("vessel speed"), QStringLiteral("VesselParticularView"),
                 QStringLiteral("VesselParticularView#1"),
                 {Figure("Ballast", TFormat::Dec2), Figure("Laden", TFormat::Dec2)},
                 1};
    // Without the linear flags, a key leaving Work goes to EdgeKey instead of the next row. The
    // walk thus alternates: FO row 0, DO row 0, FO row 1, DO row 1, then cargo.
    g[gFo] = {QStringLiteral("vessel FO"), QStringLiteral("VesselParticularView"),
              QStringLiteral("VesselParticularView#2"),
              {Blocked(""),
               List("Type", {"380", "280", "180", "120", "80", "60", "40", "30"}),
               Figure("Ballast", TFormat::Dec2), Figure("Laden", TFormat::Dec2), Figure("Idle", TFormat::Dec2),
               Figure("Work", TFormat::Dec2)},
              2};
    g[gDo] = {QStringLiteral("vessel DO"), QStringLiteral("VesselParticularView"),
              QStringLiteral("VesselParticularView#3"),
              {Blocked(""), List("Type", {"DMA", "DMB", "DMC", "DMX", "MGO"}), Figure("Sea", TFormat::Dec2),
               Figure("Idle", TFormat::Dec2), Figure("Work", TFormat::Dec2)},
              2};
    // Column positions must match the cargo constants: Account is item 5, Quantity 10, Freight 12.
    // The linear flags carry Tab from LinerTerm in row 0 to row 1, where the five blocked columns
    // are skipped and Account takes the keyboard.
    g[gCargo] = {QStringLiteral("cargo"), QStringLiteral("CargoView"), QStringLiteral("CargoView#0"),
                 {Blocked("ID"), Blocked("CargoUID"), Blocked("LoadingPortUID"), Blocked("DischargingPortUID"),
                  Blocked("No"), Of("Account", TKind::Text), Blocked("CargoHistory"), Of("CargoName", TKind::Text),
                  Of("LoadingPort", TKind::Port), Of("DischargingPort", TKind::Port),
                  Figure("Quantity", TFormat::Cur),
                  List("QuantityUnit", {"CBM", "EA", "KL", "LT", "MT", "RT", "TON", "UNIT", "Barrel"}),
                  Figure("Freight", TFormat::Cur), List("Term", {"FIO", "FILO", "LIFO", "BTBT"}),
                  // The revenue turns the freight into what it gives: typed, it
                  // changes another cell.
                  Of("Revenue", TKind::Other), Figure("AddComm", TFormat::Pct), Figure("Brokerage", TFormat::Pct),
                  Figure("FreightTax", TFormat::Pct), Figure("LinerTerm", TFormat::Cur)},
                 2, true, true, true};
    // Positions must match the port constants, hidden columns included. A kind other than Blocked
    // only makes a cell eligible here; PortFocusable decides by row. The oracle takes the row
    // count from FPortRows, which also starts at 6.
    g[gPort] = {QStringLiteral("port rotation"), QStringLiteral("PortRotationView"),
                QStringLiteral("PortRotationView#0"),
                {Blocked("No"), List("Type", kPortTypes, true), Of("PortName", TKind::Port),
                 Of("SecaPort", TKind::Other), Figure("Distance", TFormat::Int),
                 // Above the distance it is refused with a box.
                 Of("DistanceInSeca", TKind::Other), Figure("WeatherFactor", TFormat::WeatherFactor),
                 Figure("Speed", TFormat::Dec2), Of("SeaDay", TKind::Other),
                 // A rate applies the laytime, which works out the working days.
                 Of("LDRate", TKind::Other), Figure("PortIdleDay", TFormat::Dec2),
                 Figure("PortWorkDay", TFormat::Dec2), Of("UseShoreCraneInWork", TKind::Other),
                 Figure("Demurrage", TFormat::Cur),
                 // A despatch empties the demurrage.
                 Of("Despatch", TKind::Other), Figure("PortCharge", TFormat::Cur), Of("Arrival", TKind::Other),
                 Of("Departure", TKind::Other), Blocked("ID"), Blocked("PortUID"), Blocked("CargoUID")},
                6, true, true, true};
    g[gOpExp1] = {QStringLiteral("operation expense 1"), QStringLiteral("ResultParticularPanel"),
                  QStringLiteral("ResultParticularPanel#0"), {Blocked("Value")}, 6, false, true, true};
    // Focusable admits only rows 1 to 4, so a walk entering at row 0 needs the linear flags to get
    // down to row 1.
    g[gOpExp2] = {QStringLiteral("operation expense 2"), QStringLiteral("ResultParticularPanel"),
                  QStringLiteral("ResultParticularPanel#1"), {Figure("Value", TFormat::Cur)}, 6, false, true, true};
    // Not linear: Tab from Value2 in row 0 leaves for result 1, although row 3 also takes the
    // keyboard.
    g[gBunker] = {QStringLiteral("bunker expense"), QStringLiteral("BunkerExpenseView"),
                  QStringLiteral("BunkerExpenseView#0"),
                  {Figure("Value1", TFormat::Cur), Blocked("Title2"), Figure("Value2", TFormat::Cur)},
                  6};
    g[gResult1] = {QStringLiteral("result 1"), QStringLiteral("ResultParticularPanel"),
                   QStringLiteral("ResultParticularPanel#2"), {Figure("Value", TFormat::Cur)}, 4, false, true, true};
    g[gResult2] = {QStringLiteral("result 2"), QStringLiteral("ResultParticularPanel"),
                   QStringLiteral("ResultParticularPanel#3"), {Blocked("Value")}, 6, false, true, true};
    return g;
  }();
  return grids;
}

// Parsing and output both ignore the machine's locale: "82000" as Int gives "82,000", and "18.5"
// as Cur gives "18.500". Percentages are not scaled, so "3.75" as Pct gives "3.750 %". Text that
// is no number parses as 0 and shows as a formatted zero, except under None.
QString Shown(const QString& AFigure, TFormat AFormat) {
  const QLocale english(QLocale::English);
  const double value = AFigure.toDouble();
  switch (AFormat) {
    case TFormat::Int: return english.toString(value, 'f', 0);
    case TFormat::Dec2: return english.toString(value, 'f', 2);
    case TFormat::Cur: return english.toString(value, 'f', 3);
    case TFormat::Pct: return english.toString(value, 'f', 3) + QStringLiteral(" %");
    case TFormat::WeatherFactor: return english.toString(value, 'f', 1) + QStringLiteral(" %");
    case TFormat::None: break;
  }
  // Only None arrives here, and its text comes back exactly as typed.
  return AFigure;
}

}  // namespace tmjourney::keysheet
