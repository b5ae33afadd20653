// The byte layout of each record body. Field names in the comments are those
// of the published file format.
#include "print/excel/tmXlsRecords.h"

#include "common/text/tmWholeCharacters.h"
#include "print/excel/tmExcelText.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace tmxls {

void TStream::Put(quint16 AId, const QByteArray& ABody) {
  Q_ASSERT(ABody.size() <= kMaxRecordBody);
  char header[4];
  qToLittleEndian(AId, header);
  qToLittleEndian(quint16(ABody.size()), header + 2);
  FBytes.append(header, 4);
  FBytes.append(ABody);
}

void TStream::Patch32(qsizetype AAt, quint32 AValue) { qToLittleEndian(AValue, FBytes.data() + AAt); }

TBody& TBody::U8(quint8 AValue) {
  FBytes.append(char(AValue));
  return *this;
}

TBody& TBody::U16(quint16 AValue) {
  char bytes[2];
  qToLittleEndian(AValue, bytes);
  FBytes.append(bytes, 2);
  return *this;
}

TBody& TBody::U32(quint32 AValue) {
  char bytes[4];
  qToLittleEndian(AValue, bytes);
  FBytes.append(bytes, 4);
  return *this;
}

TBody& TBody::F64(double AValue) {
  quint64 bits = 0;
  std::memcpy(&bits, &AValue, sizeof bits);
  char bytes[8];
  qToLittleEndian(bits, bytes);
  FBytes.append(bytes, 8);
  return *this;
}

TBody& TBody::Bytes(const QByteArray& ABytes) {
  FBytes.append(ABytes);
  return *this;
}

