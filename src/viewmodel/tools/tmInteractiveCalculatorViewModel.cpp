/*
 * Moves the simulator's sixteen figures between model data and view cells, and keeps the tool's
 * on/off state in the sheet model. Reading and writing match figures to cells purely by position,
 * so the two array builders must walk rows and columns in the same order. Each change takes a copy
 * of the model's data, alters it and stores the whole copy back, which keeps the figures nobody
 * edited. Activation and the reset call use that same path to set a flag.
 */
#include "viewmodel/tools/tmInteractiveCalculatorViewModel.h"

#include "model/tmSheetModel.h"
#include "model/tools/tmSimulatorModel.h"
#include "ui/viewitems/tools/tmInteractiveCalculatorViewType.h"

#include <array>

namespace {

TtmSheetModel* SheetModelOf(const TtmInteractiveCalculatorCustomViewModel* AViewModel) {
  TtmSheetCustomViewModel* sheet = AViewModel->GetSheetViewModel();
  return sheet ? sheet->GetSheetModel() : nullptr;
}

// The 16 figures of the data in their fixed order: the freight row's four figures,
// then the quantity, hire and profit rows'.
std::array<double*, 16> Figures(TtmrInteractionSimulatorData& AData) {
  // The pointers refer into AData itself, so the array may be used only while that object lives. A
  // figure's index is row times 4 plus column: the hire row's quantity is 2 * 4 + 1 = 9.
  std::array<double*, 16> figures{};
  int i = 0;
  for (TtmrInteraction* row : {&AData.Freight, &AData.Quantity, &AData.Hire, &AData.Profit}) {
    for (double* figure : {&row->Freight, &row->Quantity, &row->Hire, &row->Profit}) {
      figures[std::size_t(i++)] = figure;
    }
  }
  return figures;
}

// The 16 cells of the set in the same order.
template <typename TSet, typename TCell>
std::array<TCell*, 16> Cells(TSet& ASet) {
  std::array<TCell*, 16> cells{};
  int i = 0;
  // Deducing the item type lets one template serve the writable set when reading and the const set
  // when writing.
  for (auto* item : {&ASet.CalculatedFreight, &ASet.CalculatedQuantity, &ASet.CalculatedHire,
                     &ASet.CalculatedProfit}) {
    for (TCell* cell : {&item->Freight, &item->Quantity, &item->Hire, &item->Profit}) {
      cells[std::size_t(i++)] = cell;
    }
  }
  return cells;
}

}  // namespace

TtmInteractiveCalculatorActivator::TtmInteractiveCalculatorActivator(
    TtmInteractiveCalculatorUpdater* AUpdater, TtmInteractiveCalculatorCustomViewModel* AViewModel)
    : TtmToolActivator(AUpdater), FViewModel(AViewModel) {}

bool TtmInteractiveCalculatorActivator::GetIsActivated() const {
  TtmSheetModel* model = SheetModelOf(FViewModel);
  return model && model->IsActiveInteractionSimulator();
}

void TtmInteractiveCalculatorActivator::SetIsActivated(bool Value) {
  if (TtmSheetModel* model = SheetModelOf(FViewModel)) model->SetIsActiveInteractionSimulator(Value);
}

bool TtmInteractiveCalculatorActivator::DoActivate() {
  TtmInteractionSimulatorModel* model = FViewModel->GetInteractiveCalculatorModel();
  TtmrInteractionSimulatorData data = model->InteractionSimulatorData();
  // Only the flag changes here; the sixteen figures go back as they were read.
  if (!data.Modify.IsReset) data.Modify.IsReset = true;
  model->SetInteractionSimulatorData(data);
  return true;
}

TtmInteractiveCalculatorViewModel::TtmInteractiveCalculatorViewModel(QObject* AOwner)
    : TtmToolViewModel(AOwner, QStringLiteral("TtmInteractiveCalculatorViewModel"),
                       QStringLiteral("Interactive Calculator")) {
  auto* viewDB = new TtmInteractiveCalculatorViewDB(this);
  // The lambda looks up FModel at each call, because the model is linked only after construction;
  // a pointer taken here would stay null.
  auto* updater = new TtmInteractiveCalculatorUpdater(this, viewDB, [this] { return FModel; });
  Setup(viewDB, updater, new TtmInteractiveCalculatorActivator(updater, this));
}

void TtmInteractiveCalculatorViewModel::GetDataSet(TtmrInteractiveCalculatorViewSet& AValue) {
  // Done outside the bracket, so the caller gets an initialised set even if the bracket's body
  // does not run.
  AValue.Init();
  ReadBracket([&] {
    TtmrInteractionSimulatorData data = FModel->InteractionSimulatorData();
    const auto figures = Figures(data);
    const auto cells = Cells<TtmrInteractiveCalculatorViewSet, TtmrViewSet>(AValue);
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i]->SetFloat(*figures[i]);
  });
}

void TtmInteractiveCalculatorViewModel::SetDataSet(const TtmrInteractiveCalculatorViewSet& AValue) {
  WriteBracket([&] {
    TtmrInteractionSimulatorData data = FModel->InteractionSimulatorData();
    const auto figures = Figures(data);
    const auto cells = Cells<const TtmrInteractiveCalculatorViewSet, const TtmrViewSet>(AValue);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      // An unchanged cell leaves the model's figure alone. If only the hire row's quantity was
      // edited, index 9 alone is copied.
      if (cells[i]->IsChanged) *figures[i] = cells[i]->GetFloat();
    }
    FModel->SetInteractionSimulatorData(data);
    return true;
  });
}

void TtmInteractiveCalculatorViewModel::SetIsReset(bool AIsReset) {
  WriteBracket([&] {
    TtmrInteractionSimulatorData data = FModel->InteractionSimulatorData();
    data.Modify.IsReset = AIsReset;
    FModel->SetInteractionSimulatorData(data);
    return true;
  });
}
