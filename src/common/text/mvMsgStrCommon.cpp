/*
 * Maps reply codes to fixed English texts, except that the text for a stopped ID takes in the
 * support mail address from the built-in settings on each call.
 */
#include "common/text/mvMsgStrCommon.h"

#include "common/system/tmBuiltInSettings.h"

namespace mvMsgStrCommon {

QString ResponseCodeText(int code) {
  switch (code) {
    case 100:
      return QStringLiteral("OK");
    case 200:
      return QStringLiteral("Mavrel server has an error. Please try again after minutes.");
    case 210:
      return QStringLiteral("Bad request caused by bad Internet connection.");
    case 220:
    case 221:
      return QStringLiteral("Your ID or password is not valid. Please try again.");
    case 224:
      return QStringLiteral("You did not sign in. Please sign in again.");
    case 225:
      return QStringLiteral("Your ID has been stopped. Please contact Mavrel support team. (") +
             tmBuiltInSettings::Address(tmBuiltInSettings::TtmeMakerAddress::maSupportMail) +
             QStringLiteral(")");
    case 232:
      return QStringLiteral("Sorry, your ports number can not over 21.");
    case 234:
      return QStringLiteral(
          "Mavrel Tallymar does not support [Position to Position]. Please try [Port to "
          "Position] or [Position to Port]");
    // The empty result is a signal, not a failure: mvURL::ResponseMessage then shows the server's
    // own text instead. A code added above therefore hides what the server says for it.
    default:
      return {};
  }
}

}  // namespace mvMsgStrCommon
