#pragma once

// The service module: one of each model service and model, bound to one another,
// to the library's port table, ECA polygons and vessel list, to the session and
// communication components, and to the workbook storages (database and XML files,
// backups). It installs the route object of the distance client as the sheets'
// route object and gives the sheet service the route geometry. The progress window
// joins through SetProgress.

#include "model/service/tmDBService.h"
#include "model/service/tmHistoryService.h"
#include "model/service/tmPortService.h"
#include "model/service/tmSessionService.h"
#include "model/service/tmSheetService.h"
#include "model/service/tmVesselService.h"
#include "model/service/tmWorkBookService.h"
#include "model/tmPortModel.h"
#include "model/tmVesselModel.h"
#include "model/tools/tmAnalysisCalculation.h"
#include "model/tools/tmBunkerSimulatorCalculation.h"
#include "model/tools/tmCBaseSimulatorCalculation.h"
#include "model/tools/tmCalculatorService.h"
#include "model/tools/tmFreightSimulatorCalculation.h"
#include "model/tools/tmInteractionSimulatorCalculation.h"
#include "online/geo/tmGlobeRouteGeometry.h"
#include "shell/core/tmOpenWorkBookModel.h"
#include "shell/core/tmOpenWorkBookService.h"
#include "shell/core/tmOpenWorkbookViewModel.h"
#include "storage/tmDBStorage.h"
#include "storage/xml/tmXMLDBManagement.h"

#include <QObject>
#include <QString>

class TtmDMLibrary;
class TtmDMNetwork;
class TtmDMSession;
class TtmOptionForm;
class TtmProgress;
struct TtmrDMWorkbookLinks;

class TtmDMService : public QObject {
 public:
  TtmDMService(TtmDMNetwork& ANetwork, TtmDMSession& ASession, TtmDMLibrary& ALibrary,
               TtmOptionForm& AOptionForm, QObject* AOwner = nullptr);
  ~TtmDMService() override;

  bool Initialize() { return true; }
  // The progress window that the progress service forwards to (not owned).
  void SetProgress(TtmProgress* AProgress) { ProgressService.SetProgress(AProgress); }
  // The application-wide parts every workbook data module is linked to: this
  // module's services and models, the progress window, the options and system
  // model of the options dialog, the library's vessel list and the session.
  void GetWorkbookLinks(TtmrDMWorkbookLinks& ALinks) const;

  // "TMDRootDir" of the library's registry component (written empty when missing);
  // ADir stays as it is when the component cannot be opened.
  void GetRootDir(QString& ADir);
  void SetRootDir(const QString& ADir);
  // The default workbook folder when it exists or can be made, else the desktop.
  void GetDefaultDataDir(QString& ADir);

  TtmProgressService ProgressService;
  TtmVesselModel VesselModel;
  TtmPortService PortService;
  TtmPortModel PortModel;
  TtmCommunicationService CommunicationService;
  TtmSessionService SessionService;
  TtmSheetService SheetService;
  TtmVesselService VesselService;
  TtmWorkBookService WorkBookService;
  TtmLayTimeService LayTimeService;
  TtmLinerTermService LinerTermService;
  TtmLoadableQuantityService LoadableQuantityService;
  TtmBunkerSimulatorService BunkerSimulatorService;
  TtmFreightSimulatorService FreightSimulatorService;
  TtmOtherExpenseService OtherExpenseService;
  TtmPortChargeService PortChargeService;
  TtmCBaseSimulatorService CBaseSimulatorService;
  TtmAnalysisService AnalysisService;
  TtmInteractionSimulatorService InteractionSimulatorService;
  TtmDBService DBService;
  TtmOpenWorkBookService OpenWorkBookService;
  TtmOpenWorkBookModel OpenWorkBookModel;
  TtmOpenWorkbookViewModel OpenWorkbookViewModel;
  TtmHistoryService HistoryService;

 private:
  TtmDMLibrary& FLibrary;
  TtmDMSession& FSession;
  TtmOptionForm& FOptionForm;
  TtmSQLDBStorage FSQLDB;
  TtmXMLDBManagement FXMLDB;
  TtmFileStorage FFileStorage;
  TtmGlobeRouteGeometry FGeometry;
};
