/*
 * Runs a long operation on the main thread from inside a modal loop. TtmProgressBar turns away a
 * nested ShowModal and otherwise passes it to the form, which prepares the bar and enters the
 * loop. Showing the form starts a timer, its timeout posts a start message, and event() answers
 * that message by running the operation and closing the form with its result. Meanwhile the
 * operation's progress calls come back through ShowProgress, which paints and dispatches posted
 * events.
 */
#include "shell/tmProgressBar.h"

#include "common/widgets/tmModalBackend.h"
#include "ui/panels/mvProgressBar.h"
#include "ui/tmViewMessage.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <limits>

namespace {

// The private start message the form posts to itself.
const QEvent::Type kStartMessage = QEvent::Type(QEvent::User + 1);
// The pause between showing the window and starting the operation, so that
// the window is on screen before the main thread is busy.
const int kStartDelayMilliSecond = 300;
const int kResultCancel = 2;
const int kResultAbort = 3;
// Marks that nothing has been shown yet. It must be tested for before any subtraction, because now
// - kNever overflows for a clock value of zero or more.
const std::int64_t kNever = std::numeric_limits<std::int64_t>::min();

// The steady clock is not moved by changes to the system time, so intervals measured with it
// cannot jump or run backwards.
std::int64_t SteadyNow() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// floor(interval x 1.1), held inside 32 bits: a long operation past half the
// bar keeps lengthening the interval and must not wrap it negative (which
// would let the bar race to its end).
int LengthenInterval(int interval) {
  // 300 becomes 330 and then 363. Because of the rounding down, intervals from 1 to 9 do not grow:
  // 9 gives 9.9 and stays 9.
  const double next = std::floor(double(interval) * 1.1);
  if (next >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (next <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return int(next);
}

}  // namespace

// --- TtmProgressBarForm ---

TtmProgressBarForm::TtmProgressBarForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      FProgressBar(std::make_unique<TmvProgressBar>()),
      FClock(&SteadyNow),
      FLastProcessingTime(kNever),
      FStartTimer(new QTimer(this)) {
  setObjectName(QStringLiteral("tmProgressBarForm"));
  setWindowTitle(QStringLiteral("tmProgressBarForm"));
  setWindowModality(Qt::ApplicationModal);
  FStartTimer->setSingleShot(true);
  // A coarse timer may fire up to 5 % early; the operation must not start
  // before the full pause.
  FStartTimer->setTimerType(Qt::PreciseTimer);
  FStartTimer->setInterval(kStartDelayMilliSecond);
  connect(FStartTimer, &QTimer::timeout, this, &TtmProgressBarForm::PostStart);
}

// Defined here, where TmvProgressBar is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TtmProgressBarForm::~TtmProgressBarForm() = default;

QString TtmProgressBarForm::TitleOf(TtmeProgressType AType) {
  switch (AType) {
    case TtmeProgressType::tmePrgtGetDistance:
    case TtmeProgressType::tmePrgtGetWeather:
      return QString();
    case TtmeProgressType::tmePrgtLoadWorkbook:
      return QStringLiteral("Load Workbook");
    case TtmeProgressType::tmePrgtSaveWorkbook:
      return QStringLiteral("Save Workbook");
    case TtmeProgressType::tmePrgtOpenWorkbook:
      return QStringLiteral("Open Workbook");
    case TtmeProgressType::tmePrgtDeleteWorkbook:
      return QStringLiteral("Delete Workbook");
    case TtmeProgressType::tmePrgtMoveWorkbook:
      return QStringLiteral("Move Workbook");
    case TtmeProgressType::tmePrgtImportOldVessel:
      return QStringLiteral("Import Vessel");
    case TtmeProgressType::tmePrgrPrintWorkbook:
      return QStringLiteral("Print Workbook");
    case TtmeProgressType::tmePrgrExportWorkbook:
      return QStringLiteral("Export Workbook");
  }
  return QString();
}

int TtmProgressBarForm::ShowModal(TtmeProgressType AProgressType,
                                  const TtmProgressEvent& AProgressEvent, QWidget* AOwnerControl,
                                  int AMax, int AIncreaseIntervalMilliSecond) {
  FProgressType = AProgressType;
  FProgressEvent = AProgressEvent;
  FOwnerControl = AOwnerControl;
  FIncreaseIntervalMilliSecond = AIncreaseIntervalMilliSecond;
  FProgress = 0;

  setFixedSize(1, 1);
  if (FOwnerControl) {
    move(FOwnerControl->mapToGlobal(QPoint(0, 0)));
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center());
  }

  TmvProgressBar& bar = *FProgressBar;
  bar.SetPosition(0);
  bar.Max = AMax;
  // Only distance and weather have a bar type of their own; the other kinds share the user-defined
  // one and are told apart by the title.
  switch (AProgressType) {
    case TtmeProgressType::tmePrgtGetDistance:
      bar.ProgressBarType = TProgressBarType::GettingDistance;
      break;
    case TtmeProgressType::tmePrgtGetWeather:
      bar.ProgressBarType = TProgressBarType::GettingWeather;
      break;
    default:
      bar.ProgressBarType = TProgressBarType::GettingUserDefine;
      break;
  }
  bar.Title = TitleOf(AProgressType);
  // While the form is still hidden this returns at once; the position was already set to 0 above.
  ShowProgress();

  const int result = TtmModalBackend::Execute(*this);
  // Clearing the pending flag disarms a start message that is still queued: event() will swallow
  // it instead of starting an operation after the loop has ended.
  FStartTimer->stop();
  FStartPending = false;
  // Drops the copy of the operation, and with it whatever the caller's function captured.
  FProgressEvent = nullptr;
  // The owner is held by a QPointer, which turns null if the operation destroyed the widget, so
  // focus goes back only to an owner that still exists and can take it.
  if (FOwnerControl && FOwnerControl->isVisible() && FOwnerControl->isEnabled()) {
    FOwnerControl->setFocus(Qt::OtherFocusReason);
  }
  return result;
}

void TtmProgressBarForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FProgressBar->Show(FOwnerControl);
  // Once, so the window is painted before the wait.
  TtmViewMessage::Process(false);
  // The pause counts from here, after the first paint pass.
  FStartTimer->start();
}

