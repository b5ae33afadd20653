#include "u_RegRest.h"

#include <QCoreApplication>

// No window: the work runs once from the main form's timer, which then ends
// the event loop.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  TMain_Form form(app.arguments().mid(1));
  return app.exec();
}
