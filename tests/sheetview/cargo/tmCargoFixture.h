/*
 * Builds a working cargo section for each test derived from CargoTest. SetUp wires stub sources
 * and real services into one set of links, creates a workbook module from them, and connects a
 * view and a presenter to its sheet view model. Edits travel from grid to view callback to
 * presenter to view model, whose notification comes back through Observe and refreshes the
 * presenter. Part of that work is deferred, so a test calls Settle before it reads the grid or the
 * model again. The helpers act at two levels: ClickCell, Type and Key drive the widgets, while
 * GrowTo and ChangePorts go below them.
 */
#pragma once

// The cargo section on the real per-workbook data module (real models and
// services, a workbook database in a fresh home) with a fake port table of a
// few dozen ports, scripted popups and the limits 2 and 20 the window sets.
// The view's events go to the presenter as the window wires them, and a test
// observer refreshes the presenter inside a read bracket.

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
#include "sheetview/cargo/tmCargoFrame.h"
#include "sheetview/cargo/tmCargoPresenter.h"
#include "sheetview/cargo/tmCargoView.h"
#include "storage/option/tmOptionModel.h"
#include "storage/tmDBStorage.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/tmViewMessage.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include "../../ui/port/tmFakePortTable.h"
#include "../tmSheetViewTestSupport.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"
#include "tmToolSet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>

namespace tmcargotest {

// The fake port list as the model's port table and the cells' name table:
// a port's display name is its list text ("ROTA [ES]").
class CargoPortTable : public tmuitest::FakePortTable, public ItmPTD, public ItmPortViewTable {
 public:
  // Ignores case and returns a pointer into Ports, so the result holds only as long as that list
  // is left alone. An unknown name gives null, which the GetPort overloads turn into a fallback
  // record.
  const _PTD_PORT* Find(const QString& AName) const {
    for (const _PTD_PORT& port : Ports) {
      if (QString::fromLatin1(port.Name).compare(AName, Qt::CaseInsensitive) == 0) return &port;
    }
    return nullptr;
  }
  _PTD_PORT GetPort(const QString& APortName) override {
    if (const _PTD_PORT* port = Find(APortName)) return *port;
    _PTD_PORT port{};
    // The record is zeroed and at most sizeof - 1 bytes are copied, so the last byte stays the
    // terminator even for a name that is too long.
    std::strncpy(port.Name, APortName.toLatin1().constData(), sizeof(port.Name) - 1);
    return port;
  }
  _PTD_PORT GetPort(const _PTD_PORT& APort) override {
    const _PTD_PORT* port = Find(QString::fromLatin1(APort.Name));
    return port ? *port : APort;
  }
  using tmuitest::FakePortTable::GetPort;
  QString GetDisplayPortName(const _PTD_PORT& APort, bool, bool) override { return GetDisplayPortName(APort); }
  QString GetDisplayPortName(const _PTD_PORT& APort) override {
    const _PTD_PORT* port = Find(QString::fromLatin1(APort.Name));
    // IDs count from one and Texts from zero: the port with ID 1 shows Texts entry 0. A port that
    // is not in the table shows its bare name.
    return port ? Texts.value(port->ID - 1) : QString::fromLatin1(APort.Name);
  }
  bool IsCanal(const QString&) override { return false; }
  // Unlike the name lookup, this prefix test is case-sensitive.
  bool IsCoordinate(const QString& APortName) override { return APortName.startsWith(QLatin1String("DEC:")); }
  TtmrPortItem PortItemFromPort(const _PTD_PORT& APort) override {
    TtmrPortItem item;
    item.Name = QString::fromLatin1(APort.Name);
    item.Latitude = APort.Latitude;
    item.Longitude = APort.Longitude;
    return item;
  }
  // Goes back by name alone: the item's coordinates are not used, so a name outside the table
  // comes back with zero coordinates.
  _PTD_PORT PortItemToPort(const TtmrPortItem& APortItem) override { return GetPort(APortItem.Name); }
  // The port of a list text's name ("ROTA").
  const _PTD_PORT& Port(const char* AName) const { return *Find(QString::fromLatin1(AName)); }
};

class CargoCaptain : public ItmSession {
 public:
  bool IsSignOn() const override { return true; }
  TtmrSession SessionData() const override { return {QStringLiteral("captain"), {}, {}}; }
};

// Accepts every workbook summary and drops it, so saving needs no summary store.
class CargoSummaryStore : public ItmDBManagement {
 public:
  bool SaveThumbData(const QString&, const TtmrWorkBookInfoData&, int) override { return true; }
};

// Gives an empty vessel whatever is asked for.
class CargoVesselList : public ItmVLS {
 public:
  TmvVesselData GetVessel(int, bool) override { return {}; }
};

class CargoTest : public ::testing::Test {
 protected:
  // Whether a new sheet synchronises cargo ports and port rotation.
  virtual bool IsSync() const { return true; }

