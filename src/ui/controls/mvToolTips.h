#pragma once

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QWidget>

class QFrame;
class QLabel;
class QTimer;

// Where a tip window of the given size goes inside its parent: right of and
// below the cursor, flipped left or above near the parent's right or bottom
// edge, never left of x = 0. The parent's client origin and the cursor are in
// screen coordinates; the answer is in the parent's coordinates.
QPoint TmvToolTipPosition(QPoint parentOrigin, QSize parentSize, QPoint cursor, QSize tip);

// The small tip window that follows the mouse over a control: a child widget
// of the window over which it appears, with a cream content frame holding an
// icon and one text (one-line tip) or a name, colons and a value. A tip hides
// itself 1000 ms after it appeared, also while the mouse goes on moving over
// its control (a request while it shows only moves it); the next request after
// that shows it again.
class TmvToolTips : public QWidget {
  Q_OBJECT
 public:
  explicit TmvToolTips(QWidget* parent = nullptr);

  bool Enable() const { return FEnable; }
  void SetEnable(bool enable) { FEnable = enable; }
  QColor FontColor() const { return FFontColor; }
  void SetFontColor(const QColor& color);
  Qt::Alignment AlignValue() const { return FAlignValue; }
  void SetAlignValue(Qt::Alignment alignment);

  // One-line tip.
  void ShowToolTips(const QString& AHint, const QColor& AFontColor);
  // Name-and-value tip.
  void ShowToolTips(const QString& AHint, const QString& AValue, const QColor& AFontColor);
  void HideToolTips();

  // The tip's parts, for the window that places it and for checks.
  QLabel* HintLabel() const { return FlblHint; }
  QLabel* ColonLabel() const { return FlblColon; }
  QLabel* ValueLabel() const { return FlblHintValue; }
  QTimer* HideTimer() const { return FHideTimer; }
  // What the hide timer does when it fires: stop and hide the tip.
  void HideTimerTick();

 private:
  void PlaceAndShow();
  static void FitLabel(QLabel* label);

  bool FEnable = true;
  QColor FFontColor = Qt::black;
  Qt::Alignment FAlignValue = Qt::AlignRight;
  QFrame* FFrame = nullptr;
  QLabel* FimgToolTips = nullptr;
  QLabel* FlblHint = nullptr;
  QLabel* FlblColon = nullptr;
  QLabel* FlblHintValue = nullptr;
  QTimer* FHideTimer = nullptr;
};

// The balloon tip component: a panel of three pictures and a clickable label,
// with a blink timer (toggles the panel) and a hide timer (hides it once). No
// window places a balloon; the component only keeps its settings and timers.
class TmvcxEditorToolTip : public QObject {
  Q_OBJECT
 public:
  explicit TmvcxEditorToolTip(QObject* parent = nullptr);
  ~TmvcxEditorToolTip() override;

  bool EffectHideToolTip() const { return FEffectHideToolTip; }
  // Switches the hide timer on or off at once.
  void SetEffectHideToolTip(bool on);
  int EffectHideToolTipInterval() const { return FEffectHideToolTipInterval; }
  // Values below 5000 ms store 5000.
  void SetEffectHideToolTipInterval(int ms);
  bool EffectFlicker = false;
  int EffectFlickerInterval = 1000;
  int LeftMargin = 0;
  int TopMargin = 0;
  // The balloon's left, middle and right pictures (copies).
  QPixmap LeftPicture;
  QPixmap MiddlePicture;
  QPixmap RightPictuer;

  void HideToolTip();
  QWidget* Panel() const { return FPanel; }
  QTimer* BlinkTimer() const { return FBlinkTimer; }
  QTimer* HideTimer() const { return FHideTimer; }
  void BlinkTimerTick();
  void HideTimerTick();

 signals:
  void OnToolTipClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool FEffectHideToolTip = false;
  int FEffectHideToolTipInterval = 5000;
  QWidget* FPanel = nullptr;
  QTimer* FBlinkTimer = nullptr;
  QTimer* FHideTimer = nullptr;
};
