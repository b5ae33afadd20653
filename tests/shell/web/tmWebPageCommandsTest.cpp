// The web pages as the program's workbook window opens them: a real window over
// the program's modules with the library's browser and page views of the test's
// own. Each web-page command asks its page once; Get Distance over (S)ECA waters
// shows the notice until its box is ticked; a page's "windowOpen" of another site
// and the notice's report link; the open dialog's Help.

#include "common/runtime/tmError.h"
#include "common/text/mvUtils.h"
#include "online/network/tmDataProtection.h"
#include "platform/tmNetworkState.h"
#include "sheetview/actions/tmWorkbookActionIds.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "sheetview/workbook/tmWorkbookFormActions.h"
#include "shell/dialogs/tmOptionForm.h"
#include "shell/modules/tmShellModules.h"
#include "shell/web/BrowserForm.h"
#include "shell/web/tmBrowser.h"
#include "shell/window/tmWorkbookCommands.h"
#include "tmFakePageView.h"
#include "../tmProgramWindowsRig.h"
#include "tmRecordingShell.h"
#include "tmWebTestSupport.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/tmAction.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QUrl>

namespace {

using Id = TtmWorkbookActionId;

// The program's commands; the sign-in at the first show does nothing.
class WebQuietCommands : public TtmWorkbookCommands {
 public:
  using TtmWorkbookCommands::TtmWorkbookCommands;
  TtmeSignInOutcome SignIn(QWidget*) override { return TtmeSignInOutcome::AlreadyShowing; }
};

class WebPageCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalError.Clear();
    previousProbe_ = tmplatform::SetConnectionProbe([] { return true; });
    store_ = std::make_unique<tmDataProtection::TmvFileKeyStore>(keys_.filePath("a.key"));
    previousStore_ = tmDataProtection::SetKeyStore(store_.get());
    ASSERT_TRUE(tmshelltest::PrepareProgramStart(application_, [](TtmrOption&) {}));
    modules_ = std::make_unique<TtmProgramShellModules>(application_.SystemModel(), &comm_);
    TtmShellModules& shell = modules_->Modules();
    shell.Library->SetProgramFolder(QStringLiteral(TM_PROGRAM_DIR));
    shell.Library->SetPageViews(&views_);
    program_ = std::make_unique<tmshelltest::ProgramWindows>(application_, *modules_);
    mainForm_ = program_->MainForm.get();
    program_->Factory->SetCommands(std::make_unique<WebQuietCommands>(*modules_, *mainForm_));
    shell.Network->SetBrowserCommand(mainForm_);
    application_.Start();
    ASSERT_FALSE(application_.IsFinished()) << GlobalError.GetMessage().toStdString();
    ASSERT_EQ(mainForm_->GetWorkbookFormCount(), 1);
    window_ = qobject_cast<TtmWorkbookForm*>(mainForm_->GetWorkbookForm(0)->Widget());
    ASSERT_NE(window_, nullptr);
    actions_ = window_->WindowActions();
    ASSERT_NE(actions_, nullptr);
  }
  void TearDown() override {
    program_.reset();
    modules_.reset();
    tmDataProtection::SetKeyStore(previousStore_);
    tmplatform::SetConnectionProbe(previousProbe_);
    GlobalError.Clear();
  }

  QStringList Opened() const {
    QStringList urls;
    for (const QUrl& url : shell_.OpenedUrls) urls << url.toString(QUrl::FullyEncoded);
    return urls;
  }
  TmvBrowser& Browser() { return dynamic_cast<TmvBrowser&>(modules_->Modules().Library->Browser()); }
  bool IsShowSecaNotice() {
    TtmrOption option;
    modules_->OptionForm().GetOptionData(option);
    return option.GeneralOption.IsShowSecaNotice;
  }
  // Get Distance over a route whose legs run in (S)ECA waters or not, through no canal.
  void GetDistance(bool AIsSeca) {
    actions_->GetDistanceRunner = [](bool, bool&) { return mrOk; };
    actions_->IsExistSecaDistance = [AIsSeca] { return AIsSeca; };
    actions_->ReadCanalTypes = [] { return TtmrCanal(); };
    actions_->ExecuteAction(Id::GetDistance);
  }

  tmtest::ScopedHome home_;
  tmplatform::TmvConnectionProbe previousProbe_ = nullptr;
  QTemporaryDir keys_;
  std::unique_ptr<tmDataProtection::TmvFileKeyStore> store_;
  tmDataProtection::TmvKeyStore* previousStore_ = nullptr;
  tmtest::RecordingShell shell_;
  tmwebtest::WaitingBackend backend_;
  tmwebtest::WebCommunication comm_;
  tmtest::FakePageViewFactory views_;
  TtmDMApplication application_{QStringList{"tallymar"}};
  std::unique_ptr<TtmProgramShellModules> modules_;
  std::unique_ptr<tmshelltest::ProgramWindows> program_;
  TtmMainForm* mainForm_ = nullptr;
  TtmWorkbookForm* window_ = nullptr;
  TtmWorkbookFormActions* actions_ = nullptr;
};

