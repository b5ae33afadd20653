// The print templates beside the program: the text read into a spreadsheet document
// (styles with their bases, cells, merges, sizes); what loads is then worked on as a
// print frame works on it: its tags written, their merges looked up and the rows
// after the first tag deleted.

#include "print/tmSpreadSheetDocument.h"
#include "print/tmSpreadSheetFiles.h"
#include "tmFuzzSupport.h"

#include <QList>
#include <QPoint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const QByteArray json(reinterpret_cast<const char*>(AData), qsizetype(ASize));
  TtmSpreadSheetDocument document;
  QString error;
  if (!tmspreadsheet::ReadTemplate(json, document, error)) return 0;
  QList<QPoint> tags;
  for (const auto& [position, cell] : document.Cells())
    if (cell.Text.startsWith(QLatin1Char('$'))) tags << QPoint(position.second, position.first);
  for (const QPoint& tag : tags) {
    document.SetCellText(tag.y(), tag.x(), QStringLiteral("1,234.56"));
    document.MergeAt(tag.y(), tag.x());
  }
  if (!tags.isEmpty()) document.DeleteRows(tags.first().y() + 1, tags.first().y() + 2);
  return 0;
}
