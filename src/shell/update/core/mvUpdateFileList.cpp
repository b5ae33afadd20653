/*
 * Converts update file lists between XML text and TmvFileListDocument. Reading goes from
 * ParseFileList through ReadRoot to FileOf, and a bad value anywhere on the way is thrown as a
 * TListError, which ParseFileList catches and turns into False with a reason. Optional root
 * attributes stay unset when missing, so that the caller can tell "not mentioned" from an empty or
 * zero value. FileListText writes the same elements and attributes that ReadRoot understands.
 */
#include "shell/update/core/mvUpdateFileList.h"

#include "platform/tmRegularFile.h"

#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <limits>

namespace mvUpdateFileList {

namespace {

// Why a document was refused; thrown inside the parser only.
struct TListError {
  QString Text;
};

// Call this only beneath the try block of ParseFileList, or the exception leaves the parser. As it
// never returns, callers need no return value after it.
[[noreturn]] void Refuse(const QString& AText) { throw TListError{AText}; }

// A missing attribute and an empty one both give an empty text; where the difference matters, ask
// hasAttribute first.
QString Attribute(const QXmlStreamAttributes& AAttributes, const char* AName) {
  return AAttributes.value(QLatin1String(AName)).toString();
}

// A decimal number of the attribute; empty (or missing) is 0.
template <class T>
T NumberAttribute(const QXmlStreamAttributes& AAttributes, const char* AName) {
  const QString text = Attribute(AAttributes, AName).trimmed();
  if (text.isEmpty()) return 0;
  bool ok = false;
  const qlonglong value = text.toLongLong(&ok);
  // Read in 64 bits and then held against the range of T: 4294967295 passes for quint32 but is
  // refused for qint32, and -1 the other way round. T must itself fit into qlonglong, so quint64
  // would not work here.
  if (!ok || value < qlonglong(std::numeric_limits<T>::min()) ||
      value > qlonglong(std::numeric_limits<T>::max()))
    Refuse(QStringLiteral("\"%1\" is no number for %2").arg(text, QLatin1String(AName)));
  return T(value);
}

// "true" and "false" in any case, or a whole number (0 is False).
bool ParseBool(const QString& AText, const char* AName) {
  const QString text = AText.trimmed();
  if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  const qlonglong number = text.toLongLong(&ok);
  // An empty text ends here as well, unlike in NumberAttribute, where it counts as 0.
  if (!ok) Refuse(QStringLiteral("\"%1\" is no Boolean for %2").arg(text, QLatin1String(AName)));
  return number != 0;
}

// An attribute that is present but empty gives 0, not an unset value.
template <class T>
std::optional<T> OptionalNumber(const QXmlStreamAttributes& AAttributes, const char* AName) {
  if (!AAttributes.hasAttribute(QLatin1String(AName))) return std::nullopt;
  return NumberAttribute<T>(AAttributes, AName);
}

std::optional<QString> OptionalText(const QXmlStreamAttributes& AAttributes, const char* AName) {
  if (!AAttributes.hasAttribute(QLatin1String(AName))) return std::nullopt;
  return Attribute(AAttributes, AName);
}

// Missing texts stay empty and missing numbers become 0, without a refusal; a malformed or
// out-of-range number refuses the whole list.
TFileData FileOf(const QXmlStreamAttributes& AAttributes) {
  TFileData file;
  file.Name = Attribute(AAttributes, "name");
  file.Build = NumberAttribute<qint32>(AAttributes, "build");
  file.DestDir = Attribute(AAttributes, "destdir");
  file.Path = Attribute(AAttributes, "path");
  file.Size = NumberAttribute<quint32>(AAttributes, "size");
  file.Checksum = NumberAttribute<quint32>(AAttributes, "checksum");
  return file;
}

// Accepts any name for the root element. On the root, "path", "name", "size" and "checksum"
// describe the forced installer; on a file element they describe that file.
void ReadRoot(QXmlStreamReader& AXml, TmvFileListDocument& ADocument) {
  const QXmlStreamAttributes root = AXml.attributes();
  if (root.hasAttribute(QLatin1String("downgrade")))
    ADocument.Downgrade = ParseBool(Attribute(root, "downgrade"), "downgrade");
  if (root.hasAttribute(QLatin1String("forceUpdate")))
    ADocument.ForceUpdate = ParseBool(Attribute(root, "forceUpdate"), "forceUpdate");
  ADocument.ForcePath = OptionalText(root, "path");
  ADocument.ForceName = OptionalText(root, "name");
  ADocument.ForceSize = OptionalNumber<qint32>(root, "size");
  ADocument.ForceChecksum = OptionalNumber<quint32>(root, "checksum");
  ADocument.Uid = OptionalNumber<qint32>(root, "uid");

  // Each branch must consume its element up to the end tag. Otherwise the next call would meet
  // that end tag, answer False and end the loop before the remaining elements are read.
  while (AXml.readNextStartElement()) {
    const QStringView name = AXml.name();
    if (name == QLatin1String("title")) {
      // A repeated title or link replaces the earlier one, while files and basics sections add up.
      ADocument.Title = AXml.readElementText(QXmlStreamReader::SkipChildElements);
    } else if (name == QLatin1String("link")) {
      ADocument.Link = AXml.readElementText(QXmlStreamReader::SkipChildElements);
    } else if (name == QLatin1String("file")) {
      ADocument.Files << FileOf(AXml.attributes());
      AXml.skipCurrentElement();
    } else if (name == QLatin1String("basics")) {
      while (AXml.readNextStartElement()) {
        ADocument.Basics << FileOf(AXml.attributes());
        AXml.skipCurrentElement();
      }
    } else {
      // Unknown elements are skipped with their content, so a list may carry additions without
      // being refused.
      AXml.skipCurrentElement();
    }
  }
}

}  // namespace

QString BoolText(bool AValue) { return AValue ? QStringLiteral("True") : QStringLiteral("False"); }

// Fills a local document and moves it out only at the end, so ADocument is unchanged on failure.
// AError may be null.
bool ParseFileList(const QString& AText, TmvFileListDocument& ADocument, QString* AError) {
  QXmlStreamReader xml(AText);
  TmvFileListDocument parsed;
  try {
    if (!xml.readNextStartElement()) Refuse(QStringLiteral("no root element"));
    ReadRoot(xml, parsed);
    // Whatever follows the root must still be well-formed.
    while (!xml.atEnd()) xml.readNext();
  } catch (const TListError& error) {
    if (AError) *AError = error.Text;
    return false;
  }
  // Malformed XML throws nothing: the reading loops just end early, perhaps with half the files
  // collected. Only this test keeps such a list from being accepted.
  if (xml.hasError()) {
    if (AError)
      *AError = QStringLiteral("%1 (line %2, column %3)")
                    .arg(xml.errorString())
                    .arg(xml.lineNumber())
                    .arg(xml.columnNumber());
    return false;
  }
  ADocument = std::move(parsed);
  return true;
}

bool ReadFileList(const QString& AFileName, TmvFileListDocument& ADocument, QString* AError) {
  QByteArray bytes;
  if (!tmplatform::ReadRegularFile(AFileName, bytes, AError)) return false;
  return ParseFileList(QString::fromUtf8(bytes), ADocument, AError);
}

// Unset optional values are left out, so reading the text back leaves them unset again. The root
// attributes must all be written before the first child element.
QString FileListText(const TmvFileListDocument& ADocument) {
  QString text;
  QXmlStreamWriter xml(&text);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("update"));
  xml.writeAttribute(QStringLiteral("downgrade"), ADocument.Downgrade ? QStringLiteral("true") : QStringLiteral("false"));
  if (ADocument.ForceUpdate)
    xml.writeAttribute(QStringLiteral("forceUpdate"), *ADocument.ForceUpdate ? QStringLiteral("true") : QStringLiteral("false"));
  if (ADocument.ForcePath) xml.writeAttribute(QStringLiteral("path"), *ADocument.ForcePath);
  if (ADocument.ForceName) xml.writeAttribute(QStringLiteral("name"), *ADocument.ForceName);
  if (ADocument.ForceSize) xml.writeAttribute(QStringLiteral("size"), QString::number(*ADocument.ForceSize));
  if (ADocument.ForceChecksum)
    xml.writeAttribute(QStringLiteral("checksum"), QString::number(*ADocument.ForceChecksum));
  if (ADocument.Uid) xml.writeAttribute(QStringLiteral("uid"), QString::number(*ADocument.Uid));
  if (ADocument.Title) xml.writeTextElement(QStringLiteral("title"), *ADocument.Title);
  if (ADocument.Link) xml.writeTextElement(QStringLiteral("link"), *ADocument.Link);
  // Attributes written after writeEmptyElement still belong to that element, so it needs no end
  // call.
  const auto writeFile = [&xml](const TFileData& AFile) {
    xml.writeEmptyElement(QStringLiteral("file"));
    xml.writeAttribute(QStringLiteral("name"), AFile.Name);
    xml.writeAttribute(QStringLiteral("build"), QString::number(AFile.Build));
    xml.writeAttribute(QStringLiteral("destdir"), AFile.DestDir);
    xml.writeAttribute(QStringLiteral("path"), AFile.Path);
    xml.writeAttribute(QStringLiteral("size"), QString::number(AFile.Size));
    xml.writeAttribute(QStringLiteral("checksum"), QString::number(AFile.Checksum));
  };
  for (const TFileData& file : ADocument.Files) writeFile(file);
  xml.writeStartElement(QStringLiteral("basics"));
  for (const TFileData& file : ADocument.Basics) writeFile(file);
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return text;
}

// QSaveFile replaces the target only on commit, so a failed write keeps the old file; commit also
// reports an earlier write error, which is why the result of write is not tested.
bool SaveFileListText(const QString& AFileName, const QString& AText) {
  QSaveFile file(AFileName);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(AText.toUtf8());
  return file.commit();
}

}  // namespace mvUpdateFileList
