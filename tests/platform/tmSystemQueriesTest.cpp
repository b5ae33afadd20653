/*
 * Checks the processor details parsed from fixed cpuinfo listings, and the screen size, user name
 * and host name as the running session gives them.
 */
#include "platform/tmSystemQueries.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>

using namespace tmplatform;

namespace {

TEST(CpuInfo, FirstProcessorsModelAndClock) {
  const QByteArray listing =
      "processor\t: 0\n"
      "vendor_id\t: GenuineIntel\n"
      "model name\t: Intel(R) Core(TM) i7-7700HQ CPU @ 2.80GHz\n"
      "cpu MHz\t\t: 2799.926\n"
      "\n"
      "processor\t: 1\n"
      "model name\t: Other\n"
      "cpu MHz\t\t: 900.000\n";
  // The first processor's block wins over the 900 MHz one, and 2799.926 is rounded to 2800, not
  // cut to 2799.
  const TmvCpuInfo cpu = ParseCpuInfo(listing);
  EXPECT_EQ(cpu.Name, "Intel(R) Core(TM) i7-7700HQ CPU @ 2.80GHz");
  EXPECT_EQ(cpu.MHz, 2800);

  // Without a model name the architecture stands in; BogoMIPS is not taken for the clock, which
  // stays 0.
  const TmvCpuInfo arm = ParseCpuInfo("processor\t: 0\nBogoMIPS\t: 108.00\n");
  EXPECT_EQ(arm.Name, QSysInfo::currentCpuArchitecture());
  EXPECT_EQ(arm.MHz, 0);
}

TEST(SessionFacts, ScreenIsUnknownWithoutAGuiApplication) {
  EXPECT_TRUE(PrimaryScreenSize().isEmpty());
}

TEST(SessionFacts, UserAndHostAreTheSystemsOwn) {
  const QString id = QStandardPaths::findExecutable("id");
  if (id.isEmpty()) GTEST_SKIP() << "no id program";
  QProcess process;
  process.start(id, {"-un"});
  ASSERT_TRUE(process.waitForFinished(5000));
  // The id program ends its output with a line break, hence the trimming.
  EXPECT_EQ(LoginUserName(), QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed());
  EXPECT_FALSE(HostName().contains('.'));
}

}  // namespace
