#include "tools/linerterm/tmLinerTermView.h"

#include "tools/frame/tmToolGrid.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/tmViewUtils.h"

#include <QFrame>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

// The grid's model with the two captions that follow the cargo's unit.
class TtmLinerTermGridModel : public TtmGridTableModel {
 public:
  using TtmGridTableModel::TtmGridTableModel;

  QString RateCaption = QStringLiteral("Rate / ");
  QString QuantityCaption = QStringLiteral("Quantity");

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
      if (section == TtmLinerTermFrame::cxgcRate) return RateCaption;
      if (section == TtmLinerTermFrame::cxgcQuantity) return QuantityCaption;
    }
    return TtmGridTableModel::headerData(section, orientation, role);
  }
};

namespace {

const QColor kLinerTermYellow(254, 254, 203);
const QColor kLinerTermLightBlue(243, 245, 255);
constexpr int kLinerTermRowHeight = 19;

TtmGridColumn LinerTermColumn(const QString& ACaption, TtmeGridEditorKind AEditor, int AWidth,
                              Qt::Alignment AAlignment, int ACap = 0) {
  TtmGridColumn column;
  column.Caption = ACaption;
  column.Editor = AEditor;
  column.Width = AWidth;
  column.Alignment = AAlignment | Qt::AlignVCenter;
  column.Cap = ACap;
  return column;
}

// The unit codes whose text the rate and quantity captions name.
bool IsCaptionUnit(std::uint16_t AUnit) {
  static constexpr std::array<std::uint16_t, 9> kUnits = {1, 2, 49, 50, 52, 65, 66, 67, 68};
  return std::find(kUnits.begin(), kUnits.end(), AUnit) != kUnits.end();
}

}  // namespace

TtmLinerTermCustomView::TtmLinerTermCustomView(QWidget* AParent) : TtmView(AParent) { ViewSet.Init(); }

// --- The view ------------------------------------------------------------------------

TtmLinerTermView::TtmLinerTermView(QWidget* AParent)
    : TtmLinerTermCustomView(AParent), FFrame(new TtmLinerTermFrame(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FFrame);
}

void TtmLinerTermView::Refresh() {
  TtmLinerTermCustomView::Refresh();
  FFrame->UpdateFrame();
}

void TtmLinerTermView::InitFocus() {
  TtmLinerTermCustomView::InitFocus();
  FFrame->SetMode(ViewSet.IsLumpsum.GetBoolean());
}

// --- The frame ----------------------------------------------------------------------

