// Every figure field of every window the program opens on a sheet shows its
// figure whole, or from its first digit with the whole figure in its tip; and
// the laytime calculator as a user meets it with the figures a review read cut.
//
// The sweep takes its windows from the program: every kind of tool window the
// workbook window opens (TtmeWorkbookTool, each opened through the window's
// own OpenTool), every modeless window (TtmeWorkbookModeless, each through its
// command), the Options dialog's pages and the workbook window itself. In each
// window it types 9,999,999.999 into every figure editor, then the longest
// figure the editor takes, and reads every figure field as the user reads it
// (tmFigureFields.h): each must show its first digit, a field too narrow for
// its figure must hold it whole in its tip, every field must have room for the
// ordinary voyage's longest figure (9,999,999.999) or show whole what it was
// given, and every calculated figure must have become at least that long. Each
// field is listed with what it showed.

#include "tmFigureFields.h"
#include "tmJourneyDriverFind.h"
#include "tmJourneyFixture.h"

#include "sheetview/actions/tmWorkbookActionIds.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "sheetview/workbook/tmWorkbookFormActions.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/controls/tmcxControls.h"
#include "ui/tips/tmToolTips.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>

namespace tmjourney {
namespace figurefields {

using FigureFieldsJourney = JourneyTest;

// Every kind of tool window (the last kind is Remark).
constexpr int kToolKindCount = int(TtmeWorkbookTool::Remark) + 1;

// One pass over a window: what makes its editors editable or its figures long
// first (a choice clicked, a line typed into its grid), then a figure typed
// into every editor that takes one, 9,999,999.999 unless named here.
struct TStep {
  const char* What = "as opened";
  std::function<void(TDriver&)> Before;
  std::map<QString, QString> Inputs;
};

// How the sweep meets a tool kind: opened on a port line of the sheet (the
// third, BUSAN, a line of no cargo, unless named) and its first cargo, with
// its passes; or not opened because it shows no window of the program's own.
struct TToolEntry {
  bool Opens = true;
  const char* Why = "";  // why it is not opened
  std::vector<TStep> Steps{TStep()};
  int PortLine = 3;
  // A pass on every page of the window's tab page as well.
  bool Tabs = false;
};

void Choose(TDriver& d, const char* ACaption) { EXPECT_TRUE(d.Click(QString::fromLatin1(ACaption))) << ACaption; }

// A switch without default: a new kind does not compile without its entry.
TToolEntry ToolEntry(TtmeWorkbookTool AKind) {
  TToolEntry entry;
  switch (AKind) {
    case TtmeWorkbookTool::PortInfoPage:
    case TtmeWorkbookTool::SyncHelpPage:
      return {false, "a web page of the maker's", {}, 0, false};
    case TtmeWorkbookTool::LaytimeCalculator: {
      // An actual rate of 1 a day against 9,999,999.999 in the charter
      // party: laytime lost, demurrage and the port days run long; then the
      // holiday factor too.
      const std::map<QString, QString> slow{{"mvcxLDRateActualTotal", "1"}};
      entry.Steps = {{"as opened", {}, slow},
                     {"holiday constant", [](TDriver& d) { Choose(d, "Holiday Constant"); }, slow}};
      return entry;
    }
    case TtmeWorkbookTool::PortCharge:
      // The total sums the lines of the detail.
      entry.Steps = {{"a line of the detail", [](TDriver& d) {
                        Choose(d, "Use Detail");
                        d.Type(QStringLiteral("9999999.999"));
                        d.Key(Qt::Key_Return);
                      }, {}}};
      return entry;
    case TtmeWorkbookTool::Brokerage:
      entry.Steps = {{"lump sum", [](TDriver& d) { Choose(d, "Lumpsum"); }, {}}};
      return entry;
    case TtmeWorkbookTool::CEV:
      entry.Steps = {{"lump sum", [](TDriver& d) { Choose(d, "LumpSum"); }, {}},
                     {"calculated", [](TDriver& d) { Choose(d, "Calculate"); }, {}}};
      return entry;
    case TtmeWorkbookTool::OtherExpense:
      // The total sums the lines.
      entry.Steps = {{"a line", [](TDriver& d) {
                        d.Type(QStringLiteral("Agency"));
                        d.Key(Qt::Key_Tab);
                        d.Type(QStringLiteral("9999999.999"));
                        d.Key(Qt::Key_Return);
                      }, {}}};
      return entry;
    case TtmeWorkbookTool::FreightAveragePerDailyCBase:
      // The freight average grows with the C/Base: a thousand times the
      // ordinary one gives an average of millions.
      entry.Steps = {{"as opened", {}, {{"mvcxceCBase", "9999999999"}}}};
      return entry;
    case TtmeWorkbookTool::LoadableQuantity: {
      // The weight method with losses of a million in all: the loss and the
      // loadable quantity run long, and the draft sections open.
      const std::map<QString, QString> weight{{"mvcxRemainBunkerQuantity", "1"}, {"mvcxUnpumpableBallast", "1"},
                                              {"mvcxFreshWater", "1"},           {"mvcxSAGAndHOG", "1"},
                                              {"mvcxConstant", "1"},             {"mvcxOthers", "1000000"}};
      // Drafts 10 m apart at 1,000 t a cm: draft losses of a million; a
      // million sea days of 2 t a day: two million consumed.
      std::map<QString, QString> drafts = weight;
      drafts.insert({{"mvcxVesselDraft", "10000009.999"},
                     {"mvcxLoadingPortDraft", "9999999.999"},
                     {"mvcxLoadingTonnage", "1000"},
                     {"mvcxBunkerConsumption", "1"},
                     {"mvcxFreshWaterConsumption", "1"},
                     {"mvcxSeaDaysTotal", "1000000"},
                     {"mvcxDischargingPortDraft", "9999989.999"},
                     {"mvcxDischargingTonnage", "1000"}});
      // A stowage factor of 1: the volume is the quantity.
      entry.Steps = {{"grain / bale", {}, {{"mvcxStowageFactor", "1"}}},
                     {"weight", [](TDriver& d) { Choose(d, "MT Loadable Quantity"); }, weight},
                     {"drafts", {}, drafts}};
      return entry;
    }
    case TtmeWorkbookTool::Analysis:
      // Every page; on the interactive one a freight of 1 and a quantity of
      // 1 make the quantity and the freight solved from them run long.
      entry.Steps = {{"freight", [](TDriver& d) { EXPECT_TRUE(d.ClickTab(QStringLiteral("Freight"))); }, {}},
                     {"hire", [](TDriver& d) { EXPECT_TRUE(d.ClickTab(QStringLiteral("Hire"))); }, {}},
                     {"quantity", [](TDriver& d) { EXPECT_TRUE(d.ClickTab(QStringLiteral("Quantity"))); }, {}},
                     {"interactive", [](TDriver& d) { EXPECT_TRUE(d.ClickTab(QStringLiteral("Interactive"))); },
                      {{"mvcxceFreightQuantity", "1"}, {"mvcxceQuantityFreight", "1"}}}};
      return entry;
    case TtmeWorkbookTool::LoadingDischargingCargo:
      // The loading line of the cargo.
      entry.PortLine = 1;
      return entry;
    case TtmeWorkbookTool::LinerTerm:
    case TtmeWorkbookTool::BunkerExpenseDetail:
    case TtmeWorkbookTool::CargoHistory:
    case TtmeWorkbookTool::FindPort:
    case TtmeWorkbookTool::ProfitChangedNotice:
    case TtmeWorkbookTool::VesselDetail:
    case TtmeWorkbookTool::LsBunkerValue:
    case TtmeWorkbookTool::AntiPiracyRoute:
    case TtmeWorkbookTool::FreightSimulator:
    case TtmeWorkbookTool::VesselManager:
    case TtmeWorkbookTool::VesselList:
    case TtmeWorkbookTool::Remark:
      return entry;
  }
  return entry;
}

// The command that opens each modeless window (a switch without default, as
// above); the (S)ECA options open from their status bar panel.
struct TModelessEntry {
  bool IsPanel = false;
  TtmWorkbookActionId Action = TtmWorkbookActionId::Count;
  std::vector<TStep> Steps{TStep()};
};

TModelessEntry ModelessEntry(TtmeWorkbookModeless AKind) {
  switch (AKind) {
    case TtmeWorkbookModeless::NavigationOption:
      // The interval takes figures along rhumb lines only.
      return {false, TtmWorkbookActionId::NavigationOption,
              {{"rhumb lines", [](TDriver& d) { Choose(d, "Rhumbline points in every"); }, {}}}};
    case TtmeWorkbookModeless::SECAOption: return {true, TtmWorkbookActionId::Count, {TStep()}};
    case TtmeWorkbookModeless::BunkerSimulator: return {false, TtmWorkbookActionId::BunkerSimulator, {TStep()}};
    case TtmeWorkbookModeless::ResultPlus: return {false, TtmWorkbookActionId::ResultPlus, {TStep()}};
    case TtmeWorkbookModeless::WorkbookResult: return {false, TtmWorkbookActionId::WorkbookResult, {TStep()}};
  }
  return {};
}
constexpr TtmeWorkbookModeless kModelessKinds[] = {
    TtmeWorkbookModeless::NavigationOption, TtmeWorkbookModeless::SECAOption, TtmeWorkbookModeless::BunkerSimulator,
    TtmeWorkbookModeless::ResultPlus, TtmeWorkbookModeless::WorkbookResult};

// What the sweep found: one line a field, and the faults.
struct TSweep {
  QStringList Lines;
  QStringList Faults;
  std::set<QString> Windows;  // with at least one figure field
  int Fields = 0;
  // Each calculated figure of a window ("window|field"): above 0 once it was
  // as long as the ordinary voyage's longest figure in one of its passes.
  std::map<QString, int> Reached;
  // Calculated figures no input of the program makes that long, and why.
  std::map<QString, QString> Bounded;
};

QString Ordinary() { return TmvcxCurrencyEdit::OrdinaryFigure(); }

// --- On the GUI thread --------------------------------------------------------------

QSet<QWidget*> VisibleWindows() {
  QSet<QWidget*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible()) windows.insert(widget);
  return windows;
}

// What a figure field is to the user: an editor, an editor a choice of the
// window has turned off, or a calculated figure (a disabled field that never
// takes the focus, or a label).
enum class TFieldKind { Editor, IdleEditor, Calculated };

TFieldKind KindOf(QWidget* AField) {
  auto* edit = qobject_cast<QLineEdit*>(AField);
  if (!edit || edit->focusPolicy() == Qt::NoFocus || edit->isReadOnly()) return TFieldKind::Calculated;
  return edit->isEnabled() ? TFieldKind::Editor : TFieldKind::IdleEditor;
}

bool HasProductTips(QWidget* AField) {
  if (!AField->isEnabled()) return false;
  if (auto* edit = qobject_cast<TtmcxCurrencyEdit*>(AField)) return edit->ToolTips;
  if (auto* label = qobject_cast<TtmcxCurrencyLabel*>(AField)) return label->ToolTips;
  return false;
}

// The ordinary voyage's longest figure as a field shows it: with as many
// decimals as AShown has ("9,999,999.99" beside "40.54"), and its " %".
QString OrdinaryAs(const QString& AShown) {
  const qsizetype point = AShown.indexOf(u'.');
  qsizetype decimals = 0;
  while (point >= 0 && point + 1 + decimals < AShown.size() && AShown[point + 1 + decimals].isDigit()) ++decimals;
  QString ordinary = QStringLiteral("9,999,999");
  if (decimals > 0) ordinary += u'.' + QString(decimals, u'9');
  return AShown.endsWith(u'%') ? ordinary + QStringLiteral(" %") : ordinary;
}

// The longest figure AField may show from what it takes: the ordinary
// voyage's longest, or as many nines as a shorter cap takes.
QString LongestTaken(QWidget* AField, const QString& AShown) {
  const QString ordinary = OrdinaryAs(AShown);
  auto* edit = qobject_cast<QLineEdit*>(AField);
  // A tool editor lifts its cap while it is not edited: its cap then is none.
  const int cap = edit ? edit->maxLength() : 32767;
  return cap < QString(Ordinary()).remove(u',').size() ? QString(cap, u'9') : ordinary;
}

// Reads every figure field of the window. AOrdinary: the ordinary figure was
// given: an editor shows whole what it took up to it, every other field has
// room for the longest figure it may show, and a calculated figure has become
// at least that long. ARoomRule off for the workbook window, whose figures
// stand under its grid columns.
void Check(QWidget* AWindow, const QString& AName, const QString& APhase, bool AOrdinary, bool ARoomRule,
           TSweep& ASweep) {
  if (!AWindow) return;
  const QList<QWidget*> fields = tmtest::FigureFields(AWindow);
  if (fields.isEmpty()) ASweep.Lines << QStringLiteral("%1 | %2 | no figure fields").arg(AName, APhase);
  else ASweep.Windows.insert(AName);
  for (QWidget* field : fields) {
    const tmtest::TtmrShownFigure shown = tmtest::ShownFigure(field);
    if (shown.Text.isEmpty()) continue;
    ++ASweep.Fields;
    const TFieldKind kind = KindOf(field);
    // The field the keyboard is in follows its caret, as every line edit does.
    const bool edited = field->hasFocus();
    const QString tip = tmtest::TipOf(field);
    QStringList faults;
    if (!edited && !shown.IsFirstDigitInside()) faults << QStringLiteral("first digit cut");
    if (!edited && !shown.IsWhole() && !tip.contains(shown.Text) && !HasProductTips(field))
      faults << QStringLiteral("the whole figure is in no tip");
    if (AOrdinary && ARoomRule) {
      const QString longest = LongestTaken(field, shown.Text);
      const double needed = QFontMetricsF(field->font()).horizontalAdvance(longest);
      const bool shorter = shown.Text.size() < longest.size();
      if (kind == TFieldKind::Editor && shorter) {
        if (!edited && !shown.IsWhole()) faults << QStringLiteral("what it took is not whole");
      } else if (shown.Usable() < needed - 0.5) {
        faults << QStringLiteral("no room for %1 (%2 px)").arg(longest).arg(needed, 0, 'f', 1);
      }
      // A calculated figure must grow as long in one of the window's passes.
      if (kind == TFieldKind::Calculated) {
        int& reached = ASweep.Reached[AName.section(u'"', 0, 1) + u'|' + shown.Name];
        reached = std::max(reached, int(shown.Text.size()) - int(longest.size()) + 1);
      }
    }
    const char* kinds[] = {"editor", "idle editor", "calculated"};
    const QString line = QStringLiteral("%1 | %2 | %3 | %4 | %5%6")
                             .arg(AName, APhase, QString::fromLatin1(kinds[int(kind)]), shown.Describe(),
                                  edited           ? QStringLiteral("being edited")
                                  : shown.IsWhole() ? QStringLiteral("whole")
                                                    : QStringLiteral("from its first digit"),
                                  faults.isEmpty() ? QString() : QStringLiteral(" | FAULT: ") + faults.join(", "));
    ASweep.Lines << line;
    if (!faults.isEmpty()) ASweep.Faults << line;
  }
}

// --- From the journey's thread -------------------------------------------------------

// The window the command opened: a visible top-level window not among ABefore.
QWidget* WaitForNewWindow(TDriver& d, const QSet<QWidget*>& ABefore, int ATimeoutMs = 10000) {
  QPointer<QWidget> found;
  d.WaitUntil(
      [&] {
        for (QWidget* window : VisibleWindows())
          if (!ABefore.contains(window) && !qobject_cast<QMenu*>(window) && !window->inherits("QTipLabel"))
            found = window;
        return !found.isNull();
      },
      ATimeoutMs);
  return found;
}

// A box that came up over the window (a refused figure): noted and closed.
void CloseBoxesOver(TDriver& d, QWidget* AWindow, const QString& AName, TSweep& ASweep) {
  for (int i = 0; i < 3; ++i) {
    const QString box = OnGui([AWindow]() -> QString {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      return box && box != AWindow ? box->text() : QString();
    });
    if (box.isEmpty()) return;
    ASweep.Lines << QStringLiteral("%1 | box | %2").arg(AName, box);
    d.Key(Qt::Key_Return);
    d.Settle();
  }
}

// A click into the editor, as a user puts the caret there; False when it is
// gone, hidden or disabled.
bool ClickInto(TDriver& d, const QPointer<QWidget>& AField) {
  const bool clicked = OnGui([AField] {
    if (!AField || !AField->isVisible() || !AField->isEnabled()) return false;
    AField->window()->activateWindow();
    PostClick(AField, AField->rect().center());
    return true;
  });
  d.Settle();
  return clicked;
}

// Replaces what the focused editor holds by AText, as a user does (everything
// selected, the figure typed), and leaves it with Tab, which confirms it.
void Replace(TDriver& d, const QString& AText) {
  d.Key(Qt::Key_A, Qt::ControlModifier);
  d.Type(AText);
  d.Key(Qt::Key_Tab);
}

// The editors of the window, in their order.
QList<QPointer<QWidget>> Editors(TDriver&, QWidget* AWindow) {
  return OnGui([AWindow] {
    QList<QPointer<QWidget>> editors;
    for (QWidget* field : tmtest::FigureFields(AWindow))
      if (KindOf(field) == TFieldKind::Editor) editors << QPointer<QWidget>(field);
    return editors;
  });
}

// The longest figure the editor the user is in takes: as many nines as it
// takes characters (the cap of the figure typed), at most twenty.
QString Longest(const QPointer<QWidget>& AField) {
  const int cap = OnGui([AField] {
    auto* edit = qobject_cast<QLineEdit*>(AField.data());
    return edit ? edit->maxLength() : 0;
  });
  return QString(std::min(cap, 20), u'9');
}

// The window's passes: each step's preparation, the ordinary figure (or the
// step's input) into every editor, a reading; then the longest figure each
// editor takes, and a last reading.
void SweepWindow(TDriver& d, QWidget* AWindow, const QString& AName, const std::vector<TStep>& ASteps,
                 TSweep& ASweep) {
  QPointer<QWidget> window(AWindow);
  for (const TStep& step : ASteps) {
    if (!window) return;
    OnGui([&] {
      if (window) window->activateWindow();
    });
    d.Settle();
    if (step.Before) step.Before(d);
    CloseBoxesOver(d, window, AName, ASweep);
    for (const QPointer<QWidget>& field : Editors(d, window)) {
      if (!window || !field) break;
      const QString name = OnGui([&] { return field ? field->objectName() : QString(); });
      const auto input = step.Inputs.find(name);
      if (!ClickInto(d, field)) continue;
      Replace(d, input == step.Inputs.end() ? QString(Ordinary()).remove(u',') : input->second);
      CloseBoxesOver(d, window, AName, ASweep);
    }
    d.Settle();
    OnGui([&] { Check(window, AName, QString::fromLatin1(step.What), true, true, ASweep); });
  }
  for (const QPointer<QWidget>& field : Editors(d, window)) {
    if (!window || !field) break;
    // The cap is read while the user is in the field.
    if (!ClickInto(d, field)) continue;
    Replace(d, Longest(field));
    CloseBoxesOver(d, window, AName, ASweep);
  }
  d.Settle();
  OnGui([&] { Check(window, AName, QStringLiteral("longest"), false, true, ASweep); });
}

// Closes the window as a user does (Escape; a question after it answered with
// Escape too) and waits until it is gone.
void CloseWindow(TDriver& d, QWidget* AWindow) {
  QPointer<QWidget> window(AWindow);
  OnGui([&] {
    if (window) window->activateWindow();
  });
  d.Settle();
  d.Key(Qt::Key_Escape);
  for (int i = 0; i < 3 && OnGui([&] { return window && window->isVisible(); }); ++i) {
    d.Settle();
    if (OnGui([&] { return window && window->isVisible(); })) d.Key(Qt::Key_Escape);
  }
  if (OnGui([&] { return window && window->isVisible(); })) OnGui([&] { window->close(); });
  d.WaitUntil([&] { return !window || !window->isVisible(); }, 10000);
}

// The calculated figures that no pass drove as long as the ordinary figure.
void CheckDriven(TSweep& ASweep) {
  for (const auto& [field, reached] : ASweep.Reached) {
    if (reached > 0) continue;
    const auto bounded = ASweep.Bounded.find(field.section(u'|', 1));
    if (bounded != ASweep.Bounded.end())
      ASweep.Lines << field + QStringLiteral(" | not as long as 9,999,999.999: ") + bounded->second;
    else
      ASweep.Faults << field + QStringLiteral(" | FAULT: calculated figure not driven as long as 9,999,999.999");
  }
}

void PrintSweep(const TSweep& ASweep) {
  std::cout << "Figure fields (" << ASweep.Fields << " readings in " << ASweep.Windows.size() << " windows):\n";
  for (const QString& line : ASweep.Lines) std::cout << "  " << line.toStdString() << '\n';
  std::cout.flush();
}

// The window a modeless kind stands in, in its workbook window's slot.
QWidget* ModelessWindow(TtmWorkbookForm* AForm, TtmeWorkbookModeless AKind) {
  if (!AForm) return nullptr;
  switch (AKind) {
    case TtmeWorkbookModeless::NavigationOption: return AForm->NavigationOptionWindow();
    case TtmeWorkbookModeless::SECAOption: return AForm->SECAOptionWindow();
    case TtmeWorkbookModeless::BunkerSimulator: return AForm->BunkerSimulatorWindow();
    case TtmeWorkbookModeless::ResultPlus: return AForm->ResultPlusWindow();
    case TtmeWorkbookModeless::WorkbookResult: return AForm->WorkbookResultWindow();
  }
  return nullptr;
}

// A voyage of one cargo, 10,000 t from Singapore to Rotterdam (its
// ports the rotation's first lines, kept in step with the cargo), a third
// port, Busan, of no cargo, and the distances (the low-sulphur question after
// them answered No).
void EnterTheSweepsVoyage(TDriver& d) {
  ASSERT_TRUE(d.EnterCell({"CargoView", "LoadingPort", 0}, "Singapore"));
  ASSERT_TRUE(d.EnterCell({"CargoView", "DischargingPort", 0}, "Rotterdam"));
  ASSERT_TRUE(d.EnterCell({"CargoView", "Quantity", 0}, "10000"));
  // A freight of millions: the sheet's profit, which the freight simulator
  // shows, runs long.
  ASSERT_TRUE(d.EnterCell({"CargoView", "Freight", 0}, "9999999.999"));
  ASSERT_TRUE(d.Eventually([&] { return d.CellText({"PortRotationView", "PortName", 2}).startsWith("ROTTERDAM"); }))
      << d.CellText({"PortRotationView", "PortName", 2}).toStdString();
  ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 3}, "Busan"));
  // As many days as the sheet takes: Rotterdam's idle and working days and
  // a crawl to it.
  ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortIdleDay", 2}, "9999999.99"));
  ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortWorkDay", 2}, "9999999.99"));
  ASSERT_TRUE(d.EnterCell({"PortRotationView", "Speed", 2}, "0.01"));
  d.Key(Qt::Key_F9);
  ASSERT_TRUE(d.Eventually(
      [&] {
        if (d.ModalTitle().contains(QStringLiteral("Absence of LS Bunker Value Notice"))) d.Click(QStringLiteral("No"));
        return !d.CellText({"PortRotationView", "Distance", 3}).isEmpty() && d.ModalTitle().isEmpty();
      },
      60000))
      << d.ModalBox().toStdString();
}

