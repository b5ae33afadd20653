/*
 * Serves the vessel cells of a sheet. Getters build view data from the vessel section of the sheet
 * model; setters copy that section, change one part and write the whole back. The sheet view DB
 * supplies the loaded vessel to compare with and the flags that tell an entered zero from an empty
 * cell. Selecting or clearing a vessel changes both stores and the expense figures, so the order
 * of the steps matters there. Callbacks given at construction can refuse a selection or a speed
 * mode and are told of name changes.
 */
#include "viewmodel/sheet/vessel/tmSheetVesselParticularHandler.h"

#include "common/runtime/tmLog.h"
#include "common/system/tmSystemUtility.h"
#include "common/types/mvTypesForGEO.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/tmSheetModel.h"
#include "model/tmVesselModel.h"
#include "viewmodel/sheet/tmSheetStatusChecker.h"
#include "viewmodel/sheet/tmSheetVesselDoConsHandler.h"
#include "viewmodel/sheet/tmSheetVesselFoConsHandler.h"
#include "viewmodel/sheet/tmSheetViewDB.h"
#include "viewmodel/tmViewModel.h"

namespace {

const QString kSheetVesselParticularHandlerSource = QStringLiteral("TtmSheetVesselParticularHandler");

constexpr int kBallast = 1;  // view DB location indexes
constexpr int kLaden = 2;

TtmViewEffects HighlightWhen(bool ACondition) {
  TtmViewEffects effects;
  if (ACondition) effects.Include(TtmeViewEffect::tmeVeHighlight);
  return effects;
}

}  // namespace

// The callbacks are stored as copies and may be empty, since each is tested before it is called.
TtmSheetVesselParticularHandler::TtmSheetVesselParticularHandler(
    TtmSheetCustomViewModel* ASheetViewModel, TtmSheetViewDB* ASheetViewDB,
    TtmSheetStatusChecker* ASheetStatusChecker, const TtmSheetVesselSelectEvent& AVesselSelect,
    const TtmSheetVesselChangeSpeedModeEvent& AChangeSpeedMode,
    const TtmSheetVesselNameChangedEvent& AVesselNameChanged)
    : TtmViewModelHandler(ASheetViewModel),
      FSheetViewModel(ASheetViewModel),
      FSheetViewDB(ASheetViewDB),
      FSheetStatusChecker(ASheetStatusChecker),
      FVesselSelect(AVesselSelect),
      FVesselChangeSpeedMode(AChangeSpeedMode),
      FVesselNameChanged(AVesselNameChanged),
      FFullFoCons(new TtmSheetVesselFullFoConsHandler(ASheetViewModel, ASheetViewDB)),
      FEcoFoCons(new TtmSheetVesselEcoFoConsHandler(ASheetViewModel, ASheetViewDB)),
      FFullLsfoCons(new TtmSheetVesselFullLsfoConsHandler(ASheetViewModel, ASheetViewDB)),
      FEcoLsfoCons(new TtmSheetVesselEcoLsfoConsHandler(ASheetViewModel, ASheetViewDB)),
      FFullDoCons(new TtmSheetVesselFullDoConsHandler(ASheetViewModel, ASheetViewDB)),
      FEcoDoCons(new TtmSheetVesselEcoDoConsHandler(ASheetViewModel, ASheetViewDB)),
      FFullLsdoCons(new TtmSheetVesselFullLsdoConsHandler(ASheetViewModel, ASheetViewDB)),
      FEcoLsdoCons(new TtmSheetVesselEcoLsdoConsHandler(ASheetViewModel, ASheetViewDB)) {}

// Returns a copy, so a change reaches the model only through WriteSection. The sheet model must
// exist: the pointer is used without a test.
TtmrVesselSectionData TtmSheetVesselParticularHandler::Section() const {
  return FSheetViewModel->GetSheetModel()->VesselSectionData();
}

void TtmSheetVesselParticularHandler::WriteSection(const TtmrVesselSectionData& AData) {
  FSheetViewModel->GetSheetModel()->SetVesselSectionData(AData);
}