  void SetUp() override {
    // The error state is global and outlives a test; an error left by the test before would
    // otherwise show up in this one's checks.
    GlobalError.Clear();
    session.SetSession(&captain);
    db.SetSQLDB(&storage);
    db.SetXMLDB(&summaries);
    db.SetFileManagement(&backups);
    db.SetSession(&session);
    db.SetPort(&portService);
    db.SetVessel(&vesselService);
    portService.SetPTD(&table);
    ports.SetService(&portService);
    ports.SetOption(&options);
    workbookService.SetDB(&db);
    historyService.SetDB(&db);
    // Takes the current options as a base, so only the three fields set below differ. They must be
    // stored before CreateNew makes the first sheet.
    TtmrOption option = options.Data();
    option.GeneralOption.DefaultSheetCount = 1;
    option.GeneralOption.DefaultDecimalPlace = 2;  // figures shown as ",0.00"
    option.GeneralOption.IsSyncCargoAndPort = IsSync();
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
    // still null.
    ASSERT_TRUE(TtmDMWorkbook::CreateNew(module, links)) << GlobalError.GetMessage().toStdString();
    vm = module->SheetViewModel();
    // A new sheet may start synchronised whatever the option says; the
    // unsynchronised cases switch it off as the window's check box does.
    if (!IsSync() && vm->GetIsSyncPortAndCargo()) {
      ASSERT_TRUE(vm->ExecuteASyncPortAndCargo());
    }
    ASSERT_EQ(vm->GetIsSyncPortAndCargo(), IsSync());

    window = std::make_unique<QWidget>();
    // The window is the parent and deletes the view; the raw pointer only borrows it.
    view = new TtmCargoView(window.get());
    view->MinItemCount = 2;
    view->MaxItemCount = 20;
    view->SetPTD(&table, &table);
    view->SetParentForListBox(window.get());
    presenter = std::make_unique<TtmCargoPresenter>(view, module.get());
    presenter->PTD = &table;
    // The presenter writes its answer into the view's own flag, so a refused question reaches the
    // view as false.
    view->OnAddItem = [this](bool& ok) { presenter->AddItem(ok); };
    view->OnInsertItem = [this](int r, bool& ok) { presenter->InsertItem(r, ok); };
    view->OnDeleteItem = [this](int r, bool& ok) { presenter->DeleteItem(r, ok); };
    view->OnClearItem = [this](int r, bool& ok) { presenter->ClearItem(r, ok); };
    view->OnClearItems = [this](bool& ok) { presenter->ClearItems(ok); };
    view->OnMoveUpItem = [this](int r, bool& ok) {
      ++moveUpRaised;
      presenter->MoveUpItem(r, ok);
    };
    view->OnMoveDownItem = [this](int r, bool& ok) { presenter->MoveDownItem(r, ok); };
    view->OnChangeItem = [this](TtmrCargoViewItem AItem) {
      // Recorded before the presenter sees it, so the list holds what the view raised even when
      // the presenter turns the edit down.
      changes << AItem;
      presenter->ChangeItem(AItem);
    };
    // Answered by the view model directly; the presenter has no part in it.
    view->OnDischargingPortCanChange = [this](int r, bool& can) { can = vm->IsCanChangeDischargingPort(r); };
    view->OnCargoHistoryClick = [this](const TtmrCargoViewItem& AItem) { history << AItem; };
    view->OnLoadingPortFindClick = [this](const TtmrCargoViewItem& AItem) { found << AItem; };
    vm->AttachObserver(this, &CargoTest::Observe);
    // Attaching is followed by one direct call, which gives the view its first rows without
    // waiting for a notification.
    Observe();
    window->resize(view->width(), view->height() + 200);
    window->show();
    window->activateWindow();
    // Type and Key send to the application's focus widget, which exists only while a window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  void TearDown() override {
    // Detach comes first so that no late notification reaches the fixture. Pending messages then
    // run while the window and module still exist, and the window goes before the module its
    // section works on.
    if (vm) vm->DetachObserver(this, &CargoTest::Observe);
    TtmViewMessage::Process(true);
    window.reset();
    module.reset();
  }

  // The window's refresh of the section.
  void Observe() {
    ++observed;
    vm->BeginUpdate();
    presenter->Refresh();
    vm->EndUpdate(false);
  }

