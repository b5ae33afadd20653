#include "platform/tmKeyboardState.h"

namespace tmplatform {

TtmrLockKeyState ReadLockKeyState() {
  // Neither the X11 nor the Wayland platform of Qt exposes the lock keys
  // without a native extension, and offscreen runs have no keyboard at all:
  // every key is reported unknown.
  return {};
}

}  // namespace tmplatform
