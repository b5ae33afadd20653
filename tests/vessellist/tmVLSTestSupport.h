#pragma once

// The rig of the vessel-list client tests: a client with a communicator (which builds
// the requests) and a sign-in component, whose requests go through the send seam to
// scripted replies or to the development double's answer function in-process; a
// user interface that records what the client shows; a progress log; and helpers
// that read the requests back.

#include "common/text/mvUtils.h"
#include "online/network/mvCommunicator.h"
#include "online/network/mvSignIn.h"
#include "online/tmOnlineUI.h"
#include "tmDoubleService.h"
#include "tmTestSupport.h"
#include "vessellist/mvLoadProgress.h"
#include "vessellist/mvVLS.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QMutex>
#include <QStringList>

#include <memory>

namespace tmvlstest {

// Records every box, sign-in dialog and busy-cursor change; in place for its lifetime.
class TRecordingUI : public ItmOnlineUI {
 public:
  struct TBox {
    QString Text;
    quint8 Kind;
  };
  TRecordingUI() : FPrevious(SetCurrent(this)) {}
  ~TRecordingUI() override { SetCurrent(FPrevious); }
  TRecordingUI(const TRecordingUI&) = delete;
  TRecordingUI& operator=(const TRecordingUI&) = delete;

  void ShowMessageBox(const QString& AText, quint8 AKind) override { Boxes << TBox{AText, AKind}; }
  void OpenURLInBrowser(const QString&) override {}
  int ShowSignInDialog(TmvSignIn&) override { return ++SignInDialogs, 0; }
  void SetBusyCursor(bool ABusy) override { BusyChanges << ABusy; }

  QStringList Texts() const {
    QStringList texts;
    for (const TBox& box : Boxes) texts << box.Text;
    return texts;
  }

  QList<TBox> Boxes;
  int SignInDialogs = 0;
  QList<bool> BusyChanges;

 private:
  ItmOnlineUI* FPrevious;
};

// What the client shows on its progress window, one line a call.
class TProgressLog : public ItmLoadProgress {
 public:
  void SetProcessTitle(const QString& ATitle) override { Calls << QStringLiteral("title ") + ATitle; }
  void SetProcessMinValue(int AValue) override { Calls << QStringLiteral("min %1").arg(AValue); }
  void SetProcessMaxValue(int AValue) override { Calls << QStringLiteral("max %1").arg(AValue); }
  void SetProcessPosition(int AValue) override { Calls << QStringLiteral("pos %1").arg(AValue); }
  void SetProcessLoading(bool AValue) override { Calls << (AValue ? QStringLiteral("marquee on") : QStringLiteral("marquee off")); }
  void ShowOverMainWindow() override { Calls << QStringLiteral("show"); }
  void PutAway() override { Calls << QStringLiteral("away"); }
  QStringList Calls;
};

inline const QString kDamaged = QString::fromLatin1(TmvCommunicator::kDamagedMessage);

// A client signed in as AUserID whose requests go through the seam.
class TClientRig {
 public:
  explicit TClientRig(const QString& AUserID = QStringLiteral("hana")) {
    Communicator.SignInModel = &SignIn;
    Communicator.PRODUCT_CODE = QStringLiteral("TM");
    SignIn.SetUserID(AUserID);
    SignIn.SetSessionID(QStringLiteral("S-1"));
    SignIn.SetConnected(true);
    VLS.SetCommunicator(&Communicator);
    VLS.SetSignInModel(&SignIn);
    VLS.SetLoadProgressForm(&Progress);
    VLS.SetSendData([this](const QString& ARequest) { return Send(ARequest); });
  }

  // The replies of the next requests, in order; an exhausted script answers "".
  void Script(const QStringList& AReplies) {
    QMutexLocker lock(&FMutex);
    FReplies = AReplies;
    FDouble = nullptr;
  }
  // Signs the sign-in component in at the double and sends every request there.
  void UseDouble(tmservicedouble::TServiceDouble& ADouble) {
    QDomDocument reply;
    reply.setContent(ADouble.Answer(Communicator.RequestText(QStringLiteral("LOGIN"), false, false, 0, false, false)));
    SignIn.SetSessionID(reply.documentElement().attribute(QStringLiteral("sessionId")));
    QMutexLocker lock(&FMutex);
    FDouble = &ADouble;
  }
  // The requests sent, as text.
  QStringList Sent() const {
    QMutexLocker lock(&FMutex);
    return FSent;
  }
  // The root element of the n-th request sent (the last one for -1).
  QDomElement Request(int AIndex = -1) const {
    const QStringList sent = Sent();
    QDomDocument document;
    if (sent.isEmpty()) return {};
    document.setContent(sent.at(AIndex < 0 ? sent.size() - 1 : AIndex));
    return document.documentElement();
  }
  // Called on the worker of the request, before its reply is made.
  std::function<void()> OnSend;

  TmvCommunicator Communicator;
  TmvSignIn SignIn;
  TProgressLog Progress;
  TmvVLS VLS;

 private:
  QString Send(const QString& ARequest) {
    if (OnSend) OnSend();
    QMutexLocker lock(&FMutex);
    FSent << ARequest;
    if (FDouble) {
      tmservicedouble::TServiceDouble* target = FDouble;
      lock.unlock();
      return target->Answer(ARequest);
    }
    return FReplies.isEmpty() ? QString() : FReplies.takeFirst();
  }

  mutable QMutex FMutex;
  QStringList FReplies;
  QStringList FSent;
  tmservicedouble::TServiceDouble* FDouble = nullptr;
};

// The child elements of an element, in order.
inline QList<QDomElement> Children(const QDomElement& AElement) {
  QList<QDomElement> children;
  for (QDomElement child = AElement.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
    children << child;
  return children;
}

// The vessel document a request's body element carries.
inline QString BodyDocument(const QDomElement& ABody) {
  return QString::fromUtf8(mvUtils::DecodeBase64ToBytes(ABody.text()));
}

// A vessel of the list with its exchange record.
inline _VESSEL_RECORD Record(const TmvVesselData& AVessel) {
  _VESSEL_RECORD record;
  TmvVLS::VesselDataToRecord(AVessel, record);
  return record;
}

inline TmvVesselData Vessel(int AID, const QString& AMV, bool ALinked = false, const QString& AUserID = "hana") {
  TmvVesselData vessel;
  vessel.ID = AID;
  vessel.MV = AMV;
  vessel.Linked = ALinked;
  vessel.UserID = AUserID;
  vessel.version = 2;
  vessel.TreeListName = TmvVLS::kRootFolderName;
  return vessel;
}

}  // namespace tmvlstest