TEST_F(WebPageCommandsTest, EachWebPageCommandAsksItsPageOnce) {
  const QString site = QStringLiteral("https://www.mavrel.example");
  const struct {
    Id id;
    const char* path;
    QSize window;  // empty: the desktop's browser
  } pages[] = {
      {Id::BunkerIndex, "/bunker/bunkerprice.php?", QSize(660, 630)},
      {Id::Weather, "/extension/tallymar/weather/weather.php?", QSize(830, 535)},
      {Id::Help, "/support/index.php?", QSize()},
      {Id::MyAccount, "/myaccount/myaccount.php?", QSize()},
      {Id::FAQ, "/support/product_FAQ.php?", QSize()},
      {Id::QuickHelp, "/support/index.php?", QSize()},
      {Id::ContactUs, "/pages/aboutus.php?", QSize()},
      {Id::GoToHomepage, "/index.php?", QSize()},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.path);
    ASSERT_TRUE(actions_->Action(p.id)->isEnabled());
    const int loads = views_.Loads.size();
    const int opened = shell_.OpenedUrls.size();
    actions_->ExecuteAction(p.id);
    if (p.window.isValid()) {
      ASSERT_EQ(views_.Loads.size(), loads + 1);
      EXPECT_TRUE(views_.Loads.last().startsWith(site + QLatin1String(p.path))) << views_.Loads.last().toStdString();
      EXPECT_EQ(Browser().Windows().last()->size(), p.window);
      EXPECT_EQ(shell_.OpenedUrls.size(), opened);
    } else {
      ASSERT_EQ(shell_.OpenedUrls.size(), opened + 1);
      EXPECT_TRUE(Opened().last().startsWith(site + QLatin1String(p.path))) << Opened().last().toStdString();
      EXPECT_EQ(views_.Loads.size(), loads);
    }
  }
  // Quick Help is the support page's topic 0; Help is the support page itself.
  EXPECT_TRUE(Opened()[3].endsWith("&p=0")) << Opened()[3].toStdString();
  EXPECT_FALSE(Opened()[0].contains("&p="));
  // The bunker price button of the result panel is the same command.
  auto* button = window_->findChild<QAbstractButton*>(QStringLiteral("cxbBunkerPrice"));
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled());
  button->click();
  EXPECT_TRUE(views_.Loads.last().startsWith(site + "/bunker/bunkerprice.php?"));
  EXPECT_EQ(mainForm_->GetWorkbookFormCount(), 1);
  EXPECT_TRUE(backend_.Shown.isEmpty()) << backend_.Shown.join('|').toStdString();
}

