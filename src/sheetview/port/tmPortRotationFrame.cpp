/*
 * Builds and refreshes the port rotation section: a banded grid of port rows, a row of totals, and
 * a toolbar with row buttons, time unit, time zone and distance links. A cell edit arrives in
 * OnCellChange, is written into a copy of the row and goes out through NotifyItem; port names go
 * through FPortField instead, which reports to ChangedPort. What the view holds comes back through
 * UpdateFrame, which reloads the rows, totals and toolbar state while FIsUpdating is set. The item
 * indexes, the column list and the band list describe the same columns and must stay in step.
 */
#include "sheetview/port/tmPortRotationFrame.h"

#include "common/runtime/tmError.h"
#include "sheetview/port/tmPortRotationHints.h"
#include "sheetview/port/tmPortRotationTableModel.h"
#include "sheetview/port/tmPortRotationView.h"
#include "sheetview/tmSectionGrid.h"
#include "ui/calendar/tmCalendarDialog.h"
#include "ui/calendar/tmcxComboBoxForTimeZone.h"
#include "ui/controls/tmcxControls.h"
#include "ui/dialogs/mvSECAOptions.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridDecorations.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/grid/tmGridGuards.h"
#include "ui/panels/tmPanels.h"
#include "ui/port/tmCoordinates.h"
#include "ui/port/tmcxListBoxforPortList.h"
#include "ui/tmViewMessage.h"
#include "ui/tmViewUtils.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

namespace C = tmPortColumn;

