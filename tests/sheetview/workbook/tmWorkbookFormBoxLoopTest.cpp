// Every box and dialog that a cell's key, commit or text change, or a save
// after it, can lead to,
// shown with a nested event loop of its own as the program shows it, and
// answered from inside that loop after the posted refreshes have run: the
// window's grids, their editors and rows must survive, and typing goes on
// afterwards. A freed editor or row shows here as a crash under the sanitizers.

#include "tmWorkbookFormKeysFixture.h"

#include <QElapsedTimer>

namespace tmworkbooktest {
namespace {

constexpr char kVessel[] = "VesselParticularView";
constexpr char kCargo[] = "CargoView";
constexpr char kBoxLoopPortsView[] = "PortRotationView";

struct TBoxCase {
  const char* Name;
  // Before the keys: what makes the box come (a pending exchange, an open
  // simulator, a failing change, a port in a row).
  std::function<void(WorkbookFormKeysTest&)> Setup;
  // The user's keys.
  std::function<void(WorkbookFormKeysTest&)> Keys;
  const char* Box;     // a part of the box's text or title
  const char* Answer;  // the caption of the button pressed
  // What the answer left.
  std::function<void(WorkbookFormKeysTest&)> Check;
};

void PrintTo(const TBoxCase& ACase, std::ostream* AStream) { *AStream << ACase.Name; }

class WorkbookFormBoxLoopCase : public WorkbookFormKeysTest,
                                public ::testing::WithParamInterface<TBoxCase> {
 public:
  // Friends of the fixture's protected parts, for the table's steps.
  using WorkbookFormKeysTest::CellText;
  using WorkbookFormKeysTest::ClickCell;
  using WorkbookFormKeysTest::ClickCellNow;
  using WorkbookFormKeysTest::Key;
  using WorkbookFormKeysTest::Settle;
  using WorkbookFormKeysTest::Type;
  using WorkbookFormKeysTest::factory;
  using WorkbookFormKeysTest::form;
  using WorkbookFormKeysTest::loop;
  using WorkbookFormKeysTest::mainForm;
  using WorkbookFormKeysTest::opener;
  using WorkbookFormKeysTest::simulator;
  using WorkbookFormKeysTest::vm;
};

void PendingExchange(WorkbookFormKeysTest& t) {
  auto& c = static_cast<WorkbookFormBoxLoopCase&>(t);
  c.mainForm.SetRDMLTarget(c.form, c.vm->GetSheetViewSet().ItemUID.GetItemUID());
}

void OpenSimulator(WorkbookFormKeysTest& t) {
  auto& c = static_cast<WorkbookFormBoxLoopCase&>(t);
  c.simulator = std::make_unique<CloseCountingWindow>();
  c.form->SetBunkerSimulatorWindow(c.simulator.get());
}

void FailingChanges(WorkbookFormKeysTest& t) {
  static_cast<WorkbookFormBoxLoopCase&>(t).factory.AfterChange = [] {
    GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError,
                         QStringLiteral("The sheet could not be calculated."));
  };
}

// A text typed into a cell, then a key (none: Qt::Key_unknown). In a port cell,
// Enter takes the list's first entry.
std::function<void(WorkbookFormKeysTest&)> TypeInCell(const char* ASection, const char* AColumn, int ARow,
                                                         const char* AText, Qt::Key AKey = Qt::Key_Return) {
  return [=](WorkbookFormKeysTest& t) {
    auto& c = static_cast<WorkbookFormBoxLoopCase&>(t);
    c.ClickCell(QString::fromLatin1(ASection), QString::fromLatin1(AColumn), ARow);
    c.Type(QString::fromLatin1(AText));
    if (AKey != Qt::Key_unknown) c.Key(AKey);
  };
}

std::function<void(WorkbookFormKeysTest&)> ExpectCell(const char* ASection, const char* AColumn, int ARow,
                                                         const char* AText) {
  return [=](WorkbookFormKeysTest& t) {
    EXPECT_EQ(static_cast<WorkbookFormBoxLoopCase&>(t).CellText(QString::fromLatin1(ASection), QString::fromLatin1(AColumn), ARow),
              AText)
        << AColumn;
  };
}

// A new vessel's name with Enter, and at once a click on DWT and a figure
// there: no question comes while the user types; the click and the figure
// reach their cell. Ctrl+S then asks whether to keep the vessel, before the
// workbook is saved.
std::function<void(WorkbookFormKeysTest&)> NameThenDWTThenSave(const char* AName) {
  return [=](WorkbookFormKeysTest& t) {
    TypeInCell(kVessel, "MV", 0, AName)(t);
    auto& c = static_cast<WorkbookFormBoxLoopCase&>(t);
    c.ClickCellNow(QString::fromLatin1(kVessel), QStringLiteral("DWT"), 0);
    c.Type(QStringLiteral("50000"));
    c.Key(Qt::Key_Return);
    c.Settle();
    EXPECT_TRUE(c.loop.Shown.isEmpty()) << c.loop.Shown.join('|').toStdString();
    QTest::keyClick(c.form.data(), Qt::Key_S, Qt::ControlModifier);
  };
}

// The vessel detail editor opened for the new vessel (Yes) or not (No).
std::function<void(WorkbookFormKeysTest&)> ExpectNewVessel(const char* AName, bool AIsDetailOpened) {
  return [=](WorkbookFormKeysTest& t) {
    auto& c = static_cast<WorkbookFormBoxLoopCase&>(t);
    ExpectCell(kVessel, "MV", 0, AName)(t);
    ExpectCell(kVessel, "DWT", 0, "50,000")(t);
    const QString detail = QString::number(int(TtmeWorkbookTool::VesselDetail));
    EXPECT_EQ(c.opener.Log.Created.count(detail), AIsDetailOpened ? 1 : 0) << c.opener.Log.Created.join(',').toStdString();
    if (AIsDetailOpened) {
      EXPECT_TRUE(c.opener.Log.LastArgs.IsFixedName);
    }
  };
}

void DetailEditorAnswersOK(WorkbookFormKeysTest& t) {
  static_cast<WorkbookFormBoxLoopCase&>(t).opener.Results[TtmeWorkbookTool::VesselDetail] = 1;
}

const TBoxCase kBoxCases[] = {
    {"NewVesselYes", DetailEditorAnswersOK, NameThenDWTThenSave("Ocean Star"), "save New Vessel", "Yes",
     ExpectNewVessel("Ocean Star", true)},
    {"NewVesselNo", DetailEditorAnswersOK, NameThenDWTThenSave("Sea Breeze"), "save New Vessel", "No",
     ExpectNewVessel("Sea Breeze", false)},
    {"CargoPortWhileTheChangePortQuestionShowsYes", PendingExchange, TypeInCell(kCargo, "LoadingPort", 0, "ROT"),
     "Do you really want to change port?", "Yes", ExpectCell(kCargo, "LoadingPort", 0, "ROTTERDAM (NL)")},
    {"CargoPortWhileTheChangePortQuestionShowsNo", PendingExchange, TypeInCell(kCargo, "LoadingPort", 0, "ROT"),
     "Do you really want to change port?", "No", ExpectCell(kCargo, "LoadingPort", 0, "")},
    {"CargoPortWhileAnErrorBoxShows", FailingChanges, TypeInCell(kCargo, "LoadingPort", 0, "ROT"), "could not be calculated", "Ok",
     nullptr},
    {"RotationPortWhileTheChangePortQuestionShows", OpenSimulator, TypeInCell(kBoxLoopPortsView, "PortName", 0, "SIN"),
     "Do you really want to change port?", "Yes",
     [](WorkbookFormKeysTest& t) {
       auto& c = static_cast<WorkbookFormBoxLoopCase&>(t);
       EXPECT_EQ(c.simulator->Closes, 1);
       EXPECT_EQ(c.CellText(QString::fromLatin1(kBoxLoopPortsView), QStringLiteral("PortName"), 0), "SINGAPORE (SG)");
     }},
    {"RotationPortWhileAnErrorBoxShows", FailingChanges, TypeInCell(kBoxLoopPortsView, "PortName", 0, "BUS"), "could not be calculated",
     "Ok", nullptr},
    {"CargoFigureWhoseCommitFails", FailingChanges, TypeInCell(kCargo, "Quantity", 0, "5000"),
     "could not be calculated", "Ok", nullptr},
    {"DigitInACargoPortOpensThePositionEditor", nullptr, TypeInCell(kCargo, "LoadingPort", 0, "3", Qt::Key_unknown),
     "Coordinates", "Cancel", ExpectCell(kCargo, "LoadingPort", 0, "")},
    {"DigitInARotationPortOpensThePositionEditor", nullptr, TypeInCell(kBoxLoopPortsView, "PortName", 0, "5", Qt::Key_unknown),
     "Coordinates", "Cancel", ExpectCell(kBoxLoopPortsView, "PortName", 0, "")},
    {"SecaOptionsOfARowTheRefreshRebuilds",
     [](WorkbookFormKeysTest& t) {
       auto& c = static_cast<WorkbookFormBoxLoopCase&>(t);
       TypeInCell(kBoxLoopPortsView, "PortName", 0, "SIN")(t);
       c.Settle();
       // The sheet is refreshed while the dialog shows: the rows are built again.
       c.loop.WhileShown = [&c] {
         c.vm->Refresh(false);
         QCoreApplication::processEvents();
       };
     },
     [](WorkbookFormKeysTest& t) {
       auto& c = static_cast<WorkbookFormBoxLoopCase&>(t);
       c.ClickCell(QString::fromLatin1(kBoxLoopPortsView), QStringLiteral("SecaPort"), 0);
     },
     "(S)ECA Options", "OK", nullptr},
    {"UndoWhileTheSimulatorGoesAway",
     [](WorkbookFormKeysTest& t) {
       auto& c = static_cast<WorkbookFormBoxLoopCase&>(t);
       TypeInCell(kVessel, "DWT", 0, "82000")(t);
       c.Settle();
       OpenSimulator(t);
       // The simulator window closes by itself while the question shows.
       c.loop.WhileShown = [&c] { c.simulator.reset(); };
     },
     [](WorkbookFormKeysTest& t) {
       QTest::keyClick(static_cast<WorkbookFormBoxLoopCase&>(t).form.data(), Qt::Key_Z, Qt::ControlModifier);
     },
     "want to undo", "Yes", ExpectCell(kVessel, "DWT", 0, "")},
};

TEST_P(WorkbookFormBoxLoopCase, TheBoxRunsItsLoopAndTypingGoesOnAfterwards) {
  const TBoxCase& c = GetParam();
  if (c.Setup) c.Setup(*this);
  loop.Shown.clear();
  loop.Answer = QString::fromLatin1(c.Answer);
  c.Keys(*this);
  Settle();
  // A box that comes on a later turn than the keys has come by now.
  QElapsedTimer waited;
  waited.start();
  while (loop.Shown.isEmpty() && !form.isNull() && waited.elapsed() < 15000) QTest::qWait(50);
  Settle();
  ASSERT_FALSE(form.isNull());
  ASSERT_FALSE(loop.Shown.isEmpty()) << "no box came";
  EXPECT_TRUE(loop.Shown.join('|').contains(QString::fromLatin1(c.Box))) << loop.Shown.join('|').toStdString();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  if (c.Check) c.Check(*this);
  // Typing goes on in another grid; the editors the boxes let go are freed.
  loop.WhileShown = nullptr;
  factory.AfterChange = nullptr;
  TypeInCell(kVessel, "Draft", 0, "12.5")(*this);
  Settle();
  EXPECT_EQ(CellText(QString::fromLatin1(kVessel), QStringLiteral("Draft"), 0), "12.50");
  EXPECT_EQ(KeptEditors(), 0);
}

INSTANTIATE_TEST_SUITE_P(EditorBoxes, WorkbookFormBoxLoopCase, ::testing::ValuesIn(kBoxCases),
                         [](const ::testing::TestParamInfo<TBoxCase>& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace
}  // namespace tmworkbooktest
