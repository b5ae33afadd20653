/*
 * Shows the program's message boxes from a fixed set of presets that are built once and reused.
 * The public calls describe a showing in a request; one common routine takes the preset, turns the
 * request down while that preset is busy, sets kind, place, text and focus, and runs the box
 * modally. CreateBoxes has to come first: without boxes a request shows nothing and the caller
 * gets its fallback answer. The base window callback, the last rectangle and the fatal hook are
 * shared by all presets.
 */
#include "ui/tmPopup.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "common/types/tmUserMessage.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/tmViewUtils.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

namespace {

const QString kPopupSource = QStringLiteral("TtmPopup");

// A preset box and its busy flag (1 while it is showing).
struct PresetBox {
  std::unique_ptr<TmvMsgBox> Box;
  int Tag = 0;
};

// Indexed by the enum value without a range check, so a new TtmePopupBox value needs a larger
// array.
std::array<PresetBox, 5> g_boxes;
TtmBaseWinControlProc g_baseProc;
std::function<void()> g_fatalHook;
// The rectangle used last for centring. A box without an owner reuses it, so it appears where the
// one before it did.
QRect g_lastRect;

PresetBox& Preset(TtmePopupBox which) { return g_boxes[size_t(which)]; }

std::unique_ptr<TmvMsgBox> MakeBox(TInfoType icon, const QString& caption, QStringList captions,
                                   std::array<int, 5> results) {
  auto box = std::make_unique<TmvMsgBox>();
  box->Position = TPosition::poMainFormCenter;
  box->ImgType = icon;
  box->SetCaption(caption);
  box->ButtonOption.SetButtonCnt(int(captions.size()));
  // Captions and results belong together by index: "Yes", "No" with mrYes, mrNo makes two buttons,
  // and the result slots behind them hold mrNone.
  for (qsizetype i = 0; i < captions.size(); ++i) box->ButtonOption.BtnCaption[size_t(i)] = captions[i];
  box->ButtonOption.BtnModalResult = results;
  return box;
}

// Needed at each showing because a preset keeps its look: a message box last used for an error
// would still carry the error icon. mtCustom leaves icon and caption as they are.
void ApplyKind(TmvMsgBox& box, TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning:
      box.ImgType = TInfoType::itWarning;
      box.SetCaption(QStringLiteral("Warning"));
      break;
    case TMsgDlgType::mtError:
      box.ImgType = TInfoType::itError;
      box.SetCaption(QStringLiteral("Error"));
      break;
    case TMsgDlgType::mtInformation:
      box.ImgType = TInfoType::itInformation;
      box.SetCaption(QStringLiteral("Information"));
      break;
    case TMsgDlgType::mtConfirmation:
      box.ImgType = TInfoType::itConfirmation;
      box.SetCaption(QStringLiteral("Question"));
      break;
    case TMsgDlgType::mtCustom:
      break;
  }
}

// The window the callback names; a throwing callback is logged and counts
// as none.
QWidget* BaseWindow() {
  if (!g_baseProc) return nullptr;
  QWidget* base = nullptr;
  try {
    // The callback may leave base null, which means that there is no window to centre on.
    g_baseProc(base);
  } catch (const std::exception& error) {
    TtmLog::Warn("Error occured [%s]", {QString::fromUtf8(error.what())}, kPopupSource);
    return nullptr;
  } catch (...) {
    TtmLog::Warn("Error occured [%s]", {QStringLiteral("unknown exception")}, kPopupSource);
    return nullptr;
  }
  return base;
}

// Steps 3 and 4: the owner and the rectangle the box is centred on.
void PlaceBox(TmvMsgBox& box, QWidget* AOwnerControl) {
  // An owner given by the caller wins over the callback, which is then not even asked.
  QWidget* owner = AOwnerControl ? AOwnerControl : BaseWindow();
  if (owner) {
    // The rectangle is that of the control itself, while the box is owned by the control's
    // top-level window, so a box can be centred over a part of a window.
    g_lastRect = TtmViewUtils::ScreenRect(owner);
    mvUtilsForUI::SetDefaultMessageOwner(owner->window());
  } else if (!g_lastRect.isValid()) {
    // Reached only without an owner and before any rectangle was stored; the main form comes
    // first, then the primary screen.
    if (QWidget* main = mvUtilsForUI::MainForm()) {
      g_lastRect = main->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      g_lastRect = screen->geometry();
    }
  }
  box.SetOwner(owner ? owner->window() : mvUtilsForUI::MessageOwner(nullptr));
  box.CenterReference = g_lastRect;
}

