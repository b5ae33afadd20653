/*
 * Builds seed files for three kinds of input: print templates, update file lists and update
 * journals. Each public function puts its bytes together in memory, passes them to
 * WritePrintUpdateSeed under a fixed name and returns false at the first failure, so seeds written
 * before it stay in the folder. The release lists go through mvUpdateFileList's text writer, while
 * the installed list, the style chains and the journals are spelled out here as text. The target
 * folder must already exist, since nothing here creates it.
 */
#include "tmFuzzPrintUpdateSeeds.h"

#include "shell/update/core/mvUpdateFileList.h"
#include "tmHostileInput.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace tmfuzz {

namespace {

// Replaces a seed of the same name. A short write counts as a failure just like a failed open,
// because write() must report the full size.
bool WritePrintUpdateSeed(const QString& AFolder, const QString& AName, const QByteArray& ABytes) {
  QFile file(QDir(AFolder).filePath(AName));
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(ABytes) == ABytes.size();
}

// Styles s1 .. s<n>, each based on the next, and a cell in the first.
QByteArray StyleChain(int ACount) {
  QStringList styles;
  // Makes every style but the last, which has no base and so ends the chain. For a count of 3: s1
  // based on s2, s2 based on s3, then s3 with only bold.
  for (int i = 1; i < ACount; ++i) styles << QStringLiteral("\"s%1\": {\"base\": \"s%2\"}").arg(i).arg(i + 1);
  styles << QStringLiteral("\"s%1\": {\"bold\": true}").arg(ACount);
  // The cell names s1, the far end of the chain, so its style depends on every other one.
  return QStringLiteral("{\"styles\": {%1}, \"cells\": [{\"at\": \"B2\", \"text\": \"$V\", \"style\": \"s1\"}]}")
      .arg(styles.join(QStringLiteral(", ")))
      .toUtf8();
}

TFileData ListFile(const QString& AName, qint32 ABuild, const QString& ADestDir, quint32 ASize, quint32 AChecksum) {
  TFileData file;
  file.Name = AName;
  file.Build = ABuild;
  file.DestDir = ADestDir;
  file.Path = QStringLiteral("https://updates.mavrel.example/TY/") + AName;
  file.Size = ASize;
  file.Checksum = AChecksum;
  return file;
}

}  // namespace

bool TemplateSeeds(const QString& AFolder) {
  // TM_SOURCE_DIR must be defined by the build as a string literal, because it is joined to the
  // path at compile time.
  const QDir shipped(QStringLiteral(TM_SOURCE_DIR "/data/print"));
  const QStringList names = shipped.entryList({QStringLiteral("*.json")}, QDir::Files);
  // The count is a check on the shipped folder: adding or removing a template there makes the
  // seeds fail until this number is changed too.
  if (names.size() != 5) return false;
  for (const QString& name : names) {
    QFile file(shipped.filePath(name));
    if (!file.open(QIODevice::ReadOnly) || !WritePrintUpdateSeed(AFolder, name, file.readAll())) return false;
  }
  return WritePrintUpdateSeed(AFolder, QStringLiteral("styles-chain-65.json"), StyleChain(65)) &&
         WritePrintUpdateSeed(AFolder, QStringLiteral("styles-chain-20000.json"), StyleChain(20000));
}

bool FileListSeeds(const QString& AFolder) {
  TmvFileListDocument release;
  release.Uid = 7;
  release.Title = QStringLiteral("Tallymar 3.2.1.9 - 2026-01-12");
  release.Link = QStringLiteral("https://www.mavrel.example/tallymar/release");
  // The two destinations differ in their ending, one bare and one with a trailing backslash, so
  // the seed holds both forms.
  release.Files << ListFile(QStringLiteral("tallymar"), 3219, QStringLiteral("{app}"), 5120, 0x1234abcdU)
                << ListFile(QStringLiteral("ports.ptd"), 3219, QStringLiteral("{app}\\"), 880000, 0xdeadbeefU);
  release.Basics << ListFile(QStringLiteral("Brennock.dll"), 12, QStringLiteral("{comm}\\Basic"), 300, 42);
  // A copy, so the file entries of both lists are the same and only the Force fields set below
  // tell them apart.
  TmvFileListDocument forced = release;
  forced.ForceUpdate = true;
  forced.ForcePath = QStringLiteral("https://www.mavrel.example/ftp/MavrelTallymar.exe");
  forced.ForceName = QStringLiteral("MavrelTallymar.exe");
  forced.ForceSize = 9000000;
  forced.ForceChecksum = 77;
  // The installed list as the build writes it: empty sizes and checksums.
  const QByteArray installed =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<update downgrade=\"false\" uid=\"3218\">\n"
      "  <title>Tallymar 3.2.1.8</title>\n"
      "  <file name=\"tallymar\" build=\"3218\" destdir=\"{app}\" path=\"\" size=\"\" checksum=\"\"/>\n"
      "  <basics/>\n</update>\n";
  return WritePrintUpdateSeed(AFolder, QStringLiteral("release.dat"), mvUpdateFileList::FileListText(release).toUtf8()) &&
         WritePrintUpdateSeed(AFolder, QStringLiteral("forced.dat"), mvUpdateFileList::FileListText(forced).toUtf8()) &&
         WritePrintUpdateSeed(AFolder, QStringLiteral("installed.dat"), installed) &&
         WritePrintUpdateSeed(AFolder, QStringLiteral("depth-100000.dat"),
                   ("<update>" + tmtest::NestedXML(100000, QStringLiteral("basics")) + "</update>").toUtf8());
}

