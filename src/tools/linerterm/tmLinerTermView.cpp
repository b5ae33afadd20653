/*
 * Shows one liner term view set and sends the user's edits back. Refresh has the frame copy
 * ViewSet into its captions, account label, two grid rows and lump-sum choice, with FGuard held
 * for the whole fill. An edited rate, a lump sum or a click on the choice goes the other way, to
 * OnChangeViewSet. Which half is enabled and focused is decided apart from filling, in SetMode,
 * which runs from InitFocus and after a click on the choice. ViewSet and Formats therefore have to
 * be in place before Refresh, and ViewSet before InitFocus.
 */
#include "tools/linerterm/tmLinerTermView.h"

#include "tools/frame/tmToolGrid.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/tmViewUtils.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

// The grid's model with the two captions that follow the cargo's unit.
class TtmLinerTermGridModel : public TtmGridTableModel {
 public:
  using TtmGridTableModel::TtmGridTableModel;

  // Start with the same texts as the columns are built with in the frame. SetCaptions overwrites
  // them when a unit with a caption arrives, and headerData reads them at each call, so a change
  // needs no rebuilt columns.
  QString RateCaption = QStringLiteral("Rate / ");
  QString QuantityCaption = QStringLiteral("Quantity");

  // Answers for the display text of the two horizontal headers and leaves other sections, other
  // roles and the vertical header to the base model.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
      if (section == TtmLinerTermFrame::cxgcRate) return RateCaption;
      if (section == TtmLinerTermFrame::cxgcQuantity) return QuantityCaption;
    }
    return TtmGridTableModel::headerData(section, orientation, role);
  }
};

namespace {

// Yellow marks the liner terms and light blue the other columns that cannot be edited; CellStyle
// uses both in detail mode.
const QColor kLinerTermYellow(254, 254, 203);
const QColor kLinerTermLightBlue(243, 245, 255);
constexpr int kLinerTermRowHeight = 19;

// The unit codes whose text the rate and quantity captions name.
bool IsCaptionUnit(std::uint16_t AUnit) {
  // The size is written out, so a new code needs a larger size as well. A size above the number of
  // codes would fill up with 0 and make unit code 0 match.
  static constexpr std::array<std::uint16_t, 9> kUnits = {1, 2, 49, 50, 52, 65, 66, 67, 68};
  return std::find(kUnits.begin(), kUnits.end(), AUnit) != kUnits.end();
}

}  // namespace

// Runs before the derived view creates its frame, so the set is initialised by the time the frame
// gets its pointer to the view.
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
  // Filling does not call SetMode, so a refresh while the user types leaves the focus where it is.
  // The mode is first taken from the set here.
  FFrame->SetMode(ViewSet.IsLumpsum.GetBoolean());
}

// --- The frame ----------------------------------------------------------------------

