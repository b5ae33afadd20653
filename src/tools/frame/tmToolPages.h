#pragma once

// The port-information page as the tool windows open it: the page of the
// port's stored name in a browser window of 700 x 500 over the tool window.

#include <QString>

class ItmPageOpener;
class QWidget;

class TtmToolPages {
 public:
  // True when the page opened; nothing happens without a page opener, and a
  // page that does not open (no browser, nobody signed in) changes nothing.
  static bool OpenPortInfo(ItmPageOpener* APages, const QString& APortName, QWidget* AOwner);
};
