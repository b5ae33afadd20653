// The one-page vessel report: the memo texts with their formats and the hidden
// expense, the page's look with the largest figures and the longest names, and
// the PDF file.

#include "print/vessel/tmVesselReport.h"

#include "../report/tmReportPageCheck.h"
#include "tmPrintTestSupport.h"
#include "tmRenderCheck.h"
#include "tmScriptedModalBackend.h"

#include <QDialog>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Sample vessel shared by the tests below. The fractions are picked to show which way a format
// rounds, as 55.875 and 5000.5 sit exactly on a half. Fields not set here keep their defaults, and
// the "0.00" expected for frxedtBeam rests on that.
TmvVesselData VesselForReport() {
  TmvVesselData vessel;
  vessel.MV = QStringLiteral("ORION");
  vessel.UserName = QStringLiteral("Hana Park");
  vessel.DWT = 52300.4;
  vessel.FSFOBallast = 12.34;
  vessel.FSBallast = 14;
  vessel.ECLSDOWork = 0.05;
  vessel.Draft = 12.25;
  vessel.DraftType = QStringLiteral("M");
  vessel.LOA = 189.9;
  vessel.TPCTPI = 55.875;
  vessel.Grain = 1234567.891;
  vessel.GRT = 32000.4;
  vessel.NRT = 19000.6;
  vessel.TTSUpper = 15.5;
  vessel.HO = 5;
  vessel.Built = 2011;
  vessel.DailyHire = 14500;
  vessel.ILOHC = 5000.5;
  vessel.CEV = 1250;
  vessel.ECLSFOType = QStringLiteral("180");
  // Two lines parted by CR LF. The page test looks for the first line as a whole text of its own,
  // so a carriage return left at its end would fail the match.
  vessel.GearDesc = QStringLiteral("Crane       25MT  x  4EA     Midship\r\nGrab         10CBM  x  1EA    Portside");
  return vessel;
}

TEST(VesselReport, MemosTakeTheirFormats) {
  TmvVesselData vessel = VesselForReport();
  const QHash<QString, QString> values = tmVesselReport::VesselReportValues(vessel);
  const std::pair<const char*, const char*> expected[] = {
      {"frxedtMV", "ORION"},
      {"frxedtName", "Hana Park"},
      // "#,##0": 52300.4 rounds to 52,300.
      {"frxedtDWT", "52,300"},
      // "##0.0": 12.34 to one decimal, 14 with its decimal, 0.05 half up.
      {"frxedtFSFOBallast", "12.3"},
      {"frxedtFSBallast", "14.0"},
      {"frxedtECLSDOWork", "0.1"},
      // Measures kept with two decimals print with them: "#,##0.00".
      {"frxedtDraft", "12.25"},
      {"frxedtDraftType", "M"},
      {"frxedtLOA", "189.90"},
      // 55.875 half away from zero.
      {"frxedtTPCTPI", "55.88"},
      {"frxedtGrain", "1,234,567.89"},
      {"TTSUpper", "15.50"},
      {"frxedtBeam", "0.00"},
      // Tonnages and counts stay whole.
      {"frxedtGRT", "32,000"},
      {"frxedtNRT", "19,001"},
      {"frxedtHO", "5"},
      {"frxedtBuilt", "2011"},
      {"frxedtDailyHire", "14,500"},
      // 5000.5 rounds half away from zero.
      {"frxedtILOHC", "5,001"},
      {"frxedtCEV", "1,250"},
      {"frxedtCEVDesc", "(for 30 days.)"},
      {"frxedtECLSFOType", "180"},
  };
  // A missing name makes value() return an empty string, so a memo that is renamed or dropped
  // fails here under its own name.
  for (const auto& [name, text] : expected) EXPECT_EQ(values.value(QLatin1String(name)), QLatin1String(text)) << name;

  // One changed vessel covers two reasons for an empty memo: the check flag blanks the hire, ILOHC
  // and CEV memos together with the CEV description, and a build year of 0 prints as nothing
  // instead of "0".
  vessel.DailyHireCheck = true;
  vessel.Built = 0;
  const QHash<QString, QString> hidden = tmVesselReport::VesselReportValues(vessel);
  for (const char* name : {"frxedtDailyHire", "frxedtILOHC", "frxedtCEV", "frxedtCEVDesc", "frxedtBuilt"}) {
    EXPECT_TRUE(hidden.value(QLatin1String(name)).isEmpty()) << name;
  }
  // The flag must not blank unrelated figures.
  EXPECT_EQ(hidden.value("frxedtDWT"), "52,300");
}

