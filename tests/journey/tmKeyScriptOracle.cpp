#include "tmKeyScriptOracle.h"
#include "tmKeyScriptSheet.h"

#include <random>

namespace tmjourney {

namespace {

using namespace keysheet;

// Ports the generator takes: the name typed, and the port line's text once
// the port is taken (the port table's name, country and standard time).
struct TPortName {
  const char* Typed;
  const char* Shown;
};
const TPortName kPorts[] = {{"Rotterdam", "ROTTERDAM (NL) [+01:00]"},
                            {"Singapore", "SINGAPORE (SG) [+08:00]"},
                            {"Santos", "SANTOS (BR) [-03:00]"},
                            {"Busan", "BUSAN (KR) [+09:00]"}};
// Names no port of the port table begins with.
const char* const kMisspeltPorts[] = {"Zzqx", "Qxzq", "Xqzzv"};
// The port of a full rotation's last line.
const TPortName kLastPort = {"Busan", "BUSAN (KR) [+09:00]"};
// Vessel names no vessel of the user's list begins with.
const char* const kVesselNames[] = {"Ocean Lark", "Nord Quill", "Sea Wren 7", "Baltic Hope"};
const char* const kTexts[] = {"ACME", "Coal", "Grain 2", "Ore", "Steel coils", "Trader 9"};

// --- The generator --------------------------------------------------------------------

class TGenerator {
 public:
  explicit TGenerator(std::uint32_t ASeed) : FRandom(ASeed) {}

  TGeneratedScript Make(std::uint32_t ASeed) {
    TGeneratedScript out;
    out.Seed = ASeed;
    out.Script.Name = QStringLiteral("seed %1").arg(ASeed);
    // A person's pace: mostly quick, at times slow.
    FKeyMs = Chance(60) ? Between(12, 80) : Between(81, 250);
    out.KeyMs = FKeyMs;
    const int steps = Between(7, 13);
    // A full rotation's last line taken first: the box it brings up keeps the
    // keyboard on that line (a script held busy from its first step would
    // have the rest dropped with what was typed for a line that cannot be).
    FFullRotation = Chance(15);
    if (FFullRotation) {
      FOracle.PreparePorts(20);
      LastLineStep();
    } else {
      // The first step puts the keyboard somewhere the oracle knows.
      ClickFigureStep(PickFigureCell());
    }
    while (int(FSteps.size()) < steps) NextStep();
    // Whatever is open at the end is closed by a click on a figure cell.
    if (FOracle.ListOpen()) ClickFigureStep(PickFigureCell());
    out.Script.Steps = FSteps;
    out.Script.HoldFrom = Between(FFullRotation ? 1 : 0, int(FSteps.size()) - 1);
    out.HoldAfterMs = Chance(50) ? 300 : 1000;
    out.FullRotation = FFullRotation;
    out.Expected = FOracle.Expected;
    out.Expected.insert(QStringLiteral("control cxcbSuez"), FOracle.Suez ? "checked" : "unchecked");
    out.Expected.insert(QStringLiteral("control cxcbPanama"), FOracle.Panama ? "checked" : "unchecked");
    out.Expected.insert(QStringLiteral("control cxcbKiel"), FOracle.Kiel ? "checked" : "unchecked");
    out.Focus = FOracle.FocusText();
    FTouched.removeDuplicates();
    out.Touched = FTouched;
    return out;
  }

 private:
  std::mt19937 FRandom;
  int FKeyMs = 20;
  bool FFullRotation = false;
  TSheetOracle FOracle;
  std::vector<TXStep> FSteps;
  QStringList FTouched;

  int Between(int AFrom, int ATo) { return std::uniform_int_distribution<int>(AFrom, ATo)(FRandom); }
  bool Chance(int APercent) { return Between(1, 100) <= APercent; }
  template <class T, size_t N>
  const T& OneOf(const T (&AItems)[N]) {
    return AItems[size_t(Between(0, int(N) - 1))];
  }

  // A pause before a step: none mostly, else up to 1.5 s.
  void MaybePause(TXStep& AStep) {
    if (Chance(40)) AStep.Inputs.push_back(XPause(Between(0, 1500)));
  }

