/*
 * Installs the web engine into the entry hooks, then runs the shared entry.
 */
#include "shell/tmEntry.h"
#include "shell/web/engine/tmWebEngine.h"

int main(int argc, char** argv) {
  TtmrEntryHooks hooks;
  tmWebEngine::Install(hooks);
  return TallymarMain(argc, argv, hooks);
}
