// Boxes that come up while one of the program's stay-on-top windows is shown
// (a page of the maker's in its browser window, the progress window of a long
// operation), on a desktop with a window manager: the box lies above that
// window while it shows, and the window is on top again once the box is gone.

#include "tmDesktopFixture.h"

#include "tmFakePageView.h"

#include <QFile>
#include <QFileInfo>

namespace tmjourney {
namespace {

using DesktopBoxesJourney = DesktopJourneyTest;

const QString kSecaNoticeTitle = QStringLiteral("When You Pass the (S)ECA");
// The maker's progress window has no title; the stacking order names it by its object.
const QString kProgressWindow = QStringLiteral("ProgressbarForm");

QString Top(const QStringList& AOrder) { return AOrder.value(AOrder.size() - 1); }

// Whether the window named first lies above the one named second.
bool Above(const QStringList& AOrder, const QString& AUpper, const QString& ALower) {
  const qsizetype upper = AOrder.lastIndexOf(AUpper);
  const qsizetype lower = AOrder.lastIndexOf(ALower);
  return upper >= 0 && lower >= 0 && upper > lower;
}

// A voyage through Suez into the North Sea's (S)ECA: Get Distance shows the
// (S)ECA notice page, which stays on top, and then the canal notice, which
// closes itself after five seconds. The notice lies above the page and counts
// its seconds there; once it is gone the page is on top again.
TEST_F(DesktopBoxesJourney, TheCanalNoticeLiesAboveTheSecaPageAndThePageIsOnTopAgainAfterIt) {
  TM_ON_DESKTOP();
  ReturningUser();
  MakePageViews = [] { return std::unique_ptr<ItmEmbeddedPageViewFactory>(InstantPageViews()); };
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    // The first sign-in's news page, closed.
    ASSERT_TRUE(d.WaitForWindow(QStringLiteral("News from Mavrel")));
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.Eventually([&] { return !d.HasWindow(QStringLiteral("News from Mavrel")); }));

    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "Singapore"));
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 2}, "Rotterdam"));
    d.Key(Qt::Key_F9);
    // Low-sulphur values may be asked for first: the user takes the normal ones.
    ASSERT_TRUE(d.Eventually([&] {
      if (d.ModalTitle().contains(QStringLiteral("LS Bunker Value"))) d.Click(QStringLiteral("Yes"));
      return d.ModalText().contains(QStringLiteral("You have to pay Canal charge"));
    }, 60000)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.HasWindow(kSecaNoticeTitle)) << d.WindowTitles().join('|').toStdString();
    EXPECT_TRUE(d.ModalText().contains(QStringLiteral("Suez Canal"))) << d.ModalText().toStdString();

    // While it counts down, the notice is the top window, above the page.
    EXPECT_TRUE(d.Eventually([&] {
      const QStringList order = StackingOrder();
      return Top(order) == QLatin1String("Information") && Above(order, "Information", kSecaNoticeTitle);
    }, 3000)) << StackingOrder().join('|').toStdString();
    EXPECT_TRUE(d.ModalText().contains(QStringLiteral("This window will be closed after")))
        << d.ModalText().toStdString();

    // It closes by itself; the page, still open, is on top again.
    ASSERT_TRUE(d.WaitForNoModal(10000)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    EXPECT_TRUE(d.HasWindow(kSecaNoticeTitle));
    EXPECT_TRUE(d.Eventually([&] { return Top(StackingOrder()) == kSecaNoticeTitle; }, 3000))
        << StackingOrder().join('|').toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

// A workbook whose file was made read-only, saved again over the same file:
// the error box comes while the "Save Workbook" progress window is shown, and
// lies above it, so that its text can be read and not only its "Ok".
TEST_F(DesktopBoxesJourney, TheReadOnlySaveErrorLiesAboveTheProgressWindow) {
  TM_ON_DESKTOP();
  ReturningUser();
  const QString home = HomePath();
  Run([home](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.EnterCell({"CargoView", "CargoName", 0}, "COAL"));
    d.Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(d.WaitForModal("Save As"));
    d.Key(Qt::Key_A, Qt::ControlModifier);
    d.Type("Voyage 07");
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal(60000)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    const QString file = FindWorkbook(home, QStringLiteral("Voyage 07"));
    ASSERT_FALSE(file.isEmpty());
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

    // Saved again: as the file is not writable the program may ask for a name;
    // the user keeps the same file and replaces it.
    ASSERT_TRUE(d.EnterCell({"CargoView", "CargoName", 0}, "GRAIN"));
    d.Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(d.Eventually([&] {
      const QString title = d.ModalTitle();
      if (title == QLatin1String("Save As")) {
        d.Key(Qt::Key_A, Qt::ControlModifier);
        d.Type("Voyage 07");
        d.Key(Qt::Key_Return);
        d.WaitForModal("already exists", 5000);
      }
      if (d.ModalText().contains(QStringLiteral("already exists"))) d.Click(QStringLiteral("Yes"));
      return d.ModalText().contains(QStringLiteral("Cannot save to read-only file."));
    }, 60000)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();

    // The progress window is up, and the box lies above it.
    EXPECT_TRUE(d.Eventually([&] {
      const QStringList order = StackingOrder();
      return Top(order) == QLatin1String("Error") && Above(order, "Error", kProgressWindow);
    }, 3000)) << StackingOrder().join('|').toStdString();
    d.Key(Qt::Key_Return);
    // Whatever the failed save says after it is answered too.
    while (d.WaitForModal("", 3000)) {
      d.Key(Qt::Key_Return);
      d.WaitForNoModal(3000);
    }
    EXPECT_TRUE(d.WaitForNoModal());
    EXPECT_TRUE(QFileInfo::exists(file));
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
