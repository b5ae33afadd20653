// The program's workbook windows with the library module's parts: option
// changes reach the port table and the vessel list, the tool windows that exist
// open through the window, a route file goes into a sheet as one undoable
// step, and a save stores the sheets in the order of the window's tabs.

#include "common/crypto/RC4.h"
#include "common/runtime/tmError.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/widgets/tmModalBackend.h"
#include "model/tmSheetModel.h"
#include "online/network/tmDataProtection.h"
#include "online/ptd/tmPTD.h"
#include "platform/tmAnsiCodePage.h"
#include "platform/tmRegistry.h"
#include "sheetview/tabs/tmSheetTabCustomView.h"
#include "sheetview/tabs/tmRenameVoyageDialog.h"
#include "sheetview/tabs/tmSheetTabView.h"
#include "sheetview/tmOptionsIntf.h"
#include "sheetview/tmShellIntf.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "shell/dialogs/tmOptionForm.h"
#include "shell/modules/tmShellModules.h"
#include "shell/tmDMApplication.h"
#include "shell/tmMainForm.h"
#include "shell/tmProgramShellModules.h"
#include "shell/window/tmWorkbookWindow.h"
#include "shell/window/tmWorkbookWindowParts.h"
#include "ui/viewitems/core/tmVesselViewType.h"
#include "tools/findport/mvFindPortAndInfo.h"
#include "tools/laytime/LaytimeCalculator.h"
#include "../online/ptd/ptdTestTables.h"
#include "tmScriptedModalBackend.h"
#include "tmProgramWindowsRig.h"
#include "tmShellTestSupport.h"
#include "tmTestSupport.h"
#include "ui/viewitems/core/tmPortViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTabBar>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// The vessel list with its expense deletion counted; it fails with Reason when set.
class CountingVesselList : public TtmVLS {
 public:
  bool DeleteVesselExpense() override {
    ++Calls;
    if (Reason.isEmpty()) return true;
    GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError, Reason);
    return false;
  }
  int Calls = 0;
  QString Reason;
};

// The library's browser: records the pages asked for and answers Opens.
class RecordingBrowser : public ItmBrowser {
 public:
  bool OpenPage(TtmeLibraryPage APage, const TtmrLibraryPageRequest& ARequest) override {
    Pages.push_back(APage);
    PortNames << ARequest.PortName;
    Controls << ARequest.Control;
    Sizes << ARequest.Size;
    return Opens;
  }
  bool OpenURL(const QString&, bool) override { return false; }
  bool LoadURL(const QString& AURL, int AWidth, int AHeight, QWidget* AOwner) override {
    Loads << QStringLiteral("%1 %2x%3").arg(AURL).arg(AWidth).arg(AHeight);
    LoadOwner = AOwner;
    return Opens;
  }
  bool BuildCanalTollURL(QString& AURL, const QString& APortName, const TtmrVesselInfoViewSet& AVessel) override {
    PortNames << APortName;
    VesselIDs << AVessel.VesselID.GetInteger();
    if (Opens) AURL = QStringLiteral("https://www.mavrel.example/extension/portinfo/canalTollForApply.php?pname=") + APortName;
    return Opens;
  }
  QList<int> VesselIDs;
  std::vector<TtmeLibraryPage> Pages;
  QStringList PortNames;
  QList<QWidget*> Controls;
  QList<QSize> Sizes;
  QStringList Loads;
  QWidget* LoadOwner = nullptr;
  bool Opens = true;
};

// A tab strip whose tabs are given by the test (UIDs in visual order).
class FixedTabs : public TtmSheetTabCustomView {
 public:
  void AddNewItem() override {}
  void UpdateItems() override {
    ++Updates;
    ClearItems();
    for (const QString& uid : Tabs) {
      TtmrSheetViewSet item;
      item.ItemUID.SetItemUID(uid);
      AddItem(item);
    }
  }
  void CopyItem() override {}
  void ChangeItemName(const QString&) override {}
  void SelectItem(const QString&) override {}
  QStringList Tabs;
  int Updates = 0;
};

