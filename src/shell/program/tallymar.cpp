#include "shell/tmEntry.h"

int main(int argc, char** argv) { return TallymarMain(argc, argv); }
