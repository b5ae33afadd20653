/*
 * Refreshes the pop-up's communicator and registry key on each call, since ShowNotice reads both
 * when it runs.
 */
#include "shell/web/tmNoticePopup.h"

#include "shell/web/mvNoticePopup.h"
#include "vessellist/tmSessionCommunication.h"

void TtmNoticePopup::ShowPopupNotice(QWidget* AWinControl) {
  if (!NoticePopup || !Communication) return;
  NoticePopup->Communicator = Communication->SessionCommunicator();
  NoticePopup->REG_KEY = QLatin1String(kRegistryKey);
  NoticePopup->ShowNotice(AWinControl);
}
