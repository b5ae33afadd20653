/*
 * Presents the fuel-oil type and consumption figures as view cells that forward to the shared
 * consumption base class. Each figure cell passes the same location to its read, write and effects
 * methods, so value, entered flag and highlighting belong together. The concrete classes at the
 * end add no cells; they fix the speed, the sulphur grade, the bunker record and the log name. A
 * new grade or speed would need one more such class and matching flags in the sheet's view state.
 */
#pragma once

// The fuel-oil consumption handlers: the base with the cells of one grade and the
// four handlers bound to the full and economic FuelOil and LSFuelOil records.

#include "model/tmModelDataType.h"
#include "viewmodel/sheet/tmSheetVesselConsHandler.h"

// Fuel oil is entered separately for ballast and laden voyages, so these two cells take the place
// of the single sea cell of diesel oil.
class TtmSheetVesselFoConsCustomHandler : public TtmSheetVesselConsHandlerBase {
 public:
  using TtmSheetVesselConsHandlerBase::TtmSheetVesselConsHandlerBase;

  TtmViewData FoType() const { return TypeCell(); }
  void SetFoType(const TtmViewData& AValue) { WriteType(AValue); }
  TtmViewEffects FoTypeEffects() const { return TypeEffects(); }
  TtmViewControls FoTypeControls() const { return {}; }
  // kBallast is location 1, the index under which the view state saves the fuel-oil flag. It has
  // no saved fuel-oil flag for location 0, so kSea would reach the same figure but lose its flag
  // on save.
  TtmViewData Ballast() const { return FigureCell(kBallast); }
  void SetBallast(const TtmViewData& AValue) { WriteFigure(kBallast, AValue); }
  TtmViewEffects BallastEffects() const { return FigureEffects(kBallast); }
  TtmViewControls BallastControls() const { return {}; }
  TtmViewData Laden() const { return FigureCell(kLaden); }
  void SetLaden(const TtmViewData& AValue) { WriteFigure(kLaden, AValue); }
  TtmViewEffects LadenEffects() const { return FigureEffects(kLaden); }
  TtmViewControls LadenControls() const { return {}; }
  TtmViewData Idle() const { return FigureCell(kIdle); }
  void SetIdle(const TtmViewData& AValue) { WriteFigure(kIdle, AValue); }
  TtmViewEffects IdleEffects() const { return FigureEffects(kIdle); }
  TtmViewControls IdleControls() const { return {}; }
  TtmViewData Work() const { return FigureCell(kWork); }
  void SetWork(const TtmViewData& AValue) { WriteFigure(kWork, AValue); }
  TtmViewEffects WorkEffects() const { return FigureEffects(kWork); }
  TtmViewControls WorkControls() const { return {}; }

 protected:
  bool IsDieselOil() const override { return false; }
};

// Full speed and a false IsLowSulphur go with Bunker.Full.FuelOil. Change these answers only
// together, since flags are found by speed and grade but figures through Bound.
class TtmSheetVesselFullFoConsHandler : public TtmSheetVesselFoConsCustomHandler {
 public:
  using TtmSheetVesselFoConsCustomHandler::TtmSheetVesselFoConsCustomHandler;
  TtmeSpeedType GetSpeedType() const override { return TtmeSpeedType::tmeStFull; }
  bool IsLowSulphur() const override { return false; }

 protected:
  // The result refers to a field inside ASection, not to a copy, so ASection has to live as long
  // as the reference is used.
  TtmrBunker& Bound(TtmrVesselSectionData& ASection) const override {
    return ASection.Bunker.Full.FuelOil;
  }
  const TtmrBunker& Bound(const TtmrVesselSectionData& ASection) const override {
    return ASection.Bunker.Full.FuelOil;
  }
  QString LogName() const override { return QStringLiteral("FullFo"); }
};

class TtmSheetVesselFullLsfoConsHandler : public TtmSheetVesselFoConsCustomHandler {
 public:
  using TtmSheetVesselFoConsCustomHandler::TtmSheetVesselFoConsCustomHandler;
  TtmeSpeedType GetSpeedType() const override { return TtmeSpeedType::tmeStFull; }
  bool IsLowSulphur() const override { return true; }

 protected:
  TtmrBunker& Bound(TtmrVesselSectionData& ASection) const override {
    return ASection.Bunker.Full.LSFuelOil;
  }
  const TtmrBunker& Bound(const TtmrVesselSectionData& ASection) const override {
    return ASection.Bunker.Full.LSFuelOil;
  }
  QString LogName() const override { return QStringLiteral("FullLsfo"); }
};

class TtmSheetVesselEcoFoConsHandler : public TtmSheetVesselFoConsCustomHandler {
 public:
  using TtmSheetVesselFoConsCustomHandler::TtmSheetVesselFoConsCustomHandler;
  TtmeSpeedType GetSpeedType() const override { return TtmeSpeedType::tmeStEconomic; }
  bool IsLowSulphur() const override { return false; }

 protected:
  TtmrBunker& Bound(TtmrVesselSectionData& ASection) const override {
    return ASection.Bunker.Economic.FuelOil;
  }
  const TtmrBunker& Bound(const TtmrVesselSectionData& ASection) const override {
    return ASection.Bunker.Economic.FuelOil;
  }
  QString LogName() const override { return QStringLiteral("EcoFo"); }
};

// For example, the laden cell here is location 2 of the economic low-sulphur grade, whose flag is
// saved as "LsfoEcoLaden".
class TtmSheetVesselEcoLsfoConsHandler : public TtmSheetVesselFoConsCustomHandler {
 public:
  using TtmSheetVesselFoConsCustomHandler::TtmSheetVesselFoConsCustomHandler;
  TtmeSpeedType GetSpeedType() const override { return TtmeSpeedType::tmeStEconomic; }
  bool IsLowSulphur() const override { return true; }

 protected:
  TtmrBunker& Bound(TtmrVesselSectionData& ASection) const override {
    return ASection.Bunker.Economic.LSFuelOil;
  }
  const TtmrBunker& Bound(const TtmrVesselSectionData& ASection) const override {
    return ASection.Bunker.Economic.LSFuelOil;
  }
  QString LogName() const override { return QStringLiteral("EcoLsfo"); }
};
