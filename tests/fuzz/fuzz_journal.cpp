// The journal of an interrupted or failed update, as the program's start and the
// updater program read it and act on it. The input is the journal of a small
// installation made afresh for each input: a program folder with files, a backup, a
// staged copy, a folder, a link to a folder outside and a link to a file outside;
// "{app}" and "{out}" in the input stand for the program folder and the folder outside,
// so that its lines reach real targets. Whatever the journal says, nothing outside the
// program folder is touched, the folder in it stays, the updater and the program stay
// as they were (the sandbox holds no backup of either), and the journal is gone
// (finished or rolled back), set aside byte for byte, or, where the recovery failed,
// left as it was.

#include "shell/update/core/mvUpdateInstall.h"
#include "tmFuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

QByteArray ReadAll(const QString& APath) {
  QFile file(APath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool Write(const QString& APath, const QByteArray& ABytes) {
  QFile file(APath);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(ABytes) == ABytes.size();
}

// The sandbox's folders, made once per process below a temporary folder.
struct TSandbox {
  QTemporaryDir Root;
  QString Program, Outside;
  TmvUpdateFolders Folders;

  TSandbox() {
    const QString root = QFileInfo(Root.path()).canonicalFilePath() + u'/';
    Program = root + QStringLiteral("program/");
    Outside = root + QStringLiteral("outside/");
    Folders.ProgramDir = Program;
    Folders.AppDataDir = root + QStringLiteral("appdata/");
    Folders.MyDocDir = Folders.AppDataDir + QStringLiteral("Mavrel/");
    Folders.TempDir = root + QStringLiteral("temp/");
  }
  // The installation as each input finds it.
  bool Fresh() {
    for (const QString& folder : {Program, Outside, Folders.AppDataDir, Folders.TempDir})
      if (!QDir(folder).removeRecursively() || !QDir().mkpath(folder)) return false;
    return QDir().mkpath(Program + QStringLiteral("folder")) &&
           Write(Program + QStringLiteral("folder/kept"), "kept") && Write(Program + QStringLiteral("a"), "new a") &&
           Write(Program + QStringLiteral("a.tmold"), "old a") && Write(Program + QStringLiteral("b"), "old b") &&
           Write(Program + QStringLiteral("d.tmnew"), "new d") &&
           Write(Program + QStringLiteral("updaterTY.dat"), "installed list") &&
           Write(Program + QStringLiteral("updater"), "the updater") &&
           Write(Program + QStringLiteral("tallymar"), "the program") &&
           Write(Outside + QStringLiteral("victim"), "the user's") &&
           QFile::link(QDir::cleanPath(Outside), Program + QStringLiteral("sub")) &&
           QFile::link(Outside + QStringLiteral("victim"), Program + QStringLiteral("link"));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  static const std::unique_ptr<TSandbox> sandbox = std::make_unique<TSandbox>();
  if (!sandbox->Fresh()) std::abort();
  QByteArray journal(reinterpret_cast<const char*>(AData), qsizetype(ASize));
  journal.replace("{app}", sandbox->Program.toUtf8()).replace("{out}", sandbox->Outside.toUtf8());
  TmvUpdateInstaller installer(sandbox->Folders, QStringLiteral("TY"), QStringLiteral("tallymar"));
  if (!Write(installer.JournalPath(), journal)) std::abort();

  using TRecovery = TmvUpdateInstaller::TRecovery;
  const TRecovery recovery = installer.RecoverInterrupted();
  if (ReadAll(sandbox->Outside + QStringLiteral("victim")) != "the user's" ||
      QDir(sandbox->Outside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) !=
          QStringList{QStringLiteral("victim")} ||
      ReadAll(sandbox->Program + QStringLiteral("folder/kept")) != "kept" ||
      ReadAll(sandbox->Program + QStringLiteral("updater")) != "the updater" ||
      ReadAll(sandbox->Program + QStringLiteral("tallymar")) != "the program")
    std::abort();
  switch (recovery) {
    case TRecovery::Completed:
    case TRecovery::RolledBack:
      if (QFileInfo::exists(installer.JournalPath())) std::abort();
      break;
    case TRecovery::SetAside:
      if (QFileInfo::exists(installer.JournalPath()) || ReadAll(installer.SetAsidePath()) != journal) std::abort();
      break;
    case TRecovery::Failed:
      if (ReadAll(installer.JournalPath()) != journal) std::abort();
      break;
    default: std::abort();  // a journal was there, and no lock or folder stood in the way
  }
  return 0;
}
