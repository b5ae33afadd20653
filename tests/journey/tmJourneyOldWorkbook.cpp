/*
 * Builds each sheet from the storage tests' default document, changes its name and, for an
 * unreadable one, takes a section out, then has their writer join the collected chunks and
 * summaries.
 */
#include "tmJourneyOldWorkbook.h"

// The storage tests' writer, built into the journeys as well.
#include "../storage/xml/tmXMLTestSupport.cpp"

namespace tmjourney {

QByteArray Format2999Workbook(const std::vector<std::pair<QString, bool>>& ASheets) {
  tmxmltest::TFile2999 file;
  for (const auto& [voyage, readable] : ASheets) {
    QDomDocument sheet = tmxmltest::DefaultSheet();
    tmxmltest::SetAttribute(sheet, QStringLiteral("TYTSheet"), QStringLiteral("SheetName"), voyage);
    if (!readable) tmxmltest::Remove(sheet, QStringLiteral("TYTLoadableQuantity"));
    file.Chunks.push_back(tmxmltest::SheetText(sheet).toUtf8());
    // An unreadable sheet gets its summary too, so chunks and summaries stay paired by index.
    tmxmltest::TSummary summary;
    summary.Voyage = voyage.toLatin1();
    file.Summaries.push_back(summary);
  }
  return tmxmltest::Make2999(file);
}

}  // namespace tmjourney
