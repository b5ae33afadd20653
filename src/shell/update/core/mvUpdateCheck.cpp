/*
 * Decides which files an update must bring by comparing three lists: the installed one, one
 * downloaded earlier and the reply of the service. ApplyReply fills the server lists and the
 * forced-update fields, BeginCheck clears the previous results, and RunChecks works through the
 * tests and stops early when one of them marks every server file. The outcome is kept in the
 * NeedUpdate marks of the server lists, the two need flags and the total size. BuildFileNames has
 * to run first, because the download, list and log paths are built from its names.
 */
#include "shell/update/core/mvUpdateCheck.h"

#include "common/crypto/CRC32.h"
#include "common/runtime/tmLog.h"
#include "common/text/mvUtils.h"
#include "platform/tmRegularFile.h"
#include "platform/tmShell.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kUpdateCheckSource = QStringLiteral("TmvUpdater");
const QString kDashLine = QString(34, u'-');

quint32 BytesChecksum(const QByteArray& ABytes) {
  quint32 value = 0;
  CRC32::StringCRC32(ABytes, value);
  return value;
}

using mvUpdateFolders::IsSameFile;

}  // namespace

TmvUpdateCheck::TmvUpdateCheck(const TmvUpdateFolders& AFolders) : FFolders(AFolders) {}

// Call this after SetProductCode and before any check. While FUPDATE_DIR is empty, UpdateDir() is
// the whole "updates/" folder, and the checks can delete whatever UpdateDir() names.
void TmvUpdateCheck::BuildFileNames() {
  FUPDATE_DAT_FILE = QStringLiteral("updater") + FProductCode + QStringLiteral(".dat");
  FUPDATE_LOG_FILE = QStringLiteral("updater") + FProductCode + QStringLiteral(".log");
  FUPDATE_DIR = FProductCode + u'/';
  FBASIC_DIR = QStringLiteral("BasicFiles/") + FProductCode + u'/';
}

// The parts are joined without a separator, so MyDocDir must end with a slash; the same goes for
// ProgramDir below.
QString TmvUpdateCheck::UpdateDir() const { return FFolders.MyDocDir + QStringLiteral("updates/") + FUPDATE_DIR; }

// Basic files lie outside UpdateDir(), so they survive when a check deletes that folder.
QString TmvUpdateCheck::BasicDir() const { return FFolders.MyDocDir + QStringLiteral("updates/") + FBASIC_DIR; }

QString TmvUpdateCheck::DownloadedListPath() const { return UpdateDir() + FUPDATE_DAT_FILE; }

QString TmvUpdateCheck::InstalledListPath() const { return FFolders.ProgramDir + FUPDATE_DAT_FILE; }

QString TmvUpdateCheck::LogPath() const { return FFolders.ProgramDir + FUPDATE_LOG_FILE; }

QString TmvUpdateCheck::TargetDir(const TFileData& AFile) const {
  return mvUpdateFolders::ExpandDirMacros(AFile.DestDir, FFolders);
}

// The name follows the folder directly, so the expanded DestDir has to end with a slash.
QString TmvUpdateCheck::TargetPath(const TFileData& AFile) const { return TargetDir(AFile) + AFile.Name; }

QString TmvUpdateCheck::DownloadPath(const TFileData& AFile) const {
  return UpdateDir() + mvUpdateFolders::URLFileName(AFile.Path);
}

QString TmvUpdateCheck::BasicDownloadPath(const TFileData& AFile) const {
  return BasicDir() + mvUpdateFolders::URLFileName(AFile.Path);
}

// Without a name the result is empty rather than the bare download folder, so callers can test for
// it before they touch a file.
QString TmvUpdateCheck::ForcedInstallerPath() const {
  return FForce_FileName.isEmpty() ? QString() : UpdateDir() + FForce_FileName;
}

bool TmvUpdateCheck::IsForcedInstallerReady() const {
  const QString installer = ForcedInstallerPath();
  return FForce_Update && !installer.isEmpty() && IsSameFile(installer, FForce_Size, FForce_Checksum);
}

