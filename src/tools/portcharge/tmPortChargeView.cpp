/*
 * Runs the panel on which the charges of one port are entered, either as one lump sum or line by
 * line. The view holds the data (view set, formats, line list) and the callbacks; the frame holds
 * the controls and copies that data into them whenever Refresh runs. Edits go the other way: a
 * control's handler raises a change through the view's callbacks, and the next Refresh settles
 * what is shown. One guard is held while the frame is filled, so that filling is not taken for
 * editing. The view set has to be filled before InitFocus, which reads the mode and the
 * recent-data flag from it.
 */
#include "tools/portcharge/tmPortChargeView.h"

#include "common/runtime/tmLog.h"
#include "common/widgets/tmTextCap.h"
#include "tools/frame/tmToolGrid.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/grid/tmGridGuards.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/helpers/tmFakeLayer.h"
#include "ui/panels/tmPanels.h"
#include "ui/tips/tmToolTips.h"
#include "ui/tmViewUtils.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const QColor kPortChargeYellow(254, 254, 203);
constexpr int kMargin = 5;
// The choice row in Arrange starts at 63 and is 22 high, so it ends at 85 and the grid follows 5
// pixels below. Arrange places the rows above the grid with plain numbers: moving them means
// changing this value too.
constexpr int kGridTop = 90;
constexpr int kTotalHeight = 24;
constexpr int kButtonHeight = 23;
// Below the grid: the total, the buttons and the gaps between them.
constexpr int kBelowGrid = 2 + kTotalHeight + 6 + kButtonHeight + 8;

// The glyph of "Recent": a small clock.
QIcon RecentGlyph() {
  QPixmap picture(16, 16);
  // A new QPixmap has undefined pixels, so it is cleared before the clock is drawn on it.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(30, 70, 130), 1.6));
  painter.drawEllipse(QRectF(2, 2, 12, 12));
  painter.drawLine(QPointF(8, 8), QPointF(8, 4.5));
  painter.drawLine(QPointF(8, 8), QPointF(11, 9.5));
  return QIcon(picture);
}

}  // namespace

// --- The custom view ----------------------------------------------------------------

TtmPortChargeCustomView::TtmPortChargeCustomView(QWidget* AParent) : TtmView(AParent) { ViewSet.Init(); }

// With 3 lines the indexes 0 to 2 succeed, -1 and 3 give False. On False AItem keeps what the
// caller had in it.
bool TtmPortChargeCustomView::GetItem(int ARecordIndex, TtmrPortChargeViewItem& AItem) const {
  if (ARecordIndex < 0 || ARecordIndex >= FItems.size()) return false;
  AItem = FItems[ARecordIndex];
  return true;
}

// --- The view ------------------------------------------------------------------------

TtmPortChargeView::TtmPortChargeView(QWidget* AParent)
    : TtmPortChargeCustomView(AParent), FFrame(new TtmPortChargeFrame(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FFrame);
}

void TtmPortChargeView::SetToolTips(TtmToolTips* AToolTips) {
  FFrame->cxbRecent->ToolTips = AToolTips;
  FFrame->mvcxClearButton->ToolTips = AToolTips;
  FFrame->tmFakeLayer->ToolTips = AToolTips;
}

void TtmPortChargeView::Refresh() {
  TtmPortChargeCustomView::Refresh();
  TtmLog::Debug("Refresh PortChargeView (%d)", {RefreshSequence()}, QStringLiteral("TtmPortChargeView"));
  FFrame->UpdateFrame();
}

void TtmPortChargeView::InitFocus() {
  TtmPortChargeCustomView::InitFocus();
  const bool isLumpsum = ViewSet.IsLumpsum.GetBoolean();
  // The mode comes before the focus: Qt gives no keyboard focus to a disabled widget, and SetMode
  // is what enables the lump-sum editor or the grid.
  FFrame->SetMode(isLumpsum);
  if (isLumpsum) {
    TtmViewUtils::SetFocus(FFrame->FChoice->mvcxLumpsum);
  } else {
    // The result is not looked at: with no line, or an unnamed first one, the grid widget still
    // takes the keyboard focus.
    FFrame->FController.TryFocus(0, TtmPortChargeFrame::kCostColumn);
    TtmViewUtils::SetFocus(FFrame->FGrid);
  }
  // Refresh does not touch the overlay, so a later change of IsExistRecentData shows only when
  // InitFocus runs again.
  if (ViewSet.IsExistRecentData) {
    FFrame->tmFakeLayer->HideFakeLayer();
  } else {
    FFrame->tmFakeLayer->ShowFakeLayer(FFrame->cxbRecent);
  }
}

