/*
 * Works out a ship's loadable quantity on a sheet, either from grain and bale space or from
 * deadweight less its losses and the port drafts. The activator prepares the model's data on
 * activation, filling gaps from the sheet's vessel and from fixed default units. A read copies the
 * model's data, lets the controls builder decide which groups are open, and fills the view cells
 * through the conversion helpers. A write starts from the same data, takes over only cells flagged
 * as changed and stores the result in one go. Figures live in the tool model, while the active
 * flag lives in the sheet model.
 */
#include "viewmodel/tools/loadable/tmLoadableQuantityViewModel.h"

#include "common/runtime/tmLog.h"
#include "common/types/mvTypesForGEO.h"
#include "common/types/tmmvType.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/tmSheetModel.h"
#include "model/tmVesselModel.h"
#include "model/tools/tmCalculatorModel.h"
#include "ui/viewitems/tools/tmLoadableQuantityViewType.h"

namespace {

// Unit codes of the calculator.
constexpr std::uint16_t kUnitMetre = 18;
constexpr std::uint16_t kUnitCubicMetre = 50;
constexpr std::uint16_t kUnitTPC = 257;

// Gives null when no sheet view model is attached, so callers test one pointer instead of two.
// AViewModel itself must not be null.
TtmSheetModel* SheetModelOf(const TtmLoadableQuantityCustomViewModel* AViewModel) {
  TtmSheetCustomViewModel* sheet = AViewModel->GetSheetViewModel();
  return sheet ? sheet->GetSheetModel() : nullptr;
}

// Code 0 counts as "no unit yet". A unit already chosen is kept, so repeated activation does not
// overwrite it: 0 with ACode 18 becomes 18, while 50 stays 50.
void DefaultUnit(TtmrUnit& AUnit, std::uint16_t ACode) {
  if (AUnit.UnitType == 0) AUnit.UnitType = ACode;
}

using Utils = TtmLoadableQuantityUtils;

}  // namespace

// Activator ------------------------------------------------------------------------

TtmLoadableQuantityActivator::TtmLoadableQuantityActivator(
    TtmLoadableQuantityUpdater* AUpdater, TtmLoadableQuantityCustomViewModel* AViewModel)
    : TtmToolActivator(AUpdater), FViewModel(AViewModel) {}

bool TtmLoadableQuantityActivator::GetIsActivated() const {
  TtmSheetModel* model = SheetModelOf(FViewModel);
  // Without a sheet model the tool counts as not activated.
  return model && model->IsActiveLoadableQuantity();
}

void TtmLoadableQuantityActivator::SetIsActivated(bool Value) {
  // With no sheet model the request is dropped silently, and GetIsActivated goes on answering
  // false.
  if (TtmSheetModel* model = SheetModelOf(FViewModel)) model->SetIsActiveLoadableQuantity(Value);
}

// Builds a vessel record from the vessel list, overlays the sheet's own figures and has the vessel
// model convert it into AData. It does not store anything in the tool model; the caller does that.
// A false result means there was no sheet model or vessel model, or that the conversion failed.
bool TtmLoadableQuantityActivator::CopyVessel(TtmLoadableQuantityCustomViewModel* AViewModel,
                                              TtmrLoadableQuantityData& AData,
                                              bool AIsDefaultTPC) {
  TtmSheetCustomViewModel* sheet = AViewModel->GetSheetViewModel();
  TtmSheetModel* model = sheet ? sheet->GetSheetModel() : nullptr;
  if (!model) return false;
  const TtmrVesselSectionData section = model->VesselSectionData();
  ItmVLS* list = sheet->GetVLS();
  // Without a vessel list the record starts empty, and the sheet's deadweight and draft are then
  // the only figures put into it.
  TmvVesselData vessel = list ? list->GetVessel(section.ID, true) : TmvVesselData{};
  // The sheet's own deadweight and draft win over the list's; the draft goes in as
  // the user sees it (the conversion turns it back into metres).
  vessel.DWT = section.DWT;
  TtmViewData draft;
  // The number and the unit text of the draft must describe the same unit, so both are derived
  // from section.Draft.UnitType: the cell yields the displayed number, GetUnitText its unit.
  draft.SetLength(section.Draft.UnitType, section.Draft.Value);
  vessel.Draft = draft.GetFloat();
  vessel.DraftType = tmmvType::GetUnitText(section.Draft.UnitType);
  // Only an empty unit text is replaced; one supplied by the vessel list stays. The sync command
  // asks for this fallback, activation does not.
  if (AIsDefaultTPC && vessel.TPCTPIType.isEmpty()) vessel.TPCTPIType = QStringLiteral("TPC");
  TtmWorkbookCustomViewModel* workbook = sheet->GetWorkbookViewModel();
  TtmVesselModel* vessels = workbook ? workbook->GetVesselModel() : nullptr;
  return vessels && vessels->ConvertLoadableQuantityFromVessel(AData, vessel);
}

