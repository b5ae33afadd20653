#pragma once

// What the workbook, sheet, vessel and port models need of the parts around them: the
// services that calculate, load, save and look up, the option model, the history
// model, the calculator and simulator models fed by the sheet model, and the route
// functions of a sheet's distance object. The parts implement these; the data modules
// wire them; tests give fakes.

#include <QString>
#include <QStringList>

#include <functional>

struct TtmrSheetData;
struct TtmrWorkBookData;
struct TtmrHistoryData;
struct TtmrStatusOptionData;
struct TtmrVesselSectionData;
struct TtmrLoadableQuantityData;
struct TtmrCargoItemData;
struct TtmrPortItemData;
struct TtmrOtherExpenseData;
struct TtmrPortItem;
struct TtmrCanal;
struct TtmrECA;
struct TmvVesselData;
struct _PTD_PORT;

// The user's options as the models read them, afresh at every call.
class ItmOptionModel {
 public:
  virtual ~ItmOptionModel() = default;
  // A copy of the status options; a zero-filled record when none are loaded.
  virtual TtmrStatusOptionData GetStatusOptionData() const = 0;
};

// The sheet service: calculation of a sheet by data version, distance operations and
// the built-in sample sheet. Each works on the given sheet in place; False when
// nothing useful was done.
class ItmSheetService {
 public:
  virtual ~ItmSheetService() = default;
  virtual bool CalculateData(TtmrSheetData& AData, int AVersion) = 0;
  // Leg distances recalculated against the ECA polygons of the sheet's ECA choice.
  virtual bool CalculateDistance(TtmrSheetData& AData, int AVersion) = 0;
  // Distances of the port rotation from the online distance service.
  virtual bool CommunicateDistance(TtmrSheetData& AData, bool AIsDoverTSS) = 0;
  // Imports a route file written by the standalone distance program.
  virtual bool FromDistance(TtmrSheetData& AData, const QString& ARDMLPath) = 0;
  // Hands the route to the standalone distance program.
  virtual bool ToDistance(TtmrSheetData& AData) = 0;
  // Replaces the sheet's content by the sample estimate (the sheet keeps its UID).
  virtual bool TestData(TtmrSheetData& AData) = 0;
};

// The workbook service: load, save and calculation of whole workbooks.
class ItmWorkBookService {
 public:
  virtual ~ItmWorkBookService() = default;
  virtual bool LoadData(TtmrWorkBookData& AData, const QString& AFilePath) = 0;
  // May change the workbook (a save appends its save-history entry).
  virtual bool SaveData(const QString& ASaveFilePath, const QString& ALoadFilePath,
                        TtmrWorkBookData& AData) = 0;
  // Every sheet and the workbook result, by the workbook's data version.
  virtual bool CalculateData(TtmrWorkBookData& AData) = 0;
  virtual bool ApplyEUDirectiveECAOption(TtmrWorkBookData& AData, bool AIsEUDirectiveECA) = 0;
};

// The cargo history of a workbook window, saved after the workbook.
class ItmHistoryModel {
 public:
  virtual ~ItmHistoryModel() = default;
  // A copy of the history record without its lists.
  virtual TtmrHistoryData Data() const = 0;
  // Copies the record over the model's, keeping the model's lists.
  virtual void SetData(const TtmrHistoryData& AData) = 0;
  virtual bool SaveData(const QString& AFilePath) = 0;
};

// A calculator or simulator model as the sheet model feeds it: SetApplyData hands it
// the part of the sheet it works on (it keeps a copy); through the model event it
// hands its result back, with AIsApply telling whether to take it over.
template <typename TRecord>
class ItmToolModel {
 public:
  using TEvent = std::function<bool(const TRecord* AData, bool AIsApply)>;
  virtual ~ItmToolModel() = default;
  // False, and nothing stored, for an empty event.
  virtual bool SetModelEvent(const TEvent& AEvent) = 0;
  virtual bool SetApplyData(const TRecord* AData, int AVersion) = 0;
};

using ItmLoadableQuantityModel = ItmToolModel<TtmrLoadableQuantityData>;
using ItmLinerTermModel = ItmToolModel<TtmrCargoItemData>;
// The laytime and the port-charge calculators.
using ItmPortItemToolModel = ItmToolModel<TtmrPortItemData>;
using ItmOtherExpenseModel = ItmToolModel<TtmrOtherExpenseData>;
// The estimation analysis and the four simulators work on a whole sheet.
using ItmSheetToolModel = ItmToolModel<TtmrSheetData>;

// The route functions of a full distance object (the plain object of the records
// keeps only the route text and type and offers none of them).
class ItmDistanceRoute {
 public:
  virtual ~ItmDistanceRoute() = default;
  // The canals that any leg of the route passes; all False without a valid route.
  virtual TtmrCanal GetPassCanal() const = 0;
  // Rebuilds the route with the routing points of the selected canals.
  virtual bool InsertCanal(const TtmrCanal& AInsertCanal) = 0;
  // The port names along the route, canal routing points as the flags say.
  virtual QStringList GetRoutePortList(const TtmrCanal& AOptions) = 0;
};

// The vessel service: sheet data from a record of the shared vessel list.
class ItmVesselService {
 public:
  virtual ~ItmVesselService() = default;
  virtual TtmrVesselSectionData VesselSectionFromVessel(const TmvVesselData& AVessel) = 0;
  virtual bool ConvertLoadableQuantityFromVessel(TtmrLoadableQuantityData& AData,
                                                 const TmvVesselData& AVessel) = 0;
  // The figure, or 0 when AIsHide is set.
  virtual double GetCEVFromVessel(const TmvVesselData& AVessel, bool AIsHide) = 0;
  virtual double GetDailyHireFromVessel(const TmvVesselData& AVessel, bool AIsHide) = 0;
  virtual double GetILOHCFromVessel(const TmvVesselData& AVessel, bool AIsHide) = 0;
};

// The port service: the port table and the ECA polygons.
class ItmPortService {
 public:
  virtual ~ItmPortService() = default;
  virtual TtmrPortItem PortItemFromPort(const _PTD_PORT& APort) = 0;
  virtual _PTD_PORT GetPort(const QString& APortName) = 0;
  virtual _PTD_PORT GetPort(const TtmrPortItem& APortItem) = 0;
  virtual QString GetDisplayPortName(const TtmrPortItem& APortItem, bool AIsShowTimeZone,
                                     bool AIsShowFullCountryName) = 0;
  virtual bool IsPortInECA(const TtmrPortItem& APortItem, const TtmrECA& AECA) = 0;
  virtual bool IsCanal(const QString& APortName) = 0;
  virtual bool IsCoordinate(const QString& APortName) = 0;
};
