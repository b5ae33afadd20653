/*
 * Presents the liner-term figures of one cargo and writes back its four inputs. The set is
 * assembled from two sources: figures and cargo name from the tool model's cargo item, port names
 * from the sheet's row for the active cargo. The open or closed state is kept in the sheet model
 * under that same active index, so the selection ties the parts together.
 */
#include "viewmodel/tools/tmLinerTermViewModel.h"

#include "common/runtime/tmError.h"
#include "model/tmSheetModel.h"
#include "model/tools/tmCalculatorModel.h"
#include "ui/viewitems/sheet/tmCargoViewType.h"
#include "ui/viewitems/tools/tmLinerTermViewType.h"

// Activator ------------------------------------------------------------------------

TtmLinerTermActivator::TtmLinerTermActivator(TtmLinerTermUpdater* AUpdater,
                                             TtmLinerTermCustomViewModel* AViewModel)
    : TtmToolActivator(AUpdater), FViewModel(AViewModel) {}

// A missing sheet and an index outside the list both give -1, so callers need a single test.
int TtmLinerTermActivator::ActiveCargoIndex() const {
  TtmSheetCustomViewModel* sheet = FViewModel->GetSheetViewModel();
  if (!sheet) return -1;
  const int index = sheet->GetActiveCargoIndex();
  return index >= 0 && index < sheet->GetCargoItemCount() ? index : -1;
}

bool TtmLinerTermActivator::CanActivate() {
  if (ActiveCargoIndex() != -1) return true;
  GlobalError = ErrCargoNotActive;
  return false;
}

bool TtmLinerTermActivator::GetIsActivated() const {
  TtmSheetCustomViewModel* sheet = FViewModel->GetSheetViewModel();
  TtmSheetModel* model = sheet ? sheet->GetSheetModel() : nullptr;
  return model && model->GetIsActiveLinerTerm(ActiveCargoIndex());
}

void TtmLinerTermActivator::SetIsActivated(bool Value) {
  TtmSheetCustomViewModel* sheet = FViewModel->GetSheetViewModel();
  TtmSheetModel* model = sheet ? sheet->GetSheetModel() : nullptr;
  // Applies to the cargo selected at the time of the call, since the index is looked up afresh.
  if (model) model->SetIsActiveLinerTerm(ActiveCargoIndex(), Value);
}

// View model -----------------------------------------------------------------------

TtmLinerTermViewModel::TtmLinerTermViewModel(QObject* AOwner)
    : TtmToolViewModel(AOwner, QStringLiteral("TtmLinerTermViewModel"), QStringLiteral("LinerTerm")) {
  auto* viewDB = new TtmLinerTermViewDB(this);
  // The model is fetched at each call, so one linked or replaced after construction is picked up.
  auto* updater = new TtmLinerTermUpdater(this, viewDB, [this] { return FLinerTermModel; });
  Setup(viewDB, updater, new TtmLinerTermActivator(updater, this));
}

bool TtmLinerTermViewModel::CheckAttached() {
  // The links come first because the index test below goes through FSheetViewModel.
  if (!tmToolViewModel::CheckLinks(FLinerTermModel, QStringLiteral("LinerTermModel is not attached."),
                                   FSheetViewModel)) {
    return false;
  }
  const int index = FSheetViewModel->GetActiveCargoIndex();
  // With two cargo lines, 0 and 1 pass, while -1 and 2 end in the error.
  if (index >= 0 && index < FSheetViewModel->GetCargoItemCount()) return true;
  GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError,
                       QStringLiteral("CargoItem is not selected."));
  return false;
}

void TtmLinerTermViewModel::GetLinerTermSet(TtmrLinerTermViewSet& AValue) {
  AValue.Init();
  ReadBracket([&] {
    const TtmrCargoItemData cargo = FLinerTermModel->Data();
    TtmrCargoViewItem view;
    // Without a sheet the row stays as constructed; only the port names depend on it, and the
    // cargo figures are still shown.
    if (FSheetViewModel) FSheetViewModel->GetCargoItem(FSheetViewModel->GetActiveCargoIndex(), view);

    AValue.Account.SetString(cargo.Account);
    AValue.IsLumpsum.SetBoolean(cargo.LinerTermData.LumpSum.IsLumpSum);
    AValue.Lumpsum.SetFloat(cargo.LinerTermData.LumpSum.Value);
    AValue.TotalLinerTerm.SetFloat(cargo.LinerTerm);

    // Both ports share the cargo's name, unit and quantity; only port, rate and term differ
    // between the two calls.
    auto fill = [&](TtmrLinerTermViewItem& AItem, const TtmrPortViewSet& APort,
                    const TtmrTerm& ATerm) {
      AItem.PortName = APort.Data;
      AItem.CargoName.SetString(cargo.Name);
      AItem.UnitType.SetUnitType(cargo.Quantity.UnitType);
      AItem.Rate.SetFloat(ATerm.Rate);
      AItem.Quantity.SetFloat(cargo.Quantity.Value);
      AItem.LinerTerm.SetFloat(ATerm.Term);
    };
    fill(AValue.LoadingPortItem, view.LoadingPort, cargo.LinerTermData.Loading);
    fill(AValue.DischargingPortItem, view.DischargingPort, cargo.LinerTermData.Discharging);
  });
}

void TtmLinerTermViewModel::SetLinerTermSet(const TtmrLinerTermViewSet& AValue) {
  Log(QStringLiteral("SetLinerTermViewSet: %1").arg(AValue.ToString()));
  WriteBracket([&] {
    TtmrCargoItemData cargo = FLinerTermModel->Data();
    TtmrLinerTermData& term = cargo.LinerTermData;
    // Flag and amount are independent: entering a lump sum does not switch the flag on, and
    // clearing the flag keeps the amount.
    if (AValue.IsLumpsum.IsChanged) term.LumpSum.IsLumpSum = AValue.IsLumpsum.GetBoolean();
    if (AValue.Lumpsum.IsChanged) term.LumpSum.Value = AValue.Lumpsum.GetFloat();
    if (AValue.LoadingPortItem.Rate.IsChanged) term.Loading.Rate = AValue.LoadingPortItem.Rate.GetFloat();
    if (AValue.DischargingPortItem.Rate.IsChanged) {
      term.Discharging.Rate = AValue.DischargingPortItem.Rate.GetFloat();
    }
    // The whole cargo goes back, so fields outside the four inputs keep the values just read. No
    // calculation is requested here; the amounts shown are whatever the model holds at the next
    // read.
    FLinerTermModel->SetData(cargo);
    return true;
  });
}
