/*
 * Builds a workbook window on real models and services and lets a test watch it from the shell
 * side. CreateSections puts a recorder around each of the program's sections; a recorder writes
 * "name.call" into the factory's shared log and passes most calls on, while a few are answered
 * from values the test sets. Port data goes through an encoded file and the normal loader, and
 * distance requests are answered from that same table as RDML text. SetUp must come first, then
 * any port table or distance service, then MakeWindow, which reads those settings once, and then
 * ShowWindow.
 */
#include "tmWorkbookFormFixture.h"

#include "common/system/tmBuiltInSettings.h"
#include "model/tmDistanceObject.h"
#include "online/ptd/mvPTDFormat.h"
#include "online/route/tmDistance.h"

#include <QCloseEvent>
#include <QDomDocument>
#include <QFile>

#include <cstring>

namespace tmworkbooktest {

namespace {

// Reports each summary save as done and keeps nothing, so this step cannot make a save fail.
class SummaryStore : public ItmDBManagement {
 public:
  bool SaveThumbData(const QString&, const TtmrWorkBookInfoData&, int) override { return true; }
};

// Answers a default record for whatever vessel is asked for.
class VesselList : public ItmVLS {
 public:
  TmvVesselData GetVessel(int, bool) override { return {}; }
};

// Neither object holds state, so one instance can serve all tests without carrying anything from
// one to the next.
SummaryStore gSummaries;
VesselList gVesselList;

// Forwards the common calls to the program's section and notes them.
template <class TBase>
class TRecorder : public TBase {
 public:
  // Takes over the program's section, which must not be null since the calls below use it
  // unchecked. The factory is kept by reference and has to outlive the recorder.
  TRecorder(std::unique_ptr<TBase> AInner, const QString& AName, RecordingFactory& AFactory)
      : Inner(std::move(AInner)), Name(AName), Factory(AFactory) {}
  TtmGridView* View() const override { return Inner->View(); }
  void CreatePresenter(TtmDMWorkbook* AWorkbook) override { Inner->CreatePresenter(AWorkbook); }
  void FreePresenter() override { Inner->FreePresenter(); }
  // Noted before it is forwarded, so calls the section causes in turn appear after this one in the
  // log.
  void UpdateView() override {
    Note(QStringLiteral("UpdateView"));
    Inner->UpdateView();
  }
  // Of the three formats just the decimal place is logged: two places give "vessel.ApplyFormats 2"
  // for the vessel section.
  void ApplyFormats(const QString& ACurrencyFormat, const QString& AEditFormat, int ADecimalPlace) override {
    Note(QStringLiteral("ApplyFormats %1").arg(ADecimalPlace));
    Inner->ApplyFormats(ACurrencyFormat, AEditFormat, ADecimalPlace);
  }
  void ScrollChanged(bool& AUseWheelEvent) override {
    Note(QStringLiteral("ScrollChanged"));
    Inner->ScrollChanged(AUseWheelEvent);
  }
  void SetToolTips(TtmToolTips* AToolTips) override { Inner->SetToolTips(AToolTips); }

