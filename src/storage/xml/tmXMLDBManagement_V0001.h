#pragma once

// The workbook-info document as a file: its revision, its reading into a workbook
// summary and its writing from one (see tmXMLDBConversion_V0001.h for the form).
// Nothing here raises or shows anything; failures are False or revision 0.

class QIODevice;
class QString;
struct TtmrWorkBookInfoData;

class TtmXMLDBManagement_V0001 {
 public:
  // The document revision written in its root's "versionNum" (at most four digits);
  // 0 when the file is missing or holds no workbook-info document.
  static int GetFileVersion(const QString& AFilePath);
  // Appends the sheet summaries of the document in the device to AData's InfoList.
  static bool LoadThumbData(TtmrWorkBookInfoData& AData, QIODevice& AStream, int AFormatCode);
  // Writes the summary as a document of the format code from the device's start.
  static bool SaveThumbData(QIODevice& AStream, const TtmrWorkBookInfoData& AData,
                            int AFormatCode);
};
