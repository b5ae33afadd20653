// The print preview of the active sheet from the File menu, in both layouts:
// the window names the workbook, Page Down and Page Up turn the pages, "Close"
// and Esc close it, and previewing leaves the workbook's "Modified" state as
// it was. And a new workbook with a sheet added, printed from the short-cut bar
// through the sheet chooser: "Print" previews every sheet, "Cancel" nothing.

#include "tmJourneyFixture.h"

#include "print/preview/PrintPreview.h"

#include <QApplication>
#include <QListWidget>

namespace tmjourney {
namespace {

using PrintPreviewJourney = JourneyTest;

struct PreviewState {
  int Pages = -1;
  int Current = -1;
  bool Landscape = false;
  QStringList Outline;
};

// Read on the GUI thread from the preview window that is up.
PreviewState ReadPreview() {
  return OnGui([] {
    PreviewState state;
    auto* form = qobject_cast<TtmPrintPreviewForm*>(QApplication::activeModalWidget());
    if (!form) return state;
    const TtmPrintPreviewFrame& frame = form->View().Frame();
    state.Pages = frame.PageCount();
    state.Current = frame.CurrentPage();
    state.Landscape = !frame.Pages().empty() && frame.Pages().front().IsLandscape();
    for (int i = 0; i < frame.Outline()->count(); ++i) state.Outline << frame.Outline()->item(i)->text();
    return state;
  });
}

TEST_F(PrintPreviewJourney, TheActiveSheetPreviewedInBothLayoutsTurnsItsPagesAndCloses) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.EnterCell({"VesselParticularView", "DWT", 0}, "82000"));
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "Singapore"));
    const QString modified = d.StatusPanelText(1);

    ASSERT_TRUE(d.Menu({"File", "Print Preview", "Print Preview (Portrait)"}));
    ASSERT_TRUE(d.WaitForModal("Preview - ", 60000)) << d.ModalTitle().toStdString();
    EXPECT_TRUE(d.ModalTitle().startsWith("Preview - Work")) << d.ModalTitle().toStdString();
    PreviewState state = ReadPreview();
    ASSERT_GE(state.Pages, 1);
    EXPECT_EQ(state.Current, 1);
    EXPECT_FALSE(state.Landscape);
    d.Key(Qt::Key_PageUp);
    EXPECT_EQ(ReadPreview().Current, 1);
    if (state.Pages > 1) {
      d.Key(Qt::Key_PageDown);
      EXPECT_TRUE(d.Eventually([&] { return ReadPreview().Current == 2; }));
    }
    ASSERT_TRUE(d.Click("Close"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();

    ASSERT_TRUE(d.Menu({"File", "Print Preview", "Print Preview (Landscape)"}));
    ASSERT_TRUE(d.WaitForModal("Preview - ", 60000)) << d.ModalTitle().toStdString();
    state = ReadPreview();
    ASSERT_GE(state.Pages, 1);
    EXPECT_TRUE(state.Landscape);
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    EXPECT_EQ(d.StatusPanelText(1), modified);
  });
  EXPECT_FALSE(ProgramEnded());
}

TEST_F(PrintPreviewJourney, TwoSheetsChosenFromTheShortcutBarArePreviewedTogether) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.Menu({"File", "New", "Sheet"}));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    const QString modified = d.StatusPanelText(1);

    // Cancelled: no preview.
    ASSERT_TRUE(d.ShortcutBar("Print", "Print Multi Sheets (Landscape)"));
    ASSERT_TRUE(d.WaitForModal("Print Multi Sheets - ")) << d.ModalTitle().toStdString();
    EXPECT_TRUE(d.ModalTitle().startsWith("Print Multi Sheets - Work")) << d.ModalTitle().toStdString();
    ASSERT_TRUE(d.Click("Cancel"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();

    // Both sheets checked: both in one preview, in the landscape layout. Asked
    // once: the window takes the command also in the moment after a dialog closed.
    ASSERT_TRUE(d.ShortcutBar("Print", "Print Multi Sheets (Landscape)"));
    ASSERT_TRUE(d.WaitForModal("Print Multi Sheets - ")) << d.ModalTitle().toStdString();
    ASSERT_TRUE(d.Click("Print"));
    ASSERT_TRUE(d.WaitForModal("Preview - ", 60000)) << d.ModalTitle().toStdString();
    PreviewState state = ReadPreview();
    // Every sheet (the new workbook's and the added one), each once, in tab order.
    EXPECT_GE(state.Outline.size(), 2) << state.Outline.join('|').toStdString();
    EXPECT_EQ(state.Outline.last(), "voyage" + QString::number(state.Outline.size()));
    EXPECT_EQ(state.Outline.removeDuplicates(), 0);
    EXPECT_GE(state.Pages, state.Outline.size());
    EXPECT_TRUE(state.Landscape);
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    EXPECT_EQ(d.StatusPanelText(1), modified);
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
