#include "storage/xml/tmXMLDBManagement_V0001.h"

#include "common/system/tmBuiltInSettings.h"
#include "common/text/mvUtils.h"
#include "platform/tmAnsiCodePage.h"
#include "storage/file/tmCompression.h"
#include "storage/file/tmEncryption.h"
#include "storage/xml/tmXMLDBConversion_V0001.h"

#include <QDomDocument>
#include <QFile>
#include <QIODevice>

#include <exception>

namespace {

const QLatin1String kDeclaration("<?xml version=\"1.0\"");
const QLatin1String kRevisionMarker("\" versionNum=\"");
constexpr int kMaxRevisionDigits = 4;
// Fewer characters than this after the marker give no revision.
constexpr int kMinCharsAfterMarker = 5;

}  // namespace

int TtmXMLDBManagement_V0001::GetFileVersion(const QString& AFilePath) {
  QFile file(AFilePath);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  QString text;
  try {
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) return 0;
    if (!TtmEncryption::RC4DecryptData(
            bytes, bytes.size(),
            tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkWorkbookInfo)))
      return 0;
    text = tmplatform::AnsiToString(TtmCompression::ZDecompressString(bytes));
  } catch (const std::exception&) {
    return 0;
  }
  if (!text.startsWith(kDeclaration)) return 0;
  const qsizetype marker = text.indexOf(kRevisionMarker);
  if (marker < 0) return 0;
  const qsizetype first = marker + kRevisionMarker.size();
  if (text.size() - first < kMinCharsAfterMarker) return 0;
  int revision = 0;
  for (qsizetype i = first; i < first + kMaxRevisionDigits; ++i) {
    const QChar c = text.at(i);
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    revision = revision * 10 + (c.unicode() - '0');
  }
  return revision;
}

bool TtmXMLDBManagement_V0001::LoadThumbData(TtmrWorkBookInfoData& AData, QIODevice& AStream,
                                             int AFormatCode) {
  QDomDocument document = mvUtils::NewXMLDocument();
  return TtmXMLDBConversion_V0001::ConvertDocumentFromStream(document, AStream, AFormatCode) &&
         TtmXMLDBConversion_V0001::ConvertWorkBookInfoFromDocument(AData, document, AFormatCode);
}

bool TtmXMLDBManagement_V0001::SaveThumbData(QIODevice& AStream,
                                             const TtmrWorkBookInfoData& AData,
                                             int AFormatCode) {
  QDomDocument document;
  if (!TtmXMLDBConversion_V0001::ConvertWorkBookInfoToDocument(document, AData, AFormatCode))
    return false;
  return AStream.seek(0) &&
         TtmXMLDBConversion_V0001::ConvertDocumentToStream(AStream, document, AFormatCode);
}
