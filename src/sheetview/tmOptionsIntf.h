#pragma once

// The user's options as the sheet views, presenters and the workbook window
// see them. The shell's option dialog implements this (it owns the option
// model); sections read the current record and write a changed one back,
// which stores, saves and applies it. Option observers are called after the
// options were saved. Tests use a fake.

#include "common/runtime/tmObserver.h"
#include "common/types/tmType.h"

class ItmOptions {
 public:
  virtual ~ItmOptions() = default;
  // The current options: general, personal, navigation, canal and network.
  virtual void GetOptionData(TtmrOption& AOption) const = 0;
  // Stores the record, saves it to the registry, applies it and notifies the
  // option observers.
  virtual void SetOptionData(const TtmrOption& AOption) = 0;
  // Registers and removes an option observer; an implementation without
  // observers ignores both.
  virtual void AttachObserver(const TtmPullObserver& AObserver) { Q_UNUSED(AObserver); }
  virtual void DetachObserver(const TtmPullObserver& AObserver) { Q_UNUSED(AObserver); }
};
