// The driver's looks at and clicks on single widgets: widgets by object name,
// status bar panels, tabs and the sheet tabs.

#include "tmJourneyDriver.h"
#include "tmJourneyDriverFind.h"

#include "sheetview/tabs/tmSheetTabCustomView.h"
#include "sheetview/workbook/tmWorkbookForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

namespace tmjourney {

bool TDriver::HasWidget(const QString& AObjectName) {
  return OnGui([AObjectName] {
    QWidget* window = FrontWindow();
    QWidget* widget = window ? window->findChild<QWidget*>(AObjectName) : nullptr;
    return widget && widget->isVisible();
  });
}

int TDriver::SheetTabCount() {
  return OnGui([] {
    TtmWorkbookForm* form = ActiveWorkbook();
    return form && form->SheetTabView() ? form->SheetTabView()->ItemCount() : -1;
  });
}

bool TDriver::ClickStatusPanel(int APanel) {
  const bool found = OnGui([APanel] {
    TtmWorkbookForm* form = ActiveWorkbook();
    QLabel* panel = form ? form->StatusPanel(APanel) : nullptr;
    if (!panel || !panel->isVisible()) return false;
    PostClick(panel, panel->rect().center());
    return true;
  });
  Settle();
  return found;
}

bool TDriver::ClickTab(const QString& ACaption) {
  const bool found = OnGui([ACaption] {
    QWidget* window = FrontWindow();
    for (QTabWidget* tabs : window ? window->findChildren<QTabWidget*>() : QList<QTabWidget*>()) {
      if (!tabs->isVisible()) continue;
      QTabBar* bar = tabs->tabBar();
      for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i) || Plain(bar->tabText(i)) != ACaption) continue;
        PostClick(bar, bar->tabRect(i).center());
        return true;
      }
    }
    return false;
  });
  Settle();
  return found;
}

bool TDriver::ClickLabel(const QString& AText, const QString& AViewName) {
  const bool found = OnGui([AText, AViewName] {
    QWidget* window = FrontWindow();
    if (window && !AViewName.isEmpty()) window = window->findChild<QWidget*>(AViewName);
    if (!window) return false;
    for (QLabel* label : window->findChildren<QLabel*>()) {
      if (!label->isVisible() || Plain(label->text()) != AText) continue;
      PostClick(label, label->rect().center());
      return true;
    }
    return false;
  });
  Settle();
  return found;
}

}  // namespace tmjourney