// One leg per pair of neighbouring ports, each with its two end points.
QString RouteDocument(const QStringList& APorts, const QList<QPointF>& APositions) {
  QString text = QStringLiteral("<?xml version=\"1.0\"?>\r\n<RDML><Header><Title>Route</Title></Header><Body>\r\n");
  for (int i = 0; i + 1 < APorts.size(); ++i) {
    text += QStringLiteral("<Section><FromPort>%1</FromPort><ToPort>%2</ToPort><WPList>").arg(APorts[i], APorts[i + 1]);
    for (int j : {i, i + 1}) {
      text += QStringLiteral("<WayPoint wpid=\"%1\" name=\"%2\" lon=\"%3\" lat=\"%4\" seca=\"\"/>")
                  .arg(j + 1)
                  .arg(APorts[j])
                  .arg(APositions[j].x())
                  .arg(APositions[j].y());
    }
    text += QStringLiteral("</WPList></Section>\r\n");
  }
  return text + QStringLiteral("</Body></RDML>");
}

// The distance program hands its route over as an encrypted file.
QByteArray HandOffFile(const QString& AText) {
  return RC4::RC4Crypt(tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkHandOff),
                       tmplatform::StringToAnsi(AText));
}

class WorkbookWindowPartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalError.Clear();
    application_ = std::make_unique<TtmDMApplication>(QStringList{"tallymar"} + Arguments());
    store_ = std::make_unique<tmDataProtection::TmvFileKeyStore>(keys_.filePath("a.key"));
    previous_ = tmDataProtection::SetKeyStore(store_.get());
    // Both port-name flags and the vessel-expense flag off before the start.
    ASSERT_TRUE(tmshelltest::PrepareProgramStart(*application_, [](TtmrOption& AOption) {
      AOption.GeneralOption.DefaultSheetCount = 2;
      AOption.GeneralOption.IsShowTimeZoneOfPort = false;
      AOption.GeneralOption.IsShowFullCountryName = false;
      AOption.GeneralOption.IsHideVesselHireCEVILOHC = false;
    }));

    auto vesselList = std::make_unique<CountingVesselList>();
    vesselList_ = vesselList.get();
    modules_ = std::make_unique<TtmProgramShellModules>(application_->SystemModel(), nullptr, std::move(vesselList));
    modules_->Modules().Library->SetProgramFolder(QStringLiteral(TM_PROGRAM_DIR));
    auto browser = std::make_unique<RecordingBrowser>();
    browser_ = browser.get();
    modules_->Modules().Library->SetBrowser(std::move(browser));
    program_ = std::make_unique<tmshelltest::ProgramWindows>(*application_, *modules_);
    windows_ = program_->Factory.get();
    mainForm_ = program_->MainForm.get();
    windows_->SetLibraryParts(modules_->Modules().Library.get());
    application_->Start();
    ASSERT_FALSE(application_->IsFinished()) << GlobalError.GetMessage().toStdString();
    ASSERT_EQ(mainForm_->GetWorkbookFormCount(), 1);
    window_ = mainForm_->GetWorkbookForm(0);
    form_ = qobject_cast<TtmWorkbookForm*>(window_->Widget());
    ASSERT_NE(form_, nullptr);
    // The window follows the options and the session from its first show on.
    ASSERT_TRUE(QTest::qWaitFor([this] { return form_->IsFirstShowDone(); }, 5000));
    backend_.Shown.clear();
  }
  // The program's own command line after its name.
  virtual QStringList Arguments() { return {}; }

  void TearDown() override {
    program_.reset();
    modules_.reset();
    application_.reset();
    tmDataProtection::SetKeyStore(previous_);
    GlobalError.Clear();
  }

  void ChangeOptions(const std::function<void(TtmrOption&)>& AChange) {
    TtmrOption option;
    modules_->OptionForm().GetOptionData(option);
    AChange(option);
    modules_->OptionForm().SetOptionData(option);
    // The option observers are told on the next turn of the event loop.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }

  TtmSheetViewModel* Sheet() const { return form_->SheetViewModel(); }
  QStringList PortNames() const {
    QStringList names;
    for (int i = 0; i < Sheet()->GetPortItemCount(); ++i) {
      TtmrPortViewItem item;
      Sheet()->GetPortItem(i, item);
      names << item.Port.Data.GetPortName();
    }
    return names;
  }
  int UndoPoints() const { return form_->Workbook()->tmSheetModel()->UndoStorageCount(); }

  tmtest::ScopedHome home_;
  QTemporaryDir keys_;
  std::unique_ptr<tmDataProtection::TmvFileKeyStore> store_;
  tmDataProtection::TmvKeyStore* previous_ = nullptr;
  tmtest::ScriptedModalBackend backend_;
  std::unique_ptr<TtmDMApplication> application_;
  CountingVesselList* vesselList_ = nullptr;
  RecordingBrowser* browser_ = nullptr;
  std::unique_ptr<TtmProgramShellModules> modules_;
  std::unique_ptr<tmshelltest::ProgramWindows> program_;
  TtmWorkbookWindowFactory* windows_ = nullptr;
  TtmMainForm* mainForm_ = nullptr;
  ItmWorkbookWindow* window_ = nullptr;
  TtmWorkbookForm* form_ = nullptr;
};

