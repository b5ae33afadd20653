#pragma once

// The state of the lock keys as the desktop reports it. Qt offers no portable
// way to read Caps Lock, Num Lock or Scroll Lock, nor the insert/overwrite
// mode, so each answer is "unknown" (std::nullopt) where the desktop cannot
// tell; callers then show nothing for that key.

#include <optional>

namespace tmplatform {

struct TtmrLockKeyState {
  std::optional<bool> CapsLock;
  std::optional<bool> NumLock;
  std::optional<bool> ScrollLock;
};

// What the desktop tells now; unknown keys are left empty.
TtmrLockKeyState ReadLockKeyState();

}  // namespace tmplatform
