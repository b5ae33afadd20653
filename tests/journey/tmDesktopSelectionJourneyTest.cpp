// Where typing goes, as the screen shows it. A new user types the vessel's
// name, Tab opens the Type list, and a click on the cargo list's Account cell
// closes that list without a choice and is that click: the keyboard goes to
// the Account cell, and the screen marks that cell in the selection colour
// and nothing else (no vessel cell stays marked). A click on the cargo's
// Quantity cell then moves the keyboard there, and the mark with it. Keys and
// clicks come from the X server (xdotool), as a user's do, and the screen is
// read back from the X server, as the user sees it.

#include "tmDesktopFixture.h"

#include "sheetview/workbook/tmWorkbookForm.h"
#include "ui/grid/tmControlledTableView.h"

#include "tmSelectionCells.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

namespace tmjourney {
namespace {

using DesktopSelectionJourney = DesktopJourneyTest;

// The visible workbook window (on the GUI thread); nullptr when none is shown.
TtmWorkbookForm* SelWorkbookWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* form = qobject_cast<TtmWorkbookForm*>(window); form && form->isVisible()) return form;
  }
  return nullptr;
}

// A cell of a grid, "<view> row <r> column <c>" with the name of the section
// view holding the grid.
QString SelCellName(const QWidget* AGrid, const QModelIndex& AIndex) {
  QString view;
  for (const QWidget* p = AGrid->parentWidget(); p && view.isEmpty(); p = p->parentWidget()) {
    if (p->objectName().endsWith(QLatin1String("View"))) view = p->objectName();
  }
  return QStringLiteral("%1 row %2 column %3").arg(view).arg(AIndex.row()).arg(AIndex.column());
}

// The grid cell that has the keyboard; empty when the keyboard is not on a
// grid itself (an editor or a list has it, or nothing).
QString SelKeyboardCell() {
  return OnGui([] {
    auto* grid = qobject_cast<TtmControlledTableView*>(QApplication::focusWidget());
    if (!grid || !grid->currentIndex().isValid()) return QString();
    return SelCellName(grid, grid->currentIndex());
  });
}

// The cells of the workbook window's grids that the screen shows in the
// selection colour.
QStringList SelMarkedCells() {
  return OnGui([] {
    QStringList names;
    TtmWorkbookForm* form = SelWorkbookWindow();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!form || !screen) return QStringList{QStringLiteral("<no window>")};
    QList<QAbstractItemView*> grids;
    for (TtmControlledTableView* grid : form->findChildren<TtmControlledTableView*>()) grids << grid;
    const QImage picture = screen->grabWindow(0).toImage();
    for (const tmtest::TSelectionCell& cell :
         tmtest::CellsInSelectionColour(picture, screen->geometry().topLeft(), grids)) {
      names << SelCellName(cell.Grid, cell.Index);
    }
    return names;
  });
}

// A click of the X server's pointer at a point of the screen.
bool SelClickAt(const QString& AXdotool, const QPoint& APoint) {
  return QProcess::execute(AXdotool, {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                      QString::number(APoint.x()), QString::number(APoint.y()),
                                      QStringLiteral("click"), QStringLiteral("1")}) == 0;
}

TEST_F(DesktopSelectionJourney, TheCellThatHasTheKeyboardAloneIsMarkedAfterAClickTheListTook) {
  TM_ON_DESKTOP();
  const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  ReturningUser();
  Run([&xdotool](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.WaitUntil([] { return SelWorkbookWindow() && QApplication::activeWindow() == SelWorkbookWindow(); }));

    // The vessel's name, then Tab: the Type list opens.
    ASSERT_TRUE(d.ClickCell({"VesselParticularView", "MV", 0}));
    ASSERT_TRUE(d.Eventually([&] { return d.FocusedCell().endsWith(QStringLiteral(" MV")); }))
        << d.FocusedCell().toStdString();
    ASSERT_EQ(QProcess::execute(xdotool, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                                          QStringLiteral("Tutorial Star")}),
              0);
    ASSERT_EQ(QProcess::execute(xdotool, {QStringLiteral("key"), QStringLiteral("Tab")}), 0);
    ASSERT_TRUE(d.Eventually([&] { return d.IsListOpen(); })) << d.FocusedCell().toStdString();

    // A click on the cargo list's Account cell: the open list closes without
    // a choice, and the click reaches the cell.
    const TCell account{"CargoView", "Account", 0};
    const QRect accountRect = d.CellScreenRect(account);
    ASSERT_TRUE(accountRect.isValid());
    ASSERT_TRUE(SelClickAt(xdotool, accountRect.center()));
    ASSERT_TRUE(d.Eventually([&] { return !d.IsListOpen(); }));
    d.Settle();
    // The keyboard is on the Account cell, and that cell alone is marked.
    QString keyboard;
    ASSERT_TRUE(d.Eventually([&] {
      keyboard = SelKeyboardCell();
      return keyboard.startsWith(QStringLiteral("CargoView row 0"));
    })) << d.FocusedCell().toStdString() << " / " << keyboard.toStdString();
    EXPECT_TRUE(d.FocusedCell().endsWith(QStringLiteral("row 0 Account"))) << d.FocusedCell().toStdString();
    // The vessel's Type kept what it had: no choice was made.
    EXPECT_EQ(d.CellText({"VesselParticularView", "Type", 0}), "");
    QStringList marked;
    EXPECT_TRUE(d.Eventually([&] {
      marked = SelMarkedCells();
      return marked == QStringList{keyboard};
    }, 5000)) << "keyboard in " << keyboard.toStdString() << "; marked: " << marked.join(" | ").toStdString();

    // A click on the cargo's Quantity: the keyboard goes there, and the mark with it.
    const QString accountCell = keyboard;
    const QRect quantityRect = d.CellScreenRect({"CargoView", "Quantity", 0});
    ASSERT_TRUE(quantityRect.isValid());
    ASSERT_TRUE(SelClickAt(xdotool, quantityRect.center()));
    ASSERT_TRUE(d.Eventually([&] {
      keyboard = SelKeyboardCell();
      return keyboard.startsWith(QStringLiteral("CargoView row 0")) && keyboard != accountCell;
    })) << keyboard.toStdString();
    EXPECT_TRUE(d.FocusedCell().endsWith(QStringLiteral("row 0 Quantity"))) << d.FocusedCell().toStdString();
    EXPECT_TRUE(d.Eventually([&] {
      marked = SelMarkedCells();
      return marked == QStringList{keyboard};
    }, 5000)) << "keyboard in " << keyboard.toStdString() << "; marked: " << marked.join(" | ").toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
