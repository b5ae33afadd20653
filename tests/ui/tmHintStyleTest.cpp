// The program-wide hints: a bar's buttons show theirs without delay while other
// widgets keep the style's, and the hint style controller keeps every hint up
// 6 s unless its widget sets a time of its own.

#include "ui/tips/tmHintStyle.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace {

TEST(HintStyle, ABarsButtonsWakeUpAtOnceAndOtherWidgetsKeepTheStylesDelay) {
  const QString base = QApplication::style()->name();
  TtmHintForNoPause style(QStyleFactory::create(base));
  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  auto* bar = new QToolBar(&window);
  QAction* open = bar->addAction(QStringLiteral("Open"));
  open->setToolTip(QStringLiteral("Open Workbook"));
  auto* field = new QLineEdit;
  bar->addWidget(field);
  auto* button = new QPushButton(QStringLiteral("Close"), &window);
  auto* loose = new QToolButton(&window);
  layout->addWidget(bar);
  layout->addWidget(button);
  layout->addWidget(loose);
  QWidget* barButton = bar->widgetForAction(open);
  ASSERT_NE(barButton, nullptr);
  // Qt's common styles wake a hint after 700 ms.
  struct Case {
    const char* Name;
    const QWidget* Widget;
    int Delay;
  };
  const Case cases[] = {
      {"the bar's button", barButton, 0},
      {"a field on the bar", field, 0},
      {"the bar itself", bar, 0},
      {"a button of the window", button, 700},
      {"a tool button off any bar", loose, 700},
      {"the window", &window, 700},
      {"no widget", nullptr, 700},
  };
  std::unique_ptr<QStyle> plain(QStyleFactory::create(base));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(style.styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, c.Widget), c.Delay);
    if (c.Delay != 0) {
      EXPECT_EQ(plain->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, c.Widget), c.Delay);
    }
  }
  // Every other answer is the style's own.
  EXPECT_EQ(style.styleHint(QStyle::SH_ToolTip_FallAsleepDelay, nullptr, barButton),
            plain->styleHint(QStyle::SH_ToolTip_FallAsleepDelay, nullptr, barButton));
  EXPECT_EQ(style.pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, bar),
            plain->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, bar));
}

// The hint of a widget as the mouse resting on it asks for it.
void AskForHint(QWidget& AWidget) {
  QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), AWidget.mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(&AWidget, &event);
}

TEST(HintStyle, TheControllerKeepsEveryHintUpItsHidePauseUnlessTheWidgetSetsItsOwn) {
  QWidget window;
  QLabel plain(QStringLiteral("Hire"), &window);
  plain.setToolTip(QStringLiteral("Input daily Hire cost."));
  QLabel own(QStringLiteral("ECA"), &window);
  own.setToolTip(QStringLiteral("(S)ECA"));
  own.setToolTipDuration(10000);
  QLabel later(QStringLiteral("Later"), &window);
  later.setToolTip(QStringLiteral("after the controller"));
  {
    TtmHintStyleController controller;
    EXPECT_EQ(controller.HintHidePause, 6000);
    AskForHint(plain);
    AskForHint(own);
    EXPECT_EQ(plain.toolTipDuration(), 6000);
    EXPECT_EQ(own.toolTipDuration(), 10000);
  }
  // Gone with the controller: Qt's own time (-1, by the text's length) again.
  AskForHint(later);
  EXPECT_EQ(later.toolTipDuration(), -1);
}

}  // namespace
