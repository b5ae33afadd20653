// The hints of the workbook window as the mouse resting on a control asks for them:
// a button of the short-cut bar shows its hint without delay where the sheet's grid
// keeps the style's delay, and the hint stays up 6 s. A port line whose name is
// too long for its cell keeps its time-zone offset in sight, and the mouse coming
// onto it brings up its whole name in the sheet's tip, which goes a second after
// it appeared and comes back with the next move.

#include "tmJourneyFixture.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMainWindow>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <chrono>

namespace tmjourney {
namespace {

using HintJourney = JourneyTest;

struct HintState {
  QString Error;  // empty when the window had what the journey looks at
  int BarDelay = -1;
  int GridDelay = -1;
  bool Shown = false;
  QString Text;
  QString Hint;
  int Duration = 0;
};

TEST_F(HintJourney, TheShortcutBarsHintsComeAtOnceAndStaySixSeconds) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    const HintState state = OnGui([] {
      HintState s;
      QMainWindow* window = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible()) window = main;
      if (!window) {
        s.Error = QStringLiteral("no workbook window");
        return s;
      }
      QToolButton* button = nullptr;
      for (QToolBar* bar : window->findChildren<QToolBar*>())
        for (QToolButton* b : bar->findChildren<QToolButton*>())
          if (!button && b->isVisible() && !b->toolTip().isEmpty()) button = b;
      QTableView* grid = window->findChild<QTableView*>();
      if (!button || !grid) {
        s.Error = QStringLiteral("no bar button or grid");
        return s;
      }
      s.BarDelay = button->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, button);
      s.GridDelay = grid->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, grid->viewport());
      // The mouse rests on the button.
      const QPoint at = button->rect().center();
      QHelpEvent event(QEvent::ToolTip, at, button->mapToGlobal(at));
      QApplication::sendEvent(button, &event);
      s.Shown = QToolTip::isVisible();
      s.Text = QToolTip::text();
      s.Hint = button->toolTip();
      s.Duration = button->toolTipDuration();
      QToolTip::hideText();
      return s;
    });
    ASSERT_TRUE(state.Error.isEmpty()) << state.Error.toStdString();
    EXPECT_EQ(state.BarDelay, 0);
    // The style's own delay elsewhere: 700 ms.
    EXPECT_EQ(state.GridDelay, 700);
    EXPECT_TRUE(state.Shown);
    EXPECT_EQ(state.Text, state.Hint);
    EXPECT_EQ(state.Duration, 6000);
  });
  EXPECT_FALSE(ProgramEnded());
}

// The sheet tip's text as the journey read it, and how long after the mouse
// came onto the cell (ms).
struct TipRead {
  QString Text;
  long long Ms = 0;
};

TEST_F(HintJourney, ALongPortLineKeepsItsOffsetInSightAndItsWholeNameInItsTip) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    const TCell thursday{"PortRotationView", "PortName", 0};
    const TCell charlestown{"PortRotationView", "PortName", 1};
    // Display names of the port table: the Torres Strait's island at +10:00,
    // the Cornish harbour (the first of the list) at +00:00.
    const QString thursdayName = QStringLiteral("THURSDAY ISLAND (AU) [+10:00]");
    const QString charlestownName = QStringLiteral("CHARLESTOWN (GB) [+00:00]");
    ASSERT_TRUE(d.EnterCell(thursday, QStringLiteral("Thursday Island")));
    ASSERT_TRUE(d.Eventually([&] { return d.CellText(thursday) == thursdayName; }))
        << d.CellText(thursday).toStdString() << " | " << d.ModalText().toStdString();
    ASSERT_TRUE(d.EnterCell(charlestown, QStringLiteral("Charlestown")));
    ASSERT_TRUE(d.Eventually([&] { return d.CellText(charlestown) == charlestownName; }))
        << d.CellText(charlestown).toStdString() << " | " << d.ModalText().toStdString();

    // The cell has no room for the whole name: the name gives way, the offset
    // stays whole.
    const QString shown = d.ShownCellText(thursday);
    EXPECT_NE(shown, thursdayName);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("THURSDAY"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("\u2026 [+10:00]"))) << shown.toStdString();

    // The mouse comes onto the line and the user reads its tip at once, well
    // within the second the tip is up: it names the port whole.
    const auto hoverAndRead = [&d](const TCell& ACell, QPoint AOffset = {}) {
      const auto hovered = std::chrono::steady_clock::now();
      EXPECT_TRUE(d.Hover(ACell, AOffset));
      TipRead read;
      read.Text = d.ToolTipText();
      read.Ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - hovered)
                    .count();
      return read;
    };
    TipRead read = hoverAndRead(thursday);
    EXPECT_EQ(read.Text, thursdayName) << "read " << read.Ms << " ms after the hover";
    // The mouse rests there: the tip goes a second after it appeared ...
    EXPECT_TRUE(d.Eventually([&] { return d.ToolTipText().isEmpty(); }, 5000)) << d.ToolTipText().toStdString();
    // ... and the next move over the line, a few pixels on, brings it back.
    read = hoverAndRead(thursday, QPoint(6, 0));
    EXPECT_EQ(read.Text, thursdayName) << "read " << read.Ms << " ms after the hover";
    // On to the next line: its own name.
    read = hoverAndRead(charlestown);
    EXPECT_EQ(read.Text, charlestownName) << "read " << read.Ms << " ms after the hover";
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
