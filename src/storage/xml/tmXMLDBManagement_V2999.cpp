/*
 * Recognises a workbook of the old XML format by one integer near its start, and loads from an
 * open device either the full workbook, through a parsed document, or just the sheet summaries.
 */
#include "storage/xml/tmXMLDBManagement_V2999.h"

#include "common/text/mvUtils.h"
#include "model/tmVersionMap.h"
#include "storage/file/tmFileManagement.h"
#include "storage/xml/tmXMLDBConversion_V2999.h"

#include <QDomDocument>
#include <QFileInfo>

namespace {

constexpr qint64 kFormatMarkOffset = 4;
constexpr qint32 kFormatMark = 1;

}  // namespace

int TtmXMLDBManagement_V2999::GetFileVersion(const QString& AFilePath) {
  if (!QFileInfo(AFilePath).isFile()) return 0;
  const qint32 mark =
      TtmFileManagement::GetInteger(AFilePath, kFormatMarkOffset, TtmeEndianType::tmeEtLittle);
  // The mark alone decides here; the check block is tested only on loading. A 0 lets the caller
  // try another format.
  return mark == kFormatMark ? tmVersionMap::GetDBVersionNumber(tmVersionMap::kSubVersion_V2999) : 0;
}

bool TtmXMLDBManagement_V2999::LoadData(TtmrWorkBookData& AData, QIODevice& AStream,
                                        int AFormatCode) {
  if (!TtmXMLDBConversion_V2999::IsValidCheckBlock(AStream)) return false;
  QDomDocument document = mvUtils::NewXMLDocument();
  // The short-circuit matters: AData is touched only once the stream has given a document.
  return TtmXMLDBConversion_V2999::ConvertXMLDocumentFromStream(document, AStream) &&
         TtmXMLDBConversion_V2999::ConvertWorkBookFromDocument(AData, document, AFormatCode);
}

bool TtmXMLDBManagement_V2999::LoadThumbData(TtmrWorkBookInfoData& AData, QIODevice& AStream) {
  return TtmXMLDBConversion_V2999::IsValidCheckBlock(AStream) &&
         TtmXMLDBConversion_V2999::ConvertWorkBookInfoFromSteam(AData, AStream);
}
