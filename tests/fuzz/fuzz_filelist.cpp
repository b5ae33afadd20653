// The updater's file lists: the update service's reply, its downloaded copy and the
// list of installed files. A list that parses is written again and must parse to the
// same list; a list the updater takes must keep every file below the folders it may
// write, however its names and folders are spelled.

#include "shell/update/core/mvUpdateFileList.h"
#include "shell/update/core/mvUpdateFolders.h"
#include "tmFuzzSupport.h"

#include <QDir>

#include <cstdlib>

namespace {

bool SameList(const TmvFileListDocument& A, const TmvFileListDocument& B) {
  return A.Downgrade == B.Downgrade && A.ForceUpdate == B.ForceUpdate && A.ForcePath == B.ForcePath &&
         A.ForceName == B.ForceName && A.ForceSize == B.ForceSize && A.ForceChecksum == B.ForceChecksum &&
         A.Uid == B.Uid && A.Title == B.Title && A.Link == B.Link && A.Files == B.Files && A.Basics == B.Basics;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(AData), qsizetype(ASize));
  TmvFileListDocument list;
  if (!mvUpdateFileList::ParseFileList(text, list)) return 0;
  TmvFileListDocument again;
  if (!mvUpdateFileList::ParseFileList(mvUpdateFileList::FileListText(list), again) || !SameList(list, again))
    std::abort();
  TmvUpdateFolders folders;
  folders.ProgramDir = QStringLiteral("/opt/tallymar/");
  folders.AppDataDir = QStringLiteral("/home/hana/.local/share/Mavrel/Tallymar/AppData/Roaming/");
  folders.MyDocDir = folders.AppDataDir + QStringLiteral("Mavrel/");
  folders.TempDir = QStringLiteral("/tmp/");
  folders.WindowsDir = QStringLiteral("/");
  QString reason;
  if (!mvUpdateFolders::CheckFileListTargets(list, folders, reason)) return 0;
  // Each target, with every "." and ".." step resolved, lies in one of the folders.
  for (const TFileDataArray* files : {&list.Files, &list.Basics}) {
    for (const TFileData& file : *files) {
      const QString target = QDir::cleanPath(mvUpdateFolders::ExpandDirMacros(file.DestDir, folders) + file.Name);
      bool inside = false;
      for (const QString& folder : {folders.ProgramDir, folders.AppDataDir, folders.TempDir})
        inside = inside || (target.startsWith(folder) && target.size() > folder.size());
      if (!inside || !file.Path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) std::abort();
    }
  }
  return 0;
}