// The program started with a route file of the distance program.
class RouteHandOverTest : public WorkbookWindowPartsTest {
 protected:
  QStringList Arguments() override {
    route_ = folder_.filePath("x.RDMLTEM");
    QFile file(route_);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(HandOffFile(RouteDocument({"ROTTERDAM", "HAMBURG"}, {QPointF(4.483333, 51.9), QPointF(9.933333, 53.55)})));
    return {route_};
  }
  QTemporaryDir folder_;
  QString route_;
};

}  // namespace

TEST_F(RouteHandOverTest, TheStartUpWindowTakesTheRouteOfTheCommandLine) {
  // The route went into the sheet of the window made for it, without a message.
  EXPECT_TRUE(backend_.Shown.isEmpty()) << backend_.Shown.join('|').toStdString();
  EXPECT_EQ(PortNames().mid(0, 2), (QStringList{"ROTTERDAM", "HAMBURG"}));
  EXPECT_FALSE(QFileInfo::exists(route_));
  EXPECT_TRUE(window_->IsChanged());
}

TEST_F(WorkbookWindowPartsTest, PortNameOptionsReachThePortTable) {
  TtmPTD& table = modules_->Modules().Library->PTD();
  ASSERT_NE(form_->Links().PortTable, nullptr);
  EXPECT_FALSE(table.IsShowTimeZone());
  EXPECT_FALSE(table.IsShowFullCountryName());
  const _PTD_PORT rotterdam = table.GetPort(QStringLiteral("ROTTERDAM"));
  // Name, then the two-letter country code in brackets.
  EXPECT_EQ(table.GetDisplayPortName(rotterdam), QStringLiteral("ROTTERDAM (NL)"));

  ChangeOptions([](TtmrOption& o) { o.GeneralOption.IsShowTimeZoneOfPort = true; });
  EXPECT_TRUE(table.IsShowTimeZone());
  EXPECT_FALSE(table.IsShowFullCountryName());
  // The zone follows in square brackets.
  EXPECT_TRUE(table.GetDisplayPortName(rotterdam).startsWith(QStringLiteral("ROTTERDAM (NL) [")));

  ChangeOptions([](TtmrOption& o) {
    o.GeneralOption.IsShowTimeZoneOfPort = false;
    o.GeneralOption.IsShowFullCountryName = true;
  });
  EXPECT_FALSE(table.IsShowTimeZone());
  EXPECT_TRUE(table.IsShowFullCountryName());
  EXPECT_NE(table.GetDisplayPortName(rotterdam), QStringLiteral("ROTTERDAM (NL)"));
  EXPECT_FALSE(table.GetDisplayPortName(rotterdam).contains(QLatin1Char('[')));
}

