#include "common/runtime/tmCommonRuntime.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "common/runtime/tmMessage.h"
#include "common/runtime/tmTimeUtils.h"

namespace {
bool gStarted = false;
}  // namespace

void TtmCommonRuntime::Start() {
  if (gStarted) return;
  gStarted = true;
  // 1. The PC time-zone watcher.
  TtmTimeUtils::CreateWatcher();
  // 2. The log, in mode off.
  tmLog::CreateHandler();
  // 3. The global deferred-call control, on this (the main) thread.
  tmMessage::CreateGlobal();
  // 4. The error records: the predefined ones are constants of tmError; the
  // global record starts cleared.
  GlobalError.Clear();
}

void TtmCommonRuntime::Stop() {
  if (!gStarted) return;
  gStarted = false;
  // The error records hold no resources: nothing to undo for step 4.
  tmMessage::DestroyGlobal();
  tmLog::DestroyHandler();
  TtmTimeUtils::DestroyWatcher();
}

bool TtmCommonRuntime::IsStarted() { return gStarted; }
