#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

namespace tmtest {

// The region a widget was painted in since it was watched.
class PaintedRegion : public QObject {
 public:
  explicit PaintedRegion(QWidget* AWidget) { AWidget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::Paint) Region += static_cast<QPaintEvent*>(AEvent)->region();
    return false;
  }
  QRegion Region;
};

}  // namespace tmtest