TEST(VesselReport, ThePageHoldsEveryBlockAndTheLargestValuesWhole) {
  const TtmReportPage page = tmVesselReport::VesselReportPage(VesselForReport());
  EXPECT_FALSE(page.IsLandscape());
  const QStringList texts = page.Texts();
  for (const char* label :
       {"Vessel Particular", "M.V.", "PIC.", "Estimating Values", "General", "Bunker Cons. (Full)",
        "Bunker Cons. (Eco.)", "Bunker Cons. (Full LS)", "Bunker Cons. (Eco. LS)", "Gear Description",
        "Type            UNIT x EA", "Hold & Hatch", "HA Typq", "Speed", "Canal", "Operation Expense", "Remark",
        "Crane       25MT  x  4EA     Midship"}) {
    EXPECT_TRUE(texts.contains(QLatin1String(label))) << label;
  }
  tmprinttest::ExpectCleanReportPage(page, 10, QStringLiteral("VesselReport"));

  TmvVesselData large = VesselForReport();
  // Only DWT can yield the "999,999,999" looked for below, because Grain prints with two decimals.
  large.DWT = 999999999;
  large.Grain = 999999999;
  large.DailyHire = 99999999;
  // The longest measures the detail editor takes (ten characters, four decimals).
  for (double* measure : {&large.Draft, &large.LOA, &large.Beam, &large.Depth, &large.TPCTPI, &large.Bale,
                          &large.DWCC, &large.Constant, &large.TTSUpper, &large.TTSTween, &large.HatchCoverStrength}) {
    *measure = 99999.9999;
  }
  // The width test depends on this text being exactly fifty characters long, so the assertion
  // stops the test if someone edits the words.
  const QString fifty = QStringLiteral("MAERSK NEW ORLEANS STAR OF THE NORTHERN SEAS LINES");
  ASSERT_EQ(fifty.size(), 50);
  for (QString* name : {&large.MV, &large.Owner, &large.ShipType, &large.Flag, &large.VesselClass, &large.PNI,
                        &large.CallSign, &large.IMO, &large.VesselCode, &large.HullNo, &large.UserName}) {
    *name = fifty;
  }
  // Each line is 40 letters plus " line" and a line feed, and twelve of them make a remark of 552
  // characters.
  large.Remark = QString(40, QLatin1Char('x')).append(QStringLiteral(" line\n")).repeated(12);
  const TtmReportPage largePage = tmVesselReport::VesselReportPage(large);
  EXPECT_TRUE(largePage.Texts().contains(QStringLiteral("999,999,999")));
  // Rounding 99999.9999 to two decimals carries into a new digit, so the printed text is one
  // character wider than "99,999.99".
  EXPECT_TRUE(largePage.Texts().contains(QStringLiteral("100,000.00")));
  tmprinttest::ExpectCleanReportPage(largePage, 10, QStringLiteral("VesselReportLarge"));
  tmprinttest::SaveReportPng(largePage, QStringLiteral("VesselReportLarge"));
}

TEST(VesselReport, ThePDFIsOnePageOfTheReportByTheProduct) {
  QTemporaryDir folder;
  // The name has blanks inside and before the extension, so the export must write to the path
  // exactly as given. The folder is declared before the file object and therefore outlives it.
  const QString path = folder.filePath(QStringLiteral("M V ORION .pdf"));
  ASSERT_TRUE(tmVesselReport::ExportPDF(VesselForReport(), path));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(4) == "%PDF");
  EXPECT_EQ(tmprinttest::PdfPageCount(path), 1);
  EXPECT_TRUE(tmprinttest::PdfText(path).contains(QStringLiteral("Vessel Particular")));
  EXPECT_TRUE(tmprinttest::PdfInfo(path).contains(QStringLiteral("Mavrel Tallymar")));
}

TEST(VesselReport, ThePreviewShowsTheOnePage) {
  tmtest::ScriptedModalBackend modal;
  // Stays -1 if the dialog never opens or holds no preview widget, which keeps both cases apart
  // from a preview with zero pages.
  int pages = -1;
  // The answer has to be queued before Preview is called, since it runs while that call is showing
  // its dialog.
  modal.Then([&pages](QDialog& ADialog) {
    ADialog.show();
    auto* view = ADialog.findChild<QPrintPreviewWidget*>();
    if (!view) return -1;
    // The page count is read only after the preview has been generated again.
    view->updatePreview();
    pages = view->pageCount();
    tmtest::ExpectCleanRender(ADialog, QStringLiteral("VesselReportPreview"));
    return int(QDialog::Rejected);
  });
  tmVesselReport::Preview(VesselForReport(), nullptr);
  EXPECT_EQ(modal.Shown, QStringList{"Vessel Particular"});
  EXPECT_EQ(pages, 1);
}

}  // namespace