namespace {


// Fills the fields that the columns share. What is particular to one column, such as its Items or
// EditFormat, is set by PortColumns after this returns.
TtmGridColumn Column(const QString& ACaption, int ABand, int AWidth, TtmeGridEditorKind AEditor,
                     const QString& AFormat = QString(), int ACap = 0) {
  TtmGridColumn column;
  column.Caption = ACaption;
  column.Band = ABand;
  column.Width = AWidth;
  column.Editor = AEditor;
  column.DisplayFormat = AFormat;
  column.Cap = ACap;
  // A display format marks a column of figures, which goes to the right; a column without one is
  // text and goes to the left.
  column.Alignment = AFormat.isEmpty() ? (Qt::AlignLeft | Qt::AlignVCenter) : (Qt::AlignRight | Qt::AlignVCenter);
  return column;
}

// Describes the grid's columns for the model. The second argument of Column is the position of the
// column's band in PortBands, so columns with the same number share one caption: 3 puts Distance
// and DistanceInSeca under "Distance / (S)ECA".
QList<TtmGridColumn> PortColumns() {
  using K = TtmeGridEditorKind;
  // The list gets its full size first, so each entry is set by its item index and the order of the
  // lines below does not matter. An index added to tmPortColumn needs an entry here, or its column
  // stays default-built.
  QList<TtmGridColumn> columns(C::Count);
  columns[C::No] = Column(QStringLiteral("No"), 0, 20, K::tmeGekLabel);
  // Column would put this one to the left, since it has no display format.
  columns[C::No].Alignment = Qt::AlignCenter;
  columns[C::PortType] = Column(QStringLiteral("Type"), 1, 50, K::tmeGekCombo);
  columns[C::PortType].Items = {QStringLiteral("Ballast"), QStringLiteral("Loading"), QStringLiteral("Dischg."),
                                QStringLiteral("Bunker"),  QStringLiteral("Canal"),   QStringLiteral("Passing")};
  columns[C::PortType].ImmediateDropDown = true;
  columns[C::PortType].ButtonAlwaysShown = true;
  columns[C::PortName] = Column(QStringLiteral("PortName"), 2, 178, K::tmeGekButton, QString(), 50);
  columns[C::PortName].IsPortName = true;
  columns[C::SecaPort] = Column(QStringLiteral("SecaPort"), 2, 22, K::tmeGekLabel);
  columns[C::Distance] = Column(QStringLiteral("Distance"), 3, 60, K::tmeGekCurrency, QStringLiteral(",0"), 15);
  columns[C::DistanceInSeca] =
      Column(QStringLiteral("DistanceInSeca"), 3, 40, K::tmeGekCurrency, QStringLiteral(",0"), 15);
  columns[C::WeatherFactor] =
      Column(QStringLiteral("WeatherFactor"), 4, 45, K::tmeGekCurrency, QStringLiteral(",0.0 %"), 5);
  columns[C::Speed] = Column(QStringLiteral("Speed"), 5, 45, K::tmeGekCurrency, QStringLiteral(",0.00"), 7);
  columns[C::SeaDay] = Column(QStringLiteral("SeaDay"), 6, 60, K::tmeGekCurrency, QStringLiteral(",0.00"), 6);
  columns[C::LDRate] = Column(QStringLiteral("LDRate"), 7, 62, K::tmeGekCurrency, QStringLiteral(",0.00"), 13);
  columns[C::PortIdleDay] =
      Column(QStringLiteral("PortIdleDay"), 8, 64, K::tmeGekCurrency, QStringLiteral(",0.00"), 8);
  columns[C::PortWorkDay] =
      Column(QStringLiteral("PortWorkDay"), 8, 64, K::tmeGekCurrency, QStringLiteral(",0.00"), 8);
  columns[C::UseShoreCraneInWork] = Column(QStringLiteral("UseShoreCraneInWork"), 8, 22, K::tmeGekLabel);
  columns[C::Demurrage] = Column(QStringLiteral("Demurrage"), 9, 60, K::tmeGekCurrency, QStringLiteral(",0.00"), 9);
  columns[C::Despatch] = Column(QStringLiteral("Despatch"), 10, 60, K::tmeGekCurrency, QStringLiteral(",0.00"), 9);
  columns[C::PortCharge] =
      Column(QStringLiteral("PortCharge"), 11, 72, K::tmeGekCurrency, QStringLiteral(",0.00"), 13);
  columns[C::Arrival] = Column(QStringLiteral("Arrival"), 12, 112, K::tmeGekButton);
  columns[C::Departure] = Column(QStringLiteral("Departure"), 13, 113, K::tmeGekButton);
  // The figures the number editors open with.
  for (int item : {C::Distance, C::DistanceInSeca, C::Speed, C::LDRate, C::PortIdleDay, C::PortWorkDay,
                   C::Demurrage, C::Despatch, C::PortCharge}) {
    // Four places here against two or none in the display format, so a rate shown as 1,234.57 can
    // open as 1234.5678 and small fractions are not lost from sight while editing.
    columns[item].EditFormat = QStringLiteral("0.0000");
  }
  // The weather factor and the sea days open with fewer places than the columns in the loop above,
  // so they are set apart from it.
  columns[C::WeatherFactor].EditFormat = QStringLiteral("0.0");
  columns[C::SeaDay].EditFormat = QStringLiteral("0.00");
  // The ids stay in the model as items 18 to 20 without a band or a width. The controls rule in
  // BuildGrid also blocks them from edit and focus, by testing for indexes from ItemID upwards.
  for (int item : {C::ItemID, C::PortUID, C::CargoUID}) {
    columns[item] = Column(QString(), -1, 0, K::tmeGekLabel);
    columns[item].Hidden = true;
  }
  return columns;
}

// The position in this list is the band number used in PortColumns: 8 is "Port ( I / W )", over
// the idle days, the work days and the shore crane column. Putting in or taking out a band shifts
// the numbers of those after it, and PortColumns must follow.
QList<TtmGridBand> PortBands() {
  return {{QString(), QString()},
          {QStringLiteral("Type"), QStringLiteral("#MSG28")},
          {QStringLiteral("Port Name or Coordinates"), QStringLiteral("#MSG29")},
          {QStringLiteral("Distance / (S)ECA"), QStringLiteral("#MSG30")},
          {QStringLiteral("W.F"), QStringLiteral("#MSG31")},
          {QStringLiteral("Spd"), QStringLiteral("#MSG32")},
          {QStringLiteral("Sea"), QStringLiteral("#MSG33")},
          {QStringLiteral("L / D Rate"), QStringLiteral("#MSG34")},
          {QStringLiteral("Port ( I / W )"), QStringLiteral("#MSG35")},
          {QStringLiteral("Dem"), QStringLiteral("#MSG36")},
          {QStringLiteral("Des"), QStringLiteral("#MSG36")},
          {QStringLiteral("Port Charge"), QStringLiteral("#MSG38")},
          {QStringLiteral("Arrival"), QStringLiteral("#MSG39")},
          {QStringLiteral("Departure"), QStringLiteral("#MSG40")}};
}

// Draws the "Click here" balloon: a rounded box in the upper 15 pixels and, below it, two lines
// from x 8 and x 16 that meet at (12, 19) as its tip. The rest stays transparent, so what lies
// behind shows through around the tip.
QPixmap HintPicture() {
  QPixmap picture(56, 20);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(255, 255, 210));
  painter.setPen(QColor(200, 60, 60));
  painter.drawRoundedRect(QRectF(0.5, 0.5, 55, 14), 3, 3);
  painter.drawLine(8, 15, 12, 19);
  painter.drawLine(16, 15, 12, 19);
  QFont font = painter.font();
  font.setPointSize(7);
  painter.setFont(font);
  painter.drawText(QRect(0, 0, 56, 15), Qt::AlignCenter, QStringLiteral("Click here"));
  return picture;
}

}  // namespace

