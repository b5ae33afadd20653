// The hints of the workbook window as the mouse resting on a control asks for them:
// a button of the short-cut bar shows its hint without delay where the sheet's grid
// keeps the style's delay, and the hint stays up 6 s. A port line whose name is
// too long for its cell keeps its time-zone offset in sight, and the mouse resting
// on it brings up its whole name, which stays up while the mouse rests there.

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
#include <thread>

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

    // The mouse comes to rest on the line: its tip names the port whole, and
    // stays while the user reads it, well past the tip's one-second look.
    ASSERT_TRUE(d.Hover(thursday));
    EXPECT_TRUE(d.Eventually([&] { return d.ToolTipText() == thursdayName; }, 3000))
        << d.ToolTipText().toStdString();
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_EQ(d.ToolTipText(), thursdayName);
    // On to the next line: its own name.
    ASSERT_TRUE(d.Hover(charlestown));
    EXPECT_TRUE(d.Eventually([&] { return d.ToolTipText() == charlestownName; }, 3000))
        << d.ToolTipText().toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
