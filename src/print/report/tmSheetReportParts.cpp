/*
 * Draws the pieces a sheet's pages are built of and assembles them into finished pages. SheetPages
 * holds the frame: it makes a canvas, draws the title block, runs the layout's body and closes the
 * pages with the footer. Title works from the canvas cursor and moves it past itself. The summary
 * blocks instead draw at a position given by the caller, leave the cursor alone and return the
 * height they took, so a layout can set them side by side and advance once. The caption functions
 * for tables return closures that are run later, when the table is drawn.
 */
#include "print/report/tmSheetReportParts.h"

#include <QLocale>

#include <algorithm>

namespace {

// Heights in millimetres. An approval box is 5 + 13 = 18 mm high in all, which Title weighs
// against the height of the author lines.
constexpr double kPartsTitleHeight = 8.5;
constexpr double kPartsAuthorLine = 5;
constexpr double kPartsApprovalHead = 5;
constexpr double kPartsApprovalSpace = 13;  // room for a signature
constexpr double kPartsProfitHeight = 9;
const TtmrReportFont kPartsTitleFont{16, true};
const TtmrReportFont kPartsLabelFont{8};
const TtmrReportFont kPartsValueFont{8, true};
const QColor kPartsTitleRule(128, 128, 128);

// A label and its value in bold, the label ALabelWidth wide.
void PartsAuthorLine(TtmReportCanvas& ACanvas, double ALeft, double ATop, double ALabelWidth, double AWidth,
                     const QString& ALabel, const QString& AValue) {
  // AWidth covers label and value together, so the value gets AWidth - ALabelWidth.
  const int flags = Qt::AlignLeft | Qt::AlignVCenter;
  ACanvas.Text(QRectF(ALeft, ATop, ALabelWidth, kPartsAuthorLine), ALabel, kPartsLabelFont, flags);
  ACanvas.Text(QRectF(ALeft + ALabelWidth, ATop, AWidth - ALabelWidth, kPartsAuthorLine), AValue,
               kPartsValueFont, flags);
}

// Draws four lines of 15 columns and returns no height: Title moves on by 4 * kReportRowHeight
// itself, so a line added here must be counted there too.
void PartsParticulars(TtmReportCanvas& ACanvas, double ATop, const TtmrReportVesselInfo& AInfo,
                      bool AIsLandscape) {
  const Qt::Alignment text = Qt::AlignLeft;
  const Qt::Alignment number = Qt::AlignRight;
  // The widths are proportions, not millimetres: they add up to 189 and serve both the portrait
  // and the landscape width.
  const TtmReportGrid grid(ACanvas.Left(), ACanvas.Width(), {15, 13, 11, 12, 11, 11, 16, 12, 12, 12, 12, 16, 12, 12, 12},
                           {text, number, number, text, number, number, text, number, number, number, number, text,
                            number, number, number});
  const QString speed = AIsLandscape ? QStringLiteral("Speed Type") : QStringLiteral("Speed");
  const TtmReportLine headings = tmReportLine(
      {"Type", "DWT", "Draft", speed, "Ballast", "Laden", "FO Type", "Ballast", "Laden", "Idle", "Work", "DO Type",
       "Sea", "Idle", "Work"});
  // Values and headings are matched by position alone, so both lists must keep the same order and
  // length.
  const TtmReportLine values = tmReportLine(
      {AInfo.V_Type, AInfo.V_DWT, AInfo.V_Draft, AInfo.V_SpdType, AInfo.V_Ballast, AInfo.V_Laden, AInfo.FO_Type,
       AInfo.FO_Ballast, AInfo.FO_Laden, AInfo.FO_Idle, AInfo.FO_Work, AInfo.DO_Type, AInfo.DO_Sea, AInfo.DO_Idle,
       AInfo.DO_Work});
  // The low-sulphur grades under the fuel columns only.
  const int fuel = 6;
  // Nine cells starting at column 6 fill columns 6 to 14, which puts "LSFO Type" under "FO Type"
  // and "LSDO Type" under "DO Type" at column 11. The first six columns stay without a cell.
  const TtmReportLine lowHeadings = tmReportLine(
      {"LSFO Type", "Ballast", "Laden", "Idle", "Work", "LSDO Type", "Sea", "Idle", "Work"}, fuel);
  const TtmReportLine lowValues = tmReportLine(
      {AInfo.LSFO_Type, AInfo.LSFO_Ballast, AInfo.LSFO_Laden, AInfo.LSFO_Idle, AInfo.LSFO_Work, AInfo.LSDO_Type,
       AInfo.LSDO_Sea, AInfo.LSDO_Idle, AInfo.LSDO_Work},
      fuel);
  double y = ATop;
  // The pairs hold pointers to the four lines above, which live until the loop is done. Their
  // order is the order on paper, each heading directly over its values.
  for (const auto& [line, style] : {std::pair{&headings, TtmeReportLineStyle::Heading},
                                    std::pair{&values, TtmeReportLineStyle::Row},
                                    std::pair{&lowHeadings, TtmeReportLineStyle::Heading},
                                    std::pair{&lowValues, TtmeReportLineStyle::Row}}) {
    grid.DrawLine(ACanvas, y, *line, style);
    y += kReportRowHeight;
  }
}

}  // namespace

