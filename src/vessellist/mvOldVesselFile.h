#pragma once

// Old vessel files (".vsl"), one vessel each, left by an earlier program; read only.
//
// Layout (integers 32-bit signed little-endian): file type 200 at 0, file version 1
// at 4, a 24-byte password block at 12 (RC4 under the old-vessel-file key; its
// bytes 20 to 23 hold the sum of bytes 0 to 19, tmSystemUtility::
// IsValidOldFilePassword), the text length n at 348 and n bytes of text at 352
// (RC4 under the same key with a fresh key schedule; UTF-8 XML). The vessel's
// particulars are attributes of the root element and of its named children.
//
// Nothing here throws: failures answer False with the reason in AError.

#include "common/types/mvTypesForGEO.h"

#include <QList>
#include <QString>

class QDomElement;

namespace mvOldVesselFile {

inline constexpr char kMsgInvalidFileType[] = "Invalid File Type.";
inline constexpr char kMsgInvalidFileVersion[] = "Invalid File Version.";
inline constexpr char kMsgInvalidFilePassword[] = "Invalid File Password.";
// A file shorter than its layout, or a text length that runs past its end.
inline constexpr char kMsgStreamReadError[] = "Stream read error.";

}  // namespace mvOldVesselFile

// The deciphered vessel text of a file (empty for a length of 0). False, with one of
// the messages above or the file system's reason, for a file of another type or
// version, a wrong password block, or one too short for its layout; the length is
// checked against the file before anything is allocated for it.
bool ReadOldVesselFileText(const QString& AFileName, QString& AXmlText, QString* AError = nullptr);

// True when the element has a direct child element of exactly that name.
bool HasChildElement(const QDomElement& AElement, const QString& AName);

// Fills the vessel from the text of an old file: version 2, folder "Vessel Data",
// "Owned", units "M" and "TPC", CEV and ILOHC 0, Modified now, the particulars the
// format holds, and GearDesc composed from the gear list (lines joined with CR LF).
// Fields the format lacks keep their value; DailyHireCheck is False. False, with the
// vessel unchanged, for text that is not well-formed, a number attribute that is no
// number, or a "VSLSpeed" or "VSLBunker" without its inner elements.
bool ParseOldVesselXML(const QString& AXmlText, TmvVesselData& AVesselData, QString* AError = nullptr);

// An import of old vessel files as the box that closes it tells it: how many files
// there were, how many vessels went up, how many the user left out as already in the
// list, and every file that was skipped with the reason.
struct TmvOldVesselImport {
  struct TSkippedFile {
    QString FileName;
    QString Reason;
  };
  // How many skipped files the closing text names one by one.
  static constexpr int kNamedSkippedFiles = 10;

  int FileCount = 0;
  int UploadedCount = 0;
  int IgnoredCount = 0;
  QList<TSkippedFile> Skipped;

  // Counts the file and reads its vessel into AVessel (ParseOldVesselXML); a file
  // that cannot be read, holds no vessel text or a text that is no vessel is counted
  // as skipped with its reason, and False is answered.
  bool Read(const QString& AFileName, TmvVesselData& AVessel);
  // The closing box's text. With no file skipped: ACompleted, a blank line, and
  // "<uploaded> of <files> vessel files uploaded."; otherwise the first line says
  // that not every file could be uploaded, and after the counts every skipped file
  // follows as "<name>: <reason>" (the first kNamedSkippedFiles, then how many
  // more). The user's ignored duplicates have a line of their own.
  QString Summary(const QString& ACompleted) const;
};
