/*
 * Shows one cargo from the side of one of its two ports, in a small two-row table of quantity and
 * revenue and a one-row cargo table. The caller sets the view's port item, cargo item, formats and
 * port table and then calls Refresh, which passes control to the frame's UpdateFrame. The frame
 * copies the figures into row stores that it owns and that the grid models reach by pointer, so a
 * change in a store shows only after the model is reloaded. Whether the port line is a loading one
 * decides the labels, the port column's caption and which end of the voyage is named. Clicks go
 * back out through the view's callbacks.
 */
#include "tools/loaddisch/tmLoadingDischargingCargoView.h"

#include "common/runtime/tmLog.h"
#include "tools/frame/tmToolGrid.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridTableModel.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

// The cargo table's model: the other end's port column takes its caption
// from the port line's type.
class TtmLoadingDischargingCargoGridModel : public TtmGridTableModel {
 public:
  using TtmGridTableModel::TtmGridTableModel;

  // Starts with the same text as the column definition; UpdateFrame replaces it on each fill and
  // must then announce the header change itself.
  QString PortCaption = QStringLiteral("Discharging Port");

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    // Only the displayed text of the port column is replaced. Other roles of that section, such as
    // alignment or font, and the other columns still come from the base model.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole &&
        section == TtmLoadingDischargingCargoFrame::cxgcPort) {
      return PortCaption;
    }
    return TtmGridTableModel::headerData(section, orientation, role);
  }
};

namespace {

constexpr int kLoadDischRowHeight = 19;
const QColor kLoadDischTitleGrey(0xEE, 0xEE, 0xEE);
const QColor kLoadDischPaleBlue(0xF3, 0xF5, 0xFF);

QLabel* LoadDischLabel(QWidget* AParent, const char* AName, const QRect& APlace) {
  auto* label = new QLabel(AParent);
  label->setObjectName(QString::fromLatin1(AName));
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setGeometry(APlace);
  return label;
}

// A figure cell holding only the cargo's value (its own looks stay behind).
TtmrViewSet LoadDischFigure(const TtmrViewSet& ACell) {
  // Starting from a fresh cell and copying Data alone keeps the look that the sheet gave the
  // cargo's cell out of this dialog, where the stylers set the colours.
  TtmrViewSet cell;
  cell.Data = ACell.Data;
  return cell;
}

TtmrViewSet LoadDischText(const QString& AText) {
  TtmrViewSet cell;
  cell.SetString(AText);
  return cell;
}

}  // namespace

// Both items are initialised here so that a refresh before the caller has set them reads
// initialised records.
TtmLoadingDiscgargingCargoCustomView::TtmLoadingDiscgargingCargoCustomView(QWidget* AParent) : TtmView(AParent) {
  PortItem.Init();
  CargoItem.Init();
}

// --- The view ------------------------------------------------------------------------

TtmLoadingDischargingCargoView::TtmLoadingDischargingCargoView(QWidget* AParent)
    : TtmLoadingDiscgargingCargoCustomView(AParent), FFrame(new TtmLoadingDischargingCargoFrame(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FFrame);
}

// The inherited refresh runs first, then the sequence number is logged, and the frame is filled
// last from the view's current fields.
void TtmLoadingDischargingCargoView::Refresh() {
  TtmLoadingDiscgargingCargoCustomView::Refresh();
  TtmLog::Debug("Refresh LoadingDischargingCargoView (%d)", {RefreshSequence()},
                QStringLiteral("TtmLoadingDischargingCargoView"));
  FFrame->UpdateFrame();
}

// --- The frame ----------------------------------------------------------------------

