// The main form's start-up steps 4 and 5, the route import, the commands of the
// maker's web pages, the end of the desktop session and the data modules'
// "close the program" request.
#include "common/runtime/tmError.h"
#include "common/system/mvRegUtils.h"
#include "common/types/tmUserMessage.h"
#include "common/widgets/tmModalBackend.h"
#include "platform/tmRegistry.h"
#include "shell/tmDMApplication.h"
#include "shell/tmHandOver.h"
#include "shell/mvSplash.h"
#include "shell/tmMainForm.h"
#include "tmStandInWorkbookWindow.h"
#include "tmFakeWorkbookWindow.h"
#include "tmRecordingShell.h"
#include "tmScriptedModalBackend.h"
#include "tmShellTestSupport.h"
#include "tmStandInShellModules.h"
#include "tmTestSupport.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// A message as its box shows it (line breaks as "\n").
QString Shown(QString text) { return text.replace("\r\n", "\n"); }

void StoreAgreementAccepted() {
  tmplatform::TmvRegistry registry;
  ASSERT_TRUE(registry.OpenKey("\\Software\\Mavrel\\Tallymar", true));
  registry.WriteBool("License Agreement", true);
}

// A link as the maker's pages write it: "#mls:" and the Base64 of command[argument].
QString Link(const QString& command, const QString& argument) {
  return QStringLiteral("https://www.mavrel.example/page#mls:%1#")
      .arg(QString::fromLatin1((command + "[" + argument + "]").toUtf8().toBase64()));
}

// Stand-in modules whose file reads succeed (the fake windows need no module).
class ReadingModules : public TtmStandInShellModules {
 public:
  bool CreateWorkbookFromFile(std::unique_ptr<TtmDMWorkbook>& module, const QString& file,
                              const QString&) override {
    module.reset();
    Read << file;
    return true;
  }
  QStringList Read;
};

class Report : public ItmUserReport {
 public:
  void SetPersonalOption(const TtmrPersonalOption& AOption) override { Given = AOption; }
  int ShowModal(QWidget* AOwner) override {
    Owner = AOwner;
    return ++Shown, 1;
  }
  TtmrPersonalOption Given;
  int Shown = 0;
  QWidget* Owner = reinterpret_cast<QWidget*>(1);
};

