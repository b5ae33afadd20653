#pragma once

// The database service: the model's one door to the workbook storage. It tells a
// file's version, loads a workbook through the storage of its family and makes it fit
// the current program, saves a workbook with a backup of the file it came from, and
// writes the cargo history and the workbook summaries. Failures are False results; the
// service shows nothing and raises nothing.

#include <QString>

struct TtmrHistoryData;
struct TtmrThumbData;
struct TtmrWorkBookData;
struct TtmrWorkBookInfoData;
class ItmDBManagement;
class ItmFileManagement;
class TtmPortService;
class TtmSessionService;
class TtmVesselService;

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
  // Writes the workbook in the given file version. When it went to another path than
  // the one it was loaded from, the loaded file is then moved into the backup folder and
  // archived there; a failed write leaves both files as they were. A read-only target is
  // refused first. Every failure leaves its reason in the error record.
  bool SaveData(const QString& ASaveFilePath, const QString& ALoadFilePath,
                TtmrWorkBookData* AData, int AFileVersion);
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

  TtmSessionService* FSession = nullptr;
  TtmVesselService* FVessel = nullptr;
  TtmPortService* FPort = nullptr;
  ItmDBManagement* FSQLDB = nullptr;
  ItmDBManagement* FXMLDB = nullptr;
  ItmFileManagement* FFileManagement = nullptr;
};
