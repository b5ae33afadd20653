// The hints of the workbook window as the mouse resting on a control asks for them:
// a button of the short-cut bar shows its hint without delay where the sheet's grid
// keeps the style's delay, and the hint stays up 6 s.

#include "tmJourneyFixture.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMainWindow>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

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

}  // namespace
}  // namespace tmjourney
