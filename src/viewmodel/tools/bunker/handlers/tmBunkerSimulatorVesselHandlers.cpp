/*
 * Fills the cells that show a vessel's particulars and puts edited cells back into the simulator
 * model. A read takes the vessel section from the model and the matching section from the view DB,
 * then sets each value and lets it be compared with the list's value. A write works on a local
 * copy of the vessel section, replaces only the fields whose cells are marked changed, and stores
 * the whole section once at the end. The speed binding decides whether the full or the economic
 * fields are touched, so the custom handlers hold one body of logic for both speeds. Changed
 * speeds additionally go to the port items.
 */
#include "viewmodel/tools/bunker/handlers/tmBunkerSimulatorVesselHandlers.h"

#include "common/types/tmmvType.h"
#include "model/tools/tmSimulatorModel.h"
#include "ui/viewitems/core/tmVesselViewType.h"
#include "viewmodel/tools/bunker/tmBunkerSimulatorViewDB.h"

using tmBunkerSimulatorHandler::HighlightIfDiffers;
using tmBunkerSimulatorHandler::HighlightIfDiffersCode;

namespace {

// Every value other than tmeStFull, the default speed included, leads the selectors below to the
// economic fields.
bool IsFull(TtmeSpeedType ASpeedType) { return ASpeedType == TtmeSpeedType::tmeStFull; }

// A grade cell and its list comparison.
void GetGrade(TtmrViewSet& ACell, const TtmBunkerSimulatorViewDB* AViewDB, std::uint8_t AValue,
              std::uint8_t AListValue) {
  ACell.SetBunkerType(AValue);
  // The list value is used only for the comparison; the cell shows the simulated value.
  HighlightIfDiffersCode(ACell, AViewDB, AValue, AListValue);
}

// Sets the cell before it is compared, so the highlight is added to a cell that already holds its
// figure.
void GetFigure(TtmrViewSet& ACell, const TtmBunkerSimulatorViewDB* AViewDB, double AValue,
               double AListValue) {
  ACell.SetFloat(AValue);
  HighlightIfDiffers(ACell, AViewDB, AValue, AListValue);
}

// An unchanged cell leaves AValue as the caller read it from the model, so a view set with one
// edited cell cannot overwrite the other fields.
void SetGrade(const TtmrViewSet& ACell, std::uint8_t& AValue) {
  if (ACell.IsChanged) AValue = ACell.GetBunkerType();
}

// With a stored figure of 28.5, a changed cell holding 30 gives 30, while an unchanged cell leaves
// 28.5 whatever number it holds.
void SetFigure(const TtmrViewSet& ACell, double& AValue) {
  if (ACell.IsChanged) AValue = ACell.GetFloat();
}

}  // namespace

// Speed binding ---------------------------------------------------------------------

TtmrSpeed& TtmBunkerSimulatorSpeedBinding::VesselSpeed(TtmrVesselSectionData& AData) const {
  // Returns a reference into AData, so assigning through it edits the caller's section; the
  // section must outlive the reference.
  return IsFull(SpeedType()) ? AData.Speed.Full : AData.Speed.Economic;
}
const TtmrSpeed& TtmBunkerSimulatorSpeedBinding::VesselSpeed(
    const TtmrVesselSectionData& AData) const {
  return IsFull(SpeedType()) ? AData.Speed.Full : AData.Speed.Economic;
}
TtmrBunkerSet& TtmBunkerSimulatorSpeedBinding::VesselBunker(TtmrVesselSectionData& AData) const {
  return IsFull(SpeedType()) ? AData.Bunker.Full : AData.Bunker.Economic;
}
const TtmrBunkerSet& TtmBunkerSimulatorSpeedBinding::VesselBunker(
    const TtmrVesselSectionData& AData) const {
  return IsFull(SpeedType()) ? AData.Bunker.Full : AData.Bunker.Economic;
}
// The reference lets SetLegSpeeds assign one speed inside its local item; the other speed of that
// item keeps its value.
double& TtmBunkerSimulatorSpeedBinding::PortItemSpeed(TtmrPortItemData& AItem) const {
  return IsFull(SpeedType()) ? AItem.Speed.Full : AItem.Speed.Economic;
}
double TtmBunkerSimulatorSpeedBinding::PortItemSpeed(const TtmrPortItemData& AItem) const {
  return IsFull(SpeedType()) ? AItem.Speed.Full : AItem.Speed.Economic;
}

