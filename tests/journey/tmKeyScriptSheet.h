#pragma once

// The sheet the key scripts' oracle keeps: the section grids of a fresh sheet
// of the workbook window (their cells, which of them take the keyboard, the
// lists that open when a cell is entered), the walk of Tab, Enter and Right
// over them as the grids walk it (a cell blocked for the keyboard is skipped;
// a grid's edge hands the key to the neighbouring grid), where the keyboard
// is, and the text each cell the script typed into must show.

#include "tmJourneyDriver.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

namespace tmjourney::keysheet {

enum TGridId { gInfo, gSpeed, gFo, gDo, gCargo, gPort, gOpExp1, gOpExp2, gBunker, gResult1, gResult2, gGridCount };

// What a cell of a column is to the script.
enum class TKind {
  Blocked,  // never takes the keyboard
  Name,     // the vessel name: typed and left with Tab
  Text,     // free text
  List,     // a fixed drop-down list
  Port,     // a port search field: a name typed, taken with Enter
  Figure,   // a figure, shown in the column's format
  Other,    // takes the keyboard, but nothing is typed there (an image, a date, a figure that others change)
};

// How a figure shows: grouped thousands and the decimals of the column; the
// workbook's currency format has three decimals.
enum class TFormat { None, Int, Dec2, Cur, Pct, WeatherFactor };

struct TColumn {
  QString Caption;
  TKind Kind = TKind::Blocked;
  TFormat Format = TFormat::None;
  // A list's entries, in order.
  QStringList Items;
  // The list opens as soon as the cell is entered.
  bool OpensWhenEntered = false;
};

struct TGrid {
  QString Name;   // the oracle's name ("cargo")
  QString View;   // TCell::View
  QString Key;    // the key prefix of the grid's cells in TSheetState
  std::vector<TColumn> Columns;  // in item order, hidden ones included
  int Rows = 1;
  bool Linear = false;
  bool LinearTab = false;
  bool LinearReturn = false;
};

inline const QStringList kVesselTypes = {QStringLiteral("Owned"), QStringLiteral("TCT"), QStringLiteral("LTC")};
inline const QStringList kPortTypes = {QStringLiteral("Ballast"), QStringLiteral("Loading"), QStringLiteral("Dischg."),
                                QStringLiteral("Bunker"),  QStringLiteral("Canal"),   QStringLiteral("Passing")};

// The port rotation's columns by item index.
namespace port {
constexpr int PortType = 1, PortName = 2, SecaPort = 3, Distance = 4, DistanceInSeca = 5, WeatherFactor = 6, Speed = 7,
              SeaDay = 8, LDRate = 9, PortIdleDay = 10, PortWorkDay = 11, ShoreCrane = 12, Demurrage = 13,
              Despatch = 14, PortCharge = 15, Arrival = 16, Departure = 17;
}
// The cargo list's columns by item index.
namespace cargo {
constexpr int Account = 5, CargoName = 7, Quantity = 10, Freight = 12, AddComm = 15, LinerTerm = 18;
}

// The grids of a fresh sheet, by TGridId.
const std::vector<TGrid>& Grids();

// The time-zone box of the port rotation and the canal check boxes: controls
// that are no grid.
inline const QString kTimeZoneBox = QStringLiteral("TtmcxComboBoxForTimeZone");
inline const QStringList kCanalBoxes = {QStringLiteral("cxcbSuez"), QStringLiteral("cxcbPanama"), QStringLiteral("cxcbKiel")};

// The text a figure typed shows in a cell of that format.
QString Shown(const QString& AFigure, TFormat AFormat);

struct TPos {
  int G = -1;
  int R = -1;
  int I = -1;
  bool Valid() const { return G >= 0; }
  bool operator==(const TPos& AOther) const { return G == AOther.G && R == AOther.R && I == AOther.I; }
};

enum class TMove { Tab, Enter, Right };

class TSheetOracle {
 public:
  TSheetOracle() {
    for (int g = 0; g < gGridCount; ++g) FRemembered[size_t(g)] = FirstFocusable(g);
  }

  // --- What the sheet is ---
  const TColumn& Column(const TPos& APos) const { return Grids()[size_t(APos.G)].Columns[size_t(APos.I)]; }
  int Rows(int AGrid) const { return AGrid == gPort ? FPortRows : Grids()[size_t(AGrid)].Rows; }
  int Items(int AGrid) const { return int(Grids()[size_t(AGrid)].Columns.size()); }
  bool IsValid(const TPos& APos) const {
    return APos.R >= 0 && APos.R < Rows(APos.G) && APos.I >= 0 && APos.I < Items(APos.G);
  }
  bool HasPort(int ARow) const { return ARow >= 0 && ARow < FPortRows && !FPorts[size_t(ARow)].isEmpty(); }
  int MarginRow() const { return FPortRows - 1; }
  int FirstPort() const {
    for (int r = 0; r < FPortRows; ++r) {
      if (HasPort(r) && r != MarginRow()) return r;
    }
    return -1;
  }

