#pragma once

// Workbooks written into a temporary folder by the real storage and workbook service,
// and the open-workbook service and model over them.

#include "tmTestSupport.h"
#include "model/service/tmDBService.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/service/tmSessionService.h"
#include "model/service/tmWorkBookService.h"
#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"
#include "shell/core/tmOpenWorkBookModel.h"
#include "shell/core/tmOpenWorkBookService.h"
#include "storage/tmDBStorage.h"
#include "storage/xml/tmXMLDBManagement.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <ostream>
#include <vector>


namespace tmopenwbtest {

// The program version the listing runs with (3.2.1.8).
inline constexpr int kProgramVersion = 3218;

struct TSheet {
  QString MV;
  QString Cargo;
  bool IsUse = true;
};

class SignedOnUser : public ItmSession {
 public:
  bool IsSignOn() const override { return true; }
  TtmrSession SessionData() const override { return {QStringLiteral("captain"), {}, {}}; }
};

class OpenWorkBookFixture : public ::testing::Test {
 protected:
  OpenWorkBookFixture() {
    session.SetSession(&user);
    db.SetSQLDB(&sql);
    db.SetXMLDB(&xml);
    db.SetFileManagement(&backups);
    db.SetSession(&session);
    workbooks.SetDB(&db);
    service.SetDB(&db);
    model.SetService(&service);
  }
  ~OpenWorkBookFixture() override { service.WaitForPendingWrites(); }

  QString Root() const { return home.path(); }
  QString Path(const QString& ARelative) const { return Root() + u'/' + ARelative; }
  QString InfoOf(const QString& ARelative) const { return Path(ARelative) + QStringLiteral("info"); }

  // Saves a workbook with one sheet per entry; the service writes its document too,
  // which is removed unless AKeepInfo.
  void MakeWorkBook(const QString& ARelative, const std::vector<TSheet>& ASheets,
                    bool AKeepInfo = false) {
    QDir().mkpath(QFileInfo(Path(ARelative)).path());
    TtmrWorkBookData workbook = TtmWorkBookDataUtility::NewData(int(ASheets.size()), 0);
    workbook.FileVersion = 3210;
    workbook.DataVersion = 3151;
    for (std::size_t i = 0; i < ASheets.size(); ++i) {
      TtmrSheetData& sheet = workbook.SheetList[i];
      sheet.Voyage = QStringLiteral("V%1").arg(i + 1);
      // The vessel section and the sheet's own summary fields, as the calculation
      // leaves them.
      sheet.VesselSectionData.MV = ASheets[i].MV;
      sheet.MV = ASheets[i].MV;
      sheet.CargoSectionData.Thumb.Name = ASheets[i].Cargo;
      TtmrCargoItemData cargo = TtmCargoItemDataUtility::NewData();
      cargo.Name = ASheets[i].Cargo;
      cargo.Quantity.Value = 1000.0 * double(i + 1);
      sheet.CargoSectionData.List.push_back(cargo);
      sheet.IsUse = ASheets[i].IsUse;
    }
    ASSERT_TRUE(workbooks.SaveData(Path(ARelative), QString(), workbook)) << ARelative.toStdString();
    if (!AKeepInfo) {
      ASSERT_TRUE(QFile::remove(InfoOf(ARelative)));
    }
  }

  // Writes a document with one sheet of the given M/V, as the program writes them.
  void WriteInfo(const QString& APath, const QString& AMV) {
    TtmrWorkBookInfoData info = TtmWorkBookInfoDataUtility::NewData(1);
    info.InfoList[0].MV = AMV;
    info.InfoList[0].IsUse = true;
    ASSERT_TRUE(xml.SaveThumbData(APath, info, 3));
  }

  // The M/V of the first sheet of a document; empty when it cannot be read.
  QString InfoMV(const QString& APath) {
    TtmrWorkBookInfoData info;
    if (!db.LoadThumbData(&info, APath) || info.InfoList.empty()) return {};
    return info.InfoList[0].MV;
  }

  // Lists through the model and waits for the documents it queued.
  bool List(const QString& AFolder, bool AIsSubDirectory = false, int AVersion = kProgramVersion) {
    TtmrOpenWorkBookData data = model.Data();
    data.Version = AVersion;
    data.DirectoryPath = AFolder;
    data.IsSubDirectory = AIsSubDirectory;
    data.IsUseSheet = true;
    data.IsSearch = false;
    model.SetData(data);
    return model.CreateData();
  }

  // File name -> M/V of the first listed sheet ("" for none), in result order.
  std::vector<std::pair<QString, QString>> Results() const {
    std::vector<std::pair<QString, QString>> rows;
    for (int i = 0; i < model.WorkBookInfoListCount(); ++i) {
      const QString name = QFileInfo(model.GetWorkBookInfoData(i).FileName).fileName();
      const QString mv =
          model.GetSheetInfoCount(i) > 0 ? model.GetSheetInfoData(i, 0).MV : QString();
      rows.emplace_back(name, mv);
    }
    return rows;
  }

  // The same, in file-name order (the listing keeps the order the folder gives).
  std::vector<std::pair<QString, QString>> SortedResults() const {
    auto rows = Results();
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  QTemporaryDir home;
  SignedOnUser user;
  TtmSessionService session;
  TtmSQLDBStorage sql;
  TtmXMLDBManagement xml;
  TtmFileStorage backups;
  TtmDBService db;
  TtmWorkBookService workbooks;
  TtmOpenWorkBookService service;
  TtmOpenWorkBookModel model;
};

}  // namespace tmopenwbtest