TEST_F(WorkbookWindowPartsTest, HidingVesselExpensesDeletesThemAndShowsAFailure) {
  ASSERT_NE(form_->Links().VesselList, nullptr);
  // Turned on: deleted once; the failure's reason is shown.
  vesselList_->Reason = QStringLiteral("The vessel list could not be written.");
  ChangeOptions([](TtmrOption& o) { o.GeneralOption.IsHideVesselHireCEVILOHC = true; });
  EXPECT_EQ(vesselList_->Calls, 1);
  EXPECT_EQ(backend_.Shown, QStringList{QStringLiteral("The vessel list could not be written.")});
  // Another option change leaves the flag as it is: nothing deleted again.
  ChangeOptions([](TtmrOption& o) { o.GeneralOption.IsShowTooltips = !o.GeneralOption.IsShowTooltips; });
  EXPECT_EQ(vesselList_->Calls, 1);
  // Turned off: nothing deleted.
  ChangeOptions([](TtmrOption& o) { o.GeneralOption.IsHideVesselHireCEVILOHC = false; });
  EXPECT_EQ(vesselList_->Calls, 1);
  // On again, succeeding: deleted, no message.
  vesselList_->Reason.clear();
  GlobalError.Clear();
  ChangeOptions([](TtmrOption& o) { o.GeneralOption.IsHideVesselHireCEVILOHC = true; });
  EXPECT_EQ(vesselList_->Calls, 2);
  EXPECT_EQ(backend_.Shown.size(), 1);
}

