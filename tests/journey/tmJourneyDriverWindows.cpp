// The driver's look at the desktop: the windows, their frames and states, the
// desktop the journey runs on (TJourneyDesktop), and second starts of the program.

#include "tmJourneyDriver.h"
#include "tmJourneyDriverFind.h"

#include "shell/tmHandOver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include <cstdio>
#include <mutex>

namespace tmjourney {

namespace {

// Guards the five variables below. The driver reads the two lists straight from the journey's
// thread, without OnGui, so each access takes this mutex. They are not members because Opened and
// Started are called without a desktop object.
std::mutex gDesktopMutex;
QStringList gDesktopOpened;
// One entry for each start: the program first, then its arguments.
QList<QStringList> gDesktopStarted;
bool gDesktopHasBrowser = true;
bool gDesktopHasMailProgram = true;
// While this is off, a mail helper is recorded but no process is started for it.
bool gDesktopRunsMailHelpers = false;

}  // namespace

QWidget* WindowTitled(const QString& AText, TitleMatch AMatch) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    // With the title "Voyage - Tallymar", the text "Tallymar" matches as Part but not as Start. An
    // empty text matches the first visible window.
    if (AMatch == TitleMatch::Start ? w->windowTitle().startsWith(AText) : w->windowTitle().contains(AText)) return w;
  }
  return nullptr;
}

// SetCurrent hands back the desktop that was in place, which the destructor restores. The records
// and switches outlive a desktop object, so they are reset here, or a journey would see what an
// earlier one opened.
TJourneyDesktop::TJourneyDesktop() : FPrevious(SetCurrent(this)) {
  std::lock_guard<std::mutex> lock(gDesktopMutex);
  gDesktopOpened.clear();
  gDesktopStarted.clear();
  gDesktopHasBrowser = true;
  gDesktopHasMailProgram = true;
  gDesktopRunsMailHelpers = false;
}

// Desktops that overlap must end in the reverse order of their making, or a wrong one is put back.
// The records stay readable until the next desktop is made.
TJourneyDesktop::~TJourneyDesktop() { SetCurrent(FPrevious); }

bool TJourneyDesktop::OpenUrl(const QUrl& AUrl) {
  if (!AUrl.isValid()) return false;
  std::lock_guard<std::mutex> lock(gDesktopMutex);
  gDesktopOpened << (AUrl.isLocalFile() ? AUrl.toLocalFile() : AUrl.toString());
  const bool webLink = AUrl.scheme() == QLatin1String("http") || AUrl.scheme() == QLatin1String("https");
  if (AUrl.scheme() == QLatin1String("mailto")) return gDesktopHasMailProgram;
  // Without a browser, an https link answers false, while a local file still answers true.
  return !webLink || gDesktopHasBrowser;
}

void TJourneyDesktop::SetHasMailProgram(bool AHasMailProgram) {
  std::lock_guard<std::mutex> lock(gDesktopMutex);
  gDesktopHasMailProgram = AHasMailProgram;
}

void TJourneyDesktop::SetHasBrowser(bool AHasBrowser) {
  std::lock_guard<std::mutex> lock(gDesktopMutex);
  gDesktopHasBrowser = AHasBrowser;
}

bool TJourneyDesktop::StartDetached(const QString& AProgram, const QStringList& AArguments) {
  std::lock_guard<std::mutex> lock(gDesktopMutex);
  gDesktopStarted << (QStringList{AProgram} + AArguments);
  // Only xdg-email depends on the mail program switch; the start of any other program counts as
  // done. The attempt is recorded in either case.
  return AProgram != QLatin1String("xdg-email") || gDesktopHasMailProgram;
}