 protected:
  // The recorders of one factory append to the same list, so the order of calls across sections
  // can be checked too.
  void Note(const QString& ACall) { Factory.Log.Calls << Name + QLatin1Char('.') + ACall; }
  std::unique_ptr<TBase> Inner;
  QString Name;
  RecordingFactory& Factory;
};

// Adds the row commands shared by the cargo and port sections. The using lines are needed because
// unqualified names are not looked up in a base class that depends on TBase.
template <class TBase>
class TRowRecorder : public TRecorder<TBase> {
 public:
  using TRecorder<TBase>::TRecorder;
  using TRecorder<TBase>::Inner;
  using TRecorder<TBase>::Note;
  // IsSuccess goes through by reference, here and in the other row commands, so the caller gets
  // the real section's verdict.
  void AddItem(bool& IsSuccess) override {
    Note(QStringLiteral("AddItem"));
    Inner->AddItem(IsSuccess);
  }
  void InsertItem(int ARecordIndex, bool& IsSuccess) override {
    Note(QStringLiteral("InsertItem %1").arg(ARecordIndex));
    Inner->InsertItem(ARecordIndex, IsSuccess);
  }
  void ClearItem(int ARecordIndex, bool& IsSuccess) override {
    Note(QStringLiteral("ClearItem %1").arg(ARecordIndex));
    Inner->ClearItem(ARecordIndex, IsSuccess);
  }
  void DeleteItem(int ARecordIndex, bool& IsSuccess) override {
    Note(QStringLiteral("DeleteItem %1").arg(ARecordIndex));
    Inner->DeleteItem(ARecordIndex, IsSuccess);
  }
  void MoveUpItem(int ARecordIndex, bool& IsSuccess) override {
    Note(QStringLiteral("MoveUpItem %1").arg(ARecordIndex));
    Inner->MoveUpItem(ARecordIndex, IsSuccess);
  }
  void MoveDownItem(int ARecordIndex, bool& IsSuccess) override {
    Note(QStringLiteral("MoveDownItem %1").arg(ARecordIndex));
    Inner->MoveDownItem(ARecordIndex, IsSuccess);
  }
  void ClearItems(bool& IsSuccess) override {
    Note(QStringLiteral("ClearItems"));
    Inner->ClearItems(IsSuccess);
  }
  // Forwarded as well as noted, unlike the calls that show a port box, which are noted and go no
  // further.
  void HideFocusPortBox() override {
    Note(QStringLiteral("HideFocusPortBox"));
    Inner->HideFocusPortBox();
  }
  int ViewHeight() const override { return Inner->ViewHeight(); }
};

class VesselRecorder : public TRecorder<ItmVesselSection> {
 public:
  using TRecorder::TRecorder;
  TtmGridView* DoConsView() const override { return Inner->DoConsView(); }
  // The hook runs once the real section has refreshed but before the window's own call returns. It
  // is tested first because calling an empty std::function throws.
  void UpdateView() override {
    TRecorder::UpdateView();
    if (Factory.DuringVesselUpdate) Factory.DuringVesselUpdate();
  }
  void FocusFirstCell() override { Inner->FocusFirstCell(); }
};

class CargoRecorder : public TRowRecorder<ItmCargoSection> {
 public:
  using TRowRecorder::TRowRecorder;
  // The hook comes last, so whatever it leaves behind, such as an error, is what the caller finds
  // on return.
  void ChangeItem(const TtmrCargoViewItem& AItem) override {
    Note(QStringLiteral("ChangeItem"));
    Inner->ChangeItem(AItem);
    if (Factory.AfterChange) Factory.AfterChange();
  }
  // With SyncAnswer set the real section is not asked at all, so its own switch stays as it was.
  // ASyncPortAndCargo below goes to the real section in either case.
  bool SyncPortAndCargo() override {
    Note(QStringLiteral("SyncPortAndCargo"));
    return Factory.SyncAnswer ? Factory.SyncAnswer() : Inner->SyncPortAndCargo();
  }
  bool ASyncPortAndCargo() override {
    Note(QStringLiteral("ASyncPortAndCargo"));
    return Inner->ASyncPortAndCargo();
  }
  // The answer comes from the test, not from the grid's selection. Without a value AItem is left
  // untouched.
  bool GetFocusLoadingPortItem(TtmrCargoViewItem& AItem) override {
    if (!Factory.FocusLoadingCargo) return false;
    AItem = *Factory.FocusLoadingCargo;
    return true;
  }
  bool GetFocusDischargingPortItem(TtmrCargoViewItem& AItem) override { return Inner->GetFocusDischargingPortItem(AItem); }
  // Not forwarded, so no box opens; for item 5 the log gets "cargo.ShowLoadingPortBox 5".
  void ShowLoadingPortBox(int AItemID) override { Note(QStringLiteral("ShowLoadingPortBox %1").arg(AItemID)); }
  void ShowDischargingPortBox(int AItemID) override {
    Note(QStringLiteral("ShowDischargingPortBox %1").arg(AItemID));
  }
};

class PortRecorder : public TRowRecorder<ItmPortSection> {
 public:
  using TRowRecorder::TRowRecorder;
  void ChangeItem(const TtmrPortViewItem& AItem) override {
    Note(QStringLiteral("ChangeItem"));
    Inner->ChangeItem(AItem);
    if (Factory.AfterChange) Factory.AfterChange();
  }
  TtmrPortResultViewSet GetPortDataSet() override { return Inner->GetPortDataSet(); }
  void SetPortDataSet(const TtmrPortResultViewSet& ASet) override {
    Note(QStringLiteral("SetPortDataSet"));
    Inner->SetPortDataSet(ASet);
  }
  // Set by the test in the same way as the cargo section's loading row; the real grid's focus
  // plays no part.
  bool GetFocusPortItem(TtmrPortViewItem& AItem) override {
    if (!Factory.FocusPort) return false;
    AItem = *Factory.FocusPort;
    return true;
  }
  void ShowFocusPortBox(int AItemID) override { Note(QStringLiteral("ShowFocusPortBox %1").arg(AItemID)); }
};

}  // namespace

// The real sections are made first for the same form and parent, then each is moved into its
// recorder, which owns it from then on. The names given here are the prefixes tests look for in
// the log.
TtmrSheetSections RecordingFactory::CreateSections(TtmWorkbookForm* AForm, QWidget* AParent) {
  TtmrSheetSections real = TtmSheetSectionFactory().CreateSections(AForm, AParent);
  TtmrSheetSections sections;
  sections.VesselParticular =
      std::make_unique<VesselRecorder>(std::move(real.VesselParticular), QStringLiteral("vessel"), *this);
  sections.Cargo = std::make_unique<CargoRecorder>(std::move(real.Cargo), QStringLiteral("cargo"), *this);
  sections.PortRotation = std::make_unique<PortRecorder>(std::move(real.PortRotation), QStringLiteral("port"), *this);
  sections.OperationExpense =
      std::make_unique<TRecorder<ItmSheetSection>>(std::move(real.OperationExpense), QStringLiteral("operation"), *this);
  sections.BunkerExpense =
      std::make_unique<TRecorder<ItmSheetSection>>(std::move(real.BunkerExpense), QStringLiteral("bunker"), *this);
  sections.Result = std::make_unique<TRecorder<ItmSheetSection>>(std::move(real.Result), QStringLiteral("result"), *this);
  return sections;
}

bool WriteTestPortTable(const QString& APath) {
  auto port = [](int AID, const char* AName, const char* ACountry, const char* ACode, double ATimeZone,
                 double ALatitude, double ALongitude, char ANameType) {
    _PTD_PORT record;
    // Zeroes the fields not set below and also ends the strings: strncpy copies at most size - 1
    // characters, so the last byte stays zero even for a name that is too long.
    std::memset(&record, 0, sizeof(record));
    record.ID = AID;
    record.WPID = AID;
    std::strncpy(record.Name, AName, sizeof(record.Name) - 1);
    std::strncpy(record.CountryName, ACountry, sizeof(record.CountryName) - 1);
    std::strncpy(record.CountryCode2, ACode, sizeof(record.CountryCode2) - 1);
    record.TimeZone = ATimeZone;
    record.Latitude = ALatitude;
    record.Longitude = ALongitude;
    record.NameType = ANameType;
    return record;
  };
  mvPTDFormat::TPTDContent table;
  table.Ports = {port(1, "BUSAN", "South Korea", "KR", 9, 35.1, 129.04, 'P'),
                 port(2, "ROTTERDAM", "Netherlands", "NL", 0, 51.9, 4.483333, 'P'),
                 port(3, "SINGAPORE", "Singapore", "SG", 8, 1.29, 103.85, 'P'),
                 port(4, "SUEZ CANAL (RP)", "Routing Points", "EG", 2, 30.5, 32.35, 'R')};
  // Encoded with the built-in key for port files, so that UsePortTable can read the result with
  // the normal loader.
  const QByteArray bytes = mvPTDFormat::EncodeFile(
      mvPTDFormat::BuildPayload(table), tmBuiltInSettings::DefaultKey(tmBuiltInSettings::TtmeBuiltInKey::bkPortFile));
  QFile file(APath);
  // A short write counts as a failure, and Truncate drops the rest of a longer file already at
  // this path.
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Calls and Requested are set before any check, so refused requests are seen by the test as well.
bool RouteCommunication::CommunicateDistance(TtmDistanceObject* ADistance, const QStringList& APortList,
                                             TtmeRouteType, bool, const TtmrCanal&, bool, double) {
  ++Calls;
  Requested = APortList;
  // The cast gives null for a route object of another type; UseDistanceService installs the
  // factory whose objects are meant to pass here.
  auto* legs = dynamic_cast<TDistanceData*>(ADistance);
  if (!legs || !Table) return false;
  QString text = QStringLiteral("<?xml version=\"1.0\"?><RDML><Header><Title>Route</Title></Header><Body>");
  // Three ports A, B, C give two sections, A to B and B to C. With fewer than two ports the body
  // stays empty and the import decides the answer.
  for (int i = 0; i + 1 < APortList.size(); ++i) {
    text += QStringLiteral("<Section><FromPort>%1</FromPort><ToPort>%2</ToPort><WPList>")
                .arg(APortList[i], APortList[i + 1]);
    // The wpid is the place in the request, not the table's ID: for ROTTERDAM, BUSAN the first
    // gets 1 although its record has ID 2.
    for (int j : {i, i + 1}) {
      const _PTD_PORT port = Table->GetPort(APortList[j]);
      // Fifteen digits keep the positions whole; with six, 4.483333 would become 4.48333.
      text += QStringLiteral("<WayPoint wpid=\"%1\" name=\"%2\" lon=\"%3\" lat=\"%4\"/>")
                  .arg(j + 1)
                  .arg(APortList[j])
                  .arg(port.Longitude, 0, 'g', 15)
                  .arg(port.Latitude, 0, 'g', 15);
    }
    text += QStringLiteral("</WPList></Section>");
  }
  QDomDocument document;
  return document.setContent(text + QStringLiteral("</Body></RDML>")) && legs->ImportResponseRDML(document);
}

// The pointers set here lead to fixture members. A port table the test has already loaded is kept
// rather than replaced.
void WorkbookFormTest::UseDistanceService() {
  if (!withPortTable) UsePortTable();
  // The factory is global to the program, so TearDown has to reset it or later tests would get
  // these route objects.
  TtmDistanceObject::SetFactory(TtmDistance::Factory());
  communication.Table = &ptd;
  communicationService.SetCommunication(&communication);
  sheetService.SetCommunication(&communicationService);
  sheetService.SetSession(&sessionService);
  sheetService.SetPort(&portService);
  sheetService.SetGeometry(&geometry);
}

void WorkbookFormTest::UsePortTable(const QString& AFile) {
  QString path = AFile;
  if (path.isEmpty()) {
    ASSERT_TRUE(portDir.isValid());
    path = portDir.filePath(QStringLiteral("ports.ptd"));
    ASSERT_TRUE(WriteTestPortTable(path));
  }
  ASSERT_TRUE(portFile.LoadFromFile(path, false));
  // The model's port service and the window's port table both read through ptd, so they see the
  // same records.
  ptd.SetPTD(&portFile);
  portService.SetPTD(&ptd);
  ports.SetService(&portService);
  ports.SetOption(&options);
  portTable.SetPTD(&ptd);
  // Set last: a failed ASSERT above returns from this function alone, and the flag then stays
  // false, so MakeWindow passes on no port table.
  withPortTable = true;
}

void WorkbookFormTest::SetUp() {
  // The error record is global and may still hold an error from an earlier test.
  GlobalError.Clear();
  sessionService.SetSession(&session);
  db.SetSQLDB(&storage);
  db.SetXMLDB(&gSummaries);
  db.SetFileManagement(&backups);
  db.SetSession(&sessionService);
  db.SetPort(&portService);
  db.SetVessel(&vesselService);
  workbookService.SetDB(&db);
  historyService.SetDB(&db);
  // Works on a copy and puts it back, so the other options keep their values while sheet count and
  // decimal places are fixed for the tests.
  TtmrOption option = options.Data();
  option.GeneralOption.DefaultSheetCount = 1;
  option.GeneralOption.DefaultDecimalPlace = 2;
  options.SetData(option);
  optionLink = std::make_unique<FakeOptions>(options);
  // These are plain pointers into the fixture, which therefore has to outlive the modules made
  // from them.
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
  links.VLS = &gVesselList;
  links.Session = &session;
}

void WorkbookFormTest::MakeWindow() {
  std::unique_ptr<TtmDMWorkbook> module;
  ASSERT_TRUE(TtmDMWorkbook::CreateNew(module, links)) << GlobalError.GetMessage().toStdString();
  // Taken before the module moves into the window below. The pointer is not owned and is good only
  // as long as that module lives.
  vm = module->SheetViewModel();
  TtmrWorkbookFormEvents callbacks;
  callbacks.OnCreated = [this](TtmWorkbookForm*) { events << QStringLiteral("created"); };
  callbacks.OnClosed = [this](TtmWorkbookForm*) { events << QStringLiteral("closed"); };
  callbacks.OnCloseAll = [this](TtmWorkbookForm*) {
    ++closeAllCalls;
    events << QStringLiteral("closeAll");
    exitRunningInside = TtmWorkbookForm::IsExitBySystemRunning();
    // The flag is cleared before the second exit is posted, so a nested close-all is counted but
    // does not post another one. Process then runs the deferred calls while the first callback is
    // still active.
    if (reenterExit) {
      reenterExit = false;
      form->ExitBySystem();
      TtmViewMessage::Process(true);
    }
  };
  TtmrWorkbookFormLinks formLinks;
  formLinks.Options = optionLink.get();
  formLinks.Session = &session;
  formLinks.MainForm = &mainForm;
  formLinks.SaveDialog = &saveDialog;
  formLinks.ToolOpener = &opener;
  formLinks.Sections = &factory;
  formLinks.VesselList = vesselListLink;
  formLinks.PortTable = portTableLink;
  formLinks.VLS = windowVLS;
  formLinks.VesselDropDownList = vesselDropDownLink;
  if (withPortTable) {
    formLinks.PortListTable = &portTable;
    formLinks.PortViewTable = &portTable;
  }
  // One fixed screen of 1920 by 1080, so window placement does not depend on the machine running
  // the tests.
  formLinks.Monitors = [] { return QList<tmworkbookform::TtmrMonitor>{{QRect(0, 0, 1920, 1080), true}}; };
  form = new TtmWorkbookForm(nullptr, std::move(module), callbacks, formLinks);
}

void WorkbookFormTest::ShowWindow() {
  form->show();
  // Runs the event loop until the first-show steps are done; Turn then handles what those steps
  // have queued.
  QTRY_VERIFY(form->IsFirstShowDone());
  Turn();
}

void WorkbookFormTest::ShowActiveWindowWithPorts() {
  // Has to come before MakeWindow, which hands over the port table only if it is already loaded.
  UsePortTable();
  MakeWindow();
  ShowWindow();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.data()));
}

