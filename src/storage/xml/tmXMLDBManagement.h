#pragma once

// The front of every XML-based file, as the database service's XML storage: the
// workbook-info document beside each workbook (read and written) and the older XML
// workbooks of format 2999 (read only). Versions: 1 to 1998 are workbook-info
// revisions, 2999 the old workbook format. Stateless; nothing here raises or shows
// anything, failures are False or version 0.

#include "model/service/tmStorageInterfaces.h"

class TtmXMLDBManagement : public ItmDBManagement {
 public:
  // 0 for a missing file; else the format-2999 test, then the workbook-info test.
  int GetFileVersion(const QString& AFilePath) override;
  // A format-2999 workbook (sub-version code 3); any other version gives False.
  bool LoadData(TtmrWorkBookData& AData, const QString& AFilePath, int AVersion) override;
  // Workbook-info versions read the document; format 2999 reads the summaries.
  bool LoadThumbData(TtmrWorkBookInfoData& AData, const QString& AFilePath,
                     int AVersion) override;
  // Writes the workbook-info document of the version (1 or 2: revision 1, 3 to 1998:
  // revision 3) over the file from its start; any other version gives False.
  bool SaveThumbData(const QString& AFilePath, const TtmrWorkBookInfoData& AData,
                     int AVersion) override;
};
