#pragma once

// The workbook service: load, save and calculation of whole workbooks for the workbook
// model, and the workbook summary written beside every saved file.

#include "model/tmModelInterfaces.h"

#include <QString>

struct TtmrThumbData;
struct TtmrWorkBookData;
struct TtmrWorkBookInfoData;
class TtmDBService;

// The summary of a workbook as the open-workbook browser lists it.
class TtmThumbConversion {
 public:
  // One sheet summary per sheet in tab order, the file name of the path and the last
  // write time of the file there. False without a summary record; True with nothing
  // filled without a workbook.
  static bool ConvertWorkBookToThumb_WorkBookInfo(TtmrWorkBookInfoData* AInfo,
                                                  const TtmrWorkBookData* AData,
                                                  const QString& AFilePath);
  // Puts the workbook's summary into the folder's list, in place of the last entry of
  // the same file name (in any letter case) or at the end.
  static bool ConvertWorkBookToThumb(TtmrThumbData* AThumb, const TtmrWorkBookData* AData,
                                     const QString& AFilePath);
};

class TtmWorkBookService : public ItmWorkBookService {
 public:
  // The file name of the summary document kept beside a workbook file.
  static QString InfoFilePath(const QString& AFilePath) { return AFilePath + QStringLiteral("info"); }

  TtmDBService* DB() const { return FDB; }
  void SetDB(TtmDBService* ADB) { FDB = ADB; }

  bool LoadData(TtmrWorkBookData& AData, const QString& AFilePath) override;
  // Saves the workbook in its own file version (replacing the loaded file, with its
  // backup, when that is another file or in another format), with its summary beside
  // the saved file. True only when both were written.
  bool SaveData(const QString& ASaveFilePath, const QString& ALoadFilePath,
                TtmrWorkBookData& AData) override;
  // Every sheet and the workbook result by the workbook's data version.
  bool CalculateData(TtmrWorkBookData& AData) override;
  // Workbooks written before version 3169 get the local ECAs where the flag is set.
  bool ApplyEUDirectiveECAOption(TtmrWorkBookData& AData, bool AIsEUDirectiveECA) override;

 private:
  TtmDBService* FDB = nullptr;
};
