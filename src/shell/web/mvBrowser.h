#pragma once

// The maker's browser-window component: each ShowURL opens one new modeless
// window (TBrowserForm) of the client size Width x Height, centred over the
// owner control, that shows one page in an embedded page view. The windows stay
// on top while TopMost is set; the next window offers the do-not-show-again box
// while its option is enabled. Every address the page's main frame goes to is
// raised as OnChromeEvent (commands of the maker's pages arrive that way), and
// a window closed with its box ticked raises OnDoNotShowAgain with its address.
//
// The windows show only https pages of the maker's hosts (mvURL's rule): any
// other address, given to ShowURL or reached by the page's main frame, is handed
// to the desktop's browser as it is instead. A closed window is freed; Title
// keeps the caption of the last window. The page views come from the factory
// the shell hands in; without one (or where it makes none) no window opens.

#include "common/system/mvCommonPersistent.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class ItmEmbeddedPageViewFactory;
class QWidget;
class TBrowserForm;

using TChromeEvent = std::function<void(QObject* ASender, const QString& AURL)>;
using TOnDoNotShowAgain = std::function<void(QObject* ASender, const QString& AURL)>;

class TmvBrowser : public QObject {
 public:
  static constexpr int kDefaultWidth = 740;
  static constexpr int kDefaultHeight = 630;

  explicit TmvBrowser(QObject* AOwner = nullptr);
  // Closes the windows still open.
  ~TmvBrowser() override;

  int Width = kDefaultWidth;
  int Height = kDefaultHeight;
  TDoNotShowAgainOption DoNotShowAgainOption;
  bool TopMost = true;
  TChromeEvent OnChromeEvent;
  TOnDoNotShowAgain OnDoNotShowAgain;

  // The caption of the last window (its page's title once that came).
  const QString& Title() const { return FTitle; }
  ItmEmbeddedPageViewFactory* PageViews() const { return FPageViews; }
  void SetPageViews(ItmEmbeddedPageViewFactory* AFactory) { FPageViews = AFactory; }
  // Whether a window can show a page at all (a factory is there).
  bool HasPageViews() const { return FPageViews != nullptr; }

  // Opens a window over the owner control (none: centred on the screen) and
  // loads the address into it. An address that is no https page of the
  // maker's hosts goes to the desktop's browser instead. False when nothing
  // opened: no page view could be made.
  bool ShowURL(const QString& AURL, QWidget* AOwnerControl);

  // The windows open now, oldest first.
  QList<TBrowserForm*> Windows() const;

  // Where a window of the size goes over the owner's rectangle: the owner's
  // left plus half its width less half the window's, halves rounded to even;
  // the top alike.
  static QPoint CenterOver(const QRect& AOwner, const QSize& AWindow);

 private:
  friend class TBrowserForm;
  void SetTitle(const QString& ATitle) { FTitle = ATitle; }

  ItmEmbeddedPageViewFactory* FPageViews = nullptr;
  QString FTitle;
  QList<QPointer<TBrowserForm>> FWindows;
};
