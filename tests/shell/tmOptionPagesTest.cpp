// The option pages of the tools in the options dialog: the five tabs, what OK
// saves of each page through the option model, the look of the dialog on each
// page, and the first start of a user without personal information, which
// opens the dialog once on that page.

#include "common/runtime/tmError.h"
#include "shell/dialogs/tmOptionForm.h"
#include "shell/dialogs/tmOptionPages.h"
#include "shell/modules/tmShellModules.h"
#include "shell/tmDMApplication.h"
#include "shell/tmMainForm.h"
#include "shell/tmProgramShellModules.h"
#include "tmStandInWorkbookWindow.h"
#include "tools/options/tmCanalOption.h"
#include "tools/options/tmGeneralOption.h"
#include "tools/options/tmNavigationOption.h"
#include "tools/options/tmPersonalOption.h"
#include "tools/route/tmAntiPiracyView.h"
#include "tools/route/tmSECAControls.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/controls/tmcxControls.h"
#include "ui/pages/tmPageOpener.h"

#include "tmRenderCheck.h"
#include "tmScriptedModalBackend.h"
#include "tmProgramWindowsRig.h"
#include "tmShellTestSupport.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>
#include <QTest>

namespace {

// Runs the options dialog with the real tool pages that TtmOptionPages installs, and then a whole
// program start that opens the dialog by itself. Scripted lambdas type and click in the page
// frames found inside the dialog, and the tests compare the stored options with what was entered.
// The page opener here refuses each request and counts the page requests, so a link can be
// followed without another window. The first-start fixture builds on the dialog fixture and adds
// application, modules and main form, which have to be made in that order before Start.
class NoPages : public ItmPageOpener {
 public:
  int Asked = 0;
  bool OpenPage(const TtmrPageRequest&) override {
    ++Asked;
    return false;
  }
  bool OpenAddress(const QString&, QSize, QWidget*) override { return false; }
};

class OptionPagesInDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { GlobalError.Clear(); }
  void TearDown() override { GlobalError.Clear(); }
  // The dialog shown, active, so that keys and clicks reach it.
  static void Front(QDialog& ADialog) {
    // The window has to be shown before it is activated; without an active window setFocus would
    // not bring the keyboard to a field.
    ADialog.show();
    QApplication::setActiveWindow(&ADialog);
  }
  static void TypeInto(QLineEdit* AEdit, const QString& AText) {
    AEdit->setFocus();
    // Selecting everything makes the typed text replace the old value instead of being added to
    // it.
    AEdit->selectAll();
    QTest::keyClicks(AEdit, AText);
  }

  // The order matters: the home and key store come before the system objects, and stored_ is
  // initialised from system_.
  tmtest::ScopedHome home_;
  tmshelltest::ScopedKeyStore keys_;
  tmtest::ScriptedModalBackend backend_;
  tmshelltest::SystemRig system_;
  tmshelltest::StoredOptions stored_{system_.System};
};