TEST_F(WorkbookWindowPartsTest, OnlyTheToolWindowsOfThisBuildOpen) {
  ItmWorkbookToolOpener* opener = form_->Links().ToolOpener;
  ASSERT_NE(opener, nullptr);
  const struct {
    TtmeWorkbookTool kind;
    bool available;
  } cases[] = {
      {TtmeWorkbookTool::LinerTerm, true},        {TtmeWorkbookTool::LaytimeCalculator, true},
      {TtmeWorkbookTool::PortCharge, true},       {TtmeWorkbookTool::LoadingDischargingCargo, true},
      {TtmeWorkbookTool::Brokerage, true},        {TtmeWorkbookTool::CEV, true},
      {TtmeWorkbookTool::OtherExpense, true},     {TtmeWorkbookTool::BunkerExpenseDetail, true},
      {TtmeWorkbookTool::FreightAveragePerDailyCBase, true},
      {TtmeWorkbookTool::CargoHistory, true},     {TtmeWorkbookTool::FindPort, true},
      {TtmeWorkbookTool::ProfitChangedNotice, true}, {TtmeWorkbookTool::VesselDetail, true},
      {TtmeWorkbookTool::PortInfoPage, true},     {TtmeWorkbookTool::SyncHelpPage, true},
      {TtmeWorkbookTool::LsBunkerValue, true},    {TtmeWorkbookTool::LoadableQuantity, true},
      {TtmeWorkbookTool::AntiPiracyRoute, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    EXPECT_EQ(opener->CreateTool(c.kind, form_) != nullptr, c.available);
  }

  // The cargo history of the clicked cargo, shown modally over the window.
  TtmrWorkbookToolArgs args;
  args.CargoItem.CargoName.Data.SetString(QStringLiteral("WHEAT"));
  form_->OpenTool(TtmeWorkbookTool::CargoHistory, args);
  EXPECT_EQ(backend_.Shown, QStringList{QStringLiteral("Cargo History - WHEAT")});

  // A port cell of the table opens its information page in the library's browser.
  TtmrPortViewSet cell;
  const _PTD_PORT rotterdam = modules_->Modules().Library->PTD().GetPort(QStringLiteral("ROTTERDAM"));
  cell.Data.SetPort(&rotterdam);
  ASSERT_EQ(cell.Data.FDataType, TtmePortViewDataType::tmePvdtPort);
  form_->ShowPortInfo(cell);
  ASSERT_EQ(browser_->Pages.size(), 1u);
  EXPECT_EQ(browser_->Pages[0], TtmeLibraryPage::tmeLpPortInfo);
  EXPECT_EQ(browser_->PortNames, QStringList{QStringLiteral("ROTTERDAM")});
  // At the size the port cell asks for, over the window.
  EXPECT_EQ(browser_->Sizes, QList<QSize>{QSize(700, 500)});
  EXPECT_EQ(browser_->Controls, QList<QWidget*>{form_});
  EXPECT_EQ(mainForm_->GetWorkbookFormCount(), 1);

  // The page does not open and nobody is signed on: the window's fallback
  // closes the program through the windows.
  browser_->Opens = false;
  form_->ShowPortInfo(cell);
  EXPECT_EQ(browser_->Pages.size(), 2u);
  EXPECT_TRUE(QTest::qWaitFor([this] { return mainForm_->GetWorkbookFormCount() == 0; }, 5000));
}

TEST_F(WorkbookWindowPartsTest, TheToolWindowsPageOpenerAsksTheLibrarysBrowser) {
  TtmWorkbookLibraryParts parts(*modules_->Modules().Library);
  ItmPageOpener& pages = parts;
  // A page kind the library has: its page, over the window.
  EXPECT_TRUE(pages.OpenPage({TtmePageKind::PortInfo, QStringLiteral("SANTOS"), QSize(700, 500), form_}));
  EXPECT_TRUE(pages.OpenPage({TtmePageKind::BunkerPrice, QString(), QSize(660, 630), form_}));
  ASSERT_EQ(browser_->Pages.size(), 2u);
  EXPECT_EQ(browser_->Pages[0], TtmeLibraryPage::tmeLpPortInfo);
  EXPECT_EQ(browser_->Pages[1], TtmeLibraryPage::tmeLpBunkerPrice);
  EXPECT_EQ(browser_->PortNames.first(), QStringLiteral("SANTOS"));
  EXPECT_EQ(browser_->Controls, (QList<QWidget*>{form_, form_}));
  // The (S)ECA list at its size, and the analysis help.
  EXPECT_TRUE(pages.OpenPage({TtmePageKind::SECAList, QString(), QSize(800, 700), form_}));
  EXPECT_TRUE(pages.OpenPage({TtmePageKind::AnalysisHelp, QString(), QSize(), nullptr}));
  ASSERT_EQ(browser_->Pages.size(), 4u);
  EXPECT_EQ(browser_->Pages[2], TtmeLibraryPage::tmeLpSECAList);
  EXPECT_EQ(browser_->Sizes[2], QSize(800, 700));
  EXPECT_EQ(browser_->Pages[3], TtmeLibraryPage::tmeLpAnalysisHelp);
  // An address goes to the browser as it is, with its size and owner.
  EXPECT_TRUE(pages.OpenAddress(QStringLiteral("https://www.mavrel.example/page"), QSize(640, 480), form_));
  EXPECT_EQ(browser_->Loads, QStringList{QStringLiteral("https://www.mavrel.example/page 640x480")});
  EXPECT_EQ(browser_->LoadOwner, form_);
  // A browser that opens nothing says so.
  modules_->Modules().Library->SetBrowser(std::make_unique<TtmNoBrowser>());
  EXPECT_FALSE(pages.OpenPage({TtmePageKind::PortInfo, QStringLiteral("SANTOS"), QSize(700, 500), form_}));
  EXPECT_FALSE(pages.OpenAddress(QStringLiteral("https://www.mavrel.example/page"), QSize(640, 480), form_));
  browser_ = nullptr;
}

TEST_F(WorkbookWindowPartsTest, TheToolWindowsGetTheCanalTollAddressAndOnlyTheMakersPageCommands) {
  TtmWorkbookLibraryParts parts(*modules_->Modules().Library);
  ItmToolShell& shell = parts;
  // The library's port table tells a canal point from a port.
  ASSERT_NE(shell.PortViewTable(), nullptr);
  EXPECT_TRUE(shell.PortViewTable()->IsCanal(QStringLiteral("SUEZ CANAL (RP)")));
  EXPECT_FALSE(shell.PortViewTable()->IsCanal(QStringLiteral("ROTTERDAM")));

  // The canal-toll address comes from the library's browser with the port and
  // the vessel section; when it cannot be built and nobody is signed on, the
  // window's fallback runs once.
  int fallbacks = 0;
  const auto fallback = [&fallbacks] { ++fallbacks; };
  TtmrVesselInfoViewSet vessel;
  vessel.Init();
  vessel.VesselID.SetInteger(42);
  QString address;
  EXPECT_TRUE(shell.CanalTollURL(address, QStringLiteral("SUEZ CANAL (RP)"), vessel, fallback));
  EXPECT_EQ(address, "https://www.mavrel.example/extension/portinfo/canalTollForApply.php?pname=SUEZ CANAL (RP)");
  EXPECT_EQ(browser_->PortNames, QStringList{"SUEZ CANAL (RP)"});
  EXPECT_EQ(browser_->VesselIDs, QList<int>{42});
  browser_->Opens = false;
  ASSERT_FALSE(modules_->Modules().Session->GetIsSignOn());
  EXPECT_FALSE(shell.CanalTollURL(address, QStringLiteral("SUEZ CANAL (RP)"), vessel, fallback));
  EXPECT_TRUE(address.isEmpty());
  EXPECT_EQ(fallbacks, 1);

  // Page commands through the main form: "canalToll" is left to the window, and
  // only from an https page of the maker's hosts.
  const QString link = QStringLiteral("#mls:Y2FuYWxUb2xsWzEyMzQuNV0=#");  // canalToll[1234.5]
  QString command;
  QString argument;
  EXPECT_EQ(shell.ExecuteBrowserCommand(QStringLiteral("https://www.mavrel.example/a.php") + link, command, argument), 0)
      << "no main form yet";
  parts.SetBrowserCommand(mainForm_);
  EXPECT_EQ(shell.ExecuteBrowserCommand(QStringLiteral("https://www.mavrel.example/a.php?x=1") + link, command, argument), 1);
  EXPECT_EQ(command, "canalToll");
  EXPECT_EQ(argument, "1234.5");
  for (const char* page : {"http://www.mavrel.example/a.php", "https://evil.example/a.php",
                           "https://www.mavrel.example.evil.test/a.php", "https://user@www.mavrel.example/a.php"}) {
    SCOPED_TRACE(page);
    EXPECT_EQ(shell.ExecuteBrowserCommand(QString::fromLatin1(page) + link, command, argument), 0);
    EXPECT_TRUE(command.isEmpty());
  }
  // An address without a command is none.
  EXPECT_EQ(shell.ExecuteBrowserCommand(QStringLiteral("https://www.mavrel.example/a.php"), command, argument), 0);
}

TEST_F(WorkbookWindowPartsTest, TheToolWindowsShowPortNamesWithTheLibrarysPortTable) {
  TtmWorkbookLibraryParts parts(*modules_->Modules().Library);
  ItmToolShell& shell = parts;
  const _PTD_PORT busan = modules_->Modules().Library->PTD().GetPort(QStringLiteral("BUSAN"));
  TtmrPortViewItem line;
  line.Init(1);
  line.Port.Data.SetPort(&busan);
  line.CargoAccount = QStringLiteral("ACC1");
  TtmLaytimeCalculatorForm laytime(form_, &shell, &parts);
  // The time zone hidden: the name and the country code.
  EXPECT_EQ(laytime.CaptionFor(line), QStringLiteral("Laytime Calculator - BUSAN (KR), ACC1"));
  // Shown: it follows the name, as the options say.
  ChangeOptions([](TtmrOption& o) { o.GeneralOption.IsShowTimeZoneOfPort = true; });
  EXPECT_TRUE(laytime.CaptionFor(line).startsWith(QStringLiteral("Laytime Calculator - BUSAN (KR) [")))
      << laytime.CaptionFor(line).toStdString();
  EXPECT_TRUE(laytime.CaptionFor(line).endsWith(QStringLiteral("], ACC1")));
}

TEST_F(WorkbookWindowPartsTest, ARouteFileFillsTheSheetAndOneUndoTakesItBack) {
  ASSERT_TRUE(window_->IsReadyForRoute());
  const QStringList before = PortNames();
  ASSERT_TRUE(before.filter(QStringLiteral("ROTTERDAM")).isEmpty());
  const int points = UndoPoints();

  QTemporaryDir folder;
  const QString path = folder.filePath("route.rdml");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(HandOffFile(RouteDocument({"ROTTERDAM", "HAMBURG", "ANTWERPEN"},
                                         {QPointF(4.483333, 51.9), QPointF(9.933333, 53.55), QPointF(4.4, 51.216667)})));
  }
  bool notEnoughRoom = true;
  ASSERT_TRUE(window_->ImportRoute(path, notEnoughRoom)) << GlobalError.GetMessage().toStdString();
  EXPECT_FALSE(notEnoughRoom);
  // The three ports fill the empty rotation from its first row, found in the
  // port table (ANTWERPEN, the port index's name, is the table's ANTWERP); the
  // route file has been taken.
  EXPECT_EQ(PortNames().mid(0, 3), (QStringList{"ROTTERDAM", "HAMBURG", "ANTWERP"}));
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_FALSE(window_->IsReadyForRoute());
  EXPECT_TRUE(window_->IsChanged());
  EXPECT_EQ(UndoPoints(), points + 1);

  // One undo brings the empty rotation back.
  TtmrSheetUndoItem undone;
  ASSERT_TRUE(Sheet()->ExecuteUndo(undone));
  EXPECT_EQ(PortNames(), before);
  EXPECT_TRUE(Sheet()->GetIsEmpty());

  // A file that is no route: the import fails, the sheet stays, and its undo
  // point is taken back.
  const int afterUndo = UndoPoints();
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(HandOffFile(QStringLiteral("not a route")));
  }
  GlobalError.Clear();
  EXPECT_FALSE(window_->ImportRoute(path, notEnoughRoom));
  EXPECT_EQ(GlobalError.GetMessage(), QStringLiteral("Failed to apply distance data."));
  EXPECT_EQ(PortNames(), before);
  EXPECT_EQ(UndoPoints(), afterUndo);
}

