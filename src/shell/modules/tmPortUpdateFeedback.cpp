/*
 * Turns progress reports into a window that opens itself on the first report and closes on
 * completion, and passes error and information texts on to the current online UI. FShowing is the
 * only record of whether the window is up, so a report after completion opens it again.
 */
#include "shell/modules/tmPortUpdateFeedback.h"

#include "common/runtime/tmLog.h"
#include "online/tmOnlineUI.h"
#include "ui/panels/mvProgressBar.h"

#include <QApplication>

TtmPortUpdateFeedback::TtmPortUpdateFeedback() : FBar(std::make_unique<TmvProgressBar>()) {
  FBar->ProgressBarType = TProgressBarType::GettingUserDefine;
  FBar->Title = QStringLiteral("Port list downloading...");
  FBar->Min = 0;
  FBar->Max = 100;
}

TtmPortUpdateFeedback::~TtmPortUpdateFeedback() = default;

void TtmPortUpdateFeedback::SetProgress(int AValue) {
  // Reports outside the bar's range are clamped: 130 becomes 100 and -5 becomes 0.
  FPosition = qBound(0, AValue, 100);
  if (!FShowing) {
    // Clears the end position of an earlier transfer before the window is seen again.
    FBar->SetPosition(0);
    FBar->Show(QApplication::activeWindow());
    FShowing = true;
  }
  FBar->SetPosition(FPosition);
}

void TtmPortUpdateFeedback::CompleteProgress() {
  if (!FShowing) return;
  FBar->Hide();
  FShowing = false;
}

void TtmPortUpdateFeedback::ShowErrorMessage(const QString& AText) {
  ItmOnlineUI::Current().ShowMessageBox(AText, ItmOnlineUI::kError);
}

void TtmPortUpdateFeedback::ShowInfoMessage(const QString& AText) {
  ItmOnlineUI::Current().ShowMessageBox(AText, ItmOnlineUI::kInformation);
}

void TtmPortUpdateFeedback::TerminateApplication() {
  TtmLog::Warn(QStringLiteral("The port table could not be loaded; the start-up ends the program."),
               QStringLiteral("TtmPortUpdateFeedback"));
}
