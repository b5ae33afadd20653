// Writes the seed corpus of every fuzz target into <folder>/<target>.

#include "tmFuzzSupport.h"

#include "common/runtime/tmError.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  // Stops at the first target that fails, leaving the folders already written in place. Exit code
  // 1 means a failed seed, 2 a wrong command line. WriteSeeds makes each target's folder, so none
  // has to exist beforehand.
  for (const char* target : tmfuzz::kTargets) {
    if (!tmfuzz::WriteSeeds(QLatin1String(target), folder.filePath(QLatin1String(target)))) {
      std::fprintf(stderr, "cannot write the seeds of %s: %s\n", target,
                   qPrintable(GlobalError.GetMessage()));
      return 1;
    }
  }
  return 0;
}
