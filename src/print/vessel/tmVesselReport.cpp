/*
 * Lays out a single page of vessel particulars and paints it to a PDF file or a preview window.
 * VesselReportPage gets the texts as a name-to-string map, then draws the blocks from top to
 * bottom; Caption and Block return the y they reached, and the next block is placed from there.
 * ExportPDF and Preview both start from the finished page recording and differ only in where it is
 * painted.
 */
#include "print/vessel/tmVesselReport.h"

#include "common/widgets/tmModalBackend.h"
#include "print/report/tmReportCanvas.h"
#include "ui/tmForm.h"

#include <QDebug>
#include <QFile>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include <vector>

namespace {

constexpr double kVesselMargin = 10;     // mm
constexpr double kVesselRow = 4.5;       // mm, one label line
constexpr double kVesselCaption = 5;     // mm, a block's caption band
constexpr double kVesselGap = 2.5;       // mm between blocks
const TtmrReportFont kVesselTitleFont{14, true};

// One line of a block: its label, the memo of its value and the unit after it.
struct TVesselLine {
  QString Label;
  QString Value;
  QString Unit;
};

// Draws blocks of labelled values on the one page.
class TVesselReportPainter {
 public:
  // Keeps a reference to AValues, not a copy, so the map has to outlive the painter.
  explicit TVesselReportPainter(const QHash<QString, QString>& AValues)
      : FValues(AValues), FCanvas(TtmReportPage::A4(false), kVesselMargin, 0) {}

  // A name that is not in the map gives an empty string, so a misspelt memo name shows as a blank
  // value and raises no error.
  QString Value(const char* AName) const { return FValues.value(QLatin1String(AName)); }
  TtmReportCanvas& Canvas() { return FCanvas; }

  // A caption band; the top of the room under it.
  double Caption(double ALeft, double ATop, double AWidth, const QString& ACaption) {
    const QRectF band(ALeft, ATop, AWidth, kVesselCaption);
    FCanvas.Fill(band, kReportSilver);
    FCanvas.Frame(band);
    FCanvas.Text(band, ACaption, kReportBoldFont, Qt::AlignLeft | Qt::AlignVCenter);
    return ATop + kVesselCaption;
  }

  // A captioned block of lines, the label taking ALabelShare of the width and
  // the unit AUnitWidth mm; the bottom of the block.
  double Block(double ALeft, double ATop, double AWidth, const QString& ACaption,
               const std::vector<TVesselLine>& ALines, double ALabelShare = 0.45, double AUnitWidth = 12) {
    // An empty caption draws no band at all, and the lines then start at ATop itself.
    double y = ACaption.isEmpty() ? ATop : Caption(ALeft, ATop, AWidth, ACaption);
    const double labelWidth = AWidth * ALabelShare;
    // The value column gets what the label and unit leave: 100 mm with the defaults splits into 45
    // for the label, 43 for the value and 12 for the unit.
    const double valueWidth = AWidth - labelWidth - AUnitWidth;
    // Taken below the caption, which has its own frame, so the frame drawn at the end encloses
    // only the lines.
    const double top = y;
    for (const TVesselLine& line : ALines) {
      FCanvas.Text(QRectF(ALeft, y, labelWidth, kVesselRow), line.Label, kReportBodyFont,
                   Qt::AlignLeft | Qt::AlignVCenter);
      FCanvas.Text(QRectF(ALeft + labelWidth, y, valueWidth, kVesselRow), line.Value, kReportBoldFont,
                   Qt::AlignRight | Qt::AlignVCenter);
      FCanvas.Text(QRectF(ALeft + labelWidth + valueWidth, y, AUnitWidth, kVesselRow), line.Unit, kReportBodyFont,
                   Qt::AlignLeft | Qt::AlignVCenter);
      y += kVesselRow;
    }
    FCanvas.Frame(QRectF(ALeft, top, AWidth, y - top));
    return y;
  }

