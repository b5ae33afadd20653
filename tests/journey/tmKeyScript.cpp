#include "tmKeyScript.h"

#include "tmDesktopWindowSystem.h"
#include "tmJourneyDriverFind.h"

#include "common/widgets/tmUserInput.h"
#include "sheetview/workbook/tmWorkbookForm.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTableView>
#include <QWindow>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <memory>
#include <thread>

namespace tmjourney {

namespace {

using TClock = std::chrono::system_clock;

qint64 NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now().time_since_epoch()).count();
}

// The X key name of a character typed.
QString XKeyName(QChar AChar) {
  static const QMap<QChar, QString> names = {
      {QLatin1Char(' '), QStringLiteral("space")},     {QLatin1Char('.'), QStringLiteral("period")},
      {QLatin1Char(','), QStringLiteral("comma")},     {QLatin1Char('-'), QStringLiteral("minus")},
      {QLatin1Char('/'), QStringLiteral("slash")},     {QLatin1Char(':'), QStringLiteral("colon")},
      {QLatin1Char('\''), QStringLiteral("apostrophe")}, {QLatin1Char('('), QStringLiteral("parenleft")},
      {QLatin1Char(')'), QStringLiteral("parenright")}};
  return names.value(AChar, QString(AChar));
}

// The character a key name types (the reverse of XKeyName); null for a key
// that types none.
QChar TypedChar(const QString& AKey) {
  for (const QChar c : QStringLiteral(" .,-/:'()")) {
    if (XKeyName(c) == AKey) return c;
  }
  return QChar();
}

// Where a click on a check box or radio button lands: on its indicator.
QPoint ButtonPoint(QAbstractButton* AButton) {
  return AButton->mapToGlobal(ClickPoint(AButton));
}

// A control's name in messages and states: its object name, else its class and
// its caption.
QString ControlName(QWidget* AWidget) {
  if (!AWidget->objectName().isEmpty()) return AWidget->objectName();
  QString name = QString::fromLatin1(AWidget->metaObject()->className());
  if (auto* button = qobject_cast<QAbstractButton*>(AWidget); button && !button->text().isEmpty())
    name += QLatin1Char(' ') + Plain(button->text());
  return name;
}

// The controls of the workbook window that are no grid and no grid's editor:
// its check boxes, radio buttons, toggle buttons and combo boxes, as shown.
QList<QWidget*> Controls() {
  QList<QWidget*> controls;
  TtmWorkbookForm* form = ActiveWorkbook();
  if (!form) return controls;
  for (QWidget* widget : form->findChildren<QWidget*>()) {
    if (!widget->isVisible()) continue;
    bool inGrid = false;
    for (QWidget* p = widget->parentWidget(); p && !inGrid; p = p->parentWidget())
      inGrid = qobject_cast<QAbstractItemView*>(p) != nullptr;
    if (inGrid) continue;
    const auto* button = qobject_cast<QAbstractButton*>(widget);
    if ((button && button->isCheckable()) || qobject_cast<QComboBox*>(widget)) controls << widget;
  }
  return controls;
}

// The control of the workbook window with that name (see ControlName); null
// when it is not shown.
QWidget* FindControl(const QString& AName) {
  for (QWidget* widget : Controls()) {
    if (ControlName(widget) == AName) return widget;
  }
  return nullptr;
}

// The workbook window's X window (0 when there is none).
WId WorkbookXWindow() {
  return OnGui([] {
    TtmWorkbookForm* form = ActiveWorkbook();
    return form && form->windowHandle() ? form->windowHandle()->winId() : WId(0);
  });
}