  // Whether a cell takes the keyboard (a fresh sheet: only the port rotation's
  // cells change, by the ports it holds).
  bool Focusable(const TPos& APos) const {
    if (!IsValid(APos)) return false;
    if (Column(APos).Kind == TKind::Blocked) return false;
    switch (APos.G) {
      case gOpExp2: return APos.R >= 1 && APos.R <= 4;
      case gBunker: return APos.R == 0 || APos.R == 3;
      case gResult1: return APos.R <= 1;
      case gPort: return PortFocusable(APos.R, APos.I);
      default: return true;
    }
  }

  bool PortFocusable(int ARow, int AItem) const {
    const bool margin = ARow == MarginRow();
    const bool fixed = ARow == 0 || margin;
    const bool portRow = !margin && HasPort(ARow);
    const bool firstPort = portRow && ARow == FirstPort();
    const bool hiddenLeg = ARow == 0 || firstPort || !portRow || margin;
    switch (AItem) {
      case port::PortType: return !fixed;
      case port::PortName: return !margin;
      case port::SecaPort: return portRow;
      case port::Distance:
      case port::DistanceInSeca:
      case port::WeatherFactor:
      case port::Speed: return !hiddenLeg;
      case port::SeaDay: return margin;
      case port::LDRate:
      case port::ShoreCrane:
      case port::Demurrage:
      case port::Despatch:
      case port::PortCharge: return portRow;
      case port::PortIdleDay: return portRow || (margin && FIdleSeen);
      case port::PortWorkDay: return portRow || (margin && FWorkSeen);
      // Row 0 is the ballast row: its departure is the first port's date.
      case port::Arrival: return firstPort && ARow != 0;
      case port::Departure: return firstPort && ARow == 0;
      default: return false;
    }
  }

  TPos FirstFocusable(int AGrid) const {
    for (int r = 0; r < Rows(AGrid); ++r) {
      for (int i = 0; i < Items(AGrid); ++i) {
        if (Focusable({AGrid, r, i})) return {AGrid, r, i};
      }
    }
    return {};
  }

  QString KeyOf(const TPos& APos) const {
    return QStringLiteral("%1 row %2 %3").arg(Grids()[size_t(APos.G)].Key).arg(APos.R).arg(Column(APos).Caption);
  }
  // The cell as a click finds it: its view, its column's caption and which of
  // the view's grids with that caption it is.
  TCell CellOf(const TPos& APos) const {
    const TGrid& grid = Grids()[size_t(APos.G)];
    const QString caption = Column(APos).Caption;
    int match = 0;
    for (int g = 0; g < APos.G; ++g) {
      if (Grids()[size_t(g)].View != grid.View) continue;
      for (const TColumn& column : Grids()[size_t(g)].Columns) {
        if (column.Caption == caption) {
          ++match;
          break;
        }
      }
    }
    return {grid.View, caption, APos.R, match};
  }

  // --- The keyboard ---
  // Where the keyboard is: a cell, a control that is no grid, or unknown.
  TPos Focus() const { return FFocus; }
  bool FocusKnown() const { return FFocusKnown; }
  const QString& FocusControl() const { return FFocusControl; }
  bool ListOpen() const { return FListOpen; }
  // The grid has the keyboard with no cell ready (a click on a cell that
  // takes no input): what is typed changes nothing, and Tab and Enter walk on
  // from Focus().
  bool Parked() const { return FParked; }
  QString FocusText() const {
    if (!FFocusKnown) return QString();
    if (FFocus.Valid() && FParked) return Grids()[size_t(FFocus.G)].Key + QStringLiteral(" parked");
    if (FFocus.Valid()) return KeyOf(FFocus) + (FListOpen ? QStringLiteral(", list open") : QString());
    if (!FFocusControl.isEmpty()) return QStringLiteral("control ") + FFocusControl;
    return QString();
  }

