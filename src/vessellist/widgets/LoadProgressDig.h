#pragma once

// TLoadProgressForm: the small window that shows the vessel-list client reading,
// synchronising and writing the list (the client's ItmLoadProgress). A borderless
// stay-on-top window captioned "Loading..." with a picture (pressing the mouse on it
// drags the window), a title, a progress bar and a close picture (a click closes
// the window). It is shown over the centre of the main window (the active window
// when the main form is hidden; the primary screen without either) without taking
// the focus, and hidden when the operation has ended. Showing returns once the
// window is on the screen, so that it is painted while the caller keeps the thread
// busy.
//
// The bar is repainted at once only every (maximum / 150, rounded half to even)
// positions and at the last one, so that thousands of vessels cost about 150
// repaints; positions in between are painted when the event loop next runs.

#include "vessellist/mvLoadProgress.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;

class TLoadProgressForm : public QWidget, public ItmLoadProgress {
  Q_OBJECT
 public:
  // The design size of the window.
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 96;
  // How long showing waits at most for the window system to expose the window (and
  // to give the keys back).
  static constexpr int kShowWaitMs = 1000;

  explicit TLoadProgressForm(QWidget* AParent = nullptr);

  QLabel* cximgLoading1 = nullptr;
  QProgressBar* cxProgressBar = nullptr;
  QLabel* cximgClose = nullptr;
  QLabel* lblTitle = nullptr;

  const QString& ProcessTitle() const { return FProcessTitle; }
  int ProcessMinValue() const { return FProcessMinValue; }
  int ProcessMaxValue() const { return FProcessMaxValue; }
  int ProcessPosition() const { return FProcessPosition; }
  bool ProcessLoading() const { return FProcessLoading; }
  // ItmLoadProgress
  // The bar's indeterminate (marquee) mode; switched off it shows its percentage.
  void SetProcessLoading(bool AValue) override;
  void SetProcessTitle(const QString& ATitle) override;
  void SetProcessMinValue(int AValue) override;
  void SetProcessMaxValue(int AValue) override;
  void SetProcessPosition(int AValue) override;
  void ShowOverMainWindow() override;
  void PutAway() override;

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  void paintEvent(QPaintEvent* AEvent) override;

 private:
  QString FProcessTitle;
  int FProcessMinValue = 0;
  int FProcessMaxValue = 100;
  int FProcessPosition = 0;
  bool FProcessLoading = false;
  // Runs the window system's events, the user's input held back, until ADone or
  // kShowWaitMs.
  void WaitFor(const std::function<bool()>& ADone);

  // The repaint interval: positions between two direct repaints (0: none by interval).
  int FModCount = 0;
};
