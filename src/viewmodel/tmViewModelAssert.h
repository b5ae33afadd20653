#pragma once

// A broken precondition of a caller (a view model used before it was set up, an
// argument that must not occur): a programming fault, raised as an exception that
// carries the text, never turned into a False result.

#include <QString>

#include <stdexcept>

class EtmViewModelAssertion : public std::logic_error {
 public:
  explicit EtmViewModelAssertion(const QString& AMessage)
      : std::logic_error(AMessage.toStdString()), FMessage(AMessage) {}
  const QString& Message() const { return FMessage; }

 private:
  QString FMessage;
};

// Raises EtmViewModelAssertion with the text when the condition does not hold.
inline void tmViewModelAssert(bool ACondition, const QString& AMessage) {
  if (!ACondition) throw EtmViewModelAssertion(AMessage);
}
