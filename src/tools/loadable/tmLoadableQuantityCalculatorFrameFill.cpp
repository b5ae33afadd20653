// The loadable quantity calculator's frame: filling it from the view set, the
// enabling by the cells' controls, the mode and the one-edit step.
#include "tools/loadable/tmLoadableQuantityCalculatorView.h"

#include "ui/controls/tmcxControls.h"

#include <QPushButton>

namespace {

// A cell as the editors show it: a number, 0 for an empty cell.
TtmViewData LoadableNumber(const TtmrViewSet& ACell) {
  TtmViewData value;
  value.SetFloat(ACell.IsEmpty() ? 0.0 : ACell.GetFloat());
  return value;
}

bool IsBlocked(const TtmrViewSet& ACell) {
  return ACell.Controls.Contains(TtmeViewControl::tmeVcBlockEdit) ||
         ACell.Controls.Contains(TtmeViewControl::tmeVcBlockFocus);
}

}  // namespace

void TtmLoadableQuantityCalculatorFrame::UpdateFrame() {
  const auto filling = FGuard.Fill();
  FillValues();
  for (const TEditorCell& editor : FEditors) {
    // A new format would show the typed figure again: not while typing.
    if (!editor.IsResult && editor.Edit->hasFocus()) continue;
    editor.Edit->SetFormats(FView->Formats);
  }
  ApplyEnabling();
}

bool TtmLoadableQuantityCalculatorFrame::IsGrain() const { return cxrGrain->isChecked(); }

const TtmLoadableQuantityCalculatorFrame::TCellOf& TtmLoadableQuantityCalculatorFrame::CellOf(
    const TEditorCell& AEditor) const {
  return AEditor.Bale && !IsGrain() ? AEditor.Bale : AEditor.Grain;
}

const TtmLoadableQuantityCalculatorFrame::TCellOf& TtmLoadableQuantityCalculatorFrame::CellOf(
    const TUnitChoice& AChoice) const {
  return AChoice.Bale && !IsGrain() ? AChoice.Bale : AChoice.Grain;
}

void TtmLoadableQuantityCalculatorFrame::FillValues() {
  TSet set = FView->ViewSet;
  switch (set.LoadableQuantityType.GetQuantityType()) {
    case TtmeQuantityType::tmeQtGrainBale: cxrGrainOrBale->setChecked(true); break;
    case TtmeQuantityType::tmeQtMT: cxrMTLoadableQuantity->setChecked(true); break;
    default: break;
  }
  const TtmeQuantityType bulkType = set.GrainBaleSet.GrainBaleType.GetQuantityType();
  const bool hasBulkType = bulkType == TtmeQuantityType::tmeQtGrain || bulkType == TtmeQuantityType::tmeQtBale;
  if (hasBulkType) (bulkType == TtmeQuantityType::tmeQtGrain ? cxrGrain : cxrBale)->setChecked(true);

  for (const TEditorCell& editor : FEditors) {
    // Without a grain or bale type the block's editors keep their figures.
    if (editor.Bale && !hasBulkType) continue;
    // The user is typing here: the figure sent is the one shown.
    if (!editor.IsResult && editor.Edit->hasFocus()) continue;
    editor.Edit->SetCell(LoadableNumber(CellOf(editor)(set)));
  }
  for (const TUnitChoice& choice : FChoices) {
    if (choice.Bale && !hasBulkType) continue;
    // The loading-port draft's unit is shown in both sections.
    const TtmrViewSet& unit =
        choice.First == cxrM3 ? set.LoadingPortDraftSet.LoadingPortDraft.UnitType : CellOf(choice)(set);
    const int code = unit.Data.GetUnitType();
    if (code == choice.FirstCode) choice.First->setChecked(true);
    if (code == choice.SecondCode) choice.Second->setChecked(true);
  }
}

void TtmLoadableQuantityCalculatorFrame::ApplyEnabling() {
  TSet set = FView->ViewSet;
  for (const TEditorCell& editor : FEditors) {
    const bool blocked = IsBlocked(CellOf(editor)(set));
    if (editor.IsResult) {
      editor.Edit->SetDisabledColour(blocked ? palette().color(QPalette::Button) : kToolCalculatedColour);
    } else {
      editor.Edit->setEnabled(!blocked);
    }
  }
  for (const TUnitChoice& choice : FChoices) {
    const bool blocked = IsBlocked(CellOf(choice)(set));
    choice.First->setEnabled(!blocked);
    choice.Second->setEnabled(!blocked);
  }
  const bool bulkBlocked = IsBlocked(set.GrainBaleSet.GrainBaleType);
  cxrGrain->setEnabled(!bulkBlocked);
  cxrBale->setEnabled(!bulkBlocked);
  // Past "Others" the drafts come next while they are open, else OK.
  QWidget* afterOthers = mvcxVesselDraft->isEnabled() ? static_cast<QWidget*>(mvcxVesselDraft) : OKButton;
  mvcxOthers->FocusControl().FocusControlOnEnter()->mvNextEditor = afterOthers;
  FTrapAfterOthers->Target = afterOthers;
}

void TtmLoadableQuantityCalculatorFrame::SetMode(bool AIsGrainBale) {
  TtmToolCurrencyEdit* first = AIsGrainBale ? mvcxGrainOrBale : mvcxDWT;
  first->setEnabled(true);
  TtmViewUtils::SetFocus(first);
}

void TtmLoadableQuantityCalculatorFrame::Send(const TCellOf& ACellOf, const TtmViewData& AValue) {
  TtmToolEdit::Raise(FGuard, FView->ViewSet, ACellOf, AValue, FView->OnChangeViewSet);
}

void TtmLoadableQuantityCalculatorFrame::SendEditor(const TEditorCell& AEditor) {
  Send(CellOf(AEditor), TtmToolEdit::ValueOf(AEditor.Edit));
}

void TtmLoadableQuantityCalculatorFrame::SendUnit(const TUnitChoice& AChoice, bool AIsSecond) {
  TtmViewData unit;
  unit.SetUnitType(std::uint16_t(AIsSecond ? AChoice.SecondCode : AChoice.FirstCode));
  Send(CellOf(AChoice), unit);
}
