// The vessel information, consumption and speed-mode sets of the sheet view model,
// and clearing the vessel, all through the vessel particular handler. Reads fill
// their set inside a reading bracket (the set stays empty without a sheet model).

#include "common/runtime/tmLog.h"
#include "model/tmSheetModel.h"
#include "ui/viewitems/core/tmVesselViewType.h"
#include "viewmodel/sheet/tmSheetVesselDoConsHandler.h"
#include "viewmodel/sheet/tmSheetVesselFoConsHandler.h"
#include "viewmodel/sheet/tmSheetViewDB.h"
#include "viewmodel/sheet/vessel/tmSheetVesselParticularHandler.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/tmViewModelAssert.h"

namespace {

void CheckConsSpeedType(TtmeSpeedType ASpeedType) {
  // Stricter than a test for the default value, because the methods below choose with a single
  // full-or-not flag. Any third speed type would silently end up at the economic handlers.
  tmViewModelAssert(
      ASpeedType == TtmeSpeedType::tmeStFull || ASpeedType == TtmeSpeedType::tmeStEconomic,
      QStringLiteral("SpeedType is not set!"));
}

// Joins the value, controls and effects of one cell, which the handlers give out through separate
// calls. IsChanged is not assigned here, so a set that was just initialised keeps the flags Init
// gave it.
void Fill(TtmrViewSet& ACell, const TtmViewData& AData, TtmViewControls AControls,
          TtmViewEffects AEffects) {
  ACell.Data = AData;
  ACell.Controls = AControls;
  ACell.Effects = AEffects;
}

// One handler's cells read into (or written from) a set, in the set's order.
void ReadFo(const TtmSheetVesselFoConsCustomHandler& H, TtmrViewSet& AType, TtmrViewSet& ABallast,
            TtmrViewSet& ALaden, TtmrViewSet& AIdle, TtmrViewSet& AWork) {
  // The parameter is the common base class, so the same code serves FO and LSFO at either speed.
  // The cells all have one type, so swapped arguments would still compile: keep the order type,
  // ballast, laden, idle, work.
  Fill(AType, H.FoType(), H.FoTypeControls(), H.FoTypeEffects());
  Fill(ABallast, H.Ballast(), H.BallastControls(), H.BallastEffects());
  Fill(ALaden, H.Laden(), H.LadenControls(), H.LadenEffects());
  Fill(AIdle, H.Idle(), H.IdleControls(), H.IdleEffects());
  Fill(AWork, H.Work(), H.WorkControls(), H.WorkEffects());
}

void WriteFo(TtmSheetVesselFoConsCustomHandler& H, const TtmrViewSet& AType,
             const TtmrViewSet& ABallast, const TtmrViewSet& ALaden, const TtmrViewSet& AIdle,
             const TtmrViewSet& AWork) {
  // Only cells flagged as changed are written. A set in which just the laden cell was edited leads
  // to one SetLaden call, and the other four values in the handler stay as they are. Controls and
  // effects are not written back.
  if (AType.IsChanged) H.SetFoType(AType.Data);
  if (ABallast.IsChanged) H.SetBallast(ABallast.Data);
  if (ALaden.IsChanged) H.SetLaden(ALaden.Data);
  if (AIdle.IsChanged) H.SetIdle(AIdle.Data);
  if (AWork.IsChanged) H.SetWork(AWork.Data);
}

void ReadDo(const TtmSheetVesselDoConsCustomHandler& H, TtmrViewSet& AType, TtmrViewSet& ASea,
            TtmrViewSet& AIdle, TtmrViewSet& AWork) {
  // DO has a single sea figure where FO has ballast and laden, so four cells are read instead of
  // five.
  Fill(AType, H.DoType(), H.DoTypeControls(), H.DoTypeEffects());
  Fill(ASea, H.Sea(), H.SeaControls(), H.SeaEffects());
  Fill(AIdle, H.Idle(), H.IdleControls(), H.IdleEffects());
  Fill(AWork, H.Work(), H.WorkControls(), H.WorkEffects());
}

void WriteDo(TtmSheetVesselDoConsCustomHandler& H, const TtmrViewSet& AType,
             const TtmrViewSet& ASea, const TtmrViewSet& AIdle, const TtmrViewSet& AWork) {
  // The same rule as in WriteFo: an unflagged cell leaves the handler's value alone, even if the
  // cell in the set is empty.
  if (AType.IsChanged) H.SetDoType(AType.Data);
  if (ASea.IsChanged) H.SetSea(ASea.Data);
  if (AIdle.IsChanged) H.SetIdle(AIdle.Data);
  if (AWork.IsChanged) H.SetWork(AWork.Data);
}

}  // namespace

