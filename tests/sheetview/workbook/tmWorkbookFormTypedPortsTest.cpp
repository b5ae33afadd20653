// Port names typed into the port cells of the real window over the port table
// that the build generates: text that is no entry of the drop-down list goes
// through the port table's look-up and stores the port it finds, in the port
// rotation and in both cargo port columns, in empty rows and over a port; a
// name the table does not resolve is reported and stores nothing. A base name
// that several ports share gives, on Enter, the port that bears it bare.

#include "tmWorkbookFormKeysFixture.h"

#include "../../online/ptd/ptdTradeNameCases.h"

#include "online/ptd/mvPTDNames.h"
#include "sheetview/cargo/tmCargoView.h"
#include "sheetview/port/tmPortRotationView.h"
#include "ui/port/tmcxListBoxforPortList.h"

#include <QMap>

namespace tmworkbooktest {
namespace {

constexpr char kTypedPortsView[] = "PortRotationView";
constexpr char kCargo[] = "CargoView";

class TypedPortsTest : public WorkbookFormKeysTest {
 protected:
  void SetUp() override {
    WorkbookFormTest::SetUp();
    UsePortTable(QStringLiteral(TM_PROGRAM_DIR "/ports.ptd"));
    MakeWindow();
    ShowWindow();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.data()));
  }

  // Each character as its own key, accented letters included, to whatever
  // has the focus then.
  static void TypeText(const QString& AText) {
    for (const QChar c : AText) {
      const ushort u = c.toUpper().unicode();
      const Qt::Key key = u < 0x80 ? Qt::Key(u) : Qt::Key_unknown;
      QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), key, QString(c), {});
      QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), key, QString(c), {});
    }
  }
  // A click on the cell, the text, Enter, and the posted work run (with
  // ABoxes, also the boxes it raises).
  void EnterPort(const char* ASection, const char* AColumn, int ARow, const QString& AText, bool ABoxes = true) {
    ClickCell(QString::fromLatin1(ASection), QString::fromLatin1(AColumn), ARow);
    TypeText(AText);
    Key(Qt::Key_Return);
    if (ABoxes) {
      Settle();
    } else {
      Turn();
    }
  }

  TtmrPortViewData RotationPort(int ARow) const {
    TtmrPortViewItem item;
    auto* view = form->findChild<TtmPortRotationView*>();
    return view && view->GetItem(ARow, item) ? item.Port.Data : TtmrPortViewData{};
  }
  TtmrPortViewData CargoPort(const char* AColumn, int ARow) const {
    TtmrCargoViewItem item;
    auto* view = form->findChild<TtmCargoView*>();
    if (!view || !view->GetItem(ARow, item)) return {};
    return QByteArray(AColumn) == "LoadingPort" ? item.LoadingPort.Data : item.DischargingPort.Data;
  }
};

// What a typed text stores: the port's index number and name, or a
// coordinate (ID 0) at a position, or nothing found (no name).
struct TTypedCase {
  const char* Case;
  const char* Typed;
  int ID;
  const char* Name;
  double Latitude, Longitude;
};

void PrintTo(const TTypedCase& ACase, std::ostream* AStream) { *AStream << ACase.Case; }

// Index numbers and positions quoted from world-ports.csv; the names are the
// table's (port-names.csv renames PUSAN and CHENNAI (MADRAS)).
const TTypedCase kTypedCases[] = {
    // "(NSW)" names no country: dropped, the rest finds NEWCASTLE of Australia.
    {"StateGroupDropped", "Newcastle (NSW)", 53610, "NEWCASTLE", -32.916667, 151.783333},
    // Blanks around the name: no list entry begins with them.
    {"BlanksAround", " Rotterdam ", 31140, "ROTTERDAM", 51.9, 4.483333},
    {"DecimalPosition", "DEC:35.1 129.04", 0, "DEC:35.1 129.04", 35.1, 129.04},
    {"AccentedPolish", "Gdańsk", 28710, "GDANSK", 54.35, 18.666667},
    {"AccentedRomanian", "Constanța", 43560, "CONSTANTA", 44.166667, 28.65},
    // "(BE)" names a country that has no DUNKIRK: never France's or New York's.
    {"CountryWithoutThePort", "Dunkirk (BE)", -1, nullptr, 0, 0},
    {"CountryCode", "Busan (KR)", 60390, "BUSAN", 35.1, 129.033333},
    {"OldNameGroupDropped", "Chennai (Madras)", 49450, "CHENNAI", 13.1, 80.3},
    {"Unknown", "Atlantis", -1, nullptr, 0, 0},
};

