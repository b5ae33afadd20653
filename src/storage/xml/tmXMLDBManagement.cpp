#include "storage/xml/tmXMLDBManagement.h"

#include "model/tmVersionMap.h"
#include "platform/tmRegularFile.h"
#include "storage/xml/tmXMLDBManagement_V0001.h"
#include "storage/xml/tmXMLDBManagement_V2999.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

using tmVersionMap::GetDBSubVersionType;
using tmVersionMap::GetDBVersionType;

namespace {

constexpr std::uint8_t kWorkBookInfoCode = 1;
constexpr std::uint8_t kOldWorkBookCode = 2;

}  // namespace

int TtmXMLDBManagement::GetFileVersion(const QString& AFilePath) {
  if (!QFileInfo(AFilePath).isFile()) return 0;
  const int version = TtmXMLDBManagement_V2999::GetFileVersion(AFilePath);
  return version != 0 ? version : TtmXMLDBManagement_V0001::GetFileVersion(AFilePath);
}

bool TtmXMLDBManagement::LoadData(TtmrWorkBookData& AData, const QString& AFilePath,
                                  int AVersion) {
  if (!QFileInfo(AFilePath).isFile()) return false;
  QFile file(AFilePath);
  if (!tmplatform::OpenRegularFile(file)) return false;
  if (GetDBSubVersionType(AVersion) != tmVersionMap::kSubVersion_V2999) return false;
  return TtmXMLDBManagement_V2999::LoadData(AData, file, tmVersionMap::kSubVersion_V2999);
}

bool TtmXMLDBManagement::LoadThumbData(TtmrWorkBookInfoData& AData, const QString& AFilePath,
                                       int AVersion) {
  if (!QFileInfo(AFilePath).isFile()) return false;
  QFile file(AFilePath);
  if (!tmplatform::OpenRegularFile(file)) return false;
  switch (GetDBVersionType(AVersion)) {
    case kWorkBookInfoCode:
      return TtmXMLDBManagement_V0001::LoadThumbData(AData, file, GetDBSubVersionType(AVersion));
    case kOldWorkBookCode: return TtmXMLDBManagement_V2999::LoadThumbData(AData, file);
    default: return false;
  }
}

bool TtmXMLDBManagement::SaveThumbData(const QString& AFilePath,
                                       const TtmrWorkBookInfoData& AData, int AVersion) {
  if (AFilePath.isEmpty() || GetDBVersionType(AVersion) != kWorkBookInfoCode) return false;
  // The document is made in memory first, so that a failure leaves the file as it was.
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  if (!TtmXMLDBManagement_V0001::SaveThumbData(buffer, AData, GetDBSubVersionType(AVersion)))
    return false;
  // Written over the file from its start; a longer earlier document may leave bytes
  // behind, which readers never look at (they stop at the end of the zlib stream).
  QFile file(AFilePath);
  if (!tmplatform::OpenRegularFile(file, QIODevice::ReadWrite, nullptr)) return false;
  return file.write(buffer.data()) == buffer.data().size() && file.flush();
}