TEST_F(OptionPagesInDialogTest, OkSavesEveryPagesPartThroughTheOptionModel) {
  TtmrOption before = stored_.Read();
  before.CanalOption.IsApplySuezCanal = true;
  // A quarter of a day, which the canal page shows as 6.0 hours.
  before.CanalOption.SuezCanalDelayTime = 0.25;
  // Has no visible control on the page, so it tests that saving a page does not drop a value the
  // user cannot see.
  before.NavigationOption.IsUseSelectiveSeca = true;
  ASSERT_TRUE(stored_.Write(before));
  TtmOptionForm form(&system_.System);
  NoPages pages;
  // Declared after the form and the opener, both of which it refers to, so it is destroyed before
  // them.
  TtmOptionPages installed(form, &pages);
  QStringList shown;
  backend_.Then([&](QDialog& ADialog) {
    Front(ADialog);
    auto* tabs = ADialog.findChild<QTabWidget*>();
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->isTabVisible(i)) shown << tabs->tabText(i);
    // The dialog was asked for page 3.
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "Canal");
    auto* canal = ADialog.findChild<TtmCanalOptionFrame*>();
    EXPECT_EQ(canal->mvcxceMargin[TtmCanalOptionFrame::Suez]->text(), "6.0");
    TypeInto(canal->mvcxceMargin[TtmCanalOptionFrame::Suez], "7.5");
    // The page is brought to the front before typing, because a field on a hidden page cannot take
    // the focus. What was typed on the canal page must survive the change of tab.
    tabs->setCurrentIndex(0);
    TypeInto(ADialog.findChild<TtmGeneralOptionFrame*>()->mvcxceVesselSpeed, "14.5");
    tabs->setCurrentIndex(1);
    TypeInto(ADialog.findChild<TtmPersonalOptionFrame*>()->mvcxteName, "Hana Weber");
    tabs->setCurrentIndex(2);
    auto* navigation = ADialog.findChild<TtmNavigationOptionFrame*>();
    QAbstractButton* outer600 = navigation->tmAntiPiracyView->Button(TtmeRouteType::tmeRtOuter600);
    // Aims at the round mark near the left edge, since the caption may not reach the middle of the
    // button.
    QTest::mouseClick(outer600, Qt::LeftButton, {}, QPoint(6, outer600->height() / 2));
    // The (S)ECA list asks the page opener the pages were installed with.
    QTest::mouseClick(navigation->lblSECAList, Qt::LeftButton);
    QTest::mouseClick(qobject_cast<TtmOptionForm*>(&ADialog)->OKButton(), Qt::LeftButton);
    // The click on OK has already closed the dialog, so its own result is passed on instead of a
    // fixed code.
    return ADialog.result();
  });
  EXPECT_EQ(form.ShowModal(nullptr, 3), QDialog::Accepted);
  // Four tabs come from the installed pages; the network page belongs to the dialog itself.
  EXPECT_EQ(shown, (QStringList{"General", "Personal Information", "Navigation", "Canal", "Network"}));
  EXPECT_EQ(pages.Asked, 1);

  const TtmrOption saved = stored_.Read();
  // The typed 7.5 hours are stored as days: 7.5 / 24 = 0.3125.
  EXPECT_DOUBLE_EQ(saved.CanalOption.SuezCanalDelayTime, 0.3125);
  EXPECT_TRUE(saved.CanalOption.IsApplySuezCanal);
  EXPECT_DOUBLE_EQ(saved.GeneralOption.DefaultVesselSpeed, 14.5);
  EXPECT_EQ(saved.PersonalOption.Name, "Hana Weber");
  EXPECT_EQ(saved.NavigationOption.RouteType, TtmeRouteType::tmeRtOuter600);
  // The hidden beta box went back as it came.
  EXPECT_TRUE(saved.NavigationOption.IsUseSelectiveSeca);
  // What the program reads now is what was saved.
  TtmrOption current;
  form.GetOptionData(current);
  EXPECT_EQ(current.PersonalOption, saved.PersonalOption);
  EXPECT_EQ(current.CanalOption, saved.CanalOption);
}

TEST_F(OptionPagesInDialogTest, CancelKeepsTheStoredOptionsAndTheNextShowingShowsThem) {
  TtmOptionForm form(&system_.System);
  // No opener is needed, because this test follows no link.
  TtmOptionPages installed(form, nullptr);
  // Read after the form is made, so anything its construction writes is already part of the
  // comparison.
  const TtmrOption before = stored_.Read();
  backend_.Then([&](QDialog& ADialog) {
    Front(ADialog);
    TypeInto(ADialog.findChild<TtmPersonalOptionFrame*>()->mvcxteName, "Nobody");
    return int(QDialog::Rejected);
  });
  form.ShowModal(nullptr, 1);
  EXPECT_EQ(stored_.Read().PersonalOption, before.PersonalOption);
  // The dialog loads the stored options again when it shows.
  backend_.Then([&](QDialog& ADialog) {
    // The same form and the same page widget are used again, so the typed name would still stand
    // here if showing did not reload the page.
    EXPECT_EQ(ADialog.findChild<TtmPersonalOptionFrame*>()->mvcxteName->text(), before.PersonalOption.Name);
    return int(QDialog::Rejected);
  });
  form.ShowModal(nullptr, 1);
}

TEST_F(OptionPagesInDialogTest, TheDialogRendersEachPageWhole) {
  TtmOptionForm form(&system_.System);
  TtmOptionPages installed(form, nullptr);
  // The position in the list is the page index, from 0 for General to 3 for Canal; the network
  // page is not in this round.
  const char* const names[] = {"OptionGeneral", "OptionPersonal", "OptionNavigation", "OptionCanal"};
  for (int page = 0; page < 4; ++page) {
    SCOPED_TRACE(names[page]);
    backend_.Then([&, page](QDialog& ADialog) {
      Front(ADialog);
      auto* tabs = ADialog.findChild<QTabWidget*>();
      EXPECT_EQ(tabs->currentIndex(), page);
      auto* control = qobject_cast<TtmOptionPageControl*>(tabs->currentWidget());
      // An ASSERT cannot be used in a lambda that returns a value, so the check is an EXPECT and
      // the test for null below protects the calls.
      EXPECT_NE(control, nullptr);
      if (control) {
        // A page smaller than its design size would cut off controls at its edges.
        EXPECT_GE(control->width(), control->DesignSize().width());
        EXPECT_GE(control->height(), control->DesignSize().height());
      }
      EXPECT_GE(ADialog.width(), 403);
      EXPECT_GE(ADialog.height(), 511);
      tmtest::ExpectCleanRender(ADialog, QString::fromLatin1(names[page]));
      return int(QDialog::Rejected);
    });
    form.ShowModal(nullptr, page);
  }
}

