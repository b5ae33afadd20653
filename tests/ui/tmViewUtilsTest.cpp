#include "common/runtime/tmError.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/tmViewUtils.h"
#include "ui/viewitems/core/tmRegistry.h"

#include "tmFakeGridSurface.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <QTabBar>

#include <stdexcept>

namespace {

// A two-cell row set built from the fake grid's record.
struct RowSet {
  TtmrViewSet Name;
  TtmrViewSet Quantity;
};

class NotifyEventTest : public ::testing::Test {
 protected:
  void TearDown() override { GlobalError.Clear(); }

  FakeGridSurface grid{3, 2};
  QStringList log;
  TtmChangeNotifyEvent notify = [this](bool before) { log << (before ? "notify True" : "notify False"); };
  TtmBuildViewSet<RowSet> build = [this](int record, RowSet& set) {
    log << QStringLiteral("build %1").arg(record);
    set.Name.SetString(grid.CellValue(record, 0).toString());
    set.Quantity.SetString(grid.CellValue(record, 1).toString());
    set.Quantity.IsChanged = true;
    return true;
  };
  tmtest::ScriptedModalBackend backend;
};

TEST_F(NotifyEventTest, CommitsTheEditBuildsTheSetAndShowsTheErrorItLeft) {
  grid.SetFocusedRecord(1);
  grid.SetFocusedItem(1);
  grid.SetValue(1, 0, "Wheat");
  grid.StartEdit("12");
  GlobalError.SetError(TtmeErrorCode::tmeEcUnknown, TtmeErrorLevel::tmeElError, "stale error");
  QString seenQuantity;
  backend.ThenPress("Ok");
  const bool ran = TtmViewUtils::NotifyEvent<RowSet>(&grid, notify, build, [&](RowSet set) {
    // The stale error was cleared before the change; the change leaves its own.
    log << "change " + GlobalError.GetMessage();
    seenQuantity = set.Quantity.GetString();
    GlobalError.SetError(TtmeErrorCode::tmeEcMaxPort, TtmeErrorLevel::tmeElInfo,
                         "Port limit is 21 lines!");
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(log, (QStringList{"notify True", "build 1", "change ", "notify False"}));
  EXPECT_EQ(seenQuantity, "12");  // the typed value was committed first
  EXPECT_EQ(grid.Posts, 1);
  // The error is taken at once; its box comes once the edit is over.
  EXPECT_FALSE(GlobalError.IsError());
  EXPECT_TRUE(backend.Shown.isEmpty());
  QCoreApplication::processEvents();
  EXPECT_EQ(backend.Shown, QStringList{"Port limit is 21 lines!"});
}

TEST_F(NotifyEventTest, NotifiesFalseAlsoWhenTheChangeThrows) {
  grid.SetFocusedRecord(0);
  EXPECT_THROW(TtmViewUtils::NotifyEvent<RowSet>(&grid, notify, build,
                                                 [](RowSet) { throw std::runtime_error("boom"); }),
               std::runtime_error);
  EXPECT_EQ(log, (QStringList{"notify True", "build 0", "notify False"}));
  EXPECT_TRUE(backend.Shown.isEmpty());
}

TEST_F(NotifyEventTest, WithoutAFocusedRecordNoChangeIsRaised) {
  bool changed = false;
  const bool ran =
      TtmViewUtils::NotifyEvent<RowSet>(&grid, notify, build, [&](RowSet) { changed = true; });
  EXPECT_FALSE(ran);
  EXPECT_FALSE(changed);
  EXPECT_EQ(log, (QStringList{"notify True", "notify False"}));
}

TEST_F(NotifyEventTest, ExecuteChangeEventRaisesOneSetAndShowsWhatItLeftOnce) {
  RowSet edited;
  edited.Quantity.SetFloat(12);
  edited.Quantity.IsChanged = true;
  const TtmViewChangeEvent<RowSet> refused = [&](RowSet set) {
    log << "change " + GlobalError.GetMessage() + " " + set.Quantity.GetString();
    GlobalError.SetError(TtmeErrorCode::tmeEcFewHolidays, TtmeErrorLevel::tmeElWarn,
                         "Whole holidays are few than working holidays.");
  };
  const struct {
    const char* Name;
    TtmViewChangeEvent<RowSet> Event;
    bool Ran;
    QStringList Log;
    QStringList Shown;
  } cases[] = {
      // No handler: nothing happens, not even the notification, and a stale
      // error stays for whoever reads it.
      {"none", {}, false, {}, {}},
      // A refused change: the stale error was cleared first, the change's own is
      // taken at once and shown once, after the edit.
      {"refused", refused, true,
       {"notify True", "change  12", "notify False"},
       {"Whole holidays are few than working holidays."}},
      // A change that leaves no error shows nothing.
      {"accepted", [&](RowSet) { log << "accepted"; }, true, {"notify True", "accepted", "notify False"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    log.clear();
    backend.Shown.clear();
    GlobalError.SetError(TtmeErrorCode::tmeEcUnknown, TtmeErrorLevel::tmeElError, "stale error");
    if (!c.Shown.isEmpty()) backend.ThenPress("Ok");
    EXPECT_EQ(TtmViewUtils::ExecuteChangeEvent<RowSet>(edited, notify, c.Event), c.Ran);
    EXPECT_EQ(log, c.Log);
    EXPECT_TRUE(backend.Shown.isEmpty());
    EXPECT_EQ(GlobalError.IsError(), !c.Ran);
    QCoreApplication::processEvents();
    EXPECT_EQ(backend.Shown, c.Shown);
  }
  // A throwing handler still ends the notification; the exception goes on.
  log.clear();
  EXPECT_THROW(TtmViewUtils::ExecuteChangeEvent<RowSet>(edited, notify,
                                                        [](RowSet) { throw std::runtime_error("boom"); }),
               std::runtime_error);
  EXPECT_EQ(log, (QStringList{"notify True", "notify False"}));
}

TEST(ViewUtilsGrid, FormatFloatOfCells) {
  struct Case {
    const char* Format;
    QVariant Value;
    const char* Expected;
  };
  const Case cases[] = {
      {",0.00", 1234.5, "1,234.50"},
      {",0.00", -1234.5, "-1,234.50"},
      {",0.######", 0.12345678, "0.123457"},
      {",0.0 %", 12.34, "12.3 %"},
      {"0.00;-,0.00", 1234.5, "1234.50"},
      {"0.00;-,0.00", -1234.5, "-1,234.50"},
      {"#00", 5, "05"},
      {",0.00", QString("abc"), ""},
      {",0.00", QString(""), ""},
  };
  for (const Case& c : cases) {
    TtmViewData cell;
    cell.SetVariant(c.Value);
    EXPECT_EQ(TtmViewUtils::FormatFloat(c.Format, cell), QString(c.Expected))
        << c.Format << " of " << c.Value.toString().toStdString();
  }
  TtmViewData null;
  null.SetNull();
  EXPECT_EQ(TtmViewUtils::FormatFloat(",0.00", null), "");
}

TEST(ViewUtilsGrid, HeightsFocusAndRowsBeyondTheGrid) {
  FakeGridSurface grid(4, 3);
  // Header 22 + 4 x 20 = 102; without header 80; with footer + 18 + 2.
  EXPECT_EQ(TtmViewUtils::CalculateGridHeight(&grid, false), 102);
  EXPECT_EQ(TtmViewUtils::CalculateGridHeight(&grid, true), 80);
  grid.FooterVisible = true;
  EXPECT_EQ(TtmViewUtils::CalculateGridHeight(&grid, false), 122);
  EXPECT_EQ(TtmViewUtils::CalculateGridHeight(nullptr, false), 0);

  EXPECT_FALSE(TtmViewUtils::FocusGridCell(&grid, 4, 0));
  EXPECT_FALSE(TtmViewUtils::FocusGridCell(&grid, 0, 3));
  EXPECT_TRUE(TtmViewUtils::FocusGridCell(&grid, 3, 2));
  int record = -1;
  int item = -1;
  EXPECT_TRUE(TtmViewUtils::GetFocusedGridPosition(&grid, record, item));
  EXPECT_EQ(QPoint(record, item), QPoint(3, 2));

  const TtmGridViewGetControls blockFirstColumn = [](int, int AItemIndex, TtmViewControls& c) {
    if (AItemIndex == 0) c.Include(TtmeViewControl::tmeVcBlockEdit);
  };
  EXPECT_EQ(TtmViewUtils::GetViewControls(&grid, 4, 1, blockFirstColumn), kReadOnlyControls);
  EXPECT_EQ(TtmViewUtils::GetViewControls(&grid, 1, 0, blockFirstColumn),
            TtmViewControls{TtmeViewControl::tmeVcBlockEdit});
  EXPECT_TRUE(TtmViewUtils::GetViewControls(&grid, 1, 0, nullptr).IsEmpty());
  EXPECT_TRUE(TtmViewUtils::GetViewEffects(&grid, 9, 0, nullptr).IsEmpty());

  TtmrGridPosition hit;
  ASSERT_TRUE(TtmViewUtils::GetGridPositionByMousePosition(&grid, 60, 10, hit));
  EXPECT_EQ(hit.PositionType, TtmeGridPositionType::tmeGptColumnHeader);
  EXPECT_TRUE(TtmViewUtils::GetCellIndexByMouseOver(&grid, QPoint(110, 45), record, item));
  EXPECT_EQ(QPoint(record, item), QPoint(1, 2));  // (45 - 22) / 20 = 1, 110 / 50 = 2
  EXPECT_FALSE(TtmViewUtils::GetCellIndexByMouseOver(&grid, QPoint(10, 300), record, item));

  TtmViewUtils::SetGridRecordCount(&grid, 2);
  EXPECT_EQ(grid.RecordCount(), 2);
  QTabBar tabs;
  TtmViewUtils::SetTabCount(&tabs, 3);
  TtmViewUtils::SetTabCount(&tabs, 1);
  EXPECT_EQ(tabs.count(), 1);
}

TEST(ViewUtilsEditors, SetEditValueOnlyLowersWithTheUpperBoundFlag) {
  struct Case {
    double Current;
    double Value;
    bool GreaterThan;
    double Expected;
  };
  const Case cases[] = {
      {1200, 999999, true, 1200},        // below the bound: kept
      {1500000, 999999, true, 999999},   // above: lowered
      {999999, 999999, true, 999999},    // equal: kept
      {1200, 99, false, 99},             // without the flag: always set
  };
  for (const Case& c : cases) {
    TmvcxCurrencyEdit edit;
    edit.SetValue(c.Current);
    TtmViewUtils::SetEditValue(&edit, c.Value, c.GreaterThan);
    EXPECT_DOUBLE_EQ(edit.Value(), c.Expected) << c.Current << " / " << c.Value;
  }
  TmvcxCurrencyEdit edit;
  TtmViewData empty;
  empty.SetNull();
  TtmViewUtils::SetCurrencyEditValue(&edit, empty);
  EXPECT_TRUE(TtmViewUtils::GetCurrencyEditValue(&edit).IsEmpty());
  TtmViewData amount;
  amount.SetFloat(250.75);
  TtmViewUtils::SetCurrencyEditValue(&edit, amount);
  EXPECT_DOUBLE_EQ(TtmViewUtils::GetCurrencyEditValue(&edit).GetFloat(), 250.75);
}

TEST(ViewUtilsWindows, CentresOverTheBaseAndKeepsTheTopOnScreen) {
  // Centre (10 + 150, -200 + 50) = (160, -150); corner (110, -175) -> top 0.
  EXPECT_EQ(TtmViewUtils::CenterPosition({100, 50}, {10, -200, 300, 100}), QPoint(110, 0));
  // The left is not clamped: centre x 20 - 50 = -30.
  EXPECT_EQ(TtmViewUtils::CenterPosition({100, 50}, {0, 0, 40, 300}), QPoint(-30, 125));

  QWidget parent;
  parent.resize(400, 300);
  QWidget child(&parent);
  child.resize(100, 50);
  TtmViewUtils::SetCenterPosition(&child);
  EXPECT_EQ(child.pos(), QPoint(150, 125));

  // A dialog owned by a window is centred over the window on the screen, not
  // in the window's own coordinates (which would put it near 150, 125).
  parent.move(300, 200);
  parent.show();
  QDialog dialog(&parent);
  dialog.resize(100, 50);
  TtmViewUtils::SetCenterPosition(&dialog);
  const QPoint offset = dialog.frameGeometry().center() - parent.frameGeometry().center();
  EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << ", " << offset.y();
  EXPECT_GT(dialog.pos().x(), 300);
}

// A frame the area holds is only moved, never resized; only an extent larger
// than the area's is cut to it; a minimum larger than the area keeps its extent
// from the area's edge. Area 0, 0 1280 x 800 (a screen less nothing).
TEST(ViewUtilsWindows, AFrameIsMovedIntoTheAreaAndShrunkOnlyWhereItIsLarger) {
  const QRect area(0, 0, 1280, 800);
  struct TCase {
    const char* Name;
    QRect Frame;
    QSize Minimum;
    QRect Fitted;
  };
  const TCase cases[] = {
      {"inside: left alone", {100, 50, 400, 300}, {}, {100, 50, 400, 300}},
      {"past the right and bottom edges: moved back", {1000, 600, 400, 300}, {}, {880, 500, 400, 300}},
      {"past the left and top edges: moved back", {-50, -20, 400, 300}, {}, {0, 0, 400, 300}},
      // 1200 x 800 at 40, 16: as tall as the area, so it starts at its top.
      {"as tall as the area, 16 below its top", {40, 16, 1200, 800}, {}, {40, 0, 1200, 800}},
      // 1222 x 1024: cut to 800 high, the width the area holds kept.
      {"taller than the area", {29, -100, 1222, 1024}, {}, {29, 0, 1222, 800}},
      {"larger both ways", {-10, -10, 1400, 900}, {}, {0, 0, 1280, 800}},
      {"wider than the area, no narrower than its minimum", {100, 100, 1400, 300}, {1350, 0}, {0, 100, 1350, 300}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(TtmViewUtils::FitFrameIntoArea(c.Frame, area, c.Minimum), c.Fitted);
  }
  // Area at 0, 30 (a panel above it): a frame at the very top moves below it.
  EXPECT_EQ(TtmViewUtils::FitFrameIntoArea({200, 0, 300, 200}, {0, 30, 1280, 770}), QRect(200, 30, 300, 200));
}

// A shown window partly beyond the screen's work area is moved inside it at its
// own size; one larger than the area is cut to it.
TEST(ViewUtilsWindows, KeepOnScreenMovesAShownWindowInsideTheWorkArea) {
  QWidget window;
  const QRect area = TtmViewUtils::WorkArea(QRect(0, 0, 1, 1));
  ASSERT_FALSE(area.isEmpty());
  window.setGeometry(area.right() - 100, area.bottom() - 50, 300, 200);
  window.show();
  TtmViewUtils::KeepOnScreen(&window);
  EXPECT_TRUE(area.contains(window.frameGeometry())) << window.frameGeometry().x() << ", " << window.frameGeometry().y();
  EXPECT_EQ(window.size(), QSize(300, 200));

  window.setGeometry(area.left(), area.top() - 40, 200, area.height() + 100);
  TtmViewUtils::KeepOnScreen(&window);
  EXPECT_TRUE(area.contains(window.frameGeometry()));
  EXPECT_EQ(window.frameGeometry().top(), area.top());
  EXPECT_EQ(window.frameGeometry().height(), area.height());
  EXPECT_EQ(window.width(), 200);

  // A hidden window is not placed.
  window.hide();
  window.setGeometry(area.right() - 10, area.top(), 300, 200);
  TtmViewUtils::KeepOnScreen(&window);
  EXPECT_EQ(window.geometry().topLeft(), QPoint(area.right() - 10, area.top()));
}

// The Excel dialog proposes the last exported format: "xlsx" (in any case) the
// first filter and ".xlsx", any other value the second and ".xls"; with none
// stored (the value is then written empty), the installed version decides: 16
// or later .xlsx, older or unknown .xls.
TEST(ViewUtilsExcel, ProposesTheRememberedFormatOrTheInstalledVersionsOne) {
  struct Case {
    const char* Stored;  // nullptr: no value
    int Version;         // 0: the probe fails
    const char* Format;
    int FilterIndex;
  };
  const Case cases[] = {
      {nullptr, 16, "xlsx", 1}, {nullptr, 15, "xls", 2}, {nullptr, 0, "xls", 2}, {"", 16, "xlsx", 1},
      {"", 15, "xls", 2},       {"xls", 16, "xls", 2},    {"xlsx", 15, "xlsx", 1}, {"csv", 16, "csv", 2},
      // As an older version stored a file's extension typed in capitals.
      {"XLSX", 15, "xlsx", 1},  {"Xls", 16, "xls", 2},
  };
  const QStringList filters = {"Excel (*.xlsx)", "Excel 97 - 2003 (*.xls)"};
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("stored %1, version %2").arg(c.Stored ? c.Stored : "none").arg(c.Version).toStdString());
    tmtest::ScopedHome home;
    if (c.Stored) TtmRegistryUtil::SaveString("LastExportedExcelFormat", c.Stored);
    TtmViewUtils::SetExcelVersionProbe([&c](int& version) {
      version = c.Version;
      return c.Version > 0;
    });
    EXPECT_EQ(TtmViewUtils::GetLastExportedExcelFormat(), c.Format);
    EXPECT_EQ(TtmRegistryUtil::EnsureString("LastExportedExcelFormat", "none"), c.Stored ? c.Stored : "");
    const QString suffix = c.FilterIndex == 1 ? "xlsx" : "xls";
    const TtmrExcelSaveProposal proposal = TtmViewUtils::ExcelSaveProposal("Voyage");
    EXPECT_EQ(proposal.Title, "Save to Excel");
    EXPECT_EQ(proposal.Filters, filters);
    EXPECT_EQ(proposal.FilterIndex, c.FilterIndex);
    EXPECT_EQ(proposal.DefaultSuffix, suffix);
    EXPECT_EQ(proposal.FileName, "Voyage." + suffix);

    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    TtmViewUtils::InitExcelSaveDialog(dialog, "Voyage");
    EXPECT_EQ(dialog.windowTitle(), "Save to Excel");
    EXPECT_EQ(dialog.nameFilters(), filters);
    EXPECT_EQ(dialog.selectedNameFilter(), filters[c.FilterIndex - 1]);
    EXPECT_EQ(dialog.defaultSuffix(), suffix);
  }
  TtmViewUtils::SetExcelVersionProbe(nullptr);

  // A leading dot is dropped when the format is remembered, and the format is
  // remembered in lower case: a file chosen as "Name.XLSX" has the next
  // dialog propose .xlsx.
  tmtest::ScopedHome home;
  TtmViewUtils::SetLastExportedExcelFormat(".xls");
  EXPECT_EQ(TtmRegistryUtil::EnsureString("LastExportedExcelFormat", "none"), "xls");
  TtmViewUtils::SetLastExportedExcelFormat(QFileInfo("Name.XLSX").suffix());
  EXPECT_EQ(TtmRegistryUtil::EnsureString("LastExportedExcelFormat", "none"), "xlsx");
  EXPECT_EQ(TtmViewUtils::ExcelSaveProposal("Name").FileName, "Name.xlsx");
  TtmViewUtils::SetLastExportedExcelFormat(".XLS");
  EXPECT_EQ(TtmRegistryUtil::EnsureString("LastExportedExcelFormat", "none"), "xls");
  EXPECT_EQ(TtmViewUtils::ExcelSaveProposal("Name").FileName, "Name.xls");
  // Without a probe of its own the export assumes a current version.
  int version = 0;
  EXPECT_TRUE(TtmViewUtils::GetExcelVersion(version));
  EXPECT_EQ(version, 16);
}

// The user picks the other filter from the dialog's list: a name typed
// without an extension gets that filter's.
TEST(ViewUtilsExcel, TheChosenFilterGivesANameWithoutExtensionItsSuffix) {
  tmtest::ScopedHome home;
  TtmRegistryUtil::SaveString("LastExportedExcelFormat", "xlsx");
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  TtmViewUtils::InitExcelSaveDialog(dialog, "Voyage");
  auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
  ASSERT_NE(types, nullptr);
  dialog.selectFile("wr");
  EXPECT_EQ(QFileInfo(dialog.selectedFiles().value(0)).fileName(), "wr.xlsx");
  QTest::keyClick(types, Qt::Key_Down);  // to "Excel 97 - 2003 (*.xls)"
  EXPECT_EQ(dialog.selectedNameFilter(), "Excel 97 - 2003 (*.xls)");
  EXPECT_EQ(dialog.defaultSuffix(), "xls");
  dialog.selectFile("wr");
  EXPECT_EQ(QFileInfo(dialog.selectedFiles().value(0)).fileName(), "wr.xls");
  QTest::keyClick(types, Qt::Key_Up);
  EXPECT_EQ(dialog.defaultSuffix(), "xlsx");
  // A name with its own extension keeps it.
  dialog.selectFile("wr.xls");
  EXPECT_EQ(QFileInfo(dialog.selectedFiles().value(0)).fileName(), "wr.xls");
}

TEST(ViewUtilsExcel, SpreadSheetCellIsWrittenOnlyWhereItExists) {
  struct Sheet : ITmWorksheet {
    bool CellExists(int ARow, int ACol) const override { return ARow < 10 && ACol < 5; }
    void SetCellText(int ARow, int ACol, const QString& AText) override {
      Written = QStringLiteral("%1,%2=%3").arg(ARow).arg(ACol).arg(AText);
    }
    QString Written;
  } sheet;
  EXPECT_TRUE(TtmViewUtils::SetSpreadSheetCellValue(&sheet, 2, 3, "Busan"));
  EXPECT_EQ(sheet.Written, "2,3=Busan");
  EXPECT_FALSE(TtmViewUtils::SetSpreadSheetCellValue(&sheet, 12, 3, "x"));
  EXPECT_FALSE(TtmViewUtils::SetSpreadSheetCellValue(nullptr, 1, 1, "x"));
}

}  // namespace

// Switching a dialog on and off top while it runs modally must leave it open:
// hiding it (what a plain change of window flags does) would end its loop as
// a cancel, and the agreement at the first start closed at once that way.
TEST(TopMostWindow, AModalDialogKeepsRunningWhileItsTopMostFlagChanges) {
  QDialog dialog;
  dialog.resize(200, 100);
  bool onTop = false;
  bool visibleOnTop = false;
  bool visibleAfter = false;
  QTimer::singleShot(0, &dialog, [&] {
    TtmViewUtils::SetTopMostWindow(&dialog);
    QTimer::singleShot(0, &dialog, [&] {
      onTop = dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      visibleOnTop = dialog.isVisible();
      TtmViewUtils::SetNoTopMostWindow(&dialog);
      QTimer::singleShot(0, &dialog, [&] {
        visibleAfter = dialog.isVisible() &&
                       !dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        dialog.accept();
      });
    });
  });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_TRUE(onTop);
  EXPECT_TRUE(visibleOnTop);
  EXPECT_TRUE(visibleAfter);
}

// A hidden window only takes the flag; it stays hidden.
TEST(TopMostWindow, AHiddenWindowTakesTheFlagAndStaysHidden) {
  QWidget window;
  TtmViewUtils::SetTopMostWindow(&window);
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(window.isVisible());
}
