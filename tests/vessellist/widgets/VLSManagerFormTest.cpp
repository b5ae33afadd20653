// The vessel manager window offscreen: the tree file (its format, the code
// page of old files, a damaged file), the opening and the size memory, the
// grid's rows and looks, the status bar, the Right hint, the search boxes and
// the window's look in both modes and on both pages.

#include "VLSManagerSupport.h"
#include "tmRenderCheck.h"
#include "common/system/mvRegUtils.h"
#include "common/system/mvSystemInfo.h"
#include "platform/tmAnsiCodePage.h"
#include "ui/controls/mvToolTips.h"
#include "vessellist/widgets/mvVLSManagerPresenter.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using tmvlsmanagertest::TManagerRig;

// Drives a real vessel manager window over the rig's vessel list and reads back its tree, grid,
// status bar, hint and size. Tests put vessels, tree file bytes or registry sizes in place first
// and then call Open, because the window takes them in as it opens. Closing through reject()
// writes the tree file and the size back, so checks of kept data come after it. The tests of the
// file format need no open window and call the static FormatTreeFile and ParseTreeFile directly.
class VLSManagerForm : public ::testing::Test {
 protected:
  VLSManagerForm() { tmvlsmanagertest::Configure(form_, rig_); }

  void Open() {
    form_.show();
    tmtest::Turn();
  }
  // The window under the rig has to work with the same name; with another one the tests would
  // write a tree file that the window doesn't read.
  QString TreeFile() const { return TVLSManagerForm::TreeFileName(QStringLiteral("hana")); }
  // The folder is made first because QFile doesn't create missing folders. The file is flushed and
  // closed when the local QFile goes out of scope, so a following Open sees all bytes. A failed
  // ASSERT leaves just this helper, not the calling test.
  void WriteTreeFile(const QByteArray& ABytes) {
    QDir().mkpath(QFileInfo(TreeFile()).path());
    QFile file(TreeFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ABytes);
  }
  // Flattens the tree to one string a node with a dash per level, so {1, "Bulk"} becomes "-Bulk"
  // and a whole tree compares in one check.
  QStringList Captions() const {
    QStringList captions;
    for (const auto& line : form_.TreeLines()) captions << QString(line.first, '-') + line.second;
    return captions;
  }

  // Declared before form_, so it is built first and destroyed last; the window is configured with
  // it and must not outlive it.
  TManagerRig rig_;
  TVLSManagerForm form_;
};

TEST_F(VLSManagerForm, TreeFileIsUtf8WithAMarkOneLineANodeATabALevel) {
  const TVLSManagerForm::TTreeLines lines{{0, "Vessel Data"}, {1, "Bulk"}, {1, QString::fromUtf8("한국 선단")}};
  const QByteArray bytes = TVLSManagerForm::FormatTreeFile(lines);
  // The mark is three bytes, a node at level 1 gets one tab, and the last line ends with CR LF
  // like the others.
  EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBFVessel Data\r\n\tBulk\r\n\t") + QString::fromUtf8("한국 선단").toUtf8() +
                       "\r\n");
  TVLSManagerForm::TTreeLines read;
  QString error;
  ASSERT_TRUE(TVLSManagerForm::ParseTreeFile(bytes, read, error));
  EXPECT_EQ(read, lines);
}

