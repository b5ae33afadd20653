// A voyage typed by keyboard alone: a click on the first port line, then one
// name and Enter after another, to the rotation's limit of 21 ports. Each
// Enter takes the list's first port and moves the focus one line down, onto
// the line the rotation gains when the last empty one took a port; the 21st
// port stays where it is and the rotation says so ("Port limit is 21
// lines!"). Every line holds the port typed for it, in order, whether the
// typist waits for each line or types the next name at once. Then cargoes
// typed into the cargo list past its first rows, by Tab and Enter: every
// account, name, port, quantity and liner term where it was typed.

#include "tmJourneyFixture.h"

#include <functional>

namespace tmjourney {
namespace {

TCell RotationLine(int ARow) { return {"PortRotationView", "PortName", ARow}; }

// A port typed into a line and what the line then shows: the trade's name of
// the port, its country and its standard time (worked out by hand: the ports'
// countries' zones without daylight saving).
struct TTypedPort {
  const char* Typed;
  const char* Shown;
};

const TTypedPort kRotation[] = {
    // A voyage from Singapore to Rotterdam, then on to the limit.
    {"Singapore", "SINGAPORE (SG) [+08:00]"},
    {"Qingdao", "QINGDAO (CN) [+08:00]"},
    {"Busan", "BUSAN (KR) [+09:00]"},
    {"Tianjin", "TIANJIN (CN) [+08:00]"},
    {"Mumbai", "MUMBAI (IN) [+05:30]"},
    {"Fujairah", "FUJAIRAH (AE) [+04:00]"},
    {"Antwerp", "ANTWERP (BE) [+01:00]"},
    {"Rotterdam", "ROTTERDAM (NL) [+01:00]"},
    {"Hamburg", "HAMBURG (DE) [+01:00]"},
    {"Bremerhaven", "BREMERHAVEN (DE) [+01:00]"},
    {"Felixstowe", "FELIXSTOWE (GB) [+00:00]"},
    {"Le Havre", "LE HAVRE (FR) [+01:00]"},
    {"Valencia", "VALENCIA (ES) [+01:00]"},
    {"Algeciras", "ALGECIRAS (ES) [+01:00]"},
    {"Genoa", "GENOA (IT) [+01:00]"},
    {"Piraeus", "PIRAEUS (GR) [+02:00]"},
    {"Port Said", "PORT SAID (EG) [+02:00]"},
    {"Jeddah", "JEDDAH (SA) [+03:00]"},
    {"Colombo", "COLOMBO (LK) [+05:30]"},
    {"Kaohsiung", "KAOHSIUNG (TW) [+08:00]"},
    {"Yokohama", "YOKOHAMA (JP) [+09:00]"},
};
// The window's line limit (the margin line included): a port chosen in a line
// below the last two moves the focus one line down.
constexpr int kMaxItemCount = 22;

struct TPace {
  const char* Name;
  // Whether the typist waits for each line to show its port before the next
  // name; else the next name follows Enter at once, a quick typist's pause
  // between any two keys.
  bool WaitsForEachLine;
};

void PrintTo(const TPace& APace, std::ostream* AStream) { *AStream << APace.Name; }

class TypedRotationJourney : public JourneyTest, public ::testing::WithParamInterface<TPace> {};

TEST_P(TypedRotationJourney, EveryPortTypedIntoTheRotationIsKept) {
  const TPace pace = GetParam();
  ReturningUser();
  Run([pace](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.ClickCell(RotationLine(0)));
    // At once: the keys go in queued, the driver's quick typist's pause
    // between any two, however far behind the program is.
    if (!pace.WaitsForEachLine) d.WaitsForInput = false;
    int row = 0;
    for (const TTypedPort& port : kRotation) {
      d.Type(QString::fromLatin1(port.Typed));
      d.Key(Qt::Key_Return);
      if (pace.WaitsForEachLine) {
        // The line shows its port and the focus stands on the next line (the
        // last port keeps it, under the box that tells why).
        const bool isLast = row >= kMaxItemCount - 2;
        const QString next = QStringLiteral("PortRotationView#0 row %1 PortName").arg(row + 1);
        ASSERT_TRUE(d.Eventually([&] {
          return d.CellText(RotationLine(row)) == QLatin1String(port.Shown) && (isLast || d.FocusedCell() == next);
        })) << "line " << row + 1 << ": " << d.CellText(RotationLine(row)).toStdString() << " | focus "
            << d.FocusedCell().toStdString();
      }
      ++row;
    }
    d.WaitsForInput = true;
    // The 21st port is the last the rotation takes.
    const auto lines = [&d] {
      QStringList shown;
      for (int line = 0; line < kMaxItemCount; ++line) shown << d.CellText(RotationLine(line));
      return shown.join(QStringLiteral(" | ")).toStdString();
    };
    ASSERT_TRUE(d.WaitForModal(QStringLiteral("Port limit is 21 lines!")))
        << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString() << "\n" << lines();
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalText().toStdString();
    row = 0;
    for (const TTypedPort& port : kRotation) {
      EXPECT_TRUE(d.Eventually([&] { return d.CellText(RotationLine(row)) == QLatin1String(port.Shown); }, 5000))
          << "line " << row + 1 << ": " << d.CellText(RotationLine(row)).toStdString();
      ++row;
    }
    EXPECT_EQ(d.FocusedCell(), "PortRotationView#0 row 20 PortName");
    EXPECT_FALSE(d.WaitForModal("Cannot find Port", kWait)) << d.ModalBox().toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

INSTANTIATE_TEST_SUITE_P(Paces, TypedRotationJourney,
                         ::testing::Values(TPace{"PauseAfterEachEnter", true}, TPace{"NextNameAtOnce", false}),
                         [](const ::testing::TestParamInfo<TPace>& AInfo) { return std::string(AInfo.param.Name); });

// One cargo line typed by keyboard and what its cells then show. Quantities and
// liner terms at the options' default of three decimals; ports as in the
// rotation.
struct TTypedCargo {
  const char* Account;
  const char* Name;
  TTypedPort Loading;
  TTypedPort Discharging;
  const char* Quantity;
  const char* QuantityShown;
  const char* LinerTerm;
  const char* LinerTermShown;
};

const TTypedCargo kCargoes[] = {
    {"ACC1", "COAL", {"Singapore", "SINGAPORE (SG) [+08:00]"}, {"Santos", "SANTOS (BR) [-03:00]"}, "10000",
     "10,000.000", "100", "100.000"},
    {"ACC2", "IRON ORE", {"Rotterdam", "ROTTERDAM (NL) [+01:00]"}, {"Houston", "HOUSTON (US) [-06:00]"}, "20000",
     "20,000.000", "200", "200.000"},
    {"ACC3", "GRAIN", {"Hamburg", "HAMBURG (DE) [+01:00]"}, {"Durban", "DURBAN (ZA) [+02:00]"}, "30000",
     "30,000.000", "300", "300.000"},
    {"ACC4", "STEEL", {"Antwerp", "ANTWERP (BE) [+01:00]"}, {"Colombo", "COLOMBO (LK) [+05:30]"}, "40000",
     "40,000.000", "400", "400.000"},
};

QString CargoCell(int ARow, const char* AColumn) { return QStringLiteral("CargoView#0 row %1 %2").arg(ARow).arg(AColumn); }

// Four cargoes, each typed from its account cell: the account and the name
// with Tab, each port with Enter (the list's first port; the focus goes on to
// the next cell), the quantity with Enter (on to the freight), Tab to the
// liner term, its figure and Enter: on the last line Enter adds a line and
// goes on to its account.
using TypedCargoJourney = JourneyTest;

TEST_F(TypedCargoJourney, CargoesTypedPastTheFirstRowsKeepEveryValue) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.ClickCell({"CargoView", "Account", 0}));
    const auto at = [&d](const QString& ACell) {
      return d.Eventually([&] { return d.FocusedCell() == ACell; }, 10000);
    };
    int row = 0;
    for (const TTypedCargo& cargo : kCargoes) {
      ASSERT_TRUE(at(CargoCell(row, "Account"))) << row << ": " << d.FocusedCell().toStdString();
      d.Type(QString::fromLatin1(cargo.Account));
      d.Key(Qt::Key_Tab);
      ASSERT_TRUE(at(CargoCell(row, "CargoName"))) << row << ": " << d.FocusedCell().toStdString();
      d.Type(QString::fromLatin1(cargo.Name));
      d.Key(Qt::Key_Tab);
      ASSERT_TRUE(at(CargoCell(row, "LoadingPort"))) << row << ": " << d.FocusedCell().toStdString();
      d.Type(QString::fromLatin1(cargo.Loading.Typed));
      d.Key(Qt::Key_Return);
      ASSERT_TRUE(at(CargoCell(row, "DischargingPort"))) << row << ": " << d.FocusedCell().toStdString();
      d.Type(QString::fromLatin1(cargo.Discharging.Typed));
      d.Key(Qt::Key_Return);
      ASSERT_TRUE(at(CargoCell(row, "Quantity"))) << row << ": " << d.FocusedCell().toStdString();
      d.Type(QString::fromLatin1(cargo.Quantity));
      d.Key(Qt::Key_Return);
      ASSERT_TRUE(at(CargoCell(row, "Freight"))) << row << ": " << d.FocusedCell().toStdString();
      // Freight, term, revenue and the three commissions are passed by.
      for (int tab = 0; tab < 6; ++tab) d.Key(Qt::Key_Tab);
      ASSERT_TRUE(at(CargoCell(row, "LinerTerm"))) << row << ": " << d.FocusedCell().toStdString();
      d.Type(QString::fromLatin1(cargo.LinerTerm));
      d.Key(Qt::Key_Return);
      ++row;
    }
    ASSERT_TRUE(at(CargoCell(row, "Account"))) << d.FocusedCell().toStdString();
    row = 0;
    for (const TTypedCargo& cargo : kCargoes) {
      const QMap<QString, QString> texts = d.SheetTexts();
      const std::pair<const char*, const char*> cells[] = {
          {"Account", cargo.Account},
          {"CargoName", cargo.Name},
          {"LoadingPort", cargo.Loading.Shown},
          {"DischargingPort", cargo.Discharging.Shown},
          {"Quantity", cargo.QuantityShown},
          {"LinerTerm", cargo.LinerTermShown},
      };
      for (const auto& [column, shown] : cells) {
        EXPECT_EQ(texts.value(CargoCell(row, column), "<no cell>"), QLatin1String(shown)) << row << " " << column;
      }
      ++row;
    }
    EXPECT_FALSE(d.WaitForModal("Cannot find Port", kWait)) << d.ModalBox().toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
