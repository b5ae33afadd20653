#pragma once

#include "model/tmOptionData.h"

#include <memory>

// Create, deep-copy and free the parts of the option-data tree. NewData makes a
// new record, a copy of the given one when there is one; DisposeData frees a
// record with everything below it and leaves the pointer empty (an empty
// pointer is left alone).

class TtmWorkBookDefaultOptionDataUtility {
 public:
  static std::unique_ptr<TtmrWorkBookDefaultOptionData> NewData(
      const TtmrWorkBookDefaultOptionData* AData = nullptr);
  static void DisposeData(std::unique_ptr<TtmrWorkBookDefaultOptionData>& AData);
};

class TtmSheetDefaultOptionDataUtility {
 public:
  static std::unique_ptr<TtmrSheetDefaultOptionData> NewData(
      const TtmrSheetDefaultOptionData* AData = nullptr);
  static void DisposeData(std::unique_ptr<TtmrSheetDefaultOptionData>& AData);
};

class TtmStatusOptionDataUtility {
 public:
  static std::unique_ptr<TtmrStatusOptionData> NewData(const TtmrStatusOptionData* AData = nullptr);
  static void DisposeData(std::unique_ptr<TtmrStatusOptionData>& AData);
};

class TtmCommonOptionDataUtility {
 public:
  static std::unique_ptr<TtmrCommonOptionData> NewData(const TtmrCommonOptionData* AData = nullptr);
  static void DisposeData(std::unique_ptr<TtmrCommonOptionData>& AData);
};

// WorkBook and Sheet are always made: copies of the source's parts, or new
// empty records where the source (or its part) is missing.
class TtmDefaultOptionDataUtility {
 public:
  static std::unique_ptr<TtmrDefaultOptionData> NewData(const TtmrDefaultOptionData* AData = nullptr);
  static void DisposeData(std::unique_ptr<TtmrDefaultOptionData>& AData);
};

// A deep copy of the whole tree; without a source, a complete tree of empty
// records.
class TtmOptionDataUtility {
 public:
  static std::unique_ptr<TtmrOptionData> NewData(const TtmrOptionData* AData = nullptr);
  static void DisposeData(std::unique_ptr<TtmrOptionData>& AData);
};