// Works on a copy of the data and stores it once at the end, after every gap is filled. It returns
// true even when no vessel could be copied, since the defaults below still give a usable starting
// state.
bool TtmLoadableQuantityActivator::DoActivate() {
  TtmLoadableQuantityModel* model = FViewModel->GetLoadableQuantityModel();
  TtmrLoadableQuantityData data = model->Data();
  // A default quantity type: the calculator was never used on this sheet.
  if (data.QuantityType == TtmeQuantityType::tmeQtDefaultQuantity) {
    // The result is ignored on purpose of the flow: a failed copy just leaves the type at its
    // default for the next test to catch.
    CopyVessel(FViewModel, data, false);
  }
  // Tested again because CopyVessel receives the data by reference and may have set a type.
  // Grain/bale is chosen only if the type is still the default.
  if (data.QuantityType == TtmeQuantityType::tmeQtDefaultQuantity) {
    data.QuantityType = TtmeQuantityType::tmeQtGrainBale;
  }
  auto& bulk = data.GrainBale;
  if (bulk.GrainBaleType == TtmeQuantityType::tmeQtDefaultQuantity) {
    bulk.GrainBaleType = TtmeQuantityType::tmeQtGrain;
  }
  // Stowage and loadable quantity get the volume unit too, because the view helpers convert all
  // four of these values as volumes.
  for (TtmrUnit* unit : {&bulk.Grain, &bulk.Bale, &bulk.Stowage, &bulk.Quantity}) {
    DefaultUnit(*unit, kUnitCubicMetre);
  }
  DefaultUnit(data.MT.Draft, kUnitMetre);
  DefaultUnit(data.MT.Loading.Draft, kUnitMetre);
  DefaultUnit(data.MT.Loading.TPU, kUnitTPC);
  DefaultUnit(data.MT.Discharging.Draft, kUnitMetre);
  DefaultUnit(data.MT.Discharging.TPU, kUnitTPC);
  model->SetData(data);
  return true;
}

// Controls builder -----------------------------------------------------------------

void TtmLoadableQuantityControlsBuilder::Build(const TtmrLoadableQuantityData& AData) {
  // Opens one calculation path and locks the other. Every type except tmeQtMT, the default
  // included, takes the else branch and leaves the grain/bale group editable. The results stay in
  // the builder's fields until the next call.
  if (AData.QuantityType == TtmeQuantityType::tmeQtMT) {
    FGrainBaleControls = kReadOnlyControls;
    // With a loss of 250 both draft groups are editable; with a loss of 0, or a negative one, they
    // are read-only although the weight group is open.
    FMTControls = {};
    // The draft groups only matter once a loss is to be spread over the drafts.
    const TtmViewControls drafts = AData.MT.Loss > 0 ? TtmViewControls{} : kReadOnlyControls;
    FLoadingPortDraftControls = drafts;
    FDischaringPortDraftControls = drafts;
  } else {
    FGrainBaleControls = {};
    FMTControls = kReadOnlyControls;
    FLoadingPortDraftControls = kReadOnlyControls;
    FDischaringPortDraftControls = kReadOnlyControls;
  }
}

// Utils ------------------------------------------------------------------------------

