/*
 * Seeds the simulator's C/Base from the sheet's result section, shows it next to the freight
 * average, and writes an edited C/Base back to the simulator model. The activated flag is kept on
 * the sheet model, but the figures live in the simulator's own record, so an edit here does not
 * set the sheet's C/Base.
 */
#include "viewmodel/tools/tmCbaseSimulatorViewModel.h"

#include "model/tmSheetModel.h"
#include "model/tools/tmSimulatorModel.h"
#include "ui/viewitems/tools/tmFreightAveragePerDailyCBaseViewType.h"

namespace {

TtmSheetModel* SheetModelOf(const TtmCbaseSimulatorCustomViewModel* AViewModel) {
  TtmSheetCustomViewModel* sheet = AViewModel->GetSheetViewModel();
  return sheet ? sheet->GetSheetModel() : nullptr;
}

}  // namespace

TtmCbaseSimulatorActivator::TtmCbaseSimulatorActivator(TtmCbaseSimulatorUpdater* AUpdater,
                                                       TtmCbaseSimulatorCustomViewModel* AViewModel)
    : TtmToolActivator(AUpdater), FViewModel(AViewModel) {}

bool TtmCbaseSimulatorActivator::GetIsActivated() const {
  TtmSheetModel* model = SheetModelOf(FViewModel);
  return model && model->IsActiveCBaseSimulator();
}

void TtmCbaseSimulatorActivator::SetIsActivated(bool Value) {
  if (TtmSheetModel* model = SheetModelOf(FViewModel)) model->SetIsActiveCBaseSimulator(Value);
}

bool TtmCbaseSimulatorActivator::DoActivate() {
  TtmCBaseSimulatorModel* model = FViewModel->GetCbaseSimulatorModel();
  TtmrCBaseSimulatorData data = model->CBaseSimulatorData();
  // Runs at each activation, so a C/Base typed in earlier is replaced while the record's other
  // fields are carried over. The sheet model is used without a null test and must be reachable
  // here, unlike in the two flag methods above.
  data.CBase = SheetModelOf(FViewModel)->ResultSectionData().CBase;
  model->SetCBaseSimulatorData(data);
  return true;
}

TtmCbaseSimulatorViewModel::TtmCbaseSimulatorViewModel(QObject* AOwner)
    : TtmToolViewModel(AOwner, QStringLiteral("TtmCbaseSimulatorViewModel"),
                       QStringLiteral("CbaseSimulator")) {
  auto* viewDB = new TtmCbaseSimulatorViewDB(this);
  // The model is attached after construction, so the updater gets a lambda that looks FModel up
  // when called, not its present null.
  auto* updater = new TtmCbaseSimulatorUpdater(this, viewDB, [this] { return FModel; });
  Setup(viewDB, updater, new TtmCbaseSimulatorActivator(updater, this));
}

bool TtmCbaseSimulatorViewModel::CheckAttached() {
  return tmToolViewModel::CheckLinks(FModel, QStringLiteral("CBaseSimulatorModel is not attached."),
                                     FSheetViewModel);
}

void TtmCbaseSimulatorViewModel::GetCbaseSet(TtmrFreightAveragePerDailyCBaseViewSet& AValue) {
  AValue.Init();
  ReadBracket([&] {
    const TtmrCBaseSimulatorData data = FModel->CBaseSimulatorData();
    AValue.CBase.SetFloat(data.CBase);
    AValue.FreightAverage.SetFloat(data.Freight);
  });
}

void TtmCbaseSimulatorViewModel::SetCbaseSet(const TtmrFreightAveragePerDailyCBaseViewSet& AValue) {
  WriteBracket([&] {
    TtmrCBaseSimulatorData data = FModel->CBaseSimulatorData();
    // The freight average is what the tool calculates: never taken over.
    if (AValue.CBase.IsChanged) data.CBase = AValue.CBase.GetFloat();
    // The record goes back even when the C/Base cell is unchanged; it then holds the same values
    // as before.
    FModel->SetCBaseSimulatorData(data);
    return true;
  });
}
