/*
 * Shows and stores the fuel grade and the consumption figures of one vessel bunker, chosen by
 * speed type, sulphur class and oil kind. Bound picks that bunker out of a vessel section, and
 * Field picks the figure for a location within it. Reads go from the sheet model to a cell, and
 * the effects methods compare the same value with the loaded vessel's data. Writes copy the whole
 * section, change one field and store it back. The view DB keeps the entered flags and must agree
 * with the figures written.
 */
#include "viewmodel/sheet/tmSheetVesselConsHandler.h"

#include "common/runtime/tmLog.h"
#include "common/system/tmSystemUtility.h"
#include "common/types/tmmvType.h"
#include "model/tmSheetModel.h"
#include "viewmodel/sheet/tmSheetViewDB.h"
#include "viewmodel/tmViewModelUtils.h"

namespace {

// Returns a reference into the bunker passed in, so WriteFigure can assign through it. Writing 28
// for sea therefore also changes what ballast reads.
double& Field(TtmrBunker& ABunker, int ALocation) {
  switch (ALocation) {
    case TtmSheetVesselConsHandlerBase::kLaden: return ABunker.Laden;
    case TtmSheetVesselConsHandlerBase::kIdle: return ABunker.Idle;
    case TtmSheetVesselConsHandlerBase::kWork: return ABunker.Work;
    default: return ABunker.Ballast;  // sea and ballast are one field
  }
}

double Field(const TtmrBunker& ABunker, int ALocation) {
  // The cast only reuses the switch above; the result is returned by value, so the const bunker is
  // not modified.
  return Field(const_cast<TtmrBunker&>(ABunker), ALocation);
}

QString LocationName(int ALocation) {
  static const char* const names[] = {"Sea", "Ballast", "Laden", "Idle", "Work"};
  // The location number is the index and is not range-checked, so the names must stay in the order
  // of the Location values.
  return QString::fromLatin1(names[ALocation]);
}

// Unlike the consumption fields, ECA days are held separately for sea and ballast, so the two
// locations can get different effects from one shared figure.
double EcaDays(const TtmrLocation& AEca, int ALocation) {
  switch (ALocation) {
    case TtmSheetVesselConsHandlerBase::kSea: return AEca.Sea;
    case TtmSheetVesselConsHandlerBase::kBallast: return AEca.Ballast;
    case TtmSheetVesselConsHandlerBase::kLaden: return AEca.Laden;
    case TtmSheetVesselConsHandlerBase::kIdle: return AEca.Idle;
    default: return AEca.Work;
  }
}

}  // namespace

TtmSheetVesselConsHandlerBase::TtmSheetVesselConsHandlerBase(
    TtmSheetCustomViewModel* ASheetViewModel, TtmSheetViewDB* ASheetViewDB)
    : TtmViewModelHandler(ASheetViewModel),
      FSheetViewModel(ASheetViewModel),
      FSheetViewDB(ASheetViewDB) {}

bool TtmSheetVesselConsHandlerBase::ExistFlag(Location ALocation) const {
  // The location is passed on unchanged, so sea and ballast are asked for separately although they
  // share one figure.
  return IsDieselOil()
             ? FSheetViewDB->GetExistVesselDoCons(GetSpeedType(), IsLowSulphur(), ALocation)
             : FSheetViewDB->GetExistVesselFoCons(GetSpeedType(), IsLowSulphur(), ALocation);
}

void TtmSheetVesselConsHandlerBase::SetExistFlag(Location ALocation, bool AValue) {
  if (IsDieselOil()) {
    FSheetViewDB->SetExistVesselDoCons(GetSpeedType(), IsLowSulphur(), ALocation, AValue);
  } else {
    FSheetViewDB->SetExistVesselFoCons(GetSpeedType(), IsLowSulphur(), ALocation, AValue);
  }
}

TtmViewData TtmSheetVesselConsHandlerBase::TypeCell() const {
  TtmViewData data;
  data.SetBunkerType(Bound(FSheetViewModel->GetSheetModel()->VesselSectionData()).BunkerType);
  return data;
}

