/*
 * Turns a vessel record into the texts the report prints, as a map from memo name to string.
 * Tables pair each name with a pointer to a member of the record, one table per format, and a loop
 * formats and inserts the rows. The build year, the CEV note and the blanking of a hidden expense
 * follow the tables, since the blanking overwrites texts inserted before it. The keys are what
 * VesselReportPage and BunkerLines look up, so a name changed here has to change there too.
 */
#include "common/text/tmFormatFloat.h"
#include "print/vessel/tmVesselReport.h"

#include <QStringList>

namespace {

using V = TmvVesselData;

// Gives a whole figure with thousands separators: 52300 becomes "52,300", and 0 prints as "0"
// rather than blank.
QString VesselReportNumber(double AValue) { return tmFormatFloat(QStringLiteral("#,##0"), AValue); }
// Two decimals are kept even when they are zeros, so 1234.5 becomes "1,234.50".
QString VesselReportMeasure(double AValue) { return tmFormatFloat(QStringLiteral("#,##0.00"), AValue); }
// One decimal and no thousands separator: 14 becomes "14.0".
QString VesselReportQuantity(double AValue) { return tmFormatFloat(QStringLiteral("##0.0"), AValue); }

}  // namespace

QHash<QString, QString> tmVesselReport::VesselReportValues(const TmvVesselData& AVessel) {
  QHash<QString, QString> values;
  const std::pair<const char*, QString V::*> texts[] = {
      {"frxedtMV", &V::MV},          {"frxedtName", &V::UserName},        {"frxedtCallSign", &V::CallSign},
      {"frxedtIMO", &V::IMO},        {"frxedtVesselCode", &V::VesselCode}, {"frxedtHullNo", &V::HullNo},
      {"frxedtGrainType", &V::GrainType}, {"frxedtBaleType", &V::GrainType}, {"frxedtTPCTPIType", &V::TPCTPIType},
      {"frxedtOwner", &V::Owner},    {"frxedtShipType", &V::ShipType},    {"frxedtFlag", &V::Flag},
      {"frxedtGeneralType", &V::GeneralType}, {"frxedtDraftType", &V::DraftType}, {"frxedtLOAType", &V::LOAType},
      {"frxedtBeamType", &V::BeamType}, {"frxedtDepthType", &V::DepthType}, {"frxedtVesselClass", &V::VesselClass},
      {"frxedtPNI", &V::PNI},        {"frxedtHOType", &V::HOType},        {"frxedtHAType", &V::HAType},
      {"frxedtGearDesc", &V::GearDesc}, {"frxedtRemark", &V::Remark},
      {"frxedtFSFOType", &V::FSFOType}, {"frxedtFSDOType", &V::FSDOType}, {"frxedtECFOType", &V::ECFOType},
      {"frxedtECDOType", &V::ECDOType}, {"frxedtFSLSFOType", &V::FSLSFOType}, {"frxedtFSLSDOType", &V::FSLSDOType},
      {"frxedtECLSFOType", &V::ECLSFOType}, {"frxedtECLSDOType", &V::ECLSDOType},
  };
  // The member pointer of each row is applied to the record here. The map holds its own string, so
  // later edits leave AVessel as it was.
  for (const auto& [name, field] : texts) values.insert(QLatin1String(name), AVessel.*field);
  // The report page splits this text at '\n' only, and a '\r' left behind would stay at the end of
  // each gear line. The key must already have been inserted by the loop above.
  values[QStringLiteral("frxedtGearDesc")].replace(QLatin1String("\r\n"), QLatin1String("\n"));

  // Whole figures: the tonnages, hold and hatch counts, canal tonnages and the expense.
  const std::pair<const char*, double V::*> numbers[] = {
      {"frxedtDWT", &V::DWT},     {"frxedtGRT", &V::GRT},           {"frxedtNRT", &V::NRT},
      {"frxedtHO", &V::HO},       {"frxedtHA", &V::HA},             {"frxedtSCNT", &V::SCNT},
      {"frxedtPCUMSNT", &V::PCUMSNT}, {"frxedtDailyHire", &V::DailyHire}, {"frxedtILOHC", &V::ILOHC},
      {"frxedtCEV", &V::CEV},
  };
  for (const auto& [name, field] : numbers) values.insert(QLatin1String(name), VesselReportNumber(AVessel.*field));

  // Measures the detail editor keeps with two decimals print with them (a draft of 13.10 m is not 13 m).
  const std::pair<const char*, double V::*> measures[] = {
      {"frxedtGrain", &V::Grain}, {"frxedtBale", &V::Bale},         {"frxedtTPCTPI", &V::TPCTPI},
      {"frxedtDraft", &V::Draft}, {"frxedtLOA", &V::LOA},           {"frxedtBeam", &V::Beam},
      {"frxedtDepth", &V::Depth}, {"frxedtDWCC", &V::DWCC},         {"frxedtConstant", &V::Constant},
      {"TTSUpper", &V::TTSUpper}, {"TTSTween", &V::TTSTween},       {"frxHatchCoverStrength", &V::HatchCoverStrength},
  };
  for (const auto& [name, field] : measures) values.insert(QLatin1String(name), VesselReportMeasure(AVessel.*field));

  // The consumption keys follow the pattern frxedt, page prefix, field, because BunkerLines puts
  // them together from those parts: "EC" and "DOSea" look up "frxedtECDOSea".
  const std::pair<const char*, double V::*> quantities[] = {
      {"frxedtFSBallast", &V::FSBallast},     {"frxedtFSLaden", &V::FSLaden},
      {"frxedtECBallast", &V::ECBallast},     {"frxedtECLaden", &V::ECLaden},
      {"frxedtFSFOBallast", &V::FSFOBallast}, {"frxedtFSFOLaden", &V::FSFOLaden},
      {"frxedtFSFOIdle", &V::FSFOIdle},       {"frxedtFSFOWork", &V::FSFOWork},
      {"frxedtFSDOSea", &V::FSDOSea},         {"frxedtFSDOIdle", &V::FSDOIdle},
      {"frxedtFSDOWork", &V::FSDOWork},       {"frxedtECFOBallast", &V::ECFOBallast},
      {"frxedtECFOLaden", &V::ECFOLaden},     {"frxedtECFOIdle", &V::ECFOIdle},
      {"frxedtECFOWork", &V::ECFOWork},       {"frxedtECDOSea", &V::ECDOSea},
      {"frxedtECDOIdle", &V::ECDOIdle},       {"frxedtECDOWork", &V::ECDOWork},
      {"frxedtFSLSFOBallast", &V::FSLSFOBallast}, {"frxedtFSLSFOLaden", &V::FSLSFOLaden},
      {"frxedtFSLSFOIdle", &V::FSLSFOIdle},   {"frxedtFSLSFOWork", &V::FSLSFOWork},
      {"frxedtFSLSDOSea", &V::FSLSDOSea},     {"frxedtFSLSDOIdle", &V::FSLSDOIdle},
      {"frxedtFSLSDOWork", &V::FSLSDOWork},   {"frxedtECLSFOBallast", &V::ECLSFOBallast},
      {"frxedtECLSFOLaden", &V::ECLSFOLaden}, {"frxedtECLSFOIdle", &V::ECLSFOIdle},
      {"frxedtECLSFOWork", &V::ECLSFOWork},   {"frxedtECLSDOSea", &V::ECLSDOSea},
      {"frxedtECLSDOIdle", &V::ECLSDOIdle},   {"frxedtECLSDOWork", &V::ECLSDOWork},
  };
  for (const auto& [name, field] : quantities) {
    values.insert(QLatin1String(name), VesselReportQuantity(AVessel.*field));
  }
  // A year of 0 is a year nobody typed.
  values.insert(QStringLiteral("frxedtBuilt"),
                AVessel.Built == 0 ? QString() : tmFormatFloat(QStringLiteral("##0"), AVessel.Built));
  // Set for every vessel, then cleared below together with the figure it explains when the expense
  // is hidden.
  values.insert(QStringLiteral("frxedtCEVDesc"), QStringLiteral("(for 30 days.)"));
  // A true flag hides the expense. The labels still print, because the page draws its lines
  // whatever the values are; only the texts become empty. This has to stay behind the inserts,
  // which would otherwise put the figures back.
  if (AVessel.DailyHireCheck) {
    for (const char* hidden : {"frxedtDailyHire", "frxedtILOHC", "frxedtCEV", "frxedtCEVDesc"}) {
      values[QLatin1String(hidden)].clear();
    }
  }
  return values;
}
