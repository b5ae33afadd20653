#pragma once

// One browser window of TmvBrowser: caption "Notice" until the page's title
// comes, fixed client size, white, closed by Escape in the page or the window.
// The page view stays hidden until the main frame answered: with 200 it fills
// the window (less the do-not-show-again box, when offered) and takes the
// keyboard focus; with anything else the two failure panels (a picture strip
// and "Can not connect to Server") take its place. Main-frame navigations are
// raised to the component (once per address) and go on only to https pages of
// the maker's hosts; others are handed to the desktop's browser. Closing with
// the box ticked tells the component; a closed window is freed.

#include <QString>
#include <QWidget>

#include <memory>

class ItmEmbeddedPageView;
class QCheckBox;
class QLabel;
class TmvBrowser;

class TBrowserForm : public QWidget {
 public:
  static constexpr int kFailureGap = 15;  // the text panel sits this far above the middle

  // AView: the page view (made by the component's factory for this window).
  TBrowserForm(TmvBrowser& ABrowser, std::unique_ptr<ItmEmbeddedPageView> AView, int AClientWidth,
               int AClientHeight);
  ~TBrowserForm() override;

  // Remembers the address and loads it into the main frame.
  void LoadURL(const QString& AURL);
  const QString& URL() const { return FURL; }

  ItmEmbeddedPageView* View() const { return FView.get(); }
  QCheckBox* DoNotShowAgainBox() const { return FDoNotShowAgain; }
  QLabel* FailureText() const { return FFailureText; }
  QLabel* FailureImage() const { return FFailureImage; }
  bool IsFailureShown() const;

 protected:
  void showEvent(QShowEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  void closeEvent(QCloseEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;

 private:
  void LayOut();
  bool Navigate(const QString& AURL);
  void AddressChanged(const QString& AURL);
  void LoadEnded(bool AIsMainFrame, int AHttpStatus);
  void TitleChanged(const QString& ATitle);
  void RaiseChromeEvent(const QString& AURL);

  TmvBrowser& FBrowser;
  std::unique_ptr<ItmEmbeddedPageView> FView;
  QLabel* FFailureImage = nullptr;
  QLabel* FFailureText = nullptr;
  QCheckBox* FDoNotShowAgain = nullptr;
  QString FURL;
  // The address last raised before browsing, so that the address change of
  // the same navigation is not raised a second time.
  QString FLastRaised;
  bool FIsLoaded = false;
};