void Utils::GetViewSet(TtmrLoadableQuantityViewSet& ViewSet, double Value,
                       TtmViewControls Controls) {
  // For plain numbers without a unit: the unit cell is only initialised with the controls, and the
  // value goes in unconverted.
  ViewSet.UnitType.Init(Controls);
  ViewSet.Value.SetFloat(Value);
  ViewSet.Value.Controls = Controls;
}

// The unit cell and the value are filled from the same TtmrUnit, so the number shown always
// belongs to the unit beside it. The metre and tonnage-per-depth variants follow the same pattern
// with their own conversion.
void Utils::GetViewSetFromCBM(TtmrLoadableQuantityViewSet& ViewSet, const TtmrUnit& AModelData,
                              TtmViewControls Controls) {
  ViewSet.UnitType.SetUnitType(AModelData.UnitType);
  ViewSet.UnitType.Controls = Controls;
  ViewSet.Value.Data.SetVolume(AModelData.UnitType, AModelData.Value);
  ViewSet.Value.Controls = Controls;
}

void Utils::GetViewSetFromMeter(TtmrLoadableQuantityViewSet& ViewSet, const TtmrUnit& AModelData,
                                TtmViewControls Controls) {
  ViewSet.UnitType.SetUnitType(AModelData.UnitType);
  ViewSet.UnitType.Controls = Controls;
  ViewSet.Value.Data.SetLength(AModelData.UnitType, AModelData.Value);
  ViewSet.Value.Controls = Controls;
}

void Utils::GetViewSetFromTPM(TtmrLoadableQuantityViewSet& ViewSet, const TtmrUnit& AModelData,
                              TtmViewControls Controls) {
  ViewSet.UnitType.SetUnitType(AModelData.UnitType);
  ViewSet.UnitType.Controls = Controls;
  ViewSet.Value.Data.SetTonnagePerDepth(AModelData.UnitType, AModelData.Value);
  ViewSet.Value.Controls = Controls;
}

// A change of unit alone counts as an edit, even if the number was left as it was.
bool Utils::IsChangedViewSet(const TtmrLoadableQuantityViewSet& AViewSet) {
  return AViewSet.UnitType.IsChanged || AViewSet.Value.IsChanged;
}

void Utils::SetQuantityType(const TtmrViewSet& AViewSet, TtmeQuantityType& AModelData) {
  if (AViewSet.IsChanged) AModelData = AViewSet.GetQuantityType();
}

// Looks at the value's flag only, as these figures have no unit in the model.
void Utils::SetViewSet(const TtmrLoadableQuantityViewSet& AViewSet, double& AModelValueData) {
  if (AViewSet.Value.IsChanged) AModelValueData = AViewSet.Value.GetFloat();
}

// The unit must be taken over before the value, because GetVolume is asked for the number in
// UnitSet.UnitType. In reverse order a cell with both parts edited would be read in the old unit.
// If only the unit changed, the stored number is left alone.
void Utils::SetViewSetToCBM(const TtmrLoadableQuantityViewSet& AViewSet, TtmrUnit& UnitSet) {
  if (AViewSet.UnitType.IsChanged) UnitSet.UnitType = AViewSet.UnitType.GetUnitType();
  if (AViewSet.Value.IsChanged) UnitSet.Value = AViewSet.Value.GetVolume(UnitSet.UnitType);
}

void Utils::SetViewSetToMeter(const TtmrLoadableQuantityViewSet& AViewSet, TtmrUnit& UnitSet) {
  if (AViewSet.UnitType.IsChanged) UnitSet.UnitType = AViewSet.UnitType.GetUnitType();
  if (AViewSet.Value.IsChanged) UnitSet.Value = AViewSet.Value.GetLength(UnitSet.UnitType);
}

void Utils::SetViewSetToTPM(const TtmrLoadableQuantityViewSet& AViewSet, TtmrUnit& UnitSet) {
  if (AViewSet.UnitType.IsChanged) UnitSet.UnitType = AViewSet.UnitType.GetUnitType();
  if (AViewSet.Value.IsChanged) {
    UnitSet.Value = AViewSet.Value.GetTonnagePerDepth(UnitSet.UnitType);
  }
}

