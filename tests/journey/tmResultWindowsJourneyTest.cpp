// The result windows as a user meets them in the workbook window: Result Plus
// over a voyage typed into the sheet, following an edit of the sheet and
// giving its command back when closed; Workbook Result with the workbook's
// totals, printed and exported to an Excel 97-2003 file from a dialog that
// opens in the default workbook folder; and a remark typed,
// stored and undone.

#include "tmJourneyDriverFind.h"
#include "tmJourneyFixture.h"
#include "tmPrintTestSupport.h"

#include "sheetview/workbook/tmWorkbookForm.h"
#include "ui/controls/tmcxControls.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QJsonArray>

#include <chrono>
#include <thread>

namespace tmjourney {
namespace {

using ResultWindowsJourney = JourneyTest;

// The folder of the file dialog that is up.
QString OpenFileDialogFolder() {
  return OnGui([] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    return dialog ? dialog->directory().absolutePath() : QStringLiteral("<no file dialog>");
  });
}

QString RemarkTip() {
  return OnGui([] {
    TtmWorkbookForm* form = ActiveWorkbook();
    return form && form->RemarkButton() ? form->RemarkButton()->toolTip() : QStringLiteral("<no button>");
  });
}

TEST_F(ResultWindowsJourney, ResultPlusFollowsTheSheetAndGivesItsCommandBackWhenClosed) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    // One cargo of 10,000 t at 20 (revenue 200,000), ten idle days: no costs.
    ASSERT_TRUE(EnterOneCargoVoyage(d));
    ASSERT_TRUE(d.Menu("Tools", "Result Plus"));
    ASSERT_TRUE(d.WaitForWindow("Result Plus")) << d.WindowTitles().join('|').toStdString();
    const auto rows = [&] { return d.WindowViewRows("Result Plus", "cxgResult"); };
    // 200,000 over 10 days, nothing spent: all of it profit, 20 a tonne.
    EXPECT_TRUE(rows().contains("Profit Rate | 100.000 %")) << rows().join('\n').toStdString();
    EXPECT_TRUE(rows().contains("Daily Revenue | 20,000.000")) << rows().join('\n').toStdString();
    EXPECT_TRUE(rows().contains("Daily Expense | 0.000")) << rows().join('\n').toStdString();
    EXPECT_TRUE(rows().contains("Unit Profit | 20.000")) << rows().join('\n').toStdString();
    // While it is open the command is off.
    EXPECT_FALSE(d.Menu("Tools", "Result Plus"));

    // A hire of 1,000 a day: 1,000 a day spent, a tenth of the day's revenue
    // gone (20,000 - 1,000 = 19,000 a day, 95 %).
    ASSERT_TRUE(d.EnterRow("Hire / Day", "1000"));
    EXPECT_TRUE(d.Eventually([&] { return rows().contains("Daily Expense | 1,000.000"); }))
        << rows().join('\n').toStdString();
    EXPECT_TRUE(rows().contains("Daily Profit | 19,000.000")) << rows().join('\n').toStdString();
    EXPECT_TRUE(rows().contains("Profit Rate | 95.000 %")) << rows().join('\n').toStdString();
    EXPECT_TRUE(rows().contains("Hire Rate | 100.000 %")) << rows().join('\n').toStdString();

    // Escape in the window closes it; the command is there again and opens a new one.
    ASSERT_TRUE(d.ClickWindow("Result Plus"));
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.Eventually([&] { return !d.HasWindow("Result Plus"); })) << d.WindowTitles().join('|').toStdString();
    // The window's command list lets the same command through once in 300 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_TRUE(d.Menu("Tools", "Result Plus"));
    ASSERT_TRUE(d.WaitForWindow("Result Plus")) << d.WindowTitles().join('|').toStdString() << " / "
                                                << d.ShownWindowTitles().join('|').toStdString();
    EXPECT_TRUE(rows().contains("Daily Expense | 1,000.000")) << rows().join('\n').toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

