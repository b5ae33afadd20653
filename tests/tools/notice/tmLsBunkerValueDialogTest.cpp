// The low-sulphur question: its answers and the out flag, the blinking
// samples and the layout.

#include "tmToolsFixture.h"

#include "tools/frame/tmToolFrame.h"
#include "tools/notice/LsBunkerValueDialog.h"
#include "ui/controls/tmcxControls.h"
#include "ui/dialogs/mvMsgBox.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace tmtoolstest {
namespace {

using LsBunkerValueDialogTest = ToolsTest;

// Plays the low-sulphur question as a user would, then checks what ShowModal returns and what it
// leaves in its bool argument. ShowModal blocks until the dialog closes, so clicks, keys and
// checks are queued with ThenShow first and run while the dialog is open. The first test walks a
// table of answers with a new dialog per row; the second watches the blinking samples, the
// placement over the owner and the texts.
TEST_F(LsBunkerValueDialogTest, YesNoEscapeAndTheBoxGiveTheResultAndTheFlag) {
  const struct {
    const char* Name;
    bool Tick;
    std::function<void(TtmLsBunkerValueDialog&)> Answer;
    int Result;
    bool Always;
  } cases[] = {
      {"Yes", false, [](TtmLsBunkerValueDialog& D) { QTest::mouseClick(D.YesButton, Qt::LeftButton); }, mrOk, false},
      {"Yes with the box", true, [](TtmLsBunkerValueDialog& D) { QTest::mouseClick(D.YesButton, Qt::LeftButton); },
       mrOk, true},
      // No keeps the question on, whatever the box says.
      {"No with the box", true, [](TtmLsBunkerValueDialog& D) { QTest::mouseClick(D.NoButton, Qt::LeftButton); },
       mrCancel, false},
      {"Escape", true, [](TtmLsBunkerValueDialog& D) { QTest::keyClick(D.YesButton, Qt::Key_Escape); }, mrCancel,
       false},
      {"close box", false, [](TtmLsBunkerValueDialog& D) { D.close(); }, mrCancel, false},
      // Enter on the focused Yes.
      {"Enter", false, [](TtmLsBunkerValueDialog& D) { QTest::keyClick(D.YesButton, Qt::Key_Return); }, mrOk, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TtmLsBunkerValueDialog dialog(owner.get());
    ThenShow([&](QDialog&) {
      EXPECT_FALSE(dialog.DoNotShowAgainBox->isChecked());
      EXPECT_TRUE(dialog.YesButton->hasFocus());
      // The click goes near the left edge, onto the box itself; a default click would hit the
      // middle of the widget, which may lie beyond its caption.
      if (c.Tick) QTest::mouseClick(dialog.DoNotShowAgainBox, Qt::LeftButton, {}, QPoint(6, 10));
      EXPECT_EQ(dialog.DoNotShowAgainBox->isChecked(), c.Tick);
      c.Answer(dialog);
    });
    // The flag starts as the opposite of what is expected, so a dialog that never writes it fails.
    // For plain "Yes", always goes in as true and must come out false.
    bool always = !c.Always;
    EXPECT_EQ(dialog.ShowModal(always), c.Result);
    EXPECT_EQ(always, c.Always);
  }
}

TEST_F(LsBunkerValueDialogTest, TheSamplesBlinkAndTheDialogRendersCentredOverItsOwner) {
  TtmLsBunkerValueDialog dialog(owner.get());
  // Read before ShowModal: the timer already runs once the dialog is constructed.
  EXPECT_EQ(dialog.BlinkTimer->interval(), 700);
  EXPECT_TRUE(dialog.BlinkTimer->isActive());
  ThenShow([&](QDialog&) {
    EXPECT_EQ(dialog.windowTitle(), "Absence of LS Bunker Value Notice");
    EXPECT_EQ(dialog.size(), QSize(550, 444));
    const QPoint offset = dialog.frameGeometry().center() - owner->frameGeometry().center();
    // Integer rectangles can put the centre half a pixel off, so one pixel in one direction
    // passes; an offset of (1, 1) has length 2 and fails.
    EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << ", " << offset.y();
    EXPECT_TRUE(dialog.EmptySample->isVisible());
    EXPECT_FALSE(dialog.FilledSample->isVisible());
    // Both samples lie on the same spot, so showing and hiding the filled one looks like blinking.
    EXPECT_EQ(dialog.EmptySample->geometry(), dialog.FilledSample->geometry());
    tmtest::ExpectCleanRender(dialog, QStringLiteral("LsBunkerValueDialog"));
    // The filled sample comes and goes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.FilledSample->isVisible(); }, 3000));
    tmtest::ExpectCleanRender(dialog, QStringLiteral("LsBunkerValueDialogFilled"));
    // 3000 ms is more than four intervals of 700 ms, which leaves a slow machine room to catch the
    // change.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.FilledSample->isVisible(); }, 3000));
    const QStringList texts = [&] {
      QStringList shown;
      // Labels without text are skipped. The lists are compared in order, so the order of the
      // child labels counts as well.
      for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) shown << label->text();
      }
      return shown;
    }();
    EXPECT_EQ(texts, (QStringList{
                         "Calculation is not completed because of absence of LS bunker values.",
                         "You should input Low Sulfur bunker consumption and price because your vessel crosses (S)ECA.",
                         QStringLiteral("If you don\u2019t care (S)ECA,  can we input them with normal bunker values?")}));
    EXPECT_EQ(dialog.DoNotShowAgainBox->text(), "Always input normal bunker values in this case (Do not show again)");
    dialog.close();
  });
  // Starts as true, so that closing the dialog has to write false.
  bool always = true;
  EXPECT_EQ(dialog.ShowModal(always), mrCancel);
  EXPECT_FALSE(always);
}

}  // namespace
}  // namespace tmtoolstest