// Waits until the program has taken what the X server has for it: the input a
// tool sent reaches the program's connection a moment later, and a posted step
// of the program's own follows it.
void Quiet(TDriver& ADriver) {
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  // Quiet: three looks in a row that the GUI thread answers at once (within
  // 60 ms: a loaded machine is slow to wake a thread) with no input of the
  // user's waiting or going on (input that waited is given on with the
  // program's posted work taken in between, which answers a look at once),
  // or at most 3 s of looking.
  int quick = 0;
  const qint64 until = NowMs() + 3000;
  while (quick < 3 && NowMs() < until) {
    const qint64 asked = NowMs();
    const bool waits = OnGui([] { return TtmUserInput::Instance().IsQueueing(); });
    quick = !waits && NowMs() - asked < 60 ? quick + 1 : 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
  ADriver.Settle();
}

// Keeps the GUI thread busy, as a task of the program's own would: posted, it
// begins before the constructor returns and lasts until AAfterMs after
// InputSent, or until the cap, counted from when the first held input was
// given (FirstGiven): however long a loaded machine takes to start xdotool,
// the hold lasts until its input begins.
class TBusyHold {
 public:
  TBusyHold(int AAfterMs, int ACapMs) : FState(std::make_shared<TState>()) {
    FState->AfterMs = AAfterMs;
    FState->CapMs = ACapMs;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [state = FState] {
          state->BeganAt = NowMs();
          state->Began = true;
          for (;;) {
            const qint64 now = NowMs();
            const qint64 sent = state->SentAt;
            const qint64 given = state->GivenAt;
            if (sent > 0 && now >= sent + state->AfterMs) break;
            if (given > 0 && now >= given + state->CapMs) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
          state->EndedAt = NowMs();
          state->Ended = true;
        },
        Qt::QueuedConnection);
    while (!FState->Began) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TBusyHold() {
    if (FState->SentAt == 0) FState->SentAt = NowMs();
  }
  TBusyHold(const TBusyHold&) = delete;
  TBusyHold& operator=(const TBusyHold&) = delete;

  // The last held input was sent: the hold ends AAfterMs later.
  void InputSent() { FState->SentAt = NowMs(); }
  // The first held input was given at AAt (ms since the epoch): the cap counts from there.
  void FirstGiven(qint64 AAt) {
    qint64 none = 0;
    FState->GivenAt.compare_exchange_strong(none, AAt);
  }
  // Waits for the hold to end; when it ended (ms since the epoch).
  qint64 AwaitEnd() {
    while (!FState->Ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return FState->EndedAt;
  }
  qint64 BeganAt() const { return FState->BeganAt; }

 private:
  struct TState {
    int AfterMs = 0;
    int CapMs = 0;
    std::atomic<bool> Began{false};
    std::atomic<bool> Ended{false};
    std::atomic<qint64> BeganAt{0};
    std::atomic<qint64> SentAt{0};
    std::atomic<qint64> GivenAt{0};
    std::atomic<qint64> EndedAt{0};
  };
  std::shared_ptr<TState> FState;
};

// Whether the box up takes what the user gives now (it has been seen).
bool BoxIsSeen() {
  return OnGui([] {
    QWidget* modal = QApplication::activeModalWidget();
    return !modal || TtmUserInput::Instance().IsAnswerable(modal) || !TtmUserInput::Instance().IsCapturing();
  });
}

QString Quoted(const QString& AText) { return QLatin1Char('\'') + AText + QLatin1Char('\''); }

}  // namespace

TXTarget AtCell(const TCell& ACell) { return {TXTarget::xtCell, ACell, {}, 0}; }
TXTarget AtWidget(const QString& AName) { return {TXTarget::xtWidget, {}, AName, 0}; }
TXTarget AtMenuBar(const QString& ACaption) { return {TXTarget::xtMenuBar, {}, ACaption, 0}; }
TXTarget AtMenuItem(const QString& ACaption) { return {TXTarget::xtMenuItem, {}, ACaption, 0}; }
TXTarget AtBoxButton(const QString& ACaption) { return {TXTarget::xtBoxButton, {}, ACaption, 0}; }
TXTarget AtXWindow(WId AWindow) { return {TXTarget::xtXWindow, {}, {}, AWindow}; }

QString Describe(const TXTarget& ATarget) {
  switch (ATarget.Kind) {
    case TXTarget::xtCell:
      return QStringLiteral("cell %1 %2 %3").arg(ATarget.Cell.View, ATarget.Cell.Column).arg(ATarget.Cell.Row) +
             (ATarget.Cell.Match ? QStringLiteral(" (grid %1)").arg(ATarget.Cell.Match) : QString());
    case TXTarget::xtWidget: return QStringLiteral("control ") + ATarget.Name;
    case TXTarget::xtMenuBar: return QStringLiteral("menu ") + ATarget.Name;
    case TXTarget::xtMenuItem: return QStringLiteral("menu item ") + ATarget.Name;
    case TXTarget::xtBoxButton: return QStringLiteral("box button ") + ATarget.Name;
    case TXTarget::xtXWindow: return QStringLiteral("the other program's window");
    case TXTarget::xtNone: break;
  }
  return QStringLiteral("nothing");
}

TXInput XType(const QString& AText, int ADelayMs) {
  QStringList keys;
  for (const QChar c : AText) keys << XKeyName(c);
  return XKeys(keys, ADelayMs);
}

TXInput XKeys(const QStringList& AKeys, int ADelayMs) { return {TXInput::xiKeys, {}, AKeys, ADelayMs}; }
TXInput XKey(const QString& AKey) { return XKeys({AKey}); }
TXInput XClick(const TXTarget& ATarget) { return {TXInput::xiClick, ATarget, {}, 0}; }
TXInput XPause(int AMs) { return {TXInput::xiPause, {}, {}, AMs}; }

QString Describe(const TXInput& AInput) {
  switch (AInput.Kind) {
    case TXInput::xiClick: return QStringLiteral("click ") + Describe(AInput.Target);
    case TXInput::xiKeys: {
      // Typed text reads as text, other keys by name.
      bool isText = true;
      QString text;
      for (const QString& key : AInput.Keys) {
        const QChar typed = key.size() == 1 ? key.at(0) : TypedChar(key);
        if (typed.isNull()) {
          isText = false;
        } else {
          text += typed;
        }
      }
      if (isText && !AInput.Keys.isEmpty()) return QStringLiteral("type \"%1\"").arg(text);
      return QStringLiteral("key ") + AInput.Keys.join(QLatin1Char(' '));
    }
    case TXInput::xiPause: return QStringLiteral("pause %1 ms").arg(AInput.DelayMs);
  }
  return QString();
}

QString Describe(const TXScript& AScript, bool AMarkHold) {
  QStringList lines;
  for (size_t i = 0; i < AScript.Steps.size(); ++i) {
    const TXStep& step = AScript.Steps[i];
    QStringList inputs;
    for (const TXInput& input : step.Inputs) inputs << Describe(input);
    QString line = QStringLiteral("%1%2: %3")
                       .arg(AMarkHold && int(i) >= AScript.HoldFrom ? QStringLiteral("held ") : QString())
                       .arg(i)
                       .arg(inputs.join(QStringLiteral(", ")));
    if (!step.Text.isEmpty()) line += QStringLiteral("   (") + step.Text + QLatin1Char(')');
    if (step.Box) line += QStringLiteral("   [brings up \"%1\"]").arg(step.Box->Text);
    lines << line;
  }
  return lines.join(QLatin1Char('\n'));
}

QString Describe(const TSheetState& AState) {
  QStringList lines;
  for (auto it = AState.Cells.cbegin(); it != AState.Cells.cend(); ++it) {
    if (!it.value().isEmpty()) lines << it.key() + QStringLiteral(": ") + it.value();
  }
  lines << QStringLiteral("focus: ") + AState.Focus << QStringLiteral("active window: ") + AState.ActiveWindow;
  if (!AState.Box.isEmpty()) lines << QStringLiteral("box up: ") + AState.Box;
  return lines.join(QLatin1Char('\n'));
}

QStringList Differences(const TSheetState& AWas, const TSheetState& AIs, const QString& AWasName,
                        const QString& AIsName) {
  QStringList lines;
  QStringList keys = AWas.Cells.keys() + AIs.Cells.keys();
  keys.removeDuplicates();
  keys.sort();
  const auto shown = [](const QMap<QString, QString>& ACells, const QString& AKey) {
    return ACells.contains(AKey) ? QLatin1Char('"') + ACells.value(AKey) + QLatin1Char('"') : QStringLiteral("<no cell>");
  };
  for (const QString& key : keys) {
    if (AWas.Cells.value(key, QStringLiteral("<no cell>")) == AIs.Cells.value(key, QStringLiteral("<no cell>")))
      continue;
    lines << QStringLiteral("%1: %2 %3, %4 %5").arg(key, AWasName, shown(AWas.Cells, key), AIsName, shown(AIs.Cells, key));
  }
  if (AWas.Focus != AIs.Focus)
    lines << QStringLiteral("focus: %1 %2, %3 %4").arg(AWasName, AWas.Focus, AIsName, AIs.Focus);
  if (AWas.Box != AIs.Box)
    lines << QStringLiteral("box up: %1 \"%2\", %3 \"%4\"").arg(AWasName, AWas.Box, AIsName, AIs.Box);
  return lines;
}

bool SendX(const QStringList& AXdotoolArguments) {
  if (AXdotoolArguments.isEmpty()) return true;
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), AXdotoolArguments);
  if (!xdotool.waitForFinished(60000)) {
    xdotool.kill();
    xdotool.waitForFinished();
    return false;
  }
  return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

std::optional<QPoint> TKeyScriptRunner::Resolve(const TXTarget& ATarget) {
  switch (ATarget.Kind) {
    case TXTarget::xtCell:
      // The middle of the cell, where the window shows it (a cell scrolled out
      // of the sheet's view is not there to click).
      return OnGui([ATarget]() -> std::optional<QPoint> {
        const CellPlace place = FindCell(ATarget.Cell);
        if (!place.View || ATarget.Cell.Row >= place.View->model()->rowCount()) return std::nullopt;
        const QPoint middle = place.View->visualRect(place.View->model()->index(ATarget.Cell.Row, place.Column)).center();
        if (!place.View->viewport()->visibleRegion().contains(middle)) return std::nullopt;
        return place.View->viewport()->mapToGlobal(middle);
      });
    case TXTarget::xtXWindow: {
      const QRect rect = XClient(ATarget.Window);
      if (rect.isNull()) return std::nullopt;
      return rect.center();
    }
    case TXTarget::xtBoxButton: {
      // A box is clicked where the user sees it: once the X server shows its
      // window where the program has it (under load the window is mapped and
      // placed a while after the program has shown the box). Should it not
      // come to that, the click is given anyway and its outcome judged.
      const auto shown = [] {
        const auto [window, rect] = OnGui([] {
          QWidget* modal = QApplication::activeModalWidget();
          return modal && modal->windowHandle() ? std::pair(modal->windowHandle()->winId(), modal->geometry())
                                                : std::pair(WId(0), QRect());
        });
        return window != 0 && XViewable(window) && XClient(window) == rect;
      };
      FDriver.Eventually(shown, 10000);
      break;
    }
    case TXTarget::xtNone: return std::nullopt;
    default: break;
  }
  const std::optional<QPoint> point = OnGui([ATarget]() -> std::optional<QPoint> {
    switch (ATarget.Kind) {
      case TXTarget::xtWidget: {
        QWidget* widget = FindControl(ATarget.Name);
        if (!widget) return std::nullopt;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) return ButtonPoint(button);
        return widget->mapToGlobal(widget->rect().center());
      }
      case TXTarget::xtMenuBar: {
        TtmWorkbookForm* form = ActiveWorkbook();
        if (!form) return std::nullopt;
        QMenuBar* bar = form->menuBar();
        for (QAction* action : bar->actions()) {
          if (action->isVisible() && Plain(action->text()) == ATarget.Name)
            return bar->mapToGlobal(bar->actionGeometry(action).center());
        }
        return std::nullopt;
      }
      case TXTarget::xtMenuItem: {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return std::nullopt;
        for (QAction* action : menu->actions()) {
          if (action->isVisible() && Plain(action->text()) == ATarget.Name)
            return menu->mapToGlobal(menu->actionGeometry(action).center());
        }
        return std::nullopt;
      }
      case TXTarget::xtBoxButton: {
        QWidget* modal = QApplication::activeModalWidget();
        QAbstractButton* button = FindButton(modal, ATarget.Name);
        if (!button) return std::nullopt;
        return button->mapToGlobal(button->rect().center());
      }
      default: return std::nullopt;
    }
  });
  return point;
}