// View model -------------------------------------------------------------------------

TtmLoadableQuantityViewModel::TtmLoadableQuantityViewModel(QObject* AOwner)
    : TtmToolViewModel(AOwner, QStringLiteral("TtmLoadableQuantityViewModel"),
                       QStringLiteral("LoadableQuantity")) {
  // Creation order matters: the updater takes the view DB, and the activator takes the updater.
  FLoadableViewDB = new TtmLoadableQuantityViewDB(this);
  // The model is fetched through a lambda because FLoadableModel is attached separately; a pointer
  // copied here would not follow a later change.
  FLoadableUpdater =
      new TtmLoadableQuantityUpdater(this, FLoadableViewDB, [this] { return FLoadableModel; });
  FLoadableActivator = new TtmLoadableQuantityActivator(FLoadableUpdater, this);
  FLoadableUtils = new TtmLoadableQuantityUtils(this);
  FLoadableControlsBuilder = new TtmLoadableQuantityControlsBuilder(this);
  Setup(FLoadableViewDB, FLoadableUpdater, FLoadableActivator);
}

// Both attachments are required. The model is tested first, so its message is the one reported
// when both are missing.
bool TtmLoadableQuantityViewModel::CheckAttached() {
  if (!FLoadableModel) {
    return tmToolViewModel::FailNotAttached(QStringLiteral("LoadableQuantityModel is not set"));
  }
  if (!FSheetViewModel) {
    return tmToolViewModel::FailNotAttached(QStringLiteral("SheetViewModel is not set"));
  }
  return true;
}