TEST_F(WorkbookWindowPartsTest, TheSaveTakesTheSheetsInTabOrder) {
  TtmWorkbookViewModel* workbook = form_->Workbook()->WorkbookViewModel();
  ASSERT_EQ(workbook->GetSheetCount(), 2);
  const QString first = workbook->GetSheetViewSet(0).ItemUID.GetItemUID();
  const QString second = workbook->GetSheetViewSet(1).ItemUID.GetItemUID();
  // No tab strip: workbook order.
  EXPECT_EQ(tmworkbookwindow::SheetOrderForSave(workbook, nullptr), (QStringList{first, second}));
  FixedTabs tabs;
  struct Case {
    QStringList tabs;
    QStringList expected;
  };
  const Case cases[] = {
      {{second, first}, {second, first}},           // the tabs' order
      {{first, second}, {first, second}},
      {{second}, {first, second}},                  // a tab missing: workbook order
      {{second, second}, {first, second}},          // a sheet twice
      {{second, QStringLiteral("x")}, {first, second}},  // a tab of no sheet
  };
  for (const Case& c : cases) {
    tabs.Tabs = c.tabs;
    EXPECT_EQ(tmworkbookwindow::SheetOrderForSave(workbook, &tabs), c.expected) << c.tabs.join(',').toStdString();
  }
  // The list is rebuilt from the tabs each time before it is read.
  EXPECT_EQ(tabs.Updates, 5);
}