  // Lets the deferred calls and the view model's notification run.
  void Settle() {
    // Work handled in one round may post more; the repeats pick up such follow-ups, up to three
    // rounds deep.
    for (int n = 0; n < 3; ++n) {
      TtmViewMessage::Process(true);
      QCoreApplication::processEvents();
    }
  }

  TtmCargoFrame* Frame() const { return view->Frame(); }
  TtmControlledTableView* Grid() const { return view->Frame()->Grid(); }
  // x is the record and y the column, so QPoint(0, CargoName) means the name cell of the first
  // row.
  QPoint Focus() const { return {view->GetFocusedRecordIndex(), view->GetFocusedItemIndex()}; }
  QString Shown(int ARecordIndex, int AItemIndex) const {
    return Frame()->Model()->CellText(ARecordIndex, AItemIndex);
  }
  void ClickCell(int ARecordIndex, int AItemIndex) {
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {},
                      Grid()->visualRect(Grid()->model()->index(ARecordIndex, AItemIndex)).center());
  }
  // Typing into the focused widget (the grid, then its editor).
  void Type(const char* AText) {
    // The focus widget is looked up again for each character, because the first key opens the cell
    // editor and the rest must go there.
    for (const char* c = AText; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
  }
  void Key(Qt::Key AKey) { QTest::keyClick(QApplication::focusWidget(), AKey); }
  // Returns a copy: changing it does not touch the sheet until it is handed to ChangeItem.
  TtmrCargoViewItem Cargo(int AIndex) {
    TtmrCargoViewItem item;
    item.Init();
    vm->GetCargoItem(AIndex, item);
    return item;
  }
  // Appends rows in the view model directly (no undo point) up to ACount.
  void GrowTo(int ACount) {
    while (vm->GetCargoItemCount() < ACount) ASSERT_TRUE(vm->AppendCargoItem());
    Settle();
  }
  // A row edit as the view raises it: the named cell marked changed.
  void ChangePorts(int AIndex, const char* ALoading, const char* ADischarging) {
    // Makes two edits in turn, loading port first; a null name leaves that port as it is. Names
    // must be in the port table. A failed assertion leaves only this helper, not the calling test.
    TtmrCargoViewItem item = Cargo(AIndex);
    if (ALoading) {
      item.LoadingPort.Data.SetPort(&table.Port(ALoading));
      item.LoadingPort.IsChanged = true;
    }
    GlobalError.Clear();
    presenter->ChangeItem(item);
    ASSERT_FALSE(GlobalError.IsError()) << GlobalError.GetMessage().toStdString();
    Settle();
    // Read again so that the second edit starts from what the first one stored, including anything
    // the view model adjusted.
    item = Cargo(AIndex);
    item.LoadingPort.IsChanged = false;
    if (ADischarging) {
      item.DischargingPort.Data.SetPort(&table.Port(ADischarging));
      item.DischargingPort.IsChanged = true;
    }
    GlobalError.Clear();
    presenter->ChangeItem(item);
    ASSERT_FALSE(GlobalError.IsError()) << GlobalError.GetMessage().toStdString();
    Settle();
  }

  // Declared first, so it is in place before the storage and option members are constructed and is
  // destroyed after them.
  tmtest::ScopedHome home;
  tmtest::ScriptedModalBackend popups;
  CargoPortTable table;
  CargoCaptain captain;
  TtmSessionService session;
  TtmPortService portService;
  TtmVesselService vesselService;
  TtmSQLDBStorage storage;
  CargoSummaryStore summaries;
  TtmFileStorage backups;
  TtmDBService db;
  TtmWorkBookService workbookService;
  TtmSheetService sheetService;
  TtmHistoryService historyService;
  tmtest::ToolSet tools;
  TtmVesselModel vessels;
  TtmPortModel ports;
  TtmOptionModel options;
  CargoVesselList list;
  // Holds plain pointers to the members above. It stays filled after SetUp, so a test can open a
  // second workbook with the same services.
  TtmrDMWorkbookLinks links;
  // Declared after everything the links point to, so it is destroyed before them even if TearDown
  // has not reset it.
  std::unique_ptr<TtmDMWorkbook> module;
  TtmSheetViewModel* vm = nullptr;

  std::unique_ptr<QWidget> window;
  TtmCargoView* view = nullptr;
  std::unique_ptr<TtmCargoPresenter> presenter;
  QList<TtmrCargoViewItem> changes;
  QList<TtmrCargoViewItem> history;
  QList<TtmrCargoViewItem> found;
  int moveUpRaised = 0;
  // Includes the direct call in SetUp, so compare it with a value taken earlier in the test rather
  // than with zero.
  int observed = 0;
};

}  // namespace tmcargotest
