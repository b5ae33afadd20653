#pragma once

// One service operation of the vessel-list client (internal to the vessel list).
// Operations nest (a composite operation calls others); one made while the event
// loop runs for another (its reply or one of its boxes is awaited) is refused. The
// sign-in dialog that a code 224 asked for is offered when the outermost operation
// ends, so that signing in again (which reloads the list) never runs inside one.

#include "common/runtime/tmLog.h"
#include "online/network/mvSignIn.h"
#include "vessellist/mvVLS.h"

class TmvVLS::TmvVLSOperation {
 public:
  explicit TmvVLSOperation(TmvVLS& AOwner) : FOwner(AOwner), FStarted(!AOwner.FWaiting) {
    if (FStarted) {
      ++FOwner.FOperationDepth;
    } else {
      TtmLog::Warn(QStringLiteral("A vessel-list request is refused: another one waits for the service."),
                   QStringLiteral("TmvVLS"));
    }
  }
  ~TmvVLSOperation() {
    if (!FStarted || --FOwner.FOperationDepth > 0) return;
    FOwner.EndUserAction();
    if (!FOwner.FOfferSignIn) return;
    FOwner.FOfferSignIn = false;
    if (FOwner.FSignInModel) FOwner.FSignInModel->Connect(true);
  }
  TmvVLSOperation(const TmvVLSOperation&) = delete;
  TmvVLSOperation& operator=(const TmvVLSOperation&) = delete;
  bool Started() const { return FStarted; }

 private:
  TmvVLS& FOwner;
  bool FStarted;
};
