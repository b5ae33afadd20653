/*
 * Reads the vessel view sets out of the sheet view model into the view, and writes edited sets
 * back. The view model is fetched from the workbook on each use and no set is kept between calls,
 * so both directions work on the workbook's current state. Refresh hands over the sets first and
 * then asks the view to redraw. The gap methods work as a pair: GetLsConsumptionGap yields flags
 * that can be shown or tested, and FillLsConsumptionGap acts on those flags for the speed type
 * current at its own call.
 */
#include "sheetview/vessel/tmVesselParticularPresenter.h"

#include "sheetview/tmSectionPresenter.h"
#include "sheetview/vessel/tmVesselParticularViewIntf.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

TtmSheetViewModel* TtmVesselParticularPresenter::ViewModel() const {
  return FWorkbook->SheetViewModel();
}

TtmeSpeedType TtmVesselParticularPresenter::SpeedType() const {
  return ViewModel()->GetVesselSpeedMode().GetSpeedType();
}

void TtmVesselParticularPresenter::Refresh() {
  TtmSheetViewModel* vm = ViewModel();
  // Without a workbook view model the formats are skipped and the view keeps those it had; the
  // vessel sets below are still loaded.
  if (const TtmWorkbookCustomViewModel* workbook = vm->GetWorkbookViewModel()) {
    FView->SetFormats(workbook->GetCurrencyFormat(), workbook->GetEditFormat(),
                      workbook->GetDecimalPlace());
  }
  // Read once, so that the mode shown and the speed, FO and DO sets all belong to the same speed
  // type.
  const TtmViewData speedMode = vm->GetVesselSpeedMode();
  const TtmeSpeedType type = speedMode.GetSpeedType();
  FView->SetInfoDataSet(vm->GetVesselInfoSet());
  TtmrVesselSpeedViewSet speed;
  vm->GetVesselSpeedSet(type, speed);
  FView->SetSpeedViewSet(speed);
  FView->SetSpeedMode(speedMode);
  TtmrVesselFoConsViewSet fo;
  vm->GetVesselFoConsSet(type, fo);
  FView->SetFoDataSet(fo);
  TtmrVesselDoConsViewSet dieselOil;
  vm->GetVesselDoConsSet(type, dieselOil);
  FView->SetDoDataSet(dieselOil);
  FView->Refresh();
}

void TtmVesselParticularPresenter::ChangeSpeedMode(const TtmViewData& AItem) {
  TtmChangeAfterUndoPoint(ViewModel(), [&] { ViewModel()->SetVesselSpeedMode(AItem); });
}

void TtmVesselParticularPresenter::ChangeInfoViewSet(const TtmrVesselInfoViewSet& AItem) {
  TtmChangeAfterUndoPoint(ViewModel(), [&] { ViewModel()->SetVesselInfoSet(AItem); });
  // Decided by the flags of the set passed in, after the setter has run: an edit of DWT alone adds
  // no history entry.
  if (AItem.VesselID.IsChanged || AItem.VesselName.IsChanged) {
    FWorkbook->WorkbookHistory()->Add(0, QString());
  }
}

void TtmVesselParticularPresenter::ChangeSpeedViewSet(const TtmrVesselSpeedViewSet& AItem) {
  const TtmeSpeedType type = SpeedType();
  TtmChangeAfterUndoPoint(ViewModel(), [&] { ViewModel()->SetVesselSpeedSet(type, AItem); });
}

void TtmVesselParticularPresenter::ChangeFoViewSet(const TtmrVesselFoConsViewSet& AItem) {
  const TtmeSpeedType type = SpeedType();
  TtmChangeAfterUndoPoint(ViewModel(), [&] { ViewModel()->SetVesselFoConsSet(type, AItem); });
}

void TtmVesselParticularPresenter::ChangeDoViewSet(const TtmrVesselDoConsViewSet& AItem) {
  const TtmeSpeedType type = SpeedType();
  TtmChangeAfterUndoPoint(ViewModel(), [&] { ViewModel()->SetVesselDoConsSet(type, AItem); });
}

