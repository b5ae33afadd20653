/*
 * Reads and writes the workbook summary, an XML document with one entry per sheet, stored
 * compressed and then encrypted. Format code 1 selects revision 1 with ANSI text; code 2 selects
 * revision 3 with UTF-8 text and an extra IsUse element. Reading takes two calls, stream to
 * document and then document to data, and writing the same two in reverse; both calls need the
 * same format code. Revision 3 builds on the sheet conversion of revision 1 and adds its element
 * afterwards. Failures come back as false, and only some of them are also reported.
 */
#include "storage/xml/tmXMLDBConversion_V0001.h"

#include "common/runtime/tmError.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/text/mvUtils.h"
#include "common/text/tmBoundedInput.h"
#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"
#include "platform/tmAnsiCodePage.h"
#include "storage/file/tmCompression.h"
#include "storage/file/tmEncryption.h"
#include "storage/xml/tmXMLDBText.h"

#include <QDomDocument>
#include <QDomElement>
#include <QIODevice>
#include <QStringDecoder>

#include <exception>

namespace {

const QString kRoot = QStringLiteral("Sheets");
const QString kSheet = QStringLiteral("Sheet");
const QString kIsUse = QStringLiteral("IsUse");

// Reading and writing must use the same key, so both fetch it here.
QByteArray InfoKey() {
  return tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkWorkbookInfo);
}

// An empty text still produces the element. On reading, an empty element and a missing one are
// treated alike, which is harmless for names but makes an amount or a flag fail.
void AppendText(QDomDocument& ADocument, QDomElement& AParent, const QString& AName,
                const QString& AText) {
  QDomElement element = ADocument.createElement(AName);
  element.appendChild(ADocument.createTextNode(AText));
  AParent.appendChild(element);
}

// A summary document refused for a reason worth telling (a cap it passes, damaged
// compression): logged and recorded under the caller's failure scope.
bool InfoFailure(const QString& AReason) {
  ReportFailure(QStringLiteral("TtmXMLDBConversion_V0001"), AReason);
  return false;
}

