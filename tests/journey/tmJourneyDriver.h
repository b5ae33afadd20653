#pragma once

// The driver of a journey: what a user sees and does, from the journey's own
// thread while the program runs its event loops (modal ones included) on the
// GUI thread. Every call looks at the program as it is at that moment, on the
// GUI thread, and acts only through key and mouse events sent to the focused
// widget, to the active modal widget or to a control found by its caption.
// Actions are delivered on a later turn of the GUI thread's event loop, so an
// action that opens a modal box does not hold up the journey, which then
// waits for the box and answers it as a user would.

#include "platform/tmShell.h"
#include "tmJourneyHangGuard.h"

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <source_location>
#include <thread>
#include <type_traits>
#include <vector>

class QAbstractButton;
class QTableView;
class QWidget;

namespace tmjourney {

// How long a journey waits for the program to show what it expects (ms). The
// sanitized build is slow; a wait ends as soon as the condition holds.
constexpr int kWait = 20000;
// How long a journey waits for the program's start to show its first dialog (the
// sign-in): a sanitized program starting on a loaded machine takes longer than
// anything it does once it runs.
constexpr int kStartWait = 60000;

// Runs AFunction on the GUI thread and answers its result. A GUI thread that does
// not answer within a minute ends the test process, with every thread's stack,
// when it is blocked; a busy one is waited for longer (see tmJourneyHangGuard.h).
template <class F>
auto OnGui(F AFunction, const char* AWhat = "a look at the program") -> std::invoke_result_t<F> {
  using R = std::invoke_result_t<F>;
  auto promise = std::make_shared<std::promise<R>>();
  std::future<R> future = promise->get_future();
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [promise, AFunction]() mutable {
        NoteGuiThread();
        try {
          if constexpr (std::is_void_v<R>) {
            AFunction();
            promise->set_value();
          } else {
            promise->set_value(AFunction());
          }
        } catch (...) {
          promise->set_exception(std::current_exception());
        }
      },
      Qt::QueuedConnection);
  AwaitGui([&future](std::chrono::milliseconds AWait) { return future.wait_for(AWait) == std::future_status::ready; },
           AWhat);
  return future.get();
}

// A cell of a section grid: the section view's object name, the grid's column
// caption (as its header or band strip shows it, without "&") and the row.
struct TCell {
  QString View;
  QString Column;
  int Row = 0;
  // Which of the view's grids that have the column (0 the first): the vessel
  // view's speed and fuel-oil grids both have "Ballast".
  int Match = 0;
};

// Keeps the GUI thread busy from its making until Stop (or AMostMs), as a
// task of the program's own would: posted, and started before it returns.
// What the user gives meanwhile waits, in order, as the window system's input
// waits for a busy program.
class TBusyProgram {
 public:
  explicit TBusyProgram(int AMostMs = 30000);
  ~TBusyProgram();
  TBusyProgram(const TBusyProgram&) = delete;
  TBusyProgram& operator=(const TBusyProgram&) = delete;

  // Lets the GUI thread go on; false when the cap had let it go before.
  bool Stop();
  // How long the GUI thread was held (ms), once stopped.
  qint64 HeldMs() const;

 private:
  struct TState;
  std::shared_ptr<TState> FState;
};

// The desktop a journey runs on: it opens no document and no link and starts no
// program itself but keeps what the program asked of it, so that the journey can
// look at it (a route file handed to the distance program, a web page, a helper
// program started with its arguments) and act as the program on the other end
// would. The trash, and the question before a deletion, go to the desktop it
// replaced. It is in place for its own
// lifetime.
class TJourneyDesktop : public tmplatform::TmvShellBackend {
 public:
  TJourneyDesktop();
  ~TJourneyDesktop() override;
  TJourneyDesktop(const TJourneyDesktop&) = delete;
  TJourneyDesktop& operator=(const TJourneyDesktop&) = delete;

  bool OpenUrl(const QUrl& AUrl) override;
  bool StartDetached(const QString& AProgram, const QStringList& AArguments) override;
  // A mail helper is kept as a started program (xdg-email) or an opened link
  // (xdg-open's mailto link). Without a mail program it does not start; with one it
  // answers at once that the mail was taken; or it runs as on a real desktop.
  bool StartMailHelper(const QString& AProgram, const QStringList& AArguments, const QString& AStatusFile,
                       qint64* APid) override;
  bool MoveToTrash(const QString& APath) override;
  // Asks as the desktop it replaced asks (the program's box).
  bool ConfirmDelete(const QString& APath, bool AUseRecycleBin) override;

