#pragma once

// InfVLSManagerInterface: what the vessel list manager window offers its
// presenter. The presenter never touches the window's controls; it drives the
// grid through these operations only (the window implements them).

#include "common/types/mvTypesForGEO.h"

class InfVLSManagerInterface {
 public:
  virtual ~InfVLSManagerInterface() = default;

  // Removes all rows.
  virtual void ClearVessels() = 0;
  // Starts and ends a batch of row changes.
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  // Appends a row for the vessel (owned by the vessel list).
  virtual void AddVessel(TmvVesselData* AVessel) = 0;
  // Rewrites the focused row from the vessel.
  virtual void UpdateFocusedVessel(TmvVesselData* AVessel) = 0;
  // Focuses and selects the first row.
  virtual void FocusFirstVessel() = 0;
  // Sizes the window to the row count.
  virtual void AdjustSize() = 0;
  // Shows the row count.
  virtual void ShowTotal() = 0;
  // Shows the owner of a linked vessel; nothing for nullptr or an own vessel.
  virtual void ShowVesselOwner(TmvVesselData* AVessel) = 0;
  // The vessel ID of the focused row; -1 when no row has the focus.
  virtual int GetFocusedVesselID() = 0;
};
