/*
 * Holds version texts in nested maps and looks them up by a three-part path. SetString and
 * QueryValue both upper-case translation and name, and lookups match only while the two do the
 * same.
 */
#include "tmVersionBlock.h"

#include "tmVersion.h"

#include <QStringList>

namespace tmplatform {

void TmvVersionBlock::SetString(const QString& translation, const QString& name, const QString& value) {
  // The table is made on first use, and a repeated name replaces its value.
  tables_[translation.toUpper()][name.toUpper()] = value;
}

std::optional<QString> TmvVersionBlock::QueryValue(const QString& path) const {
  const QStringList parts = path.split(u'\\', Qt::SkipEmptyParts);
  // Empty parts are dropped, so "\StringFileInfo\040904E4\ProductName" gives three parts with or
  // without its leading backslash.
  if (parts.size() != 3 || parts[0].compare("StringFileInfo", Qt::CaseInsensitive) != 0) {
    return std::nullopt;
  }
  const auto table = tables_.constFind(parts[1].toUpper());
  if (table == tables_.constEnd()) return std::nullopt;
  const auto entry = table->constFind(parts[2].toUpper());
  if (entry == table->constEnd()) return std::nullopt;
  return *entry;
}

TmvVersionBlock ProgramVersionBlock() {
  const QString translation = QStringLiteral("040904E4");
  TmvVersionBlock block;
  block.SetString(translation, "CompanyName", "Mavrel");
  block.SetString(translation, "FileDescription", "Tallymar");
  block.SetString(translation, "FileVersion", TM_VERSION_TEXT);
  block.SetString(translation, "InternalName", "Tallymar");
  block.SetString(translation, "OriginalFilename", "tallymar");
  block.SetString(translation, "ProductName", "Tallymar");
  block.SetString(translation, "ProductVersion", TM_VERSION_TEXT);
  return block;
}

}  // namespace tmplatform
