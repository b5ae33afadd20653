/*
 * Turns mouse movement over a grid, or a direct request, into a tip placed beside the cursor. The
 * grid controller filters the mouse events of the watched widgets, maps each point into grid
 * coordinates, finds the cell, column header or band header there and picks its hint. TtmToolTips
 * then resolves keywords, prepares the text, hands it to the tip control and places it. The
 * controller remembers the last position and TtmToolTips the last sender, and together these
 * decide between a new tip and one that merely follows the mouse.
 */
#include "ui/tips/tmToolTips.h"

#include "common/text/tmFormatFloat.h"
#include "ui/controls/mvToolTips.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridBandStrip.h"
#include "ui/tmViewUtils.h"

#include <QCursor>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStringList>

#include <array>

namespace {

// The tips of the product's labels, headers and buttons, by keyword number.
// "#13#10" stands for a line break; the texts are shown as written.
const std::array<QString, TtmToolTips::KeywordCount>& KeywordTable() {
  // An entry's place in the array is its keyword number, so inserting or removing a line shifts
  // the tips of all keywords after it. The table is built once, on the first look-up.
  static const std::array<QString, TtmToolTips::KeywordCount> table = {
    QStringLiteral(""),  // 0
    QStringLiteral("Vessel name."),  // 1
    QStringLiteral("Select Vessel Type owned or time chartered."),  // 2
    QStringLiteral("Input Vessel's Dead Weight Tonnage."),  // 3
    QStringLiteral("Input Vessel's full laden draft on summer seawater."),  // 4
    QStringLiteral("Input Vessel's Ballast Speed."),  // 5
    QStringLiteral("Input Vessel's Laden Speed."),  // 6
    QStringLiteral("Select the type of FO/LSFO."),  // 7
    QStringLiteral("Input Daily FO/LSFO consumption at Sea Ballast."),  // 8
    QStringLiteral("Input Daily FO/LSFO consumption at Sea Laden."),  // 9
    QStringLiteral("Input Daily FO/LSFO consumption at Port Idle."),  // 10
    QStringLiteral("Input Daily FO/LSFO consumption at Port Work."),  // 11
    QStringLiteral("Select the type of DO/LSDO."),  // 12
    QStringLiteral("Input Daily DO/LSDO consumption at sea."),  // 13
    QStringLiteral("Input Daily DO/LSDO consumption at Port Idle."),  // 14
    QStringLiteral("Input Daily DO/LSDO consumption at Port Work."),  // 15
    QStringLiteral("Input the Account Name."),  // 16
    QStringLiteral("Input the Cargo Name."),  // 17
    QStringLiteral("Input the loading port(s).#13#10You can search and select loading port by clicking \"Find Port\"."),  // 18
    QStringLiteral("Input the discharging port(s).#13#10You can search and select discharging port by clicking \"Find Port\"."),  // 19
    QStringLiteral("Input the quantity and unit of the cargo."),  // 20
    QStringLiteral("Input the unit freight of the cargo."),  // 21
    QStringLiteral("Select the load or discharge terms."),  // 22
    QStringLiteral("Total freight = Cargo quantity X Unit freight."),  // 23
    QStringLiteral("Input the \"Address Commission\" on the freight."),  // 24
    QStringLiteral("Input the Brokerage Commission on the freight."),  // 25
    QStringLiteral("Input the freight tax."),  // 26
    QStringLiteral("Input the owner's costs for loading or discharging cargo."),  // 27
    QStringLiteral("Select a type of operation at port.#13#10Ballast and Margin can not be changed manually."),  // 28
    QStringLiteral("Input port name or coordinates.  Or you can search and select a port by clicking \"Find Port\"."),  // 29
    QStringLiteral("The distance of ports is shown, it includes (S)ECA distance."),  // 30
    QStringLiteral("Input the Weather factor(%) estimated to affect vessel's performance during required steaming.#13#10(If nothing is inputted, the default value in \"Option\" will be applied.)"),  // 31
    QStringLiteral("Input Vessel Speed."),  // 32
    QStringLiteral("Steaming days."),  // 33
    QStringLiteral("Required time for loading/discharging and costs are calculated during the vessel's port stay.#13#10(By clicking \"Magnifier\" icon, Laytime Calculator is available.)"),  // 34
    QStringLiteral("Input Idle Time, Work Time required during port stay.#13#10(It might be automatically calculated and applied by using Laytime Calculator)"),  // 35
    QStringLiteral("Input Demurrage or Despatch Money occurred during port stay.#13#10(It might be automatically calculated and applied by using Laytime Calculator)"),  // 36
    QStringLiteral(""),  // 37
    QStringLiteral("Input Port Charge during port stay#13#10- Input Port Charge as \"Lumpsum\" or \"Use detail\"#13#10- There are 5 items of \"Use Detail\" to input items such as Pilot, Tuggage, Dockage, Port Due."),  // 38
    QStringLiteral("Input Arrival time or Departure time.#13#10- Input ROB quantity at Arrival or Departure time."),  // 39
    QStringLiteral("Input Arrival time or Departure time.#13#10- Input ROB quantity at Arrival or Departure time."),  // 40
    QStringLiteral("Total amount of Demurrage / Despatch money occurred during the voyage."),  // 41
    QStringLiteral("Total amount of \"Address Commission\" inputted in Cargo.#13#10(Revenue * Add Comm)"),  // 42
    QStringLiteral("Total amount of Brokerage commission inputted in Cargo or you can input Lumpsum amount directly.#13#10(Revenue * Brokerage)"),  // 43
    QStringLiteral("Total amount of Freight Tax inputted in Cargo.#13#10(Revenue * Freight Tax)"),  // 44
    QStringLiteral("Total amount of Liner Terms inputted in Cargo."),  // 45
    QStringLiteral("Total amount of Port Charge inputted in Port Rotation."),  // 46
    QStringLiteral("Total Bunker Expenses for this voyage calculated based on the required time of operation and vessel's particular."),  // 47
    QStringLiteral("Lumpsum Input or CEV = Total Duration * (Inputted value/30)."),  // 48
    QStringLiteral("Input ILOHC for this voyage."),  // 49
    QStringLiteral("Input Ballast Bonus occurred, if any."),  // 50
    QStringLiteral("Input Routing Service charge occurred, if any."),  // 51
    QStringLiteral("Input the other costs occurred during operation."),  // 52
    QStringLiteral("Unit Price of FO/DO."),  // 53
    QStringLiteral("Total Consumption of FO/DO."),  // 54
    QStringLiteral("Total Expense of FO/DO."),  // 55
    QStringLiteral("Unit Price of LSFO/LSDO."),  // 56
    QStringLiteral("Total Consumption of LSFO/LSDO."),  // 57
    QStringLiteral("Total Expense of LSFO/LSDO."),  // 58
    QStringLiteral("Input daily Hire cost."),  // 59
    QStringLiteral("Input Address Commission on daily Hire cost."),  // 60
    QStringLiteral("Daily Net Hire amount.#13#10(Net Hire = Hire/Day * (H. Add Comm))"),  // 61
    QStringLiteral("Daily earning amount after deducting the required operational costs from operation profit amount.#13#10( Charter Base = Operation Profit / Total Duration)"),  // 62
    QStringLiteral("Total amount of Revenue inputted in Cargo.#13#10(Total Revenue = Quantity * Freight)"),  // 63
    QStringLiteral("As Operation Expense, the amount is excluding Hirage from Whole Expense.#13#10Operation Expense = Dem/Des + Add Comm + Brokerage + Freight Tax + Liner Terms + Port Charge +#13#10                                    Bunker Expense + C.E.V. + ILOHC + Ballast Bonus + Routing Service + Others"),  // 64
    QStringLiteral("Operation Profit = Total Revenue - Operation Expense"),  // 65
    QStringLiteral("Total Hire = Total Duration * Net Hire"),  // 66
    QStringLiteral("Total Expense = Operation Expense + Total Hire"),  // 67
    QStringLiteral("Profit = Total Revenue -  Operation Expense - Total Hire"),  // 68
    QStringLiteral("Input the Vessel's particular."),  // 69
    QStringLiteral("Input cargo related data."),  // 70
    QStringLiteral("Manage the operation ports list."),  // 71
    QStringLiteral("You can check the voyage costs or Input the values in the possible items#13#10such as Brokerage, CEV, ILOHC, Ballast Bonus, Routing Service charge && Others."),  // 72
    QStringLiteral("Vessel's bunker consumption and costs during this voyage."),  // 73
    QStringLiteral("You can calculate loadable cargo quantity."),  // 74
    QStringLiteral("Freight Simulator by Profit"),  // 75
    QStringLiteral("Please disable if you don't want to pass Suez or Panama Canal."),  // 76
    QStringLiteral("Bring unit prices from the main sheet."),  // 77
  };
  return table;
}

// This is the literal six-character text as it stands in the tips, not the control characters
// themselves; PrepareText replaces it.
const QString kLineBreakMark = QStringLiteral("#13#10");

}  // namespace

