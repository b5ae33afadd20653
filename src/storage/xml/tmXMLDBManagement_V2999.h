#pragma once

// Workbooks of the older XML format 2999: the version test, the workbook load and the
// reading of the sheet summaries (see tmXMLDBConversion_V2999.h for the layout). Both
// reads refuse a file whose check block does not hold. Nothing here raises.

class QIODevice;
class QString;
struct TtmrWorkBookData;
struct TtmrWorkBookInfoData;

class TtmXMLDBManagement_V2999 {
 public:
  // 2999 when the file's format mark at offset 4 is 1; 0 otherwise.
  static int GetFileVersion(const QString& AFilePath);
  static bool LoadData(TtmrWorkBookData& AData, QIODevice& AStream, int AFormatCode);
  static bool LoadThumbData(TtmrWorkBookInfoData& AData, QIODevice& AStream);
};