TEST_F(WorkbookWindowPartsTest, ASaveAfterTheTabsMovedStoresTheSheetsInTabOrder) {
  TtmWorkbookViewModel* workbook = form_->Workbook()->WorkbookViewModel();
  ASSERT_EQ(workbook->GetSheetCount(), 2);
  const QString first = workbook->GetSheetViewSet(0).ItemUID.GetItemUID();
  const QString second = workbook->GetSheetViewSet(1).ItemUID.GetItemUID();
  auto sheetOrder = [workbook] {
    QStringList order;
    for (int i = 0; i < workbook->GetSheetCount(); ++i) order << workbook->GetSheetViewSet(i).ItemUID.GetItemUID();
    return order;
  };
  // The second sheet shown, then its tab dragged in front of the first.
  form_->ShowAndSelectSheet(second);
  QCoreApplication::processEvents();
  auto* tabs = static_cast<TtmSheetTabView*>(form_->SheetTabView());
  tabs->Frame()->TabControl()->moveTab(1, 0);

  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Reordered.tmd3"));
  // The save runs inside the progress window, twice.
  for (int i = 0; i < 2; ++i) backend_.Then([](QDialog& ADialog) { return TtmExecModalBackend().ExecModal(ADialog); });
  ASSERT_EQ(form_->Links().SaveDialog->SaveWorkbook(form_->Workbook(), form_, path), 1)
      << GlobalError.GetMessage().toStdString();
  EXPECT_EQ(sheetOrder(), (QStringList{second, first}));
  // The sheet shown stays the active one.
  EXPECT_EQ(form_->ActiveSheetUID(), second);
  EXPECT_EQ(workbook->GetActiveSheetIndex(), 0);
  // Saved again with the order unchanged: nothing moves.
  ASSERT_EQ(form_->Links().SaveDialog->SaveWorkbook(form_->Workbook(), form_, path), 1);
  EXPECT_EQ(sheetOrder(), (QStringList{second, first}));

  // The file holds the sheets in that order.
  std::unique_ptr<TtmDMWorkbook> reopened;
  ASSERT_TRUE(modules_->CreateWorkbookFromFile(reopened, path, QString())) << GlobalError.GetMessage().toStdString();
  TtmWorkbookViewModel* stored = reopened->WorkbookViewModel();
  ASSERT_EQ(stored->GetSheetCount(), 2);
  EXPECT_EQ(stored->GetSheetViewSet(0).ItemUID.GetItemUID(), second);
  EXPECT_EQ(stored->GetSheetViewSet(1).ItemUID.GetItemUID(), first);
}

