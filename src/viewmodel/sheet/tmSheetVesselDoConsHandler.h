/*
 * Presents the diesel-oil type and consumption figures as view cells, each made of a read, a
 * write, an effects and a controls method. The cell methods hold no data: they hand a fixed
 * location to the protected methods of the consumption base class. The concrete classes at the end
 * supply the speed, the sulphur grade, the bunker record and the log name. The cell code is
 * therefore shared, and those answers alone decide which record and which entered flags a cell
 * works on.
 */
#pragma once

// The diesel-oil consumption handlers: the base with the cells of one grade and the
// four handlers bound to the full and economic DieselOil and LSDieselOil records.

#include "model/tmModelDataType.h"
#include "viewmodel/sheet/tmSheetVesselConsHandler.h"

// Still abstract, because speed, grade, record and log name stay open here. Diesel oil has one sea
// figure, so this class has no separate ballast and laden cells.
class TtmSheetVesselDoConsCustomHandler : public TtmSheetVesselConsHandlerBase {
 public:
  using TtmSheetVesselConsHandlerBase::TtmSheetVesselConsHandlerBase;

  TtmViewData DoType() const { return TypeCell(); }
  void SetDoType(const TtmViewData& AValue) { WriteType(AValue); }
  TtmViewEffects DoTypeEffects() const { return TypeEffects(); }
  TtmViewControls DoTypeControls() const { return {}; }
  // The location must be kSea although kBallast names the same figure: the view state saves
  // diesel-oil flags for locations 0, 3 and 4, so a flag set at location 1 would be lost on save.
  TtmViewData Sea() const { return FigureCell(kSea); }
  void SetSea(const TtmViewData& AValue) { WriteFigure(kSea, AValue); }
  TtmViewEffects SeaEffects() const { return FigureEffects(kSea); }
  TtmViewControls SeaControls() const { return {}; }
  TtmViewData Idle() const { return FigureCell(kIdle); }
  void SetIdle(const TtmViewData& AValue) { WriteFigure(kIdle, AValue); }
  TtmViewEffects IdleEffects() const { return FigureEffects(kIdle); }
  TtmViewControls IdleControls() const { return {}; }
  TtmViewData Work() const { return FigureCell(kWork); }
  void SetWork(const TtmViewData& AValue) { WriteFigure(kWork, AValue); }
  TtmViewEffects WorkEffects() const { return FigureEffects(kWork); }
  TtmViewControls WorkControls() const { return {}; }

 protected:
  bool IsDieselOil() const override { return true; }
};

// The overrides of a concrete handler must agree: speed and grade describe the entered flag, Bound
// picks the figures. A mismatch would show one record with the flags of another.
class TtmSheetVesselFullDoConsHandler : public TtmSheetVesselDoConsCustomHandler {
 public:
  using TtmSheetVesselDoConsCustomHandler::TtmSheetVesselDoConsCustomHandler;
  TtmeSpeedType GetSpeedType() const override { return TtmeSpeedType::tmeStFull; }
  bool IsLowSulphur() const override { return false; }

 protected:
  // Hands out a reference into the caller's section, so a write lands in that section and the
  // reference must not outlive it.
  TtmrBunker& Bound(TtmrVesselSectionData& ASection) const override {
    return ASection.Bunker.Full.DieselOil;
  }
  // Serves read-only sections and must name the same record as the overload above, or a cell would
  // read one record and write another.
  const TtmrBunker& Bound(const TtmrVesselSectionData& ASection) const override {
    return ASection.Bunker.Full.DieselOil;
  }
  QString LogName() const override { return QStringLiteral("FullDo"); }
};

class TtmSheetVesselFullLsdoConsHandler : public TtmSheetVesselDoConsCustomHandler {
 public:
  using TtmSheetVesselDoConsCustomHandler::TtmSheetVesselDoConsCustomHandler;
  TtmeSpeedType GetSpeedType() const override { return TtmeSpeedType::tmeStFull; }
  bool IsLowSulphur() const override { return true; }

 protected:
  TtmrBunker& Bound(TtmrVesselSectionData& ASection) const override {
    return ASection.Bunker.Full.LSDieselOil;
  }
  const TtmrBunker& Bound(const TtmrVesselSectionData& ASection) const override {
    return ASection.Bunker.Full.LSDieselOil;
  }
  QString LogName() const override { return QStringLiteral("FullLsdo"); }
};

class TtmSheetVesselEcoDoConsHandler : public TtmSheetVesselDoConsCustomHandler {
 public:
  using TtmSheetVesselDoConsCustomHandler::TtmSheetVesselDoConsCustomHandler;
  TtmeSpeedType GetSpeedType() const override { return TtmeSpeedType::tmeStEconomic; }
  bool IsLowSulphur() const override { return false; }

 protected:
  TtmrBunker& Bound(TtmrVesselSectionData& ASection) const override {
    return ASection.Bunker.Economic.DieselOil;
  }
  const TtmrBunker& Bound(const TtmrVesselSectionData& ASection) const override {
    return ASection.Bunker.Economic.DieselOil;
  }
  QString LogName() const override { return QStringLiteral("EcoDo"); }
};

class TtmSheetVesselEcoLsdoConsHandler : public TtmSheetVesselDoConsCustomHandler {
 public:
  using TtmSheetVesselDoConsCustomHandler::TtmSheetVesselDoConsCustomHandler;
  TtmeSpeedType GetSpeedType() const override { return TtmeSpeedType::tmeStEconomic; }
  bool IsLowSulphur() const override { return true; }

 protected:
  TtmrBunker& Bound(TtmrVesselSectionData& ASection) const override {
    return ASection.Bunker.Economic.LSDieselOil;
  }
  const TtmrBunker& Bound(const TtmrVesselSectionData& ASection) const override {
    return ASection.Bunker.Economic.LSDieselOil;
  }
  QString LogName() const override { return QStringLiteral("EcoLsdo"); }
};
