// Keys in the sheet's cells, on the real window: number cells take only what
// makes a figure and no more decimals than the column has; the vessel section's
// Tab and Enter walk commits each cell before it moves on; a key in a list cell
// searches the list and stays in the cell; a list cell that opens when entered
// does; Enter on a cell not typed into opens its editor, so that the Enter
// walk goes on; and a figure half typed when the window refreshes stays in its
// editor until Enter commits it whole.

#include "tmWorkbookFormKeysFixture.h"

#include "ui/controls/mvcxEdits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>

#include <iterator>
#include <vector>

namespace tmworkbooktest {
namespace {

constexpr char kVesselSection[] = "VesselParticularView";
constexpr char kCargoSection[] = "CargoView";
constexpr char kPortSection[] = "PortRotationView";
constexpr char kResultArea[] = "ResultParticularPanel";

// A number cell of a section: the grid is the nth one of the section showing
// the column caption.
struct TNumberCell {
  const char* Name;
  const char* Section;
  const char* Column;
  int Nth;
  int Row;
};

void PrintTo(const TNumberCell& ACell, std::ostream* AStream) { *AStream << ACell.Name; }

class WorkbookFormNumberCellTest : public WorkbookFormKeysTest, public ::testing::WithParamInterface<TNumberCell> {
 protected:
  void TypeAndEnter(const TNumberCell& ACell, const char* AText) {
    ClickCell(QString::fromLatin1(ACell.Section), QString::fromLatin1(ACell.Column), ACell.Row, ACell.Nth);
    Type(QString::fromLatin1(AText));
    Key(Qt::Key_Return);
    Settle();
  }
  QString Shown(const TNumberCell& ACell) const {
    return CellText(QString::fromLatin1(ACell.Section), QString::fromLatin1(ACell.Column), ACell.Row, ACell.Nth);
  }
};

const TNumberCell kNumberCells[] = {
    {"DWT", kVesselSection, "DWT", 0, 0},
    {"Freight", kCargoSection, "Freight", 0, 0},
    {"BallastSpeed", kVesselSection, "Ballast", 0, 0},
    {"FoLadenConsumption", kVesselSection, "Laden", 1, 0},
    {"FoPrice", kResultArea, "Value1", 0, 0},
};

TEST_P(WorkbookFormNumberCellTest, LettersAreNotTakenAndCommitNothing) {
  const TNumberCell& cell = GetParam();
  // Letters alone on an empty cell: nothing is typed, nothing committed.
  TypeAndEnter(cell, "abc");
  EXPECT_FALSE(vm->GetIsEnableUndo()) << "a change was committed";
  const QString empty = Shown(cell);
  EXPECT_FALSE(empty.contains(QLatin1Char('1')));
  // A figure, then letters over it: the figure stays.
  TypeAndEnter(cell, "12");
  const QString twelve = Shown(cell);
  EXPECT_TRUE(twelve.startsWith(QLatin1String("12"))) << twelve.toStdString();
  TypeAndEnter(cell, "xyz");
  EXPECT_EQ(Shown(cell), twelve);
  // Letters between digits are left out: "1x6" is 16, never 0.
  TypeAndEnter(cell, "1x6");
  EXPECT_TRUE(Shown(cell).startsWith(QLatin1String("16"))) << Shown(cell).toStdString();
  // A lone minus or point is no figure: the cell keeps 16.
  for (const char* noFigure : {"-", "."}) {
    TypeAndEnter(cell, noFigure);
    EXPECT_TRUE(Shown(cell).startsWith(QLatin1String("16"))) << noFigure << ": " << Shown(cell).toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Cells, WorkbookFormNumberCellTest, ::testing::ValuesIn(kNumberCells),
                         [](const ::testing::TestParamInfo<TNumberCell>& AInfo) {
                           return std::string(AInfo.param.Name);
                         });

// A quick typist: the window refreshes (the notification of an earlier commit
// arrives) while the first digit of a figure stands in the cell's editor. The
// editor stays with what was typed, nothing reaches the sheet before Enter,
// and Enter commits the whole figure. In the port rotation the days of a port
// line, once two ports are in.
class WorkbookFormRefreshedCellTest : public WorkbookFormNumberCellTest {};

std::vector<TNumberCell> RefreshedCells() {
  std::vector<TNumberCell> cells(std::begin(kNumberCells), std::end(kNumberCells));
  cells.push_back({"PortWorkDays", kPortSection, "PortWorkDay", 0, 1});
  return cells;
}

TEST_P(WorkbookFormRefreshedCellTest, AFigureBeingTypedOutlivesARefreshAndEnterCommitsItWhole) {
  const TNumberCell& cell = GetParam();
  const QString section = QString::fromLatin1(cell.Section);
  if (section == QLatin1String(kPortSection)) {
    for (int row = 0; row < 2; ++row) {
      ClickCell(section, QStringLiteral("PortName"), row);
      Type(row == 0 ? "BUS" : "SIN");
      Key(Qt::Key_Return);
      Settle();
    }
    ASSERT_TRUE(vm->ClearUndoPoints());
  }
  ClickCell(section, QString::fromLatin1(cell.Column), cell.Row, cell.Nth);
  Type("1");
  const QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  // A failed step leaves no editor open behind the test.
  const auto cancel = qScopeGuard([&editor] {
    if (editor && editor->hasFocus()) QTest::keyClick(editor, Qt::Key_Escape);
  });
  ASSERT_TRUE(editor);
  ASSERT_EQ(editor->text(), "1");

  form->RefreshSheetViews();
  ASSERT_TRUE(editor) << "the refresh closed the editor";
  EXPECT_EQ(editor->text(), "1");
  EXPECT_EQ(QApplication::focusWidget(), editor.data());
  // A commit from inside the refresh is dropped with the refresh's bracket,
  // and the refresh it notifies commits it again, without end.
  ASSERT_FALSE(vm->GetIsEnableUndo()) << "the refresh committed the figure typed so far";
  EXPECT_FALSE(Shown(cell).startsWith(QLatin1Char('1'))) << Shown(cell).toStdString();

  // The same through the window's deferred notification: it comes back.
  vm->Refresh(false);
  Turn();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->text(), "1");
  EXPECT_FALSE(vm->GetIsEnableUndo());

  Type("2");
  Key(Qt::Key_Return);
  Settle();
  EXPECT_TRUE(Shown(cell).startsWith(QLatin1String("12"))) << Shown(cell).toStdString();
  EXPECT_TRUE(vm->GetIsEnableUndo());
}

INSTANTIATE_TEST_SUITE_P(Cells, WorkbookFormRefreshedCellTest, ::testing::ValuesIn(RefreshedCells()),
                         [](const ::testing::TestParamInfo<TNumberCell>& AInfo) {
                           return std::string(AInfo.param.Name);
                         });

using WorkbookFormCellKeysTest = WorkbookFormKeysTest;

TEST_F(WorkbookFormCellKeysTest, DecimalsPastTheColumnsPlacesAreRefused) {
  const QString vessel = QString::fromLatin1(kVesselSection);
  // Draft has two places ("0.00"): the third decimal is not taken. DWT has
  // none ("0"): no decimal is taken after the point.
  struct Case {
    const char* Column;
    const char* Typed;
    const char* Edited;
    const char* Shown;
  } const cases[] = {
      {"Draft", "12.345", "12.34", "12.34"},
      {"DWT", "81500.7", "81500.", "81,500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Column);
    ClickCell(vessel, QString::fromLatin1(c.Column), 0);
    Type(QString::fromLatin1(c.Typed));
    auto* editor = qobject_cast<TmvcxCurrencyEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), c.Edited);
    Key(Qt::Key_Return);
    Settle();
    EXPECT_EQ(CellText(vessel, QString::fromLatin1(c.Column), 0), c.Shown);
  }
}

TEST_F(WorkbookFormCellKeysTest, TabAndEnterInDraftCommitItThenMoveToTheBallastSpeed) {
  const QString vessel = QString::fromLatin1(kVesselSection);
  for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
    SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
    const char* draft = key == Qt::Key_Tab ? "14.5" : "11.25";
    ClickCell(vessel, QStringLiteral("Draft"), 0);
    Type(QString::fromLatin1(draft));
    Key(key);
    Settle();
    // The draft is committed and no editor stays open behind the move.
    EXPECT_EQ(CellText(vessel, QStringLiteral("Draft"), 0), key == Qt::Key_Tab ? "14.50" : "11.25");
    EXPECT_EQ(FocusIn(vessel, QStringLiteral("Ballast")), QPoint(0, 0));
    EXPECT_EQ(FocusIn(vessel, QStringLiteral("Draft")), QPoint(-1, -1));
    // What is typed next goes into the speed, not over the draft.
    Type("14");
    Key(Qt::Key_Return);
    Settle();
    EXPECT_EQ(CellText(vessel, QStringLiteral("Ballast"), 0), "14.00");
    EXPECT_EQ(CellText(vessel, QStringLiteral("Draft"), 0), key == Qt::Key_Tab ? "14.50" : "11.25");
  }
}

