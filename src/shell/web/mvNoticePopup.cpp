#include "shell/web/mvNoticePopup.h"

#include "common/runtime/tmLog.h"
#include "common/system/mvRegUtils.h"
#include "common/text/mvURL.h"
#include "common/text/mvUtils.h"
#include "online/network/mvCommunicator.h"
#include "online/network/mvSignIn.h"
#include "online/network/tmOnlineCall.h"

#include <QStringList>

#include <exception>

namespace {
const QString kNoticeSource = QStringLiteral("TmvNoticePopup");
}

TmvNoticePopup::TmvNoticePopup(QObject* AOwner) : QObject(AOwner), FBrowser(this) {
  FBrowser.OnChromeEvent = [this](QObject*, const QString& AURL) {
    if (OnChromeEvent) OnChromeEvent(this, AURL);
  };
}

int TmvNoticePopup::NoticeNumber(const QString& APage) {
  const qsizetype id = APage.indexOf(QLatin1String("ID:"));
  const qsizetype end = APage.indexOf(QLatin1String("-->"));
  if (id < 0 || end < 0) return 0;
  const qsizetype first = id + 3;
  // The page writes one blank between the number and the comment's end.
  const qsizetype length = end - first - 1;
  if (length <= 0) return 0;
  bool ok = false;
  const int number = APage.mid(first, length).trimmed().toInt(&ok);
  return ok ? number : 0;
}

void TmvNoticePopup::ShowNotice(QWidget* AOwnerControl) {
  if (!Communicator) return;
  const QString name = QLatin1String(kPopupNoticeValue);
  QStringList shown;
  if (mvRegUtils::RegValueExists(REG_KEY, name))
    shown = mvRegUtils::RegReadString(REG_KEY, name, QString()).split(u',', Qt::SkipEmptyParts);

  const bool alternative = Communicator->CommunicateInfo && Communicator->CommunicateInfo->AlternativeServer;
  const QString userID = Communicator->SignInModel ? Communicator->SignInModel->UserID() : QString();
  const QString url = mvURL::BuildServiceURL(mvURL::WebSiteSecureBase() + QStringLiteral("/extension/common/notice_popup.php"),
                                             Communicator->PRODUCT_CODE, Communicator->PRODUCT_BUILD, userID, QString(),
                                             alternative) +
                      QStringLiteral("&id=") + mvUtils::URLEncode(shown.join(u','));
  QString page;
  // The sign-in flow that asks for the notice refuses commands meanwhile: what the
  // user types waits for the notice instead of being lost.
  tmOnlineCall::RunHoldingInput([&] {
    try {
      page = Communicator->Get(url);
    } catch (const std::exception& e) {
      // A notice that cannot be fetched is no notice.
      TtmLog::Info(QStringLiteral("No notice: %1").arg(QString::fromUtf8(e.what())), kNoticeSource);
      page.clear();
    }
  });
  if (page.trimmed().isEmpty()) return;
  const int number = NoticeNumber(page);
  if (number == 0) return;
  const QString text = QString::number(number);
  if (shown.contains(text)) return;
  // Shown only where a window can show it; otherwise it stays new.
  if (!FBrowser.ShowURL(url, AOwnerControl)) return;
  while (shown.size() >= kRememberedNotices) shown.removeFirst();
  shown << text;
  mvRegUtils::RegWriteString(REG_KEY, name, shown.join(u','));
}