  void Touch(int AGrid) { FTouched << Grids()[size_t(AGrid)].Name; }

  // Keys at the script's pace: X key names, and text as a part that begins
  // with ' .
  TXInput Keys(const QStringList& AParts) const {
    QStringList keys;
    for (const QString& part : AParts) {
      if (part.startsWith(QLatin1Char('\''))) {
        keys << XType(part.mid(1)).Keys;
      } else {
        keys << part;
      }
    }
    return XKeys(keys, FKeyMs);
  }
  static QString Text(const QString& AText) { return QLatin1Char('\'') + AText; }

  // The grids a step may aim at: on a full rotation those above the
  // rotation's lower lines (the grids below it are off the screen).
  bool InReach(const TPos& APos) const {
    if (!FFullRotation) return true;
    if (APos.G == gPort) return APos.R <= 3;
    return APos.G <= gCargo;
  }

  // A figure for a cell, within what its column takes.
  QString FigureFor(const TPos& APos) {
    const QString caption = FOracle.Column(APos).Caption;
    const auto whole = [this](int AFrom, int ATo) { return QString::number(Between(AFrom, ATo)); };
    const auto half = [this, &whole](int AFrom, int ATo) {
      return whole(AFrom, ATo) + (Chance(30) ? QStringLiteral(".5") : QString());
    };
    switch (APos.G) {
      case gInfo: return caption == QLatin1String("DWT") ? whole(20000, 99999) : half(5, 18);
      case gSpeed: return half(9, 16);
      case gFo:
      case gDo: return half(1, 40);
      case gCargo:
        if (APos.I == cargo::Quantity) return whole(1000, 90000);
        if (APos.I == cargo::Freight) return half(5, 60);
        if (APos.I == cargo::LinerTerm) return whole(100, 9000);
        return half(1, 5);
      case gPort:
        switch (APos.I) {
          case port::Distance: return whole(200, 9000);
          case port::WeatherFactor: return whole(1, 15);
          case port::Speed: return half(9, 15);
          case port::PortIdleDay:
          case port::PortWorkDay: return half(1, 9);
          default: return whole(1000, 60000);
        }
      case gOpExp2: return whole(100, 9000);
      case gBunker: return whole(300, 800);
      case gResult1: return APos.R == 0 ? whole(5000, 30000) : half(1, 5);
      default: return whole(1, 9);
    }
  }

  // The figure cells the generator types into now, every grid alike likely.
  TPos PickFigureCell() {
    std::vector<std::vector<TPos>> byGrid(gGridCount);
    for (int g = 0; g < gGridCount; ++g) {
      for (int r = 0; r < FOracle.Rows(g); ++r) {
        for (int i = 0; i < FOracle.Items(g); ++i) {
          const TPos pos{g, r, i};
          if (IsTypable(pos) && !CoveredByList(pos) && InReach(pos)) byGrid[size_t(g)].push_back(pos);
        }
      }
    }
    std::vector<int> grids;
    for (int g = 0; g < gGridCount; ++g) {
      if (!byGrid[size_t(g)].empty()) grids.push_back(g);
    }
    const std::vector<TPos>& cells = byGrid[size_t(grids[size_t(Between(0, int(grids.size()) - 1))])];
    return cells[size_t(Between(0, int(cells.size()) - 1))];
  }

  // Enter in the liner term of the last cargo line adds a line, which moves
  // every grid below: the held clicks would aim at where they were.
  bool AddsALine(const TPos& APos) const {
    return APos.G == gCargo && APos.I == cargo::LinerTerm && APos.R == FOracle.Rows(gCargo) - 1;
  }

  // A figure typed into the cell stays as typed, whatever else the script does.
  bool IsTypable(const TPos& APos) const {
    if (!FOracle.Focusable(APos) || FOracle.Column(APos).Kind != TKind::Figure) return false;
    // The margin line's figures follow the lines above it.
    if (APos.G == gPort && APos.R == FOracle.MarginRow()) return false;
    return true;
  }

  // While a port line's type list is open, it lies over the lines below it.
  bool CoveredByList(const TPos& APos) const {
    if (!FOracle.ListOpen()) return false;
    const TPos open = FOracle.Focus();
    // The list lies over its cell and the cells below it in its column and
    // the next one (the vessel type's reaches no other cell).
    if (open.G == gPort) return APos.G == gPort && APos.R >= open.R;
    return false;
  }

