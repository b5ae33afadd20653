#pragma once

#include <QString>

// Texts the user sees for the reply codes of the distance service.
namespace mvMsgStrCommon {

// The text for a reply code; empty for a code without one. 100 is success,
// 224 the reply for an expired session.
QString ResponseCodeText(int code);

}  // namespace mvMsgStrCommon
