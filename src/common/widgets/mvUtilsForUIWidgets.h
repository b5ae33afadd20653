#pragma once

#include "platform/tmShell.h"
#include "platform/tmMailHandOff.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace tmplatform {
struct TmvMailDescription;
}

// The initially focused button of a question.
enum class TmvFocusType { ftYes, ftNo, ftCancel };

// Message boxes that never show the same text twice at once, form placement on
// the monitors of a multi-monitor desktop, and the hand-off of a mail to the
// user's mail program. UI thread only.
//
// Message-box kinds (an 8-bit code) select the icon: 0 warning, 1 error,
// 2 information, 3 confirmation (question), 4 none.
namespace mvUtilsForUI {

// A window that shows a message box of its own making carries its text in this
// dynamic property, so that IsMessageBoxOpen finds it as it finds QMessageBox.
inline constexpr char kMessageTextProperty[] = "mvMessageText";

// The owner the popup facade keeps current; it owns boxes shown without one.
void SetDefaultMessageOwner(QWidget* owner);
// The application's main form: the owner of last resort, and the control
// CenterFormOnControl uses by default.
void SetMainForm(QWidget* form);
QWidget* MainForm();
// The given owner, else the popup facade's, else the main form.
QWidget* MessageOwner(QWidget* owner);

// One box of the helpers below, as a hook receives it. Kind as above (2 for
// ShowInfoMessage, 3 for AskYesNo); Owner is the resolved owner.
struct TmvOneOffBox {
  QString Text;
  quint8 Kind = 2;
  bool Question = false;
  TmvFocusType Focus = TmvFocusType::ftYes;
  QWidget* Owner = nullptr;
};
// The product's own message box takes the helpers' boxes over once it installs
// this hook (answering True when the user chose Yes); an empty hook restores
// the plain QMessageBox. The layer that installs it removes it again.
using TmvOneOffBoxHook = std::function<bool(const TmvOneOffBox&)>;
void SetOneOffBoxHook(TmvOneOffBoxHook hook);

// Whether an open message box already shows this text (its own text trimmed,
// compared exactly).
bool IsMessageBoxOpen(const QString& text);
// One-button ("Ok") boxes: return at once when the text is already shown.
void ShowInfoMessage(const QString& text, QWidget* owner = nullptr);
void ShowMessageBox(const QString& text, quint8 kind, QWidget* owner = nullptr);
// Yes/No questions: True when the user chose Yes; False at once, without
// asking, when the text is already shown.
bool AskYesNo(const QString& text, TmvFocusType focus, QWidget* owner = nullptr);
bool AskYesNoOfKind(const QString& text, quint8 kind, TmvFocusType focus,
                    QWidget* owner = nullptr);

// Monitor rectangles (device-independent pixels) and which one is primary.
struct TmvMonitorLayout {
  QList<QRect> Monitors;
  int Primary = 0;
};
TmvMonitorLayout CurrentMonitorLayout();

// The placement rules on a given layout; a form is its outer rectangle. The
// functions below apply them to the real screens and move the form.
int FormMonitorIndex(const TmvMonitorLayout& layout, const QRect& form);
bool IsOnItsMonitor(const TmvMonitorLayout& layout, const QRect& form);
// The top-left corner centring the form on its own monitor when it is not
// wholly on it; else its current corner.
QPoint CenteredOnOwnMonitorIfOutside(const TmvMonitorLayout& layout, const QRect& form);
// The top-left corner putting the form's centre on the control's centre.
QPoint CenteredOnControl(const QRect& form, const QRect& control);
QPoint CenteredOnPrimaryMonitor(const TmvMonitorLayout& layout, const QRect& form);
// The corner after EnsureFormOnScreen: unchanged while a monitor holds the
// form's left edge; else centred horizontally on the primary monitor, with a
// negative top moved to 0.
QPoint OnScreen(const TmvMonitorLayout& layout, const QRect& form);

int GetPrimaryMonitorIndex();
int GetFormMonitorIndex(const QWidget* form);
bool IsFormOnItsMonitor(const QWidget* form);
void CenterOnOwnMonitorIfOutside(QWidget* form);
// The control defaults to the main form; without either nothing moves.
void CenterFormOnControl(QWidget* form, const QWidget* control = nullptr);
void CenterFormOnPrimaryMonitor(QWidget* form);
void EnsureFormOnScreen(QWidget* form);
// Lets the window system move a borderless form while the mouse button is held.
void StartFormDrag(QWidget* form);
// The width in pixels of the label's text in the label's font.
int GetLabelTextWidth(const QLabel* label);

// The warning of a mail that no mail program takes: "This request cannot be
// processed because the default mail client is not installed properly.".
void ShowNoMailClient(QWidget* owner = nullptr);
// Opens the mail as a mailto link (without its body) with the desktop's mail
// handler; when none starts, shows that warning. True when one started. When the
// handler answers later that no mail program took the mail, the same warning
// comes then, once, after handOff's files are removed and before its OnNotTaken.
bool MailtoSendMail(const tmplatform::TmvMailDescription& mail, const tmplatform::TmvMailHandOff& handOff = {});
// Opens the mail program's compose window with every part of the mail,
// attachments included; falls back to MailtoSendMail where there is no
// composer to start. The composer takes plain text, so an HTML body (html
// set) goes as the text it shows. True when the mail was handed over; the user
// has been told when it was not, now or, when the composer answers later that no
// mail program took it, then (as MailtoSendMail).
bool OutlookSendMail(const tmplatform::TmvMailDescription& mail, bool html,
                     const tmplatform::TmvMailHandOff& handOff = {});

// Shell deletion and the process count belong to the same unit.
using tmplatform::CountRunningProcesses;
using tmplatform::ShellDeleteFiles;
using tmplatform::ShellDeletePath;

}  // namespace mvUtilsForUI