  // --- Steps ---
  void NextStep() {
    if (FOracle.ListOpen()) {
      switch (Between(0, 4)) {
        case 0: return ListEscapeStep();
        case 1:
        case 2: return ListChooseStep();
        case 3: return TabStep();
        default: return ClickFigureStep(PickFigureCell());
      }
    }
    const TPos focus = FOracle.Focus();
    const bool atFigure = FOracle.FocusKnown() && focus.Valid() && !FOracle.Parked() && IsTypable(focus);
    const int pick = Between(0, 99);
    if (atFigure && pick < 32) return FigureStep();
    if (pick < 50) return ClickFigureStep(PickFigureCell());
    if (pick < 56) return ClickEscapeStep(PickFigureCell());
    if (pick < 63 && FOracle.FocusKnown() && focus.Valid()) return TabStep();
    if (pick < 70) return PortNameStep();
    if (pick < 74) return MisspeltPortStep();
    if (pick < 80) return ComputedClickStep();
    if (pick < 85) return OpenListStep();
    if (pick < 89) return VesselNameStep();
    if (pick < 94) return TextStep();
    // The check boxes and the time-zone box lie below a full rotation.
    if (FFullRotation) return ClickFigureStep(PickFigureCell());
    return ControlStep();
  }

  void ClickFigureStep(const TPos& APos) {
    TXStep step;
    MaybePause(step);
    const QString figure = FigureFor(APos);
    const bool enter = Chance(60) && !AddsALine(APos);
    step.Inputs.push_back(XClick(AtCell(FOracle.CellOf(APos))));
    step.Inputs.push_back(Keys({Text(figure), enter ? QStringLiteral("Return") : QStringLiteral("Tab")}));
    step.Text = QStringLiteral("%1 into %2").arg(figure, FOracle.KeyOf(APos));
    Touch(APos.G);
    FOracle.Click(APos);
    Typed(APos, figure);
    FOracle.Move(enter ? TMove::Enter : TMove::Tab, true);
    FSteps.push_back(step);
  }

  void Typed(const TPos& APos, const QString& AFigure) {
    // The result's H/Add Comm. is a percentage, below the daily hire.
    const TFormat format = APos.G == gResult1 && APos.R == 1 ? TFormat::Pct : FOracle.Column(APos).Format;
    FOracle.Expect(APos, Shown(AFigure, format));
    FOracle.NoteIdle(APos, AFigure.toDouble());
  }

  void FigureStep() {
    const TPos at = FOracle.Focus();
    TXStep step;
    MaybePause(step);
    const QString figure = FigureFor(at);
    const bool enter = Chance(60) && !AddsALine(at);
    step.Inputs.push_back(Keys({Text(figure), enter ? QStringLiteral("Return") : QStringLiteral("Tab")}));
    step.Text = QStringLiteral("%1 into %2").arg(figure, FOracle.KeyOf(at));
    Touch(at.G);
    Typed(at, figure);
    FOracle.Move(enter ? TMove::Enter : TMove::Tab, true);
    FSteps.push_back(step);
  }

  void ClickEscapeStep(const TPos& APos) {
    TXStep step;
    MaybePause(step);
    const QString figure = FigureFor(APos);
    step.Inputs.push_back(XClick(AtCell(FOracle.CellOf(APos))));
    step.Inputs.push_back(Keys({Text(figure), QStringLiteral("Escape")}));
    step.Text = QStringLiteral("%1 into %2, taken back").arg(figure, FOracle.KeyOf(APos));
    Touch(APos.G);
    FOracle.Click(APos);
    FSteps.push_back(step);
  }

  void TabStep() {
    // Parked on the result's lower lines, Tab leads nowhere.
    if (FOracle.Parked() && FOracle.Focus().G == gResult1) return ClickFigureStep(PickFigureCell());
    TXStep step;
    MaybePause(step);
    step.Inputs.push_back(XKey(QStringLiteral("Tab")));
    step.Text = QStringLiteral("Tab from ") + FOracle.FocusText();
    FOracle.Move(TMove::Tab, false);
    FSteps.push_back(step);
  }

