#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>

#include <utility>

#ifdef TM_TEST_GUI
#include <QApplication>
#else
#include <QCoreApplication>
#endif

int main(int argc, char** argv) {
  // Every test process starts with its own empty per-user folder.
  QDir().mkpath(tmtest::HomeDir() + "/home");
  qputenv("TALLYMAR_HOME", (tmtest::HomeDir() + "/home").toLocal8Bit());
  // Nor does anything a test runs write into the real home of the user who runs
  // the tests (the browser engine's certificate store, the desktop's settings,
  // a desktop folder): the process's home and its settings, cache and data
  // folders are its own, removed with it.
  const QString user = tmtest::HomeDir() + "/user";
  const std::pair<const char*, const char*> folders[] = {
      {"HOME", ""}, {"XDG_CONFIG_HOME", "/.config"}, {"XDG_CACHE_HOME", "/.cache"}, {"XDG_DATA_HOME", "/.local/share"}};
  for (const auto& [variable, folder] : folders) {
    QDir().mkpath(user + folder);
    qputenv(variable, (user + folder).toLocal8Bit());
  }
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
