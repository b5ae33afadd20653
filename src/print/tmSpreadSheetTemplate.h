#pragma once

// A print template (data/print/*.json, format in data/print/README.md) loaded
// into the document of a print facade, with the map of its tags.
// - A tag is a cell whose text begins with "$"; the whole text, "$" included, is
//   its key (exact and case-sensitive: "$ A" is a key, " $A" no tag). A row
//   whose column A reads exactly "Skip" holds working notes and gives no tag.
//   Right after the scan every text of such a row, the "Skip" itself
//   included, is emptied (its cells, formats and height stay), so that no
//   working note reaches a print or an exported file, hidden or not, while a
//   value a frame writes there afterwards (an unknown tag's, at (0, 0)) stays.
// - GetValue answers the tag's position as (column, row), 0-based, recorded at
//   load time and not moved by later row deletions (so frames delete blocks
//   from the bottom up); an unknown tag answers (0, 0), i.e. the hidden
//   column A.
// - LoadXLSTemplete loads TemplatePath afresh (every print starts from a clean
//   copy) inside the document's update lock. A blank path empties the map and
//   leaves the document alone. A file that cannot be read, or a tag found
//   twice ("Duplicates not allowed"), answers False with the reason in the error
//   record; the document is unlocked in every case.
// - The conventions the print frames share: DeleteItemRows removes the reserved
//   rows an item list left empty (from the list tag's row + the item count to
//   the end tag's row); ClearSignBlock clears the values and formats from one
//   column left of "$S_Start" and one row above it to the last used column and
//   one row below "$S_End" (the hidden approval block).
// - ClearUnusedTags empties every cell that still holds a tag text of this
//   template wherever it moved to, keeping its format: each print frame calls it
//   at the end of its fill, so that no tag reaches the paper.
// Several templates may share one facade (the sheet print has two).

#include <QHash>
#include <QPoint>
#include <QString>

class TtmSpreadSheet;

class TtmSpreadSheetTemplate {
 public:
  TtmSpreadSheet* SpreadSheet() const { return FSpreadSheet; }
  void SetSpreadSheet(TtmSpreadSheet* AValue) { FSpreadSheet = AValue; }
  const QString& TemplatePath() const { return FTemplatePath; }
  void SetTemplatePath(const QString& AValue) { FTemplatePath = AValue; }

  bool LoadXLSTemplete();
  bool ContainKey(const QString& ATag) const { return FTags.contains(ATag); }
  QPoint GetValue(const QString& ATag) const { return FTags.value(ATag, QPoint(0, 0)); }
  // Every tag of the loaded template with its position.
  const QHash<QString, QPoint>& Tags() const { return FTags; }
  // Both tags must exist; answers whether rows were deleted.
  bool DeleteItemRows(const QString& AListTag, int AItemCount, const QString& AEndTag);
  void ClearSignBlock();
  void ClearUnusedTags();

 private:
  bool Scan();
  void EmptyWorkingRows();

  TtmSpreadSheet* FSpreadSheet = nullptr;
  QString FTemplatePath;
  QHash<QString, QPoint> FTags;
};
