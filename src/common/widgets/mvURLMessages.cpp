#include "mvURLMessages.h"

#include "common/widgets/mvUtilsForUIWidgets.h"

#include "common/runtime/tmLog.h"
#include "common/text/mvURL.h"
#include "platform/tmMail.h"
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

bool OpenURLInBrowser(const QString& AURL) {
  if (!CheckInternetConnection(true)) return false;
  const QUrl url(AURL);
  // A mail link (a page's "mailto:") goes to the mail program, and its warning says so:
  // at once when no handler starts, or once the handler answers that none took it.
  if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0) {
    const auto notTaken = [] {
      TtmLog::Warn(QStringLiteral("No mail program took a mail link"), QStringLiteral("mvURL"));
      mvUtilsForUI::ShowNoMailClient();
    };
    if (tmplatform::OpenMailtoUrl(url, {{}, notTaken})) return true;
    notTaken();
    return false;
  }
  if (tmplatform::TmvShellBackend::Current().OpenUrl(url)) return true;
  // The address may carry the session's single-sign-on id: the log names the
  // host only.
  TtmLog::Warn(QStringLiteral("No web browser took the page of %1").arg(url.host()),
               QStringLiteral("mvURL"));
  mvUtilsForUI::ShowMessageBox(NoBrowserText(), kMsgKindWarning);
  return false;
}

}  // namespace mvURL