// Works in the parent's coordinates and flips each axis on its own. With a parent of 800 x 600, a
// tip of 100 x 40 and the cursor at (780, 300), the right edge would be 895, so left becomes 680,
// while top stays 320.
QPoint TtmToolTipPosition(QSize AParent, QPoint ACursor, QSize ATip) {
  int left = ACursor.x() + 15;
  int top = ACursor.y() + 20;
  if (left + ATip.width() > AParent.width()) left = ACursor.x() - ATip.width();
  // The lowest 20 pixels of the parent are kept free. In a parent 600 high, a cursor at y 530
  // gives top 550 and bottom 590, past the limit of 580, so a tip 40 high goes to 490.
  if (top + ATip.height() > AParent.height() - 20) top = ACursor.y() - ATip.height();
  return QPoint(left, top);
}

TtmToolTips::TtmToolTips(QObject* parent) : QObject(parent), CursorPosition([] { return QCursor::pos(); }) {}

// The tip is taken down on either change of state. FSender may stay as it is, because BeginShow
// also checks visibility and so lets the same sender show again.
void TtmToolTips::SetEnabled(bool AEnabled) {
  FEnabled = AEnabled;
  if (ToolTips) ToolTips->HideToolTips();
}

bool TtmToolTips::Visible() const { return ToolTips && ToolTips->isVisible(); }