  void PortNameStep() {
    // Lines 1 to 4: a port taken on the last line that can hold one adds a line.
    std::vector<int> rows;
    for (int r = 0; r <= 3; ++r) {
      if (!CoveredByList({gPort, r, port::PortName})) rows.push_back(r);
    }
    if (rows.empty()) return ClickFigureStep(PickFigureCell());
    const int row = rows[size_t(Between(0, int(rows.size()) - 1))];
    const TPortName& name = OneOf(kPorts);
    TXStep step;
    MaybePause(step);
    step.Inputs.push_back(XClick(AtCell(FOracle.CellOf({gPort, row, port::PortName}))));
    step.Inputs.push_back(Keys({Text(QString::fromLatin1(name.Typed)), QStringLiteral("Return")}));
    step.Text = QStringLiteral("port %1 on line %2").arg(QString::fromLatin1(name.Typed)).arg(row + 1);
    Touch(gPort);
    FOracle.Click({gPort, row, port::PortName});
    FOracle.SetPort(row, QString::fromLatin1(name.Shown));
    // Taken with Enter, the next line's port is the next to type.
    FOracle.FocusOn({gPort, row + 1, port::PortName});
    FSteps.push_back(step);
  }

  // A name the port table does not know, taken with Enter: "Cannot find
  // Port" comes, and is answered once it can be seen; the line keeps its port
  // (or its emptiness), and the keyboard stays in its port cell.
  void MisspeltPortStep() {
    std::vector<int> rows;
    for (int r = 0; r <= 3; ++r) {
      if (!CoveredByList({gPort, r, port::PortName})) rows.push_back(r);
    }
    if (rows.empty()) return ClickFigureStep(PickFigureCell());
    const int row = rows[size_t(Between(0, int(rows.size()) - 1))];
    const QString name = QString::fromLatin1(OneOf(kMisspeltPorts));
    TXStep step;
    MaybePause(step);
    step.Inputs.push_back(XClick(AtCell(FOracle.CellOf({gPort, row, port::PortName}))));
    step.Inputs.push_back(Keys({Text(name), QStringLiteral("Return")}));
    step.Box = TXBox{QStringLiteral("Cannot find Port"), {QStringLiteral("Return")}};
    step.Text = QStringLiteral("misspelt port %1 on line %2").arg(name).arg(row + 1);
    Touch(gPort);
    FTouched << kStepMisspeltPort;
    FOracle.Click({gPort, row, port::PortName});
    FSteps.push_back(step);
  }

  // A click on a computed figure (a cell that takes no input, in a grid that
  // has cells that do), a figure typed there, and at times Tab: the figure
  // changes nothing; Tab walks on from the cell clicked.
  void ComputedClickStep() {
    if (FFullRotation || FOracle.ListOpen()) return ClickFigureStep(PickFigureCell());
    // (The grids' last lines lie under the window's edge on the script's screen.)
    const TPos cells[] = {{gBunker, 1, 0}, {gBunker, 2, 0}, {gBunker, 1, 2}, {gBunker, 4, 2},
                          {gOpExp2, 0, 0}, {gResult1, 2, 0}, {gResult1, 3, 0}};
    const TPos at = OneOf(cells);
    // From the result's lower lines Tab leads nowhere.
    const bool tab = at.G != gResult1 && Chance(40);
    QStringList keys{Text(FigureFor({at.G, 0, at.I}))};
    if (tab) keys << QStringLiteral("Tab");
    TXStep step;
    MaybePause(step);
    step.Inputs.push_back(XClick(AtCell(FOracle.CellOf(at))));
    step.Inputs.push_back(Keys(keys));
    step.Text = QStringLiteral("a click on the computed %1, a figure%2").arg(FOracle.KeyOf(at), tab ? QStringLiteral(", Tab") : QString());
    Touch(at.G);
    FTouched << kStepComputedFigure;
    FOracle.ClickBlocked(at);
    if (tab) FOracle.Move(TMove::Tab, false);
    FSteps.push_back(step);
  }

