// A saved workbook of several sheets previewed and printed as a user does it: the
// active sheet's preview in portrait and in landscape, and the workbook print
// over the sheet chooser, each opened and closed with Esc. The workbook stays
// as it was saved: the status bar shows no "Modified", the figures of the
// sheet are the same (the same sheet is active), and closing the workbook
// asks nothing.

#include "tmJourneyFixture.h"

#include <functional>

namespace tmjourney {
namespace {

using SavedPreviewJourney = JourneyTest;

// How a user starts one of the three previews.
struct SavedPreviewCase {
  QString Name;
  std::function<bool(TDriver&)> Open;
  bool Chooser;  // the sheet chooser comes first
};

TEST_F(SavedPreviewJourney, PreviewsLeaveASavedWorkbookUnchanged) {
  const SavedPreviewCase cases[] = {
      {"portrait", [](TDriver& d) { return d.Menu({"File", "Print Preview", "Print Preview (Portrait)"}); }, false},
      {"landscape", [](TDriver& d) { return d.Menu({"File", "Print Preview", "Print Preview (Landscape)"}); }, false},
      {"workbook", [](TDriver& d) { return d.ShortcutBar("Print", "Print Multi Sheets (Portrait)"); }, true},
  };
  ReturningUser();
  Run([&](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    // A new workbook has several sheets: the workbook print runs over all of
    // them and comes back to this one.
    ASSERT_GT(d.SheetTabCount(), 1);
    ASSERT_TRUE(EnterOneCargoVoyage(d));
    ASSERT_TRUE(d.EnterCell({"VesselParticularView", "DWT", 0}, "82000"));
    ASSERT_EQ(d.StatusPanelText(1), "Modified");

    d.Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(d.WaitForModal("Save As")) << d.ModalBox().toStdString();
    d.Key(Qt::Key_A, Qt::ControlModifier);
    d.Type("Voyage P");
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal(60000)) << d.ModalBox().toStdString();
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookTitle().startsWith("Voyage P"); })) << d.WorkbookTitle().toStdString();
    ASSERT_TRUE(d.Eventually([&] { return d.StatusPanelText(1).isEmpty(); })) << d.StatusPanelText(1).toStdString();
    const QMap<QString, QString> saved = d.SheetTexts();
    ASSERT_EQ(saved.value("VesselParticularView#0 row 0 DWT"), "82,000");
    ASSERT_EQ(saved.value("CargoView#0 row 0 Quantity"), "10,000.000");

    for (const SavedPreviewCase& c : cases) {
      SCOPED_TRACE(c.Name.toStdString());
      // Once: the window takes the command also in the moment after a dialog closed.
      const QString first = c.Chooser ? "Print Multi Sheets - " : "Preview - ";
      ASSERT_TRUE(c.Open(d));
      ASSERT_TRUE(d.WaitForModal(first, 60000)) << d.ModalBox().toStdString();
      if (c.Chooser) {
        ASSERT_TRUE(d.Click("Print"));
        ASSERT_TRUE(d.WaitForModal("Preview - ", 60000)) << d.ModalBox().toStdString();
      }
      ASSERT_TRUE(d.WaitForModal("Preview - Voyage P", 60000)) << d.ModalBox().toStdString();
      d.Key(Qt::Key_Escape);
      ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
      d.Settle();
      EXPECT_EQ(d.StatusPanelText(1), "");
      EXPECT_EQ(d.SheetTexts(), saved);
    }

    // Nothing to save: the workbook closes without a question.
    // A second window first, so that the program goes on after the close.
    ASSERT_TRUE(d.Menu({"File", "New", "Workbook"}));
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookWindowCount() == 2; })) << d.ModalBox().toStdString();
    ASSERT_TRUE(d.ActivateWorkbook("Voyage P"));
    ASSERT_TRUE(d.Menu("File", "Close Workbook"));
    EXPECT_TRUE(d.Eventually([&] { return d.WorkbookWindowCount() == 1; }, 5000)) << d.ModalBox().toStdString();
    EXPECT_TRUE(d.ModalTitle().isEmpty()) << d.ModalBox().toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
