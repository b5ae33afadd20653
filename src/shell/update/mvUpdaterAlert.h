#pragma once

// The updater's desktop alert: a small frameless window at the bottom right of the
// work area with the caption "Mavrel Updater" and a text of a few lines. It shows
// without taking the focus, hides itself after a while or at a click, and sizes
// itself to its text.

#include <QFrame>
#include <QTimer>

class QLabel;

class TmvUpdaterAlert : public QFrame {
 public:
  static constexpr int kMinimumWidth = 300;
  // How long an alert stays (ms).
  static constexpr int kShowTime = 6000;

  explicit TmvUpdaterAlert(QWidget* AParent = nullptr);

  // Shows the text (replacing one shown) for kShowTime.
  void ShowText(const QString& AText);
  // Changes the text of the shown alert without extending its time.
  void SetText(const QString& AText);
  QString Text() const;
  QLabel* CaptionLabel() const { return FCaption; }

 protected:
  void mousePressEvent(class QMouseEvent* AEvent) override;

 private:
  void PlaceAtBottomRight();

  QLabel* FCaption = nullptr;
  QLabel* FText = nullptr;
  QTimer FHideTimer;
};
