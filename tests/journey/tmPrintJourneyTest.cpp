// A voyage typed into a new workbook and exported from the File menu, once to
// Excel (portrait, under a name the user types) and once to PDF (landscape,
// under the name the dialog proposes): the program opens each file once, and
// the files read back show the sheet's figures. The same to an Excel 97-2003
// file. Neither Excel file holds a working note of the template. And a
// renamed voyage sent by e-mail as its pair of PDFs. And the print forms of
// the tool windows, made at the start, waiting hidden with their templates
// beside the program.

#include "tmJourneyFixture.h"
#include "tmPrintTestSupport.h"

#include "common/text/tmUtils.h"
#include "print/template/AnalysisPrint.h"
#include "print/template/WorkbookResultPrint.h"
#include "shell/tmProgram.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

namespace tmjourney {
namespace {

using PrintJourney = JourneyTest;

// The files the program asked the desktop to open that end with the suffix.
QStringList OpenedFiles(TDriver& ADriver, const QString& ASuffix) {
  QStringList files;
  for (const QString& opened : ADriver.DesktopOpened()) {
    if (opened.endsWith(ASuffix)) files << opened;
  }
  return files;
}

// Reads every cell of an exported Excel file, the hidden row 1 and column A
// included: none holds a working text of the template beside the program
// (its "Skip" rows: the marker and the layout note).
void ExpectNoWorkingNote(const QString& AExcel, const QString& ATemplateFile) {
  const QStringList notes =
      tmprinttest::TemplateWorkingTexts(TtmUtils::GetPrintTemplateDirectoryFile(ATemplateFile));
  ASSERT_TRUE(notes.contains("Skip")) << notes.join('|').toStdString();
  const QMap<std::pair<int, int>, QString> cells = tmprinttest::ExcelCellTexts(AExcel);
  ASSERT_FALSE(cells.isEmpty());
  for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
    EXPECT_FALSE(notes.contains(it.value()))
        << it.value().toStdString() << " at row " << it.key().first + 1 << ", column " << it.key().second + 1;
  }
}

TEST_F(PrintJourney, ATypedVoyageExportedToExcelAndPdfShowsItsFigures) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.EnterCell({"VesselParticularView", "DWT", 0}, "82000"));
    ASSERT_TRUE(d.EnterCell({"VesselParticularView", "Draft", 0}, "14.5"));
    ASSERT_TRUE(d.EnterCell({"CargoView", "Quantity", 0}, "75000"));
    ASSERT_TRUE(d.EnterCell({"CargoView", "Freight", 0}, "18.5"));
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "Singapore"));
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 2}, "Rotterdam"));
    // 75,000 x 18.5 = 1,387,500, at the options' three decimals.
    ASSERT_TRUE(d.Eventually([&] { return d.CellText({"CargoView", "Revenue", 0}) == "1,387,500.000"; }))
        << d.CellText({"CargoView", "Revenue", 0}).toStdString();
    const QString today = QDate::currentDate().toString("yyMMdd");
    const QString modified = d.StatusPanelText(1);

    // Excel, portrait: the dialog proposes the dated name; the user types
    // another one.
    ASSERT_TRUE(d.Menu({"File", "Export to Excel", "Export To Excel (Portrait)"}));
    ASSERT_TRUE(d.WaitForModal("Save to Excel")) << d.ModalTitle().toStdString();
    EXPECT_EQ(d.FocusedText(), "Sheet_Portrait_" + today + ".xlsx");
    d.Key(Qt::Key_A, Qt::ControlModifier);
    d.Type("Atlantic voyage");
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal(60000)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.Eventually([&] { return OpenedFiles(d, ".xlsx").size() == 1; }))
        << d.DesktopOpened().join('|').toStdString();
    const QString excel = OpenedFiles(d, ".xlsx").first();
    EXPECT_EQ(QFileInfo(excel).fileName(), "Atlantic voyage.xlsx");
    const QStringList strings = tmprinttest::XlsxStrings(excel);
    // The ports by their short names: cut before the time zone, the country
    // code after a "-".
    for (const char* text : {"Voyage Estimation Report", "82,000", "14.50", "75,000.000", "18.500", "1,387,500.000",
                             "SINGAPORE -SG ", "ROTTERDAM -NL "})
      EXPECT_TRUE(strings.contains(text)) << text << " not in " << strings.join('|').toStdString();
    ExpectNoWorkingNote(excel, "template_Sheet_Portrait.json");

    // PDF, landscape, under the proposed name.
    ASSERT_TRUE(d.Menu({"File", "Export to PDF", "Export to PDF (Landscape)"}));
    ASSERT_TRUE(d.WaitForModal("Save to PDF")) << d.ModalTitle().toStdString();
    EXPECT_EQ(d.FocusedText(), "Sheet_Landscape_" + today + ".pdf");
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal(60000)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.Eventually([&] { return OpenedFiles(d, ".pdf").size() == 1; }))
        << d.DesktopOpened().join('|').toStdString();
    const QString pdf = OpenedFiles(d, ".pdf").first();
    EXPECT_EQ(QFileInfo(pdf).fileName(), "Sheet_Landscape_" + today + ".pdf");
    EXPECT_EQ(QFileInfo(pdf).absolutePath(), QFileInfo(excel).absolutePath());
    const QString text = tmprinttest::PdfText(pdf);
    for (const char* figure : {"Voyage Estimation Report", "82,000", "1,387,500.000", "SINGAPORE", "ROTTERDAM"})
      EXPECT_TRUE(text.contains(figure)) << figure << " not in\n" << text.toStdString();
    EXPECT_TRUE(tmprinttest::PdfInfo(pdf).contains("842 x 595"));
    // Each file was opened once, and exporting left the workbook's state as it was.
    EXPECT_EQ(d.DesktopOpened().size(), 2) << d.DesktopOpened().join('|').toStdString();
    EXPECT_EQ(d.StatusPanelText(1), modified);
  });
  EXPECT_FALSE(ProgramEnded());
}

