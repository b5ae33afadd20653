#pragma once

// The user's options as the sheet views and presenters see them. The shell's
// option dialog implements this (it owns the option model); sections read the
// current record and write a changed one back, which stores, saves and applies
// it. Tests use a fake.

#include "common/types/tmType.h"

class ItmOptions {
 public:
  virtual ~ItmOptions() = default;
  // The current options: general, personal, navigation, canal and network.
  virtual void GetOptionData(TtmrOption& AOption) const = 0;
  // Stores the record, saves it to the registry, applies it and notifies the
  // option observers.
  virtual void SetOptionData(const TtmrOption& AOption) = 0;
};