// An amount of the entry: present with a text that is a number ("." or ",").
double ReadAmount(const QDomNode& ANode, const QString& AName) {
  // The emptiness test comes before the parse so that a missing amount is refused rather than read
  // as 0.
  const QString text = tmXMLDBText::ChildText(ANode, AName);
  if (text.isEmpty()) throw EConvertError("missing " + AName.toStdString());
  return mvUtils::StrToFloatAnySeparator(text);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Revision 1

bool TtmXMLDBConversion_V0001_V0001::ReadDocument(QDomDocument& ADocument, QIODevice& AStream,
                                                  bool AIsUTF8) {
  using tmBoundedInput::TtmeInputKind;
  try {
    // Starts at the beginning wherever the stream stands, so a caller may pass one that it has
    // already used.
    if (!AStream.seek(0)) return false;
    // A document beside a workbook comes from wherever the workbook came from: one
    // whose compressed form alone passes the cap is not read at all.
    if (AStream.size() > tmBoundedInput::InflateLimit(TtmeInputKind::ikWorkbookInfo).MaxBytes)
      return InfoFailure(QStringLiteral("the file is larger than any workbook summary."));
    QByteArray bytes = AStream.readAll();
    if (bytes.isEmpty()) return false;
    // Undoes the steps of WriteDocument in reverse order: decryption in place first, then
    // unpacking. Unpacking the encrypted bytes would fail.
    if (!TtmEncryption::RC4DecryptData(bytes, bytes.size(), InfoKey())) return false;
    // Takes the same input kind as the size test above, so the unpacked text is bounded too and
    // not just the compressed form.
    const QByteArray plain = TtmCompression::ZDecompressString(bytes, TtmeInputKind::ikWorkbookInfo);
    QString text;
    if (AIsUTF8) {
      QStringDecoder decoder(QStringDecoder::Utf8);
      text = decoder.decode(plain);
      // The decoder replaces malformed bytes and carries on, so the error flag has to be asked
      // for; without this test damaged names would be loaded with replacement characters.
      if (decoder.hasError()) return false;
    } else {
      text = tmplatform::AnsiToString(plain);
    }
    QString error;
    if (tmBoundedInput::LoadXML(text, TtmeInputKind::ikWorkbookInfo, ADocument, &error)) return true;
    return InfoFailure(QStringLiteral("the summary's XML cannot be read: %1").arg(error));
  } catch (const TtmCompressionError& e) {
    // Stands ahead of the general handler, which returns false without a report, so that the
    // reason for damaged compression reaches the log.
    return InfoFailure(QStringLiteral("the summary cannot be unpacked: %1").arg(QString::fromUtf8(e.what())));
  } catch (const std::exception&) {
    // A failed allocation: the document is unreadable.
    return false;
  }
}

// The XML text is encoded, compressed and then encrypted. The encoding named in the document has
// to match the bytes produced, which is why each branch picks both together. The stream is written
// from its current position and is neither rewound nor truncated here.
bool TtmXMLDBConversion_V0001_V0001::WriteDocument(QIODevice& AStream,
                                                   const QDomDocument& ADocument, bool AIsUTF8) {
  try {
    QByteArray bytes;
    if (AIsUTF8) {
      bytes = tmXMLDBText::DocumentText(ADocument, QStringLiteral("UTF-8")).toUtf8();
    } else {
      bytes = tmplatform::StringToAnsi(
          tmXMLDBText::DocumentText(ADocument, tmplatform::AnsiCodePage()));
    }
    bytes = TtmCompression::ZCompressString(bytes);
    if (!TtmEncryption::RC4EncryptData(bytes, bytes.size(), InfoKey())) return false;
    // A short write counts as a failure, but the bytes already written stay in the stream.
    return AStream.write(bytes) == bytes.size();
  } catch (const std::exception&) {
    return false;
  }
}

bool TtmXMLDBConversion_V0001_V0001::ConvertDocumentFromStream(QDomDocument& ADocument,
                                                               QIODevice& AStream) {
  return ReadDocument(ADocument, AStream, false);
}

bool TtmXMLDBConversion_V0001_V0001::ConvertDocumentToStream(QIODevice& AStream,
                                                             const QDomDocument& ADocument) {
  return WriteDocument(AStream, ADocument, false);
}

// Only the root's name is checked. The version attributes that the writer sets are not consulted,
// so the format code has to come from the caller.
bool TtmXMLDBConversion_V0001_V0001::ConvertWorkBookInfoFromNode(TtmrWorkBookInfoData&,
                                                                 const QDomNode& ANode) {
  return ANode.isElement() && ANode.nodeName() == kRoot;
}

bool TtmXMLDBConversion_V0001_V0001::ConvertWorkBookInfoToNode(QDomElement& ANode,
                                                               const TtmrWorkBookInfoData&,
                                                               int AFormatCode) {
  if (ANode.tagName() != kRoot) return false;
  ANode.setAttribute(QStringLiteral("version"), QStringLiteral("tmd"));
  // The number stored is the revision, not the format code: code 2 writes 3, and code 1 writes 1.
  ANode.setAttribute(QStringLiteral("versionNum"), AFormatCode == 2 ? 3 : 1);
  return true;
}

// Fills the record field by field and returns false on the first missing amount or flag. The
// fields set up to that point stay set, so the caller has to drop the record after a failure, as
// ConvertWorkBookInfoFromDocument does.
bool TtmXMLDBConversion_V0001_V0001::ConvertSheetInfoFromNode(TtmrSheetInfoData& AData,
                                                              const QDomNode& ANode) {
  using tmXMLDBText::ChildText;
  try {
    // Text and comment nodes between the entries arrive here too and are turned away by this test.
    if (!ANode.isElement() || ANode.nodeName() != kSheet) return false;
    AData.Status.UID = ChildText(ANode, QStringLiteral("Sheet_Idx"));
    // The entry comes from a stored file, so its state is set to update.
    AData.Status.StateType = TtmeStateType::tmeStUpdate;
    AData.Voyage = ChildText(ANode, QStringLiteral("VoyageNo"));
    AData.MV = ChildText(ANode, QStringLiteral("MV"));
    AData.Account = ChildText(ANode, QStringLiteral("Account"));
    AData.Cargo = ChildText(ANode, QStringLiteral("Cargo"));
    // An amount must be present even when it is zero: "0" is accepted, while an empty or absent
    // element throws and the whole entry is refused.
    AData.Quantity = ReadAmount(ANode, QStringLiteral("Quantity"));
    AData.CBase = ReadAmount(ANode, QStringLiteral("CBase"));
    AData.Hire = ReadAmount(ANode, QStringLiteral("Hire"));
    AData.Profit = ReadAmount(ANode, QStringLiteral("ProfitLoss"));
    AData.ModifyTime = ReadAmount(ANode, QStringLiteral("Modified"));
    const QString portExists = ChildText(ANode, QStringLiteral("PortExists"));
    // The flag is required even though the amounts or names could settle the result alone.
    if (portExists.isEmpty()) return false;
    // An entry holds data when it says so, names a vessel, account or cargo, or
    // carries any amount.
    AData.IsUse = tmXMLDBText::ReadBoolean(portExists) || !AData.MV.isEmpty() ||
                  !AData.Account.isEmpty() || !AData.Cargo.isEmpty() || AData.Quantity != 0 ||
                  AData.CBase != 0 || AData.Hire != 0 || AData.Profit != 0;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The element names and number texts must stay as ConvertSheetInfoFromNode expects them. Amounts
// are written with a dot whatever the locale, so a file reads the same on another system.
bool TtmXMLDBConversion_V0001_V0001::ConvertSheetInfoToNode(QDomElement& ANode,
                                                            const TtmrSheetInfoData& AData,
                                                            int AIndex) {
  using mvUtils::FloatToDotStr;
  QDomDocument document = ANode.ownerDocument();
  AppendText(document, ANode, QStringLiteral("Sheet_Idx"), AData.Status.UID);
  // The zero-based position is written for the file's sake; the reader here does not use it and
  // takes the order of the entries instead.
  AppendText(document, ANode, QStringLiteral("Sheet_ord"), QString::number(AIndex));
  AppendText(document, ANode, QStringLiteral("VoyageNo"), AData.Voyage);
  AppendText(document, ANode, QStringLiteral("MV"), AData.MV);
  AppendText(document, ANode, QStringLiteral("Account"), AData.Account);
  AppendText(document, ANode, QStringLiteral("Cargo"), AData.Cargo);
  AppendText(document, ANode, QStringLiteral("Quantity"), FloatToDotStr(AData.Quantity));
  AppendText(document, ANode, QStringLiteral("CBase"), FloatToDotStr(AData.CBase));
  AppendText(document, ANode, QStringLiteral("Hire"), FloatToDotStr(AData.Hire));
  AppendText(document, ANode, QStringLiteral("ProfitLoss"), FloatToDotStr(AData.Profit));
  AppendText(document, ANode, QStringLiteral("Modified"), FloatToDotStr(AData.ModifyTime));
  // PortExists carries the in-use flag. In format 1 this does not always survive a round trip: a
  // sheet written with the flag false and a quantity of 5 reads back as in use, because any amount
  // other than zero sets it.
  AppendText(document, ANode, QStringLiteral("PortExists"), tmXMLDBText::WriteBoolean(AData.IsUse));
  return true;
}

// ---------------------------------------------------------------------------------
// Revision 3

bool TtmXMLDBConversion_V0001_V0003::ConvertDocumentFromStream(QDomDocument& ADocument,
                                                               QIODevice& AStream) {
  return ReadDocument(ADocument, AStream, true);
}

bool TtmXMLDBConversion_V0001_V0003::ConvertDocumentToStream(QIODevice& AStream,
                                                             const QDomDocument& ADocument) {
  return WriteDocument(AStream, ADocument, true);
}

// Runs the revision 1 conversion first, so its required elements are required here as well, and
// then needs IsUse on top.
bool TtmXMLDBConversion_V0001_V0003::ConvertSheetInfoFromNode(TtmrSheetInfoData& AData,
                                                              const QDomNode& ANode) {
  if (!TtmXMLDBConversion_V0001_V0001::ConvertSheetInfoFromNode(AData, ANode)) return false;
  const QString isUse = tmXMLDBText::ChildText(ANode, kIsUse);
  if (isUse.isEmpty()) return false;
  // Replaces the value that revision 1 worked out from names and amounts. A sheet with a quantity
  // of 5 and a false IsUse therefore stays not in use.
  AData.IsUse = tmXMLDBText::ReadBoolean(isUse);
  return true;
}

// PortExists and IsUse both receive the same flag; the first is still needed because the shared
// reader refuses an entry without it.
bool TtmXMLDBConversion_V0001_V0003::ConvertSheetInfoToNode(QDomElement& ANode,
                                                            const TtmrSheetInfoData& AData,
                                                            int AIndex) {
  if (!TtmXMLDBConversion_V0001_V0001::ConvertSheetInfoToNode(ANode, AData, AIndex)) return false;
  QDomDocument document = ANode.ownerDocument();
  AppendText(document, ANode, kIsUse, tmXMLDBText::WriteBoolean(AData.IsUse));
  return true;
}

// ---------------------------------------------------------------------------------
// By format code

bool TtmXMLDBConversion_V0001::ConvertDocumentFromStream(QDomDocument& ADocument,
                                                         QIODevice& AStream, int AFormatCode) {
  // The code chooses between ANSI and UTF-8 decoding and is not detected from the bytes, so an
  // unknown one is refused before the stream is touched.
  switch (AFormatCode) {
    case 1: return TtmXMLDBConversion_V0001_V0001::ConvertDocumentFromStream(ADocument, AStream);
    case 2: return TtmXMLDBConversion_V0001_V0003::ConvertDocumentFromStream(ADocument, AStream);
    default: return false;
  }
}

bool TtmXMLDBConversion_V0001::ConvertDocumentToStream(QIODevice& AStream,
                                                       const QDomDocument& ADocument,
                                                       int AFormatCode) {
  switch (AFormatCode) {
    case 1: return TtmXMLDBConversion_V0001_V0001::ConvertDocumentToStream(AStream, ADocument);
    case 2: return TtmXMLDBConversion_V0001_V0003::ConvertDocumentToStream(AStream, ADocument);
    default: return false;
  }
}

// Entries are added to the list in document order. The list is not cleared first, so a caller that
// wants just this document's sheets must pass an empty one.
bool TtmXMLDBConversion_V0001::ConvertWorkBookInfoFromDocument(TtmrWorkBookInfoData& AData,
                                                               const QDomDocument& ADocument,
                                                               int AFormatCode) {
  if (AFormatCode != 1 && AFormatCode != 2) return false;
  const QDomElement root = ADocument.documentElement();
  if (root.isNull() || !TtmXMLDBConversion_V0001_V0001::ConvertWorkBookInfoFromNode(AData, root))
    return false;
  for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
    // A new record for each node keeps the values of a refused entry from leaking into the next.
    TtmrSheetInfoData info = TtmSheetInfoDataUtility::NewData();
    const bool isRead =
        AFormatCode == 1 ? TtmXMLDBConversion_V0001_V0001::ConvertSheetInfoFromNode(info, node)
                         : TtmXMLDBConversion_V0001_V0003::ConvertSheetInfoFromNode(info, node);
    // An entry that cannot be read is skipped and the rest still load: of three sheets with a
    // damaged second one, two are returned and the result is true. An empty root also gives true.
    if (isRead) AData.InfoList.push_back(std::move(info));
  }
  return true;
}

// Expects an empty document, because a QDomDocument takes a single root element. The root is
// created with the name that ConvertWorkBookInfoToNode checks for.
bool TtmXMLDBConversion_V0001::ConvertWorkBookInfoToDocument(QDomDocument& ADocument,
                                                             const TtmrWorkBookInfoData& AData,
                                                             int AFormatCode) {
  if (AFormatCode != 1 && AFormatCode != 2) return false;
  QDomElement root = ADocument.createElement(kRoot);
  ADocument.appendChild(root);
  if (!TtmXMLDBConversion_V0001_V0001::ConvertWorkBookInfoToNode(root, AData, AFormatCode))
    return false;
  bool isWritten = true;
  int index = 0;
  for (const TtmrSheetInfoData& info : AData.InfoList) {
    QDomElement sheet = ADocument.createElement(kSheet);
    root.appendChild(sheet);
    // After a failed sheet the later ones get an empty element and no content, and the result is
    // false, so the document should not be stored then.
    if (isWritten) {
      isWritten =
          AFormatCode == 1
              ? TtmXMLDBConversion_V0001_V0001::ConvertSheetInfoToNode(sheet, info, index)
              : TtmXMLDBConversion_V0001_V0003::ConvertSheetInfoToNode(sheet, info, index);
    }
    // Counts each sheet, written or not, so the stored position matches the place in the list.
    ++index;
  }
  return isWritten;
}