void TtmPortChargeView::ResetFocus() {
  TtmPortChargeFrame& frame = *FFrame;
  // The first line's cost is the fallback when the remembered cell can no longer take the focus.
  if (!frame.FController.TryFocus()) frame.FController.TryFocus(0, TtmPortChargeFrame::kCostColumn);
}

// --- The frame ----------------------------------------------------------------------

TtmPortChargeFrame::TtmPortChargeFrame(TtmPortChargeView* AView)
    : QWidget(AView),
      FView(AView),
      FModel(new TtmGridTableModel(
          {TtmToolGrid::Column(QStringLiteral("Item"), TtmeGridEditorKind::tmeGekLabel, 180, Qt::AlignLeft),
           TtmToolGrid::Column(QStringLiteral("Cost"), TtmeGridEditorKind::tmeGekCurrency, 159, Qt::AlignRight, 15)},
          &FRows, this)),
      FGrid(new TtmControlledTableView(this)),
      mvcxlPortName(new TtmcxLabel(this)),
      mvcxlHint(new TtmcxLabel(this)),
      FLine(new QFrame(this)),
      FChoice(new TtmToolLumpsumChoice(this, FGuard)),
      FLeftLine(new TtmGridCellLeftLinePanel(this)),
      FTotalPanel(new QWidget(this)),
      FTotalCaption(new QLabel(QStringLiteral("Total"), FTotalPanel)),
      mvcxTotal(new TtmToolCurrencyEdit(FTotalPanel, 20)),
      cxbRecent(new TtmcxButton(QStringLiteral("Recent"), this)),
      mvcxClearButton(new TtmcxButton(QStringLiteral("Clear"), this)),
      mvcxOKButton(new QPushButton(QStringLiteral("OK"), this)),
      mvcxCancelButton(new QPushButton(QStringLiteral("Cancel"), this)),
      tmFakeLayer(new TtmFakeLayer(this)) {
  // FGuard and FRows are declared ahead of FChoice and FModel, which are handed them in the
  // initialiser list. Members are built in the order of declaration, so keep that order in the
  // class.
  setObjectName(QStringLiteral("PortChargeFrame"));
  using Line = TtmrPortChargeViewItem;
  // One accessor for each grid column, in column order: place 0 is kItemColumn, place 1
  // kCostColumn. A new column needs its accessor at the same place as its entry in the model's
  // column list.
  FRows.Cells = {[](Line& L) -> TtmrViewSet& { return L.Item; }, [](Line& L) -> TtmrViewSet& { return L.Cost; }};
  // The grid's change pipeline built the line with only the cost flagged.
  FRows.OnChange = [this](Line ALine) {
    if (!FGuard.IsFilling() && FView->OnChangeViewItem) FView->OnChangeViewItem(ALine);
  };

  mvcxlPortName->setObjectName(QStringLiteral("mvcxlPortName"));
  QFont bold = mvcxlPortName->font();
  bold.setBold(true);
  mvcxlPortName->setFont(bold);
  mvcxlHint->setObjectName(QStringLiteral("mvcxlHint"));
  mvcxlHint->setWordWrap(true);
  mvcxlHint->setText(QStringLiteral("Choose one between detail and lumpsum.\nIn case of lumpsum, just input lumpsum amount."));
  FLine->setFrameShape(QFrame::HLine);
  FLine->setFrameShadow(QFrame::Plain);
  FLine->setStyleSheet(QStringLiteral("color: #A0A0A0;"));

  FChoice->OnChoice = [this](bool AIsLumpsum) { ChoiceClicked(AIsLumpsum); };
  FChoice->OnLumpsum = [this](const TtmViewData& AValue) {
    TtmToolEdit::Raise(FGuard, FView->ViewSet, [](TtmrPortChargeViewSet& S) -> TtmrViewSet& { return S.Lumpsum; },
                       AValue, FView->OnChangeViewSet);
  };

  FModel->Styler = &FStyler;
  FModel->OnGetControls = [this](int r, int i, TtmViewControls& AControls) { GetControls(r, i, AControls); };
  TtmToolGrid::Setup(FGrid, FModel, &FController, kRowHeight);
  FGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FStyler.GridView = FGrid;
  FStyler.OnGetCellStyleEvent = [this](int r, int i, TtmGridContentStyle& AStyle) { CellStyle(r, i, AStyle); };
  // The controller shares the model's function, so both judge a cell by GetControls and cannot
  // disagree on which cells are read-only. The model's must be assigned first, because it is
  // copied here.
  FController.OnGetControls = FModel->OnGetControls;
  FController.IsLinearTabMoving = true;
  FController.IsLinearReturnMoving = true;
  FController.IsHomeEndMoving = false;
  FGrid->Delegate()->OnGetProperties = [this](QWidget* AParent, const QModelIndex& AIndex) -> QWidget* {
    return AIndex.column() == kCostColumn ? CreateCostEditor(AParent) : nullptr;
  };
  // Made before BindKeys, whose hooks use the blocker at every key.
  FNegativeBlocker = std::make_unique<TtmGridNegativeValueBlocker>(FGrid);
  FLeftLine->GridView = FGrid;
  FLeftLine->Grid = FGrid;
  BindKeys();

  FTotalPanel->setObjectName(QStringLiteral("TotalPanel"));
  FTotalCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  mvcxTotal->setObjectName(QStringLiteral("mvcxTotal"));
  mvcxTotal->setReadOnly(true);
  // Disabled as well as read-only, so the total cannot take the keyboard focus either.
  mvcxTotal->setEnabled(false);

  cxbRecent->setObjectName(QStringLiteral("cxbRecent"));
  cxbRecent->setIcon(RecentGlyph());
  cxbRecent->AlternateCaption = QStringLiteral("You can load the recent port charges of this port.");
  mvcxClearButton->setObjectName(QStringLiteral("mvcxClearButton"));
  mvcxOKButton->setObjectName(QStringLiteral("mvcxOKButton"));
  mvcxCancelButton->setObjectName(QStringLiteral("mvcxCancelButton"));
  // Qt clicks a focused push button on Enter only if it is auto-default. The Enter walk ends on
  // OK, and this lets the next Enter press it.
  mvcxOKButton->setAutoDefault(true);
  mvcxCancelButton->setAutoDefault(true);
  connect(cxbRecent, &TtmcxButton::OnClick, this, [this] {
    // The flag is tested here as well, because the button itself is not disabled when the overlay
    // is shown.
    if (FView->ViewSet.IsExistRecentData && FView->OnRecentClick) FView->OnRecentClick();
  });
  connect(mvcxClearButton, &TtmcxButton::OnClick, this, [this] {
    if (FView->OnClearItems) FView->OnClearItems();
  });
  connect(mvcxOKButton, &QPushButton::clicked, this, [this] {
    if (FView->OnOkClick) FView->OnOkClick();
  });
  connect(mvcxCancelButton, &QPushButton::clicked, this, [this] {
    if (FView->OnCancelClick) FView->OnCancelClick();
  });
  TtmToolFocus::ChainEnter({FChoice->mvcxLumpsum, mvcxOKButton});
  tmFakeLayer->EffectType = TmvFakeType::ftGrayAndBackground;
  tmFakeLayer->AlternateCaption = QStringLiteral("There is no recent charges of this port.");
  // Matches the initial FIsLumpsumMode until UpdateFrame sets the mode from the view set. It
  // stands last because SetMode needs the grid, the choice and the "Clear" button.
  SetMode(true);
}

