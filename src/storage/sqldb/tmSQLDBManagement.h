#pragma once

#include <QString>

class TtmSQLConnection;
class TtmSQLDBFamily;
struct TtmrHistoryData;
struct TtmrThumbData;
struct TtmrWorkBookData;
struct TtmrWorkBookInfoData;

// The front of every SQLite file the program keeps: workbook files, the
// per-user history database and the folder thumbnail database. It tells a
// file's version, prepares a connection with the provider, the workbook key and
// the encryption the file needs, and routes each load and save to the schema
// family of the version: schema 3000 (file versions 3000 to 3099, storage code
// 17) or schema 3100 (3100 to 3999, storage code 18). Around a save it moves
// away or deletes a file of the other family, stamps the version into the file
// and settles the backup copy. Nothing here raises; failures give False or
// version 0.
class TtmSQLDBManagement {
 public:
  // Save modes.
  static constexpr int kSaveModeData = 1;
  static constexpr int kSaveModeThumb = 2;
  static constexpr int kSaveModeHistory = 4;

  // The file's version; 0 when it is no database of either family.
  static int GetFileVersion(const QString& AFilePath);

  static bool LoadData(TtmrWorkBookData* AData, const QString& AFilePath, int AVersion);
  static bool LoadThumb(TtmrThumbData* AData, const QString& AFilePath, int AVersion);
  static bool LoadThumbData(TtmrWorkBookInfoData* AData, const QString& AFilePath, int AVersion);
  static bool SaveData(const QString& AFilePath, const TtmrWorkBookData* AData, int AVersion);
  static bool SaveHistory(const QString& AFilePath, const TtmrHistoryData* AData, int AVersion);
  static bool SaveThumb(const QString& AFilePath, const TtmrThumbData* AData, int AVersion);
  static bool SaveThumbData(const QString& AFilePath, const TtmrWorkBookInfoData* AData,
                            int AVersion);

  // Writes the first version of AVersion's revision into the file's user
  // version. False when the version belongs to neither family, the file is
  // missing or the stamp could not be written.
  static bool SetFileVersion(const QString& AFilePath, int AVersion);

  // Sets provider, key, encryption and path for a storage code (17 or 18). A
  // new file (with ACreate) is encrypted; an existing one is opened encrypted
  // when its header or first page does not look like plain SQLite.
  static bool PrepareConnection(TtmSQLConnection* AConnection, int AStorageCode, bool ACreate,
                                const QString& AFilePath);

  // Header tests of a file.
  static bool IsSQLiteFile(const QString& AFilePath);
  static bool IsEncryptedHeader(const QString& AFilePath);
  static bool IsEncryptedPage(const QString& AFilePath);

  // The key of workbook files.
  static QString EncryptionKey();

  // The family of a storage code; nullptr for any code but 17 and 18.
  static const TtmSQLDBFamily* Family(int AStorageCode);
  // Installs the family of a storage code; nullptr restores the built-in one.
  static void SetFamily(int AStorageCode, const TtmSQLDBFamily* AFamily);
};
