/*
 * Animates a height with a repeating timer. Resize takes the first step at once and leaves the
 * others to the timer; the subclasses supply just the reading and setting of the height, on a
 * widget held by QPointer.
 */
#include "ui/helpers/tmSmoothResizer.h"

#include <QTimer>

#include <cmath>
#include <cstdlib>

TtmSmoothResizer::TtmSmoothResizer(QObject* parent) : QObject(parent), FTimer(new QTimer(this)) {
  connect(FTimer, &QTimer::timeout, this, &TtmSmoothResizer::Step);
}

void TtmSmoothResizer::Resize(int AHeight) {
  if (AnimatedHeight() == AHeight) return;
  FTargetHeight = AHeight;
  Step();
  FTimer->start(Interval);
}

void TtmSmoothResizer::Step() {
  const int h = AnimatedHeight();
  // A negative target means no animation, so a stray step only stops the timer.
  if (h == FTargetHeight || FTargetHeight < 0) {
    FTargetHeight = -1;
    FTimer->stop();
    return;
  }
  const int d = FTargetHeight - h;
  // With Rate 0.62, going from 100 to 200 passes 162, 185, 194 and 197, and the last 3 pixels are
  // taken in one step.
  if (std::abs(d) > 3) {
    // The small allowance keeps products that are whole numbers on paper
    // (100 x 0.62) from falling one short through binary rounding.
    SetAnimatedHeight(h + static_cast<int>(std::floor(d * Rate + 1e-9)));
  } else {
    SetAnimatedHeight(FTargetHeight);
  }
}

TtmFormSmoothResizer::TtmFormSmoothResizer(QWidget* AForm) : TtmSmoothResizer(AForm), FForm(AForm) {}

int TtmFormSmoothResizer::AnimatedHeight() const { return FForm ? FForm->height() : -1; }

void TtmFormSmoothResizer::SetAnimatedHeight(int AHeight) {
  if (FForm) FForm->resize(FForm->width(), AHeight);
}

TtmPanelSmoothResizer::TtmPanelSmoothResizer(QObject* parent) : TtmSmoothResizer(parent) {}

int TtmPanelSmoothResizer::AnimatedHeight() const { return Panel ? Panel->height() : -1; }

void TtmPanelSmoothResizer::SetAnimatedHeight(int AHeight) {
  if (Panel) Panel->resize(Panel->width(), AHeight);
}
