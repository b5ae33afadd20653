#pragma once

// Seeds of the targets that read the print templates, the updater's file lists and its
// journal.

#include <QString>

namespace tmfuzz {

// The five templates the build places beside the program, and chains of styles each
// based on the next, just past the longest allowed and 20,000 long (858 KB).
bool TemplateSeeds(const QString& AFolder);
// A release list as the update service sends it (files, basic files, a forced
// installer), the installed list the build writes, and a list nested 100,000 deep.
bool FileListSeeds(const QString& AFolder);
// Journals as the updater writes them while it installs, once it is complete, after a
// failed installation, and as the earlier updater wrote them, and journals naming a
// link to a folder outside, a link to a file outside, a folder and a file outside
// ("{app}" and "{out}" for the program folder and the folder outside).
bool JournalSeeds(const QString& AFolder);

}  // namespace tmfuzz
