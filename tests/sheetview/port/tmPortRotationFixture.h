#pragma once

// The port rotation section on the real per-workbook data module with a new
// sheet: a fake port table of a few dozen ports (ROTTERDAM and SINGAPORE among
// them), the option dialog faked over the module's option model, scripted
// dialogs, the window's limits 6 and 22, and a test observer that refreshes the
// presenter inside BeginUpdate/EndUpdate(False), as the window does.

#include "common/types/mvTypesForGEO.h"
#include "model/service/tmDBService.h"
#include "model/service/tmHistoryService.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/service/tmPortService.h"
#include "model/service/tmSessionService.h"
#include "model/service/tmSheetService.h"
#include "model/service/tmVesselService.h"
#include "model/service/tmWorkBookService.h"
#include "model/tmModelInterfaces.h"
#include "model/tmPortModel.h"
#include "model/tmVesselModel.h"
#include "sheetview/port/tmPortRotationColumns.h"
#include "sheetview/port/tmPortRotationFrame.h"
#include "sheetview/port/tmPortRotationPresenter.h"
#include "sheetview/port/tmPortRotationTableModel.h"
#include "sheetview/port/tmPortRotationView.h"
#include "sheetview/tmOptionsIntf.h"
#include "storage/option/tmOptionModel.h"
#include "storage/tmDBStorage.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/tmViewMessage.h"
#include "ui/viewitems/core/tmPortListTable.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include "../tmSheetViewTestSupport.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"
#include "tmToolSet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <cstring>
#include <deque>
#include <memory>

namespace tmporttest {

namespace C = tmPortColumn;

// Ports in sort order; "ROT" finds only ROTTERDAM, "SING" only SINGAPORE. A
// name ending with "Canal (RP)" is a canal. Display names carry the country.
class FakePorts : public ItmPortListTable, public ItmPortViewTable {
 public:
  FakePorts() {
    const char* names[] = {"AARHUS",   "ANTWERP",  "BUSAN",     "DALIAN",    "DURBAN",    "GENOA",
                           "HAMBURG",  "HOUSTON",  "KOBE",      "LE HAVRE",  "MANILA",    "NINGBO",
                           "OSAKA",    "PANAMA Canal (RP)",     "QINGDAO",   "RIO GRANDE", "ROTTERDAM",
                           "SANTOS",   "SHANGHAI", "SINGAPORE", "SUEZ Canal (RP)",         "SYDNEY",
                           "TIANJIN",  "TOKYO",    "VALENCIA",  "YOKOHAMA"};
    const char* countries[] = {"DK", "BE", "KR", "CN", "ZA", "IT", "DE", "US", "JP", "FR", "PH", "CN", "JP",
                               "PA", "CN", "BR", "NL", "BR", "CN", "SG", "EG", "AU", "CN", "JP", "ES", "JP"};
    for (size_t i = 0; i < std::size(names); ++i) {
      _PTD_PORT port{};
      std::strncpy(port.Name, names[i], sizeof(port.Name) - 1);
      std::strncpy(port.CountryCode2, countries[i], sizeof(port.CountryCode2) - 1);
      port.NameType = 'P';
      port.ID = int(i) + 1;
      port.TimeZone = QByteArray(names[i]) == "SINGAPORE" ? 8.0 : 1.0;
      Ports.push_back(port);
      Texts << QStringLiteral("%1 [%2]").arg(QLatin1String(names[i]), QLatin1String(countries[i]));
    }
  }
  int SortedPortCount() const override { return int(Texts.size()); }
  QString SortedPortText(int AIndex) const override { return Texts.value(AIndex); }
  const _PTD_PORT* SortedPort(int AIndex) const override { return &Ports.at(size_t(AIndex)); }
  _PTD_PORT GetPort(double ATimeZone, double ALongitude, double ALatitude) override {
    _PTD_PORT port{};
    const QByteArray name = QStringLiteral("DEC:%1 %2").arg(ALatitude).arg(ALongitude).toLatin1();
    std::strncpy(port.Name, name.constData(), sizeof(port.Name) - 1);
    port.Latitude = ALatitude;
    port.Longitude = ALongitude;
    port.TimeZone = ATimeZone;
    return port;
  }
  // A typed name: a record of the table by its name, any case, blanks around
  // it ignored; else only the name.
  _PTD_PORT GetPort(const QString& APortName) override {
    const QByteArray typed = APortName.trimmed().toUpper().toLatin1();
    if (const _PTD_PORT* port = Find(typed.constData())) return *port;
    _PTD_PORT port{};
    std::strncpy(port.Name, APortName.toLatin1().constData(), sizeof(port.Name) - 1);
    return port;
  }
  QString GetDisplayPortName(const _PTD_PORT& APort) override {
    const QString name = QString::fromLatin1(APort.Name);
    if (name.startsWith(QLatin1String("DEC:"))) return name.mid(4);
    return QStringLiteral("%1 [%2]").arg(name, QString::fromLatin1(APort.CountryCode2));
  }
  bool IsCanal(const QString& APortName) override {
    return APortName.size() > 10 && APortName.endsWith(QLatin1String("Canal (RP)"), Qt::CaseInsensitive);
  }
  const _PTD_PORT* Find(const char* AName) const {
    for (const _PTD_PORT& port : Ports) {
      if (QByteArray(port.Name) == AName) return &port;
    }
    return nullptr;
  }