  void FocusOn(const TPos& APos) {
    FFocus = APos;
    FParked = false;
    FFocusControl.clear();
    FFocusKnown = true;
    FRemembered[size_t(APos.G)] = APos;
    FLastGrid = APos.G;
    FListOpen = Column(APos).Kind == TKind::List && Column(APos).OpensWhenEntered;
  }
  void FocusOnControl(const QString& AName) {
    FFocus = {};
    FParked = false;
    FFocusControl = AName;
    FFocusKnown = true;
    FListOpen = false;
  }
  // The window's last focused grid takes the keyboard again, at its own cell
  // (what a click on a check box of the sheet does after its work).
  void Refocus() {
    if (FLastGrid < 0) return LoseTrack();
    FocusOn(FRemembered[size_t(FLastGrid)]);
  }
  // The cell Refocus would give the keyboard to.
  TPos RefocusCell() const { return FLastGrid < 0 ? TPos{} : FRemembered[size_t(FLastGrid)]; }
  void LoseTrack() {
    FFocus = {};
    FParked = false;
    FFocusControl.clear();
    FFocusKnown = false;
    FListOpen = false;
  }
  void CloseList() { FListOpen = false; }

  // A click on a cell that takes no input, in a grid that has cells that do:
  // the grid takes the keyboard with no cell ready, its own cell (where the
  // keyboard comes back to) as it was; the walking keys go on from the cell
  // clicked.
  void ClickBlocked(const TPos& APos) {
    FListOpen = false;
    FFocus = APos;
    FFocusControl.clear();
    FFocusKnown = true;
    FParked = true;
    FLastGrid = APos.G;
  }

  // A click on a cell: an open list closes without a choice, the cell takes the
  // keyboard.
  void Click(const TPos& APos) {
    FListOpen = false;
    FocusOn(APos);
  }

  // The walk to the right from a cell (the cell itself first), as Tab, Enter or
  // Right walk it; at the grid's edge the neighbouring grid takes the key.
  void TryRight(int AGrid, TMove AKey, int ARow, int AItem) {
    int r = ARow;
    int i = AItem;
    for (int guard = 0; guard < 1000; ++guard) {
      const TPos pos{AGrid, r, i};
      if (Focusable(pos)) {
        FocusOn(pos);
        return;
      }
      if (IsValid(pos)) {
        ++i;
        continue;
      }
      const TGrid& grid = Grids()[size_t(AGrid)];
      const bool linear = AKey == TMove::Tab ? grid.LinearTab : AKey == TMove::Enter ? grid.LinearReturn : grid.Linear;
      if (r < Rows(AGrid) - 1 && linear) {
        ++r;
        i = 0;
        continue;
      }
      EdgeKey(AGrid, AKey);
      return;
    }
  }

  // A key that would leave the grid: the grid's neighbour takes it, or it does
  // nothing (the keyboard stays).
  void EdgeKey(int AGrid, TMove AKey) {
    const TPos from = FFocus;
    FListOpen = false;
    switch (AGrid) {
      case gInfo: TryRight(gSpeed, AKey, FRemembered[gSpeed].Valid() ? FRemembered[gSpeed].R : 0, 0); return;
      case gSpeed: TryRight(gFo, AKey, 0, 0); return;
      case gFo: TryRight(gDo, AKey, from.Valid() && from.G == gFo ? from.R : 0, 0); return;
      case gDo:
        if (from.Valid() && from.G == gDo && from.R == 0) {
          TryRight(gFo, AKey, 1, 0);
        } else if (AKey != TMove::Right) {
          TryRight(gCargo, AKey, 0, 0);
        }
        return;
      case gCargo:
        if (AKey != TMove::Right) TryRight(gPort, AKey, 0, 0);
        return;
      case gPort:
        if (AKey == TMove::Tab) {
          FocusOnControl(kTimeZoneBox);
        } else if (AKey == TMove::Enter) {
          TryRight(gOpExp2, AKey, 0, 0);
        }
        return;
      case gOpExp2:
        if (AKey != TMove::Right) TryRight(gBunker, AKey, 0, 0);
        return;
      case gBunker:
        if (AKey != TMove::Right) TryRight(gResult1, AKey, 0, 0);
        return;
      default: return;  // the result's edge: the key does nothing
    }
  }

  // Tab, or Enter after a figure typed into the focused cell.
  void Move(TMove AKey, bool AEditing) {
    if (!FFocus.Valid()) return;
    const TPos at = FFocus;
    FListOpen = false;
    if (FParked) {
      // Parked, Enter walks on as Tab does, from the cell clicked.
      FParked = false;
      TryRight(at.G, TMove::Tab, at.R, at.I + 1);
      return;
    }
    if (AKey == TMove::Enter && AEditing) {
      if (at.G == gCargo && at.I == cargo::Quantity) {
        FocusOn({gCargo, at.R, cargo::Freight});
        return;
      }
      if (at.G == gCargo && at.I == cargo::Freight) {
        FocusOn({gCargo, at.R, cargo::AddComm});
        return;
      }
      if (at.G == gPort && at.I == port::PortWorkDay) {
        TryRight(gPort, AKey, at.R, port::Demurrage);
        return;
      }
      if (at.G == gPort && at.I == port::Demurrage) {
        TryRight(gPort, AKey, at.R, port::PortCharge);
        return;
      }
      if (at.G == gPort && at.I == port::PortCharge) {
        for (int r = at.R + 1; r < FPortRows; ++r) {
          if (HasPort(r)) {
            TryRight(gPort, AKey, r, port::LDRate);
            return;
          }
        }
        TryRight(gPort, AKey, FPortRows - 1, port::SeaDay);
        return;
      }
    }
    TryRight(at.G, AKey, at.R, at.I + 1);
  }