void TtmProgressBarForm::PostStart() {
  // The flag is set before posting and cleared on delivery, so one timeout starts the operation at
  // most once.
  FStartPending = true;
  QCoreApplication::postEvent(this, new QEvent(kStartMessage));
}

bool TtmProgressBarForm::event(QEvent* event) {
  if (event->type() == kStartMessage) {
    if (FStartPending) {
      FStartPending = false;
      RunProgressEvent();
    }
    return true;
  }
  return QDialog::event(event);
}

void TtmProgressBarForm::RunProgressEvent() {
  int result = 0;
  if (FProgressEvent) {
    // An exception must not travel up through Qt's event dispatch. It becomes result 3, replacing
    // whatever the operation had already set.
    try {
      FProgressEvent(result);
    } catch (...) {
      result = kResultAbort;
    }
  }
  // The operation's result ends the modal loop.
  done(result);
}

void TtmProgressBarForm::hideEvent(QHideEvent* event) {
  // The bar is filled before it disappears, even after a failure; FProgress keeps the last
  // reported value.
  FProgressBar->SetPosition(FProgressBar->Max);
  FProgressBar->Hide();
  QDialog::hideEvent(event);
}

void TtmProgressBarForm::closeEvent(QCloseEvent* event) {
  // Only the operation ends the window.
  event->ignore();
}

int TtmProgressBarForm::Max() const { return FProgressBar->Max; }

void TtmProgressBarForm::SetMax(int AValue) { FProgressBar->Max = AValue; }

// An empty function brings back the steady clock, so FClock can be called without a check.
void TtmProgressBarForm::SetClock(TtmProgressClock AClock) {
  FClock = AClock ? std::move(AClock) : TtmProgressClock(&SteadyNow);
}

void TtmProgressBarForm::SetProgress(int AValue) {
  // The value is stored even while the form is hidden, and unclamped; ShowProgress draws a
  // negative one as 0.
  FProgress = AValue;
  ShowProgress();
}

void TtmProgressBarForm::ShowProgress() {
  if (!isVisible()) return;
  FProgressBar->SetPosition(FProgress < 0 ? 0 : FProgress);
  // The time is taken before the events are dispatched, so the time spent painting counts towards
  // the next interval.
  FLastProcessingTime = FClock();
  // Paints, timers and deferred calls already posted run now; the operation
  // goes on on the main thread right after.
  TtmViewMessage::Process(false);
}

void TtmProgressBarForm::IncreaseProgress() {
  const int max = Max();
  // With a maximum of 100, a call at 95 may still step to 96; from there on calls return here.
  if (FProgress > 0.95 * max) return;
  const std::int64_t now = FClock();
  if (FLastProcessingTime == kNever || now - FLastProcessingTime > FIncreaseIntervalMilliSecond) {
    SetProgress(FProgress + 1);
  }
  // This tests the value after a possible step and applies to calls that did not step too. With a
  // maximum of 100 and an interval of 100 ms, the call that reaches 51 raises the interval to 110,
  // and the next call raises it to 121 whether or not the bar moves.
  if (FProgress > 0.5 * max) {
    FIncreaseIntervalMilliSecond = LengthenInterval(FIncreaseIntervalMilliSecond);
  }
}

// Goes straight to the maximum, past both the interval and the 95 % limit.
void TtmProgressBarForm::CompleteProgress() { SetProgress(Max()); }

// --- TtmProgressBar ---

TtmProgressBar::TtmProgressBar(QObject* AOwner)
    : QObject(AOwner), FProgressForm(std::make_unique<TtmProgressBarForm>()) {}

TtmProgressBar::~TtmProgressBar() = default;

int TtmProgressBar::ShowModal(TtmeProgressType AProgressType,
                              const TtmProgressEvent& AProgressEvent, QWidget* AOwnerControl,
                              int AMax, int AIncreaseIntervalMilliSecond) {
  // A second call can arrive while an operation runs, since ShowProgress dispatches posted events;
  // going on would overwrite the running operation's state in the shared form.
  if (FIsProcessingShowModal) return kResultCancel;
  FIsProcessingShowModal = true;
  // Lowers the flag on every way out, an exception included; otherwise all later calls would be
  // refused.
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{FIsProcessingShowModal};
  return FProgressForm->ShowModal(AProgressType, AProgressEvent, AOwnerControl, AMax,
                                  AIncreaseIntervalMilliSecond);
}

bool TtmProgressBar::Visible() const { return FProgressForm->isVisible(); }

TtmeProgressType TtmProgressBar::ProgressType() const { return FProgressForm->ProgressType(); }

int TtmProgressBar::Max() const { return FProgressForm->Max(); }

void TtmProgressBar::SetMax(int AValue) { FProgressForm->SetMax(AValue); }

int TtmProgressBar::GetProgress() const { return FProgressForm->Progress(); }

void TtmProgressBar::SetProgress(int AValue) { FProgressForm->SetProgress(AValue); }

void TtmProgressBar::IncreaseProgress() { FProgressForm->IncreaseProgress(); }

void TtmProgressBar::CompleteProgress() { FProgressForm->CompleteProgress(); }

void TtmProgressBar::SetClock(TtmProgressClock AClock) { FProgressForm->SetClock(std::move(AClock)); }
