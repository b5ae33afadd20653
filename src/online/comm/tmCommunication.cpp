/*
 * Links the program to the online service by giving three communicators the same identity and
 * settings and by guarding requests with a connection check. Each setter pushes the stored
 * identity on, so the parts can be attached in different orders. Distance requests and sign-ins
 * first go through CheckConnection, which may switch between main and alternative server by way of
 * TestConnection and keeps the expiry date of that choice. The network work runs inside RunWaiting
 * and only records its outcome in locals; the caller's side then records errors and raises the
 * events.
 */
#include "tmCommunication.h"

#include "common/runtime/tmError.h"
#include "common/system/mvRegUtils.h"
#include "common/text/mvURL.h"
#include "common/text/mvUtils.h"
#include "common/types/tmDateTime.h"
#include "common/types/tmmvType.h"
#include "model/tmDistanceObject.h"
#include "online/comm/mvConnectionTest.h"
#include "online/network/mvCommunicator.h"
#include "online/network/mvNetworkOptions.h"
#include "online/network/mvSignIn.h"
#include "online/network/tmOnlineCall.h"
#include "online/route/mvDistanceService.h"
#include "online/tmOnlineUI.h"

#include <QDateTime>

#include <cmath>
#include <exception>

namespace {

// The network options as the expiry check sees them.
class TAlternativeServerOption : public mvURL::ImvAlternativeServerOption {
 public:
  // Keeps a reference, so a change made by the expiry check lands directly in the live options,
  // which must outlive this object.
  explicit TAlternativeServerOption(TmvNetworkOptions& AOptions) : FOptions(AOptions) {}
  bool AlternativeServer() const override { return FOptions.AlternativeServer(); }
  void SetAlternativeServer(bool AValue) override { FOptions.SetAlternativeServer(AValue); }

 private:
  TmvNetworkOptions& FOptions;
};

// Rethrows the stored exception to learn its type. AError must not be null; the callers pass
// current_exception() from inside a catch block.
QString ExceptionText(const std::exception_ptr& AError) {
  try {
    std::rethrow_exception(AError);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Unknown error.");
  }
}

// A request that got no usable reply leaves the transport's reason in the error
// record, so that whatever box reports the failure can say why.
void RecordNoReply(const TmvCommunicator& ACommunicator) {
  // An empty LastFailure means the transport has no reason to give, so the error record is left
  // alone.
  if (ACommunicator.LastFailure().isEmpty()) return;
  GlobalError.SetErrorIfNone(TtmeErrorCode::tmeEcCommunicationFailure, TtmeErrorLevel::tmeElError,
                             QStringLiteral("The distance service cannot be reached.\r\n\r\nReason: %1")
                                 .arg(ACommunicator.LastFailure()));
}

}  // namespace

// Identity and settings ---------------------------------------------------------------

void TtmCommunication::PushIdentity(TmvCommunicator* ACommunicator) {
  // Null is accepted because the setters may be called with it to detach a communicator.
  if (!ACommunicator) return;
  ACommunicator->CUID = FSystemInfo.CUID;
  ACommunicator->SUBCUID = FSystemInfo.SubCUID;
  ACommunicator->PRODUCT_CODE = FSystemInfo.ProductCode;
  ACommunicator->PRODUCT_BUILD = FSystemInfo.VersionInfo.FileVersion;
  ACommunicator->PRODUCT_NAME = FSystemInfo.VersionInfo.ProductName;
  // Without network options the communicator keeps the settings pointer it already had.
  if (FConnectionTest && FConnectionTest->NetworkOptions)
    ACommunicator->CommunicateInfo = &FConnectionTest->NetworkOptions->CommunicateInfo();
}

// Does nothing until a connection test is attached; SetConnectionTest then catches up by pushing
// whatever identity and communicators are stored by that time.
void TtmCommunication::ApplyConnectionTest() {
  if (!FConnectionTest) return;
  PushIdentity(FSessionCommunicator);
  PushIdentity(FSSOIDCommunicator);
  PushIdentity(FTestCommunicator);
  FConnectionTest->CommunicatorforTest = FTestCommunicator;
}

void TtmCommunication::SetSessionCommunicator(TmvCommunicator* AValue) {
  FSessionCommunicator = AValue;
  PushIdentity(AValue);
}

void TtmCommunication::SetSSOIDCommunicator(TmvCommunicator* AValue) {
  FSSOIDCommunicator = AValue;
  PushIdentity(AValue);
}

