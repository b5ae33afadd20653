/*
 * Builds the grid that sheet sections put their figures in and keeps its text, size, styling and
 * editing in step. The frame supplies cells through Rows; the table model turns them into text,
 * while the styler and tool-tip controller read the same cells for effects and hints. Column
 * widths depend on the formatted text, so a refill, a new currency format or a resize ends in
 * FitColumns. The free functions add shared pieces: the selection palette, side by side placement,
 * storing an edited value, title panels and small painted icons.
 */
#include "sheetview/tmSectionGrid.h"

#include "ui/grid/tmGridColumnFit.h"

#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmGridDecorations.h"
#include "ui/panels/tmPanels.h"
#include "ui/tmViewUtils.h"

#include <QChildEvent>
#include <QFontMetrics>

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace {
// Grid rows, row labels and GridHeight all use this one height; a label stays beside its record
// only while they agree.
constexpr int kRowHeight = 18;
}

// Only the display text is made here; other roles and invalid indexes go to the base model. A
// missing or empty cell shows blank, a label column shows its string as it is, and only formatted
// numbers reach OnDecorateText.
QVariant TtmSectionTableModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return TtmGridTableModel::data(index, role);
  const TtmrViewSet* cell = FCells ? FCells->Cell(index.row(), index.column()) : nullptr;
  if (!cell || cell->IsEmpty()) return QString();
  const TtmGridColumn& column = Columns()[index.column()];
  if (column.Editor == TtmeGridEditorKind::tmeGekLabel) return cell->GetString();
  const QString text = TtmViewUtils::FormatFloat(CurrencyFormat, cell->Data);
  return OnDecorateText ? OnDecorateText(index.row(), index.column(), text) : text;
}

void TtmUseSectionSelectionColours(QWidget* AGrid) {
  QPalette palette = AGrid->palette();
  palette.setColor(QPalette::Active, QPalette::Highlight, kSectionSelectionColour);
  palette.setColor(QPalette::Inactive, QPalette::Highlight, kUnfocusedSelectionColour);
  // The highlighted text takes the normal text colour of the same group, so selecting a cell
  // changes its background and not its text colour.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::HighlightedText, palette.color(group, QPalette::Text));
  }
  AGrid->setPalette(palette);
}

