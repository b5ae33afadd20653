// The estimation analyzer as a user meets it in the workbook window: opened
// from the Tools menu on a sheet with one cargo, its Freight table around the
// sheet's own freight, its print preview, the Hire tab, and Close leaving the
// sheet as it was.

#include "tmJourneyFixture.h"

namespace tmjourney {
namespace {

using AnalyzerJourney = JourneyTest;

TEST_F(AnalyzerJourney, TheAnalyzerShowsTheSheetsFreightInItsBaseRowAndChangesNothing) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    // One cargo of 10,000 t at 20 over a voyage of ten idle days.
    ASSERT_TRUE(EnterOneCargoVoyage(d));
    const QString profit = d.RowText("PROFIT");
    const QString title = d.WorkbookTitle();

    ASSERT_TRUE(d.Menu("Tools", "Estimation Analyzer"));
    ASSERT_TRUE(d.WaitForModal("Estimation Analyzer")) << d.WindowTitles().join('|').toStdString();
    EXPECT_EQ(d.ModalTabs(), (QStringList{"Freight", "Hire", "Quantity", "Interactive"}));
    EXPECT_EQ(d.ModalCurrentTab(), "Freight");
    // Row 8 of 15 holds the sheet: freight 20 on 10,000 t; the rows above step
    // down by 0.25 (20 - 7 x 0.25 = 18.25).
    // The row under the pointer is the grid's current row; its mark is not part of the figures.
    QStringList rows = d.ViewRows("cxgGrid");
    for (QString& row : rows) {
      if (row.startsWith(QStringLiteral("> "))) row.remove(0, 2);
    }
    ASSERT_EQ(rows.size(), 15);
    EXPECT_TRUE(rows[7].startsWith(QStringLiteral("20.000 | 10,000.000 | 200,000.000"))) << rows[7].toStdString();
    EXPECT_TRUE(rows[0].contains(QStringLiteral("18.250 | 10,000.000"))) << rows[0].toStdString();

    // The print button previews the analysis print; closing it comes back here.
    ASSERT_TRUE(d.ClickField("cxbPrint"));
    ASSERT_TRUE(d.WaitForModal("Print Preview", 60000)) << d.ModalTitle().toStdString();
    ASSERT_TRUE(d.Click("Close Print Preview"));
    ASSERT_TRUE(d.WaitForModal("Estimation Analyzer")) << d.ModalTitle().toStdString();

    ASSERT_TRUE(d.ClickTab("Hire"));
    EXPECT_TRUE(d.Eventually([&] { return d.ModalCurrentTab() == "Hire"; }));
    EXPECT_EQ(d.ViewRows("cxgGrid").size(), 15);

    ASSERT_TRUE(d.Click("Close"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    EXPECT_EQ(d.CellText({"CargoView", "Freight", 0}), "20.000");
    EXPECT_EQ(d.RowText("PROFIT"), profit);
    // Nothing changed: the title carries no change mark.
    EXPECT_EQ(d.WorkbookTitle(), title);
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
