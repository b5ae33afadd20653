// The shared vessel list as a user meets it: signing in loads the user's vessels
// from the service (the load progress window comes up and goes; with many vessels
// and no cache it comes while the Sign In dialog still waits, its bar running
// without a range until the reply's length is known), and signing out leaves them
// in the user's cache, which the next sign-in reads with the load window climbing in
// per cent; a vessel typed into a sheet is saved into the list through the detail
// editor.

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

#include <algorithm>
#include <mutex>

namespace tmjourney {
namespace {

// Notes, for each time the load window is shown, whether its bar runs without a
// range (marquee), its maximum, and whether the Sign In dialog is still up; and each
// time its bar is painted, its maximum and value. Made on the GUI thread.
class TLoadWindowWatch : public QObject {
 public:
  struct TShown {
    bool Marquee = false;
    int Maximum = 0;
    bool SignInUp = false;
  };
  struct TPainted {
    int Maximum = 0;
    int Value = 0;
  };
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    if ((AEvent->type() != QEvent::Show && AEvent->type() != QEvent::Paint) || !AWatched->isWidgetType())
      return false;
    auto* widget = static_cast<QWidget*>(AWatched);
    if (widget->window()->windowTitle() != QLatin1String("Loading...")) return false;
    if (AEvent->type() == QEvent::Paint) {
      if (const auto* bar = qobject_cast<const QProgressBar*>(widget)) {
        std::lock_guard<std::mutex> lock(FMutex);
        FPainted.push_back({bar->maximum(), bar->value()});
      }
      return false;
    }
    if (!widget->isWindow()) return false;
    const QProgressBar* bar = widget->findChild<QProgressBar*>();
    bool signInUp = false;
    for (const QWidget* top : QApplication::topLevelWidgets())
      signInUp = signInUp || (top->isVisible() && top->windowTitle() == QLatin1String("Sign In"));
    std::lock_guard<std::mutex> lock(FMutex);
    FShown.push_back({bar && bar->minimum() == 0 && bar->maximum() == 0, bar ? bar->maximum() : -1, signInUp});
    return false;
  }
  std::vector<TShown> Shown() {
    std::lock_guard<std::mutex> lock(FMutex);
    return FShown;
  }
  std::vector<TPainted> Painted() {
    std::lock_guard<std::mutex> lock(FMutex);
    return FPainted;
  }

 private:
  std::mutex FMutex;
  std::vector<TShown> FShown;
  std::vector<TPainted> FPainted;
};

class VesselListJourney : public JourneyTest {
 protected:
  // Signs in with the load window watched. True when the sign-in ended and the load
  // window went; AShown and APainted receive what the watch saw.
  bool SignInWatchingTheLoadWindow(TDriver& d, std::vector<TLoadWindowWatch::TShown>& AShown,
                                   std::vector<TLoadWindowWatch::TPainted>& APainted) {
    TLoadWindowWatch* watch = OnGui([] {
      auto* made = new TLoadWindowWatch;
      qApp->installEventFilter(made);
      return made;
    });
    const bool ended = SignIn(d) && d.WaitForNoModal(60000) &&
                       d.Eventually([&] { return !d.HasWindow(QStringLiteral("Loading...")); });
    AShown = watch->Shown();
    APainted = watch->Painted();
    OnGui([watch] {
      qApp->removeEventFilter(watch);
      delete watch;
    });
    return ended;
  }
  // The vessels of the program's list.
  int VesselCount() {
    return OnGui([this] { return Program()->Modules().Modules().Library->VLS().VLS()->VesselCount(); });
  }
};

// ctest runs each suite as one entry: the journeys over thousands of vessels run in
// suites of their own, so that each entry keeps room under its time-out.
class VesselListLargeJourney : public VesselListJourney {};
class VesselListLargeCacheJourney : public VesselListJourney {};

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
    // Nothing is asked while the user types; closing the workbook asks first.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_TRUE(d.ModalTitle().isEmpty()) << d.ModalText().toStdString();
    ASSERT_TRUE(d.Menu("File", "Close Workbook"));
    ASSERT_TRUE(d.WaitForModal("Do you want to save New Vessel Information?"));
    EXPECT_TRUE(d.ModalText().contains("Vessel: NEW STAR")) << d.ModalText().toStdString();
    ASSERT_TRUE(d.Click("Yes"));
    ASSERT_TRUE(d.WaitForModal("New Vessel"));
    ASSERT_TRUE(d.Click("OK"));
    // Then the workbook's own question; Cancel keeps the window.
    ASSERT_TRUE(d.WaitForModal("Do you want to save changed data?")) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.Click("Cancel"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    EXPECT_EQ(listed(), QStringList{"NEW STAR 61000"});
    // The sheet now refers to the list's vessel: its label offers Edit.
    EXPECT_TRUE(d.Eventually([&] { return d.SheetTexts().values().contains(QStringLiteral("NEW STAR")); }));
  });
  EXPECT_FALSE(ProgramEnded());
}