// Text without the prefix comes back unchanged, so a caption may hold either a plain tip or a
// keyword such as "#MSG5", which yields entry 5. The prefix matches in upper or lower case.
QString TtmToolTips::GetToolTipMsgAsKeyWord(const QString& AKeywordString) {
  static const QString keyword = QStringLiteral("#MSG");
  if (!AKeywordString.startsWith(keyword, Qt::CaseInsensitive)) return AKeywordString;
  bool ok = false;
  int n = AKeywordString.mid(keyword.size()).toInt(&ok);
  // A missing or non-numeric number falls back to entry 0, while a number that parses but lies
  // outside the table gives a null string below.
  if (!ok) n = 0;
  if (n < 0 || n >= KeywordCount) return QString();
  return KeywordTable()[size_t(n)];
}

// Line break marks are replaced before the end is trimmed, so a trailing mark disappears along
// with trailing blanks: "Speed#13#10 " becomes "Speed". Leading and inner spaces stay, since some
// tips use them to line up a continued formula.
QString TtmToolTips::PrepareText(const QString& AHint) {
  QString text = AHint.split(kLineBreakMark).join(QLatin1Char('\n'));
  qsizetype end = text.size();
  while (end > 0 && (text[end - 1] == QLatin1Char(' ') || text[end - 1] == QLatin1Char('\n') ||
                     text[end - 1] == QLatin1Char('\r') || text[end - 1] == QLatin1Char('\t'))) {
    --end;
  }
  text.truncate(end);
  return text;
}

// Tells whether the text has to be set. A visible tip of the same sender keeps its text and is
// only moved by EndShow; a null sender always gets its text set. False is also the answer without
// a tip control, and the callers rely on that before they dereference ToolTips.
bool TtmToolTips::BeginShow(QObject* ASender) {
  ++FUpdateCount;
  if (!ToolTips) return false;
  return ASender == nullptr || ASender != FSender || !ToolTips->isVisible();
}

// Runs even when BeginShow declined, so the tip still follows the cursor. Placing comes after the
// text is set because the position depends on the tip's size, and the sender is stored last
// because BeginShow must compare with the previous one.
void TtmToolTips::EndShow(QObject* ASender) {
  Reposition();
  FSender = ASender;
}

