/*
 * Builds a fixed two-column grid under a caption and turns numbers into the text of its right
 * column. The constructor makes one row per title, ties the rows to model, controller, styler and
 * grid, and derives the size from the row count. After that SetValue and SetBold only change
 * FRows, so a caller writes its values first and then calls Reload once to bring them on screen.
 * The styler reads the bold mark back through IsBold.
 */
#include "tools/result/tmResultTable.h"

#include "common/text/tmFormatFloat.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridTableModel.h"

#include <QHeaderView>
#include <QLabel>

namespace {

const QColor kResultTitleColour{0xEE, 0xEE, 0xEE};
const QColor kResultValueColour{0xFE, 0xFE, 0xCB};
const QColor kResultCaptionColour{0x80, 0x00, 0x00};

TtmGridColumn ResultColumn(Qt::Alignment AAlignment) {
  TtmGridColumn column;
  column.Editor = TtmeGridEditorKind::tmeGekLabel;
  column.Width = TtmResultTable::kColumnWidth;
  column.Alignment = AAlignment | Qt::AlignVCenter;
  return column;
}

}  // namespace

// The number is written as it stands, without scaling: with the format ",0.00" a percent value of
// 12.5 gives "12.50 %". An empty cell gives an empty text, which keeps it apart from a real zero.
QString tmResultValueText(const TtmViewData& AValue, TtmeResultFormat AFormat, const QString& ACurrencyFormat) {
  if (AValue.IsEmpty()) return {};
  switch (AFormat) {
    case TtmeResultFormat::Currency: return tmFormatFloat(ACurrencyFormat, AValue.GetFloat());
    case TtmeResultFormat::Percent: return tmFormatFloat(ACurrencyFormat, AValue.GetFloat()) + QStringLiteral(" %");
    case TtmeResultFormat::Count: return tmFormatFloat(QStringLiteral(",0"), AValue.GetFloat()) + QStringLiteral(" EA");
  }
  return {};
}

TtmResultTable::TtmResultTable(QWidget* AParent, const QString& ACaption, const QStringList& ATitles)
    : QWidget(AParent),
      FModel(new TtmGridTableModel({ResultColumn(Qt::AlignLeft), ResultColumn(Qt::AlignRight)}, &FRows, this)),
      FCaption(new QLabel(ACaption, this)),
      FGrid(new TtmControlledTableView(this)) {
  FRows.Cells = {[](TRow& ARow) -> TtmrViewSet& { return ARow.Title; },
                 [](TRow& ARow) -> TtmrViewSet& { return ARow.Value; }};
  for (const QString& title : ATitles) {
    TRow row;
    row.Title.SetString(title);
    row.Title.Controls = kReadOnlyControls;
    row.Value.Controls = kReadOnlyControls;
    FRows.Rows.push_back(row);
  }
  FCaption->setObjectName(QStringLiteral("lblCaption"));
  QPalette palette = FCaption->palette();
  palette.setColor(QPalette::WindowText, kResultCaptionColour);
  FCaption->setPalette(palette);

  FGrid->setObjectName(QStringLiteral("cxgResult"));
  FGrid->verticalHeader()->setDefaultSectionSize(kRowHeight);
  FGrid->horizontalHeader()->setMinimumSectionSize(1);
  FGrid->horizontalHeader()->setStretchLastSection(false);
  FGrid->setSortingEnabled(false);
  FGrid->Setup(FModel, &FController);
  FGrid->horizontalHeader()->hide();
  FGrid->verticalHeader()->hide();
  FGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGrid->setSelectionMode(QAbstractItemView::NoSelection);
  FGrid->setFocusPolicy(Qt::NoFocus);
  FGrid->setShowGrid(true);

  FModel->Styler = &FStyler;
  FStyler.GridView = FGrid;
  // The cells are read-only, so the colour goes into the default style and both blocked-control
  // styles; the column then looks the same whichever of them applies.
  if (TtmGridCellStyleSet* titles = FStyler.ColumnStyleSet(0)) {
    titles->DefaultCellStyle.ContainerColor = kResultTitleColour;
    titles->ControlBlockFocusCellStyle.ContainerColor = kResultTitleColour;
    titles->ControlBlockEditCellStyle.ContainerColor = kResultTitleColour;
  }
  if (TtmGridCellStyleSet* values = FStyler.ColumnStyleSet(1)) {
    values->DefaultCellStyle.ContainerColor = kResultValueColour;
    values->ControlBlockFocusCellStyle.ContainerColor = kResultValueColour;
    values->ControlBlockEditCellStyle.ContainerColor = kResultValueColour;
  }
  // The mark is looked up at each call, so SetBold also works after construction. The column is
  // ignored, which makes title and value bold together.
  FStyler.OnGetCellStyleEvent = [this](int ARecordIndex, int, TtmGridContentStyle& AStyle) {
    if (IsBold(ARecordIndex)) {
      AStyle.Bold = true;
      AStyle.FontAssigned = true;
    }
  };
  const auto controlsOf = [](int, int, TtmViewControls& AControls) { AControls = kReadOnlyControls; };
  FController.OnGetControls = controlsOf;
  FModel->OnGetControls = controlsOf;
  FStyler.OnGetControls = controlsOf;

  // With the scroll bars off, the grid has to hold all its rows. Five rows and a frame width of 1
  // give 5 * 18 + 2 = 92 high and 2 * 130 + 2 = 262 wide. The grid is placed before FullHeight is
  // read, because that adds the caption's 16 to the grid's actual height, here 108.
  const int gridHeight = RowCount() * kRowHeight + 2 * FGrid->frameWidth();
  const int gridWidth = 2 * kColumnWidth + 2 * FGrid->frameWidth();
  FCaption->setGeometry(0, 0, gridWidth, kCaptionHeight);
  FGrid->setGeometry(0, kCaptionHeight, gridWidth, gridHeight);
  resize(gridWidth, FullHeight());
}

int TtmResultTable::FullHeight() const { return kCaptionHeight + FGrid->height(); }

void TtmResultTable::SetValue(int ARow, const QString& AText) {
  // A row outside the table is ignored silently, so a wrong index shows only as a value that never
  // appears.
  if (ARow < 0 || ARow >= RowCount()) return;
  FRows.Rows[size_t(ARow)].Value.SetString(AText);
}

void TtmResultTable::SetBold(int ARow, bool AIsBold) {
  if (ARow < 0 || ARow >= RowCount()) return;
  FRows.Rows[size_t(ARow)].IsBold = AIsBold;
}

void TtmResultTable::Reload() {
  FModel->Reload();
  FGrid->viewport()->update();
}

QString TtmResultTable::Title(int ARow) const {
  return ARow >= 0 && ARow < RowCount() ? FRows.Rows[size_t(ARow)].Title.GetString() : QString();
}

QString TtmResultTable::Value(int ARow) const {
  return ARow >= 0 && ARow < RowCount() ? FRows.Rows[size_t(ARow)].Value.GetString() : QString();
}

bool TtmResultTable::IsBold(int ARow) const {
  return ARow >= 0 && ARow < RowCount() && FRows.Rows[size_t(ARow)].IsBold;
}
