#pragma once

// Workbooks of the older XML format 2999 for the journeys, written with the storage
// tests' writer of the format's layout.

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace tmjourney {

// The file bytes of a format-2999 workbook of these sheets, in order: each its voyage
// name and whether it can be read (one that cannot lacks its loadable quantity
// section, as sheets of such files were found).
QByteArray Format2999Workbook(const std::vector<std::pair<QString, bool>>& ASheets);

}  // namespace tmjourney