// The order of the build calls matters: BuildToolbar hands FGrid and FSelectStyle to the row
// buttons, and both are made in BuildGrid.
TtmPortRotationFrame::TtmPortRotationFrame(TtmPortRotationView* AView) : QWidget(AView), FView(AView) {
  QFont face = font();
  face.setPointSize(8);
  setFont(face);
  setMinimumSize(kMinWidth, kMinHeight);
  FTopPanel = TtmCreateTitlePanel(QStringLiteral("Port Rotation"), QStringLiteral("#MSG71"), FTitle, this);
  BuildGrid();
  BuildTotals();
  BuildToolbar();
  FHintForGetDistance = new QLabel(this);
  FHintForGetDistance->setPixmap(HintPicture());
  // The label takes the size of the picture, 56 by 20; the two must be changed together or the
  // balloon is cut off.
  FHintForGetDistance->resize(56, 20);
  FHintForGetDistance->hide();
  // Lets eventFilter hide the balloon as soon as the mouse enters it.
  FHintForGetDistance->installEventFilter(this);
}

// A message still waiting would otherwise be delivered to a frame that is gone. Cancel works by
// method, so a further deferred method needs its own line here.
TtmPortRotationFrame::~TtmPortRotationFrame() {
  TtmViewMessage::Cancel(this, &TtmPortRotationFrame::DoCalendar);
  TtmViewMessage::Cancel(this, &TtmPortRotationFrame::DoPortMax);
  TtmViewMessage::Cancel(this, &TtmPortRotationFrame::DoFindPort);
  TtmViewMessage::Cancel(this, &TtmPortRotationFrame::DoSecaOption);
}