// Covers the release files only, not the basic files. A download that is not there is passed over
// and does not make the answer False.
bool TmvUpdateCheck::VerifyDownloads() {
  bool allRight = true;
  for (const TFileData& file : FServerFiles) {
    const QString download = DownloadPath(file);
    if (!QFileInfo::exists(download) || IsSameFile(download, file.Size, file.Checksum)) continue;
    AddLog(QStringLiteral("[Verify] Wrong size or checksum, deleted: ") + download);
    TtmLog::Warn(QStringLiteral("The download %1 has the wrong size or checksum; it is deleted.").arg(download),
                 kUpdateCheckSource);
    QFile::remove(download);
    allRight = false;
  }
  // Without the downloaded list, DownloadedListTestFires cannot fire at the next check on the
  // strength of a spoiled download.
  if (!allRight) QFile::remove(DownloadedListPath());
  return allRight;
}

void TmvUpdateCheck::AddLog(const QString& ALine) { FCheckLog << ALine; }

// Everything is parsed into a local document first, and the members are assigned only after all
// tests have passed, so a refused reply leaves the earlier one in force.
bool TmvUpdateCheck::ApplyReply(const QString& AText) {
  TmvFileListDocument document;
  QString reason;
  FRefusedAddress.clear();
  bool taken = mvUpdateFileList::ParseFileList(AText, document, &reason) &&
               mvUpdateFolders::CheckFileListTargets(document, FFolders, reason);
  // Tested apart from the targets because only this refusal may fill FRefusedAddress.
  if (taken && !mvUpdateFolders::CheckFileListHosts(document, reason)) {
    FRefusedAddress = reason;
    taken = false;
  }
  if (!taken) {
    const QString line = QStringLiteral("[Refused] The file list was not taken: ") + reason;
    AddLog(line);
    TtmLog::Warn(line, kUpdateCheckSource);
    return false;
  }
  FResponseString = AText;
  FDowngrade = document.Downgrade;
  // An attribute the reply lacks keeps its earlier value: once forceUpdate was true, it stays so
  // until a reply says false. FDowngrade, in contrast, is set anew by each reply.
  if (document.ForceUpdate) FForce_Update = *document.ForceUpdate;
  if (document.ForcePath) FForce_Path = *document.ForcePath;
  if (document.ForceName) FForce_FileName = *document.ForceName;
  if (document.ForceSize) FForce_Size = *document.ForceSize;
  if (document.ForceChecksum) FForce_Checksum = *document.ForceChecksum;
  if (document.Title) FUpdateTitle = *document.Title;
  if (document.Link) FMoreInfoLink = *document.Link;
  FServerFiles = document.Files;
  FServerBasicFiles = document.Basics;
  return true;
}

// The file lists and the reply stay as they are; only the results of the last check go.
void TmvUpdateCheck::BeginCheck() {
  FCheckLog.clear();
  FNeedUpdate = false;
  FNeedUpdateForBasicFile = false;
  FTotalDownloadSize = 0;
}

void TmvUpdateCheck::ClearFileLists() {
  FCurrentFiles.clear();
  FServerFiles.clear();
  FServerBasicFiles.clear();
}

void TmvUpdateCheck::RunChecks() {
  if (!MustUpdateTestsFire() && !ForcedInstallerTestFires()) FileVersionCheck();
}

// Adds the size each time it is called, so a file marked twice would count twice; callers
// therefore reset the total before they start marking.
void TmvUpdateCheck::Mark(TFileData& AFile) {
  AFile.NeedUpdate = true;
  FNeedUpdate = true;
  FTotalDownloadSize += AFile.Size;
}

void TmvUpdateCheck::MarkAll() {
  FTotalDownloadSize = 0;
  for (TFileData& file : FServerFiles) Mark(file);
  // Mark sets the flag as well, but with an empty server list it is never called, and the update
  // must still be reported.
  FNeedUpdate = true;
}

void TmvUpdateCheck::LogFiles(const TFileDataArray& AFiles) {
  for (qsizetype i = 0; i < AFiles.size(); ++i)
    AddLog(QStringLiteral("%1 file: %2:%3").arg(i).arg(AFiles[i].Name).arg(AFiles[i].Build));
  AddLog(kDashLine);
}

bool TmvUpdateCheck::MustUpdateTestsFire() {
  // The installed list is read only when the first test does not fire; otherwise FCurrentFiles
  // keeps its earlier content.
  if (DownloadedListTestFires() || InstalledListTestFires()) {
    MarkAll();
    return true;
  }
  return false;
}

