#pragma once

// A workbook window over a new workbook on the real per-workbook data module
// (real models and services in a fresh home), with fakes of the shell parts
// the window talks to: session, options, main form, save dialog, tool opener.
// The sections are the program's own, each wrapped in a recorder that notes
// the window's calls (refreshes, formats, focus boxes) and can be told what
// a section's focused row is.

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
#include "online/ptd/mvPTDFile.h"
#include "online/geo/tmGlobeRouteGeometry.h"
#include "online/ptd/tmPTD.h"
#include "sheetview/tmOptionsIntf.h"
#include "sheetview/tmShellIntf.h"
#include "sheetview/workbook/tmSheetSections.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "sheetview/workbook/tmWorkbookPortTable.h"
#include "storage/option/tmOptionModel.h"
#include "storage/tmDBStorage.h"
#include "ui/tmView.h"
#include "ui/tmViewMessage.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include "../tmSheetViewTestSupport.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"
#include "tmToolSet.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <map>
#include <memory>

namespace tmworkbooktest {

// Stands in a tool window slot of the window (the bunker simulator); counts the
// requests to close it.
class CloseCountingWindow : public QWidget {
 public:
  int Closes = 0;

 protected:
  void closeEvent(QCloseEvent* event) override {
    ++Closes;
    event->accept();
  }
};

// Writes a port table file of four records: BUSAN (South Korea, UTC+9,
// 35.1 N 129.04 E), ROTTERDAM (Netherlands, UTC+0, 51.9 N 4.483333 E),
// SINGAPORE (Singapore, UTC+8, 1.29 N 103.85 E) and the routing point
// SUEZ CANAL (RP).
bool WriteTestPortTable(const QString& APath);

// The distance service as the sheet service reaches it: a request is answered
// with one leg per pair of neighbouring requested ports, each leg running
// straight from one port's position in Table to the next one's, and the legs
// go into the sheet's route object. The single-sign-on id is "sso-1".
class RouteCommunication : public ItmCommunication {
 public:
  TtmPTD* Table = nullptr;
  int Calls = 0;
  QStringList Requested;
  bool CommunicateDistance(TtmDistanceObject* ADistance, const QStringList& APortList, TtmeRouteType, bool,
                           const TtmrCanal&, bool, double) override;
  QString GetSSOID() override { return QStringLiteral("sso-1"); }
};

class FakeSession : public ItmSessionLink {
 public:
  bool SignOn = true;
  QString UserID = QStringLiteral("u1");
  std::vector<TtmPullObserver> Observers;
  bool IsSignOn() const override { return SignOn; }
  TtmrSession SessionData() const override { return {SignOn ? UserID : QString(), {}, {}}; }
  bool SignOut() override {
    const bool was = SignOn;
    SignOn = false;
    return was;
  }
  void AttachObserver(const TtmPullObserver& AObserver) override { Observers.push_back(AObserver); }
  void DetachObserver(const TtmPullObserver& AObserver) override {
    std::erase_if(Observers, [&](const TtmPullObserver& AOne) { return AOne.Id() == AObserver.Id(); });
  }
  void NotifyObservers() override {
    const auto copy = Observers;
    for (const TtmPullObserver& observer : copy) observer.Call();
  }
};

// Options kept in the workbook's own option model, so that the view models
// see the same record.
class FakeOptions : public ItmOptions {
 public:
  explicit FakeOptions(TtmOptionModel& AModel) : Model(AModel) {}
  TtmOptionModel& Model;
  std::vector<TtmPullObserver> Observers;
  void GetOptionData(TtmrOption& AOption) const override { AOption = Model.Data(); }
  void SetOptionData(const TtmrOption& AOption) override {
    Model.SetData(AOption);
    const auto copy = Observers;
    for (const TtmPullObserver& observer : copy) observer.Call();
  }
  void AttachObserver(const TtmPullObserver& AObserver) override { Observers.push_back(AObserver); }
  void DetachObserver(const TtmPullObserver& AObserver) override {
    std::erase_if(Observers, [&](const TtmPullObserver& AOne) { return AOne.Id() == AObserver.Id(); });
  }
};

class FakeMainForm : public ItmMainFormLink {
 public:
  QWidget* Target = nullptr;
  QString TargetUID;
  int GetWorkbookFormCount() const override { return 0; }
  QWidget* GetWorkbookForm(int) const override { return nullptr; }
  void SetRDMLTarget(QWidget* AForm, const QString& ASheetUID) override {
    Target = AForm;
    TargetUID = ASheetUID;
  }
  bool IsRDMLTarget(const QWidget* AForm, const QString& ASheetUID) const override {
    return Target && Target == AForm && TargetUID == ASheetUID;
  }
};

class FakeSaveDialog : public ItmSaveWorkbookLink {
 public:
  std::deque<int> Answers;
  QStringList Calls;
  int SaveWorkbook(TtmDMWorkbook*, QWidget*, const QString& AFileName) override {
    Calls << AFileName;
    if (Answers.empty()) return 2;
    const int answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
};

// A tool window that answers a scripted result and notes its life.
struct ToolLog {
  QStringList Created;
  int Freed = 0;
  TtmrWorkbookToolArgs LastArgs;
};

class FakeTool : public ItmWorkbookToolWindow {
 public:
  FakeTool(ToolLog& ALog, int AResult, std::function<void()> AOnShow, const TtmrPortViewData* APort,
           bool AIsAlways = false)
      : FLog(ALog), FResult(AResult), FOnShow(std::move(AOnShow)), FPort(APort), FIsAlways(AIsAlways) {}
  ~FakeTool() override { ++FLog.Freed; }
  int ShowModal(const TtmrWorkbookToolArgs& AArgs) override {
    FLog.LastArgs = AArgs;
    if (FOnShow) FOnShow();
    return FResult;
  }
  bool GetSelectedPort(TtmrPortViewData& APort) const override {
    if (!FPort) return false;
    APort = *FPort;
    return true;
  }
  bool IsAlwaysInputNormalValues() const override { return FIsAlways && FResult == 1; }