TEST_F(WebPageCommandsTest, GetDistanceThroughSECAWatersShowsTheNoticeUntilItsBoxIsTicked) {
  ASSERT_TRUE(IsShowSecaNotice());
  GetDistance(false);
  EXPECT_EQ(views_.Made, 0);

  GetDistance(true);
  ASSERT_EQ(views_.Loads.size(), 1);
  EXPECT_TRUE(views_.Loads[0].startsWith("https://www.mavrel.example/extension/tallymar/information/When_u_pass_the_SECA.php?"));
  TBrowserForm* notice = Browser().Windows().last();
  EXPECT_EQ(notice->size(), QSize(672, 672));
  ASSERT_TRUE(notice->DoNotShowAgainBox()->isVisible());
  EXPECT_EQ(notice->DoNotShowAgainBox()->text(), "I do not want to see this notice anymore.");
  // Closed unticked: the notice comes again.
  notice->close();
  EXPECT_TRUE(IsShowSecaNotice());
  GetDistance(true);
  ASSERT_EQ(views_.Made, 2);
  notice = Browser().Windows().last();
  notice->DoNotShowAgainBox()->click();
  notice->close();
  // Ticked: the option goes off and is saved.
  EXPECT_FALSE(IsShowSecaNotice());
  tmshelltest::StoredOptions stored(*application_.SystemModel());
  EXPECT_FALSE(stored.Read().GeneralOption.IsShowSecaNotice);
  GetDistance(true);
  EXPECT_EQ(views_.Made, 2);
  // The next window has no box.
  actions_->ExecuteAction(Id::BunkerIndex);
  ASSERT_EQ(views_.Made, 3);
  EXPECT_FALSE(Browser().Windows().last()->DoNotShowAgainBox()->isVisible());
}

TEST_F(WebPageCommandsTest, APagesWindowOpenOfAnotherSiteGoesToTheDesktopWithoutTheQuery) {
  QString command, argument;
  const QString link = QStringLiteral("https://www.mavrel.example/page#mls:%1#")
                           .arg(mvUtils::EncodeBase64Text(QStringLiteral("windowOpen[https://other.example/a,500,400]")));
  EXPECT_EQ(mainForm_->ExecuteBrowserCommand(link, command, argument), 0);
  EXPECT_EQ(views_.Made, 0);
  EXPECT_EQ(Opened(), QStringList{"https://other.example/a"});
  EXPECT_EQ(comm_.SSOIDCalls, 0);
  // A page of the maker's opens at the size the command gives.
  const QString own = QStringLiteral("https://www.mavrel.example/page#mls:%1#")
                          .arg(mvUtils::EncodeBase64Text(QStringLiteral("windowOpen[https://www.mavrel.example/b,500,400]")));
  EXPECT_EQ(mainForm_->ExecuteBrowserCommand(own, command, argument), 0);
  ASSERT_EQ(views_.Made, 1);
  EXPECT_EQ(views_.Loads, QStringList{"https://www.mavrel.example/b"});
  EXPECT_EQ(Browser().Windows().last()->size(), QSize(500, 400));
}

TEST_F(WebPageCommandsTest, TheNoticesReportLinkOpensTheReportOnce) {
  tmwebtest::WebPeer peer;
  peer.Then(200, QStringLiteral("<!-- ID:1 --><a href=\"#mls:YWR2aWNlUmVwb3J0W10=#\">report</a>"));
  actions_->CommandLink()->ShowNotice(window_);
  ASSERT_EQ(views_.Views.size(), 1);
  EXPECT_TRUE(views_.Loads[0].startsWith(peer.Base() + "/extension/common/notice_popup.php?"));
  backend_.ThenAnswer(2);
  views_.Views[0]->ChangeAddress(peer.Base() + "/extension/common/notice_popup.php#mls:YWR2aWNlUmVwb3J0W10=#");
  EXPECT_EQ(backend_.Shown, QStringList{"Missing Ports and Bugs Reporting"});
  // Shown once per run home: the next sign-in's notice opens nothing.
  peer.Then(200, QStringLiteral("<!-- ID:1 -->"));
  actions_->CommandLink()->ShowNotice(window_);
  EXPECT_EQ(views_.Made, 1);
}

TEST_F(WebPageCommandsTest, TheOpenDialogsHelpOpensTheSupportPage) {
  backend_.Then([](QDialog& ADialog) {
    for (QAction* action : ADialog.findChildren<QAction*>()) {
      if (action->text() == QLatin1String("?")) {
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
      }
    }
    return 2;
  });
  QWidget* opened = nullptr;
  actions_->CommandLink()->OpenWorkbook(window_, opened);
  ASSERT_EQ(shell_.OpenedUrls.size(), 1) << backend_.Shown.join('|').toStdString();
  EXPECT_TRUE(Opened()[0].startsWith("https://www.mavrel.example/support/index.php?")) << Opened()[0].toStdString();
}

}  // namespace