namespace tmsheetreport {

void Caption(TtmReportCanvas& ACanvas, const QRectF& ARect, const QString& AText) {
  ACanvas.Text(ARect, AText, kCaptionFont, Qt::AlignLeft | Qt::AlignVCenter);
}

std::function<void(TtmReportCanvas&, double)> CaptionAtCursor(const QString& AText) {
  // The text is captured by value because the closure is run after this function has returned. The
  // top comes from whoever draws the table, so the caption follows the table's position.
  return [AText](TtmReportCanvas& ACanvas, double ATop) {
    Caption(ACanvas, QRectF(ACanvas.Left(), ATop, ACanvas.Width(), kCaptionHeight), AText);
  };
}

std::function<void(TtmReportCanvas&, double)> CaptionBeside(const QString& ACaption, double ACaptionWidth,
                                                            double AHeight, const QString& ASide) {
  // Copies all parameters, the two referenced strings included, for the same reason as in
  // CaptionAtCursor. The side text wraps within AHeight, so a summary that needs two lines needs
  // an AHeight that holds them.
  return [=](TtmReportCanvas& ACanvas, double ATop) {
    Caption(ACanvas, QRectF(ACanvas.Left(), ATop, ACaptionWidth, AHeight), ACaption);
    ACanvas.Text(QRectF(ACanvas.Left() + ACaptionWidth, ATop, ACanvas.Width() - ACaptionWidth, AHeight), ASide,
                 kReportBoldFont, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
  };
}

std::vector<TtmReportPage> SheetPages(const TtmSheetReportTables& ATables, const QDate& APreparedOn,
                                      bool AIsLandscape, const std::function<void(TtmReportCanvas&)>& ABody) {
  // The vessel info row serves twice: Title prints it at the start, and its VoyageName goes into
  // the footer at the end.
  const TtmrReportVesselInfo info = ATables.MemVesselInfo.FirstRow();
  // A canvas of its own for each call keeps one sheet's pages apart from another's. The footer
  // height is given here, before anything is drawn, while the footer's text is only supplied to
  // Finish.
  TtmReportCanvas canvas(TtmReportPage::A4(AIsLandscape), kMargin, kFooterHeight);
  Title(canvas, info, AIsLandscape);
  canvas.Advance(kSectionGap);
  ABody(canvas);
  return canvas.Finish(Footer(info.VoyageName, APreparedOn));
}

void Title(TtmReportCanvas& ACanvas, const TtmrReportVesselInfo& AInfo, bool AIsLandscape) {
  const double left = ACanvas.Left();
  const double width = ACanvas.Width();
  // The block is laid out on a local y while the cursor stays at the top. The cursor moves once,
  // in the last line, by the whole height.
  double y = ACanvas.Y();
  ACanvas.Text(QRectF(left, y, width, kPartsTitleHeight), QStringLiteral("Voyage Estimation Report"),
               kPartsTitleFont, Qt::AlignCenter);
  y += kPartsTitleHeight + 0.5;
  ACanvas.Line(QPointF(left, y), QPointF(left + width, y), 0.5, kPartsTitleRule);
  y += 2;

  // The sign block at the right: four boxes under their approval headings.
  const double boxWidth = AIsLandscape ? 25 : 23;
  // The four boxes end at the right margin. In portrait they take 4 * 23 = 92 of 190 mm, in
  // landscape 4 * 25 = 100 of 277 mm.
  const double boxesLeft = left + width - 4 * boxWidth;
  const QString approvals[] = {AInfo.Approval1, AInfo.Approval2, AInfo.Approval3, AInfo.Approval4};
  for (int i = 0; i < 4; ++i) {
    const QRectF head(boxesLeft + i * boxWidth, y, boxWidth, kPartsApprovalHead);
    ACanvas.Text(head, approvals[i], kReportBodyFont, Qt::AlignCenter);
    ACanvas.Frame(head);
    // QRectF::bottom() is exactly top plus height, so the signature space starts on the lower edge
    // of the heading with no gap.
    ACanvas.Frame(QRectF(head.left(), head.bottom(), boxWidth, kPartsApprovalSpace));
  }
  // The author lines get the width left of the boxes less a 4 mm gap: 190 - 92 - 4 = 94 mm in
  // portrait, 277 - 100 - 4 = 173 mm in landscape.
  const double authorWidth = boxesLeft - 4 - left;
  if (AIsLandscape) {
    // "M.V." and "Voy No." in a first column, "Department" and "Name" in a second.
    const double first = authorWidth * 0.52;
    // The first column is cut by 2 mm so that a long vessel or voyage name stays clear of the
    // second column's labels.
    PartsAuthorLine(ACanvas, left, y, 16, first - 2, "M.V.", AInfo.VesselName);
    PartsAuthorLine(ACanvas, left, y + kPartsAuthorLine, 16, first - 2, "Voy No.", AInfo.VoyageName);
    PartsAuthorLine(ACanvas, left + first, y, 20, authorWidth - first, "Department", AInfo.Department);
    PartsAuthorLine(ACanvas, left + first, y + kPartsAuthorLine, 20, authorWidth - first, "Name", AInfo.Name);
  } else {
    const std::pair<QString, QString> lines[] = {
        {"M.V.", AInfo.VesselName}, {"Voy No.", AInfo.VoyageName}, {"Department", AInfo.Department},
        {"Name", AInfo.Name}};
    for (int i = 0; i < 4; ++i)
      PartsAuthorLine(ACanvas, left, y + i * kPartsAuthorLine, 20, authorWidth, lines[i].first, lines[i].second);
  }
  const double authorHeight = (AIsLandscape ? 2 : 4) * kPartsAuthorLine;
  // The taller side decides where the particulars start. In portrait the author lines win with 4 *
  // 5 = 20 mm against 18 for the boxes; in landscape the boxes win with 18 against 2 * 5 = 10.
  y += std::max(authorHeight, kPartsApprovalHead + kPartsApprovalSpace) + 2;

  Caption(ACanvas, QRectF(left, y, width, kCaptionHeight), QStringLiteral("Vessel Particular"));
  y += kCaptionHeight;
  PartsParticulars(ACanvas, y, AInfo, AIsLandscape);
  y += 4 * kReportRowHeight;
  ACanvas.Advance(y - ACanvas.Y());
}

// ALabelShare is a fraction between 0 and 1, and the value column gets the rest. The returned
// height includes the caption, so an empty ALines still returns kCaptionHeight.
double LabelBlock(TtmReportCanvas& ACanvas, double ALeft, double ATop, double AWidth, double ALabelShare,
                  const QString& ACaption, const TLabelLines& ALines) {
  Caption(ACanvas, QRectF(ALeft, ATop, AWidth, kCaptionHeight), ACaption);
  const TtmReportGrid grid(ALeft, AWidth, {ALabelShare, 1 - ALabelShare}, {Qt::AlignLeft, Qt::AlignRight});
  double y = ATop + kCaptionHeight;
  for (const auto& [label, value] : ALines) {
    grid.DrawLine(ACanvas, y, {{0, label}, {1, value}}, TtmeReportLineStyle::Row);
    y += kReportRowHeight;
  }
  return y - ATop;
}

// The order here is the order on paper. LandscapeSummary reserves room for exactly these eleven
// lines, so a new line must be counted there as well.
TLabelLines OperationExpenseLines(const TtmrReportExpense& AExpense) {
  return {{"Dem / Des", AExpense.O_DemDes},
          {"Add Comm.", AExpense.O_AddComm},
          {"Brokerage", AExpense.O_Brokerage},
          {"Freight Tax", AExpense.O_FreightTax},
          {"Liner Terms", AExpense.O_LinerTerms},
          {"Port Charge", AExpense.O_PortCharge},
          {"C.E.V", AExpense.O_CEV},
          {"ILOHC", AExpense.O_ILoHC},
          {"Ballast Bonus", AExpense.O_BallastBonus},
          {"Routing Service", AExpense.O_RoutingService},
          {"Others", AExpense.O_Others}};
}

// Eleven lines too, under the same limit as OperationExpenseLines. AResult.Profit is left out
// because the layouts print it in large type through Profit.
TLabelLines ResultLines(const TtmrReportResult& AResult) {
  return {{"Daily Hire", AResult.DailyHire},
          {"H. Add Comm.", AResult.H_AddComm},
          {"Total Revenue", AResult.TotalRevenue},
          {"Op. Expense", AResult.Op_Expense},
          {"Op. Profit", AResult.Op_Profit},
          {"Total Hire", AResult.TotalHire},
          {"Total Expense", AResult.TotalExpense},
          {"Daily Revenue", AResult.DailyRevenue},
          {"Daily Expense", AResult.DailyExpense},
          {"Daily Profit", AResult.DailyProfit},
          {"Daily C/Base", AResult.DailyCBase}};
}

double BunkerBlock(TtmReportCanvas& ACanvas, double ALeft, double ATop, double AWidth,
                   const TtmrReportExpense& AExpense) {
  Caption(ACanvas, QRectF(ALeft, ATop, AWidth, kCaptionHeight), QStringLiteral("Bunker Expense"));
  // The column widths are proportions that add up to 4: in a block 70 mm wide they give 10.5,
  // 17.5, 19.25 and 22.75 mm.
  const TtmReportGrid grid(ALeft, AWidth, {0.6, 1, 1.1, 1.3},
                           {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight});
  double y = ATop + kCaptionHeight;
  grid.DrawLine(ACanvas, y, tmReportLine({QString(), "Unit Price", "Consumption", "Expense"}),
                TtmeReportLineStyle::Heading);
  y += kReportRowHeight;
  const QStringList fuels[] = {{"FO", AExpense.FO_Price, AExpense.FO_Consumption, AExpense.FO_Expense},
                               {"DO", AExpense.DO_Price, AExpense.DO_Consumption, AExpense.DO_Expense},
                               {"LSFO", AExpense.LSFO_Price, AExpense.LSFO_Consumption, AExpense.LSFO_Expense},
                               {"LSDO", AExpense.LSDO_Price, AExpense.LSDO_Consumption, AExpense.LSDO_Expense}};
  for (const QStringList& fuel : fuels) {
    grid.DrawLine(ACanvas, y, tmReportLine(fuel), TtmeReportLineStyle::Row);
    y += kReportRowHeight;
  }
  // The label spans columns 0 to 2, since the first column alone is too narrow for it, and the
  // amount stands in column 3 under "Expense". The amount is read from its own field, not added up
  // from the four fuels. With this line the block is a caption and six rows high.
  grid.DrawLine(ACanvas, y, {{0, QStringLiteral("Total Bunker Expense"), 3}, {3, AExpense.B_TotalBunkerExpense}},
                TtmeReportLineStyle::Totals);
  y += kReportRowHeight;
  return y - ATop;
}

double Profit(TtmReportCanvas& ACanvas, double ALeft, double ATop, double AWidth, const QString& ALabel,
              const QString& AProfit, bool AIsStacked) {
  const TtmrReportFont labelFont{14, true, true};
  const TtmrReportFont valueFont{14, true};
  const int flags = Qt::AlignLeft | Qt::AlignVCenter;
  // Stacked, label and value each take a full line of AWidth, so the height returned is 2 * 9 = 18
  // mm instead of 9.
  if (AIsStacked) {
    ACanvas.Text(QRectF(ALeft, ATop, AWidth, kPartsProfitHeight), ALabel, labelFont, flags);
    ACanvas.Text(QRectF(ALeft, ATop + kPartsProfitHeight, AWidth, kPartsProfitHeight), AProfit, valueFont, flags);
    return 2 * kPartsProfitHeight;
  }
  // The label gets its measured width plus a tenth as slack and the text padding on both sides:
  // measured at 30 it gets 33 plus two paddings. The value starts right after it and has the rest
  // of AWidth.
  const double labelWidth = TtmReportPage::TextWidth(ALabel, labelFont) * 1.1 + 2 * kReportTextPadding;
  ACanvas.Text(QRectF(ALeft, ATop, labelWidth, kPartsProfitHeight), ALabel, labelFont, flags);
  ACanvas.Text(QRectF(ALeft + labelWidth, ATop, AWidth - labelWidth, kPartsProfitHeight), AProfit, valueFont, flags);
  return kPartsProfitHeight;
}

double OthersColumn(TtmReportCanvas& ACanvas, double ALeft, double ATop, double AWidth,
                    const TtmrReportOthers& AOthers, int AFirst, int ALast) {
  const TtmReportGrid grid(ALeft, AWidth, {0.62, 0.38}, {Qt::AlignLeft, Qt::AlignRight});
  double y = ATop;
  // Slots count from 1 and the arrays from 0, so slot 1 reads Item[0]; AFirst must be at least 1
  // and ALast no more than the number of slots. A slot without an item still gets its framed line,
  // so the height depends on the range alone. The caption is not part of it.
  for (int slot = AFirst; slot <= ALast; ++slot) {
    grid.DrawLine(ACanvas, y, {{0, AOthers.Item[slot - 1]}, {1, AOthers.Cost[slot - 1]}}, TtmeReportLineStyle::Row);
    y += kReportRowHeight;
  }
  return y - ATop;
}

TtmReportFooter Footer(const QString& AVoyageName, const QDate& APreparedOn) {
  // The date is turned into text once, in the short format of the application's default locale, so
  // it reads the same on each page.
  const QString date = QLocale().toString(APreparedOn, QLocale::ShortFormat);
  // Called with a page number for the footer text, after Footer has returned, hence the captures
  // by value. Voyage "V12" on page 3 gives "V12 - 3".
  return [AVoyageName, date](int APageNumber) {
    return std::pair{date, AVoyageName + QStringLiteral(" - ") + QString::number(APageNumber)};
  };
}

}  // namespace tmsheetreport
