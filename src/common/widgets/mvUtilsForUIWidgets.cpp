/*
 * Shows message boxes, places windows on the monitors and hands mails to a mail program. The
 * message functions first check whether the same text is already on display, then go through
 * RunBox, which asks an installed hook or runs a QMessageBox through the modal backend. Placement
 * has two layers: functions on a monitor layout and rectangles only calculate, and the widget
 * functions feed them the current screens and window frame and then move the window. The default
 * owner, the main form and the hook are shared by the whole module and are set through their
 * setters. The mail functions warn through the same message path when no program takes the mail.
 */
#include "common/widgets/mvUtilsForUIWidgets.h"

#include "common/widgets/tmModalBackend.h"

#include "platform/tmMail.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextDocumentFragment>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace mvUtilsForUI {

namespace {

// Neither widget is owned here. A QPointer turns null when its widget is destroyed, so
// MessageOwner then falls through to the next candidate.
QPointer<QWidget> g_defaultOwner;
QPointer<QWidget> g_mainForm;
TmvOneOffBoxHook g_oneOffBoxHook;

const QString kNoMailClient = QStringLiteral(
    "This request cannot be processed because the default mail client is not installed properly.");

// Half of a length, rounded to the nearest integer with ties to even.
int Half(int length) { return int(std::nearbyint(length / 2.0)); }

// The fallback serves kinds above 4; the callers pass NoIcon, so such a box appears without an
// icon.
QMessageBox::Icon IconOfKind(quint8 kind, QMessageBox::Icon fallback) {
  switch (kind) {
    case 0: return QMessageBox::Warning;
    case 1: return QMessageBox::Critical;
    case 2: return QMessageBox::Information;
    case 3: return QMessageBox::Question;
    case 4: return QMessageBox::NoIcon;
    default: return fallback;
  }
}

// Shows one box, created for the call and freed after it, through the modal
// backend, and answers the button chosen.
int RunBox(const QString& text, quint8 kind, QMessageBox::Icon icon, bool question,
           TmvFocusType focus, QWidget* owner) {
  // An installed hook replaces the box entirely. Its answer counts only for a question; a plain
  // message reports Ok whatever the hook returns.
  if (g_oneOffBoxHook) {
    const TmvOneOffBox request{text, kind, question, focus, MessageOwner(owner)};
    const bool yes = g_oneOffBoxHook(request);
    return question ? (yes ? QMessageBox::Yes : QMessageBox::No) : QMessageBox::Ok;
  }
  // The owner may free its children while the box is open: hold the box
  // through a guard and free it only if it still exists.
  QPointer<QMessageBox> box = new QMessageBox(MessageOwner(owner));
  // Frees the box on every way out of the function. If the owner has already destroyed it, the
  // guard is null and the delete does nothing.
  struct Release {
    QPointer<QMessageBox>& box;
    ~Release() { delete box.data(); }
  } release{box};

  // Without this Qt guesses the format, and a text that looks like markup would be rendered
  // instead of shown as it is.
  box->setTextFormat(Qt::PlainText);
  box->setText(text);
  box->setIcon(icon);
  if (question) {
    // The buttons have to exist before button() can find them for their captions and before one of
    // them can become the default.
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->button(QMessageBox::Yes)->setText(QStringLiteral("Yes"));
    box->button(QMessageBox::No)->setText(QStringLiteral("No"));
    if (focus == TmvFocusType::ftYes) box->setDefaultButton(QMessageBox::Yes);
    if (focus == TmvFocusType::ftNo) box->setDefaultButton(QMessageBox::No);
  } else {
    box->setStandardButtons(QMessageBox::Ok);
    box->button(QMessageBox::Ok)->setText(QStringLiteral("Ok"));
  }
  return TtmModalBackend::Execute(*box);
}

// The two halves are rounded separately. On a monitor 1920 wide at 0, a form 801 wide goes to 960
// - 400 = 560, since 400.5 rounds to the even 400; one 803 wide goes to 960 - 402 = 558.
QPoint CentredOn(const QRect& m, const QRect& form) {
  return QPoint(m.left() + Half(m.width()) - Half(form.width()),
                m.top() + Half(m.height()) - Half(form.height()));
}

// A child's own geometry is relative to its parent, so its corner is mapped to screen coordinates;
// a window's frame rectangle is already in them.
QRect OuterRect(const QWidget* widget) {
  if (widget->isWindow()) return widget->frameGeometry();
  return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

}  // namespace

void SetDefaultMessageOwner(QWidget* owner) { g_defaultOwner = owner; }

// An empty hook brings the real boxes back.
void SetOneOffBoxHook(TmvOneOffBoxHook hook) { g_oneOffBoxHook = std::move(hook); }

void SetMainForm(QWidget* form) { g_mainForm = form; }

QWidget* MainForm() { return g_mainForm; }

// The owner passed in wins, then the default owner, then the main form. The result is null when
// none of them exists, and the box then has no parent.
QWidget* MessageOwner(QWidget* owner) {
  if (owner) return owner;
  if (g_defaultOwner) return g_defaultOwner;
  return g_mainForm;
}

bool IsMessageBoxOpen(const QString& text) {
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (const QWidget* window : windows) {
    QString shown;
    if (const auto* box = qobject_cast<const QMessageBox*>(window)) {
      shown = box->text();
    } else {
      // Windows that are not a QMessageBox take part by carrying their message in this property;
      // those without it are passed over.
      const QVariant property = window->property(kMessageTextProperty);
      if (!property.isValid()) continue;
      shown = property.toString();
    }
    if (shown.trimmed() == text) return true;
  }
  return false;
}

void ShowInfoMessage(const QString& text, QWidget* owner) {
  if (IsMessageBoxOpen(text)) return;
  RunBox(text, 2, QMessageBox::Information, false, TmvFocusType::ftYes, owner);
}

// Returns without showing anything while a box with this text is open, so repeated failures do not
// pile up equal boxes.
void ShowMessageBox(const QString& text, quint8 kind, QWidget* owner) {
  if (IsMessageBoxOpen(text)) return;
  RunBox(text, kind, IconOfKind(kind, QMessageBox::NoIcon), false, TmvFocusType::ftYes, owner);
}

// While the same question is already open the answer is false, as if No had been chosen, so false
// does not prove that the user answered this call.
bool AskYesNo(const QString& text, TmvFocusType focus, QWidget* owner) {
  if (IsMessageBoxOpen(text)) return false;
  return RunBox(text, 3, QMessageBox::Question, true, focus, owner) == QMessageBox::Yes;
}

// The kind sets only the icon; the buttons and the answer for an open duplicate are as in
// AskYesNo.
bool AskYesNoOfKind(const QString& text, quint8 kind, TmvFocusType focus, QWidget* owner) {
  if (IsMessageBoxOpen(text)) return false;
  return RunBox(text, kind, IconOfKind(kind, QMessageBox::NoIcon), true, focus, owner) ==
         QMessageBox::Yes;
}

TmvMonitorLayout CurrentMonitorLayout() {
  TmvMonitorLayout layout;
  const QList<QScreen*> screens = QGuiApplication::screens();
  const QScreen* primary = QGuiApplication::primaryScreen();
  for (qsizetype i = 0; i < screens.size(); ++i) {
    // The full screen area, including parts the desktop reserves for task bars.
    layout.Monitors << screens[i]->geometry();
    if (screens[i] == primary) layout.Primary = int(i);
  }
  return layout;
}

// Decides by the horizontal position of the form's left edge alone, which must lie strictly
// between a monitor's two sides. With monitors at 0 and 1920, each 1920 wide, a left edge at 2000
// gives index 1 and one at -10 gives the primary.
int FormMonitorIndex(const TmvMonitorLayout& layout, const QRect& form) {
  for (qsizetype i = 0; i < layout.Monitors.size(); ++i) {
    const QRect& m = layout.Monitors[i];
    if (m.left() < form.left() && m.left() + m.width() > form.left()) return int(i);
  }
  return layout.Primary;
}

bool IsOnItsMonitor(const TmvMonitorLayout& layout, const QRect& form) {
  const int index = FormMonitorIndex(layout, form);
  // The index can be out of range when the layout has no monitors, since FormMonitorIndex then
  // gives Primary unchecked.
  if (index < 0 || index >= layout.Monitors.size()) return false;
  const QRect& m = layout.Monitors[index];
  // A point on the right or bottom edge lies outside.
  auto inside = [&m](int x, int y) {
    return x >= m.left() && x < m.left() + m.width() && y >= m.top() && y < m.top() + m.height();
  };
  // Two opposite corners inside mean that the whole rectangle is inside. They are calculated from
  // width and height because QRect::right() and bottom() are one less than left + width and top +
  // height.
  return inside(form.left(), form.top()) &&
         inside(form.left() + form.width(), form.top() + form.height());
}

// A form that already lies wholly on its monitor keeps its position; otherwise it is centred
// there, not merely pushed back to the edge.
QPoint CenteredOnOwnMonitorIfOutside(const TmvMonitorLayout& layout, const QRect& form) {
  if (IsOnItsMonitor(layout, form)) return form.topLeft();
  const int index = FormMonitorIndex(layout, form);
  if (index < 0 || index >= layout.Monitors.size()) return form.topLeft();
  return CentredOn(layout.Monitors[index], form);
}

// Does not look at the monitors, so the result may lie partly off screen; CenterFormOnControl
// corrects that afterwards.
QPoint CenteredOnControl(const QRect& form, const QRect& control) {
  return QPoint(Half(control.width()) + control.left() - Half(form.width()),
                Half(control.height()) + control.top() - Half(form.height()));
}

QPoint CenteredOnPrimaryMonitor(const TmvMonitorLayout& layout, const QRect& form) {
  if (layout.Primary < 0 || layout.Primary >= layout.Monitors.size()) return form.topLeft();
  return CentredOn(layout.Monitors[layout.Primary], form);
}

// A form whose left edge lies within some monitor's width stays put. Otherwise it is centred
// horizontally on the primary and keeps its top, but not above 0: a form 800 wide at (2500, -20)
// with a single 1920-wide monitor at 0 goes to (560, 0).
QPoint OnScreen(const TmvMonitorLayout& layout, const QRect& form) {
  for (const QRect& m : layout.Monitors) {
    if (m.left() < form.left() && m.left() + m.width() > form.left()) return form.topLeft();
  }
  if (layout.Primary < 0 || layout.Primary >= layout.Monitors.size()) return form.topLeft();
  const QRect& primary = layout.Monitors[layout.Primary];
  return QPoint(primary.left() + Half(primary.width()) - Half(form.width()),
                std::max(0, form.top()));
}

int GetPrimaryMonitorIndex() { return CurrentMonitorLayout().Primary; }

int GetFormMonitorIndex(const QWidget* form) {
  return FormMonitorIndex(CurrentMonitorLayout(), form->frameGeometry());
}

bool IsFormOnItsMonitor(const QWidget* form) {
  return IsOnItsMonitor(CurrentMonitorLayout(), form->frameGeometry());
}

// For a window both frameGeometry() and move() count the frame, so the calculated corner can be
// passed on unchanged.
void CenterOnOwnMonitorIfOutside(QWidget* form) {
  form->move(CenteredOnOwnMonitorIfOutside(CurrentMonitorLayout(), form->frameGeometry()));
}

// Without a control the main form is used, and without that the form stays where it is.
void CenterFormOnControl(QWidget* form, const QWidget* control) {
  if (!control) control = MainForm();
  if (!control) return;
  form->move(CenteredOnControl(form->frameGeometry(), OuterRect(control)));
  // Must follow the move, since it reads the form's new position: a form centred on a control near
  // the screen edge is brought to the middle of its monitor.
  CenterOnOwnMonitorIfOutside(form);
}

void CenterFormOnPrimaryMonitor(QWidget* form) {
  // With one monitor this is the desktop's centre as well.
  form->move(CenteredOnPrimaryMonitor(CurrentMonitorLayout(), form->frameGeometry()));
}

void EnsureFormOnScreen(QWidget* form) {
  form->move(OnScreen(CurrentMonitorLayout(), form->frameGeometry()));
}

void StartFormDrag(QWidget* form) {
  // A widget that still grabs the mouse would keep the pointer from the window system's move, so
  // the grab is released first.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  // The window handle is null until the native window has been created; the call then starts no
  // drag.
  if (QWindow* window = form->window()->windowHandle()) window->startSystemMove();
}

// Measures the text as plain text in the label's font, without the label's margins or indent.
int GetLabelTextWidth(const QLabel* label) {
  return QFontMetrics(label->font()).horizontalAdvance(label->text());
}

void ShowNoMailClient(QWidget* owner) { ShowMessageBox(kNoMailClient, 0, owner); }

namespace {

// The hand-off that shows the warning when the helper answers that no mail program
// took the mail, then tells the caller.
tmplatform::TmvMailHandOff ToldHandOff(const tmplatform::TmvMailHandOff& handOff) {
  // Copies the hand-off so that its other settings stay as they were. The caller's callback is
  // captured by value because it may run after the caller's hand-off is gone.
  tmplatform::TmvMailHandOff told = handOff;
  told.OnNotTaken = [onNotTaken = handOff.OnNotTaken] {
    ShowNoMailClient();
    if (onNotTaken) onNotTaken();
  };
  return told;
}

}  // namespace

// When the link cannot be started at once, the warning is shown here and the caller learns of it
// from the false result; a refusal reported later arrives through OnNotTaken.
bool MailtoSendMail(const tmplatform::TmvMailDescription& mail, const tmplatform::TmvMailHandOff& handOff) {
  if (tmplatform::OpenMailtoLink(mail, false, ToldHandOff(handOff))) return true;
  ShowNoMailClient();
  return false;
}

// Tries the mail composer first and falls back to a mail link; the warning for an immediate
// failure comes from the fallback, so a composer that does not start is passed over silently.
bool OutlookSendMail(const tmplatform::TmvMailDescription& mail, bool html,
                     const tmplatform::TmvMailHandOff& handOff) {
  tmplatform::TmvMailDescription plain = mail;
  // The composer is given plain text, so an HTML body is reduced to its readable text in a copy
  // and the caller's mail stays unchanged.
  if (html) plain.Body = QTextDocumentFragment::fromHtml(mail.Body).toPlainText();
  // The fallback gets the caller's own hand-off, not the wrapped one, because MailtoSendMail wraps
  // it itself; wrapping it twice would run the warning twice.
  return tmplatform::StartMailComposer(plain, ToldHandOff(handOff)) || MailtoSendMail(mail, handOff);
}

}  // namespace mvUtilsForUI
