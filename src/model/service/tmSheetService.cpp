/*
 * Carries a sheet to the calculation, the online distance service and the standalone distance
 * program, and brings the results back into the same sheet. The sheet's route object is the shared
 * state: the communication step fills its legs, and its exchange side then takes them over as the
 * route. Calculations are chosen by mapping the workbook's data version to a service version.
 * Collaborators are plain pointers that are checked before use, and failures come back as False.
 */
#include "model/service/tmSheetService.h"

#include "common/runtime/tmError.h"

#include "model/calc/tmSheetCalculation.h"
#include "model/calc/tmTestSheetOriginData.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/service/tmPortService.h"
#include "model/service/tmSessionService.h"
#include "model/tmDataUtility.h"

namespace {

// Serves both to recognise a coordinate port name and to write one, so the two sides stay in step.
const QString kCoordinatePrefix = QStringLiteral("DEC:");
const QString kNoLogin = QStringLiteral("Error: No Login");

// Null both when the sheet has no route object and when it holds a plain one without the exchange
// side, so each caller has to test the result.
ItmDistanceExchange* ExchangeOf(const TtmrSheetData& AData) {
  return dynamic_cast<ItmDistanceExchange*>(AData.PortSectionData.Distance.get());
}

}  // namespace

// ---------------------------------------------------------------------------------
// TtmCommunicationService

bool TtmCommunicationService::CommunicateDistance(const TtmrCommunicateDistance& AData) {
  if (FCommunication == nullptr) return false;
  const bool isRhumbLine =
      AData.Navigation.NavigationType == TtmeNavigationType::tmeNtRhumbLine;
  try {
    return FCommunication->CommunicateDistance(AData.Distance, AData.PortList, AData.RouteType,
                                               AData.IsDoverTSS, AData.PassCanal, isRhumbLine,
                                               AData.Navigation.Point);
  } catch (...) {
    // A network failure is an unsuccessful reply here; the caller goes on.
    return false;
  }
}

QString TtmCommunicationService::GetSSOID() {
  if (FCommunication == nullptr) return QString();
  // An exception ends as an empty id, which ToDistance handles in the same way as a missing
  // sign-in.
  try {
    return FCommunication->GetSSOID();
  } catch (...) {
    return QString();
  }
}

// ---------------------------------------------------------------------------------
// TtmProgressService

int TtmProgressService::Percentage() const {
  return FProgress != nullptr ? FProgress->GetProgress() : 0;
}

void TtmProgressService::SetPercentage(int AValue) {
  // Out-of-range values are dropped, not clamped: 101 leaves the display where it was, while 0 and
  // 100 both pass.
  if (FProgress == nullptr || AValue < 0 || AValue > 100) return;
  FProgress->SetProgress(AValue);
}

bool TtmProgressService::IncreaseProgress() {
  if (FProgress == nullptr) return false;
  FProgress->IncreaseProgress();
  return true;
}

// ---------------------------------------------------------------------------------
// TtmCommunicationConversion

QString TtmCommunicationConversion::CoordinateText(double ALatitude, double ALongitude) {
  // QString::number always writes the C locale's "." separator.
  return kCoordinatePrefix + QString::number(ALatitude, 'g', 15) + QLatin1Char(' ') +
         QString::number(ALongitude, 'g', 15);
}

