// The options dialog and the admin dialog, offscreen: the one-time canal-margin
// correction, the page chosen at showing, the buttons of the pages, the question
// when the vessel hire box is switched on, saving around missing pages, the server
// choice of the admin dialog, and the render checks.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "common/runtime/tmError.h"
#include "common/system/tmBuiltInSettings.h"
#include "online/network/mvNetworkOptions.h"
#include "online/network/tmDataProtection.h"
#include "shell/dialogs/tmAdminForm.h"
#include "shell/dialogs/tmOptionForm.h"
#include "tmScriptedModalBackend.h"
#include "tmShellTestSupport.h"
#include "tmTestSupport.h"
#include "ui/tmPopup.h"
#include "ui/viewitems/core/tmRegistry.h"

namespace {

using tmshelltest::FakeGeneralPage;
using tmshelltest::StoredOptions;

// Drives the options dialog and the admin dialog through ShowModal while a scripted backend takes
// the place of the modal loop. A test first writes registry values and stored options, then makes
// the form and queues a lambda with Then. The lambda runs inside ShowModal, works the widgets and
// returns the result code that ShowModal hands back. Checks afterwards read the registry and the
// option store again, so they see what was really saved. Canal margins are stored as fractions of
// a day, so hours are multiplied by this constant: 6 hours become 0.25.
constexpr double kHour = 1.0 / 24.0;

// A click on the round mark of a radio button (its caption may end before the middle
// of the button).
void ClickRadio(QRadioButton* AButton) {
  // Six pixels from the left edge and at half height lies on the mark whatever the width of the
  // button.
  QTest::mouseClick(AButton, Qt::LeftButton, {}, QPoint(6, AButton->height() / 2));
}

class OptionFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = std::make_unique<tmDataProtection::TmvFileKeyStore>(keys_.filePath("a.key"));
    // SetKeyStore hands back the store in use before. It is kept so that TearDown can put it back
    // while store_ still exists; otherwise the global setting would point to a deleted object.
    previous_ = tmDataProtection::SetKeyStore(store_.get());
    GlobalError.Clear();
  }
  void TearDown() override {
    tmDataProtection::SetKeyStore(previous_);
    GlobalError.Clear();
  }
  // Stores the three canal margins (hours) before the dialog exists.
  void StoreCanal(double ASuez, double APanama, double AKiel) {
    // Reads the whole record first, so that only the three margins change and the other options
    // are written back as they were.
    TtmrOption option = stored_.Read();
    option.CanalOption.SuezCanalDelayTime = ASuez * kHour;
    option.CanalOption.PanamaCanalDelayTime = APanama * kHour;
    option.CanalOption.KielCanalDelayTime = AKiel * kHour;
    ASSERT_TRUE(stored_.Write(option));
  }

  // Members are made in this order and destroyed in reverse. The home therefore exists before the
  // system objects, and stored_ has to follow system_ because it is initialised from it.
  tmtest::ScopedHome home_;
  QTemporaryDir keys_;
  std::unique_ptr<tmDataProtection::TmvFileKeyStore> store_;
  tmDataProtection::TmvKeyStore* previous_ = nullptr;
  tmtest::ScriptedModalBackend backend_;
  tmshelltest::SystemRig system_;
  StoredOptions stored_{system_.System};
};