// The text cells of an Excel 97-2003 file as python3-xlrd reads them.
QStringList XlsTexts(const QString& APath) {
  QStringList texts;
  for (const QJsonValue& cell : tmprinttest::XlsRead(APath)["cells"].toArray()) texts << cell["text"].toString();
  return texts;
}

// The same voyage exported from the File menu as an Excel 97-2003 file: the
// name typed with ".xls" writes that format, and the next Excel dialog offers
// it first.
TEST_F(PrintJourney, AVoyageExportedToAnXlsFileShowsItsFiguresAndTheFormatIsOfferedNext) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.EnterCell({"VesselParticularView", "DWT", 0}, "82000"));
    ASSERT_TRUE(d.EnterCell({"CargoView", "Quantity", 0}, "75000"));
    ASSERT_TRUE(d.EnterCell({"CargoView", "Freight", 0}, "18.5"));
    // 75,000 x 18.5 = 1,387,500, at the options' three decimals.
    ASSERT_TRUE(d.Eventually([&] { return d.CellText({"CargoView", "Revenue", 0}) == "1,387,500.000"; }));
    const QString today = QDate::currentDate().toString("yyMMdd");

    ASSERT_TRUE(d.Menu({"File", "Export to Excel", "Export To Excel (Portrait)"}));
    ASSERT_TRUE(d.WaitForModal("Save to Excel")) << d.ModalTitle().toStdString();
    EXPECT_EQ(d.FocusedText(), "Sheet_Portrait_" + today + ".xlsx");  // nothing remembered yet
    d.Key(Qt::Key_A, Qt::ControlModifier);
    d.Type("Atlantic voyage.xls");
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal(60000)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.Eventually([&] { return OpenedFiles(d, ".xls").size() == 1; }))
        << d.DesktopOpened().join('|').toStdString();
    const QString excel = OpenedFiles(d, ".xls").first();
    EXPECT_EQ(QFileInfo(excel).fileName(), "Atlantic voyage.xls");
    const QStringList texts = XlsTexts(excel);
    for (const char* text : {"Voyage Estimation Report", "82,000", "75,000.000", "18.500", "1,387,500.000"})
      EXPECT_TRUE(texts.contains(text)) << text << " not in " << texts.join('|').toStdString();
    ExpectNoWorkingNote(excel, "template_Sheet_Portrait.json");

    ASSERT_TRUE(d.Menu({"File", "Export to Excel", "Export To Excel (Landscape)"}));
    ASSERT_TRUE(d.WaitForModal("Save to Excel")) << d.ModalTitle().toStdString();
    EXPECT_EQ(d.FocusedText(), "Sheet_Landscape_" + today + ".xls");
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    EXPECT_EQ(d.DesktopOpened().size(), 1) << d.DesktopOpened().join('|').toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

