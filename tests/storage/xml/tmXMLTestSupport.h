#pragma once

// Files of the XML-based formats made by the tests from the layouts the formats
// describe (not with the classes under test): the workbook-info document and the
// older XML workbook format 2999.

#include <QByteArray>
#include <QDomDocument>
#include <QString>
#include <QStringList>

#include <vector>

namespace tmxmltest {

// The RC4 keys of the two formats, as the formats give them.
inline constexpr char kInfoKey[] = "quarnfelbodix!@#872";
inline constexpr char kOldFormatKey[] = "_HOLMVIK_REDASKOV_BQZK_";

QByteArray RC4(const QByteArray& AKey, const QByteArray& AData);
// A workbook-info file from its inflated text: zlib at the default level, then RC4.
QByteArray MakeInfoFile(const QByteArray& AText);
// The inflated text of a workbook-info file.
QByteArray ReadInfoText(const QByteArray& AFile);

// One summary record of a format-2999 file.
struct TSummary {
  double ModifyTime = 0;
  QByteArray Voyage, MV, Account, Cargo;  // in the 8-bit code page
  double Quantity = 0, Hire = 0, CBase = 0, Profit = 0;
};

struct TFile2999 {
  qint32 Mark = 1;
  // The sheet count written at offset 12; -1 writes the number of chunks.
  qint64 Count = -1;
  // Added to the byte sum written in the check block.
  qint32 CheckError = 0;
  std::vector<TSummary> Summaries;
  std::vector<QByteArray> Chunks;  // plain bytes of each chunk
};

// The file bytes: header, enciphered check block, one enciphered 472-byte record per
// summary, one length-prefixed enciphered chunk per chunk.
QByteArray Make2999(const TFile2999& AFile);

// A complete "TYTSheet" element with every section, as a document whose root is the
// sheet; tests change it with the helpers below and write it with SheetText.
QDomDocument DefaultSheet();
QString SheetText(const QDomDocument& ASheet);
// The first element of that tag anywhere in the document.
QDomElement Find(const QDomDocument& ADocument, const QString& ATag);
void SetAttribute(QDomDocument& ADocument, const QString& ATag, const QString& AName,
                  const QString& AValue);
void Remove(QDomDocument& ADocument, const QString& ATag);
// Appends an element with the attributes (name, value, name, value, ...) to the first
// element of the parent tag.
void Append(QDomDocument& ADocument, const QString& AParentTag, const QString& ATag,
            const QStringList& AAttributes);

}  // namespace tmxmltest
