// The bunker simulator from the Tools menu: refused while the voyage has too
// few ports, opened beside the workbook window once Get Distance gave the
// legs, and closed again without a change (no notice, nothing to undo); then a
// supply typed at the second port, applied at closing and taken back by one
// undo in the workbook window. On a saved workbook opened afresh, what it
// applies marks the workbook changed and turns Undo on (Ctrl+Z and Ctrl+Y, and
// the menu's Undo and Redo, each one step), and closing asks whether to save
// it; saved, it is there when the file is opened again. A vessel without
// economic figures gets no verdict and no economic column, in the window and
// in its exported print, until economic figures are typed. Typed prices keep
// their four decimals. Its print button previews the simulator's print.

#include "model/tmSheetModel.h"
#include "sheetview/actions/tmWorkbookActions.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "sheetview/workbook/tmWorkbookFormActions.h"
#include "ui/tmAction.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include "tmJourneyFixture.h"
#include "tmPrintTestSupport.h"

#include <QApplication>
#include <QRegularExpression>

#include <chrono>
#include <functional>
#include <thread>

namespace tmjourney {
namespace {

using BunkerSimulatorJourney = JourneyTest;

bool SimulatorShown(TDriver& ADriver) {
  for (const QString& title : ADriver.WindowTitles())
    if (title.endsWith(QStringLiteral("] Bunker Simulator"))) return true;
  return false;
}

// The F.O supply quantities of the active sheet's port items, read from its model.
QList<double> SheetFoSupplies() {
  return OnGui([] {
    QList<double> supplies;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* form = qobject_cast<TtmWorkbookForm*>(window);
      if (!form || !form->Workbook()) continue;
      const TtmSheetModel& sheet = *form->Workbook()->tmSheetModel();
      for (int i = 0; i < sheet.PortItemListCount(); ++i) supplies << sheet.GetPortItemData(i).Supply.FuelOil.Quantity;
    }
    return supplies;
  });
}

TEST_F(BunkerSimulatorJourney, OpensOverTheLegsOfGetDistanceAndAppliesASupplyAsOneUndoStep) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    // No ports yet: the refusal, and no window.
    ASSERT_TRUE(d.Menu("Tools", "Bunker Simulator"));
    ASSERT_TRUE(d.WaitForModal("Please input more than 2 ports.")) << d.WindowTitles().join('|').toStdString();
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal());
    EXPECT_FALSE(SimulatorShown(d));

    ASSERT_TRUE(EnterVoyageWithLegs(d)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.WaitForNoModal());

    ASSERT_TRUE(d.Menu("Tools", "Bunker Simulator"));
    ASSERT_TRUE(d.WaitForWindow("Bunker Simulator")) << d.ModalTitle().toStdString() << ": "
                                                     << d.ModalText().toStdString();
    EXPECT_TRUE(SimulatorShown(d)) << d.WindowTitles().join('|').toStdString();
    ASSERT_TRUE(d.ClickInWindow("Bunker Simulator", "Close"));
    EXPECT_TRUE(d.Eventually([&] { return !SimulatorShown(d); })) << d.WindowTitles().join('|').toStdString();
    EXPECT_TRUE(d.WaitForNoModal()) << d.ModalText().toStdString();

    // Again, 500 at the second port's F.O supply: closing applies it to the sheet.
    const QList<double> before = SheetFoSupplies();
    ASSERT_FALSE(before.contains(500.0));
    // The same command again only after the window's command interval (300 ms).
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_TRUE(d.Menu("Tools", "Bunker Simulator"));
    ASSERT_TRUE(d.WaitForWindow("Bunker Simulator")) << d.ModalTitle().toStdString() << ": "
                                                     << d.ModalText().toStdString() << " / "
                                                     << d.WindowTitles().join('|').toStdString();
    ASSERT_TRUE(d.EnterCell({"BunkerSupplyView", "Quantity", 4}, "500"));
    // Shown at the workbook's decimal places.
    EXPECT_TRUE(d.Eventually([&] {
      return d.CellText({"BunkerSupplyView", "Quantity", 4}).remove(QLatin1Char(',')).toDouble() == 500;
    }))
        << d.CellText({"BunkerSupplyView", "Quantity", 4}).toStdString();
    EXPECT_EQ(SheetFoSupplies(), before);
    ASSERT_TRUE(d.ClickInWindow("Bunker Simulator", "Close"));
    // The notice that simulated values do not reach the sheet by themselves (on by default).
    ASSERT_TRUE(d.WaitForModal("Simulated values will not apply")) << d.ModalText().toStdString();
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.Eventually([&] { return !SimulatorShown(d); })) << d.WindowTitles().join('|').toStdString();
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalText().toStdString();
    EXPECT_TRUE(d.Eventually([&] { return SheetFoSupplies().contains(500.0); }));

    // One undo in the workbook window takes the whole simulator step back.
    ASSERT_TRUE(d.Menu("View", "Undo"));
    ASSERT_TRUE(d.WaitForModal("Undo applied to")) << d.ModalText().toStdString();
    EXPECT_TRUE(d.ModalText().contains("Bunker Simulator")) << d.ModalText().toStdString();
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalText().toStdString();
    EXPECT_TRUE(d.Eventually([&] { return SheetFoSupplies() == before; }));
  });
  EXPECT_FALSE(ProgramEnded());
}