  QStringList Texts;
  std::deque<_PTD_PORT> Ports;
};

// The model's port service over the same table: names are looked up in it,
// a "DEC:" name keeps its position.
class FakePortService : public ItmPortService {
 public:
  explicit FakePortService(FakePorts* ATable) : FTable(ATable) {}
  TtmrPortItem PortItemFromPort(const _PTD_PORT& APort) override {
    TtmrPortItem item;
    item.Name = QString::fromLatin1(APort.Name);
    item.Latitude = APort.Latitude;
    item.Longitude = APort.Longitude;
    item.ZoneTime = APort.TimeZone / 24.0;
    return item;
  }
  _PTD_PORT GetPort(const QString& AName) override {
    if (const _PTD_PORT* port = FTable->Find(AName.toLatin1().constData())) return *port;
    _PTD_PORT port{};
    const QByteArray name = AName.toLatin1().left(49);
    std::memcpy(port.Name, name.constData(), size_t(name.size()));
    return port;
  }
  _PTD_PORT GetPort(const TtmrPortItem& AItem) override {
    _PTD_PORT port = GetPort(AItem.Name);
    if (port.NameType == 0) {
      port.Latitude = AItem.Latitude;
      port.Longitude = AItem.Longitude;
    }
    return port;
  }
  QString GetDisplayPortName(const TtmrPortItem& AItem, bool, bool) override { return AItem.Name; }
  bool IsPortInECA(const TtmrPortItem& AItem, const TtmrECA&) override { return AItem.Name == "ROTTERDAM"; }
  bool IsCanal(const QString& AName) override { return FTable->IsCanal(AName); }
  bool IsCoordinate(const QString& AName) override { return AName.startsWith(QLatin1String("DEC:")); }

 private:
  FakePorts* FTable;
};

// The option dialog over the module's option model: what it stores is what
// the sheet reads.
class FakeOptions : public ItmOptions {
 public:
  explicit FakeOptions(TtmOptionModel* AModel) : FModel(AModel) {}
  void GetOptionData(TtmrOption& AOption) const override { AOption = FModel->Data(); }
  void SetOptionData(const TtmrOption& AOption) override {
    FModel->SetData(AOption);
    ++Sets;
    if (OnApplied) OnApplied();
  }
  int Sets = 0;
  // What the window does when the options were applied.
  std::function<void()> OnApplied;

