// The "Voyage Estimation Report" pages of a sheet in both layouts: the built-in
// sample sheet loaded from a workbook's data module, an empty sheet and a sheet at
// its limits, written to PDF and read back with poppler, and their recordings
// checked as a reader would look at them.
#include "print/report/tmSheetReport.h"
#include "print/report/tmReportCanvas.h"
#include "print/report/tmSheetReportTables.h"

#include "tmPrintTestSupport.h"
#include "tmReportPageCheck.h"
#include "tmSheetPrintDataLoader.h"
#include "tmTestSupport.h"
#include "tmWorkbookModuleRig.h"

#include "common/runtime/tmError.h"

#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstring>

namespace {

// In mm; the page check measures the margins with it.
constexpr double kPagesMargin = 10;
// A fixed date keeps the printed pages the same on every run; the sample test looks for its year.
const QDate kPagesPrepared(2026, 3, 14);

const TtmePrintViewMode kPagesModes[] = {TtmePrintViewMode::tmePmPortrait, TtmePrintViewMode::tmePmLandscape};

// Goes into the trace messages and the file names, so the two layouts don't overwrite each other's
// PDFs and pictures.
QString PagesModeName(TtmePrintViewMode AMode) {
  return AMode == TtmePrintViewMode::tmePmLandscape ? QStringLiteral("landscape") : QStringLiteral("portrait");
}

// Takes a sheet along the path of a print: the workbook's module gives the print data, the data
// fills the report tables, the tables become recorded pages, and these go to a PDF that is read
// back as text. Tests look at the recordings for positions and at the PDF for what a reader gets.
class SheetReportPagesTest : public ::testing::Test {
 protected:
  // The port table has to be in place before SampleData creates a workbook, so that port names
  // resolve through it.
  void SetUp() override {
    GlobalError.Clear();
    rig_.PortService.SetPTD(&ports_);
    rig_.Ports.SetService(&rig_.PortService);
  }
  void TearDown() override { GlobalError.Clear(); }

  // The built-in sample sheet of a new workbook (two decimals), as printed.
  TtmrPrintPreviewData SampleData() {
    TtmrPrintPreviewData data;
    module_ = rig_.CreateNew();
    EXPECT_NE(module_, nullptr) << GlobalError.GetMessage().toStdString();
    if (!module_) return data;
    EXPECT_TRUE(module_->SheetViewModel()->LoadSample()) << GlobalError.GetMessage().toStdString();
    EXPECT_TRUE(tmprinttest::LoadSheetPrintData(*module_, data)) << GlobalError.GetMessage().toStdString();
    return data;
  }

  // Refills the shared tables_, which then hold the sheet of the latest call; the banding test
  // reads its row count from there. The pages of an earlier call have to stay usable after the
  // next one, as the test with two sheets keeps both.
  std::vector<TtmReportPage> Pages(const TtmrPrintPreviewData& AData, TtmePrintViewMode AMode) {
    tables_.FillTables(AData, AMode, &ports_);
    return TtmSheetReport::Prepare(tables_, AMode, kPagesPrepared);
  }

  // The pages written into a PDF and read back, one text per page.
  QStringList PdfPages(const std::vector<TtmReportPage>& APages, const QString& AName) {
    const QString path = dir_.filePath(AName + QStringLiteral(".pdf"));
    {
      // The block ends the writer's life, and so completes the file, before the PDF is read.
      QPdfWriter writer(path);
      EXPECT_TRUE(TtmReportPage::Print(writer, APages));
    }
    EXPECT_EQ(tmprinttest::PdfPageCount(path), int(APages.size()));
    // The text has a form feed after each page, so two pages split into three parts, the last one
    // blank. Dropping it leaves one entry per page.
    QStringList pages = tmprinttest::PdfText(path).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
  }

