/*
 * Starts and stops the shared services of the ui layer, and supplies the function that shows
 * one-off boxes for the common helpers. Start brings the services up in a fixed order and Stop
 * takes them down in exactly the reverse order. One flag makes repeated calls of either harmless,
 * and it is neither atomic nor locked, so both belong on one thread.
 */
#include "ui/tmUIRuntime.h"

#include "common/widgets/mvUtilsForUIWidgets.h"
#include "ui/controls/mvSkins.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/tmPopup.h"
#include "ui/tmViewMessage.h"
#include "ui/tmViewUtils.h"

#include <QRegularExpression>

namespace {

bool g_started = false;

// Kinds 0 to 3 map to warning, error, information and confirmation; a larger number gives a box
// with itNone instead of failing.
TInfoType InfoTypeOfKind(quint8 kind) {
  switch (kind) {
    case 0: return TInfoType::itWarning;
    case 1: return TInfoType::itError;
    case 2: return TInfoType::itInformation;
    case 3: return TInfoType::itConfirmation;
    default: return TInfoType::itNone;
  }
}

// A one-off box of the common helpers, shown as the maker's box made for the
// call: "Ok" alone, or "Yes" and "No" for a question.
bool ShowOneOffBox(const mvUtilsForUI::TmvOneOffBox& request) {
  TmvMsgBox box(request.Owner);
  box.ImgType = InfoTypeOfKind(request.Kind);
  // "\r\n" comes first in the pattern so that it counts as one break: "a\r\nb" gives two lines,
  // not three with an empty one between.
  box.MessageStr.BodyStr = request.Text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  if (request.Question) {
    box.ButtonOption.SetButtonCnt(2);
    box.ButtonOption.BtnCaption = {QStringLiteral("Yes"), QStringLiteral("No")};
    // Results pair with captions by position, so both lists must be changed together; the unused
    // places hold mrNone.
    box.ButtonOption.BtnModalResult = {mrYes, mrNo, mrNone, mrNone, mrNone};
    box.FocusType = request.Focus;
  } else {
    box.ButtonOption.SetButtonCnt(1);
    box.ButtonOption.BtnCaption = {QStringLiteral("Ok")};
    box.ButtonOption.BtnModalResult = {mrOk, mrNone, mrNone, mrNone, mrNone};
  }
  // A notice ends with mrOk or a plain close, so it answers false; true needs "Yes".
  return box.ShowModal() == mrYes;
}

}  // namespace

void TtmUIRuntime::Start() {
  if (g_started) return;
  g_started = true;
  TmvSkinManager::RegisterProductSkins();
  TtmViewMessage::CreateControl();
  mvUtilsForUI::SetOneOffBoxHook(&ShowOneOffBox);
  TtmPopup::CreateBoxes();
  TtmViewUtils::KeepWindowsOnScreen(true);
}

void TtmUIRuntime::Stop() {
  if (!g_started) return;
  TtmViewUtils::KeepWindowsOnScreen(false);
  TtmPopup::FreeBoxes();
  mvUtilsForUI::SetOneOffBoxHook({});
  TtmViewMessage::FreeControl();
  TmvSkinManager::UnregisterProductSkins();
  g_started = false;
}

bool TtmUIRuntime::IsStarted() { return g_started; }