TtmSectionGrid::TtmSectionGrid(const QList<TtmrSectionRowLabel>& ALabels, const QList<TtmGridColumn>& AColumns,
                               int ARecordCount, int ALabelWidth, QWidget* parent)
    : QWidget(parent), FLabelWidth(ALabelWidth) {
  // The record count is set before the model receives the rows, because RowCount answers from this
  // field.
  Rows.Records = ARecordCount;
  // The sections' small face, as the product's forms use.
  QFont face = font();
  face.setPointSize(8);
  setFont(face);
  FModel = new TtmSectionTableModel(AColumns, &Rows, this);
  FGrid = new TtmControlledTableView(this);
  FGrid->verticalHeader()->setDefaultSectionSize(kRowHeight);
  FGrid->horizontalHeader()->hide();
  // The columns are fitted to the width (FitColumns): the last one takes the rest.
  FGrid->horizontalHeader()->setStretchLastSection(false);
  // The header will not make a section narrower than its minimum size, so the minimum is lowered
  // to let FitColumns apply narrow widths exactly.
  FGrid->horizontalHeader()->setMinimumSectionSize(1);
  FGrid->setShowGrid(true);
  FGrid->setFrameShape(QFrame::NoFrame);
  FGrid->setContextMenuPolicy(Qt::NoContextMenu);
  FGrid->Setup(FModel, &Controller);
  TtmUseSectionSelectionColours(FGrid);
  FModel->Styler = &Styler;
  Styler.GridView = FGrid;
  // Pale yellow behind blocked cells, red text for highlighted ones.
  Styler.GridViewCellStyleSet.ControlBlockFocusCellStyle.ContainerColor = QColor(254, 254, 203);
  Styler.GridViewCellStyleSet.EffectHighlightCellStyle.TextColor = Qt::red;
  // Effects are read from the cell at each call, so a changed view set needs no new styler setup.
  // Where there is no cell, AEffects is left as it came.
  Styler.OnGetEffects = [this](int r, int i, TtmViewEffects& AEffects) {
    if (const TtmrViewSet* cell = Rows.Cell(r, i)) AEffects = cell->Effects;
  };
  ToolTipController.GridView = FGrid;
  ToolTipController.OnGetCellHint = [this](int r, int i, TtmrGridToolTipCellHint& AHint) {
    const TtmrViewSet* cell = Rows.Cell(r, i);
    // An empty cell leaves the hint untouched, so no figure is offered for it.
    if (!cell || cell->IsEmpty()) return;
    AHint.HintType = TtmeGridToolTipCellHintType::tmeGttchtSingleFloat;
    AHint.FloatHint = cell->GetFloat();
  };
  ToolTipController.WatchView(FGrid);
  connect(FGrid, &QAbstractItemView::pressed, this, &TtmSectionGrid::CellClicked);
  // In-place editors open in the viewport: none of them shows a context menu.
  FGrid->viewport()->installEventFilter(this);

  // With a label width of 0 no panel is made and FLabelPanel stays null, which the width and
  // resize code tests before counting the label width.
  if (FLabelWidth > 0) {
    // The panel is at least wide enough for its longest caption.
    for (const TtmrSectionRowLabel& caption : ALabels) {
      QFont font = face;
      font.setBold(caption.IsBold);
      // The given width only grows, and bold captions are measured in bold. With a width of 60, a
      // caption 70 pixels wide raises it to 76, and a later one of 50 leaves it there.
      FLabelWidth = qMax(FLabelWidth, QFontMetrics(font).horizontalAdvance(caption.Caption) + 6);
    }
    auto* panel = new TtmPanel(this);
    panel->SetColor(QColor(202, 202, 202));
    FLabelPanel = panel;
    for (int r = 0; r < ALabels.size(); ++r) {
      auto* label = new TtmcxLabel(ALabels[r].Caption, panel);
      label->AlternateCaption = ALabels[r].Keyword;
      QFont font = label->font();
      font.setBold(ALabels[r].IsBold);
      label->setFont(font);
      label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      // The grid's header is hidden, so its rows start at the top and label r sits level with
      // record r: label 3 starts at 3 * 18 = 54.
      label->setGeometry(0, r * kRowHeight, FLabelWidth, kRowHeight);
      FLabels << label;
    }
  }
}

TtmSectionGrid::~TtmSectionGrid() = default;

// Model, controller and styler get the same callback, so what they show, focus and colour rests on
// one answer about a cell's controls.
void TtmSectionGrid::SetControls(const TtmGridViewGetControls& AGetControls) {
  FModel->OnGetControls = AGetControls;
  Controller.OnGetControls = AGetControls;
  Styler.OnGetControls = AGetControls;
}

// Call this once per grid: the guard is replaced on a second call, but another hook is appended as
// well.
void TtmSectionGrid::AddDeleteCellGuard() {
  FDeleteGuard = std::make_unique<TtmGridDeleteCellController>(FGrid, &Rows);
  FGrid->KeyHooks << [this](int& Key, Qt::KeyboardModifiers) {
    FDeleteGuard->ProcessKeyDown(Key);
    // The guard receives the key by reference; a key of 0 afterwards means it was used up, and the
    // hook reports it as handled.
    return Key == 0;
  };
}

void TtmSectionGrid::HideUnfocusedSelection() { TtmGridSelectStyleController(FGrid).HideInactiveSelection(); }

void TtmSectionGrid::SetToolTips(TtmToolTips* AToolTips) {
  ToolTipController.ToolTips = AToolTips;
  for (TtmcxLabel* label : FLabels) label->ToolTips = AToolTips;
}

void TtmSectionGrid::Reload() {
  // An editor the user is typing in stays open with its text, uncommitted: a
  // refresh runs inside the window's bracket that is closed without commit,
  // so a figure committed from here would be dropped (and the refresh it
  // notifies would commit it again). The user's own Enter, Tab or click
  // commits it.
  FModel->Reload();
  // Fitting comes after the refill because it measures the texts the model now holds.
  FitColumns();
  Controller.Refresh();
}

void TtmSectionGrid::SetCurrencyFormat(const QString& AFormat) {
  FModel->CurrencyFormat = AFormat;
  // A new format can make the texts wider or narrower, so the columns are fitted again before the
  // repaint.
  FitColumns();
  FGrid->viewport()->update();
}

