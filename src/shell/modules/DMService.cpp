/*
 * Connects the model services and models to each other and to the network, session, library and
 * option objects. All links are plain pointers made in the constructor, so those objects have to
 * outlive this one. One DBService serves the workbook, open-workbook and history services, and it
 * reaches the storages held here. Workbook modules get the same shared instances through
 * GetWorkbookLinks.
 */
#include "shell/modules/DMService.h"

#include "common/system/tmFileUtils.h"
#include "model/tmDistanceObject.h"
#include "online/route/tmDistance.h"
#include "shell/dialogs/tmOptionForm.h"
#include "shell/modules/DMLibrary.h"
#include "shell/modules/DMNetwork.h"
#include "shell/modules/DMSession.h"
#include "storage/option/tmOptionModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <QDir>

// Only addresses are handed over here, so a service may be linked before its own links are
// complete.
TtmDMService::TtmDMService(TtmDMNetwork& ANetwork, TtmDMSession& ASession, TtmDMLibrary& ALibrary,
                           TtmOptionForm& AOptionForm, QObject* AOwner)
    : QObject(AOwner), FLibrary(ALibrary), FSession(ASession), FOptionForm(AOptionForm) {
  // Bound at design time.
  VesselModel.SetService(&VesselService);
  PortModel.SetService(&PortService);
  SheetService.SetCommunication(&CommunicationService);
  SheetService.SetSession(&SessionService);
  SheetService.SetProgress(&ProgressService);
  SheetService.SetPort(&PortService);
  SheetService.SetGeometry(&FGeometry);
  WorkBookService.SetDB(&DBService);
  DBService.SetSession(&SessionService);
  DBService.SetVessel(&VesselService);
  DBService.SetPort(&PortService);
  DBService.SetSQLDB(&FSQLDB);
  DBService.SetXMLDB(&FXMLDB);
  DBService.SetFileManagement(&FFileStorage);
  OpenWorkBookService.SetDB(&DBService);
  OpenWorkBookService.SetProgress(&ProgressService);
  OpenWorkBookModel.SetService(&OpenWorkBookService);
  OpenWorkbookViewModel.SetOpenWorkbookModel(&OpenWorkBookModel);
  OpenWorkbookViewModel.SetSystemModel(AOptionForm.OptionModel()->System());
  HistoryService.SetDB(&DBService);

  // Bound in code.
  PortService.SetPGN(&ALibrary.PGN());
  PortService.SetPTD(&ALibrary.PTD());
  PortModel.SetOption(AOptionForm.OptionModel());
  VesselModel.SetOption(AOptionForm.OptionModel());
  CommunicationService.SetCommunication(&ANetwork.Communication());
  SessionService.SetSession(&ASession.Session());
  VesselService.SetVLS(&ALibrary.VLS());

  // The sheets' route objects are the distance client's.
  TtmDistanceObject::SetFactory(TtmDistance::Factory());
}

// The factory is static, shared by the whole program, so destroying one instance clears it for any
// other: keep only one alive at a time.
TtmDMService::~TtmDMService() { TtmDistanceObject::SetFactory({}); }

// Fills ALinks with borrowed pointers; the receiver must neither delete them nor use them after
// this module is gone.
void TtmDMService::GetWorkbookLinks(TtmrDMWorkbookLinks& ALinks) const {
  // The services are held as members; the workbook modules use them through
  // non-const pointers while this module lives.
  auto& self = const_cast<TtmDMService&>(*this);
  ALinks.WorkBookService = &self.WorkBookService;
  ALinks.SheetService = &self.SheetService;
  ALinks.HistoryService = &self.HistoryService;
  ALinks.LoadableQuantityService = &self.LoadableQuantityService;
  ALinks.LinerTermService = &self.LinerTermService;
  ALinks.LayTimeService = &self.LayTimeService;
  ALinks.PortChargeService = &self.PortChargeService;
  ALinks.OtherExpenseService = &self.OtherExpenseService;
  ALinks.AnalysisService = &self.AnalysisService;
  ALinks.BunkerSimulatorService = &self.BunkerSimulatorService;
  ALinks.FreightSimulatorService = &self.FreightSimulatorService;
  ALinks.CBaseSimulatorService = &self.CBaseSimulatorService;
  ALinks.InteractionSimulatorService = &self.InteractionSimulatorService;
  ALinks.VesselModel = &self.VesselModel;
  ALinks.PortModel = &self.PortModel;
  // The window is read at the moment of the call. One given to SetProgress afterwards does not
  // reach links that were already filled, so set it first.
  ALinks.Progress = ProgressService.Progress();
  ALinks.OptionModel = FOptionForm.OptionModel();
  ALinks.SystemModel = FOptionForm.OptionModel()->System();
  ALinks.VLS = &FLibrary.VLS();
  ALinks.Session = &FSession.Session();
}

// A missing entry is not a failure: ADir is then set to empty, whereas a component that does not
// open leaves the caller's value in place.
void TtmDMService::GetRootDir(QString& ADir) {
  TtmRegistry& registry = FLibrary.Registry();
  if (!registry.Open()) return;
  ADir = registry.EnsureString(QStringLiteral("TMDRootDir"), QString());
  registry.Close();
}

// When the component does not open, the folder is not stored and the caller is not told.
void TtmDMService::SetRootDir(const QString& ADir) {
  TtmRegistry& registry = FLibrary.Registry();
  if (!registry.Open()) return;
  registry.SaveString(QStringLiteral("TMDRootDir"), ADir);
  registry.Close();
}

void TtmDMService::GetDefaultDataDir(QString& ADir) {
  const QString folder = TtmFileUtils::GetTallymarDefaultDataDir();
  // mkpath also returns True for a folder that already exists and makes missing parents, so one
  // call covers both cases. Unlike GetRootDir, this assigns ADir on every path.
  ADir = QDir().mkpath(folder) ? folder : TtmFileUtils::GetDesktopDir();
}
