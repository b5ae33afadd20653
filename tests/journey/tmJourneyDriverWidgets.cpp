// The driver's looks at and clicks on single widgets: fields by object name,
// status bar panels, tabs and the sheet tabs.

#include "tmJourneyDriver.h"
#include "tmJourneyDriverParts.h"

#include "sheetview/tabs/tmSheetTabCustomView.h"
#include "sheetview/workbook/tmWorkbookForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

namespace tmjourney {

QString TDriver::FieldText(const QString& AObjectName) {
  return OnGui([AObjectName] {
    QWidget* window = parts::FrontWindow();
    auto* field = window ? window->findChild<QLineEdit*>(AObjectName) : nullptr;
    return field ? field->text() : QStringLiteral("<no field>");
  });
}

bool TDriver::HasWidget(const QString& AObjectName) {
  return OnGui([AObjectName] {
    QWidget* window = parts::FrontWindow();
    QWidget* widget = window ? window->findChild<QWidget*>(AObjectName) : nullptr;
    return widget && widget->isVisible();
  });
}

int TDriver::SheetTabCount() {
  return OnGui([] {
    TtmWorkbookForm* form = parts::ActiveWorkbook();
    return form && form->SheetTabView() ? form->SheetTabView()->ItemCount() : -1;
  });
}

bool TDriver::ClickStatusPanel(int APanel) {
  const bool found = OnGui([APanel] {
    TtmWorkbookForm* form = parts::ActiveWorkbook();
    QLabel* panel = form ? form->StatusPanel(APanel) : nullptr;
    if (!panel || !panel->isVisible()) return false;
    parts::PostClick(panel, panel->rect().center());
    return true;
  });
  Settle();
  return found;
}

bool TDriver::ClickTab(const QString& ACaption) {
  const bool found = OnGui([ACaption] {
    QWidget* window = parts::FrontWindow();
    for (QTabWidget* tabs : window ? window->findChildren<QTabWidget*>() : QList<QTabWidget*>()) {
      if (!tabs->isVisible()) continue;
      QTabBar* bar = tabs->tabBar();
      for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i) || parts::Plain(bar->tabText(i)) != ACaption) continue;
        parts::PostClick(bar, bar->tabRect(i).center());
        return true;
      }
    }
    return false;
  });
  Settle();
  return found;
}

}  // namespace tmjourney
