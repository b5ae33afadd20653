// The spreadsheet document: the template format it reads, and the operations the
// print frames use on it (write, borders, clear, merges, row deletion, sizes).
#include "print/tmSpreadSheetDocument.h"
#include "print/tmSpreadSheetFiles.h"
#include "tmPrintTestSupport.h"
#include "tmTestSupport.h"

#include "common/runtime/tmError.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

bool ReadJson(TtmSpreadSheetDocument& ADocument, const QByteArray& AJson, QString& AError) {
  return tmspreadsheet::ReadTemplate(AJson, ADocument, AError);
}

TEST(SpreadSheetDocumentFormat, ReadsSizesStylesCellsAndMerges) {
  TtmSpreadSheetDocument document;
  QString error;
  ASSERT_TRUE(ReadJson(document, R"({
    "orientation": "landscape",
    "defaultColumnWidth": 10, "defaultRowHeight": 14,
    "columns": {"A": 0, "C:D": 20.5},
    "rows": {"2": 30, "4:5": 0},
    "styles": {
      "default": {"font": "Tahoma", "size": 9},
      "caption": {"bold": true, "fill": "#EEEEEE", "align": "center", "valign": "center",
                  "border": "thin", "borderColor": "#808080"},
      "value": {"base": "caption", "bold": false, "align": "right",
                "border": {"top": "none", "bottom": "double"}, "wrap": true, "color": "#FF0000"}
    },
    "cells": [
      {"at": "B2:D2", "text": "Voyage", "style": "caption", "merge": true},
      {"at": "C3:D4", "style": "value", "notes": "reserved rows"},
      {"at": "C3", "text": "$V"},
      {"at": "E6"}
    ]})", error))
      << error.toStdString();
  EXPECT_EQ(document.Page().Orientation, TtmePageOrientation::tmePoLandscape);
  EXPECT_EQ(document.ColumnWidth(0), 0);
  EXPECT_EQ(document.ColumnWidth(1), 10);
  EXPECT_EQ(document.ColumnWidth(3), 20.5);
  EXPECT_EQ(document.RowHeight(0), 14);
  EXPECT_EQ(document.RowHeight(1), 30);
  EXPECT_EQ(document.RowHeight(4), 0);
  EXPECT_EQ(document.LastUsedRow(), 5);
  EXPECT_EQ(document.LastUsedColumn(), 4);

  // A merge defines all its cells; the text sits in the top-left one.
  ASSERT_EQ(document.Merges().size(), 1);
  EXPECT_EQ(document.Merges()[0], (TtmrCellArea{1, 1, 1, 3}));
  EXPECT_TRUE(document.CellExists(1, 3));
  EXPECT_EQ(document.CellText(1, 1), "Voyage");
  const TtmrCellStyle& caption = document.Style(document.Cell(1, 2)->Style);
  EXPECT_EQ(caption.FontFamily, "Tahoma");
  EXPECT_EQ(caption.FontSize, 9);  // from "default"
  EXPECT_TRUE(caption.Bold);
  EXPECT_EQ(caption.FillColor, QColor(0xEE, 0xEE, 0xEE));
  EXPECT_EQ(caption.Border(TtmeCellBorderSide::Left), TtmeCellBorderLine::Thin);
  EXPECT_EQ(caption.BorderColor, QColor(0x80, 0x80, 0x80));
  // "value" starts from "caption" and changes what it names.
  const TtmrCellStyle& value = document.Style(document.Cell(3, 3)->Style);
  EXPECT_FALSE(value.Bold);
  EXPECT_EQ(value.HAlign, TtmeCellHAlign::Right);
  EXPECT_EQ(value.VAlign, TtmeCellVAlign::Center);
  EXPECT_EQ(value.Border(TtmeCellBorderSide::Top), TtmeCellBorderLine::None);
  EXPECT_EQ(value.Border(TtmeCellBorderSide::Bottom), TtmeCellBorderLine::Double);
  EXPECT_EQ(value.Border(TtmeCellBorderSide::Left), TtmeCellBorderLine::Thin);
  EXPECT_TRUE(value.Wrap);
  EXPECT_EQ(value.TextColor, QColor(255, 0, 0));
  // A later text keeps the style the range gave; equal styles are one style.
  EXPECT_EQ(document.CellText(2, 2), "$V");
  EXPECT_EQ(document.Cell(2, 2)->Style, document.Cell(3, 3)->Style);
  // A bare entry defines an empty cell with the default style.
  ASSERT_TRUE(document.CellExists(5, 4));
  EXPECT_EQ(document.Style(document.Cell(5, 4)->Style).FontSize, 9);
  EXPECT_FALSE(document.CellExists(5, 3));
}

