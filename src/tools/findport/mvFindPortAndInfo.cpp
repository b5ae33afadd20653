/*
 * Runs the find-port dialog and keeps its outcome, with helpers that build the port page address,
 * match typed names, centre the dialog and recognise a mouse press reported by the page. ShowModal
 * drops the previous outcome, creates a form, blocks in its modal loop and copies the chosen
 * record before the form is deleted. The result and the port therefore outlive the form until the
 * next run.
 */
#include "tools/findport/mvFindPortAndInfo.h"

#include "common/text/mvURL.h"
#include "common/text/mvUtils.h"
#include "common/widgets/mvUtilsForUIWidgets.h"
#include "online/network/mvCommunicator.h"
#include "online/network/mvSignIn.h"

#include <QByteArray>
#include <QWidget>

#include <cmath>

namespace mvFindPortAndInfo {

QString PortInfoURL(const QString& AWebSiteBase, const QString& AProductCode, const QString& ABuild,
                    const QString& AUserID, bool AIsAlternative, const QString& APortName, int APortID) {
  return mvURL::BuildServiceURL(AWebSiteBase + QStringLiteral("/portinfo/"), AProductCode, ABuild, AUserID,
                                QString(), AIsAlternative) +
         QStringLiteral("&pname=") + mvUtils::URLEncode(APortName) + QStringLiteral("&portID=") +
         QString::number(APortID);
}

QString PortInfoURL(const TmvCommunicator& ACommunicator, const _PTD_PORT& APort) {
  // Without a sign-in model the address carries an empty user ID.
  const QString user = ACommunicator.SignInModel ? ACommunicator.SignInModel->UserID() : QString();
  const bool alternative = ACommunicator.CommunicateInfo && ACommunicator.CommunicateInfo->AlternativeServer;
  return PortInfoURL(mvURL::WebSiteSecureBase(), ACommunicator.PRODUCT_CODE, ACommunicator.PRODUCT_BUILD, user,
                     alternative, PortFieldText(APort.Name), APort.ID);
}

bool NameStartsWith(const QString& AName, const QString& ATyped) {
  // This keeps AName[i] in range below; an empty typed text matches every name.
  if (AName.size() < ATyped.size()) return false;
  const auto lower = [](QChar c) { return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c; };
  for (qsizetype i = 0; i < ATyped.size(); ++i)
    if (lower(AName[i]) != lower(ATyped[i])) return false;
  return true;
}

QPoint CenterOver(const QRect& ABase, QSize ADialog) {
  // std::lrint rounds to the nearest integer, halves to even (the default mode).
  const auto half = [](int AValue) { return int(std::lrint(AValue / 2.0)); };
  // A base 1001 wide at left 10 and a dialog 400 wide give 500 + 10 - 200 = 310.
  return {half(ABase.width()) + ABase.left() - half(ADialog.width()),
          half(ABase.height()) + ABase.top() - half(ADialog.height())};
}

bool IsPageMouseDown(const QString& AURL) {
  const qsizetype at = AURL.toUpper().indexOf(QLatin1String("#MLS:"));
  if (at < 0) return false;
  // Cut from the address as given, since Base64 is case-sensitive: "#mls:TW91c2VEb3duWzFd#x"
  // decodes to "MouseDown[1]".
  QString text = AURL.mid(at + 5);
  const qsizetype end = text.indexOf(u'#');
  if (end >= 0) text.truncate(end);
  const QString decoded = QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
  return decoded.toUpper().contains(QLatin1String("MOUSEDOWN["));
}

}  // namespace mvFindPortAndInfo

TmvFindPortAndInfo::TmvFindPortAndInfo(QObject* AOwner) : QObject(AOwner) {}

// FForm is null once its parent window has deleted the form, so it is not deleted twice.
TmvFindPortAndInfo::~TmvFindPortAndInfo() { delete FForm.data(); }

int TmvFindPortAndInfo::ShowModal(QWidget* ABaseForm) {
  FSelectedPort.reset();
  FModalResult = 0;
  QWidget* base = ABaseForm ? ABaseForm : mvUtilsForUI::MainForm();
  // Every run starts with an empty dialog.
  delete FForm.data();
  FForm = new TFindPortAndInfoForm(*this, base ? base->window() : nullptr);
  if (base) FForm->move(mvFindPortAndInfo::CenterOver(base->window()->frameGeometry(), FForm->size()));
  const int result = FForm->ShowModal();
  // The form can be destroyed during its modal loop; FForm is then null and the run counts as not
  // confirmed.
  if (FForm && result == mrOk) {
    FModalResult = 1;
    if (const PPTD_PORT port = FForm->SelectedPort()) FSelectedPort = *port;
  }
  delete FForm.data();
  return FModalResult;
}