TEST_F(WorkbookWindowPartsTest, ThePortRotationsFindEntryPutsTheChosenPortIntoTheRow) {
  // A small table in place of the installed one: BUSAN of South Korea among others.
  QTemporaryDir folder;
  const QString table = folder.filePath(QStringLiteral("ports.ptd"));
  mvPTDFormat::TPTDContent content;
  content.Ports = {ptdtest::Port(1, "BUSAN", "South Korea", "KR"), ptdtest::Port(4, "BUSHEHR", "Iran", "IR")};
  ASSERT_TRUE(ptdtest::WriteFile(table, ptdtest::FileBytes(content)));
  ASSERT_TRUE(modules_->Modules().Library->PTD().PTD()->LoadFromFile(table, false));
  TtmWorkbookLibraryParts parts(*modules_->Modules().Library);
  const auto pick = [this](bool AConfirm) {
    backend_.Then([AConfirm](QDialog& ADialog) {
      auto* dialog = qobject_cast<TFindPortAndInfoForm*>(&ADialog);
      if (!dialog) return -1;
      dialog->edtPortName->setText(QStringLiteral("busan"));
      dialog->SearchByPortName(dialog->edtPortName->text());
      // Down moves the list from the name box; Enter there takes its row.
      QTest::keyClick(dialog->edtPortName, Qt::Key_Down);
      if (AConfirm) {
        QTest::keyClick(dialog->edtPortName, Qt::Key_Return);
      } else {
        dialog->btnCancel->click();
      }
      return dialog->result();
    });
    TtmrPortViewItem item;
    Sheet()->GetPortItem(0, item);
    form_->PortFindPort(item);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  };
  // Cancel changes nothing.
  const QStringList before = PortNames();
  pick(false);
  EXPECT_EQ(backend_.Shown, QStringList{QStringLiteral("Find Port")});
  EXPECT_EQ(PortNames(), before);
  pick(true);
  TtmrPortViewItem item;
  Sheet()->GetPortItem(0, item);
  EXPECT_EQ(item.Port.Data.FDataType, TtmePortViewDataType::tmePvdtPort);
  EXPECT_EQ(item.Port.Data.GetPortName(), QStringLiteral("BUSAN"));
  EXPECT_EQ(item.Port.Data.GetDisplayName(parts.PortViewTable(), false), QStringLiteral("BUSAN (KR)"));
}