// The callers fill this by position in braces, so the order of the fields matters and a new one
// belongs at the end. An empty Focus keeps the focus type the box already has.
struct ShowRequest {
  TtmePopupBox Which;
  QString Message;
  TMsgDlgType Type;
  std::optional<TmvFocusType> Focus;
  QWidget* Owner = nullptr;
  bool UncheckAndHideTimer = false;
  bool EnableHideTimer = false;
};

// Steps 1 to 8 of a showing. Answers the box's modal result, or nullopt when
// the box was busy. The check box's state is left in the box.
std::optional<int> ShowBox(const ShowRequest& request) {
  PresetBox& preset = Preset(request.Which);
  // Events still run while a box is up, so the same preset can be asked for again from inside its
  // own showing. The tag turns that call away; a different preset may still open on top.
  if (!preset.Box || preset.Tag != 0) return std::nullopt;
  preset.Tag = 1;
  struct ClearBusy {
    PresetBox& preset;
    // Cleared by a destructor so that a throw during the showing does not leave the preset busy
    // for good.
    ~ClearBusy() { preset.Tag = 0; }
  } clearBusy{preset};

  TmvMsgBox& box = *preset.Box;
  ApplyKind(box, request.Type);
  PlaceBox(box, request.Owner);
  box.MessageStr.BodyTitleStr.clear();
  // "\r\n" must be the first alternative: "a\r\nb" then gives two lines, whereas matching "\r"
  // first would put an empty line between them.
  box.MessageStr.BodyStr = request.Message.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  if (request.Focus) box.FocusType = *request.Focus;
  if (request.UncheckAndHideTimer) {
    // The box still holds the user's tick from its last showing, which must not count as an answer
    // to this one.
    box.DoNotShowAgainOption.Checked = false;
    // Box() hands out the preset itself, so the interval may have been changed since CreateBoxes;
    // each showing starts from 5000 again.
    if (request.EnableHideTimer) box.HideOption.HideInterval = 5000;
  }
  return box.ShowModal();
}

void QuitOnNextTurn() {
  if (QCoreApplication* app = QCoreApplication::instance()) {
    // Queued, so the code that reported the error returns to the event loop before the program
    // quits.
    QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
  }
}

}  // namespace

// Drops the callback and the last rectangle but keeps a fatal hook that was set earlier.
void TtmPopup::CreateBoxes() {
  g_baseProc = nullptr;
  g_lastRect = QRect();
  const std::array<int, 5> yesNo{mrYes, mrNo, mrNone, mrNone, mrNone};
  const std::array<int, 5> yesNoCancel{mrYes, mrNo, mrCancel, mrNone, mrNone};
  // The single "Ok" button answers mrYes, not a result of its own.
  const std::array<int, 5> ok{mrYes, mrNone, mrNone, mrNone, mrNone};
  const QString question = QStringLiteral("Question");
  const QString information = QStringLiteral("Information");
  Preset(TtmePopupBox::Question).Box =
      MakeBox(TInfoType::itConfirmation, question, {"Yes", "No"}, yesNo);
  Preset(TtmePopupBox::QuestionEx).Box =
      MakeBox(TInfoType::itConfirmation, question, {"Yes", "No", "Cancel"}, yesNoCancel);
  Preset(TtmePopupBox::Message).Box = MakeBox(TInfoType::itInformation, information, {"Ok"}, ok);
  for (TtmePopupBox which : {TtmePopupBox::Notice, TtmePopupBox::AutoCloseNotice}) {
    auto box = MakeBox(TInfoType::itInformation, information, {"Ok"}, ok);
    box->DoNotShowAgainOption.Enabled = true;
    box->DoNotShowAgainOption.SetCaption(QStringLiteral("Do not show again."));
    box->DoNotShowAgainOption.Checked = false;
    if (which == TtmePopupBox::AutoCloseNotice) {
      box->HideOption.HideForm = true;
      box->HideOption.HideInterval = 5000;
    }
    Preset(which).Box = std::move(box);
  }
  for (PresetBox& preset : g_boxes) preset.Tag = 0;
}

// Has to run while the QApplication still exists, because the static array would otherwise keep
// the widgets until program exit. No box may be showing, since ShowBox holds references into the
// array.
void TtmPopup::FreeBoxes() {
  g_baseProc = nullptr;
  g_fatalHook = nullptr;
  for (PresetBox& preset : g_boxes) {
    preset.Box.reset();
    preset.Tag = 0;
  }
}

void TtmPopup::SetBaseWinControlProc(TtmBaseWinControlProc ABaseWinControlProc) {
  g_baseProc = std::move(ABaseWinControlProc);
}