 private:
  const QHash<QString, QString>& FValues;
  TtmReportCanvas FCanvas;
};

// Builds the nine lines of one consumption block. "Port Idle" and "Port Work" occur twice and are
// told apart only by standing after the FO Type or the DO Type line, so the order matters.
std::vector<TVesselLine> BunkerLines(const TVesselReportPainter& APainter, const QString& APrefix) {
  const auto memo = [&](const char* AField) {
    // Prefix and field make the memo name: "FSLS" and "FOIdle" give "frxedtFSLSFOIdle", which must
    // be a key of VesselReportValues. The temporary byte array lives until the end of the full
    // expression, long enough for Value to read it.
    return APainter.Value(QStringLiteral("frxedt%1%2").arg(APrefix, QLatin1String(AField)).toLatin1().constData());
  };
  const QString mt = QStringLiteral("MT");
  return {{"FO Type", memo("FOType"), "CST"}, {"Sea Ballast", memo("FOBallast"), mt},
          {"Sea Laden", memo("FOLaden"), mt}, {"Port Idle", memo("FOIdle"), mt},
          {"Port Work", memo("FOWork"), mt},  {"DO Type", memo("DOType"), ""},
          {"at Sea", memo("DOSea"), mt},      {"Port Idle", memo("DOIdle"), mt},
          {"Port Work", memo("DOWork"), mt}};
}

QString PairText(const QString& AFirst, const QString& ASecond) { return AFirst + QStringLiteral(" / ") + ASecond; }

}  // namespace

