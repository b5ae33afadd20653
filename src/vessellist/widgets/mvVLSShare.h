#pragma once

// TVSLShareForm: shares the vessels the user created through a link, and
// withdraws shares. "Share" asks the vessel-list service for a link code of
// the chosen right, hands a notice mail with the link to the mail program (a
// warning tells when no mail program takes it) and slides open a message with
// the link for copying. "Unshare" lists the users
// who hold shares and releases the checked ones, or all. Every request is the
// vessel-list client's, which shows the service's messages itself.

#include "vessellist/mvVLS.h"
#include "ui/tmForm.h"

#include <QString>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QVariantAnimation;

class TVSLShareForm : public TtmSubForm {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 489;
  static constexpr int kClientHeight = 354;
  // The message box: its top when open, its height when open, its top when
  // collapsed (page coordinates).
  static constexpr int kMessageTop = 133;
  static constexpr int kMessageHeight = 155;
  static constexpr int kMessageCollapsedTop = kMessageTop + kMessageHeight;
  static const QString kMailSubject;

  explicit TVSLShareForm(QWidget* AParent = nullptr);
  ~TVSLShareForm() override;

  // The vessel-list client (not owned).
  TmvVLS* VLS = nullptr;
  _VESSEL_SHARED_USER_ARRAY SharedUsers;

  // The link a colleague opens for the code.
  static QString ShareLink(const QString& ACode);
  // The lines of the message shown for copying, and the notice mail's body.
  static QString ShareMessage(const QString& ALink);
  static QString ShareMailBody(const QString& ALink);
  // The text of a shared user's list item.
  static QString UserItemText(const _VESSEL_SHARED_USER& AUser);

  // The steps behind the controls (the tests call them too).
  void LoadSharedUsers();
  bool HasOwnVessels() const;
  void EmailToShare();
  void CopyMessage();
  void Unshare();
  void UnshareAll();
  void SelectAll(bool AChecked);
  void HideLinkMessage();

  QTabWidget* Pages() const { return FPages; }
  QRadioButton* GrantButton(int AIndex) const { return AIndex == 0 ? FrbReadOnly : FrbReadWrite; }
  QPlainTextEdit* MessageBox() const { return FmemEmailLinkString; }
  QListWidget* UserList() const { return FlbUserList; }
  QPushButton* CopyButton() const { return FbtnCopy; }
  QPushButton* ShareButton() const { return FbtnShare; }
  QLabel* UsersTitle() const { return FlblUsersList; }
  // True while the message box slides.
  bool IsSliding() const;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildSharePage();
  QWidget* BuildUnsharePage();
  void SendShareMail(const QString& ACode);
  // Slides the message box to the height (its bottom stays put).
  void SlideMessage(int AToHeight, bool AClearAfter);

  QTabWidget* FPages = nullptr;
  QRadioButton* FrbReadOnly = nullptr;
  QRadioButton* FrbReadWrite = nullptr;
  QPlainTextEdit* FmemEmailLinkString = nullptr;
  QPushButton* FbtnCopy = nullptr;
  QPushButton* FbtnShare = nullptr;
  QLabel* FlblUsersList = nullptr;
  QLabel* FlblAll = nullptr;
  QLabel* FlblNone = nullptr;
  QListWidget* FlbUserList = nullptr;
  QVariantAnimation* FSlide = nullptr;
};
