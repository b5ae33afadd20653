#pragma once

// Runs part of a test as another user, so that permission checks hold for the test
// even when the tests run as the super-user (who may read and write anything). The
// test executable starts itself again under the user "nobody" with one test of its
// own selected; that test looks at TM_OTHER_USER_ROLE to know what to do.

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

#include <optional>

namespace tmtest {

// The uid and gid the other user runs under.
inline constexpr unsigned kOtherUserId = 65534;

struct TtmrOtherUserRun {
  int ExitCode = -1;
  QByteArray Output;  // standard output and standard error
};

// Starts this executable as the other user with --gtest_filter=ATest and the role in
// TM_OTHER_USER_ROLE (and AEnvironment on top of this process's environment), waits
// for it and answers how it ended. None when this process may not switch users (it
// does not run as the super-user) or the system does not let it.
std::optional<TtmrOtherUserRun> RunAsOtherUser(const QString& ATest, const QString& ARole,
                                               const QProcessEnvironment& AEnvironment = {});

// The role this process was started with by RunAsOtherUser; empty in a normal run.
QString OtherUserRole();

}  // namespace tmtest