class TypedPortCaseTest : public TypedPortsTest, public ::testing::WithParamInterface<TTypedCase> {
 protected:
  // The cell holds the case's port, or, for a name not found, APrevious
  // (empty: none) and the message named the typed text.
  void ExpectStored(const TtmrPortViewData& AStored, const char* APrevious, const char* AWhere) {
    const TTypedCase& c = GetParam();
    EXPECT_FALSE(AStored.GetName().contains(QLatin1Char('?'))) << AWhere;
    if (c.ID < 0) {
      EXPECT_EQ(AStored.GetName(), QString::fromLatin1(APrevious)) << AWhere;
      const QString message = QStringLiteral("Cannot find Port (%1)").arg(QString::fromUtf8(c.Typed).trimmed());
      EXPECT_EQ(loop.Shown.count(message), 1) << AWhere << ": " << loop.Shown.join(" | ").toStdString();
      loop.Shown.clear();
      return;
    }
    EXPECT_TRUE(loop.Shown.isEmpty()) << AWhere << ": " << loop.Shown.join(" | ").toStdString();
    loop.Shown.clear();
    EXPECT_EQ(AStored.FDataType,
              c.ID == 0 ? TtmePortViewDataType::tmePvdtCoordinate : TtmePortViewDataType::tmePvdtPort)
        << AWhere;
    EXPECT_STREQ(AStored.FDataValue.Name, c.Name) << AWhere;
    EXPECT_EQ(int(AStored.FDataValue.ID), c.ID) << AWhere;
    EXPECT_NEAR(AStored.FDataValue.Latitude, c.Latitude, 1e-6) << AWhere;
    EXPECT_NEAR(AStored.FDataValue.Longitude, c.Longitude, 1e-6) << AWhere;
  }
};

TEST_P(TypedPortCaseTest, TypedTextStoresThePortTheTableFinds) {
  const QString typed = QString::fromUtf8(GetParam().Typed);
  // The port rotation: an empty line, then a line holding SANTOS.
  EnterPort(kTypedPortsView, "PortName", 1, typed);
  ExpectStored(RotationPort(1), "", "empty port line");
  EnterPort(kTypedPortsView, "PortName", 2, QStringLiteral("Santos"));
  ASSERT_STREQ(RotationPort(2).FDataValue.Name, "SANTOS");
  EnterPort(kTypedPortsView, "PortName", 2, typed);
  ExpectStored(RotationPort(2), "SANTOS", "port line holding SANTOS");

  // The cargo list: an empty loading port, then the loading port over
  // SANTOS; and an empty discharging port of a row that loads SANTOS.
  EnterPort(kCargo, "LoadingPort", 0, typed);
  ExpectStored(CargoPort("LoadingPort", 0), "", "empty loading port");
  EnterPort(kCargo, "LoadingPort", 1, QStringLiteral("Santos"));
  ASSERT_STREQ(CargoPort("LoadingPort", 1).FDataValue.Name, "SANTOS");
  EnterPort(kCargo, "DischargingPort", 1, typed);
  ExpectStored(CargoPort("DischargingPort", 1), "", "empty discharging port");
  EnterPort(kCargo, "LoadingPort", 1, typed);
  ExpectStored(CargoPort("LoadingPort", 1), "SANTOS", "loading port holding SANTOS");
}

INSTANTIATE_TEST_SUITE_P(Typed, TypedPortCaseTest, ::testing::ValuesIn(kTypedCases),
                         [](const ::testing::TestParamInfo<TTypedCase>& AInfo) {
                           return std::string(AInfo.param.Case);
                         });

