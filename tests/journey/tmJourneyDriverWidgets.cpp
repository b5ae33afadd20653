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

namespace {

// The box up now, its title and what it says; empty when none is up.
QString BoxUp() {
  // An empty answer means "no box" and nothing else: a box without title and text still gives the
  // quotes and the word "saying". The callers rely on this when they test isEmpty().
  return OnGui([] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return QString();
    QString text = TextOf(modal);
    // A text of 700 characters is cut to its first 600 and the four of the mark, which keeps the
    // JOURNEY line readable.
    if (text.size() > 600) text = text.left(600) + QStringLiteral(" ...");
    return QStringLiteral("\"%1\" saying \"%2\"").arg(modal->windowTitle(), text);
  });
}

}  // namespace

void TellTheBoxUp(int ATimeoutMs) {
  const QString box = BoxUp();
  if (box.isEmpty()) return;
  std::fprintf(stderr, "JOURNEY: a wait of %d ms ended with the box %s up.\n", ATimeoutMs, qPrintable(box));
  std::fflush(stderr);
}

bool StepFailed(const QString& AStep) {
  // BoxUp makes an OnGui call of its own, so the steps call StepFailed after their own OnGui
  // lambda has returned, not from inside it.
  const QString box = BoxUp();
  if (box.isEmpty())
    std::fprintf(stderr, "JOURNEY: %s.\n", qPrintable(AStep));
  else
    std::fprintf(stderr, "JOURNEY: %s (the box %s is up).\n", qPrintable(AStep), qPrintable(box));
  std::fflush(stderr);
  return false;
}

QString TDriver::ModalBox() {
  return OnGui([] {
    QWidget* modal = QApplication::activeModalWidget();
    // Without a box this answers "no box", not an empty text as BoxUp does.
    return modal ? QStringLiteral("\"%1\": %2").arg(modal->windowTitle(), TextOf(modal)) : QStringLiteral("no box");
  });
}

bool TDriver::IsBusy() {
  return OnGui([] {
    // This is the application-wide override cursor, null when none is set. A wait cursor set on a
    // single widget does not count as busy.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
  });
}

bool TDriver::HasWidget(const QString& AObjectName) {
  return OnGui([AObjectName] {
    QWidget* window = FrontWindow();
    // Only descendants of the window are searched, not the window itself, and a hidden widget
    // counts as absent.
    QWidget* widget = window ? window->findChild<QWidget*>(AObjectName) : nullptr;
    return widget && widget->isVisible();
  });
}

int TDriver::SheetTabCount() {
  return OnGui([] {
    TtmWorkbookForm* form = ActiveWorkbook();
    // -1 stands for no workbook window or no tab view, so that it cannot be taken for a view with
    // 0 tabs.
    return form && form->SheetTabView() ? form->SheetTabView()->ItemCount() : -1;
  });
}

bool TDriver::ClickStatusPanel(int APanel) {
  const bool found = OnGui([APanel] {
    TtmWorkbookForm* form = ActiveWorkbook();
    QLabel* panel = form ? form->StatusPanel(APanel) : nullptr;
    if (!panel || !panel->isVisible()) return false;
    // The click is only queued here, so the result tells that there was a panel to click, not what
    // the click did. Settle comes before the answer for that reason.
    PostClick(panel, panel->rect().center());
    return true;
  });
  Settle();
  return found ||
         StepFailed(QStringLiteral("no status bar panel %1 to click in an active workbook window").arg(APanel));
}

bool TDriver::ClickTab(const QString& ACaption) {
  const bool found = OnGui([ACaption] {
    QWidget* window = FrontWindow();
    // The empty list lets the loop run zero times when there is no window, so the step ends as
    // "not found".
    for (QTabWidget* tabs : window ? window->findChildren<QTabWidget*>() : QList<QTabWidget*>()) {
      if (!tabs->isVisible()) continue;
      QTabBar* bar = tabs->tabBar();
      for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i) || Plain(bar->tabText(i)) != ACaption) continue;
        // tabRect is in the coordinates of the bar, so the click goes to the bar and not to the
        // tab widget around it.
        PostClick(bar, bar->tabRect(i).center());
        return true;
      }
    }
    return false;
  });
  Settle();
  return found || StepFailed(QStringLiteral("no tab \"%1\" to click in the front window").arg(ACaption));
}

bool TDriver::ClickLabel(const QString& AText, const QString& AViewName) {
  const bool found = OnGui([AText, AViewName] {
    QWidget* window = FrontWindow();
    // A view name narrows the search to that widget. When no widget has the name, the pointer
    // becomes null and the step fails, rather than searching the whole window.
    if (window && !AViewName.isEmpty()) window = window->findChild<QWidget*>(AViewName);
    if (!window) return false;
    for (QLabel* label : window->findChildren<QLabel*>()) {
      // Only the label's text is stripped by Plain, so AText has to be given without mnemonic
      // marks.
      if (!label->isVisible() || Plain(label->text()) != AText) continue;
      PostClick(label, label->rect().center());
      return true;
    }
    return false;
  });
  Settle();
  return found ||
         StepFailed(QStringLiteral("no label \"%1\" to click in the front window%2")
                        .arg(AText, AViewName.isEmpty() ? QString() : QStringLiteral(" (in %1)").arg(AViewName)));
}

}  // namespace tmjourney
