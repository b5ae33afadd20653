// Start-up benchmark baseline: a bare Qt Widgets application that shows one empty
// window and reports once it has painted (tmFirstPaint.h).
#include "tmFirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  tmbench::TtmFirstPaintWatch watch([&window](QWidget* AWindow) { return AWindow == &window; },
                                    [] { QCoreApplication::exit(0); });
  app.installEventFilter(&watch);
  window.resize(640, 400);
  window.show();
  return QApplication::exec();
}