void TtmSectionGrid::EndEditing() {
  // Without an open editor nothing happens, so a call from elsewhere does not pull the focus into
  // this grid.
  if (!FGrid->IsEditing()) return;
  // The editor's value must be posted first, since the next call passes on the changed value; the
  // focus is restored last, after the commit.
  FGrid->PostEditValue();
  TtmViewUtils::UpdateChangedGridValue(FGrid);
  Controller.TryFocus();
}

// Adds up the designed widths, not the fitted ones, so the result does not change with the grid's
// current size. A label panel of 80 and three visible columns of 60 give 260.
int TtmSectionGrid::PreferredWidth() const {
  int width = FLabelPanel ? FLabelWidth : 0;
  for (int item = 0; item < FModel->Columns().size(); ++item) {
    if (!FModel->Columns()[item].Hidden) width += FModel->Columns()[item].Width;
  }
  return width;
}

int TtmSectionGrid::ContentWidth(int AItemIndex) const {
  // The blank the item view keeps around a cell's text, and the grid line.
  constexpr int kCellMargin = 7;
  if (!OnCellReserve) return TtmColumnContentWidth(FGrid, AItemIndex, kCellMargin);
  return TtmColumnContentWidth(FGrid, AItemIndex, kCellMargin,
                               [this, AItemIndex](int ARow) { return OnCellReserve(ARow, AItemIndex); });
}

int TtmSectionGrid::NeededWidth() const {
  int width = FLabelPanel ? FLabelWidth : 0;
  for (int item = 0; item < FModel->Columns().size(); ++item) {
    if (!FModel->Columns()[item].Hidden) width += ContentWidth(item);
  }
  return width;
}

// Designed widths and measured text widths go into the shared fitting routine, with the last
// visible column marked to stretch. It reads the grid's current width, so the grid must have its
// geometry first.
void TtmSectionGrid::FitColumns() {
  const QList<TtmGridColumn>& columns = FModel->Columns();
  int last = -1;
  for (int item = 0; item < columns.size(); ++item) {
    if (!columns[item].Hidden) last = item;
  }
  QList<TtmrGridColumnFit> fit;
  for (int item = 0; item < columns.size(); ++item) {
    TtmrGridColumnFit column;
    if (!columns[item].Hidden) {
      column.Width = columns[item].Width;
      column.Least = ContentWidth(item);
      column.IsStretch = item == last;
    }
    // Hidden columns add a default entry too, which keeps the positions in the fit list equal to
    // the column indexes used below.
    fit << column;
  }
  const QList<int> widths = TtmFitColumnWidths(fit, FGrid->width());
  for (int item = 0; item < widths.size(); ++item) {
    // Widths that are already right are not set again, which spares the header needless resizing.
    if (!columns[item].Hidden && FGrid->columnWidth(item) != widths[item]) FGrid->setColumnWidth(item, widths[item]);
  }
}

int TtmSectionGrid::GridHeight() const { return Rows.Records * kRowHeight; }

void TtmPlaceSideBySide(TtmSectionGrid* ALeft, TtmSectionGrid* ARight, int ATop, int AWidth) {
  const QList<int> widths = TtmFitColumnWidths(
      {{ALeft->PreferredWidth(), ALeft->NeededWidth(), true}, {ARight->PreferredWidth(), ARight->NeededWidth(), true}},
      AWidth);
  ALeft->setGeometry(0, ATop, widths[0], ALeft->GridHeight());
  // The right grid gets the remainder and not its own computed width, so the pair always ends at
  // AWidth: with 500 pixels and 280 on the left, it gets 220.
  ARight->setGeometry(widths[0], ATop, AWidth - widths[0], ARight->GridHeight());
}