void TtmLoadableQuantityViewModel::GetLoadableQuantitySet(TtmrLoadableQuantityViewItemSet& AValue) {
  // Reset outside the bracket, so the caller's set holds no leftovers even if the lambda does not
  // run.
  AValue.Init();
  ReadBracket([&] {
    const TtmrLoadableQuantityData data = FLoadableModel->Data();
    // Must come before the controls are copied out below, as the builder still holds the state of
    // its previous call.
    FLoadableControlsBuilder->Build(data);
    const TtmViewControls bulkControls = FLoadableControlsBuilder->FGrainBaleControls;
    const TtmViewControls mtControls = FLoadableControlsBuilder->FMTControls;
    const TtmViewControls loadingControls = FLoadableControlsBuilder->FLoadingPortDraftControls;
    const TtmViewControls dischargingControls =
        FLoadableControlsBuilder->FDischaringPortDraftControls;

    // The type cell gets none of the builder's controls, since it is the choice they are derived
    // from.
    AValue.LoadableQuantityType.SetQuantityType(data.QuantityType);

    auto& bulk = AValue.GrainBaleSet;
    bulk.GrainBaleType.SetQuantityType(data.GrainBale.GrainBaleType);
    bulk.GrainBaleType.Controls = bulkControls;
    // Grain and bale differ only in their volume. The model holds a single stowage factor and a
    // single quantity, so both columns show the same two values.
    for (auto [set, volume] : {std::pair{&bulk.Grain, &data.GrainBale.Grain},
                               std::pair{&bulk.Bale, &data.GrainBale.Bale}}) {
      Utils::GetViewSetFromCBM(set->Volumn, *volume, bulkControls);
      Utils::GetViewSetFromCBM(set->StowageFactor, data.GrainBale.Stowage, bulkControls);
      Utils::GetViewSetFromCBM(set->LoadableQuantity, data.GrainBale.Quantity, bulkControls);
    }

    const auto& mt = data.MT;
    auto& weight = AValue.WeightSet;
    Utils::GetViewSet(weight.DWT, mt.DWT, mtControls);
    Utils::GetViewSet(weight.RemainBunkerQuantity, mt.Bunker, mtControls);
    Utils::GetViewSet(weight.UnpumpableBallast, mt.Ballast, mtControls);
    Utils::GetViewSet(weight.FreshWater, mt.Water, mtControls);
    Utils::GetViewSet(weight.SagAndHog, mt.SAGHOG, mtControls);
    Utils::GetViewSet(weight.Constant, mt.Constant, mtControls);
    Utils::GetViewSet(weight.Others, mt.Other, mtControls);
    Utils::GetViewSet(weight.TotalLoss, mt.Loss, mtControls);
    Utils::GetViewSet(weight.MTLoadableQuantity, mt.Quantity, mtControls);

    auto& loading = AValue.LoadingPortDraftSet;
    // The same figure as in the weight group, shown again as the starting point here, but with
    // this group's controls.
    Utils::GetViewSet(loading.MTLoadableQuantity, mt.Quantity, loadingControls);
    Utils::GetViewSetFromMeter(loading.VesselDraft, mt.Draft, loadingControls);
    Utils::GetViewSetFromMeter(loading.LoadingPortDraft, mt.Loading.Draft, loadingControls);
    Utils::GetViewSetFromTPM(loading.TonnagePerDepth, mt.Loading.TPU, loadingControls);
    Utils::GetViewSet(loading.DraftLossQuantity, mt.Loading.Loss, loadingControls);
    Utils::GetViewSet(loading.LoadableQuantity, mt.Loading.Quantity, loadingControls);

    auto& discharging = AValue.DischargingPortDraftSet;
    Utils::GetViewSet(discharging.BunkerConsumption, mt.Consuming.Bunker, dischargingControls);
    Utils::GetViewSet(discharging.FreshWaterConsumption, mt.Consuming.Water, dischargingControls);
    Utils::GetViewSet(discharging.SeaDaysTotal, mt.Consuming.Day, dischargingControls);
    Utils::GetViewSet(discharging.ConsumingQuantity, mt.Consuming.Quantity, dischargingControls);
    // Second view of the loading port draft already shown in the loading group. Both cells map to
    // mt.Loading.Draft, which is why the setter has to reconcile them.
    Utils::GetViewSetFromMeter(discharging.LoadingPortDraft, mt.Loading.Draft, dischargingControls);
    Utils::GetViewSetFromMeter(discharging.DischargingPortDraft, mt.Discharging.Draft,
                               dischargingControls);
    Utils::GetViewSetFromTPM(discharging.TonnagePerDepth, mt.Discharging.TPU, dischargingControls);
    Utils::GetViewSet(discharging.LossWithDraftDifference, mt.Discharging.Loss,
                      dischargingControls);
    Utils::GetViewSet(discharging.LoadableQuantity, mt.Discharging.Quantity, dischargingControls);
  });
}