TtmLinerTermFrame::TtmLinerTermFrame(TtmLinerTermView* AView)
    : QWidget(AView),
      FView(AView),
      FModel(new TtmLinerTermGridModel(
          {LinerTermColumn(QStringLiteral("Type"), TtmeGridEditorKind::tmeGekLabel, 62, Qt::AlignLeft),
           LinerTermColumn(QStringLiteral("Port Name"), TtmeGridEditorKind::tmeGekLabel, 175, Qt::AlignLeft),
           LinerTermColumn(QStringLiteral("Cargo Name"), TtmeGridEditorKind::tmeGekLabel, 120, Qt::AlignLeft),
           LinerTermColumn(QStringLiteral("Rate / "), TtmeGridEditorKind::tmeGekCurrency, 100, Qt::AlignRight, 13),
           LinerTermColumn(QStringLiteral("Quantity"), TtmeGridEditorKind::tmeGekLabel, 108, Qt::AlignRight),
           LinerTermColumn(QStringLiteral("Liner Terms"), TtmeGridEditorKind::tmeGekLabel, 108, Qt::AlignRight)},
          &FRows, this)),
      FGrid(new TtmControlledTableView(this)),
      mvcxlHint(new TtmcxLabel(this)),
      FLine(new QFrame(this)),
      mvcxlAccount(new TtmcxLabel(this)),
      cxrUseDetail(new TtmcxRadioButton(QStringLiteral("Use Detail"), this)),
      cxrLumpsum(new TtmcxRadioButton(QStringLiteral("Lumpsum"), this)),
      mvcxLumpsum(new TtmToolCurrencyEdit(this, 15)),
      mvcxOKButton(new QPushButton(QStringLiteral("OK"), this)),
      mvcxCancelButton(new QPushButton(QStringLiteral("Cancel"), this)) {
  setObjectName(QStringLiteral("LinerTermFrame"));
  using Row = TtmrLinerTermGridRow;
  FRows.Cells = {[](Row& R) -> TtmrViewSet& { return R.Type; },     [](Row& R) -> TtmrViewSet& { return R.PortName; },
                 [](Row& R) -> TtmrViewSet& { return R.CargoName; }, [](Row& R) -> TtmrViewSet& { return R.Rate; },
                 [](Row& R) -> TtmrViewSet& { return R.Quantity; }, [](Row& R) -> TtmrViewSet& { return R.LinerTerm; }};
  // The two rows the grid always has: loading, then discharging.
  for (const char* type : {"Loading", "Dischg."}) {
    Row row;
    row.Type.SetString(QString::fromLatin1(type));
    FRows.Rows.push_back(row);
  }
  FRows.OnChange = [this](Row ARow) { RateChanged(ARow); };

  mvcxlHint->setObjectName(QStringLiteral("mvcxlHint"));
  mvcxlHint->setWordWrap(true);
  mvcxlHint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  mvcxlHint->setText(QStringLiteral(
      "Choose one between detail and lumpsum.\nIn case of lumpsum, just input lumpsum amount. In case of detail, input "
      "port name and Liner Term Rate, Liner Term Charge will be \ncalculated. Liner Term Rate will be saved for next "
      "calculation."));
  mvcxlHint->setGeometry(7, 2, 677, 54);
  FLine->setFrameShape(QFrame::HLine);
  FLine->setFrameShadow(QFrame::Plain);
  FLine->setStyleSheet(QStringLiteral("color: #A0A0A0;"));
  FLine->setGeometry(7, 58, 677, 1);
  mvcxlAccount->setObjectName(QStringLiteral("mvcxlAccount"));
  mvcxlAccount->setGeometry(7, 62, 677, 17);

  cxrUseDetail->setObjectName(QStringLiteral("cxrUseDetail"));
  cxrLumpsum->setObjectName(QStringLiteral("cxrLumpsum"));
  cxrUseDetail->setGeometry(7, 82, 90, 22);
  cxrLumpsum->setGeometry(102, 82, 85, 22);
  cxrLumpsum->setChecked(true);
  mvcxLumpsum->setObjectName(QStringLiteral("mvcxLumpsum"));
  mvcxLumpsum->setGeometry(192, 82, 140, 22);
  connect(cxrUseDetail, &QRadioButton::clicked, this, [this] { ChoiceClicked(false); });
  connect(cxrLumpsum, &QRadioButton::clicked, this, [this] { ChoiceClicked(true); });
  connect(mvcxLumpsum, &QLineEdit::editingFinished, this, &TtmLinerTermFrame::LumpsumChanged);

  FGrid->setObjectName(QStringLiteral("cxgGrid"));
  FGrid->verticalHeader()->setDefaultSectionSize(kLinerTermRowHeight);
  FGrid->horizontalHeader()->setMinimumSectionSize(1);
  FGrid->horizontalHeader()->setStretchLastSection(true);
  FModel->Styler = &FStyler;
  FModel->OnGetControls = [](int, int AItemIndex, TtmViewControls& AControls) {
    if (AItemIndex != cxgcRate) AControls = kReadOnlyControls;
  };
  FGrid->Setup(FModel, &FController);
  TtmToolGrid::UseSelectionColours(FGrid);
  FStyler.GridView = FGrid;
  FStyler.OnGetCellStyleEvent = [this](int r, int i, TtmGridContentStyle& AStyle) { CellStyle(r, i, AStyle); };
  FController.OnGetControls = FModel->OnGetControls;
  FController.IsLinearTabMoving = true;
  FController.IsLinearReturnMoving = true;
  FGrid->setGeometry(7, 108, 677, 0);
  FGrid->FitHeight();
  FGrid->setEnabled(false);
  TtmToolGrid::CommitBeforeMoving(FGrid);
  // Enter in the discharging rate's editor: the figure is taken, OK has the focus.
  FGrid->Delegate()->EditorKeyHooks << [this](QWidget*, int& Key, Qt::KeyboardModifiers) {
    if (Key != tmGridKey::Enter || FGrid->FocusedRecordIndex() != FGrid->RecordCount() - 1) return false;
    FGrid->PostEditValue();
    TtmViewUtils::SetFocus(mvcxOKButton);
    Key = 0;
    return true;
  };
  // Enter on a rate that is not being edited walks on as in the editor.
  FGrid->KeyHooks << [this](int& Key, Qt::KeyboardModifiers Shift) {
    if (Key != tmGridKey::Enter) return false;
    FController.TryFocus(Key, Shift, FController.FocusedRecordIndex() + 1, cxgcRate);
    if (Key != 0) TtmViewUtils::SetFocus(mvcxOKButton);
    Key = 0;
    return true;
  };
  FController.OnBoundKey = [this](int& Key, Qt::KeyboardModifiers Shift, int, int) {
    const bool forward = Key == tmGridKey::Enter || (Key == tmGridKey::Tab && !Shift.testFlag(Qt::ShiftModifier));
    if (!forward) return;
    TtmViewUtils::SetFocus(mvcxOKButton);
    Key = 0;
  };

  mvcxOKButton->setObjectName(QStringLiteral("mvcxOKButton"));
  mvcxCancelButton->setObjectName(QStringLiteral("mvcxCancelButton"));
  mvcxOKButton->setAutoDefault(true);
  mvcxCancelButton->setAutoDefault(true);
  mvcxCancelButton->setGeometry(691 - 7 - 75, 218 - 8 - 23, 75, 23);
  mvcxOKButton->setGeometry(691 - 7 - 75 - 6 - 75, 218 - 8 - 23, 75, 23);
  connect(mvcxOKButton, &QPushButton::clicked, this, [this] {
    if (FView->OnOkClick) FView->OnOkClick();
  });
  connect(mvcxCancelButton, &QPushButton::clicked, this, [this] {
    if (FView->OnCancelClick) FView->OnCancelClick();
  });
  TtmToolFocus::ChainEnter({mvcxLumpsum, mvcxOKButton});
}