bool TtmVesselParticularPresenter::ClearVessel() {
  TtmSheetViewModel* vm = ViewModel();
  vm->PushUndoPoint(QString());
  bool result = false;
  // A refusal (false) and an exception take separate paths, so the point is popped exactly once in
  // either case and the exception still reaches the caller.
  try {
    result = vm->ClearVessel();
  } catch (...) {
    vm->PopUndoPoint();
    throw;
  }
  if (!result) vm->PopUndoPoint();
  return result;
}

namespace {

// Two empty cells are no gap: there must be a normal figure to copy from.
bool Gap(const TtmrViewSet& ANormal, const TtmrViewSet& ALowSulphur) {
  return ALowSulphur.IsEmpty() && !ANormal.IsEmpty();
}

void Fill(bool AGap, const TtmrViewSet& ANormal, TtmrViewSet& ALowSulphur) {
  if (!AGap) return;
  ALowSulphur.SetFloat(ANormal.GetFloat());
  ALowSulphur.IsChanged = true;
}

}  // namespace

// Writes all seven flags, so the caller need not reset AGap first.
void TtmVesselParticularPresenter::GetLsConsumptionGap(TtmrLsConsumptionGap& AGap) {
  const TtmeSpeedType type = SpeedType();
  TtmrVesselFoConsViewSet fo;
  ViewModel()->GetVesselFoConsSet(type, fo);
  TtmrVesselDoConsViewSet d;
  ViewModel()->GetVesselDoConsSet(type, d);
  AGap.FoBallast = Gap(fo.FoBallast, fo.LsfoBallast);
  AGap.FoLaden = Gap(fo.FoLaden, fo.LsfoLaden);
  AGap.FoIdle = Gap(fo.FoIdle, fo.LsfoIdle);
  AGap.FoWork = Gap(fo.FoWork, fo.LsfoWork);
  AGap.DoSea = Gap(d.DoSea, d.LsdoSea);
  AGap.DoIdle = Gap(d.DoIdle, d.LsdoIdle);
  AGap.DoWork = Gap(d.DoWork, d.LsdoWork);
}

bool TtmVesselParticularPresenter::IsAnyLsConsumptionGap(const TtmrLsConsumptionGap& AGap) {
  return AGap.FoBallast || AGap.FoLaden || AGap.FoIdle || AGap.FoWork || AGap.DoSea ||
         AGap.DoIdle || AGap.DoWork;
}

void TtmVesselParticularPresenter::FillLsConsumptionGap(const TtmrLsConsumptionGap& AGap) {
  if (!IsAnyLsConsumptionGap(AGap)) return;
  const TtmeSpeedType type = SpeedType();
  TtmrVesselFoConsViewSet fo;
  // The figures are read again here, but the flags are taken as given: they should come from
  // GetLsConsumptionGap under the same speed type.
  ViewModel()->GetVesselFoConsSet(type, fo);
  TtmrVesselDoConsViewSet d;
  ViewModel()->GetVesselDoConsSet(type, d);
  Fill(AGap.FoBallast, fo.FoBallast, fo.LsfoBallast);
  Fill(AGap.FoLaden, fo.FoLaden, fo.LsfoLaden);
  Fill(AGap.FoIdle, fo.FoIdle, fo.LsfoIdle);
  Fill(AGap.FoWork, fo.FoWork, fo.LsfoWork);
  Fill(AGap.DoSea, d.DoSea, d.LsdoSea);
  Fill(AGap.DoIdle, d.DoIdle, d.LsdoIdle);
  Fill(AGap.DoWork, d.DoWork, d.LsdoWork);
  // Both sets are written back even when only one of them had a flagged cell.
  ViewModel()->SetVesselFoConsSet(type, fo);
  ViewModel()->SetVesselDoConsSet(type, d);
}
