#pragma once

// The process-wide services of the ui layer, started on the main thread after
// the common services and before any window exists, and stopped before them:
// the three named looks, the hand-over of the common one-off message boxes
// to the maker's message box, the views' deferred-call control, the popup
// facade's five boxes and the keeping of every window on the screen. A
// QApplication must exist while it runs.
class TtmUIRuntime {
 public:
  // Starts every service once; later calls do nothing until Stop.
  static void Start();
  static void Stop();
  static bool IsStarted();
};
