/*
 * Draws bunker consumption and expense for four fuels as display-only grids. The frame builds the
 * grids once with fixed row titles; each refresh passes pointers to the view set's cells to Fill,
 * which copies them into the grid's rows and reloads the model. Colours come from a styler
 * callback, and the band headers are painted here through an event filter in place of the strip's
 * own painting. Titles and cell lists are matched by position alone, so they must change together.
 */
#include "tools/expense/tmBunkerExpenseDetailView.h"

#include "common/runtime/tmLog.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridTableModel.h"

#include "ui/grid/tmGridBandStrip.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QColor kNumberColor(0xFE, 0xFE, 0xCB);
const QColor kTotalColor(0xCA, 0xCA, 0xCA);
// The same colour as the #A0A0A0 literal in the grids' style sheet, so band outlines and grid
// lines look alike; change both together.
const QColor kLineColor(0xA0, 0xA0, 0xA0);
const QColor kFuelCaptionColor(0x80, 0x00, 0x00);  // maroon
constexpr int kRowHeight = 18;
constexpr int kBandHeight = 17;
constexpr int kTitleColumn = 0;
constexpr int kSubtitleColumn = 1;
constexpr int kConsumptionColumn = 2;
constexpr int kExpenseColumn = 3;

TtmGridColumn DetailColumn(int AWidth, int ABand, Qt::Alignment AAlignment) {
  TtmGridColumn column;
  column.Editor = TtmeGridEditorKind::tmeGekLabel;
  column.Width = AWidth;
  column.Band = ABand;
  column.Alignment = AAlignment | Qt::AlignVCenter;
  return column;
}

// The cells of the grid's rows as the fuel blocks list them.
QList<const TtmrViewSet*> FOCells(const TtmrBunkerExpenseDetailFOSet& ASet) {
  return {&ASet.Ballast, &ASet.Laden, &ASet.Idle, &ASet.Work, &ASet.Total};
}

QList<const TtmrViewSet*> DOCells(const TtmrBunkerExpenseDetailDOSet& ASet) {
  // Four cells against the five of FOCells: sea use is a single figure here, which meets the title
  // pair Sea, Total in row 0.
  return {&ASet.SeaTotal, &ASet.Idle, &ASet.Work, &ASet.Total};
}

}  // namespace

TtmBunkerExpenseDetailCustomView::TtmBunkerExpenseDetailCustomView(QWidget* AParent) : TtmView(AParent) {
  ViewSet.Init();
}

// --- One grid ---------------------------------------------------------------------