TtmLoadingDischargingCargoFrame::TtmLoadingDischargingCargoFrame(TtmLoadingDischargingCargoView* AView)
    : QWidget(AView),
      FView(AView),
      FTitleModel(new TtmGridTableModel(
          {TtmToolGrid::Column(QString(), TtmeGridEditorKind::tmeGekLabel, 60, Qt::AlignLeft),
           TtmToolGrid::Column(QString(), TtmeGridEditorKind::tmeGekLabel, 120, Qt::AlignRight)},
          &FTitleRows, this)),
      FCargoModel(new TtmLoadingDischargingCargoGridModel(
          {TtmToolGrid::Column(QStringLiteral("Account"), TtmeGridEditorKind::tmeGekLabel, 95, Qt::AlignLeft),
           TtmToolGrid::Column(QStringLiteral("CargoItem"), TtmeGridEditorKind::tmeGekLabel, 85, Qt::AlignLeft),
           TtmToolGrid::Column(QStringLiteral("Type"), TtmeGridEditorKind::tmeGekLabel, 80, Qt::AlignLeft),
           // Wide enough for a display name with its time zone.
           TtmToolGrid::Column(QStringLiteral("Discharging Port"), TtmeGridEditorKind::tmeGekLabel, 170, Qt::AlignLeft),
           TtmToolGrid::Column(QStringLiteral("Quantity"), TtmeGridEditorKind::tmeGekLabel, 100, Qt::AlignRight),
           TtmToolGrid::Column(QStringLiteral("Freight"), TtmeGridEditorKind::tmeGekLabel, 100, Qt::AlignRight),
           TtmToolGrid::Column(QStringLiteral("Revenue"), TtmeGridEditorKind::tmeGekLabel, 100, Qt::AlignRight)},
          &FCargoRows, this)),
      FTopBand(new QWidget(this)),
      mvcxlPortName(LoadDischLabel(FTopBand, "mvcxlPortName", QRect(12, 8, 400, 19))),
      mvcxlPortInfo(new TtmcxLabel(QStringLiteral("Port Informations"), FTopBand)),
      mvcxlOwnType(LoadDischLabel(FTopBand, "mvcxlOwnType", QRect(0, 8, 70, kLoadDischRowHeight))),
      cxgTitle(new TtmControlledTableView(FTopBand)),
      mvcxlOtherType(LoadDischLabel(this, "mvcxlOtherType", QRect(12, 54, 150, 17))),
      cxgCargo(new TtmControlledTableView(this)),
      mvcxOKButton(new QPushButton(QStringLiteral("OK"), this)) {
  // The initialiser list has already given each model the address of its row store; the accessors
  // and rows those stores need are added below, before the heights are fitted.
  setObjectName(QStringLiteral("LoadingDischargingCargoFrame"));
  FTopBand->setObjectName(QStringLiteral("pnlTop"));
  FTopBand->setGeometry(0, 0, 746, 50);

  QFont bold = mvcxlPortName->font();
  bold.setBold(true);
  mvcxlPortName->setFont(bold);
  mvcxlPortInfo->setObjectName(QStringLiteral("mvcxlPortInfo"));
  QFont underlined = mvcxlPortInfo->font();
  underlined.setUnderline(true);
  mvcxlPortInfo->setFont(underlined);
  mvcxlPortInfo->setStyleSheet(QStringLiteral("color: #0000FF;"));
  mvcxlPortInfo->setCursor(Qt::PointingHandCursor);
  mvcxlPortInfo->setGeometry(12, 29, 120, 17);
  // The callback is tested at the time of the click, so it may be assigned after the frame is
  // built or left empty, in which case the click does nothing.
  connect(mvcxlPortInfo, &TmvcxLabel::Clicked, this, [this] {
    if (FView->OnPortInfoClick) FView->OnPortInfoClick();
  });

  // The quantity table: the two titles, then the cargo's figures.
  using TitleRow = TtmrLoadingDischargingTitleRow;
  // One accessor per column, in the order of the model's columns: index 0 reads the title and
  // index 1 the value.
  FTitleRows.Cells = {[](TitleRow& R) -> TtmrViewSet& { return R.Title; },
                      [](TitleRow& R) -> TtmrViewSet& { return R.Value; }};
  // The order matters: UpdateFrame writes the quantity to row 0 and the revenue to row 1 by fixed
  // index.
  for (const char* title : {"Quantity", "Revenue"}) {
    TitleRow row;
    row.Title.SetString(QString::fromLatin1(title));
    FTitleRows.Rows.push_back(row);
  }
  ShowOnly(cxgTitle, FTitleModel, FTitleController);
  cxgTitle->setObjectName(QStringLiteral("cxgQuantityRevenue"));
  cxgTitle->horizontalHeader()->hide();
  FTitleStyler.GridView = cxgTitle;
  FTitleModel->Styler = &FTitleStyler;
  // The item index is the column here, so the title column turns grey and the value column takes
  // the colour of calculated figures. ColorAssigned marks the colour as set.
  FTitleStyler.OnGetCellStyleEvent = [](int, int AItemIndex, TtmGridContentStyle& AStyle) {
    AStyle.Color = AItemIndex == cxgcTitle ? kLoadDischTitleGrey : kToolCalculatedColour;
    AStyle.ColorAssigned = true;
  };
  // The width is the two columns plus the frame on both sides: with a frame of 1 pixel, 60 + 120 +
  // 2 = 182. The height of 0 is a placeholder for FitHeight, which therefore comes after the rows
  // are in.
  cxgTitle->setGeometry(kTitleGridLeft, 8, 60 + 120 + 2 * cxgTitle->frameWidth(), 0);
  cxgTitle->FitHeight();

  // The cargo table: one row, made with the frame.
  using CargoRow = TtmrLoadingDischargingCargoRow;
  // These seven accessors must keep the order of the seven columns given to FCargoModel; a swap
  // would put values under the wrong heading.
  FCargoRows.Cells = {[](CargoRow& R) -> TtmrViewSet& { return R.Account; },
                      [](CargoRow& R) -> TtmrViewSet& { return R.CargoItem; },
                      [](CargoRow& R) -> TtmrViewSet& { return R.Type; },
                      [](CargoRow& R) -> TtmrViewSet& { return R.Port; },
                      [](CargoRow& R) -> TtmrViewSet& { return R.Quantity; },
                      [](CargoRow& R) -> TtmrViewSet& { return R.Freight; },
                      [](CargoRow& R) -> TtmrViewSet& { return R.Revenue; }};
  // UpdateFrame overwrites this row in place and never adds one, so it has to exist before the
  // first fill.
  FCargoRows.Rows.push_back(CargoRow{});
  ShowOnly(cxgCargo, FCargoModel, FCargoController);
  cxgCargo->setObjectName(QStringLiteral("cxgCargo"));
  FCargoStyler.GridView = cxgCargo;
  FCargoModel->Styler = &FCargoStyler;
  FCargoStyler.OnGetCellStyleEvent = [](int, int, TtmGridContentStyle& AStyle) {
    AStyle.Color = kLoadDischPaleBlue;
    AStyle.ColorAssigned = true;
  };
  // 730 is the sum of the column widths, 95 + 85 + 80 + 170 + 100 + 100 + 100. A changed column
  // width has to be carried over here.
  cxgCargo->setGeometry(7, 72, 730 + 2 * cxgCargo->frameWidth(), 0);
  cxgCargo->FitHeight();

  mvcxOKButton->setObjectName(QStringLiteral("mvcxOKButton"));
  mvcxOKButton->setAutoDefault(true);
  // Placed from the 746 x 153 client area with a margin of 8 to the right and below, which puts
  // the top left corner at 663, 122.
  mvcxOKButton->setGeometry(746 - 8 - 75, 153 - 8 - 23, 75, 23);
  connect(mvcxOKButton, &QPushButton::clicked, this, [this] {
    if (FView->OnOkClick) FView->OnOkClick();
  });
}