TEST_F(WorkbookFormCellKeysTest, AKeyInAListCellSearchesTheListAndStaysInTheCell) {
  const QString vessel = QString::fromLatin1(kVesselSection);
  // The FO grade: "380" picks 380 and the focus stays; Tab commits it and moves on.
  ClickCell(vessel, QStringLiteral("Type"), 0, 1);
  Type("380");
  Settle();
  EXPECT_EQ(FocusIn(vessel, QStringLiteral("Type"), 1), QPoint(0, 1));
  EXPECT_EQ(CellText(vessel, QStringLiteral("Ballast"), 0, 1), "");
  Key(Qt::Key_Tab);
  Settle();
  EXPECT_EQ(CellText(vessel, QStringLiteral("Type"), 0, 1), "380");
  EXPECT_EQ(FocusIn(vessel, QStringLiteral("Ballast"), 1), QPoint(0, 2));
  // The DO grade the same with Enter: "MG" finds MGO.
  ClickCell(vessel, QStringLiteral("Type"), 0, 2);
  Type("MG");
  Settle();
  EXPECT_EQ(FocusIn(vessel, QStringLiteral("Type"), 2), QPoint(0, 1));
  Key(Qt::Key_Return);
  Settle();
  EXPECT_EQ(CellText(vessel, QStringLiteral("Type"), 0, 2), "MGO");
  EXPECT_EQ(FocusIn(vessel, QStringLiteral("Sea")), QPoint(0, 2));
}