TEST_F(ResultWindowsJourney, WorkbookResultShowsTheTotalsOfTheUsedSheets) {
  ReturningUser();
  const QString target = QDir(DocumentsPath()).filePath("wr.xls");
  // No workbook root folder is stored: the default workbook folder.
  const QString dataFolder = HomePath() + QStringLiteral("/Documents/Tallymar Data");
  Run([&target, &dataFolder](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    // One cargo of 10,000 t at 20 (revenue 200,000), ten idle days: no costs.
    ASSERT_TRUE(EnterOneCargoVoyage(d));
    ASSERT_TRUE(d.Menu("Tools", "Workbook Result"));
    ASSERT_TRUE(d.WaitForWindow("Workbook Result")) << d.WindowTitles().join('|').toStdString();
    const QStringList rows = d.WindowViewRows("Workbook Result", "cxgResult");
    // The one used sheet: two ports, ten days, 200,000 earned and kept.
    for (const char* row : {"Used Voyages | 1 EA", "Positions | 2 EA", "Duration | 10.000", "Revenue | 200,000.000",
                            "Profit / Loss | 200,000.000", "Profit Rate | 100.000 %"})
      EXPECT_TRUE(rows.contains(QString::fromLatin1(row))) << row << "\n" << rows.join('\n').toStdString();
    // Its print button previews the workbook result print. Its Excel command
    // with "wr.xls" typed writes an Excel 97-2003 file holding the figures on
    // screen, and the preview stays; closing it comes back to the window.
    ASSERT_TRUE(d.ClickInWindow("Workbook Result", QStringLiteral("Print")));
    ASSERT_TRUE(d.WaitForModal("Print Preview")) << d.WindowTitles().join('|').toStdString();
    ASSERT_TRUE(d.Click("Export To Excel"));
    ASSERT_TRUE(d.WaitForModal("Save to Excel")) << d.ModalTitle().toStdString();
    // The preview may still be taking the keyboard as the dialog comes up: the
    // dialog has it a moment later, its name field focused.
    const QString proposed = "WorkbookResultReport_" + QDate::currentDate().toString("yyMMdd") + ".xlsx";
    EXPECT_TRUE(d.Eventually([&] { return d.FocusedText() == proposed; })) << d.FocusedText().toStdString();
    // It opens where the sheet export starts, not in the program's folder.
    EXPECT_EQ(OpenFileDialogFolder(), dataFolder);
    d.Key(Qt::Key_A, Qt::ControlModifier);
    d.Type(target);
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForModal("Print Preview", 60000)) << d.ModalTitle().toStdString() << ": "
                                                        << d.ModalText().toStdString();
    ASSERT_TRUE(d.Eventually([&] { return d.DesktopOpened() == QStringList{target}; }))
        << d.DesktopOpened().join('|').toStdString();
    QStringList texts;
    for (const QJsonValue& cell : tmprinttest::XlsRead(target)["cells"].toArray()) texts << cell["text"].toString();
    for (const char* text : {"Workbook Result Report", "1 EA", "2 EA", "10.000", "200,000.000", "100.000 %"})
      EXPECT_TRUE(texts.contains(text)) << text << " not in " << texts.join('|').toStdString();
    ASSERT_TRUE(d.Click("Close Print Preview"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    EXPECT_TRUE(d.HasWindow("Workbook Result"));
    ASSERT_TRUE(d.ClickWindow("Workbook Result"));
    d.Key(Qt::Key_Escape);
    EXPECT_TRUE(d.Eventually([&] { return !d.HasWindow("Workbook Result"); }))
        << d.WindowTitles().join('|').toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

TEST_F(ResultWindowsJourney, ARemarkTypedAndOkedIsStoredTrimmedAndUndoneInOneStep) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    EXPECT_EQ(RemarkTip(), "No Text.");
    ASSERT_TRUE(d.Menu("Tools", "Remark"));
    ASSERT_TRUE(d.WaitForModal("Remark")) << d.WindowTitles().join('|').toStdString();
    d.Type("  Check laytime");
    d.Key(Qt::Key_Return);
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.Click("OK"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    EXPECT_TRUE(d.Eventually([&] { return RemarkTip() == "Remark\r\nCheck laytime"; })) << RemarkTip().toStdString();

    ASSERT_TRUE(d.Menu("View", "Undo"));
    ASSERT_TRUE(d.WaitForModal("Undo applied to Remark.")) << d.ModalText().toStdString();
    ASSERT_TRUE(d.Click("Ok"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    EXPECT_TRUE(d.Eventually([&] { return RemarkTip() == "No Text."; })) << RemarkTip().toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