void TtmPopup::GetBaseWinControlProc(TtmBaseWinControlProc& ABaseWinControlProc) {
  // Hands out a copy, which lets TtmForm::ShowModal save the callback, set its own and put the old
  // one back, also for nested forms.
  ABaseWinControlProc = g_baseProc;
}

void TtmPopup::SetFatalErrorHook(std::function<void()> hook) { g_fatalHook = std::move(hook); }

TmvMsgBox* TtmPopup::Box(TtmePopupBox which) { return Preset(which).Box.get(); }

QRect TtmPopup::LastRect() { return g_lastRect; }

bool TtmPopup::Ask(const QString& AMessage, TmvFocusType AFocusType, QWidget* AOwnerControl) {
  const auto result = ShowBox({TtmePopupBox::Question, AMessage, TMsgDlgType::mtConfirmation,
                               AFocusType, AOwnerControl});
  // A missing or busy box counts as "No", so callers should act only on true.
  return result && *result == mrYes;
}

int TtmPopup::AskEx(const QString& AMessage, TmvFocusType AFocusType) {
  const auto result = ShowBox(
      {TtmePopupBox::QuestionEx, AMessage, TMsgDlgType::mtConfirmation, AFocusType, nullptr});
  // mrNone tells the caller that nothing was shown, as no button of this box carries it.
  return result ? *result : mrNone;
}

void TtmPopup::Msg(const QString& AMessage, TMsgDlgType DlgType, QWidget* AOwnerControl) {
  ShowBox({TtmePopupBox::Message, AMessage, DlgType, std::nullopt, AOwnerControl});
}

bool TtmPopup::MsgDoNotShowAgain(const QString& AMeesage, bool AEnableHideTimer,
                                 QWidget* AOwnerControl) {
  const TtmePopupBox which = AEnableHideTimer ? TtmePopupBox::AutoCloseNotice : TtmePopupBox::Notice;
  const auto result = ShowBox({which, AMeesage, TMsgDlgType::mtInformation, std::nullopt,
                               AOwnerControl, true, AEnableHideTimer});
  // The result is tested first because the box may not exist. The tick counts however the box was
  // closed, also when the timer did it.
  return result && Preset(which).Box->DoNotShowAgainOption.Checked;
}

void TtmPopup::MsgError(TtmError& AError, bool IsAutoReset) {
  if (AError.IsError() && AError.HasMessage()) {
    TMsgDlgType type = TMsgDlgType::mtError;
    switch (AError.GetLevel()) {
      case TtmeErrorLevel::tmeElInfo: type = TMsgDlgType::mtInformation; break;
      case TtmeErrorLevel::tmeElWarn: type = TMsgDlgType::mtWarning; break;
      case TtmeErrorLevel::tmeElError:
      case TtmeErrorLevel::tmeElFatal: type = TMsgDlgType::mtError; break;
    }
    // Read before the box is shown, because events run meanwhile and could change AError. The
    // fatal step below follows even when the message box was busy and showed nothing.
    const bool fatal = AError.GetLevel() == TtmeErrorLevel::tmeElFatal;
    Msg(AError.GetMessage(), type, nullptr);
    if (fatal) {
      // Ends the program the orderly way: the shell's hook closes every
      // window with its save question before it quits.
      if (g_fatalHook) {
        g_fatalHook();
      } else {
        QuitOnNextTurn();
      }
    }
  }
  // Clears in every case, also when there was nothing to show.
  if (IsAutoReset) AError.Clear();
}

void TtmPopup::MsgErrorLater(TtmError& AError) {
  if (!AError.IsError()) return;
  // The copy travels with the queued call, so the caller's object may be gone by then; clearing it
  // at once keeps the same error from being reported twice.
  const TtmError error = AError;
  AError.Clear();
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  QMetaObject::invokeMethod(
      app,
      [error] {
        // MsgError takes a changeable reference and clears it, but the captured copy is const.
        TtmError shown = error;
        MsgError(shown, true);
      },
      Qt::QueuedConnection);
}

// Callers must expect mrCancel from the two-button form as well.
int TtmPopup::AskCloseWorkbook(bool AIsOnlyYesNoButton) {
  const QString text = TtmUserMessage::AskCloseWorkbook();
  const TtmePopupBox which = AIsOnlyYesNoButton ? TtmePopupBox::Question : TtmePopupBox::QuestionEx;
  const auto result =
      ShowBox({which, text, TMsgDlgType::mtConfirmation, TmvFocusType::ftYes, nullptr});
  // Only an explicit "No" discards the changes; a busy box, Esc and the
  // close button keep the workbook open.
  if (result && (*result == mrYes || *result == mrNo)) return *result;
  return mrCancel;
}
