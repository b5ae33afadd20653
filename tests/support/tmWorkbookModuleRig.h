#pragma once

// A new workbook's per-workbook data module on the real models and services,
// wired as the shell wires them: the database, workbook, sheet and history
// services over a real workbook storage in the test's home, a signed-in
// session, the ten tool models' services, the vessel and port models, the
// options (one sheet, figures at two decimals) and an empty shared vessel
// list. Header only, for the tests above the view models.

#include "common/runtime/tmError.h"
#include "common/types/mvTypesForGEO.h"
#include "model/service/tmDBService.h"
#include "model/service/tmHistoryService.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/service/tmPortService.h"
#include "model/service/tmSessionService.h"
#include "model/service/tmSheetService.h"
#include "model/service/tmVesselService.h"
#include "model/service/tmWorkBookService.h"
#include "model/tmPortModel.h"
#include "model/tmVesselModel.h"
#include "storage/option/tmOptionModel.h"
#include "storage/tmDBStorage.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include "tmToolSet.h"

#include <memory>

namespace tmtest {

class RigSession : public ItmSession {
 public:
  bool IsSignOn() const override { return true; }
  TtmrSession SessionData() const override { return {QStringLiteral("captain"), {}, {}}; }
};

class RigVesselList : public ItmVLS {
 public:
  TmvVesselData GetVessel(int, bool) override { return {}; }
};

struct WorkbookModuleRig {
  WorkbookModuleRig() {
    Session.SetSession(&Captain);
    DB.SetSQLDB(&Storage);
    DB.SetFileManagement(&Backups);
    DB.SetSession(&Session);
    DB.SetPort(&PortService);
    DB.SetVessel(&VesselService);
    WorkbookService.SetDB(&DB);
    HistoryService.SetDB(&DB);
    TtmrOption option = Options.Data();
    option.GeneralOption.DefaultSheetCount = 1;
    option.GeneralOption.DefaultDecimalPlace = 2;
    Options.SetData(option);
    Links.WorkBookService = &WorkbookService;
    Links.SheetService = &SheetService;
    Links.HistoryService = &HistoryService;
    Links.LoadableQuantityService = &Tools.LoadableQuantityService;
    Links.LinerTermService = &Tools.LinerTermService;
    Links.LayTimeService = &Tools.LayTimeService;
    Links.PortChargeService = &Tools.PortChargeService;
    Links.OtherExpenseService = &Tools.OtherExpenseService;
    Links.AnalysisService = &Tools.AnalysisService;
    Links.BunkerSimulatorService = &Tools.BunkerSimulatorService;
    Links.FreightSimulatorService = &Tools.FreightSimulatorService;
    Links.CBaseSimulatorService = &Tools.CBaseSimulatorService;
    Links.InteractionSimulatorService = &Tools.InteractionSimulatorService;
    Links.VesselModel = &Vessels;
    Links.PortModel = &Ports;
    Links.OptionModel = &Options;
    Links.VLS = &List;
    Links.Session = &Captain;
  }
  WorkbookModuleRig(const WorkbookModuleRig&) = delete;
  WorkbookModuleRig& operator=(const WorkbookModuleRig&) = delete;

  // A new workbook's module; none (the reason in the error record) when it
  // cannot be made.
  std::unique_ptr<TtmDMWorkbook> CreateNew() {
    std::unique_ptr<TtmDMWorkbook> module;
    if (!TtmDMWorkbook::CreateNew(module, Links)) return nullptr;
    return module;
  }

  RigSession Captain;
  TtmSessionService Session;
  TtmPortService PortService;
  TtmVesselService VesselService;
  TtmSQLDBStorage Storage;
  TtmFileStorage Backups;
  TtmDBService DB;
  TtmWorkBookService WorkbookService;
  TtmSheetService SheetService;
  TtmHistoryService HistoryService;
  ToolSet Tools;
  TtmVesselModel Vessels;
  TtmPortModel Ports;
  TtmOptionModel Options;
  RigVesselList List;
  TtmrDMWorkbookLinks Links;
};

}  // namespace tmtest
