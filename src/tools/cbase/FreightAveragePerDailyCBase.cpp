#include "tools/cbase/FreightAveragePerDailyCBase.h"

#include "common/runtime/tmError.h"
#include "ui/tmPopup.h"
#include "ui/viewitems/tools/tmFreightAveragePerDailyCBaseViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/tools/tmCbaseSimulatorViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

QLabel* BoldCaption(QWidget* AParent, const QString& AText, const QRect& APlace) {
  QLabel* label = TtmToolLayout::Caption(AParent, AText, APlace);
  QFont face = label->font();
  face.setBold(true);
  label->setFont(face);
  return label;
}

}  // namespace

TtmFreightAveragePerDailyCBaseForm::TtmFreightAveragePerDailyCBaseForm(QWidget* AOwner)
    : TtmToolForm(AOwner, QStringLiteral("Freight Average Per Daily C/Base"), QSize(343, 36), TBorder::Popup),
      lblCBase(BoldCaption(this, QStringLiteral("C/Base :"), QRect(5, 7, 54, 22))),
      mvcxceCBase(new TtmToolCurrencyEdit(this, 13)),
      lblFreightAverage(BoldCaption(this, QStringLiteral("Freight Average :"), QRect(151, 7, 112, 22))),
      mvcxceFreightAverage(TtmToolLayout::Calculated(new TtmToolCurrencyEdit(this, 10))) {
  lblCBase->setObjectName(QStringLiteral("lblCBase"));
  lblFreightAverage->setObjectName(QStringLiteral("lblFreightAverage"));
  mvcxceCBase->setObjectName(QStringLiteral("mvcxceCBase"));
  mvcxceFreightAverage->setObjectName(QStringLiteral("mvcxceFreightAverage"));
  // Wide enough for the figures of an ordinary voyage (9,999,999.999) in
  // the window's font: 88 and 73 pixels where the font allows, the caption
  // between, the second field and the window moved over by what the first
  // needs more, the window widened by what both need more.
  const int cbase = TtmToolLayout::FigureWidth(this, 88);
  const int average = TtmToolLayout::FigureWidth(this, 73);
  mvcxceCBase->setGeometry(59, 7, cbase, 22);
  lblFreightAverage->move(151 + cbase - 88, 7);
  mvcxceFreightAverage->setGeometry(265 + cbase - 88, 7, average, 22);
  setFixedSize(343 + cbase - 88 + average - 73, 36);
  // The C/Base may be any figure, below zero included.
  mvcxceCBase->PlusOnly = false;
  mvcxceCBase->installEventFilter(this);
  connect(mvcxceCBase, &QLineEdit::textEdited, this, [this] { mvcxceCBasePropertiesChange(); });
}

int TtmFreightAveragePerDailyCBaseForm::ShowModal(TtmDMWorkbook* AWorkbook, const QPoint& APoint) {
  FWorkbook = AWorkbook;
  FPoint = APoint;
  FViewModel = AWorkbook ? AWorkbook->CbaseSimulatorViewModel() : nullptr;
  if (!FViewModel) return mrAbort;
  if (!FViewModel->Activate()) {
    TtmPopup::MsgError(GlobalError, true);
    return mrCancel;
  }
  // The outer bottom-left corner one pixel above and left of the clicked point.
  PlaceAt(QPoint(APoint.x() - 1, APoint.y() - 1));
  TtmrToolSteps steps;
  steps.ToolViewModel = FViewModel;
  steps.SheetViewModel = AWorkbook->SheetViewModel();
  steps.Activate = [] { return true; };  // activated above
  steps.Load = [this] {
    TtmrFreightAveragePerDailyCBaseViewSet set;
    FViewModel->GetCbaseSet(set);
    const TtmrToolFormats formats = TtmrToolFormats::Of(FWorkbook);
    mvcxceFreightAverage->SetFormats(formats);
    // The C/Base keeps its display format while it is edited.
    TtmrToolFormats editing = formats;
    editing.EditFormat = formats.CurrencyFormat;
    mvcxceCBase->SetFormats(editing);
    mvcxceCBase->SetCell(set.CBase.Data);
    mvcxceFreightAverage->SetCell(set.FreightAverage.Data);
  };
  steps.Observer = TtmPullObserver(this, &TtmFreightAveragePerDailyCBaseForm::RefreshFreightAverage);
  return TtmToolModal::Run(*this, steps);
}

void TtmFreightAveragePerDailyCBaseForm::RefreshFreightAverage() {
  TtmrFreightAveragePerDailyCBaseViewSet set;
  FViewModel->GetCbaseSet(set);
  mvcxceFreightAverage->SetCell(set.FreightAverage.Data);
}

void TtmFreightAveragePerDailyCBaseForm::mvcxceCBasePropertiesChange() {
  if (!FViewModel || !FViewModel->IsActivated()) return;
  TtmrFreightAveragePerDailyCBaseViewSet set;
  FViewModel->GetCbaseSet(set);
  set.CBase.Data = TtmToolEdit::ValueOf(mvcxceCBase);
  set.CBase.IsChanged = true;
  TtmViewUtils::ExecuteChangeEvent<TtmrFreightAveragePerDailyCBaseViewSet>(
      set, {}, [this](TtmrFreightAveragePerDailyCBaseViewSet ASet) { FViewModel->SetCbaseSet(ASet); });
}

void TtmFreightAveragePerDailyCBaseForm::InitFocus() { TtmViewUtils::SetFocus(mvcxceCBase); }

bool TtmFreightAveragePerDailyCBaseForm::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the C/Base editor moves the focus to the form itself.
  if (watched == mvcxceCBase && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      setFocus(Qt::OtherFocusReason);
      return true;
    }
  }
  return TtmToolForm::eventFilter(watched, event);
}
