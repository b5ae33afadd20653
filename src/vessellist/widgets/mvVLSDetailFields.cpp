/*
 * Builds three constant tables on first use, each tying a control's object name to a pointer to
 * member of TmvVesselData, so that code walking a table can read or write any record through the
 * same entry. Two macros stamp out the bunker rows for the prefixes FS, EC, FSLS and ECLS, which
 * keeps the four groups alike. The lookups scan a table by name and hand out a pointer into it;
 * the tables are never resized, so such a pointer stays good while the program runs.
 */
#include "vessellist/widgets/mvVLSDetailFields.h"

namespace mvVLSDetailFields {

namespace {

using V = TmvVesselData;

// Combos() copies these lists when its table is first built, so it must not be called while
// another file's static objects are being initialised, when the lists may not exist yet.
const QStringList kFOTypes{"380", "280", "180", "120", "80", "60", "40", "30"};
const QStringList kDOTypes{"DMA", "DMB", "DMC", "DMX", "MGO", "MDO"};
const QStringList kLengthUnits{"M", "F"};

// For P = FS the first row becomes "edtFSFOBallast" with &V::FSFOBallast: #P makes a string that
// joins its neighbours, ##P pastes the member name. The last row has no comma, as the place of use
// supplies it.
#define TM_DETAIL_BUNKER_NUMBERS(P)                                   \
  {"edt" #P "FOBallast", &V::P##FOBallast, ",0.00", "0.00", 8},       \
      {"edt" #P "FOLaden", &V::P##FOLaden, ",0.00", "0.00", 8},       \
      {"edt" #P "FOIdle", &V::P##FOIdle, ",0.00", "0.00", 8},         \
      {"edt" #P "FOWork", &V::P##FOWork, ",0.00", "0.00", 8},         \
      {"edt" #P "DOSea", &V::P##DOSea, ",0.00", "0.00", 8},           \
      {"edt" #P "DOIdle", &V::P##DOIdle, ",0.00", "0.00", 8},         \
      {"edt" #P "DOWork", &V::P##DOWork, ",0.00", "0.00", 8}

#define TM_DETAIL_BUNKER_COMBOS(P) \
  {"cb" #P "FOType", &V::P##FOType, kFOTypes, 0}, {"cb" #P "DOType", &V::P##DOType, kDOTypes, 0}

}  // namespace

const std::vector<TDetailText>& Texts() {
  static const std::vector<TDetailText> table{
      {"edtMV", &V::MV},           {"edtCallSign", &V::CallSign},       {"edtIMO", &V::IMO},
      {"edtShipType", &V::ShipType}, {"edtVesselCode", &V::VesselCode}, {"edtHullNo", &V::HullNo},
      {"edtOwner", &V::Owner},     {"edtFlag", &V::Flag},               {"edtVesselClass", &V::VesselClass},
      {"edtPNI", &V::PNI},
  };
  return table;
}

// The edit format also sets how many decimals may be typed: edtGrain shows two but takes four. The
// year in edtBuilt uses "0" in both formats, so 2005 gets no thousands separator.
const std::vector<TDetailNumber>& Numbers() {
  static const std::vector<TDetailNumber> table{
      {"edtDWT", &V::DWT, ",0", "0", 10},
      {"edtGrain", &V::Grain, ",0.00", ",0.0000", 10},
      {"edtBale", &V::Bale, ",0.00", ",0.0000", 10},
      {"edtTPCTPI", &V::TPCTPI, ",0.00", ",0.0000", 10},
      {"edtFSBallast", &V::FSBallast, ",0.00", "0.00", 10},
      {"edtFSLaden", &V::FSLaden, ",0.00", "0.00", 10},
      {"edtECBallast", &V::ECBallast, ",0.00", "0.00", 10},
      {"edtECLaden", &V::ECLaden, ",0.00", "0.00", 10},
      TM_DETAIL_BUNKER_NUMBERS(FS),
      TM_DETAIL_BUNKER_NUMBERS(EC),
      TM_DETAIL_BUNKER_NUMBERS(FSLS),
      TM_DETAIL_BUNKER_NUMBERS(ECLS),
      {"edtDailyHire", &V::DailyHire, ",0", "0", 8},
      {"edtILOHC", &V::ILOHC, ",0.00", "0.00", 8},
      {"edtCEV", &V::CEV, ",0.00", "0.00", 8},
      {"edtBuilt", &V::Built, "0", "0", 4},
      {"edtDraft", &V::Draft, ",0.00", ",0.0000", 10},
      {"edtLOA", &V::LOA, ",0.00", ",0.0000", 10},
      {"edtBeam", &V::Beam, ",0.00", ",0.0000", 10},
      {"edtDepth", &V::Depth, ",0.00", ",0.0000", 10},
      {"edtDWCC", &V::DWCC, ",0.00", ",0.00", 10},
      {"edtConstant", &V::Constant, ",0.00", ",0.00", 10},
      {"edtGRT", &V::GRT, ",0.00", ",0.00", 10},
      {"edtNRT", &V::NRT, ",0.00", ",0.00", 10},
      {"edtSCNT", &V::SCNT, ",0", "0", 8},
      {"edtPCUMSNT", &V::PCUMSNT, ",0", "0", 8},
      {"edtHO", &V::HO, ",0", "0", 8},
      {"edtHA", &V::HA, ",0", "0", 8},
      {"edtTTSUpper", &V::TTSUpper, ",0.00", "0.00", 8},
      {"edtTTSTween", &V::TTSTween, ",0.00", "0.00", 8},
      {"edtHatchCoverStrength", &V::HatchCoverStrength, ",0.00", "0.00", 8},
  };
  return table;
}

// Default is an index into Items, so 0 picks the first one, such as "Owned" or "380".
const std::vector<TDetailCombo>& Combos() {
  static const std::vector<TDetailCombo> table{
      {"cbGeneralType", &V::GeneralType, {"Owned", "TCT", "LTC"}, 0},
      {"cbGrainType", &V::GrainType, {"CBM", "CBF"}, 0},
      {"cbTPCTPITyep", &V::TPCTPIType, {"TPC", "TPI"}, 0},
      TM_DETAIL_BUNKER_COMBOS(FS),
      TM_DETAIL_BUNKER_COMBOS(EC),
      TM_DETAIL_BUNKER_COMBOS(FSLS),
      TM_DETAIL_BUNKER_COMBOS(ECLS),
      {"cbDraftType", &V::DraftType, kLengthUnits, 0},
      {"cbLOAType", &V::LOAType, kLengthUnits, 0},
      {"cbBeamType", &V::BeamType, kLengthUnits, 0},
      {"cbDepthType", &V::DepthType, kLengthUnits, 0},
      {"cbHOType", &V::HOType, {"Single Deck", "Tween Deck", "Others"}, 0},
      {"cbHAType", &V::HAType, {"Mc Greegor", "Pontoon", "Elman", "Folding"}, 0},
  };
  return table;
}

#undef TM_DETAIL_BUNKER_NUMBERS
#undef TM_DETAIL_BUNKER_COMBOS

// The match is exact and case-sensitive, and an unknown name gives nullptr, which the caller must
// test.
const TDetailNumber* FindNumber(const QString& AName) {
  for (const TDetailNumber& field : Numbers()) {
    if (AName == QLatin1String(field.Name)) return &field;
  }
  return nullptr;
}

const TDetailCombo* FindCombo(const QString& AName) {
  for (const TDetailCombo& field : Combos()) {
    if (AName == QLatin1String(field.Name)) return &field;
  }
  return nullptr;
}

// These nine suffixes must follow the two macros above: a field added there is missed by users of
// this list until it is added here too.
const QStringList& BunkerFieldNames() {
  static const QStringList names{"FOType", "FOBallast", "FOLaden", "FOIdle", "FOWork",
                                 "DOType", "DOSea",     "DOIdle",  "DOWork"};
  return names;
}

}  // namespace mvVLSDetailFields
