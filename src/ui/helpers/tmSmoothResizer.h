#pragma once

// Smooth resizers grow or shrink a height towards a target in timed steps:
// each step covers Rate of the remaining distance (rounded down, towards the
// smaller height) until 3 pixels or fewer remain, which the last step covers.
// The tick after the target is reached ends the animation.

#include <QObject>
#include <QPointer>
#include <QWidget>

class QTimer;

class TtmSmoothResizer : public QObject {
  Q_OBJECT
 public:
  explicit TtmSmoothResizer(QObject* parent = nullptr);

  int Interval = 25;
  double Rate = 0.62;

  // Animates towards AHeight; nothing when the height is already AHeight.
  void Resize(int AHeight);
  // -1 while no animation is under way.
  int TargetHeight() const { return FTargetHeight; }
  QTimer* Timer() const { return FTimer; }
  // One step (what the timer does).
  void Step();

 protected:
  virtual int AnimatedHeight() const = 0;
  virtual void SetAnimatedHeight(int AHeight) = 0;

 private:
  int FTargetHeight = -1;
  QTimer* FTimer;
};

// Animates the height of the window it is given (its client area).
class TtmFormSmoothResizer : public TtmSmoothResizer {
  Q_OBJECT
 public:
  explicit TtmFormSmoothResizer(QWidget* AForm);

 protected:
  int AnimatedHeight() const override;
  void SetAnimatedHeight(int AHeight) override;

 private:
  QPointer<QWidget> FForm;
};

class TtmPanelSmoothResizer : public TtmSmoothResizer {
  Q_OBJECT
 public:
  explicit TtmPanelSmoothResizer(QObject* parent = nullptr);

  QPointer<QWidget> Panel;

 protected:
  int AnimatedHeight() const override;
  void SetAnimatedHeight(int AHeight) override;
};