TtmrVesselInfoViewSet TtmSheetViewModel::GetVesselInfoSet() {
  TtmrVesselInfoViewSet set;
  // Initialised before the bracket, so the caller gets a usable set even when the lambda does not
  // run.
  set.Init();
  // The set is filled through the capture by reference; the bool exists only to give the bracket a
  // result type and is ignored.
  ReadBracket<bool>(false, [&] {
    const TtmSheetVesselParticularHandler& h = *FVesselHandler;
    // The ID comes from the view DB, not from the vessel handler, and 0 stands for no loaded
    // vessel.
    set.VesselID.SetInteger(FSheetViewDB->IsLoadedVessel() ? FSheetViewDB->LoadedVessel().ID : 0);
    Fill(set.VesselName, h.VesselName(), h.VesselNameControls(), h.VesselNameEffects());
    Fill(set.VesselType, h.VesselType(), h.VesselTypeControls(), h.VesselTypeEffects());
    Fill(set.VesselDWT, h.VesselDWT(), h.VesselDWTControls(), h.VesselDWTEffects());
    Fill(set.VesselDraftUnit, h.VesselDraftUnit(), h.VesselDraftUnitControls(),
         h.VesselDraftUnitEffects());
    Fill(set.VesselDraft, h.VesselDraft(), h.VesselDraftControls(), h.VesselDraftEffects());
    // The state is copied as a plain value, without the controls and effects that the cells above
    // carry.
    set.VesselState = h.VesselState();
    return true;
  });
  return set;
}

void TtmSheetViewModel::SetVesselInfoSet(const TtmrVesselInfoViewSet& AValue) {
  Log(QStringLiteral("SetVesselInfoSet: %1").arg(AValue.ToString()));
  EditBracket(true, [&] {
    TtmSheetVesselParticularHandler& h = *FVesselHandler;
    // The vessel is selected first, so name, type, DWT or draft changed in the same set are
    // applied on top of the selection instead of being overwritten by it.
    if (AValue.VesselID.IsChanged) h.SelectVessel(AValue.VesselID.GetInteger());
    if (AValue.VesselName.IsChanged) h.SetVesselName(AValue.VesselName.Data);
    if (AValue.VesselType.IsChanged) h.SetVesselType(AValue.VesselType.Data);
    if (AValue.VesselDWT.IsChanged) h.SetVesselDWT(AValue.VesselDWT.Data);
    // The unit first, so that the draft is converted with the new unit.
    if (AValue.VesselDraftUnit.IsChanged) h.SetVesselDraftUnit(AValue.VesselDraftUnit.Data);
    // When only the draft is flagged, the unit already held by the handler applies.
    if (AValue.VesselDraft.IsChanged) h.SetVesselDraft(AValue.VesselDraft.Data);
  });
}

void TtmSheetViewModel::GetVesselFoConsSet(TtmeSpeedType ASpeedType,
                                           TtmrVesselFoConsViewSet& ASet) {
  CheckConsSpeedType(ASpeedType);
  // Resetting before the bracket keeps figures of an earlier call from surviving when there is no
  // sheet model.
  ASet.Init();
  ReadBracket<bool>(false, [&] {
    const bool full = ASpeedType == TtmeSpeedType::tmeStFull;
    // Both branches need a common type. Casting the full-speed handler to the base class lets the
    // economic one convert to it, so the result is a reference to the real handler and not a copy.
    const TtmSheetVesselFoConsCustomHandler& fo =
        full ? static_cast<TtmSheetVesselFoConsCustomHandler&>(*FVesselHandler->FullFoCons())
             : *FVesselHandler->EcoFoCons();
    // Chosen by the same flag as the FO handler, so both halves of the set belong to one speed.
    const TtmSheetVesselFoConsCustomHandler& lsfo =
        full ? static_cast<TtmSheetVesselFoConsCustomHandler&>(*FVesselHandler->FullLsfoCons())
             : *FVesselHandler->EcoLsfoCons();
    TtmrVesselFoConsViewSet& set = ASet;
    ReadFo(fo, set.FoType, set.FoBallast, set.FoLaden, set.FoIdle, set.FoWork);
    ReadFo(lsfo, set.LsfoType, set.LsfoBallast, set.LsfoLaden, set.LsfoIdle, set.LsfoWork);
    return true;
  });
}

