// Every figure of a printed sheet whole inside its cell: the sheet print's PDF
// in portrait and landscape (the pages the print preview shows and the printer
// gets are drawn by the same code) and the multi-sheet print's report pages in
// both layouts, each filled with figures as long as an ordinary voyage has
// them in every figure column, and the cases a review found cut: a cargo of
// 52,000 MT at 41.25 (revenue 2,145,000.000), port charges of 55,000 and 62,000
// (117,000.000 in all), a despatch of 15,555.000, 123,456.000 MT, revenue
// totals in the millions and an A.Comm of 13,333.000 %.
//
// The PDF is read back with pdftotext's word boxes: a word's box is where its
// glyphs stand by the font's widths, whatever a clip hides, so a figure cut at
// its cell's edge shows as a box reaching out of the cell.
#include "print/report/tmReportPage.h"
#include "print/report/tmSheetReport.h"
#include "print/report/tmSheetReportTables.h"
#include "print/template/tmSheetPrintView.h"
#include "print/tmSpreadSheetPages.h"
#include "report/tmSheetPrintDataLoader.h"
#include "tmPrintTestSupport.h"
#include "tmTestSupport.h"

#include "common/runtime/tmError.h"

#include <gtest/gtest.h>

#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <map>
#include <set>

// A namespace of its own: the tests are built in unity batches.
namespace tmprintedfigures {
namespace {

const QString kPortraitTemplate = QStringLiteral(TM_SOURCE_DIR "/data/print/template_Sheet_Portrait.json");
const QString kLandscapeTemplate = QStringLiteral(TM_SOURCE_DIR "/data/print/template_Sheet_Landscape.json");
const QDate kPrepared(2026, 3, 14);

// The longest figure of an ordinary voyage, and one far beyond it (a figure
// that fits no cell at the print's size, nor at half of it).
constexpr double kOrdinary = 9999999.999;
constexpr double kBeyond = 999999999999.999;

// A figure as the prints write it (the tests' English number format).
const QRegularExpression kFigure(QStringLiteral("^-?\\d{1,3}(,\\d{3})*(\\.\\d+)?%?$"));

// How far a word's box may reach past its cell: less than a tenth of a digit.
constexpr double kTolerance = 0.3;  // points

// Each layout with the ordinary voyage's figures and with figures beyond.
struct TPrintCase {
  double Long;
  TtmePrintViewMode Mode;
  QString Name;
};
const TPrintCase kCases[] = {
    {kOrdinary, TtmePrintViewMode::tmePmPortrait, QStringLiteral("portrait")},
    {kOrdinary, TtmePrintViewMode::tmePmLandscape, QStringLiteral("landscape")},
    {kBeyond, TtmePrintViewMode::tmePmPortrait, QStringLiteral("portrait_beyond")},
    {kBeyond, TtmePrintViewMode::tmePmLandscape, QStringLiteral("landscape_beyond")},
};

// The review's figures, each on the sheet whatever the other figures are.
const char* const kReviewFigures[] = {"52,000.000", "2,145,000.000", "123,456.000", "5,570,952.000",
                                      "117,000.000", "15,555.000",    "55,000.000",  "62,000.000",
                                      "20,000.000",  "21,016.667"};

TtmrPortViewItem Port(const char* AName, const char* AType) {
  TtmrPortViewItem item;
  item.Init(0);
  _PTD_PORT port{};
  std::strncpy(port.Name, AName, sizeof port.Name - 1);
  port.NameType = 'P';
  item.Port.Data.Assign(port, true);
  item.PortType.SetString(QString::fromLatin1(AType));
  return item;
}

// A sheet of three cargoes, three ports and twelve other expenses, three
// decimals. The review's cases stand in the first cargo and the first two
// ports; every other figure is ALong (the ordinary voyage's longest, or one
// beyond), so that every figure column of both templates holds a long figure.
TtmrPrintPreviewData LongFigures(double ALong) {
  TtmrPrintPreviewData data;
  data.DecimalPlace = 3;
  data.SheetDataSet.VoyageName.SetString(QStringLiteral("Long figures"));
  data.AuthorDataSet.Department.SetString(QStringLiteral("Chartering"));
  data.AuthorDataSet.Name.SetString(QStringLiteral("Charterer"));
  data.VesselInfoDataSet.VesselName.SetString(QStringLiteral("PACIFIC VOYAGER"));
  data.VesselInfoDataSet.VesselType.SetString(QStringLiteral("Bulk"));
  data.VesselInfoDataSet.VesselDWT.SetFloat(ALong);
  data.VesselInfoDataSet.VesselDraft.SetFloat(ALong);
  data.VesselSpeedMode.SetString(QStringLiteral("Full"));
  data.VesselSpeedDataSet.Ballast.SetFloat(ALong);
  data.VesselSpeedDataSet.Laden.SetFloat(ALong);
  TtmrVesselFoConsViewSet& fo = data.VesselFoConsDataSet;
  TtmrVesselDoConsViewSet& dos = data.VesselDoConsDataSet;
  for (TtmrViewSet* cell : {&fo.FoBallast, &fo.FoLaden, &fo.FoIdle, &fo.FoWork, &fo.LsfoBallast, &fo.LsfoLaden,
                            &fo.LsfoIdle, &fo.LsfoWork, &dos.DoSea, &dos.DoIdle, &dos.DoWork, &dos.LsdoSea,
                            &dos.LsdoIdle, &dos.LsdoWork})
    cell->SetFloat(ALong);
  fo.FoType.SetString(QStringLiteral("IFO 380"));
  fo.LsfoType.SetString(QStringLiteral("VLSFO"));
  dos.DoType.SetString(QStringLiteral("MGO"));
  dos.LsdoType.SetString(QStringLiteral("LSMGO"));

  // Shanghai to New Orleans, 52,000 MT at 41.25: 2,145,000.000.
  TtmrCargoViewItem first;
  first.Init();
  first.Account.SetString(QStringLiteral("Pacific Basin Shipping"));
  first.CargoName.SetString(QStringLiteral("Soybeans"));
  first.LoadingPort.Data = Port("SHANGHAI", "Loading").Port.Data;
  first.DischargingPort.Data = Port("NEW ORLEANS", "Discharging").Port.Data;
  first.Quantity.SetFloat(52000);
  first.QuantityUnit.SetString(QStringLiteral("MT"));
  first.Freight.SetFloat(41.25);
  first.Term.SetString(QStringLiteral("FIOST"));
  first.Revenue.SetFloat(2145000);
  first.AddComm.SetFloat(13333);
  first.Brokerage.SetFloat(13333);
  first.FreightTax.SetFloat(13333);
  first.LinerTerm.SetFloat(123456);
  // Every figure the ordinary voyage's longest.
  TtmrCargoViewItem second = first;
  second.Account.SetString(QStringLiteral("Atlantic Grain"));
  for (TtmrViewSet* cell : {&second.Quantity, &second.Freight, &second.Revenue, &second.AddComm, &second.Brokerage,
                            &second.FreightTax, &second.LinerTerm})
    cell->SetFloat(ALong);
  // 123,456 MT at 45.125: 5,570,952.000.
  TtmrCargoViewItem third = first;
  third.Account.SetString(QStringLiteral("Cargill"));
  third.Quantity.SetFloat(123456);
  third.Freight.SetFloat(45.125);
  third.Revenue.SetFloat(5570952);
  third.AddComm.SetFloat(3.75);
  for (const TtmrCargoViewItem& cargo : {first, second, third}) data.AddCargoItem(cargo);
  // 52,000 + ALong + 123,456 MT; 2,145,000 + ALong + 5,570,952.
  TtmrCargoResultViewSet& cargoes = data.CargoDataSet;
  cargoes.ResultOfQuantity.SetFloat(175456 + ALong);
  cargoes.ResultOfRevenue.SetFloat(7715952 + ALong);
  for (TtmViewData* cell : {&cargoes.ResultOfFreight, &cargoes.ResultOfAddComm, &cargoes.ResultOfBrokerage,
                            &cargoes.ResultOfFreightTax, &cargoes.ResultOfLinerTerm})
    cell->SetFloat(ALong);

  // Port charges 55,000 and 62,000 (117,000.000 in all), a demurrage of
  // 21,016.667 and a despatch of 15,555.000 at L/D rates of 20,000.
  TtmrPortViewItem shanghai = Port("SHANGHAI", "Loading");
  shanghai.PortCharge.SetFloat(55000);
  shanghai.LDRate.SetFloat(20000);
  shanghai.Demurrage.SetFloat(21016.667);
  shanghai.Despatch.SetFloat(15555);
  shanghai.ArrivalString = QStringLiteral("01 Mar 2026 08:00");
  shanghai.DepartureString = QStringLiteral("04 Mar 2026 16:00");
  TtmrPortViewItem orleans = Port("NEW ORLEANS", "Discharging");
  orleans.PortCharge.SetFloat(62000);
  orleans.LDRate.SetFloat(20000);
  TtmrPortViewItem rotterdam = Port("ROTTERDAM", "Discharging");
  for (TtmrViewSet* cell : {&rotterdam.Distance, &rotterdam.DistanceInSeca, &rotterdam.WeatherFactor, &rotterdam.Speed,
                            &rotterdam.SeaDay, &rotterdam.SeaDayInSeca, &rotterdam.LDRate, &rotterdam.PortIdleDay,
                            &rotterdam.PortWorkDay, &rotterdam.Demurrage, &rotterdam.Despatch})
    cell->SetFloat(ALong);
  rotterdam.UseShoreCrane.SetBoolean(true);
  for (const TtmrPortViewItem& port : {shanghai, orleans, rotterdam}) data.AddPortItem(port);
  TtmrPortResultViewSet& ports = data.PortDataSet;
  ports.Summary.SetString(QStringLiteral("Total Duration : 12.5 Days"));
  ports.ResultOfPortCharge.SetFloat(117000);
  ports.ResultOfDespatch.SetFloat(15555);
  ports.ResultOfDemurrage.SetFloat(ALong);
  for (TtmViewData* cell : {&ports.ResultOfDistance, &ports.ResultOfDistanceInSeca, &ports.ResultOfSeaDay,
                            &ports.ResultOfSeaDayInSeca, &ports.ResultOfPortIdleDay, &ports.ResultOfPortWorkDay})
    cell->SetFloat(ALong);
  ports.ResultOfArrival.SetString(QStringLiteral("01 Mar 2026 08:00"));
  ports.ResultOfDeparture.SetString(QStringLiteral("30 Mar 2026 16:00"));

  TtmrBunkerExpenseViewSet& bunker = data.BunkerExpenseDataSet;
  for (TtmrViewSet* cell :
       {&bunker.FoUnitPrice.UnitPrice, &bunker.LsfoUnitPrice.UnitPrice, &bunker.DoUnitPrice.UnitPrice,
        &bunker.LsdoUnitPrice.UnitPrice, &bunker.FoConsumption.Total, &bunker.LsfoConsumption.Total,
        &bunker.DoConsumption.Total, &bunker.LsdoConsumption.Total, &bunker.FoExpense.Total, &bunker.LsfoExpense.Total,
        &bunker.DoExpense.Total, &bunker.LsdoExpense.Total})
    cell->SetFloat(ALong);
  TtmrOperationExpenseViewSet& expense = data.OperationExpenseDataSet;
  expense.PortCharge.SetFloat(117000);
  for (TtmrViewSet* cell : {&expense.BunkerExpense, &expense.DemDes, &expense.AddComm, &expense.Brokerage,
                            &expense.FreightTax, &expense.LinerTerms, &expense.CEV, &expense.ILOHC,
                            &expense.BallastBonus, &expense.RoutingService, &expense.Others})
    cell->SetFloat(ALong);
  TtmrResultViewSet& result = data.ResultDataSet;
  for (TtmrViewSet* cell : {&result.HireDay, &result.HireAddComm, &result.TotalRevenue, &result.OperationExpense,
                            &result.OperationProfit, &result.TotalHire, &result.TotalExpense, &result.DailyRevenue,
                            &result.DailyExpense, &result.DailyProfitLoss, &result.Cbase})
    cell->SetFloat(ALong);
  result.ProfitLoss.SetFloat(-ALong);
  for (int i = 1; i <= 12; ++i) {
    TtmrOtherExpenseViewItem item;
    item.Init();
    item.Item.SetString(QStringLiteral("Hold cleaning %1").arg(i));
    item.Cost.SetFloat(ALong);
    data.AddOtherItem(item);
  }
  return data;
}

// The word on the page that shows AText nearest to the cell: on the cell's
// line, the nearest across.
const tmprinttest::TtmrPdfWord* WordOf(const QList<tmprinttest::TtmrPdfWord>& AWords, const QString& AText,
                                       const QRectF& ACell) {
  const tmprinttest::TtmrPdfWord* best = nullptr;
  for (const tmprinttest::TtmrPdfWord& word : AWords) {
    if (word.Text != AText) continue;
    const double middle = word.Box.center().y();
    if (middle < ACell.top() - 1 || middle > ACell.bottom() + 1) continue;
    if (!best || std::abs(word.Box.center().x() - ACell.center().x()) <
                     std::abs(best->Box.center().x() - ACell.center().x()))
      best = &word;
  }
  return best;
}

std::string Describe(const QRectF& ARect) {
  return QStringLiteral("%1..%2 x %3..%4 pt")
      .arg(ARect.left(), 0, 'f', 1)
      .arg(ARect.right(), 0, 'f', 1)
      .arg(ARect.top(), 0, 'f', 1)
      .arg(ARect.bottom(), 0, 'f', 1)
      .toStdString();
}

// Whether the figure shows whole inside its cell on the PDF's page: its word
// is found on the cell's line and its box lies across inside the cell.
// Answers False, with a failure naming the figure, when it does not.
bool ExpectWhole(const QList<tmprinttest::TtmrPdfWord>& AWords, const QString& AFigure, const QRectF& ACell,
                 const std::string& AWhere) {
  const tmprinttest::TtmrPdfWord* word = WordOf(AWords, AFigure, ACell);
  if (!word) {
    ADD_FAILURE() << AWhere << ": \"" << AFigure.toStdString() << "\" is not a word of its line (cell "
                  << Describe(ACell) << ")";
    return false;
  }
  const bool whole = word->Box.left() >= ACell.left() - kTolerance && word->Box.right() <= ACell.right() + kTolerance;
  EXPECT_TRUE(whole) << AWhere << ": \"" << AFigure.toStdString() << "\" stands at " << Describe(word->Box)
                     << ", out of its cell " << Describe(ACell);
  return whole;
}

std::string CellName(int ARow, int ACol) {
  return (QString(QChar(u'A' + ACol % 26)).prepend(ACol >= 26 ? QString(QChar(u'A' + ACol / 26 - 1)) : QString()) +
          QString::number(ARow + 1))
      .toStdString();
}

class PrintedFiguresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalError.Clear();
    view.Frame().PortraitTemplate().SetTemplatePath(kPortraitTemplate);
    view.Frame().LandscapeTemplate().SetTemplatePath(kLandscapeTemplate);
    view.SetPTD(&ports);
  }
  void TearDown() override { GlobalError.Clear(); }

