/*
 * Builds a grid view with a fixed header from a list of column definitions and connects the grid's
 * callbacks to the view. Cell values come from CellAt, edits leave through RaiseChange, and keys
 * and editor text pass through GridKey, EditorKey and EditorTextChanged. The key hooks are added
 * in the order in which they must look at a key. UpdateFrame reloads the grid with FIsUpdating
 * set, which keeps NotifyGridFocus quiet meanwhile. The height follows from the header and the
 * rows, not from the space the view is given.
 */
#include "sheetview/vessel/tmVesselGridView.h"

#include "sheetview/tmSectionGrid.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/grid/tmGridGuards.h"
#include "ui/panels/tmPanels.h"
#include "ui/tmViewUtils.h"

#include <QChildEvent>
#include <QHeaderView>
#include <QLineEdit>

namespace {
// The constructor, FullHeight and resizeEvent share this height; if they differed, the last row
// would be cut off or a gap left below it.
constexpr int kHeaderHeight = 19;
}

// The alignment follows from the editor kind: currency to the right, labels centred, everything
// else to the left. A caller that wants another one changes it on the returned column.
TtmGridColumn VesselColumn(const QString& ACaption, const QString& AKeyword, TtmeGridEditorKind AEditor,
                           int AWidth, const QString& AFormat, int ACap) {
  TtmGridColumn column;
  column.Caption = ACaption;
  column.AlternateCaption = AKeyword;
  column.Editor = AEditor;
  column.Width = AWidth;
  column.DisplayFormat = AFormat;
  column.Cap = ACap;
  column.Alignment = AEditor == TtmeGridEditorKind::tmeGekCurrency ? (Qt::AlignRight | Qt::AlignVCenter)
                     : AEditor == TtmeGridEditorKind::tmeGekLabel  ? Qt::AlignCenter
                                                                   : (Qt::AlignLeft | Qt::AlignVCenter);
  return column;
}