// While disabled, the overloads return before touching the stored sender or the tip.
void TtmToolTips::ShowToolTips(const QString& AHint, QObject* ASender, const QColor& AFontColor) {
  if (!FEnabled) return;
  if (BeginShow(ASender)) ToolTips->ShowToolTips(PrepareText(AHint), AFontColor);
  EndShow(ASender);
}

void TtmToolTips::ShowToolTips(double AFloatHint, QObject* ASender, const QColor& AFontColor) {
  if (!FEnabled) return;
  if (BeginShow(ASender)) {
    ToolTips->ShowToolTips(tmFormatFloat(QStringLiteral(",0.######"), AFloatHint), AFontColor);
  }
  EndShow(ASender);
}

void TtmToolTips::ShowToolTips(const QString& AHint, const QString& AValue, QObject* ASender,
                               const QColor& AFontColor, Qt::Alignment AAlignment) {
  if (!FEnabled) return;
  if (BeginShow(ASender)) {
    // The alignment goes in ahead of the text so that it is already in place when the pair is
    // shown.
    ToolTips->SetAlignValue(AAlignment);
    ToolTips->ShowToolTips(PrepareText(AHint), PrepareText(AValue), AFontColor);
  }
  EndShow(ASender);
}

void TtmToolTips::HideToolTips() {
  ++FUpdateCount;
  if (ToolTips) ToolTips->HideToolTips();
  // Forgetting the sender lets the next request from the same widget set a new text.
  FSender = nullptr;
}

void TtmToolTips::Reposition() {
  if (!Visible()) return;
  QWidget* parent = ToolTips->parentWidget();
  if (!parent) return;
  // The cursor is mapped into the tip's parent, as the bounds and move() use that widget's
  // coordinates. CursorPosition can be replaced to supply another point; when it is empty the real
  // cursor is used.
  const QPoint cursor = parent->mapFromGlobal(CursorPosition ? CursorPosition() : QCursor::pos());
  ToolTips->move(TtmToolTipPosition(parent->size(), cursor, ToolTips->size()));
}

TtmGridToolTipController::TtmGridToolTipController(QObject* parent) : QObject(parent) {}

// Compares just the indexes that matter for the kind of place: record and item for a cell, the
// column or the band for a header. Going from record 3, item 2 to record 3, item 4 is a change;
// moving within one cell is not.
bool TtmGridToolTipController::PositionChanged(const TtmrGridPosition& APrevious,
                                               const TtmrGridPosition& ACurrent) {
  if (APrevious.PositionType != ACurrent.PositionType) return true;
  switch (ACurrent.PositionType) {
    case TtmeGridPositionType::tmeGptCell:
      return APrevious.RecordIndex != ACurrent.RecordIndex || APrevious.ItemIndex != ACurrent.ItemIndex;
    case TtmeGridPositionType::tmeGptColumnHeader:
      return APrevious.Column != ACurrent.Column;
    case TtmeGridPositionType::tmeGptBandHeader:
      return APrevious.Band != ACurrent.Band;
    case TtmeGridPositionType::tmeGptNone:
      break;
  }
  return false;
}