void TtmPortRotationFrame::BuildGrid() {
  // Made before the model, which is given the bare pointer while the frame keeps the ownership.
  FRows = std::make_unique<TtmPortRotationRows>(FView);
  FModel = new TtmPortRotationTableModel(PortColumns(), FRows.get(), FView, this);
  FModel->SetBands(PortBands());
  FGrid = new TtmControlledTableView(this);
  FGrid->verticalHeader()->setDefaultSectionSize(kRowHeight);
  FGrid->setFrameShape(QFrame::NoFrame);
  FGrid->setContextMenuPolicy(Qt::NoContextMenu);
  FGrid->Setup(FModel, &FController);
  FGrid->SetBandHeaderHeight(kRowHeight);
  // The narrow picture columns keep their 20 and 22 pixels.
  FGrid->horizontalHeader()->setMinimumSectionSize(1);
  MeasureColumns();
  TtmUseSectionSelectionColours(FGrid);

  FController.IsLinearMoving = true;
  FController.IsLinearTabMoving = true;
  FController.IsLinearReturnMoving = true;
  FController.IsHomeEndMoving = true;
  // One rule for the model, the controller and the styler, so that what can be edited, what can
  // take the focus and what is drawn as blocked agree.
  const TtmGridViewGetControls controls = [this](int r, int i, TtmViewControls& AControls) {
    const TtmViewControls blocked = {TtmeViewControl::tmeVcBlockEdit, TtmeViewControl::tmeVcBlockFocus};
    const TtmrPortViewItem* item = FView->ItemAt(r);
    // A record without a row, the row number and the hidden ids are blocked altogether.
    if (!item || i == C::No || i >= C::ItemID) {
      AControls = blocked;
      return;
    }
    if (i == C::PortName) {
      AControls = item->Port.Controls;
      return;
    }
    // A column without a cell of its own in the row leaves AControls as the caller passed it.
    if (const TtmrViewSet* cell = FRows->Cell(r, i)) AControls = cell->Controls;
  };
  FModel->OnGetControls = controls;
  FController.OnGetControls = controls;
  FStyler.OnGetControls = controls;
  FModel->Styler = &FStyler;
  FStyler.GridView = FGrid;
  FStyler.GridViewCellStyleSet.ControlBlockFocusCellStyle.ContainerColor = QColor(254, 254, 203);
  // Red text is the grid-wide look of a highlighted cell; SetColumnStyles replaces it for the
  // columns where a highlight means something else.
  FStyler.GridViewCellStyleSet.EffectHighlightCellStyle.TextColor = Qt::red;
  SetColumnStyles();
  FStyler.OnGetEffects = [this](int r, int i, TtmViewEffects& AEffects) {
    const TtmrPortViewItem* item = FView->ItemAt(r);
    if (!item) return;
    if (i == C::SecaPort) {
      // The highlight here only says that the port's data is not none. SetColumnStyles takes the
      // colour of this effect away again for the column.
      AEffects = item->Port.Data.IsNone() ? TtmViewEffects{} : TtmViewEffects{TtmeViewEffect::tmeVeHighlight};
    } else if (i == C::PortName) {
      AEffects = item->Port.Effects;
    } else if (const TtmrViewSet* cell = FRows->Cell(r, i)) {
      AEffects = cell->Effects;
    }
  };
  FComboStyler = std::make_unique<TtmGridComboBoxStyler>();
  FComboStyler->Columns[0] = C::PortType;
  FGrid->Delegate()->ComboBoxStyler = FComboStyler.get();
  // The selection shows while the grid has the keyboard, and while a change
  // runs or a row button is pressed.
  FSelectStyle = std::make_unique<TtmGridSelectStyleController>(FGrid);
  FSelectStyle->HideInactiveSelection();
  FBoxer = std::make_unique<TtmGridBoxer>(FGrid, FGrid);
  // One red pixel is stretched into both pictures, 8 by 2 for the horizontal edges and 2 by 8 for
  // the vertical ones, which gives a frame two pixels thick.
  QPixmap line(1, 1);
  line.fill(QColor(200, 0, 0));
  FBoxer->SetHorizontalPicture(line.scaled(8, 2));
  FBoxer->SetVerticalPicture(line.scaled(2, 8));
  FLeftLine = new TtmGridCellLeftLinePanel(this);
  FLeftLine->GridView = FGrid;
  FLeftLine->Grid = FGrid;
  FNegativeBlocker = std::make_unique<TtmGridNegativeValueBlocker>(FGrid);
  FDeleteCell = std::make_unique<TtmGridDeleteCellController>(FGrid, FRows.get());

  FToolTipController.GridView = FGrid;
  FToolTipController.OnGetCellHint = [this](int r, int i, TtmrGridToolTipCellHint& AHint) {
    const TtmrPortViewItem* item = FView->ItemAt(r);
    if (!item) return;
    // The time unit is read at each call, so the hints follow a change between days and hours
    // without being set up again.
    TtmPortRotationHints::GetCellHint(*item, i, FView->DataSet.TimeUnit.Data.GetTimeType(), FView->PortViewTable(),
                                      AHint);
  };
  FToolTipController.WatchView(FGrid);

  // Edits of every column but the port name go out as the row's change.
  FRows->OnCellChange = [this](IGridSurface*, int ARecord, int AItem, const QVariant& AValue) {
    if (AItem == C::PortName) {
      // The port field controller takes over from here and the port comes back through
      // ChangedPort, so no row change is raised on this path.
      FPortField.ProcessEditValueChanged(FGrid, AItem);
      return true;
    }
    if (FIsValidating) return false;
    const TtmrPortViewItem* stored = FView->ItemAt(ARecord);
    if (!stored) return false;
    // The edit goes into a copy. The stored row stays as it is, and the change reaches the view
    // through NotifyItem.
    TtmrPortViewItem item = *stored;
    // CellOf points into the copy, so item must live until NotifyItem has been called. Columns
    // without a cell give null and the edit is refused.
    TtmrViewSet* cell = TtmPortRotationRows::CellOf(item, AItem);
    if (!cell) return false;
    if (AValue.isNull() || (AValue.typeId() == QMetaType::QString && AValue.toString().isEmpty())) {
      cell->SetNull();
    } else if (AItem == C::PortType) {
      cell->SetString(AValue.toString());
    } else {
      const double limit = LimitOf(AItem);
      // Figures above the limit are cut down to it, not refused: a speed of 120 is stored as 99. A
      // limit of 0 means none, and the figure passes as typed. There is no lower bound at this
      // point.
      cell->SetFloat(limit > 0 ? qMin(AValue.toDouble(), limit) : AValue.toDouble());
    }
    // Marks which cell of the row the change is about; NotifyItem passes the whole row.
    cell->IsChanged = true;
    return NotifyItem(item);
  };

  FListBox = new TtmcxListBoxforPortList(this);
  FListBox->ForPortListData().LeftMargin = -3;
  FListBox->VisibleRowCount = 8;
  FListBox->hide();
  FCoordinates = new TtmCoordinates(this);
  FCalendar = new TtmCalendar(this);
  FSecaOptions = new TmvSECAOptions(this);
  FSecaOptions->SECAOption = TmveSECAOption::mvesoSECARagulation;
  // The grid, the column, the list box, the coordinates dialog and both callbacks are set before
  // Bind is called at the end of this block.
  FPortField.SetGrid(FGrid);
  FPortField.SetPortField(C::PortName);
  FPortField.PortListBox = FListBox;
  FPortField.Coordinates = FCoordinates;
  // For a record that has no row, IsSuccess turns false and APort is left untouched.
  FPortField.OnGetPort = [this](int r, int, bool& IsSuccess, TtmrPortViewData& APort) {
    const TtmrPortViewItem* item = FView->ItemAt(r);
    IsSuccess = item != nullptr;
    if (item) APort = item->Port.Data;
  };
  FPortField.OnChangedPort = [this](TtmePortEvent e, int r, int i, const TtmrPortViewSet& APort) {
    ChangedPort(e, r, i, APort);
  };
  FPortField.Bind();
  // Keys outside an editor: Enter on the times first, then the port field
  // controller (bound above), the delete guard and the negative value record.
  FGrid->KeyHooks.prepend([this](int& Key, Qt::KeyboardModifiers Shift) { return GridKey(Key, Shift); });
  FGrid->KeyHooks << [this](int& Key, Qt::KeyboardModifiers) {
    // The port name column is left out, so Delete there does not reach FDeleteCell. When
    // FDeleteCell uses the key it sets it to 0 and the hook ends with true; other keys are passed
    // on to FNegativeBlocker and reported as not handled.
    if (Key == tmGridKey::Delete && FGrid->FocusedRecordIndex() >= 0 &&
        FGrid->FocusedItemIndex() != C::PortName) {
      FDeleteCell->ProcessKeyDown(Key);
      if (Key == 0) return true;
    }
    FNegativeBlocker->SaveKey(Key);
    return false;
  };
  FGrid->Delegate()->EditorKeyHooks << [this](QWidget* AEditor, int& Key, Qt::KeyboardModifiers Shift) {
    return EditorKey(AEditor, Key, Shift);
  };
  // Editors are made for a cell and not for a whole column, so the row can decide which editor a
  // column gets.
  FGrid->Delegate()->OnGetProperties = [this](QWidget* AParent, const QModelIndex& AIndex) {
    return CreateEditor(AParent, AIndex.row(), AIndex.column());
  };
  FController.OnGridFocusChangedEvent = [this](int, int) { NotifyFocus(); };
  FController.OnReservedFocusResultEvent = [this](bool IsSuccess) {
    // When the reserved focus cannot be had, the port name on the last row but one is tried: with
    // 5 records that is index 3.
    if (!IsSuccess) FController.TryFocus(FGrid->RecordCount() - 2, C::PortName);
  };
  FController.OnBoundKey = [this](int& Key, Qt::KeyboardModifiers Shift, int r, int i) { BoundKey(Key, Shift, r, i); };
  connect(FGrid, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& AIndex) { CellClicked(AIndex.row(), AIndex.column()); });

  // Find Port is queued with Notify and runs once the menu has returned, while Coordinates is
  // opened straight from the menu action.
  FPortMenu = new QMenu(this);
  FPortMenu->addAction(QStringLiteral("Find Port"), this,
                       [this] { TtmViewMessage::Notify(this, &TtmPortRotationFrame::DoFindPort); });
  FPortMenu->addAction(QStringLiteral("Coordinates"), this, [this] { FPortField.ShowCoordinates(QChar()); });
  FEmptyMenu = new QMenu(this);
}

