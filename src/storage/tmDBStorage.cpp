/*
 * Passes the workbook storage calls on to the functions of the database, backup and safe-replace
 * layers. The database methods turn their data references into pointers, so the layer below
 * receives the address of an existing record, and they return its result unchanged. No state is
 * kept between calls, and a version number goes through without a check here. Removing a file is
 * the one operation worked out on the spot, with its own failure report.
 */
#include "storage/tmDBStorage.h"

#include "common/runtime/tmError.h"
#include "storage/file/tmFileManagement.h"
#include "storage/file/tmSafeFile.h"
#include "storage/sqldb/tmSQLDBManagement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <unistd.h>

int TtmSQLDBStorage::GetFileVersion(const QString& AFilePath) {
  return TtmSQLDBManagement::GetFileVersion(AFilePath);
}

bool TtmSQLDBStorage::LoadData(TtmrWorkBookData& AData, const QString& AFilePath, int AVersion) {
  return TtmSQLDBManagement::LoadData(&AData, AFilePath, AVersion);
}

bool TtmSQLDBStorage::SaveData(const QString& AFilePath, const TtmrWorkBookData& AData,
                               int AVersion) {
  return TtmSQLDBManagement::SaveData(AFilePath, &AData, AVersion);
}

bool TtmSQLDBStorage::SaveHistory(const QString& AFilePath, const TtmrHistoryData& AData,
                                  int AVersion) {
  return TtmSQLDBManagement::SaveHistory(AFilePath, &AData, AVersion);
}

bool TtmSQLDBStorage::LoadThumb(TtmrThumbData& AData, const QString& AFilePath, int AVersion) {
  return TtmSQLDBManagement::LoadThumb(&AData, AFilePath, AVersion);
}

bool TtmSQLDBStorage::SaveThumb(const QString& AFilePath, const TtmrThumbData& AData,
                                int AVersion) {
  return TtmSQLDBManagement::SaveThumb(AFilePath, &AData, AVersion);
}

bool TtmSQLDBStorage::LoadThumbData(TtmrWorkBookInfoData& AData, const QString& AFilePath,
                                    int AVersion) {
  return TtmSQLDBManagement::LoadThumbData(&AData, AFilePath, AVersion);
}

bool TtmSQLDBStorage::SaveThumbData(const QString& AFilePath, const TtmrWorkBookInfoData& AData,
                                    int AVersion) {
  return TtmSQLDBManagement::SaveThumbData(AFilePath, &AData, AVersion);
}

QString TtmFileStorage::NewStagingPath(const QString& AFilePath) {
  return tmSafeFile::NewStagingPath(AFilePath);
}

QString TtmFileStorage::ArchiveCopy(const QString& AFilePath) {
  return TtmFileManagement::ArchiveCopy(AFilePath);
}

bool TtmFileStorage::ReplaceFile(const QString& ANewPath, const QString& AFilePath) {
  return tmSafeFile::ReplaceFile(ANewPath, AFilePath);
}

// A file that is already missing counts as removed, so a repeated call returns true and still goes
// on to the folder step.
bool TtmFileStorage::RemoveFile(const QString& AFilePath) {
  if (::unlink(QFile::encodeName(AFilePath).constData()) != 0 && errno != ENOENT) {
    ReportFailure(QStringLiteral("TtmFileStorage"),
                  QStringLiteral("the file cannot be removed (%1).")
                      .arg(QString::fromLocal8Bit(std::strerror(errno))));
    return false;
  }
  // A backup folder that is left empty goes too (one with anything in it stays).
  const QFileInfo file(AFilePath);
  // For /data/.backup/a.db the folder name is .backup, so rmdir is tried on /data/.backup. It
  // refuses a folder that still has entries, and its result is ignored because the file itself is
  // already gone by then.
  if (file.dir().dirName() == QLatin1String(".backup")) QDir().rmdir(file.absolutePath());
  return true;
}