// Shared setup that makes a grid a plain display. The read-only answer goes to both the model and
// the controller before Setup joins them to the grid, and focus and selection are then switched
// off, so that the keyboard does not stop in the tables.
void TtmLoadingDischargingCargoFrame::ShowOnly(TtmControlledTableView* AGrid, TtmGridTableModel* AModel,
                                               TtmGridController& AController) {
  const auto readOnly = [](int, int, TtmViewControls& AControls) { AControls = kReadOnlyControls; };
  AModel->OnGetControls = readOnly;
  AController.OnGetControls = readOnly;
  TtmToolGrid::Setup(AGrid, AModel, &AController, kLoadDischRowHeight);
  for (int item = 0; item < AModel->Columns().size(); ++item) AGrid->SetColumnFocusable(item, false);
  AGrid->setFocusPolicy(Qt::NoFocus);
  AGrid->setSelectionMode(QAbstractItemView::NoSelection);
}

// Asks the model rather than the column definition, so the port column gives its current caption.
QString TtmLoadingDischargingCargoFrame::ColumnCaption(int AColumn) const {
  return FCargoModel->headerData(AColumn, Qt::Horizontal, Qt::DisplayRole).toString();
}

QList<QWidget*> TtmLoadingDischargingCargoFrame::DragSurfaces() { return {this, FTopBand}; }