bool TJourneyDesktop::StartMailHelper(const QString& AProgram, const QStringList& AArguments,
                                      const QString& AStatusFile, qint64* APid) {
  bool runs = false;
  {
    std::lock_guard<std::mutex> lock(gDesktopMutex);
    if (AProgram == QLatin1String("xdg-open")) {
      // value(0) gives an empty text when there are no arguments, where an index would be out of
      // range.
      gDesktopOpened << AArguments.value(0);
    } else {
      gDesktopStarted << (QStringList{AProgram} + AArguments);
    }
    // In this mode no process runs: the process id is set to 0 and the status file is written
    // here, in the helper's place. Without a mail program no status file is written and the answer
    // is false.
    if (!gDesktopRunsMailHelpers) {
      if (APid) *APid = 0;
      if (!gDesktopHasMailProgram) return false;
      QFile status(AStatusFile);
      // write answers the number of bytes taken, and "0\n" has two, so a short write counts as a
      // failure.
      return status.open(QIODevice::WriteOnly) && status.write("0\n") == 2;
    }
    runs = FPrevious != nullptr;
  }
  // Called after the block has released the mutex. The mutex is not recursive, so if the previous
  // desktop were a TJourneyDesktop too, its own lock would wait forever.
  return runs && FPrevious->StartMailHelper(AProgram, AArguments, AStatusFile, APid);
}

void TJourneyDesktop::SetRunsMailHelpers(bool ARunsMailHelpers) {
  std::lock_guard<std::mutex> lock(gDesktopMutex);
  gDesktopRunsMailHelpers = ARunsMailHelpers;
}

bool TJourneyDesktop::MoveToTrash(const QString& APath) {
  // Moving to the trash and confirming a deletion are passed to the previous desktop and not
  // recorded; without one the answer is false.
  return FPrevious ? FPrevious->MoveToTrash(APath) : false;
}

bool TJourneyDesktop::ConfirmDelete(const QString& APath, bool AUseRecycleBin) {
  return FPrevious ? FPrevious->ConfirmDelete(APath, AUseRecycleBin) : false;
}

QStringList TJourneyDesktop::Opened() {
  std::lock_guard<std::mutex> lock(gDesktopMutex);
  // The copy is made under the lock, so the caller can go through it while the program opens more.
  return gDesktopOpened;
}

QList<QStringList> TJourneyDesktop::Started() {
  std::lock_guard<std::mutex> lock(gDesktopMutex);
  return gDesktopStarted;
}

TDriver::~TDriver() {
  // Destroying a std::thread that is still joinable ends the process, so each start made by
  // StartAgain is waited for here.
  for (std::thread& start : FStarts) start.join();
}

QStringList TDriver::WindowTitles() {
  return OnGui([] {
    QStringList titles;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible()) titles << w->windowTitle();
    }
    return titles;
  });
}

bool TDriver::HasWindow(const QString& ATitlePart) {
  return OnGui([ATitlePart] { return WindowTitled(ATitlePart, TitleMatch::Part) != nullptr; });
}

bool TDriver::WaitForWindow(const QString& ATitlePart, int ATimeoutMs) {
  // The titles in the message are read after the wait has failed, so they show what stood there
  // instead.
  return Await([ATitlePart] { return WindowTitled(ATitlePart, TitleMatch::Part) != nullptr; }, ATimeoutMs) ||
         StepFailed(QStringLiteral("no window titled \"%1\" within %2 ms (windows: %3)")
                        .arg(ATitlePart)
                        .arg(ATimeoutMs)
                        .arg(WindowTitles().join(QStringLiteral(" | "))));
}

QRect TDriver::WindowFrame(const QString& ATitleStart) {
  return OnGui([ATitleStart] {
    QWidget* window = WindowTitled(ATitleStart, TitleMatch::Start);
    // The frame includes the window manager's border and title bar. A null rectangle means that no
    // window matched.
    return window ? window->frameGeometry() : QRect();
  });
}

QRect TDriver::WorkArea(const QString& ATitleStart) {
  return OnGui([ATitleStart] {
    QWidget* window = WindowTitled(ATitleStart, TitleMatch::Start);
    // When no window matches, the primary screen is used, so a valid rectangle does not prove that
    // the window exists.
    QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
  });
}

bool TDriver::IsMinimized(const QString& ATitleStart) {
  return OnGui([ATitleStart] {
    QWidget* window = WindowTitled(ATitleStart, TitleMatch::Start);
    return window && window->isMinimized();
  });
}

bool TDriver::IsActiveWindow(const QString& ATitleStart) {
  return OnGui([ATitleStart] {
    QWidget* window = WindowTitled(ATitleStart, TitleMatch::Start);
    // The null test matters: with no active window activeWindow() is null as well, and a missing
    // window would compare equal to it.
    return window && window == QApplication::activeWindow();
  });
}

