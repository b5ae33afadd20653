#pragma once

// The database service: the model's one door to the workbook storage. It tells a
// file's version, loads a workbook through the storage of its family and makes it fit
// the current program, saves a workbook with a backup of the file it came from, and
// writes the cargo history and the workbook summaries. Failures are False results; the
// service shows nothing and raises nothing.

#include <QString>

#include <functional>

struct TtmrHistoryData;
struct TtmrThumbData;
struct TtmrWorkBookData;
struct TtmrWorkBookInfoData;
class ItmDBManagement;
class ItmFileManagement;
class TtmPortService;
class TtmSessionService;
class TtmVesselService;

// Writes the summary document of a workbook just written: into ASummaryPath, for the
// workbook that AWrittenFile holds now and that goes by the path AFilePath.
using TtmSummaryWriter = std::function<bool(const QString& ASummaryPath, const QString& AWrittenFile,
                                            const QString& AFilePath)>;

class TtmDBService {
 public:
  TtmSessionService* Session() const { return FSession; }
  void SetSession(TtmSessionService* ASession) { FSession = ASession; }
  TtmVesselService* Vessel() const { return FVessel; }
  void SetVessel(TtmVesselService* AVessel) { FVessel = AVessel; }
  TtmPortService* Port() const { return FPort; }
  void SetPort(TtmPortService* APort) { FPort = APort; }

  // The storage of the database files, of the XML files, and the backups.
  ItmDBManagement* SQLDB() const { return FSQLDB; }
  void SetSQLDB(ItmDBManagement* ADB) { FSQLDB = ADB; }
  ItmDBManagement* XMLDB() const { return FXMLDB; }
  void SetXMLDB(ItmDBManagement* ADB) { FXMLDB = ADB; }
  ItmFileManagement* FileManagement() const { return FFileManagement; }
  void SetFileManagement(ItmFileManagement* AFileManagement) { FFileManagement = AFileManagement; }

  // The database storage is asked first, then the XML storage; 0 when the file does
  // not exist or neither knows it.
  int GetFileVersion(const QString& AFilePath) const;
  // Reads the workbook, re-resolves ports (and vessel drafts) of the older formats and
  // runs the fix-up of the file's version.
  bool LoadData(TtmrWorkBookData* AData, const QString& AFilePath);
  // Writes the workbook in the given file version, and then its summary through
  // ASummary (when given) beside it. A read-only target is refused first. A workbook
  // loaded from another file (ALoadFilePath), or saved into its own file in another
  // format, replaces that file, all or nothing: the loaded file is kept in the backup
  // folder, and on any failure the folder is left as it was, with no new file in it
  // (see SaveReplacingSource). Every failure leaves its reason in the error record.
  bool SaveData(const QString& ASaveFilePath, const QString& ALoadFilePath,
                TtmrWorkBookData* AData, int AFileVersion, const TtmSummaryWriter& ASummary = {});
  // Appends the cargo items not yet written; on success DBCount covers them all.
  bool SaveHistory(const QString& AFilePath, TtmrHistoryData* AData);
  // The folder thumbnail database (database formats only).
  bool LoadThumb(TtmrThumbData* AData, const QString& AFilePath);
  bool SaveThumb(const QString& AFilePath, const TtmrThumbData* AData, int AFileVersion);
  // A workbook summary document; a written one is hidden.
  bool LoadThumbData(TtmrWorkBookInfoData* AData, const QString& AFilePath);
  bool SaveThumbData(const QString& AFilePath, const TtmrWorkBookInfoData* AData,
                     int AFileVersion);

 private:
  // The storage of a storage family (1 XML, 2 database); none for another family.
  ItmDBManagement* Storage(int AVersion) const;
  bool ReadData(TtmrWorkBookData& AData, const QString& AFilePath, int AVersion);
  bool ApplyReferenceData(TtmrWorkBookData& AData, int AVersion);
  bool WriteData(const QString& ASaveFilePath, TtmrWorkBookData& AData, int AFileVersion);
  bool IsSourceReplaced(const QString& ASaveFilePath, const QString& ALoadFilePath,
                        int AFileVersion) const;
  bool SaveReplacingSource(const QString& ATarget, const QString& ASource, TtmrWorkBookData& AData,
                           int AFileVersion, const TtmSummaryWriter& ASummary);

  TtmSessionService* FSession = nullptr;
  TtmVesselService* FVessel = nullptr;
  TtmPortService* FPort = nullptr;
  ItmDBManagement* FSQLDB = nullptr;
  ItmDBManagement* FXMLDB = nullptr;
  ItmFileManagement* FFileManagement = nullptr;
};
