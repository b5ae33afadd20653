#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>

#ifdef TM_TEST_GUI
#include <QApplication>
#else
#include <QCoreApplication>
#endif

int main(int argc, char** argv) {
  // Every test process starts with its own empty per-user folder.
  QDir().mkpath(tmtest::HomeDir() + "/home");
  qputenv("TALLYMAR_HOME", (tmtest::HomeDir() + "/home").toLocal8Bit());
  QLocale::setDefault(QLocale::c());
#ifdef TM_TEST_GUI
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
#else
  QCoreApplication app(argc, argv);
#endif
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // A run that skipped tests has not tested all it names: it is no pass (ctest
  // shows the entry as skipped), unless a test failed.
  if (result == 0 && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0) return TM_SKIP_RETURN_CODE;
  return result;
}