TEST_F(FigureFieldsJourney, EveryFigureFieldOfEveryWindowShowsItsFigureWhole) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    EnterTheSweepsVoyage(d);
    if (HasFatalFailure()) return;
    TSweep sweep;
    // The bunker simulator's day totals count the sheet's days, which its
    // cells cap (port days below 100 a line, the speed above a floor): they
    // are checked for room for 9,999,999.99 and shown whole.
    for (int t = 0; t < 6; ++t)
      sweep.Bounded[QStringLiteral("DayTotal%1").arg(t)] = QStringLiteral("days, capped by the sheet's cells");
    QStringList notOpened;

    for (int k = 0; k < kToolKindCount; ++k) {
      const auto kind = TtmeWorkbookTool(k);
      const TToolEntry entry = ToolEntry(kind);
      if (!entry.Opens) {
        sweep.Lines << QStringLiteral("tool kind %1 | not opened: %2").arg(k).arg(QString::fromLatin1(entry.Why));
        continue;
      }
      const QSet<QWidget*> before = OnGui([] { return VisibleWindows(); });
      OnGui([kind, line = entry.PortLine] {
        TtmWorkbookForm* form = ActiveWorkbook();
        if (!form || !form->SheetViewModel()) return;
        TtmrWorkbookToolArgs args;
        form->SheetViewModel()->GetPortItem(line, args.PortItem);
        form->SheetViewModel()->GetCargoItem(0, args.CargoItem);
        args.PortName = QStringLiteral("BUSAN");
        QPointer<TtmWorkbookForm> target(form);
        // On a later turn: the tool's modal loop must not hold up this call.
        QTimer::singleShot(0, form, [target, kind, args] {
          if (target) target->OpenTool(kind, args);
        });
      });
      QWidget* window = WaitForNewWindow(d, before);
      if (!window) {
        notOpened << QString::number(k);
        continue;
      }
      const QString name = QStringLiteral("tool kind %1 \"%2\"").arg(k).arg(OnGui([window] {
        return window->windowTitle();
      }));
      SweepWindow(d, window, name, entry.Steps, sweep);
      if (entry.Tabs) {
        for (const QString& tab : d.ModalTabs()) {
          ASSERT_TRUE(d.ClickTab(tab)) << tab.toStdString();
          SweepWindow(d, window, name + QStringLiteral(" \"%1\"").arg(tab), {TStep()}, sweep);
        }
      }
      CloseWindow(d, window);
      ASSERT_TRUE(d.WaitForNoModal()) << name.toStdString() << ": " << d.ModalBox().toStdString();
    }

    for (TtmeWorkbookModeless kind : kModelessKinds) {
      const TModelessEntry entry = ModelessEntry(kind);
      OnGui([entry] {
        TtmWorkbookForm* form = ActiveWorkbook();
        if (!form) return;
        if (entry.IsPanel) {
          PostClick(form->StatusPanel(5), form->StatusPanel(5)->rect().center());
        } else {
          QPointer<TtmWorkbookForm> target(form);
          QTimer::singleShot(0, form, [target, entry] {
            if (target) target->WindowActions()->ExecuteAction(entry.Action);
          });
        }
      });
      QPointer<QWidget> window;
      d.WaitUntil(
          [&] {
            window = ModelessWindow(ActiveWorkbook(), kind);
            return window && window->isVisible();
          },
          10000);
      if (!window) {
        notOpened << QStringLiteral("modeless %1").arg(int(kind));
        continue;
      }
      const QString name = QStringLiteral("modeless %1 \"%2\"").arg(int(kind)).arg(OnGui([window] {
        return window ? window->windowTitle() : QString();
      }));
      SweepWindow(d, window, name, entry.Steps, sweep);
      CloseWindow(d, window);
      ASSERT_TRUE(d.WaitForNoModal()) << name.toStdString() << ": " << d.ModalBox().toStdString();
    }

    // The Options dialog, page by page.
    {
      const QSet<QWidget*> before = OnGui([] { return VisibleWindows(); });
      OnGui([] {
        TtmWorkbookForm* form = ActiveWorkbook();
        QPointer<TtmWorkbookForm> target(form);
        QTimer::singleShot(0, form, [target] {
          if (target) target->WindowActions()->ExecuteAction(TtmWorkbookActionId::Options);
        });
      });
      QWidget* window = WaitForNewWindow(d, before);
      ASSERT_TRUE(window) << "Options did not open";
      for (const QString& tab : d.ModalTabs()) {
        ASSERT_TRUE(d.ClickTab(tab));
        SweepWindow(d, window, QStringLiteral("Options \"%1\"").arg(tab), {TStep()}, sweep);
      }
      CloseWindow(d, window);
      ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
    }

    // The workbook window: its figures stand under its grid columns, which
    // draw a wide figure from its first digit themselves.
    OnGui([&] { Check(ActiveWorkbook(), QStringLiteral("workbook window"), QStringLiteral("sheet"), false, false, sweep); });

    CheckDriven(sweep);
    PrintSweep(sweep);
    EXPECT_TRUE(notOpened.isEmpty()) << "did not open: " << notOpened.join(", ").toStdString();
    EXPECT_GT(sweep.Windows.size(), 10u);
    EXPECT_TRUE(sweep.Faults.isEmpty()) << sweep.Faults.join('\n').toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

