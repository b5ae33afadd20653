#pragma once

// The records of an Excel 97-2003 workbook stream (BIFF8), in one place: their
// numbers and the byte layout of each body. Every record is a 2-byte number, a
// 2-byte body length and the body, all little-endian; a body holds at most
// 8,224 bytes, and the shared string table goes on in CONTINUE records beyond
// that. tmSpreadSheetXls.cpp decides what goes into them.
//
// Strings: a 8- or 16-bit character count, a flag byte (0: one byte a
// character, Latin-1; 1: UTF-16LE) and the characters. Every text goes
// through the Excel text table first (tmExcelText.h); a text of Latin-1
// characters only is then written one byte a character.
//
// Colours are indexes into the palette (8 to 63); fonts are numbered in order
// of their records, except that number 4 is never used: the fifth font record
// is font 5.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <vector>

namespace tmxls {

enum TRecordId : quint16 {
  rBof = 0x0809,
  rEof = 0x000A,
  rCodePage = 0x0042,
  rWindow1 = 0x003D,
  rFont = 0x0031,
  rXf = 0x00E0,
  rStyle = 0x0293,
  rPalette = 0x0092,
  rBoundSheet = 0x0085,
  rSst = 0x00FC,
  rContinue = 0x003C,
  rExtSst = 0x00FF,
  rPrintHeaders = 0x002A,
  rPrintGridLines = 0x002B,
  rGridSet = 0x0082,
  rDefaultRowHeight = 0x0225,
  rWsBool = 0x0081,
  rHeader = 0x0014,
  rFooter = 0x0015,
  rHCenter = 0x0083,
  rVCenter = 0x0084,
  rLeftMargin = 0x0026,
  rRightMargin = 0x0027,
  rTopMargin = 0x0028,
  rBottomMargin = 0x0029,
  rSetup = 0x00A1,
  rDefColWidth = 0x0055,
  rColInfo = 0x007D,
  rDimensions = 0x0200,
  rRow = 0x0208,
  rLabelSst = 0x00FD,
  rBlank = 0x0201,
  rWindow2 = 0x023E,
  rMergedCells = 0x00E5,
};

constexpr int kMaxRecordBody = 8224;
constexpr int kPaletteSize = 56;    // colours 8 to 63
constexpr int kFirstPaletteIndex = 8;
constexpr quint16 kBofGlobals = 0x0005;
constexpr quint16 kBofWorksheet = 0x0010;
constexpr quint16 kPaperA4 = 9;
constexpr int kStyleXfCount = 15;  // XF 0 to 14 are style XFs; cell XFs follow
constexpr int kMergesPerRecord = 1026;

// The workbook stream being written.
class TStream {
 public:
  qsizetype Position() const { return FBytes.size(); }
  // Appends one record; the body must hold at most kMaxRecordBody bytes.
  void Put(quint16 AId, const QByteArray& ABody = {});
  void Patch32(qsizetype AAt, quint32 AValue);
  const QByteArray& Bytes() const { return FBytes; }

 private:
  QByteArray FBytes;
};

// Little-endian fields of one body.
class TBody {
 public:
  TBody& U8(quint8 AValue);
  TBody& U16(quint16 AValue);
  TBody& U32(quint32 AValue);
  TBody& F64(double AValue);
  TBody& Bytes(const QByteArray& ABytes);
  operator QByteArray() const { return FBytes; }
  qsizetype Size() const { return FBytes.size(); }

 private:
  QByteArray FBytes;
};

bool IsLatin1(const QString& AText);
// The characters alone, one or two bytes each as IsLatin1 says.
QByteArray Characters(const QString& AText);
// 8-bit count (at most 255 units: a longer text keeps its first 255, or 254
// when the 255th is the first half of a pair), flags, characters.
QByteArray ShortString(const QString& AText);
// 16-bit count, flags, characters.
QByteArray String(const QString& AText);

struct TFont {
  quint16 Height = 160;  // twips
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  quint16 Colour = 8;
  QString Name;
  bool operator==(const TFont&) const = default;
};

// Line styles of a cell border.
enum TLine : quint8 { lNone = 0, lThin = 1, lMedium = 2, lDashed = 3, lDotted = 4, lThick = 5, lDouble = 6, lHair = 7 };
// Horizontal alignment 0 general, 1 left, 2 centre, 3 right; vertical 0 top,
// 1 centre, 2 bottom.
struct TXf {
  quint16 Font = 0;
  bool IsStyle = false;
  quint8 HAlign = 0;
  quint8 VAlign = 2;
  bool Wrap = false;
  std::array<quint8, 4> Lines{};        // left, right, top, bottom
  std::array<quint8, 4> LineColours{};  // palette indexes, same order
  bool Filled = false;
  quint8 FillColour = 64;
};

// Record bodies.
QByteArray Bof(quint16 AType);
QByteArray Window1();
QByteArray Font(const TFont& AFont);
QByteArray Xf(const TXf& AXf);
QByteArray NormalStyle();
QByteArray Palette(const std::array<quint32, kPaletteSize>& ARgb);  // 0xRRGGBB each
// The sheet's stream offset is the first four bytes: BoundSheetOffsetAt.
QByteArray BoundSheet(const QString& AName);
constexpr int kBoundSheetOffsetAt = 0;
QByteArray U16Body(quint16 AValue);
QByteArray F64Body(double AValue);
QByteArray DefaultRowHeight(quint16 ATwips);
QByteArray WsBool(bool AFitToPage);
QByteArray Setup(bool APortrait, quint16 AFitWidth, quint16 AFitHeight, double AHeaderInches, double AFooterInches);
QByteArray ColInfo(int ACol, quint16 AWidth, bool AHidden, quint16 AXf);
// Rows ARowFirst to ARowLast - 1, columns AColFirst to AColLast - 1.
QByteArray Dimensions(int ARowFirst, int ARowLast, int AColFirst, int AColLast);
QByteArray Row(int ARow, int AColFirst, int AColLast, quint16 ATwips, bool AHidden);
QByteArray LabelSst(int ARow, int ACol, quint16 AXf, quint32 AString);
QByteArray Blank(int ARow, int ACol, quint16 AXf);
QByteArray Window2(bool AGridLines);

struct TArea {
  int Top, Bottom, Left, Right;
};
// One record body per kMergesPerRecord areas.
std::vector<QByteArray> MergedCells(const std::vector<TArea>& AAreas);

// The shared string table: the SST body and its CONTINUE bodies, each at most
// kMaxRecordBody bytes. A string's count and flags never split; its characters
// may, though never between the two halves of a pair, and the continuation
// then starts with the flag byte again. Every
// BucketSize-th string's place (body, offset in the body) is kept for EXTSST.
struct TSst {
  std::vector<QByteArray> Bodies;
  quint16 BucketSize = 8;
  std::vector<std::pair<int, int>> BucketStarts;
};
TSst SharedStrings(const QStringList& AUnique, quint32 ATotal);
// ABodyPositions: the stream position of each body's record.
QByteArray ExtSst(const TSst& ASst, const std::vector<qsizetype>& ABodyPositions);

}  // namespace tmxls
