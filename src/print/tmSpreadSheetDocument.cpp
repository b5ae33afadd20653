#include "print/tmSpreadSheetDocument.h"

#include "print/tmSpreadSheetFiles.h"

#include "common/runtime/tmError.h"
#include "platform/tmRegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>
#include <limits>

namespace {

const QString kDocumentSource = QStringLiteral("TtmSpreadSheetDocument");

// Moves the keys of a row-keyed map: rows in [AFirst, ALast] go, rows below
// move up by the number removed.
template <typename T>
std::map<int, T> DocumentRemoveRowKeys(const std::map<int, T>& AMap, int AFirst, int ALast) {
  std::map<int, T> kept;
  const int removed = ALast - AFirst + 1;
  for (const auto& [row, value] : AMap) {
    if (row < AFirst) kept.emplace(row, value);
    else if (row > ALast) kept.emplace(row - removed, value);
  }
  return kept;
}

}  // namespace

TtmSpreadSheetDocument::TtmSpreadSheetDocument() { FStyles << TtmrCellStyle(); }

bool TtmSpreadSheetDocument::LoadFromFile(const QString& APath) {
  // Only a regular file is read: a FIFO in its place would never answer.
  QByteArray bytes;
  QString why;
  if (!tmplatform::ReadRegularFile(APath, bytes, &why)) {
    ReportFailureReplacing(kDocumentSource, QStringLiteral("Cannot open the template \"%1\": %2").arg(APath, why));
    return false;
  }
  TtmSpreadSheetDocument loaded;
  QString error;
  if (!tmspreadsheet::ReadTemplate(bytes, loaded, error)) {
    ReportFailureReplacing(kDocumentSource,
                           QStringLiteral("%1: %2").arg(QFileInfo(APath).fileName(), error));
    return false;
  }
  FCells = std::move(loaded.FCells);
  FStyles = std::move(loaded.FStyles);
  FMerges = std::move(loaded.FMerges);
  FRowHeights = std::move(loaded.FRowHeights);
  FColumnWidths = std::move(loaded.FColumnWidths);
  FDefaultRowHeight = loaded.FDefaultRowHeight;
  FDefaultColumnWidth = loaded.FDefaultColumnWidth;
  FPage.Orientation = loaded.FPage.Orientation;
  return true;
}

bool TtmSpreadSheetDocument::SaveToFile(const QString& APath) const {
  const QFileInfo target(APath);
  const QString folder = target.absolutePath();
  if (!QFileInfo(folder).isDir()) {
    // Said plainly: the writers would only know that the file cannot be made.
    ReportFailureReplacing(kDocumentSource,
                           QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder)));
    return false;
  }
  QString error;
  const QString suffix = target.suffix().toLower();
  QByteArray bytes;
  bool made = false;
  if (suffix == QLatin1String("xlsx")) {
    made = tmspreadsheet::CheckLimits(*this, tmspreadsheet::kXlsxLimits, QStringLiteral("an Excel file"), error) &&
           tmspreadsheet::BuildXlsx(*this, bytes, error);
  } else if (suffix == QLatin1String("xls")) {
    made = tmspreadsheet::CheckLimits(*this, tmspreadsheet::kXlsLimits, QStringLiteral("an Excel 97-2003 file"),
                                      error) &&
           tmspreadsheet::BuildXls(*this, bytes, error);
  } else {
    error = QStringLiteral("No spreadsheet format is known for \"%1\"").arg(target.fileName());
  }
  // Written in one step: a failure leaves no part of a file behind, and an
  // older file of the name stays as it was.
  if (made) {
    QSaveFile file(APath);
    made = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!made) error = file.errorString();
  }
  if (!made) ReportFailureReplacing(kDocumentSource, QStringLiteral("Cannot save \"%1\": %2").arg(APath, error));
  return made;
}

void TtmSpreadSheetDocument::Clear() {
  FCells.clear();
  FStyles = {TtmrCellStyle()};
  FMerges.clear();
  FRowHeights.clear();
  FColumnWidths.clear();
}

void TtmSpreadSheetDocument::EndUpdate() {
  if (FUpdateCount == 0) return;
  if (--FUpdateCount == 0 && FOnChanged) FOnChanged();
}

int TtmSpreadSheetDocument::LastUsedRow() const { return FCells.empty() ? -1 : FCells.rbegin()->first.first; }

int TtmSpreadSheetDocument::LastUsedColumn() const {
  int last = -1;
  for (const auto& entry : FCells) last = std::max(last, entry.first.second);
  return last;
}

bool TtmSpreadSheetDocument::CellExists(int ARow, int ACol) const { return Cell(ARow, ACol) != nullptr; }

const TtmrSpreadSheetCell* TtmSpreadSheetDocument::Cell(int ARow, int ACol) const {
  const auto it = FCells.find({ARow, ACol});
  return it == FCells.end() ? nullptr : &it->second;
}

QString TtmSpreadSheetDocument::CellText(int ARow, int ACol) const {
  const TtmrSpreadSheetCell* cell = Cell(ARow, ACol);
  return cell ? cell->Text : QString();
}

TtmrSpreadSheetCell& TtmSpreadSheetDocument::EnsureCell(int ARow, int ACol) { return FCells[{ARow, ACol}]; }

int TtmSpreadSheetDocument::InternStyle(const TtmrCellStyle& AStyle) {
  const qsizetype found = FStyles.indexOf(AStyle);
  if (found >= 0) return int(found);
  FStyles << AStyle;
  return int(FStyles.size() - 1);
}

void TtmSpreadSheetDocument::SetCellText(int ARow, int ACol, const QString& AText) {
  if (ARow < 0 || ACol < 0) return;
  EnsureCell(ARow, ACol).Text = AText;
}