TEST_F(OptionFormTest, CanalMarginsAreCorrectedOnce) {
  // One stored state and the margins expected from it. A margin is replaced only when it equals
  // its old default and the flag is not set: 14, 9 and 7.5 hours become 5, 21 and 3, while 14.5
  // hours stays.
  struct Case {
    const char* Name;
    bool FlagSet;
    double Suez, Panama, Kiel;           // stored, hours
    double NewSuez, NewPanama, NewKiel;  // after the dialog is made, hours
  };
  const Case cases[] = {
      {"old defaults", false, 14, 9, 7.5, 5, 21, 3},
      {"not the old value", false, 14.5, 9.25, 7, 14.5, 9.25, 7},
      {"already corrected", true, 14, 9, 7.5, 14, 9, 7.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A home for each case, because the dialog leaves the flag set and the next case has to begin
    // without it.
    tmtest::ScopedHome home;
    if (c.FlagSet) TtmRegistryUtil::SaveBool("Correct Canal Margin", true);
    StoreCanal(c.Suez, c.Panama, c.Kiel);
    {
      // Making the form is enough to trigger the correction; it is neither shown nor closed with
      // OK. The inner block destroys it before the store is read.
      TtmOptionForm form(&system_.System);
      TtmrOption option;
      form.GetOptionData(option);
      EXPECT_NEAR(option.CanalOption.SuezCanalDelayTime, c.NewSuez * kHour, 1e-9);
      EXPECT_NEAR(option.CanalOption.PanamaCanalDelayTime, c.NewPanama * kHour, 1e-9);
      EXPECT_NEAR(option.CanalOption.KielCanalDelayTime, c.NewKiel * kHour, 1e-9);
    }
    const TtmrOption saved = stored_.Read();
    EXPECT_NEAR(saved.CanalOption.SuezCanalDelayTime, c.NewSuez * kHour, 1e-9);
    // The default is false, so true proves that the flag was stored. This holds as well for the
    // case in which no margin matched an old default.
    EXPECT_TRUE(TtmRegistryUtil::EnsureBool("Correct Canal Margin", false));

    // Once: a 14-hour Suez margin stored afterwards stays.
    StoreCanal(14, 9, 7.5);
    // A second form over the same home finds the flag set, so it leaves 14 hours alone although
    // that is the old default.
    TtmOptionForm again(&system_.System);
    TtmrOption option;
    again.GetOptionData(option);
    EXPECT_NEAR(option.CanalOption.SuezCanalDelayTime, 14 * kHour, 1e-9);
  }
  // Correcting the margins opens no window to tell the user.
  EXPECT_TRUE(backend_.Shown.isEmpty());
}

TEST_F(OptionFormTest, PageChosenAtShowingAndStoredAfterwards) {
  // Expected follows from the other two: 9 with stored 3 gives 3, 9 with stored 8 gives 0 because
  // neither is a page, and 1 with stored 3 gives 1 because a valid request wins.
  struct Case {
    int Requested;
    int Stored;
    int Expected;
  };
  // 0 to 4 are taken as asked; other values take the stored tab when it is valid.
  const Case cases[] = {{9, 3, 3}, {9, 8, 0}, {-1, 4, 4}, {1, 3, 1}, {4, 0, 4}};
  TtmOptionForm form(&system_.System);
  // Every page installed (the dialog takes each as a child).
  for (int i = 0; i < 4; ++i) form.SetPage(TtmeOptionPage(i), new FakeGeneralPage);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Requested << " with " << c.Stored);
    // Written again for each case, since the showing before replaced the stored index with its
    // own.
    TtmRegistryUtil::SaveInteger("OptionPageIndex", c.Stored);
    // Minus one is no page, so the check fails if the lambda never runs.
    int shown = -1;
    backend_.Then([&](QDialog&) {
      shown = form.Pages()->currentIndex();
      return int(QDialog::Rejected);
    });
    form.ShowModal(nullptr, c.Requested);
    EXPECT_EQ(shown, c.Expected);
    // The page shown is stored even though the dialog was rejected.
    EXPECT_EQ(TtmRegistryUtil::EnsureInteger("OptionPageIndex", -1), c.Expected);
  }
}

TEST_F(OptionFormTest, OnlyInstalledPagesAreShownAndTheDialogNeverOpensOnABlankOne) {
  TtmOptionForm form(&system_.System);
  // Only the network page exists: whatever page is asked for or was stored, the
  // dialog opens on it and its tab is the only one the bar shows.
  for (const int requested : {0, 1, 3, 5, -1}) {
    SCOPED_TRACE(requested);
    // Index 0 is a valid number, but no page is installed there, so it must not be taken from the
    // store either.
    TtmRegistryUtil::SaveInteger("OptionPageIndex", 0);
    int shown = -1;
    QStringList tabs;
    backend_.Then([&](QDialog&) {
      shown = form.Pages()->currentIndex();
      for (int i = 0; i < form.Pages()->count(); ++i)
        if (form.Pages()->isTabVisible(i)) tabs << form.Pages()->tabText(i);
      return int(QDialog::Rejected);
    });
    form.ShowModal(nullptr, requested);
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(tabs, QStringList{"Network"});
  }
  // An installed page shows its tab; the page index stays the page's own.
  auto* canal = new FakeGeneralPage;
  // The tab is revealed on a form that has already been shown several times, so pages may be
  // installed late. The index comes from the enumerator, here 3, and not from the order of
  // installing.
  form.SetPage(TtmeOptionPage::tmeOpCanal, canal);
  EXPECT_TRUE(form.Pages()->isTabVisible(3));
  EXPECT_FALSE(form.Pages()->isTabVisible(0));
  int shown = -1;
  backend_.Then([&](QDialog&) {
    shown = form.Pages()->currentIndex();
    return int(QDialog::Rejected);
  });
  form.ShowModal(nullptr, 3);
  EXPECT_EQ(shown, 3);
  // The installed widget itself is the tab's page; it is not wrapped in another.
  EXPECT_EQ(form.Pages()->widget(3), canal);
}