// The Undo command's state in the workbook window.
bool IsUndoOn() {
  return OnGui([] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* form = qobject_cast<TtmWorkbookForm*>(window);
      if (form && form->isVisible() && form->WindowActions())
        return form->WindowActions()->Action(TtmWorkbookActionId::Undo)->isEnabled();
    }
    return false;
  });
}

// A saved workbook opened afresh (its Undo off, no mark): a supply of 3,000 t at
// 480 applied by the simulator at closing marks the workbook changed and turns
// Undo on; Ctrl+Z takes the whole application back in one step named after the
// window, Ctrl+Y brings it back, and so do the menu's Undo and Redo. Closing
// asks whether to save, and the saved supply is there when the file is opened
// again.
TEST_F(BunkerSimulatorJourney, WhatItAppliesToASavedWorkbookIsMarkedUndoneAndSaved) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(EnterVoyageWithLegs(d)) << d.ModalBox().toStdString();
    ASSERT_TRUE(d.WaitForNoModal());
    d.Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(d.WaitForModal("Save As")) << d.ModalBox().toStdString();
    d.Key(Qt::Key_A, Qt::ControlModifier);
    d.Type("Voyage B");
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal(60000)) << d.ModalBox().toStdString();
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookTitle().startsWith("Voyage B"); }));
  });
  const QString file = FindWorkbook(HomePath(), QStringLiteral("Voyage B"));
  ASSERT_FALSE(file.isEmpty());

  Run(
      [](TDriver& d) {
        ASSERT_TRUE(SignIn(d)) << d.ModalBox().toStdString();
        ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
        ASSERT_TRUE(d.Eventually([&] { return d.WorkbookTitle().startsWith("Voyage B"); }))
            << d.WorkbookTitle().toStdString();
        EXPECT_EQ(d.StatusPanelText(1), "");
        EXPECT_FALSE(IsUndoOn());
        const QList<double> saved = SheetFoSupplies();
        ASSERT_FALSE(saved.contains(3000.0));

        ASSERT_TRUE(d.Menu("Tools", "Bunker Simulator"));
        ASSERT_TRUE(d.WaitForWindow("Bunker Simulator")) << d.ModalBox().toStdString();
        const QString caption = OnGui([] {
          for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowTitle().endsWith(QStringLiteral("] Bunker Simulator")))
              return window->windowTitle();
          return QString();
        });
        ASSERT_TRUE(d.EnterCell({"BunkerSupplyView", "Quantity", 4}, "3000"));
        ASSERT_TRUE(d.EnterCell({"BunkerSupplyView", "Unit Price", 4}, "480"));
        ASSERT_TRUE(d.ClickInWindow("Bunker Simulator", "Close"));
        ASSERT_TRUE(d.WaitForModal("Simulated values will not apply")) << d.ModalBox().toStdString();
        d.Key(Qt::Key_Return);
        ASSERT_TRUE(d.Eventually([&] { return !SimulatorShown(d); }));
        ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
        EXPECT_TRUE(d.Eventually([&] { return SheetFoSupplies().contains(3000.0); }));
        EXPECT_TRUE(d.Eventually([&] { return d.StatusPanelText(1) == "Modified"; }));
        EXPECT_TRUE(IsUndoOn());

        // Ctrl+Z and Ctrl+Y, then the menu's Undo and Redo: each one step,
        // named after the simulator window.
        const struct {
          std::function<void()> Press;
          QString Box;
          bool IsApplied;
        } steps[] = {
            {[&] { d.Key(Qt::Key_Z, Qt::ControlModifier); }, "Undo applied to " + caption + ".", false},
            {[&] { d.Key(Qt::Key_Y, Qt::ControlModifier); }, "Redo applied to " + caption + ".", true},
            {[&] { ASSERT_TRUE(d.Menu("View", "Undo")); }, "Undo applied to " + caption + ".", false},
            {[&] { ASSERT_TRUE(d.Menu("View", "Redo")); }, "Redo applied to " + caption + ".", true},
        };
        for (const auto& step : steps) {
          SCOPED_TRACE(step.Box.toStdString());
          std::this_thread::sleep_for(std::chrono::milliseconds(400));
          step.Press();
          ASSERT_TRUE(d.WaitForModal(step.Box)) << d.ModalBox().toStdString();
          d.Key(Qt::Key_Return);
          ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
          EXPECT_TRUE(d.Eventually([&] { return SheetFoSupplies().contains(3000.0) == step.IsApplied; }));
          if (!step.IsApplied) {
            EXPECT_EQ(SheetFoSupplies(), saved);
          }
        }

        // Closing asks whether to save (a second window first, so that the
        // program goes on); Yes saves, and the file opened again holds the supply.
        ASSERT_TRUE(d.Menu({"File", "New", "Workbook"}));
        ASSERT_TRUE(d.Eventually([&] { return d.WorkbookWindowCount() == 2; }));
        ASSERT_TRUE(d.ActivateWorkbook("Voyage B"));
        ASSERT_TRUE(d.Menu("File", "Close Workbook"));
        ASSERT_TRUE(d.WaitForModal("save changed data", 5000)) << "closing asked nothing";
        ASSERT_TRUE(d.Click("Yes"));
        ASSERT_TRUE(d.WaitForNoModal(60000)) << d.ModalBox().toStdString();
        ASSERT_TRUE(d.Eventually([&] { return d.WorkbookWindowCount() == 1; }));
        ASSERT_TRUE(d.Menu("File", "Open Workbook"));
        ASSERT_TRUE(d.WaitForModal("Open Workbook"));
        ASSERT_TRUE(d.Eventually([&] { return d.DoubleClickRow("tmWorkbookFileGrid", "Voyage B"); }));
        ASSERT_TRUE(d.WaitForNoModal(60000)) << d.ModalBox().toStdString();
        ASSERT_TRUE(d.Eventually([&] { return d.WorkbookTitle().startsWith("Voyage B"); }));
        EXPECT_TRUE(d.Eventually([&] { return SheetFoSupplies().contains(3000.0); }));
      },
      {file});
  EXPECT_FALSE(ProgramEnded());
}