// The names the trade writes and the index's names of renamed ports, typed
// into a port line with Enter, with the list showing country codes and
// country names: the list's first entry where one begins with the text, else
// the table's look-up; either way the port of the case. An index name that
// equal harbours share ("Puerto Caldera") finds none.
TEST_F(TypedPortsTest, TradeAndIndexNamesInBothListSettings) {
  for (const bool fullCountry : {false, true}) {
    portTable.SetIsShowFullCountryName(fullCountry);
    const char* setting = fullCountry ? "country names" : "country codes";
    std::vector<ptdtest::TTradeNameCase> cases(std::begin(ptdtest::kTradeNameCases),
                                               std::end(ptdtest::kTradeNameCases));
    cases.insert(cases.end(), std::begin(ptdtest::kSharedBaseCases), std::end(ptdtest::kSharedBaseCases));
    {
      for (const ptdtest::TTradeNameCase& c : cases) {
        EnterPort(kTypedPortsView, "PortName", 1, QString::fromUtf8(c.Typed));
        const TtmrPortViewData stored = RotationPort(1);
        EXPECT_TRUE(loop.Shown.isEmpty()) << c.Case << ", " << setting << ": " << loop.Shown.join(" | ").toStdString();
        loop.Shown.clear();
        EXPECT_EQ(stored.FDataType, TtmePortViewDataType::tmePvdtPort) << c.Case << ", " << setting;
        EXPECT_EQ(int(stored.FDataValue.ID), c.ID) << c.Case << ", " << setting;
        EXPECT_STREQ(stored.FDataValue.Name, c.Name) << c.Case << ", " << setting;
        EXPECT_STREQ(stored.FDataValue.CountryCode2, c.Code) << c.Case << ", " << setting;
        EXPECT_NEAR(stored.FDataValue.Latitude, c.Latitude, 1e-6) << c.Case << ", " << setting;
        EXPECT_NEAR(stored.FDataValue.Longitude, c.Longitude, 1e-6) << c.Case << ", " << setting;
      }
    }
    // An index name that equal harbours share names no port: the box says so
    // and the line keeps the port it held.
    for (const char* typed : ptdtest::kSharedIndexNames) {
      const TtmrPortViewData before = RotationPort(1);
      ASSERT_NE(int(before.FDataValue.ID), 0) << setting;
      EnterPort(kTypedPortsView, "PortName", 1, QString::fromLatin1(typed));
      EXPECT_EQ(loop.Shown, QStringList{QStringLiteral("Cannot find Port (%1)").arg(QLatin1String(typed))})
          << typed << ", " << setting;
      loop.Shown.clear();
      EXPECT_EQ(int(RotationPort(1).FDataValue.ID), int(before.FDataValue.ID)) << typed << ", " << setting;
      EXPECT_STREQ(RotationPort(1).FDataValue.Name, before.FDataValue.Name) << typed << ", " << setting;
    }
  }
}

// The names that several records share, taken from the generated table: each
// base name with the record that bears it bare and its namesakes ("LAGOS" with
// "LAGOS (GR)" and "LAGOS (PT)", "SYDNEY" with "SYDNEY (NS)").
struct TSharedName {
  const _PTD_PORT* Bare = nullptr;
  QList<const _PTD_PORT*> Namesakes;
};

QMap<QString, TSharedName> SharedNames(const TmvPTDFile& AFile) {
  QMap<QString, TSharedName> names;
  for (int i = 0; i < AFile.RecordCount(); ++i) {
    const _PTD_PORT* port = AFile.GetRecord(i);
    const QString name = QString::fromLatin1(port->Name).trimmed();
    const QString base = mvPTDNames::BaseName(name);
    if (base == name) {
      names[base].Bare = port;
    } else {
      names[base].Namesakes << port;
    }
  }
  for (auto it = names.begin(); it != names.end();) {
    it = it->Bare && !it->Namesakes.isEmpty() ? std::next(it) : names.erase(it);
  }
  return names;
}

TEST_F(TypedPortsTest, ASharedNameGivesThePortThatBearsItBare) {
  const QMap<QString, TSharedName> shared = SharedNames(portFile);
  // LAGOS of Nigeria, Greece and Portugal among them (world-ports.csv).
  ASSERT_TRUE(shared.contains("LAGOS"));
  EXPECT_EQ(int(shared["LAGOS"].Bare->ID), 46130);
  EXPECT_EQ(shared["LAGOS"].Namesakes.size(), 2);
  ASSERT_GE(shared.size(), 21);

  TtmcxListBoxforPortList list;
  list.SetPTD(&portTable);
  for (const bool fullCountry : {false, true}) {
    portTable.SetIsShowFullCountryName(fullCountry);
    const char* setting = fullCountry ? "country names" : "country codes";
    for (auto it = shared.cbegin(); it != shared.cend(); ++it) {
      const QString base = it.key();
      // The list's first entry for the base name, and Enter in a port line.
      ASSERT_TRUE(list.FillPortList(base)) << qPrintable(base);
      EXPECT_EQ(list.EntryPort(0), it->Bare) << qPrintable(base) << ", " << setting;
      EnterPort(kTypedPortsView, "PortName", 1, base.toLower(), false);
      EXPECT_EQ(int(RotationPort(1).FDataValue.ID), int(it->Bare->ID)) << qPrintable(base) << ", " << setting;
      // Every namesake by its own list text.
      for (const _PTD_PORT* namesake : it->Namesakes) {
        const QString text = portFile.GetListPortName(*namesake);
        ASSERT_TRUE(list.FillPortList(text)) << qPrintable(text);
        EXPECT_EQ(list.EntryPort(0), namesake) << qPrintable(text);
      }
    }
  }

  // A workbook holds a port as its name, position and zone; loading resolves
  // the stored port against the table again, which finds each namesake itself.
  for (const TSharedName& name : shared) {
    for (const _PTD_PORT* namesake : name.Namesakes) {
      const _PTD_PORT loaded = portService.GetPort(ptd.PortItemFromPort(*namesake));
      EXPECT_EQ(int(loaded.ID), int(namesake->ID)) << namesake->Name;
    }
  }
}

}  // namespace
}  // namespace tmworkbooktest