TEST_F(WorkbookFormCellKeysTest, TheVesselTypeOpensWhenEnteredAndItsListIsLeftWithTab) {
  const QString vessel = QString::fromLatin1(kVesselSection);
  ClickCell(vessel, QStringLiteral("MV"), 0);
  Key(Qt::Key_Tab);
  Settle();
  // Entered: the editor is open with its list dropped down.
  int column = -1;
  TtmControlledTableView* info = GridOf(vessel, QStringLiteral("Type"), column);
  ASSERT_NE(info, nullptr);
  auto* combo = qobject_cast<QComboBox*>(info->Delegate()->CurrentEditor());
  ASSERT_NE(combo, nullptr);
  EXPECT_TRUE(combo->view()->isVisible());
  EXPECT_EQ(combo->count(), 3);
  // A key marks an entry; Enter takes it and the walk goes on to DWT.
  QTest::keyClick(combo->view(), Qt::Key_T);
  QTest::keyClick(combo->view(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(CellText(vessel, QStringLiteral("Type"), 0), "TCT");
  EXPECT_EQ(FocusIn(vessel, QStringLiteral("DWT")), QPoint(0, 2));
  // Entered again from DWT with Shift+Tab, left with Tab: the list closes and
  // nothing changes.
  Key(Qt::Key_Backtab);
  Settle();
  combo = qobject_cast<QComboBox*>(info->Delegate()->CurrentEditor());
  ASSERT_NE(combo, nullptr);
  ASSERT_TRUE(combo->view()->isVisible());
  QTest::keyClick(combo->view(), Qt::Key_Tab);
  Settle();
  EXPECT_EQ(CellText(vessel, QStringLiteral("Type"), 0), "TCT");
  EXPECT_EQ(FocusIn(vessel, QStringLiteral("DWT")), QPoint(0, 2));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(WorkbookFormCellKeysTest, EnterOnACellNotTypedIntoOpensItsEditorAndTheWalkGoesOn) {
  // Cargo: Frt Tax, then Liner Term.
  const QString cargo = QString::fromLatin1(kCargoSection);
  ClickCell(cargo, QStringLiteral("FreightTax"), 0);
  Key(Qt::Key_Return);
  int column = -1;
  TtmControlledTableView* grid = GridOf(cargo, QStringLiteral("FreightTax"), column);
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->IsEditing());
  Key(Qt::Key_Return);
  Settle();
  EXPECT_EQ(FocusIn(cargo, QStringLiteral("LinerTerm")).y(), column + 1);
  // Port rotation: with ports in the rows, Work then Dem (the Enter rule of Work).
  const QString ports = QString::fromLatin1(kPortSection);
  for (int row = 0; row < 2; ++row) {
    ClickCell(ports, QStringLiteral("PortName"), row);
    Type(row == 0 ? "BUS" : "SIN");
    Key(Qt::Key_Return);
    Settle();
  }
  ClickCell(ports, QStringLiteral("PortWorkDay"), 1);
  Key(Qt::Key_Return);
  grid = GridOf(ports, QStringLiteral("PortWorkDay"), column);
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->IsEditing());
  Key(Qt::Key_Return);
  Settle();
  EXPECT_EQ(FocusIn(ports, QStringLiteral("Demurrage")), QPoint(1, column + 2));
}

}  // namespace
}  // namespace tmworkbooktest
