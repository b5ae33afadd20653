// The one modal entry (TtmModalBackend::Execute) with whatever backend shows
// the dialog: every dialog shown through it lies above the program's
// stay-on-top windows while it shows, and they stay on top again afterwards;
// when it has closed, its owner takes the keyboard back only if the program
// had the keyboard then.

#include "common/widgets/tmModalBackend.h"

#include "tmScriptedModalBackend.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QGuiApplication>
#include <QWindow>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

bool EntryOnTop(const QWidget& AWindow) { return AWindow.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

const QWindow* EntryOwnerOf(const QWidget& AWindow) {
  return AWindow.windowHandle() ? AWindow.windowHandle()->transientParent() : nullptr;
}

// Runs the event loop until the condition holds or two seconds have passed.
bool EntryEventually(const std::function<bool()>& ACondition) {
  QElapsedTimer waited;
  waited.start();
  while (!ACondition() && waited.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return ACondition();
}

// A browser page of the program's (framed, stay-on-top), the progress window
// (frameless, stay-on-top) and the workbook window, all shown.
class ModalEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Page.setWindowTitle(QStringLiteral("When You Pass the (S)ECA"));
    Page.setGeometry(500, 300, 300, 200);
    Progress.setGeometry(20, 20, 100, 40);
    Workbook.setWindowTitle(QStringLiteral("Workbook1"));
    Workbook.setGeometry(0, 0, 900, 700);
    Workbook.show();
    Progress.show();
    Page.show();
  }

  QWidget Workbook;
  QWidget Page{nullptr, Qt::Window | Qt::WindowStaysOnTopHint};
  QWidget Progress{nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint};
  QWidget HiddenPage{nullptr, Qt::Window | Qt::WindowStaysOnTopHint};
};