TtmViewEffects TtmSheetVesselConsHandlerBase::TypeEffects() const {
  // Without a loaded vessel there is nothing to compare with, so no highlight is given.
  if (!FSheetViewDB->IsLoadedVessel()) return {};
  const auto own = Bound(FSheetViewModel->GetSheetModel()->VesselSectionData()).BunkerType;
  const auto loaded = Bound(FSheetViewDB->LoadedVesselData()).BunkerType;
  return own != loaded ? TtmViewEffects{TtmeViewEffect::tmeVeHighlight} : TtmViewEffects{};
}

void TtmSheetVesselConsHandlerBase::WriteType(const TtmViewData& AValue) {
  const std::uint8_t grade = AValue.GetBunkerType();
  TtmLog::Debug(QStringLiteral("Set%1Type [%2]").arg(LogName(), tmmvType::GetFuelGradeText(grade)),
                QStringLiteral("TtmSheetVessel%1ConsHandler").arg(LogName()));
  TtmSheetModel* model = FSheetViewModel->GetSheetModel();
  TtmrVesselSectionData section = model->VesselSectionData();
  // Bound must refer into this local section, otherwise the new grade would be missing from the
  // data stored next.
  Bound(section).BunkerType = grade;
  model->SetVesselSectionData(section);
}

TtmViewData TtmSheetVesselConsHandlerBase::FigureCell(Location ALocation) const {
  TtmViewData data;
  const double value = Field(Bound(FSheetViewModel->GetSheetModel()->VesselSectionData()), ALocation);
  // A loaded vessel makes its figures count as present even where nobody typed them.
  TtmViewModelUtils::GetViewData(ExistFlag(ALocation) || FSheetViewDB->IsLoadedVessel(), data,
                                 value);
  return data;
}

TtmViewEffects TtmSheetVesselConsHandlerBase::FigureEffects(Location ALocation) const {
  TtmViewEffects effects;
  const TtmSheetModel* model = FSheetViewModel->GetSheetModel();
  if (FSheetViewDB->IsLoadedVessel()) {
    const double own = Field(Bound(model->VesselSectionData()), ALocation);
    const double loaded = Field(Bound(FSheetViewDB->LoadedVesselData()), ALocation);
    // Figures are floating point, so they are compared through the helper rather than with != as
    // the grade is.
    if (!tmSystemUtility::IsSameValue(own, loaded)) effects.Include(TtmeViewEffect::tmeVeHighlight);
  }
  // Low-sulphur consumption is required once the voyage has ECA days for this location: with 2.5
  // laden days and an empty laden cell, the cell is marked invalid. This test does not depend on
  // the highlight test above.
  if (IsLowSulphur() && EcaDays(model->PortSectionData().Total.Duration.ECA, ALocation) > 0 &&
      FigureCell(ALocation).IsEmpty()) {
    effects.Include(TtmeViewEffect::tmeVeInvalid);
  }
  return effects;
}

void TtmSheetVesselConsHandlerBase::WriteFigure(Location ALocation, const TtmViewData& AValue) {
  const double value = AValue.GetFloat();
  // Only the log text is rounded to two decimals: 12.3456 is logged as 12.35 but stored in full.
  TtmLog::Debug(QStringLiteral("Set%1%2 [%3]")
                    .arg(LogName(), LocationName(ALocation), QString::number(value, 'f', 2)),
                QStringLiteral("TtmSheetVessel%1ConsHandler").arg(LogName()));
  TtmSheetModel* model = FSheetViewModel->GetSheetModel();
  TtmrVesselSectionData section = model->VesselSectionData();
  Field(Bound(section), ALocation) = value;
  model->SetVesselSectionData(section);
  // The flag follows the edited cell, so clearing it removes the entered mark for this location
  // only.
  SetExistFlag(ALocation, !AValue.IsEmpty());
}
