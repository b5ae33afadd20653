#pragma once

// The maker's non-modal progress window: a borderless stay-on-top window with
// a picture for the kind of work, an optional title and a thin gauge. The
// component owns its window from creation on and keeps it between showings.
// Show lays the window out and centres it over an owner control without
// blocking; Position moves the gauge at once.

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>

class QLabel;
class TmvcxLabel;

enum class TProgressBarType { GettingDistance, GettingWeather, GettingUserDefine };

// A flat gauge without border or text: black background, the part up to the
// position in RGB (75, 75, 75). Positions outside the range are drawn at its
// nearest end.
class TmvGauge : public QWidget {
  Q_OBJECT
 public:
  explicit TmvGauge(QWidget* parent = nullptr);

  int Min() const { return FMin; }
  int Max() const { return FMax; }
  int Progress() const { return FProgress; }
  void SetRange(int AMin, int AMax);
  void SetProgress(int AProgress);
  // Width in pixels of the filled part.
  int FilledWidth() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int FMin = 0;
  int FMax = 100;
  int FProgress = 0;
};

// The progress window's design: client 429 x 96, a grey shape with a 2 pixel
// outline filling it, the picture imgGetData (216 x 32 at 104, 25), the gauge
// ProgressBar (393 x 3 at 20, 69) and the white bold title ProgressTitle.
class TProgressbarForm : public QWidget {
  Q_OBJECT
 public:
  explicit TProgressbarForm(QWidget* parent = nullptr);

  QLabel* imgGetData = nullptr;
  TmvGauge* ProgressBar = nullptr;
  TmvcxLabel* ProgressTitle = nullptr;
  // The pictures of the three kinds of work, in the order of TProgressBarType.
  QVector<QPixmap> cxImgGetData;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TmvProgressBar : public QObject {
  Q_OBJECT
 public:
  explicit TmvProgressBar(QObject* parent = nullptr);
  ~TmvProgressBar() override;

  TProgressBarType ProgressBarType = TProgressBarType::GettingUserDefine;
  // Shown for GettingUserDefine only.
  QString Title;
  int Min = 0;
  int Max = 100;

  int Position() const { return FPosition; }
  // Moves the gauge at once; a value below 0 shows 0.
  void SetPosition(int APosition);

  // Lays the window out, centres it over AOwnerControl (nullptr: the
  // program's main window, else the primary screen) and shows it without
  // blocking.
  void Show(QWidget* AOwnerControl = nullptr);
  void Hide();

  TProgressbarForm* Form() const { return FForm.get(); }

 private:
  void Layout();

  std::unique_ptr<TProgressbarForm> FForm;
  int FPosition = 0;
};

// Half of an integer rounded to the nearest, ties to even (the rounding the
// window layouts use for centring).
int TmvRoundHalf(int value);
