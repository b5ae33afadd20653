#pragma once

// The warnings the log writes while a piece of work runs, read back from the
// console log (header only: the test executable links the common layer).

#include "common/runtime/tmCommonRuntime.h"
#include "common/runtime/tmLog.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace tmtest {

// Each warning line ("[WARNI: <source>] <text>") written while AWork runs. The
// common services (the log among them) are started for the work when they do not
// run yet.
template <typename F>
QStringList LoggedWarnings(F AWork) {
  const bool started = TtmCommonRuntime::IsStarted();
  if (!started) TtmCommonRuntime::Start();
  testing::internal::CaptureStdout();
  TtmLog::SetMode(TtmeLogMode::tmeLmConsole);
  AWork();
  TtmLog::SetMode(TtmeLogMode::tmeLmNone);
  if (!started) TtmCommonRuntime::Stop();
  const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
  return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).filter(QStringLiteral("[WARNI: "));
}

}  // namespace tmtest
