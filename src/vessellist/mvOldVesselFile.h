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