bool IsLatin1(const QString& AText) {
  return std::all_of(AText.cbegin(), AText.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

QByteArray Characters(const QString& AText) {
  if (IsLatin1(AText)) return AText.toLatin1();
  QByteArray bytes(AText.size() * 2, '\0');
  for (qsizetype i = 0; i < AText.size(); ++i) qToLittleEndian(AText[i].unicode(), bytes.data() + 2 * i);
  return bytes;
}

QByteArray ShortString(const QString& AText) {
  const QString whole = tmspreadsheet::ExcelText(AText);
  const QString text = whole.left(tmWholeCharacters::Units(whole, 255));
  return TBody().U8(quint8(text.size())).U8(IsLatin1(text) ? 0 : 1).Bytes(Characters(text));
}

QByteArray String(const QString& AText) {
  const QString text = tmspreadsheet::ExcelText(AText);
  return TBody().U16(quint16(text.size())).U8(IsLatin1(text) ? 0 : 1).Bytes(Characters(text));
}

// vers BIFF8, dt, rupBuild, rupYear, bfh (file history), sfo (lowest version).
QByteArray Bof(quint16 AType) { return TBody().U16(0x0600).U16(AType).U16(0x0DBB).U16(0x07CC).U32(0).U32(6); }

// xWn, yWn, dxWn, dyWn (twips), grbit (scroll bars and sheet tabs shown),
// itabCur, itabFirst, ctabSel, wTabRatio.
QByteArray Window1() {
  return TBody().U16(0).U16(0).U16(0x3A5C).U16(0x23BE).U16(0x0038).U16(0).U16(0).U16(1).U16(600);
}

// dyHeight (twips), grbit (bit 0 bold for older readers, bit 1 italic), icv,
// bls (400 normal, 700 bold), sss, uls (1 single underline), bFamily,
// bCharSet, reserved, font name.
QByteArray Font(const TFont& AFont) {
  const quint16 flags = (AFont.Bold ? 0x0001 : 0) | (AFont.Italic ? 0x0002 : 0);
  return TBody()
      .U16(AFont.Height)
      .U16(flags)
      .U16(AFont.Colour)
      .U16(AFont.Bold ? 700 : 400)
      .U16(0)
      .U8(AFont.Underline ? 1 : 0)
      .U8(0)
      .U8(0)
      .U8(0)
      .Bytes(ShortString(AFont.Name));
}

// ifnt, ifmt (0: General), fLocked | fStyle | ixfParent, alignment (alc,
// fWrap, alcV), rotation, indent, the used-attribute flags (a cell XF uses
// all of its own), borders (line styles and colours), fill (fls 1 solid) and
// the pattern colours (icvFore, icvBack).
QByteArray Xf(const TXf& AXf) {
  const quint16 protection = AXf.IsStyle ? 0xFFF5 : 0x0001;
  const quint8 alignment = quint8((AXf.HAlign & 0x07) | (AXf.Wrap ? 0x08 : 0) | ((AXf.VAlign & 0x07) << 4));
  const quint8 used = AXf.IsStyle ? 0x00 : 0xFC;
  const quint32 lines = quint32(AXf.Lines[0]) | quint32(AXf.Lines[1]) << 4 | quint32(AXf.Lines[2]) << 8 |
                        quint32(AXf.Lines[3]) << 12 | quint32(AXf.LineColours[0] & 0x7F) << 16 |
                        quint32(AXf.LineColours[1] & 0x7F) << 23;
  const quint32 colours = quint32(AXf.LineColours[2] & 0x7F) | quint32(AXf.LineColours[3] & 0x7F) << 7 |
                          quint32(AXf.Filled ? 1 : 0) << 26;
  const quint16 pattern = AXf.Filled ? quint16((AXf.FillColour & 0x7F) | 64 << 7) : quint16(64 | 65 << 7);
  return TBody()
      .U16(AXf.Font)
      .U16(0)
      .U16(protection)
      .U8(alignment)
      .U8(0)
      .U8(0)
      .U8(used)
      .U32(lines)
      .U32(colours)
      .U16(pattern);
}

// ixfe with the built-in flag (XF 0), istyBuiltIn 0 (Normal), iLevel.
QByteArray NormalStyle() { return TBody().U16(0x8000).U8(0).U8(0xFF); }

// ccv, then red, green, blue and a zero byte for each colour.
QByteArray Palette(const std::array<quint32, kPaletteSize>& ARgb) {
  TBody body;
  body.U16(kPaletteSize);
  for (const quint32 rgb : ARgb) body.U8(quint8(rgb >> 16)).U8(quint8(rgb >> 8)).U8(quint8(rgb)).U8(0);
  return body;
}

// lbPlyPos (stream offset of the sheet's BOF), hsState 0 (visible), dt 0
// (worksheet), name.
QByteArray BoundSheet(const QString& AName) { return TBody().U32(0).U8(0).U8(0).Bytes(ShortString(AName)); }

QByteArray U16Body(quint16 AValue) { return TBody().U16(AValue); }

QByteArray F64Body(double AValue) { return TBody().F64(AValue); }

// fUnsynced (the height is set, not taken from the font), miyRw.
QByteArray DefaultRowHeight(quint16 ATwips) { return TBody().U16(0x0001).U16(ATwips); }

// fShowAutoBreaks, fRowSumsBelow, fColSumsRight, fDspGuts, and fFitToPage.
QByteArray WsBool(bool AFitToPage) { return TBody().U16(0x04C1 | (AFitToPage ? 0x0100 : 0)); }

// iPaperSize, iScale, iPageStart, iFitWidth, iFitHeight, grbit (fPortrait;
// fNoPls clear so that paper and orientation count), iRes, iVRes, numHdr and
// numFtr (inches), iCopies.
QByteArray Setup(bool APortrait, quint16 AFitWidth, quint16 AFitHeight, double AHeaderInches, double AFooterInches) {
  return TBody()
      .U16(kPaperA4)
      .U16(100)
      .U16(1)
      .U16(AFitWidth)
      .U16(AFitHeight)
      .U16(APortrait ? 0x0002 : 0x0000)
      .U16(600)
      .U16(600)
      .F64(AHeaderInches)
      .F64(AFooterInches)
      .U16(1);
}

// colFirst, colLast, coldx (1/256 of a character), ixfe, grbit (fHidden), reserved.
QByteArray ColInfo(int ACol, quint16 AWidth, bool AHidden, quint16 AXf) {
  return TBody().U16(quint16(ACol)).U16(quint16(ACol)).U16(AWidth).U16(AXf).U16(AHidden ? 1 : 0).U16(0);
}

// rwMic, rwMac, colMic, colMac, reserved.
QByteArray Dimensions(int ARowFirst, int ARowLast, int AColFirst, int AColLast) {
  return TBody().U32(quint32(ARowFirst)).U32(quint32(ARowLast)).U16(quint16(AColFirst)).U16(quint16(AColLast)).U16(0);
}

// rw, colMic, colMac, miyRw (twips; bit 15 clear: a set height), two reserved
// words, then the flags: fDyZero (hidden), fUnsynced (height set), the bit
// that is always set, and the default XF 15.
QByteArray Row(int ARow, int AColFirst, int AColLast, quint16 ATwips, bool AHidden) {
  const quint32 flags = 0x000F0100 | 0x40 | (AHidden ? 0x20 : 0);
  return TBody()
      .U16(quint16(ARow))
      .U16(quint16(AColFirst))
      .U16(quint16(AColLast))
      .U16(ATwips & 0x7FFF)
      .U16(0)
      .U16(0)
      .U32(flags);
}

// rw, col, ixfe, isst.
QByteArray LabelSst(int ARow, int ACol, quint16 AXf, quint32 AString) {
  return TBody().U16(quint16(ARow)).U16(quint16(ACol)).U16(AXf).U32(AString);
}

// rw, col, ixfe.
QByteArray Blank(int ARow, int ACol, quint16 AXf) { return TBody().U16(quint16(ARow)).U16(quint16(ACol)).U16(AXf); }

// grbit (row and column headings, zeros, default grid colour, outline
// symbols, selected, page layout; fDspGrid when grid lines show), rwTop,
// colLeft, icvHdr (64: automatic) and a reserved word, wScaleSLV,
// wScaleNormal, reserved.
QByteArray Window2(bool AGridLines) {
  return TBody().U16(0x06B4 | (AGridLines ? 0x0002 : 0)).U16(0).U16(0).U16(64).U16(0).U16(0).U16(0).U32(0);
}

// cmcs, then rwFirst, rwLast, colFirst, colLast of each area.
std::vector<QByteArray> MergedCells(const std::vector<TArea>& AAreas) {
  std::vector<QByteArray> bodies;
  for (std::size_t first = 0; first < AAreas.size(); first += kMergesPerRecord) {
    const std::size_t count = std::min<std::size_t>(kMergesPerRecord, AAreas.size() - first);
    TBody body;
    body.U16(quint16(count));
    for (std::size_t i = first; i < first + count; ++i) {
      const TArea& area = AAreas[i];
      body.U16(quint16(area.Top)).U16(quint16(area.Bottom)).U16(quint16(area.Left)).U16(quint16(area.Right));
    }
    bodies.push_back(body);
  }
  return bodies;
}

// cstTotal (cells referring to the table), cstUnique, then each string: cch,
// flags, characters.
TSst SharedStrings(const QStringList& AUnique, quint32 ATotal) {
  TSst sst;
  sst.BucketSize = quint16(std::max<qsizetype>(8, (AUnique.size() + 127) / 128));
  QByteArray body = TBody().U32(ATotal).U32(quint32(AUnique.size()));
  const auto flush = [&] {
    sst.Bodies.push_back(body);
    body.clear();
  };
  for (qsizetype i = 0; i < AUnique.size(); ++i) {
    const QString text = tmspreadsheet::ExcelText(AUnique[i]);
    const bool wide = !IsLatin1(text);
    const int width = wide ? 2 : 1;
    // The count and flags stay together, with the first character (both
    // halves of a pair).
    const qsizetype first = text.isEmpty() ? 0 : (text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1);
    if (body.size() + 3 + first * width > kMaxRecordBody) flush();
    if (i % sst.BucketSize == 0) sst.BucketStarts.emplace_back(int(sst.Bodies.size()), int(body.size()));
    body.append(TBody().U16(quint16(text.size())).U8(wide ? 1 : 0));
    const QByteArray characters = Characters(text);
    qsizetype written = 0;  // characters (UTF-16 units)
    while (written < text.size()) {
      // A record ends before a pair rather than between its halves: a
      // reader decodes each record's part of the text on its own.
      const qsizetype room = (kMaxRecordBody - body.size()) / width;
      const qsizetype part = tmWholeCharacters::Units(QStringView(text).mid(written), room);
      body.append(characters.constData() + written * width, part * width);
      written += part;
      if (written < text.size()) {
        flush();
        body.append(char(wide ? 1 : 0));  // the continued characters' flags
      }
    }
  }
  flush();
  return sst;
}

// dsst (strings a bucket), then for each bucket: ib (stream position of its
// first string), cbOffset (that position in its record, header included),
// reserved.
QByteArray ExtSst(const TSst& ASst, const std::vector<qsizetype>& ABodyPositions) {
  TBody body;
  body.U16(ASst.BucketSize);
  for (const auto& [bodyIndex, offset] : ASst.BucketStarts) {
    body.U32(quint32(ABodyPositions[bodyIndex] + 4 + offset)).U16(quint16(4 + offset)).U16(0);
  }
  return body;
}

}  // namespace tmxls