  // What the program of this process asked the desktop in place to open
  // (documents as local paths, links as they are), oldest first.
  static QStringList Opened();
  // The programs it asked the desktop to start, each with its arguments after it,
  // oldest first.
  static QList<QStringList> Started();
  // Whether a web browser takes the web links (http, https) it is asked to open
  // (one does at every start). Without one such a link is still kept among the
  // opened ones, but the program hears that it did not open; documents and
  // other links open as before.
  static void SetHasBrowser(bool AHasBrowser);
  // Whether a mail program takes mails (xdg-email, mailto links; one does at every
  // start). Without one such a request is kept all the same, but the program hears
  // that it was not taken.
  static void SetHasMailProgram(bool AHasMailProgram);
  // Whether the mail helpers run as on a real desktop: the one found on PATH is
  // started, and what it answers counts (off at every start). They are kept all the
  // same.
  static void SetRunsMailHelpers(bool ARunsMailHelpers);

 private:
  tmplatform::TmvShellBackend* FPrevious;
};

// Keeps the title of every top-level window the program shows while it is in
// place (made on the GUI thread), so that a journey can tell that a window came
// up even when it was gone again before the journey looked.
class TShownWindows : public QObject {
 public:
  TShownWindows();
  ~TShownWindows() override;
  TShownWindows(const TShownWindows&) = delete;
  TShownWindows& operator=(const TShownWindows&) = delete;
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  // The titles, oldest first.
  static QStringList Titles();
};

class TDriver {
 public:
  TDriver() = default;
  // Waits for the second starts still handing their command lines over.
  ~TDriver();
  TDriver(const TDriver&) = delete;
  TDriver& operator=(const TDriver&) = delete;

  // --- What the user sees ----------------------------------------------------------
  // Every step below that answers False (a wait that ended without its
  // condition, an action whose target was not there) writes a JOURNEY line naming
  // it, and the box then up (its title and text), to standard error.
  // Waits until ACondition, evaluated on the GUI thread, holds; False after the time
  // (the JOURNEY line names the caller's place).
  bool WaitUntil(const std::function<bool()>& ACondition, int ATimeoutMs = kWait,
                 std::source_location AWhere = std::source_location::current());
  // Polls a check made of driver calls (on the journey's thread) until it holds;
  // False after the time.
  bool Eventually(const std::function<bool()>& ACheck, int ATimeoutMs = kWait,
                  std::source_location AWhere = std::source_location::current());
  // The titles of the visible top-level windows.
  QStringList WindowTitles();
  // Whether a visible top-level window's title contains the text.
  bool HasWindow(const QString& ATitlePart);
  bool WaitForWindow(const QString& ATitlePart, int ATimeoutMs = kWait);
  // The active modal widget's title and everything it says (its labels, one a
  // line); empty when no modal widget is up.
  QString ModalTitle();
  QString ModalText();
  // The active modal widget's title in quotes, a colon and its text ("no box" when
  // none is up): what a failed step names when a box stood in its way.
  QString ModalBox();
  // Whether the program shows the busy cursor (a command at work).
  bool IsBusy();
  // Waits for a modal widget whose title or text contains the part.
  bool WaitForModal(const QString& APart, int ATimeoutMs = kWait);
  // Waits until no modal widget is up.
  bool WaitForNoModal(int ATimeoutMs = kWait);
  // The captions of the buttons of the active modal widget.
  QStringList ModalButtons();
  // The text of the field that has the keyboard focus (a line edit, also the
  // one of an editable combo box or a spin box); empty when the focus is
  // elsewhere.
  QString FocusedText();
  // The current and the shown tabs of the tab page in the active modal widget.
  QString ModalCurrentTab();
  QStringList ModalTabs();
  // The number of workbook windows the program shows.
  int WorkbookWindowCount();
  // The title of the active workbook window (the last one active).
  QString WorkbookTitle();
  // The text a status bar panel of the active workbook window shows.
  QString StatusPanelText(int APanel);
  // The text the field or label with this object name shows, in the modal
  // widget when one is up, else in the active window (the workbook window when
  // none is active); "<none>" when there is no such visible field.
  QString FieldText(const QString& AObjectName);
  // Whether the front window shows a widget with this object name.
  bool HasWidget(const QString& AObjectName);
  // "checked" or "unchecked": the check box or radio button with this caption
  // in the front window; "<no button>" when there is none.
  QString CheckState(const QString& ACaption);
  // How many sheet tabs the active workbook window has.
  int SheetTabCount();
  // The caption of the button that has the keyboard focus in the active modal
  // widget (the one Enter presses); empty when no button has it.
  QString ModalFocus();
  // The frame (title bar included) of the first visible top-level window whose
  // title starts with the text, in screen coordinates; null when none.
  QRect WindowFrame(const QString& ATitleStart);
  // The work area (the screen less panels) the window with that title lies on.
  QRect WorkArea(const QString& ATitleStart);
  // Whether that window is minimised / the active one.
  bool IsMinimized(const QString& ATitleStart);
  bool IsActiveWindow(const QString& ATitleStart);
  // A cell's rectangle in screen coordinates; null when there is no such cell.
  QRect CellScreenRect(const TCell& ACell);
  // What the program asked the desktop to open, oldest first (see TJourneyDesktop).
  QStringList DesktopOpened();
  // The titles of the top-level windows shown so far, oldest first (see TShownWindows).
  QStringList ShownWindowTitles();
  // The programs the program asked the desktop to start, each followed by its
  // arguments, oldest first.
  QList<QStringList> DesktopStarted();
  // Everything a visible top-level window whose title contains the part says (its
  // labels, one a line), modeless windows included; empty when there is none.
  QString WindowText(const QString& ATitlePart);

