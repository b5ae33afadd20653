// The print templates: the scan of their tags, the conventions the print frames
// share (item rows, sign block, unused tags) and the update lock around a load.
#include "print/tmSpreadSheet.h"
#include "print/tmSpreadSheetTemplate.h"
#include "tmPrintTestSupport.h"
#include "tmTestSupport.h"

#include "common/runtime/tmError.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

class SpreadSheetTemplateTest : public ::testing::Test {
 protected:
  // Writes the template under the name and points the template object at it.
  QString Write(const QString& AName, const QByteArray& AJson) {
    const QString path = dir_.filePath(AName);
    EXPECT_TRUE(tmprinttest::WriteTextFile(path, AJson));
    return path;
  }
  bool Load(const QString& AName, const QByteArray& AJson) {
    template_.SetTemplatePath(Write(AName, AJson));
    return template_.LoadXLSTemplete();
  }

  QTemporaryDir dir_;
  TtmSpreadSheet sheet_;
  TtmSpreadSheetTemplate template_ = [this] {
    TtmSpreadSheetTemplate t;
    t.SetSpreadSheet(&sheet_);
    return t;
  }();
};

// Row 3 holds working notes ("Skip"), row 4 a lower-case "skip" (an ordinary
// row); row 7 the tags and non-tags of the cases below.
const QByteArray kScanTemplate = R"({
  "cells": [
    {"at": "A3", "text": "Skip"}, {"at": "C3", "text": "$InNotes"},
    {"at": "A4", "text": "skip"}, {"at": "C4", "text": "$InLowerSkip"},
    {"at": "C7", "text": "$A"},
    {"at": "D7", "text": "$ A"},
    {"at": "E7", "text": " $Lead"},
    {"at": "F7", "text": 5},
    {"at": "G7", "text": "Total $"},
    {"at": "B9:D9", "text": "$Merged", "merge": true}
  ]
})";

TEST_F(SpreadSheetTemplateTest, TheScanFindsEachTagAtItsColumnAndRow) {
  ASSERT_TRUE(Load("scan.json", kScanTemplate)) << GlobalError.GetMessage().toStdString();
  struct Case {
    const char* Tag;
    bool Contained;
    QPoint Position;  // (column, row), 0-based
  };
  const Case cases[] = {
      {"$A", true, {2, 6}},
      {"$ A", true, {3, 6}},           // the blank after "$" belongs to the key
      {"$InLowerSkip", true, {2, 3}},  // "skip" does not skip the row
      {"$Merged", true, {1, 8}},       // the top-left cell of its merge
      {"$InNotes", false, {0, 0}},     // the row of working notes gives no tag
      {" $Lead", false, {0, 0}},       // a blank before "$": no tag
      {"$Lead", false, {0, 0}},
      {"5", false, {0, 0}},            // a number is no tag
      {"Total $", false, {0, 0}},
      {"$a", false, {0, 0}},           // keys are case-sensitive
      {"$Nowhere", false, {0, 0}},     // unknown: (0, 0), the hidden column A
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Tag);
    EXPECT_EQ(template_.ContainKey(c.Tag), c.Contained);
    EXPECT_EQ(template_.GetValue(c.Tag), c.Position);
  }
  EXPECT_EQ(template_.Tags().size(), 4);
  EXPECT_FALSE(sheet_.SpreadSheet().IsLocked());
}

TEST_F(SpreadSheetTemplateTest, LoadingAgainGivesTheSameMapAndAnotherTemplateReplacesIt) {
  ASSERT_TRUE(Load("scan.json", kScanTemplate));
  const QHash<QString, QPoint> first = template_.Tags();
  // A value written into the document is gone after the next load.
  sheet_.SpreadSheet().SetCellText(6, 2, "Busan");
  ASSERT_TRUE(template_.LoadXLSTemplete());
  EXPECT_EQ(template_.Tags(), first);
  EXPECT_EQ(sheet_.SpreadSheet().CellText(6, 2), "$A");

  ASSERT_TRUE(Load("other.json", R"({"cells": [{"at": "B2", "text": "$B"}]})"));
  EXPECT_EQ(template_.Tags().size(), 1);
  EXPECT_FALSE(template_.ContainKey("$A"));
  EXPECT_EQ(template_.GetValue("$B"), QPoint(1, 1));
  EXPECT_FALSE(sheet_.SpreadSheet().CellExists(6, 2));
}