  // A full rotation's last line (the keyboard waits there): its port taken
  // with Enter brings up "Port limit is 21 lines!"; the line keeps the port
  // and the keyboard.
  void LastLineStep() {
    TXStep step;
    step.Inputs.push_back(Keys({Text(QString::fromLatin1(kLastPort.Typed)), QStringLiteral("Return")}));
    step.Box = TXBox{QStringLiteral("Port limit is 21 lines!"), {QStringLiteral("Return")}};
    step.Text = QStringLiteral("port %1 on the last line: the rotation is full").arg(QString::fromLatin1(kLastPort.Typed));
    Touch(gPort);
    FTouched << kStepFullRotation;
    FOracle.SetPort(20, QString::fromLatin1(kLastPort.Shown));
    FOracle.FocusOn({gPort, 20, port::PortName});
    FSteps.push_back(step);
  }

  void OpenListStep() {
    std::vector<TPos> lists{{gInfo, 0, 1}};
    for (int r = 1; r <= 3; ++r) {
      if (FOracle.Focusable({gPort, r, port::PortType})) lists.push_back({gPort, r, port::PortType});
    }
    const TPos at = lists[size_t(Between(0, int(lists.size()) - 1))];
    if (CoveredByList(at)) return ClickFigureStep(PickFigureCell());
    TXStep step;
    MaybePause(step);
    step.Inputs.push_back(XClick(AtCell(FOracle.CellOf(at))));
    step.Text = QStringLiteral("open the list of ") + FOracle.KeyOf(at);
    Touch(at.G);
    FOracle.Click(at);
    FSteps.push_back(step);
  }

  void ListEscapeStep() {
    TXStep step;
    MaybePause(step);
    step.Inputs.push_back(XKey(QStringLiteral("Escape")));
    step.Text = QStringLiteral("close the list of %1 with Escape").arg(FOracle.KeyOf(FOracle.Focus()));
    FOracle.CloseList();
    FSteps.push_back(step);
  }

  // A choice in the open list: Enter takes the entry the list shows marked
  // (the cell's entry, the first when the cell is empty), Down and Enter the
  // one after it. A port line's type stays a plain one (ballast): a loading or
  // discharging line would bring the cargo list's ports into the rotation.
  void ListChooseStep() {
    const TPos at = FOracle.Focus();
    const QStringList& items = FOracle.Column(at).Items;
    const qsizetype marked = std::max<qsizetype>(0, items.indexOf(FOracle.ListValue(at)));
    const bool down = at.G != gPort && Chance(60);
    const qsizetype chosen = down ? std::min(marked + 1, items.size() - 1) : marked;
    if (at.G == gPort && items.at(chosen) != QLatin1String("Ballast")) return ListEscapeStep();
    TXStep step;
    MaybePause(step);
    if (down) {
      step.Inputs.push_back(XKeys({QStringLiteral("Down"), QStringLiteral("Return")}, std::max(FKeyMs, 120)));
    } else {
      step.Inputs.push_back(XKey(QStringLiteral("Return")));
    }
    step.Text = QStringLiteral("choose %1 in %2").arg(items.at(chosen), FOracle.KeyOf(at));
    if (at.G == gPort) {
      FOracle.SetPortType(at.R, items.at(chosen));
    } else {
      FOracle.Expect(at, items.at(chosen));
    }
    // The choice moves on, as Right does.
    FOracle.CloseList();
    FOracle.TryRight(at.G, TMove::Right, at.R, at.I + 1);
    FSteps.push_back(step);
  }

  void VesselNameStep() {
    const TPos mv{gInfo, 0, 0};
    if (CoveredByList(mv)) return ClickFigureStep(PickFigureCell());
    const QString name = QString::fromLatin1(OneOf(kVesselNames));
    // Confirmed with Enter, a name that is no vessel of the list asks nothing
    // while the user types on: the Type list opens as Tab opens it.
    const bool enter = Chance(50);
    TXStep step;
    MaybePause(step);
    step.Inputs.push_back(XClick(AtCell(FOracle.CellOf(mv))));
    step.Inputs.push_back(Keys({Text(name), enter ? QStringLiteral("Return") : QStringLiteral("Tab")}));
    step.Text = QStringLiteral("vessel %1, %2").arg(name, enter ? QStringLiteral("confirmed with Enter")
                                                                 : QStringLiteral("left with Tab"));
    Touch(gInfo);
    if (enter) FTouched << kStepVesselConfirmed;
    FOracle.Click(mv);
    FOracle.Expect(mv, name);
    FOracle.Move(enter ? TMove::Enter : TMove::Tab, true);
    FSteps.push_back(step);
  }