// Vessel information -----------------------------------------------------------------

void TtmBunkerSimulatorVesselInfoHandler::GetViewSet(TtmrVesselInfoViewSet& AViewSet) {
  // The cells show the simulated vessel from the model; the list's section serves only as the
  // yardstick for highlights.
  const TtmrVesselSectionData vessel = Model()->VesselSectionData();
  const TtmrVesselSectionData& list = FViewDB->LoadedVesselData();
  AViewSet.VesselID.Init(kReadOnlyControls);
  AViewSet.VesselState = TtmeVesselViewState::tmeVvsNone;
  AViewSet.VesselName.Init(kReadOnlyControls);
  AViewSet.VesselName.SetString(vessel.MV);
  // The name is compared here directly, so the loaded flag has to be tested first: without a list
  // entry there is nothing valid to compare with.
  if (FViewDB->IsLoadedVessel() && vessel.MV != list.MV) {
    AViewSet.VesselName.Effects.Include(TtmeViewEffect::tmeVeHighlight);
  }
  AViewSet.VesselType.Init(kReadOnlyControls);
  AViewSet.VesselType.SetVesselType(vessel.VesselType);
  // The vessel type is compared as a code, hence the casts of both enumerators to int.
  HighlightIfDiffersCode(AViewSet.VesselType, FViewDB, int(vessel.VesselType),
                         int(list.VesselType));
  AViewSet.VesselDWT.Init(kReadOnlyControls);
  GetFigure(AViewSet.VesselDWT, FViewDB, vessel.DWT, list.DWT);
  AViewSet.VesselDraftUnit.Init(kReadOnlyControls);
  AViewSet.VesselDraftUnit.SetUnitType(vessel.Draft.UnitType);
  AViewSet.VesselDraft.Init(kReadOnlyControls);
  // The length is set together with its unit, the same unit the separate unit cell shows.
  AViewSet.VesselDraft.SetLength(vessel.Draft.UnitType, vessel.Draft.Value);
  HighlightIfDiffers(AViewSet.VesselDraft, FViewDB, vessel.Draft.Value, list.Draft.Value);
}

void TtmBunkerSimulatorVesselInfoHandler::SetViewSet(const TtmrVesselInfoViewSet&) {}

// Vessel speeds ----------------------------------------------------------------------

void TtmBunkerSimulatorVesselSpeedCustomHandler::GetViewSet(TtmrVesselSpeedViewSet& AViewSet) {
  // Kept as a copy, not a reference: the selector returns a reference into its argument, which
  // would dangle if the model hands out the section by value. The list's section below is a member
  // of the view DB, so a reference to it is enough.
  const TtmrSpeed speed = VesselSpeed(Model()->VesselSectionData());
  const TtmrSpeed& list = VesselSpeed(FViewDB->LoadedVesselData());
  GetFigure(AViewSet.Ballast, FViewDB, speed.Ballast, list.Ballast);
  GetFigure(AViewSet.Laden, FViewDB, speed.Laden, list.Laden);
}