// Ports are appended to the request's list without clearing it, so the caller passes a fresh
// request.
bool TtmCommunicationConversion::ConvertSheetToCommunicateDistance(
    TtmrCommunicateDistance& AData, const TtmrSheetData* ASheet) {
  if (ASheet == nullptr) return true;
  AData.RouteType = ASheet->RouteType;
  AData.Navigation = ASheet->NavigationData;
  const TtmrPortSectionData& section = ASheet->PortSectionData;
  // The request only borrows the route object; the sheet must outlive it, and legs filled through
  // the request land directly in the sheet.
  AData.Distance = section.Distance.get();
  AData.PassCanal = section.Option.PassCanal;
  for (const TtmrPortItemData& item : section.List) {
    const QString& name = item.Port.Name;
    if (name.isEmpty()) continue;
    if (name.contains(kCoordinatePrefix)) {
      // The text is rebuilt from the stored numbers and the typed name is discarded: latitude 35.5
      // and longitude 139.75 go out as "DEC:35.5 139.75".
      AData.PortList.append(CoordinateText(item.Port.Latitude, item.Port.Longitude));
    } else {
      AData.PortList.append(name);
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------
// TtmSheetCalculation

bool TtmSheetCalculation::CalculateData(TtmrSheetData* AData, TtmeServiceVersionType AVersion) {
  switch (AVersion) {
    case TtmeServiceVersionType::tmeSvtVersion_V3000:
      return TtmSheetCalculation_V3000::CalculateData(AData);
    case TtmeServiceVersionType::tmeSvtVersion_V3100:
      return TtmSheetCalculation_V3100::CalculateData(AData);
    case TtmeServiceVersionType::tmeSvtVersion_V3151:
      return TtmSheetCalculation_V3151::CalculateData(AData);
    // A version without its own calculation class is refused, and the sheet stays as it was.
    default: return false;
  }
}

bool TtmSheetCalculation::CalculateDistance(TtmrSheetData* AData,
                                            const TtmECAPolygonList* AECAList,
                                            const TtmRouteGeometry* AGeometry,
                                            TtmeServiceVersionType AVersion) {
  switch (AVersion) {
    case TtmeServiceVersionType::tmeSvtVersion_V3000:
      return TtmSheetCalculation_V3000::CalculateDistance(AData, AECAList, AGeometry);
    case TtmeServiceVersionType::tmeSvtVersion_V3100:
      return TtmSheetCalculation_V3100::CalculateDistance(AData, AECAList, AGeometry);
    case TtmeServiceVersionType::tmeSvtVersion_V3151:
      return TtmSheetCalculation_V3151::CalculateDistance(AData, AECAList, AGeometry);
    default: return false;
  }
}

// ---------------------------------------------------------------------------------
// TtmSheetService

void TtmSheetService::SetPercentage(int AValue) {
  if (FProgress != nullptr) FProgress->SetPercentage(AValue);
}

bool TtmSheetService::CalculateData(TtmrSheetData& AData, int AVersion) {
  return TtmSheetCalculation::CalculateData(&AData, tmVersionMap::GetServiceVersionType(AVersion));
}

bool TtmSheetService::CalculateDistance(TtmrSheetData& AData, int AVersion) {
  TtmDistanceObject* distance = AData.PortSectionData.Distance.get();
  if (distance == nullptr || FPort == nullptr) return false;
  const TtmeServiceVersionType version = tmVersionMap::GetServiceVersionType(AVersion);
  // The polygon list is refilled at every call to its owner, so it is used within this calculation
  // and not kept. It may be null when no polygons are set.
  const TtmECAPolygonList* ecaList = FPort->GetECAList(AData.ECA);
  if (distance->GetDistanceType() == TtmeDistanceType::tmeDtDefaultDistance) {
    // A route not yet read into legs is read now.
    ItmDistanceExchange* exchange = ExchangeOf(AData);
    // The calculation works on legs, so a route that cannot be read into them stops here.
    if (exchange == nullptr || !exchange->ChangeDistance()) return false;
  }
  return TtmSheetCalculation::CalculateDistance(&AData, ecaList, FGeometry, version);
}

bool TtmSheetService::CommunicateDistance(TtmrSheetData& AData, bool AIsDoverTSS) {
  // Checked before the first progress step, so a refused request leaves the progress display
  // alone.
  if (!AData.PortSectionData.Distance || FCommunication == nullptr || FSession == nullptr ||
      !FSession->IsSignOn()) {
    return false;
  }
  TtmrCommunicateDistance request;
  request.IsDoverTSS = AIsDoverTSS;

  SetPercentage(0);
  const bool isConverted =
      TtmCommunicationConversion::ConvertSheetToCommunicateDistance(request, &AData);
  SetPercentage(33);
  // The result is kept instead of returning at once, so that the route object is still updated and
  // progress still reaches 100 after a failure.
  const bool isReceived = FCommunication->CommunicateDistance(request);
  SetPercentage(67);
  // The route object keeps the legs it now holds as its route, even after a failed
  // reply.
  ItmDistanceExchange* exchange = ExchangeOf(AData);
  const bool isTaken = exchange != nullptr && exchange->CommunicateDistance();
  SetPercentage(100);
  // All three steps must succeed: a good reply still gives False when the route object has no
  // exchange side to take it.
  return isConverted && isReceived && isTaken;
}

bool TtmSheetService::FromDistance(TtmrSheetData& AData, const QString& AFilePath) {
  ItmDistanceExchange* exchange = ExchangeOf(AData);
  return exchange != nullptr && exchange->ImportDistance(AFilePath);
}

bool TtmSheetService::ToDistance(TtmrSheetData& AData) {
  // The hand-over needs the signed-in session's id: without it the user is told
  // why nothing was handed over, rather than nothing at all.
  const auto fail = [](const QString& AText) {
    // Records the reason at information level and returns False, so each refusal below is a single
    // return statement.
    GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElInfo, AText);
    return false;
  };
  ItmDistanceExchange* exchange = ExchangeOf(AData);
  if (exchange == nullptr) return fail(QStringLiteral("The route of this sheet cannot be handed to Mavrel Distance."));
  const QString id = FCommunication != nullptr ? FCommunication->GetSSOID() : QString();
  // A missing sign-in can arrive as an empty id or as the "Error: No Login" text. Both are stopped
  // here, because the export itself refuses only an empty id and would take that text for a real
  // one.
  if (id.isEmpty() || id == kNoLogin)
    return fail(QStringLiteral("Please sign in first: Mavrel Distance takes the route of a signed-in user."));
  return exchange->ExportDistance(id);
}

bool TtmSheetService::TestData(TtmrSheetData& AData) {
  // Clearing has to come first; in the other order it would wipe the sample just filled in.
  TtmSheetDataUtility::ClearData(AData);
  TtmTestSheetOriginData::Case1(&AData);
  return true;
}