// The application and the main form over the stand-in modules. Windows are fakes
// unless a test asks for the stand-in window.
class MainFormStartUpTest : public ::testing::Test {
 protected:
  void Make(bool administrator, bool standInWindows = false) {
    StoreAgreementAccepted();
    application.OnEndLoop = [this] { ++loopEnds; };
    ASSERT_TRUE(application.DataModuleCreate());
    tmshelltest::SetAdministrator(*application.SystemModel(), administrator);
    TtmMainForm::WindowFactory factory =
        standInWindows ? TtmMainForm::WindowFactory(&TtmStandInWorkbookWindow::Create)
                       : [this](std::unique_ptr<TtmDMWorkbook>, const TtmrWorkbookWindowEvents& events) {
                           windows.push_back(std::make_unique<TtmFakeWorkbookWindow>(events));
                           windows.back()->empty = true;
                           return windows.back().get();
                         };
    mainForm = std::make_unique<TtmMainForm>(application, modules, factory);
    mainForm->SetProgramDir(programDir.path());
  }
  void TearDown() override {
    if (!mainForm) return;
    for (int i = mainForm->GetWorkbookFormCount() - 1; i >= 0; --i)
      if (auto* w = dynamic_cast<TtmStandInWorkbookWindow*>(mainForm->GetWorkbookForm(i))) delete w;
  }
  TtmFakeWorkbookWindow* AddWindow() {
    std::unique_ptr<TtmDMWorkbook> module;
    ItmWorkbookWindow* form = nullptr;
    EXPECT_TRUE(mainForm->CreateWorkbookForm(form, module));
    return static_cast<TtmFakeWorkbookWindow*>(form);
  }
  QString RouteFile() {
    QFile file(programDir.filePath("route.rdml"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<route/>");
    return file.fileName();
  }
  void HandOverRoute(const QString& path) {
    mainForm->HandOver({TtmeCopyDataKind::tmeCdkImportRoute, path});
  }

  tmtest::ScopedHome home;
  QTemporaryDir programDir;
  tmtest::ScriptedModalBackend backend;
  tmtest::RecordingShell shell;
  TtmDMApplication application{QStringList{"tallymar"}};
  ReadingModules modules;
  std::vector<std::unique_ptr<TtmFakeWorkbookWindow>> windows;
  std::unique_ptr<TtmMainForm> mainForm;
  int loopEnds = 0;
};

TEST_F(MainFormStartUpTest, FileAssociationOnlyForAnAdministratorWithoutTheFileType) {
  struct Case {
    const char* Name;
    bool Administrator;
    bool Registered;
    bool HelperThere;
    bool Message;
    bool Started;
  };
  const Case cases[] = {
      {"no administrator, file type missing", false, false, true, false, false},
      {"administrator, file type registered", true, true, true, false, false},
      {"administrator, helper missing", true, false, false, true, false},
      {"administrator, file type missing", true, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    tmtest::ScopedHome caseHome;
    tmtest::RecordingShell caseShell;
    tmtest::ScriptedModalBackend caseBackend;
    TtmDMApplication app{QStringList{"tallymar"}};
    StoreAgreementAccepted();
    ASSERT_TRUE(app.DataModuleCreate());
    tmshelltest::SetAdministrator(*app.SystemModel(), c.Administrator);
    if (c.Registered)
      mvRegUtils::RegWriteString("MavrelTallymar.tmd3", "", "Tallymar Workbook",
                                 tmplatform::TmvRootKey::ClassesRoot);
    QTemporaryDir folder;
    if (c.HelperThere) {
      QFile helper(folder.filePath("assocreg"));
      ASSERT_TRUE(helper.open(QIODevice::WriteOnly));
    }
    TtmStandInShellModules mods;
    TtmMainForm form(app, mods, [](std::unique_ptr<TtmDMWorkbook>, const TtmrWorkbookWindowEvents&) {
      return static_cast<ItmWorkbookWindow*>(nullptr);
    });
    form.SetProgramDir(folder.path());
    app.Start();
    EXPECT_EQ(caseBackend.Shown.contains(Shown(TtmUserMessage::MsgRegisterNewFileExtension())), c.Message);
    ASSERT_EQ(caseShell.Starts.size(), c.Started ? 1 : 0);
    if (c.Started) {
      EXPECT_EQ(caseShell.Starts[0].Program, folder.filePath("assocreg"));
      EXPECT_EQ(caseShell.Starts[0].Arguments, QStringList({"RegistrationQKICON"}));
    }
    // The step never fails the start.
    EXPECT_TRUE(app.Instance()->IsListening());
    app.Finish();
  }
}

TEST_F(MainFormStartUpTest, EqualRegionalSeparatorsWarnAndTheHelpButtonEndsTheStart) {
  struct Case {
    const char* Name;
    QString Decimal, Thousand;
    bool Alternative;
    bool PressHelp;
    bool Warned, Finished;
  };
  const Case cases[] = {
      {"different separators", ".", ",", false, false, false, false},
      {"equal, box closed otherwise", ",", ",", false, false, true, false},
      {"equal, help page", ",", ",", false, true, true, true},
      {"both empty, help page on the alternative server", "", "", true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    tmtest::ScopedHome caseHome;
    tmtest::RecordingShell caseShell;
    tmtest::ScriptedModalBackend caseBackend;
    TtmDMApplication app{QStringList{"tallymar"}};
    StoreAgreementAccepted();
    ASSERT_TRUE(app.DataModuleCreate());
    tmshelltest::SetAdministrator(*app.SystemModel(), false);
    TtmStandInShellModules mods;
    mods.options.NetworkOption.AlternativeServer = c.Alternative;
    TtmMainForm form(app, mods, [](std::unique_ptr<TtmDMWorkbook>, const TtmrWorkbookWindowEvents&) {
      return static_cast<ItmWorkbookWindow*>(nullptr);
    });
    bool alternativeSeen = !c.Alternative;
    form.SetRegionalCheck([&](bool alternative) {
      alternativeSeen = alternative;
      return mvURL::CheckRegionalSeparators(c.Decimal, c.Thousand, alternative);
    });
    const mvURL::TmvRegionalSeparatorWarning expected =
        mvURL::CheckRegionalSeparators(c.Decimal, c.Thousand, c.Alternative);
    if (c.PressHelp)
      caseBackend.ThenPress("Go to help page");
    else
      caseBackend.ThenAnswer(0);  // closed without the button
    app.Start();
    EXPECT_EQ(alternativeSeen, c.Alternative);
    EXPECT_EQ(!caseBackend.Shown.isEmpty() && caseBackend.Shown[0].startsWith("Due to inappropriate windows setting"),
              c.Warned);
    EXPECT_EQ(app.IsFinished(), c.Finished);
    if (c.PressHelp) {
      ASSERT_EQ(caseShell.OpenedUrls.size(), 1);
      EXPECT_EQ(caseShell.OpenedUrls[0], QUrl(expected.HelpURL));
    } else {
      EXPECT_TRUE(caseShell.OpenedUrls.isEmpty());
    }
    if (!app.IsFinished()) app.Finish();
  }
}

TEST_F(MainFormStartUpTest, TheSplashShowsFromCreationToTheFirstHandOver) {
  Make(false);
  ASSERT_NE(mainForm->Splash().Form(), nullptr);
  EXPECT_TRUE(mainForm->Splash().Form()->isVisible());
  EXPECT_EQ(mainForm->Splash().Form()->PictureIndex(), 1);  // product code "TY"
  application.Start();
  EXPECT_EQ(mainForm->Splash().ProgressTitle(), "Loading Workbook ...");
  EXPECT_EQ(mainForm->Splash().Form(), nullptr);
  EXPECT_EQ(windows.size(), 1u);
}

TEST_F(MainFormStartUpTest, TheBackgroundTaskStartsWithTheProgramAndStopsAtItsEnd) {
  Make(false);
  EXPECT_TRUE(modules.backgroundCalls.isEmpty());
  application.Start();
  // Started once by the start-up.
  EXPECT_EQ(modules.backgroundCalls, QStringList{"enable"});
  EXPECT_EQ(windows.size(), 1u);
  // Stopped by the finish sequence.
  application.Finish();
  EXPECT_EQ(modules.backgroundCalls, (QStringList{"enable", "disable"}));
}

TEST_F(MainFormStartUpTest, PersonalInformationIsAskedOnlyWhenEmptyAndThePageExists) {
  struct Case {
    const char* Name;
    bool PageThere;
    QString Phone;
    bool Asked;
  };
  const Case cases[] = {
      {"no personal page yet", false, {}, false},
      {"page, all six texts empty", true, {}, true},
      {"page, a phone number stored", true, "+45 3333 0000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    tmtest::ScopedHome caseHome;
    TtmDMApplication app{QStringList{"tallymar"}};
    StoreAgreementAccepted();
    ASSERT_TRUE(app.DataModuleCreate());
    tmshelltest::SetAdministrator(*app.SystemModel(), false);
    TtmStandInShellModules mods;
    mods.hasPersonalPage = c.PageThere;
    mods.options.PersonalOption.Phone = c.Phone;
    TtmMainForm form(app, mods, [](std::unique_ptr<TtmDMWorkbook>, const TtmrWorkbookWindowEvents&) {
      return static_cast<ItmWorkbookWindow*>(nullptr);
    });
    app.Start();
    EXPECT_EQ(mods.optionPagesShown, c.Asked ? std::vector<int>{1} : std::vector<int>{});
    app.Finish();
  }
}

TEST_F(MainFormStartUpTest, ARouteGoesToItsTargetThenAReadySheetThenAnEmptyOrNewWindow) {
  Make(false);
  application.Start();
  ASSERT_EQ(windows.size(), 1u);  // the start's own open-new
  const QString route = RouteFile();
  TtmFakeWorkbookWindow* first = windows[0].get();
  first->empty = false;
  TtmFakeWorkbookWindow* second = AddWindow();
  second->empty = false;
  TtmFakeWorkbookWindow* third = AddWindow();
  third->empty = false;

  // The target window and sheet win while the sheet exists.
  second->sheets = {"S-2"};
  third->ready = true;
  third->currentSheet = "S-3";
  mainForm->SetRDMLTarget(second, "S-2");
  EXPECT_TRUE(mainForm->IsRDMLTarget(second, "S-2"));
  EXPECT_FALSE(mainForm->IsRDMLTarget(second, "S-9"));
  EXPECT_FALSE(mainForm->IsRDMLTarget(nullptr, "S-2"));
  HandOverRoute(route);
  EXPECT_EQ(second->imports, QStringList({route}));
  EXPECT_EQ(second->shown.last(), "S-2");

  // Its sheet gone: the first ready window in list order (the current one is not ready).
  second->sheets.clear();
  first->ready = true;
  first->currentSheet = "S-1";
  second->ShowAndSelectSheet({});  // current, not ready
  HandOverRoute(route);
  EXPECT_EQ(first->imports.size(), 1);
  EXPECT_EQ(first->shown.last(), "S-1");
  // A ready current window comes before the list order.
  third->ShowAndSelectSheet({});
  HandOverRoute(route);
  EXPECT_EQ(third->imports.size(), 1);
  EXPECT_EQ(first->imports.size(), 1);
  // The target window closed: its sheet no longer counts.
  second->sheets = {"S-2"};
  second->CloseWindow();
  EXPECT_FALSE(mainForm->IsRDMLTarget(second, "S-2"));

  // Nothing ready: an empty window; none empty: a new one.
  first->ready = third->ready = false;
  first->empty = true;
  first->currentSheet = "S-1b";
  HandOverRoute(route);
  EXPECT_EQ(first->imports.size(), 2);
  EXPECT_EQ(first->shown.last(), "S-1b");
  first->empty = false;
  HandOverRoute(route);
  ASSERT_EQ(windows.size(), 4u);
  EXPECT_EQ(windows[3]->imports, QStringList({route}));
  EXPECT_TRUE(backend.Shown.isEmpty()) << backend.Shown.join("|").toStdString();
}

TEST_F(MainFormStartUpTest, ARouteImportReportsAMissingFileAFailureAndAFullPortRotation) {
  Make(false);
  application.Start();
  TtmFakeWorkbookWindow* window = windows[0].get();
  window->ready = true;
  window->currentSheet = "S-1";

  // A missing file: "Not found file.", nothing imported.
  HandOverRoute(programDir.filePath("gone.rdml"));
  EXPECT_TRUE(window->imports.isEmpty());
  EXPECT_EQ(backend.Shown, QStringList({Shown(TtmUserMessage::MsgNotFoundFile())}));

  // Imported, but the port rotation lacked room: the route case's message.
  backend.Shown.clear();
  window->lacksRoom = true;
  HandOverRoute(RouteFile());
  EXPECT_EQ(backend.Shown, QStringList({Shown(TtmUserMessage::MsgNotEnoughPortItemCapacity(false))}));

  // A failed import shows the window's reason.
  backend.Shown.clear();
  window->importResult = false;
  window->lacksRoom = false;
  GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError, "Route is broken.");
  HandOverRoute(RouteFile());
  EXPECT_EQ(backend.Shown, QStringList({"Route is broken."}));
}

TEST_F(MainFormStartUpTest, BrowserCommandsAndTheSignInQueryOnlyForTheMakersHttpsHosts) {
  Make(false);
  application.Start();
  struct Case {
    const char* Command;
    QString Argument;
    QString Opened;  // what the browser was asked, empty: nothing
  };
  const Case cases[] = {
      {"callExplorer", "https://www.mavrel.example/my", "query https://www.mavrel.example/my"},
      {"xxDOWNLOADFILExx", "https://files.mavrel.example/f.zip", "query https://files.mavrel.example/f.zip"},
      {"callExplorer", "https://WWW.Mavrel.Example/x", "query https://WWW.Mavrel.Example/x"},
      // Plain http, a stranger's host, a look-alike host or credentials in the
      // address: opened without the query (it carries the session id).
      {"callExplorer", "http://www.mavrel.example/my", "plain http://www.mavrel.example/my"},
      {"downloadFile", "https://evil.test/steal", "plain https://evil.test/steal"},
      {"callExplorer", "https://www.mavrel.example.evil.test/", "plain https://www.mavrel.example.evil.test/"},
      {"callExplorer", "https://www.mavrel.example@evil.test/", "plain https://www.mavrel.example@evil.test/"},
      {"callExplorer", "https://u:p@www.mavrel.example/", "plain https://u:p@www.mavrel.example/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Command + std::string(" ") + c.Argument.toStdString());
    modules.browser.Opened.clear();
    QString command, argument;
    EXPECT_EQ(mainForm->ExecuteBrowserCommand(Link(c.Command, c.Argument), command, argument), 0);
    EXPECT_EQ(modules.browser.Opened, QStringList({c.Opened}));
  }

  // Pop-ups: URL, width (default 670), height (default 660); quoted items keep blanks.
  struct Popup {
    QString Argument;
    QStringList Loaded;
  };
  const Popup popups[] = {
      {"http://p/a,800", {"http://p/a 800x660"}},
      {"http://p/a,wide,300", {"http://p/a 670x300"}},
      {"\"http://p/a b\",500,400", {"http://p/a b 500x400"}},
      {"http://p/a 500", {"http://p/a 500x660"}},
      {"", {}},
  };
  for (const Popup& p : popups) {
    SCOPED_TRACE(p.Argument.toStdString());
    modules.browser.Loaded.clear();
    QString command, argument;
    EXPECT_EQ(mainForm->ExecuteBrowserCommand(Link("windowOpen", p.Argument), command, argument), 0);
    EXPECT_EQ(modules.browser.Loaded, p.Loaded);
  }

  // adviceReport in capitals: the report gets the personal options and shows.
  Report report;
  modules.report = &report;
  modules.options.PersonalOption.Name = "Hana Søndergaard";
  QString command, argument;
  EXPECT_EQ(mainForm->ExecuteBrowserCommand(Link("ADVICEREPORT", ""), command, argument), 0);
  EXPECT_EQ(report.Shown, 1);
  EXPECT_EQ(report.Given.Name, "Hana Søndergaard");
  // Over the current workbook window.
  EXPECT_EQ(report.Owner, mainForm->CurrentWorkbookForm() ? mainForm->CurrentWorkbookForm()->Widget() : nullptr);

  EXPECT_EQ(mainForm->ExecuteBrowserCommand(Link("copyClipboard", "IMO 9321483"), command, argument), 0);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "IMO 9321483");

  // A command of the caller's own: 1, command and argument filled.
  EXPECT_EQ(mainForm->ExecuteBrowserCommand(Link("canalToll", "Suez"), command, argument), 1);
  EXPECT_EQ(command, "canalToll");
  EXPECT_EQ(argument, "Suez");
  // No command link: 0.
  EXPECT_EQ(mainForm->ExecuteBrowserCommand("https://www.mavrel.example/", command, argument), 0);
}

TEST_F(MainFormStartUpTest, WithTwentyFiveWindowsAHandOverNeedsAnEmptyOne) {
  Make(false);
  application.Start();
  while (mainForm->GetWorkbookFormCount() < 25) AddWindow();
  for (auto& w : windows) w->empty = false;
  windows[3]->file = programDir.filePath("open.tmd3");
  QFile(programDir.filePath("open.tmd3")).open(QIODevice::WriteOnly);
  const QString other = programDir.filePath("other.tmd3");
  QFile(other).open(QIODevice::WriteOnly);

  // None empty: the maximum message, once (the load itself fails without another).
  backend.Then([](QDialog& d) { return TtmExecModalBackend().ExecModal(d); });
  mainForm->HandOver({TtmeCopyDataKind::tmeCdkOpenFile, other});
  EXPECT_EQ(backend.Shown.count("Max Workbook is 25!"), 1) << backend.Shown.join("|").toStdString();
  EXPECT_EQ(backend.Shown.size(), 2);  // the progress window and the message
  EXPECT_EQ(mainForm->GetWorkbookFormCount(), 25);
  modules.Read.clear();  // the file is read before a window is looked for

  // A file already open: its window comes to the front, nothing is read again.
  backend.Shown.clear();
  mainForm->HandOver({TtmeCopyDataKind::tmeCdkOpenFile, windows[3]->file});
  EXPECT_EQ(mainForm->CurrentWorkbookForm(), windows[3].get());
  EXPECT_TRUE(modules.Read.isEmpty());
  EXPECT_TRUE(backend.Shown.isEmpty());

  // An empty window among them takes the file.
  windows[17]->empty = true;
  backend.Then([](QDialog& d) { return TtmExecModalBackend().ExecModal(d); });
  mainForm->HandOver({TtmeCopyDataKind::tmeCdkOpenFile, other});
  EXPECT_EQ(modules.Read, QStringList({other}));
  EXPECT_EQ(windows[17]->replaced, 1);
  EXPECT_EQ(mainForm->GetWorkbookFormCount(), 25);
  EXPECT_EQ(mainForm->CurrentWorkbookForm(), windows[17].get());
}

TEST_F(MainFormStartUpTest, ASessionEndWhoseSaveQuestionIsCancelledIsRefused) {
  Make(false);
  application.Start();
  TtmFakeWorkbookWindow* first = windows[0].get();
  TtmFakeWorkbookWindow* unsaved = AddWindow();
  TtmFakeWorkbookWindow* last = AddWindow();
  unsaved->changed = true;
  unsaved->refuseClose = true;  // the user cancels its save question
  last->ShowAndSelectSheet({});
  EXPECT_FALSE(mainForm->QueryEndSession());
  // Only the unsaved window was asked (and came to the front); nothing closed.
  EXPECT_EQ(unsaved->closeRequests, 1);
  EXPECT_EQ(unsaved->shown.size(), 1);
  EXPECT_EQ(first->closeRequests, 0);
  EXPECT_EQ(last->closeRequests, 0);
  EXPECT_EQ(mainForm->GetWorkbookFormCount(), 3);
  EXPECT_FALSE(application.IsFinished());

  // Saved this time: every window closes, the session may end, the program finishes.
  unsaved->refuseClose = false;
  EXPECT_TRUE(mainForm->QueryEndSession());
  EXPECT_EQ(mainForm->GetWorkbookFormCount(), 0);
  EXPECT_TRUE(application.IsFinished());
  EXPECT_EQ(loopEnds, 1);
}

TEST_F(MainFormStartUpTest, TheDataModulesCloseTheProgramThroughTheCurrentWindowOnce) {
  // "Error: No Login" from the session check runs the current window's
  // AcExitBySystem: every window closes on the next turn, once however often it
  // was asked, and the program finishes with the last.
  Make(false, true);
  application.Start();
  ASSERT_EQ(mainForm->GetWorkbookFormCount(), 1);
  std::unique_ptr<TtmDMWorkbook> module;
  ItmWorkbookWindow* second = nullptr;
  ASSERT_TRUE(mainForm->CreateWorkbookForm(second, module));
  second->ShowAndSelectSheet({});
  ItmShellWindow* current = mainForm->CurrentShellWindow();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->Widget(), second->Widget());
  current->AcExitBySystem();
  current->AcExitBySystem();
  EXPECT_EQ(mainForm->GetWorkbookFormCount(), 2);  // nothing closes inside the request
  QTest::qWait(20);
  EXPECT_EQ(mainForm->GetWorkbookFormCount(), 0);
  EXPECT_TRUE(application.IsFinished());
  EXPECT_EQ(loopEnds, 1);
  EXPECT_EQ(mainForm->CurrentShellWindow(), nullptr);
}

}  // namespace
