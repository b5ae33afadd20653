#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;

// The splash window: a frameless window above all others with the product's
// picture, an "Initializing ..." line, the title of the current start-up step
// and a bar that appears with the first position set while it is shown.
class TSplashForm : public QWidget {
  Q_OBJECT
 public:
  explicit TSplashForm(QWidget* parent = nullptr);

  // The three pictures: 0 for the product code "OV", 1 for "TY" and "TM",
  // 2 for "VQ".
  static QPixmap SplashPicture(int AIndex);
  void ShowPicture(int AIndex);
  int PictureIndex() const { return FPictureIndex; }

  QLabel* imgSplash;
  QLabel* lblInitializing;
  QLabel* lblTitle;
  QProgressBar* cxProgressBar;

 private:
  int FPictureIndex = -1;
};

// The splash component of the main form. The form exists from Show to Hide;
// the properties may be set at any time and reach the form while it exists:
// the title at once, the range with the bar, the position by making the bar
// visible and moving it. A position set before Show is only stored.
// The splash stays above the program's other windows but never covers a box:
// while a modal window is up the form steps aside (hidden) and comes back
// when the last one has gone.
class TmvSplash : public QObject {
  Q_OBJECT
 public:
  explicit TmvSplash(QObject* AOwner = nullptr);
  ~TmvSplash() override;

  QString ProductCode() const { return FProductCode; }
  void SetProductCode(const QString& AValue) { FProductCode = AValue; }
  QString ProgressTitle() const { return FProgressTitle; }
  void SetProgressTitle(const QString& AValue);
  int ProcessMinValue() const { return FProcessMinValue; }
  void SetProcessMinValue(int AValue);
  int ProcessMaxValue() const { return FProcessMaxValue; }
  void SetProcessMaxValue(int AValue);
  int ProcessPosition() const { return FProcessPosition; }
  void SetProcessPosition(int AValue);

  // Creates the form when needed (owned by the program's main form, above all
  // other windows), shows it and applies picture, range and title.
  void Show();
  // Frees the form.
  void Hide();
  // The form while it exists, else null.
  TSplashForm* Form() const { return FForm; }
  // Whether the form has stepped aside for a modal window.
  bool IsSteppedAside() const { return FSteppedAside; }

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void ApplyRange();
  void Repaint();
  // A modal window other than the splash is shown now.
  static bool IsModalWindowUp(const QWidget* AExcept);
  // Hides the form while a modal window is up, shows it again afterwards.
  void FollowModalWindows();

  QPointer<TSplashForm> FForm;
  bool FSteppedAside = false;
  bool FFollowQueued = false;
  QString FProductCode;
  QString FProgressTitle;
  int FProcessMinValue = 0;
  int FProcessMaxValue = 100;
  int FProcessPosition = 0;
};