// The looks of the columns whose effects say more than "changed by hand"
// (red text, the grid-wide rule): the port of a synchronised loading line on
// lavender, of a discharging line on peach, a coordinate in green and a
// malformed port in red; the calculated sea days in dark blue; the times in
// port local time maroon, in PC time green; the row number on grey; the
// (S)ECA pictures without colour.
void TtmPortRotationFrame::SetColumnStyles() {
  // Only the columns whose look differs from the grid-wide set take one of
  // the styler's ten slots; a slot that cannot be had leaves the column with
  // the grid-wide look.
  const QColor green(0, 130, 0);
  if (TtmGridCellStyleSet* port = FStyler.ColumnStyleSet(C::PortName)) {
    // The whole style is assigned, with no text colour, so the grid-wide red does not carry over
    // to a loading line. The lines below set a single colour and leave the rest of their styles
    // alone.
    port->EffectHighlightCellStyle = TtmGridCellStyle{QColor(), QColor(228, 225, 232), false};
    port->EffectSpecialCellStyle.ContainerColor = QColor(249, 205, 173);
    port->EffectFocusCellStyle.TextColor = green;
    port->EffectInvalidCellStyle.TextColor = Qt::red;
  }
  if (TtmGridCellStyleSet* seaDay = FStyler.ColumnStyleSet(C::SeaDay)) {
    seaDay->EffectHighlightCellStyle.TextColor = QColor(0, 0, 160);
  }
  for (int item : {C::Arrival, C::Departure}) {
    if (TtmGridCellStyleSet* time = FStyler.ColumnStyleSet(item)) {
      time->EffectHighlightCellStyle.TextColor = QColor(128, 0, 0);
      time->EffectFocusCellStyle.TextColor = green;
    }
  }
  if (TtmGridCellStyleSet* no = FStyler.ColumnStyleSet(C::No)) {
    no->DefaultCellStyle.ContainerColor = QColor(242, 242, 242);
    // The row number is blocked in every row, so the pale yellow for blocked cells would otherwise
    // apply to it as well as the grey.
    no->ControlBlockFocusCellStyle.Reset();
  }
  if (TtmGridCellStyleSet* seca = FStyler.ColumnStyleSet(C::SecaPort)) seca->EffectHighlightCellStyle.Reset();
}

