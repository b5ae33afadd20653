#pragma once

// Seeds of the targets of the older workbook formats.

#include <QString>

namespace tmfuzz {

// Workbook-info documents of both revisions, by the program's writer. The older XML
// workbooks are never written by the program: their seeds are kept in corpus/oldxml.
bool OldXMLSeeds(const QString& AFolder);
// Schema-3000 files as the storage leaves them: an empty one saved by the storage (keyed)
// and a plain one completed by a load. Files with rows are kept in corpus/schema3000.
bool Schema3000Seeds(const QString& AFolder);

}  // namespace tmfuzz