// The total view's rows, each "title | full | eco | balance".
QList<QStringList> TotalRows(TDriver& ADriver) {
  QList<QStringList> rows;
  for (const QString& row : ADriver.WindowViewRows("Bunker Simulator", "BunkerTotalGrid"))
    rows << row.split(QStringLiteral(" | "));
  return rows;
}

// The figures of the exported print's line that starts with the label, in the
// order the page shows them.
QStringList PrintedFigures(const QString& APdfText, const QString& ALabel) {
  static const QRegularExpression figure(QStringLiteral("^-?[0-9][0-9,]*\\.[0-9]+$"));
  for (const QString& line : APdfText.split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(ALabel)) continue;
    QStringList figures;
    for (const QString& word : trimmed.mid(ALabel.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts))
      if (figure.match(word).hasMatch()) figures << word;
    return figures;
  }
  return {};
}

// Presses the simulator's print button and exports the preview to PDF as the
// file APath, typed over the name the dialog proposes; the text of the file
// the program opened.
QString ExportedPrint(TDriver& ADriver, const QString& APath) {
  const auto pdfs = [&ADriver] {
    QStringList files;
    for (const QString& opened : ADriver.DesktopOpened())
      if (opened.endsWith(QStringLiteral(".pdf"))) files << opened;
    return files;
  };
  const qsizetype before = pdfs().size();
  // The button is pressed in the simulator window, brought to the front first
  // when another window has the focus.
  const bool pressed = ADriver.Eventually([&] {
    if (ADriver.ClickField("PrintButton")) return true;
    ADriver.ClickWindow("Bunker Simulator");
    return false;
  });
  if (!pressed || !ADriver.WaitForModal("Print Preview", 60000)) {
    ADD_FAILURE() << "no print preview: " << ADriver.WindowTitles().join('|').toStdString();
    return {};
  }
  if (!ADriver.Click("Export To PDF…") || !ADriver.WaitForModal("Save to PDF")) {
    ADD_FAILURE() << "no save dialog: " << ADriver.ModalTitle().toStdString();
    return {};
  }
  ADriver.Key(Qt::Key_A, Qt::ControlModifier);
  ADriver.Type(APath);
  ADriver.Key(Qt::Key_Return);
  if (!ADriver.Eventually([&] { return pdfs().size() == before + 1; }, 60000)) {
    ADD_FAILURE() << "no PDF opened: " << ADriver.ModalTitle().toStdString() << ": "
                  << ADriver.ModalText().toStdString();
    return {};
  }
  if (pdfs().constLast() != APath) ADD_FAILURE() << "opened " << pdfs().constLast().toStdString();
  const QString text = tmprinttest::PdfText(pdfs().constLast());
  ADriver.Click("Close Print Preview");
  ADriver.WaitForNoModal();
  return text;
}