TtmVesselGridView::TtmVesselGridView(const QList<TtmGridColumn>& AColumns, int ARecordCount,
                                     QSize AMinimumSize, QWidget* parent)
    : TtmGridView(parent), FMinimumSize(AMinimumSize) {
  FGrid = new TtmSectionGrid({}, AColumns, ARecordCount, 0, this);
  QHeaderView* header = FGrid->Grid()->horizontalHeader();
  header->show();
  header->setFixedHeight(kHeaderHeight);
  // Stretching is off and the sections are fixed so that the widths set below hold; a stretched
  // last section would ignore its own.
  header->setStretchLastSection(false);
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->setDefaultAlignment(Qt::AlignCenter);
  for (int item = 0; item < AColumns.size(); ++item) FGrid->Grid()->setColumnWidth(item, AColumns[item].Width);
  // The row-label columns keep a grey container of their own; the line at
  // the grid's left follows its rows.
  for (int item = 0; item < AColumns.size(); ++item) {
    if (AColumns[item].Editor != TtmeGridEditorKind::tmeGekLabel) continue;
    if (TtmGridCellStyleSet* labels = FGrid->Styler.ColumnStyleSet(item)) {
      labels->DefaultCellStyle.ContainerColor = QColor(242, 242, 242);
      labels->ControlBlockFocusCellStyle.Reset();
    }
  }
  FLeftLine = new TtmGridCellLeftLinePanel(FGrid);
  FLeftLine->GridView = FGrid->Grid();
  FLeftLine->Grid = FGrid->Grid();
  FGrid->Rows.CellOf = [this](int r, int i) -> const TtmrViewSet* { return CellAt(r, i); };
  FGrid->Rows.OnCellChange = [this](IGridSurface* AGrid, int r, int i, const QVariant& AValue) {
    return RaiseChange(AGrid, r, i, AValue);
  };
  FGrid->SetControls([this](int r, int i, TtmViewControls& AControls) {
    const TtmrViewSet* cell = CellAt(r, i);
    // The range test keeps an index of -1, or one past the last column, from reaching Columns().
    const bool isLabel = i >= 0 && i < FGrid->Model()->Columns().size() &&
                         FGrid->Model()->Columns()[i].Editor == TtmeGridEditorKind::tmeGekLabel;
    // A missing cell, a label column and a blocked view all end in the read-only controls; the
    // cell's own controls count only when none of these applies.
    AControls = (!cell || isLabel || IsAllBlocked()) ? kReadOnlyControls : cell->Controls;
  });
  // The columns keep their own formats whatever the workbook says.
  FGrid->Model()->OnDecorateText = [this](int r, int i, const QString& AText) {
    const TtmGridColumn& column = FGrid->Model()->Columns()[i];
    const TtmrViewSet* cell = CellAt(r, i);
    if (!cell) return AText;
    // Names and the drop-down texts show as they are.
    if (column.Editor == TtmeGridEditorKind::tmeGekText || column.Editor == TtmeGridEditorKind::tmeGekCombo) {
      return cell->GetString();
    }
    if (column.DisplayFormat.isEmpty()) return AText;
    return TtmViewUtils::FormatFloat(column.DisplayFormat, cell->Data);
  };
  FGrid->Controller.OnGridFocusChangedEvent = [this](int, int) { NotifyGridFocus(); };
  // A click on the cell that is already focused moves no focus, so clicks are connected as well.
  connect(FGrid, &TtmSectionGrid::CellClicked, this, &TtmVesselGridView::NotifyGridFocus);

  // Keys outside an editor: the view's own look first, then Delete, then the
  // negative-value blocker; the controller comes last.
  FBlocker = std::make_unique<TtmGridNegativeValueBlocker>(FGrid->Grid());
  FGrid->Grid()->KeyHooks << [this](int& Key, Qt::KeyboardModifiers Shift) {
    GridKey(Key, Shift);
    // GridKey marks a key as used by setting it to 0, and the answer true reports that.
    return Key == 0;
  };
  FGrid->AddDeleteCellGuard();
  FGrid->Grid()->KeyHooks << [this](int& Key, Qt::KeyboardModifiers) {
    FBlocker->SaveKey(Key);
    return false;
  };
  FGrid->Grid()->Delegate()->EditorKeyHooks << [this](QWidget* AEditor, int& Key, Qt::KeyboardModifiers Shift) {
    // EditorKey may change Key, so the value on entry is kept. Zero on entry is a key such as a
    // letter, which must still reach the editor, so the answer is false. Zero only afterwards
    // means EditorKey or the blocker used the key, so the answer is true. An Up that moves a
    // drop-down list's selection is such a case.
    const int offered = Key;
    // Every key reaches the view's first look before the text changes (the
    // vessel-name field notes a letter typed after Escape, and filters again);
    // keys no guard looks at (digits, letters) go no further here.
    EditorKey(AEditor, FGrid->Grid()->FocusedItemIndex(), Key, Shift);
    if (offered == 0) return false;
    if (Key != 0) FBlocker->SaveKey(Key);
    return Key == 0;
  };
  // Editors open as children of the viewport, so this is where eventFilter sees them arrive.
  FGrid->Grid()->viewport()->installEventFilter(this);
  setFocusProxy(FGrid->Grid());
  resize(AMinimumSize);
}

TtmVesselGridView::~TtmVesselGridView() = default;

bool TtmVesselGridView::eventFilter(QObject* watched, QEvent* event) {
  // ChildPolished is awaited because at ChildAdded the child may not be fully constructed, and the
  // cast to QLineEdit would then fail.
  if (event->type() == QEvent::ChildPolished) {
    if (auto* editor = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(event)->child())) {
      // The property marks an editor that is already connected; a second polish would otherwise
      // make each text change run twice.
      if (!editor->property("tmVesselHooked").toBool()) {
        editor->setProperty("tmVesselHooked", true);
        connect(editor, &QLineEdit::textChanged, this, [this, editor] {
          const int item = FGrid->Grid()->FocusedItemIndex();
          // The index is tested first because no column may be focused. EditorTextChanged gets the
          // index even when it is negative.
          if (item >= 0 && FGrid->Model()->Columns()[item].Editor == TtmeGridEditorKind::tmeGekCurrency) {
            FBlocker->ResetNegativeValue();
          }
          EditorTextChanged(editor, item);
        });
      }
    }
  }
  return TtmGridView::eventFilter(watched, event);
}

