#pragma once

// The program's page views over Qt WebEngine. The engine starts with the first
// page view, never before; run as root it starts without its sandbox (which
// refuses to run for root). Each view reports the main frame's HTTP status at
// load end (200 for a page that came, the server's status for an error answer,
// 0 when none came), its address and title changes and Escape; main-frame
// navigations, and pages that ask for a window of their own, are put to the
// view's navigation handler first. The views never take the focus on their own.
// Certificates the engine refuses and proxy challenges go to the program's web
// policy; a web site's own challenge is not answered.

#include <memory>

class ItmEmbeddedPageViewFactory;
class ItmWebPolicy;
struct TtmrEntryHooks;

namespace tmWebEngine {

// Before the application object is made: what the engine needs of it.
void PrepareApplication();
// The factory of the page views; APolicy outlives it.
std::unique_ptr<ItmEmbeddedPageViewFactory> CreatePageViews(ItmWebPolicy& APolicy);
// Both for the program's entry: the application prepared now, the page views
// made by the entry's hooks.
void Install(TtmrEntryHooks& AHooks);

}  // namespace tmWebEngine