QString TtmLinerTermFrame::ColumnCaption(int AColumn) const {
  return FModel->headerData(AColumn, Qt::Horizontal, Qt::DisplayRole).toString();
}

void TtmLinerTermFrame::SetCaptions() {
  const TtmrViewSet& unit = FView->ViewSet.LoadingPortItem.UnitType;
  if (!IsCaptionUnit(unit.GetUnitType())) return;
  const QString text = unit.GetString();
  FModel->RateCaption = QStringLiteral("Rate / 1") + text;
  FModel->QuantityCaption = QStringLiteral("Quantity (") + text + QLatin1Char(')');
  emit FModel->headerDataChanged(Qt::Horizontal, cxgcRate, cxgcQuantity);
}

void TtmLinerTermFrame::UpdateFrame() {
  const auto filling = FGuard.Fill();
  const TtmrLinerTermViewSet& set = FView->ViewSet;
  SetCaptions();
  // The account as it is (a percent sign in it is no placeholder), then the total.
  const QString total = set.TotalLinerTerm.IsEmpty()
                            ? QString()
                            : TtmViewUtils::FormatFloat(FView->CurrencyFormat, set.TotalLinerTerm.Data);
  mvcxlAccount->setText(QStringLiteral("Account : ") + set.Account.GetString() +
                        QStringLiteral(" , Total Liner Term :  ") + total);
  TtmrToolFormats formats;
  formats.DecimalPlace = FView->DecimalPlace;
  formats.CurrencyFormat = FView->CurrencyFormat;
  formats.EditFormat = FView->EditFormat;
  mvcxLumpsum->SetFormats(formats);
  mvcxLumpsum->SetCell(set.Lumpsum.Data);
  const TtmrLinerTermViewItem* items[2] = {&set.LoadingPortItem, &set.DischargingPortItem};
  for (int r = 0; r < 2; ++r) {
    TtmrLinerTermGridRow& row = FRows.Rows[size_t(r)];
    row.PortName.SetString(items[r]->PortName.GetDisplayName(FView->PTD, false));
    row.CargoName = items[r]->CargoName;
    row.Rate = items[r]->Rate;
    row.Quantity = items[r]->Quantity;
    row.LinerTerm = items[r]->LinerTerm;
  }
  for (int column : {int(cxgcRate), int(cxgcQuantity), int(cxgcLinerTerms)}) {
    FModel->SetColumnDisplayFormat(column, FView->CurrencyFormat);
  }
  FModel->SetColumnEditFormat(cxgcRate, FView->EditFormat);
  FModel->Reload();
  TtmViewUtils::UpdateChangedGridValue(FGrid);
  FController.Refresh();
  (set.IsLumpsum.GetBoolean() ? cxrLumpsum : cxrUseDetail)->setChecked(true);
}

