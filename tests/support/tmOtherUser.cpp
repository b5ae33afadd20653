/*
 * Re-executes the running test binary without root rights and collects its exit code and output.
 * RunAsOtherUser prepares the environment, drops root in the forked child and blocks until it
 * ends. The role travels in an environment variable, which OtherUserRole reads back in the child.
 */
#include "tmOtherUser.h"

#include <QCoreApplication>
#include <QProcess>

#include <grp.h>
#include <unistd.h>

namespace tmtest {

namespace {
constexpr int kCannotSwitch = 125;
}

std::optional<TtmrOtherUserRun> RunAsOtherUser(const QString& ATest, const QString& ARole,
                                               const QProcessEnvironment& AEnvironment) {
  if (::geteuid() != 0) return std::nullopt;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const QString& name : AEnvironment.keys()) environment.insert(name, AEnvironment.value(name));
  // Set after the caller's variables, so ARole wins over a role in AEnvironment.
  environment.insert(QStringLiteral("TM_OTHER_USER_ROLE"), ARole);
  // The child makes its own per-user folders; it must not be handed this process's.
  environment.remove(QStringLiteral("TALLYMAR_HOME"));
  environment.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  // The uid changes last: once setuid has given up root, setgroups and setgid would be refused.
  child.setChildProcessModifier([] {
    // Between fork and exec: only calls that are safe there.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherUserId) != 0 || ::setuid(kOtherUserId) != 0)
      ::_exit(kCannotSwitch);
  });
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + ATest});
  if (!child.waitForStarted(60000) || !child.waitForFinished(120000)) return std::nullopt;
  // A crash or exit code 125 gives none; any other code, such as 1, is returned as a run.
  if (child.exitStatus() != QProcess::NormalExit || child.exitCode() == kCannotSwitch) return std::nullopt;
  return TtmrOtherUserRun{child.exitCode(), child.readAll()};
}

QString OtherUserRole() { return qEnvironmentVariable("TM_OTHER_USER_ROLE"); }

}  // namespace tmtest