// A voyage of 10,000 t at 20 from Rotterdam to Santos on a vessel whose full
// speed (12 knots, 25 / 28 t of fuel oil a day) is all the user typed, as
// usual: the sheet's economic speed is the options' 13 knots, on no bunkers.
// The simulator names no better speed and shows no economic voyage, in the
// window and in the print. With economic figures typed (13 knots, 20 / 22 t)
// the economic voyage is back: at no bunker price both voyages earn the same
// freight less the same expenses, and the economic one, faster, in fewer
// days, so its C/Base is the better one.
TEST_F(BunkerSimulatorJourney, AVesselWithoutEconomicFiguresGetsNoVerdictUntilTheyAreTyped) {
  ReturningUser();
  const QString documents = DocumentsPath();
  Run([&documents](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(EnterOneCargoVoyage(d));
    ASSERT_TRUE(d.EnterCell({"VesselParticularView", "Ballast", 0}, "12"));
    ASSERT_TRUE(d.EnterCell({"VesselParticularView", "Laden", 0}, "12"));
    ASSERT_TRUE(d.EnterCell({"VesselParticularView", "Ballast", 0, 1}, "25"));
    ASSERT_TRUE(d.EnterCell({"VesselParticularView", "Laden", 0, 1}, "28"));
    // The way out of Rotterdam crosses the North Sea's emission control area:
    // the low-sulphur figures are taken from the normal ones.
    d.Key(Qt::Key_F9);
    ASSERT_TRUE(d.WaitForModal("Absence of LS Bunker Value Notice", 60000))
        << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.Click("Yes"));
    ASSERT_TRUE(d.Eventually([&] { return !d.CellText({"PortRotationView", "Distance", 2}).isEmpty(); }, 60000))
        << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();

    const auto filled = [&] {
      const QList<QStringList> rows = TotalRows(d);
      return rows.size() == 6 && rows[0].size() == 4 && !rows[0][1].isEmpty();
    };
    ASSERT_TRUE(d.Menu("Tools", "Bunker Simulator"));
    ASSERT_TRUE(d.WaitForWindow("Bunker Simulator")) << d.ModalText().toStdString();
    ASSERT_TRUE(d.Eventually(filled)) << TotalRows(d).size();
    // The full speed's voyage in every row; no economic one, no balance, no verdict.
    for (const QStringList& row : TotalRows(d)) {
      EXPECT_FALSE(row[1].isEmpty()) << row.join('|').toStdString();
      EXPECT_TRUE(row[2].isEmpty()) << row.join('|').toStdString();
      EXPECT_TRUE(row[3].isEmpty()) << row.join('|').toStdString();
    }
    EXPECT_FALSE(d.WindowText("Bunker Simulator").contains("speed is better"))
        << d.WindowText("Bunker Simulator").toStdString();
    QString print = ExportedPrint(d, documents + QStringLiteral("/without economic figures.pdf"));
    ASSERT_TRUE(print.contains("Bunker Simulation Report")) << print.toStdString();
    for (const char* label : {"Duration", "Total Hirage", "Total Expense", "Daily C/Base"})
      EXPECT_EQ(PrintedFigures(print, label).size(), 1) << label << "\n" << print.toStdString();
    EXPECT_FALSE(print.contains("speed is better"));
    ASSERT_TRUE(d.ClickInWindow("Bunker Simulator", "Close"));
    ASSERT_TRUE(d.Eventually([&] { return !SimulatorShown(d); }));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalText().toStdString();

    // The economic figures typed into the sheet's vessel section.
    ASSERT_TRUE(d.ClickInWindow(d.WorkbookTitle(), "Eco"))
        << d.WorkbookTitle().toStdString() << " / " << d.WindowTitles().join('|').toStdString() << " / "
        << d.ModalTitle().toStdString();
    ASSERT_TRUE(d.EnterCell({"VesselParticularView", "Ballast", 0}, "13"));
    ASSERT_TRUE(d.EnterCell({"VesselParticularView", "Laden", 0}, "13"));
    ASSERT_TRUE(d.EnterCell({"VesselParticularView", "Ballast", 0, 1}, "20"));
    ASSERT_TRUE(d.EnterCell({"VesselParticularView", "Laden", 0, 1}, "22"));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_TRUE(d.Menu("Tools", "Bunker Simulator"));
    ASSERT_TRUE(d.WaitForWindow("Bunker Simulator")) << d.ModalText().toStdString();
    ASSERT_TRUE(d.Eventually([&] { return filled() && !TotalRows(d)[0][2].isEmpty(); }))
        << TotalRows(d).size();
    for (const QStringList& row : TotalRows(d))
      for (int column = 1; column <= 3; ++column) EXPECT_FALSE(row[column].isEmpty()) << row.join('|').toStdString();
    EXPECT_TRUE(d.WindowText("Bunker Simulator").contains("* C/Base : Economic speed is better."))
        << d.WindowText("Bunker Simulator").toStdString();
    print = ExportedPrint(d, documents + QStringLiteral("/with economic figures.pdf"));
    for (const char* label : {"Duration", "Total Hirage", "Total Expense", "Daily C/Base"})
      EXPECT_EQ(PrintedFigures(print, label).size(), 3) << label << "\n" << print.toStdString();
    ASSERT_TRUE(d.ClickInWindow("Bunker Simulator", "Close"));
    ASSERT_TRUE(d.Eventually([&] { return !SimulatorShown(d); }));
  });
  EXPECT_FALSE(ProgramEnded());
}