TEST_F(VesselListLargeJourney, AFirstSignInWithManyVesselsShowsTheLoadWindowWhileTheSignInWaits) {
  ReturningUser();
  constexpr int kVessels = 3000;
  StoreNumberedVessels(kUser, kVessels);
  ASSERT_FALSE(QFile::exists(TmvVLS::VesselFileName(kUser)));
  Run([&](TDriver& d) {
    std::vector<TLoadWindowWatch::TShown> shown;
    std::vector<TLoadWindowWatch::TPainted> painted;
    ASSERT_TRUE(SignInWatchingTheLoadWindow(d, shown, painted))
        << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_FALSE(shown.empty());
    // First shown as the request went, in its marquee mode, with the Sign In dialog
    // still up.
    EXPECT_TRUE(shown.front().Marquee);
    EXPECT_TRUE(shown.front().SignInUp);
    EXPECT_EQ(VesselCount(), kVessels);
  });
  EXPECT_FALSE(ProgramEnded());
}

// The user's cache of 3,000 vessels (written when the user signed out) is read at
// the next sign-in: the load window comes at once, with the Sign In dialog still up,
// and its bar climbs in per cent while the cache is read, before the
// synchronisation's marquee.
TEST_F(VesselListLargeCacheJourney, SigningInFromALargeCacheShowsTheLoadWindowWhileTheCacheIsRead) {
  ReturningUser();
  constexpr int kVessels = 3000;
  StoreNumberedVessels(kUser, kVessels);
  const QString cache = TmvVLS::VesselFileName(kUser);
  Run([&](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal(60000)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_EQ(VesselCount(), kVessels);
    ASSERT_TRUE(d.Menu("File", "Sign Out"));
    ASSERT_TRUE(d.WaitForModal("Sign In"));
    ASSERT_TRUE(QFile::exists(cache)) << cache.toStdString();
    std::vector<TLoadWindowWatch::TShown> shown;
    std::vector<TLoadWindowWatch::TPainted> painted;
    ASSERT_TRUE(SignInWatchingTheLoadWindow(d, shown, painted))
        << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    EXPECT_EQ(VesselCount(), kVessels);
    // First shown for the cache, in per cent, while the Sign In dialog waits.
    ASSERT_FALSE(shown.empty());
    EXPECT_FALSE(shown.front().Marquee);
    EXPECT_EQ(shown.front().Maximum, 100);
    EXPECT_TRUE(shown.front().SignInUp);
    // Painted as the cache was read, before the synchronisation's marquee: per cent
    // rising, some between the ends.
    QList<int> percents;
    for (const TLoadWindowWatch::TPainted& paint : painted) {
      if (paint.Maximum != 100) break;
      if (percents.isEmpty() || paint.Value != percents.last()) percents << paint.Value;
    }
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end())) << percents.size();
    const auto between =
        std::count_if(percents.begin(), percents.end(), [](int APercent) { return APercent > 0 && APercent < 100; });
    EXPECT_GE(between, 3) << percents.size();
    ASSERT_FALSE(percents.isEmpty());
    EXPECT_EQ(percents.last(), 100);
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
