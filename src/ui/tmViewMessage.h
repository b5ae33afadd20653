#pragma once

#include "common/runtime/tmMessage.h"

// Deferred calls of the views and grid components: a queue of its own, apart
// from TtmMessage's, so the two never mix. A call queued here runs on a later
// turn of the event loop, after the handler that queued it has returned, in
// the order queued. The control lives between the ui start and stop; outside
// that Notify and Cancel do nothing.
class TtmViewMessage {
 public:
  static void Notify(const TtmMessageMethod& AHandler, const QVariant& AParam = QVariant(0));
  static void Cancel(const TtmMessageMethod& AHandler);
  template <class T>
  static void Notify(T* object, void (T::*method)(const QVariant&), const QVariant& param = QVariant(0)) {
    Notify(TtmMessageMethod(object, method), param);
  }
  template <class T>
  static void Cancel(T* object, void (T::*method)(const QVariant&)) {
    Cancel(TtmMessageMethod(object, method));
  }
  // True: runs the calls queued here, nothing else. False: dispatches the
  // events already posted to the application (no nested event loop), so that
  // a long operation can let its progress bar repaint.
  static void Process(bool AIsProcessOnlyNotifiedMessage);

  static void CreateControl();
  static void FreeControl();
  static TtmMessageControl* Control();
};