// Defined here because destroying the unique_ptr FNegativeBlocker needs the complete blocker type,
// which the header only declares.
TtmPortChargeFrame::~TtmPortChargeFrame() = default;

void TtmPortChargeFrame::BindKeys() {
  // Every key of the grid and of its editor is first shown to the negative
  // blocker; the controller comes after the hooks.
  FGrid->KeyHooks << [this](int& Key, Qt::KeyboardModifiers) {
    FNegativeBlocker->SaveKey(Key);
    return false;
  };
  // Enter on a cell that is not being edited walks on as in the editor.
  TtmToolGrid::EnterWalksOn(FGrid, &FController);
  TtmGridDelegate* delegate = FGrid->Delegate();
  // The grid's hooks do not cover an open editor, so the key is saved here a second way; False
  // lets it go on.
  delegate->EditorKeyHooks << [this](QWidget*, int& Key, Qt::KeyboardModifiers) {
    FNegativeBlocker->SaveKey(Key);
    return false;
  };
  // Enter in the editor of the last line: the figure is taken, OK has the focus.
  TtmToolGrid::EnterOnLastLineFocuses(FGrid, mvcxOKButton);
  TtmToolGrid::CommitBeforeMoving(FGrid);
  // Enter, Tab or Down past the last cost cell moves the focus to OK.
  FController.OnBoundKey = [this](int& Key, Qt::KeyboardModifiers Shift, int, int) {
    const bool forward = Key == tmGridKey::Enter || Key == tmGridKey::Down ||
                         (Key == tmGridKey::Tab && !Shift.testFlag(Qt::ShiftModifier));
    // Backward moves, such as Shift+Tab, leave Key as it is and the focus in the grid.
    if (!forward) return;
    TtmViewUtils::SetFocus(mvcxOKButton);
    // Key is a reference: at 0 the caller has no key left to act on once the focus is on OK.
    Key = 0;
  };
}

