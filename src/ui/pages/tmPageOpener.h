#pragma once

// The seam through which a window opens one of the maker's web pages, or any
// address, in a browser window of its own. Windows below the shell hold an
// ItmPageOpener; the shell implements it over its browser component and
// answers whether the page opened: False when it cannot (no browser, or the
// page needs a sign-in that is not there), and then nothing opened. A window
// that shows a page inside itself uses the embedded page view instead
// (tmEmbeddedPageView.h).

#include <QSize>
#include <QString>

class QWidget;

// The maker's pages a window opens by kind; the shell builds their addresses.
enum class TtmePageKind {
  PortInfo,      // the port's information page (PortName)
  BunkerPrice,   // the bunker price index
  SECAList,      // the list of every (S)ECA area
  AnalysisHelp   // the estimation analyzer's help, in the system browser
};

struct TtmrPageRequest {
  TtmePageKind Kind = TtmePageKind::PortInfo;
  QString PortName;
  // The browser window's client size, centred over Owner (which may be none).
  QSize ClientSize;
  QWidget* Owner = nullptr;
};

class ItmPageOpener {
 public:
  virtual ~ItmPageOpener() = default;
  // Opens the page of that kind; True when it opened.
  virtual bool OpenPage(const TtmrPageRequest& ARequest) = 0;
  // Loads the address as it is into a browser window of that client size over
  // AOwner; True when it opened.
  virtual bool OpenAddress(const QString& AURL, QSize AClientSize, QWidget* AOwner) = 0;
};