QStringList TKeyScriptRunner::XArguments(const std::vector<TXInput>& AInputs, const std::vector<QPoint>& APoints) {
  QStringList arguments;
  size_t click = 0;
  for (const TXInput& input : AInputs) {
    switch (input.Kind) {
      case TXInput::xiClick: {
        const QPoint at = APoints.at(click++);
        // The X server takes the move before the press; --sync would wait for a
        // move that never comes when the pointer is there already.
        arguments << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y())
                  << QStringLiteral("click") << QStringLiteral("1");
        break;
      }
      case TXInput::xiKeys:
        arguments << QStringLiteral("key") << QStringLiteral("--delay") << QString::number(input.DelayMs)
                  << input.Keys;
        break;
      case TXInput::xiPause:
        arguments << QStringLiteral("sleep") << QString::number(input.DelayMs / 1000.0, 'f', 3);
        break;
    }
  }
  return arguments;
}

void TKeyScriptRunner::CloseBoxes() {
  for (int i = 0; i < 4 && !FDriver.ModalTitle().isEmpty(); ++i) {
    FDriver.Eventually([&] { return BoxIsSeen(); }, 5000);
    SendX({QStringLiteral("key"), QStringLiteral("Escape")});
    Quiet(FDriver);
  }
}

void TKeyScriptRunner::AfterStep(const TXStep& AStep, int AIndex) {
  if (!JudgeBoxes) return;
  if (AStep.Box) {
    const QString text = AStep.Box->Text;
    if (!FDriver.Eventually([&] { return FDriver.ModalBox().contains(text); }, AStep.Box->WithinMs)) {
      FReport.Faults << QStringLiteral("step %1: \"%2\" did not come (%3)").arg(AIndex).arg(text, FDriver.ModalBox());
      return;
    }
    if (!AStep.Box->AnswerKeys.isEmpty()) {
      // Answered once the user has seen it.
      FDriver.Eventually([&] { return BoxIsSeen(); }, 5000);
      SendX(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")} + AStep.Box->AnswerKeys);
      Quiet(FDriver);
    }
    return;
  }
  const QString box = FDriver.ModalTitle().isEmpty() ? QString() : FDriver.ModalBox();
  if (!box.isEmpty()) {
    FReport.Faults << QStringLiteral("step %1 brought up a box: %2").arg(AIndex).arg(box);
    CloseBoxes();
  }
}

bool TKeyScriptRunner::Start() {
  FReport = {};
  if (!Prepare || Prepare(FDriver)) return true;
  FReport.Faults << QStringLiteral("the script's start could not be prepared");
  return false;
}

std::optional<QStringList> TKeyScriptRunner::StepArguments(const TXStep& AStep, int AIndex) {
  std::vector<QPoint> points;
  for (const TXInput& input : AStep.Inputs) {
    if (input.Kind != TXInput::xiClick) continue;
    const std::optional<QPoint> at = Resolve(input.Target);
    if (!at) {
      FReport.Faults << QStringLiteral("step %1: %2 is not on the screen").arg(AIndex).arg(Describe(input.Target));
      return std::nullopt;
    }
    points.push_back(*at);
  }
  return XArguments(AStep.Inputs, points);
}

bool TKeyScriptRunner::GiveStep(const TXStep& AStep, int AIndex) {
  const std::optional<QStringList> arguments = StepArguments(AStep, AIndex);
  if (!arguments) return false;
  const TSheetState before = Trace ? State() : TSheetState();
  if (!SendX(*arguments)) FReport.Faults << QStringLiteral("step %1: xdotool failed").arg(AIndex);
  Quiet(FDriver);
  if (Trace) {
    const QStringList changes = Differences(before, State(), QStringLiteral("was"), QStringLiteral("is"));
    std::printf("[ STEP     ] %d: %s\n  %s\n", AIndex, qPrintable(AStep.Text),
                qPrintable(changes.join(QStringLiteral("\n  "))));
    std::fflush(stdout);
  }
  AfterStep(AStep, AIndex);
  return true;
}

TSheetState TKeyScriptRunner::RunIdle(const TXScript& AScript) {
  if (!Start()) return State();
  for (size_t i = 0; i < AScript.Steps.size(); ++i) {
    if (!GiveStep(AScript.Steps[i], int(i))) break;
  }
  return State();
}

TSheetState TKeyScriptRunner::RunBusy(const TXScript& AScript) {
  if (!Start()) return State();
  const int holdFrom = std::clamp(AScript.HoldFrom, 0, int(AScript.Steps.size()));
  for (int i = 0; i < holdFrom; ++i) {
    if (!GiveStep(AScript.Steps[size_t(i)], i)) return State();
  }
  // The held steps' clicks aim at what the screen shows before the hold.
  QStringList shell;
  for (int i = holdFrom; i < int(AScript.Steps.size()); ++i) {
    const std::optional<QStringList> arguments = StepArguments(AScript.Steps[size_t(i)], i);
    if (!arguments) return State();
    QStringList quoted;
    for (const QString& argument : *arguments) quoted << Quoted(argument);
    if (!quoted.isEmpty()) shell << QStringLiteral("xdotool ") + quoted.join(QLatin1Char(' '));
    // When the step's last input went to the X server (ms since the epoch).
    shell << QStringLiteral("echo \"%1 $(date +%s%3N)\"").arg(i);
  }
  std::vector<qint64> sentAt(AScript.Steps.size(), 0);
  qint64 holdEnd = 0;
  qint64 holdBegan = 0;
  bool sent = false;
  {
    TBusyHold hold(HoldAfterMs, HoldCapMs);
    holdBegan = hold.BeganAt();
    QProcess sh;
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-ec"), shell.join(QLatin1Char('\n'))});
    // Each step's line is read as it comes: the first tells the hold when its
    // input began.
    QByteArray output;
    const qint64 giveUpAt = NowMs() + HoldCapMs + 60000;
    bool finished = !sh.waitForStarted(60000);
    const bool started = !finished;
    while (!finished && NowMs() < giveUpAt) {
      finished = sh.waitForFinished(10) || sh.state() == QProcess::NotRunning;
      output += sh.readAllStandardOutput();
      const qsizetype lineEnd = output.indexOf('\n');
      if (lineEnd > 0) {
        const QList<QByteArray> parts = output.left(lineEnd).trimmed().split(' ');
        if (parts.size() == 2) hold.FirstGiven(parts[1].toLongLong());
      }
    }
    sent = started && finished && sh.exitStatus() == QProcess::NormalExit && sh.exitCode() == 0;
    hold.InputSent();
    holdEnd = hold.AwaitEnd();
    for (const QByteArray& line : output.split('\n')) {
      const QList<QByteArray> parts = line.trimmed().split(' ');
      if (parts.size() == 2 && parts[0].toInt() < int(sentAt.size())) sentAt[size_t(parts[0].toInt())] = parts[1].toLongLong();
    }
  }
  if (!sent) FReport.Faults << QStringLiteral("xdotool failed on the held steps");
  QStringList unheld;
  for (int i = holdFrom; i < int(AScript.Steps.size()); ++i) {
    if (sentAt[size_t(i)] == 0 || sentAt[size_t(i)] > holdEnd)
      unheld << QStringLiteral("step %1 (%2)").arg(i).arg(sentAt[size_t(i)] == 0 ? QStringLiteral("not sent")
                                                                                     : QStringLiteral("%1 ms after").arg(sentAt[size_t(i)] - holdEnd));
  }
  if (!unheld.isEmpty()) {
    FReport.HoldCovered = false;
    FReport.Faults << QStringLiteral("the busy hold (%1 ms from its start) ended before the held input was all given: %2")
                          .arg(holdEnd - holdBegan)
                          .arg(unheld.join(QStringLiteral(", ")));
  }
  Quiet(FDriver);
  // The boxes the held steps brought up, answered once the user sees them.
  for (int i = holdFrom; i < int(AScript.Steps.size()); ++i) {
    const TXStep& step = AScript.Steps[size_t(i)];
    if (step.Box && !step.Box->AnswerKeys.isEmpty()) AfterStep(step, i);
  }
  if (!FDriver.ModalTitle().isEmpty()) {
    FReport.Faults << QStringLiteral("a box was up after the held input: %1").arg(FDriver.ModalBox());
  }
  return State();
}

TSheetState TKeyScriptRunner::State() {
  Quiet(FDriver);
  TSheetState state;
  state.Cells = FDriver.SheetTexts();
  const auto [controls, focus] = OnGui([] {
    QMap<QString, QString> controls;
    for (QWidget* widget : Controls()) {
      if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        controls.insert(QStringLiteral("control ") + ControlName(widget),
                        button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked"));
      } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        controls.insert(QStringLiteral("control ") + ControlName(widget), combo->currentText());
      }
    }
    QString focus;
    if (QWidget* widget = QApplication::focusWidget()) focus = QStringLiteral("control ") + ControlName(widget);
    return std::make_pair(controls, focus);
  });
  for (auto it = controls.cbegin(); it != controls.cend(); ++it) state.Cells.insert(it.key(), it.value());
  state.Cells.insert(QStringLiteral("editor"), FDriver.FocusedText());
  const QString cell = FDriver.FocusedCell();
  state.Focus = !cell.isEmpty() ? cell : !focus.isEmpty() ? focus : QStringLiteral("<none>");
  if (FDriver.IsListOpen()) state.Focus += QStringLiteral(", list open");
  const WId active = XActiveWindow();
  if (active == 0) {
    state.ActiveWindow = QStringLiteral("<none>");
  } else if (active == WorkbookXWindow()) {
    state.ActiveWindow = QStringLiteral("workbook");
  } else if (OtherWindow != 0 && active == OtherWindow) {
    state.ActiveWindow = QStringLiteral("other");
  } else {
    state.ActiveWindow = XTitle(active);
  }
  if (!FDriver.ModalTitle().isEmpty()) state.Box = FDriver.ModalBox();
  return state;
}

}  // namespace tmjourney