void TtmSheetViewModel::SetVesselFoConsSet(TtmeSpeedType ASpeedType,
                                           const TtmrVesselFoConsViewSet& ASet) {
  CheckConsSpeedType(ASpeedType);
  Log(QStringLiteral("SetVesselFoConsSet: %1").arg(ASet.ToString()));
  // Both fuels are written inside one bracket, so changes to FO and LSFO cells are committed
  // together.
  EditBracket(true, [&] {
    const bool full = ASpeedType == TtmeSpeedType::tmeStFull;
    TtmSheetVesselFoConsCustomHandler& fo =
        full ? static_cast<TtmSheetVesselFoConsCustomHandler&>(*FVesselHandler->FullFoCons())
             : *FVesselHandler->EcoFoCons();
    TtmSheetVesselFoConsCustomHandler& lsfo =
        full ? static_cast<TtmSheetVesselFoConsCustomHandler&>(*FVesselHandler->FullLsfoCons())
             : *FVesselHandler->EcoLsfoCons();
    // The arguments must keep the order used by ReadFo, or a value would land in another cell's
    // setter.
    WriteFo(fo, ASet.FoType, ASet.FoBallast, ASet.FoLaden, ASet.FoIdle, ASet.FoWork);
    WriteFo(lsfo, ASet.LsfoType, ASet.LsfoBallast, ASet.LsfoLaden, ASet.LsfoIdle, ASet.LsfoWork);
  });
}

void TtmSheetViewModel::GetVesselDoConsSet(TtmeSpeedType ASpeedType,
                                           TtmrVesselDoConsViewSet& ASet) {
  CheckConsSpeedType(ASpeedType);
  ASet.Init();
  ReadBracket<bool>(false, [&] {
    // After the check above, false can only mean the economic speed.
    const bool full = ASpeedType == TtmeSpeedType::tmeStFull;
    const TtmSheetVesselDoConsCustomHandler& d =
        full ? static_cast<TtmSheetVesselDoConsCustomHandler&>(*FVesselHandler->FullDoCons())
             : *FVesselHandler->EcoDoCons();
    const TtmSheetVesselDoConsCustomHandler& lsdo =
        full ? static_cast<TtmSheetVesselDoConsCustomHandler&>(*FVesselHandler->FullLsdoCons())
             : *FVesselHandler->EcoLsdoCons();
    TtmrVesselDoConsViewSet& set = ASet;
    // DO and LSDO fill separate cells of the same set, so neither read overwrites the other.
    ReadDo(d, set.DoType, set.DoSea, set.DoIdle, set.DoWork);
    ReadDo(lsdo, set.LsdoType, set.LsdoSea, set.LsdoIdle, set.LsdoWork);
    return true;
  });
}

void TtmSheetViewModel::SetVesselDoConsSet(TtmeSpeedType ASpeedType,
                                           const TtmrVesselDoConsViewSet& ASet) {
  CheckConsSpeedType(ASpeedType);
  Log(QStringLiteral("SetVesselDoConsSet: %1").arg(ASet.ToString()));
  // The speed type has been checked before this point, so a wrong one stops the call before an
  // edit is opened.
  EditBracket(true, [&] {
    const bool full = ASpeedType == TtmeSpeedType::tmeStFull;
    // Taken as a non-const reference, unlike in the reader, because WriteDo calls the setters of
    // the handler itself.
    TtmSheetVesselDoConsCustomHandler& d =
        full ? static_cast<TtmSheetVesselDoConsCustomHandler&>(*FVesselHandler->FullDoCons())
             : *FVesselHandler->EcoDoCons();
    TtmSheetVesselDoConsCustomHandler& lsdo =
        full ? static_cast<TtmSheetVesselDoConsCustomHandler&>(*FVesselHandler->FullLsdoCons())
             : *FVesselHandler->EcoLsdoCons();
    WriteDo(d, ASet.DoType, ASet.DoSea, ASet.DoIdle, ASet.DoWork);
    WriteDo(lsdo, ASet.LsdoType, ASet.LsdoSea, ASet.LsdoIdle, ASet.LsdoWork);
  });
}

TtmViewData TtmSheetViewModel::GetVesselSpeedMode() {
  TtmViewData mode;
  ReadBracket<bool>(false, [&] {
    // Without a sheet model this assignment is not reached and the default-constructed value is
    // returned.
    mode = FVesselHandler->SpeedMode();
    return true;
  });
  return mode;
}

void TtmSheetViewModel::SetVesselSpeedMode(const TtmViewData& AValue) {
  // A bare TtmViewData is passed without a change flag of its own to test, so the mode is handed
  // to the handler on each call.
  EditBracket(true, [&] { FVesselHandler->SetSpeedMode(AValue); });
}

bool TtmSheetViewModel::ClearVessel() {
  TtmLog::Info(QStringLiteral("ClearVessel"), QString());
  // Clearing can fail, so it runs in an OperationBracket, whose result tells the caller whether
  // the operation went through.
  return OperationBracket(true, [this] { return FVesselHandler->ClearVessel(); });
}