QWidget* TtmPortChargeFrame::CreateCostEditor(QWidget* AParent) {
  auto* edit = new TmvcxCurrencyEdit(AParent);
  TtmTextCap::Set(edit, 15);
  // The format is read each time an editor is made, so a changed number of decimals holds from the
  // next editor on.
  edit->SetTypedDecimals(TmvcxCurrencyEdit::DecimalsOfFormat(FView->Formats.EditFormat));
  edit->setContextMenuPolicy(Qt::NoContextMenu);
  // A minus typed, or a figure below 0, puts the stored cost back.
  connect(edit, &QLineEdit::textChanged, this, [this] { FNegativeBlocker->ResetNegativeValue(); });
  return edit;
}

// The pointer leads into FRows.Rows, which UpdateFrame clears and refills: use it at once and
// never store it. A row outside the list gives null, which the callers treat like an unnamed line.
const TtmrPortChargeViewItem* TtmPortChargeFrame::ItemOf(int ARecordIndex) const {
  if (ARecordIndex < 0 || ARecordIndex >= int(FRows.Rows.size())) return nullptr;
  return &FRows.Rows[size_t(ARecordIndex)];
}

void TtmPortChargeFrame::GetControls(int ARecordIndex, int AItemIndex, TtmViewControls& AControls) const {
  const TtmrPortChargeViewItem* line = ItemOf(ARecordIndex);
  // Only the cost of a named line is edited.
  if (AItemIndex == kCostColumn && line && !line->Item.GetString().isEmpty()) return;
  // Reached for the Item column, an unnamed line and a row outside the list. For an editable cell
  // the method has returned above and AControls stays as it came in.
  AControls = kReadOnlyControls;
}

void TtmPortChargeFrame::CellStyle(int ARecordIndex, int AItemIndex, TtmGridContentStyle& AStyle) const {
  QColor colour = palette().color(QPalette::Base);
  const TtmrPortChargeViewItem* line = ItemOf(ARecordIndex);
  // The lump-sum mode is tested first, so its colour wins over the yellow of names and unnamed
  // lines.
  if (FIsLumpsumMode) {
    colour = palette().color(QPalette::Button);
  } else if (AItemIndex == kItemColumn || !line || line->Item.GetString().isEmpty()) {
    colour = kPortChargeYellow;
  }
  AStyle.Color = colour;
  AStyle.ColorAssigned = true;
}

// Changes only the controls, not the view set, and raises no change.
void TtmPortChargeFrame::SetMode(bool AIsLumpsum) {
  FIsLumpsumMode = AIsLumpsum;
  FGrid->setEnabled(!AIsLumpsum);
  FChoice->mvcxLumpsum->setEnabled(AIsLumpsum);
  mvcxClearButton->setEnabled(!AIsLumpsum);
  // CellStyle takes its colours from FIsLumpsumMode when a cell is painted, so the cells must be
  // painted again after the flag has changed.
  FGrid->viewport()->update();
}