TEST_F(OptionFormTest, TestOnlyOnNetworkAdminOnlyInAdministratorMode) {
  for (const bool admin : {false, true}) {
    SCOPED_TRACE(admin);
    // Set before the form is made, so the form finds the mode at whatever point it reads it.
    TtmRegistryUtil::SaveBool("AdminMode", admin);
    TtmOptionForm form(&system_.System);
    TtmAdminForm adminForm;
    form.SetAdminForm(&adminForm);
    bool adminShown = false;
    backend_.Then([&](QDialog& ADialog) {
      // isVisible is true only when the parents are shown too, so the form has to be on screen
      // before its buttons are checked.
      form.show();
      for (int page = 0; page < TtmOptionForm::kPageCount; ++page) {
        form.Pages()->setCurrentIndex(page);
        EXPECT_EQ(form.TestButton()->isVisible(), page == 4) << page;
        EXPECT_EQ(form.AdminButton()->isVisible(), admin);
      }
      if (admin) {
        // The admin dialog answers OK: the option observers hear of it.
        backend_.Then([&](QDialog& AAdmin) {
          // Compares addresses, which proves that the button opened the very form given to
          // SetAdminForm.
          adminShown = &AAdmin == &adminForm;
          return int(QDialog::Accepted);
        });
        // The click returns only after the admin dialog has closed, so its answer had to be queued
        // beforehand.
        QTest::mouseClick(form.AdminButton(), Qt::LeftButton);
      }
      QTest::keyClick(&ADialog, Qt::Key_Escape);
      return ADialog.result();
    });
    int notified = 0;
    struct Observer {
      int* Count;
      void Changed() { ++*Count; }
    } observer{&notified};
    form.AttachObserver(&observer, &Observer::Changed);
    // The dialog's own cancel code is 2, which differs from QDialog::Rejected, whose value is 0.
    EXPECT_EQ(form.ShowModal(nullptr, 4), 2);  // Escape: Cancel
    EXPECT_EQ(adminShown, admin);
    // Pending events are run before counting, so that a notification posted to the event loop is
    // counted too.
    QCoreApplication::processEvents();
    // The options dialog was cancelled, so the single notification can only come from the OK of
    // the admin dialog.
    EXPECT_EQ(notified, admin ? 1 : 0);
    // The observer is declared after the form and so is destroyed first; detaching keeps the form
    // from holding a pointer to it.
    form.DetachObserver(&observer, &Observer::Changed);
  }
}

TEST_F(OptionFormTest, SwitchingTheHireBoxOnAsksAndNoKeepsTheDialogOpen) {
  TtmOptionForm form(&system_.System);
  auto* general = new FakeGeneralPage;
  form.SetPage(TtmeOptionPage::tmeOpGeneral, general);
  // Both flags start with the opposite of what is expected, so the test fails if the script never
  // reaches them.
  bool openAfterNo = false;
  bool boxAfterNo = true;
  backend_.Then([&](QDialog& ADialog) {
    ADialog.show();
    QTest::mouseClick(general->Box, Qt::LeftButton);
    EXPECT_TRUE(general->Box->isChecked());
    // The question opens inside the click on OK, so its answer must already be queued.
    backend_.ThenPress("No");
    QTest::mouseClick(form.OKButton(), Qt::LeftButton);
    openAfterNo = ADialog.isVisible();
    // Answering No also clears the box, which is why one more click switches it on again for the
    // Yes round.
    boxAfterNo = general->Box->isChecked();
    // Yes closes with OK.
    QTest::mouseClick(general->Box, Qt::LeftButton);
    backend_.ThenPress("Yes");
    QTest::mouseClick(form.OKButton(), Qt::LeftButton);
    return ADialog.result();
  });
  EXPECT_EQ(form.ShowModal(nullptr, 0), int(QDialog::Accepted));
  EXPECT_TRUE(openAfterNo);
  EXPECT_FALSE(boxAfterNo);
  // The options dialog is entry 0 and the two questions are entries 1 and 2.
  ASSERT_EQ(backend_.Shown.size(), 3);
  EXPECT_EQ(backend_.Shown[1], backend_.Shown[2]);  // the same question twice
  EXPECT_TRUE(stored_.Read().GeneralOption.IsHideVesselHireCEVILOHC);
}

