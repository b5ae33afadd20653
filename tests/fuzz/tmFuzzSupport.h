#pragma once

// What the fuzz targets share: a private per-user folder for the readers that look
// for their files there, and the seed corpus of each target, made by the program's
// own writers.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize);

namespace tmfuzz {

// Points TALLYMAR_HOME at a fresh temporary folder, once per process, and returns it.
QString Home();
// Writes the bytes to a file in the private folder and returns its path.
QString WriteInput(const QString& AName, const std::uint8_t* AData, std::size_t ASize);

// The names of the targets.
const char* const kTargets[] = {"registry", "ini",  "aes",        "text", "xml",   "workbook",
                                "rows",     "oldxml", "schema3000", "ptd",  "route", "eca",
                                "reply",    "vsl",  "vl1",        "template", "filelist", "journal"};
// Writes the seed files of a target into the folder (made when missing); False for an
// unknown target or a failed write.
bool WriteSeeds(const QString& ATarget, const QString& AFolder);

}  // namespace tmfuzz
