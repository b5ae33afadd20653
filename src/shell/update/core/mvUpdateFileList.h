#pragma once

// The file-list document of the program updater (Qt Core only; the program and the
// separate updater program both link this target). One XML document describes a
// release (the update service's reply), the downloaded copy of that reply and the list
// of installed files beside the program:
//
//   <update downgrade="false" forceUpdate="false" path="" name="" size="" checksum="" uid="7">
//     <title>Tallymar 3.2.1.9 - 2026-01-12</title>  <link>https://...</link>
//     <file name="tallymar" build="3219" destdir="{app}" path="https://..." size="123" checksum="456"/>
//     <basics><any name="..." build="..." destdir="..." path="..." size="..." checksum="..."/></basics>
//   </update>
//
// The root's name is free and every root attribute is optional; the children come in
// any order. Numbers are decimal; an empty "size" or "checksum" (or "build") is 0. A
// text that is not such a document (bad XML, a number that does not fit, a Boolean
// that is no Boolean) gives False and leaves the caller's document as it was. The
// reader is a stream reader: no DOM is built, so deep nesting costs nothing extra.

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// One file of a file list.
struct TFileData {
  QString Name;
  qint32 Build = 0;
  QString DestDir;   // target folder with folder macros ("{app}", ...)
  QString Path;      // download address
  quint32 Size = 0;  // bytes
  quint32 Checksum = 0;  // CRC-32 of the file
  bool NeedUpdate = false;
  bool Downloaded = false;

  bool operator==(const TFileData&) const = default;
};
using TFileDataArray = QList<TFileData>;

// A parsed file list. Root attributes other than "downgrade" are kept only when the
// document carries them, so that a reply without them leaves earlier values alone.
struct TmvFileListDocument {
  bool Downgrade = false;
  std::optional<bool> ForceUpdate;
  std::optional<QString> ForcePath;
  std::optional<QString> ForceName;
  std::optional<qint32> ForceSize;
  std::optional<quint32> ForceChecksum;
  std::optional<qint32> Uid;
  std::optional<QString> Title;
  std::optional<QString> Link;
  TFileDataArray Files;
  TFileDataArray Basics;
};

namespace mvUpdateFileList {

// "True"/"False" as the updater writes Booleans into its log.
QString BoolText(bool AValue);

// Parses the text; False (ADocument untouched) when it is no file list, with the
// reason in AError.
bool ParseFileList(const QString& AText, TmvFileListDocument& ADocument, QString* AError = nullptr);
// Reads and parses a file (UTF-8); False when it cannot be read or parsed.
bool ReadFileList(const QString& AFileName, TmvFileListDocument& ADocument, QString* AError = nullptr);

// The document as text (root "update"); parsing it gives the same document back
// (NeedUpdate and Downloaded are not written).
QString FileListText(const TmvFileListDocument& ADocument);
// Writes a list's text as UTF-8, replacing the file only when the whole text was
// written. Every saved list (the downloaded reply, its temporary copy, the installed
// list) goes through here, so two saves of the same text are the same bytes.
bool SaveFileListText(const QString& AFileName, const QString& AText);

}  // namespace mvUpdateFileList