// Builds the labels of the totals row without values. The position in FTotals is the link between
// the lengths and formats below, the list of results in UpdateFrame and the range 5 to 7 in
// ApplyCurrencyFormat, so a new total has to be put in at the same place in each.
void TtmPortRotationFrame::BuildTotals() {
  FTotalsPanel = new QWidget(this);
  FTotalsPanel->setAutoFillBackground(true);
  QPalette palette = FTotalsPanel->palette();
  palette.setColor(QPalette::Window, QColor(236, 236, 236));
  FTotalsPanel->setPalette(palette);
  FTotalLabel = new TtmcxLabel(QStringLiteral("Total"), FTotalsPanel);
  QFont bold = FTotalLabel->font();
  bold.setBold(true);
  FTotalLabel->setFont(bold);
  FTotalLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  FArrivalTotal = new QLabel(FTotalsPanel);
  FDepartureTotal = new QLabel(FTotalsPanel);
  for (QLabel* label : {FArrivalTotal, FDepartureTotal}) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const int lengths[8] = {9, 6, 9, 7, 7, 9, 9, 11};
  const char* formats[8] = {",0", ",0", ",0.00", ",0.00", ",0.00", ",0.00", ",0.00", ",0.00"};
  for (int t = 0; t < 8; ++t) {
    auto* label = new TtmcxCurrencyLabel(FTotalsPanel);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->TextAlignmentLength = lengths[t];
    label->SetCurrencyFormat(QString::fromLatin1(formats[t]));
    FTotals[size_t(t)] = label;
  }
}