// Row 1 holds working notes in a hidden row (the marker, a merged note, a tag
// and a number); row 2 a lower-case "skip", an ordinary row. After the load
// no text of row 1 is left, but its cells, formats, merge and height are; a
// value written afterwards into column A of that row (where an unknown tag's
// value lands) stays through the end of a fill.
TEST_F(SpreadSheetTemplateTest, TheWorkingRowsTextsAreEmptiedAfterTheScanAndTheirCellsStay) {
  ASSERT_TRUE(Load("notes.json", R"({
    "columns": {"A": 4, "B": 12},
    "rows": {"1": 0, "2": 18},
    "styles": {"note": {"italic": true, "fill": "#EEEEEE"}},
    "cells": [
      {"at": "A1", "text": "Skip", "style": "note"},
      {"at": "B1:D1", "text": "working note: cargo rows 4-9", "merge": true, "style": "note"},
      {"at": "E1", "text": "$InNotes"}, {"at": "F1", "text": 12},
      {"at": "A2", "text": "skip"}, {"at": "B2", "text": "Kept caption"},
      {"at": "B4", "text": "$Value"}
    ]})")) << GlobalError.GetMessage().toStdString();
  const TtmSpreadSheetDocument& document = sheet_.SpreadSheet();
  for (int col = 0; col <= 5; ++col) {
    SCOPED_TRACE(col);
    ASSERT_NE(document.Cell(0, col), nullptr);
    EXPECT_EQ(document.CellText(0, col), "");
  }
  for (const int col : {0, 1, 3}) {
    const TtmrCellStyle& style = document.Style(document.Cell(0, col)->Style);
    EXPECT_TRUE(style.Italic) << col;
    EXPECT_EQ(style.FillColor, QColor(0xEE, 0xEE, 0xEE)) << col;
  }
  EXPECT_TRUE(document.Merges().contains(TtmrCellArea{0, 1, 0, 3}));
  EXPECT_EQ(document.RowHeight(0), 0);
  EXPECT_EQ(document.RowHeight(1), 18);
  EXPECT_EQ(document.ColumnWidth(0), 4);
  EXPECT_EQ(document.ColumnWidth(1), 12);
  // The scan judged row 1 by its marker before it was emptied.
  EXPECT_FALSE(template_.ContainKey("$InNotes"));
  EXPECT_EQ(template_.GetValue("$Value"), QPoint(1, 3));
  EXPECT_EQ(document.CellText(1, 0), "skip");
  EXPECT_EQ(document.CellText(1, 1), "Kept caption");

  const QPoint unknown = template_.GetValue("$Nowhere");
  ASSERT_TRUE(TtmViewUtils::SetSpreadSheetCellValue(&sheet_.SheetTable(), unknown.y(), unknown.x(), "12.50"));
  template_.ClearUnusedTags();
  EXPECT_EQ(document.CellText(0, 0), "12.50");
  EXPECT_EQ(document.CellText(3, 1), "");  // the tag no value reached
}

TEST_F(SpreadSheetTemplateTest, ATagFoundTwiceFailsWithTheDocumentUnlocked) {
  GlobalError.Clear();
  EXPECT_FALSE(Load("twice.json", R"({"cells": [{"at": "C7", "text": "$A"}, {"at": "E9", "text": "$A"}]})"));
  EXPECT_TRUE(GlobalError.GetMessage().contains("Duplicates not allowed")) << GlobalError.GetMessage().toStdString();
  EXPECT_TRUE(GlobalError.GetMessage().contains("C7")) << GlobalError.GetMessage().toStdString();
  EXPECT_TRUE(GlobalError.GetMessage().contains("E9"));
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcSystemError);
  EXPECT_EQ(GlobalError.FLevel, TtmeErrorLevel::tmeElError);
  EXPECT_FALSE(sheet_.SpreadSheet().IsLocked());
  GlobalError.Clear();
}

TEST_F(SpreadSheetTemplateTest, ABlankPathEmptiesTheMapAndAMissingFileFails) {
  ASSERT_TRUE(Load("scan.json", kScanTemplate));
  template_.SetTemplatePath("   ");
  EXPECT_TRUE(template_.LoadXLSTemplete());
  EXPECT_TRUE(template_.Tags().isEmpty());
  EXPECT_EQ(template_.GetValue("$A"), QPoint(0, 0));
  // The document keeps what it held.
  EXPECT_EQ(sheet_.SpreadSheet().CellText(6, 2), "$A");

  GlobalError.Clear();
  template_.SetTemplatePath(dir_.filePath("missing.json"));
  EXPECT_FALSE(template_.LoadXLSTemplete());
  EXPECT_TRUE(GlobalError.GetMessage().contains("missing.json")) << GlobalError.GetMessage().toStdString();
  EXPECT_FALSE(sheet_.SpreadSheet().IsLocked());
  GlobalError.Clear();
}

