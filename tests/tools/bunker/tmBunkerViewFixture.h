#pragma once

// The stage of the bunker simulator's view tests: the tools fixture (scripted
// modal backend, a fresh home) and a shown, active window holding the view
// under test, with the view sets built in the test.

#include "tmToolsFixture.h"

#include <QApplication>
#include <QWidget>

namespace tmtoolstest {

class BunkerViewTest : public ToolsTest {
 protected:
  // Shows the window with the view at its designed width and makes it active.
  void ShowWindow(QWidget& AView) {
    window.resize(AView.width() + 20, AView.height() + 20);
    AView.move(10, 10);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  QWidget window;
};

}  // namespace tmtoolstest
