/*
 * Opens web pages in windows of their own or passes them to the desktop's browser. ShowURL sorts
 * the address first, then makes a page view, gives it to a new form, starts the load and places
 * the form over its owner. FWindows holds guarded pointers, so a window freed elsewhere leaves a
 * null entry that Windows skips.
 */
#include "shell/web/mvBrowser.h"

#include "common/runtime/tmLog.h"
#include "common/text/mvURL.h"
#include "common/widgets/mvURLMessages.h"
#include "shell/web/BrowserForm.h"
#include "ui/pages/tmEmbeddedPageView.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace {
const QString kBrowserSource = QStringLiteral("TmvBrowser");
}

TmvBrowser::TmvBrowser(QObject* AOwner) : QObject(AOwner) {}

TmvBrowser::~TmvBrowser() {
  // Taken down without their close query: the program is going.
  for (const QPointer<TBrowserForm>& window : FWindows) delete window.data();
}

// With the default rounding mode, an owner at left 100 and 1001 wide has the half 500.5, rounded
// to 500; a window 740 wide then starts at 100 + 500 - 370 = 230.
QPoint TmvBrowser::CenterOver(const QRect& AOwner, const QSize& AWindow) {
  // std::nearbyint rounds halves to the even neighbour.
  const auto half = [](int AExtent) { return static_cast<int>(std::nearbyint(AExtent / 2.0)); };
  return {AOwner.left() + half(AOwner.width()) - half(AWindow.width()),
          AOwner.top() + half(AOwner.height()) - half(AWindow.height())};
}

QList<TBrowserForm*> TmvBrowser::Windows() const {
  QList<TBrowserForm*> open;
  for (const QPointer<TBrowserForm>& window : FWindows)
    if (window) open << window.data();
  return open;
}

bool TmvBrowser::ShowURL(const QString& AURL, QWidget* AOwnerControl) {
  if (!mvURL::IsMakerSecureAddress(AURL)) {
    // Not a page of the maker's: the desktop's browser shows it as it is.
    mvURL::OpenURLInBrowser(AURL);
    return true;
  }
  std::unique_ptr<ItmEmbeddedPageView> view = FPageViews ? FPageViews->CreatePageView(nullptr) : nullptr;
  if (!view) {
    TtmLog::Warn(QStringLiteral("No browser to show the page in"), kBrowserSource);
    return false;
  }
  auto* form = new TBrowserForm(*this, std::move(view), Width, Height);
  // Entries of windows freed since the last call have become null and equal an empty pointer, so
  // the list does not grow with each page shown.
  FWindows.removeAll(QPointer<TBrowserForm>());
  FWindows << form;
  form->LoadURL(AURL);

  QRect owner;
  if (AOwnerControl) {
    // frameGeometry of a top-level window is already in screen coordinates; a child's position is
    // relative to its parent and has to be mapped.
    owner = AOwnerControl->isWindow() ? AOwnerControl->frameGeometry()
                                      : QRect(AOwnerControl->mapToGlobal(QPoint(0, 0)), AOwnerControl->size());
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    owner = screen->availableGeometry();
  }
  form->move(CenterOver(owner, form->size()));
  form->show();
  form->raise();
  form->activateWindow();
  FTitle = form->windowTitle();
  return true;
}