 private:
  ToolLog& FLog;
  int FResult;
  std::function<void()> FOnShow;
  const TtmrPortViewData* FPort;
  bool FIsAlways;
};

class FakeOpener : public ItmWorkbookToolOpener {
 public:
  ToolLog Log;
  std::map<TtmeWorkbookTool, int> Results;  // kinds not listed are not available
  std::function<void()> OnShow;
  TtmrPortViewData SelectedPort;
  // The low-sulphur question's "always" box.
  bool AlwaysInputNormalValues = false;
  std::unique_ptr<ItmWorkbookToolWindow> CreateTool(TtmeWorkbookTool AKind, QWidget*) override {
    const auto found = Results.find(AKind);
    if (found == Results.end()) return nullptr;
    Log.Created << QString::number(int(AKind));
    return std::make_unique<FakeTool>(Log, found->second, OnShow, &SelectedPort, AlwaysInputNormalValues);
  }
  // The bunker simulator: a plain window that runs the close callback when it
  // closes (available only when the test says so).
  bool HasSimulator = false;
  int SimulatorsShown = 0;
  // Further modeless kinds the test makes available (plain windows like the
  // simulator's), how many of each were shown and the last one's arguments.
  QList<TtmeWorkbookModeless> Modeless;
  QMap<TtmeWorkbookModeless, int> ModelessShown;
  TtmrWorkbookModelessArgs LastModelessArgs;
  bool HasModeless(TtmeWorkbookModeless AKind) const override {
    return (HasSimulator && AKind == TtmeWorkbookModeless::BunkerSimulator) || Modeless.contains(AKind);
  }
  QWidget* ShowModeless(TtmeWorkbookModeless AKind, QWidget*, const TtmrWorkbookModelessArgs& AArgs) override;
};

// What the window did to the sections.
struct SectionLog {
  QStringList Calls;  // "<section>.<call>"
  int Count(const QString& ACall) const { return int(Calls.count(ACall)); }
};

// The program's sections, each wrapped in a recorder.
class RecordingFactory : public ItmSheetSectionFactory {
 public:
  SectionLog Log;
  // The focused rows the cargo and port rotation sections report.
  std::optional<TtmrPortViewItem> FocusPort;
  std::optional<TtmrCargoViewItem> FocusLoadingCargo;
  // Answers the cargo section's synchronisation switch instead of the program's.
  std::function<bool()> SyncAnswer;
  // Runs inside the vessel section's refresh (that is, during the window's).
  std::function<void()> DuringVesselUpdate;
  // Runs after a cargo or port rotation change went to the program's section
  // (a test leaves an error there as a failed recalculation would).
  std::function<void()> AfterChange;
  TtmrSheetSections CreateSections(TtmWorkbookForm* AForm, QWidget* AParent) override;
};

class WorkbookFormTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes the window (not shown).
  void MakeWindow();
  // Loads the port table of WriteTestPortTable (or the file AFile) into the
  // model's port service and hands it to the window (call before MakeWindow).
  void UsePortTable(const QString& AFile = QString());
  // Gives the workbooks made afterwards the distance client's route object
  // and a distance service that answers (RouteCommunication over the port
  // table of UsePortTable, which it calls first), with the program's route
  // geometry: Get Distance and To Distance can succeed.
  void UseDistanceService();
  // Shows it and waits until its first-show steps ran.
  void ShowWindow();
  // The window over the test port table, shown, its first steps run, active.
  void ShowActiveWindowWithPorts();
  // Runs the deferred calls and the notifications queued so far.
  static void Turn() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      TtmViewMessage::Process(true);
    }
  }

  tmtest::ScopedHome home;
  TtmSessionService sessionService;
  TtmPortService portService;
  TtmVesselService vesselService;
  TtmSQLDBStorage storage;
  TtmFileStorage backups;
  TtmDBService db;
  TtmWorkBookService workbookService;
  TtmSheetService sheetService;
  TtmHistoryService historyService;
  tmtest::ToolSet tools;
  TtmVesselModel vessels;
  TtmPortModel ports;
  TtmOptionModel options;
  TtmrDMWorkbookLinks links;

  FakeSession session;
  std::unique_ptr<FakeOptions> optionLink;
  FakeMainForm mainForm;
  FakeSaveDialog saveDialog;
  FakeOpener opener;
  RecordingFactory factory;
  // Optional shell parts a test puts in before MakeWindow.
  ItmVesselExpenseLink* vesselListLink = nullptr;
  ItmPortTableFlags* portTableLink = nullptr;
  // The window's shared vessel list and its name cell's drop-down list.
  ItmVLS* windowVLS = nullptr;
  ItmVesselDropDownList* vesselDropDownLink = nullptr;
  QStringList events;
  int closeAllCalls = 0;
  bool exitRunningInside = false;
  // The close-all callback posts another exit and runs the deferred calls.
  bool reenterExit = false;
  // The port table of UsePortTable.
  QTemporaryDir portDir;
  TmvPTDFile portFile;
  TtmPTD ptd;
  TtmWorkbookPortTable portTable;
  bool withPortTable = false;
  // The distance service of UseDistanceService.
  TtmCommunicationService communicationService;
  RouteCommunication communication;
  TtmGlobeRouteGeometry geometry;
  QPointer<TtmWorkbookForm> form;
  TtmSheetViewModel* vm = nullptr;
  tmtest::ScriptedModalBackend modal;
};

}  // namespace tmworkbooktest
