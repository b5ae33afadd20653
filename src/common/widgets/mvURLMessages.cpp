#include "mvURLMessages.h"

#include "common/widgets/mvUtilsForUIWidgets.h"

#include "common/text/mvURL.h"
#include "platform/tmNetworkState.h"
#include "platform/tmShell.h"

#include <QUrl>

namespace mvURL {

namespace {
constexpr quint8 kMsgKindWarning = 0;
}  // namespace

void ShowResponseMessage(int ACode, const QString& AServerText) {
  const TmvResponseMessage m = ResponseMessage(ACode, AServerText);
  if (m.Show) mvUtilsForUI::ShowMessageBox(m.Text, m.Kind);
}

bool CheckInternetConnection(bool AShowMessage) {
  const bool connected = tmplatform::IsInternetConnected();
  if (!connected && AShowMessage)
    mvUtilsForUI::ShowMessageBox(InternetProblemText(), kMsgKindWarning);
  return connected;
}

void OpenURLInBrowser(const QString& AURL) {
  if (!CheckInternetConnection(true)) return;
  tmplatform::TmvShellBackend::Current().OpenUrl(QUrl(AURL));
}

}  // namespace mvURL
