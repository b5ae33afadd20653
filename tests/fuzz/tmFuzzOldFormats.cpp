/*
 * Produces valid starting files for the fuzz targets of the older workbook formats. Both functions
 * work in a temporary folder that is deleted on return, so finished files are copied to the seed
 * folder before that. The first failed step ends a function with False.
 */
#include "tmFuzzOldFormats.h"

#include "model/tmModelDataType.h"
#include "storage/sqldb/tmSQLDBManagement.h"
#include "storage/sqldb/tmSQLiteApi.h"
#include "storage/xml/tmXMLDBManagement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tmfuzz {

namespace {

// QFile::copy refuses an existing target; removing it first lets a repeated run replace its seeds.
bool Copy(const QString& ASource, const QString& AFolder, const QString& AName) {
  const QString target = QDir(AFolder).filePath(AName);
  QFile::remove(target);
  return QFile::copy(ASource, target);
}

}  // namespace

bool OldXMLSeeds(const QString& AFolder) {
  QTemporaryDir scratch;
  TtmrWorkBookInfoData info;
  for (int i = 0; i < 2; ++i) {
    TtmrSheetInfoData sheet;
    sheet.Status.UID = QString::number(i);
    sheet.Voyage = QStringLiteral("Voyage \u00E9 %1").arg(i);
    sheet.MV = QStringLiteral("OCEAN STAR");
    sheet.Hire = 12000.5;
    sheet.IsUse = true;
    info.InfoList.push_back(sheet);
  }
  TtmXMLDBManagement xml;
  // The same two sheets are saved once per revision, giving info-1.tmd3info and info-3.tmd3info.
  for (const int version : {1, 3}) {
    const QString path = QDir(scratch.path()).filePath(QStringLiteral("info%1").arg(version));
    if (!xml.SaveThumbData(path, info, version) ||
        !Copy(path, AFolder, QStringLiteral("info-%1.tmd3info").arg(version)))
      return false;
  }
  return true;
}

bool Schema3000Seeds(const QString& AFolder) {
  QTemporaryDir scratch;
  const QDir dir(scratch.path());
  const TtmrWorkBookData none;
  const QString keyed = dir.filePath(QStringLiteral("keyed.tmd"));
  if (!TtmSQLDBManagement::SaveData(keyed, &none, 3000)) return false;
  // A plain file with the sheet table alone, which the load completes.
  const QString plain = dir.filePath(QStringLiteral("plain.tmd"));
  sqlite3* db = nullptr;
  const bool made =
      sqlite3_open(QFile::encodeName(plain).constData(), &db) == SQLITE_OK &&
      sqlite3_exec(db,
                   "CREATE TABLE Vessel_Manager (SHEET_IDX INTEGER NOT NULL, TITLE_NM TEXT NULL, "
                   "CONSTRAINT PK_Vessel_Manager PRIMARY KEY (SHEET_IDX));"
                   "INSERT INTO Vessel_Manager VALUES (1, 'Voyage 1');",
                   nullptr, nullptr, nullptr) == SQLITE_OK;
  // The handle is closed whether or not the SQL succeeded, and before LoadData opens the same
  // file.
  sqlite3_close(db);
  TtmrWorkBookData workbook;
  // This load is needed for its effect on the file: the copy below must come after it to hold the
  // completed tables.
  if (!made || !TtmSQLDBManagement::LoadData(&workbook, plain, 3000)) return false;
  return Copy(keyed, AFolder, QStringLiteral("keyed.tmd")) &&
         Copy(plain, AFolder, QStringLiteral("plain.tmd"));
}

}  // namespace tmfuzz