// A mistake in a hand-written template is refused with a reason naming it.
TEST(SpreadSheetDocumentFormat, RefusesMistakesWithAReason) {
  struct Case {
    const char* Json;
    const char* Reason;
  };
  const Case cases[] = {
      {"[1]", "no JSON object"},
      {"{\"cells\": [", "not a template"},
      {R"({"colums": {}})", "unknown key \"colums\""},
      {R"({"orientation": "upright"})", "neither portrait nor landscape"},
      {R"({"columns": {"A1": 3}})", "\"A1\" is no column"},
      {R"({"rows": {"0": 3}})", "\"0\" is no row"},
      {R"({"rows": {"2": 500}})", "outside"},
      {R"({"styles": {"a": {"colour": "#000000"}}})", "style \"a\": unknown key \"colour\""},
      {R"({"styles": {"a": {"fill": "red"}}})", "no colour"},
      {R"({"styles": {"a": {"border": "wavy"}}})", "\"wavy\" is no known value"},
      {R"({"styles": {"a": {"base": "b"}, "b": {"base": "a"}}})", "its own base"},
      {R"({"cells": [{"at": "B2", "style": "missing"}]})", "style \"missing\" is not defined"},
      {R"({"cells": [{"text": "x"}]})", "cell entry 1: \"at\" is missing"},
      {R"({"cells": [{"at": "b2", "text": "x"}]})", "\"b2\" is no cell or range"},
      {R"({"cells": [{"at": "D4:B2"}]})", "top-left cell first"},
      {R"({"cells": [{"at": "B2:C3", "text": "x"}]})", "a text needs one cell or a merge"},
      {R"({"cells": [{"at": "B2", "merge": true}]})", "a merge needs a range"},
      {R"({"cells": [{"at": "B2:C3", "merge": "columns"}]})", "merge: true, false or \"rows\" is expected"},
      {R"({"cells": [{"at": "A1:XFD1048576"}]})", "more than 100000 cells"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Json);
    TtmSpreadSheetDocument document;
    QString error;
    EXPECT_FALSE(ReadJson(document, c.Json, error));
    EXPECT_TRUE(error.contains(c.Reason)) << error.toStdString();
  }
}

// A chain of styles each based on the next holds at most 64 styles, "default"
// counted; a longer one (20,000 styles, 858 KB, once overflowed the reader's stack)
// is refused with its reason. The chain is resolved from its top or, when the
// names sort the other way, from its bottom first.
TEST(SpreadSheetDocumentFormat, AChainOfBaseStylesIsBounded) {
  struct Case {
    int Styles;        // named chain styles, the first based on the second, ...
    bool WithDefault;  // the last one then starts from "default"
    bool TopFirst;     // the top's name sorts first ("a1" .. ) or last ("z<n>" ..)
    bool Loads;
  };
  const Case cases[] = {
      {64, false, true, true},  {65, false, true, false}, {64, false, false, true},
      {65, false, false, false}, {63, true, true, true},  {64, true, true, false},
      {64, true, false, false},  {20000, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Styles << " styles, default " << c.WithDefault << ", top first "
                                    << c.TopFirst);
    // Top first: a1 based on a2 ... a<n>. Bottom first: z<n> based on z<n-1> ... z1.
    const auto name = [&](int AIndex) {
      return c.TopFirst ? QStringLiteral("a%1").arg(AIndex) : QStringLiteral("z%1").arg(c.Styles + 1 - AIndex);
    };
    QStringList styles;
    if (c.WithDefault) styles << QStringLiteral(R"("default": {"size": 11})");
    for (int i = 1; i < c.Styles; ++i)
      styles << QStringLiteral(R"("%1": {"base": "%2"})").arg(name(i), name(i + 1));
    styles << QStringLiteral(R"("%1": {"bold": true})").arg(name(c.Styles));
    const QString json = QStringLiteral(R"({"styles": {%1}, "cells": [{"at": "B2", "style": "%2"}]})")
                             .arg(styles.join(QLatin1Char(',')), name(1));
    TtmSpreadSheetDocument document;
    QString error;
    EXPECT_EQ(ReadJson(document, json.toUtf8(), error), c.Loads) << error.toStdString();
    if (c.Loads) {
      // The top style carries what the bottom one set, and "default"'s size.
      const TtmrCellStyle& style = document.Style(document.Cell(1, 1)->Style);
      EXPECT_TRUE(style.Bold);
      if (c.WithDefault) {
        EXPECT_EQ(style.FontSize, 11);
      }
    } else {
      EXPECT_TRUE(error.contains("its chain of base styles is longer than 64 styles")) << error.toStdString();
    }
  }
}

// Every template the build places beside the program loads, and holds tags.
TEST(SpreadSheetDocumentFormat, EveryShippedTemplateLoads) {
  for (const char* name : {"template_Sheet_Portrait.json", "template_Sheet_Landscape.json",
                           "Template_WorkbookResult.json", "Template_Analysis.json",
                           "Template_BunkerSimulator_Portrait.json"}) {
    SCOPED_TRACE(name);
    QFile file(QStringLiteral(TM_SOURCE_DIR "/data/print/") + QLatin1String(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TtmSpreadSheetDocument document;
    QString error;
    ASSERT_TRUE(ReadJson(document, file.readAll(), error)) << error.toStdString();
    int tags = 0;
    for (const auto& entry : document.Cells()) tags += entry.second.Text.startsWith(QLatin1Char('$')) ? 1 : 0;
    EXPECT_GT(tags, 0);
  }
}

// The reserved rows of an item block: each row one cell on paper, the text in
// the first row.
TEST(SpreadSheetDocumentFormat, AMergeOfRowsMergesEachRowOnItsOwn) {
  TtmSpreadSheetDocument document;
  QString error;
  ASSERT_TRUE(ReadJson(document, R"({
    "styles": {"value": {"align": "right"}},
    "cells": [
      {"at": "C3:E5", "style": "value", "merge": "rows", "text": "$C_Revenue"},
      {"at": "F3:F5", "merge": "rows", "text": "$C_Unit"}
    ]})", error))
      << error.toStdString();
  ASSERT_EQ(document.Merges().size(), 3);
  EXPECT_EQ(document.Merges()[0], (TtmrCellArea{2, 2, 2, 4}));
  EXPECT_EQ(document.Merges()[2], (TtmrCellArea{4, 2, 4, 4}));
  EXPECT_EQ(document.CellText(2, 2), "$C_Revenue");
  EXPECT_EQ(document.CellText(3, 2), "");
  EXPECT_EQ(document.Style(document.Cell(4, 4)->Style).HAlign, TtmeCellHAlign::Right);
  // One column: the cells of its rows, no merge.
  EXPECT_EQ(document.CellText(2, 5), "$C_Unit");
  EXPECT_TRUE(document.CellExists(4, 5));
  EXPECT_EQ(document.MergeAt(3, 5), nullptr);
  // Deleting a reserved row takes its merge; the others move up.
  document.DeleteRows(3, 3);
  ASSERT_EQ(document.Merges().size(), 2);
  EXPECT_EQ(document.Merges()[1], (TtmrCellArea{3, 2, 3, 4}));
}

TEST(SpreadSheetDocumentFormat, AFailedLoadKeepsTheContent) {
  QTemporaryDir dir;
  TtmSpreadSheetDocument document;
  const QString good = dir.filePath("good.json");
  const QString bad = dir.filePath("bad.json");
  ASSERT_TRUE(tmprinttest::WriteTextFile(good, R"({"cells": [{"at": "B2", "text": "kept"}]})"));
  ASSERT_TRUE(tmprinttest::WriteTextFile(bad, R"({"cells": [{"at": "B2", "text": "lost"}, {"at": "?"}]})"));
  ASSERT_TRUE(document.LoadFromFile(good));
  GlobalError.Clear();
  EXPECT_FALSE(document.LoadFromFile(bad));
  EXPECT_TRUE(GlobalError.GetMessage().contains("bad.json")) << GlobalError.GetMessage().toStdString();
  EXPECT_EQ(document.CellText(1, 1), "kept");
  GlobalError.Clear();
}

TEST(SpreadSheetDocumentFormat, CellNamesInA1Notation) {
  const std::pair<const char*, std::pair<int, int>> names[] = {
      {"A1", {0, 0}}, {"C7", {6, 2}}, {"Z10", {9, 25}}, {"AA1", {0, 26}}, {"XFD1048576", {1048575, 16383}}};
  for (const auto& [name, position] : names) {
    int row = -1;
    int col = -1;
    EXPECT_TRUE(tmspreadsheet::ParseCellName(name, row, col)) << name;
    EXPECT_EQ(std::make_pair(row, col), position) << name;
    EXPECT_EQ(tmspreadsheet::ColumnName(col) + QString::number(row + 1), name);
  }
  int row = 0;
  int col = 0;
  for (const char* bad : {"", "A0", "1A", "XFE1", "A1048577", "a1", "A01"}) {
    EXPECT_FALSE(tmspreadsheet::ParseCellName(bad, row, col)) << bad;
  }
}

TEST(SpreadSheetDocument, WritesOnlyIntoCellsTheTemplateDefined) {
  TtmSpreadSheetDocument document;
  QString error;
  ASSERT_TRUE(ReadJson(document, R"({"cells": [{"at": "C7", "text": "$A"}, {"at": "D7:E7"}]})", error));
  EXPECT_TRUE(TtmViewUtils::SetSpreadSheetCellValue(&document, 6, 2, "Busan"));
  EXPECT_TRUE(TtmViewUtils::SetSpreadSheetCellValue(&document, 6, 4, "12.50"));
  EXPECT_FALSE(TtmViewUtils::SetSpreadSheetCellValue(&document, 6, 5, "lost"));
  EXPECT_FALSE(TtmViewUtils::SetSpreadSheetCellValue(&document, 0, 0, "lost"));
  EXPECT_EQ(document.CellText(6, 2), "Busan");
  EXPECT_EQ(document.CellText(6, 4), "12.50");
  EXPECT_FALSE(document.CellExists(6, 5));
  EXPECT_FALSE(document.CellExists(0, 0));
  EXPECT_EQ(document.LastUsedColumn(), 4);
}

// Rows 5 to 7 (1-based) go while B6:C6 is merged: the merge is split, row 8
// becomes row 5, and a merge and a row height below move up with it.
TEST(SpreadSheetDocument, DeletingRowsSplitsTheirMergesAndMovesTheRowsBelowUp) {
  TtmSpreadSheetDocument document;
  QString error;
  ASSERT_TRUE(ReadJson(document, R"({
    "rows": {"6": 40, "8": 22, "10": 33},
    "cells": [
      {"at": "B4", "text": "above"},
      {"at": "B6:C6", "text": "merged", "merge": true},
      {"at": "B8", "text": "row 8"},
      {"at": "B10:D10", "text": "below", "merge": true}
    ]})", error));
  document.DeleteRows(4, 6);
  EXPECT_EQ(document.CellText(3, 1), "above");
  EXPECT_EQ(document.CellText(4, 1), "row 8");
  EXPECT_EQ(document.CellText(6, 1), "below");
  EXPECT_FALSE(document.MergeAt(5, 1));
  ASSERT_EQ(document.Merges().size(), 1);
  EXPECT_EQ(document.Merges()[0], (TtmrCellArea{6, 1, 6, 3}));
  EXPECT_EQ(document.RowHeight(4), 22);
  EXPECT_EQ(document.RowHeight(6), 33);
  EXPECT_EQ(document.RowHeight(5), document.DefaultRowHeight());
  EXPECT_EQ(document.LastUsedRow(), 6);
  for (const auto& [position, cell] : document.Cells()) EXPECT_NE(cell.Text, "merged");
}

TEST(SpreadSheetDocument, BordersClearsAndSizes) {
  TtmSpreadSheetDocument document;
  QString error;
  ASSERT_TRUE(ReadJson(document, R"({
    "styles": {"boxed": {"border": "medium"}},
    "cells": [{"at": "B2:D3", "style": "boxed"}, {"at": "B2:C2", "text": "title", "merge": true}]
  })", error));
  // Removing the top border of one cell leaves its other sides and its neighbours.
  document.SetCellBorder(1, 2, TtmeCellBorderSide::Top, TtmeCellBorderLine::None);
  const TtmrCellStyle& changed = document.Style(document.Cell(1, 2)->Style);
  EXPECT_EQ(changed.Border(TtmeCellBorderSide::Top), TtmeCellBorderLine::None);
  EXPECT_EQ(changed.Border(TtmeCellBorderSide::Bottom), TtmeCellBorderLine::Medium);
  EXPECT_EQ(document.Style(document.Cell(1, 3)->Style).Border(TtmeCellBorderSide::Top), TtmeCellBorderLine::Medium);
  // Removing a border where no cell is makes none: the sheet does not grow.
  document.SetCellBorder(1, 20, TtmeCellBorderSide::Top, TtmeCellBorderLine::None);
  EXPECT_EQ(document.LastUsedColumn(), 3);

  // Clearing C2:C3 takes values, formats and the merge touching it.
  document.ClearArea({1, 2, 2, 2});
  EXPECT_FALSE(document.CellExists(1, 2));
  EXPECT_FALSE(document.CellExists(2, 2));
  EXPECT_TRUE(document.Merges().isEmpty());
  EXPECT_EQ(document.CellText(1, 1), "title");
  EXPECT_TRUE(document.CellExists(2, 3));

  document.SetColumnWidth(0, 0);
  document.SetRowHeight(2, -4);
  EXPECT_EQ(document.ColumnWidth(0), 0);
  EXPECT_EQ(document.RowHeight(2), 0);
  EXPECT_EQ(document.ColumnWidth(5), document.DefaultColumnWidth());
}

TEST(SpreadSheetDocument, TheUpdateLockNestsAndTheOutermostEndRaisesTheChange) {
  TtmSpreadSheetDocument document;
  int changes = 0;
  document.SetOnChanged([&] { ++changes; });
  document.BeginUpdate();
  document.BeginUpdate();
  document.EndUpdate();
  EXPECT_TRUE(document.IsLocked());
  EXPECT_EQ(changes, 0);
  document.EndUpdate();
  EXPECT_FALSE(document.IsLocked());
  EXPECT_EQ(changes, 1);
  document.EndUpdate();  // unbalanced: ignored
  EXPECT_FALSE(document.IsLocked());
  EXPECT_EQ(changes, 1);
}

}  // namespace