  // --- What the user does -----------------------------------------------------------
  // Keys and clicks go in queued, in order, as the window system's input: while the
  // program holds the user's input (tmOnlineCall::RunHoldingInput) they wait, and a
  // key finds the user's workbook window active again when a hidden window (a
  // progress window gone) kept the activation.
  // A key (with modifiers) to the focused widget; inside a modal widget when one is up.
  void Key(int AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier);
  // Each character as its own key press, to whatever has the focus then (a
  // character beyond U+FFFF, an emoji, as one key press too).
  void Type(const QString& AText);
  // A left click on the button, check box or radio button with this caption
  // (without "&"; an icon button without caption by its hint), looked for in the
  // active modal widget when one is up, else in the active window. False when
  // none is there.
  bool Click(const QString& ACaption);
  // A left click on the button with this caption (without "&") in the visible
  // top-level window whose title contains the part (a modeless window too, which
  // the click activates first). False when there is no such enabled button.
  bool ClickInWindow(const QString& ATitlePart, const QString& ACaption);
  // A left click in the middle of the visible top-level window whose title
  // contains the part (activating it first, as a click does). False when there
  // is no such window.
  bool ClickWindow(const QString& ATitlePart);
  // Clicks the menu bar entry and then the item of its menu (captions without
  // "&"), in the active workbook window. False when either is not there or the
  // item is disabled.
  bool Menu(const QString& AMenu, const QString& AItem);
  // The same through sub-menus: the menu bar entry, then each item in turn.
  bool Menu(const QStringList& APath);
  // A click on the short-cut bar's button with this caption in the active
  // workbook window, through the bar's extension when the window is too
  // narrow to show it. False when it is not there or disabled.
  bool ShortcutBar(const QString& ACaption);
  // The same for a drop-down button, then the item of the menu it opens.
  bool ShortcutBar(const QString& ACaption, const QString& AItem);
  // A double click on the first row of the list or grid with this object name,
  // in the front window, one of whose cells shows the text. False when none does.
  bool DoubleClickRow(const QString& AViewName, const QString& AText);
  // The same with a single click: the row becomes the current one.
  bool ClickRow(const QString& AViewName, const QString& AText);
  // A double click on the tab at the index of the tab bar with this object
  // name, in the front window. False when there is no such tab.
  bool DoubleClickTab(const QString& ABarName, int AIndex);
  // Activates the workbook window whose title starts with the text, as a click
  // on its title bar does. False when there is none.
  bool ActivateWorkbook(const QString& ATitleStart);
  // A left click on the visible label with this text (a label that acts as a
  // link) in the front window, inside the widget with the object name when one
  // is given. False when there is none.
  bool ClickLabel(const QString& AText, const QString& AViewName = QString());
  // Puts the focus into the field whose accessible object name is given, by a click.
  bool ClickField(const QString& AObjectName);
  // A click on a status bar panel of the active workbook window.
  bool ClickStatusPanel(int APanel);
  // A click on the tab with this caption of the tab page in the front window.
  bool ClickTab(const QString& ACaption);
  // Has the window manager minimise the window whose title starts with the
  // text, as its title-bar button does (on an X display with xdotool). False
  // when there is no such window or no window system to ask.
  bool MinimizeWindow(const QString& ATitleStart);
  // Starts the built program (tallymar beside the journeys) again as a process
  // of its own, as a user does from a shell or a file manager, with the
  // arguments; it hands them to the running program and ends. Answers its exit
  // code (-1 when it did not start or end within the wait). StartAgain below
  // sends the same command line from this process without a second program.
  int StartProgramAgain(const QStringList& AArguments);
  // A click on a cell of a section grid of the active workbook window.
  bool ClickCell(const TCell& ACell);
  // The mouse moves onto the middle of a cell of a section grid of the active
  // workbook window, or AOffset away from it, and rests there. False when there
  // is no such cell.
  bool Hover(const TCell& ACell, QPoint AOffset = {});
  // The text a cell of a section grid shows.
  QString CellText(const TCell& ACell);
  // Whether a box is drawn around the cell (the red frame of a value the sheet
  // asks for): a picture strip along each of its four edges.
  bool IsCellBoxed(const TCell& ACell);
  // What of that text the cell has room for, as the grid draws it: a text too
  // long for its cell shortened (a port name before its offset, another text
  // at its end).
  QString ShownCellText(const TCell& ACell);
  // The text of the tool tip the active workbook window shows (a label and its
  // value joined by " : "); empty when no tip is up.
  QString ToolTipText();
  // Types into a cell as a user does: a click on it, the text, Enter.
  bool EnterCell(const TCell& ACell, const QString& AText);
  // A double click on a cell opens its editor; then a click on the editor's
  // button (the first one, or the one at AButton). False when the cell or the
  // button is not there.
  bool ClickCellButton(const TCell& ACell, int AButton = 0);
  // A click on the button laid over the value cell of the section grid row
  // whose label reads ALabel (the operation expense's calculator buttons), or
  // else over that label (the result's C/Base), in the active workbook window.
  bool ClickRowButton(const QString& ALabel);
  // The text the value cell of the section grid row labelled ALabel shows.
  QString RowText(const QString& ALabel);
  // Every cell of every section grid of the active workbook window, keyed by the
  // section, the grid's place in it, the row and the column's name.
  QMap<QString, QString> SheetTexts();
  // The cell of a section grid that has the keyboard focus (the grid itself,
  // the cell's editor or the editor's open drop-down list), keyed as SheetTexts
  // keys it; empty when the focus is in no section grid.
  QString FocusedCell();
  // Whether a drop-down list (a combo box's open list) is showing.
  bool IsListOpen();
  // The rows of the shown list or grid with this object name in the front
  // window, top to bottom, each its cells' texts joined by " | ", the current
  // row marked by a leading "> "; empty when none is shown.
  QStringList ViewRows(const QString& AViewName);
  // The same for every shown list or grid with this object name in the visible
  // top-level window whose title contains the part (a modeless window too), in
  // the order the window made them; empty when there is none.
  QStringList WindowViewRows(const QString& ATitlePart, const QString& AViewName);
  // Types into the value cell of the section grid row labelled ALabel (the
  // result's " Hire / Day" as "Hire / Day") as a user does: a click on it, the
  // text, Enter. False when there is no such row.
  bool EnterRow(const QString& ALabel, const QString& AText);
  // Waits for the event loop to go quiet (posted events and short timers run).
  void Settle();
  // Clicks each item in turn in the pop-up menu that opened last (the last
  // item a command, the others sub-menus). False, with the menus closed,
  // when one is missing or disabled, and when a menu closed before the click
  // on its item reached it.
  bool ChoosePopupItems(const QStringList& AItems);
  // A second start of the program with these arguments, as the desktop makes
  // one when the user opens a file with the program: the command line goes to
  // the running program, which acts on it. Like a desktop, the journey does not
  // wait for the program to finish with it. Sent from this process; see
  // StartProgramAgain for a start of the program itself.
  void StartAgain(const QStringList& AArguments);

  // The pause between two keys (ms), as a quick typist leaves.
  int KeyPause = 15;
  // Whether Key, Type, ClickCell and EnterRow wait for the program to take each
  // input (Settle). Off, they only leave KeyPause between two inputs, which go
  // in queued as a quick typist's do, however far behind the program is.
  bool WaitsForInput = true;

 private:
  std::vector<std::thread> FStarts;
  // WaitUntil without the JOURNEY line: for the steps, which write their own.
  bool Await(const std::function<bool()>& ACondition, int ATimeoutMs = kWait);
  // After an input: Settle, or only the typist's pause when not waiting.
  void AfterInput();
};

}  // namespace tmjourney