// What the field with this object name in the front window shows, as the
// user reads it.
tmtest::TtmrShownFigure Read(const QString& AObjectName) {
  return OnGui([AObjectName] {
    QWidget* window = FrontWindow();
    QWidget* field = window ? window->findChild<QWidget*>(AObjectName) : nullptr;
    return field ? tmtest::ShownFigure(field) : tmtest::TtmrShownFigure();
  });
}

// The review's laytime: 63,050 t of coal loaded at 20,000 t a day in the
// charter party and 15,000 t a day actually, demurrage 20,000 a day. Allowed
// 63,050 / 20,000 = 3.1525 days, used 63,050 / 15,000 = 4.20333 days: 1.050833
// days lost, 21,016.667 demurrage. The review read "0,000.000", "5,000.000"
// and "1,016.667" where the window showed these figures.
TEST_F(FigureFieldsJourney, TheLaytimeCalculatorShowsTheReviewsFiguresWhole) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "Busan"));
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 2}, "Rotterdam"));
    const TCell ldRate{"PortRotationView", "LDRate", 1};
    ASSERT_TRUE(d.ClickCellButton(ldRate));
    ASSERT_TRUE(d.WaitForModal("Laytime Calculator - BUSAN")) << d.WindowTitles().join('|').toStdString();

    // Quantity, the rate in the charter party and the demurrage rate, Enter
    // from one to the next; then the actual rate.
    ASSERT_TRUE(d.ClickField("mvcxCargoQuantity"));
    d.Type("63050");
    d.Key(Qt::Key_Return);
    d.Type("20000");
    d.Key(Qt::Key_Return);
    d.Type("20000");
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.ClickField("mvcxLDRateActualTotal"));
    d.Type("15000");
    d.Key(Qt::Key_Return);
    EXPECT_TRUE(d.Eventually([&] { return d.FieldText("mvcxDemDes") == "21,016.667"; }))
        << d.FieldText("mvcxDemDes").toStdString();

    // What the user reads in each field: the whole figure.
    const struct {
      const char* Field;
      const char* Figure;
    } reads[] = {{"mvcxCargoQuantity", "63,050.000"},    {"mvcxLDRatieInCP", "20,000.000"},
                 {"mvcxDemurrage", "20,000.000"},        {"mvcxLDRateInCPTotal", "20,000.000"},
                 {"mvcxLDRateActualTotal", "15,000.000"}, {"mvcxLDRateActualPerDay", "4.203"},
                 {"mvcxSaveLossLaytime", "1.051"},       {"mvcxDemDes", "21,016.667"}};
    for (const auto& read : reads) {
      if (d.FieldText(read.Field) != read.Figure) continue;  // the one the focus is in shows its edit format
      const tmtest::TtmrShownFigure shown = Read(read.Field);
      EXPECT_EQ(shown.Visible, read.Figure) << shown.Describe().toStdString();
    }
    // The figures the review read cut, each once more by name.
    EXPECT_EQ(Read("mvcxLDRateInCPTotal").Visible, "20,000.000");
    EXPECT_EQ(Read("mvcxLDRateActualTotal").Visible, "15,000.000");
    EXPECT_EQ(Read("mvcxDemDes").Visible, "21,016.667");

    // The sheet receives the demurrage.
    ASSERT_TRUE(d.Click("OK"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
    const TCell demurrage{"PortRotationView", "Demurrage", 1};
    EXPECT_TRUE(d.Eventually([&] { return d.CellText(demurrage) == "21,016.667"; }))
        << d.CellText(demurrage).toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace figurefields
}  // namespace tmjourney
