/*
 * Builds a working workbook from the bottom up before each test: session, storage and services
 * first, then the links that hand them to the workbook module, and last the window with its views
 * and presenters. An edit raises OnChangeDataSet on a view, is recorded in a list and goes on to
 * that view's presenter. The view model's notification comes back through Observe, which updates
 * the views and counts the call. Tests can therefore check what an edit sent separately from what
 * the sheet shows afterwards.
 */
#pragma once

// The first slice of the workbook window: the result, operation expense and
// bunker expense views with their presenters on the real per-workbook data
// module (real models, services and a workbook database in a fresh home),
// holding the built-in sample sheet. A test observer refreshes the three
// presenters inside BeginUpdate/EndUpdate(False), as the window does.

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
#include "sheetview/statistics/tmBunkerExpensePresenter.h"
#include "sheetview/statistics/tmBunkerExpenseView.h"
#include "sheetview/statistics/tmOperationExpenseView.h"
#include "sheetview/statistics/tmResultView.h"
#include "sheetview/statistics/tmStatisticsPresenters.h"
#include "storage/option/tmOptionModel.h"
#include "storage/tmDBStorage.h"
#include "ui/tmViewMessage.h"
#include "ui/viewitems/core/tmRegistry.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include "tmSheetViewTestSupport.h"
#include "tmTestSupport.h"
#include "tmToolSet.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

namespace tmsheetviewtest {

using tmtest::ScopedHome;
using tmtest::ToolSet;

// Always signed on, so no sign-on step is needed; it serves both as the session behind
// TtmSessionService and directly as links.Session.
class SliceCaptain : public ItmSession {
 public:
  bool IsSignOn() const override { return true; }
  TtmrSession SessionData() const override { return {QStringLiteral("captain"), {}, {}}; }
};

// Reports every thumbnail save as done and keeps nothing.
class SliceSummaryStore : public ItmDBManagement {
 public:
  bool SaveThumbData(const QString&, const TtmrWorkBookInfoData&, int) override { return true; }
};

// Answers every vessel ID with the same default-constructed record, so no test can depend on
// vessel data from here.
class SliceVesselList : public ItmVLS {
 public:
  TmvVesselData GetVessel(int, bool) override { return {}; }
};

class SheetSliceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The error object is shared beyond this fixture, and the assertion on CreateNew prints it, so
    // a message left by an earlier test must not show up there.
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
    // The options are changed on a copy and written back before CreateNew, so the module is built
    // with these values already in place.
    TtmrOption option = options.Data();
    option.GeneralOption.DefaultSheetCount = 1;
    option.GeneralOption.DefaultDecimalPlace = 2;  // figures shown as ",0.00"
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
    // A failed assertion here ends SetUp and skips the test body, but TearDown still runs, with vm
    // null.
    ASSERT_TRUE(TtmDMWorkbook::CreateNew(module, links)) << GlobalError.GetMessage().toStdString();
    vm = module->SheetViewModel();
    if (LoadsSample()) {
      ASSERT_TRUE(vm->LoadSample());
    }

    window = std::make_unique<QWidget>();
    // The window is the parent of the three views and deletes them, so these raw pointers must not
    // be used after window is reset.
    result = new TtmResultView(window.get());
    operation = new TtmOperationExpenseView(window.get());
    bunker = new TtmBunkerExpenseView(window.get());
    // The views are stacked with gaps of 4 pixels: a result view 133 high puts the operation view
    // at y = 137.
    result->move(0, 0);
    operation->move(0, result->height() + 4);
    bunker->move(0, operation->y() + operation->height() + 4);
    window->resize(400, bunker->y() + bunker->height());
    resultPresenter = std::make_unique<TtmResultPresenter>(result, vm);
    operationPresenter = std::make_unique<TtmOperationExpensePresenter>(operation, vm);
    bunkerPresenter = std::make_unique<TtmBunkerExpensePresenter>(bunker, vm);
    bunkerPresenter->Registry = &registry;
    // The set is recorded before the presenter gets it, so the list holds exactly what the view
    // sent.
    result->OnChangeDataSet = [this](TtmrResultViewSet ASet) {
      resultChanges << ASet;
      resultPresenter->ChangeDataSet(ASet);
    };
    operation->OnChangeDataSet = [this](TtmrOperationExpenseViewSet ASet) {
      operationChanges << ASet;
      operationPresenter->ChangeDataSet(ASet);
    };
    bunker->OnChangeDataSet = [this](TtmrBunkerExpenseViewSet ASet) {
      bunkerChanges << ASet;
      bunkerPresenter->ChangeDataSet(ASet);
    };
    // Attached only now because Observe uses all three presenters. The direct call fills the views
    // for the first time and already counts, so a test that counts notifications sets observed to
    // 0 first.
    vm->AttachObserver(this, &SheetSliceTest::Observe);
    Observe();
    window->show();
    window->activateWindow();
    // Keyboard focus checks need an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  void TearDown() override {
    // Detaching comes first so that no notification reaches Observe once the views are gone;
    // pending view messages are then processed while the window still exists. The check on vm
    // covers a SetUp that failed early.
    if (vm) vm->DetachObserver(this, &SheetSliceTest::Observe);
    TtmViewMessage::Process(true);
    window.reset();
    module.reset();
  }

  // SetUp asks this on the finished object, so a derived fixture can return false to start without
  // the sample.
  virtual bool LoadsSample() const { return true; }

  // The window's refresh: the three presenters inside one read bracket.
  void Observe() {
    ++observed;
    vm->BeginUpdate();
    resultPresenter->UpdateView();
    operationPresenter->UpdateView();
    bunkerPresenter->UpdateView();
    vm->EndUpdate(false);
  }

  // The text grid record r of a view's grid shows.
  static QString Shown(TtmSectionGrid* AGrid, int ARecordIndex, int AItemIndex = 0) {
    // Reads the display text, formatted as in "1,000.00", not the number. An invalid index also
    // gives an empty string.
    return AGrid->Model()->index(ARecordIndex, AItemIndex).data().toString();
  }
  static QList<QString> UndoHints(TtmSheetCustomViewModel* AViewModel) {
    // The namespace is needed: the bare name would find this member and call itself without end.
    return tmsheetviewtest::UndoHints(AViewModel);
  }

  // Members are destroyed in reverse order, so the home, declared first, outlasts the storage and
  // services below it.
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
  TtmSheetService sheetService;
  TtmHistoryService historyService;
  ToolSet tools;
  TtmVesselModel vessels;
  TtmPortModel ports;
  TtmOptionModel options;
  SliceVesselList list;
  TtmrDMWorkbookLinks links;
  std::unique_ptr<TtmDMWorkbook> module;
  TtmSheetCustomViewModel* vm = nullptr;
  TtmRegistry registry;

  std::unique_ptr<QWidget> window;
  TtmResultView* result = nullptr;
  TtmOperationExpenseView* operation = nullptr;
  TtmBunkerExpenseView* bunker = nullptr;
  std::unique_ptr<TtmResultPresenter> resultPresenter;
  std::unique_ptr<TtmOperationExpensePresenter> operationPresenter;
  std::unique_ptr<TtmBunkerExpensePresenter> bunkerPresenter;
  // One entry per OnChangeDataSet call, oldest first.
  QList<TtmrResultViewSet> resultChanges;
  QList<TtmrOperationExpenseViewSet> operationChanges;
  QList<TtmrBunkerExpenseViewSet> bunkerChanges;
  int observed = 0;
};

}  // namespace tmsheetviewtest
