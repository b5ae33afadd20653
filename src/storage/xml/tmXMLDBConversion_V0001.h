#pragma once

// The workbook-info document kept beside every saved workbook: one "Sheet" element
// per sheet summary under a root "Sheets", the XML text compressed with zlib and the
// whole enciphered with RC4 under the workbook-info key. Revision 1 keeps the text in
// the system's 8-bit code page; revision 3 keeps it in UTF-8 and adds "IsUse".
//
// Format codes: 1 revision 1, 2 revision 3. Every conversion reports False instead
// of raising; one sheet entry that cannot be read is left out and the others are read.

#include <cstdint>

class QDomDocument;
class QDomElement;
class QDomNode;
class QIODevice;
struct TtmrSheetInfoData;
struct TtmrWorkBookInfoData;

class TtmXMLDBConversion_V0001_V0001 {
 public:
  // Reads the device whole from its start, deciphers, inflates and parses it as text
  // in the 8-bit code page. False for an empty device or bytes that hold no document.
  static bool ConvertDocumentFromStream(QDomDocument& ADocument, QIODevice& AStream);
  // The document's text in the 8-bit code page, deflated and enciphered, written at
  // the device's current position.
  static bool ConvertDocumentToStream(QIODevice& AStream, const QDomDocument& ADocument);
  // True when the node is the root "Sheets".
  static bool ConvertWorkBookInfoFromNode(TtmrWorkBookInfoData& AData, const QDomNode& ANode);
  // Sets "version" and "versionNum" on the root "Sheets".
  static bool ConvertWorkBookInfoToNode(QDomElement& ANode, const TtmrWorkBookInfoData& AData,
                                        int AFormatCode);
  static bool ConvertSheetInfoFromNode(TtmrSheetInfoData& AData, const QDomNode& ANode);
  static bool ConvertSheetInfoToNode(QDomElement& ANode, const TtmrSheetInfoData& AData,
                                     int AIndex);

 protected:
  static bool ReadDocument(QDomDocument& ADocument, QIODevice& AStream, bool AIsUTF8);
  static bool WriteDocument(QIODevice& AStream, const QDomDocument& ADocument, bool AIsUTF8);
};

class TtmXMLDBConversion_V0001_V0003 : public TtmXMLDBConversion_V0001_V0001 {
 public:
  static bool ConvertDocumentFromStream(QDomDocument& ADocument, QIODevice& AStream);
  static bool ConvertDocumentToStream(QIODevice& AStream, const QDomDocument& ADocument);
  // The revision-1 entry, then "IsUse", which must be there and replaces IsUse.
  static bool ConvertSheetInfoFromNode(TtmrSheetInfoData& AData, const QDomNode& ANode);
  static bool ConvertSheetInfoToNode(QDomElement& ANode, const TtmrSheetInfoData& AData,
                                     int AIndex);
};

// Picks the revision by format code; any code but 1 and 2 gives False.
class TtmXMLDBConversion_V0001 {
 public:
  static bool ConvertDocumentFromStream(QDomDocument& ADocument, QIODevice& AStream,
                                        int AFormatCode);
  static bool ConvertDocumentToStream(QIODevice& AStream, const QDomDocument& ADocument,
                                      int AFormatCode);
  // True once the root was accepted, however many entries were left out.
  static bool ConvertWorkBookInfoFromDocument(TtmrWorkBookInfoData& AData,
                                              const QDomDocument& ADocument, int AFormatCode);
  // False when one sheet could not be written; the remaining sheets are then empty
  // "Sheet" elements.
  static bool ConvertWorkBookInfoToDocument(QDomDocument& ADocument,
                                            const TtmrWorkBookInfoData& AData, int AFormatCode);
};
