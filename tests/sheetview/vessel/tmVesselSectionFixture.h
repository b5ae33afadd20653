/*
 * Builds a workbook module with everything it depends on and hands tests its sheet view model.
 * SetUp wires from the bottom up: the database service gets its storages and session, the services
 * and models get the database, and links passes pointers to all of them to CreateNew. Those
 * pointers refer to members of the fixture, so the module must go before the members do. Tests
 * choose a vessel by its ID in the fake list, and can switch the sheet calculation to failure at
 * any point after SetUp.
 */
#pragma once

// The vessel section over a real per-workbook data module (real models and
// services, a workbook database in a fresh home) with a fake shared vessel list
// and a sheet service whose calculation can be made to fail.

#include "common/runtime/tmError.h"
#include "model/service/tmDBService.h"
#include "sheetview/tmSectionGrid.h"
#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmGridDelegate.h"
#include "model/service/tmHistoryService.h"
#include "model/service/tmPortService.h"
#include "model/service/tmSessionService.h"
#include "model/service/tmSheetService.h"
#include "model/service/tmVesselService.h"
#include "model/service/tmWorkBookService.h"
#include "model/tmPortModel.h"
#include "model/tmSheetModel.h"
#include "model/tmVesselModel.h"
#include "storage/option/tmOptionModel.h"
#include "storage/tmDBStorage.h"
#include "ui/tmViewMessage.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include "../tmSheetSliceFixture.h"
#include "tmTestSupport.h"
#include "tmToolSet.h"
#include "tmVesselListFake.h"

#include <gtest/gtest.h>

#include <memory>

namespace tmsheetviewtest {

// The flag is tested first, so a forced failure returns false without entering the real
// calculation and leaves AData as it was. With the flag off, the result is that of the base class.
class FailableSheetService : public TtmSheetService {
 public:
  bool FailCalculation = false;
  bool CalculateData(TtmrSheetData& AData, int AVersion) override {
    return !FailCalculation && TtmSheetService::CalculateData(AData, AVersion);
  }
};

class VesselSectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The error object is global; clearing it keeps a message from an earlier test out of the
    // failure text printed for CreateNew.
    GlobalError.Clear();
    session.SetSession(&captain);
    db.SetSQLDB(&storage);
    db.SetXMLDB(&summaries);
    db.SetFileManagement(&backups);
    db.SetSession(&session);
    db.SetPort(&portService);
    db.SetVessel(&vesselService);
    workbookService.SetDB(&db);
    historyService.SetDB(&db);
    vessels.SetService(&vesselService);
    vessels.SetOption(&options);
    TtmrOption option = options.Data();
    option.GeneralOption.DefaultSheetCount = 1;
    // Data is changed on a copy and written back whole. This has to precede CreateNew, which is
    // given the option model through links.
    options.SetData(option);
    links.WorkBookService = &workbookService;
    links.SheetService = &sheetService;
    links.HistoryService = &historyService;
    links.LoadableQuantityService = &tools.LoadableQuantityService;
    links.LinerTermService = &tools.LinerTermService;
    links.LayTimeService = &tools.LayTimeService;
    links.PortChargeService = &tools.PortChargeService;
    links.OtherExpenseService = &tools.OtherExpenseService;
    links.AnalysisService = &tools.AnalysisService;
    links.BunkerSimulatorService = &tools.BunkerSimulatorService;
    links.FreightSimulatorService = &tools.FreightSimulatorService;
    links.CBaseSimulatorService = &tools.CBaseSimulatorService;
    links.InteractionSimulatorService = &tools.InteractionSimulatorService;
    links.VesselModel = &vessels;
    links.PortModel = &ports;
    links.OptionModel = &options;
    links.VLS = &list;
    links.Session = &captain;
    ASSERT_TRUE(TtmDMWorkbook::CreateNew(module, links)) << GlobalError.GetMessage().toStdString();
    vm = module->SheetViewModel();
    vm->SetVLS(&list);
    ASSERT_TRUE(vm->GetIsActivated());
    // The figures under ID 10 are what the view tests expect on screen, for example 58000 shown as
    // "58,000". Changing them changes those expectations too.
    TmvVesselData& sea = list.Add(10, QStringLiteral("SEA BREEZE"));
    sea.DWT = 58000;
    sea.DraftType = QStringLiteral("M");
    sea.Draft = 12.5;
    sea.FSBallast = 13;
    sea.FSLaden = 13.5;
    sea.FSFOIdle = 3.5;
    TmvVesselData& sun = list.Add(11, QStringLiteral("SEA SUN"));
    sun.DWT = 61000;
  }

  void TearDown() override {
    // Pending view messages are run while the module and its view model still exist.
    TtmViewMessage::Process(true);
    module.reset();
  }

  ScopedHome home;
  SliceCaptain captain;
  TtmSessionService session;
  TtmPortService portService;
  TtmVesselService vesselService;
  TtmSQLDBStorage storage;
  SliceSummaryStore summaries;
  TtmFileStorage backups;
  TtmDBService db;
  TtmWorkBookService workbookService;
  FailableSheetService sheetService;
  TtmHistoryService historyService;
  ToolSet tools;
  TtmVesselModel vessels;
  TtmPortModel ports;
  TtmOptionModel options;
  tmtest::VesselListFake list;
  TtmrDMWorkbookLinks links;
  // Declared after the services, models and list it was given pointers to, so even without
  // TearDown it would be destroyed before them.
  std::unique_ptr<TtmDMWorkbook> module;
  // Not owned: it is obtained from the module and must not be used once module is reset.
  TtmSheetViewModel* vm = nullptr;
};

}  // namespace tmsheetviewtest
