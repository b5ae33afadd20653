/*
 * Reads workbooks of format 2999 along two separate paths and never writes to the device. The
 * summary path deciphers fixed-size records straight into sheet summaries, with no XML involved.
 * The full path first joins the deciphered chunks into one XML document, then turns each child of
 * its root into a sheet, so its two conversions must run in that order. Both paths take the sheet
 * count from the same header field and seek to absolute offsets, so neither depends on where the
 * device stood before.
 */
#include "storage/xml/tmXMLDBConversion_V2999.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLoadNotes.h"
#include "common/runtime/tmLog.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/system/tmSystemUtility.h"
#include "common/text/tmBoundedInput.h"
#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"
#include "platform/tmAnsiCodePage.h"
#include "storage/file/tmEncryption.h"
#include "storage/xml/tmXMLDBConversion_V2999_V2999.h"

#include <QDomDocument>
#include <QDomElement>
#include <QIODevice>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr qint64 kCountOffset = 12;
constexpr qint64 kCheckOffset = 16;
constexpr int kCheckSize = 24;
constexpr int kTextFieldSize = 101;  // length byte and up to 100 characters
constexpr int kTextMaxLength = 100;

const QString kV2999Root = QStringLiteral("TYTSheets");
const QString kV2999Source = QStringLiteral("TtmXMLDBConversion_V2999");
// Left without a closing ">" so that it also matches an element that carries attributes.
const QLatin1String kSheetMarker("<TYTSheet");

QByteArray OldFormatKey() {
  return tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkOldWorkbookFormat);
}

// The integer at APosition; 0 when the file ends before it.
qint32 ReadInteger(QIODevice& AStream, qint64 APosition) {
  if (!AStream.seek(APosition)) return 0;
  char bytes[4];
  if (AStream.read(bytes, 4) != 4) return 0;
  return qFromLittleEndian<qint32>(bytes);
}

// Up to ACount bytes from the current position, never more than the file holds.
QByteArray ReadBytes(QIODevice& AStream, qint64 ACount) {
  // The request is cut before the read: a claimed length of 2,000,000,000 with 50 bytes left asks
  // for 50. The result can therefore be shorter than ACount, and callers check or pad it.
  const qint64 left = std::max<qint64>(0, AStream.size() - AStream.pos());
  return AStream.read(std::min(ACount, left));
}

double DoubleAt(const QByteArray& ARecord, int AOffset) {
  const quint64 bits = qFromLittleEndian<quint64>(ARecord.constData() + AOffset);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// A length byte and at most 100 characters of the 8-bit code page.
QString ShortStringAt(const QByteArray& ARecord, int AOffset) {
  // The length byte is taken as unsigned, so 200 stays 200 and is then cut to 100 instead of
  // turning negative.
  const int length = std::min<int>(quint8(ARecord.at(AOffset)), kTextMaxLength);
  return tmplatform::AnsiToString(QByteArrayView(ARecord.constData() + AOffset + 1, length));
}

// ARecord must hold all 472 bytes, since the offsets are not checked here. The four text fields
// start at 16, 117, 218 and 319 and end before 420; the last double, at 464, ends exactly at 472.
TtmrSheetInfoData SummaryOf(const QByteArray& ARecord, int AIndex) {
  TtmrSheetInfoData info = TtmSheetInfoDataUtility::NewData();
  info.Status.UID = QString::number(AIndex);
  info.Status.StateType = TtmeStateType::tmeStUpdate;
  info.ModifyTime = DoubleAt(ARecord, 8);
  info.Voyage = ShortStringAt(ARecord, 16);
  info.MV = ShortStringAt(ARecord, 16 + kTextFieldSize);
  info.Account = ShortStringAt(ARecord, 16 + 2 * kTextFieldSize);
  info.Cargo = ShortStringAt(ARecord, 16 + 3 * kTextFieldSize);
  info.Quantity = DoubleAt(ARecord, 424);
  info.Hire = DoubleAt(ARecord, 448);
  info.CBase = DoubleAt(ARecord, 456);
  info.Profit = DoubleAt(ARecord, 464);
  info.IsUse = !info.MV.isEmpty() || !info.Account.isEmpty() || !info.Cargo.isEmpty() ||
               info.Quantity != 0 || info.CBase != 0 || info.Hire != 0 || info.Profit != 0;
  return info;
}

// The chunk's text from its sheet element on; all of it when the element is missing,
// nothing when it is no valid UTF-8.
QString ChunkText(const QByteArray& ABytes) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  // Storing the result in a QString makes the decoder do its work, which it otherwise puts off;
  // only after that does hasError tell anything about these bytes.
  const QString text = decoder.decode(ABytes);
  if (decoder.hasError()) return {};
  // Whatever precedes the element is dropped because the chunks are joined inside one root, where
  // for instance an XML declaration would not be allowed.
  const qsizetype start = text.indexOf(kSheetMarker);
  return start < 0 ? text : text.mid(start);
}

}  // namespace

bool TtmXMLDBConversion_V2999::IsValidCheckBlock(QIODevice& AStream) {
  if (!AStream.seek(kCheckOffset) || AStream.atEnd()) return false;
  QByteArray block = ReadBytes(AStream, kCheckSize);
  if (block.isEmpty() || !TtmEncryption::RC4DecryptData(block, block.size(), OldFormatKey()))
    return false;
  // The zeros are added after deciphering, because RC4 would turn zeros added before it into key
  // stream bytes.
  block.append(QByteArray(kCheckSize - block.size(), '\0'));
  return tmSystemUtility::IsValidOldFilePassword(block);
}

