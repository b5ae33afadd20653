#pragma once

// The one-page vessel report ("Vessel Particular") as the vessel windows reach
// it: a preview from which the user prints, and a PDF file. The printing part
// of the program provides it and the program installs it at start; without one
// the windows' Print and Send to E-Mail do nothing.

#include "common/types/mvTypesForGEO.h"

#include <QString>

class QWidget;

class ItmVesselReport {
 public:
  virtual ~ItmVesselReport() = default;
  // Shows the report of the vessel in the preview window over AOwner.
  virtual void Preview(const TmvVesselData& AVessel, QWidget* AOwner) = 0;
  // Writes the report of the vessel as a PDF file; False when it cannot be written.
  virtual bool ExportPDF(const TmvVesselData& AVessel, const QString& AFileName) = 0;

  // The report in use (not owned); nullptr until one is installed.
  static ItmVesselReport* Current();
  // Installs a report and answers the one it replaced.
  static ItmVesselReport* SetCurrent(ItmVesselReport* AReport);
};

// Writes the vessel's report as a PDF named after the vessel into the
// program's private mail folder (owner only, removed when the program ends: the
// mail program reads the file after the hand-off has returned) and hands a new
// mail with it attached to the mail program. False when no report is installed,
// the PDF cannot be written or no mail program takes the mail (the user is told
// so in one box); the PDF is then removed again.
bool MailVesselReport(const TmvVesselData& AVessel);