// Watches the grid's viewport for added child widgets, and passes the event on so that the
// viewport still handles it.
bool TtmSectionGrid::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ChildAdded) {
    if (auto* editor = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
      editor->setContextMenuPolicy(Qt::NoContextMenu);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TtmSectionGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int labelWidth = FLabelPanel ? FLabelWidth : 0;
  if (FLabelPanel) FLabelPanel->setGeometry(0, 0, labelWidth, height());
  FGrid->setGeometry(labelWidth, 0, width() - labelWidth, height());
  // Runs after setGeometry because fitting uses the grid's new width, not the one before the
  // resize.
  FitColumns();
}

// Clearing and entering zero stay distinct: an empty text makes the cell Null, while "0" is stored
// as the number 0. Both mark the cell changed, so a deletion counts as an edit too.
void TtmStoreEditedValue(TtmrViewSet& ACell, const QVariant& AValue) {
  if (AValue.isNull() || (AValue.typeId() == QMetaType::QString && AValue.toString().isEmpty())) {
    ACell.SetNull();
  } else {
    ACell.SetFloat(AValue.toDouble());
  }
  ACell.IsChanged = true;
}

QPoint TtmLabelTopRight(const QWidget* ALabel, int AInset) {
  // For a label 80 wide whose corner is at (100, 200) on the screen, an inset of 5 gives (175,
  // 200).
  return ALabel->mapToGlobal(QPoint(0, 0)) + QPoint(ALabel->width() - AInset, 0);
}

// Returns the panel and hands the label back through ATitle; the label is the panel's child and is
// deleted with it.
QWidget* TtmCreateTitlePanel(const QString& ACaption, const QString& AKeyword, TtmcxLabel*& ATitle,
                             QWidget* AParent) {
  auto* panel = new TtmBackgroundPanel(AParent);
  panel->setFixedHeight(25);
  ATitle = new TtmcxLabel(ACaption, panel);
  ATitle->AlternateCaption = AKeyword;
  QFont font = ATitle->font();
  font.setBold(true);
  ATitle->setFont(font);
  QPalette palette = ATitle->palette();
  palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
  ATitle->setPalette(palette);
  // The size hint is taken after the bold font is set, so the centring fits the final text: a hint
  // 15 high puts the label at y = 5.
  ATitle->move(4, (25 - ATitle->sizeHint().height()) / 2);
  ATitle->adjustSize();
  return panel;
}

// Draws on a transparent 14 by 14 pixmap, so the button's own background shows around the shape.
// Any kind outside 0 to 4 gives the downward triangle.
QIcon TtmRowButtonGlyph(int AKind) {
  QPixmap picture(14, 14);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(40, 40, 40), 2));
  painter.setBrush(QColor(40, 40, 40));
  switch (AKind) {
    case 0:
      painter.drawLine(3, 3, 11, 11);
      painter.drawLine(11, 3, 3, 11);
      break;
    case 1:
      painter.drawLine(7, 2, 7, 12);
      painter.drawLine(2, 7, 12, 7);
      break;
    case 2:
      painter.drawLine(2, 4, 12, 4);
      painter.drawLine(7, 6, 7, 13);
      painter.drawLine(4, 9, 10, 9);
      break;
    case 3: painter.drawLine(2, 7, 12, 7); break;
    case 4: painter.drawPolygon(QPolygon({QPoint(7, 3), QPoint(12, 10), QPoint(2, 10)})); break;
    default: painter.drawPolygon(QPolygon({QPoint(2, 4), QPoint(12, 4), QPoint(7, 11)})); break;
  }
  return QIcon(picture);
}

QIcon TtmCalculatorGlyph() {
  QPixmap picture(12, 14);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setPen(QColor(64, 64, 64));
  painter.setBrush(QColor(230, 230, 230));
  painter.drawRect(0, 0, 11, 13);
  painter.fillRect(2, 2, 8, 3, QColor(120, 160, 120));
  for (int row = 0; row < 3; ++row) {
    // Nine keys in a three by three block: columns start at x = 2, 5 and 8, rows at y = 7, 9 and
    // 11, below the display strip.
    for (int col = 0; col < 3; ++col) painter.fillRect(2 + col * 3, 7 + row * 2, 2, 1, QColor(64, 64, 64));
  }
  return QIcon(picture);
}

// Label columns are right-aligned as well, so their text ends next to the figures that follow.
// Fields not set here keep the defaults of TtmGridColumn.
TtmGridColumn SectionColumn(const QString& ACaption, TtmeGridEditorKind AEditor, int AWidth) {
  TtmGridColumn column;
  column.Caption = ACaption;
  column.Editor = AEditor;
  column.Alignment = Qt::AlignRight | Qt::AlignVCenter;
  column.Cap = 9;
  column.Width = AWidth;
  return column;
}
