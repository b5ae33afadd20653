// The hire typed into the result section of a new workbook, as a user does:
// Hire / Day 15,000 and Enter, which goes on to H/Add Comm.; there a figure
// and Enter commit it and the cell stays, so the next figure typed and Enter
// replace it. Once at the typist's own pace, once queued as a quick typist's
// keys are.

#include "tmJourneyFixture.h"

namespace tmjourney {
namespace {

using HireEntryJourney = JourneyTest;

TEST_F(HireEntryJourney, EachFigureTypedIntoHireAddCommReplacesTheOneBefore) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    // What the sheet shows once it has taken the figure (it may show it a
    // moment after the key, on a busy machine), waited for, not typed again.
    const auto shows = [&d](const char* ALabel, const char* AText) {
      return d.Eventually([&] { return d.RowText(QString::fromLatin1(ALabel)) == QLatin1String(AText); });
    };
    ASSERT_TRUE(d.EnterRow("Hire / Day", "15000"));
    EXPECT_TRUE(shows("Hire / Day", "15,000.000")) << d.RowText("Hire / Day").toStdString();
    const QString addComm = QStringLiteral("ResultParticularPanel#2 row 1 Value");
    ASSERT_TRUE(d.Eventually([&] { return d.FocusedCell() == addComm; })) << d.FocusedCell().toStdString();
    // Net Hire = 15,000 x (1 - commission): 3 % gives 14,550, 4 % 14,400,
    // 5 % 14,250 and 6 % 14,100.
    struct TStep {
      const char* Typed;
      const char* AddComm;
      const char* NetHire;
    };
    const TStep paced[] = {{"3", "3.000 %", "14,550.000"}, {"4", "4.000 %", "14,400.000"}};
    for (const TStep& step : paced) {
      SCOPED_TRACE(step.Typed);
      d.Type(QString::fromLatin1(step.Typed));
      d.Key(Qt::Key_Return);
      EXPECT_TRUE(shows("H/Add Comm.", step.AddComm)) << d.RowText("H/Add Comm.").toStdString();
      EXPECT_TRUE(shows("Net Hire", step.NetHire)) << d.RowText("Net Hire").toStdString();
      EXPECT_EQ(d.FocusedCell(), addComm);
    }
    // "5" Enter "6" Enter without waiting for the program between the keys.
    d.WaitsForInput = false;
    d.KeyPause = 60;
    d.Type("5");
    d.Key(Qt::Key_Return);
    d.Type("6");
    d.Key(Qt::Key_Return);
    d.WaitsForInput = true;
    d.Settle();
    EXPECT_TRUE(shows("H/Add Comm.", "6.000 %")) << d.RowText("H/Add Comm.").toStdString();
    EXPECT_TRUE(shows("Net Hire", "14,100.000")) << d.RowText("Net Hire").toStdString();
    EXPECT_EQ(d.RowText("Hire / Day"), "15,000.000");
    EXPECT_EQ(d.FocusedCell(), addComm);
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
