#pragma once

// The updater's window "Software Update": modeless, a page at a time (the pages'
// tabs are never shown), and closing only hides it. The updater component fills the
// texts ("$PRODUCT_NAME" replaced by the product name, the title labels from the
// release title) and reacts to the buttons through the On... handlers:
//   checking for updates      "< &Back", "&Next >", "&Cancel"
//   no updates found          "< &Back", "&Finish"
//   update available          "Later", "&Update", "&Full Version"; the link "Update details."
//   downloading update        "&Hide", "< &Back", "&Next >"
//   update download finished  " Install Now", "L&ater"
//   update failed             "< &Back", "&Close"; the link "Download Full Version"
// The pages follow the updater's flow, which alone moves them: "< &Back" and
// "&Next >" stay disabled (a "Next" past a running download would claim a finished
// one). Escape on a button of the update-available page closes the window.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

class TUpdaterForm : public QWidget {
 public:
  enum class TPage { Checking, NoUpdatesFound, UpdateAvaliable, Downloading, Downloaded, UpdateFailed };

  // The window's designed size.
  static constexpr int kWidth = 500;
  static constexpr int kHeight = 310;

  explicit TUpdaterForm(QWidget* AParent = nullptr);

  // The texts of the pages with the product name in place of "$PRODUCT_NAME".
  void SetProductName(const QString& AProductName);
  // The update-title, date, install-title and download-title labels from the title.
  void SetTitle(const QString& ATitle);
  void ShowPage(TPage APage);
  TPage Page() const;
  // The downloading page's progress bar and status.
  void SetProgress(qint64 APosition, qint64 AMaximum);
  // Centres the window in the work area of the screen.
  void CenterInWorkArea();
  // Shows it (when hidden) and brings it to the front.
  void ShowAndActivate();

  QLabel* UpdateTitleLabel() const { return FUpdateTitle; }
  QLabel* DateLabel() const { return FDate; }
  QLabel* InstallTitleLabel() const { return FInstallTitle; }
  QLabel* DownloadTitleLabel() const { return FDownloadTitle; }
  QPushButton* InstallNowButton() const { return FInstallNow; }
  QLabel* StatusLabel() const { return FStatus; }

  std::function<void()> OnCancel;       // "&Cancel", "&Close"
  std::function<void()> OnFinish;       // "&Finish"
  std::function<void()> OnLater;        // "Later", "L&ater"
  std::function<void()> OnUpdate;       // "&Update"
  std::function<void()> OnFullVersion;  // "&Full Version", "Download Full Version"
  std::function<void()> OnDetails;      // "Update details."
  std::function<void()> OnHide;         // "&Hide"
  std::function<void()> OnInstallNow;   // " Install Now"

 protected:
  void closeEvent(class QCloseEvent* AEvent) override;
  bool eventFilter(QObject* AWatched, class QEvent* AEvent) override;

 private:
  struct TPageText {
    QLabel* Label;
    QString Template;
  };
  QWidget* MakePage(const QString& ATitle, QWidget* AContent, const QList<QPushButton*>& AButtons);
  QPushButton* MakeButton(const QString& ACaption, const char* AObjectName, std::function<void()>* AHandler);
  QLabel* MakeText(const QString& ATemplate, bool AWrap);
  QLabel* MakeLink(const QString& ACaption, const char* AObjectName, std::function<void()>* AHandler);
  void PlaceDate();

  QStackedWidget* FPages = nullptr;
  QList<TPageText> FTexts;
  QString FProductName;
  QWidget* FTitleBox = nullptr;
  QLabel* FUpdateTitle = nullptr;
  QLabel* FDate = nullptr;
  QLabel* FInstallTitle = nullptr;
  QLabel* FDownloadTitle = nullptr;
  QProgressBar* FProgress = nullptr;
  QLabel* FStatus = nullptr;
  QPushButton* FInstallNow = nullptr;
  QList<QPushButton*> FAvailableButtons;
};