TEST_F(OptionFormTest, OKKeepsTheStoredPartsOfMissingPages) {
  TtmrOption before = stored_.Read();
  // A name outside ASCII and empty approval entries between filled ones show that the stored text
  // comes back exactly.
  before.PersonalOption.Name = QStringLiteral("Hana Søndergaard");
  before.PersonalOption.Approval = {"Checked", "", "Approved", ""};
  before.NavigationOption.VeerPointInterval = 250;
  before.CanalOption.IsPassKiel = true;
  before.GeneralOption.DefaultSheetCount = 4;
  ASSERT_TRUE(stored_.Write(before));

  TtmOptionForm form(&system_.System);
  auto* general = new FakeGeneralPage;
  form.SetPage(TtmeOptionPage::tmeOpGeneral, general);
  // Page 0 is installed and page 1 is not, so only the first can be selected.
  EXPECT_TRUE(form.Pages()->isTabEnabled(0));
  EXPECT_FALSE(form.Pages()->isTabEnabled(1));
  int notified = 0;
  struct Observer {
    int* Count;
    void Changed() { ++*Count; }
  } observer{&notified};
  form.AttachObserver(&observer, &Observer::Changed);
  backend_.Then([&](QDialog& ADialog) {
    // Stands for an edit by the user: OK collects the general part from this page, and the parts
    // without a page must keep their stored values.
    general->Shown.DefaultSheetCount = 7;
    return tmtest::ScriptedModalBackend::Press(ADialog, "OK");
  });
  EXPECT_EQ(form.ShowModal(nullptr, 0), int(QDialog::Accepted));
  QCoreApplication::processEvents();
  // One OK gives one notification, however many parts were kept.
  EXPECT_EQ(notified, 1);

  const TtmrOption after = stored_.Read();
  EXPECT_EQ(after.GeneralOption.DefaultSheetCount, 7);
  EXPECT_EQ(after.PersonalOption, before.PersonalOption);
  EXPECT_EQ(after.NavigationOption, before.NavigationOption);
  EXPECT_EQ(after.CanalOption, before.CanalOption);
  TtmrOption current;
  form.GetOptionData(current);
  EXPECT_EQ(current.PersonalOption.Name, QStringLiteral("Hana Søndergaard"));
}