// --- The first start --------------------------------------------------------------

class FirstStartTest : public OptionPagesInDialogTest {
 protected:
  // A start whose stored personal information AChange gives.
  void Start(const std::function<void(TtmrPersonalOption&)>& AChange) {
    // PrepareProgramStart fills in a name before it calls this lambda. The personal part is
    // therefore emptied first, and AChange then sets only what the test wants to be there.
    ASSERT_TRUE(tmshelltest::PrepareProgramStart(application_, [&](TtmrOption& AOption) {
      AOption.PersonalOption = TtmrPersonalOption{};
      AChange(AOption.PersonalOption);
    }));
    modules_ = std::make_unique<TtmProgramShellModules>(application_.SystemModel());
    modules_->Modules().Library->SetProgramFolder(QStringLiteral(TM_PROGRAM_DIR));
    mainForm_ = std::make_unique<TtmMainForm>(application_, *modules_, &TtmStandInWorkbookWindow::Create);
    // Comes last, since starting opens windows through the main form and may show the options
    // dialog at once.
    application_.Start();
  }
  void TearDown() override {
    // Start may have stopped at its assertion, in which case there is no main form to empty.
    if (mainForm_) {
      // Counts down so that the indexes still to visit stay right when a deleted window leaves the
      // list.
      for (int i = mainForm_->GetWorkbookFormCount() - 1; i >= 0; --i)
        delete mainForm_->GetWorkbookForm(i)->Widget();
    }
    // The main form was given a reference to the modules, so it has to go before them.
    mainForm_.reset();
    modules_.reset();
    OptionPagesInDialogTest::TearDown();
  }

  TtmDMApplication application_{QStringList{"tallymar"}};
  std::unique_ptr<TtmProgramShellModules> modules_;
  std::unique_ptr<TtmMainForm> mainForm_;
};

TEST_F(FirstStartTest, EmptyPersonalInformationOpensTheDialogOnceOnThatPage) {
  QString page;
  // Queued before Start, because the dialog opens while the program is starting.
  backend_.Then([&](QDialog& ADialog) {
    auto* tabs = ADialog.findChild<QTabWidget*>();
    page = tabs ? tabs->tabText(tabs->currentIndex()) : QString();
    // Another dialog could take this answer; it is then reported by its title and rejected, so the
    // code below never uses a missing page.
    if (!ADialog.findChild<TtmPersonalOptionFrame*>()) {
      ADD_FAILURE() << "not the options: " << ADialog.windowTitle().toStdString();
      return int(QDialog::Rejected);
    }
    Front(ADialog);
    TypeInto(ADialog.findChild<TtmPersonalOptionFrame*>()->mvcxteName, "Hana Weber");
    QTest::mouseClick(qobject_cast<TtmOptionForm*>(&ADialog)->OKButton(), Qt::LeftButton);
    return ADialog.result();
  });
  // Changes nothing, so the personal information stays wholly empty.
  Start([](TtmrPersonalOption&) {});
  ASSERT_FALSE(application_.IsFinished()) << GlobalError.GetMessage().toStdString();
  // The exact list shows both that the dialog came up once and that no other window did.
  EXPECT_EQ(backend_.Shown, QStringList{"Options"});
  EXPECT_EQ(page, "Personal Information");
  TtmrOption option;
  // Asks the running modules and not the store, so the name typed at the start must already be in
  // use.
  modules_->GetOptionData(option);
  EXPECT_EQ(option.PersonalOption.Name, "Hana Weber");
}

TEST_F(FirstStartTest, AnyPersonalTextKeepsTheDialogShut) {
  // The name stays empty; an e-mail address alone counts as personal information.
  Start([](TtmrPersonalOption& APersonal) { APersonal.Email = QStringLiteral("hana@charterer.example"); });
  ASSERT_FALSE(application_.IsFinished()) << GlobalError.GetMessage().toStdString();
  // Looks only for the options dialog, so other windows at the start do not fail this test.
  EXPECT_FALSE(backend_.Shown.contains("Options")) << backend_.Shown.join('|').toStdString();
}

}  // namespace
