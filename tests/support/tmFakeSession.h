#pragma once

// A session whose sign-in state and user id a test sets.

#include "model/service/tmOnlineInterfaces.h"

#include <QString>

#include <utility>

namespace tmtest {

class FakeSession : public ItmSession {
 public:
  explicit FakeSession(QString AUserID = QStringLiteral("u1")) : UserID(std::move(AUserID)) {}
  bool IsSignOn() const override { return SignedOn; }
  TtmrSession SessionData() const override {
    TtmrSession session;
    session.ID = UserID;
    return session;
  }
  bool SignedOn = true;
  QString UserID;
};

}  // namespace tmtest