// A leg is identified by the item it ends at, and its speed is stored in that item. With items 0
// ballast port, 1 and 2 other ports, ABallast true sets item 1 and ABallast false sets item 2.
void TtmBunkerSimulatorVesselSpeedCustomHandler::SetLegSpeeds(bool ABallast, double ASpeed) {
  TtmBunkerSimulatorModel* model = Model();
  const int count = model->GetPortItemListCount(SpeedType());
  // Starts at 1 because the first item has no leg leading to it; with no items or a single one
  // nothing is written.
  for (int i = 1; i < count; ++i) {
    // The start port is the item directly before, whatever its name, and its type alone decides
    // whether the leg counts as ballast.
    const bool fromBallast =
        model->GetPortItemData(i - 1, SpeedType()).PortType == TtmePortType::tmePtBallast;
    if (fromBallast != ABallast) continue;
    // Read from the copy of the handler's speed, changed locally, then stored under the default
    // speed. Only the speed field of SpeedType() differs from what was read.
    TtmrPortItemData item = model->GetPortItemData(i, SpeedType());
    PortItemSpeed(item) = ASpeed;
    model->SetPortItemData(i, TtmeSpeedType::tmeStDefaultSpeed, item);
  }
}

// The two speeds are handled independently, and their legs never overlap, since each leg has
// exactly one start port. If both cells are changed, every leg from item 1 on therefore gets
// exactly one of the two speeds.
void TtmBunkerSimulatorVesselSpeedCustomHandler::SetViewSet(
    const TtmrVesselSpeedViewSet& AViewSet) {
  TtmBunkerSimulatorModel* model = Model();
  TtmrVesselSectionData vessel = model->VesselSectionData();
  if (AViewSet.Ballast.IsChanged) {
    VesselSpeed(vessel).Ballast = AViewSet.Ballast.GetFloat();
    // Passes on the value just stored in the local section, so the legs and the vessel get the
    // same speed.
    SetLegSpeeds(true, VesselSpeed(vessel).Ballast);
  }
  if (AViewSet.Laden.IsChanged) {
    VesselSpeed(vessel).Laden = AViewSet.Laden.GetFloat();
    SetLegSpeeds(false, VesselSpeed(vessel).Laden);
  }
  // Without this the new speeds would reach the legs but not the vessel. It also runs when no cell
  // is changed and then stores the section as it was read.
  model->SetVesselSectionData(vessel);
}

// FO consumption ---------------------------------------------------------------------

void TtmBunkerSimulatorVesselFoConsCustomHandler::GetViewSet(TtmrVesselFoConsViewSet& AViewSet) {
  // Copied for the same reason as the speeds above: the selected bunker set lies inside the
  // section that the call returns.
  const TtmrBunkerSet bunker = VesselBunker(Model()->VesselSectionData());
  const TtmrBunkerSet& list = VesselBunker(FViewDB->LoadedVesselData());
  const TtmrBunker& fo = bunker.FuelOil;
  const TtmrBunker& lsfo = bunker.LSFuelOil;
  // Each fuel has one grade and four figures, and each is compared with the same field of the same
  // fuel in the list's section.
  GetGrade(AViewSet.FoType, FViewDB, fo.BunkerType, list.FuelOil.BunkerType);
  GetFigure(AViewSet.FoBallast, FViewDB, fo.Ballast, list.FuelOil.Ballast);
  GetFigure(AViewSet.FoLaden, FViewDB, fo.Laden, list.FuelOil.Laden);
  GetFigure(AViewSet.FoIdle, FViewDB, fo.Idle, list.FuelOil.Idle);
  GetFigure(AViewSet.FoWork, FViewDB, fo.Work, list.FuelOil.Work);
  GetGrade(AViewSet.LsfoType, FViewDB, lsfo.BunkerType, list.LSFuelOil.BunkerType);
  GetFigure(AViewSet.LsfoBallast, FViewDB, lsfo.Ballast, list.LSFuelOil.Ballast);
  GetFigure(AViewSet.LsfoLaden, FViewDB, lsfo.Laden, list.LSFuelOil.Laden);
  GetFigure(AViewSet.LsfoIdle, FViewDB, lsfo.Idle, list.LSFuelOil.Idle);
  GetFigure(AViewSet.LsfoWork, FViewDB, lsfo.Work, list.LSFuelOil.Work);
}

