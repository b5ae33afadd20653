/*
 * Joins four grid views into one section: it lays them out in a row, passes data and events
 * through to them, and moves the focus between them. Data arrives through the set methods, which
 * only store it in the sub-views; Refresh then makes each of them show it. A key that a grid
 * cannot use inside itself comes to BoundKey, which either focuses a cell of another sub-view or
 * hands the key on through Leave. FLastFocusedView is the shared state here: the sub-views' focus
 * events update it, and FocusCell, GetGridPoint and the section's own focus rely on it.
 */
#include "sheetview/vessel/tmVesselParticularView.h"

#include "common/runtime/tmLog.h"
#include "sheetview/tmSectionGrid.h"
#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmGridController.h"
#include "ui/tmViewUtils.h"

namespace {
constexpr int kTitleHeight = 25;
constexpr int kGap = 6;
}  // namespace

TtmVesselParticularView::TtmVesselParticularView(QWidget* parent) : TtmVesselParticularCustomView(parent) {
  FTitlePanel = TtmCreateTitlePanel(QStringLiteral("Vessel Particular"), QStringLiteral("#MSG69"), FTitle, this);
  FInfo = new TtmVesselInfoView(this);
  FSpeed = new TtmVesselSpeedView(this);
  FFo = new TtmVesselFoConsView(this);
  FDo = new TtmVesselDoConsView(this);
  // FLastFocusedView has no initializer in the class, so this call gives it its first value; FInfo
  // must exist by then.
  SetLastFocusedView(FInfo);
  for (TtmVesselGridView* view : {static_cast<TtmVesselGridView*>(FInfo), static_cast<TtmVesselGridView*>(FSpeed),
                                  static_cast<TtmVesselGridView*>(FFo), static_cast<TtmVesselGridView*>(FDo)}) {
    // The view is captured by value, so each handler keeps its own sub-view after the loop has
    // moved on.
    view->SetOnBoundKey([this, view](int& Key, Qt::KeyboardModifiers Shift, int r, int i) {
      BoundKey(view, Key, Shift, r, i);
    });
    // The last view is stored before the notification goes out, so a listener that asks for
    // LastFocusedView or GetGridPoint gets the newly focused grid.
    view->OnFocus = [this, view](TtmGridView*) {
      SetLastFocusedView(view);
      NotifyFocus();
    };
  }
  resize(kMinimumWidth, kMinimumHeight);
}

TtmVesselParticularView::~TtmVesselParticularView() = default;

void TtmVesselParticularView::SetLastFocusedView(TtmVesselGridView* AView) {
  FLastFocusedView = AView;
  // Focusing the section (the window's Refocus after a box) focuses that view's grid.
  setFocusProxy(AView);
}

void TtmVesselParticularView::SetOnChangeInfoViewSet(const TtmViewChangeEvent<TtmrVesselInfoViewSet>& AEvent) {
  FInfo->OnChangeDataSet = AEvent;
}
void TtmVesselParticularView::SetOnInputVesselName(const TtmViewChangeEvent<TtmrViewSet>& AEvent) {
  FInfo->OnInputVesselName = AEvent;
}
void TtmVesselParticularView::SetOnChangeSpeedMode(const TtmViewChangeEvent<TtmViewData>& AEvent) {
  FSpeed->OnChangeSpeedMode = AEvent;
}
void TtmVesselParticularView::SetOnChangeSpeedViewSet(const TtmViewChangeEvent<TtmrVesselSpeedViewSet>& AEvent) {
  FSpeed->OnChangeViewSet = AEvent;
}
void TtmVesselParticularView::SetOnChangeFoViewSet(const TtmViewChangeEvent<TtmrVesselFoConsViewSet>& AEvent) {
  FFo->OnChangeDataSet = AEvent;
}
void TtmVesselParticularView::SetOnChangeDoViewSet(const TtmViewChangeEvent<TtmrVesselDoConsViewSet>& AEvent) {
  FDo->OnChangeDataSet = AEvent;
}