TtmLinerTermFrame::TtmLinerTermFrame(TtmLinerTermView* AView)
    : QWidget(AView),
      FView(AView),
      FModel(new TtmLinerTermGridModel(
          {TtmToolGrid::Column(QStringLiteral("Type"), TtmeGridEditorKind::tmeGekLabel, 62, Qt::AlignLeft),
           TtmToolGrid::Column(QStringLiteral("Port Name"), TtmeGridEditorKind::tmeGekLabel, 175, Qt::AlignLeft),
           TtmToolGrid::Column(QStringLiteral("Cargo Name"), TtmeGridEditorKind::tmeGekLabel, 120, Qt::AlignLeft),
           TtmToolGrid::Column(QStringLiteral("Rate / "), TtmeGridEditorKind::tmeGekCurrency, 100, Qt::AlignRight, 13),
           TtmToolGrid::Column(QStringLiteral("Quantity"), TtmeGridEditorKind::tmeGekLabel, 108, Qt::AlignRight),
           TtmToolGrid::Column(QStringLiteral("Liner Terms"), TtmeGridEditorKind::tmeGekLabel, 108, Qt::AlignRight)},
          &FRows, this)),
      FGrid(new TtmControlledTableView(this)),
      mvcxlHint(new TtmcxLabel(this)),
      FLine(new QFrame(this)),
      mvcxlAccount(new TtmcxLabel(this)),
      FChoice(new TtmToolLumpsumChoice(this, FGuard)),
      mvcxOKButton(new QPushButton(QStringLiteral("OK"), this)),
      mvcxCancelButton(new QPushButton(QStringLiteral("Cancel"), this)) {
  setObjectName(QStringLiteral("LinerTermFrame"));
  using Row = TtmrLinerTermGridRow;
  // The accessors stand in the order of TColumn and of the column list above; a column moved in
  // one of the three has to move in the others.
  FRows.Cells = {[](Row& R) -> TtmrViewSet& { return R.Type; },     [](Row& R) -> TtmrViewSet& { return R.PortName; },
                 [](Row& R) -> TtmrViewSet& { return R.CargoName; }, [](Row& R) -> TtmrViewSet& { return R.Rate; },
                 [](Row& R) -> TtmrViewSet& { return R.Quantity; }, [](Row& R) -> TtmrViewSet& { return R.LinerTerm; }};
  // The two rows the grid always has: loading, then discharging.
  for (const char* type : {"Loading", "Dischg."}) {
    // Type is written here and not by UpdateFrame, so the labels outlast each fill. UpdateFrame
    // indexes rows 0 and 1 without a check and relies on both being present.
    Row row;
    row.Type.SetString(QString::fromLatin1(type));
    FRows.Rows.push_back(row);
  }
  // The row arrives as a copy, so RateChanged still has the entered figures if a fill overwrites
  // FRows while the change is being handled.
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

  FChoice->cxrUseDetail->setGeometry(7, 82, 90, 22);
  FChoice->cxrLumpsum->setGeometry(102, 82, 85, 22);
  FChoice->mvcxLumpsum->setGeometry(192, 82, 140, 22);
  FChoice->OnChoice = [this](bool AIsLumpsum) { ChoiceClicked(AIsLumpsum); };
  FChoice->OnLumpsum = [this](const TtmViewData& AValue) { LumpsumChanged(AValue); };

  FModel->Styler = &FStyler;
  // The rate column keeps the controls it is given; the other columns are made read-only whatever
  // their cells say.
  FModel->OnGetControls = [](int, int AItemIndex, TtmViewControls& AControls) {
    if (AItemIndex != cxgcRate) AControls = kReadOnlyControls;
  };
  TtmToolGrid::Setup(FGrid, FModel, &FController, kLinerTermRowHeight);
  FStyler.GridView = FGrid;
  FStyler.OnGetCellStyleEvent = [this](int r, int i, TtmGridContentStyle& AStyle) { CellStyle(r, i, AStyle); };
  // Taken from the model, so this has to follow the model's assignment above.
  FController.OnGetControls = FModel->OnGetControls;
  FController.IsLinearTabMoving = true;
  FController.IsLinearReturnMoving = true;
  FGrid->setGeometry(7, 108, 677, 0);
  FGrid->FitHeight();
  // Matches FIsLumpsumMode, which starts as true; from here on SetMode changes the two together.
  FGrid->setEnabled(false);
  TtmToolGrid::CommitBeforeMoving(FGrid);
  // Enter in the discharging rate's editor: the figure is taken, OK has the focus.
  TtmToolGrid::EnterOnLastLineFocuses(FGrid, mvcxOKButton);
  // Enter on a rate that is not being edited walks on as in the editor.
  FGrid->KeyHooks << [this](int& Key, Qt::KeyboardModifiers Shift) {
    if (Key != tmGridKey::Enter) return false;
    // From record 0 the target is record 1, the discharging rate; from record 1 it is record 2,
    // past the two rows. If Key is still set after the call, the focus goes to OK instead.
    FController.TryFocus(Key, Shift, FController.FocusedRecordIndex() + 1, cxgcRate);
    if (Key != 0) TtmViewUtils::SetFocus(mvcxOKButton);
    Key = 0;
    return true;
  };
  FController.OnBoundKey = [this](int& Key, Qt::KeyboardModifiers Shift, int, int) {
    // Enter counts as forward with or without Shift, Tab only without it. Shift+Tab leaves here
    // with Key untouched, so moving back does not land on OK.
    const bool forward = Key == tmGridKey::Enter || (Key == tmGridKey::Tab && !Shift.testFlag(Qt::ShiftModifier));
    if (!forward) return;
    TtmViewUtils::SetFocus(mvcxOKButton);
    Key = 0;
  };

  mvcxOKButton->setObjectName(QStringLiteral("mvcxOKButton"));
  mvcxCancelButton->setObjectName(QStringLiteral("mvcxCancelButton"));
  // Lets Enter press the focused button. Enter in the last rate only moves the focus to OK, and
  // the next Enter presses it.
  mvcxOKButton->setAutoDefault(true);
  mvcxCancelButton->setAutoDefault(true);
  // Counted from the lower right corner of a 691 x 218 area: Cancel starts at 691 - 7 - 75 = 609,
  // OK a gap of 6 further left at 528, both at y 187. Cancel ends at 684, flush with the grid.
  mvcxCancelButton->setGeometry(691 - 7 - 75, 218 - 8 - 23, 75, 23);
  mvcxOKButton->setGeometry(691 - 7 - 75 - 6 - 75, 218 - 8 - 23, 75, 23);
  connect(mvcxOKButton, &QPushButton::clicked, this, [this] {
    if (FView->OnOkClick) FView->OnOkClick();
  });
  connect(mvcxCancelButton, &QPushButton::clicked, this, [this] {
    if (FView->OnCancelClick) FView->OnCancelClick();
  });
  TtmToolFocus::ChainEnter({FChoice->mvcxLumpsum, mvcxOKButton});
}