  tmtest::ScopedHome home_;
  // Declared before the rig, whose port service keeps a pointer to it, so it is destroyed after
  // the rig. The module in turn goes before the rig that created it.
  tmprinttest::TPrintPortTable ports_;
  tmtest::WorkbookModuleRig rig_;
  std::unique_ptr<TtmDMWorkbook> module_;
  TtmSheetReportTables tables_;
  QTemporaryDir dir_;
};

// A port row of the table port ANAME.
TtmrPortViewItem PagesPort(const char* AName) {
  TtmrPortViewItem item;
  item.Init(0);
  // The struct starts zeroed and at most one character less than the field is copied, so the name
  // stays terminated even when it is cut. The type 'P' is what the fake port table gives a name
  // that is not empty.
  _PTD_PORT port{};
  std::strncpy(port.Name, AName, sizeof port.Name - 1);
  port.NameType = 'P';
  item.Port.Data.Assign(port, true);
  return item;
}

// A sheet at its limits: 20 cargoes and 21 ports with every text at its full
// width and figures of many digits, and 14 other expenses.
TtmrPrintPreviewData PagesLimitData() {
  // Filled by hand and not through a workbook, so nothing is calculated: totals and day figures
  // are plain inputs. What is not set here keeps its default.
  TtmrPrintPreviewData data;
  data.DecimalPlace = 2;
  data.SheetDataSet.VoyageName.SetString(QStringLiteral("Limit"));
  data.VesselInfoDataSet.VesselName.SetString(QStringLiteral("CAPE PACIFIC GRAND NAVIGATOR OF THE SOUTHERN SEAS"));
  data.VesselInfoDataSet.VesselType.SetString(QStringLiteral("Chartered"));
  data.VesselInfoDataSet.VesselDWT.SetFloat(399999);
  data.VesselInfoDataSet.VesselDraft.SetFloat(23.45);
  data.VesselSpeedMode.SetString(QStringLiteral("Full"));
  data.VesselSpeedDataSet.Ballast.SetFloat(14.5);
  data.VesselSpeedDataSet.Laden.SetFloat(13.25);
  // Five of the consumption cells get the same wide figure; going through pointers to their common
  // type saves naming the setter for each.
  for (TtmrViewSet* cell : {&data.VesselFoConsDataSet.FoBallast, &data.VesselFoConsDataSet.FoLaden,
                            &data.VesselFoConsDataSet.LsfoIdle, &data.VesselDoConsDataSet.DoSea,
                            &data.VesselDoConsDataSet.LsdoWork})
    cell->SetFloat(123.45);
  data.VesselFoConsDataSet.FoType.SetString(QStringLiteral("IFO 380 CST"));
  data.VesselFoConsDataSet.LsfoType.SetString(QStringLiteral("VLSFO 0.5%"));
  data.VesselDoConsDataSet.DoType.SetString(QStringLiteral("MGO DMA"));
  data.VesselDoConsDataSet.LsdoType.SetString(QStringLiteral("LSMGO 0.1%"));
  data.AuthorDataSet.Department.SetString(QStringLiteral("Dry Bulk Chartering"));
  data.AuthorDataSet.Name.SetString(QStringLiteral("Alexandra Konstantin"));
  data.ApprovalInfoSet.Approval1.SetString(QStringLiteral("Operator"));
  data.ApprovalInfoSet.Approval2.SetString(QStringLiteral("Team Leader"));
  data.ApprovalInfoSet.Approval3.SetString(QStringLiteral("General Manager"));
  data.ApprovalInfoSet.Approval4.SetString(QStringLiteral("CEO"));
  // The two-digit number makes each cargo name unique, so the test can count the rows by exact
  // text: "Iron Ore Fines 01" to "Iron Ore Fines 20".
  for (int i = 1; i <= 20; ++i) {
    TtmrCargoViewItem cargo;
    cargo.Init();
    cargo.Account.SetString(QStringLiteral("Pacific Basin Ltd %1").arg(i, 2, 10, QChar(u'0')));
    cargo.CargoName.SetString(QStringLiteral("Iron Ore Fines %1").arg(i, 2, 10, QChar(u'0')));
    // Every cargo has the same two ports, so port names can't tell the cargo rows apart; the cargo
    // name does.
    cargo.LoadingPort.Data = PagesPort("PORT HEDLAND NELSON POINT TERMINAL").Port.Data;
    cargo.DischargingPort.Data = PagesPort("QINGDAO DONGJIAKOU ORE TERMINAL").Port.Data;
    cargo.Quantity.SetFloat(1999999.99);
    cargo.QuantityUnit.SetString(QStringLiteral("MT"));
    cargo.Freight.SetFloat(99999.99);
    cargo.Term.SetString(QStringLiteral("FIOST"));
    cargo.Revenue.SetFloat(99999999.99);
    cargo.AddComm.SetFloat(3.75);
    cargo.Brokerage.SetFloat(1.25);
    cargo.FreightTax.SetFloat(4.5);
    cargo.LinerTerm.SetFloat(9999999.99);
    data.AddCargoItem(cargo);
  }
  for (int i = 1; i <= 21; ++i) {
    // 39 characters with the number, short enough to stay whole when the fake table cuts names at
    // 49. They differ from the cargoes' ports, so counting them counts port rows only.
    const QByteArray name = QStringLiteral("PRINCE RUPERT RIDLEY ISLAND TERMINAL %1").arg(i, 2, 10, QChar(u'0')).toLatin1();
    TtmrPortViewItem port = PagesPort(name.constData());
    port.PortType.SetString(QStringLiteral("Discharging"));
    port.Distance.SetFloat(19999);
    port.DistanceInSeca.SetFloat(9999);
    port.WeatherFactor.SetFloat(15);
    port.Speed.SetFloat(14.5);
    port.SeaDay.SetFloat(999.99);
    port.SeaDayInSeca.SetFloat(99.99);
    port.LDRate.SetFloat(99999);
    port.PortIdleDay.SetFloat(99.5);
    port.PortWorkDay.SetFloat(99.5);
    // Alternates, so that both states are printed: ports with an even number use the shore crane.
    port.UseShoreCrane.SetBoolean(i % 2 == 0);
    port.Demurrage.SetFloat(9999999.99);
    port.Despatch.SetFloat(999999.99);
    port.PortCharge.SetFloat(9999999.99);
    port.ArrivalString = QStringLiteral("28 Sep 2026 23:59");
    port.DepartureString = QStringLiteral("30 Sep 2026 23:59");
    data.AddPortItem(port);
  }
  // The totals match the rows: 20 times 1,999,999.99 is 39,999,999.80 and 20 times 99,999,999.99
  // is 1,999,999,999.80. Among the ports, 21 times 19,999 is 419,979 and 21 times 9,999,999.99 is
  // 209,999,999.79. Nothing adds them up here, so a change to a row's figure or to a row count
  // needs the same change below.
  data.CargoDataSet.ResultOfQuantity.SetFloat(39999999.8);
  data.CargoDataSet.ResultOfRevenue.SetFloat(1999999999.8);
  data.CargoDataSet.ResultOfAddComm.SetFloat(3.75);
  // One long line with durations, time zone and both dates; the page check fails if its cell
  // doesn't hold it whole.
  data.PortDataSet.Summary.SetString(
      QStringLiteral("Total Duration : 1234.56 Days (Ballast: 456.78, Laden: 678.90, Seca: 12.34, Port: 99.99) / "
                     "(UTC+09:00 Seoul) 01 Jan 2026 05:00 ~ 30 Sep 2026 23:59"));
  data.PortDataSet.ResultOfDistance.SetFloat(419979);
  data.PortDataSet.ResultOfPortCharge.SetFloat(209999999.79);
  data.PortDataSet.ResultOfArrival.SetString(QStringLiteral("01 Jan 2026 05:00"));
  data.PortDataSet.ResultOfDeparture.SetString(QStringLiteral("30 Sep 2026 23:59"));
  data.BunkerExpenseDataSet.FoExpense.Total.SetFloat(99999999.99);
  data.BunkerExpenseDataSet.FoConsumption.Total.SetFloat(999999.99);
  data.BunkerExpenseDataSet.FoUnitPrice.UnitPrice.SetFloat(9999.99);
  data.OperationExpenseDataSet.BunkerExpense.SetFloat(399999999.99);
  data.OperationExpenseDataSet.RoutingService.SetFloat(99999999.99);
  data.ResultDataSet.TotalRevenue.SetFloat(1999999999.8);
  // Negative, because the minus sign makes the figure one character wider still.
  data.ResultDataSet.ProfitLoss.SetFloat(-1999999999.8);
  data.ResultDataSet.HireAddComm.SetFloat(3.75);
  for (int i = 1; i <= 14; ++i) {
    TtmrOtherExpenseViewItem item;
    item.Init();
    item.Item.SetString(QStringLiteral("Hold Cleaning No.%1").arg(i, 2, 10, QChar(u'0')));
    item.Cost.SetFloat(9999999.99);
    data.AddOtherItem(item);
  }
  return data;
}

TEST_F(SheetReportPagesTest, SampleSheetPrintsEverySectionInBothLayouts) {
  const TtmrPrintPreviewData data = SampleData();
  // The footers below are looked up as "Test - n", so another voyage name would fail on each page;
  // stop here instead.
  ASSERT_EQ(data.SheetDataSet.VoyageName.GetString(), "Test");
  for (TtmePrintViewMode mode : kPagesModes) {
    SCOPED_TRACE(PagesModeName(mode).toStdString());
    const std::vector<TtmReportPage> pages = Pages(data, mode);
    ASSERT_FALSE(pages.empty());
    for (const TtmReportPage& page : pages) EXPECT_EQ(page.IsLandscape(), mode == TtmePrintViewMode::tmePmLandscape);
    const QStringList pdf = PdfPages(pages, QStringLiteral("sample_") + PagesModeName(mode));
    ASSERT_EQ(pdf.size(), int(pages.size()));
    const QString all = pdf.join(u'\n');
    // The amount shows both the thousands separators and the two decimals of a new workbook.
    // "MavrelJ" is the sample's vessel.
    QStringList expected = {"Voyage Estimation Report", "Vessel Particular", "Cargo", "Operation Expense",
                            "Bunker Expense", "Results", "Others Breakdown", "PROFIT", "MavrelJ", "1,446,870.00"};
    if (mode == TtmePrintViewMode::tmePmPortrait) expected << "Port Rotation 1" << "Port Rotation 2";
    else expected << "Port Rotation";
    for (const QString& text : expected) EXPECT_TRUE(all.contains(text)) << text.toStdString();
    // "Port Rotation" is also found inside "Port Rotation 1", so landscape needs this second check
    // that the grid was not split.
    EXPECT_EQ(all.contains("Port Rotation 1"), mode == TtmePrintViewMode::tmePmPortrait);
    // Every page carries the footer with its own number; the first is "Test - 1".
    EXPECT_TRUE(pdf.first().contains("Test - 1"));
    for (int i = 0; i < pdf.size(); ++i) {
      EXPECT_TRUE(pdf[i].contains(QStringLiteral("Test - %1").arg(i + 1))) << "page " << i + 1;
      // Looks for the year alone, so the test doesn't depend on how the date is written.
      EXPECT_TRUE(pdf[i].contains("2026")) << "page " << i + 1;
    }
    tmprinttest::ExpectCleanReportPages(pages, kPagesMargin, QStringLiteral("report_sample_") + PagesModeName(mode));
  }
}

TEST_F(SheetReportPagesTest, SampleRowsAreBandedEverySecondRow) {
  const std::vector<TtmReportPage> pages = Pages(SampleData(), TtmePrintViewMode::tmePmLandscape);
  ASSERT_FALSE(pages.empty());
  const TtmReportPage& page = pages.front();
  const std::vector<TtmrReportItem> account = tmprinttest::ReportTexts(page, "Account");
  // The heading is the anchor from which the rows are measured, so it must be there exactly once.
  ASSERT_EQ(account.size(), 1u);
  // Three rows give a plain one, a banded one and a plain one again, enough to see the pattern
  // repeat. The count comes from the tables that Pages has just filled.
  ASSERT_GE(tables_.MemCargo.RecordCount(), 3);
  // The first cell of cargo row i lies i rows below the heading's bottom.
  for (int row = 0; row < tables_.MemCargo.RecordCount(); ++row) {
    // Counts on the cargo rows following the heading on this first page without a gap. Row 0
    // starts at the heading's bottom and has no band, row 1 starts one row height lower and has
    // one, row 2 has none.
    const double top = account.front().Rect.bottom() + row * kReportRowHeight;
    int bands = 0;
    int silver = 0;
    for (const TtmrReportItem& item : page.Items()) {
      if (item.Kind != TtmeReportItemKind::Fill || std::abs(item.Rect.top() - top) > 0.01) continue;
      // Keeps to the first column, so a band made of one fill per cell still counts once per row.
      if (std::abs(item.Rect.left() - account.front().Rect.left()) > 0.01) continue;
      // The expected band colour is written out by value, so another shade fails the test.
      // Comparisons add 0 or 1 to the counts.
      bands += item.Colour == QColor(212, 212, 212);
      silver += item.Colour == kReportSilver;
    }
    EXPECT_EQ(bands, row % 2) << "row " << row + 1;
    EXPECT_EQ(silver, 0) << "row " << row + 1;
  }
}

TEST_F(SheetReportPagesTest, SheetWithoutCargoOrPortsPrintsHeadingsEmptyTotalsAndSummary) {
  // No cargo, port or expense rows at all; only the decimals and the name for the footer are set.
  TtmrPrintPreviewData data;
  data.DecimalPlace = 2;
  data.SheetDataSet.VoyageName.SetString(QStringLiteral("Empty"));
  for (TtmePrintViewMode mode : kPagesModes) {
    SCOPED_TRACE(PagesModeName(mode).toStdString());
    const std::vector<TtmReportPage> pages = Pages(data, mode);
    ASSERT_EQ(pages.size(), 1u);
    const QStringList pdf = PdfPages(pages, QStringLiteral("empty_") + PagesModeName(mode));
    ASSERT_EQ(pdf.size(), 1);
    // One list serves both layouts: portrait's "Port Rotation 1" contains "Port Rotation" as well.
    for (const char* text : {"Voyage Estimation Report", "Cargo", "Account", "Port Rotation", "Port Charge",
                             "Operation Expense", "Bunker Expense", "Total Bunker Expense", "Results",
                             "Daily C/Base", "Others Breakdown", "PROFIT", "Empty - 1"})
      EXPECT_TRUE(pdf.first().contains(text)) << text;
    // Right under the cargo heading: the totals line's seven framed cells, empty.
    const TtmReportPage& page = pages.front();
    const std::vector<TtmrReportItem> account = tmprinttest::ReportTexts(page, "Account");
    ASSERT_EQ(account.size(), 1u);
    // With no rows between them, the totals line starts exactly where the heading ends.
    const double totals = account.front().Rect.bottom();
    int frames = 0;
    for (const TtmrReportItem& item : page.Items()) {
      if (std::abs(item.Rect.top() - totals) > 0.01) continue;
      // An empty sheet must leave the totals blank and not print zeros.
      EXPECT_NE(item.Kind, TtmeReportItemKind::Text) << item.Text.toStdString();
      frames += item.Kind == TtmeReportItemKind::Frame;
    }
    // The same seven cells in both layouts, fewer than the twelve headings of the landscape cargo
    // grid, so don't expect one frame per column.
    EXPECT_EQ(frames, 7);
    tmprinttest::ExpectCleanReportPages(pages, kPagesMargin, QStringLiteral("report_empty_") + PagesModeName(mode));
  }
}

TEST_F(SheetReportPagesTest, SecondSheetStartsOnItsOwnPageWithItsOwnNumbers) {
  const TtmrPrintPreviewData first = SampleData();
  // A copy that differs in voyage and vessel name only, so these two tell which sheet a page
  // belongs to.
  TtmrPrintPreviewData second = first;
  second.SheetDataSet.VoyageName.SetString(QStringLiteral("Second"));
  second.VesselInfoDataSet.VesselName.SetString(QStringLiteral("ORION"));
  for (TtmePrintViewMode mode : kPagesModes) {
    SCOPED_TRACE(PagesModeName(mode).toStdString());
    std::vector<TtmReportPage> run = Pages(first, mode);
    // Taken before the second sheet is added. It is the first sheet's last page number and,
    // counted from 0, the index of the second sheet's first page: with two pages, pdf[1] closes
    // the first sheet and pdf[2] opens the second.
    const int firstCount = int(run.size());
    // The pages are moved out of a temporary that the loop keeps alive. Filling the tables for the
    // second sheet must not change the pages already in the run.
    for (TtmReportPage& page : Pages(second, mode)) run.push_back(std::move(page));
    ASSERT_GT(int(run.size()), firstCount);
    const QStringList pdf = PdfPages(run, QStringLiteral("two_") + PagesModeName(mode));
    ASSERT_EQ(pdf.size(), int(run.size()));
    EXPECT_TRUE(pdf[firstCount - 1].contains(QStringLiteral("Test - %1").arg(firstCount)));
    const QString opening = pdf[firstCount];
    EXPECT_TRUE(opening.contains("Voyage Estimation Report"));
    EXPECT_TRUE(opening.contains("ORION"));
    // The numbers start again at 1 for each sheet and don't run on through the PDF.
    EXPECT_TRUE(opening.contains("Second - 1"));
    // The first sheet's vessel must not be left over in the refilled tables.
    EXPECT_FALSE(opening.contains("MavrelJ"));
  }
}

TEST_F(SheetReportPagesTest, SheetAtItsLimitsBreaksPagesBetweenRowsOnly) {
  const TtmrPrintPreviewData data = PagesLimitData();
  for (TtmePrintViewMode mode : kPagesModes) {
    const bool portrait = mode == TtmePrintViewMode::tmePmPortrait;
    SCOPED_TRACE(PagesModeName(mode).toStdString());
    const std::vector<TtmReportPage> pages = Pages(data, mode);
    // With a single page there would be no break to test.
    ASSERT_GT(pages.size(), 1u);
    // Every row once in each grid it belongs to: none lost or doubled at a break.
    QStringList texts;
    for (const TtmReportPage& page : pages) texts << page.Texts();
    // The list is searched for exact texts, so the space at the end matters: the fake table shows
    // "... 01 [ZZ]", and cutting the country off leaves the space. Portrait lists each port in two
    // grids, landscape in one.
    for (int i = 1; i <= 21; ++i)
      EXPECT_EQ(texts.count(QStringLiteral("PRINCE RUPERT RIDLEY ISLAND TERMINAL %1 ").arg(i, 2, 10, QChar(u'0'))),
                portrait ? 2 : 1)
          << "port " << i;
    for (int i = 1; i <= 20; ++i)
      EXPECT_EQ(texts.count(QStringLiteral("Iron Ore Fines %1").arg(i, 2, 10, QChar(u'0'))), 1) << "cargo " << i;
    // The sections in the layout's order, one after the other across the pages.
    const QStringList order = portrait ? QStringList{"Vessel Particular", "Cargo", "Port Rotation 1",
                                                     "Port Rotation 2", "Operation Expense", "Others Breakdown"}
                                       : QStringList{"Vessel Particular", "Cargo", "Port Rotation", "Bunker Expense"};
    // Starts at -1, the same value a caption that isn't found keeps, so a missing section fails
    // the comparison as surely as one out of order.
    double last = -1;
    for (const QString& caption : order) {
      double at = -1;
      // Turns page and height into one number. An A4 page is less than 1000 mm high, so the page
      // decides first: 250 mm down the first page gives 250, 10 mm down the second gives 1010. The
      // search ends with the first page that has the caption.
      for (std::size_t p = 0; p < pages.size() && at < 0; ++p)
        for (const TtmrReportItem& item : tmprinttest::ReportTexts(pages[p], caption)) at = p * 1000 + item.Rect.top();
      EXPECT_GT(at, last) << caption.toStdString();
      last = at;
    }
    // The title block only on the first page; the footer on every one.
    EXPECT_EQ(tmprinttest::ReportTexts(pages.front(), "Voyage Estimation Report").size(), 1u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
      if (p > 0) {
        EXPECT_TRUE(tmprinttest::ReportTexts(pages[p], "Voyage Estimation Report").empty());
      }
      // An exact match, found once per page, so neither a missing nor a doubled footer gets
      // through.
      EXPECT_EQ(tmprinttest::ReportTexts(pages[p], QStringLiteral("Limit - %1").arg(p + 1)).size(), 1u) << p;
    }
    tmprinttest::ExpectCleanReportPages(pages, kPagesMargin, QStringLiteral("report_limit_") + PagesModeName(mode));
  }
}

TEST_F(SheetReportPagesTest, GridColumnsKeepTheLayoutsOrder) {
  struct Order {
    TtmePrintViewMode Mode;
    QString First;  // the first heading of the grid, the one with the lowest top among equals
    QStringList Headings;
  };
  // Each anchor heading occurs once in its layout, which the test relies on to find the right
  // line. Portrait splits the ports over two grids that both begin with type, name and distance,
  // so "W.F (%)" picks the first and "L/D Rate" the second. The spacing inside the headings is
  // compared too.
  const Order orders[] = {
      {TtmePrintViewMode::tmePmLandscape, "Port Name",
       {"Type", "Port Name", "Distance / (S)ECA", "W.F (%)", "Speed", "Sea / (S)ECA", "L/D Rate", "Idle", "Work",
        "S.Crn", "Dem", "Des", "Port Charge", "Arrival Time", "Departure Time"}},
      {TtmePrintViewMode::tmePmLandscape, "Cargo Name",
       {"Account", "Cargo Name", "Loading Port", "Discharging Port", "Quantity", "Freight", "Term", "Revenue",
        "Add Comm", "Brokerage", "Frt Tax", "Liner Terms"}},
      {TtmePrintViewMode::tmePmPortrait, "W.F (%)",
       {"Type", "Port name", "Distance", "/ (S)ECA", "W.F (%)", "Speed", "Sea  /  (S)ECA", "Arrival Time",
        "Departure Time"}},
      {TtmePrintViewMode::tmePmPortrait, "L/D Rate",
       {"Type", "Port name", "Distance", "/ (S)ECA", "L/D Rate", "Idle", "Work", "S.Crn", "Dem", "Des",
        "Port Charge"}},
  };
  // Empty data will do, since the headings are printed without rows, and they then stand on the
  // first page in both layouts.
  TtmrPrintPreviewData data;
  for (const Order& order : orders) {
    SCOPED_TRACE(order.First.toStdString());
    const std::vector<TtmReportPage> pages = Pages(data, order.Mode);
    const std::vector<TtmrReportItem> anchor = tmprinttest::ReportTexts(pages.front(), order.First);
    ASSERT_EQ(anchor.size(), 1u);
    std::vector<TtmrReportItem> line;
    // Texts with the same top as the anchor make up its heading line; the 0.01 mm only absorbs
    // rounding.
    for (const TtmrReportItem& item : pages.front().Items())
      if (item.Kind == TtmeReportItemKind::Text && std::abs(item.Rect.top() - anchor.front().Rect.top()) < 0.01)
        line.push_back(item);
    // Ordered by position, so the test compares what is read from left to right, whatever order
    // the cells were recorded in.
    std::sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.Rect.left() < b.Rect.left(); });
    QStringList shown;
    for (const TtmrReportItem& item : line) shown << item.Text;
    EXPECT_EQ(shown, order.Headings);
  }
}

}  // namespace