void TtmVesselParticularView::SetToolTips(TtmToolTips* AToolTips) {
  FTitle->ToolTips = AToolTips;
  FInfo->SetToolTips(AToolTips);
  FSpeed->SetToolTips(AToolTips);
  FFo->SetToolTips(AToolTips);
  FDo->SetToolTips(AToolTips);
}

void TtmVesselParticularView::SetFormats(const QString& ACurrencyFormat, const QString& AEditFormat,
                                         int ADecimalPlace) {
  // Kept for the window; the vessel grids show their own fixed formats.
  CurrencyFormat = ACurrencyFormat;
  EditFormat = AEditFormat;
  DecimalPlace = ADecimalPlace;
}

void TtmVesselParticularView::SetIsLockingVesselInfo(bool AValue) {
  FInfo->SetIsLocking(AValue);
  FInfo->Refresh();
  // A locked info grid should not stay the focus target, so the speed grid takes over. Unlocking
  // leaves the target where it is.
  if (AValue && FLastFocusedView == FInfo) SetLastFocusedView(FSpeed);
}

void TtmVesselParticularView::Refresh() {
  TtmGridView::Refresh();
  TtmLog::Debug("Refresh VesselParticularView (%d)", {RefreshSequence()},
                QStringLiteral("TtmVesselParticularView"));
  FInfo->Refresh();
  FSpeed->Refresh();
  FFo->Refresh();
  FDo->Refresh();
}

void TtmVesselParticularView::InitFocus() {
  TtmVesselParticularCustomView::InitFocus();
  if (FInfo->IsLocking()) FSpeed->InitFocus();
  else FInfo->InitFocus();
}

// The pair -1, -1 means entering the section from its start: the first cell of the info grid, or
// of the speed grid while the info is locked. With other indexes the sub-view focused last gets
// the focus, and the indexes themselves go only to the base call.
void TtmVesselParticularView::FocusCell(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) {
  TtmVesselParticularCustomView::FocusCell(Key, Shift, ARecordIndex, AItemIndex);
  if (ARecordIndex == -1 && AItemIndex == -1) {
    SetLastFocusedView(FInfo->IsLocking() ? static_cast<TtmVesselGridView*>(FSpeed) : FInfo);
    FLastFocusedView->FocusCell(Key, Shift, 0, 0);
  } else {
    TtmViewUtils::FocusGridView(FLastFocusedView, Key, Shift);
  }
}

TtmrGridCellPoint TtmVesselParticularView::GetGridPoint() {
  if (FLastFocusedView) return FLastFocusedView->GetGridPoint();
  TtmrGridCellPoint point = FInfo->GetGridPoint();
  point.FRecordIndex = 0;
  point.FItemIndex = 0;
  point.FGridIndex = -1;
  return point;
}

void TtmVesselParticularView::ScrollChanged(bool& AUseWheelEvent) {
  for (TtmVesselGridView* view : {static_cast<TtmVesselGridView*>(FInfo), static_cast<TtmVesselGridView*>(FSpeed),
                                  static_cast<TtmVesselGridView*>(FFo), static_cast<TtmVesselGridView*>(FDo)}) {
    // The flag is shared by the four calls: once it is true the remaining views are not asked, and
    // if it is true on entry none is.
    if (AUseWheelEvent) return;
    view->ScrollChanged(AUseWheelEvent);
  }
}

void TtmVesselParticularView::Focus(TtmVesselGridView* ATo, int& Key, Qt::KeyboardModifiers Shift,
                                    int ARecordIndex, int AItemIndex) {
  ATo->FocusCell(Key, Shift, ARecordIndex, AItemIndex);
}

void TtmVesselParticularView::Leave(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) {
  // With a handler, what becomes of the key is up to the handler; without one the key is cleared
  // here.
  if (OnBoundKey()) OnBoundKey()(Key, Shift, ARecordIndex, AItemIndex);
  else Key = 0;
}