QString TtmLinerTermFrame::ColumnCaption(int AColumn) const {
  return FModel->headerData(AColumn, Qt::Horizontal, Qt::DisplayRole).toString();
}

void TtmLinerTermFrame::SetCaptions() {
  // The loading item's unit speaks for both rows; the discharging item's unit is not looked at.
  const TtmrViewSet& unit = FView->ViewSet.LoadingPortItem.UnitType;
  if (!IsCaptionUnit(unit.GetUnitType())) return;
  const QString text = unit.GetString();
  FModel->RateCaption = QStringLiteral("Rate / 1") + text;
  FModel->QuantityCaption = QStringLiteral("Quantity (") + text + QLatin1Char(')');
  // The signal covers a range of sections. Rate and quantity are neighbours, 3 and 4, so one
  // signal repaints both.
  emit FModel->headerDataChanged(Qt::Horizontal, cxgcRate, cxgcQuantity);
}

void TtmLinerTermFrame::UpdateFrame() {
  // Held to the end of the function, so the choice's Fill on the last line is covered too.
  const auto filling = FGuard.Fill();
  const TtmrLinerTermViewSet& set = FView->ViewSet;
  SetCaptions();
  // The account as it is (a percent sign in it is no placeholder), then the total.
  const QString total = set.TotalLinerTerm.IsEmpty()
                            ? QString()
                            : TtmViewUtils::FormatFloat(FView->Formats.CurrencyFormat, set.TotalLinerTerm.Data);
  mvcxlAccount->setText(QStringLiteral("Account : ") + set.Account.GetString() +
                        QStringLiteral(" , Total Liner Term :  ") + total);
  const TtmrToolFormats& formats = FView->Formats;
  // Index 0 is loading and 1 discharging, as the rows were created; RateChanged relies on the same
  // order.
  const TtmrLinerTermViewItem* items[2] = {&set.LoadingPortItem, &set.DischargingPortItem};
  for (int r = 0; r < 2; ++r) {
    TtmrLinerTermGridRow& row = FRows.Rows[size_t(r)];
    row.PortName.SetString(items[r]->PortName.GetDisplayName(FView->PTD, false));
    row.CargoName = items[r]->CargoName;
    // The whole cell is copied, its IsChanged flag included, and RateChanged tests that flag on
    // the row.
    row.Rate = items[r]->Rate;
    row.Quantity = items[r]->Quantity;
    row.LinerTerm = items[r]->LinerTerm;
  }
  for (int column : {int(cxgcRate), int(cxgcQuantity), int(cxgcLinerTerms)}) {
    FModel->SetColumnDisplayFormat(column, formats.CurrencyFormat);
  }
  FModel->SetColumnEditFormat(cxgcRate, formats.EditFormat);
  FModel->Reload();
  TtmViewUtils::UpdateChangedGridValue(FGrid);
  FController.Refresh();
  FChoice->Fill(set.IsLumpsum.GetBoolean(), set.Lumpsum.Data, formats);
}

