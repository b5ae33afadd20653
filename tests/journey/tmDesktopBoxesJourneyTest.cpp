// Boxes on a desktop with a window manager. Boxes that come up while one of
// the program's stay-on-top windows is shown (a page of the maker's in its
// browser window, the progress window of a long operation) lie above that
// window while they show, and the window is on top again once the box is gone.
// A box the program waits on is mapped and active, as the X server and the
// window manager say, before its modal loop starts, also when the user's
// Escape follows the Enter that raised it at once.

#include "tmDesktopFixture.h"
#include "tmDesktopWindowSystem.h"

#include "tmFakePageView.h"

#include "common/widgets/mvUtilsForUIWidgets.h"
#include "common/widgets/tmModalBackend.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>

namespace tmjourney {
namespace {

using DesktopBoxesJourney = DesktopJourneyTest;

const QString kSecaNoticeTitle = QStringLiteral("When You Pass the (S)ECA");
// The maker's progress window has no title; the stacking order names it by its object.
const QString kProgressWindow = QStringLiteral("ProgressbarForm");

QString Top(const QStringList& AOrder) { return AOrder.value(AOrder.size() - 1); }

// The program's own way of showing boxes, which asks the X server about each
// box at the moment its modal loop starts: whether its window is mapped and
// viewable (xwininfo), and whether it is the window manager's active window
// (_NET_ACTIVE_WINDOW). In place for its own lifetime; made, used and read on
// the GUI thread.
class TXLookAtLoopStart : public TtmExecModalBackend {
 public:
  struct TLoopStart {
    QString Text;
    bool Viewable = false;
    bool Active = false;
  };

  TXLookAtLoopStart() : FPrevious(SetCurrent(this)) {}
  ~TXLookAtLoopStart() override { SetCurrent(FPrevious); }
  TXLookAtLoopStart(const TXLookAtLoopStart&) = delete;
  TXLookAtLoopStart& operator=(const TXLookAtLoopStart&) = delete;

  QList<TLoopStart> Loops;

 protected:
  int RunLoop(QDialog& ADialog) override {
    const WId id = ADialog.winId();
    TLoopStart start;
    const QVariant text = ADialog.property(mvUtilsForUI::kMessageTextProperty);
    start.Text = text.isValid() ? text.toString() : ADialog.windowTitle();
    start.Viewable = XViewable(id);
    start.Active = XActiveWindow() == id;
    Loops << start;
    return TtmExecModalBackend::RunLoop(ADialog);
  }

 private:
  TtmModalBackend* FPrevious;
};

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
    ASSERT_TRUE(SignInPastTheNews(d));

    ASSERT_TRUE(GetDistanceThroughSuez(d));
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

// An unknown port name typed into a port cell of the cargo section and of the
// port rotation, Enter and Escape at once after it, as a quick user presses
// them: the "Cannot find Port" box takes no Escape given before it could be
// seen; it waits, on screen, for the user's next one, and never waits unseen.
// Each box whose loop runs is mapped and active before the loop starts. Then
// the same with Escape once the box is seen, so that a loop runs in each
// section.
TEST_F(DesktopBoxesJourney, ThePortNotFoundBoxIsMappedAndActiveBeforeItsLoopRunsAndNeverWaitsUnseen) {
  TM_ON_DESKTOP();
  ReturningUser();
  TXLookAtLoopStart boxes;
  Run([&boxes](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());

    const auto noBoxWaits = [&d] {
      return d.WaitForNoModal() && OnGui([] { return TtmModalBackend::ModalLevel() == 0; });
    };
    const struct {
      TCell Cell;
      QString Port;
      QString Shown;
    } lines[] = {{{"PortRotationView", "PortName", 1}, QStringLiteral("Singapore"), QStringLiteral("SINGAPORE")},
                 {{"CargoView", "LoadingPort", 0}, QStringLiteral("Rotterdam"), QStringLiteral("ROTTERDAM")}};
    for (const auto& [cell, port, shown] : lines) {
      SCOPED_TRACE(cell.View.toStdString());
      ASSERT_TRUE(d.ClickCell(cell));
      d.Type(QStringLiteral("Qzxport"));
      d.WaitsForInput = false;
      d.Key(Qt::Key_Return);
      d.Key(Qt::Key_Escape);
      d.WaitsForInput = true;
      // The Escape that came before the box leaves it for the user to read.
      ASSERT_TRUE(d.WaitForModal(QStringLiteral("Cannot find Port (Qzxport)")));
      d.Key(Qt::Key_Escape);
      ASSERT_TRUE(noBoxWaits()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();

      ASSERT_TRUE(d.ClickCell(cell));
      d.Type(QStringLiteral("Qzxport"));
      const qsizetype before = OnGui([&boxes] { return boxes.Loops.size(); });
      d.Key(Qt::Key_Return);
      ASSERT_TRUE(d.WaitForModal(QStringLiteral("Cannot find Port (Qzxport)")));
      // The user reads the box, then presses Escape.
      ASSERT_TRUE(d.WaitUntil([&boxes, before] { return boxes.Loops.size() > before; }));
      d.Key(Qt::Key_Escape);
      ASSERT_TRUE(noBoxWaits()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
      // The program takes the user's keys again: a port the table knows.
      ASSERT_TRUE(d.EnterCell(cell, port));
      EXPECT_TRUE(d.Eventually([&] { return d.CellText(cell).startsWith(shown); })) << d.CellText(cell).toStdString();
    }
  });
  EXPECT_FALSE(ProgramEnded());
  int portBoxes = 0;
  for (const TXLookAtLoopStart::TLoopStart& start : boxes.Loops) {
    SCOPED_TRACE(start.Text.toStdString());
    EXPECT_TRUE(start.Viewable);
    EXPECT_TRUE(start.Active);
    if (start.Text == QLatin1String("Cannot find Port (Qzxport)")) ++portBoxes;
  }
  // At least the box of each section answered once it was seen.
  EXPECT_GE(portBoxes, 2);
}

}  // namespace
}  // namespace tmjourney