// The QPointer is null if the window was already destroyed during the test, so it is not deleted
// twice.
void WorkbookFormTest::TearDown() {
  if (form) {
    // Closing is not under test here: drop the changes and free the window.
    delete form.data();
  }
  // Lets calls still queued run while the fixture's members exist.
  Turn();
  TtmDistanceObject::SetFactory({});
}

namespace {

// Runs the callback of the fake simulator when it closes.
class FakeSimulatorWindow : public QWidget {
 public:
  explicit FakeSimulatorWindow(std::function<void(QWidget*)> AOnClose) : FOnClose(std::move(AOnClose)) {
    // The window frees itself on closing, so a pointer from ShowModeless must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Bunker Simulator"));
  }

 protected:
  // The callback gets the window while it is still alive, and is then dropped so that a second
  // close event does not run it again.
  void closeEvent(QCloseEvent* event) override {
    if (FOnClose) FOnClose(this);
    FOnClose = nullptr;
    QWidget::closeEvent(event);
  }

 private:
  std::function<void(QWidget*)> FOnClose;
};

}  // namespace

// A kind the test has not enabled gives null and is not counted. A shown bunker simulator raises
// both SimulatorsShown and its entry in ModelessShown. The window gets no parent, so closing is
// what frees it.
QWidget* FakeOpener::ShowModeless(TtmeWorkbookModeless AKind, QWidget*, const TtmrWorkbookModelessArgs& AArgs) {
  if (!HasModeless(AKind)) return nullptr;
  if (AKind == TtmeWorkbookModeless::BunkerSimulator) ++SimulatorsShown;
  ++ModelessShown[AKind];
  LastModelessArgs = AArgs;
  auto* window = new FakeSimulatorWindow(AArgs.OnClose);
  window->show();
  return window;
}

}  // namespace tmworkbooktest
