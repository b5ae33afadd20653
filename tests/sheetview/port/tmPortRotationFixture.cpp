/*
 * Builds a fresh workbook module for each test over the fixture's own services, then puts the view
 * and its presenter on top and joins them by callbacks. An edit in the view is first recorded in
 * changes or setChanges and then handed to the presenter; the view model's notification comes back
 * through Observe, which refreshes the view. The order matters: options and links must be ready
 * before the module is created, and the presenter must exist before Observe runs.
 */
#include "tmPortRotationFixture.h"

namespace tmporttest {

void PortRotationTest::SetUp() {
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
  // The options are set before CreateNew so that the new sheet starts with them.
  // SyncsPortsAndCargoes is virtual, and since SetUp runs after construction, a derived fixture's
  // answer counts here.
  TtmrOption option = options.Data();
  option.GeneralOption.DefaultSheetCount = 1;
  option.GeneralOption.DefaultDecimalPlace = 2;
  option.GeneralOption.DefaultTimeType = TtmeTimeType::tmeTtDAYS;
  option.GeneralOption.IsSyncCargoAndPort = SyncsPortsAndCargoes();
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
  ports.SetService(&tablePorts);
  links.PortModel = &ports;
  links.OptionModel = &options;
  links.VLS = &list;
  links.Session = &captain;
  // A failure leaves SetUp at once with vm still null, which is why TearDown checks it.
  ASSERT_TRUE(TtmDMWorkbook::CreateNew(module, links)) << GlobalError.GetMessage().toStdString();
  vm = module->SheetViewModel();
  optionForm = std::make_unique<FakeOptions>(&options);
  // The window applies new options by recalculating the sheet.
  optionForm->OnApplied = [this] { vm->Refresh(true); };

  window = std::make_unique<QWidget>();
  view = new TtmPortRotationView(window.get());
  view->SetPTD(&table, &table);
  view->SetParentForListBox(window.get());
  view->MinItemCount = 6;
  view->MaxItemCount = 22;
  presenter = std::make_unique<TtmPortRotationPresenter>(view, module.get(), optionForm.get(), &table);
  // The item is recorded before the presenter sees it, so changes holds exactly what the view
  // raised.
  view->OnChangeItem = [this](TtmrPortViewItem AItem) {
    changes << AItem;
    presenter->ChangeItem(AItem);
  };
  view->OnChangeDataSet = [this](TtmrPortResultViewSet ASet) {
    setChanges << ASet;
    presenter->ChangeDataSet(ASet);
  };
  view->OnAddItem = [this](bool& IsSuccess) { presenter->AddItem(IsSuccess); };
  view->OnInsertItem = [this](int r, bool& IsSuccess) { presenter->InsertItem(r, IsSuccess); };
  view->OnDeleteItem = [this](int r, bool& IsSuccess) { presenter->DeleteItem(r, IsSuccess); };
  view->OnClearItem = [this](int r, bool& IsSuccess) { presenter->ClearItem(r, IsSuccess); };
  view->OnClearItems = [this](bool& IsSuccess) { presenter->ClearItems(IsSuccess); };
  view->OnMoveUpItem = [this](int r, bool& IsSuccess) { presenter->MoveUpItem(r, IsSuccess); };
  view->OnMoveDownItem = [this](int r, bool& IsSuccess) { presenter->MoveDownItem(r, IsSuccess); };
  vm->AttachObserver(this, &PortRotationTest::Observe);
  Observe();
  window->resize(view->width(), view->height() + 200);
  window->show();
  window->activateWindow();
  // Enter sends its key to QApplication::focusWidget(), which is null while no window of the
  // application is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

void PortRotationTest::TearDown() {
  if (vm) vm->DetachObserver(this, &PortRotationTest::Observe);
  // Runs pending deferred calls while the window and the module they may refer to still exist.
  TtmViewMessage::Process(true);
  // The view is a child of the window and is deleted with it, so view must not be used after this.
  window.reset();
  module.reset();
}

// Starts from the row as shown, so its other cells keep their values. AName must match the table
// exactly, case included, or Find returns null. The item goes straight to the presenter, so this
// call adds nothing to changes itself.
void PortRotationTest::PutPort(int ARecord, const char* AName) {
  TtmrPortViewItem item;
  ASSERT_TRUE(view->GetItem(ARecord, item));
  item.Port.Data.SetPort(table.Find(AName));
  item.Port.IsChanged = true;
  presenter->ChangeItem(item);
  NextTurn();
}

}  // namespace tmporttest