void TtmSheetVesselParticularHandler::LogSetter(const QString& AName,
                                                const TtmViewData& AValue) const {
  TtmLog::Debug(QStringLiteral("Set%1 [%2]").arg(AName, AValue.GetString()), kSheetVesselParticularHandlerSource);
}

// Cells ----------------------------------------------------------------------------

TtmViewData TtmSheetVesselParticularHandler::VesselName() const {
  TtmViewData data;
  data.SetString(Section().MV);
  return data;
}

// With no vessel loaded there is nothing to compare with, so a typed-in name is not highlighted.
TtmViewEffects TtmSheetVesselParticularHandler::VesselNameEffects() const {
  return HighlightWhen(FSheetViewDB->IsLoadedVessel() &&
                       Section().MV != FSheetViewDB->LoadedVessel().MV);
}

void TtmSheetVesselParticularHandler::SetVesselName(const TtmViewData& AValue) {
  LogSetter(QStringLiteral("VesselName"), AValue);
  TtmrVesselSectionData section = Section();
  section.MV = AValue.GetString();
  // The ID is dropped even when the same name is typed again, as the old name is not compared.
  section.ID = 0;
  WriteSection(section);
  // Comes before the callback, so that a listener finds the new name in the model and no loaded
  // vessel.
  FSheetViewDB->ClearVessel(true);
  if (FVesselNameChanged) FVesselNameChanged(section.MV);
}

TtmViewData TtmSheetVesselParticularHandler::VesselType() const {
  TtmViewData data;
  data.SetVesselType(Section().VesselType);
  return data;
}

TtmViewEffects TtmSheetVesselParticularHandler::VesselTypeEffects() const {
  return HighlightWhen(FSheetViewDB->IsLoadedVessel() &&
                       Section().VesselType != FSheetViewDB->LoadedVesselData().VesselType);
}

void TtmSheetVesselParticularHandler::SetVesselType(const TtmViewData& AValue) {
  LogSetter(QStringLiteral("VesselType"), AValue);
  TtmrVesselSectionData section = Section();
  section.VesselType = AValue.GetVesselType();
  WriteSection(section);
}

TtmViewData TtmSheetVesselParticularHandler::VesselDWT() const {
  const double dwt = Section().DWT;
  TtmViewData data;
  // For a zero, the entered flag or a loaded vessel decides; with neither, the data stays unset
  // instead of holding 0.
  if (dwt != 0 || FSheetViewDB->ExistVesselDWT() || FSheetViewDB->IsLoadedVessel()) {
    data.SetFloat(dwt);
  }
  return data;
}

TtmViewEffects TtmSheetVesselParticularHandler::VesselDWTEffects() const {
  return HighlightWhen(FSheetViewDB->IsLoadedVessel() &&
                       !tmSystemUtility::IsSameValue(Section().DWT,
                                                     FSheetViewDB->LoadedVesselData().DWT));
}

void TtmSheetVesselParticularHandler::SetVesselDWT(const TtmViewData& AValue) {
  LogSetter(QStringLiteral("VesselDWT"), AValue);
  TtmrVesselSectionData section = Section();
  section.DWT = AValue.GetFloat();
  WriteSection(section);
  // The stored number cannot tell a typed 0 from an emptied cell, so the flag is taken from the
  // entry itself.
  FSheetViewDB->SetExistVesselDWT(!AValue.IsEmpty());
}

TtmViewData TtmSheetVesselParticularHandler::VesselDraft() const {
  const TtmrVesselSectionData section = Section();
  TtmViewData data;
  if (section.Draft.Value != 0 || FSheetViewDB->ExistVesselDraft() ||
      FSheetViewDB->IsLoadedVessel()) {
    data.SetLength(section.Draft.UnitType, section.Draft.Value);
  }
  return data;
}

// Only the values are compared, so a different draft unit alone does not highlight the cell.
TtmViewEffects TtmSheetVesselParticularHandler::VesselDraftEffects() const {
  return HighlightWhen(
      FSheetViewDB->IsLoadedVessel() &&
      !tmSystemUtility::IsSameValue(Section().Draft.Value,
                                    FSheetViewDB->LoadedVesselData().Draft.Value));
}