void TtmLinerTermFrame::SetMode(bool AIsLumpsum) {
  FIsLumpsumMode = AIsLumpsum;
  // Enabling comes before the focus calls below, because Qt gives no focus to a disabled widget.
  FGrid->setEnabled(!AIsLumpsum);
  FChoice->mvcxLumpsum->setEnabled(AIsLumpsum);
  // The cell colours depend on the mode and not on the row data, so the repaint has to be asked
  // for.
  FGrid->viewport()->update();
  if (AIsLumpsum) {
    TtmViewUtils::SetFocus(FChoice->mvcxLumpsum);
  } else {
    FController.TryFocus(0, cxgcRate);
    TtmViewUtils::SetFocus(FGrid);
  }
}

void TtmLinerTermFrame::CellStyle(int, int AItemIndex, TtmGridContentStyle& AStyle) const {
  QColor colour = kLinerTermLightBlue;
  // The mode is tested before the column, so a lump sum greys the rate and liner terms cells as
  // well.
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
  // The row does not say which port it belongs to, so the focused record decides. It is read
  // before the change is raised, since the observer fills the grid again.
  const int record = FGrid->FocusedRecordIndex();
  // The edit goes into a copy; the view's own set changes when the observer brings the result
  // back.
  TtmrLinerTermViewSet set = FView->ViewSet;
  TtmrViewSet& rate = record == 0 ? set.LoadingPortItem.Rate : set.DischargingPortItem.Rate;
  rate.Data = ARow.Rate.Data;
  rate.IsChanged = true;
  // Inside the grid's change step, which shows the error afterwards.
  FView->OnChangeViewSet(set);
  // With two rows this is record 1, the discharging rate; after the loading rate the focus is left
  // alone.
  if (record == FGrid->RecordCount() - 1) TtmViewUtils::SetFocus(mvcxOKButton);
}

void TtmLinerTermFrame::LumpsumChanged(const TtmViewData& AValue) {
  TtmToolEdit::Raise(FGuard, FView->ViewSet, [](TtmrLinerTermViewSet& S) -> TtmrViewSet& { return S.Lumpsum; },
                     AValue, FView->OnChangeViewSet);
  // The focus is moved only if the editor still has it, so a user who has already gone to another
  // control is not pulled back to OK.
  if (FChoice->mvcxLumpsum->hasFocus()) TtmViewUtils::SetFocus(mvcxOKButton);
}

void TtmLinerTermFrame::ChoiceClicked(bool AIsLumpsum) {
  TtmViewData value;
  value.SetBoolean(AIsLumpsum);
  TtmToolEdit::Raise(FGuard, FView->ViewSet, [](TtmrLinerTermViewSet& S) -> TtmrViewSet& { return S.IsLumpsum; },
                     value, FView->OnChangeViewSet);
  // Comes after the change is raised, so the enabling and the focus set here are the last to take
  // effect.
  SetMode(AIsLumpsum);
}
