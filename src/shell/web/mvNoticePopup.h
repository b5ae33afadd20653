#pragma once

// The maker's notice pop-up: fetches the current notice page of the web site
// for the signed-in user, reads the notice number the page carries in the
// marker "<!-- ID:<number> -->", and shows the page in a browser window of its
// own (740 x 630, on top, no do-not-show-again box) only when this computer has
// not shown that number before. The last ten numbers shown live in the string
// value "Popup Notice" under REG_KEY (HKEY_CURRENT_USER), oldest first. Nothing
// is ever said: a failed request, an empty page, a page without a number and a
// number already seen all end silently. Addresses the notice's window goes to
// are raised as OnChromeEvent, with the pop-up as sender.

#include "shell/web/mvBrowser.h"

#include <QObject>
#include <QString>

class QWidget;
class TmvCommunicator;

class TmvNoticePopup : public QObject {
 public:
  static constexpr char kPopupNoticeValue[] = "Popup Notice";
  static constexpr int kRememberedNotices = 10;

  explicit TmvNoticePopup(QObject* AOwner = nullptr);

  TmvCommunicator* Communicator = nullptr;
  QString REG_KEY;
  TChromeEvent OnChromeEvent;

  TmvBrowser& Browser() { return FBrowser; }

  // Fetches and, when new, shows the notice over the owner control.
  void ShowNotice(QWidget* AOwnerControl);

  // The notice number of a page: the text after the first "ID:" up to the
  // character before the blank that precedes the first "-->", as an integer; 0
  // when that is no number or a marker part is missing.
  static int NoticeNumber(const QString& APage);

 private:
  TmvBrowser FBrowser;
};
