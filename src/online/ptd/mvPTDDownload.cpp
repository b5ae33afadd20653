/*
 * Fetches a file through the shared communicator by borrowing its two transfer handlers for one
 * call. Get swaps in a handler that reports percentages and watches the cancel flag, runs the
 * blocking transfer, and turns a transport error into false with a text in AError.
 */
#include "mvPTDDownload.h"

#include "common/text/mvURL.h"
#include "online/network/mvCommunicator.h"
#include "online/network/mvSignIn.h"

#include <algorithm>
#include <utility>

QString TmvCommunicatorPortDownload::BuildServiceURL(const QString& ABaseAddress) {
  const TmvSignIn* signIn = FCommunicator.SignInModel;
  return mvURL::BuildServiceURL(ABaseAddress, FCommunicator.PRODUCT_CODE, FCommunicator.PRODUCT_BUILD,
                                signIn ? signIn->UserID() : QString(), signIn ? signIn->SessionID() : QString(),
                                FCommunicator.CommunicateInfo && FCommunicator.CommunicateInfo->AlternativeServer);
}

bool TmvCommunicatorPortDownload::Get(const QString& AURL, const QString& ALocalFile,
                                      const TmvTransferPercent& AOnPercent, const TmvTransferEnd& AOnEnd,
                                      const std::atomic<bool>* ACancel, QString& AError) {
  // The handlers are this call's for its duration.
  struct TRestore {
    TmvCommunicator& Communicator;
    decltype(TmvCommunicator::OnTransfer) Transfer;
    decltype(TmvCommunicator::OnEndTransfer) End;
    // Runs on every way out, so the communicator gets its handlers back even when an exception
    // passes through Get.
    ~TRestore() {
      Communicator.OnTransfer = std::move(Transfer);
      Communicator.OnEndTransfer = std::move(End);
    }
  } restore{FCommunicator, std::move(FCommunicator.OnTransfer), std::move(FCommunicator.OnEndTransfer)};
  // Below every real percentage, so that 0 is reported too.
  int lastPercent = -1;
  FCommunicator.OnTransfer = [&](int, qint64, int APercentDone, const QString&) {
    if (ACancel && ACancel->load()) {
      FCommunicator.Interrupt();
      return;
    }
    // Each percentage once.
    if (APercentDone >= 0 && APercentDone != lastPercent && AOnPercent) AOnPercent(APercentDone);
    lastPercent = std::max(lastPercent, APercentDone);
    // A cancel asked from the percentage handler stops this transfer already.
    if (ACancel && ACancel->load()) FCommunicator.Interrupt();
  };
  FCommunicator.OnEndTransfer = nullptr;
  bool ok = true;
  // A cancel set before the start means that no transfer is begun; AOnEnd is still called below.
  if (ACancel && ACancel->load()) {
    AError = QStringLiteral("The transfer was cancelled.");
    ok = false;
  } else {
    try {
      FCommunicator.Get(AURL, ALocalFile);
    } catch (const TmvTransportError& e) {
      // Only transport errors are turned into a result; other exceptions go on to the caller,
      // without AOnEnd.
      AError = QString::fromUtf8(e.what());
      ok = false;
    }
  }
  if (AOnEnd) AOnEnd();
  return ok;
}
