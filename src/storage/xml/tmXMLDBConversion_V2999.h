#pragma once

// Workbooks of the older XML format 2999 (read only). Layout, integers 32-bit
// little-endian: offset 4 the format mark (1), offset 12 the sheet count n, offset 16
// a 24-byte check block, from offset 40 n summary records of 472 bytes, then n chunks
// (a length L and L bytes of UTF-8 text holding one "TYTSheet" element). The check
// block, every summary and every chunk body is enciphered on its own with RC4 under
// the older-format key.
//
// The sheet count and the chunk lengths come from the file: reading stops at the end
// of the file and never takes more bytes than the file has left, whatever they say.

class QDomDocument;
class QIODevice;
struct TtmrWorkBookData;
struct TtmrWorkBookInfoData;

class TtmXMLDBConversion_V2999 {
 public:
  // The size of one summary record and the offset of the first.
  static constexpr int kSummarySize = 472;
  static constexpr int kSummaryOffset = 40;

  // True when the deciphered check block at offset 16 holds the byte sum of its
  // first 20 bytes in its last four.
  static bool IsValidCheckBlock(QIODevice& AStream);
  // The chunks' sheet elements under a root "TYTSheets", parsed into ADocument.
  // False for an empty device or a text that does not parse.
  static bool ConvertXMLDocumentFromStream(QDomDocument& ADocument, QIODevice& AStream);
  // Appends one sheet summary per summary record to AData's InfoList; a record of
  // which the file holds only a part reads the missing bytes as zero.
  static bool ConvertWorkBookInfoFromSteam(TtmrWorkBookInfoData& AData, QIODevice& AStream);
  // One sheet per "TYTSheet" child of the root; a sheet whose conversion fails is
  // left out, logged and named in GlobalLoadNotes ('sheet 2 "Voyage B"'). When not one
  // sheet can be read the result is False with the reason reported (ReportFailure):
  // an empty workbook is no conversion of the file. Only format code 3 is known.
  static bool ConvertWorkBookFromDocument(TtmrWorkBookData& AData, const QDomDocument& ADocument,
                                          int AFormatCode);
};