void TtmCommunication::SetTestCommunicator(TmvCommunicator* AValue) {
  FTestCommunicator = AValue;
  // The direct push is needed when no connection test is attached, since ApplyConnectionTest then
  // returns at once. When one is attached, the second call also hands it the new communicator, or
  // null.
  PushIdentity(AValue);
  ApplyConnectionTest();
  if (AValue) AValue->SetforTest(true);
}

void TtmCommunication::SetConnectionTest(TmvConnectionTest* AValue) {
  FConnectionTest = AValue;
  ApplyConnectionTest();
}

// The communicators hold copies of these fields, so a new identity has to be pushed out again.
void TtmCommunication::SetSystemInfo(const TtmrSystemInfo& AValue) {
  FSystemInfo = AValue;
  ApplyConnectionTest();
}

TmvCommunicateInfo TtmCommunication::CommunicationData() const {
  if (!FSessionCommunicator || !FSessionCommunicator->CommunicateInfo) return {};
  return *FSessionCommunicator->CommunicateInfo;
}

void TtmCommunication::SetCommunicationData(const TmvCommunicateInfo& AValue) {
  if (!FSessionCommunicator) return;
  // The session communicator reads its settings through a pointer; the written
  // record is kept here so that it outlives the call.
  FOwnCommunicateInfo = AValue;
  FSessionCommunicator->CommunicateInfo = &FOwnCommunicateInfo;
}

// Connection check ----------------------------------------------------------------------

void TtmCommunication::ShowError(const QString& AText) const {
  // Empty text is a normal case: the connection test can fail after its own box was shown, or
  // without any text to give.
  if (!AText.isEmpty()) ItmOnlineUI::Current().ShowMessageBox(AText, ItmOnlineUI::kError);
}

// FConnectionTest and its NetworkOptions are used unchecked; CheckConnection has tested both. An
// exception in the first check ends the method without trying the other server.
bool TtmCommunication::TestConnection(QString& AErrorText) {
  AErrorText.clear();
  try {
    ApplyConnectionTest();
    if (FConnectionTest->ConnectionTestForMavrelServer(AErrorText)) return true;
    TmvNetworkOptions& options = *FConnectionTest->NetworkOptions;
    // With the type fixed to the main server there is nothing to switch to, and the first error
    // text stands.
    if (options.ConnectionServerType() == TmvConnectionServerType::mvcstMainServer) return false;
    // The other server, kept even when it fails as well.
    options.SetAlternativeServer(!options.AlternativeServer());
    ApplyConnectionTest();
    // The second run clears AErrorText first, so the user sees the text for the server tried last.
    return FConnectionTest->ConnectionTestForMavrelServer(AErrorText);
  } catch (const std::exception& e) {
    AErrorText = QString::fromUtf8(e.what());
    return false;
  }
}

bool TtmCommunication::CheckConnection() {
  if (!FConnectionTest || !FConnectionTest->NetworkOptions) return false;
  TmvNetworkOptions& options = *FConnectionTest->NetworkOptions;
  TAlternativeServerOption alternative(options);
  // Runs before the test because it can change AlternativeServer through the adapter, and that
  // flag decides which server is tested.
  mvURL::CheckAlternativeServerExpiry(QString::fromLatin1(kProductKey), alternative);
  QString error;
  if (!TestConnection(error)) {
    ShowError(error);
    return false;
  }
  const QString key = QString::fromLatin1(kProductKey);
  const QString name = QString::fromLatin1(mvURL::kAlternativeServerExpiredDate);
  if (options.AlternativeServer()) {
    // The choice expires 7 days after it was made; later successful checks keep the
    // date, so that it does expire while the user works.
    if (!mvRegUtils::RegValueExists(key, name))
      mvRegUtils::RegWriteFloat(key, name,
                                tmDateTime::FromQDateTime(QDateTime::currentDateTimeUtc().addDays(7)));
  } else if (mvRegUtils::RegValueExists(key, name)) {
    // Back on the main server the date has to go: a leftover would keep the next switch from
    // writing its own seven days, because an existing value is not overwritten.
    mvRegUtils::RegDeleteValue(key, name);
  }
  return true;
}

// The event is raised after RunWaiting has returned, not from inside the work.
bool TtmCommunication::CommunicationTest() {
  bool passed = false;
  tmOnlineCall::RunWaiting([&] { passed = CheckConnection(); });
  if (!passed && OnNetworkError) OnNetworkError(this);
  return passed;
}

// Operations -----------------------------------------------------------------------------