// The sheet's port items' F.O supply unit prices, read from its model.
QList<double> SheetFoUnitPrices() {
  return OnGui([] {
    QList<double> prices;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* form = qobject_cast<TtmWorkbookForm*>(window);
      if (!form || !form->Workbook()) continue;
      const TtmSheetModel& sheet = *form->Workbook()->tmSheetModel();
      for (int i = 0; i < sheet.PortItemListCount(); ++i) prices << sheet.GetPortItemData(i).Supply.FuelOil.UnitPrice;
    }
    return prices;
  });
}

// 640 t at 76.4375 a tonne typed as the opening stock and as the second port's
// supply: 640 x 76.4375 = 48,640 + 280 = 48,920 (cut to 76.437 it would be
// 48,919.68), shown at the options' three decimals; the applied supply keeps
// the typed price.
TEST_F(BunkerSimulatorJourney, TypedPricesKeepTheirFourDecimals) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "Singapore"));
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 2}, "Rotterdam"));
    d.Key(Qt::Key_F9);
    ASSERT_TRUE(d.Eventually([&] { return !d.CellText({"PortRotationView", "Distance", 3}).isEmpty(); }, 60000))
        << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.Menu("Tools", "Bunker Simulator"));
    ASSERT_TRUE(d.WaitForWindow("Bunker Simulator")) << d.ModalText().toStdString();

    // The opening stock of F.O (the price view's first row).
    ASSERT_TRUE(d.EnterCell({"BunkerPriceView", "Quantity", 0}, "640"));
    ASSERT_TRUE(d.EnterCell({"BunkerPriceView", "Unit Price", 0}, "76.4375"));
    EXPECT_TRUE(d.Eventually([&] { return d.CellText({"BunkerPriceView", "Price", 0}) == "48,920.000"; }))
        << d.CellText({"BunkerPriceView", "Price", 0}).toStdString();
    // The second port's F.O supply.
    ASSERT_TRUE(d.EnterCell({"BunkerSupplyView", "Quantity", 4}, "640"));
    ASSERT_TRUE(d.EnterCell({"BunkerSupplyView", "Unit Price", 4}, "76.4375"));
    EXPECT_TRUE(d.Eventually([&] { return d.CellText({"BunkerSupplyView", "Price", 4}) == "48,920.000"; }))
        << d.CellText({"BunkerSupplyView", "Price", 4}).toStdString();

    ASSERT_TRUE(d.ClickInWindow("Bunker Simulator", "Close"));
    ASSERT_TRUE(d.WaitForModal("Simulated values will not apply")) << d.ModalText().toStdString();
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.Eventually([&] { return !SimulatorShown(d); }));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalText().toStdString();
    EXPECT_TRUE(d.Eventually([&] { return SheetFoUnitPrices().contains(76.4375); }))
        << QStringList([] {
             QStringList texts;
             for (double price : SheetFoUnitPrices()) texts << QString::number(price, 'g', 10);
             return texts;
           }()).join('|').toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