 private:
  TtmOptionModel* FModel;
};

class PortCaptain : public ItmSession {
 public:
  bool IsSignOn() const override { return true; }
  TtmrSession SessionData() const override { return {QStringLiteral("captain"), {}, {}}; }
};

class PortSummaryStore : public ItmDBManagement {
 public:
  bool SaveThumbData(const QString&, const TtmrWorkBookInfoData&, int) override { return true; }
};

class PortVesselList : public ItmVLS {
 public:
  TmvVesselData GetVessel(int, bool) override { return {}; }
};

class PortRotationTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Whether new sheets synchronise cargo and port rows.
  virtual bool SyncsPortsAndCargoes() const { return false; }

  // The window's refresh of the section.
  void Observe() {
    ++observed;
    vm->BeginUpdate();
    presenter->UpdateView();
    vm->EndUpdate(false);
  }
  // The window no longer refreshes the section (the view keeps what it shows).
  void StopObserving() { vm->DetachObserver(this, &PortRotationTest::Observe); }
  // Lets the deferred calls and the sheet's notification run.
  void NextTurn() {
    TtmViewMessage::Process(true);
    QCoreApplication::processEvents();
    TtmViewMessage::Process(true);
  }
  TtmPortRotationFrame* Frame() const { return view->Frame(); }
  TtmControlledTableView* Grid() const { return view->Frame()->Grid(); }
  QString Shown(int ARecord, int AItem) const {
    return Grid()->model()->index(ARecord, AItem).data().toString();
  }
  QPoint Focus() const { return {Frame()->Controller().FocusedRecordIndex(), Frame()->Controller().FocusedItemIndex()}; }
  QWidget* Editor() const { return Grid()->Editor(); }
  void FocusOn(int ARecord, int AItem) {
    Grid()->setFocus();
    ASSERT_TRUE(Frame()->Controller().TryFocus(ARecord, AItem)) << ARecord << "," << AItem;
  }
  // Types the text into the focused cell (opening its editor) and presses Enter.
  void TypeInto(int ARecord, int AItem, const char* AText) {
    FocusOn(ARecord, AItem);
    QTest::keyClick(Grid(), AText[0]);
    ASSERT_NE(Editor(), nullptr) << "no editor at " << ARecord << "," << AItem;
    QTest::keyClicks(Editor(), AText + 1);
  }
  void Enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
  int UndoCount() {
    int count = 0;
    TtmrSheetUndoItem item;
    while (vm->GetIsEnableUndo() && count < 25) {
      item.Init();
      if (!vm->ExecuteUndo(item)) break;
      ++count;
    }
    return count;
  }
  // Puts a table port into a row through the presenter, as a selection does.
  void PutPort(int ARecord, const char* AName);

  tmtest::ScopedHome home;
  PortCaptain captain;
  TtmSessionService session;
  TtmPortService portService;
  TtmVesselService vesselService;
  TtmSQLDBStorage storage;
  PortSummaryStore summaries;
  TtmFileStorage backups;
  TtmDBService db;
  TtmWorkBookService workbookService;
  TtmSheetService sheetService;
  TtmHistoryService historyService;
  tmtest::ToolSet tools;
  TtmVesselModel vessels;
  TtmPortModel ports;
  TtmOptionModel options;
  PortVesselList list;
  TtmrDMWorkbookLinks links;
  std::unique_ptr<TtmDMWorkbook> module;
  TtmSheetViewModel* vm = nullptr;
  FakePorts table;
  FakePortService tablePorts{&table};
  std::unique_ptr<FakeOptions> optionForm;
  tmtest::ScriptedModalBackend dialogs;

  std::unique_ptr<QWidget> window;
  TtmPortRotationView* view = nullptr;
  std::unique_ptr<TtmPortRotationPresenter> presenter;
  QList<TtmrPortViewItem> changes;
  QList<TtmrPortResultViewSet> setChanges;
  int observed = 0;
};

}  // namespace tmporttest
