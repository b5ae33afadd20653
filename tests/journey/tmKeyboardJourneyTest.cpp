// A voyage typed into a new sheet by keyboard alone: Tab and Enter walk from the
// vessel's name to the last bunker price, a new vessel's name asks whether to
// keep it as soon as Enter has taken the name (answered Yes in one journey, No
// in the other), and at the end every
// cell holds what was typed and the result section shows the figures worked by
// hand below. The boxes run their real nested event loops, so an editor that a
// box let go shows here (under the sanitizers) as a crash.

#include "tmJourneyFixture.h"

#include <cstdio>

namespace tmjourney {
namespace {

constexpr int kEnter = Qt::Key_Return;
constexpr int kTab = Qt::Key_Tab;

// One step of the walk: the cell the focus must be in (keyed as SheetTexts keys
// cells), what is typed there, and the key that leaves it.
struct TStep {
  const char* Cell;
  const char* Typed;
  int Key;
};

// The voyage: Ocean Star (owned, 82,000 DWT, 14 kn in ballast and 13 kn laden,
// 30/28 t of FO a day at sea in ballast/laden, 3 idle and 4 working, 0.2 t of DO
// at sea and 0.1 in port) sails in ballast from Busan to Singapore (2,520 nm),
// loads 75,000 t of coal there for Santos (9,048 nm) at 18.50 a tonne, with
// 3.75 % address commission, 1.25 % brokerage and 2.5 % freight tax. Singapore:
// 1 idle and 3 working days, 25,000 port charge; Santos: 1 idle and 4 working
// days, 12,000 demurrage, 40,000 port charge. ILOHC 5,000, routing service
// 1,000; FO at 500 and DO at 800 a tonne. The low-sulphur grades are typed
// too; no port or leg lies in an emission control area, so they burn nothing.
const TStep kVesselWalk[] = {
    {"VesselParticularView#0 row 0 Type", "O", kEnter},  // the list opens; "O" marks Owned
    {"VesselParticularView#0 row 0 DWT", "82000", kEnter},
    {"VesselParticularView#0 row 0 Draft", "14.5", kEnter},
    {"VesselParticularView#1 row 0 Ballast", "14", kEnter},
    {"VesselParticularView#1 row 0 Laden", "13", kEnter},
    {"VesselParticularView#2 row 0 Type", "380", kEnter},
    {"VesselParticularView#2 row 0 Ballast", "30", kEnter},
    {"VesselParticularView#2 row 0 Laden", "28", kTab},
    {"VesselParticularView#2 row 0 Idle", "3", kEnter},
    {"VesselParticularView#2 row 0 Work", "4", kEnter},
    {"VesselParticularView#3 row 0 Type", "DMA", kTab},
    {"VesselParticularView#3 row 0 Sea", "0.2", kEnter},
    {"VesselParticularView#3 row 0 Idle", "0.1", kEnter},
    {"VesselParticularView#3 row 0 Work", "0.1", kEnter},
    {"VesselParticularView#2 row 1 Type", "180", kEnter},
    {"VesselParticularView#2 row 1 Ballast", "29", kEnter},
    {"VesselParticularView#2 row 1 Laden", "27", kEnter},
    {"VesselParticularView#2 row 1 Idle", "3", kEnter},
    {"VesselParticularView#2 row 1 Work", "4", kTab},
    {"VesselParticularView#3 row 1 Type", "MGO", kEnter},
    {"VesselParticularView#3 row 1 Sea", "0.2", kEnter},
    {"VesselParticularView#3 row 1 Idle", "0.1", kEnter},
    {"VesselParticularView#3 row 1 Work", "0.1", kEnter},
};

const TStep kCargoAndPortWalk[] = {
    {"CargoView#0 row 0 Account", "ACME", kEnter},
    {"CargoView#0 row 0 CargoName", "Coal", kEnter},
    {"CargoView#0 row 0 LoadingPort", "Singapore", kEnter},  // Enter takes the list's first port
    {"CargoView#0 row 0 DischargingPort", "Santos", kEnter},
    {"CargoView#0 row 0 Quantity", "75000", kEnter},  // Enter skips the unit
    {"CargoView#0 row 0 Freight", "18.5", kEnter},    // Enter skips term and revenue
    {"CargoView#0 row 0 AddComm", "3.75", kEnter},
    {"CargoView#0 row 0 Brokerage", "1.25", kEnter},
    {"CargoView#0 row 0 FreightTax", "2.5", kEnter},
    {"CargoView#0 row 0 LinerTerm", "", kTab},
    {"CargoView#0 row 1 Account", "", kTab},
    {"CargoView#0 row 1 CargoName", "", kTab},
    {"CargoView#0 row 1 LoadingPort", "", kTab},
    {"CargoView#0 row 1 DischargingPort", "", kTab},
    {"CargoView#0 row 1 Quantity", "", kTab},
    {"CargoView#0 row 1 QuantityUnit", "", kTab},
    {"CargoView#0 row 1 Freight", "", kTab},
    {"CargoView#0 row 1 Term", "", kTab},
    {"CargoView#0 row 1 Revenue", "", kTab},
    {"CargoView#0 row 1 AddComm", "", kTab},
    {"CargoView#0 row 1 Brokerage", "", kTab},
    {"CargoView#0 row 1 FreightTax", "", kTab},
    {"CargoView#0 row 1 LinerTerm", "", kTab},
    // The cargo's ports stand in the rotation; the ballast port comes first.
    {"PortRotationView#0 row 0 PortName", "Busan", kEnter},
    {"PortRotationView#0 row 1 PortName", "", kTab},
    {"PortRotationView#0 row 1 SecaPort", "", kTab},
    {"PortRotationView#0 row 1 Distance", "2520", kEnter},
    {"PortRotationView#0 row 1 DistanceInSeca", "", kTab},
    {"PortRotationView#0 row 1 WeatherFactor", "", kTab},
    {"PortRotationView#0 row 1 Speed", "", kTab},
    {"PortRotationView#0 row 1 LDRate", "", kTab},
    {"PortRotationView#0 row 1 PortIdleDay", "1", kEnter},
    {"PortRotationView#0 row 1 PortWorkDay", "3", kEnter},  // Enter goes on to Dem
    {"PortRotationView#0 row 1 Demurrage", "", kTab},
    {"PortRotationView#0 row 1 Despatch", "", kTab},
    {"PortRotationView#0 row 1 PortCharge", "25000", kTab},
    {"PortRotationView#0 row 2 PortName", "", kTab},
    {"PortRotationView#0 row 2 SecaPort", "", kTab},
    {"PortRotationView#0 row 2 Distance", "9048", kTab},
    {"PortRotationView#0 row 2 DistanceInSeca", "", kTab},
    {"PortRotationView#0 row 2 WeatherFactor", "", kTab},
    {"PortRotationView#0 row 2 Speed", "", kTab},
    {"PortRotationView#0 row 2 LDRate", "", kTab},
    {"PortRotationView#0 row 2 PortIdleDay", "1", kEnter},
    {"PortRotationView#0 row 2 PortWorkDay", "4", kEnter},
    {"PortRotationView#0 row 2 Demurrage", "12000", kEnter},  // Enter skips Des
    {"PortRotationView#0 row 2 PortCharge", "40000", kTab},
};

// The port rotation's empty rows and its time-zone box are left with Tab; the
// walk ends in the operation expense and bunker expense sections.
const TStep kExpenseWalk[] = {
    {"ResultParticularPanel#1 row 1 Value", "", kTab},  // C.E.V.
    {"ResultParticularPanel#1 row 2 Value", "5000", kEnter},  // ILOHC
    {"ResultParticularPanel#1 row 3 Value", "", kTab},  // ballast bonus
    {"ResultParticularPanel#1 row 4 Value", "1000", kEnter},  // routing service
    {"BunkerExpenseView#0 row 0 Value1", "500", kEnter},  // FO price
    {"BunkerExpenseView#0 row 0 Value2", "800", kEnter},  // DO price, the last one
};

// Walks the steps: each starts in its cell, types and leaves with its key.
void Walk(TDriver& d, const TStep* ASteps, size_t ACount) {
  for (size_t s = 0; s < ACount; ++s) {
    const TStep& step = ASteps[s];
    ASSERT_TRUE(d.Eventually([&] { return d.FocusedCell() == QLatin1String(step.Cell); }, 5000))
        << "expected the focus in " << step.Cell << ", it is in \"" << d.FocusedCell().toStdString() << "\"";
    d.Type(QString::fromLatin1(step.Typed));
    d.Key(step.Key);
  }
}

// Leaves the port rotation's remaining rows: each row's Type list opens when
// the walk enters it, and Tab closes it and walks on.
void LeaveTheRotation(TDriver& d) {
  for (int key = 0; key < 12 && !d.FocusedCell().startsWith("ResultParticularPanel"); ++key) d.Key(kTab);
}

void TypeTheVoyage(TDriver& d, const QString& AAnswer) {
  // The window the program opened has the keyboard, as a window manager gives it.
  ASSERT_TRUE(d.ActivateWorkbook(d.WorkbookTitle().left(4)));
  ASSERT_TRUE(d.Eventually([&] { return d.FocusedCell() == "VesselParticularView#0 row 0 MV"; }))
      << d.FocusedCell().toStdString();
  // A name the vessel list does not know: nothing is asked while the user
  // types on.
  d.Type("Ocean Star");
  d.Key(kEnter);
  // The keyboard is in the cell Enter moved to from the name.
  Walk(d, kVesselWalk, std::size(kVesselWalk));
  if (::testing::Test::HasFatalFailure()) return;
  Walk(d, kCargoAndPortWalk, std::size(kCargoAndPortWalk));
  if (::testing::Test::HasFatalFailure()) return;
  LeaveTheRotation(d);
  Walk(d, kExpenseWalk, std::size(kExpenseWalk));
  if (::testing::Test::HasFatalFailure()) return;
  // The last Enter left the bunker prices for the result section.
  EXPECT_TRUE(d.Eventually([&] { return d.FocusedCell().startsWith("ResultParticularPanel#2"); }))
      << d.FocusedCell().toStdString();
  ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
  // Closing the workbook asks whether to keep the new vessel first.
  ASSERT_TRUE(d.Menu("File", "Close Workbook"));
  ASSERT_TRUE(d.WaitForModal("Do you want to save New Vessel Information?")) << d.ModalText().toStdString();
  ASSERT_TRUE(d.Click(AAnswer));
  if (AAnswer == QLatin1String("Yes")) {
    // Kept: the vessel detail editor opens with the name, and OK saves it
    // into the vessel list.
    ASSERT_TRUE(d.WaitForModal("New Vessel"));
    ASSERT_TRUE(d.Click("OK"));
  }
  // Then the workbook's own question; Cancel keeps the window.
  ASSERT_TRUE(d.WaitForModal("Do you want to save changed data?")) << d.ModalText().toStdString();
  ASSERT_TRUE(d.Click("Cancel"));
  ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
}

// Every typed cell, as the sheet shows it.
const QMap<QString, QString> kTyped = {
    {"VesselParticularView#0 row 0 MV", "Ocean Star"},
    {"VesselParticularView#0 row 0 Type", "Owned"},
    {"VesselParticularView#0 row 0 DWT", "82,000"},
    {"VesselParticularView#0 row 0 Draft", "14.50"},
    {"VesselParticularView#1 row 0 Ballast", "14.00"},
    {"VesselParticularView#1 row 0 Laden", "13.00"},
    {"VesselParticularView#2 row 0 Type", "380"},
    {"VesselParticularView#2 row 0 Ballast", "30.00"},
    {"VesselParticularView#2 row 0 Laden", "28.00"},
    {"VesselParticularView#2 row 0 Idle", "3.00"},
    {"VesselParticularView#2 row 0 Work", "4.00"},
    {"VesselParticularView#3 row 0 Type", "DMA"},
    {"VesselParticularView#3 row 0 Sea", "0.20"},
    {"VesselParticularView#3 row 0 Idle", "0.10"},
    {"VesselParticularView#3 row 0 Work", "0.10"},
    {"VesselParticularView#2 row 1 Type", "180"},
    {"VesselParticularView#2 row 1 Ballast", "29.00"},
    {"VesselParticularView#2 row 1 Laden", "27.00"},
    {"VesselParticularView#2 row 1 Idle", "3.00"},
    {"VesselParticularView#2 row 1 Work", "4.00"},
    {"VesselParticularView#3 row 1 Type", "MGO"},
    {"VesselParticularView#3 row 1 Sea", "0.20"},
    {"VesselParticularView#3 row 1 Idle", "0.10"},
    {"VesselParticularView#3 row 1 Work", "0.10"},
    {"CargoView#0 row 0 Account", "ACME"},
    {"CargoView#0 row 0 CargoName", "Coal"},
    {"CargoView#0 row 0 LoadingPort", "SINGAPORE (SG) [+08:00]"},
    {"CargoView#0 row 0 DischargingPort", "SANTOS (BR) [-03:00]"},
    {"CargoView#0 row 0 Quantity", "75,000.000"},
    {"CargoView#0 row 0 Freight", "18.500"},
    {"CargoView#0 row 0 AddComm", "3.750 %"},
    {"CargoView#0 row 0 Brokerage", "1.250 %"},
    {"CargoView#0 row 0 FreightTax", "2.500 %"},
    {"PortRotationView#0 row 0 PortName", "BUSAN (KR) [+09:00]"},
    {"PortRotationView#0 row 1 PortName", "SINGAPORE (SG) [+08:00]"},
    {"PortRotationView#0 row 1 Distance", "2,520"},
    {"PortRotationView#0 row 1 PortIdleDay", "1.00"},
    {"PortRotationView#0 row 1 PortWorkDay", "3.00"},
    {"PortRotationView#0 row 1 PortCharge", "25,000.000"},
    {"PortRotationView#0 row 2 PortName", "SANTOS (BR) [-03:00]"},
    {"PortRotationView#0 row 2 Distance", "9,048"},
    {"PortRotationView#0 row 2 PortIdleDay", "1.00"},
    {"PortRotationView#0 row 2 PortWorkDay", "4.00"},
    {"PortRotationView#0 row 2 Demurrage", "12,000.000"},
    {"PortRotationView#0 row 2 PortCharge", "40,000.000"},
    {"ResultParticularPanel#1 row 2 Value", "5,000.000"},
    {"ResultParticularPanel#1 row 4 Value", "1,000.000"},
    {"BunkerExpenseView#0 row 0 Value1", "500.000"},
    {"BunkerExpenseView#0 row 0 Value2", "800.000"},
};

// The figures worked by hand.
// Sea: 2,520 nm at 14 kn = 2,520 / 336 = 7.5 days in ballast; 9,048 nm at 13 kn
// = 9,048 / 312 = 29 days laden; 36.5 sea days. Port: 1 + 3 + 1 + 4 = 9 days.
// Voyage: 45.5 days.
// FO: 30 x 7.5 = 225, 28 x 29 = 812, idle 3 x 2 = 6, work 4 x 7 = 28: 1,071 t,
// at 500 = 535,500. DO: 0.2 x 36.5 = 7.3, 0.1 x 2 + 0.1 x 7 = 0.9: 8.2 t, at
// 800 = 6,560. Bunker expense 542,060.
// Revenue 75,000 x 18.5 = 1,387,500. Add comm 3.75 % = 52,031.25, brokerage
// 1.25 % = 17,343.75, freight tax 2.5 % = 34,687.50. Port charges 25,000 +
// 40,000 = 65,000. Demurrage 12,000 earned at Santos: the Dem/Des line is
// despatch paid less demurrage earned, -12,000.
// Operation expense: -12,000 + 52,031.25 + 17,343.75 + 34,687.50 + 65,000 +
// 542,060 + 5,000 + 1,000 = 705,122.50. Operation profit 1,387,500 - 705,122.50
// = 682,377.50; per day 682,377.50 / 45.5 = 14,997.308 (15,000 less 122.5 /
// 45.5 = 2.692). No hire (owned): the profit is the operation profit.
const QMap<QString, QString> kWorked = {
    {"PortRotationView#0 row 1 SeaDay", "7.50"},
    {"PortRotationView#0 row 2 SeaDay", "29.00"},
    {"ResultParticularPanel#0 row 0 Value", "-12,000.000"},  // Dem/Des
    {"ResultParticularPanel#0 row 1 Value", "52,031.250"},   // address commission
    {"ResultParticularPanel#0 row 2 Value", "17,343.750"},   // brokerage
    {"ResultParticularPanel#0 row 3 Value", "34,687.500"},   // freight tax
    {"ResultParticularPanel#0 row 5 Value", "65,000.000"},   // port charges
    {"ResultParticularPanel#1 row 0 Value", "542,060.000"},  // bunker expense
    {"BunkerExpenseView#0 row 1 Value1", "1,071.000"},   // FO consumed
    {"BunkerExpenseView#0 row 2 Value1", "535,500.000"},
    {"BunkerExpenseView#0 row 1 Value2", "8.200"},       // DO consumed
    {"BunkerExpenseView#0 row 2 Value2", "6,560.000"},
    {"ResultParticularPanel#2 row 3 Value", "14,997.308"},   // operation profit a day
    {"ResultParticularPanel#3 row 0 Value", "1,387,500.000"},
    {"ResultParticularPanel#3 row 1 Value", "705,122.500"},
    {"ResultParticularPanel#3 row 2 Value", "682,377.500"},
    {"ResultParticularPanel#3 row 3 Value", "0.000"},  // no hire
    {"ResultParticularPanel#3 row 4 Value", "705,122.500"},
    {"ResultParticularPanel#3 row 5 Value", "682,377.500"},
};

void ExpectTheVoyage(TDriver& d) {
  const QMap<QString, QString> texts = d.SheetTexts();
  for (auto it = kTyped.begin(); it != kTyped.end(); ++it) {
    EXPECT_EQ(texts.value(it.key(), "<no cell>"), it.value()) << it.key().toStdString();
  }
  for (auto it = kWorked.begin(); it != kWorked.end(); ++it) {
    EXPECT_EQ(texts.value(it.key(), "<no cell>"), it.value()) << it.key().toStdString();
  }
  if (::testing::Test::HasFailure()) {
    for (auto it = texts.begin(); it != texts.end(); ++it) {
      if (!it.value().isEmpty()) std::fprintf(stderr, "  %s = %s\n", qPrintable(it.key()), qPrintable(it.value()));
    }
  }
}

class KeyboardVoyage : public JourneyTest {
 protected:
  // The whole journey, the new-vessel question answered with AAnswer.
  void TypeAndCheck(const QString& AAnswer) {
    ReturningUser();
    Run([AAnswer](TDriver& d) {
      ASSERT_TRUE(SignIn(d));
      ASSERT_TRUE(d.WaitForNoModal());
      TypeTheVoyage(d, AAnswer);
      if (!HasFatalFailure()) ExpectTheVoyage(d);
    });
    EXPECT_FALSE(ProgramEnded());
  }
};

TEST_F(KeyboardVoyage, TypedWithTabAndEnterKeepingTheNewVessel) { TypeAndCheck("Yes"); }

TEST_F(KeyboardVoyage, TypedWithTabAndEnterNotKeepingTheNewVessel) { TypeAndCheck("No"); }

}  // namespace
}  // namespace tmjourney