void TtmVesselParticularView::BoundKey(TtmVesselGridView* AFrom, int& Key, Qt::KeyboardModifiers Shift,
                                       int ARecordIndex, int AItemIndex) {
  // Shift matters for Tab only: Shift+Enter and Shift+Right still count as forward.
  const bool shiftTab = Key == tmGridKey::Tab && Shift.testFlag(Qt::ShiftModifier);
  const bool forward = (Key == tmGridKey::Tab && !shiftTab) || Key == tmGridKey::Enter || Key == tmGridKey::Right;
  const bool backward = shiftTab || Key == tmGridKey::Left;
  const bool vertical = Key == tmGridKey::Up || Key == tmGridKey::Down;
  if (!forward && !backward && !vertical) return;  // other keys are not answered
  // Up and Down leave the section from whichever sub-view they come from, with the row and column
  // of that sub-view.
  if (vertical) {
    Leave(Key, Shift, ARecordIndex, AItemIndex);
    return;
  }
  if (AFrom == FInfo) {
    // The speed grid reports a negative row when it has no focused cell; row 0 is used then.
    if (forward) Focus(FSpeed, Key, Shift, FSpeed->GetFocusedRecordIndex() < 0 ? 0 : FSpeed->GetFocusedRecordIndex(), 0);
    else Leave(Key, Shift, ARecordIndex, AItemIndex);
  } else if (AFrom == FSpeed) {
    if (forward) {
      Focus(FFo, Key, Shift, 0, 0);
    } else {
      // Going back lands on the last column, here Draft, so that the way back mirrors the way
      // forward.
      Focus(FInfo, Key, Shift, qMax(0, FInfo->GetFocusedRecordIndex()), FInfo->GetColumnCount() - 1);
    }
  } else if (AFrom == FFo) {
    if (forward) {
      // The row is kept: FO (row 0) goes on to DO, LSFO (row 1) to LSDO.
      Focus(FDo, Key, Shift, ARecordIndex, 0);
    } else if (shiftTab && ARecordIndex == 1) {
      // Shift+Tab from LSFO goes to the end of the DO row, the reverse of the step from DO to LSFO
      // below. Left from LSFO takes the next branch instead, to the speed grid.
      Focus(FDo, Key, Shift, 0, FDo->GetColumnCount() - 1);
    } else {
      Focus(FSpeed, Key, Shift, qMax(0, FSpeed->GetFocusedRecordIndex()), FSpeed->GetColumnCount() - 1);
    }
  } else if (AFrom == FDo) {
    if (forward) {
      // The end of the DO row continues at the start of LSFO (row 1 of the FO grid); only the end
      // of LSDO leaves the section.
      if (ARecordIndex == 0) Focus(FFo, Key, Shift, 1, 0);
      else Leave(Key, Shift, ARecordIndex, AItemIndex);
    } else {
      Focus(FFo, Key, Shift, ARecordIndex, FFo->GetColumnCount() - 1);
    }
  }
}

void TtmVesselParticularView::resizeEvent(QResizeEvent* event) {
  TtmVesselParticularCustomView::resizeEvent(event);
  // A smaller size is raised to the minimum, for example 900 x 50 to 1086 x 96, and the resize
  // event of that change does the layout, hence the return.
  if (width() < kMinimumWidth || height() < kMinimumHeight) {
    resize(qMax(width(), kMinimumWidth), qMax(height(), kMinimumHeight));
    return;
  }
  FTitlePanel->setGeometry(0, 0, width(), kTitleHeight);
  int x = 0;
  for (QWidget* view : {static_cast<QWidget*>(FInfo), static_cast<QWidget*>(FSpeed),
                        static_cast<QWidget*>(FFo), static_cast<QWidget*>(FDo)}) {
    // Only the position is set; each view keeps its own width. At the minimum widths 317, 151, 318
    // and 261 the views start at x = 0, 323, 480 and 804, all at y = 27.
    view->move(x, kTitleHeight + 2);
    x += view->width() + kGap;
  }
}