// False only for an empty device. A file that ends early, or a record that cannot be deciphered,
// still gives True with the summaries gathered up to there.
bool TtmXMLDBConversion_V2999::ConvertWorkBookInfoFromSteam(TtmrWorkBookInfoData& AData,
                                                            QIODevice& AStream) {
  if (AStream.size() <= 0) return false;
  const qint32 count = ReadInteger(AStream, kCountOffset);
  if (!AStream.seek(kSummaryOffset)) return true;
  const QByteArray key = OldFormatKey();
  for (qint32 i = 0; i < count && !AStream.atEnd(); ++i) {
    QByteArray record = ReadBytes(AStream, kSummarySize);
    if (record.isEmpty()) break;
    if (!TtmEncryption::RC4DecryptData(record, record.size(), key)) return true;
    record.append(QByteArray(kSummarySize - record.size(), '\0'));
    AData.InfoList.push_back(SummaryOf(record, int(i)));
  }
  return true;
}

bool TtmXMLDBConversion_V2999::ConvertXMLDocumentFromStream(QDomDocument& ADocument,
                                                            QIODevice& AStream) {
  if (AStream.size() <= 0) return false;
  // A negative count has to become 0 here because it enters the offset below: -1 would put the
  // first chunk at 40 - 472 = -432.
  const qint32 count = std::max<qint32>(0, ReadInteger(AStream, kCountOffset));
  // Chunks start right after the summaries, for 2 sheets at 40 + 2 * 472 = 984. The product is
  // formed in 64 bits, as a large count from the file would overflow 32.
  const qint64 first = kSummaryOffset + qint64(kSummarySize) * count;
  const tmBoundedInput::TtmrXMLLimits limits =
      tmBoundedInput::XMLLimits(tmBoundedInput::TtmeInputKind::ikOldWorkbook);
  QString text = QLatin1Char('<') + kV2999Root + QLatin1Char('>');
  if (first < AStream.size() && AStream.seek(first)) {
    const QByteArray key = OldFormatKey();
    for (qint32 i = 0; i < count && !AStream.atEnd(); ++i) {
      const QByteArray lengthBytes = ReadBytes(AStream, 4);
      if (lengthBytes.size() != 4) break;
      const qint32 length = qFromLittleEndian<qint32>(lengthBytes.constData());
      // A negative length is read as an empty chunk.
      QByteArray chunk = ReadBytes(AStream, std::max<qint32>(0, length));
      // The device already stands behind this chunk, so skipping it leaves the next length in its
      // right place.
      if (!TtmEncryption::RC4DecryptData(chunk, chunk.size(), key)) continue;
      text += ChunkText(chunk);
      // Stops gathering as soon as the text is longer than any workbook it may be.
      if (text.size() > limits.MaxChars) break;
    }
  }
  text += QStringLiteral("</") + kV2999Root + QLatin1Char('>');
  QString error;
  if (tmBoundedInput::LoadXML(text, limits, ADocument, &error)) return true;
  ReportFailure(QStringLiteral("TtmXMLDBConversion_V2999"),
                QStringLiteral("the workbook's XML cannot be read: %1").arg(error));
  return false;
}

bool TtmXMLDBConversion_V2999::ConvertWorkBookFromDocument(TtmrWorkBookData& AData,
                                                           const QDomDocument& ADocument,
                                                           int AFormatCode) {
  if (AFormatCode != 3) return false;
  const QDomElement root = ADocument.documentElement();
  if (root.isNull() || root.tagName() != kV2999Root) return false;
  int index = 0;
  int read = 0;
  QStringList leftOut;
  // The index moves on in the loop header, so a sheet that is left out still counts and later
  // sheets keep their place in the file. With three children of which the second fails, index ends
  // at 3 and read at 2.
  for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling(), ++index) {
    TtmrSheetData sheet = TtmSheetDataUtility::NewData();
    QString part;
    if (TtmXMLDBSheetReader_V2999::ReadSheet(sheet, node, index, &part)) {
      AData.SheetList.push_back(std::move(sheet));
      ++read;
      continue;
    }
    // The user knows a sheet by its place among the file's sheets and its name.
    const QString name = node.toElement().attribute(QStringLiteral("SheetName"));
    const QString label = name.isEmpty() ? QStringLiteral("sheet %1").arg(index + 1)
                                         : QStringLiteral("sheet %1 \"%2\"").arg(index + 1).arg(name);
    // Both arguments go in with one call, so a "%2" inside a sheet name is not taken for a
    // placeholder.
    TtmLog::Warn(QStringLiteral("%1 is left out: its %2 element cannot be read.").arg(label, part), kV2999Source);
    leftOut << label;
  }
  // A workbook without a sheet of the file is no conversion of it: the file is not
  // replaced by an empty one, and the user is told why.
  if (read == 0) {
    const QString reason = index == 0   ? QStringLiteral("it holds no sheet")
                           : index == 1 ? QStringLiteral("its only sheet cannot be read")
                                        : QStringLiteral("none of its %1 sheets can be read").arg(index);
    ReportFailure(kV2999Source, reason + QStringLiteral(", so it is not converted and stays as it was."));
    return false;
  }
  // Reached only when at least one sheet was read; after a failure the load notes stay untouched.
  GlobalLoadNotes.LeftOutSheets << leftOut;
  return true;
}
