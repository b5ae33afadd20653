#pragma once

// The module that holds the page views over Qt WebEngine, "tallymar-webengine.so"
// beside the program. The program loads it when the first page view is asked
// for, so that a start that shows no page loads none of the engine's libraries.
// Its one entry makes the factory of the views; the caller owns the factory and
// APolicy outlives it.

class ItmEmbeddedPageViewFactory;
class ItmWebPolicy;

namespace tmWebEngineModule {

inline constexpr char kFileName[] = "tallymar-webengine.so";
inline constexpr char kEntryName[] = "tmWebEngineCreatePageViews";
using TEntry = ItmEmbeddedPageViewFactory* (*)(ItmWebPolicy* APolicy);

}  // namespace tmWebEngineModule
