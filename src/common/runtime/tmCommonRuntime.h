#pragma once

// The process-wide services of the common layer, started in a fixed order on
// the main thread before any window exists and stopped in the reverse order:
// the PC time-zone watcher, the log (mode off), the global deferred-call
// control and the predefined error records. Stopping drops deferred calls and
// log lines still queued. A QCoreApplication must exist while it runs.
class TtmCommonRuntime {
 public:
  // Starts every service once; later calls do nothing until Stop.
  static void Start();
  static void Stop();
  static bool IsStarted();
};