// The print button previews the simulator's print over it; closing the preview
// comes back to the simulator, and printing leaves the workbook unchanged.
TEST_F(BunkerSimulatorJourney, ThePrintButtonPreviewsTheSimulatorsPrint) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(EnterVoyageWithLegs(d)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.WaitForNoModal());
    const QString title = d.WorkbookTitle();

    ASSERT_TRUE(d.Menu("Tools", "Bunker Simulator"));
    ASSERT_TRUE(d.WaitForWindow("Bunker Simulator")) << d.ModalTitle().toStdString() << ": "
                                                     << d.ModalText().toStdString();
    ASSERT_TRUE(d.Eventually([&] { return d.HasWidget("PrintButton"); })) << d.WindowTitles().join('|').toStdString();
    ASSERT_TRUE(d.ClickField("PrintButton"));
    ASSERT_TRUE(d.WaitForModal("Print Preview", 60000)) << d.ModalTitle().toStdString();
    // One page or more, the first one shown.
    EXPECT_TRUE(QRegularExpression("Page 1 of [1-9]").match(d.ModalText()).hasMatch()) << d.ModalText().toStdString();
    ASSERT_TRUE(d.Click("Close Print Preview"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    EXPECT_TRUE(SimulatorShown(d)) << d.WindowTitles().join('|').toStdString();

    ASSERT_TRUE(d.ClickInWindow("Bunker Simulator", "Close"));
    EXPECT_TRUE(d.Eventually([&] { return !SimulatorShown(d); })) << d.WindowTitles().join('|').toStdString();
    EXPECT_TRUE(d.WaitForNoModal()) << d.ModalText().toStdString();
    EXPECT_EQ(d.WorkbookTitle(), title);
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
