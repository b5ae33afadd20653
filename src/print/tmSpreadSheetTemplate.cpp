/*
 * Loads a print template into the facade's document and keeps a map from each tag text to the
 * position it had at load time. LoadXLSTemplete drives the private steps: the load, then Scan to
 * fill the map, then EmptyWorkingRows to blank the notes. The three public clean-up methods work
 * on the filled map afterwards. DeleteItemRows and ClearSignBlock use the recorded positions,
 * while ClearUnusedTags looks for the tag texts themselves, so it still finds them after rows have
 * moved.
 */
#include "print/tmSpreadSheetTemplate.h"

#include "common/runtime/tmError.h"
#include "print/tmSpreadSheet.h"
#include "print/tmSpreadSheetFiles.h"

#include <QList>

#include <algorithm>
#include <utility>

namespace {

const QString kTagTemplateSource = QStringLiteral("TtmSpreadSheetTemplate");
const QString kTagSkipRow = QStringLiteral("Skip");
const QString kTagSignStart = QStringLiteral("$S_Start");
const QString kTagSignEnd = QStringLiteral("$S_End");

// Positions are (column, row), so QPoint(5, 11) reads "F12".
QString TagCellName(const QPoint& APosition) {
  return tmspreadsheet::ColumnName(APosition.x()) + QString::number(APosition.y() + 1);
}

}  // namespace

bool TtmSpreadSheetTemplate::LoadXLSTemplete() {
  const QString path = FTemplatePath.trimmed();
  if (path.isEmpty()) {
    FTags.clear();
    return true;
  }
  if (!FSpreadSheet) {
    ReportFailureReplacing(kTagTemplateSource, QStringLiteral("The template \"%1\" has no document").arg(path));
    return false;
  }
  TtmSpreadSheetDocument& document = FSpreadSheet->SpreadSheet();
  document.BeginUpdate();
  struct Unlock {
    TtmSpreadSheetDocument& Document;
    ~Unlock() { Document.EndUpdate(); }
  } unlock{document};
  // Cleared before the load, so that a failed load leaves no tags of the previous template behind.
  FTags.clear();
  if (!document.LoadFromFile(path)) return false;
  const bool scanned = Scan();
  // Runs after Scan, which needs the "Skip" texts to know its rows, and also when Scan has failed.
  EmptyWorkingRows();
  return scanned;
}

bool TtmSpreadSheetTemplate::Scan() {
  const TtmSpreadSheetDocument& document = FSpreadSheet->SpreadSheet();
  int skippedRow = -1;
  for (const auto& [position, cell] : document.Cells()) {
    // The cells must come row by row with column A first; otherwise a "$" text would be taken as a
    // tag before its row is known to be skipped.
    const auto [row, col] = position;
    if (row == skippedRow) continue;
    if (col == 0 && cell.Text == kTagSkipRow) {
      skippedRow = row;
      continue;
    }
    if (!cell.Text.startsWith(QLatin1Char('$'))) continue;
    const QPoint point(col, row);
    if (const auto found = FTags.constFind(cell.Text); found != FTags.constEnd()) {
      ReportFailureReplacing(kTagTemplateSource, QStringLiteral("Duplicates not allowed: \"%1\" in %2 and %3")
                                                  .arg(cell.Text, TagCellName(*found), TagCellName(point)));
      return false;
    }
    FTags.insert(cell.Text, point);
  }
  return true;
}

void TtmSpreadSheetTemplate::EmptyWorkingRows() {
  TtmSpreadSheetDocument& document = FSpreadSheet->SpreadSheet();
  QList<std::pair<int, int>> notes;
  int workingRow = -1;
  for (const auto& [position, cell] : document.Cells()) {
    const auto [row, col] = position;
    if (col == 0 && cell.Text == kTagSkipRow) workingRow = row;
    if (row == workingRow && !cell.Text.isEmpty()) notes << position;
  }
  // Written after the loop, so that the cells do not change while they are iterated.
  for (const auto& [row, col] : notes) document.SetCellText(row, col, QString());
}

bool TtmSpreadSheetTemplate::DeleteItemRows(const QString& AListTag, int AItemCount, const QString& AEndTag) {
  if (!FSpreadSheet || !ContainKey(AListTag) || !ContainKey(AEndTag)) return false;
  // With the list tag in row 10, the end tag in row 19 and 3 items, rows 13 to 19 go, the end
  // tag's row included. With 10 items first is 20, and nothing is deleted.
  const int first = GetValue(AListTag).y() + std::max(AItemCount, 0);
  const int last = GetValue(AEndTag).y();
  if (first > last) return false;
  FSpreadSheet->SpreadSheet().DeleteRows(first, last);
  return true;
}

void TtmSpreadSheetTemplate::ClearSignBlock() {
  if (!FSpreadSheet || !ContainKey(kTagSignStart) || !ContainKey(kTagSignEnd)) return;
  TtmSpreadSheetDocument& document = FSpreadSheet->SpreadSheet();
  const QPoint start = GetValue(kTagSignStart);
  const QPoint end = GetValue(kTagSignEnd);
  // The order is top, left, bottom, right. The lower bound of 0 covers a start tag in the first
  // row or column.
  document.ClearArea({std::max(start.y() - 1, 0), std::max(start.x() - 1, 0), end.y() + 1,
                      std::max(document.LastUsedColumn(), end.x())});
}

void TtmSpreadSheetTemplate::ClearUnusedTags() {
  if (!FSpreadSheet || FTags.isEmpty()) return;
  TtmSpreadSheetDocument& document = FSpreadSheet->SpreadSheet();
  document.BeginUpdate();
  QList<std::pair<int, int>> tagged;
  for (const auto& [position, cell] : document.Cells()) {
    if (FTags.contains(cell.Text)) tagged << position;
  }
  for (const auto& [row, col] : tagged) document.SetCellText(row, col, QString());
  document.EndUpdate();
}