TtmBunkerExpenseDetailGrid::TtmBunkerExpenseDetailGrid(const QString& AFuel,
                                                       const QList<std::array<QString, 2>>& ATitles,
                                                       QWidget* AParent)
    : QObject(AParent) {
  using Row = TtmrBunkerExpenseDetailRow;
  // One accessor per column, in the order of the column constants: index 2 must stay the
  // consumption, since styling and formats address it by that number.
  FRows.Cells = {[](Row& R) -> TtmrViewSet& { return R.Title; }, [](Row& R) -> TtmrViewSet& { return R.Subtitle; },
                 [](Row& R) -> TtmrViewSet& { return R.Consumption; },
                 [](Row& R) -> TtmrViewSet& { return R.Expense; }};
  for (const auto& titles : ATitles) {
    Row row;
    row.Title.SetString(titles[0]);
    row.Subtitle.SetString(titles[1]);
    FRows.Rows.push_back(row);
  }
  FModel = new TtmGridTableModel({DetailColumn(46, 0, Qt::AlignHCenter), DetailColumn(52, 0, Qt::AlignHCenter),
                                  DetailColumn(99, 1, Qt::AlignRight), DetailColumn(99, 2, Qt::AlignRight)},
                                 &FRows, this);
  FModel->SetBands({{AFuel, {}}, {QStringLiteral("Consumption"), {}}, {QStringLiteral("Expense"), {}}});
  // Index of the last row: 4 for the five fuel oil titles, 3 for the four diesel ones.
  const int total = int(ATitles.size()) - 1;
  FStyler.OnGetCellStyleEvent = [total](int r, int i, TtmGridContentStyle& AStyle) {
    // The total row is grey in every column, number columns included; in the other rows only
    // columns 2 and 3 turn yellow and the titles are left as they come.
    if (r == total || i >= kConsumptionColumn) {
      AStyle.Color = r == total ? kTotalColor : kNumberColor;
      AStyle.ColorAssigned = true;
    }
  };
  FModel->Styler = &FStyler;

  FGrid = new TtmControlledTableView(AParent);
  FGrid->verticalHeader()->setDefaultSectionSize(kRowHeight);
  // A minimum of 1 keeps the style's own minimum section size from widening the narrow title
  // columns.
  FGrid->horizontalHeader()->setMinimumSectionSize(1);
  FGrid->setSelectionMode(QAbstractItemView::NoSelection);
  FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGrid->setStyleSheet(QStringLiteral("QTableView { gridline-color: #A0A0A0; border: 1px solid #A0A0A0; }"));
  FGrid->SetBandHeaderHeight(kBandHeight);
  FGrid->Setup(FModel, &FController);
  FStyler.GridView = FGrid;
  FGrid->SetColumnFocusable(kTitleColumn, false);
  FGrid->SetColumnFocusable(kSubtitleColumn, false);
  // Equal neighbouring titles are one cell; the total row's title and subtitle too.
  for (int r = 0; r < total;) {
    // Finds the run of rows with the same title, stopping before the total. For Sea, Sea, Port,
    // Port, Total it merges rows 0 to 1 and 2 to 3; for Sea, Port, Port, Total only rows 1 to 2.
    int end = r + 1;
    while (end < total && ATitles[end][0] == ATitles[r][0]) ++end;
    if (end - r > 1) FGrid->setSpan(r, kTitleColumn, end - r, 1);
    r = end;
  }
  FGrid->setSpan(total, kTitleColumn, 1, 2);
  FGrid->FitHeight();
  // The columns take 46 + 52 + 99 + 99 = 296 pixels, plus the 1 pixel border on each side.
  FGrid->setFixedWidth(298);
  if (FGrid->BandStrip()) FGrid->BandStrip()->installEventFilter(this);
}

void TtmBunkerExpenseDetailGrid::Fill(const QList<const TtmrViewSet*>& AConsumption,
                                      const QList<const TtmrViewSet*>& AExpense, const QString& AFormat) {
  FModel->SetColumnDisplayFormat(kConsumptionColumn, AFormat);
  FModel->SetColumnDisplayFormat(kExpenseColumn, AFormat);
  for (size_t r = 0; r < FRows.Rows.size(); ++r) {
    // A row beyond the end of the list gets a default cell, so figures from an earlier fill do not
    // linger.
    FRows.Rows[r].Consumption = r < size_t(AConsumption.size()) ? *AConsumption[qsizetype(r)] : TtmrViewSet();
    FRows.Rows[r].Expense = r < size_t(AExpense.size()) ? *AExpense[qsizetype(r)] : TtmrViewSet();
  }
  FModel->Reload();
  // The current cell on the first figure (the titles take no focus).
  FController.Refresh();
}

