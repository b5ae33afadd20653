#pragma once

#include "model/tmModelDataType.h"

namespace tmplatform {
class TmvRegistry;
}

// The option sections in the registry of the current user. Readers take the
// section record and the registry accessor, writers the accessor and the
// record; each answers whether the whole section was read or written. A value
// stored with another type than expected stops its section: what was read or
// written before it stays, and the section reports failure.
//
// Layout 3000 keeps every value directly under "Software\Mavrel\Tallymar" and
// is only read: its writers write nothing and fail.
class TtmRegistryConversion_V3000 {
 public:
  static bool ConvertStatusOptionFromRegistry(TtmrStatusOptionData& AData,
                                              tmplatform::TmvRegistry& ARegistry);
  static bool ConvertWorkBookDefaultOptionFromRegistry(TtmrWorkBookDefaultOptionData& AData,
                                                       tmplatform::TmvRegistry& ARegistry);
  static bool ConvertSheetDefaultOptionFromRegistry(TtmrSheetDefaultOptionData& AData,
                                                    tmplatform::TmvRegistry& ARegistry);
  static bool ConvertStatusOptionToRegistry(tmplatform::TmvRegistry& ARegistry,
                                            const TtmrStatusOptionData& AData);
  static bool ConvertWorkBookDefaultOptionToRegistry(tmplatform::TmvRegistry& ARegistry,
                                                     const TtmrWorkBookDefaultOptionData& AData);
  static bool ConvertSheetDefaultOptionToRegistry(tmplatform::TmvRegistry& ARegistry,
                                                  const TtmrSheetDefaultOptionData& AData);
};

// Layout 3100 keeps the sections in the sub-keys "Option\Status",
// "Option\Default\WorkBook" and "Option\Default\Sheet" of the product key.
// Reading a section reads its layout 3000 values first, so that options of an
// older installation carry over until the first save; values of the sub-key win.
class TtmRegistryConversion_V3100 : public TtmRegistryConversion_V3000 {
 public:
  static bool ConvertStatusOptionFromRegistry(TtmrStatusOptionData& AData,
                                              tmplatform::TmvRegistry& ARegistry);
  static bool ConvertWorkBookDefaultOptionFromRegistry(TtmrWorkBookDefaultOptionData& AData,
                                                       tmplatform::TmvRegistry& ARegistry);
  static bool ConvertSheetDefaultOptionFromRegistry(TtmrSheetDefaultOptionData& AData,
                                                    tmplatform::TmvRegistry& ARegistry);
  static bool ConvertStatusOptionToRegistry(tmplatform::TmvRegistry& ARegistry,
                                            const TtmrStatusOptionData& AData);
  static bool ConvertWorkBookDefaultOptionToRegistry(tmplatform::TmvRegistry& ARegistry,
                                                     const TtmrWorkBookDefaultOptionData& AData);
  static bool ConvertSheetDefaultOptionToRegistry(tmplatform::TmvRegistry& ARegistry,
                                                  const TtmrSheetDefaultOptionData& AData);
};

// Picks the layout by storage code (17: layout 3000, 18: layout 3100) and the
// record by section (0 status, 1 workbook defaults, 2 sheet defaults). Another
// code or another section fails.
class TtmRegistryConversion {
 public:
  static bool ConvertOptionFromRegistry(TtmrOptionData& AData, tmplatform::TmvRegistry& ARegistry,
                                        int AStorageCode, int ASection);
  static bool ConvertOptionToRegistry(const TtmrOptionData& AData, tmplatform::TmvRegistry& ARegistry,
                                      int AStorageCode, int ASection);
};
