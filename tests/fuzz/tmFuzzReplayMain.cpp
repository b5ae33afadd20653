// Runs a fuzz target over its seed corpus without libFuzzer, so that any compiler's
// build replays it as a test: the seeds are made afresh by the program's writers, and
// every file of the folders named on the command line is run as well. Built once
// for every target: each replay program names its target in a one-line source
// of its own (kTmFuzzTarget).

#include "tmFuzzSupport.h"

#include "common/runtime/tmError.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

extern const char kTmFuzzTarget[];

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  tmfuzz::Home();
  QTemporaryDir seeds;
  if (!tmfuzz::WriteSeeds(QString::fromLatin1(kTmFuzzTarget), seeds.path())) {
    std::fprintf(stderr, "cannot write the seeds of %s: %s\n", kTmFuzzTarget,
                 qPrintable(GlobalError.GetMessage()));
    return 1;
  }
  QStringList folders{seeds.path()};
  for (int i = 1; i < argc; ++i) folders << QString::fromLocal8Bit(argv[i]);
  int runs = 0;
  for (const QString& folder : folders) {
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile file(it.next());
      if (!file.open(QIODevice::ReadOnly)) continue;
      const QByteArray bytes = file.readAll();
      LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                             std::size_t(bytes.size()));
      ++runs;
    }
  }
  std::printf("%s: %d inputs replayed\n", kTmFuzzTarget, runs);
  return runs > 0 ? 0 : 1;
}
