/*
 * Puts a shown, active workbook window on top of the tools fixture and drives it through its
 * status panels. SetUp() hands the module to the window, so the view model is then taken from the
 * window. Clicks end in Flush(), which lets closed windows disappear before a test looks at them.
 */
#include "tmRouteWindowFixture.h"

#include "sheetview/actions/tmWorkbookActions.h"
#include "sheetview/workbook/tmWorkbookFormActions.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/tmAction.h"

#include <QLabel>

namespace tmtoolstest {

void RouteWindowTest::SetUp() {
  ToolsTest::SetUp();
  TtmrWorkbookFormLinks links;
  links.ToolOpener = &opener;
  links.Monitors = [] { return QList<tmworkbookform::TtmrMonitor>{{QRect(0, 0, 1920, 1080), true}}; };
  form = new TtmWorkbookForm(nullptr, std::move(module), {}, links);
  vm = form->SheetViewModel();
  form->WindowActions()->Actions()->ActionList()->SetActionInterval(0);
  // Counts the request and answers Cancel, so no distances are fetched.
  form->WindowActions()->GetDistanceRunner = [this](bool AIsSilent, bool&) {
    ++distanceRuns;
    if (AIsSilent) ++autoDistanceRuns;
    return int(mrCancel);
  };
  form->show();
  QTRY_VERIFY(form->IsFirstShowDone());
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.data()));
  Turn();
  vm->ClearUndoPoints();
}

void RouteWindowTest::TearDown() {
  // The window goes first, while the base fixture is still standing.
  delete form.data();
  ToolsTest::TearDown();
}

void RouteWindowTest::Flush() {
  Turn();
  // processEvents() alone can leave deferred deletions pending, so they are sent explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void RouteWindowTest::ClickPanel(int APanel) {
  QLabel* panel = form->StatusPanel(APanel);
  ASSERT_NE(panel, nullptr);
  QTest::mouseClick(panel, Qt::LeftButton, {}, panel->rect().center());
  Flush();
}

void RouteWindowTest::SetNavigation(TtmeNavigationType AType, int AInterval) {
  TtmrNavigationOptionViewSet set;
  set.Init();
  set.NavigationType.SetNavigationType(AType);
  set.NavigationType.IsChanged = true;
  set.VeerPointInterval.SetInteger(AInterval);
  set.VeerPointInterval.IsChanged = true;
  vm->SetNavigationOptionSet(set);
  Turn();
}

}  // namespace tmtoolstest