TtmReportPage tmVesselReport::VesselReportPage(const TmvVesselData& AVessel) {
  const QHash<QString, QString> values = VesselReportValues(AVessel);
  TVesselReportPainter p(values);
  TtmReportCanvas& canvas = p.Canvas();
  const double left = canvas.Left();
  const double width = canvas.Width();
  double y = canvas.Top();
  canvas.Text(QRectF(left, y, width, 10), kTitle, kVesselTitleFont, Qt::AlignCenter);
  y += 12;

  // Header: three lines of two pairs.
  const double half = (width - kVesselGap) / 2;
  const double right = left + half + kVesselGap;
  // The bottom of this block is dropped because both header blocks have three lines and end level,
  // 13.5 mm down. A line added only on the left would run past the y taken from the right block.
  p.Block(left, y, half, QString(),
          {{"M.V.", p.Value("frxedtMV"), ""}, {"Call Sign", p.Value("frxedtCallSign"), ""},
           {"Vessel Code", p.Value("frxedtVesselCode"), ""}},
          0.25, 0);
  y = p.Block(right, y, half, QString(),
              {{"PIC.", p.Value("frxedtName"), ""}, {"IMO NO.", p.Value("frxedtIMO"), ""},
               {"Hull No.", p.Value("frxedtHullNo"), ""}},
              0.25, 0);
  y += kVesselGap;

  // Left: estimating values, speed, canal, operation expense; right: general.
  double leftY = p.Block(left, y, half, QStringLiteral("Estimating Values"),
                         {{"DWT", p.Value("frxedtDWT"), ""},
                          {"Grain", p.Value("frxedtGrain"), p.Value("frxedtGrainType")},
                          {"Bale", p.Value("frxedtBale"), p.Value("frxedtBaleType")},
                          {p.Value("frxedtTPCTPIType"), p.Value("frxedtTPCTPI"), ""}});
  const QString knots = QStringLiteral("knots");
  leftY = p.Block(left, leftY + kVesselGap, half, QStringLiteral("Speed"),
                  {{"Full Ballast", p.Value("frxedtFSBallast"), knots},
                   {"Full Laden", p.Value("frxedtFSLaden"), knots},
                   {"Eco Ballast", p.Value("frxedtECBallast"), knots},
                   {"Eco Laden", p.Value("frxedtECLaden"), knots}});
  leftY = p.Block(left, leftY + kVesselGap, half, QStringLiteral("Canal"),
                  {{"SCNT", p.Value("frxedtSCNT"), ""}, {"PC/UMS NT", p.Value("frxedtPCUMSNT"), ""}});
  leftY = p.Block(left, leftY + kVesselGap, half, QStringLiteral("Operation Expense"),
                  {{"Hire/Day", p.Value("frxedtDailyHire"), ""},
                   {"ILOHC", p.Value("frxedtILOHC"), ""},
                   {"CEV", p.Value("frxedtCEV"), p.Value("frxedtCEVDesc")}},
                  0.3, 22);
  const double rightY = p.Block(
      right, y, half, QStringLiteral("General"),
      {{"Owner", p.Value("frxedtOwner"), ""},
       {"Ship Type", p.Value("frxedtShipType"), ""},
       {"Built", p.Value("frxedtBuilt"), ""},
       {"Flag", p.Value("frxedtFlag"), ""},
       {"Type", p.Value("frxedtGeneralType"), ""},
       {"Draft", p.Value("frxedtDraft"), p.Value("frxedtDraftType")},
       {"LOA", p.Value("frxedtLOA"), p.Value("frxedtLOAType")},
       {"Beam", p.Value("frxedtBeam"), p.Value("frxedtBeamType")},
       {"Depth", p.Value("frxedtDepth"), p.Value("frxedtDepthType")},
       {"DWCC", p.Value("frxedtDWCC"), ""},
       {"Constant", p.Value("frxedtConstant"), ""},
       {"GRT", p.Value("frxedtGRT"), ""},
       {"NRT", p.Value("frxedtNRT"), ""},
       {"Class", p.Value("frxedtVesselClass"), ""},
       {"PNI", p.Value("frxedtPNI"), ""}},
      0.3, 8);
  // The columns end at different depths, so the deeper one decides: the four left blocks with
  // their gaps take 86 mm, the fifteen General lines with their caption 72.5 mm.
  y = std::max(leftY, rightY) + kVesselGap;

  // The four bunker consumptions side by side.
  const double quarter = (width - 3 * kVesselGap) / 4;
  // The second member is the middle part of the memo names that BunkerLines composes, so it has to
  // match the keys exactly.
  const std::pair<const char*, const char*> pages[] = {{"Bunker Cons. (Full)", "FS"},
                                                       {"Bunker Cons. (Eco.)", "EC"},
                                                       {"Bunker Cons. (Full LS)", "FSLS"},
                                                       {"Bunker Cons. (Eco. LS)", "ECLS"}};
  double bunkerY = y;
  // Every block starts at the same y and only the last bottom is kept, which works because each
  // has nine lines: 5 + 9 * 4.5 = 45.5 mm.
  for (int page = 0; page < 4; ++page) {
    bunkerY = p.Block(left + page * (quarter + kVesselGap), y, quarter, QLatin1String(pages[page].first),
                      BunkerLines(p, QLatin1String(pages[page].second)), 0.44, 8);
  }
  y = bunkerY + kVesselGap;

  // Gear (its column caption and up to ten lines) beside hold and hatch.
  const double gearWidth = width * 0.58;
  const double holdLeft = left + gearWidth + kVesselGap;
  const double holdWidth = width - gearWidth - kVesselGap;
  double gearY = p.Caption(left, y, gearWidth, QStringLiteral("Gear Description"));
  canvas.Text(QRectF(left, gearY, gearWidth, kVesselRow), QStringLiteral("Type            UNIT x EA"),
              kReportHeadingFont, Qt::AlignLeft | Qt::AlignVCenter);
  const double gearTop = gearY;
  gearY += kVesselRow;
  const QStringList gear = p.Value("frxedtGearDesc").split(QLatin1Char('\n'));
  // Ten rows are drawn whatever the text holds: QStringList::value gives an empty string past the
  // end, and lines after the tenth are not printed. The block therefore takes 49.5 mm with its
  // caption.
  for (int line = 0; line < 10; ++line) {
    canvas.Text(QRectF(left, gearY, gearWidth, 4), gear.value(line), kReportBodyFont, Qt::AlignLeft | Qt::AlignVCenter);
    gearY += 4;
  }
  canvas.Frame(QRectF(left, gearTop, gearWidth, gearY - gearTop));
  // The returned bottom is ignored, since this block takes 27.5 mm and the gear block beside it
  // 49.5 mm. Three memo names here lack the usual "frxedt" start and must be spelt as in the value
  // map.
  p.Block(holdLeft, y, holdWidth, QStringLiteral("Hold & Hatch"),
          {{"HO/HA", PairText(p.Value("frxedtHO"), p.Value("frxedtHA")), ""},
           {"HO Type", p.Value("frxedtHOType"), ""},
           {"HA Typq", p.Value("frxedtHAType"), ""},
           {"T.Top Strength (Upper/Tween)", PairText(p.Value("TTSUpper"), p.Value("TTSTween")), ""},
           {"H.Cover Strength", p.Value("frxHatchCoverStrength"), ""}},
          0.55, 0);
  y = gearY + kVesselGap;

  // The remark takes the rest of the page.
  y = p.Caption(left, y, width, QStringLiteral("Remark"));
  // The blocks above have fixed heights and use 221.5 mm with their gaps and this caption, so the
  // height of the box depends on the page alone.
  const QRectF remark(left, y, width, canvas.Bottom() - y);
  canvas.Frame(remark);
  canvas.Text(remark.adjusted(0, 1, 0, -1), p.Value("frxedtRemark"), kReportBodyFont,
              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
  // Only the first recorded page is returned, and front() needs at least one to be there. The
  // callback gives two empty texts whatever number it is passed.
  return canvas.Finish([](int) { return std::pair<QString, QString>(); }).front();
}

bool tmVesselReport::ExportPDF(const TmvVesselData& AVessel, const QString& AFileName) {
  QPdfWriter writer(AFileName);
  writer.setCreator(kPDFCreator);
  writer.setTitle(kTitle);
  writer.setResolution(300);
  if (!TtmReportPage::Print(writer, {VesselReportPage(AVessel)})) {
    qWarning().noquote() << "The vessel report could not be written to" << AFileName;
    return false;
  }
  // A print that reported success still counts only when the file exists on disk.
  return QFile::exists(AFileName);
}

void tmVesselReport::Preview(const TmvVesselData& AVessel, QWidget* AOwner) {
  // Recorded once; the preview and the printer both paint from these pages, so AVessel is not read
  // again while the window is open.
  const std::vector<TtmReportPage> pages{VesselReportPage(AVessel)};
  TtmPrintForm form(AOwner);
  form.setWindowTitle(kTitle);
  form.resize(820, 900);
  auto* layout = new QVBoxLayout(&form);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QToolBar(&form);
  layout->addWidget(bar);
  QPrinter printer(QPrinter::HighResolution);
  auto* view = new QPrintPreviewWidget(&printer, &form);
  layout->addWidget(view, 1);
  QObject::connect(view, &QPrintPreviewWidget::paintRequested, &form,
                   [&pages](QPrinter* APrinter) { TtmReportPage::Print(*APrinter, pages); });
  // Cancelling the dialog prints nothing and leaves the preview open. The dialog works on the same
  // printer object that is then printed to, so its choices take effect.
  bar->addAction(QStringLiteral("Print..."), &form, [&] {
    QPrintDialog dialog(&printer, &form);
    if (TtmModalBackend::Execute(dialog) == QDialog::Accepted) TtmReportPage::Print(printer, pages);
  });
  bar->addSeparator();
  bar->addAction(QStringLiteral("Zoom In"), view, [view] { view->zoomIn(); });
  bar->addAction(QStringLiteral("Zoom Out"), view, [view] { view->zoomOut(); });
  bar->addAction(QStringLiteral("Page Width"), view, [view] { view->fitToWidth(); });
  bar->addAction(QStringLiteral("Whole Page"), view, [view] { view->fitInView(); });
  bar->addSeparator();
  bar->addAction(QStringLiteral("Close"), &form, [&form] { form.reject(); });
  // Blocks until the window closes. The lambdas refer to the local printer, form and pages, so a
  // non-blocking show would leave them with dangling references.
  form.ShowModal();
}