// The frame has no resize handler: the places follow the view's size at the time of the call, and
// UpdateFrame makes that call at each refresh.
void TtmPortChargeFrame::Arrange() {
  const int width = FView->width();
  const int height = FView->height();
  const int inner = width - 2 * kMargin;
  mvcxlPortName->setGeometry(kMargin, 5, inner, 16);
  mvcxlHint->setGeometry(kMargin, 23, inner, 30);
  FLine->setGeometry(kMargin, 56, inner, 1);
  FChoice->cxrUseDetail->setGeometry(kMargin, 63, 90, 22);
  FChoice->cxrLumpsum->setGeometry(kMargin + 95, 63, 85, 22);
  FChoice->mvcxLumpsum->setGeometry(width - kMargin - 146, 63, 146, 22);
  // The grid gets what is left: at a height of 356 that is 356 - 90 - 63 = 203. Below a height of
  // 210 it stays at three rows, 57 pixels.
  const int gridHeight = std::max(height - kGridTop - kBelowGrid, 3 * kRowHeight);
  FGrid->setGeometry(kMargin, kGridTop, inner, gridHeight);
  FTotalPanel->setGeometry(kMargin, kGridTop + gridHeight + 2, inner, kTotalHeight);
  // Measured from the bottom edge: at a height of 356 the buttons start at 325, 6 pixels below the
  // total's panel, which ends at 90 + 203 + 2 + 24 = 319.
  const int buttonsTop = height - 8 - kButtonHeight;
  cxbRecent->setGeometry(kMargin, buttonsTop, 78, kButtonHeight);
  mvcxClearButton->setGeometry(kMargin + 83, buttonsTop, 62, kButtonHeight);
  mvcxCancelButton->setGeometry(width - kMargin - 72, buttonsTop, 72, kButtonHeight);
  mvcxOKButton->setGeometry(width - kMargin - 72 - 5 - 72, buttonsTop, 72, kButtonHeight);
  // Must follow the geometry of FTotalPanel, whose width it reads.
  PlaceTotal();
  FLeftLine->ProcessResize();
}

void TtmPortChargeFrame::PlaceTotal() {
  // At the right edge of its panel, 2 pixels in, and clear of the grid's
  // scroll bar when the grid shows one.
  QScrollBar* bar = FGrid->verticalScrollBar();
  // isVisible is also false while the window itself is not shown. In a panel 342 wide the total
  // starts at 342 - 2 - 140 = 200, and a bar 17 wide moves it to 183.
  const int barWidth = bar && bar->isVisible() ? bar->width() : 0;
  const int totalWidth = 140;
  mvcxTotal->setGeometry(FTotalPanel->width() - 2 - barWidth - totalWidth, 1, totalWidth, kTotalHeight - 2);
  FTotalCaption->setGeometry(mvcxTotal->x() - 45, 1, 40, kTotalHeight - 2);
}

void TtmPortChargeFrame::UpdateFrame() {
  // The guard lasts as long as this variable, that is to the end of the method. Without the name
  // it would end at once and filling could raise changes.
  const auto filling = FGuard.Fill();
  const TtmrPortChargeViewSet& set = FView->ViewSet;
  // The header and the choice, in the workbook's formats.
  const TtmrToolFormats& formats = FView->Formats;
  // The formats go in ahead of the values, so that the figures arrive under the workbook's current
  // formats.
  mvcxTotal->SetFormats(formats);
  FModel->SetColumnDisplayFormat(kCostColumn, formats.CurrencyFormat);
  FModel->SetColumnEditFormat(kCostColumn, formats.EditFormat);
  mvcxlPortName->setText(set.PortName.GetString());
  mvcxTotal->SetCell(set.Total.Data);
  const bool isLumpsum = set.IsLumpsum.GetBoolean();
  FChoice->Fill(isLumpsum, set.Lumpsum.Data, formats);
  SetMode(isLumpsum);
  // The lines, in one grid update.
  FRows.Rows.clear();
  for (int i = 0; i < FView->ItemCount(); ++i) {
    TtmrPortChargeViewItem line;
    // The result needs no test: i stays within 0 to ItemCount() - 1, the range GetItem accepts.
    FView->GetItem(i, line);
    FRows.Rows.push_back(line);
  }
  // The model reads FRows through a pointer and has to be told that the rows were replaced; the
  // editor's value and the controller follow once it has them.
  FModel->Reload();
  TtmViewUtils::UpdateChangedGridValue(FGrid);
  FController.Refresh();
  // Last, because the new number of lines may have shown or hidden the scroll bar that PlaceTotal
  // looks at.
  Arrange();
}

void TtmPortChargeFrame::ChoiceClicked(bool AIsLumpsum) {
  TtmViewData value;
  value.SetBoolean(AIsLumpsum);
  TtmToolEdit::Raise(FGuard, FView->ViewSet, [](TtmrPortChargeViewSet& S) -> TtmrViewSet& { return S.IsLumpsum; },
                     value, FView->OnChangeViewSet);
  // Runs after Raise, so the clicked choice decides the mode even if the change has already
  // refreshed the frame, and before the focus, which a disabled control cannot take.
  SetMode(AIsLumpsum);
  if (AIsLumpsum) {
    TtmViewUtils::SetFocus(FChoice->mvcxLumpsum);
  } else {
    if (!FController.TryFocus()) FController.TryFocus(0, kCostColumn);
    TtmViewUtils::SetFocus(FGrid);
  }
}
