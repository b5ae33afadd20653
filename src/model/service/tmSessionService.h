#pragma once

// The session service: whether the user is signed in, and who.

#include "common/types/tmmvType.h"

class ItmSession;

class TtmSessionService {
 public:
  ItmSession* Session() const { return FSession; }
  void SetSession(ItmSession* ASession) { FSession = ASession; }

  // False without a session.
  bool IsSignOn() const;
  // A cleared record, filled from the session when one is set.
  TtmrSession SessionData() const;

 private:
  ItmSession* FSession = nullptr;
};