void TtmSheetVesselParticularHandler::SetVesselDraft(const TtmViewData& AValue) {
  LogSetter(QStringLiteral("VesselDraft"), AValue);
  TtmrVesselSectionData section = Section();
  // The entry is read in the section's current unit, so a new unit has to be set before a draft
  // given in it. With unit code 17, an entry of 10 means 10 feet and is stored as about 3.048.
  section.Draft.Value = AValue.GetLength(section.Draft.UnitType);
  WriteSection(section);
  FSheetViewDB->SetExistVesselDraft(!AValue.IsEmpty());
}

TtmViewData TtmSheetVesselParticularHandler::VesselDraftUnit() const {
  TtmViewData data;
  data.SetUnitType(Section().Draft.UnitType);
  return data;
}

TtmViewControls TtmSheetVesselParticularHandler::VesselDraftUnitControls() const {
  return kReadOnlyControls;
}

void TtmSheetVesselParticularHandler::SetVesselDraftUnit(const TtmViewData& AValue) {
  LogSetter(QStringLiteral("VesselDraftUnit"), AValue);
  TtmrVesselSectionData section = Section();
  // The stored draft value is left alone: the same depth is then shown in the new unit.
  section.Draft.UnitType = AValue.GetUnitType();
  WriteSection(section);
}

TtmViewData TtmSheetVesselParticularHandler::SpeedMode() const {
  TtmViewData data;
  data.SetSpeedType(Section().SpeedType);
  return data;
}

void TtmSheetVesselParticularHandler::SetSpeedMode(const TtmViewData& AValue) {
  LogSetter(QStringLiteral("SpeedMode"), AValue);
  // The callback takes the mode by reference and may replace it, so it works on a copy, and that
  // copy is what gets stored.
  TtmViewData speedMode = AValue;
  bool canChange = true;
  if (FVesselChangeSpeedMode) FVesselChangeSpeedMode(speedMode, canChange);
  if (!canChange) return;
  // Read after the callback, so that changes it made to the section are not overwritten.
  TtmrVesselSectionData section = Section();
  section.SpeedType = speedMode.GetSpeedType();
  WriteSection(section);
}

// The order of the tests decides the state. An empty name wins over everything, and the loaded
// test guards the uses of LoadedVessel() below it. Read-only is tested before the names are
// compared, so a read-only vessel is reported as such even if the names differ.
TtmeVesselViewState TtmSheetVesselParticularHandler::VesselState() const {
  const QString name = Section().MV;
  if (name.isEmpty()) return TtmeVesselViewState::tmeVvsNone;
  if (!FSheetViewDB->IsLoadedVessel()) return TtmeVesselViewState::tmeVvsChanged;
  const ItmVLS* list = FSheetViewModel->GetVLS();
  if (list && list->IsReadOnlyVessel(FSheetViewDB->LoadedVessel())) {
    return TtmeVesselViewState::tmeVvsReadOnly;
  }
  return name != FSheetViewDB->LoadedVessel().MV ? TtmeVesselViewState::tmeVvsChanged
                                                 : TtmeVesselViewState::tmeVvsLoaded;
}

// Operations -----------------------------------------------------------------------

void TtmSheetVesselParticularHandler::SetVesselExpenses(bool AFromLoadedVessel) {
  TtmSheetModel* model = FSheetViewModel->GetSheetModel();
  const TtmWorkbookCustomViewModel* workbook = FSheetViewModel->GetWorkbookViewModel();
  const TtmVesselModel* vessels = workbook ? workbook->GetVesselModel() : nullptr;
  const TmvVesselData& vessel = FSheetViewDB->LoadedVessel();
  // Without a vessel model the figures fall to zero, just as when the caller asks for that.
  const bool fromVessel = AFromLoadedVessel && vessels;

  TtmrCEVData cev = model->OperationExpenseSectionCEVData();
  const double cevValue = fromVessel ? vessels->GetCEVFromVessel(vessel) : 0;
  // A vessel C/E/V of 1200 is stored as Calculate 1200 with the lump sum off. A zero switches to a
  // lump sum of 0 and leaves the old Calculate figure in place.
  if (cevValue != 0) {
    cev.LumpSum.IsLumpSum = false;
    cev.Calculate = cevValue;
  } else {
    cev.LumpSum.IsLumpSum = true;
    cev.LumpSum.Value = 0;
  }
  model->SetOperationExpenseSectionCEVData(cev);

  // Read only after the C/E/V has been written, so that this copy cannot put back an older state
  // of the section.
  TtmrOperationExpenseSectionData operation = model->OperationExpenseSectionData();
  operation.ILOHC = fromVessel ? vessels->GetILOHCFromVessel(vessel) : 0;
  model->SetOperationExpenseSectionData(operation);

  TtmrResultSectionData result = model->ResultSectionData();
  result.Hire.Daily = fromVessel ? vessels->GetDailyHireFromVessel(vessel) : 0;
  model->SetResultSectionData(result);
}

