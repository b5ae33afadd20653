/*
 * Resolves the look of a grid cell by laying styles over one another. CellStyle picks a style set,
 * applies the styles whose flags the cell carries, and turns the result into values with Assigned
 * flags before the event has the last word. ColumnStyleSet hands out the sets that StyleSetOf
 * later finds by item index.
 */
#include "ui/grid/tmGridStyler.h"

#include "ui/grid/tmGridSurface.h"
#include "ui/tmViewUtils.h"

void TtmGridCellStyle::Update(const TtmGridCellStyle& ASource) {
  if (ASource.TextColor.isValid()) TextColor = ASource.TextColor;
  if (ASource.ContainerColor.isValid()) ContainerColor = ASource.ContainerColor;
  IsBold = ASource.IsBold;
}

// 0 is a real item index, so free slots are marked with -1.
TtmGridStyler::TtmGridStyler() { Columns.fill(-1); }

const TtmGridCellStyleSet& TtmGridStyler::StyleSetOf(int AItemIndex) const {
  for (size_t n = 0; n < Columns.size(); ++n) {
    if (Columns[n] >= 0 && Columns[n] == AItemIndex) return ColumnCellStyleSets[n];
  }
  return GridViewCellStyleSet;
}

TtmGridCellStyleSet* TtmGridStyler::ColumnStyleSet(int AItemIndex) {
  if (AItemIndex < 0) return nullptr;
  for (size_t n = 0; n < Columns.size(); ++n) {
    if (Columns[n] == AItemIndex) return &ColumnCellStyleSets[n];
  }
  // Free slots are searched after the whole array was checked for AItemIndex, so a column does not
  // get two slots. The copy is taken once: later changes to the grid-wide set do not reach it.
  for (size_t n = 0; n < Columns.size(); ++n) {
    if (Columns[n] >= 0) continue;
    Columns[n] = AItemIndex;
    ColumnCellStyleSets[n] = GridViewCellStyleSet;
    return &ColumnCellStyleSets[n];
  }
  return nullptr;
}

TtmGridContentStyle TtmGridStyler::CellStyle(int ARecordIndex, int AItemIndex) const {
  const TtmGridCellStyleSet& set = StyleSetOf(AItemIndex);
  const TtmViewControls controls =
      TtmViewUtils::GetViewControls(GridView, ARecordIndex, AItemIndex, OnGetControls);
  const TtmViewEffects effects = TtmViewUtils::GetViewEffects(GridView, ARecordIndex, AItemIndex, OnGetEffects);
  TtmGridCellStyle scratch;
  // With a bold default of red text and a highlight that sets just a yellow container, a
  // highlighted cell gets red text on yellow and is not bold.
  scratch.Update(set.DefaultCellStyle);
  if (controls.Contains(TtmeViewControl::tmeVcBlockEdit)) scratch.Update(set.ControlBlockEditCellStyle);
  if (controls.Contains(TtmeViewControl::tmeVcBlockFocus)) scratch.Update(set.ControlBlockFocusCellStyle);
  if (effects.Contains(TtmeViewEffect::tmeVeHighlight)) scratch.Update(set.EffectHighlightCellStyle);
  if (effects.Contains(TtmeViewEffect::tmeVeFocus)) scratch.Update(set.EffectFocusCellStyle);
  if (effects.Contains(TtmeViewEffect::tmeVeSpecial)) scratch.Update(set.EffectSpecialCellStyle);
  if (effects.Contains(TtmeViewEffect::tmeVeInvalid)) scratch.Update(set.EffectInvalidCellStyle);

  TtmGridContentStyle style;
  style.IsAlternative = scratch.IsBold && HasStyleForAlternative;
  if (scratch.ContainerColor.isValid()) {
    style.Color = scratch.ContainerColor;
    style.ColorAssigned = true;
  }
  if (scratch.TextColor.isValid()) {
    style.TextColor = scratch.TextColor;
    style.TextColorAssigned = true;
  }
  if (scratch.IsBold) {
    style.Bold = true;
    style.FontAssigned = true;
  }
  // A handler that sets a colour must set its Assigned flag too, as the table model ignores the
  // colour otherwise.
  if (OnGetCellStyleEvent) OnGetCellStyleEvent(ARecordIndex, AItemIndex, style);
  return style;
}
