#pragma once

// Helpers shared by the two halves of the port rotation rows (building the grid
// rows, writing edited rows back): the models reached through the sheet view
// model, the (S)ECA kind codes of the port's ECA cell and the ECA test.

#include "common/types/tmType.h"
#include "model/tmPortModel.h"
#include "storage/option/tmOptionModel.h"
#include "viewmodel/tmViewModel.h"

#include <cstdint>

namespace tmPortRows {

// The (S)ECA kinds of the ECA cell ("SecaPort", "SecaCustomPort",
// "SecaCustomPortAndDistance"); 0 is none.
inline constexpr std::uint8_t kSecaPort = 1;
inline constexpr std::uint8_t kSecaCustomPort = 2;
inline constexpr std::uint8_t kSecaCustomPortAndDistance = 3;

inline TtmPortModel* PortModelOf(const TtmSheetCustomViewModel* AViewModel) {
  TtmWorkbookCustomViewModel* workbook = AViewModel->GetWorkbookViewModel();
  return workbook ? workbook->GetPortModel() : nullptr;
}

// The user's options; the defaults when no option model is attached.
inline TtmrOption OptionsOf(const TtmSheetCustomViewModel* AViewModel) {
  TtmWorkbookCustomViewModel* workbook = AViewModel->GetWorkbookViewModel();
  TtmOptionModel* options = workbook ? workbook->GetOptionModel() : nullptr;
  return options ? options->Data() : TtmrOption{};
}

// Whether the port lies inside the ECA polygons that the sheet's ECA options choose;
// False without a port model.
inline bool IsPortInSECA(const TtmrPortItem& APort, const TtmPortModel* APorts,
                         const TtmrECA& AECA) {
  return APorts && APorts->IsPortInECA(APort, AECA);
}

}  // namespace tmPortRows