TEST_F(VLSManagerForm, TreeFileReadingHonoursMarksLineEndsAndLevels) {
  struct Case {
    const char* Name;
    QByteArray Bytes;
    QStringList Expected;  // "-" per level
  };
  QByteArray utf16("\xFF\xFE");
  const QString text = QStringLiteral("Vessel Data\n\tTankers\n");
  // size() counts 16-bit units, so the byte count is twice that: 21 units give 42 bytes after the
  // two of the mark. utf16() hands the units out in the machine's byte order, which agrees with
  // the FF FE mark on little-endian machines.
  utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  // In "lf and cr" a lone LF ends the first line and a lone CR the second. The line " \tC" starts
  // with a blank and a tab, which count as two levels, hence "--C".
  const Case cases[] = {
      // An old file without mark, in windows-1252: "Caf\xE9".
      {"ansi", QByteArray("Vessel Data\r\n\tCaf\xE9\r\n"), {"Vessel Data", QString::fromUtf8("-Café")}},
      {"utf-16", utf16, {"Vessel Data", "-Tankers"}},
      {"lf and cr", QByteArray("Vessel Data\n\tA\r\t\tB\n \tC\n"), {"Vessel Data", "-A", "--B", "--C"}},
      // A shallower line climbs back; blanks count as levels.
      {"climb", QByteArray("Vessel Data\r\n\tA\r\n\t\tB\r\n\tC\r\n"), {"Vessel Data", "-A", "--B", "-C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TVLSManagerForm::TTreeLines lines;
    QString error;
    ASSERT_TRUE(TVLSManagerForm::ParseTreeFile(c.Bytes, lines, error)) << error.toStdString();
    QStringList captions;
    for (const auto& line : lines) captions << QString(line.first, '-') + line.second;
    EXPECT_EQ(captions, c.Expected);
  }
}

TEST_F(VLSManagerForm, AKoreanFolderComesBackFromTheFileAndKeepsItsVessels) {
  rig_.Stored("HANJIN ONE", QString::fromUtf8("한국 선단"));
  rig_.Load();
  // The Korean folder comes before "Empty" in the file but after it in the expected tree, so the
  // window doesn't keep the file's order among siblings.
  WriteTreeFile(TVLSManagerForm::FormatTreeFile({{0, "Vessel Data"}, {1, QString::fromUtf8("한국 선단")}, {1, "Empty"}}));
  Open();
  // The file's folder is the vessel's: no second one is added.
  EXPECT_EQ(Captions(), QStringList({"Vessel Data", "-Empty", QString::fromUtf8("-한국 선단")}));
  ASSERT_TRUE(form_.SelectFolder(QString::fromUtf8("한국 선단")));
  form_.ShowSelectedFolder();
  EXPECT_EQ(form_.CellText(0, TVLSManagerForm::colVesselName), "HANJIN ONE");
}

TEST_F(VLSManagerForm, ADamagedTreeFileIsReportedAndTheWindowOpensWithTheVesselsFolders) {
  rig_.Stored("ORION", "Bulk");
  rig_.Load();
  // "Deep" has three tabs, but its line follows "Bulk" at level 1, where a child would be at level
  // 2. The skipped level is what makes the file damaged.
  WriteTreeFile("Vessel Data\r\n\tBulk\r\n\t\t\tDeep\r\n");
  // The answer is queued before opening, because the box is modal and needs it as soon as it
  // appears.
  rig_.Boxes.ThenPress("OK");
  Open();
  // The box may come up after Open has returned, so the test waits up to two seconds for it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !rig_.Boxes.Shown.isEmpty(); }, 2000));
  EXPECT_EQ(rig_.Boxes.Shown, QStringList({"Invalid level (3) for item \"Deep\""}));
  EXPECT_TRUE(form_.isVisible());
  EXPECT_EQ(Captions(), QStringList({"Vessel Data", "-Bulk"}));
  EXPECT_EQ(form_.RowCount(), 1);
  // Closing writes a sound file again.
  form_.reject();
  QFile file(TreeFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file now holds the tree as shown: the mark is there, which the damaged file lacked, and
  // "Deep" is gone.
  EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBFVessel Data\r\n\tBulk\r\n"));
}

TEST_F(VLSManagerForm, AnEmptyListOpensOnTheRootAloneWithTotalZero) {
  Open();
  EXPECT_EQ(form_.windowTitle(), "Vessel Manager");
  EXPECT_EQ(form_.StatusPanel(0)->text(), "Total : 0");
  EXPECT_EQ(Captions(), QStringList({"Vessel Data"}));
  EXPECT_EQ(form_.Tree()->currentItem()->text(0), "Vessel Data");
  EXPECT_EQ(form_.Pages()->currentWidget()->objectName(), "Folder");
  EXPECT_TRUE(form_.Action("acFolders")->isChecked());
  EXPECT_FALSE(form_.Action("acSelectData")->isVisible());
  EXPECT_EQ(form_.size(), QSize(950, 530));
}

TEST_F(VLSManagerForm, TheSizeComesFromTheRegistryAndIsKeptAtClose) {
  mvRegUtils::RegWriteInteger(TVLSManagerForm::kRegistryKey, "VesselManagerWidth", 1200);
  mvRegUtils::RegWriteInteger(TVLSManagerForm::kRegistryKey, "VesselManagerHeight", 700);
  Open();
  // A fill leaves the window at 950 by 530, and opening shows the rows too, so the kept size has
  // to win over that one.
  EXPECT_EQ(form_.size(), QSize(1200, 700));
  form_.resize(1000, 600);
  form_.reject();
  // The default of 0 differs from the expected sizes, so a value missing from the registry fails
  // the check.
  EXPECT_EQ(mvRegUtils::RegReadInteger(TVLSManagerForm::kRegistryKey, "VesselManagerWidth", 0), 1000);
  EXPECT_EQ(mvRegUtils::RegReadInteger(TVLSManagerForm::kRegistryKey, "VesselManagerHeight", 0), 600);
}

TEST_F(VLSManagerForm, EveryFillLeavesTheMinimumSize) {
  Open();
  for (int rows : {24, 25}) {
    SCOPED_TRACE(rows);
    // The second round uses the IDs from 1 again; without clearing, it would find 24 + 25 = 49
    // vessels.
    rig_.Rig.VLS.ClearVesselList();
    for (int i = 0; i < rows; ++i) rig_.Rig.VLS.AddVessel(tmvlstest::Vessel(i + 1, QStringLiteral("V%1").arg(i)));
    // Enlarged on purpose, so that the minimum size checked below can come just from the fill.
    form_.resize(1300, 800);
    form_.Presenter()->ShowFolder("Vessel Data");
    EXPECT_EQ(form_.RowCount(), rows);
    EXPECT_EQ(form_.size(), QSize(950, 530));
    EXPECT_EQ(form_.StatusPanel(0)->text(), QStringLiteral("Total : %1").arg(rows));
  }
}

TEST_F(VLSManagerForm, RowsAreOrderedByRightWithListOrderWithin) {
  // The list order is 11, 1, 12, 2, 13, 14. Own vessels come first (1, 2), and 14 joins them
  // because its grant "X" names no right. Then follow the readers 12 and 13 and last the writer
  // 11, although it was listed first.
  rig_.Linked(11, "W ONE", "RW");
  rig_.Rig.VLS.AddVessel(tmvlstest::Vessel(1, "OWN ONE"));
  rig_.Linked(12, "R ONE", "R");
  rig_.Rig.VLS.AddVessel(tmvlstest::Vessel(2, "OWN TWO"));
  rig_.Linked(13, "R TWO", "R");
  rig_.Linked(14, "ODD GRANT", "X");
  Open();
  EXPECT_EQ(form_.RowIDs(), QList<int>({1, 2, 14, 12, 13, 11}));
  QStringList rights;
  for (int row = 0; row < form_.RowCount(); ++row) rights << form_.CellText(row, TVLSManagerForm::colGrant);
  EXPECT_EQ(rights, QStringList({"", "", "", "Read", "Read", "Write"}));
  EXPECT_EQ(form_.CellText(4, TVLSManagerForm::colSEQ), "5");
  EXPECT_EQ(form_.Grid()->currentIndex().row(), 0);
  // Right cells naming a right are money green; others keep the grid's colour.
  const auto background = [&](int ARow, int AColumn) {
    return form_.Grid()->model()->index(ARow, AColumn).data(Qt::BackgroundRole).value<QBrush>().color();
  };
  EXPECT_EQ(background(3, TVLSManagerForm::colGrant), QColor(0xC0, 0xDC, 0xC0));
  EXPECT_EQ(background(5, TVLSManagerForm::colGrant), QColor(0xC0, 0xDC, 0xC0));
  EXPECT_FALSE(form_.Grid()->model()->index(0, TVLSManagerForm::colGrant).data(Qt::BackgroundRole).isValid());
  EXPECT_FALSE(form_.Grid()->model()->index(3, TVLSManagerForm::colVesselName).data(Qt::BackgroundRole).isValid());
  // The hidden columns.
  for (int column : {TVLSManagerForm::colID, TVLSManagerForm::colGearDesc, TVLSManagerForm::colLOA,
                     TVLSManagerForm::colBeam})
    EXPECT_TRUE(form_.Grid()->isColumnHidden(column)) << column;
}

TEST_F(VLSManagerForm, CellsShowTheVesselInTheColumnsFormats) {
  TmvVesselData vessel = tmvlstest::Vessel(7, "PACIFIC DAWN");
  vessel.DWT = 58123.6;  // the integer value: 58,123
  vessel.Draft = 12.345;
  vessel.Built = 2011;
  vessel.GRT = 31234.5;
  vessel.Flag = "Panama";
  vessel.UserName = "Hana Kim";
  rig_.Rig.VLS.AddVessel(vessel);
  Open();
  // One entry per column, in column order. DWT loses its fraction (58123.6 gives 58,123), while
  // the draft is rounded to two decimals (12.345 gives 12.35) and GRT is filled up to two.
  const QStringList expected{"1", "", "7", "PACIFIC DAWN", "58,123", "12.35", "Panama", "2011", "", "0.00", "0.00",
                             "31,234.50", "Hana Kim"};
  for (int column = 0; column < TVLSManagerForm::colCount; ++column)
    EXPECT_EQ(form_.CellText(0, column), expected[column]) << column;
  EXPECT_EQ(form_.GetFocusedVesselID(), 7);
}

TEST_F(VLSManagerForm, TheStatusBarShowsTheOwnerOfALinkedVessel) {
  rig_.Rig.VLS.AddVessel(tmvlstest::Vessel(1, "OWN"));
  rig_.Linked(12, "SHARED", "R");
  Open();
  // Row 1 is the linked vessel, as readers are ordered after own vessels. Going back to row 0 must
  // empty the panel again, or the former owner would stay beside an own vessel.
  form_.Grid()->selectRow(1);
  EXPECT_EQ(form_.StatusPanel(1)->text(), "owner7 (Owner Seven, owner7@x.example)");
  form_.Grid()->selectRow(0);
  EXPECT_EQ(form_.StatusPanel(1)->text(), "");
}

TEST_F(VLSManagerForm, TheRightHintShowsBelowTheFirstRowAndHidesAfterItsPause) {
  rig_.Linked(12, "READ ONE", "R");
  rig_.Linked(13, "READ TWO", "R");
  rig_.Linked(14, "WRITE ONE", "RW");
  Open();
  const int grant = TVLSManagerForm::colGrant;
  // Row 0 holds a "Read" vessel as well, so the missing hint is due to the row and not to the
  // right.
  form_.HoverCell(0, grant, QPoint(10, 10));
  EXPECT_FALSE(form_.IsHintShown());
  EXPECT_FALSE(form_.Hint()->isVisible());
  form_.HoverCell(1, grant, QPoint(10, 30));
  EXPECT_TRUE(form_.IsHintShown());
  EXPECT_EQ(form_.Hint()->HintLabel()->text(), "Read Only Right");
  EXPECT_TRUE(form_.HintTimer()->isActive());
  EXPECT_EQ(form_.HintTimer()->interval(), 10000);
  // Moving straight to another row's Right cell replaces the text without leaving the column
  // first.
  form_.HoverCell(2, grant, QPoint(10, 50));
  EXPECT_EQ(form_.Hint()->HintLabel()->text(), "Read and Write Right");
  // Another column clears it.
  form_.HoverCell(2, TVLSManagerForm::colVesselName, QPoint(80, 50));
  EXPECT_FALSE(form_.IsHintShown());
  form_.HoverCell(1, grant, QPoint(10, 30));
  ASSERT_TRUE(form_.Hint()->isVisible());
  // The timer fires: the hint goes.
  form_.HintTimer()->stop();
  form_.HintTimerTick();
  EXPECT_FALSE(form_.Hint()->isVisible());
  EXPECT_FALSE(form_.IsHintShown());
}

TEST_F(VLSManagerForm, TheDWTAndBuiltBoxesTakeDigitsOnly) {
  Open();
  form_.ShowSearchPage();
  for (const char* name : {"edtDWTFrom", "edtDWTTo", "edtBuilt"}) {
    QLineEdit* box = form_.SearchEdit(name);
    box->setFocus();
    // Of the eight keys the digits 5, 0, 0, 0 get through; letters, comma and point are dropped.
    // Backspace below shows that the filter still lets editing keys pass.
    QTest::keyClicks(box, "5a0,0.0x");
    EXPECT_EQ(box->text(), "5000") << name;
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "500") << name;
  }
  // The box still holds "500" from the loop. One more digit fits, so "1" is taken and "2345" is
  // dropped: four digits are the limit.
  QTest::keyClicks(form_.SearchEdit("edtBuilt"), "12345");
  EXPECT_EQ(form_.SearchEdit("edtBuilt")->text(), "5001");
  QTest::keyClicks(form_.SearchEdit("edtMV"), "m/v a");
  EXPECT_EQ(form_.SearchEdit("edtMV")->text(), "m/v a");
}

TEST_F(VLSManagerForm, SearchAndClearFillTheGridFromTheWholeList) {
  rig_.Rig.VLS.AddVessel(tmvlstest::Vessel(1, "M/V ORION"));
  TmvVesselData other = tmvlstest::Vessel(2, "SEA STAR");
  other.TreeListName = "Bulk";
  rig_.Rig.VLS.AddVessel(other);
  Open();
  form_.ShowSearchPage();
  EXPECT_EQ(form_.Pages()->currentWidget()->objectName(), "Search");
  EXPECT_FALSE(form_.Action("acFolders")->isChecked());
  // The match ignores case and the blanks around the text; with the trailing blank kept, "SEA
  // STAR" would not be found.
  form_.SearchEdit("edtMV")->setText(" star ");
  form_.Search();
  EXPECT_EQ(form_.RowIDs(), QList<int>({2}));
  form_.ClearSearch();
  EXPECT_EQ(form_.SearchEdit("edtMV")->text(), "");
  EXPECT_EQ(form_.RowIDs(), QList<int>({1, 2}));
  // The folder is selected while the search page is showing; going back to the folders page then
  // fills the grid from that folder and no longer from the whole list.
  ASSERT_TRUE(form_.SelectFolder("Bulk"));
  form_.ShowFoldersPage();
  EXPECT_EQ(form_.RowIDs(), QList<int>({2}));
  EXPECT_EQ(form_.Pages()->currentIndex(), 0);
}

TEST_F(VLSManagerForm, RendersCleanInBothModesOnBothPages) {
  TmvVesselData vessel = tmvlstest::Vessel(1, "PACIFIC DAWN");
  vessel.DWT = 180000;
  vessel.Flag = "Marshall Islands";
  vessel.UserName = "Hana Kim";
  rig_.Rig.VLS.AddVessel(vessel);
  rig_.Linked(12, "SHARED", "RW", "Bulk");
  for (bool select : {false, true}) {
    // The mode is given to Configure before the window is shown, so each mode gets a window of its
    // own; the fixture's form_ stays unopened here.
    TVLSManagerForm form;
    tmvlsmanagertest::Configure(form, rig_, select);
    form.show();
    tmtest::Turn();
    ASSERT_EQ(form.size(), QSize(950, 530));
    EXPECT_EQ(form.Action("acSelectData")->isVisible(), select);
    tmtest::ExpectCleanRender(form, select ? "VLSManagerSelectFolders" : "VLSManagerFolders");
    form.ShowSearchPage();
    tmtest::ExpectCleanRender(form, select ? "VLSManagerSelectSearch" : "VLSManagerSearch");
    form.reject();
  }
}

}  // namespace
