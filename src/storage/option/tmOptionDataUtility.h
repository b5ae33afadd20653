#pragma once

#include "model/tmModelDataType.h"

// Create, copy and free the parts of the option-data tree. The records are
// values: NewData() is a zero-filled record (empty texts), NewData(source) a
// deep copy that shares nothing with its source, DisposeData leaves the
// zero-filled record. A default or option record always holds all of its
// parts.
template <typename T>
class TtmOptionRecordUtility {
 public:
  static T NewData() { return T{}; }
  static T NewData(const T& AData) { return AData; }
  static void DisposeData(T& AData) { AData = T{}; }
};

class TtmWorkBookDefaultOptionDataUtility
    : public TtmOptionRecordUtility<TtmrWorkBookDefaultOptionData> {};
class TtmSheetDefaultOptionDataUtility : public TtmOptionRecordUtility<TtmrSheetDefaultOptionData> {};
class TtmStatusOptionDataUtility : public TtmOptionRecordUtility<TtmrStatusOptionData> {};
class TtmCommonOptionDataUtility : public TtmOptionRecordUtility<TtmrCommonOptionData> {};
class TtmDefaultOptionDataUtility : public TtmOptionRecordUtility<TtmrDefaultOptionData> {};
class TtmOptionDataUtility : public TtmOptionRecordUtility<TtmrOptionData> {};
