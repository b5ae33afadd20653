#pragma once

// The start helpers' report of their first painted window: once a paint of the
// watched window has been handled (and on the next turn of the event loop, so
// that it reached the screen), the helper writes one line "painted <cpu>" to its
// standard output, <cpu> the processor time of the process so far in
// milliseconds, and then ends. The benchmark stops its clock at that line, so the
// ending of the process is not counted.

#include "tmBenchTimes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>

namespace tmbench {

class TtmFirstPaintWatch : public QObject {
 public:
  // AIsWatched picks the window; AEnd ends the helper after the report.
  TtmFirstPaintWatch(std::function<bool(QWidget*)> AIsWatched, std::function<void()> AEnd)
      : FIsWatched(std::move(AIsWatched)), FEnd(std::move(AEnd)) {}

  bool eventFilter(QObject* AObject, QEvent* AEvent) override {
    if (!FDone && AEvent->type() == QEvent::Paint && AObject->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(AObject);
      if (FIsWatched(widget->window())) {
        FDone = true;
        QTimer::singleShot(0, this, [this] {
          std::printf("painted %.3f\n", ProcessCpuSeconds() * 1e3);
          std::fflush(stdout);
          FEnd();
        });
      }
    }
    return false;
  }

 private:
  std::function<bool(QWidget*)> FIsWatched;
  std::function<void()> FEnd;
  bool FDone = false;
};

}  // namespace tmbench
