// The loading and discharging cargo dialog as a user meets it: a cargo typed
// into the cargo section with its loading and discharging ports, which the
// sheet puts into the port rotation; the cargo button of each of those port
// lines opens "Loading / Discharging Cargo" with the cargo and the port at
// the other end; OK and Escape close it and the sheet stays as it was.

#include "tmJourneyFixture.h"

namespace tmjourney {
namespace {

using CargoPortsJourney = JourneyTest;

const TCell kRotterdamLine{"PortRotationView", "PortName", 1};
const TCell kSingaporeLine{"PortRotationView", "PortName", 2};

// The rows of a table of the dialog, without the mark of the current row.
QStringList TableRows(TDriver& d, const QString& AName) {
  QStringList rows = d.ViewRows(AName);
  for (QString& row : rows) {
    if (row.startsWith(QStringLiteral("> "))) row.remove(0, 2);
  }
  return rows;
}

TEST_F(CargoPortsJourney, TheCargoButtonOfALoadingAndADischargingLineShowsTheCargo) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.EnterCell({"CargoView", "Account", 0}, "ACC1"));
    ASSERT_TRUE(d.EnterCell({"CargoView", "CargoName", 0}, "COAL"));
    // Enter takes the first port of the list.
    ASSERT_TRUE(d.EnterCell({"CargoView", "LoadingPort", 0}, "Rotterdam"));
    ASSERT_TRUE(d.EnterCell({"CargoView", "DischargingPort", 0}, "Singapore"));
    ASSERT_TRUE(d.EnterCell({"CargoView", "Quantity", 0}, "10000"));
    ASSERT_TRUE(d.EnterCell({"CargoView", "Freight", 0}, "12.5"));
    // The cargo's ports stand in the rotation after the ballast line.
    ASSERT_TRUE(d.Eventually([&] { return d.CellText(kRotterdamLine).startsWith("ROTTERDAM"); }))
        << d.CellText(kRotterdamLine).toStdString();
    ASSERT_TRUE(d.Eventually([&] { return d.CellText(kSingaporeLine).startsWith("SINGAPORE"); }))
        << d.CellText(kSingaporeLine).toStdString();
    const QMap<QString, QString> sheetBefore = d.SheetTexts();

    // The loading line's cargo button: the cargo and where it goes. The
    // program shows figures at the options' default of three decimals.
    ASSERT_TRUE(d.ClickCellButton(kRotterdamLine, 0));
    ASSERT_TRUE(d.WaitForModal("Loading / Discharging Cargo")) << d.WindowTitles().join('|').toStdString();
    EXPECT_TRUE(d.ModalText().contains("ROTTERDAM (NL)")) << d.ModalText().toStdString();
    EXPECT_TRUE(d.ModalText().contains("Port Informations"));
    EXPECT_EQ(d.FieldText("mvcxlOwnType"), "Loading");
    EXPECT_EQ(d.FieldText("mvcxlOtherType"), "Discharging");
    EXPECT_EQ(TableRows(d, "cxgQuantityRevenue"),
              (QStringList{"Quantity | 10,000.000", "Revenue | 125,000.000"}));
    const QStringList cargo = TableRows(d, "cxgCargo");
    ASSERT_EQ(cargo.size(), 1) << cargo.join('\n').toStdString();
    EXPECT_TRUE(cargo[0].startsWith("ACC1 | COAL | Discharging | SINGAPORE (SG)")) << cargo[0].toStdString();
    EXPECT_TRUE(cargo[0].endsWith("| 10,000.000 | 12.500 | 125,000.000")) << cargo[0].toStdString();
    EXPECT_EQ(d.ModalButtons(), QStringList{"OK"});
    ASSERT_TRUE(d.Click("OK"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();

    // The discharging line's: discharging on top, the loading port below; Escape.
    ASSERT_TRUE(d.ClickCellButton(kSingaporeLine, 0));
    ASSERT_TRUE(d.WaitForModal("Loading / Discharging Cargo")) << d.WindowTitles().join('|').toStdString();
    EXPECT_TRUE(d.ModalText().contains("SINGAPORE (SG)")) << d.ModalText().toStdString();
    EXPECT_EQ(d.FieldText("mvcxlOwnType"), "Discharging");
    EXPECT_EQ(d.FieldText("mvcxlOtherType"), "Loading");
    const QStringList back = TableRows(d, "cxgCargo");
    ASSERT_EQ(back.size(), 1);
    EXPECT_TRUE(back[0].startsWith("ACC1 | COAL | Loading | ROTTERDAM (NL)")) << back[0].toStdString();
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();

    // Only shown: the sheet is as it was.
    EXPECT_EQ(d.SheetTexts(), sheetBefore);
  });
  EXPECT_FALSE(ProgramEnded());
}

// The cargo name cell holds 50 UTF-16 units; a ship (U+1F6A2) takes two.
// "船舶 " (3 units) and then ships as long as the user types: 23 ships make
// 49 units, the 24th would need the 50th and a 51st, so the cell keeps 23 of
// them whole and no half of the next.
TEST_F(CargoPortsJourney, ACargoNameOfShipsStopsAtTheLastWholeShip) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    const QString ship = QString::fromUtf8("\xF0\x9F\x9A\xA2");
    const QString start = QString::fromUtf8("\xE8\x88\xB9\xE8\x88\xB6 ");  // 船舶 and a blank
    const TCell name{"CargoView", "CargoName", 0};
    ASSERT_TRUE(d.ClickCell(name));
    d.Type(start + ship.repeated(25));
    // While the editor is open it shows what it kept.
    EXPECT_EQ(d.FocusedText(), start + ship.repeated(23));
    d.Key(Qt::Key_Return);
    EXPECT_TRUE(d.Eventually([&] { return d.CellText(name) == start + ship.repeated(23); }))
        << d.CellText(name).toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
