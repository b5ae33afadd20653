#pragma once

// TtmVesselManagerForm: the workbook window's way into the vessel manager.
// Manage mode (ShowModal) opens the manager to browse and maintain the vessel
// list; select mode (SelectVessel) opens it to pick a vessel for the sheet.
// Every call makes a fresh manager window owned by the workbook window, shown
// through the modal backend while the program's stay-on-top windows are
// ordinary ones; they are on top again afterwards, also when the manager
// could not be made.
//
// A pick re-initialises the info set (all six vessel cells empty, state None)
// and puts the picked vessel's ID into its VesselID cell, marked changed, so
// that the vessel section's presenter loads the vessel into the sheet.

#include "sheetview/workbook/tmWorkbookToolOpener.h"
#include "ui/viewitems/core/tmVesselViewType.h"

#include <memory>

class ItmOptions;
class QWidget;
class TmvSignIn;
class TmvVLS;
class TVLSManagerForm;

class TtmVesselManagerForm : public ItmWorkbookToolWindow {
 public:
  TtmVesselManagerForm(TmvVLS* AVLS, TmvSignIn* ASignIn, const ItmOptions* AOptions, bool AIsSelectMode)
      : FVLS(AVLS), FSignIn(ASignIn), FOptions(AOptions), FIsSelectMode(AIsSelectMode) {}

  // True when the user picked a vessel; AVesselInfoSet then holds its ID.
  bool SelectVessel(TtmrVesselInfoViewSet& AVesselInfoSet, QWidget* AOwner);
  // The manager in manage mode; its modal result (0 when it could not open).
  int ShowModal(QWidget* AOwner);
  // The configured manager window; none when a step failed.
  std::unique_ptr<TVLSManagerForm> CreateVLSManagerForm(bool AIsSelectMode, QWidget* AOwner) const;

  // ItmWorkbookToolWindow: the mode given at creation; OK (1) after a pick.
  int ShowModal(const TtmrWorkbookToolArgs& AArgs) override;
  bool GetSelectedVessel(TtmrVesselInfoViewSet& AVesselInfoSet) const override;

 private:
  TmvVLS* FVLS;
  TmvSignIn* FSignIn;
  const ItmOptions* FOptions;
  bool FIsSelectMode;
  bool FHasPick = false;
  TtmrVesselInfoViewSet FPicked;
};