bool TmvUpdateCheck::DownloadedListTestFires() {
  const QString downloaded = DownloadedListPath();
  if (!QFileInfo::exists(downloaded)) return false;
  // No reply has been taken, so there is nothing to compare with and the downloaded list alone
  // decides.
  if (FResponseString.isEmpty()) {
    AddLog(QStringLiteral("[Must Update] FileExists: ") + downloaded);
    return true;
  }
  QString temp = downloaded;
  // Replaces the four characters ".dat", so "updater7.dat" becomes "updater7_temp.dat" in the same
  // folder.
  temp.replace(temp.size() - 4, 4, QStringLiteral("_temp.dat"));
  AddLog(QStringLiteral("Compare Data Files: ") + downloaded + QStringLiteral(" and ") + temp);
  TmvFileListDocument old;
  // An unreadable list or one without a uid counts as 0, while a reply without a uid counts as 1
  // below; if both lack it, 1 < 0 is false and the test does not fire.
  const qint32 oldUid = mvUpdateFileList::ReadFileList(downloaded, old) ? old.Uid.value_or(0) : 0;
  bool fires = false;
  TmvFileListDocument reply;
  if (mvUpdateFileList::SaveFileListText(temp, FResponseString) &&
      mvUpdateFileList::ReadFileList(temp, reply)) {
    const qint32 newUid = reply.Uid.value_or(1);
    QByteArray oldBytes, newBytes;
    tmplatform::ReadRegularFile(downloaded, oldBytes);
    tmplatform::ReadRegularFile(temp, newBytes);
    // Equal bytes leave the downloaded list in place and do not fire. If they differ, the list is
    // deleted in any case, but only a lower uid fires: old 7 and new 5 does, old 7 and new 8 does
    // not.
    if (BytesChecksum(oldBytes) != BytesChecksum(newBytes)) {
      QFile::remove(downloaded);
      fires = newUid < oldUid;
    }
  }
  QFile::remove(temp);
  return fires;
}

bool TmvUpdateCheck::InstalledListTestFires() {
  const QString installed = InstalledListPath();
  if (!QFileInfo::exists(installed)) {
    AddLog(QStringLiteral("[Must Update] NotFoundFile: ") + installed);
    return true;
  }
  AddLog(QStringLiteral("--- Start Get Current Files Info ---"));
  TmvFileListDocument document;
  QString reason;
  if (!mvUpdateFileList::ReadFileList(installed, document, &reason)) {
    AddLog(QStringLiteral("[Must Update] --- Except Get Current Files Info ---: ") + reason);
    return true;
  }
  // Both the forced-installer test and the version check look up installed builds here, so this
  // test has to run before them.
  FCurrentFiles = document.Files;
  LogFiles(FCurrentFiles);
  AddLog(QStringLiteral("--- End Get Current Files Info ---"));
  return false;
}

// Takes the first entry with the name, whatever its folder, and answers an empty text when there
// is none.
QString TmvUpdateCheck::InstalledBuildText(const QString& AName) const {
  for (const TFileData& file : FCurrentFiles)
    if (file.Name.compare(AName, Qt::CaseInsensitive) == 0) return QString::number(file.Build);
  return {};
}

QString TmvUpdateCheck::ServerBuildText(const QString& AName) const {
  for (const TFileData& file : FServerFiles)
    if (file.Name.compare(AName, Qt::CaseInsensitive) == 0) return QString::number(file.Build);
  return {};
}

bool TmvUpdateCheck::ForcedInstallerTestFires() {
  const QString installer = ForcedInstallerPath();
  if (!FForce_Update) {
    // An installer left from an earlier forced update goes.
    if (!installer.isEmpty() && QFileInfo(installer).isFile()) QFile::remove(installer);
    return false;
  }
  // The installer has not been downloaded yet, so the ordinary version check goes on.
  if (installer.isEmpty() || !QFileInfo(installer).isFile()) return false;
  // A partial or outdated installer is deleted so that it cannot be mistaken for the complete one.
  if (!IsSameFile(installer, FForce_Size, FForce_Checksum)) {
    QFile::remove(installer);
    return false;
  }
  const QString digits = mvUtils::GetFileVersionDigits(installer);
  if (!digits.isEmpty() && digits != InstalledBuildText(ExeFile) && !(digits < ServerBuildText(ExeFile))) {
    AddLog(QStringLiteral("[Must Update] Full installation file exsist: ") + installer);
    MarkAll();
    return true;
  }
  // The installer is intact but not wanted, for example because its version is already installed.
  // The whole download folder goes, and FileVersionCheck decides instead.
  tmplatform::ShellDeletePath(UpdateDir());
  return false;
}