bool TtmBunkerExpenseDetailGrid::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && watched == FGrid->BandStrip()) {
    PaintBands();
    // Ends the event here; passed on, it would let the strip paint over the bands.
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void TtmBunkerExpenseDetailGrid::PaintBands() {
  TtmGridBandStrip* strip = FGrid->BandStrip();
  QPainter painter(strip);
  painter.fillRect(strip->rect(), kTotalColor);
  for (int b = 0; b < FModel->Bands().size(); ++b) {
    const QRect area = strip->BandRect(b);
    if (area.isEmpty()) continue;
    QFont face = strip->font();
    face.setBold(b == 0);
    painter.setFont(face);
    painter.setPen(b == 0 ? kFuelCaptionColor : strip->palette().color(QPalette::WindowText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, FModel->Bands()[b].Caption);
    painter.setPen(kLineColor);
    // With a one pixel pen drawRect reaches one pixel past the given width and height, so without
    // the shrink the right and bottom lines would fall outside the band.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
  }
}

// --- The view and its frame -------------------------------------------------------

TtmBunkerExpenseDetailView::TtmBunkerExpenseDetailView(QWidget* AParent)
    : TtmBunkerExpenseDetailCustomView(AParent), FFrame(new TtmBunkerExpenseDetailFrame(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FFrame);
}

void TtmBunkerExpenseDetailView::Refresh() {
  TtmBunkerExpenseDetailCustomView::Refresh();
  TtmLog::Debug("Refresh BunkerExpenseDetailView (%d)", {RefreshSequence()}, QStringLiteral("TtmBunkerExpenseDetailView"));
  FFrame->UpdateFrame();
}

TtmBunkerExpenseDetailFrame::TtmBunkerExpenseDetailFrame(TtmBunkerExpenseDetailView* AView)
    : QWidget(AView), FView(AView), FBackground(new QGroupBox(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FBackground);
  const QList<std::array<QString, 2>> fuelOil = {{QStringLiteral("Sea"), QStringLiteral("Ballast")},
                                                 {QStringLiteral("Sea"), QStringLiteral("Laden")},
                                                 {QStringLiteral("Port"), QStringLiteral("Idle")},
                                                 {QStringLiteral("Port"), QStringLiteral("Work")},
                                                 {QStringLiteral("Total"), QString()}};
  const QList<std::array<QString, 2>> dieselOil = {{QStringLiteral("Sea"), QStringLiteral("Total")},
                                                   {QStringLiteral("Port"), QStringLiteral("Idle")},
                                                   {QStringLiteral("Port"), QStringLiteral("Work")},
                                                   {QStringLiteral("Total"), QString()}};
  const QStringList fuels = {QStringLiteral("IFO"), QStringLiteral("LSFO"), QStringLiteral("MDO"),
                             QStringLiteral("LSDO")};
  for (int g = 0; g < 4; ++g) {
    // Grids 0 and 1 are fuel oil with five rows, 2 and 3 diesel with four; UpdateFrame relies on
    // this order.
    FGrids[size_t(g)] = new TtmBunkerExpenseDetailGrid(fuels[g], g < 2 ? fuelOil : dieselOil, FBackground);
    FGrids[size_t(g)]->Grid()->setObjectName(fuels[g] + QStringLiteral("Grid"));
  }
  FGrids[0]->Grid()->move(5, 6);
  // The right column starts at 5 + 298 + 5 = 308 and ends at 606, which leaves 5 pixels of the
  // dialog's 611.
  FGrids[1]->Grid()->move(308, 6);
  FGrids[2]->Grid()->move(5, 6 + FGrids[0]->Grid()->height() + 8);
  FGrids[3]->Grid()->move(308, FGrids[2]->Grid()->y());
}

void TtmBunkerExpenseDetailFrame::UpdateFrame() {
  const TtmrBunkerExpenseDetailViewSet& set = FView->ViewSet;
  const QString& format = FView->CurrencyFormat;
  // The pointers lead into the view's own set, which outlives the call; Fill keeps copies, not
  // pointers.
  FGrids[0]->Fill(FOCells(set.IFOConsumption), FOCells(set.IFOExpense), format);
  FGrids[1]->Fill(FOCells(set.LSFOConsumption), FOCells(set.LSFOExpense), format);
  FGrids[2]->Fill(DOCells(set.MDOConsumption), DOCells(set.MDOExpense), format);
  FGrids[3]->Fill(DOCells(set.LSDOConsumption), DOCells(set.LSDOExpense), format);
}
