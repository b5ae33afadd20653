// Another program on the desktop: one plain window with the title and the
// geometry given ("tm_other_program TITLE X Y WIDTH HEIGHT"), shown at once.
// Once the window is shown it writes its X window id (decimal) and a line
// break on standard output; it runs until it is ended.

#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments();
  QWidget window;
  window.setWindowTitle(arguments.value(1, QStringLiteral("Other Program")));
  if (arguments.size() >= 6)
    window.setGeometry(arguments[2].toInt(), arguments[3].toInt(), arguments[4].toInt(), arguments[5].toInt());
  window.show();
  std::printf("%llu\n", static_cast<unsigned long long>(window.winId()));
  std::fflush(stdout);
  return QApplication::exec();
}
