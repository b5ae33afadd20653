#pragma once

// The program's page views over Qt WebEngine, made by the module beside the
// program (tmWebEngineModule.h). Nothing of the engine is loaded before the first
// page view is asked for: then the engine's shared drawing context is made (the
// engine draws its pages in contexts shared with it; made at the application's
// start it would cost every start the set-up of a drawing context), the engine's
// sandbox is switched off for a process of root (it refuses to run for root), and
// the module is loaded. A module that cannot be loaded makes no views (the windows
// then work without their pages) and is not tried again.
//
// Each view reports the main frame's HTTP status at load end (200 for a page that
// came, the server's status for an error answer, 0 when none came), its address
// and title changes and Escape; main-frame navigations, and pages that ask for a
// window of their own, are put to the view's navigation handler first. The views
// never take the focus on their own. Certificates the engine refuses and proxy
// challenges go to the program's web policy; a web site's own challenge is not
// answered.

#include <QString>

#include <memory>

class ItmEmbeddedPageViewFactory;
class ItmWebPolicy;
struct TtmrEntryHooks;

namespace tmWebEngine {

// The factory of the page views from the module AModule (by default the one
// beside the program); APolicy outlives it.
std::unique_ptr<ItmEmbeddedPageViewFactory> CreatePageViews(ItmWebPolicy& APolicy, const QString& AModule = {});
// For the program's entry: the page views made by the entry's hooks.
void Install(TtmrEntryHooks& AHooks);
// Whether the module is loaded in this process.
bool IsModuleLoaded();

}  // namespace tmWebEngine
