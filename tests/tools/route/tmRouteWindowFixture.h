#pragma once

// A workbook window over the tools fixture's workbook, with the program's
// tools opener (its page opener the recording fake of the tools tests), a Get Distance runner that
// only counts its silent runs, and the window's actions free of their
// interval guard. For the route options as the window opens them.

#include "tmToolShellFakes.h"
#include "tmToolsFixture.h"

#include "sheetview/workbook/tmWorkbookForm.h"
#include "tools/tmToolsOpener.h"
#include "ui/pages/tmPageOpener.h"

#include <QPointer>

namespace tmtoolstest {

class RouteWindowTest : public ToolsTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Turn() and the deletions it left for later (a closed window frees itself so).
  static void Flush();
  // A left click on a status panel of the window, then Flush().
  void ClickPanel(int APanel);
  // The sheet's navigation formula and interval, as the status panel reads it.
  void SetNavigation(TtmeNavigationType AType, int AInterval);

  RecordingPages pages;
  TtmToolsOpener opener{TtmrToolLinks{&pages, nullptr}};
  QPointer<TtmWorkbookForm> form;
  // Silent Get Distance runs (the automatic one).
  int autoDistanceRuns = 0;
  int distanceRuns = 0;
};

}  // namespace tmtoolstest