  // The data into the sheet print's view, as the print form loads a sheet.
  void Load(const TtmrPrintPreviewData& AData, TtmePrintViewMode AMode) {
    view.Clear();
    view.DecimalPlace = AData.DecimalPlace;
    view.ApprovalInfoSet = AData.ApprovalInfoSet;
    view.SheetDataSet = AData.SheetDataSet;
    view.AuthorDataSet = AData.AuthorDataSet;
    view.VesselSpeedMode = AData.VesselSpeedMode;
    view.VesselInfoDataSet = AData.VesselInfoDataSet;
    view.VesselSpeedDataSet = AData.VesselSpeedDataSet;
    view.VesselFoConsDataSet = AData.VesselFoConsDataSet;
    view.VesselDoConsDataSet = AData.VesselDoConsDataSet;
    view.CargoDataSet = AData.CargoDataSet;
    view.PortDataSet = AData.PortDataSet;
    view.OperationExpenseDataSet = AData.OperationExpenseDataSet;
    view.BunkerExpenseDataSet = AData.BunkerExpenseDataSet;
    view.ResultDataSet = AData.ResultDataSet;
    for (const auto& item : AData.CargoItems) view.AddCargoItem(item);
    for (const auto& item : AData.PortItems) view.AddPortItem(item);
    for (const auto& item : AData.OtherItems) view.AddOtherItem(item);
    view.PrintOption().PrintMode = AMode;
  }