TEST_F(OptionFormTest, AdminChoiceIsReadAndWritten) {
  struct Case {
    int Stored;
    int Checked;  // button: 0 Service Server, 1..4 Test Server1..4, 5 Custom Address
    int Click;
    int Written;
  };
  // Stored numbers are not button numbers. Button 0 is stored as 0, buttons 1 to 4 as 2 to 5, and
  // button 5 as 1; so stored 3 checks button 2, and clicking button 4 writes 5. An unknown number
  // such as 7 checks button 5.
  const Case cases[] = {{7, 5, 3, 4}, {0, 0, 5, 1}, {3, 2, 0, 0}, {5, 4, 1, 2}, {1, 5, 4, 5}};
  TtmAdminForm form;
  int applied = 0;
  form.OnApplyNetworkOptions = [&] { ++applied; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Stored);
    TtmRegistryUtil::SaveInteger("ServiceServer", c.Stored);
    TtmRegistryUtil::SaveString("UserDefineIP", "https://old.example/MLSystem/Listener",
                                TtmAdminForm::kNetworkKey);
    backend_.Then([&](QDialog& ADialog) {
      ADialog.show();
      EXPECT_TRUE(form.ServerButton(c.Checked)->isChecked());
      EXPECT_EQ(form.AddressEdit()->isEnabled(), c.Checked == 5);
      ClickRadio(form.ServerButton(c.Click));
      EXPECT_EQ(form.AddressEdit()->isEnabled(), c.Click == 5);
      // setText works on a disabled field too, so the new address is there for OK to write even
      // when another server is chosen.
      form.AddressEdit()->setText("https://new.example/MLSystem/Listener");
      return tmtest::ScriptedModalBackend::Press(ADialog, "OK");
    });
    EXPECT_EQ(form.ShowModal(nullptr), int(QDialog::Accepted));
    EXPECT_EQ(TtmRegistryUtil::EnsureInteger("ServiceServer", -1), c.Written);
    // The address is written whichever button is checked.
    EXPECT_EQ(TtmRegistryUtil::EnsureString("UserDefineIP", "", TtmAdminForm::kNetworkKey),
              QStringLiteral("https://new.example/MLSystem/Listener"));
  }
  // One call for each of the five cases closed with OK.
  EXPECT_EQ(applied, 5);

  // Cancel (Escape) saves nothing and applies nothing.
  backend_.Then([&](QDialog& ADialog) {
    ADialog.show();
    ClickRadio(form.ServerButton(0));
    QTest::keyClick(&ADialog, Qt::Key_Escape);
    return ADialog.result();
  });
  EXPECT_EQ(form.ShowModal(nullptr), 2);
  // The last case wrote 5. Had the cancelled click on button 0 been saved, this would read 0.
  EXPECT_EQ(TtmRegistryUtil::EnsureInteger("ServiceServer", -1), 5);
  EXPECT_EQ(applied, 5);
}

TEST_F(OptionFormTest, AdminServerCaption) {
  TtmAdminForm form;
  QString caption;
  // Stored 4 is button 3, hence Test Server3. The service server's caption carries no address, and
  // the unknown number 9 falls to the custom address, as it does for the buttons.
  TtmRegistryUtil::SaveInteger("ServiceServer", 4);
  form.GetServerCaption(caption);
  EXPECT_EQ(caption, QStringLiteral("Test Server3 (%1)")
                         .arg(tmBuiltInSettings::Address(tmBuiltInSettings::TtmeMakerAddress::maTestEndpoint3)));
  TtmRegistryUtil::SaveInteger("ServiceServer", 0);
  form.GetServerCaption(caption);
  EXPECT_EQ(caption, QStringLiteral("Service Server"));
  TtmRegistryUtil::SaveInteger("ServiceServer", 9);
  TtmRegistryUtil::SaveString("UserDefineIP", "https://x.example/MLSystem/Listener", TtmAdminForm::kNetworkKey);
  form.GetServerCaption(caption);
  EXPECT_EQ(caption, QStringLiteral("Custom Address (https://x.example/MLSystem/Listener)"));
}

TEST_F(OptionFormTest, WindowsRenderWithoutClippedText) {
  // Administrator mode and the network page together bring up both the admin and the test button,
  // so the check covers the fullest button row.
  TtmRegistryUtil::SaveBool("AdminMode", true);
  TtmOptionForm form(&system_.System);
  form.Pages()->setCurrentIndex(4);
  form.show();
  EXPECT_GE(form.width(), 403);
  EXPECT_GE(form.height(), 511);
  // Lets pending layout and paint events run before the texts are measured.
  QTest::qWait(1);
  tmshelltest::ExpectNoClippedText(form);
  // Every shown tab caption lies whole inside the tab bar.
  const QTabBar* tabs = form.Pages()->tabBar();
  for (int i = 0; i < tabs->count(); ++i) {
    if (!tabs->isTabVisible(i)) continue;
    EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << i;
    // Measures the full caption against its tab, so a caption that would have to be shortened on
    // screen fails.
    EXPECT_LE(tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)), tabs->tabRect(i).width()) << i;
  }
  EXPECT_TRUE(tmshelltest::RenderWindow(form, "OptionForm"));

  TtmAdminForm admin;
  TtmRegistryUtil::SaveInteger("ServiceServer", 1);
  backend_.Then([&](QDialog& ADialog) {
    ADialog.show();
    QTest::qWait(1);
    tmshelltest::ExpectNoClippedText(ADialog);
    EXPECT_TRUE(tmshelltest::RenderWindow(ADialog, "AdminForm"));
    return int(QDialog::Rejected);
  });
  admin.ShowModal(&form);
}

}  // namespace