void TtmBunkerSimulatorVesselFoConsCustomHandler::SetViewSet(
    const TtmrVesselFoConsViewSet& AViewSet) {
  TtmBunkerSimulatorModel* model = Model();
  TtmrVesselSectionData vessel = model->VesselSectionData();
  // Both references point into the local section, so the setters below edit that section directly;
  // nothing reaches the model until the section is stored.
  TtmrBunker& fo = VesselBunker(vessel).FuelOil;
  TtmrBunker& lsfo = VesselBunker(vessel).LSFuelOil;
  SetGrade(AViewSet.FoType, fo.BunkerType);
  SetFigure(AViewSet.FoBallast, fo.Ballast);
  SetFigure(AViewSet.FoLaden, fo.Laden);
  SetFigure(AViewSet.FoIdle, fo.Idle);
  SetFigure(AViewSet.FoWork, fo.Work);
  SetGrade(AViewSet.LsfoType, lsfo.BunkerType);
  SetFigure(AViewSet.LsfoBallast, lsfo.Ballast);
  SetFigure(AViewSet.LsfoLaden, lsfo.Laden);
  SetFigure(AViewSet.LsfoIdle, lsfo.Idle);
  SetFigure(AViewSet.LsfoWork, lsfo.Work);
  // One store carries all edits. The diesel fuels and the other speed's consumption go back as
  // they were read.
  model->SetVesselSectionData(vessel);
}

// DO consumption ---------------------------------------------------------------------

void TtmBunkerSimulatorVesselDoConsCustomHandler::GetViewSet(TtmrVesselDoConsViewSet& AViewSet) {
  const TtmrBunkerSet bunker = VesselBunker(Model()->VesselSectionData());
  const TtmrBunkerSet& list = VesselBunker(FViewDB->LoadedVesselData());
  const TtmrBunker& dO = bunker.DieselOil;
  const TtmrBunker& lsdo = bunker.LSDieselOil;
  GetGrade(AViewSet.DoType, FViewDB, dO.BunkerType, list.DieselOil.BunkerType);
  // Diesel has a single sea figure, read through Sea(), where the fuel oils show ballast and laden
  // separately.
  GetFigure(AViewSet.DoSea, FViewDB, dO.Sea(), list.DieselOil.Sea());
  GetFigure(AViewSet.DoIdle, FViewDB, dO.Idle, list.DieselOil.Idle);
  GetFigure(AViewSet.DoWork, FViewDB, dO.Work, list.DieselOil.Work);
  GetGrade(AViewSet.LsdoType, FViewDB, lsdo.BunkerType, list.LSDieselOil.BunkerType);
  GetFigure(AViewSet.LsdoSea, FViewDB, lsdo.Sea(), list.LSDieselOil.Sea());
  GetFigure(AViewSet.LsdoIdle, FViewDB, lsdo.Idle, list.LSDieselOil.Idle);
  GetFigure(AViewSet.LsdoWork, FViewDB, lsdo.Work, list.LSDieselOil.Work);
}

// Follows the same pattern as the fuel oil write, on the two diesel members of the selected bunker
// set.
void TtmBunkerSimulatorVesselDoConsCustomHandler::SetViewSet(
    const TtmrVesselDoConsViewSet& AViewSet) {
  TtmBunkerSimulatorModel* model = Model();
  TtmrVesselSectionData vessel = model->VesselSectionData();
  TtmrBunker& dO = VesselBunker(vessel).DieselOil;
  TtmrBunker& lsdo = VesselBunker(vessel).LSDieselOil;
  SetGrade(AViewSet.DoType, dO.BunkerType);
  // SetFigure takes a double by reference, so Sea() on a non-const bunker must give access to the
  // stored figure; a changed cell is written through it.
  SetFigure(AViewSet.DoSea, dO.Sea());
  SetFigure(AViewSet.DoIdle, dO.Idle);
  SetFigure(AViewSet.DoWork, dO.Work);
  SetGrade(AViewSet.LsdoType, lsdo.BunkerType);
  SetFigure(AViewSet.LsdoSea, lsdo.Sea());
  SetFigure(AViewSet.LsdoIdle, lsdo.Idle);
  SetFigure(AViewSet.LsdoWork, lsdo.Work);
  model->SetVesselSectionData(vessel);
}
