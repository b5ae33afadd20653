#include "storage/xml/tmXMLDBManagement_V0001.h"

#include "common/system/tmBuiltInSettings.h"
#include "common/text/mvUtils.h"
#include "common/text/tmBoundedInput.h"
#include "platform/tmAnsiCodePage.h"
#include "platform/tmRegularFile.h"
#include "storage/file/tmEncryption.h"
#include "storage/xml/tmXMLDBConversion_V0001.h"

#include <QDomDocument>
#include <QFile>
#include <QIODevice>


namespace {

const QLatin1String kDeclaration("<?xml version=\"1.0\"");
const QLatin1String kRevisionMarker("\" versionNum=\"");
constexpr int kMaxRevisionDigits = 4;
// Fewer characters than this after the marker give no revision.
constexpr int kMinCharsAfterMarker = 5;
// The part of a document that the revision test reads.
constexpr qint64 kHeadBytes = 64 * 1024;

}  // namespace

int TtmXMLDBManagement_V0001::GetFileVersion(const QString& AFilePath) {
  QFile file(AFilePath);
  if (!tmplatform::OpenRegularFile(file)) return 0;
  // Any file may be asked; one larger than any summary document is none.
  if (file.size() > tmBoundedInput::InflateLimit(tmBoundedInput::TtmeInputKind::ikWorkbookInfo).MaxBytes)
    return 0;
  QByteArray bytes = file.readAll();
  if (bytes.isEmpty()) return 0;
  if (!TtmEncryption::RC4DecryptData(
          bytes, bytes.size(),
          tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkWorkbookInfo)))
    return 0;
  // The declaration and the root's revision stand at the start: only the head is
  // inflated (the reader inflates the whole document under its cap).
  QByteArray head;
  if (!tmBoundedInput::InflateHead(bytes, kHeadBytes, head)) return 0;
  const QString text = tmplatform::AnsiToString(head);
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