void TtmSheetVesselParticularHandler::SelectVessel(int AVesselID) {
  TtmLog::Debug(QStringLiteral("SetVesselObject [ID:%1]").arg(AVesselID), kSheetVesselParticularHandlerSource);
  // The vessel is loaded on trial: an unknown ID or a refusal puts the view DB back,
  // so that highlights, shown zeros and the vessel state keep following the
  // vessel the sheet holds.
  const TtmSheetViewDB::TtmrVesselState before = FSheetViewDB->SaveVesselState();
  FSheetViewDB->LoadVessel(AVesselID);
  if (!FSheetViewDB->IsLoadedVessel()) {
    FSheetViewDB->RestoreVesselState(before);
    return;
  }
  // A working copy that the callback may adapt. The adapted copy goes to the sheet while the view
  // DB keeps the list's data, so a changed deadweight, for instance, is then highlighted.
  TtmrVesselSectionData section = FSheetViewDB->LoadedVesselData();
  bool canSelect = true;
  if (FVesselSelect) FVesselSelect(section, canSelect);
  if (!canSelect) {
    FSheetViewDB->RestoreVesselState(before);
    return;
  }
  // The speed mode stays with the sheet when the vessel changes, so the current one replaces the
  // loaded value.
  section.SpeedType = Section().SpeedType;
  WriteSection(section);
  // Needs the new vessel in the view DB, because the figures are taken from LoadedVessel().
  SetVesselExpenses(true);
  if (FVesselNameChanged) FVesselNameChanged(section.MV);
}

bool TtmSheetVesselParticularHandler::ClearVessel() {
  // Has to run before the view DB forgets the vessel, or this test would fail. With no vessel
  // loaded, the expense figures are left as they are.
  if (FSheetViewDB->IsLoadedVessel()) SetVesselExpenses(false);
  // Taken before the section is cleared, as its speeds may have to be put back.
  const TtmrVesselSectionData before = Section();
  if (!FSheetViewModel->GetSheetModel()->ClearVesselSectionData()) return false;
  // Comes before the speed flags are set below, so that the clearing cannot undo them.
  FSheetViewDB->ClearVessel(false);

  TtmrVesselSectionData section = Section();
  section.SpeedType = TtmeSpeedType::tmeStFull;
  if (!FSheetStatusChecker->IsEmptyPortSection()) {
    // The port rotation still sails at these speeds: keep them, and show them.
    section.Speed = before.Speed;
    struct Kept {
      TtmeSpeedType SpeedType;
      int Location;
      double Value;
    };
    const auto full = TtmeSpeedType::tmeStFull;
    const auto eco = TtmeSpeedType::tmeStEconomic;
    // Only speeds other than zero are flagged as entered. With 13.5 for full ballast and 0 for
    // economic laden, the first flag becomes true and the last false, so the missing speed does
    // not pass for a typed 0.
    for (const Kept& kept : {Kept{full, kBallast, before.Speed.Full.Ballast},
                             Kept{full, kLaden, before.Speed.Full.Laden},
                             Kept{eco, kBallast, before.Speed.Economic.Ballast},
                             Kept{eco, kLaden, before.Speed.Economic.Laden}}) {
      FSheetViewDB->SetExistVesselSpeed(kept.SpeedType, kept.Location, kept.Value != 0);
    }
  }
  WriteSection(section);
  if (FVesselNameChanged) FVesselNameChanged(section.MV);
  return true;
}
