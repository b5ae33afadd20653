#pragma once

#include <functional>
#include <memory>

class ItmEmbeddedPageViewFactory;
class ItmWebPolicy;
class TtmMainForm;

// The program entry: makes the application, the application data module (which
// ends a second start after handing its command line over), the main form and
// the program's modules, starts the program and runs the event loop until the
// finish sequence ends it. Answers the process exit code.
struct TtmrEntryHooks {
  // Called once the main form exists, before the program starts (benchmarks and
  // tests watch the first window with it).
  std::function<void(TtmMainForm&)> OnMainForm;
  // Makes the page views of the program's browser windows over the program's
  // web policy (none: no page opens in a window of the program).
  std::function<std::unique_ptr<ItmEmbeddedPageViewFactory>(ItmWebPolicy& APolicy)> PageViews;
};
int TallymarMain(int argc, char** argv, const TtmrEntryHooks& hooks = {});
