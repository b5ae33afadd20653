#pragma once

// What the program updater decides from file lists (Qt Core only; the program and the
// separate updater program both link this target): the reply of the update service
// taken in, the three must-update tests, the forced-installer test, the file version
// check, the basic-file check and the check log. No network and no windows here: the
// program's updater (shell/update) fetches the reply and shows the boxes.
//
// Files (D = the application-data folder + "Mavrel/", P = the program's folder, code =
// the product code):
//   D + "updates/" + code + "/"                  downloads, the downloaded reply
//                                                "updater" + code + ".dat" and its
//                                                temporary copy "updater" + code + "_temp.dat"
//   D + "updates/BasicFiles/" + code + "/"       downloaded basic files
//   P + "updater" + code + ".dat"                the list of installed files
//   P + "updater" + code + ".log"                the log of the last check
//
// Every step adds its lines to the check log; WriteCheckLog ends it with
// "Result: <need update> Basic Files : <need basic update>" ("True"/"False").

#include "shell/update/core/mvUpdateFileList.h"
#include "shell/update/core/mvUpdateFolders.h"

#include <QString>
#include <QStringList>

class TmvUpdateCheck {
 public:
  // The name of the library whose version decides over its basic-file update.
  static constexpr char kVersionedBasicFile[] = "Brennock.dll";

  explicit TmvUpdateCheck(const TmvUpdateFolders& AFolders = {});
  virtual ~TmvUpdateCheck() = default;

  const TmvUpdateFolders& Folders() const { return FFolders; }
  void SetFolders(const TmvUpdateFolders& AFolders) { FFolders = AFolders; }
  QString ProductCode() const { return FProductCode; }
  void SetProductCode(const QString& ACode) { FProductCode = ACode; }
  // The program's file name in the lists (its installed and server builds are
  // compared with a forced installer's version).
  QString ExeFile;

  // The names and folders from the product code.
  void BuildFileNames();
  QString UpdateDatFile() const { return FUPDATE_DAT_FILE; }
  QString UpdateLogFile() const { return FUPDATE_LOG_FILE; }
  QString UpdateDir() const;           // D + "updates/" + code + "/"
  QString BasicDir() const;            // D + "updates/BasicFiles/" + code + "/"
  QString DownloadedListPath() const;  // UpdateDir() + "updater" + code + ".dat"
  QString InstalledListPath() const;   // P + "updater" + code + ".dat"
  QString LogPath() const;             // P + "updater" + code + ".log"
  // The folder of a file with its macros expanded, and its whole target path.
  QString TargetDir(const TFileData& AFile) const;
  QString TargetPath(const TFileData& AFile) const;
  // Where a release file and a basic file are downloaded to: the download folder and
  // the file name of the address (mvUpdateFolders::URLFileName). The skip test, the
  // download, the verification and the installation all use this one path.
  QString DownloadPath(const TFileData& AFile) const;
  QString BasicDownloadPath(const TFileData& AFile) const;
  // The full installer of a forced update: UpdateDir() + its name (empty without one).
  QString ForcedInstallerPath() const;
  // A forced update was asked for and its installer is there with the reply's size
  // and CRC-32.
  bool IsForcedInstallerReady() const;
  // The check of the downloads before the installation is offered: every release file
  // whose download is there must have its size and CRC-32, else the download is
  // deleted, and then the downloaded list too. True when none was wrong.
  bool VerifyDownloads();

  // Takes a reply of the service: parses it and checks where its files would go.
  // Taken: the reply text, "downgrade", the other root attributes it carries, its title
  // and link, and both server lists (replaced). Refused (False): nothing changes, and
  // the reason is in the check log and the program's log. A list that names a
  // download address off the maker's hosts (mvUpdateFolders::CheckFileListHosts) is
  // refused too, and RefusedAddress() then tells why (empty otherwise), so that the
  // program can say so before anything is downloaded.
  bool ApplyReply(const QString& AText);
  QString RefusedAddress() const { return FRefusedAddress; }

  // A new check: empties the check log and clears both need flags and the total.
  void BeginCheck();
  // After a taken reply: the must-update tests and the forced-installer test, and
  // when none fired the file version check (which ends with the basic-file check).
  void RunChecks();
  // The tests in order; the first that fires marks every server file. True when one
  // fired. The installed list becomes CurrentFiles on the way.
  bool MustUpdateTestsFire();
  bool ForcedInstallerTestFires();
  void FileVersionCheck();
  void BasicFileCheck();
  // Replaces the log file with the check log and its result line (failures ignored).
  void WriteCheckLog();
  void AddLog(const QString& ALine);

  // The reply.
  QString ResponseString() const { return FResponseString; }
  QString UpdateTitle() const { return FUpdateTitle; }
  QString MoreInfoLink() const { return FMoreInfoLink; }
  bool Downgrade() const { return FDowngrade; }
  bool ForceUpdate() const { return FForce_Update; }
  QString ForcePath() const { return FForce_Path; }
  QString ForceFileName() const { return FForce_FileName; }
  qint32 ForceSize() const { return FForce_Size; }
  quint32 ForceChecksum() const { return FForce_Checksum; }

  const TFileDataArray& CurrentFiles() const { return FCurrentFiles; }
  const TFileDataArray& ServerFiles() const { return FServerFiles; }
  const TFileDataArray& ServerBasicFiles() const { return FServerBasicFiles; }
  // Empties the three lists.
  void ClearFileLists();

  bool NeedUpdate() const { return FNeedUpdate; }
  bool NeedUpdateForBasicFile() const { return FNeedUpdateForBasicFile; }
  // The sum of the sizes of the files marked for download.
  quint64 TotalDownloadSize() const { return FTotalDownloadSize; }
  const QStringList& CheckLog() const { return FCheckLog; }

 protected:
  TmvUpdateFolders FFolders;
  QString FRefusedAddress;
  QString FProductCode;
  QString FUPDATE_DAT_FILE;
  QString FUPDATE_LOG_FILE;
  QString FUPDATE_DIR;
  QString FBASIC_DIR;

  QString FResponseString;
  QString FUpdateTitle = QStringLiteral("New Version");
  QString FMoreInfoLink;
  bool FDowngrade = false;
  bool FForce_Update = false;
  QString FForce_Path;
  QString FForce_FileName;
  qint32 FForce_Size = 0;
  quint32 FForce_Checksum = 0;

  TFileDataArray FCurrentFiles;
  TFileDataArray FServerFiles;
  TFileDataArray FServerBasicFiles;

  bool FNeedUpdate = false;
  bool FNeedUpdateForBasicFile = false;
  quint64 FTotalDownloadSize = 0;
  QStringList FCheckLog;

  // Each file as "<index> file: <name>:<build>", then a line of 34 "-".
  void LogFiles(const TFileDataArray& AFiles);

 private:
  bool DownloadedListTestFires();
  bool InstalledListTestFires();
  void MarkAll();
  void Mark(TFileData& AFile);
  QString InstalledBuildText(const QString& AName) const;
  QString ServerBuildText(const QString& AName) const;
};