// Whatever the dialog (owned or not, framed or not, a stay-on-top one of its
// own, a showing that throws), while it shows the program's stay-on-top
// windows are ordinary ones, still shown, and the dialog is a stay-on-top
// window that belongs to the window it is opened from (the page the user is
// in); afterwards they are as before.
TEST_F(ModalEntryTest, EveryDialogLiesAboveTheStayOnTopWindowsWhileItShows) {
  Page.activateWindow();
  ASSERT_TRUE(EntryEventually([this] { return QApplication::activeWindow() == &Page; }));
  struct TCase {
    const char* Name;
    std::function<QDialog*(QWidget& AWorkbook)> Make;
    bool Throws = false;
  };
  const TCase cases[] = {
      {"a dialog of the workbook window", [](QWidget& AWorkbook) { return new QDialog(&AWorkbook); }},
      {"a box without an owner", [](QWidget&) { return new QMessageBox(QMessageBox::Information, "Info", "Saved."); }},
      {"a frameless work form",
       [](QWidget& AWorkbook) { return new QDialog(&AWorkbook, Qt::Dialog | Qt::FramelessWindowHint); }},
      {"a tool-window dialog", [](QWidget& AWorkbook) { return new QDialog(&AWorkbook, Qt::Tool); }},
      {"a stay-on-top dialog",
       [](QWidget& AWorkbook) { return new QDialog(&AWorkbook, Qt::Dialog | Qt::WindowStaysOnTopHint); }},
      {"a showing that throws", [](QWidget& AWorkbook) { return new QDialog(&AWorkbook); }, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<QDialog> dialog(c.Make(Workbook));
    dialog->winId();
    const bool wasOnTop = EntryOnTop(*dialog);
    const QWindow* owner = EntryOwnerOf(*dialog);
    tmtest::ScriptedModalBackend backend;
    bool seen = false;
    backend.Then([&](QDialog& ADialog) -> int {
      seen = true;
      EXPECT_FALSE(EntryOnTop(Page));
      EXPECT_FALSE(EntryOnTop(Progress));
      EXPECT_TRUE(Page.isVisible());
      EXPECT_TRUE(Progress.isVisible());
      EXPECT_TRUE(EntryOnTop(HiddenPage));  // not shown: not touched
      EXPECT_TRUE(EntryOnTop(ADialog));
      EXPECT_EQ(EntryOwnerOf(ADialog), Page.windowHandle());
      if (c.Throws) throw std::runtime_error("showing failed");
      return int(QDialog::Accepted);
    });
    if (c.Throws) {
      EXPECT_THROW(TtmModalBackend::Execute(*dialog), std::runtime_error);
    } else {
      EXPECT_EQ(TtmModalBackend::Execute(*dialog), int(QDialog::Accepted));
    }
    EXPECT_TRUE(seen);
    EXPECT_TRUE(EntryOnTop(Page));
    EXPECT_TRUE(EntryOnTop(Progress));
    EXPECT_TRUE(EntryOnTop(HiddenPage));
    EXPECT_FALSE(EntryOnTop(Workbook));
    EXPECT_EQ(EntryOnTop(*dialog), wasOnTop);
    EXPECT_EQ(EntryOwnerOf(*dialog), owner);
  }
}

// A backend that shows the dialog as the program's does and waits until it
// has the keyboard; the step then acts as the user does while it shows, and
// closes it.
class EntryShowingBackend : public TtmModalBackend {
 public:
  explicit EntryShowingBackend(std::function<void(QDialog&)> AWhileShown)
      : FWhileShown(std::move(AWhileShown)), FPrevious(SetCurrent(this)) {}
  ~EntryShowingBackend() override { SetCurrent(FPrevious); }
  EntryShowingBackend(const EntryShowingBackend&) = delete;
  EntryShowingBackend& operator=(const EntryShowingBackend&) = delete;

  bool HadTheKeyboard = false;

  int ExecModal(QDialog& ADialog) override {
    ADialog.show();
    ADialog.activateWindow();
    HadTheKeyboard = EntryEventually([&ADialog] { return QApplication::activeWindow() == &ADialog; });
    FWhileShown(ADialog);
    ADialog.done(int(QDialog::Accepted));
    return ADialog.result();
  }

 private:
  std::function<void(QDialog&)> FWhileShown;
  TtmModalBackend* FPrevious;
};

// The workbook window had the keyboard; a box of it came up and took it. When
// the box closes, the workbook window takes the keyboard back if the user
// stayed in the program; if the user went to another program while the box
// showed (the program lost the keyboard), no window of the program takes it.
TEST(ModalEntry, TheOwnerTakesTheKeyboardBackOnlyWhenTheProgramHadItAsTheBoxClosed) {
  struct TCase {
    const char* Name;
    bool UserLeaves;
  };
  for (const TCase& c : {TCase{"the user stays in the program", false},
                         TCase{"the user goes to another program meanwhile", true}}) {
    SCOPED_TRACE(c.Name);
    QWidget workbook;
    workbook.setGeometry(50, 50, 600, 400);
    workbook.show();
    workbook.activateWindow();
    ASSERT_TRUE(EntryEventually([&workbook] { return QApplication::activeWindow() == &workbook; }));
    EntryShowingBackend backend([&c](QDialog&) {
      // The window system hands the keyboard to a window of another program.
      if (c.UserLeaves) QApplication::setActiveWindow(nullptr);
    });
    QDialog box(&workbook);
    EXPECT_EQ(TtmModalBackend::Execute(box), int(QDialog::Accepted));
    EXPECT_TRUE(backend.HadTheKeyboard);
    if (c.UserLeaves) {
      // Given time to take it: the program stays without the keyboard.
      EntryEventually([] { return QApplication::activeWindow() != nullptr; });
      EXPECT_EQ(QApplication::activeWindow(), nullptr);
    } else {
      EXPECT_TRUE(EntryEventually([&workbook] { return QApplication::activeWindow() == &workbook; }));
    }
    QApplication::setActiveWindow(nullptr);
  }
}

// The user clicks Ok and at once another program, while the program is busy:
// the window system has queued the loss of the keyboard behind the click that
// closes the box. It is taken in before the keyboard would go back: the user
// stays in the other program.
TEST(ModalEntry, TheLossOfTheKeyboardQueuedBehindTheClosingClickLeavesTheUserInTheOtherProgram) {
  // A window of another program, as the program sees one: no window of its own.
  QWindow other;
  other.setGeometry(700, 50, 200, 150);
  other.show();
  QWidget workbook;
  workbook.setGeometry(50, 50, 600, 400);
  workbook.show();
  workbook.activateWindow();
  ASSERT_TRUE(EntryEventually([&workbook] { return QApplication::activeWindow() == &workbook; }));
  EntryShowingBackend backend([&other](QDialog&) {
    // Queued in the window system: the other program's window takes the
    // keyboard (the click on Ok, handled now, came before it).
    other.requestActivate();
    ASSERT_NE(QGuiApplication::focusWindow(), &other);
  });
  QDialog box(&workbook);
  EXPECT_EQ(TtmModalBackend::Execute(box), int(QDialog::Accepted));
  EXPECT_TRUE(backend.HadTheKeyboard);
  // Given time to take it: the program stays without the keyboard.
  EntryEventually([] { return QApplication::activeWindow() != nullptr; });
  EXPECT_EQ(QApplication::activeWindow(), nullptr);
  EXPECT_EQ(QGuiApplication::focusWindow(), &other);
}

// With a stay-on-top page of the program's up, the user works in the workbook
// window and a dialog comes from there: it belongs to the workbook window, not
// to the page; the window system gives the keyboard to the window a dialog
// belongs to as the dialog goes, and the keyboard is back in the workbook
// window, not in the page.
TEST_F(ModalEntryTest, ADialogFromTheWorkbookBelongsToItAndTheKeyboardGoesBackThere) {
  Workbook.activateWindow();
  ASSERT_TRUE(EntryEventually([this] { return QApplication::activeWindow() == &Workbook; }));
  const QWindow* owner = nullptr;
  EntryShowingBackend backend([&owner](QDialog& ADialog) {
    owner = EntryOwnerOf(ADialog);
    // As the window manager does once the dialog's window is gone.
    QPointer<QWindow> parent = ADialog.windowHandle()->transientParent();
    QTimer::singleShot(0, [parent] {
      if (parent) parent->requestActivate();
    });
  });
  QDialog dialog(&Workbook);
  EXPECT_EQ(TtmModalBackend::Execute(dialog), int(QDialog::Accepted));
  EXPECT_EQ(owner, Workbook.windowHandle());
  EntryEventually([this] { return QApplication::activeWindow() == &Page; });
  EXPECT_EQ(QApplication::activeWindow(), &Workbook);
}

}  // namespace