  void TextStep() {
    const TPos at{gCargo, Between(0, 1), Chance(50) ? cargo::Account : cargo::CargoName};
    if (CoveredByList(at)) return ClickFigureStep(PickFigureCell());
    const QString text = QString::fromLatin1(OneOf(kTexts));
    const bool enter = Chance(50);
    TXStep step;
    MaybePause(step);
    step.Inputs.push_back(XClick(AtCell(FOracle.CellOf(at))));
    step.Inputs.push_back(Keys({Text(text), enter ? QStringLiteral("Return") : QStringLiteral("Tab")}));
    step.Text = QStringLiteral("\"%1\" into %2").arg(text, FOracle.KeyOf(at));
    Touch(gCargo);
    FOracle.Click(at);
    FOracle.Expect(at, text);
    FOracle.Move(enter ? TMove::Enter : TMove::Tab, true);
    FSteps.push_back(step);
  }

  // A click on a control that is no grid: a canal check box (ticked or
  // unticked by it; the sheet's last grid takes the keyboard back), or the
  // time-zone box, whose list is opened and closed again with Escape (the box
  // keeps the keyboard).
  void ControlStep() {
    TXStep step;
    MaybePause(step);
    const TPos back = FOracle.RefocusCell();
    if (Chance(65) && back.Valid() && FOracle.Column(back).Kind != TKind::List) {
      const int which = Between(0, 2);
      const QString box = kCanalBoxes.at(which);
      step.Inputs.push_back(XClick(AtWidget(box)));
      step.Text = QStringLiteral("click ") + box;
      bool& ticked = which == 0 ? FOracle.Suez : which == 1 ? FOracle.Panama : FOracle.Kiel;
      ticked = !ticked;
      FTouched << QStringLiteral("control ") + box;
      FOracle.CloseList();
      FOracle.Refocus();
    } else {
      step.Inputs.push_back(XClick(AtWidget(kTimeZoneBox)));
      step.Inputs.push_back(XPause(300));
      step.Inputs.push_back(XKey(QStringLiteral("Escape")));
      step.Text = QStringLiteral("open and close the time-zone list");
      FTouched << QStringLiteral("control ") + kTimeZoneBox;
      FOracle.CloseList();
      FOracle.FocusOnControl(kTimeZoneBox);
    }
    FSteps.push_back(step);
  }
};

}  // namespace

TGeneratedScript GenerateScript(std::uint32_t ASeed) { return TGenerator(ASeed).Make(ASeed); }

QStringList EveryStepKind() {
  return {kStepMisspeltPort, kStepComputedFigure, kStepFullRotation, kStepVesselConfirmed};
}

QStringList EveryGridAndControl() {
  QStringList names;
  for (int g = 0; g < gGridCount; ++g) {
    const TGrid& grid = Grids()[size_t(g)];
    bool typable = false;
    for (const TColumn& column : grid.Columns) typable = typable || column.Kind == TKind::Figure;
    if (typable) names << grid.Name;
  }
  for (const QString& box : kCanalBoxes) names << QStringLiteral("control ") + box;
  names << QStringLiteral("control ") + kTimeZoneBox;
  return names;
}

QStringList OracleMisses(const QMap<QString, QString>& AExpected, const QString& AFocus, const TSheetState& AState) {
  QStringList misses;
  for (auto it = AExpected.cbegin(); it != AExpected.cend(); ++it) {
    const QString shown = AState.Cells.value(it.key(), QStringLiteral("<no cell>"));
    if (shown != it.value())
      misses << QStringLiteral("%1: expected \"%2\", shows \"%3\"").arg(it.key(), it.value(), shown);
  }
  if (!AFocus.isEmpty() && AState.Focus != AFocus)
    misses << QStringLiteral("focus: expected %1, is %2").arg(AFocus, AState.Focus);
  return misses;
}

}  // namespace tmjourney
