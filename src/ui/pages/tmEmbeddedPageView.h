#pragma once

// A web page shown inside a window (the canal toll of the port charge window,
// the port information of the find-port dialog). The window asks the factory
// for a view, places the view's widget, loads an address and follows the
// view's events; the shell provides the factory. Where no browser runtime is
// there the factory makes no view, and the window works without its page.

#include <QString>

#include <functional>
#include <memory>

class QWidget;

class ItmEmbeddedPageView {
 public:
  virtual ~ItmEmbeddedPageView() = default;

  // The widget that shows the page, a child of the parent given to the factory.
  virtual QWidget* Widget() = 0;
  // Starts loading the address into the main frame.
  virtual void Load(const QString& AURL) = 0;
  // Gives the page the keyboard focus.
  virtual void TakeFocus() = 0;

  // The main frame is about to go to an address (a link, a form, a script):
  // False keeps it where it is. Unset: every navigation goes on.
  std::function<bool(const QString& AURL)> OnNavigate;
  // A frame finished loading: whether it is the main frame, and its HTTP status
  // (200 for a page that came, 0 when no answer came at all).
  std::function<void(bool AIsMainFrame, int AHttpStatus)> OnLoadEnd;
  // The main frame's address changed (a link the page runs, such as "#mls:...").
  std::function<void(const QString& AURL)> OnAddressChange;
  std::function<void(const QString& ATitle)> OnTitleChange;
  // Escape was pressed while the page had the focus.
  std::function<void()> OnEscape;
};

class ItmEmbeddedPageViewFactory {
 public:
  virtual ~ItmEmbeddedPageViewFactory() = default;
  // A new view inside AParent; none when no browser runtime is there.
  virtual std::unique_ptr<ItmEmbeddedPageView> CreatePageView(QWidget* AParent) = 0;
};
