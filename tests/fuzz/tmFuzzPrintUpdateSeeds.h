#pragma once

// Seeds of the targets that read the print templates and the updater's file lists.

#include <QString>

namespace tmfuzz {

// The five templates the build places beside the program, and chains of styles each
// based on the next, just past the longest allowed and 20,000 long (858 KB).
bool TemplateSeeds(const QString& AFolder);
// A release list as the update service sends it (files, basic files, a forced
// installer), the installed list the build writes, and a list nested 100,000 deep.
bool FileListSeeds(const QString& AFolder);

}  // namespace tmfuzz
