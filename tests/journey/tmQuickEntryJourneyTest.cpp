// A quick typist on an empty sheet: a new vessel's name typed into the MV cell
// and Enter, then at once a click on another cell, a figure and Enter, all
// queued as the keyboard and mouse send them while the program is still busy
// taking the name, without waiting for the program to take each one. The
// question whether to keep the new vessel comes as soon as the name is taken;
// none of what was queued behind the name answers it: the click and the
// figure wait until it has been answered and then reach the cell the user
// chose, and afterwards the keyboard focus is where the user's last Enter left
// it.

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

    // The program asks at once; the click and the figure wait for the answer.
    ASSERT_TRUE(d.WaitForModal("Do you want to save New Vessel Information?"))
        << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    d.Settle();
    EXPECT_EQ(d.SheetTexts().value(c.Cell, "<no cell>"), c.ShowsBefore);
    ASSERT_TRUE(d.Click("No"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    const QMap<QString, QString> texts = d.SheetTexts();
    EXPECT_EQ(texts.value("VesselParticularView#0 row 0 MV", "<no cell>"), "Ocean Star");
    EXPECT_EQ(texts.value(c.Cell, "<no cell>"), c.Shows);
    EXPECT_TRUE(d.Eventually([&] { return d.FocusedCell() == QLatin1String(c.FocusAfter); }, 5000))
        << d.FocusedCell().toStdString();
    // No second question.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_TRUE(d.ModalTitle().isEmpty()) << d.ModalText().toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

INSTANTIATE_TEST_SUITE_P(Figures, QuickEntryJourney, ::testing::ValuesIn(kQuickCases),
                         [](const ::testing::TestParamInfo<TQuickCase>& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace
}  // namespace tmjourney