void TtmVesselGridView::NotifyGridFocus() {
  if (FIsUpdating) return;
  // While an editor is open it holds the keyboard focus instead of the grid, so an open editor
  // counts as focus too.
  if (FGrid->Grid()->hasFocus() || FGrid->Grid()->Editor()) NotifyFocus();
}

void TtmVesselGridView::UpdateFrame() {
  FIsUpdating = true;
  try {
    FGrid->Reload();
    AfterUpdate();
  } catch (...) {
    FIsUpdating = false;
    throw;
  }
  FIsUpdating = false;
}

// With rows 100 high and a bottom part of 30 this gives 19 + 100 + 2 + 30 = 151. resizeEvent gives
// the grid the first 121 and leaves the other 30 below it, so the two sums must change together.
int TtmVesselGridView::FullHeight() const {
  return kHeaderHeight + FGrid->GridHeight() + 2 + BottomHeight();
}

void TtmVesselGridView::resizeEvent(QResizeEvent* event) {
  TtmGridView::resizeEvent(event);
  FGrid->setGeometry(0, 0, width(), kHeaderHeight + FGrid->GridHeight() + 2);
  // The line follows the rows, so it is placed after the grid has its new geometry and then raised
  // above its siblings.
  FLeftLine->ProcessResize();
  FLeftLine->raise();
}

void TtmVesselGridView::FocusCell(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) {
  TtmGridView::FocusCell(Key, Shift, ARecordIndex, AItemIndex);
  FGrid->Controller.TryFocus(Key, Shift, ARecordIndex, AItemIndex);
}

int TtmVesselGridView::GetFocusedRecordIndex() const { return FGrid->Controller.FocusedRecordIndex(); }
int TtmVesselGridView::GetFocusedItemIndex() const { return FGrid->Controller.FocusedItemIndex(); }
int TtmVesselGridView::GetColumnCount() const { return FGrid->Grid()->ItemCount(); }
int TtmVesselGridView::GetRowCount() const { return FGrid->Grid()->RecordCount(); }

TtmrGridCellPoint TtmVesselGridView::GetGridPoint() {
  TtmrGridCellPoint point = TtmGridView::GetGridPoint();
  point.FRecordIndex = FGrid->Controller.FocusedRecordIndex();
  point.FItemIndex = FGrid->Controller.FocusedItemIndex();
  point.FGridIndex = -1;
  return point;
}

void TtmVesselGridView::SetGridPoint(const TtmrGridCellPoint& APoint) {
  TtmGridView::SetGridPoint(APoint);
  // A point saved by GetGridPoint may no longer be focusable, for instance after the cell became
  // read-only or the rows changed; the grid's focus then stays where it is.
  if (FGrid->Controller.IsFocusable(APoint.FRecordIndex, APoint.FItemIndex)) {
    FGrid->Controller.TryFocus(APoint.FRecordIndex, APoint.FItemIndex);
  }
}

void TtmVesselGridView::SetOnBoundKey(TtmGridViewBoundKeyEvent AHandler) {
  TtmGridView::SetOnBoundKey(AHandler);
  // The controller holds the handler as well as the base view, so a new handler has to be set
  // through this method to reach both.
  FGrid->Controller.OnBoundKey = AHandler;
}

void TtmVesselGridView::SetToolTips(TtmToolTips* AToolTips) { FGrid->SetToolTips(AToolTips); }

void TtmVesselGridView::ScrollChanged(bool& AUseWheelEvent) {
  if (AUseWheelEvent) return;
  // Ends the edit on a scroll, so that no editor stays open away from its cell. With
  // AUseWheelEvent set, the edit goes on.
  FGrid->EndEditing();
}