  tmtest::ScopedHome home;
  tmprinttest::TPrintPortTable ports;
  TtmSheetPrintView view;
  QTemporaryDir dir;
};

TEST_F(PrintedFiguresTest, TheSheetPdfShowsEveryFigureWholeInsideItsCell) {
  for (const TPrintCase& c : kCases) {
    SCOPED_TRACE(c.Name.toStdString());
    Load(LongFigures(c.Long), c.Mode);
    const QString path = dir.filePath(QStringLiteral("sheet_") + c.Name + QStringLiteral(".pdf"));
    ASSERT_TRUE(view.ExportToPDF(path)) << GlobalError.GetMessage().toStdString();
    const TtmSpreadSheetDocument& document = view.Frame().SpreadSheet().SheetTable();
    const TtmSpreadSheetPages pages(document);
    const QList<QList<tmprinttest::TtmrPdfWord>> words = tmprinttest::PdfWords(path);
    ASSERT_EQ(words.size(), pages.PageCount());

    int checked = 0;
    std::set<QString> seen;
    // The longest figure of a value (separators or decimals in it) in each
    // column, to see that every figure column got a long one.
    std::map<int, int> longest;
    for (const auto& [position, cell] : document.Cells()) {
      const auto [row, col] = position;
      const QString figure = cell.Text.trimmed();
      if (!kFigure.match(figure).hasMatch()) continue;
      int page = 0;
      QRectF place;
      if (!pages.CellPlace(row, col, page, place)) continue;  // hidden
      const TtmrCellArea* merge = document.MergeAt(row, col);
      if (merge && (merge->Top != row || merge->Left != col)) continue;
      ++checked;
      seen.insert(figure);
      ExpectWhole(words[page], figure, place, CellName(row, col));
      if (figure.contains(u',') || figure.contains(u'.')) longest[col] = std::max(longest[col], int(figure.size()));
    }
    // Three cargoes, three ports, the totals, expenses and results: well over
    // a hundred figures on the page.
    EXPECT_GT(checked, 100);
    for (const char* review : kReviewFigures) EXPECT_EQ(seen.count(QString::fromLatin1(review)), 1u) << review;
    EXPECT_EQ(seen.count(QStringLiteral("13,333.000%")), 1u);
    for (const auto& [col, length] : longest)
      EXPECT_GE(length, 9) << "column " << CellName(0, col).substr(0, 1) << " holds no long figure";
  }
}