void TtmLinerTermFrame::SetMode(bool AIsLumpsum) {
  FIsLumpsumMode = AIsLumpsum;
  FGrid->setEnabled(!AIsLumpsum);
  mvcxLumpsum->setEnabled(AIsLumpsum);
  FGrid->viewport()->update();
  if (AIsLumpsum) {
    TtmViewUtils::SetFocus(mvcxLumpsum);
  } else {
    FController.TryFocus(0, cxgcRate);
    TtmViewUtils::SetFocus(FGrid);
  }
}

void TtmLinerTermFrame::CellStyle(int, int AItemIndex, TtmGridContentStyle& AStyle) const {
  QColor colour = kLinerTermLightBlue;
  if (FIsLumpsumMode) {
    colour = palette().color(QPalette::Button);
  } else if (AItemIndex == cxgcRate) {
    colour = palette().color(QPalette::Base);
  } else if (AItemIndex == cxgcLinerTerms) {
    colour = kLinerTermYellow;
  }
  AStyle.Color = colour;
  AStyle.ColorAssigned = true;
}

void TtmLinerTermFrame::RateChanged(const TtmrLinerTermGridRow& ARow) {
  if (FGuard.IsFilling() || !ARow.Rate.IsChanged || !FView->OnChangeViewSet) return;
  const int record = FGrid->FocusedRecordIndex();
  TtmrLinerTermViewSet set = FView->ViewSet;
  TtmrViewSet& rate = record == 0 ? set.LoadingPortItem.Rate : set.DischargingPortItem.Rate;
  rate.Data = ARow.Rate.Data;
  rate.IsChanged = true;
  // Inside the grid's change step, which shows the error afterwards.
  FView->OnChangeViewSet(set);
  if (record == FGrid->RecordCount() - 1) TtmViewUtils::SetFocus(mvcxOKButton);
}

void TtmLinerTermFrame::LumpsumChanged() {
  if (FGuard.IsFilling()) return;
  const TtmViewData value = TtmToolEdit::ValueOf(mvcxLumpsum);
  // Leaving the editor without a change raises nothing.
  const TtmrViewSet& stored = FView->ViewSet.Lumpsum;
  if (value.IsEmpty() == stored.IsEmpty() && (value.IsEmpty() || value.GetFloat() == stored.GetFloat())) return;
  TtmToolEdit::Raise(FGuard, FView->ViewSet, [](TtmrLinerTermViewSet& S) -> TtmrViewSet& { return S.Lumpsum; },
                     value, FView->OnChangeViewSet);
  if (mvcxLumpsum->hasFocus()) TtmViewUtils::SetFocus(mvcxOKButton);
}

void TtmLinerTermFrame::ChoiceClicked(bool AIsLumpsum) {
  if (FGuard.IsFilling()) return;
  TtmViewData value;
  value.SetBoolean(AIsLumpsum);
  TtmToolEdit::Raise(FGuard, FView->ViewSet, [](TtmrLinerTermViewSet& S) -> TtmrViewSet& { return S.IsLumpsum; },
                     value, FView->OnChangeViewSet);
  SetMode(AIsLumpsum);
}
