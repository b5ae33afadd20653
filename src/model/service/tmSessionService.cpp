/*
 * Answers sign-on questions from the session, treating a missing one as nobody signed in.
 */
#include "model/service/tmSessionService.h"

#include "model/service/tmOnlineInterfaces.h"

bool TtmSessionService::IsSignOn() const { return FSession != nullptr && FSession->IsSignOn(); }

TtmrSession TtmSessionService::SessionData() const {
  return FSession != nullptr ? FSession->SessionData() : TtmrSession{};
}