// The sign block spans C5 to F8 (1-based); the clear reaches from B4 to the last
// used column (H) and row 9, and nothing outside it.
TEST_F(SpreadSheetTemplateTest, TheHiddenSignBlockLeavesNothingInItsArea) {
  ASSERT_TRUE(Load("sign.json", R"({
    "styles": {"boxed": {"border": "thin", "fill": "#EEEEEE"}},
    "cells": [
      {"at": "A3:H10", "style": "boxed"},
      {"at": "B4", "text": "Approval"},
      {"at": "C5", "text": "$S_Start"},
      {"at": "F8", "text": "$S_End"},
      {"at": "D6:E6", "text": "Signed", "merge": true},
      {"at": "C10", "text": "$Below"}
    ]})"));
  TtmSpreadSheetDocument& document = sheet_.SpreadSheet();
  template_.ClearSignBlock();
  for (int row = 0; row <= 10; ++row) {
    for (int col = 0; col <= 7; ++col) {
      const bool inArea = row >= 3 && row <= 8 && col >= 1;
      EXPECT_EQ(document.CellExists(row, col), !inArea && row >= 2 && row <= 9)
          << "row " << row << ", column " << col;
    }
  }
  EXPECT_TRUE(document.Merges().isEmpty());
  EXPECT_EQ(document.CellText(9, 2), "$Below");
}

// A list of 3 items in a block of 5 reserved rows (rows 3 to 7, end tag on
// row 7): rows 6 and 7 go, the total below moves up from row 9 to row 7.
TEST_F(SpreadSheetTemplateTest, TheRowsAListLeftEmptyAreDeleted) {
  ASSERT_TRUE(Load("items.json", R"({
    "cells": [
      {"at": "B3", "text": "$C_Start"}, {"at": "B4:B6"},
      {"at": "B7", "text": "$C_End"},
      {"at": "B9", "text": "Total"}
    ]})"));
  TtmSpreadSheetDocument& document = sheet_.SpreadSheet();
  EXPECT_TRUE(template_.DeleteItemRows("$C_Start", 3, "$C_End"));
  EXPECT_EQ(document.CellText(6, 1), "Total");
  EXPECT_EQ(document.LastUsedRow(), 6);
  EXPECT_TRUE(document.CellExists(4, 1));  // the third item's row stays
  // A full block and a missing end tag delete nothing.
  ASSERT_TRUE(template_.LoadXLSTemplete());
  EXPECT_FALSE(template_.DeleteItemRows("$C_Start", 5, "$C_End"));
  EXPECT_FALSE(template_.DeleteItemRows("$C_Start", 0, "$X_End"));
  EXPECT_EQ(document.LastUsedRow(), 8);
}

// Tags no value was written to print empty, wherever a deletion moved them;
// their formats stay, and written values stay.
TEST_F(SpreadSheetTemplateTest, UnusedTagsAreEmptiedAndKeepTheirFormat) {
  ASSERT_TRUE(Load("tags.json", R"({
    "styles": {"value": {"align": "right", "border": {"bottom": "thin"}}},
    "cells": [
      {"at": "B2", "text": "$Written", "style": "value"},
      {"at": "B3", "text": "$Unused", "style": "value"},
      {"at": "B5", "text": "$Moved", "style": "value"},
      {"at": "C5", "text": "Caption"}
    ]})"));
  TtmSpreadSheetDocument& document = sheet_.SpreadSheet();
  const QPoint written = template_.GetValue("$Written");
  ASSERT_TRUE(TtmViewUtils::SetSpreadSheetCellValue(&document, written.y(), written.x(), "1,234.00"));
  document.DeleteRows(3, 3);  // "$Moved" goes up from row 5 to row 4
  template_.ClearUnusedTags();
  EXPECT_EQ(document.CellText(1, 1), "1,234.00");
  EXPECT_EQ(document.CellText(2, 1), "");
  EXPECT_EQ(document.CellText(3, 1), "");
  EXPECT_EQ(document.CellText(3, 2), "Caption");
  ASSERT_TRUE(document.CellExists(3, 1));
  EXPECT_EQ(document.Style(document.Cell(3, 1)->Style).HAlign, TtmeCellHAlign::Right);
  EXPECT_EQ(document.Style(document.Cell(2, 1)->Style).Border(TtmeCellBorderSide::Bottom),
            TtmeCellBorderLine::Thin);
}

}  // namespace