void TmvUpdateCheck::FileVersionCheck() {
  AddLog(QStringLiteral("--- Start File Version Check ---"));
  FTotalDownloadSize = 0;
  for (qsizetype i = 0; i < FServerFiles.size(); ++i) {
    TFileData& file = FServerFiles[i];
    // Tested before the build numbers, so a file missing from the disk is marked even when its
    // installed build is 0 or less.
    if (!QFileInfo(TargetPath(file)).isFile()) {
      // The three texts are filled in by one arg call, so a "%20" in an address is not taken for a
      // placeholder.
      AddLog(QStringLiteral("[Not Found File] idx:%1, Name:%2, DestDir:%3, URL:%4")
                 .arg(i)
                 .arg(file.Name, file.DestDir, file.Path));
      Mark(file);
      continue;
    }
    const TFileData* installed = nullptr;
    // Name and folder must both match, because the same name may be installed in two folders. The
    // folders are compared as written in the lists, with their macros unexpanded.
    for (const TFileData& current : FCurrentFiles) {
      if (current.Name.compare(file.Name, Qt::CaseInsensitive) == 0 &&
          current.DestDir.compare(file.DestDir, Qt::CaseInsensitive) == 0) {
        installed = &current;
        break;
      }
    }
    if (!installed) {
      AddLog(QStringLiteral("New Server File: %1, Build: %2").arg(file.Name).arg(file.Build));
      Mark(file);
      continue;
    }
    // An installed build of 0 or less is never replaced.
    if (installed->Build <= 0) continue;
    const QString builds = QStringLiteral("%1:%2 %3 %4:%5")
                               .arg(installed->Name)
                               .arg(installed->Build)
                               .arg(FDowngrade ? QStringLiteral("<>") : QStringLiteral("<"))
                               .arg(file.Name)
                               .arg(file.Build);
    // With installed build 120 and server build 118, the file is marked only when the reply allows
    // a downgrade; with 120 on both sides it never is.
    if (FDowngrade ? installed->Build != file.Build : installed->Build < file.Build) {
      AddLog(builds);
      Mark(file);
    }
  }
  // Nothing is left to install, so old downloads and the downloaded list go too.
  if (!FNeedUpdate) tmplatform::ShellDeletePath(UpdateDir());
  AddLog(QStringLiteral("--- End File Version Check ---"));
  // Basic files are checked only on this path, not when an earlier test has marked every file.
  BasicFileCheck();
}

void TmvUpdateCheck::BasicFileCheck() {
  AddLog(QStringLiteral("--- Start Basic File Version Check ---"));
  for (qsizetype i = 0; i < FServerBasicFiles.size(); ++i) {
    TFileData& file = FServerBasicFiles[i];
    const QString target = TargetPath(file);
    if (!QFileInfo(target).isFile()) {
      AddLog(QStringLiteral("[Not Found Basic File] idx:%1, Name:%2, DestDir:%3, URL:%4")
                 .arg(i)
                 .arg(file.Name, file.DestDir, file.Path));
      FNeedUpdateForBasicFile = true;
      file.NeedUpdate = true;
      continue;
    }
    // Size and checksum decide here, not the build, so a locally changed basic file is noticed
    // too.
    if (IsSameFile(target, file.Size, file.Checksum)) continue;
    FNeedUpdateForBasicFile = true;
    AddLog(QStringLiteral("[Basic File] %1:%2").arg(file.Name).arg(file.Build));
    if (file.Name.compare(QLatin1String(kVersionedBasicFile), Qt::CaseInsensitive) == 0) {
      // The library is replaced only by a newer build (no version digits count as 0).
      file.NeedUpdate = mvUtils::GetFileVersionDigits(target).toLongLong() < file.Build;
    } else {
      file.NeedUpdate = true;
    }
  }
  AddLog(QStringLiteral("--- End Basic File Version Check ---"));
}

void TmvUpdateCheck::WriteCheckLog() {
  const QString path = LogPath();
  // Removed first, so that a failed write leaves no log of an earlier check behind.
  QFile::remove(path);
  // The result line goes into the check log itself, so a second call without BeginCheck would add
  // another one.
  AddLog(QStringLiteral("Result: ") + mvUpdateFileList::BoolText(FNeedUpdate) + QStringLiteral(" Basic Files : ") +
         mvUpdateFileList::BoolText(FNeedUpdateForBasicFile));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write((FCheckLog.join(u'\n') + u'\n').toUtf8());
  file.commit();
}
