#pragma once

// Seeds of the targets that read the vessel list's outside files, made by the list's
// own writers (old vessel files, which the program never writes, by the tests' maker).

#include <QString>

namespace tmfuzz {

// Behind the byte that chooses the reader: an old vessel file of every group, its
// vessel text, and a vessel document.
bool VSLSeeds(const QString& AFolder);
// Behind the byte that chooses the form: a cache file of two vessels as written, and
// its plain XML (which the target compresses and enciphers).
bool VL1Seeds(const QString& AFolder);

}  // namespace tmfuzz