TEST_F(PrintedFiguresTest, TheMultiSheetPrintShowsEveryFigureWholeInsideItsCell) {
  TtmSheetReportTables tables;
  for (const TPrintCase& c : kCases) {
    SCOPED_TRACE(c.Name.toStdString());
    tables.FillTables(LongFigures(c.Long), c.Mode, &ports);
    const std::vector<TtmReportPage> pages = TtmSheetReport::Prepare(tables, c.Mode, kPrepared);
    const QString path = dir.filePath(QStringLiteral("report_") + c.Name + QStringLiteral(".pdf"));
    {
      QPdfWriter writer(path);
      ASSERT_TRUE(TtmReportPage::Print(writer, pages));
    }
    const QList<QList<tmprinttest::TtmrPdfWord>> words = tmprinttest::PdfWords(path);
    ASSERT_EQ(words.size(), int(pages.size()));
    int checked = 0;
    std::set<QString> shown;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      for (const TtmrReportItem& item : pages[p].Items()) {
        const QString figure = item.Text.trimmed();
        if (item.Kind != TtmeReportItemKind::Text || !kFigure.match(figure).hasMatch()) continue;
        ++checked;
        shown.insert(figure);
        // The cell in points.
        const QRectF cell(item.Rect.topLeft() * 72 / 25.4, item.Rect.size() * 72 / 25.4);
        ExpectWhole(words[p], figure, cell, QStringLiteral("page %1").arg(p + 1).toStdString());
      }
    }
    EXPECT_GT(checked, 100);
    for (const char* review : kReviewFigures) EXPECT_EQ(shown.count(QString::fromLatin1(review)), 1u) << review;
  }
}

}  // namespace
}  // namespace tmprintedfigures