void TtmSpreadSheetDocument::SetCellStyle(int ARow, int ACol, const TtmrCellStyle& AStyle) {
  if (ARow < 0 || ACol < 0) return;
  EnsureCell(ARow, ACol).Style = InternStyle(AStyle);
}

void TtmSpreadSheetDocument::SetCellBorder(int ARow, int ACol, TtmeCellBorderSide ASide,
                                           TtmeCellBorderLine ALine) {
  if (ARow < 0 || ACol < 0) return;
  const TtmrSpreadSheetCell* existing = Cell(ARow, ACol);
  if (!existing && ALine == TtmeCellBorderLine::None) return;
  TtmrCellStyle style = FStyles[existing ? existing->Style : 0];
  style.Borders[std::size_t(ASide)] = ALine;
  SetCellStyle(ARow, ACol, style);
}

void TtmSpreadSheetDocument::ClearArea(const TtmrCellArea& AArea) {
  UnMergeCells(AArea);
  for (auto it = FCells.begin(); it != FCells.end();) {
    if (AArea.Contains(it->first.first, it->first.second)) it = FCells.erase(it);
    else ++it;
  }
}

void TtmSpreadSheetDocument::MergeCells(const TtmrCellArea& AArea) {
  if (AArea.Top < 0 || AArea.Left < 0 || AArea.Bottom < AArea.Top || AArea.Right < AArea.Left) return;
  UnMergeCells(AArea);
  for (int row = AArea.Top; row <= AArea.Bottom; ++row) {
    for (int col = AArea.Left; col <= AArea.Right; ++col) EnsureCell(row, col);
  }
  FMerges << AArea;
}

void TtmSpreadSheetDocument::UnMergeCells(const TtmrCellArea& AArea) {
  FMerges.removeIf([&](const TtmrCellArea& merge) { return merge.Intersects(AArea); });
}

void TtmSpreadSheetDocument::DeleteRows(int AFirst, int ALast) {
  AFirst = std::max(AFirst, 0);
  if (ALast < AFirst) return;
  UnMergeCells({AFirst, 0, ALast, std::numeric_limits<int>::max()});
  const int removed = ALast - AFirst + 1;
  std::map<std::pair<int, int>, TtmrSpreadSheetCell> kept;
  for (auto& [position, cell] : FCells) {
    const auto [row, col] = position;
    if (row < AFirst) kept.emplace(position, std::move(cell));
    else if (row > ALast) kept.emplace(std::make_pair(row - removed, col), std::move(cell));
  }
  FCells = std::move(kept);
  for (TtmrCellArea& merge : FMerges) {
    if (merge.Top > ALast) {
      merge.Top -= removed;
      merge.Bottom -= removed;
    }
  }
  FRowHeights = DocumentRemoveRowKeys(FRowHeights, AFirst, ALast);
}

const TtmrCellArea* TtmSpreadSheetDocument::MergeAt(int ARow, int ACol) const {
  for (const TtmrCellArea& merge : FMerges) {
    if (merge.Contains(ARow, ACol)) return &merge;
  }
  return nullptr;
}

double TtmSpreadSheetDocument::RowHeight(int ARow) const {
  const auto it = FRowHeights.find(ARow);
  return it == FRowHeights.end() ? FDefaultRowHeight : it->second;
}

void TtmSpreadSheetDocument::SetRowHeight(int ARow, double AHeight) {
  if (ARow >= 0) FRowHeights[ARow] = std::max(AHeight, 0.0);
}

double TtmSpreadSheetDocument::ColumnWidth(int ACol) const {
  const auto it = FColumnWidths.find(ACol);
  return it == FColumnWidths.end() ? FDefaultColumnWidth : it->second;
}

void TtmSpreadSheetDocument::SetColumnWidth(int ACol, double AWidth) {
  if (ACol >= 0) FColumnWidths[ACol] = std::max(AWidth, 0.0);
}

namespace tmspreadsheet {

bool CheckLimits(const TtmSpreadSheetDocument& ADocument, const TtmrSpreadSheetLimits& ALimits,
                 const QString& AFormatName, QString& AError) {
  const QLocale english(QLocale::English);
  int rows = ADocument.LastUsedRow() + 1;
  if (!ADocument.RowHeights().empty()) rows = std::max(rows, ADocument.RowHeights().rbegin()->first + 1);
  int columns = ADocument.LastUsedColumn() + 1;
  if (!ADocument.ColumnWidths().empty()) columns = std::max(columns, ADocument.ColumnWidths().rbegin()->first + 1);
  for (const TtmrCellArea& merge : ADocument.Merges()) {
    rows = std::max(rows, merge.Bottom + 1);
    columns = std::max(columns, merge.Right + 1);
  }
  if (rows > ALimits.Rows) {
    AError = QStringLiteral("the sheet has %1 rows; %2 holds at most %3.")
                 .arg(english.toString(rows), AFormatName, english.toString(ALimits.Rows));
    return false;
  }
  if (columns > ALimits.Columns) {
    AError = QStringLiteral("the sheet has %1 columns; %2 holds at most %3.")
                 .arg(english.toString(columns), AFormatName, english.toString(ALimits.Columns));
    return false;
  }
  for (const auto& [position, cell] : ADocument.Cells()) {
    if (cell.Text.size() <= ALimits.TextLength) continue;
    AError = QStringLiteral("cell %1 holds %2 characters; a cell holds at most %3.")
                 .arg(ColumnName(position.second) + QString::number(position.first + 1),
                      english.toString(cell.Text.size()), english.toString(ALimits.TextLength));
    return false;
  }
  return true;
}

}  // namespace tmspreadsheet
