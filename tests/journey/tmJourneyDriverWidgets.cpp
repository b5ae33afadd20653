// The driver's looks at and clicks on single widgets: widgets by object name,
// status bar panels, tabs and the sheet tabs; the box up and the busy cursor.

#include "tmJourneyDriver.h"
#include "tmJourneyDriverFind.h"

#include "sheetview/tabs/tmSheetTabCustomView.h"
#include "sheetview/workbook/tmWorkbookForm.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

#include <cstdio>

namespace tmjourney {

void TellTheBoxUp(int ATimeoutMs) {
  const QString box = OnGui([] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return QString();
    QString text = TextOf(modal);
    if (text.size() > 600) text = text.left(600) + QStringLiteral(" ...");
    return QStringLiteral("\"%1\" saying \"%2\"").arg(modal->windowTitle(), text);
  });
  if (box.isEmpty()) return;
  std::fprintf(stderr, "JOURNEY: a wait of %d ms ended with the box %s up.\n", ATimeoutMs, qPrintable(box));
  std::fflush(stderr);
}

QString TDriver::ModalBox() {
  return OnGui([] {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? QStringLiteral("\"%1\": %2").arg(modal->windowTitle(), TextOf(modal)) : QStringLiteral("no box");
  });
}

bool TDriver::IsBusy() {
  return OnGui([] {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
  });
}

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