bool TDriver::MinimizeWindow(const QString& ATitleStart) {
  const QString id = OnGui([ATitleStart] {
    QWidget* window = WindowTitled(ATitleStart, TitleMatch::Start);
    // Only on the xcb platform is winId an X window id that xdotool can use; elsewhere the id
    // stays empty and the step fails.
    return window && QGuiApplication::platformName() == QLatin1String("xcb") ? QString::number(window->winId())
                                                                               : QString();
  });
  const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  if (id.isEmpty() || xdotool.isEmpty())
    return StepFailed(
        QStringLiteral("no window titled \"%1...\" on an X display with xdotool to minimise").arg(ATitleStart));
  // Runs on the caller's thread, outside OnGui, so the GUI thread is not held while xdotool works.
  // A start that fails or a crash gives a negative code and so fails the step.
  return QProcess::execute(xdotool, {QStringLiteral("windowminimize"), id}) == 0 ||
         StepFailed(QStringLiteral("xdotool did not minimise the window \"%1...\"").arg(ATitleStart));
}

int TDriver::StartProgramAgain(const QStringList& AArguments) {
  QProcess program;
  program.setProcessChannelMode(QProcess::ForwardedChannels);
  program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tallymar"), AArguments);
  // A program that could not be started ends up here too, and like one that takes too long it
  // answers -1. The second wait lets the killed process end before the QProcess goes.
  if (!program.waitForFinished(kWait * 3)) {
    program.kill();
    program.waitForFinished();
    return -1;
  }
  // After a crash the exit code has no meaning, so -1 is answered.
  return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
}

QStringList TDriver::DesktopOpened() { return TJourneyDesktop::Opened(); }

QStringList TDriver::ShownWindowTitles() { return TShownWindows::Titles(); }

QList<QStringList> TDriver::DesktopStarted() { return TJourneyDesktop::Started(); }

QString TDriver::WindowText(const QString& ATitlePart) {
  return OnGui([ATitlePart] { return TextOf(WindowTitled(ATitlePart, TitleMatch::Part)); });
}

bool TDriver::ClickInWindow(const QString& ATitlePart, const QString& ACaption) {
  const bool found = OnGui([ATitlePart, ACaption] {
    QAbstractButton* button = FindButton(WindowTitled(ATitlePart, TitleMatch::Part), ACaption);
    // A disabled button would ignore the click, so it is treated like a missing one.
    if (!button || !button->isEnabled()) return false;
    PostClick(button, ClickPoint(button));
    return true;
  });
  Settle();
  return found || StepFailed(QStringLiteral("no enabled button \"%1\" in the window \"%2\"").arg(ACaption, ATitlePart));
}

bool TDriver::ClickWindow(const QString& ATitlePart) {
  const bool found = OnGui([ATitlePart] {
    QWidget* window = WindowTitled(ATitlePart, TitleMatch::Part);
    if (!window) return false;
    const QPoint middle = window->rect().center();
    QWidget* target = window->childAt(middle);
    // The event goes to the child under the middle, in that child's coordinates: with the middle
    // at (100, 80) and the child at (40, 30), the click lands at (60, 50). Where no child lies
    // there, the window itself takes it.
    PostClick(target ? target : window, target ? target->mapFrom(window, middle) : middle);
    return true;
  });
  Settle();
  return found || StepFailed(QStringLiteral("no window \"%1\" to click").arg(ATitlePart));
}

void TDriver::StartAgain(const QStringList& AArguments) {
  // What a second start does before it ends: its command line as hand-over
  // requests to the running program.
  const std::vector<TtmrHandOverFrame> frames = tmHandOver::FramesForArguments(AArguments);
  const QString server = tmHandOver::InstanceNames().ServerName;
  // The thread holds copies of the frames and the server name, so it does not touch the driver,
  // and the script goes on while they are sent. A refusal is only written to standard error; the
  // step itself does not fail.
  FStarts.emplace_back([frames, server] {
    if (!tmHandOver::SendFrames(server, frames)) std::fprintf(stderr, "JOURNEY: no running program took the command line.\n");
  });
}

}  // namespace tmjourney