  // --- What the cells show ---
  QMap<QString, QString> Expected;
  void Expect(const TPos& APos, const QString& AText) { Expected.insert(KeyOf(APos), AText); }
  void Forget(const TPos& APos) { Expected.remove(KeyOf(APos)); }
  QString Expectation(const TPos& APos) const { return Expected.value(KeyOf(APos)); }
  bool Expects(const TPos& APos) const { return Expected.contains(KeyOf(APos)); }

  // A port taken on a port line: the legs around it are worked out again. A
  // line of no type takes the type the port makes expected: ballast after a
  // ballast port, else bunker (no canal or coordinate is taken).
  void SetPort(int ARow, const QString& AShown) {
    if (FTypes[size_t(ARow)].isEmpty()) {
      int previous = ARow - 1;
      while (previous >= 0 && !HasPort(previous)) --previous;
      const bool ballast = previous >= 0 && FTypes[size_t(previous)] == QLatin1String("Ballast");
      FTypes[size_t(ARow)] = ballast ? QStringLiteral("Ballast") : QStringLiteral("Bunker");
      Expect({gPort, ARow, port::PortType}, FTypes[size_t(ARow)]);
    }
    FPorts[size_t(ARow)] = AShown;
    Expect({gPort, ARow, port::PortName}, AShown);
    for (int r = std::max(0, ARow - 1); r <= std::min(FPortRows - 1, ARow + 1); ++r) {
      for (int item : {port::Distance, port::WeatherFactor, port::Speed}) Forget({gPort, r, item});
    }
  }
  // A port line's type changed: the next legs take their defaults again.
  void SetPortType(int ARow, const QString& AType) {
    FTypes[size_t(ARow)] = AType;
    Expect({gPort, ARow, port::PortType}, AType);
    for (int r = ARow; r < FPortRows; ++r) {
      for (int item : {port::Distance, port::WeatherFactor, port::Speed}) Forget({gPort, r, item});
    }
  }
  // Port lines taken before the script (their texts are not judged): the
  // rotation grows a line with each, its next line empty and the margin last.
  void PreparePorts(int ACount) {
    for (int r = 0; r < ACount; ++r) {
      FPortRows = std::max(FPortRows, std::min(r + 3, int(FPorts.size())));
      if (FTypes[size_t(r)].isEmpty()) FTypes[size_t(r)] = QStringLiteral("Ballast");
      FPorts[size_t(r)] = QStringLiteral("?");
    }
    for (int r = 0; r < FPortRows - 1; ++r) {
      if (FTypes[size_t(r)] == QLatin1String("Margin")) FTypes[size_t(r)].clear();
    }
    FTypes[size_t(FPortRows - 1)] = QStringLiteral("Margin");
    FocusOn({gPort, ACount, port::PortName});
  }

  void NoteIdle(const TPos& APos, double AValue) {
    if (APos.G != gPort || APos.R == MarginRow() || AValue <= 0) return;
    if (APos.I == port::PortIdleDay) FIdleSeen = true;
    if (APos.I == port::PortWorkDay) FWorkSeen = true;
  }

  // The current entry of a list cell, as far as the oracle knows it (a
  // fresh sheet's vessel type and port lines' types are empty).
  QString ListValue(const TPos& APos) const {
    if (Expects(APos)) return Expectation(APos);
    if (APos.G == gPort && APos.I == port::PortType) return FTypes[size_t(APos.R)];
    return QString();
  }

  // The canal options of a fresh home: Suez and Panama passed.
  bool Suez = true, Panama = true, Kiel = false;

 private:
  std::array<QString, 22> FPorts;
  // The port lines' types: the first line is the ballast port, the last the margin.
  std::array<QString, 22> FTypes = {QStringLiteral("Ballast"), {}, {}, {}, {}, QStringLiteral("Margin")};
  int FPortRows = 6;
  bool FIdleSeen = false;
  bool FWorkSeen = false;
  TPos FFocus;
  bool FParked = false;
  QString FFocusControl;
  bool FFocusKnown = false;
  bool FListOpen = false;
  std::array<TPos, gGridCount> FRemembered;
  int FLastGrid = -1;
};

}  // namespace tmjourney::keysheet