// X and Y are in the grid view's coordinates, not the sender's; eventFilter does the mapping
// before it calls here.
void TtmGridToolTipController::ProcessGridMouseMove(QObject* Sender, Qt::KeyboardModifiers, int X,
                                                    int Y) {
  if (!GridView || !ToolTips) return;
  TtmrGridPosition position;
  if (!TtmViewUtils::GetGridPositionByMousePosition(GridView, X, Y, position)) {
    // Clearing the stored position makes a return to the same cell or header count as a change,
    // because the position type then differs.
    FPrevious = TtmrGridPosition();
    return;
  }
  // The comparison has to come before FPrevious is overwritten on the next line.
  const bool changed = PositionChanged(FPrevious, position);
  FPrevious = position;
  // Within one place a visible tip only follows the mouse, and the owner is not asked for the hint
  // again. If no tip is up, for instance because the place had no text, the look-up is repeated on
  // each move.
  if (!changed && ToolTips->Visible()) {
    ToolTips->Reposition();
    return;
  }
  // Needed for more than clearing the screen: neighbouring cells share one sender, the viewport,
  // and only the sender reset in here lets BeginShow accept the new cell's text.
  ToolTips->HideToolTips();
  TtmrGridToolTipCellHint hint;
  switch (position.PositionType) {
    case TtmeGridPositionType::tmeGptColumnHeader:
      hint.HintType = TtmeGridToolTipCellHintType::tmeGttchtSingleText;
      // The column's alternate caption is the source of the tip, either as a keyword or as the
      // text itself; band headers work the same way.
      hint.TextHint = TtmToolTips::GetToolTipMsgAsKeyWord(GridView->ColumnAlternateCaption(position.Column));
      break;
    case TtmeGridPositionType::tmeGptBandHeader:
      hint.HintType = TtmeGridToolTipCellHintType::tmeGttchtSingleText;
      hint.TextHint = TtmToolTips::GetToolTipMsgAsKeyWord(GridView->BandAlternateCaption(position.Band));
      break;
    case TtmeGridPositionType::tmeGptCell:
      // The owner fills the hint by reference, and the HintType it leaves there selects the
      // overload called below.
      if (OnGetCellHint) OnGetCellHint(position.RecordIndex, position.ItemIndex, hint);
      break;
    case TtmeGridPositionType::tmeGptNone:
      break;
  }
  switch (hint.HintType) {
    case TtmeGridToolTipCellHintType::tmeGttchtSingleText:
      // An empty text shows nothing, and the former tip is already down by now.
      if (!hint.TextHint.isEmpty()) ToolTips->ShowToolTips(hint.TextHint, Sender, Qt::black);
      break;
    case TtmeGridToolTipCellHintType::tmeGttchtSingleFloat:
      ToolTips->ShowToolTips(hint.FloatHint, Sender, Qt::black);
      break;
    case TtmeGridToolTipCellHintType::tmeGttchtValue:
      ToolTips->ShowToolTips(hint.TextHint, hint.TextValue, Sender, Qt::black, hint.TextValueAlignment);
      break;
    case TtmeGridToolTipCellHintType::tmeGttchtNone:
      break;
  }
}

void TtmGridToolTipController::ProcessGridMouseLeave(QObject*) {
  // FPrevious is kept. Coming back to the same cell still brings the tip up, because an unchanged
  // position takes the short path only while a tip is visible.
  if (ToolTips) ToolTips->HideToolTips();
}

void TtmGridToolTipController::Watch(QWidget* AWidget, std::function<QPoint(QPoint)> AToGrid) {
  if (!AWidget) return;
  // Without tracking, Qt delivers mouse moves only while a button is held down.
  AWidget->setMouseTracking(true);
  AWidget->installEventFilter(this);
  // AToGrid turns a point of this widget into grid coordinates; an empty function means the points
  // are used as they are. For a widget registered twice the earlier entry wins, as eventFilter
  // stops at the first match.
  FWatched.append({AWidget, std::move(AToGrid)});
}

// The cell area and the two header strips are separate widgets, each with its own mouse events and
// origin, so each is watched with its own mapping. AView must be an ancestor of the parts, as
// mapTo() requires.
void TtmGridToolTipController::WatchView(TtmControlledTableView* AView) {
  if (!AView) return;
  GridView = AView;
  for (QWidget* part : {static_cast<QWidget*>(AView->viewport()), static_cast<QWidget*>(AView->horizontalHeader()),
                        static_cast<QWidget*>(AView->BandStrip())}) {
    // A part the view does not have is skipped.
    if (!part) continue;
    QPointer<QWidget> guard(part);
    // A point (10, 5) in a viewport that starts 40 pixels down the grid becomes (10, 45). If the
    // part has been destroyed, the point is returned unmapped.
    Watch(part, [AView, guard](QPoint p) { return guard ? guard->mapTo(AView, p) : p; });
  }
}

bool TtmGridToolTipController::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave) {
    for (const TWatched& entry : FWatched) {
      if (entry.Widget != watched) continue;
      if (event->type() == QEvent::Leave) {
        ProcessGridMouseLeave(watched);
      } else {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The event's position is relative to the watched widget and has fractions, so it is
        // rounded to whole pixels before the mapping.
        const QPoint local = mouse->position().toPoint();
        const QPoint grid = entry.ToGrid ? entry.ToGrid(local) : local;
        ProcessGridMouseMove(watched, mouse->modifiers(), grid.x(), grid.y());
      }
      break;
    }
  }
  // The base class returns false, so the filter only observes: the grid and its headers still
  // receive the moves and leaves.
  return QObject::eventFilter(watched, event);
}