// Builds the toolbar and connects it. Checks on the buttons are set from the view's data in
// UpdateFrame; the handlers here only pass on what the user asks for.
void TtmPortRotationFrame::BuildToolbar() {
  FToolbar = new QWidget(this);
  FDays = new TtmcxRadioButton(QStringLiteral("Days"), FToolbar);
  FHours = new TtmcxRadioButton(QStringLiteral("Hours"), FToolbar);
  FDays->setChecked(true);
  FUnitGroup = new QButtonGroup(this);
  FUnitGroup->addButton(FDays);
  FUnitGroup->addButton(FHours);
  // QRadioButton raises clicked for the user's clicks and not for setChecked, so UpdateFrame can
  // set the unit without starting another change.
  connect(FDays, &QRadioButton::clicked, this, [this] { ChangeTimeUnit(false); });
  connect(FHours, &QRadioButton::clicked, this, [this] { ChangeTimeUnit(true); });
  // The index b ties together tip, glyph and click handler: button 3 has the tip "Remove" and runs
  // RemoveClick. Changing the order means changing the connects below as well.
  const char* tips[6] = {"Clear", "Append", "Insert", "Remove", "Move Up", "Move Down"};
  for (int b = 0; b < 6; ++b) {
    auto* button = new TtmcxButtonForGridControl(FToolbar);
    button->setIcon(TtmRowButtonGlyph(b));
    button->AlternateCaption = QString::fromLatin1(tips[b]);
    // Without a focus policy, a click leaves the keyboard in the grid, so an open row or selection
    // there is not lost to the button.
    button->setFocusPolicy(Qt::NoFocus);
    button->Grid = FGrid;
    button->GridController = &FController;
    button->GridSelectStyleController = FSelectStyle.get();
    FButtons[size_t(b)] = button;
  }
  connect(FButtons[0], &TtmcxButton::OnClick, this, &TtmPortRotationFrame::ClearClick);
  connect(FButtons[1], &TtmcxButton::OnClick, this, &TtmPortRotationFrame::AppendClick);
  connect(FButtons[2], &TtmcxButton::OnClick, this, &TtmPortRotationFrame::InsertClick);
  connect(FButtons[3], &TtmcxButton::OnClick, this, &TtmPortRotationFrame::RemoveClick);
  connect(FButtons[4], &TtmcxButton::OnClick, this, &TtmPortRotationFrame::MoveUpClick);
  connect(FButtons[5], &TtmcxButton::OnClick, this, &TtmPortRotationFrame::MoveDownClick);
  FPCTime = new TtmcxButton(QStringLiteral("PC Time"), FToolbar);
  FPortLocal = new TtmcxButton(QStringLiteral("Port Local"), FToolbar);
  for (TtmcxButton* button : {FPCTime, FPortLocal}) {
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
  }
  // The number tells ChangeTimeZone who asked: 0 the PC Time button, 1 the Port Local button, 2
  // the zone box further down.
  connect(FPCTime, &TtmcxButton::OnClick, this, [this] { ChangeTimeZone(0); });
  connect(FPortLocal, &TtmcxButton::OnClick, this, [this] { ChangeTimeZone(1); });
  FGetDistance = new TtmcxLabel(QStringLiteral("Get Distance (F9)"), FToolbar);
  FGetDistance->setCursor(Qt::PointingHandCursor);
  FGetDistance->AlternateCaption =
      QStringLiteral("Click \"Get Distance\" button or F9 key to get ports distances from the Distance Server.");
  connect(FGetDistance, &TmvcxLabel::Clicked, this, [this] {
    // The action is looked up at the click, so it may be set on the view after the frame is built;
    // until then a click does nothing.
    if (FView->GetDistanceAction) TtmViewUtils::ExecuteAction(FView->GetDistanceAction);
  });
  FToDistance = new TtmcxTimerLabel(FToolbar);
  FToDistance->setText(QStringLiteral("To Distance (F10)"));
  FToDistance->setCursor(Qt::PointingHandCursor);
  FToDistance->ClickInterval = 3000;
  FToDistance->AlternateCaption =
      QStringLiteral("Click the \"To Distance\" or F10 to get route information through Distance Program.");
  connect(FToDistance, &TmvcxLabel::Clicked, this, [this] {
    if (FView->ToDistanceAction) TtmViewUtils::ExecuteAction(FView->ToDistanceAction);
  });
  for (QLabel* label : {static_cast<QLabel*>(FGetDistance), static_cast<QLabel*>(FToDistance)}) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 160));
    label->setPalette(palette);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
  }
  // The same blue as in the palette above; the two have to be changed together.
  FGetDistance->ForFlicker()->SetDefaultTextColor(QColor(0, 0, 160));
  FTimeZone = new TtmcxComboBoxForTimeZone(FToolbar);
  FTimeZone->SetUsePortLocal(true);
  // Unlike clicked, this signal is raised for index changes made in code too, so it can arrive
  // while UpdateFrame is setting the zone and IsUpdating is true.
  connect(FTimeZone, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { ChangeTimeZone(2); });
  // Tab out of the zone box lands here and goes on to the next grid.
  FTabCatcher = new QPushButton(FToolbar);
  // Flat and 0 by 0, so nothing of it is seen. It takes the focus by Tab and not by mouse, and
  // eventFilter turns that focus into a call of TabCaught.
  FTabCatcher->setFlat(true);
  FTabCatcher->setFocusPolicy(Qt::TabFocus);
  FTabCatcher->resize(0, 0);
  FTabCatcher->installEventFilter(this);
  QWidget::setTabOrder(FTimeZone, FTabCatcher);
}

// Hands one tool tip object to the grid's cell hints, the title, the distance links, the totals
// and the row buttons. The unit buttons, the zone buttons and the zone box are not given it.
void TtmPortRotationFrame::SetToolTips(TtmToolTips* AToolTips) {
  FToolTipController.ToolTips = AToolTips;
  FTitle->ToolTips = AToolTips;
  FGetDistance->ToolTips = AToolTips;
  FToDistance->ToolTips = AToolTips;
  for (TtmcxCurrencyLabel* label : FTotals) label->ToolTips = AToolTips;
  for (TtmcxButtonForGridControl* button : FButtons) button->ToolTips = AToolTips;
}

double TtmPortRotationFrame::LimitOf(int AItemIndex) const {
  switch (AItemIndex) {
    case C::Distance:
    case C::DistanceInSeca: return 999999;
    case C::WeatherFactor:
    case C::Speed: return 99;
    case C::PortIdleDay:
    case C::PortWorkDay:
      // 2376 is 99 days times 24 hours, so both units allow the same span. A time type other than
      // days gets the limit in hours.
      return FView->DataSet.TimeUnit.Data.GetTimeType() == TtmeTimeType::tmeTtDAYS ? 99 : 2376;
    // For OnCellChange, 0 switches the cut off; the sea days, the rate and the amounts come here.
    default: return 0;
  }
}

