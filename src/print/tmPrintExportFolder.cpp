#include "print/tmPrintExportFolder.h"

#include "common/system/tmFileUtils.h"

namespace {

TtmrPrintExportFolders& InstalledPrintExportFolders() {
  static TtmrPrintExportFolders folders;
  return folders;
}

}  // namespace

QString TtmPrintExportFolder::Choose(const TtmrPrintExportFolders& AFolders) {
  const QString root = AFolders.GetRootDir ? AFolders.GetRootDir() : QString();
  if (!root.isEmpty() && TtmFileUtils::IsExistDirectory(root)) return root;
  return AFolders.GetDefaultDataDir ? AFolders.GetDefaultDataDir() : QString();
}

void TtmPrintExportFolder::Install(TtmrPrintExportFolders AFolders) {
  InstalledPrintExportFolders() = std::move(AFolders);
}

QString TtmPrintExportFolder::Current() { return Choose(InstalledPrintExportFolders()); }
