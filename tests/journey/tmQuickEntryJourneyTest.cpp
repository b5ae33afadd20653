// A quick typist on an empty sheet: a new vessel's name typed into the MV cell
// and Enter, then at once a click on another cell, a figure and Enter, all
// queued as the keyboard and mouse send them while the program is still busy
// taking the name, without waiting for the program to take each one. No
// question comes while the user types: the click and the figure reach the
// cell the user chose, and the keyboard focus is where the user's last Enter
// left it. The question whether to keep the new vessel comes when the
// workbook is closed, naming the sheet and the vessel, once.

#include "tmJourneyFixture.h"

#include <functional>

namespace tmjourney {
namespace {

struct TQuickCase {
  const char* Name;
  // The click on the cell and the figure typed there, with Enter.
  std::function<void(TDriver&)> Figure;
  // The cell that keeps the figure, as SheetTexts keys it, and what it shows.
  const char* Cell;
  const char* Shows;
  // What the cell shows on the empty sheet, and still while the question is up.
  const char* ShowsBefore;
  // Where the focus is after the question was answered: the cell Enter moved to.
  const char* FocusAfter;
};

void PrintTo(const TQuickCase& ACase, std::ostream* AStream) { *AStream << ACase.Name; }

const TQuickCase kQuickCases[] = {
    {"DWT",
     [](TDriver& d) {
       d.ClickCell({"VesselParticularView", "DWT", 0});
       d.Type("50000");
       d.Key(Qt::Key_Return);
     },
     "VesselParticularView#0 row 0 DWT", "50,000", "", "VesselParticularView#0 row 0 Draft"},
    // The result's first grid: Hire / Day above H/Add Comm.
    {"HirePerDay", [](TDriver& d) { d.EnterRow("Hire / Day", "50000"); }, "ResultParticularPanel#2 row 0 Value",
     "50,000.000", "0.000", "ResultParticularPanel#2 row 1 Value"},
};

class QuickEntryJourney : public JourneyTest, public ::testing::WithParamInterface<TQuickCase> {};

TEST_P(QuickEntryJourney, AFigureTypedRightAfterANewVesselNameIsKept) {
  const TQuickCase& c = GetParam();
  ReturningUser();
  Run([&c](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.ActivateWorkbook(d.WorkbookTitle().left(4)));
    ASSERT_TRUE(d.Eventually([&] { return d.FocusedCell() == "VesselParticularView#0 row 0 MV"; }))
        << d.FocusedCell().toStdString();

    // About a tenth of a second between two keys or a key and a click, given
    // while the program is busy from the name's Enter on: all of it waits, in
    // order, in the window system's queue.
    d.WaitsForInput = false;
    d.KeyPause = 100;
    d.Type("Ocean Star");
    {
      TBusyProgram busy;
      d.Key(Qt::Key_Return);
      c.Figure(d);
      ASSERT_TRUE(busy.Stop()) << "the program could be held busy for only " << busy.HeldMs() << " ms";
    }
    d.WaitsForInput = true;

    // No question while the user types: the figure is in its cell.
    EXPECT_TRUE(d.Eventually([&] { return d.SheetTexts().value(c.Cell, "<no cell>") == QLatin1String(c.Shows); }, 5000))
        << d.SheetTexts().value(c.Cell, "<no cell>").toStdString();
    const QMap<QString, QString> texts = d.SheetTexts();
    EXPECT_EQ(texts.value("VesselParticularView#0 row 0 MV", "<no cell>"), "Ocean Star");
    EXPECT_TRUE(d.Eventually([&] { return d.FocusedCell() == QLatin1String(c.FocusAfter); }, 5000))
        << d.FocusedCell().toStdString();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_TRUE(d.ModalTitle().isEmpty()) << d.ModalText().toStdString();

    // Closing the workbook asks about the vessel first, naming it and its
    // sheet; No, and then Cancel on the save question keeps the window.
    ASSERT_TRUE(d.Menu("File", "Close Workbook"));
    ASSERT_TRUE(d.WaitForModal("Do you want to save New Vessel Information?"))
        << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    EXPECT_TRUE(d.ModalText().contains("Vessel: Ocean Star")) << d.ModalText().toStdString();
    EXPECT_TRUE(d.ModalText().contains("Sheet: ")) << d.ModalText().toStdString();
    ASSERT_TRUE(d.Click("No"));
    ASSERT_TRUE(d.WaitForModal("Do you want to save changed data?")) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    EXPECT_FALSE(d.ModalText().contains("New Vessel")) << d.ModalText().toStdString();
    ASSERT_TRUE(d.Click("Cancel"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    // Answered: the next close asks only whether to save the workbook.
    ASSERT_TRUE(d.Menu("File", "Close Workbook"));
    ASSERT_TRUE(d.WaitForModal("Do you want to save changed data?")) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    EXPECT_FALSE(d.ModalText().contains("New Vessel")) << d.ModalText().toStdString();
    ASSERT_TRUE(d.Click("Cancel"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    EXPECT_EQ(d.WorkbookWindowCount(), 1);
  });
  EXPECT_FALSE(ProgramEnded());
}

INSTANTIATE_TEST_SUITE_P(Figures, QuickEntryJourney, ::testing::ValuesIn(kQuickCases),
                         [](const ::testing::TestParamInfo<TQuickCase>& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace
}  // namespace tmjourney