void TtmPortRotationFrame::ApplyCurrencyFormat() {
  // The amounts' least widths follow their places: measured again, and the
  // columns fitted again, when the format changes.
  const bool changed = FModel->CurrencyFormat != FView->CurrencyFormat;
  FModel->CurrencyFormat = FView->CurrencyFormat;
  if (changed) {
    MeasureColumns();
    FitColumns();
  }
  // With an empty edit format the columns keep the one they have, at first the 0.0000 from
  // PortColumns.
  if (!FView->EditFormat.isEmpty()) {
    for (int item : {C::LDRate, C::Demurrage, C::Despatch, C::PortCharge}) {
      FModel->SetColumnEditFormat(item, FView->EditFormat);
    }
  }
  // Totals 5 to 7 are demurrage, despatch and port charge. The distances and days before them keep
  // the fixed formats from BuildTotals.
  for (int t = 5; t < 8; ++t) FTotals[size_t(t)]->SetCurrencyFormat(FView->CurrencyFormat);
  FGrid->viewport()->update();
}

// Sets the frame from the view's present data. With AUpdateOnlyCurrencyFormat it stops after the
// formats and the model's port table, and rows, totals and toolbar stay as they are.
void TtmPortRotationFrame::UpdateFrame(bool AUpdateOnlyCurrencyFormat) {
  FIsUpdating = true;
  // The destructor clears the flag on each way out, the early return below included, so IsUpdating
  // cannot stay true after the call.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{FIsUpdating};
  ApplyCurrencyFormat();
  FModel->PTD = FView->PortViewTable();
  if (AUpdateOnlyCurrencyFormat) return;
  // 1. Rows; the layout follows the new row count. An open editor keeps what
  // the user typed, uncommitted: a commit inside the window's refresh would be
  // dropped with its bracket.
  FModel->Reload();
  FitView();
  // 2. Totals.
  const TtmrPortResultViewSet& set = FView->DataSet;
  // In the order of FTotals; a value in the wrong place would show under another column's total
  // and in its format.
  const TtmViewData* values[8] = {&set.ResultOfDistance,    &set.ResultOfDistanceInSeca, &set.ResultOfSeaDay,
                                  &set.ResultOfPortIdleDay, &set.ResultOfPortWorkDay,    &set.ResultOfDemurrage,
                                  &set.ResultOfDespatch,    &set.ResultOfPortCharge};
  for (int t = 0; t < 8; ++t) FTotals[size_t(t)]->SetValue(values[t]->GetValue());
  QPalette palette = FTotals[0]->palette();
  // A custom distance shows its total in red. Black is set explicitly, so the red goes again at
  // the next update.
  palette.setColor(QPalette::WindowText, set.IsCustomDistance ? Qt::red : Qt::black);
  FTotals[0]->setPalette(palette);
  FArrivalTotal->setText(set.ResultOfArrival.GetString());
  FDepartureTotal->setText(set.ResultOfDeparture.GetString());
  // 3. A reserved focus.
  FController.Refresh();
  // 4. The time unit.
  const TtmeTimeType unit = set.TimeUnit.Data.GetTimeType();
  // Two separate tests: a time type that is neither days nor hours leaves the buttons as they
  // were.
  if (unit == TtmeTimeType::tmeTtDAYS) FDays->setChecked(true);
  if (unit == TtmeTimeType::tmeTtHOURS) FHours->setChecked(true);
  // 5. The zone.
  FTimeZone->SetTimeZone(set.TimeZone.Data);
  // Both checks are set at each update, so a zone that is neither port local nor PC time leaves
  // both buttons up and shows in the zone box alone.
  FPortLocal->setChecked(set.TimeZone.Data.ZoneType == TtmeZoneType::tmeZtPortLocal);
  FPCTime->setChecked(set.TimeZone.Data.ZoneType == TtmeZoneType::tmeZtPC_Time);
  // 6. Get Distance is asked for.
  FGetDistance->ForFlicker()->SetEnable(FView->IsRequiredGetDistance);
  // The balloon hidden by the mouse comes back at the next update for as long as the distances are
  // still asked for.
  FHintForGetDistance->setVisible(FView->IsRequiredGetDistance);
  LayoutFrame();
}

// Only looks on: the base class answers false for these events, so the balloon and the tab catcher
// still get them.
bool TtmPortRotationFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FHintForGetDistance && event->type() == QEvent::Enter) FHintForGetDistance->hide();
  if (watched == FTabCatcher && event->type() == QEvent::FocusIn) TabCaught();
  return QWidget::eventFilter(watched, event);
}
