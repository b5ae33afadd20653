// The shared vessel list as a user meets it: signing in loads the user's vessels
// from the service (the load progress window comes up and goes; with many vessels
// and no cache it comes while the Sign In dialog still waits, its bar running
// without a range until the reply's length is known), and signing out leaves them
// in the user's cache; a vessel typed into a sheet is saved into the list through
// the detail editor.

#include "tmJourneyFixture.h"

#include "shell/modules/tmShellModules.h"
#include "shell/tmProgram.h"
#include "shell/tmProgramShellModules.h"
#include "tmDoubleService.h"
#include "vessellist/mvVLS.h"
#include "vessellist/tmVLS.h"

#include <QApplication>
#include <QFile>
#include <QProgressBar>

#include <mutex>

namespace tmjourney {
namespace {

using VesselListJourney = JourneyTest;

const QString kUser = QStringLiteral("hana@charterer.example");

TEST_F(VesselListJourney, SigningInLoadsTheVesselsTheServiceHoldsForTheUser) {
  ReturningUser();
  // Stored at the service before the program starts.
  TmvVesselData vessel;
  vessel.version = 2;
  vessel.TreeListName = TmvVLS::kRootFolderName;
  vessel.MV = QStringLiteral("SEA BREEZE");
  vessel.DWT = 58000;
  const int id = ServiceDouble().Vessels().AddVessel(kUser, vessel.MV, TmvVLS::VesselDataToXML(vessel));
  // What the program-side list answers for the vessel's id.
  const auto held = [this, id] {
    return OnGui([this, id] { return Program()->Modules().Modules().Library->VLS().GetVessel(id, false); });
  };
  Run([&](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    // The load progress window came up and is gone again.
    EXPECT_TRUE(d.Eventually([&] { return d.ShownWindowTitles().contains(QStringLiteral("Loading...")); }))
        << d.ShownWindowTitles().join('|').toStdString();
    EXPECT_TRUE(d.Eventually([&] { return !d.HasWindow(QStringLiteral("Loading...")); }));
    TmvVesselData loaded = held();
    EXPECT_EQ(loaded.MV, "SEA BREEZE");
    EXPECT_EQ(loaded.DWT, 58000);
    EXPECT_EQ(loaded.UserID, kUser);
    EXPECT_FALSE(loaded.Linked);

    // Signing out writes the user's cache; signing in again finds the vessel.
    const QString cache = TmvVLS::VesselFileName(kUser);
    ASSERT_TRUE(d.Menu("File", "Sign Out"));
    ASSERT_TRUE(d.WaitForModal("Sign In"));
    EXPECT_TRUE(QFile::exists(cache)) << cache.toStdString();
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    EXPECT_EQ(held().MV, "SEA BREEZE");
    EXPECT_EQ(d.WorkbookWindowCount(), 1);
  });
  EXPECT_FALSE(ProgramEnded());
}

TEST_F(VesselListJourney, ANewVesselTypedIntoTheSheetIsSavedThroughTheDetailEditor) {
  ReturningUser();
  const auto listed = [this] {
    return OnGui([this] {
      TmvVLS* client = Program()->Modules().Modules().Library->VLS().VLS();
      QStringList names;
      for (int i = 0; client && i < client->VesselCount(); ++i) {
        names << QStringLiteral("%1 %2").arg(client->GetVesselByIndex(i)->MV).arg(client->GetVesselByIndex(i)->DWT);
      }
      return names;
    });
  };
  Run([&](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.EnterCell({"VesselParticularView", "DWT", 0}, "61000"));
    ASSERT_TRUE(d.EnterCell({"VesselParticularView", "MV", 0}, "NEW STAR"));
    // Enter walked on into Type, whose list opens; the user leaves it with
    // Escape and pauses: then the program asks.
    EXPECT_TRUE(d.Eventually([&] { return d.IsListOpen(); }, 5000));
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForModal("Do you want to save New Vessel Information?"));
    ASSERT_TRUE(d.Click("Yes"));
    ASSERT_TRUE(d.WaitForModal("New Vessel"));
    ASSERT_TRUE(d.Click("OK"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    EXPECT_EQ(listed(), QStringList{"NEW STAR 61000"});
    // The sheet now refers to the list's vessel: its label offers Edit.
    EXPECT_TRUE(d.Eventually([&] { return d.SheetTexts().values().contains(QStringLiteral("NEW STAR")); }));
  });
  EXPECT_FALSE(ProgramEnded());
}

// Notes, for each time the load window is shown, whether its bar runs without a
// range (marquee) and whether the Sign In dialog is still up. Made on the GUI thread.
class TLoadWindowWatch : public QObject {
 public:
  struct TShown {
    bool Marquee = false;
    bool SignInUp = false;
  };
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    if (AEvent->type() != QEvent::Show || !AWatched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(AWatched);
    if (!window->isWindow() || window->windowTitle() != QLatin1String("Loading...")) return false;
    const QProgressBar* bar = window->findChild<QProgressBar*>();
    bool signInUp = false;
    for (const QWidget* top : QApplication::topLevelWidgets())
      signInUp = signInUp || (top->isVisible() && top->windowTitle() == QLatin1String("Sign In"));
    std::lock_guard<std::mutex> lock(FMutex);
    FShown.push_back({bar && bar->minimum() == 0 && bar->maximum() == 0, signInUp});
    return false;
  }
  std::vector<TShown> Shown() {
    std::lock_guard<std::mutex> lock(FMutex);
    return FShown;
  }

 private:
  std::mutex FMutex;
  std::vector<TShown> FShown;
};

TEST_F(VesselListJourney, AFirstSignInWithManyVesselsShowsTheLoadWindowWhileTheSignInWaits) {
  ReturningUser();
  constexpr int kVessels = 3000;
  StoreNumberedVessels(kUser, kVessels);
  ASSERT_FALSE(QFile::exists(TmvVLS::VesselFileName(kUser)));
  TLoadWindowWatch* watch = nullptr;
  Run([&](TDriver& d) {
    watch = OnGui([] {
      auto* made = new TLoadWindowWatch;
      qApp->installEventFilter(made);
      return made;
    });
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal(60000)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    EXPECT_TRUE(d.Eventually([&] { return !d.HasWindow(QStringLiteral("Loading...")); }));
    const std::vector<TLoadWindowWatch::TShown> shown = watch->Shown();
    ASSERT_FALSE(shown.empty());
    // First shown as the request went, in its marquee mode, with the Sign In dialog
    // still up.
    EXPECT_TRUE(shown.front().Marquee);
    EXPECT_TRUE(shown.front().SignInUp);
    const int count = OnGui([this] { return Program()->Modules().Modules().Library->VLS().VLS()->VesselCount(); });
    EXPECT_EQ(count, kVessels);
    OnGui([watch] {
      qApp->removeEventFilter(watch);
      delete watch;
    });
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
