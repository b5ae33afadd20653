#pragma once

// The cell rule of the sheet's section handlers: the value (Null for an unshown 0),
// a highlight for negative figures, and read-only controls unless editable.

#include "ui/viewitems/core/tmViewType.h"
#include "viewmodel/tmViewModelUtils.h"

inline void tmSetAmountCell(TtmrViewSet& ACell, double AValue, bool AShown, bool AEditable) {
  TtmViewModelUtils::GetViewData(AShown, ACell.Data, AValue);
  ACell.Effects = TtmViewModelUtils::CheckNegativeAndGetEffects(AValue);
  ACell.Controls = AEditable ? TtmViewControls{} : kReadOnlyControls;
}

inline void tmSetRateCell(TtmrViewSet& ACell, double ARatio, bool AShown, bool AEditable) {
  TtmViewModelUtils::GetViewDataFromRate(AShown, ACell.Data, ARatio);
  ACell.Effects = TtmViewModelUtils::CheckNegativeAndGetEffects(ARatio);
  ACell.Controls = AEditable ? TtmViewControls{} : kReadOnlyControls;
}

// A plain number, always shown, without flags.
inline void tmSetNumberCell(TtmrViewSet& ACell, double AValue) { ACell.SetFloat(AValue); }