// Refills everything from the view's fields and keeps nothing from the previous fill, so the same
// frame can show one port line after another.
void TtmLoadingDischargingCargoFrame::UpdateFrame() {
  const TtmrToolFormats& formats = FView->Formats;
  FTitleModel->SetColumnDisplayFormat(cxgcValue, formats.CurrencyFormat);
  for (int column : {int(cxgcQuantity), int(cxgcFreight), int(cxgcRevenue)}) {
    FCargoModel->SetColumnDisplayFormat(column, formats.CurrencyFormat);
  }

  const TtmrPortViewItem& port = FView->PortItem;
  const TtmrCargoViewItem& cargo = FView->CargoItem;
  mvcxlPortName->setText(port.Port.Data.GetDisplayName(FView->PTD, false));

  // Any port type other than loading is handled as discharging.
  const bool isLoading = port.PortType.GetPortType() == TtmePortType::tmePtLoading;
  mvcxlOwnType->setText(isLoading ? QStringLiteral("Loading") : QStringLiteral("Discharging"));
  // The two words differ in length, so each has its own offset from the quantity table's left
  // edge.
  mvcxlOwnType->move(kTitleGridLeft - (isLoading ? kLoadingLabelOffset : kDischargingLabelOffset), 8);

  FTitleRows.Rows[0].Value = LoadDischFigure(cargo.Quantity);
  FTitleRows.Rows[1].Value = LoadDischFigure(cargo.Revenue);

  // The other end of the cargo's voyage.
  const QString otherType = isLoading ? QStringLiteral("Discharging") : QStringLiteral("Loading");
  // For a loading line the label reads "Discharging", the column "Discharging Port", and the name
  // comes from the cargo's discharging port; for a discharging line all three turn round.
  const TtmrPortViewSet& otherPort = isLoading ? cargo.DischargingPort : cargo.LoadingPort;
  mvcxlOtherType->setText(otherType);
  FCargoModel->PortCaption = otherType + QStringLiteral(" Port");
  // The caption lives outside the column definitions, so the header has to be told to read it
  // again; otherwise it could keep painting the previous one.
  emit FCargoModel->headerDataChanged(Qt::Horizontal, cxgcPort, cxgcPort);

  TtmrLoadingDischargingCargoRow& row = FCargoRows.Rows[0];
  row.Account = LoadDischText(cargo.Account.GetString());
  row.CargoItem = LoadDischText(cargo.CargoName.GetString());
  // The type shown is that of the other port, not of the line the dialog was opened from, and so
  // agrees with the port name beside it.
  row.Type = LoadDischText(otherType);
  row.Port = LoadDischText(otherPort.Data.GetDisplayName(FView->PTD, false));
  row.Quantity = LoadDischFigure(cargo.Quantity);
  row.Freight = LoadDischFigure(cargo.Freight);
  row.Revenue = LoadDischFigure(cargo.Revenue);

  // The rows were changed behind the models' backs through the stores, so the models are reloaded
  // first and the viewports repainted after that.
  FTitleModel->Reload();
  FCargoModel->Reload();
  cxgTitle->viewport()->update();
  cxgCargo->viewport()->update();
}