void TtmLoadableQuantityViewModel::SetLoadableQuantitySet(
    const TtmrLoadableQuantityViewItemSet& AValue) {
  TtmLog::Debug(QStringLiteral("SetLoadableQuantityViewItemSet: %1").arg(AValue.ToString()),
                QStringLiteral("TtmLoadableQuantityViewModel"));
  WriteBracket([&] {
    // Starting from the current data keeps every figure whose cell is not flagged as changed.
    TtmrLoadableQuantityData data = FLoadableModel->Data();
    TtmrLoadableQuantityViewItemSet set = AValue;

    // Cells shown twice: the edited copy wins.
    auto& loadingDraft = set.LoadingPortDraftSet.LoadingPortDraft;
    auto& dischargingLoadingDraft = set.DischargingPortDraftSet.LoadingPortDraft;
    // If both copies were edited, the loading group's wins. The whole cell is copied, so unit and
    // value stay together and the later write from the discharging group repeats the same draft
    // instead of replacing it.
    if (Utils::IsChangedViewSet(loadingDraft)) {
      dischargingLoadingDraft = loadingDraft;
    } else if (Utils::IsChangedViewSet(dischargingLoadingDraft)) {
      loadingDraft = dischargingLoadingDraft;
    }
    auto& grainUnit = set.GrainBaleSet.Grain.Volumn.UnitType;
    auto& baleUnit = set.GrainBaleSet.Bale.Volumn.UnitType;
    // Both volumes share one unit, with grain winning if both were changed. Only the unit cell is
    // copied; each volume keeps its own value cell.
    if (grainUnit.IsChanged) {
      baleUnit = grainUnit;
    } else if (baleUnit.IsChanged) {
      grainUnit = baleUnit;
    }

    Utils::SetQuantityType(set.LoadableQuantityType, data.QuantityType);
    auto& bulk = data.GrainBale;
    Utils::SetQuantityType(set.GrainBaleSet.GrainBaleType, bulk.GrainBaleType);
    // Grain first, then bale: a changed bale cell wins over the grain's copy.
    Utils::SetViewSetToCBM(set.GrainBaleSet.Grain.Volumn, bulk.Grain);
    Utils::SetViewSetToCBM(set.GrainBaleSet.Grain.StowageFactor, bulk.Stowage);
    Utils::SetViewSetToCBM(set.GrainBaleSet.Grain.LoadableQuantity, bulk.Quantity);
    Utils::SetViewSetToCBM(set.GrainBaleSet.Bale.Volumn, bulk.Bale);
    // For example, with equal units, 45 entered under grain and 48 under bale stores 48. With only
    // the grain cell changed, this call does nothing and 45 stays.
    Utils::SetViewSetToCBM(set.GrainBaleSet.Bale.StowageFactor, bulk.Stowage);
    Utils::SetViewSetToCBM(set.GrainBaleSet.Bale.LoadableQuantity, bulk.Quantity);

    // The total loss and the quantity are calculated: never written.
    auto& mt = data.MT;
    const auto& weight = set.WeightSet;
    Utils::SetViewSet(weight.DWT, mt.DWT);
    Utils::SetViewSet(weight.RemainBunkerQuantity, mt.Bunker);
    Utils::SetViewSet(weight.UnpumpableBallast, mt.Ballast);
    Utils::SetViewSet(weight.FreshWater, mt.Water);
    Utils::SetViewSet(weight.SagAndHog, mt.SAGHOG);
    Utils::SetViewSet(weight.Constant, mt.Constant);
    Utils::SetViewSet(weight.Others, mt.Other);

    // The quantity and draft loss cells of this group are shown by the getter but not read back;
    // only the drafts and the tonnage per depth are input.
    const auto& loading = set.LoadingPortDraftSet;
    Utils::SetViewSetToMeter(loading.VesselDraft, mt.Draft);
    Utils::SetViewSetToMeter(loading.LoadingPortDraft, mt.Loading.Draft);
    Utils::SetViewSetToTPM(loading.TonnagePerDepth, mt.Loading.TPU);

    // Likewise the consumed quantity, the draft difference loss and the loadable quantity are not
    // taken from the view.
    const auto& discharging = set.DischargingPortDraftSet;
    Utils::SetViewSet(discharging.BunkerConsumption, mt.Consuming.Bunker);
    Utils::SetViewSet(discharging.FreshWaterConsumption, mt.Consuming.Water);
    Utils::SetViewSet(discharging.SeaDaysTotal, mt.Consuming.Day);
    Utils::SetViewSetToMeter(discharging.LoadingPortDraft, mt.Loading.Draft);
    Utils::SetViewSetToMeter(discharging.DischargingPortDraft, mt.Discharging.Draft);
    Utils::SetViewSetToTPM(discharging.TonnagePerDepth, mt.Discharging.TPU);

    FLoadableModel->SetData(data);
    return true;
  });
}

// Copies the sheet's vessel into the calculator on request, whatever quantity type is already set,
// whereas activation does so only while the type is the default.
void TtmLoadableQuantityViewModel::VesselSyncToLoadableQuantity() {
  Log(QStringLiteral("VesselSyncToLoadableQuantity"));
  WriteBracket([&] {
    TtmrLoadableQuantityData data = FLoadableModel->Data();
    // Leaving before SetData keeps the model's data as it was, even if the local copy has been
    // partly filled.
    if (!TtmLoadableQuantityActivator::CopyVessel(this, data, true)) return false;
    FLoadableModel->SetData(data);
    return true;
  });
}