bool TtmCommunication::CommunicateDistance(TtmDistanceObject* ADistance, const QStringList& APortList,
                                           TtmeRouteType ARouteType, bool AIsDoverTSS,
                                           const TtmrCanal& APassCanal, bool AIsRhumbLine, double APoint) {
  // The cast gives null both for a null ADistance and for an object that holds no legs; either way
  // the method returns false without raising an event.
  TDistanceData* legs = dynamic_cast<TDistanceData*>(ADistance);
  if (!FSessionCommunicator || !legs || APortList.isEmpty()) return false;
  enum class TOutcome { NetworkError, Done, Failed };
  TOutcome outcome = TOutcome::Failed;
  int code = 0;
  tmOnlineCall::RunWaiting([&] {
    // After a lost session the request runs once more, and only when the user has
    // signed in again in the dialog the communicator offered.
    for (int round = 0; round < 2; ++round) {
      // The check is repeated in the second round, so a connection lost during the new sign-in is
      // reported as a network error.
      if (!CheckConnection()) {
        outcome = TOutcome::NetworkError;
        return;
      }
      // Without this reset, a second request that ends with no answer would be reported with the
      // 224 of the first.
      code = 0;
      QString message;
      bool ok = false;
      try {
        // APoint is rounded down, not towards zero: 12.7 is sent as 12 and -0.5 as -1.
        ok = FSessionCommunicator->GetDistance(
            APortList, *legs, QString(), int(ARouteType), 0, code, message, AIsDoverTSS,
            mvUtils::GetCanalText(APassCanal.IsSuez, APassCanal.IsPanama), APassCanal.IsKiel, AIsRhumbLine,
            int(std::floor(APoint)), false, false);
      } catch (...) {
        ShowError(ExceptionText(std::current_exception()));
        ok = false;
      }
      if (ok && code == 100) {
        outcome = TOutcome::Done;
        return;
      }
      const TmvSignIn* signIn = FSessionCommunicator->SignInModel;
      // Code 224 with the user connected again in round 0 leads to one repeat; a second 224 ends
      // the loop because round is then 1. Other codes end it at once.
      if (round > 0 || code != 224 || !signIn || !signIn->Connected()) break;
    }
    outcome = TOutcome::Failed;
  });
  switch (outcome) {
    case TOutcome::Done: return true;
    case TOutcome::NetworkError:
      if (OnNetworkError) OnNetworkError(this);
      return false;
    case TOutcome::Failed:
      // Code 0 means no response code came back, so the transport's reason is recorded, and this
      // happens before the event so that its handler can find it.
      if (code == 0) RecordNoReply(*FSessionCommunicator);
      if (OnCommunicateDistanceError) OnCommunicateDistanceError(this, code);
      return false;
  }
  return false;
}

// ASessionData is left untouched when the connection check fails.
bool TtmCommunication::CommunicateSession(TtmrSession& ASessionData, bool ASilent) {
  if (!FSessionCommunicator || !FSessionCommunicator->SignInModel) return false;
  bool checked = false;
  bool signedIn = false;
  tmOnlineCall::RunWaiting([&] {
    checked = CheckConnection();
    if (!checked) return;
    FSessionCommunicator->SilentMode = ASilent;
    try {
      signedIn = FSessionCommunicator->SignIn();
    } catch (...) {
      // SilentMode must be reset on this path too, or later requests of the session communicator
      // would stay silent.
      FSessionCommunicator->SilentMode = false;
      throw;
    }
    FSessionCommunicator->SilentMode = false;
  });
  if (!checked) {
    if (OnNetworkError) OnNetworkError(this);
    return false;
  }
  ASessionData.SessionID = FSessionCommunicator->SignInModel->SessionID();
  if (!signedIn) RecordNoReply(*FSessionCommunicator);
  return signedIn;
}

QString TtmCommunication::GetSSOID() {
  if (!FSSOIDCommunicator || !FSSOIDCommunicator->SignInModel) return {};
  QString result;
  tmOnlineCall::RunWaiting([&] {
    try {
      QString answer = FSSOIDCommunicator->GetSSID();
      // An empty answer is asked for once more before it is accepted.
      if (answer.isEmpty()) answer = FSSOIDCommunicator->GetSSID();
      // "Error: No Login" needs both an empty answer and no connected user; an empty answer while
      // connected is returned empty, as it is after an exception.
      result = answer.isEmpty() && !FSSOIDCommunicator->SignInModel->Connected() ? QLatin1String(kNoLogin) : answer;
    } catch (...) {
      ShowError(ExceptionText(std::current_exception()));
      result.clear();
    }
  });
  return result;
}

// True says that the test was started, not that it passed; the result goes to the user in a box.
bool TtmCommunication::NetworkTest() {
  if (!FConnectionTest) return false;
  FConnectionTest->NetworkTestforOptions();
  return true;
}