// Fifteen file lines over the kinds of target of the journal's sandbox (files with and
// without a backup, a staged copy, a link, a new updater, files that are not there).
QByteArray LongJournalFiles() {
  QByteArray lines = "1\t{app}a\n0\t{app}d\n1\t{app}b\n0\t{app}link\n1\t{app}updater.ex_\n";
  // Odd numbers get flag 0 and even ones flag 1: c1 has 0, c2 has 1, up to c10 with 1. Ten lines
  // here and five above make the fifteen.
  for (int i = 1; i <= 10; ++i) lines += (i % 2 ? "0\t{app}c" : "1\t{app}c") + QByteArray::number(i) + '\n';
  return lines;
}

bool JournalSeeds(const QString& AFolder) {
  // A journal line is a flag, a tab and a target, closed by a newline.
  const QByteArray files = "1\t{app}a\n0\t{app}d\n1\t{app}b\n1\t{app}updaterTY.dat\n";
  const QByteArray header = "tallymar-update-journal 2\n";
  const QByteArray list = "1\t{app}updaterTY.dat\n";
  // In a version 2 journal the state line follows the header, and the file lines come after it.
  // The two version 1 journals have no state line. The one named cut stops inside a path without a
  // newline, as a write broken off halfway would leave it.
  const struct {
    const char* name;
    QByteArray journal;
  } seeds[] = {
      {"installing", header + "installing\n" + files},
      {"complete", header + "complete\n" + files},
      {"failed", header + "failed\n" + files},
      {"earlier", "tallymar-update-journal 1\n1\t{app}a\n1\t{app}b\n"},
      {"cut", header + "installing\n1\t{app}a\n1\t{app}upd"},
      {"linked-folder", header + "installing\n0\t{app}sub/victim\n" + list},
      {"link-file", header + "installing\n0\t{app}link\n" + list},
      {"folder", header + "installing\n0\t{app}folder\n" + list},
      {"outside", header + "installing\n0\t{out}victim\n" + list},
      // The updater's own files and the program: lines a rollback must never act on.
      {"updater-added", header + "installing\n0\t{app}updater\n" + list},
      {"updater-backed-up", header + "installing\n1\t{app}updater\n" + list},
      {"journal-itself", header + "installing\n0\t{app}updaterTY.journal\n" + list},
      {"lock", header + "installing\n0\t{app}updaterTY.lock\n" + list},
      {"journal-temporary", header + "installing\n0\t{app}updaterTY.journal.AbC123\n" + list},
      {"program-added", header + "installing\n0\t{app}tallymar\n" + list},
      {"program-replaced", header + "installing\n1\t{app}tallymar\n" + list},
      // Releases of many files, so that the fuzzer tries journals as long as real ones.
      {"long-installing", header + "installing\n" + LongJournalFiles() + list},
      {"long-complete", header + "complete\n" + LongJournalFiles() + list},
      {"long-failed", header + "failed\n" + LongJournalFiles() + list},
      {"long-earlier", "tallymar-update-journal 1\n" + LongJournalFiles() + list},
  };
  // The names become file names, so they have to stay unique or a later seed would replace an
  // earlier one.
  for (const auto& seed : seeds)
    if (!WritePrintUpdateSeed(AFolder, QStringLiteral("journal-%1").arg(QLatin1String(seed.name)), seed.journal))
      return false;
  return true;
}

}  // namespace tmfuzz
