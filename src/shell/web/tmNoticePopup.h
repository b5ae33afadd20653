#pragma once

// The product's side of the notice pop-up: after each sign-in the workbook
// window asks it for the maker's current notice. It gives the pop-up the
// session communicator of the communication component and the product's
// registry key, then lets it fetch and show the notice. Nothing happens while
// either link is missing.

#include <QObject>

class ItmSessionCommunication;
class QWidget;
class TmvNoticePopup;

class TtmNoticePopup : public QObject {
 public:
  static constexpr char kRegistryKey[] = "Software\\Mavrel\\Tallymar";

  explicit TtmNoticePopup(QObject* AOwner = nullptr) : QObject(AOwner) {}

  TmvNoticePopup* NoticePopup = nullptr;
  ItmSessionCommunication* Communication = nullptr;

  void ShowPopupNotice(QWidget* AWinControl);
};
