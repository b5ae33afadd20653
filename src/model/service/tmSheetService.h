#pragma once

// The sheet service: the sheet model's one gateway to everything outside the record
// tree. It calculates a sheet by its data version, recalculates the port distances
// against the ECA polygons, asks the online distance service for the distances of the
// port rotation, exchanges routes with the standalone distance program and fills a
// sheet with the built-in sample. Every operation answers False when it did nothing
// useful; none shows a message.

#include "model/tmModelDataType.h"
#include "model/tmModelInterfaces.h"
#include "model/tmVersionMap.h"

#include <QString>

class ItmCommunication;
class TtmECAPolygonList;
class TtmPortService;
class TtmProgress;
class TtmRouteGeometry;
class TtmSessionService;

// A thin wrapper of the distance client's communication component.
class TtmCommunicationService {
 public:
  ItmCommunication* Communication() const { return FCommunication; }
  void SetCommunication(ItmCommunication* ACommunication) { FCommunication = ACommunication; }

  // Sends the request; the rhumb-line flag is set exactly for rhumb-line navigation and
  // the navigation's Point is the veer interval. False without a communication
  // component or when it fails.
  bool CommunicateDistance(const TtmrCommunicateDistance& AData);
  // The single-sign-on id; empty without a communication component.
  QString GetSSOID();

 private:
  ItmCommunication* FCommunication = nullptr;
};

// Forwards percentages to the progress window.
class TtmProgressService {
 public:
  TtmProgress* Progress() const { return FProgress; }
  void SetProgress(TtmProgress* AProgress) { FProgress = AProgress; }

  // 0 without a sink.
  int Percentage() const;
  // Values outside 0 to 100, and writes without a sink, are ignored.
  void SetPercentage(int AValue);
  bool IncreaseProgress();

 private:
  TtmProgress* FProgress = nullptr;
};

// A sheet as a distance request.
class TtmCommunicationConversion {
 public:
  // Route choice, navigation, the port section's route object and canal flags, and the
  // routing points in rotation order: items without a port name are left out, a
  // position typed as coordinates goes as "DEC:" with the item's latitude and
  // longitude. Without a sheet the request is left as it is.
  static bool ConvertSheetToCommunicateDistance(TtmrCommunicateDistance& AData,
                                                const TtmrSheetData* ASheet);
  // "DEC:" followed by latitude, a blank and longitude, up to 15 significant digits with
  // "." as the decimal separator whatever the user's regional settings.
  static QString CoordinateText(double ALatitude, double ALongitude);
};

// The sheet calculation class of a calculation version.
class TtmSheetCalculation {
 public:
  static bool CalculateData(TtmrSheetData* AData, TtmeServiceVersionType AVersion);
  static bool CalculateDistance(TtmrSheetData* AData, const TtmECAPolygonList* AECAList,
                                const TtmRouteGeometry* AGeometry,
                                TtmeServiceVersionType AVersion);
};

class TtmSheetService : public ItmSheetService {
 public:
  TtmCommunicationService* Communication() const { return FCommunication; }
  void SetCommunication(TtmCommunicationService* AService) { FCommunication = AService; }
  TtmSessionService* Session() const { return FSession; }
  void SetSession(TtmSessionService* AService) { FSession = AService; }
  TtmProgressService* Progress() const { return FProgress; }
  void SetProgress(TtmProgressService* AService) { FProgress = AService; }
  TtmPortService* Port() const { return FPort; }
  void SetPort(TtmPortService* AService) { FPort = AService; }
  // The route lengths of the distance client, for the distance recalculation.
  const TtmRouteGeometry* Geometry() const { return FGeometry; }
  void SetGeometry(const TtmRouteGeometry* AGeometry) { FGeometry = AGeometry; }

  // The whole sheet by the calculation version of the workbook's data version.
  bool CalculateData(TtmrSheetData& AData, int AVersion) override;
  // The leg distances of the rotation against the ECA polygons of the sheet's choice.
  bool CalculateDistance(TtmrSheetData& AData, int AVersion) override;
  // The distances of the rotation from the online distance service, for a signed-on
  // user only. Progress goes 0, 33, 67, 100 whatever each step answers.
  bool CommunicateDistance(TtmrSheetData& AData, bool AIsDoverTSS) override;
  // Takes a route written by the standalone distance program.
  bool FromDistance(TtmrSheetData& AData, const QString& AFilePath) override;
  // Hands the route to the standalone distance program.
  bool ToDistance(TtmrSheetData& AData) override;
  // Replaces the sheet by the sample sheet; the sheet keeps its UID and create log.
  bool TestData(TtmrSheetData& AData) override;

 private:
  void SetPercentage(int AValue);

  TtmCommunicationService* FCommunication = nullptr;
  TtmSessionService* FSession = nullptr;
  TtmProgressService* FProgress = nullptr;
  TtmPortService* FPort = nullptr;
  const TtmRouteGeometry* FGeometry = nullptr;
};
