#pragma once

// TtmVesselDetailForm: the workbook window's way into the vessel detail editor.
// Mode 0 opens the editor filled from the active sheet's vessel section (name,
// type, DWT, draft, the two speeds and the four consumption pages) to save it
// as a new vessel of the user's list; mode 1 opens the list vessel whose ID the
// sheet holds. When the editor saved a vessel the list gave an ID, the sheet
// takes that ID (one undo point without a hint) and so the list's vessel.
// Result: the editor's (1 saved, 2 cancelled), or 3 with the error record set
// when the editor could not be prepared (the sheet's vessel is not in the list).

#include "sheetview/workbook/tmWorkbookToolOpener.h"

class ItmOptions;
class QWidget;
class TmvVLS;
class TVSLManagerDetailForm;
class TtmSheetViewModel;

class TtmVesselDetailForm : public ItmWorkbookToolWindow {
 public:
  TtmVesselDetailForm(TmvVLS* AVLS, const ItmOptions* AOptions) : FVLS(AVLS), FOptions(AOptions) {}

  // ItmWorkbookToolWindow: the workbook's active sheet, centred on the window.
  int ShowModal(const TtmrWorkbookToolArgs& AArgs) override;
  int ShowModal(TtmSheetViewModel* ASheet, QWidget* AWorkbookForm, int AMode, bool AIsFixedName);

 private:
  void FillFromSheet(TVSLManagerDetailForm& AEditor, TtmSheetViewModel& ASheet) const;
  void WriteVesselID(TtmSheetViewModel& ASheet, int AVesselID) const;

  TmvVLS* FVLS;
  const ItmOptions* FOptions;
};
