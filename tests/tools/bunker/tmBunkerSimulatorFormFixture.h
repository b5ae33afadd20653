#pragma once

// The stage of the bunker simulator window's tests: the sample sheet (voyage
// renamed "V1"; five ports) with a route as after Get Distance, on the real
// per-workbook data module; Open activates the bunker simulator view model as
// the workbook window does and shows the window over the owner, with options
// that count their saves and a port table that knows every port of the sheet,
// its display names carrying a prefix the test can change.

#include "model/tmDistanceObject.h"
#include "model/tmSheetModel.h"
#include "sheetview/tmOptionsIntf.h"
#include "tools/bunker/tmBunkerSimulatorForm.h"
#include "ui/viewitems/core/tmPortViewType.h"
#include "viewmodel/tools/bunker/tmBunkerSimulatorViewModel.h"

#include "tmFetchedRoute.h"
#include "tmToolShellFakes.h"
#include "tmToolsFixture.h"

#include <QPointer>

namespace tmtoolstest {

class SimulatorOptions : public ItmOptions {
 public:
  void GetOptionData(TtmrOption& AOption) const override { AOption = Option; }
  void SetOptionData(const TtmrOption& AOption) override {
    Option = AOption;
    ++Saves;
  }
  TtmrOption Option;
  int Saves = 0;
};


// The port table of the sheet's ports: every named port is a table port.
class SimulatorPorts : public ToolPorts {
 public:
  _PTD_PORT GetPort(const QString& AName) override {
    _PTD_PORT port = ToolPorts::GetPort(AName);
    if (!AName.isEmpty()) port.NameType = 'P';
    return port;
  }
  _PTD_PORT GetPort(const _PTD_PORT& APort) override { return GetPort(QString::fromLatin1(APort.Name)); }
};

class SimulatorPortTable : public ItmPortViewTable {
 public:
  QString GetDisplayPortName(const _PTD_PORT& APort) override { return Prefix + QString::fromLatin1(APort.Name); }
  bool IsCanal(const QString&) override { return false; }
  QString Prefix = QStringLiteral("[A] ");
};

class BunkerSimulatorFormTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    rig.PortService.SetPTD(&table);
    rig.Ports.SetService(&rig.PortService);
    TtmDistanceObject::SetFactory([] { return std::make_unique<tmtest::FetchedRoute>(); });
    ASSERT_TRUE(vm->LoadSample());
    EditSheet(&TtmrSheetViewSet::VoyageName, QStringLiteral("V1"));
    simulator = module->BunkerSimulatorViewModel();
    options.Option.GeneralOption.IsShowBunkerNotice = true;
  }
  void TearDown() override {
    if (form) form->close();
    Turn();
    if (simulator && simulator->GetIsActivated()) simulator->Deactivate(false);
    TtmDistanceObject::SetFactory({});
    ToolsTest::TearDown();
  }

  void Open(ItmToolShell* AShell = nullptr) {
    ASSERT_TRUE(simulator->Activate()) << GlobalError.GetMessage().toStdString();
    TtmrBunkerSimulatorLinks links;
    links.Options = &options;
    links.Shell = AShell;
    links.PortTable = &ports;
    form = new TtmBunkerSimulatorForm(owner.get(), [this](QWidget*) { ++closes; }, links);
    form->Show(module.get(), owner.get());
    Turn();
  }

  // One cell of the sheet's own view set edited as its view edits it; the
  // notification runs.
  void EditSheet(TtmrViewSet TtmrSheetViewSet::*AField, const QString& AText) {
    TtmrSheetViewSet set = vm->GetSheetViewSet();
    (set.*AField).SetString(AText);
    (set.*AField).IsChanged = true;
    vm->SetSheetViewSet(set);
    Turn();
  }

  void SetSheetUnitPrices(double AFo, double ADo, double ALsfo, double ALsdo) {
    TtmSheetModel& sheet = *module->tmSheetModel();
    TtmrBunkerExpenseSectionData expense = sheet.BunkerExpenseSectionData();
    expense.FuelOil.Price.Price = AFo;
    expense.DieselOil.Price.Price = ADo;
    expense.LSFuelOil.Price.Price = ALsfo;
    expense.LSDieselOil.Price.Price = ALsdo;
    ASSERT_TRUE(sheet.SetBunkerExpenseSectionData(expense));
  }

  TtmBunkerSimulatorViewModel* simulator = nullptr;
  SimulatorOptions options;
  SimulatorPorts table;
  SimulatorPortTable ports;
  QPointer<TtmBunkerSimulatorForm> form;
  int closes = 0;
};

}  // namespace tmtoolstest