// The voyage renamed on its sheet tab to a name no file may carry, then sent
// from "Send to E-mail": both layouts go to the mail program as PDFs of the
// temporary folder named after the voyage, and no viewer opens.
TEST_F(PrintJourney, ARenamedVoyageIsMailedAsItsPortraitAndLandscapePdfs) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.EnterCell({"VesselParticularView", "DWT", 0}, "82000"));
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "Singapore"));
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 2}, "Rotterdam"));

    ASSERT_TRUE(d.DoubleClickTab("cxTC", 0));
    ASSERT_TRUE(d.WaitForModal("Rename Voyage")) << d.ModalTitle().toStdString();
    d.Key(Qt::Key_A, Qt::ControlModifier);
    d.Type("Atlantic/2");
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();

    ASSERT_TRUE(d.Menu({"File", "Send to E-mail", "As PDF file attached"}));
    ASSERT_TRUE(d.Eventually([&] { return !d.DesktopStarted().isEmpty(); }))
        << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    const QStringList mail = d.DesktopStarted().constFirst();
    ASSERT_EQ(mail.size(), 6) << mail.join('|').toStdString();
    EXPECT_EQ(mail[0], "xdg-email");
    EXPECT_EQ(mail[2], "--attach");
    EXPECT_EQ(mail[4], "--attach");
    const QFileInfo portrait(mail[3]);
    const QFileInfo landscape(mail[5]);
    EXPECT_EQ(portrait.fileName(), "Atlantic2_Portrait.pdf");
    EXPECT_EQ(landscape.fileName(), "Atlantic2_Landscape.pdf");
    EXPECT_EQ(portrait.absolutePath(), landscape.absolutePath());
    EXPECT_EQ(portrait.dir().dirName(), "Temp");
    EXPECT_TRUE(tmprinttest::PdfInfo(portrait.filePath()).contains("595 x 842"));
    EXPECT_TRUE(tmprinttest::PdfInfo(landscape.filePath()).contains("842 x 595"));
    for (const QFileInfo& pdf : {portrait, landscape}) {
      const QString text = tmprinttest::PdfText(pdf.filePath());
      for (const char* figure : {"Atlantic/2", "82,000", "SINGAPORE", "ROTTERDAM"})
        EXPECT_TRUE(text.contains(figure)) << figure << " not in " << pdf.fileName().toStdString() << "\n"
                                           << text.toStdString();
    }
    EXPECT_TRUE(d.DesktopOpened().isEmpty()) << d.DesktopOpened().join('|').toStdString();
    EXPECT_TRUE(d.ModalTitle().isEmpty()) << d.ModalTitle().toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

TEST_F(PrintJourney, TheToolPrintFormsWaitHiddenWithTheirTemplatesBesideTheProgram) {
  ReturningUser();
  Run([this](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    const QStringList templates = OnGui([this] {
      TtmProgram& program = *Program();
      QStringList paths;
      if (program.WorkbookResultPrint().isVisible() || program.AnalysisPrint().isVisible()) return paths;
      paths << program.WorkbookResultPrint().View().Frame().Template().TemplatePath()
            << program.AnalysisPrint().View().Frame().Template().TemplatePath()
            << TtmUtils::GetPrintTemplateDirectoryFile(QStringLiteral("Template_BunkerSimulator_Portrait.json"));
      return paths;
    });
    ASSERT_EQ(templates.size(), 3) << "a print form is shown";
    for (const QString& path : templates) EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    EXPECT_TRUE(templates[0].endsWith("/Template_WorkbookResult.json")) << templates[0].toStdString();
    EXPECT_TRUE(templates[1].endsWith("/Template_Analysis.json")) << templates[1].toStdString();
    EXPECT_EQ(d.WorkbookWindowCount(), 1);
  });
}

}  // namespace
}  // namespace tmjourney
